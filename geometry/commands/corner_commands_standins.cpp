// Stand-in: DEFINE ROUNDED-CORNER and SECTOR-CORNER answers that its command is not built yet.
#include "geometry/commands/corner_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMRCR() { command_not_implemented(); }
void COMSCR() { command_not_implemented(); }

}  // namespace vantel
