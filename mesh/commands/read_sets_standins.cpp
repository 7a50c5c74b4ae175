#include "mesh/commands/read_sets_standins.h"

namespace vantel {

void RDSETS(int /*ISEL*/, int& ISTAT) { ISTAT = 0; }

}  // namespace vantel
