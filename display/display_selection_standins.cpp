#include "display/display_selection_standins.h"

namespace vantel {

void NEWDSS() {}

}  // namespace vantel
