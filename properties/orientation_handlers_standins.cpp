#include "properties/orientation_handlers_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

void PRPTRN(int& /*MODE*/) { command_not_implemented(); }
void PRPPMS(int& /*MODE*/) { command_not_implemented(); }
void PRPLCB(int& /*MODE*/) { command_not_implemented(); }
void PRPECC(int& /*MODE*/) { command_not_implemented(); }
void PRPHNG(int& /*MODE*/) { command_not_implemented(); }
void PRPLCS(int& /*MODE*/) { command_not_implemented(); }

}  // namespace vantel
