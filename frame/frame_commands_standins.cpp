// Stand-ins: each answers that its command is not built yet.
#include "frame/frame_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void CDFSET(int /*MODE*/) { command_not_implemented(); }
void CHANAM() { command_not_implemented(); }
void DELSET() { command_not_implemented(); }
void CREDES() { command_not_implemented(); }

void COMLBL() { command_not_implemented(); }

}  // namespace vantel
