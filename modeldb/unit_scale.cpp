#include "modeldb/unit_scale.h"

namespace vantel {

float UNITSC() { return 1.0f; }

}  // namespace vantel
