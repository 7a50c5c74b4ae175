// Stand-in: no extents are cached before the picture store exists.
#include "picture/extent_cache_standins.h"

namespace vantel {

void DELEXT(int /*ITYPE*/, int /*IP*/) {}

}  // namespace vantel
