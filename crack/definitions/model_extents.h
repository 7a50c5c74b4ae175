// The model extents: the box that holds every point of the model, kept as
// real settings 203-205 (x, y, z minimum) and 206-208 (x, y, z maximum) and
// stored with the model file's real program variables 2-4 (minima) and 5-7
// (maxima). The minima start at 1.0E10 and the maxima at -1.0E10, so the
// first point of a model sets all six.
#pragma once

#include <span>

namespace vantel {

// --- Model extents ---------------------------------------------------------------------------
// Widens the extents to take in XYZ: each extent that XYZ passes strictly
// becomes its coordinate and is stored at once (x maximum, x minimum, then y,
// then z); the first failed store ends the update. When an extent changed and
// every store succeeded, the picture's automatic-scale flag is set.
void UPDEXT(std::span<const float> XYZ);

}  // namespace vantel
