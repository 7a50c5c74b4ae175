/*
 * Passes CONNECT straight to the shared not-implemented answer and nothing else.
 */
#include "properties/connect_command_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void CONNECT() { command_not_implemented(); }

}  // namespace vantel
