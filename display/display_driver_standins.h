// The display driver, as far as READ DXF and the meshing driver need it
// before the model display is built: nothing is drawn.
#pragma once

namespace vantel {

// Draws the display set by ICODE (0 nothing; 7 the geometry), a new picture when IADD is 0.
void DSPDRV(int IADD, int ICODE);

}  // namespace vantel
