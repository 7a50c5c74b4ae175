// Stand-in: there is no picture to draw into.
#include "display/point_services_standins.h"

namespace vantel {

void RSCVEW() {}

}  // namespace vantel
