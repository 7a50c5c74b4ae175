// Abort check without a graphics window: no hot key can have been pressed.
#include "graphics/drivers/screen_abort_check.h"

namespace vantel {

void gw_abort_check(int& FLAG) { FLAG = 0; }

}  // namespace vantel
