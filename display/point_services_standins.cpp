// Stand-in: automatic drawing is off and there is no picture to draw into.
#include "display/point_services_standins.h"

namespace vantel {

int automatic_drawing() { return 0; }

void DRWPNT(int /*IPNT*/) {}

void RSCVEW() {}

}  // namespace vantel
