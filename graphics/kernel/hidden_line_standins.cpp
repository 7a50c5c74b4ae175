// Stand-in until the hidden-line module exists: its capture is off.
#include "graphics/kernel/hidden_lines.h"

namespace vantel {

void HIDLIN(std::span<const float, 3>, int) {}

void HIDFWD() {}

}  // namespace vantel
