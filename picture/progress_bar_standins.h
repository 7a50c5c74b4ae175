// The progress display of long-running commands, as far as the meshing
// driver calls it before the picture module draws it.
//
// Stand-in with its final name and arguments: it keeps the counter and the
// mode word as the real display does and draws nothing.
#pragma once

#include <string_view>

namespace vantel {

// --- Progress display -------------------------------------------------------------------------------
// TEXT, step counter ICOUNT, TOTAL, threshold ITHRES (drawn only above it) and
// mode word MODE: 1 starts (ICOUNT 1, MODE becomes 2), 2 steps, 4 steps with
// the new text (MODE becomes 2), 3 ends.
void PRGBAR(std::string_view TEXT, int& ICOUNT, int TOTAL, int ITHRES, int& MODE);

}  // namespace vantel
