// Hidden-line drawing and the drawing mode. With the hidden-line switch on a
// drawing is captured by the graphics library's hidden-line module (on the
// buffer device outside the interactive mode) and drawn afterwards with the
// hidden lines removed. A display driver calls DRWMOD, then per viewport
// HIDSET and CLRGWR, draws its items, and ends with HIDDRW.
#pragma once

namespace vantel {

// The drawing-mode code MODE (0-3 without hidden lines: +1 with LINEOPT,
// +2 with FILL; 4-5 with them) and the fill code FILLCODE (1 when filling
// on a device that can fill, else 3) for the drawers; sets the hidden-line
// parameters of the next HIDDRW.
void DRWMOD(int HID, int FILL, int LINEOPT, int& MODE, int& FILLCODE);
// Prepares (ON not 0) or switches off (ON 0) hidden-line removal for the next drawing.
void HIDSET(int ON);
// When ON is not 0: removes the hidden lines of the captured drawing and
// draws the rest on device DEVNUM.
void HIDDRW(int DEVNUM, int ON);
// The graphics warning that the program's graphics-error hook kept last (23
// a device that cannot be opened, 91-93 and 96 the hidden-line module), 0
// when none; and its clearing.
void GETGWR(int& W);
void CLRGWR();

}  // namespace vantel
