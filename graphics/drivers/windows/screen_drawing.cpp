// The screen driver's drawing: the order interpreter, the mapping of the
// kernel's coordinates to window pixels, the polyline and polygon collectors,
// text, colours and pixel arrays, the device data answer, and the lower-layer
// routines that draw into the window, its backing bitmap and its recording.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "graphics/drivers/windows/screen_state.h"
#include "graphics/kernel/driver_interface.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"

namespace vantel {

namespace {

// Codes that replace 35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126 in the
// national character sets 2 to 11.
constexpr std::array<int, 12> kReplaced{35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
constexpr std::array<std::array<int, 12>, 10> kNational{{
    {35, 36, 64, 198, 216, 197, 94, 96, 230, 248, 229, 175},
    {35, 164, 64, 196, 214, 197, 94, 96, 228, 246, 229, 175},
    {35, 36, 167, 196, 214, 220, 94, 96, 228, 246, 252, 223},
    {163, 36, 224, 176, 231, 167, 94, 96, 233, 249, 232, 168},
    {163, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 175},
    {163, 36, 167, 176, 231, 233, 94, 249, 224, 242, 232, 236},
    {163, 36, 167, 161, 209, 191, 94, 96, 176, 241, 231, 126},
    {35, 36, 167, 195, 199, 213, 94, 96, 227, 231, 245, 176},
    {167, 36, 64, 198, 216, 197, 94, 96, 230, 248, 229, 126},
    {35, 164, 201, 196, 214, 197, 220, 233, 228, 246, 229, 252},
}};

constexpr std::array<const char*, 4> kFaces{"Courier New", "Arial", "Times New Roman", "Times New Roman"};

bool spying = false;
std::vector<SpiedCall> spied;

float real_at(int k) { return std::bit_cast<float>(GORDER().param(k)); }

// A real pixel coordinate as an integer, kept far inside the integer range.
int to_pixel(float v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f));
}

void recompute() {
    ScreenUpper& u = screen_upper();
    if (u.window[0] == 0.0f || u.window[2] == 0.0f) return;  // a degenerate window maps nothing
    u.xs = u.viewport[0] / u.window[0] * u.act_unit;
    u.ys = u.viewport[2] / u.window[2] * u.act_unit;
    u.xo = u.viewport[1] * u.act_unit - u.window[1] * u.xs + 0.5f;
    u.yo = u.viewport[3] * u.act_unit - u.window[3] * u.ys + 0.5f;
    u.valid = 1;
}

// The three drawing targets of the current window.
std::array<SurfaceHandle, 3> targets() {
    const ScreenLower& l = screen_lower();
    return {window_surface(l.cur_handle), l.cur_backing, l.cur_metafile};
}

// Appends the truncated point to the polyline collector.
void append(float x, float y) {
    ScreenUpper& u = screen_upper();
    const std::size_t k = static_cast<std::size_t>(u.count);
    u.cx[k] = to_pixel(x);
    u.cy[k] = to_pixel(y);
    ++u.count;
}

void draw_to(float x, float y) {
    ScreenUpper& u = screen_upper();
    if (u.fill != 0) {
        if (static_cast<int>(u.px.size()) < kPolygonVertices) {
            u.px.push_back(to_pixel(x));
            u.py.push_back(to_pixel(y));
        }
        u.x = x;
        u.y = y;
        return;
    }
    if (u.colour != u.c_colour || u.line_width != u.c_width) {
        if (u.count >= 2) WSCFLS();
        u.c_colour = u.colour;
        u.c_width = u.line_width;
    }
    if (u.count >= kCollectorPoints) WSCFLS();
    if (u.style != u.c_style) {
        WSCFLS();
        u.c_style = u.style;
    }
    if (u.pen != 0) {
        WSCFLS();
        append(u.x, u.y);
    }
    append(x, y);
    u.pen = 0;
    u.x = x;
    u.y = y;
}

void end_polygon() {
    ScreenUpper& u = screen_upper();
    const int n = static_cast<int>(u.px.size());
    if (n > 0) gw_fill_polygon(u.px, u.py, n, u.colour, u.fill);
    u.pen = 2;
    u.px.clear();
    u.py.clear();
    u.fill = 0;
}

void polygon_order(int argument) {
    ScreenUpper& u = screen_upper();
    if (u.fill != 0) {
        end_polygon();
        return;
    }
    if (argument == 0) return;
    int mode = 0;
    if (argument == 1) {
        mode = 1;
    } else if (argument >= 128) {
        const long long index = static_cast<long long>(u.pattern_base) * 128 + argument;
        mode = index - 127 <= u.pattern_limit ? static_cast<int>(index) : 0;
    }
    if (u.count >= 2) WSCFLS();
    if (mode > 0) {
        u.fill = mode;
        u.px.clear();
        u.py.clear();
    }
}

// The text algorithm on CHARS from the current position with baseline (dx, dy)
// and up vector (ux, uy): draws when DRAW, updates the pen when DRAW; the width.
int run_text(std::vector<int> chars, float dx, float dy, float ux, float uy, bool draw) {
    ScreenUpper& u = screen_upper();
    const int n = static_cast<int>(chars.size());
    const float length = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
    const float cell = n > 0 ? length / static_cast<float>(n) : length;
    const float cross = dx * uy - dy * ux;
    const float h = cross / length * u.char_height_factor;
    int width = 0;
    float angle = -1.0f;
    if (std::fabs(dx) >= 1.0f || std::fabs(dy) >= 1.0f) {
        angle = std::atan2(dy, dx) * 57.29577951f;
        if (angle < 0.0f) angle += 360.0f;
        if (angle > 359.995f) angle = 0.0f;
    }
    if (!(h < 1.0f || cross < 1.0f) && n > 0) {
        const int escapement = static_cast<int>(std::lround(angle)) * 10;
        if (u.char_set >= 2 && u.char_set <= 11) {
            const std::array<int, 12>& table = kNational[static_cast<std::size_t>(u.char_set - 2)];
            for (int& c : chars) {
                const auto at = std::find(kReplaced.begin(), kReplaced.end(), c);
                if (at != kReplaced.end()) c = table[static_cast<std::size_t>(at - kReplaced.begin())];
            }
        }
        int sx = 0, sy = 0;
        if (draw && u.pen == 1) {
            sx = u.text_end_x;
            sy = u.text_end_y;
        } else {
            const float f = (length - (1.0f - u.char_width_factor) * cell) / length * u.justify;
            sx = to_pixel(u.x + dx * f);
            sy = to_pixel(u.y + dy * f);
        }
        const float dot = ux * dx + uy * dy;
        const int slant = dot / cross > 0.1f || u.font >= 8 ? 1 : 0;
        const std::array<int, 7> rec{sx, sy, u.colour, u.font, static_cast<int>(std::min(h, 1.0e5f)), slant,
                                        static_cast<int>(std::lround(u.justify * 1000.0f))};
        gw_text(chars, n, rec, escapement, draw ? 1 : 0, width);
        if (draw) {
            if (u.justify == 0.0f) {
                const float a = angle * 0.017453292f;
                u.pen = 1;
                u.text_end_x = sx + static_cast<int>(std::lround(std::cos(a) * static_cast<float>(width)));
                u.text_end_y = sy + static_cast<int>(std::lround(std::sin(a) * static_cast<float>(width)));
            } else {
                u.pen = 2;
            }
        }
    } else if (draw) {
        u.pen = 2;
    }
    return width;
}

void text_order(int n) {
    ScreenUpper& u = screen_upper();
    // Drawing the collector leaves the pen moved; after a text it is empty and
    // the pen still tells whether the next text continues.
    if (u.count > 0) WSCFLS();
    std::vector<int> chars;
    const int count = std::clamp(n, 0, 2 * 119);
    for (int k = 0; k < count; ++k) {
        const int word = GORDER().param(k / 2 + 1);
        chars.push_back(k % 2 == 0 ? (word >> 8) & 255 : word & 255);
    }
    run_text(chars, u.ax - u.x, u.ay - u.y, u.bx - u.x, u.by - u.y, true);
    u.x = u.ax;
    u.y = u.ay;
}

// The start of a picture's drawing: the current window made active, the
// attributes at their defaults.
void begin_drawing() {
    ScreenUpper& u = screen_upper();
    const std::size_t c = static_cast<std::size_t>(u.current);
    if (u.current != u.active || u.stale[c] != 0) {
        WSCSEL();
    } else if (u.valid == 0) {
        recompute();
    }
    u.stale[c] = 0;
    u.style = 1;
    u.line_width = 0;
    u.colour = 1;
}

void picture_order(int id) {
    ScreenUpper& u = screen_upper();
    u.picture = id;
    if (id >= 1) {
        begin_drawing();
        return;
    }
    WSCFLS();
    gw_write_pictures();
}

// Clears window N, every window for 0, unless nothing was drawn in it since its last clear.
void clear_windows(int n) {
    ScreenUpper& u = screen_upper();
    WSCFLS();
    for (int w = 1; w <= kScreenWindows; ++w) {
        const std::size_t i = static_cast<std::size_t>(w);
        if ((n != 0 && w != n) || u.kind[i] == 0) continue;
        if (u.stale[i] == 0) gw_clear_window(w);
        u.stale[i] = 1;
    }
}

// The directives of the recorder of retained pictures: (13, 0, w) clears
// window w (0 all) before it is drawn again from the retained pictures;
// (13, 1, 0) begins the replay of a picture. The brackets of subclasses 2
// to 4 need nothing here.
void directive_order(int sub, int argument) {
    if (sub == 0) {
        clear_windows(argument);
    } else if (sub == 1) {
        WSCFLS();
        begin_drawing();
    }
}

void record(const char* routine, std::vector<int> ints) {
    if (spying) spied.push_back({routine, std::move(ints)});
}

}  // namespace

void screen_update() {
    if (screen_upper().fill != 0) {
        end_polygon();
    } else {
        WSCFLS();
    }
    gw_write_pictures();
}

// --- Order interpreter -----------------------------------------------------------------------------

void WSCORD() {
    ScreenUpper& u = screen_upper();
    GraphicsOrderBlock& o = GORDER();
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    switch (cls) {
        case 2: screen_window_order(argument); return;
        case 4:
            if (sub == 4) {
                u.justify = real_at(1);
            } else if (sub == 7) {
                u.char_width_factor = real_at(1);
                u.char_height_factor = real_at(2);
            } else if (sub == 8 || sub == 9) {
                for (int k = 0; k < 4; ++k) u.viewport[static_cast<std::size_t>(k)] = real_at(k + 1);
            } else if (sub == 10 || sub == 11) {
                for (int k = 0; k < 4; ++k) u.window[static_cast<std::size_t>(k)] = real_at(k + 1);
                recompute();
            }
            return;
        case 5: {
            const float x = u.xs * real_at(1) + u.xo, y = u.ys * real_at(2) + u.yo;
            if (sub <= 2) {
                u.x = x;
                u.y = y;
                if (u.fill == 0) u.pen = 2;
            } else if (sub == 3) {
                draw_to(x, y);
            } else if (sub == 5) {
                u.ax = x;
                u.ay = y;
            } else if (sub == 9) {
                u.bx = x;
                u.by = y;
            }
            return;
        }
        case 7:
            if (sub == 1) text_order(argument);
            return;
        case 8:
            if (sub == 1) {
                u.style = argument <= 10 ? argument : 1;
            } else if (sub == 4) {
                if (argument < 255) {
                    for (int n = 1; n <= kScreenWindows; ++n) {
                        const std::size_t i = static_cast<std::size_t>(n);
                        if (u.kind[i] != 0 && u.stale[i] == 0) gw_clear_window(n);
                        if (u.kind[i] != 0) u.stale[i] = 1;
                    }
                } else {
                    gw_write_pictures();
                    screen_release();
                }
            } else if (sub == 11) {
                polygon_order(argument);
            } else if (sub == 12) {
                u.char_set = std::min(argument, 11);
            } else if (sub == 13) {
                u.font = argument < 16 ? argument : 0;
            }
            return;
        case 10: picture_order(order_identifier(o.word)); return;
        case 13: directive_order(sub, argument); return;
        case 11:
            if (sub == 0) {
                const int c = o.param(1);
                u.colour = c > u.highest ? 1 : c;
            } else if (sub == 1) {
                WSCPAL();
            } else if (sub == 6) {
                WSCPIX();
            }
            return;
        case 12:
            if (sub == 1) {
                u.pattern_base = argument / 4;
            } else if (sub == 2) {
                const int w = std::min(argument / 10, 6);
                u.line_width = w <= 1 ? 0 : w;
            }
            return;
        default: return;
    }
}

void WSCSEL() {
    ScreenUpper& u = screen_upper();
    const int n = u.current;
    if (n < 1 || n > kScreenWindows) return;
    const std::size_t i = static_cast<std::size_t>(n);
    if (u.stale[i] != 0) {
        int x = 0, y = 0;
        gw_client_size(0, n, 1, u.width[i], u.height[i], x, y);
        u.stale[i] = 0;
    }
    u.unit[i] = static_cast<float>(std::max(1, std::min(u.width[i], u.height[i])));
    u.act_unit = u.unit[i];
    u.act_width = u.width[i];
    u.act_height = u.height[i];
    u.width_units = static_cast<float>(u.width[i]) / u.act_unit;
    u.height_units = static_cast<float>(u.height[i]) / u.act_unit;
    u.unit_metres = static_cast<float>(u.screen_mm) * u.act_unit / static_cast<float>(std::max(1, u.screen_width)) / 1000.0f;
    recompute();
    gw_select_window(n);
    u.active = n;
}

void WSCFLS() {
    ScreenUpper& u = screen_upper();
    if (u.count > 0) {
        const std::array<int, 3> attributes{u.c_colour, u.c_style, u.c_width};
        gw_polyline(u.cx, u.cy, u.count, attributes);
    }
    u.count = 0;
    u.pen = 2;
}

// --- Control codes of drawing ---------------------------------------------------------------------

void WSCINQ() {
    ScreenUpper& u = screen_upper();
    GraphicsOrderBlock& o = GORDER();
    std::array<int, 27> answer{0, 1, 10, 0, 1, 0, 12, 4, 1, 1, 0, 1, 33, 16, 1, 2};
    answer[16] = u.highest == 1 ? 1 : 0;
    answer[17] = u.highest;
    answer[18] = u.highest == 1 ? 0 : 2;
    answer[19] = 2;
    answer[20] = 0;
    answer[21] = 0;
    answer[22] = 1;
    answer[23] = 4095;
    answer[24] = 0;
    answer[25] = kScreenWindows;
    answer[26] = 235;
    const int ni = std::clamp(o.control_param(1), 0, 27);
    for (int k = 0; k < ni; ++k) o.param(k + 1) = answer[static_cast<std::size_t>(k)];
    const std::size_t c = static_cast<std::size_t>(std::clamp(u.current, 1, kScreenWindows));
    if (u.current != u.active || u.stale[c] != 0) WSCSEL();
    const std::array<float, 6> reals{u.width_units, u.height_units, 10000.0f, u.unit_metres,
                                     1.0f / (u.act_unit + 0.1f), 0.1f};
    const int nr = std::clamp(o.control_param(3), 0, 6);
    for (int k = 0; k < nr; ++k) o.set_real_param(81 + k, reals[static_cast<std::size_t>(k)]);
}

void WSCPAL() {
    ScreenUpper& u = screen_upper();
    GraphicsOrderBlock& o = GORDER();
    const int first = o.param(1);
    if (u.highest <= 1 || first > u.highest || first < 0) return;
    WSCFLS();
    int n = std::max(0, (o.length - 2) / 3);
    n = std::min(n, u.highest - first + 1);
    n = std::min(n, (119 - 1) / 3);
    std::vector<int> rgb;
    for (int k = 0; k < 3 * n; ++k) rgb.push_back(o.param(k + 2));
    gw_set_colours(first, rgb, n);
}

void WSCPIX() {
    GraphicsOrderBlock& o = GORDER();
    WSCFLS();
    const int x = o.param(1), y = o.param(2);
    const int n = std::clamp(o.length - 3, 0, 119 - 2);
    screen_pixel_array(x, y, std::span<const int>(o.params).subspan(2, static_cast<std::size_t>(n)));
}

void screen_pixel_array(int x, int y, std::span<const int> indices) {
    const ScreenUpper& u = screen_upper();
    x = std::clamp(x, -1000000, 1000000);
    y = std::clamp(y, -1000000, 1000000);
    const int n = static_cast<int>(indices.size());
    std::vector<int> colours;
    for (int c : indices) colours.push_back(c > u.highest ? 1 : c);
    for (int done = 0; done < n; done += kCollectorPoints) {
        const int piece = std::min(kCollectorPoints, n - done);
        gw_pixel_row(x + done, y, std::span<const int>(colours).subspan(static_cast<std::size_t>(done)), piece);
    }
}

void WSCTXW() {
    ScreenUpper& u = screen_upper();
    GraphicsOrderBlock& o = GORDER();
    const int n = -o.control_param(1);
    if (n < 0) return;
    const std::size_t c = static_cast<std::size_t>(std::clamp(u.current, 1, kScreenWindows));
    if (u.stale[c] != 0) {
        int w = 0, h = 0, x = 0, y = 0;
        WSCEXT(u.current, 0, w, h, x, y);
    }
    const float unit = u.unit[c] > 0.0f ? u.unit[c] : 1.0f;
    const auto word = [&](int k) { return std::bit_cast<float>(o.control_param(k)) * unit; };
    std::vector<int> chars;
    for (int k = 1; k <= std::min(n, 119); ++k) chars.push_back(o.param(k) & 255);
    const int width = run_text(chars, word(2), word(3), word(4), word(5), false);
    o.control_param(2) = std::bit_cast<std::int32_t>(static_cast<float>(width) / unit);
    o.control_param(3) = 0;
}

// --- Lower layer -------------------------------------------------------------------------------------

void gw_polyline(std::span<const int> X, std::span<const int> Y, int N, std::span<const int, 3> ATTRIBUTES) {
    const ScreenLower& l = screen_lower();
    const int n = std::clamp(N, 0, static_cast<int>(std::min(X.size(), Y.size())));
    if (spying) {
        std::vector<int> ints;
        for (int k = 0; k < n; ++k) {
            ints.push_back(X[static_cast<std::size_t>(k)]);
            ints.push_back(Y[static_cast<std::size_t>(k)]);
        }
        record("gw_polyline", std::move(ints));
    }
    if (n == 0) return;
    const Rgb colour = screen_colour(ATTRIBUTES[0]);
    PenStyle style = PenStyle::Solid;
    switch (ATTRIBUTES[1]) {
        case 0: style = PenStyle::Null; break;
        case 3: style = PenStyle::Dot; break;
        case 4: style = PenStyle::Dash; break;
        case 5: style = PenStyle::DashDot; break;
        default: break;
    }
    const int width = std::max(ATTRIBUTES[2], 1);
    std::vector<int> xs, rows;
    if (ATTRIBUTES[1] == 2) {
        xs = {X[static_cast<std::size_t>(n - 1)], X[static_cast<std::size_t>(n - 1)]};
        rows = {l.cur_height - Y[static_cast<std::size_t>(n - 1)], l.cur_height - Y[static_cast<std::size_t>(n - 1)]};
    } else {
        xs.assign(X.begin(), X.begin() + n);
        rows.resize(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) rows[static_cast<std::size_t>(k)] = l.cur_height - Y[static_cast<std::size_t>(k)];
    }
    for (SurfaceHandle s : targets()) {
        if (s != 0) draw_polyline(s, xs, rows, colour, width, style);
    }
}

void gw_fill_polygon(std::span<const int> X, std::span<const int> Y, int N, int COLOUR, int FILL) {
    const std::array<SurfaceHandle, 3> t = targets();
    for (SurfaceHandle s : t) gw_polygon(s, X, Y, N, COLOUR, FILL == 1 ? COLOUR : 0);
}

void gw_polygon(int CONTEXT, std::span<const int> X, std::span<const int> Y, int N, int BRUSH, int PEN) {
    if (CONTEXT == 0) return;
    const ScreenLower& l = screen_lower();
    const int n = std::clamp(N, 0, static_cast<int>(std::min(X.size(), Y.size())));
    std::vector<int> rows(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) rows[static_cast<std::size_t>(k)] = l.cur_height - Y[static_cast<std::size_t>(k)];
    draw_polygon(CONTEXT, X.first(static_cast<std::size_t>(n)), rows, screen_colour(BRUSH), screen_colour(PEN));
}

int gw_text(std::span<const int> CHARS, int N, std::span<const int, 7> RECORD, int ESCAPEMENT, int DRAW, int& WIDTH) {
    ScreenLower& l = screen_lower();
    const int n = std::clamp(N, 0, static_cast<int>(CHARS.size()));
    std::string text;
    for (int k = 0; k < n; ++k) text.push_back(static_cast<char>(CHARS[static_cast<std::size_t>(k)] & 255));
    if (DRAW != 0 && spying) {
        std::vector<int> ints{RECORD[0], RECORD[1]};
        ints.insert(ints.end(), CHARS.begin(), CHARS.begin() + n);
        record("gw_text", std::move(ints));
    }
    int x = RECORD[0];
    int row = l.cur_height - RECORD[1];
    const int font_index = std::clamp(RECORD[3], 0, 15);
    const int cell = 2 * std::clamp(RECORD[4], 0, 10000);
    if (font_index != l.font_index || cell != l.font_cell || RECORD[5] != l.font_slant || ESCAPEMENT != l.font_escapement) {
        gw_release_font();
        std::string face = kFaces[static_cast<std::size_t>(font_index % 4)];
        const int style = font_index / 4;
        if (style == 1) face += " Bold";
        if (style == 2) face += " Italic";
        if (style == 3) face += " Bold Italic";
        l.font = create_font(face, cell, false);
        l.font_index = font_index;
        l.font_cell = cell;
        l.font_slant = RECORD[5];
        l.font_escapement = ESCAPEMENT;
    }
    const int ascent = font_ascent(l.font);
    int w = 0, h = 0;
    text_extent(l.font, text, w, h);
    row -= ascent;
    x -= static_cast<int>(static_cast<long long>(w) * RECORD[6] / 1000);
    if (ESCAPEMENT != 0) {
        const double theta = (ESCAPEMENT / 10) * 0.017453292519943295;
        row += ascent - static_cast<int>(ascent * std::cos(theta));
        x -= static_cast<int>(ascent * std::sin(theta));
    }
    if (DRAW != 0) {
        l.text_colour = RECORD[2];
        for (SurfaceHandle s : targets()) {
            if (s != 0) draw_text(s, x, row, text, l.font, ESCAPEMENT, screen_colour(RECORD[2]));
        }
    }
    WIDTH = w;
    return w;
}

void gw_set_colours(int FIRST, std::span<const int> RGB, int N) {
    ScreenLower& l = screen_lower();
    for (int k = 0; k < N && 3 * k + 2 < static_cast<int>(RGB.size()); ++k) {
        const int index = FIRST + k;
        if (index < 0 || index > 255) continue;
        const auto part = [&](int j) { return static_cast<std::uint32_t>(std::clamp(RGB[static_cast<std::size_t>(3 * k + j)], 0, 255)); };
        l.colours[static_cast<std::size_t>(index + 3)] = part(0) | (part(1) << 8) | (part(2) << 16);
    }
}

void gw_pixel_row(int X, int Y, std::span<const int> COLOURS, int N) {
    const int n = std::clamp(N, 0, static_cast<int>(COLOURS.size()));
    record("gw_pixel_row", {X, Y, n});
    Y = std::clamp(Y, -1000000, 1000000);
    std::vector<Rgb> row;
    row.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) row.push_back(screen_colour(COLOURS[static_cast<std::size_t>(k)]));
    const SurfaceHandle bitmap = create_bitmap(n, 1);
    draw_pixels(bitmap, 0, 0, row);
    for (SurfaceHandle s : targets()) gw_blit_bitmap(s, bitmap, X, screen_lower().cur_height - Y);
    delete_surface(bitmap);
}

void gw_blit_bitmap(int CONTEXT, int BITMAP, int X, int Y) {
    if (CONTEXT == 0) return;
    int w = 0, h = 0;
    surface_size(BITMAP, w, h);
    copy_pixels(CONTEXT, X, Y, BITMAP, 0, 0, w, h);
}

void gw_init_font() {
    ScreenLower& l = screen_lower();
    l.font = create_font("Courier New", 15, false);
    l.font_index = l.font_cell = l.font_escapement = l.font_slant = -1;
    l.text_colour = -1;
}

void gw_release_font() {
    ScreenLower& l = screen_lower();
    l.font = 0;
    l.font_index = l.font_cell = l.font_escapement = l.font_slant = -1;
}

void spy_screen_lower_layer(bool on) {
    spying = on;
    spied.clear();
}

const std::vector<SpiedCall>& spied_screen_calls() { return spied; }

}  // namespace vantel
