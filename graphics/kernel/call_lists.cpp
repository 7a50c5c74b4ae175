// Pictures begun and ended on the current device, with the per-picture reset
// that makes every picture start from the same attributes; the colour index
// and the detectability of the following primitives; and the picture of one
// face served through two entries. The entry points that send an order are written
// once for both ways of sending (call_sends.h): one by one through SNDCUR, or
// in line while a face's picture is served.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "graphics/kernel/call_sends.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden_lines.h"
#include "graphics/kernel/kernel_geometry.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/line_patterns.h"
#include "graphics/kernel/picture_store.h"
#include "graphics/kernel/store/stored_pictures.h"

namespace vantel {

namespace {

using order_building::order_word;
using order_building::put_order;
using order_building::put_with_params;

void clear_recording_words() {
    GraphicsOrderBlock& o = GORDER();
    for (int i = 1; i <= 6; ++i) o.control_param(i) = 0;
}

template <typename Sends>
inline void begin_picture(int IDENT, Sends& sends) {
    if (entry_check(60, 2) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    int ident = IDENT;
    if (!checked(ident, 1, 1, kLargestPicture)) return;
    k.picture = ident;

    bool mapping = false;
    if (k.viewport_dimension >= 1) {
        put_with_params(4, 9, std::span<const float>(k.viewport_sizes), 6, real_word);
        sends.send();
        mapping = true;
    }
    if (k.window_dimension >= 1) {
        put_with_params(4, 11, std::span<const float>(k.window_sizes), 6, real_word);
        sends.send();
        mapping = true;
    }
    if (mapping && k.hidden_capture != 0) HIDFWD();

    clear_recording_words();
    if (!Sends::kUnrecorded && picture_recorded()) {
        if (k.store_choice == 0) {
            report_error(53, ident);
        } else {
            MEMSTO(1, ident);
        }
    }
    sends.control(6, 66);
    put_order(1, 10u + 16u * static_cast<std::uint32_t>(ident));
    sends.send();

    k.last_line_kind = 1;
    k.picture_message = 0;
    k.line_width = 10;
    k.glyph_changed = 1;
    k.set_font_changed = 1;
    k.justify_changed = 1;
    k.position_unsent = 1;

    if (k.device_index > 0) {
        const OpenDevice& device = current_device();
        if ((device.record[2] & 1) == 0 && device.grey[1] != 0) {
            put_order(1, order_word(8, 3, device.grey[1]));
            sends.send();
        }
    }

    k.position = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) k.transformed[static_cast<std::size_t>(i)] = k.matrix[static_cast<std::size_t>(12 + i)];
    k.colour_index = 1;
}

// Whether BGNPIC(IDENT), and COTIND(INDEX) after it where COLOURED, can
// neither report an error nor call a driver: on a device that takes no
// orders (the dummy device), current and not recording, outside a picture,
// with the arguments in range, no line-pattern points and no picture
// recorded.
bool quiet_begin(const GraphicsKernelState& k, int IDENT, bool COLOURED, int INDEX) {
    return quiet_device(k) && k.first_use[0] != 0 && k.picture <= 0 && IDENT >= 1 && IDENT <= kLargestPicture &&
           (!COLOURED || (INDEX >= 0 && INDEX <= 32767)) && k.pattern_points == 0 && !picture_recorded();
}

// What ENDCOR leaves of the picture's state once its orders are sent.
void picture_ended(GraphicsKernelState& k) {
    k.lpsctl = 1;
    k.picture = 0;
    k.store_start = 0;
    k.replay_words = {0, 0, 0};
    k.replay_real = 0.5f;
    clear_recording_words();
    k.picture_message = -1;
}

template <typename Sends>
inline void end_picture(Sends& sends) {
    GraphicsKernelState& k = GKSTAT();
    if (k.pattern_points > 0) SOFLIN(0.0f, 0.0f, 0);
    if (k.pick_depth > 0) {
        const int depth = k.pick_depth;
        report_error(161, depth);
        for (int i = 0; i < depth; ++i) {
            put_order(1, 3u);
            sends.send();
        }
        k.pick_depth = 0;
    }
    put_order(1, 10u);
    sends.send();
    if (picture_recorded()) {
        GORDER().control_param(1) = 0;
        sends.control(1, 69);
        int unused = 0;
        MEMSTO(2, unused);
    }
    picture_ended(k);
    sends.control(6, 66);
}

// COTIND's order for INDEX to device D put into the block: a colour-table
// index, or a grey level on a device without table.
void put_colour_order(const OpenDevice& d, int index) {
    if ((d.record[2] & 1) != 0) {
        const std::array<std::int32_t, 1> word{index};
        put_with_params(11, 0, std::span<const std::int32_t>(word), 1, [](std::int32_t w) { return w; });
    } else {
        put_order(1, order_word(8, 3, d.grey[static_cast<std::size_t>(index > 7 ? 1 : index)]));
    }
}

template <typename Sends>
inline void colour_index(int INDEX, Sends& sends) {
    if (entry_check(200, 0) == 0) return;
    GraphicsKernelState& k = GKSTAT();
    int index = INDEX;
    if (!checked(index, 1, 0, 32767)) return;
    flush_collector_at(k.transformed[0], k.transformed[1]);
    if (k.device_index > 0) {
        put_colour_order(current_device(), index);
        sends.send();
    }
    k.colour_index = index;
}

template <typename Sends>
inline void detectability(int VALUE, Sends& sends) {
    if (entry_check(180, 0) == 0) return;
    int value = VALUE;
    if (!checked(value, 1, 0, 1)) return;
    GKSTAT().lpsctl = value;
    put_order(1, order_word(8, 7, value));
    sends.send();
}

// LPSCTL(0), ENDPIC and RETAIN(0) through SENDS.
template <typename Sends>
inline void end_calls(Sends& sends) {
    detectability(0, sends);
    if (entry_check(61, 0) != 0) end_picture(sends);
    retain_switch(0);
}

// The end of a picture where it can be left at once: on a device that
// takes no orders (the dummy device) current now and not recording, inside
// a picture, with no line-pattern points, pick names or recorded picture,
// so that none of LPSCTL(0), ENDPIC and RETAIN(0) can fail.
bool quiet_picture_end_allowed(const GraphicsKernelState& k) {
    return quiet_device(k) && k.first_use[0] != 0 && k.picture > 0 && k.pattern_points == 0 && k.pick_depth == 0 &&
           !picture_recorded();
}

// What LPSCTL(0), ENDPIC and RETAIN(0) leave, left at once where
// quiet_picture_end_allowed: their state, their last order standing in the
// block and the report words of RETAIN, with CALLS calls counted (these
// three and those of the picture left at once before them).
void quiet_picture_end(GraphicsKernelState& k, int calls) {
    put_order(1, order_word(8, 7, 0));  // LPSCTL(0)
    put_order(1, 10u);                  // ENDPIC
    GraphicsOrderBlock& block = GORDER();
    block.status = 0;
    picture_ended(k);
    block.control = 66 + 256 * 6;
    stop_recorder();
    k.retain = 0;
    k.report[kReportRoutine] = 166;
    k.report[kReportCall] += calls;
    k.report[kReportArgument] = 1;
    k.report[kReportError] = 0;
}

// Whether POLY3 of FACE's fill, after CLICTL(1), leaves on the dummy device
// what a polygon inside the window leaves, with nothing that can fail: a
// solid or hollow fill of 3 to 8 points and a colour in range, no polygon
// outline, no hidden-line capture, no matrix, and every vertex inside.
bool quiet_fill(const GraphicsKernelState& k, const FacePicture& FACE) {
    if (FACE.fill_colour > 32767 || FACE.fill_code < 1 || FACE.fill_code > 2 || FACE.fill_count < 3 ||
        FACE.fill_count > static_cast<int>(FACE.fill_x.size()))
        return false;
    if ((k.outline_colour >= 0 && FACE.fill_code != 2) || k.hidden_capture != 0 || k.matrix_active != 0) return false;
    return polygon_inside_window(FACE.fill_x, FACE.fill_y, FACE.fill_z, 0.0f, FACE.fill_count);
}

// Calls RUN with FACE's outline as a run of points and pens: its own, or
// the run round its face spelled out.
template <typename Run>
void with_outline_run(const FacePicture& FACE, Run run) {
    if (FACE.face_points.empty()) {
        const auto n = static_cast<std::size_t>(FACE.count);
        run(std::span<const float>(FACE.xyz).first(3 * n), std::span<const int>(FACE.pens).first(n));
        return;
    }
    std::array<float, 27> xyz;
    std::array<int, 9> pens;
    const std::size_t n = outline_run(FACE, xyz, pens);
    run(std::span<const float>(xyz).first(3 * n), std::span<const int>(pens).first(n));
}

// quiet_line3_run of the run round FACE's face, while clipping, without
// spelling it out: with lines of a kind the device draws (1 to 5) the run
// starts with a move and ends with a line back to the first point, so
// every point it leaves in the state is one of the face's points lifted
// (the first for the last point drawn, the last point the outline turns
// at for the start of the clipper's segment), and each point it goes
// through is tested against the window once. Only after
// quiet_picture_end_allowed, which leaves of plain_kernel's conditions the
// matrix and the hidden-line capture.
bool quiet_face_outline(GraphicsKernelState& k, const FacePicture& FACE) {
    if (k.matrix_active != 0 || k.hidden_capture != 0) return false;
    const float* p = FACE.face_points.data();
    const std::size_t end = FACE.face_points.size(), step = 3 * static_cast<std::size_t>(FACE.step);
    const float lift = FACE.lift;
    std::size_t turn = 0, points = 1;
    for (std::size_t i = 0; i < end; i += step, ++points) {
        if (!inside_window(k.window_limits, k.window_dimension, {p[i], p[i + 1], p[i + 2] + lift})) return false;
        turn = i;
    }
    const std::array<float, 3> first{p[0], p[1], p[2] + lift}, last_turn{p[turn], p[turn + 1], p[turn + 2] + lift};
    quiet_run_left(k, points, first.data(), FACE.line_kind, first.data(), last_turn.data(), 0, FACE.line_kind);
    return true;
}

// quiet_outline of a run given as one, or spelled out.
bool quiet_outline_run(GraphicsKernelState& k, const FacePicture& FACE, bool& drew) {
    bool done = false;
    with_outline_run(FACE, [&](std::span<const float> xyz, std::span<const int> pens) {
        done = quiet_line3_run(k, xyz.data(), pens) != 0;
        drew = std::any_of(pens.begin(), pens.end(), [](int pen) { return pen != 0; });
    });
    return done;
}

// FACE's outline drawn by quiet_line3_run while clipping: false where the
// run must be drawn by its calls (nothing done), else true with DREW
// whether the run drew a line.
bool quiet_outline(GraphicsKernelState& k, const FacePicture& FACE, bool& drew) {
    if (!FACE.face_points.empty() && FACE.line_kind >= 1 && FACE.line_kind <= 5) {
        drew = true;
        return quiet_face_outline(k, FACE);
    }
    return quiet_outline_run(k, FACE, drew);
}

// The calls of face_picture on a device that takes no orders (the dummy
// device) where none of them can fail: inside a picture, no line-pattern
// points, pick names or recorded picture, the colours in range, a fill that
// quiet_fill allows and the outline a run quiet_line3_run draws. The outline
// is drawn first: what the other calls change of the state and the block,
// the run leaves alone, or changes again after it (the colour orders); what
// the fill leaves that the run reads (the line kind, the position and the
// order in the block) is set before it. No driver sees an order or the
// report words between the calls, and nothing can refuse an order or change
// the device, so the picture leaves at once what its calls leave: their
// state, the orders standing in the block as the last sends leave them, and
// the report words of the last call (RETAIN, its argument checked) with
// every call counted. False, having done nothing, where a call could fail.
bool quiet_face_picture(GraphicsKernelState& k, const FacePicture& FACE) {
    if (!quiet_picture_end_allowed(k)) return false;
    const auto in_range = [](int index) { return index >= 0 && index <= 32767; };
    if (!in_range(FACE.colour) || (FACE.outlined && !in_range(FACE.outline_colour))) return false;
    const bool filled = FACE.outlined && FACE.filled;
    if (filled && !quiet_fill(k, FACE)) return false;
    GraphicsOrderBlock& block = GORDER();
    int calls = 7;  // COTIND, BFACEV, BFACEV, COTIND, LPSCTL, ENDPIC, RETAIN
    if (FACE.outlined) {
        // CLICTL(1), COTIND and the outline's points (which the run counts).
        const int clipping = k.clipping;
        k.clipping = 1;
        bool drew = false;
        if (!filled) {
            if (!quiet_outline(k, FACE, drew)) {
                k.clipping = clipping;
                return false;
            }
        } else {
            // The fill's POLY3 (and COTIND): the line kind and the position
            // as the run finds them.
            const int kind = k.last_line_kind, unsent = k.position_unsent;
            const std::array<float, 4> transformed = k.transformed;
            const std::array<float, 3> first{FACE.fill_x[0], FACE.fill_y[0], FACE.fill_z[0]};
            k.last_line_kind = 1;
            k.position_unsent = 1;
            k.transformed = {first[0], first[1], first[2], 1.0f};
            if (!quiet_outline(k, FACE, drew)) {
                k.clipping = clipping;
                k.last_line_kind = kind;
                k.position_unsent = unsent;
                k.transformed = transformed;
                return false;
            }
            // The fill's last order, 8/11 after the closing point, stands
            // where the run drew no line.
            if (!drew) {
                for (std::size_t i = 0; i < 3; ++i) block.params[i] = real_word(first[i]);
                put_order(1, order_word(8, 11, 0));
                block.status = 0;
            }
            const auto last = static_cast<std::size_t>(FACE.fill_count - 1);
            clipper_after_inside_polygon(first, {FACE.fill_x[last], FACE.fill_y[last], FACE.fill_z[last]});
            calls += FACE.fill_colour >= 0 ? 2 : 1;
        }
        calls += 2;
    }
    if (FACE.clipping_off) {
        k.clipping = 0;
        ++calls;
    }
    HIDSTO().back_face_removal = 1;  // BFACEV(1), then BFACEV(0)
    put_colour_order(current_device(), FACE.colour);
    k.colour_index = FACE.colour;
    quiet_picture_end(k, calls);
    return true;
}

// begin_picture_in_line's calls where they send.
void begin_picture_sent(int IDENT, bool COLOURED, int INDEX) {
    InlineSends sends(GKSTAT());
    begin_picture(IDENT, sends);
    if (COLOURED) colour_index(INDEX, sends);
}

// face_picture's calls where they send.
void face_picture_sent(const FacePicture& FACE) {
    InlineSends sends(GKSTAT());
    colour_index(FACE.colour, sends);
    back_face_switch(1);
    if (FACE.outlined) {
        clipping_switch(1);
        if (FACE.filled) {
            if (FACE.fill_colour >= 0) colour_index(FACE.fill_colour, sends);
            POLY3(FACE.fill_x, FACE.fill_y, FACE.fill_z, FACE.fill_count, FACE.fill_code);
        }
        colour_index(FACE.outline_colour, sends);
        with_outline_run(FACE, [&](std::span<const float> xyz, std::span<const int> pens) { sends.line3_run(xyz, pens); });
    }
    if (FACE.clipping_off) clipping_switch(0);
    back_face_switch(0);
    colour_index(FACE.colour, sends);
    end_calls(sends);
}

// end_face_picture's calls where they send.
void end_picture_sent() {
    InlineSends sends(GKSTAT());
    end_calls(sends);
}

}  // namespace

void begin_picture_in_line(int IDENT, bool COLOURED, int INDEX) {
    if (quiet_begin(GKSTAT(), IDENT, COLOURED, INDEX)) {
        QuietSends sends;
        begin_picture(IDENT, sends);
        if (COLOURED) colour_index(INDEX, sends);
        return;
    }
    begin_picture_sent(IDENT, COLOURED, INDEX);
}

void BGNPIC(int IDENT) {
    CurrentSends sends;
    begin_picture(IDENT, sends);
}

void ENDCOR() {
    CurrentSends sends;
    end_picture(sends);
}

void ENDPIC() {
    if (entry_check(61, 0) == 0) return;
    ENDCOR();
}

void COTIND(int INDEX) {
    CurrentSends sends;
    colour_index(INDEX, sends);
}

void LPSCTL(int VALUE) {
    CurrentSends sends;
    detectability(VALUE, sends);
}

void begin_face_picture(int IDENT) { begin_picture_in_line(IDENT, false, 0); }

void face_picture(const FacePicture& FACE) {
    if (!quiet_face_picture(GKSTAT(), FACE)) face_picture_sent(FACE);
}

void end_face_picture() {
    GraphicsKernelState& k = GKSTAT();
    if (quiet_picture_end_allowed(k)) {
        quiet_picture_end(k, 3);
        return;
    }
    end_picture_sent();
}

std::size_t outline_run(const FacePicture& FACE, std::span<float, 27> XYZ, std::span<int, 9> PENS) {
    if (FACE.face_points.empty()) {
        const auto n = static_cast<std::size_t>(FACE.count);
        std::copy_n(FACE.xyz.begin(), 3 * n, XYZ.begin());
        std::copy_n(FACE.pens.begin(), n, PENS.begin());
        return n;
    }
    return face_outline_run(PointRun{FACE.face_points}, static_cast<int>(FACE.face_points.size() / 3), FACE.step,
                            FACE.lift, FACE.line_kind, XYZ, PENS);
}

}  // namespace vantel
