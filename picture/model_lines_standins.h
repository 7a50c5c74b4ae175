// The picture module's 3-D move and draw, as far as the geometry kernel's
// curve drawing needs it before the picture module's viewports exist.
//
// Without a viewport nothing is shown; the module keeps the moves and draws it
// was sent, so that callers can be checked.
#pragma once

#include <span>
#include <vector>

namespace vantel {

// --- Moves and draws --------------------------------------------------------------------
// Moves (IPEN 0) or draws (another IPEN) to the model point P.
void DRWL3D(std::span<const float> P, int IPEN);

// One call as it was received.
struct ModelLineStep {
    float x, y, z;
    int pen;
};
// The calls since the last reset, and the counts of moves and draws.
const std::vector<ModelLineStep>& model_line_steps();
int model_line_moves();
int model_line_draws();
void reset_model_lines();

}  // namespace vantel
