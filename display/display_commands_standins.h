// The model display commands that the main command loop and DISPLAY reach
// before their own parts of the display subsystem are built.
//
// Each routine has its final name and arguments; until it is built it
// answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- Loads ---------------------------------------------------------------------------
// DISPLAY and ADD-DISPLAY LOAD (ADD the add flag, CODE the menu code).
void DSPLOD(int ADD, int CODE);

}  // namespace vantel
