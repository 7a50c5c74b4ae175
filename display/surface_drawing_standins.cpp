// Stand-in: there is no picture to draw into.
#include "display/surface_drawing_standins.h"

namespace vantel {

void DRWSUR(int /*ISUR*/) {}
void DRWBOD(int /*IBOD*/, int /*IDRAW*/) {}

}  // namespace vantel
