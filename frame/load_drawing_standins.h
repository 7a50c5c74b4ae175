// The load drawing of the display driver, with its final names: nothing is
// drawn until the load display exists.
#pragma once

namespace vantel {

// --- Loads of the display set --------------------------------------------------------------------
// The element loads of the display set (load selections 1 to 100).
void DRWLD1();
// The nodal loads of the display set (load selections above 100).
void DRWLD2();

}  // namespace vantel
