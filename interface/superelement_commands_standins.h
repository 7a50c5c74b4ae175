// The superelement commands, as far as the main command loop dispatches to
// them before they are built.
//
// Each routine has its final name and arguments; until the subsystem exists
// it answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- Commands --------------------------------------------------------------
// CHANGE (MODE 0) and CREATE (MODE 1) SUPERELEMENT; ISTAT the status word shared with the crack commands.
void CHSUEL(int MODE, int& ISTAT);

}  // namespace vantel
