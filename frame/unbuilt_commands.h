// The answer of a command whose routine is not built yet.
//
// Command routines of subsystems still to come answer through here: the user
// sees " COMMAND NOT YET IMPLEMENTED", the current command is abandoned (the
// caller's interrupt check reports it, so repeating menus return to the top
// keyword) and the main loop goes on with the next command.
#pragma once

namespace vantel {

// --- Unbuilt commands -----------------------------------------------------------
// Issues numbered message -2 and abandons the current command.
void command_not_implemented();

}  // namespace vantel
