// Stand-in: answers that its command is not built yet.
#include "frame/set_subcommand_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMSGR() { command_not_implemented(); }

}  // namespace vantel
