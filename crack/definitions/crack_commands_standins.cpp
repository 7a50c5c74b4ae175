// Stand-ins: each answers that its command is not built yet.
#include "crack/definitions/crack_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMCRC(int /*MODE*/) { command_not_implemented(); }
void DELCRA(int& /*ISTAT*/) { command_not_implemented(); }

void COMCNC() { command_not_implemented(); }
void DLMGEO() { command_not_implemented(); }

}  // namespace vantel
