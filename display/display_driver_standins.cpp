// Stand-in: there is no picture to draw into, so the flag is not kept.
#include "display/display_driver_standins.h"

namespace vantel {

void set_automatic_drawing(int /*on*/) {}

void DSPDRV(int /*IADD*/, int /*ICODE*/) {}

}  // namespace vantel
