// The neutral plot file driver (device type 13) and its record writer.
//
// Everything becomes pen triples: lines are draws and moves, dashed line
// types are cut into dashes here, and text is drawn with the kernel's simple
// stroke font. Moves are written lazily by the draw that follows them, and
// pen changes and new frames just before the next line, so that a picture
// that draws nothing writes nothing.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/plot_output.h"
#include "graphics/drivers/plotfiles/record_plot_files.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/text_output.h"
#include "platform/fortran_format.h"
#include "platform/units.h"

namespace vantel {

namespace {

// --- Record writer -------------------------------------------------------------------------------

constexpr int kRecordWords = 200;
constexpr int kEndRecords = 2;
constexpr int kStandardOutput = 6;

struct PlotRecordWriter {
    int unit = 0;
    int state = 0;     // 0 never opened, 1 writing, 2 ended
    int position = 1;  // the next free word, 1 to 200
    std::array<float, kRecordWords> buffer{};
    std::array<float, 10> staged{};
    int failed = 0;  // status of a record write that failed, until the driver reports it
};

PlotRecordWriter writer;

bool writing_here() { return writer.state == 1 && writer.position >= 1 && writer.position <= kRecordWords; }

void stage(float a, float b, float c) {
    writer.staged[0] = a;
    writer.staged[1] = b;
    writer.staged[2] = c;
}

// --- Driver ----------------------------------------------------------------------------------------

constexpr float kSurfaceWidth = 80.0f;
constexpr float kSurfaceHeight = 80.0f;
// A dashed line of more pattern periods than this is drawn solid: a dash
// scale near zero must not cut one line into millions of triples.
constexpr float kMostPeriods = 100000.0f;

struct DashElement {
    float length;
    int code;  // 2 draw, 3 gap
};
// Line types 3, 4 and 5 (lengths in centimetres at dash scale 1).
constexpr std::array<std::array<DashElement, 4>, 3> kDashes{{
    {{{0.02f, 2}, {0.25f, 3}, {0.0f, 0}, {0.0f, 0}}},
    {{{0.25f, 2}, {0.25f, 3}, {0.0f, 0}, {0.0f, 0}}},
    {{{0.25f, 2}, {0.125f, 3}, {0.0f, 2}, {0.125f, 3}}},
}};
constexpr std::array<int, 3> kDashCounts{2, 2, 4};

struct NeutralState {
    PlotTransform transform;
    float x_limit = 2.0f * kSurfaceWidth;

    float x = 0.0f, y = 0.0f;    // pen position (cm)
    float nx = 0.0f, ny = 0.0f;  // the new point
    float ax = 0.0f, ay = 0.0f;  // end of a text's baseline
    float bx = 0.0f, by = 0.0f;  // top of a text's box
    int pen_state = 2;           // 0 after a draw, 1 after a text, 2 after a move

    int line_type = 1;
    int dash_type = -1;  // the line type the dash state belongs to
    int dash_element = 0;
    float dash_left = 0.0f;
    float dash_scale = 1.0f;

    float width_factor = 0.7f;
    float height_factor = 0.5f;
    int char_set = 0;

    int pen = -1;
    bool pen_pending = true;
    bool frame_pending = false;
    bool pending = true;
};

NeutralState neutral;

void compute_transform() {
    NeutralState& s = neutral;
    PlotTransform& t = s.transform;
    if (t.window[0] == 0.0f || t.window[2] == 0.0f) return;  // a degenerate window maps nothing
    t.compute(kSurfaceWidth, kSurfaceHeight);
    s.x_limit = std::max((2.0f * t.viewport[1] + t.viewport[0]) * kSurfaceWidth, 2.0f * kSurfaceWidth);
}

// The pending new frame and pen change, before anything is drawn.
void flush_pending() {
    NeutralState& s = neutral;
    if (!s.pending) return;
    s.pending = false;
    if (s.frame_pending) {
        s.frame_pending = false;
        NEUPLT(0.0f, 0.0f, -999);
    }
    if (s.pen_pending) {
        s.pen_pending = false;
        PLTPEN(static_cast<float>(s.pen));
    }
}

void mark_pen_change() {
    neutral.pen_pending = true;
    neutral.pending = true;
}

// The dashes of a line of dashed type TYPE (3 to 5) from the pen position to
// the new point.
void dashed_line(int type) {
    NeutralState& s = neutral;
    const std::size_t t = static_cast<std::size_t>(type - 3);
    const int count = kDashCounts[t];
    const float dx = s.nx - s.x, dy = s.ny - s.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) return;
    float period = 0.0f;
    for (int e = 0; e < count; ++e) period += kDashes[t][static_cast<std::size_t>(e)].length * s.dash_scale;
    if (!(period > 0.0f) || length / period > kMostPeriods) {
        NEUPLT(s.nx, s.ny, 2);
        s.dash_type = -1;
        return;
    }
    const float ux = dx / length, uy = dy / length;
    if (s.dash_type != type) {
        s.dash_type = type;
        s.dash_element = 0;
        s.dash_left = kDashes[t][0].length * s.dash_scale;
    }
    float done = 0.0f;
    while (s.dash_left <= length - done) {
        done += s.dash_left;
        NEUPLT(s.x + ux * done, s.y + uy * done, kDashes[t][static_cast<std::size_t>(s.dash_element)].code);
        s.dash_element = (s.dash_element + 1) % count;
        s.dash_left = kDashes[t][static_cast<std::size_t>(s.dash_element)].length * s.dash_scale;
    }
    s.dash_left -= length - done;
    NEUPLT(s.nx, s.ny, kDashes[t][static_cast<std::size_t>(s.dash_element)].code);
}

// A move (DRAW false) or a draw to the new point.
void line_to(bool draw) {
    NeutralState& s = neutral;
    flush_pending();
    s.nx = std::min(s.nx, s.x_limit);
    if (!draw) {
        s.pen_state = 2;
        s.dash_type = -1;
        return;
    }
    if (s.line_type == 2) {
        NEUPLT(s.nx, s.ny, 3);
        NEUPLT(s.nx, s.ny, 2);
        s.dash_type = 2;
        s.pen_state = 0;
        return;
    }
    if (s.pen_state != 0) NEUPLT(s.x, s.y, 3);
    if (s.line_type >= 3 && s.line_type <= 5) {
        dashed_line(s.line_type);
    } else {
        NEUPLT(s.nx, s.ny, 2);
        s.dash_type = s.line_type;
    }
    s.pen_state = 0;
}

void position_order(int sub) {
    NeutralState& s = neutral;
    const GraphicsOrderBlock& o = GORDER();
    s.nx = s.transform.sx * o.real_param(1) + s.transform.ox;
    s.ny = s.transform.sy * o.real_param(2) + s.transform.oy;
    if (sub >= 4 && sub <= 7) {
        s.ax = s.nx;
        s.ay = s.ny;
    } else if (sub >= 8 && sub <= 11) {
        s.bx = s.nx;
        s.by = s.ny;
    } else if (sub <= 3) {
        line_to((sub & 2) != 0);
        s.x = s.nx;
        s.y = s.ny;
    }
}

// One character of the simple stroke font from ORIGIN: glyph units X_UNIT
// across and Y_UNIT up, slanted by SLANT and turned by (COS, SIN).
void stroke_character(int code, float origin_x, float origin_y, float x_unit, float y_unit, float slant, float c,
                      float sn) {
    const NeutralState& s = neutral;
    SimpleGlyph glyph(code, s.char_set > 11 || s.char_set == 0 ? 2 : s.char_set);
    float px = origin_x, py = origin_y;
    bool after_move = true;
    int gx = 0, gy = 0;
    bool draw = false;
    while (glyph.next(gx, gy, draw)) {
        const float x = static_cast<float>(gx) * x_unit, y = static_cast<float>(gy) * y_unit;
        const float xs = x + slant * y;
        const float qx = xs * c - y * sn + origin_x, qy = xs * sn + y * c + origin_y;
        if (draw) {
            if (after_move) NEUPLT(px, py, 3);
            NEUPLT(qx, qy, 2);
        }
        after_move = !draw;
        px = qx;
        py = qy;
    }
}

void text_order(int n) {
    NeutralState& s = neutral;
    const GraphicsOrderBlock& o = GORDER();
    const int count = std::clamp(n, 0, 2 * static_cast<int>(o.params.size()));
    const float dx = s.ax - s.x, dy = s.ay - s.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float cross = dx * (s.by - s.y) - dy * (s.bx - s.x);
    if (count > 0 && length >= 0.01f && std::fabs(cross) >= 0.0001f) {
        // Text belongs to the picture it is drawn in: its frame and pen first.
        flush_pending();
        const float advance_x = dx / static_cast<float>(count), advance_y = dy / static_cast<float>(count);
        const float height = cross / length;
        const float cell = length / static_cast<float>(count);
        const float slant = ((s.bx - s.x) * dx + (s.by - s.y) * dy) / cross;
        const float c = dx / length, sn = dy / length;
        const float x_unit = cell * s.width_factor / 4.0f, y_unit = height * s.height_factor / 6.0f;
        float origin_x = s.x, origin_y = s.y;
        for (int k = 0; k < count; ++k) {
            const std::int32_t word = o.params[static_cast<std::size_t>(k / 2)];
            const int code = k % 2 == 0 ? (word >> 8) & 255 : word & 255;
            stroke_character(code, origin_x, origin_y, x_unit, y_unit, slant, c, sn);
            origin_x += advance_x;
            origin_y += advance_y;
        }
    }
    s.x = s.ax;
    s.y = s.ay;
    s.pen_state = 1;
}

void begin_picture() {
    NeutralState& s = neutral;
    if (!s.transform.current) compute_transform();
    s.line_type = 1;
    if (s.pen != 1) mark_pen_change();
    s.pen = 1;
}

void open_device() {
    GraphicsOrderBlock& o = GORDER();
    int unit = std::max(o.control_param(1) % 128, std::max(o.control_param(7), 1));
    if (unit == 1) unit = 13;
    PLTOPN(0.0f, unit);
    neutral.char_set = o.control_param(3) & 0xFF;
    o.control_param(4) = 0;
    o.control_param(5) = 0;
    o.control_param(6) = 1;
}

}  // namespace

// --- Record writer -----------------------------------------------------------------------------------

void PLTOPN(float FIRST, int UNIT) {
    if ((writing_here() || (writer.state == 2 && writer.position == 1)) && UNIT == writer.unit) return;
    if (writing_here()) {
        write_line(kStandardOutput, " **IRREGULAR OPEN CALL ENCOUNTERED TO PLOT FILE:" + format_I(UNIT, 5));
        PLTXYC(0.0f, 0.0f, 999);
    } else if (writer.state != 0 && !(writer.state == 2 && writer.position == 1)) {
        write_line(kStandardOutput, " OPEN STATUS PLOTS: INDX,IUT,IEND" + format_I(writer.position, 10) +
                                        format_I(writer.unit, 10) + format_I(writer.state, 10));
    }
    writer.unit = UNIT;
    writer.position = 1;
    writer.state = 1;
    stage(FIRST, static_cast<float>(UNIT), 6.0f);
    PLTPUT(3);
}

void PLTPUT(int N) {
    const int n = std::clamp(N, 0, static_cast<int>(writer.staged.size()));
    for (int k = 0; k < n; ++k) {
        if (writer.position < 1 || writer.position > kRecordWords) writer.position = 1;
        writer.buffer[static_cast<std::size_t>(writer.position - 1)] = writer.staged[static_cast<std::size_t>(k)];
        if (++writer.position > kRecordWords) {
            PLTREC();
            writer.position = 1;
        }
    }
}

void PLTREC() {
    const int status = write_record(writer.unit, std::as_bytes(std::span<const float>(writer.buffer)));
    if (status != 0 && writer.failed == 0) writer.failed = status;
}

void PLTXYC(float X, float Y, int CODE) {
    stage(X, Y, static_cast<float>(CODE));
    PLTPUT(3);
    if (CODE < 32) return;
    writer.state = 2;
    if (writer.position > 1) PLTPAD();
    writer.position = 1;
    PLTEND();
}

void PLTPEN(float PEN) {
    stage(PEN, 0.0f, 12.0f);
    PLTPUT(3);
}

void PLTFRM() {
    stage(0.0f, 0.0f, 16.0f);
    PLTPUT(3);
}

void PLTPAD() {
    // ceil(free / 3) zero triples: the record fills and is written, and the
    // part of the last triple that does not fit is dropped.
    std::fill(writer.buffer.begin() + (writer.position - 1), writer.buffer.end(), 0.0f);
    PLTREC();
    writer.position = 1;
}

void PLTEND() {
    for (int group = 0; group < kEndRecords * kRecordWords / 10; ++group) {
        for (int k = 0; k < 10; ++k) {
            writer.staged[static_cast<std::size_t>(k)] = -static_cast<float>((group * 10 + k) % kRecordWords + 1);
        }
        PLTPUT(10);
    }
    backspace_unit(writer.unit);
}

void forget_plot_unit(int UNIT) {
    if (UNIT == writer.unit && writer.state == 2) writer = PlotRecordWriter{};
}

// --- Driver ----------------------------------------------------------------------------------------------

void NEUDEF() { neutral = NeutralState{}; }

void NEUPLT(float X, float Y, int CODE) {
    if (CODE == 999) {
        PLTXYC(0.0f, 0.0f, 999);
        return;
    }
    if (CODE == -999) {
        PLTFRM();
        return;
    }
    PLTXYC(std::max(X, 0.0f), std::clamp(Y, 0.0f, kSurfaceHeight), CODE);
}

void NEUORD() {
    NeutralState& s = neutral;
    GraphicsOrderBlock& o = GORDER();
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    switch (cls) {
    case 4:
        if (sub == 7) {
            s.width_factor = o.real_param(1);
            s.height_factor = o.real_param(2);
        } else if (s.transform.take(o, sub) == FrameOrder::window) {
            compute_transform();
        }
        break;
    case 5: position_order(sub); break;
    case 7:
        if (sub == 1) text_order(argument);
        break;
    case 8:
        if (sub == 1) {
            s.line_type = argument;
        } else if (sub == 4) {
            if (argument != 255) {
                s.frame_pending = true;
                s.pending = true;
            }
        } else if (sub == 8 || sub == 9) {
            s.x = s.ax;
            s.y = s.ay;
            s.pen_state = 2;
        } else if (sub == 12) {
            s.char_set = argument;
        }
        break;
    case 10:
        if (order_identifier(o.word) != 0) begin_picture();
        break;
    case 11:
        if (sub == 0) {
            const int p = o.param(1);
            s.pen = p <= 7 ? p : 1;
            mark_pen_change();
        }
        break;
    default: break;
    }
    // A record that could not be written fails the order: the kernel reports it.
    if (writer.failed != 0) {
        writer.failed = 0;
        o.status = -1;
    }
}

void NEUCTL() {
    GraphicsOrderBlock& o = GORDER();
    switch (o.control & 63) {
    case 0: open_device(); break;
    case 1: {
        static constexpr std::array<int, 24> kWords{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 33, 1, 0, 1, 0, 7};
        const std::array<float, 6> reals{45.0f, 1.0f, 10000.0f, kSurfaceHeight / 100.0f, 6.25e-5f, 1.0f};
        answer_device_data(o, kWords, reals);
        break;
    }
    case 9:
        if (o.control_param(1) == 2317 && o.control_param(4) >= 1) neutral.dash_scale = tool_real(o, 1);
        break;
    default: break;
    }
}

void DRVNEU(int& FUNCTION) {
    switch (FUNCTION) {
    case 1: NEUDEF(); break;
    case 2: NEUORD(); break;
    case 3:
        NEUPLT(0.0f, 0.0f, 999);
        writer.failed = 0;
        break;
    case 4: NEUCTL(); break;
    default: break;
    }
}

void reset_record_plot_files() {
    reset_command_recording();
    writer = PlotRecordWriter{};
    neutral = NeutralState{};
}

}  // namespace vantel
