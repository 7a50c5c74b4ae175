// Pictures: begin and end on the current device, with the per-picture reset
// that makes every picture start from the same attributes; and the text-block
// box inquiry.
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"
#include "graphics/kernel/picture_store.h"

namespace vantel {

namespace {

void clear_recording_words() {
    GraphicsOrderBlock& o = GORDER();
    for (int i = 1; i <= 6; ++i) o.control_param(i) = 0;
}

}  // namespace

void BGNPIC(int IDENT) {
    if (entry_check(60, 2) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    int ident = IDENT;
    if (!checked(ident, 1, 1, kLargestPicture)) return;
    k.picture = ident;

    bool mapping = false;
    if (k.viewport_dimension >= 1) {
        SNDOPR(4, 9, std::span<const float>(k.viewport_sizes), 6);
        mapping = true;
    }
    if (k.window_dimension >= 1) {
        SNDOPR(4, 11, std::span<const float>(k.window_sizes), 6);
        mapping = true;
    }
    if (mapping && k.hidden_capture != 0) HIDFWD();

    clear_recording_words();
    if (picture_recorded()) {
        if (k.store_choice == 0) {
            report_error(53, ident);
        } else {
            MEMSTO(1, ident);
        }
    }
    SNDCTL(6, 66);
    SNDORD(10, ident);

    k.last_line_kind = 1;
    k.picture_message = 0;
    k.line_width = 10;
    k.glyph_changed = 1;
    k.set_font_changed = 1;
    k.justify_changed = 1;
    k.position_unsent = 1;

    if (k.device_index > 0) {
        const OpenDevice& device = current_device();
        if ((device.record[2] & 1) == 0 && device.grey[1] != 0) SNDOAR(8, 3, device.grey[1]);
    }

    k.position = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) k.transformed[static_cast<std::size_t>(i)] = k.matrix[static_cast<std::size_t>(12 + i)];
    k.colour_index = 1;
}

void ENDCOR() {
    GraphicsKernelState& k = GKSTAT();
    if (k.pattern_points > 0) SOFLIN(0.0f, 0.0f, 0);
    if (k.pick_depth > 0) {
        const int depth = k.pick_depth;
        report_error(161, depth);
        for (int i = 0; i < depth; ++i) SNDORD(3, 0);
        k.pick_depth = 0;
    }
    SNDORD(10, 0);
    if (picture_recorded()) {
        GORDER().control_param(1) = 0;
        SNDCTL(1, 69);
        int unused = 0;
        MEMSTO(2, unused);
    }
    k.lpsctl = 1;
    k.picture = 0;
    k.store_start = 0;
    k.replay_words = {0, 0, 0};
    k.replay_real = 0.5f;
    clear_recording_words();
    k.picture_message = -1;
    SNDCTL(6, 66);
}

void ENDPIC() {
    if (entry_check(61, 0) == 0) return;
    ENDCOR();
}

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
