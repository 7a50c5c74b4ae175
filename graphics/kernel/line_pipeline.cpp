// The line pipeline: every line the library draws ends in PNTOUT, which
// transforms the point, clips the segment from the current position, offers
// points of software line kinds to the line-pattern collector, and sends the
// move, draw and line-kind orders. With LINE and LINE3 and the line
// attributes (clipping, width, colour) and their inquiry.
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/kernel/call_sends.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"

namespace vantel {

namespace {

// PNTOUT's work on the point and pen standing in K, in pieces: each piece
// from the statement after one of its sends on, so that a run that sends in
// line (plain_run below) goes on through the same statements when the device
// refuses an order.

// The end of every point: the transformed position follows it.
inline void point_end(GraphicsKernelState& k) {
    k.transformed = k.point;
    if (k.pen == 0 || k.clip_status >= 2) k.position_unsent = 1;
}

// After the draw order to the point.
inline void after_draw(GraphicsKernelState& k) {
    if (k.hidden_capture != 0 && k.relative <= 1) HIDLIN(k.next, 1);
    k.position_unsent = 0;
    if (k.relative == 3) return;  // the up vector leaves the current position
    point_end(k);
}

// After the line-kind order: the draw order to the point.
inline void after_line_kind(GraphicsKernelState& k) {
    k.last_line_kind = k.pen;
    const int subclass = k.relative <= 1 ? 3 : (k.relative == 2 ? 5 : 9);
    SNDOPR(5, subclass, std::span<const float>(k.next), 3);
    after_draw(k);
}

// After the move to the segment's start (or with no move needed): the line
// kinds the kernel draws itself, else the line-kind and draw orders.
inline void after_move(GraphicsKernelState& k) {
    if (k.pattern_points > 0 || k.pen > 5) {
        if (SOFLIN(k.next[0], k.next[1], k.pen) != 0) {
            k.position_unsent = 0;
            point_end(k);
            return;
        }
    }
    if (k.pen != k.last_line_kind) SNDOAR(8, 1, k.pen);
    after_line_kind(k);
}

inline void point_out(GraphicsKernelState& k) {
    if (k.matrix_active != 0) PNTMAT();
    k.clip_status = 0;
    if (k.relative > 0) {
        for (std::size_t i = 0; i < 4; ++i) k.point[i] += k.transformed[i];
    }
    k.relative = std::abs(k.relative);

    if (k.pen == 0) {
        flush_collector_at(k.point[0], k.point[1]);
        point_end(k);
        return;
    }
    k.next = divided(k.point);
    if (k.position_unsent != 0 || k.clipping != 0) {
        k.previous = divided(k.transformed);
        if (k.clipping != 0) CLPLIN();
        if (k.clip_status == 4) {  // nothing to draw
            point_end(k);
            return;
        }
        if (k.position_unsent != 0 || k.clip_status == 1 || k.clip_status == 3) {
            flush_collector_at(k.previous[0], k.previous[1]);
            SNDOPR(5, 1, std::span<const float>(k.previous), 3);
            if (k.hidden_capture != 0) HIDLIN(k.previous, 0);
        }
    }
    after_move(k);
}

// --- Runs of points ------------------------------------------------------------------------------
// Most runs are drawn inside a picture on a device that is not recording,
// with no transformation, no hidden lines captured, no line kind the kernel
// draws itself, and either no clipping or every segment wholly inside the
// window (where the clipper leaves each segment as it is). There a run keeps
// the state in locals, sends its orders in line and writes the state back
// once at its end: the same orders, and the same report words at every send.

// The point order 5/SUBCLASS to P and the line-kind order 8/1, built as
// SNDOPR and SNDOAR build them.
inline Send point_sent(const GraphicsKernelState& k, RunDevice& d, GraphicsOrderBlock& block, int subclass,
                       const std::array<float, 3>& p) {
    for (std::size_t i = 0; i < 3; ++i) block.params[i] = real_word(p[i]);
    block.length = 4;
    block.word = static_cast<std::int32_t>(order_building::order_word(5, subclass, 0));
    return send_to(k, d, block);
}
inline Send line_kind_sent(const GraphicsKernelState& k, RunDevice& d, GraphicsOrderBlock& block, int pen) {
    block.length = 1;
    block.word = static_cast<std::int32_t>(order_building::order_word(8, 1, pen));
    return send_to(k, d, block);
}

// Whether a line from the current position to the run's first point stays
// inside the window when clipping is on (the run's own points have w 1).
inline bool plain_start(const GraphicsKernelState& k) {
    return (k.window_dimension == 2 || k.transformed[3] >= kBehindEye) &&
           inside_window(k.window_limits, k.window_dimension, divided(k.transformed));
}

// Whether the run XYZ, PENS (of at least one point) can be drawn by plain_run.
bool plain_state(const GraphicsKernelState& k, const float* xyz, std::span<const int> pens) {
    if (!plain_kernel(k)) return false;
    for (const int pen : pens) {
        if (pen < 0 || pen > 5) return false;
    }
    if (k.clipping == 0) return true;
    // Every segment inside the window: every point, and the current position
    // where the run starts with a line.
    if (pens[0] != 0 && !plain_start(k)) return false;
    for (std::size_t i = 0; i < pens.size(); ++i) {
        const std::array<float, 3> p{xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
        if (!inside_window(k.window_limits, k.window_dimension, p)) return false;
    }
    return true;
}

// Draws the run as line_to_point would point by point, once plain_state
// has allowed it, sending through DEVICE; returns how many of its points it
// drew (0 when it did not start: DEVICE no longer takes orders in line).
// When the device refuses an order (or stops being current or starts
// recording), the state stands as it would at that send, SNDCUR's handling
// and the rest of that point's work follow, and the run ends there: the
// caller draws the points after it one by one.
std::size_t plain_run(GraphicsKernelState& k, RunDevice& device, const float* xyz, std::span<const int> pens) {
    const std::size_t n = pens.size();
    if (!device.in_line()) return 0;
    GraphicsOrderBlock& block = GORDER();
    int unsent = k.position_unsent;
    int kind = k.last_line_kind;
    std::array<float, 3> from = divided(k.transformed);  // the segment's start
    std::array<float, 3> previous = k.previous, next = k.next;
    const bool clipping = k.clipping != 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int pen = pens[i];
        const std::array<float, 3> p{xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
        note_entry(k, 104);
        if (pen == 0) {
            unsent = 1;
            from = p;
            continue;
        }
        next = p;
        if (unsent != 0 || clipping) previous = from;
        // The state as line_to_point leaves it at a send of point I.
        const auto stand = [&] {
            k.position = p;
            k.point = {p[0], p[1], p[2], 1.0f};
            k.pen = pen;
            k.relative = 0;
            k.clip_status = 0;
            k.next = next;
            k.previous = previous;
            if (i > 0) k.transformed = {from[0], from[1], from[2], 1.0f};
            k.position_unsent = unsent;
            k.last_line_kind = kind;
        };
        if (unsent != 0) {
            const Send how = point_sent(k, device, block, 1, from);
            if (how != Send::kDone) {
                stand();
                finish_send(how);
                if (k.hidden_capture != 0) HIDLIN(k.previous, 0);
                after_move(k);
                return i + 1;
            }
        }
        if (pen != kind) {
            const Send how = line_kind_sent(k, device, block, pen);
            if (how != Send::kDone) {
                stand();
                finish_send(how);
                after_line_kind(k);
                return i + 1;
            }
        }
        kind = pen;
        const Send how = point_sent(k, device, block, 3, p);
        if (how != Send::kDone) {
            stand();
            finish_send(how);
            after_draw(k);
            return i + 1;
        }
        unsent = 0;
        from = p;
    }
    const float* last = xyz + 3 * (n - 1);
    k.position = {last[0], last[1], last[2]};
    k.point = {last[0], last[1], last[2], 1.0f};
    k.pen = pens[n - 1];
    k.relative = 0;
    k.clip_status = 0;
    k.next = next;
    k.previous = previous;
    k.transformed = k.point;
    k.position_unsent = unsent;
    k.last_line_kind = kind;
    return n;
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
    } else if (entry_check(routine, 0) == 0) {
        return;
    }
    if (k.pen < 0 || k.pen > 255) {
        const int argument = routine == 104 ? 4 : 3;
        if (!checked(k.pen, argument, 0, 255)) return;
    }
    point_out(k);
}

// The points of a run after the first DONE one by one.
void rest_of_run(GraphicsKernelState& k, std::span<const float> XYZ, std::span<const int> PENS, std::size_t done) {
    const float* p = XYZ.data() + 3 * done;
    for (const int pen : PENS.subspan(done)) {
        k.point = {p[0], p[1], p[2], 1.0f};
        k.pen = pen;
        line_to_point(k, 104);
        p += 3;
    }
}

}  // namespace

std::size_t quiet_line3_run(GraphicsKernelState& K, const float* XYZ, std::span<const int> PENS) {
    GraphicsKernelState& k = K;
    const std::size_t n = PENS.size();
    if (n == 0 || !plain_kernel(k)) return 0;
    const bool clipping = k.clipping != 0;
    if (clipping && PENS[0] != 0 && !plain_start(k)) return 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float* p = XYZ + 3 * i;
        if (static_cast<unsigned>(PENS[i]) > 5u) return 0;  // a pen below 0 counts as a large one
        if (clipping && !inside_window(k.window_limits, k.window_dimension, {p[0], p[1], p[2]})) return 0;
    }
    // What the points leave, found from the pens.
    const QuietRunEnds e = quiet_run_ends(k, PENS, clipping);
    if (e.end == 0) {
        quiet_run_left(k, n, XYZ + 3 * (n - 1), 0, nullptr, k.previous.data(), 1, k.last_line_kind);
        return n;
    }
    const std::size_t last = e.end - 1;
    const std::array<float, 3> start = divided(k.transformed);
    const float* previous = !e.kept ? k.previous.data() : e.line > 0 ? XYZ + 3 * (e.line - 1) : start.data();
    quiet_run_left(k, n, XYZ + 3 * (n - 1), PENS[n - 1], XYZ + 3 * last, previous, e.end < n ? 1 : 0, PENS[last]);
    return n;
}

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

void line3_run(RunDevice& D, std::span<const float> XYZ, std::span<const int> PENS) {
    GraphicsKernelState& k = GKSTAT();
    std::size_t done = 0;
    if (D.dispatch.kind == OrderDispatch::kNothing && D.in_line()) {
        done = quiet_line3_run(k, XYZ.data(), PENS);
    } else if (!PENS.empty() && plain_state(k, XYZ.data(), PENS)) {
        done = plain_run(k, D, XYZ.data(), PENS);
    }
    rest_of_run(k, XYZ, PENS, done);
}

void line3_run(std::span<const float> XYZ, std::span<const int> PENS) {
    GraphicsKernelState& k = GKSTAT();
    std::size_t done = 0;
    if (!PENS.empty() && plain_kernel(k)) {
        RunDevice device = RunDevice::current(k);
        if (device.dispatch.kind == OrderDispatch::kNothing) {
            done = quiet_line3_run(k, XYZ.data(), PENS);
        } else if (plain_state(k, XYZ.data(), PENS)) {
            done = plain_run(k, device, XYZ.data(), PENS);
        }
    }
    rest_of_run(k, XYZ, PENS, done);
}

void LINCOR(int ROUTINE) { line_to_point(GKSTAT(), ROUTINE); }

void PNTOUT() { point_out(GKSTAT()); }

void CLICTL(int SWITCH) { clipping_switch(SWITCH); }

void LINWID(float WIDTH) {
    if (entry_check(188, 0) == 0) return;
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

void DATATR(std::span<int> INTS, int NI, std::span<float> REALS, int NR) {
    if (entry_check(310, -1) == 0) return;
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
