// The mesh drawing with its final arguments, drawing nothing until the
// element and node drawing land.
#include "display/drawing/mesh_drawing.h"

namespace vantel {

void DRWELS(int /*MODE*/, int /*FILL*/) {}

void SHDELM(int /*ELEM*/, int /*MODE*/, int /*LINECOL*/, int /*FILLCOL*/, int /*FILL*/) {}

void DRWNSM(std::span<const float> /*M*/, int /*NODE*/, int /*CODE*/, float /*NSIZE*/, int /*BCFLAG*/,
            float /*BCSIZE*/, int /*NUMCODE*/, float /*TSIZE*/) {}

}  // namespace vantel
