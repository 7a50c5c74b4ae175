// The display driver and the automatic-drawing switch of the display state,
// as far as READ DXF needs them before the model display is built: automatic
// drawing stays off and nothing is drawn.
#pragma once

namespace vantel {

// Sets the automatic-drawing flag of the display state (1 on, 0 off).
void set_automatic_drawing(int on);
// Draws the display set by ICODE (0 nothing; 7 the geometry), a new picture when IADD is 0.
void DSPDRV(int IADD, int ICODE);

}  // namespace vantel
