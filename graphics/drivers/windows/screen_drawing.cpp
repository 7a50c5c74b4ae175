// The screen driver's drawing: the order interpreter (over the drawing both
// Windows drivers share, drawing_core.h) with the windows' side of pictures
// and clears, the device data answer, and the lower-layer routines that draw
// into the window, its backing bitmap and its recording.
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

// While this is set, record() appends each call it is given to spied; otherwise the call is
// dropped. spy_screen_lower_layer() empties the list when switching off as well as on, so a test
// has to read the calls before it ends the spying.
bool spying = false;
std::vector<SpiedCall> spied;

// The three drawing targets of the current window.
std::array<SurfaceHandle, 3> targets() {
    const ScreenLower& l = screen_lower();
    // An entry of 0 stands for a target that does not exist, so whoever loops over the three has
    // to skip it: gw_polyline and gw_text test for it themselves, gw_fill_polygon leaves the test
    // to gw_polygon.
    return {window_surface(l.cur_handle), l.cur_backing, l.cur_metafile};
}

// The start of a picture's drawing: the current window made active, the
// attributes at their defaults.
void begin_drawing() {
    ScreenUpper& u = screen_upper();
    const std::size_t c = static_cast<std::size_t>(u.current);
    // WSCSEL measures a stale window again and recomputes the mapping itself, so the lighter
    // recomputation alone is enough only when the window is already the active one and just the
    // mapping has become invalid.
    if (u.current != u.active || u.stale[c] != 0) {
        WSCSEL();
    } else if (u.valid == 0) {
        drawing_recompute(u);
    }
    // A stale value of 0 also means "drawn in since the last clear": clear_windows passes over
    // windows whose value is not 0, so without this the next clear could leave the picture
    // standing.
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
    // An identifier below 1 ends the picture. The collected lines have to be drawn before the
    // windows are marked as changed, so that the next show includes them.
    WSCFLS();
    gw_pictures_changed();
}

// Clears window N, every window for 0, unless nothing was drawn in it since its last clear.
void clear_windows(int n) {
    ScreenUpper& u = screen_upper();
    // Lines still in the collector belong to the picture before the clear; drawn later, they would
    // appear on the emptied window.
    WSCFLS();
    gw_pictures_changed();
    for (int w = 1; w <= kScreenWindows; ++w) {
        const std::size_t i = static_cast<std::size_t>(w);
        // A kind of 0 marks a number without a window. With n = 0 the first test lets all existing
        // windows through, with n = 3 only window 3.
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
        // The flush comes first because begin_drawing puts style, width and colour back to their
        // defaults, and the lines collected so far were meant for the old ones.
        WSCFLS();
        begin_drawing();
    }
}

void record(const char* routine, std::vector<int> ints) {
    if (spying) spied.push_back({routine, std::move(ints)});
}

}  // namespace

const DrawingTargets& screen_targets() {
    // The shared drawing code reaches the lower layer through this table, which is how the same
    // code can serve two drivers. The entries are matched by position, so their order has to
    // follow the members of DrawingTargets. It is built once and the reference stays valid.
    static const DrawingTargets targets{gw_polyline, gw_fill_polygon, gw_text, gw_pixel_row, gw_set_colours};
    return targets;
}

void screen_update() {
    drawing_update(screen_upper(), screen_targets());
    gw_pictures_changed();
}

// --- Order interpreter -----------------------------------------------------------------------------

void WSCORD() {
    ScreenUpper& u = screen_upper();
    // The shared interpreter has the first look; only orders it does not take, which are those
    // concerning windows, pictures, clears and directives, are decoded below.
    if (drawing_order(u, screen_targets())) return;
    GraphicsOrderBlock& o = GORDER();
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    // The low four bits hold the class, the next four the subclass and the upper 24 the argument:
    // the word 328 (hexadecimal 148) gives class 8, subclass 4, argument 1. Shifting as unsigned
    // keeps the argument from turning negative when the top bit is set.
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    switch (cls) {
        case 2: screen_window_order(argument); return;
        case 8:
            if (sub == 4) {
                if (argument < 255) {
                    gw_pictures_changed();
                    for (int n = 1; n <= kScreenWindows; ++n) {
                        const std::size_t i = static_cast<std::size_t>(n);
                        if (u.kind[i] != 0 && u.stale[i] == 0) gw_clear_window(n);
                        if (u.kind[i] != 0) u.stale[i] = 1;
                    }
                } else {
                    // The device's end shows the last pictures before the windows go.
                    gw_pictures_changed();
                    // The order matters: the pictures are shown while the windows still exist,
                    // then the show routine is taken out so that nothing calls it afterwards, and
                    // only then are the windows released.
                    gw_show_pictures();
                    set_screen_show(nullptr);
                    screen_release();
                }
            }
            return;
        case 10: picture_order(order_identifier(o.word)); return;
        case 13: directive_order(sub, argument); return;
        default: return;
    }
}

void WSCSEL() {
    ScreenUpper& u = screen_upper();
    const int n = u.current;
    if (n < 1 || n > kScreenWindows) return;
    const std::size_t i = static_cast<std::size_t>(n);
    // Only a stale window is measured again; otherwise the stored size stays in force, even if the
    // window has been resized since. The position answered in x and y is not used here.
    if (u.stale[i] != 0) {
        int x = 0, y = 0;
        gw_client_size(0, n, 1, u.width[i], u.height[i], x, y);
        u.stale[i] = 0;
    }
    // One unit is the shorter side of the window. A window of 800 by 600 pixels gets the unit 600
    // and measures 1.333 by 1 units. The lower bound of 1 protects the divisions below from an
    // empty window.
    u.unit[i] = static_cast<float>(std::max(1, std::min(u.width[i], u.height[i])));
    u.act_unit = u.unit[i];
    u.act_width = u.width[i];
    u.act_height = u.height[i];
    u.width_units = static_cast<float>(u.width[i]) / u.act_unit;
    u.height_units = static_cast<float>(u.height[i]) / u.act_unit;
    // Millimetres per pixel times pixels per unit, turned into metres: a screen 500 mm and 2000
    // pixels wide with a unit of 600 pixels gives 0.15.
    u.unit_metres = static_cast<float>(u.screen_mm) * u.act_unit / static_cast<float>(std::max(1, u.screen_width)) / 1000.0f;
    drawing_recompute(u);
    gw_select_window(n);
    u.active = n;
}

void WSCFLS() { drawing_flush(screen_upper(), screen_targets()); }

// --- Control codes of drawing ---------------------------------------------------------------------

void WSCINQ() {
    ScreenUpper& u = screen_upper();
    static constexpr std::array<int, 16> kFirst{0, 1, 10, 0, 1, 0, 12, 4, 1, 1, 0, 1, 33, 16, 1, 2};
    static constexpr std::array<int, 3> kLast{0, kScreenWindows, 235};
    drawing_answer_words(u, kFirst, kLast);
    const std::size_t c = static_cast<std::size_t>(std::clamp(u.current, 1, kScreenWindows));
    // The reals below describe the active window's mapping, so the current window has to be
    // selected first if it is not active or its size is out of date.
    if (u.current != u.active || u.stale[c] != 0) WSCSEL();
    // The fifth value is a little less than one pixel in units, because of the 0.1 added to the
    // divisor: for a unit of 600 pixels it is 1 / 600.1.
    const std::array<float, 6> reals{u.width_units, u.height_units, 10000.0f, u.unit_metres,
                                     1.0f / (u.act_unit + 0.1f), 0.1f};
    drawing_answer_reals(reals);
}

void WSCPAL() { drawing_define_colours(screen_upper(), screen_targets()); }

void WSCPIX() { drawing_pixel_order(screen_upper(), screen_targets()); }

void screen_pixel_array(int x, int y, std::span<const int> indices) {
    drawing_pixel_array(screen_upper(), screen_targets(), x, y, indices);
}

void WSCTXW() {
    ScreenUpper& u = screen_upper();
    const std::size_t c = static_cast<std::size_t>(std::clamp(u.current, 1, kScreenWindows));
    if (u.stale[c] != 0 && GORDER().control_param(1) <= 0) {
        int w = 0, h = 0, x = 0, y = 0;
        WSCEXT(u.current, 0, w, h, x, y);
    }
    // The unit is the current window's own and not act_unit, since this routine does not select
    // the window and another one may be active.
    drawing_text_width(u, screen_targets(), u.unit[c]);
}

// --- Lower layer -------------------------------------------------------------------------------------

void gw_polyline(std::span<const int> X, std::span<const int> Y, int N, std::span<const int, 3> ATTRIBUTES) {
    const ScreenLower& l = screen_lower();
    const int n = std::clamp(N, 0, static_cast<int>(std::min(X.size(), Y.size())));
    // Recorded before the test for an empty line and before the y values are turned over, so a
    // test sees the arguments as they were passed, including calls without points.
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
    const PenStyle style = drawing_pen_style(ATTRIBUTES[1]);
    const int width = std::max(ATTRIBUTES[2], 1);
    // Kept between calls: a redraw sends a polyline per item, and these
    // would otherwise be allocated for each.
    static std::vector<int> xs, rows;
    // Style 2 draws only the last point, as a line from that point to itself; all earlier points
    // are ignored.
    if (ATTRIBUTES[1] == 2) {
        xs.assign(2, X[static_cast<std::size_t>(n - 1)]);
        rows.assign(2, l.cur_height - Y[static_cast<std::size_t>(n - 1)]);
    } else {
        xs.assign(X.begin(), X.begin() + n);
        rows.resize(static_cast<std::size_t>(n));
        // The upper layer counts y upwards, surfaces count rows downwards: in a window 600 high, y
        // = 100 becomes row 500.
        for (int k = 0; k < n; ++k) rows[static_cast<std::size_t>(k)] = l.cur_height - Y[static_cast<std::size_t>(k)];
    }
    for (SurfaceHandle s : targets()) {
        if (s != 0) draw_polyline(s, xs, rows, colour, width, style);
    }
}

void gw_fill_polygon(std::span<const int> X, std::span<const int> Y, int N, int COLOUR, int FILL) {
    const std::array<SurfaceHandle, 3> t = targets();
    // The edge takes the fill colour when FILL is 1 and colour index 0 otherwise.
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
    // Only the low eight bits of a code are kept, so 321 is drawn as 65, the letter A.
    for (int k = 0; k < n; ++k) text.push_back(static_cast<char>(CHARS[static_cast<std::size_t>(k)] & 255));
    if (DRAW != 0 && spying) {
        std::vector<int> ints{RECORD[0], RECORD[1]};
        ints.insert(ints.end(), CHARS.begin(), CHARS.begin() + n);
        record("gw_text", std::move(ints));
    }
    int x = RECORD[0], row = l.cur_height - RECORD[1], w = 0;
    // Justification and escapement are worked out here: the start goes in as x and row and comes
    // back as the place to draw at, with the text's width in w. Measuring and drawing share this
    // step, so the two agree.
    drawing_place_text(l.font, text, RECORD, ESCAPEMENT, 0, x, row, w);
    if (DRAW != 0) {
        l.text_colour = RECORD[2];
        for (SurfaceHandle s : targets()) {
            if (s != 0) draw_text(s, x, row, text, l.font.handle, ESCAPEMENT, screen_colour(RECORD[2]));
        }
    }
    WIDTH = w;
    return w;
}

void gw_set_colours(int FIRST, std::span<const int> RGB, int N) {
    drawing_set_colour_entries(screen_lower().colours, FIRST, RGB, N);
}

void gw_pixel_row(int X, int Y, std::span<const int> COLOURS, int N) {
    const int n = std::clamp(N, 0, static_cast<int>(COLOURS.size()));
    record("gw_pixel_row", {X, Y, n});
    // The limit keeps the subtraction from the window height below from overflowing; the recorded
    // call above still has the value as passed.
    Y = std::clamp(Y, -1000000, 1000000);
    std::vector<Rgb> row;
    row.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) row.push_back(screen_colour(COLOURS[static_cast<std::size_t>(k)]));
    // The row is painted once into a bitmap one pixel high and then copied to each target. The
    // bitmap belongs to this routine and may be deleted only after the last copy.
    const SurfaceHandle bitmap = create_bitmap(n, 1);
    draw_pixels(bitmap, 0, 0, row);
    for (SurfaceHandle s : targets()) gw_blit_bitmap(s, bitmap, X, screen_lower().cur_height - Y);
    delete_surface(bitmap);
}

void gw_blit_bitmap(int CONTEXT, int BITMAP, int X, int Y) { drawing_blit(CONTEXT, BITMAP, X, Y); }

void gw_init_font() {
    ScreenLower& l = screen_lower();
    drawing_init_font(l.font);
    l.text_colour = -1;
}

void gw_release_font() { drawing_release_font(screen_lower().font); }

void spy_screen_lower_layer(bool on) {
    spying = on;
    spied.clear();
}

const std::vector<SpiedCall>& spied_screen_calls() { return spied; }

}  // namespace vantel
