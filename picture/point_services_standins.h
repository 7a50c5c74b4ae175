// The picture module's input-tool position, as far as the automatic drawing
// of new points needs it before the picture module's devices are built.
//
// A device with input tools keeps the position of input tool 2, read before
// and written after each drawing. Until the devices exist no device has
// input tools, so the position is neither read nor written.
#pragma once

#include <span>

namespace vantel {

// --- Input-tool position ---------------------------------------------------------------
// P (two reals) = input tool 2's position when the current device has input tools.
void GETTLP(std::span<float> P);
// Sets input tool 2's position to P (P(1) -1: the start position; N > 0:
// lowered by one N-th of the frame height first).
void PUTTLP(std::span<float> P, int N);

}  // namespace vantel
