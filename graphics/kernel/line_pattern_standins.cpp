// Stand-in until thick line patterns exist: the collector is always empty.
#include "graphics/kernel/line_patterns.h"

namespace vantel {

int SOFLIN(float, float, int) { return 0; }

}  // namespace vantel
