/*
 * Five PROPERTY handlers that refuse the command without reading MODE; link either these or
 * orientation_properties.cpp, which defines the same functions.
 */
#include "frame/unbuilt_commands.h"
#include "properties/orientation_properties.h"

namespace vantel {

void PRPPMS(int& /*MODE*/) { command_not_implemented(); }
void PRPLCB(int& /*MODE*/) { command_not_implemented(); }
void PRPECC(int& /*MODE*/) { command_not_implemented(); }
void PRPHNG(int& /*MODE*/) { command_not_implemented(); }
void PRPLCS(int& /*MODE*/) { command_not_implemented(); }

}  // namespace vantel
