// Stand-in: JOIN answers that its command is not built yet.
#include "geometry/commands/join_command_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void JOICOM() { command_not_implemented(); }

}  // namespace vantel
