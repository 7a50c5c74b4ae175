// Stand-ins: each answers that its command is not built yet.
#include "geometry/commands/geometry_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMCUT() { command_not_implemented(); }
void JOICOM() { command_not_implemented(); }
void COMEXT() { command_not_implemented(); }

void COMRCR() { command_not_implemented(); }
void COMSCR() { command_not_implemented(); }

}  // namespace vantel
