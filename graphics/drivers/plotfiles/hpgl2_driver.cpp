// The HP-GL/2 file driver (device type 93): orders into an HP-GL/2 command
// stream, optionally wrapped in PCL 5 so that a laser printer draws it.
// Coordinates are plotter units of 0.025 mm; moves and draws go out in the
// compact polyline encoding (PE, 7-bit), attributes and label settings only
// when they change. The driver never reads from the device.
#include <algorithm>
#include <bit>
#include <cmath>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/plot_output.h"
#include "graphics/kernel/driver_interface.h"

namespace vantel {

namespace {

constexpr int kBuffer = 228;
constexpr char kEsc = 27;
// Announced to the reader by DT in open_device and put after the text of a label, so both places
// must use the same character.
constexpr int kLabelEnd = 7;
// Character sets of language indices 0-11; higher indices take index 0's.
constexpr std::array<int, 12> kCharacterSets{3, 21, 4, 19, 39, 38, 37, 9, 83, 21, 4, 19};
// Style, weight and typeface are all indexed by the font number, which the font order keeps within
// 0 to 7.
constexpr std::array<int, 8> kStyles{0, 0, 0, 1, 0, 0, 0, 0};
constexpr std::array<int, 8> kWeights{0, 0, 0, 0, 3, 0, 3, 0};
constexpr std::array<int, 8> kTypefaces{48, 52, 5, 5, 52, 101, 5, 3};
// Percentages for the seven shades each pen has among the colour patterns from 128 up.
constexpr std::array<int, 7> kShadeLevels{2, 5, 15, 30, 40, 60, 90};
constexpr std::array<std::array<int, 3>, 8> kStartPens{
    {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}}};

// What the orders ask for stands beside what the stream last set, the fields ending in _written.
// Negative start values differ from anything an order can ask for, so the first use writes its
// command; setting one back to a negative value forces a rewrite.
struct Hpgl2State {
    PlotOutput out;
    bool pcl = true;
    bool page_pending = false;  // HP-GL/2: a clear's page advance waits for the next order
    bool inked = false;         // the last point written was drawn to, not moved to
    bool portrait = false;
    bool manual = false;
    int mode = 0;
    int language = 0;
    int font = 0;

    // The shorter page side in plotter units, at least 1. The ratios give both sides relative to
    // it: a landscape page of 11200 by 7800 has w0 7800, x_ratio about 1.436 and y_ratio 1.
    float w0 = 7800.0f;
    float x_ratio = 1.0f, y_ratio = 1.0f;
    int max_pen = 1;
    int max_shade = 255;
    int colour_patterns = 7;

    PlotTransform transform;

    // The current point in plotter units, kept with its fraction and cut to whole units when
    // written. It runs ahead of the stream while a move is pending.
    float cx = 0.0f, cy = 0.0f;
    int pending = 0;  // 0 nothing, 1 the pen stands after a label, 2 a move is pending
    float p5x = 0.0f, p5y = 0.0f, p9x = 0.0f, p9y = 0.0f;
    // The whole-unit position last written, from which the next displacement is counted.
    int last_x = 0, last_y = 0;

    // Must be set by whatever changes the pen, line type, pattern scale or width; write_attributes
    // returns at once without it.
    bool attributes_changed = true;
    // Makes the next point an absolute one. It is set wherever last_x and last_y may no longer
    // tell where the reader's pen stands.
    bool absolute = true;
    bool in_pe = false;
    bool pen_down = false;

    int pen = 1, shade = 1, pen_written = -1;
    // Shading percentage of each colour index in mode 0: 0 is white, 100 black.
    std::array<int, 256> grey{};

    int line_type = 1, line_type_written = -1;
    float pattern_scale = 1.0f, pattern_scale_written = -1.0f;
    float width = 0.2f, width_written = -1.0f;

    float width_factor = 0.67f, height_factor = 0.5f;
    HpglLabelSettings label_settings;
    float es = 0.0f;
    std::array<int, 5> sd{-1, -1, -1, -1, -1};

    int fill = 0;  // 0 none, else the fill is being collected
    bool polygon_started = false;
    // Type times 100 plus level of the last FT written. Shading at 100 percent gives 1100 and the
    // raster patterns start at 1101, so the two do not collide.
    int ft_key = -1;
    // The pen to return to after a colour-pattern fill, or -1 when the fill did not change it.
    int saved_pen = -1;
    bool raster_continues = false;
};

Hpgl2State state;

// Inside PE the characters are data, so the semicolon has to come before any other command. Does
// nothing when no PE is open, so callers need not check.
void close_pe(Hpgl2State& s) {
    if (s.in_pe) {
        s.out.put(';');
        s.in_pe = false;
    }
}

// One displacement in the 7-bit polyline encoding, appended at TEXT; its length.
int encode_pe_number(int d, char* text) {
    // The sign goes into the lowest bit under the doubled magnitude: 5 becomes 10 and -5 becomes
    // 11. Widening before negating keeps the smallest int from overflowing.
    unsigned long long v = 2ULL * static_cast<unsigned long long>(d < 0 ? -static_cast<long long>(d) : d) + (d < 0 ? 1 : 0);
    int n = 0;
    // Base-32 digits, lowest first. Digits that are followed by another use codes 63 to 94 and the
    // last one 95 to 126, which is how the reader finds the end of a number. For 100, v is 200:
    // digit 8 gives code 71, then 6 gives 101, so the text is Ge.
    while (v > 31) {
        text[n++] = static_cast<char>(v % 32 + 63);
        v /= 32;
    }
    text[n++] = static_cast<char>(v + 95);
    return n;
}

// Writes one point, absolute or as a displacement in PE. The absolute form is a pen-up move
// whatever pen_down says, so a stroke needs its start point written before its end;
// write_pending_point does that for draws after a move.
void write_point(Hpgl2State& s, int x, int y, bool pen_down) {
    if (s.absolute) {
        close_pe(s);
        if (s.pen_down) s.out.put("PU");
        s.out.put("PA");
        put_hpgl_integer(s.out, x);
        s.out.put(',');
        put_hpgl_integer(s.out, y);
        s.absolute = false;
        s.pen_down = false;
        s.inked = false;
    } else {
        // Differences are taken between whole-unit positions, not between the unrounded ones, so
        // rounding errors do not add up along a polyline.
        const int dx = x - s.last_x, dy = y - s.last_y;
        if (dx == 0 && dy == 0) {
            // A draw of no length is a dot, drawn as a stroke of one plotter
            // unit there and back: readers drop a displacement 0,0 and a pen
            // lowered in place. After a draw that ended here the dot is
            // there already.
            if (pen_down && !s.inked) {
                // Neither call has a zero displacement, so the recursion goes one level deep. The
                // second brings last_x back to x, and inked is then set, so repeating the same
                // draw adds nothing.
                write_point(s, x + 1, y, true);
                write_point(s, x, y, true);
            }
            return;
        }
        if (!s.in_pe) {
            s.out.put("PE7");
            s.in_pe = true;
        }
        char text[32];
        int n = 0;
        // The < lifts the pen for this displacement alone. The two underscores are the encoded
        // displacement 0,0 that lowers it again at the new place, which is why pen_down is true
        // after a move as well, while inked is true after a draw alone.
        if (!pen_down) text[n++] = '<';
        n += encode_pe_number(dx, text + n);
        n += encode_pe_number(dy, text + n);
        if (!pen_down) text[n++] = '_', text[n++] = '_';
        s.out.put(std::string_view(text, static_cast<std::size_t>(n)));
        s.pen_down = true;
        s.inked = pen_down;
    }
    s.last_x = x;
    s.last_y = y;
}

void device_point(const Hpgl2State& s, float X, float Y, float& x, float& y) {
    x = s.transform.sx * X + s.transform.ox;
    y = s.transform.sy * Y + s.transform.oy;
}

// The units digit of the line type selects the pattern and the rest carries its length. May raise
// width_to_write, so the caller has to write the width after this.
void write_line_type(Hpgl2State& s, float& width_to_write) {
    const int t = s.line_type % 10;
    int L = s.line_type / 10;
    const int last_t = s.line_type_written < 0 ? -1 : s.line_type_written % 10;
    close_pe(s);
    // Round line ends and a minimum width for these two kinds; a bare LA restores the default ends
    // when leaving them.
    if (t == 2 || t == 3) {
        s.out.put("LA1,4");
        width_to_write = std::max(width_to_write, 0.36f);
    } else if (last_t == 2 || last_t == 3) {
        s.out.put("LA");
    }
    s.out.put("LT");
    // Below 3 the bare LT stands and selects a solid line. From 3 up a pattern, length and length
    // mode follow: type 134 splits into kind 4 and 13, giving a minus sign, pattern 2, length 3,
    // mode 0. Type 4 has no length of its own, so it gets 5 mm times the pattern scale and mode 1.
    if (t >= 3) {
        static constexpr std::array<char, 10> kPattern{' ', ' ', ' ', '1', '2', '5', '3', '4', '6', '8'};
        if (L >= 10) {
            s.out.put('-');
            L -= 10;
        }
        const char c = kPattern[static_cast<std::size_t>(t)];
        s.out.put(c);
        s.out.put(',');
        float length = L != 0 ? static_cast<float>(L) : 5.0f * s.pattern_scale;
        // Applied to given and default lengths alike: kind 3 at scale 1 comes to 2.5, kinds 8 and
        // 9 to 10.
        if (t == 3) length /= 2.0f;
        if (c == '6' || c == '8') length *= 2.0f;
        put_hpgl_real(s.out, length);
        s.out.put(',');
        s.out.put(L != 0 ? '0' : '1');
    }
    s.line_type_written = s.line_type;
    s.pattern_scale_written = s.pattern_scale;
}

// Brings the stream up to the attributes asked for, writing those that differ. Each command closes
// an open PE first, so the points after it start a new one.
void write_attributes(Hpgl2State& s) {
    if (!s.attributes_changed) return;
    s.attributes_changed = false;
    if (s.pen != s.pen_written) {
        close_pe(s);
        s.out.put("SP");
        put_hpgl_integer(s.out, s.pen);
        s.pen_written = s.pen;
    }
    // A copy, so that the minimum width of a dotted line does not replace the width asked for:
    // after 0.36 was written for kind 3, a solid line at 0.2 differs from width_written and gets
    // its own PW.
    float width = s.width;
    if (s.line_type != s.line_type_written || s.pattern_scale != s.pattern_scale_written) write_line_type(s, width);
    if (width != s.width_written) {
        close_pe(s);
        s.out.put("PW");
        put_hpgl_real(s.out, width);
        s.width_written = width;
    }
}

// The pending move, or the end of the last label, as a pen-up point.
void write_pending_point(Hpgl2State& s) {
    if (s.pending == 0) return;
    write_point(s, static_cast<int>(s.cx), static_cast<int>(s.cy), false);
    s.pending = 0;
}

// --- Fills --------------------------------------------------------------------------------------

void begin_fill(Hpgl2State& s, int argument) {
    int type = 0, level = 0;
    if (argument == 1) {
        if (s.mode == 0 && s.pen >= 1) {
            type = 10;
            // In mode 0 a colour is drawn as a grey, so a solid area takes the shading percentage
            // of its colour index.
            level = s.grey[static_cast<std::size_t>(std::clamp(s.shade, 0, 255))];
        } else {
            type = 1;
        }
    } else if (argument >= 3 && argument <= 10) {
        // Argument 3 is raster pattern 1, matching raster_pattern, which defines index 3 as RF1.
        type = 11;
        level = argument - 2;
    } else if (argument >= 128 && argument - 127 <= s.colour_patterns) {
        // Seven shades to a pen: argument 138 in a colour mode gives pen 10 / 7 + 1 = 2 and shade
        // 10 % 7 = 3, which is 30 percent. end_fill puts the former pen back.
        s.saved_pen = s.pen;
        s.pen = (argument - 128) / 7 + 1;
        type = 10;
        level = kShadeLevels[static_cast<std::size_t>((argument - 128) % 7)];
    }
    if (type == 0) return;
    s.fill = argument;
    s.polygon_started = false;
    // With line type 2 point_order would turn the outline's draws into moves. The attributes are
    // written now, before PM opens the polygon, so that the draws of the outline find nothing left
    // to write.
    s.line_type = 1;
    s.attributes_changed = true;
    write_attributes(s);
    close_pe(s);
    const int key = type * 100 + level;
    if (key != s.ft_key) {
        s.out.put("FT");
        put_hpgl_integer(s.out, type);
        if (type >= 10) {
            s.out.put(',');
            put_hpgl_integer(s.out, level);
        }
        s.ft_key = key;
    }
}

// Closes the polygon and fills it. An outline that ends in PE is ended by close_pe; otherwise the
// semicolon ends the command still open.
void end_fill(Hpgl2State& s) {
    if (s.in_pe) close_pe(s);
    else s.out.put(';');
    s.out.put("PM2FP");
    if (s.saved_pen >= 0) {
        s.pen = s.saved_pen;
        s.saved_pen = -1;
        s.attributes_changed = true;
    }
    s.fill = 0;
    // The pen no longer stands at the last vertex, so the next draw has to begin with an absolute
    // move to the current point.
    s.absolute = true;
    s.pending = 2;
}

// --- Labels ---------------------------------------------------------------------------------------

void label(Hpgl2State& s, const GraphicsOrderBlock& o, int n) {
    write_attributes(s);
    close_pe(s);
    if (s.pending == 2) {
        s.absolute = true;
        write_pending_point(s);
    }
    const int set = s.language >= 0 && s.language <= 11 ? kCharacterSets[static_cast<std::size_t>(s.language)]
                                                        : kCharacterSets[0];
    const std::size_t f = static_cast<std::size_t>(s.font);
    // In the order of the SD pairs: character set, spacing (0 fixed for font 7, 1 proportional),
    // style, weight, typeface.
    const std::array<int, 5> sd{set, s.font == 7 ? 0 : 1, kStyles[f], kWeights[f], kTypefaces[f]};
    if (sd != s.sd) {
        close_pe(s);
        s.out.put("SD1,");
        put_hpgl_integer(s.out, sd[0]);
        s.out.put(",2,");
        put_hpgl_integer(s.out, sd[1]);
        s.out.put(",5,");
        put_hpgl_integer(s.out, sd[2]);
        s.out.put(",6,");
        put_hpgl_integer(s.out, sd[3]);
        s.out.put(",7,");
        put_hpgl_integer(s.out, sd[4]);
        s.out.put("SS");
        s.sd = sd;
    }
    // Both points are taken relative to the label's start. A frame that cannot be drawn leaves the
    // current point alone.
    const HpglLabelFrame frame{s.p5x - s.cx, s.p5y - s.cy, s.p9x - s.cx, s.p9y - s.cy, n};
    if (!frame.drawable()) return;
    put_hpgl_size_and_direction(s.out, frame, s.width_factor, s.height_factor, 0.0005f, s.label_settings);
    // Extra space as a fraction of the character width that brings the advance to 0.7: a width
    // factor of 0.67 gives about 0.045. Differences within 0.0005 are not worth a command.
    const float e = (0.7f - s.width_factor) / s.width_factor;
    if (std::fabs(e - s.es) > 0.0005f) {
        s.out.put("ES");
        put_hpgl_real(s.out, e);
        s.es = e;
    }
    put_hpgl_slant(s.out, frame, s.label_settings);
    // LB, the text and its terminator take n + 3 bytes; when those and a few more would pass the
    // limit, the buffer goes out before the label starts.
    if (s.out.count() + n + 6 > s.out.limit()) s.out.write_out();
    s.out.put("LB");
    for (int i = 0; i < n; ++i) {
        // Two characters to a word, the high byte first: 0x4142 gives A, then B. The caller bounds
        // n by the words the order block holds.
        const std::int32_t w = o.params[static_cast<std::size_t>(i / 2)];
        s.out.put((i % 2 == 0 ? w >> 8 : w) & 0x7F);
    }
    s.out.put(kLabelEnd);
    // The label's end point becomes the current point. The reader's pen was moved by the text and
    // not by a written point, so the next one must be absolute.
    s.cx = s.p5x, s.cy = s.p5y;
    s.pending = 1;
    s.absolute = true;
}

// --- Colours and patterns -----------------------------------------------------------------------------

void pen_colours(Hpgl2State& s, const GraphicsOrderBlock& o) {
    if (s.mode == 2) return;
    const int first = o.params[0];
    // The length counts the order word and the first pen number too: 26 words hold eight colours.
    // An incomplete triple at the end is dropped.
    const int count = std::max(0, (o.length - 2) / 3);
    for (int k = 0; k < count; ++k) {
        const int pen = first + k;
        if (pen < 0 || pen > 255) continue;
        const int r = o.params[static_cast<std::size_t>(1 + 3 * k)];
        const int g = o.params[static_cast<std::size_t>(2 + 3 * k)];
        const int b = o.params[static_cast<std::size_t>(3 + 3 * k)];
        if (s.mode == 0) {
            // Red, 255 0 0, gives 100 - 30 = 70 percent; white gives 0.
            s.grey[static_cast<std::size_t>(pen)] = 100 - (30 * r + 59 * g + 11 * b) / 255;
        } else if (pen <= s.max_pen) {
            close_pe(s);
            s.out.put("PC");
            put_hpgl_integer(s.out, pen);
            for (const int c : {r, g, b}) {
                s.out.put(',');
                put_hpgl_integer(s.out, c);
            }
        }
    }
}

// One pattern may come in several orders. While the first parameter is 256 or more, the RF command
// stays open and the next order appends its pens without a new header, so nothing else may be
// written in between.
void raster_pattern(Hpgl2State& s, const GraphicsOrderBlock& o) {
    const int first = o.params[0];
    const int index = static_cast<std::int8_t>(first & 0xFF);
    if (s.mode == 2 || index >= 11) return;
    close_pe(s);
    if (!s.raster_continues) {
        s.out.put("RF");
        put_hpgl_integer(s.out, index - 2);
        s.out.put(',');
        put_hpgl_integer(s.out, std::min(o.params[1], 64));
        s.out.put(',');
        put_hpgl_integer(s.out, std::min(o.params[2], 64));
    }
    // The order word and three header words come before the pens, in a continuing order as well.
    // Pens the device does not have are replaced by pen 1.
    for (int k = 0; k < o.length - 4 && 3 + k < static_cast<int>(o.params.size()); ++k) {
        const int pen = o.params[static_cast<std::size_t>(3 + k)];
        s.out.put(',');
        put_hpgl_integer(s.out, pen > s.max_pen ? 1 : pen);
    }
    s.raster_continues = first >= 256;
    if (!s.raster_continues) s.out.put(';');
}

// --- Control codes -----------------------------------------------------------------------------------------

void define_pens(Hpgl2State& s, int first, const std::array<std::array<int, 3>, 8>& colours) {
    GraphicsOrderBlock pens;
    pens.params[0] = first;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        for (std::size_t c = 0; c < 3; ++c) pens.params[1 + 3 * k + c] = colours[k][c];
    }
    pens.length = 2 + 3 * static_cast<int>(colours.size());
    pen_colours(s, pens);
}

// Starts from a fresh state, reads the options, derives the page, then writes the job's opening
// commands. The mode must be known before the page size and the pens, which depend on it.
void open_device(Hpgl2State& s, GraphicsOrderBlock& o) {
    s = Hpgl2State{};
    const int descriptor = std::max({1, o.control_param(7), o.control_param(1) & 0xFF});
    s.language = o.control_param(3) & 0xFF;
    s.manual = o.control_param(8) != 0;
    s.pcl = o.control_param(9) == 0;
    const int paper = o.control_param(10);
    s.mode = o.control_param(11);
    if (s.mode < 0 || s.mode > 3) s.mode = 0;
    const int page_w = o.control_param(12), page_h = o.control_param(13);
    s.portrait = o.control_param(14) > 0;
    o.control_param(4) = 0;
    o.control_param(5) = 0;
    o.control_param(6) = s.mode == 2 ? 1 : 1033;
    s.out.start(descriptor, kBuffer);

    float width = 0.0f, height = 0.0f;
    if (page_w >= 1 && page_h >= 1) {
        // Millimetres to plotter units, 40 to one, less 15 mm of margin: 210 gives 7800.
        width = static_cast<float>(page_w * 40 - 600);
        height = static_cast<float>(page_h * 40 - 600);
    } else if (paper == 10) {
        width = 46080.0f, height = 33200.0f;
    } else if (paper == 1) {
        width = 32160.0f, height = 22280.0f;
    } else if (paper == 2) {
        width = 23320.0f, height = 15320.0f;
    } else if (paper == 3) {
        width = s.mode == 2 ? 15320.0f : 16000.0f;
        height = s.mode == 2 ? 11440.0f : 11200.0f;
    } else {
        width = s.mode == 2 ? 10440.0f : 11200.0f;
        height = 7800.0f;
    }
    s.w0 = std::max(1.0f, std::min(width, height));
    s.x_ratio = (s.portrait ? height : width) / s.w0;
    s.y_ratio = (s.portrait ? width : height) / s.w0;
    s.transform.compute(s.w0, s.w0);

    if (s.pcl) {
        s.out.put(kEsc);
        s.out.put("E");
        s.out.put(kEsc);
        s.out.put("&l26a");
        s.out.put(s.portrait ? "0" : "1");
        s.out.put("o");
        s.out.put(s.manual ? "2" : "1");
        s.out.put("h0E");
        s.out.put(kEsc);
        s.out.put("*p0x0Y");
        s.out.put(kEsc);
        s.out.put("*c");
        // The picture frame in decipoints of 1/720 inch, about 0.709 to a plotter unit, plus 180
        // (a quarter inch): a side of 7800 gives 5530 + 180 = 5710.
        put_hpgl_integer(s.out, static_cast<long long>(s.w0 * s.x_ratio * 0.709f + 0.5f) + 180);
        s.out.put("x");
        put_hpgl_integer(s.out, static_cast<long long>(s.w0 * s.y_ratio * 0.709f + 0.5f) + 180);
        s.out.put("y0T");
        s.out.put(kEsc);
        s.out.put("%0B");
    }
    s.out.put("IN");
    // Under PCL the page orientation was already chosen above; rotating here too would turn the
    // picture twice.
    if (s.portrait && !s.pcl) s.out.put("RO90;IP;");
    if (s.mode == 2) {
        s.out.put("NP8");
        s.max_pen = 7;
        s.max_shade = 0;
    } else if (s.mode == 1 || s.mode == 3) {
        // Forty-nine colour patterns are seven shades of each of pens 1 to 7.
        s.out.put("NP256");
        s.max_pen = 255;
        s.max_shade = 0;
        s.colour_patterns = 49;
    }
    if (s.mode != 2) s.out.put("TR0AC");
    s.out.put(";DT");
    s.out.put(kLabelEnd);
    if (s.mode != 2) define_pens(s, 0, kStartPens);
    s.out.write_out();
}

void inquire(const Hpgl2State& s, GraphicsOrderBlock& o) {
    const int m = s.mode;
    const std::array<int, 24> words{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 33, 8, 1, m == 2 ? 1 : 3,
                                    m == 0 || m == 3 ? 1 : 0, s.max_pen, m == 2 ? 0 : 1, 1, 8, 0, 0, 0};
    // Dividing by 40000 units per metre gives the shorter side in metres, 0.195 for 7800; the next
    // value is the size of one plotter unit relative to that side.
    const std::array<float, 6> reals{s.x_ratio, s.y_ratio, 10000.0f, s.w0 / 40000.0f, 1.0f / s.w0, 5.0f};
    answer_device_data(o, words, reals);
}

// Passes the caller's bytes through as they are, the low byte of each parameter word, at most as
// many as the block holds. PE is closed first so that they are not read as coordinates, and the
// position is taken as unknown afterwards.
void escape(Hpgl2State& s, GraphicsOrderBlock& o) {
    write_attributes(s);
    close_pe(s);
    if (o.control_param(1) == 2324 && o.control_param(2) >= 1) {
        const int n = std::min(o.control_param(2), static_cast<int>(o.params.size()));
        for (int k = 1; k <= n; ++k) s.out.put(o.param(k) & 0xFF);
        s.out.write_out();
    }
    s.absolute = true;
    s.pending = 2;
}

// The page advance a clear left for the next order that draws.
void advance_pending_page(Hpgl2State& s) {
    if (!s.page_pending) return;
    s.page_pending = false;
    s.out.put("PG;");
}

// Ends the page; 255 ends the plot. In HP-GL/2 the advance to the next page
// waits for the next order, so that the plot does not end with an empty
// page (the release's own advance ends the last one); a clear right after a
// clear is an empty page asked for, and is advanced.
void clear_device(Hpgl2State& s, int argument) {
    if (!s.pcl) {
        if (argument != 255) advance_pending_page(s);
        s.page_pending = false;
        // Parks the pen at the origin. The semicolon then ends whichever form the point took, PA
        // or PE, so in_pe is cleared here without close_pe.
        write_point(s, 0, 0, false);
        s.out.put(';');
        s.in_pe = false;
        if (argument == 255) s.out.put("SPPG;");
        else s.page_pending = true;
    } else {
        close_pe(s);
        // Leaves HP-GL/2 for PCL, where a form feed ejects the page, then returns to HP-GL/2; at
        // the end of the plot a printer reset takes the place of both.
        s.out.put(kEsc);
        s.out.put("%0A");
        if (argument < 255) {
            s.out.put(12);
            s.out.put(kEsc);
            s.out.put("%0B");
        } else {
            s.out.put(kEsc);
            s.out.put("E");
        }
    }
    // Forgets what was written, so that the next page sets its pen, line type, width and fill type
    // again.
    s.pen_written = -1;
    s.line_type_written = -1;
    s.pattern_scale_written = -1.0f;
    s.width_written = -1.0f;
    s.ft_key = -1;
    s.attributes_changed = true;
    s.out.put("\r\n");
    s.out.write_out();
}

// --- Orders -------------------------------------------------------------------------------------------------

void point_order(Hpgl2State& s, const GraphicsOrderBlock& o, int sub) {
    float x = 0.0f, y = 0.0f;
    device_point(s, std::bit_cast<float>(o.params[0]), std::bit_cast<float>(o.params[1]), x, y);
    if (sub == 5) {
        s.p5x = x, s.p5y = y;
        return;
    }
    if (sub == 9) {
        s.p9x = x, s.p9y = y;
        return;
    }
    if (sub > 3) return;
    if (sub < 3) {
        s.cx = x, s.cy = y;
        // The first move of a fill is written at once, because the pen position at PM becomes the
        // polygon's first vertex. Later moves wait as usual.
        if (s.fill != 0 && !s.polygon_started) {
            s.absolute = true;
            write_point(s, static_cast<int>(x), static_cast<int>(y), false);
            s.out.put("PM");
            s.polygon_started = true;
            s.pending = 0;
        } else {
            s.pending = 2;
        }
        return;
    }
    write_attributes(s);
    // A line of type 2 is invisible: its end is written as a pen-up point, which makes a move
    // still pending before it superfluous.
    if (s.line_type != 2) write_pending_point(s);
    s.pending = 0;
    s.cx = x, s.cy = y;
    write_point(s, static_cast<int>(x), static_cast<int>(y), s.line_type != 2);
}

void order(Hpgl2State& s, GraphicsOrderBlock& o) {
    // Class in the low four bits, sub-code in the next four, argument above: 0x1E2C is class 12,
    // sub-code 2, argument 30, a line width of 0.6 mm.
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    // Kernel pictures alone put nothing on a page.
    if (s.page_pending && cls != 10 && !(cls == 8 && sub == 4)) advance_pending_page(s);
    switch (cls) {
    case 4:
        if (sub == 7) {
            s.width_factor = o.real_param(1);
            s.height_factor = o.real_param(2);
        } else if (s.transform.take(o, sub) == FrameOrder::window) {
            // A new viewport waits for the next window or picture.
            s.transform.compute(s.w0, s.w0);
        }
        break;
    case 5: point_order(s, o, sub); break;
    case 7:
        if (sub == 1) label(s, o, std::min(argument, 2 * static_cast<int>(o.params.size())));
        break;
    case 8:
        if (sub == 1) {
            const int t = argument % 10;
            // Kinds up to 2 have no pattern, so their length digits are dropped.
            s.line_type = t <= 2 ? t : argument;
            if (t == 2) s.line_type_written = -1;
            s.attributes_changed = true;
        } else if (sub == 4) {
            clear_device(s, argument);
        } else if (sub == 11) {
            if (s.mode == 2) break;
            // The same order begins and ends a fill: while one is open it ends it, whatever the
            // argument.
            if (s.fill != 0) end_fill(s);
            else if (argument != 0) begin_fill(s, argument);
        } else if (sub == 12) {
            s.language = argument;
        } else if (sub == 13) {
            s.font = argument <= 7 ? argument : 0;
        }
        break;
    case 10:
        // An identifier of 1 or more begins a picture with default attributes and a viewport that
        // was still waiting; otherwise the picture ends, the pen is lifted and the buffer written
        // out.
        if (order_identifier(o.word) >= 1) {
            if (!s.transform.current) s.transform.compute(s.w0, s.w0);
            s.pattern_scale = 1.0f;
            s.line_type = 1;
            s.width = 0.2f;
            s.pen = 1;
            s.shade = 1;
            s.attributes_changed = true;
            s.absolute = true;
        } else {
            close_pe(s);
            if (s.pen_down) {
                s.out.put("PU;");
                s.pen_down = false;
            }
            // The pen parks at the page's origin by an absolute move: a
            // relative pen-up point would mark the origin with a dot.
            s.absolute = true;
            s.out.write_out();
        }
        break;
    case 11:
        if (sub == 0) {
            const int p = o.params[0];
            // In mode 0 there is one drawing pen, so colour 5 draws with pen 1 while the shade
            // keeps 5 for grey fills.
            s.pen = p >= 0 && p <= s.max_pen ? p : 1;
            s.shade = p >= 0 && p <= s.max_shade ? p : 1;
            s.attributes_changed = true;
        } else if (sub == 1) {
            pen_colours(s, o);
        } else if (sub == 2) {
            raster_pattern(s, o);
        }
        break;
    case 12:
        if (sub == 2) {
            // Tenths of the 0.2 mm default, at most 5 mm; 0 asks for the default.
            s.width = argument == 0 ? 0.2f : std::min(argument / 10.0f * 0.2f, 5.0f);
            s.attributes_changed = true;
        } else if (sub == 3) {
            s.pattern_scale = argument == 0 ? 1.0f : argument / 10.0f;
            s.attributes_changed = true;
        }
        break;
    default: break;
    }
}

void control(Hpgl2State& s, GraphicsOrderBlock& o) {
    switch (o.control & 0x3F) {
    case 0: open_device(s, o); break;
    case 1: inquire(s, o); break;
    case 7: s.out.write_out(); break;
    case 9: escape(s, o); break;
    default: break;
    }
}

}  // namespace

// Orders arrive as function 2 and control codes as function 4; other functions do nothing. Control
// code 0 must come first, as it starts the output and the state the orders work on.
void DRVHG2(int& FUNCTION) {
    GraphicsOrderBlock& o = GORDER();
    if (FUNCTION == 2) order(state, o);
    else if (FUNCTION == 4) control(state, o);
}

}  // namespace vantel
