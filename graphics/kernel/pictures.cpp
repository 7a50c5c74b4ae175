// The text-block box inquiry and the refused background drawing (BGNPIC,
// ENDPIC and ENDCOR are in call_lists.cpp).
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"
#include "graphics/kernel/picture_store.h"

namespace vantel {

// Refuses a background drawing with error 142, and works out the box of a block of text from the
// current character size, rotation and justification without drawing anything.
void BACDRW() {
    if (entry_check(172, 2) == 0) return;
    report_error(142, 0);
}

void DATCBX(float X, float Y, float W, int N, float& XN, float& YN, std::span<float, 4> CX,
            std::span<float, 4> CY) {
    if (entry_check(317, -1) == 0) return;
    const GraphicsKernelState& k = GKSTAT();
    const float h = k.char_height;
    const float c = k.rotation_cos;
    const float s = k.rotation_sin;
    const float u = h * k.glyph_height;
    const float v = u / 4.0f;
    // With h 2, glyph_height 1 and N 3, u is 2, v is 0.5 and t is 2 * (2 + 1) + 0.5 = 6.5. The
    // quarter glyph v is room below the last line, so YN lies v above the bottom edge, measured
    // along the rotated box.
    const float t = h * (static_cast<float>(N - 1) + k.glyph_height) + v;  // the block's height
    const float a = k.justify_y * h;

    CX[0] = X - (W * k.justify_x * c - a * s) + (t - u) * s;
    CY[0] = Y - (a * c + W * k.justify_x * s) - (t - u) * c;
    CX[1] = CX[0] + W * c;
    CY[1] = CY[0] + W * s;
    CX[2] = CX[1] - t * s;
    CY[2] = CY[1] + t * c;
    CX[3] = CX[0] - t * s;
    CY[3] = CY[0] + t * c;

    const float m = W + (1.0f - k.glyph_width) * k.char_width;
    XN = CX[0] + m * c - v * s;
    YN = CY[0] + m * s + v * c;
}

}  // namespace vantel
