// Stand-in for the mesh display of the SET sub-commands on geometry and mesh.
#include "display/set_geometry_services_standins.h"

namespace vantel {

void DSPMSH(int /*IMODE*/, int /*N*/) {}

}  // namespace vantel
