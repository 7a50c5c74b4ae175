// Stand-in: there is no picture to draw into.
#include "display/line_services_standins.h"

namespace vantel {

void DRWLIN(int /*ILIN*/) {}

}  // namespace vantel
