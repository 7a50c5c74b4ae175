#include "mesh/mesher_standins.h"

namespace vantel {

void ELMSDM(int /*ISDM*/, int /*KEY*/, int& STATUS) { STATUS = 0; }
void ELMCRK(int& STATUS) { STATUS = 0; }

}  // namespace vantel
