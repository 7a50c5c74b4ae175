// The sub-command of SET that comes with a later part of the frame.
//
// The handler has its final name and arguments; until it is built it answers
// " COMMAND NOT YET IMPLEMENTED" and abandons the command, which ends SET.
#pragma once

namespace vantel {

// --- Graphics ----------------------------------------------------------------------
// GRAPHICS.
void COMSGR();

}  // namespace vantel
