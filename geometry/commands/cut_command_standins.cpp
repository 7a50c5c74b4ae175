// Stand-in: CUT answers that its command is not built yet.
#include "geometry/commands/cut_command_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMCUT() { command_not_implemented(); }

}  // namespace vantel
