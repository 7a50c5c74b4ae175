// Stand-in until the hidden-line module exists: its capture is off.
#include "graphics/kernel/hidden_lines.h"

namespace vantel {

void HIDLIN(std::span<const float, 3>, int) {}

void HIDPOL(std::span<const float>, std::span<const float>, std::span<const float>, int, int) {}

void HIDHAT(float, float) {}

void HIDFWD() {}

}  // namespace vantel
