// Stand-ins: each answers that its command is not built yet.
#include "crack/definitions/crack_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMCNC() { command_not_implemented(); }
void DLMGEO() { command_not_implemented(); }

}  // namespace vantel
