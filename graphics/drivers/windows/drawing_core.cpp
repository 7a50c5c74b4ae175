// The drawing the screen and printer drivers share: the mapping of the
// kernel's coordinates to pixels, the polyline and polygon collectors, text
// layout, colour definitions and pixel arrays.
#include "graphics/drivers/windows/drawing_core.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "graphics/kernel/driver_interface.h"

namespace vantel {

namespace {

// Codes that replace 35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126 in the
// national character sets 2 to 11.
constexpr std::array<int, 12> kReplaced{35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
// Rows belong to character sets 2 to 11, columns to the codes above. A position that is not
// replaced repeats its own code, so the lookup can assign without a test: set 4 turns 91 into 196
// but leaves 35 as it is.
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

// Chosen by the font index modulo 4, so indices 2 and 3 share a face.
constexpr std::array<const char*, 4> kFaces{"Courier New", "Arial", "Times New Roman", "Times New Roman"};

// Reals travel in the integer words of the order block as bit patterns, so the word is
// reinterpreted, not converted.
float real_at(int k) { return std::bit_cast<float>(GORDER().param(k)); }

// A real pixel coordinate as an integer, kept far inside the integer range.
int to_pixel(float v) {
    // Only a NaN differs from itself. It must be caught here, as clamping lets it through and
    // converting it to an integer is undefined.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f));
}

// Appends the truncated point to the polyline collector.
void append(DrawingState& s, float x, float y) {
    // There is no bounds check here; draw_to empties a full collector before it appends.
    const std::size_t k = static_cast<std::size_t>(s.count);
    s.cx[k] = to_pixel(x);
    s.cy[k] = to_pixel(y);
    ++s.count;
}

// Adds a line from the current position to (X, Y), as a polygon vertex while a fill is open, else
// to the polyline collector. The collector holds points of one colour, width and style, so a
// change of any of them draws what is there first.
void draw_to(DrawingState& s, const DrawingTargets& t, float x, float y) {
    if (s.fill != 0) {
        // Vertices beyond the limit are dropped, but the position still follows, so later orders
        // start from the right place.
        if (static_cast<int>(s.px.size()) < kPolygonVertices) {
            s.px.push_back(to_pixel(x));
            s.py.push_back(to_pixel(y));
        }
        s.x = x;
        s.y = y;
        return;
    }
    if (s.colour != s.c_colour || s.line_width != s.c_width) {
        // Must come before the new values are stored, because the collected points are drawn with
        // the stored attributes.
        if (s.count >= 2) drawing_flush(s, t);
        s.c_colour = s.colour;
        s.c_width = s.line_width;
    }
    // Flushing also sets the pen to 2, so the block below restarts the polyline from the current
    // position and the line stays connected.
    if (s.count >= kCollectorPoints) drawing_flush(s, t);
    if (s.style != s.c_style) {
        drawing_flush(s, t);
        s.c_style = s.style;
    }
    // A pen other than 0 means that the collector does not end at the current position, so a new
    // polyline begins with that point.
    if (s.pen != 0) {
        drawing_flush(s, t);
        append(s, s.x, s.y);
    }
    append(s, x, y);
    s.pen = 0;
    s.x = x;
    s.y = y;
}

// Closes the fill even when no vertex was collected; nothing is drawn then. The pen becomes 2, so
// a line that follows starts a polyline of its own.
void end_polygon(DrawingState& s, const DrawingTargets& t) {
    const int n = static_cast<int>(s.px.size());
    if (n > 0) t.fill_polygon(s.px, s.py, n, s.colour, s.fill);
    s.pen = 2;
    s.px.clear();
    s.py.clear();
    s.fill = 0;
}

// The same order opens and closes a polygon: while one is open, any argument ends it. Otherwise 0
// does nothing, 1 gives mode 1 and 128 or more selects a pattern.
void polygon_order(DrawingState& s, const DrawingTargets& t, int argument) {
    if (s.fill != 0) {
        end_polygon(s, t);
        return;
    }
    if (argument == 0) return;
    int mode = 0;
    if (argument == 1) {
        mode = 1;
    } else if (argument >= 128) {
        // Each pattern base shifts the index by 128. Base 2 with argument 130 gives 386, which is
        // accepted only if the pattern limit is at least 259; beyond the limit no polygon is
        // opened. The wide type keeps the product from overflowing.
        const long long index = static_cast<long long>(s.pattern_base) * 128 + argument;
        mode = index - 127 <= s.pattern_limit ? static_cast<int>(index) : 0;
    }
    // Lines collected earlier are drawn now so that the polygon comes after them.
    if (s.count >= 2) drawing_flush(s, t);
    if (mode > 0) {
        s.fill = mode;
        s.px.clear();
        s.py.clear();
    }
}

// Unpacks two characters per word, high byte first, from at most 119 words. The points a and b,
// stored by earlier orders, are passed relative to the current position as baseline and up vector,
// and the position then moves to a.
void text_order(DrawingState& s, const DrawingTargets& t, int n) {
    // Drawing the collector leaves the pen moved; after a text it is empty and
    // the pen still tells whether the next text continues.
    if (s.count > 0) drawing_flush(s, t);
    std::vector<int> chars;
    const int count = std::clamp(n, 0, 2 * 119);
    for (int k = 0; k < count; ++k) {
        const int word = GORDER().param(k / 2 + 1);
        chars.push_back(k % 2 == 0 ? (word >> 8) & 255 : word & 255);
    }
    drawing_text(s, t, chars, s.ax - s.x, s.ay - s.y, s.bx - s.x, s.by - s.y, true);
    s.x = s.ax;
    s.y = s.ay;
}

}  // namespace

// Loads colour triples from the order block, starting at the index in its first word. Devices with
// a highest index of 1 or less ignore the order, as they have no table to change.
void drawing_define_colours(DrawingState& s, const DrawingTargets& t) {
    GraphicsOrderBlock& o = GORDER();
    const int first = o.param(1);
    if (s.highest <= 1 || first > s.highest || first < 0) return;
    // Points collected so far are drawn before the table changes under them.
    drawing_flush(s, t);
    // The count is limited by the order's length, the end of the table and the block's capacity of
    // 39 triples. A length of 14 with first index 250 and highest 255 gives min(4, 6, 39) = 4.
    int n = std::max(0, (o.length - 2) / 3);
    n = std::min(n, s.highest - first + 1);
    n = std::min(n, (119 - 1) / 3);
    std::vector<int> rgb;
    for (int k = 0; k < 3 * n; ++k) rgb.push_back(o.param(k + 2));
    t.set_colours(first, rgb, n);
}

// The first two words are the pixel position as plain integers, not mapped through the window; the
// colour indices follow.
void drawing_pixel_order(DrawingState& s, const DrawingTargets& t) {
    const GraphicsOrderBlock& o = GORDER();
    drawing_flush(s, t);
    const int n = std::clamp(o.length - 3, 0, 119 - 2);
    drawing_pixel_array(s, t, o.params[0], o.params[1], std::span<const int>(o.params).subspan(2, static_cast<std::size_t>(n)));
}

// Elements 0 and 2 of window and viewport are extents, 1 and 3 are origins. With window extent 100
// from 0, viewport extent 0.5 from 0.1 and 1000 pixels per unit, the scale is 5 and the offset
// 100.5, so 20 maps to 200.5 and is cut to pixel 200. The added 0.5 makes that truncation round.
void drawing_recompute(DrawingState& s) {
    if (s.window[0] == 0.0f || s.window[2] == 0.0f) return;  // a degenerate window maps nothing
    s.xs = s.viewport[0] / s.window[0] * s.act_unit;
    s.ys = s.viewport[2] / s.window[2] * s.act_unit;
    s.xo = s.viewport[1] * s.act_unit - s.window[1] * s.xs + 0.5f;
    s.yo = s.viewport[3] * s.act_unit - s.window[3] * s.ys + 0.5f;
    s.valid = 1;
}

// Draws with the attributes stored with the points, not the current ones. The pen becomes 2 even
// when the collector was empty, which also ends any continuation of a previous text.
void drawing_flush(DrawingState& s, const DrawingTargets& t) {
    if (s.count > 0) {
        const std::array<int, 3> attributes{s.c_colour, s.c_style, s.c_width};
        t.polyline(s.cx, s.cy, s.count, attributes);
    }
    s.count = 0;
    s.pen = 2;
}

// With a polygon open, bringing the output up to date closes it, so vertices that follow no longer
// belong to it.
void drawing_update(DrawingState& s, const DrawingTargets& t) {
    if (s.fill != 0) {
        end_polygon(s, t);
    } else {
        drawing_flush(s, t);
    }
}

// Returns false for an order it does not handle, leaving that to the caller. In most classes an
// unknown subcode is accepted without effect, but in class 8 it is refused.
bool drawing_order(DrawingState& s, const DrawingTargets& t) {
    GraphicsOrderBlock& o = GORDER();
    // The word holds the class in bits 0 to 3, the subcode in bits 4 to 7 and the argument above.
    // 0x0118 is class 8, subcode 1, argument 1: line style 1. The unsigned shift keeps the
    // argument from turning negative.
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    switch (cls) {
        case 4:
            if (sub == 4) {
                s.justify = real_at(1);
            } else if (sub == 7) {
                s.char_width_factor = real_at(1);
                s.char_height_factor = real_at(2);
            } else if (sub == 8 || sub == 9) {
                // A new viewport is only stored; the mapping changes when the next window order
                // recomputes it.
                for (int k = 0; k < 4; ++k) s.viewport[static_cast<std::size_t>(k)] = real_at(k + 1);
            } else if (sub == 10 || sub == 11) {
                for (int k = 0; k < 4; ++k) s.window[static_cast<std::size_t>(k)] = real_at(k + 1);
                drawing_recompute(s);
            }
            return true;
        case 5: {
            const float x = s.xs * real_at(1) + s.xo, y = s.ys * real_at(2) + s.yo;
            if (sub <= 2) {
                // A move to the end of a solid polyline leaves it open: drawn
                // on, it sets the pixels that a second polyline from there would.
                if (s.fill == 0 && (x != s.x || y != s.y || s.pen != 0 || s.c_style != 1)) s.pen = 2;
                s.x = x;
                s.y = y;
            } else if (sub == 3) {
                draw_to(s, t, x, y);
            } else if (sub == 5) {
                // The end of the baseline of a coming text; subcode 9 below gives the point that
                // fixes its height and lean.
                s.ax = x;
                s.ay = y;
            } else if (sub == 9) {
                s.bx = x;
                s.by = y;
            }
            return true;
        }
        case 7:
            if (sub == 1) text_order(s, t, argument);
            return true;
        case 8:
            if (sub == 1) {
                s.style = argument <= 10 ? argument : 1;
            } else if (sub == 11) {
                polygon_order(s, t, argument);
            } else if (sub == 12) {
                s.char_set = std::min(argument, 11);
            } else if (sub == 13) {
                s.font = argument < 16 ? argument : 0;
            } else {
                return false;
            }
            return true;
        case 11:
            if (sub == 0) {
                const int c = o.param(1);
                // Only indices that are too high are replaced; negative ones stay, as the colour
                // table has entries down to -3.
                s.colour = c > s.highest ? 1 : c;
            } else if (sub == 1) {
                drawing_define_colours(s, t);
            } else if (sub == 6) {
                drawing_pixel_order(s, t);
            }
            return true;
        case 12:
            if (sub == 1) {
                s.pattern_base = argument / 4;
            } else if (sub == 2) {
                // Arguments are tenths: 35 gives width 3, 90 is capped at 6, and anything below 20
                // becomes 0.
                const int w = std::min(argument / 10, 6);
                s.line_width = w <= 1 ? 0 : w;
            }
            return true;
        default: return false;
    }
}

// Lays out a text with baseline (DX, DY) and up vector (UX, UY) from the current position and
// returns its width as the target reports it. Without DRAW it only measures: pen and stored text
// end stay untouched. The characters come by value because national replacement overwrites them.
int drawing_text(DrawingState& s, const DrawingTargets& t, std::vector<int> chars, float dx, float dy, float ux,
                 float uy, bool draw) {
    const int n = static_cast<int>(chars.size());
    // At least one pixel, so the divisions by length are defined for an empty baseline.
    const float length = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
    const float cell = n > 0 ? length / static_cast<float>(n) : length;
    const float cross = dx * uy - dy * ux;
    const float h = cross / length * s.char_height_factor;
    int width = 0;
    float angle = -1.0f;
    if (std::fabs(dx) >= 1.0f || std::fabs(dy) >= 1.0f) {
        angle = std::atan2(dy, dx) * 57.29577951f;
        if (angle < 0.0f) angle += 360.0f;
        if (angle > 359.995f) angle = 0.0f;
    }
    // Text less than one pixel high is left out with width 0. The limit on the cross product also
    // keeps the slant division below away from zero.
    if (!(h < 1.0f || cross < 1.0f) && n > 0) {
        // Tenths of a degree, but rounded to whole degrees: 44.6 becomes 450.
        const int escapement = static_cast<int>(std::lround(angle)) * 10;
        if (s.char_set >= 2 && s.char_set <= 11) {
            const std::array<int, 12>& table = kNational[static_cast<std::size_t>(s.char_set - 2)];
            for (int& c : chars) {
                const auto at = std::find(kReplaced.begin(), kReplaced.end(), c);
                if (at != kReplaced.end()) c = table[static_cast<std::size_t>(at - kReplaced.begin())];
            }
        }
        int sx = 0, sy = 0;
        // After a drawn text without justification the next one starts where the measured width
        // ended, so strings join without gaps even if the font is narrower than the requested
        // cells.
        if (draw && s.pen == 1) {
            sx = s.text_end_x;
            sy = s.text_end_y;
        } else {
            // Leaves out the blank part of the last cell. Ten characters over 100 pixels, a width
            // factor of 0.7 and centred text give (100 - 3) / 100 * 0.5 = 0.485.
            const float f = (length - (1.0f - s.char_width_factor) * cell) / length * s.justify;
            sx = to_pixel(s.x + dx * f);
            sy = to_pixel(s.y + dy * f);
        }
        const float dot = ux * dx + uy * dy;
        // Fonts 8 and up are the italic styles; others count as slanted once the up vector leans
        // by more than a tenth of its height.
        const int slant = dot / cross > 0.1f || s.font >= 8 ? 1 : 0;
        // drawing_place_text reads elements 3 to 6 of this record by position, so the order must
        // stay the same: position, colour, font, height, slant, and justification in thousandths.
        const std::array<int, 7> rec{sx, sy, s.colour, s.font, static_cast<int>(std::min(h, 1.0e5f)), slant,
                                     static_cast<int>(std::lround(s.justify * 1000.0f))};
        t.text(chars, n, rec, escapement, draw ? 1 : 0, width);
        if (draw) {
            if (s.justify == 0.0f) {
                const float a = angle * 0.017453292f;
                s.pen = 1;
                s.text_end_x = sx + static_cast<int>(std::lround(std::cos(a) * static_cast<float>(width)));
                s.text_end_y = sy + static_cast<int>(std::lround(std::sin(a) * static_cast<float>(width)));
            } else {
                s.pen = 2;
            }
        }
    } else if (draw) {
        s.pen = 2;
    }
    return width;
}

// Writes one row in pieces of at most kCollectorPoints, moving x on by what is done. Indices above
// the highest become 1, and clamping the position keeps that sum inside the integer range.
void drawing_pixel_array(DrawingState& s, const DrawingTargets& t, int x, int y, std::span<const int> indices) {
    x = std::clamp(x, -1000000, 1000000);
    y = std::clamp(y, -1000000, 1000000);
    const int n = static_cast<int>(indices.size());
    std::vector<int> colours;
    for (int c : indices) colours.push_back(c > s.highest ? 1 : c);
    for (int done = 0; done < n; done += kCollectorPoints) {
        const int piece = std::min(kCollectorPoints, n - done);
        t.pixel_row(x + done, y, std::span<const int>(colours).subspan(static_cast<std::size_t>(done)), piece);
    }
}

// Measures a text without drawing it. The count comes negated in the first control word, and a
// positive value there is ignored. Each parameter word holds one character in its low byte, unlike
// the packed text of text_order. Lengths are multiplied by UNIT to get pixels, and the width is
// divided by it again.
void drawing_text_width(DrawingState& s, const DrawingTargets& t, float unit) {
    GraphicsOrderBlock& o = GORDER();
    const int n = -o.control_param(1);
    if (n < 0) return;
    if (!(unit > 0.0f)) unit = 1.0f;
    const auto word = [&](int k) { return std::bit_cast<float>(o.control_param(k)) * unit; };
    std::vector<int> chars;
    for (int k = 1; k <= std::min(n, 119); ++k) chars.push_back(o.param(k) & 255);
    const int width = drawing_text(s, t, chars, word(2), word(3), word(4), word(5), false);
    o.control_param(2) = std::bit_cast<std::int32_t>(static_cast<float>(width) / unit);
    o.control_param(3) = 0;
}

// Builds the answer from the caller's 16 words, eight that describe colour abilities and fixed
// properties, and the caller's last words. Only as many as the control word asks for are copied,
// so the other parameters keep their content.
void drawing_answer_words(const DrawingState& s, std::span<const int, 16> first, std::span<const int> last) {
    GraphicsOrderBlock& o = GORDER();
    std::vector<int> answer(first.begin(), first.end());
    answer.insert(answer.end(), {s.highest == 1 ? 1 : 0, s.highest, s.highest == 1 ? 0 : 2, 2, 0, 0, 1, 4095});
    answer.insert(answer.end(), last.begin(), last.end());
    const int ni = std::clamp(o.control_param(1), 0, static_cast<int>(answer.size()));
    for (int k = 0; k < ni; ++k) o.param(k + 1) = answer[static_cast<std::size_t>(k)];
}

// The reals go to parameters 81 to 86, at most as many as the third control word requests.
void drawing_answer_reals(std::span<const float, 6> reals) {
    GraphicsOrderBlock& o = GORDER();
    const int nr = std::clamp(o.control_param(3), 0, 6);
    for (int k = 0; k < nr; ++k) o.set_real_param(81 + k, reals[static_cast<std::size_t>(k)]);
}

// --- Lower-layer helpers ------------------------------------------------------------------------------

Rgb drawing_colour(const ColourTable& table, int index) {
    // The table starts at index -3, hence the offset of 3; an index outside it falls back to entry
    // 1.
    if (index < -3 || index > 255) index = 1;
    const std::uint32_t c = table[static_cast<std::size_t>(index + 3)];
    return {static_cast<std::uint8_t>(c & 255), static_cast<std::uint8_t>((c >> 8) & 255),
            static_cast<std::uint8_t>((c >> 16) & 255)};
}

// Stops at an incomplete triple and skips indices outside 0 to 255, so the three entries below 0
// cannot be changed from here.
void drawing_set_colour_entries(ColourTable& table, int first, std::span<const int> rgb, int n) {
    for (int k = 0; k < n && 3 * k + 2 < static_cast<int>(rgb.size()); ++k) {
        const int index = first + k;
        if (index < 0 || index > 255) continue;
        const auto part = [&](int j) {
            return static_cast<std::uint32_t>(std::clamp(rgb[static_cast<std::size_t>(3 * k + j)], 0, 255));
        };
        // Red sits in the lowest byte, as drawing_colour unpacks it: (255, 128, 0) is stored as
        // 0x0080FF.
        table[static_cast<std::size_t>(index + 3)] = part(0) | (part(1) << 8) | (part(2) << 16);
    }
}

// The remainder by 4 selects the face and the quotient the style: index 6 is face 2 in style 1,
// "Times New Roman Bold".
std::string drawing_font_face(int index) {
    index = std::clamp(index, 0, 15);
    std::string face = kFaces[static_cast<std::size_t>(index % 4)];
    const int style = index / 4;
    if (style == 1) face += " Bold";
    if (style == 2) face += " Italic";
    if (style == 3) face += " Bold Italic";
    return face;
}

PenStyle drawing_pen_style(int style) {
    switch (style) {
        case 0: return PenStyle::Null;
        case 3: return PenStyle::Dot;
        case 4: return PenStyle::Dash;
        case 5: return PenStyle::DashDot;
        default: return PenStyle::Solid;
    }
}

void drawing_init_font(DrawingFont& font) {
    font = DrawingFont{};
    font.handle = create_font("Courier New", 15, false);
}

void drawing_release_font(DrawingFont& font) { font = DrawingFont{}; }

// Turns the text's reference point in X and ROW into the place where its bitmap or string begins,
// and returns the width. The font is made again only when index, cell, slant or escapement differ
// from the last call, so runs of similar texts reuse it.
void drawing_place_text(DrawingFont& font, const std::string& text, std::span<const int, 7> record, int escapement,
                        int rotation, int& x, int& row, int& width) {
    const int index = std::clamp(record[3], 0, 15);
    const int cell = 2 * std::clamp(record[4], 0, 10000);
    if (index != font.index || cell != font.cell || record[5] != font.slant || escapement != font.escapement) {
        font.handle = create_font(drawing_font_face(index), cell, false);
        font.index = index;
        font.cell = cell;
        font.slant = record[5];
        font.escapement = escapement;
    }
    const int ascent = font_ascent(font.handle);
    int h = 0;
    text_extent(font.handle, text, width, h);
    row -= ascent;
    // Justification in thousandths of the measured width: 200 pixels at 500 shift by 100. The wide
    // type keeps the product from overflowing.
    const int shift = static_cast<int>(static_cast<long long>(width) * record[6] / 1000);
    // On a rotated page the text runs along the rows, so the shift goes there, with the sign of
    // the rotation.
    if (rotation != 0) {
        row += rotation * shift;
    } else {
        x -= shift;
    }
    // Turning moves the top of the text away from the point straight above the baseline. At 900
    // the cosine is 0 and the sine 1, so the row gets the whole ascent back and x moves left by
    // it.
    if (escapement != 0) {
        const double theta = (escapement / 10) * 0.017453292519943295;
        row += ascent - static_cast<int>(ascent * std::cos(theta));
        x -= static_cast<int>(ascent * std::sin(theta));
    }
}

void drawing_blit(int context, int bitmap, int x, int y) {
    if (context == 0) return;
    int w = 0, h = 0;
    surface_size(bitmap, w, h);
    copy_pixels(context, x, y, bitmap, 0, 0, w, h);
}

}  // namespace vantel
