// Stand-in: EXTRUDE answers that its command is not built yet.
#include "geometry/commands/extrude_command_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMEXT() { command_not_implemented(); }

}  // namespace vantel
