// Stand-in: DEFINE ROUNDED-CORNER and SECTOR-CORNER answers that its command is not built yet.
#pragma once

namespace vantel {

// DEFINE ROUNDED-CORNER.
void COMRCR();
// DEFINE SECTOR-CORNER.
void COMSCR();

}  // namespace vantel
