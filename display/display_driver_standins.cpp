// Stand-in until the display driver draws: there is no picture to draw into.
#include "frame/display_driver.h"

namespace vantel {

void DSPDRV(int /*IADD*/, int /*ICODE*/) {}

}  // namespace vantel
