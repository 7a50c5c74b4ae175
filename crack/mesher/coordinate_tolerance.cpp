#include "crack/mesher/coordinate_tolerance.h"

#include "frame/settings.h"

namespace vantel {

// Read at every call: SET TOLERANCE may change the setting at any time.
float GCOTOL() { return GETR(201); }

}  // namespace vantel
