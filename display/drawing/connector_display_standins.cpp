// Stand-in: the connector display draws nothing until it is built.
#include "display/drawing/connector_display_standins.h"

namespace vantel {

void SHWTHR() {}

void SHCCON(int /*ADD*/, int /*CODE*/) {}

}  // namespace vantel
