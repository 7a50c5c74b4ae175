// The line pipeline: every line the library draws ends in PNTOUT, which
// transforms the point, clips the segment from the current position, offers
// points of software line kinds to the line-pattern collector, and sends the
// move, draw and line-kind orders. With LINE and LINE3 and the line
// attributes (clipping, width, colour) and their inquiry.
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"

namespace vantel {

namespace {

// (X, Y, Z) / W; no division when W is 1 (or 0, a point at infinity, which
// only the clipper's eye-side cut can place).
std::array<float, 3> divided(const std::array<float, 4>& p) {
    if (p[3] == 1.0f || p[3] == 0.0f) return {p[0], p[1], p[2]};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

void flush_collector_at(float x, float y) {
    if (GKSTAT().pattern_points > 0) SOFLIN(x, y, 0);
}

// PNTOUT's work on the point and pen standing in K.
inline void point_out(GraphicsKernelState& k) {
    if (k.matrix_active != 0) PNTMAT();
    k.clip_status = 0;
    if (k.relative > 0) {
        for (std::size_t i = 0; i < 4; ++i) k.point[i] += k.transformed[i];
    }
    k.relative = std::abs(k.relative);

    if (k.pen == 0) {
        flush_collector_at(k.point[0], k.point[1]);
    } else {
        k.next = divided(k.point);
        bool drawn = false;
        if (k.position_unsent != 0 || k.clipping != 0) {
            k.previous = divided(k.transformed);
            if (k.clipping != 0) CLPLIN();
            if (k.clip_status == 4) drawn = true;  // nothing to draw
            if (!drawn && (k.position_unsent != 0 || k.clip_status == 1 || k.clip_status == 3)) {
                flush_collector_at(k.previous[0], k.previous[1]);
                SNDOPR(5, 1, std::span<const float>(k.previous), 3);
                if (k.hidden_capture != 0) HIDLIN(k.previous, 0);
            }
        }
        if (!drawn && (k.pattern_points > 0 || k.pen > 5)) {
            if (SOFLIN(k.next[0], k.next[1], k.pen) != 0) {
                k.position_unsent = 0;
                drawn = true;
            }
        }
        if (!drawn) {
            if (k.pen != k.last_line_kind) {
                SNDOAR(8, 1, k.pen);
                k.last_line_kind = k.pen;
            }
            const int subclass = k.relative <= 1 ? 3 : (k.relative == 2 ? 5 : 9);
            SNDOPR(5, subclass, std::span<const float>(k.next), 3);
            if (k.hidden_capture != 0 && k.relative <= 1) HIDLIN(k.next, 1);
            k.position_unsent = 0;
            if (k.relative == 3) return;  // the up vector leaves the current position
        }
    }

    k.transformed = k.point;
    if (k.pen == 0 || k.clip_status >= 2) k.position_unsent = 1;
}

// LINCOR's work once LINE or LINE3 has set the point and pen: the entry
// check (its usual answer inside a picture taken here, the rest in ENTCHK),
// the pen's range and PNTOUT.
inline void line_to_point(GraphicsKernelState& k, int routine) {
    // The current position moves even when the entry check refuses the call.
    k.position = {k.point[0], k.point[1], k.point[2]};
    k.point[3] = 1.0f;
    k.relative = 0;
    if (k.first_use[0] != 0 && k.picture > 0) {
        note_entry(k, routine);
    } else if (ENTCHK(routine, 0) == 0) {
        return;
    }
    if (k.pen < 0 || k.pen > 255) {
        const int argument = routine == 104 ? 4 : 3;
        if (!checked(k.pen, argument, 0, 255)) return;
    }
    point_out(k);
}

}  // namespace

void LINE(float X, float Y, int PEN) {
    GraphicsKernelState& k = GKSTAT();
    k.point = {X, Y, k.position[2], 1.0f};
    k.pen = PEN;
    LINCOR(106);
}

void LINE3(float X, float Y, float Z, int PEN) {
    GraphicsKernelState& k = GKSTAT();
    k.point = {X, Y, Z, 1.0f};
    k.pen = PEN;
    LINCOR(104);
}

void line3_run(std::span<const float> XYZ, std::span<const int> PENS) {
    GraphicsKernelState& k = GKSTAT();
    const float* p = XYZ.data();
    for (const int pen : PENS) {
        k.point = {p[0], p[1], p[2], 1.0f};
        k.pen = pen;
        line_to_point(k, 104);
        p += 3;
    }
}

void LINCOR(int ROUTINE) { line_to_point(GKSTAT(), ROUTINE); }

void PNTOUT() { point_out(GKSTAT()); }

void CLICTL(int SWITCH) {
    if (ENTCHK(22, -1) == 0) return;
    int value = SWITCH;
    if (!checked(value, 1, 0, 1)) return;
    GKSTAT().clipping = value == 1 ? 1 : 0;
}

void LINWID(float WIDTH) {
    if (ENTCHK(188, 0) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    flush_collector_at(k.transformed[0], k.transformed[1]);
    // Tenths rounded half up and cut toward zero; a width beyond any int
    // (or not a number) is simply out of range.
    const float tenths = WIDTH * 10.0f + 0.5f;
    int value = std::numeric_limits<int>::min();
    if (tenths > -2.0e9f && tenths < 2.0e9f) value = static_cast<int>(tenths);
    if (!checked(value, 1, 0, 255)) return;
    SNDOAR(12, 2, value);
    k.line_width = value;
}

void COTIND(int INDEX) {
    if (ENTCHK(200, 0) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    int index = INDEX;
    if (!checked(index, 1, 0, 32767)) return;
    flush_collector_at(k.transformed[0], k.transformed[1]);
    if (k.device_index > 0) {
        const OpenDevice& device = current_device();
        if ((device.record[2] & 1) != 0) {
            const std::array<std::int32_t, 1> word{index};
            SNDOPR(11, 0, std::span<const std::int32_t>(word), 1);
        } else {
            SNDOAR(8, 3, device.grey[static_cast<std::size_t>(index > 7 ? 1 : index)]);
        }
    }
    k.colour_index = index;
}

void DATATR(std::span<int> INTS, int NI, std::span<float> REALS, int NR) {
    if (ENTCHK(310, -1) == 0) return;
    int ni = NI;
    if (!checked(ni, 2, 0, 10000)) return;
    int nr = NR;
    if (!checked(nr, 4, 0, 10000)) return;
    const GraphicsKernelState& k = GKSTAT();
    const std::array<int, 5> ints{k.replay_words[0], k.replay_words[1], k.replay_words[2], k.lpsctl, k.colour_index};
    const std::array<float, 2> reals{k.replay_real, static_cast<float>(k.line_width) / 10.0f};
    std::copy_n(ints.begin(), std::min({static_cast<std::size_t>(ni), ints.size(), INTS.size()}), INTS.begin());
    std::copy_n(reals.begin(), std::min({static_cast<std::size_t>(nr), reals.size(), REALS.size()}),
                REALS.begin());
}

}  // namespace vantel
