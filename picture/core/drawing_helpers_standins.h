// Stand-ins for routines of the picture module's drawing helpers and
// hidden-line mode that the core already calls, until those parts of the
// module are built.
#pragma once

namespace vantel {

// The graphics warning that the program's graphics-error hook kept (23 a
// device that cannot be opened), and its clearing.
void GETGWR(int& W);
void CLRGWR();

}  // namespace vantel
