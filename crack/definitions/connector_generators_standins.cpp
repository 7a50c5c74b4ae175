// Stand-in: COMCAX answers that it is not built.
#include "crack/definitions/connector_generators_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMCAX() { command_not_implemented(); }

}  // namespace vantel
