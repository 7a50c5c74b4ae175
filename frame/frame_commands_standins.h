// The program frame's own commands that come with later parts of the frame:
// LABEL. The commands on names, sets and descriptions are in
// frame/name_commands.h, which this header brings along for the main loop.
//
// Each routine has its final name and arguments; until it is built it
// answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

#include "frame/name_commands.h"

namespace vantel {

// --- Labels ----------------------------------------------------------------
// LABEL.
void COMLBL();

}  // namespace vantel
