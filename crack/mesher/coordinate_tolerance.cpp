#include "crack/mesher/coordinate_tolerance.h"

namespace vantel {

// Returns the default of the coordinate tolerance setting until settings exist.
float GCOTOL() { return 0.1f; }

}  // namespace vantel
