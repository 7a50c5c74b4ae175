// Stand-ins: each answers that its command is not built yet.
#include "properties/property_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void DLHSHP() { command_not_implemented(); }
void DLHTRN() { command_not_implemented(); }
void DLHPRP() { command_not_implemented(); }

}  // namespace vantel
