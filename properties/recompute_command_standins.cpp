/*
 * COMRCP passes control straight to command_not_implemented and does nothing else itself.
 */
#include "properties/recompute_command_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMRCP() { command_not_implemented(); }

}  // namespace vantel
