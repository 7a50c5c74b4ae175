// Drawing the model picture: redrawing it by the display mode and making the
// geometry the display selection.
//
// Until the display subsystem draws, each routine records its call so that
// the commands and callbacks that use it can be checked.
#pragma once

#include <string>
#include <vector>

namespace vantel {

// --- Drawing the model --------------------------------------------------------------
// Redraws the model in the picture by the display mode.
void DRWMDL(int IMODE);
// Makes the geometry the display selection.
void DSPGEO(int A, int B);

// --- Calls so far -----------------------------------------------------------------------
// One line a call, e.g. "DRWMDL 1", "DSPGEO 0 7".
const std::vector<std::string>& model_drawing_calls();
void reset_model_drawing();

}  // namespace vantel
