// Stand-in: it answers that its command is not built yet.
#include "interface/superelement_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void CHSUEL(int /*MODE*/, int& /*ISTAT*/) { command_not_implemented(); }

}  // namespace vantel
