/*
 * Both composite commands end in the same call; MODE is ignored.
 */
#include "properties/composite_commands_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void COMGSW(int /*MODE*/) { command_not_implemented(); }
void DELGSW() { command_not_implemented(); }

}  // namespace vantel
