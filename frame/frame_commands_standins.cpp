// Stand-ins: each answers that its command is not built yet.
#include "frame/frame_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMLBL() { command_not_implemented(); }

}  // namespace vantel
