// Stand-ins: each answers that its command is not built yet.
#include "display/display_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMDSP(int /*MODE*/) { command_not_implemented(); }
void COMRDS() { command_not_implemented(); }
void PLOTTB() { command_not_implemented(); }
void COMZOM() { command_not_implemented(); }
void COMLOC() { command_not_implemented(); }
void COMROT() { command_not_implemented(); }

}  // namespace vantel
