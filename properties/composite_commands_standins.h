// The command DEFINE and DELETE of layered composites.
// Stand-ins with final names and arguments: each answers
// " COMMAND NOT YET IMPLEMENTED" and abandons the command until it is built.
#pragma once

namespace vantel {

// DEFINE COMPOSITE or LAYERED (MODE 2).
void COMGSW(int MODE);
// DELETE COMPOSITE or LAYERED.
void DELGSW();

}  // namespace vantel
