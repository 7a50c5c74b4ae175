/*
 * Forwards both PROPERTY handlers to command_not_implemented, leaving MODE unread and unchanged.
 */
#include "properties/support_handlers_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void PRPBND(int& /*MODE*/) { command_not_implemented(); }
void PRPDEP(int& /*MODE*/) { command_not_implemented(); }

}  // namespace vantel
