// The model display's services for drawing new geometry at once, as far as
// the point commands need them before the model display is built.
//
// New geometry is drawn at once only while SET GRAPHICS AUTOMATIC is on (the
// display state's automatic-drawing flag). Until the model display exists
// the rescaling draws nothing.
#pragma once

namespace vantel {

// --- Automatic drawing -------------------------------------------------------------------
// Rescales every view to the model extents when automatic scaling is on.
void RSCVEW();

}  // namespace vantel
