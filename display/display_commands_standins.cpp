// Stand-ins: each answers that its command is not built yet.
#include "display/display_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void DSPLOD(int /*ADD*/, int /*CODE*/) { command_not_implemented(); }

}  // namespace vantel
