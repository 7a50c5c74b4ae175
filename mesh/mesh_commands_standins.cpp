// Stand-ins: each answers that its command is not built yet.
#include "mesh/mesh_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void DELGEO() { command_not_implemented(); }

}  // namespace vantel
