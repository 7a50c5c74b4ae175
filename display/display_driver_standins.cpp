// Stand-in: there is no picture to draw into.
#include "display/display_driver_standins.h"

namespace vantel {

void DSPDRV(int /*IADD*/, int /*ICODE*/) {}

}  // namespace vantel
