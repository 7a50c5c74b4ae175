// Stand-in: answers that the command is not built yet.
#include "crack/definitions/crack_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void DLMGEO() { command_not_implemented(); }

}  // namespace vantel
