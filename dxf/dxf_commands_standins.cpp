// Stand-ins: each answers that its command is not built yet.
#include "dxf/dxf_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMREA() { command_not_implemented(); }

}  // namespace vantel
