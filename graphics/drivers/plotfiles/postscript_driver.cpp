// The PostScript file driver (device type 90): orders and control codes into
// an Encapsulated PostScript file of short procedure calls with numeric
// operands. Lines are collected into paths of up to 100 points, strokes are
// cut after about 500 segments, attributes are written when they change, and
// fills, shading patterns, user patterns and pixel rows are drawn by the
// prolog's procedures.
#include <algorithm>
#include <cmath>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/postscript_internal.h"
#include "graphics/kernel/driver_interface.h"

namespace vantel {

namespace {

// Turns the kernel's graphics orders into PostScript text, with DRVPSC sending orders to order and
// control codes to control. Points pass through the window transformation into a pending path,
// which draw_to or fill_point extends and write_path writes out. Anything else that goes into the
// file, such as an attribute, a pattern or a pixel row, must flush that path first so that it is
// drawn with the settings it was collected under. The *_written fields hold what the file was last
// told, so an unchanged setting is not repeated. All of this rests on one state record and one
// colour table, and open_device must run before any drawing.
PostScriptState state;
// Red, green and blue from 0 to 255 for each colour index. Opening reloads just the first 16
// entries; the others keep what define_colours last gave them.
std::array<std::array<int, 3>, 256> colours{};
// Set by the first opening in colour and not cleared afterwards, so inquire keeps answering for
// colour even after a later opening in grey.
bool opened_in_colour = false;

constexpr std::array<std::array<int, 3>, 16> kPresetColours{{{255, 255, 255},
                                                           {0, 0, 0},
                                                           {255, 0, 0},
                                                           {0, 255, 0},
                                                           {0, 0, 255},
                                                           {0, 255, 255},
                                                           {255, 0, 255},
                                                           {255, 255, 0},
                                                           {219, 147, 112},
                                                           {35, 107, 142},
                                                           {255, 127, 0},
                                                           {219, 112, 219},
                                                           {204, 127, 50},
                                                           {204, 50, 50},
                                                           {142, 35, 107},
                                                           {165, 42, 42}}};
// Red 1, green 2, blue 4 of the eight basic colours, for mixing shadings.
constexpr std::array<int, 8> kColourBits{7, 0, 1, 2, 4, 6, 5, 3};

// The weights add up to 100, so the result runs from 0 for black to 25500 for white. Callers scale
// it themselves: write_colour divides by 25500 for a fraction, write_run_bytes by 200 for a value
// from 0 to 127.
int grey_weight(int index) {
    const std::array<int, 3>& c = colours[static_cast<std::size_t>(index)];
    return 30 * c[0] + 59 * c[1] + 11 * c[2];
}

// V to tenths: the whole tenths as a float divided by 10. Taken in double as
// a product with 0.1, which gives that same float without a division: the
// product is within 2^-52 of the quotient, and a quotient by 10 of a float is
// never that close to a float rounding boundary. (The whole number, truncated
// from a float, is itself a float, so it goes to double directly.)
float rounded(float v) {
    // For example 1.26 gives 12.6 + 0.5, cut to 13, and so 1.3.
    const int whole = static_cast<int>(10.0f * v + 0.5f);
    return static_cast<float>(static_cast<double>(whole) * 0.1);
}

// std::lround(10 * V), the nearest whole number of tenths, halves away from
// zero, without the library call: it runs twice for every point of a path.
// Adding the half in double is exact for every float of this range.
long tenths_of(float v) {
    const float t = 10.0f * v;
    // Written as a negated comparison so that NaN, like very large values, takes the library
    // route.
    if (!(std::fabs(t) < 1.0e15f)) return std::lround(t);
    const double d = t;
    return static_cast<long>(d < 0.0 ? d - 0.5 : d + 0.5);
}

// --- Attributes ------------------------------------------------------------------------------------

void write_line_type(PostScriptState& s, int t) {
    // Type 2 needs cap style 1, so the cap is switched on entering that type and the user's own
    // cap is put back on leaving it. Nothing is needed when the user's cap is already 1. Callers
    // come here only when the type or its pattern scale has changed.
    if (s.cap != 1) {
        if (s.line_type_written == 2) {
            ps_digit(s, s.cap);
            ps_literal(s, " SlC^");
        } else if (t == 2) {
            ps_literal(s, "1 SlC^");
        }
    }
    if (t >= 3) {
        // Type 6 is type 4 at half the length: with a pattern scale of 2 it writes 4 and 30, where
        // type 4 writes 4 and 60.
        const int k = t == 6 ? 4 : t;
        const float length = s.pattern_scale * (t == 6 ? 15.0f : 30.0f);
        ps_digit(s, k);
        s.out.put(' ');
        ps_integer(s, static_cast<long long>(length + 0.5f));
        ps_literal(s, "Ldef^");
    } else if (s.line_type_written >= 3) {
        // Only types from 3 up leave a dash pattern in force, so only they need it cancelled.
        ps_literal(s, "Lt1^");
    }
    s.line_type_written = t;
    s.pattern_scale_written = s.pattern_scale;
}

void write_width(PostScriptState& s, float w) {
    ps_real(s, w, 2);
    ps_literal(s, "SlW^");
    s.line_width_written = w;
}

void write_colour(PostScriptState& s, int c) {
    if (s.colour) {
        for (const int component : colours[static_cast<std::size_t>(c)]) ps_real(s, component / 255.0, 2);
        ps_literal(s, "RGB^");
    } else {
        ps_real(s, grey_weight(c) / 25500.0, 3);
        ps_literal(s, "Gv^");
    }
    // Only the index is remembered, not its components, which is why define_colours must
    // invalidate this field when it changes the entry.
    s.colour_written = c;
}

// --- Paths ----------------------------------------------------------------------------------------------

void write_path(PostScriptState& s, int final_flag) {
    // Writes the collected points as one block. The kind says how the block joins what came
    // before: 0 starts a line path, 1 continues from the last point, 2 continues after a gap, 10
    // starts a fill and 11 continues one. A final flag of 1 ends the path and resets the kind;
    // with 0 the caller must set the kind for the next block.
    const int n = s.points;
    if ((s.kind == 0 || s.kind == 2) && n == 2 && s.line_type == 1 && s.cap == 0 && s.line_width_written > 0.0f) {
        // A short butt-capped segment would vanish: it keeps about the line width's length.
        const float w = s.line_width_written;
        const float dx = s.px[1] - s.px[0];
        const float dy = s.py[1] - s.py[0];
        if (std::fabs(dx) < 0.09f && std::fabs(dy) < 0.09f) {
            // Both ends fall on the same tenth, so there is no direction to follow and the segment
            // becomes horizontal: width 2 moves the start back 1.0 and puts the end 2.0 further
            // on.
            s.px[0] -= std::trunc(5.0f * w) * 0.1f;
            s.px[1] = s.px[0] + std::trunc(10.0f * w) * 0.1f;
            s.py[1] = s.py[0];
        } else {
            const float length = std::sqrt(dx * dx + dy * dy);
            if (length < w) {
                // Each end moves outward by half the missing length. For dx 1, dy 0 and width 3,
                // ex is 1.0 and the segment becomes 3 long. Truncating to tenths keeps the points
                // on the grid that the displacements below rely on.
                const float ex = std::trunc(5.0f * dx * (w / length - 1.0f)) * 0.1f;
                const float ey = std::trunc(5.0f * dy * (w / length - 1.0f)) * 0.1f;
                s.px[0] -= ex;
                s.px[1] += ex;
                s.py[0] -= ey;
                s.py[1] += ey;
            }
        }
    }
    if (s.kind == 0 || s.kind == 10) {
        ps_real(s, s.px[0], 1);
        ps_real(s, s.py[0], 1);
        ps_literal(s, "TvS^");
    }
    if (s.line_type != 2) {
        ps_digit(s, final_flag);
        s.out.put(' ');
    }
    // The points lie on a grid of tenths: their displacements are whole tenths.
    if (n >= 2) {
        long tx = tenths_of(s.px[static_cast<std::size_t>(n - 1)]);
        long ty = tenths_of(s.py[static_cast<std::size_t>(n - 1)]);
        // Displacements are written from the last to the first, since PostScript takes operands
        // off the top of its stack: the procedure meets the count first, then the earliest
        // displacement.
        for (int i = n - 1; i >= 1; --i) {
            const auto u = static_cast<std::size_t>(i);
            const long before_x = tenths_of(s.px[u - 1]);
            const long before_y = tenths_of(s.py[u - 1]);
            const long dx = tx - before_x;
            const long dy = ty - before_y;
            // Small pairs go straight into the buffer. Displacements of 1000.0 or more, or a
            // buffer that 16 more characters would fill, take the ordinary writers, which can hand
            // the buffer over on the way.
            std::int32_t* const to = dx > -10000 && dx < 10000 && dy > -10000 && dy < 10000 ? s.out.room(16) : nullptr;
            if (to != nullptr) {
                s.out.added(static_cast<int>(ps_put_small_tenths(ps_put_small_tenths(to, dx), dy) - to));
            } else {
                ps_tenths(s, dx);
                ps_tenths(s, dy);
            }
            ps_break(s, 63);
            tx = before_x;
            ty = before_y;
        }
    }
    ps_integer(s, n - 1);
    if (s.kind == 2) {
        ps_break(s, 60);
        // The gap is measured from the end of the previous block, so last_x and last_y must still
        // hold their old values here.
        ps_real(s, s.px[0] - s.last_x, 1);
        ps_real(s, s.py[0] - s.last_y, 1);
        ps_literal(s, "TvR^");
    } else if (s.kind >= 10) {
        ps_literal(s, "TvP^");
    } else {
        ps_literal(s, s.line_type == 2 ? "Tv2^" : "TvV^");
    }
    s.segments += n;
    if (n >= 1) {
        // This is the end as written, including any lengthening above, because the next block is
        // placed relative to it.
        s.last_x = s.px[static_cast<std::size_t>(n - 1)];
        s.last_y = s.py[static_cast<std::size_t>(n - 1)];
    }
    s.points = 0;
    if (final_flag == 1) {
        s.segments = 0;
        s.kind = -1;
        s.pending = 2;
    }
}

// Stores the point as given, so callers pass coordinates already rounded to tenths; append_point
// does its own rounding.
void first_point(PostScriptState& s, float x, float y) {
    s.px[0] = x;
    s.py[0] = y;
    s.points = 1;
}

void append_point(PostScriptState& s, float x, float y) {
    s.px[static_cast<std::size_t>(s.points)] = rounded(x);
    s.py[static_cast<std::size_t>(s.points)] = rounded(y);
    ++s.points;
}

void end_pixel_rows(PostScriptState& s) {
    ps_literal(s, "PxE^");
    s.pixel_rows = false;
}

// Adds a line to the pending path. A pending value of 0 means the previous step also drew a line,
// so this one joins it; any other value means a move or another interruption came between, and the
// line needs its own start point.
void draw_to(PostScriptState& s, float x, float y, float from_x, float from_y) {
    if (s.pending == 0) {
        if (s.open_path) {
            s.kind = 1;
            s.open_path = false;
            first_point(s, rounded(from_x), rounded(from_y));
        } else if (s.points >= kPsPathPoints) {
            // The path is kept open until 501 points have been counted. With full blocks of 100
            // the count before writing is 0, 100 and so on; the sixth block sees 500 and still
            // continues, the seventh sees 600 and ends the stroke. Type 2 ends with every block.
            const int flag = s.line_type != 2 && s.segments < 501 ? 0 : 1;
            write_path(s, flag);
            s.kind = flag == 0 ? 1 : 0;
            first_point(s, s.last_x, s.last_y);
        } else if (s.points == 0) {
            s.kind = 0;
            first_point(s, rounded(from_x), rounded(from_y));
        }
    } else {
        // With fewer than two points there is no line to write, but an open path or a group of
        // pixel rows must still be closed before a new path starts.
        if (s.points < 2) {
            if (s.open_path) {
                ps_literal(s, "TvE^");
                s.open_path = false;
            } else if (s.pixel_rows) {
                end_pixel_rows(s);
            }
            s.kind = 0;
        } else {
            const bool continued = s.line_type != 2 && s.segments < 501;
            write_path(s, continued ? 0 : 1);
            // Separate lines share one stroke through kind 2, which moves across the gap instead
            // of ending the path. The kind is set after write_path because a final write resets
            // it.
            s.kind = continued ? 2 : 0;
        }
        first_point(s, rounded(from_x), rounded(from_y));
    }
    append_point(s, x, y);
    s.pending = 0;
}

// --- Fills ------------------------------------------------------------------------------------------------

void write_run_bytes(PostScriptState& s, const int* values, int count);

void send_user_pattern(PostScriptState& s, int style) {
    PsUserPattern& p = s.patterns[static_cast<std::size_t>(style - 3)];
    // Sends no more cells than were actually collected, even when the declared size asks for more.
    const int n = std::min(p.width * p.height, p.cells);
    ps_digit(s, style - 3);
    s.out.put(' ');
    s.out.put('<');
    write_run_bytes(s, p.values.data(), n);
    ps_literal(s, "> ");
    ps_integer(s, n);
    ps_literal(s, "UdP^");
}

void begin_fill(PostScriptState& s, int argument) {
    if (argument == 0) return;
    int style = 0;
    if (argument == 2) {
        style = 0;
    } else if (argument < 128) {
        style = argument > 7 ? 0 : argument;
    } else {
        // Shading styles start at 128 and each bank adds 128. Bank 1 with argument 130 gives style
        // 258, the 131st shading: accepted among the 672 in colour, but turned into style 0 among
        // the 24 in grey.
        const int u = s.fill_bank * 128 + argument;
        style = u - 127 <= s.shading_patterns ? u : 0;
    }
    s.fill_style = style;
    // With style 0 no fill is open, so the points that follow are drawn as ordinary lines.
    if (style <= 0) return;
    ps_flush(s);
    s.kind = 10;
    s.points = 0;
    if (style >= 3 && style <= 7) {
        PsUserPattern& p = s.patterns[static_cast<std::size_t>(style - 3)];
        // The definition has to go out before the outline is collected, and once is enough until
        // the pattern or a colour changes.
        if (!p.sent) {
            send_user_pattern(s, style);
            p.sent = true;
        }
    }
    // The box starts inside out, so the first point sets both its corners.
    s.fill_min_x = s.fill_min_y = 10.0f * s.w0;
    s.fill_max_x = s.fill_max_y = 0.0f;
}

void widen_fill_box(PostScriptState& s, float x, float y) {
    s.fill_min_x = std::min(s.fill_min_x, x);
    s.fill_min_y = std::min(s.fill_min_y, y);
    s.fill_max_x = std::max(s.fill_max_x, x);
    s.fill_max_y = std::max(s.fill_max_y, y);
}

void fill_point(PostScriptState& s, float x, float y, float from_x, float from_y) {
    if (s.points == 0) {
        first_point(s, rounded(from_x), rounded(from_y));
        if (s.fill_style > 1) widen_fill_box(s, s.px[0], s.py[0]);
    }
    // A full block goes out unfinished and its last point opens the next one, so a polygon of any
    // length remains a single outline.
    if (s.points >= kPsPathPoints) {
        write_path(s, 0);
        s.kind = 11;
        first_point(s, s.last_x, s.last_y);
    }
    append_point(s, x, y);
    if (s.fill_style > 1) widen_fill_box(s, x, y);
}

// The (q + 1)-th pair (a, b), a < b, of the colours 0-7 ordered by b, then a.
void colour_pair(int q, int& a, int& b) {
    // The pairs run (0,1), (0,2), (1,2), (0,3) and so on to (6,7), 28 in all. A and B are the loop
    // variables themselves, so returning leaves the wanted pair in them; a larger q falls back to
    // (0,1).
    int count = 0;
    for (b = 1; b < 8; ++b) {
        for (a = 0; a < b; ++a) {
            if (count++ == q) return;
        }
    }
    a = 0;
    b = 1;
}

void end_fill(PostScriptState& s) {
    const int style = s.fill_style;
    // An outline of two points or fewer encloses nothing and is dropped, unless earlier blocks of
    // it are already in the file.
    if (s.points > 2 || s.kind == 11) {
        if (style == 1) {
            write_path(s, 1);
        } else {
            // For a pattern the outline stays unfinished and becomes the clip, then whole cells
            // are laid over its box.
            write_path(s, 0);
            ps_literal(s, "ClP ");
            const float pixel = s.pixel_scale;
            if (style >= 128) {
                const int i = style - 128;
                const float c = 8.0f * pixel;
                // The origin is brought down to a multiple of the cell size, so patterns in
                // neighbouring fills line up. With pixel size 2 the cell is 16: a box from 50 to
                // 100 starts at 48 and needs int(53 / 16) + 1 = 4 cells.
                const float x0 = std::trunc(s.fill_min_x / c) * c;
                const int nx = static_cast<int>((s.fill_max_x - x0 + 1.0f) / c) + 1;
                const float y0 = std::trunc(s.fill_min_y / c) * c;
                const int ny = static_cast<int>((s.fill_max_y - y0 + 1.0f) / pixel) + 1;
                ps_integer(s, nx);
                ps_real(s, x0, 1);
                ps_real(s, y0, 1);
                if (s.colour) {
                    // Every pair of colours has 24 mixtures. Each primary gets 25 when both
                    // colours contain it, 24 when neither does, and otherwise the shading of the
                    // one that does, the second colour using the pattern 12 steps away. For i = 30
                    // the pair is white and red with k = 6, which gives 25, 6, 6.
                    const int q = i / 24;
                    const int k = i % 24;
                    const int k2 = k < 12 ? k + 12 : k - 12;
                    int a = 0, b = 1;
                    colour_pair(q, a, b);
                    for (const int bit : {1, 2, 4}) {
                        const bool in_a = (kColourBits[static_cast<std::size_t>(a)] & bit) != 0;
                        const bool in_b = (kColourBits[static_cast<std::size_t>(b)] & bit) != 0;
                        ps_integer(s, in_a && in_b ? 25 : in_a ? k : in_b ? k2 : 24);
                    }
                } else {
                    ps_integer(s, i);
                }
                ps_integer(s, ny);
                ps_literal(s, "Fpdf^");
            } else {
                const PsUserPattern& p = s.patterns[static_cast<std::size_t>(style - 3)];
                const float cw = std::max(1, p.width) * pixel;
                const float ch = std::max(1, p.height) * pixel;
                const float x0 = std::trunc(s.fill_min_x / cw) * cw;
                const int nx = static_cast<int>((s.fill_max_x - x0 + 1.0f) / cw) + 1;
                // User patterns are laid from the top down: the origin is the first cell boundary
                // above the box, so with a cell height of 16 and a top of 100 it is 112.
                const float y0 = std::trunc(s.fill_max_y / ch + 1.0f) * ch;
                const int ny = static_cast<int>((y0 - s.fill_min_y) / pixel) + 1;
                ps_integer(s, nx);
                ps_real(s, x0, 1);
                ps_real(s, y0, 1);
                ps_integer(s, style - 3);
                ps_integer(s, p.width);
                ps_integer(s, ny);
                ps_literal(s, "Fudf^");
            }
        }
    }
    // write_path with flag 0 leaves the path open, and a dropped outline does not reach it, so the
    // state is reset here for every case.
    s.pending = 2;
    s.fill_style = 0;
    s.points = 0;
    s.kind = -1;
}

// --- Pixel rows ---------------------------------------------------------------------------------------------

int cell_colour(int value) { return value < 0 || value > 255 ? 1 : value; }

void write_run_bytes(PostScriptState& s, const int* values, int count) {
    // Values take 0 to 127, which leaves bytes above 128 free to mean repeats of the value before
    // them. Five white cells give 127 and then 132, four repeats. A run is cut at 127 repeats,
    // byte 255, and counting starts again.
    if (!s.colour) {
        int previous = -1;
        int run = 0;
        for (int i = 0; i < count; ++i) {
            const int g = grey_weight(cell_colour(values[i])) / 200;
            if (g == previous) {
                if (++run == 127) {
                    ps_hex(s, 255);
                    run = 0;
                }
            } else {
                if (run > 0) ps_hex(s, 128 + run);
                run = 0;
                ps_hex(s, g);
                previous = g;
            }
            ps_break(s, 70);
        }
        if (run > 0) ps_hex(s, 128 + run);
        return;
    }
    std::array<int, 3> previous{-1, -1, -1};
    // In colour the three components are coded separately but interleaved. A component that finds
    // a run looks ahead, writes its length at once and then stays silent for the cells covered.
    // Three cells of pure red give 127, 0, 0, then 130 three times, and nothing for the third
    // cell.
    std::array<int, 3> skip{};
    for (int i = 0; i < count; ++i) {
        const std::array<int, 3>& c = colours[static_cast<std::size_t>(cell_colour(values[i]))];
        for (std::size_t ch = 0; ch < 3; ++ch) {
            if (skip[ch] > 0) {
                --skip[ch];
                continue;
            }
            const int v = c[ch] / 2;
            if (v == previous[ch]) {
                int n = 1;
                while (n < 127 && i + n < count &&
                       colours[static_cast<std::size_t>(cell_colour(values[i + n]))][ch] / 2 == v) {
                    ++n;
                }
                ps_hex(s, 128 + n);
                skip[ch] = n - 1;
            } else {
                ps_hex(s, v);
                previous[ch] = v;
            }
        }
        ps_break(s, 70);
    }
}

void pixel_row(PostScriptState& s, GraphicsOrderBlock& o) {
    const int count = std::max(0, o.length - 3);
    std::array<int, 119> values{};
    for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = o.param(3 + i);
    const int x = o.param(1);
    const int y = o.param(2);
    // A negative x marks the cells as a pattern definition for slot 0, not a row to be drawn.
    if (x < 0) {
        ps_digit(s, 0);
        s.out.put(' ');
        s.out.put('<');
        write_run_bytes(s, values.data(), count);
        ps_literal(s, "> ");
        ps_integer(s, count);
        ps_literal(s, "UdP^");
        return;
    }
    if (!s.pixel_rows) {
        // The pending path must be finished before the group of rows opens; rows that follow
        // directly share the group until it passes 10000 bytes.
        ps_flush(s);
        ps_literal(s, "PsS^");
        s.pixel_rows = true;
        s.pixel_bytes = 0;
    } else if (s.pixel_bytes > 10000) {
        ps_literal(s, "PxE PsS^");
        s.pixel_bytes = 0;
    }
    const float xs = x * s.pixel_scale;
    const float ys = y * s.pixel_scale;
    ps_real(s, xs, 1);
    ps_real(s, ys, 1);
    s.out.put('<');
    const int before = s.out.count();
    write_run_bytes(s, values.data(), count);
    // Two hex characters make a byte. If the buffer was handed over meanwhile its count has
    // started again, and a negative difference is taken as zero.
    s.pixel_bytes += std::max(0, s.out.count() - before) / 2;
    ps_literal(s, "> ");
    ps_integer(s, count);
    ps_literal(s, "PxW^");
    ps_widen_box(s, xs, ys);
    ps_widen_box(s, xs + count * s.pixel_scale, ys + s.pixel_scale);
    // Makes the next line start a new path, which is also what leads draw_to to close the group of
    // rows.
    s.pending = 2;
}

void define_pattern(PostScriptState& s, GraphicsOrderBlock& o) {
    const int first = o.param(1);
    const int style = first & 0xFF;
    if (style < 3 || style > 7) return;
    PsUserPattern& p = s.patterns[static_cast<std::size_t>(style - 3)];
    // A pattern can arrive in several orders: 256 added to the style number says more cells
    // follow. The size is read from the first order only, and the height is limited so that the
    // whole pattern fits its storage.
    if (!p.collecting) {
        p.sent = false;
        p.width = std::clamp(o.param(2), 1, kPsPatternCells);
        p.height = std::clamp(o.param(3), 0, kPsPatternCells / p.width);
        p.cells = 0;
    }
    const int count = std::max(0, o.length - 4);
    for (int i = 0; i < count && p.cells < kPsPatternCells; ++i) {
        p.values[static_cast<std::size_t>(p.cells++)] = cell_colour(o.param(4 + i));
    }
    p.collecting = first >= 256;
}

void define_colours(PostScriptState& s, GraphicsOrderBlock& o) {
    const int first = o.param(1);
    if (first >= 256 || first < 0) return;
    // Each colour takes three words after the index, so a length of 8 defines two. Entries past
    // 255 are dropped.
    const int count = std::max(0, (o.length - 2) / 3);
    const int last = std::min(first + count - 1, 255);
    for (int k = first; k <= last; ++k) {
        const int at = 2 + 3 * (k - first);
        colours[static_cast<std::size_t>(k)] = {std::clamp(o.param(at), 0, 255), std::clamp(o.param(at + 1), 0, 255),
                                                std::clamp(o.param(at + 2), 0, 255)};
    }
    // The file still holds the old components of this index. Clearing the field marks them stale,
    // the pending path goes out under the old colour, and only then is the new one written.
    if (s.colour_written >= first && s.colour_written <= last) {
        s.colour_written = -1;
        ps_flush(s);
        write_colour(s, s.colour_index);
        s.out.write_out();
    }
    // Patterns are sent as colour values, not indices, so any change to the table means sending
    // them again before their next use.
    for (PsUserPattern& p : s.patterns) p.sent = false;
}

// --- Control codes ----------------------------------------------------------------------------------------

void open_device(PostScriptState& s, GraphicsOrderBlock& o) {
    const int descriptor = std::max({1, o.control_param(7), o.control_param(1) & 127});
    const int paper_option = o.control_param(10);
    const int density = o.control_param(11);
    const int paper_w = o.control_param(12);
    const int paper_h = o.control_param(13);
    const int left_mm = o.control_param(14);
    const int bottom_mm = o.control_param(15);
    // The new state is built apart and assigned whole, so nothing from an earlier opening remains.
    // The assignment replaces the output buffer too, which is why out.start has to come after it.
    PostScriptState fresh;
    fresh.language = std::min(o.control_param(3) & 0xFF, 11);
    fresh.showpage = o.control_param(8) != 1;
    fresh.colour = o.control_param(9) == 1;
    fresh.paper = paper_option > 3 ? 0 : paper_option;
    // Lengths are in units of 1/300 inch, so a density of 150 makes a pixel 2 units wide, the same
    // as the default.
    fresh.pixel_scale = density > 0 ? 300.0f / static_cast<float>(density) : 2.0f;
    o.control_param(4) = 0;
    o.control_param(5) = 0;
    o.control_param(6) = 683;
    if (fresh.colour) opened_in_colour = true;

    for (std::size_t i = 0; i < kPresetColours.size(); ++i) colours[i] = kPresetColours[i];
    fresh.shading_patterns = fresh.colour ? 672 : 24;
    fresh.left_margin = left_mm > 0 ? static_cast<int>(left_mm / 25.4f * 72.0f + 0.5f) : 20;
    fresh.bottom_margin = bottom_mm > 0 ? static_cast<int>(bottom_mm / 25.4f * 72.0f + 0.5f) : 25;
    fresh.rotated = fresh.paper == 0 || fresh.paper == 2;
    float width_mm = 297.0f, height_mm = 420.0f;
    if (paper_w >= 1 && paper_h >= 1) {
        width_mm = static_cast<float>(paper_w);
        height_mm = static_cast<float>(paper_h);
    } else if (fresh.paper == 0) {
        width_mm = 297.0f, height_mm = 210.0f;
    } else if (fresh.paper == 1) {
        width_mm = 210.0f, height_mm = 297.0f;
    } else if (fresh.paper == 2) {
        width_mm = 420.0f, height_mm = 297.0f;
    }
    // On a rotated page the margins change places, the bottom margin then being taken off the
    // width.
    const int across = fresh.rotated ? fresh.bottom_margin : fresh.left_margin;
    const int up = fresh.rotated ? fresh.left_margin : fresh.bottom_margin;
    // Sizes are in points, 72 to the inch. Paper 0 with default margins gives 841 - 50 = 791 by
    // 595 - 40 = 555, and the plotting square w0 is 555 / 72 * 300, cut to 2312.
    fresh.width = static_cast<int>(width_mm / 25.4f * 72.0f) - 2 * across;
    fresh.height = static_cast<int>(height_mm / 25.4f * 72.0f) - 2 * up;
    fresh.w0 = std::trunc(static_cast<float>(std::min(fresh.width, fresh.height)) / 72.0f * 300.0f);
    const float shorter = static_cast<float>(std::max(1, std::min(fresh.width, fresh.height)));
    fresh.inquiry = {static_cast<float>(fresh.width) / shorter,
                     static_cast<float>(fresh.height) / shorter,
                     10000.0f,
                     fresh.w0 / 300.0f * 0.0254f,
                     fresh.pixel_scale / (fresh.w0 + 0.1f),
                     5.0f};
    fresh.box_min_x = fresh.box_min_y = 10.0f * fresh.w0;
    fresh.box_max_x = fresh.box_max_y = 0.0f;
    s = fresh;
    s.out.start(descriptor, 300);
    ps_write_header_and_prolog(s);
    ps_start_page(s);
}

void inquire(const PostScriptState& s, GraphicsOrderBlock& o) {
    const std::array<int, 24> words{0, 0, 0, 0, 0, 0, 0, 0, 0, 1,   0, 1, 33,
                                    20, 1, 3, opened_in_colour ? 0 : 1, 255, 1, 2, 5, 0, 1, 0};
    answer_device_data(o, words, s.inquiry);
}

void input_tool_data(PostScriptState& s, GraphicsOrderBlock& o) {
    o.status = 0;
    ps_flush(s);
    const int what = o.control_param(1);
    if (what == 2335 && o.control_param(2) >= 1) {
        // The cap is kept as well as written, so that write_line_type can put it back after line
        // type 2.
        s.cap = std::clamp(o.param(1), 0, 2);
        ps_digit(s, s.cap);
        ps_literal(s, " SlC^");
    } else if (what == 2336) {
        if (o.control_param(2) >= 1) {
            s.join = std::clamp(o.param(1), 0, 2);
            ps_digit(s, s.join);
            ps_literal(s, " SlJ^");
        }
        if (o.control_param(4) >= 1) {
            s.miter = tool_real(o, 1);
            ps_real(s, s.miter, 3);
            ps_literal(s, "SmL^");
        }
    }
}

void control(PostScriptState& s, GraphicsOrderBlock& o) {
    // Only the low six bits choose the action, so code 73, writing tool data, arrives as 9.
    switch (o.control & 0x3F) {
    case 0:
        // Must act on the old state, before open_device replaces it.
        ps_begin_pending_page(s);
        open_device(s, o);
        break;
    case 1: inquire(s, o); break;
    case 3: o.control_param(1) = 0; break;
    case 7:
        ps_flush(s);
        s.pending = 2;
        s.out.write_out();
        break;
    case 9:
        ps_begin_pending_page(s);
        input_tool_data(s, o);
        break;
    default: break;
    }
}

// --- Orders ---------------------------------------------------------------------------------------------------

void point_order(PostScriptState& s, GraphicsOrderBlock& o, int subclass) {
    // Viewport orders leave the scale stale, so it is brought up to date by the first point that
    // needs it.
    if (!s.transform.current) s.transform.compute(s.w0, s.w0);
    const float x = s.transform.sx * o.real_param(1) + s.transform.ox;
    const float y = s.transform.sy * o.real_param(2) + s.transform.oy;
    if (subclass == 5) {
        s.p5x = x, s.p5y = y;
        return;
    }
    if (subclass == 9) {
        s.p9x = x, s.p9y = y;
        return;
    }
    if (subclass > 3) return;
    // The old position is kept because a line's start is not stored until something is drawn from
    // it; a run of moves therefore writes nothing.
    const float from_x = s.cx, from_y = s.cy;
    s.cx = x, s.cy = y;
    ps_widen_box(s, x, y);
    // Inside a fill a move changes only the current position, and all drawn points join a single
    // outline.
    if (s.fill_style > 0) {
        if (subclass == 3) fill_point(s, x, y, from_x, from_y);
        return;
    }
    if (subclass == 3) {
        draw_to(s, x, y, from_x, from_y);
    } else {
        s.pending = 2;
    }
}

void begin_picture(PostScriptState& s) {
    if (!s.transform.current) s.transform.compute(s.w0, s.w0);
    // Each picture starts from the default attributes, but only those that differ from what the
    // file already holds are written.
    s.line_width = s.base_width;
    s.line_type = 1;
    s.pattern_scale = 1.0f;
    s.colour_index = 1;
    if (s.colour_written != 1) write_colour(s, 1);
    if (s.line_type_written != 1) write_line_type(s, 1);
    if (s.line_width_written != s.base_width) write_width(s, s.base_width);
    s.kind = -1;
    s.segments = 0;
}

void order(PostScriptState& s, GraphicsOrderBlock& o) {
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    // The word holds the class in its low four bits, the subclass in the next four and the
    // argument above: 0x218 is class 8, subclass 1, argument 2, which selects line type 2. The
    // unsigned shift keeps the argument from going negative.
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    if (s.page_pending && !(cls == 8 && sub == 4)) ps_start_page(s);
    switch (cls) {
    case 4:
        if (sub == 4) {
            s.justification = o.real_param(1);
        } else if (sub == 7) {
            s.glyph_width = o.real_param(1);
            s.glyph_height = o.real_param(2);
        } else if (s.transform.take(o, sub) == FrameOrder::window) {
            // A new viewport takes effect with the next point, window or picture.
            s.transform.compute(s.w0, s.w0);
        }
        break;
    case 5: point_order(s, o, sub); break;
    case 7:
        if (sub == 1) ps_text(s, o.params.data(), std::min(argument, 2 * static_cast<int>(o.params.size())));
        break;
    case 8:
        // The pending path goes out with the attributes it was drawn with
        // before a new one applies: its form (a flag, dots) follows the line type.
        if (sub == 1) {
            const int type = argument >= 10 ? 1 : argument;
            // The flush must come before line_type changes, because write_path reads that field to
            // choose the form of the path.
            if (type != s.line_type_written) ps_flush(s);
            s.line_type = type;
            if (s.line_type != s.line_type_written) write_line_type(s, s.line_type);
        } else if (sub == 2) {
            const float base = s.base_width;
            // Arguments below 128 scale the base width, 64 giving half of it; from 128 to 255 the
            // width rises evenly from the base to 12.
            const float width = argument < 128 ? std::max(argument * base / 128.0f, 0.01f)
                                               : base + (argument - 128) * (12.0f - base) / 127.0f;
            const bool changed = std::fabs(width - s.line_width_written) > 0.1f;
            if (changed) ps_flush(s);
            s.line_width = width;
            if (changed) write_width(s, s.line_width);
        } else if (sub == 4) {
            ps_end_page(s, argument);
        } else if (sub == 11) {
            // The same order opens and closes a fill: while one is open it ends it, whatever the
            // argument.
            if (s.fill_style > 0) end_fill(s);
            else begin_fill(s, argument);
        } else if (sub == 12) {
            s.language = std::min(argument, 11);
        } else if (sub == 13) {
            s.font = argument < kPsFonts ? argument : 0;
        }
        break;
    case 10:
        if (order_identifier(o.word) >= 1) {
            begin_picture(s);
        } else {
            // The picture's path goes to the file's collected block; the
            // block reaches the file when full, at an update, at the page's
            // end and at the close. A system call at every end of picture
            // would cost a drawing of item pictures more than its lines.
            ps_flush(s);
            s.out.hand_over();
        }
        break;
    case 11:
        if (sub == 0) {
            const int c = o.param(1);
            const int index = c >= 0 && c <= 255 ? c : 1;
            if (index != s.colour_written) ps_flush(s);
            s.colour_index = index;
            if (s.colour_index != s.colour_written) write_colour(s, s.colour_index);
        } else if (sub == 1) {
            define_colours(s, o);
        } else if (sub == 2) {
            define_pattern(s, o);
        } else if (sub == 6) {
            pixel_row(s, o);
        }
        break;
    case 12:
        if (sub == 1) {
            s.fill_bank = argument / 4;
        } else if (sub == 2) {
            const float width = argument == 0 ? 0.01f : argument / 10.0f * s.base_width;
            if (width != s.line_width_written) ps_flush(s);
            s.line_width = width;
            if (s.line_width != s.line_width_written) write_width(s, s.line_width);
        } else if (sub == 3) {
            const float scale = argument == 0 ? 1.0f : argument / 10.0f;
            // The scale matters only to dashed types. For the others it is just kept, and goes out
            // when such a type is next selected.
            const bool rewrite = s.line_type > 2 && scale != s.pattern_scale_written;
            if (rewrite) ps_flush(s);
            s.pattern_scale = scale;
            if (rewrite) write_line_type(s, s.line_type);
        }
        break;
    default: break;
    }
}

}  // namespace

PostScriptState& postscript_state() { return state; }
std::array<std::array<int, 3>, 256>& postscript_colours() { return colours; }

// Ends whatever is unfinished in the file: a collected path, an open path or a group of pixel
// rows. A single collected point is not a line and is not written.
void ps_flush(PostScriptState& s) {
    if (s.points > 1) {
        write_path(s, 1);
    } else if (s.open_path) {
        ps_literal(s, "TvE^");
        s.pending = 2;
        s.open_path = false;
    } else if (s.pixel_rows) {
        end_pixel_rows(s);
    }
}

void ps_widen_box(PostScriptState& s, float x, float y) {
    s.box_min_x = std::min(s.box_min_x, x);
    s.box_min_y = std::min(s.box_min_y, y);
    s.box_max_x = std::max(s.box_max_x, x);
    s.box_max_y = std::max(s.box_max_y, y);
}

void DRVPSC(int& FUNCTION) {
    GraphicsOrderBlock& o = GORDER();
    if (FUNCTION == 2) order(state, o);
    else if (FUNCTION == 4) control(state, o);
}

}  // namespace vantel
