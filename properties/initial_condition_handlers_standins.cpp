#include "properties/initial_condition_handlers_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void PRPICO(int& /*MODE*/, int /*KIND*/) { command_not_implemented(); }

}  // namespace vantel
