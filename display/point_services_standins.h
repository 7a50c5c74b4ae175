// The model display's services for drawing new geometry at once, as far as
// the point commands need them before the model display is built.
//
// New geometry is drawn at once only while SET GRAPHICS AUTOMATIC is on. Until
// the model display exists that flag stays off, so nothing is drawn.
#pragma once

namespace vantel {

// --- Automatic drawing -------------------------------------------------------------------
// The automatic-drawing flag of the display state (1 on, 0 off).
int automatic_drawing();
// Draws point IPNT's symbol and, by the label options, its name.
void DRWPNT(int IPNT);
// Rescales every view to the model extents when automatic scaling is on.
void RSCVEW();

}  // namespace vantel
