// Stand-ins for the drivers not built yet: each accepts every call, answers
// nothing (so the kernel reads success and device kind 0) and draws nothing.
#include "graphics/drivers/drivers.h"

namespace vantel {

void DRVWPR(int&) {}

}  // namespace vantel
