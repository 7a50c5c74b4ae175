/*
 * Answers the load dialogue's call with command_not_implemented, leaving MODE untouched.
 */
#include "properties/load_handlers_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void PRPLOD(int& /*MODE*/) { command_not_implemented(); }

}  // namespace vantel
