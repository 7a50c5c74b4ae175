// The picture module's frame around each drawing: what a drawing command
// calls when it has finished drawing.
//
// Without a graphics window there is nothing to finish; the module counts the
// drawings ended so that callers can be checked.
#pragma once

namespace vantel {

// --- End of a drawing -------------------------------------------------------------
// Called when a drawing command has finished drawing.
void ENDDRW();
// How many drawings were ended since the last reset.
int drawings_ended();
void reset_drawing_frame();

}  // namespace vantel
