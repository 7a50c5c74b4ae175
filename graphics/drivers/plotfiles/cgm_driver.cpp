// The CGM driver (device type 35): orders and control codes into a Computer
// Graphics Metafile of version 1 elements in the character, binary or
// clear-text encoding (devices 235, 335 and 435). Each device clear ends one
// CGM picture and begins the next; the release ends the metafile. Lines,
// texts, fills and cell arrays go out as CGM primitives; attributes are
// written only when they differ from what was last written, or from the
// defaults a reader assumes at the start of each picture. Consecutive draws
// share one POLYLINE of up to 128 points; a fill keeps every vertex the
// kernel sends (up to 10000).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/cgm_internal.h"
#include "graphics/drivers/plotfiles/plot_output.h"
#include "graphics/kernel/driver_interface.h"

namespace vantel {

namespace {

constexpr int kPolylinePoints = 128;
constexpr int kPolygonPoints = 10000;
constexpr int kLongestText = 254;
constexpr int kLongestClearText = 240;
constexpr int kShadingSlots = 24;
// The most cells of a user pattern: more than the kernel ever defines, and
// few enough that the table's length fits one binary element.
constexpr int kMostPatternCells = 4096;

// The eight preset colours; 0 and 1 are exchanged by option 8.
constexpr std::array<std::array<int, 3>, 8> kPresetColours{
    {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}}};
// Line types 0-6 of the program as CGM line types.
constexpr std::array<int, 7> kLineTypes{3, 1, 1, 3, 2, 4, 5};
// The 8 x 8 bitmaps of the two-colour shading patterns, rows from the top,
// the most significant bit leftmost.
constexpr std::array<std::array<int, 8>, 12> kBitmaps{{{0x88, 0x50, 0x22, 0x50, 0x88, 0x00, 0x22, 0x00},
                                                      {0xF8, 0x88, 0x88, 0x88, 0xF8, 0x00, 0x02, 0x00},
                                                      {0x10, 0x28, 0x44, 0x92, 0x44, 0x28, 0x10, 0x01},
                                                      {0x8F, 0x50, 0x20, 0x50, 0x8F, 0x88, 0x88, 0x88},
                                                      {0x08, 0x08, 0x3E, 0x22, 0xE3, 0x22, 0x3E, 0x08},
                                                      {0x1C, 0x22, 0x41, 0x80, 0x80, 0x80, 0x41, 0x22},
                                                      {0x18, 0x24, 0x42, 0x81, 0x18, 0x24, 0x42, 0x81},
                                                      {0x88, 0x44, 0x22, 0x11, 0x11, 0x22, 0x44, 0x88},
                                                      {0x1F, 0x11, 0x11, 0x11, 0xF1, 0x11, 0x11, 0x11},
                                                      {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},
                                                      {0x88, 0x50, 0x20, 0x10, 0x08, 0x04, 0x02, 0x05},
                                                      {0x11, 0x0A, 0x04, 0x08, 0x10, 0x20, 0x40, 0xA0}}};
constexpr std::array<std::string_view, 5> kInteriorWords{"HOLLOW", "SOLID", "PAT", "HATCH", "EMPTY"};

// The values last written of each attribute element; at each picture they
// start as the CGM defaults.
struct CgmWritten {
    int line_type = 1;
    float line_width = 1.0f;
    int line_colour = 1;
    int font = 1;
    int character_set = 1;
    int text_colour = 1;
    int interior = 1;  // the program's style: 1 hollow, 2 solid, 3 pattern, 4 hatch, 5 empty
    int fill_colour = 1;
    int hatch = 1;
    int pattern = 1;
    int pattern_width = -1, pattern_height = -1;  // grid units; unset
    float height = -1.0f;                         // unset
    float spacing = 0.0f;
    float expansion = 1.0f;
    std::array<float, 4> orientation{0.0f, 1.0f, 1.0f, 0.0f};
};

struct CgmState {
    int encoding = kCgmCharacter;
    bool metric = false;
    bool vdc_extent = true;
    float width = 1.42f, height = 1.0f, w0 = 1.0f;
    int nx = 512, ny = 512;
    float ux = 1.0f, uy = 1.0f;
    int pictures = 0;
    bool picture_open = false;
    bool picture_pending = false;  // a clear ended the last picture; the next begins with the next order
    bool writing = false;  // from the open to END METAFILE
    int language = 1;       // of the open
    PlotTransform transform;

    float cx = 0.0f, cy = 0.0f;
    int pending = 2;  // 0 the polyline goes on, 1 after a text, 2 a move is pending
    float p5x = 0.0f, p5y = 0.0f, p9x = 0.0f, p9y = 0.0f;
    std::vector<float> px, py;
    int points = 0;
    bool polygon = false;

    int line_type = 1;          // CGM line type
    int program_line_type = 1;  // the order's
    int colour = 1;
    float line_width = 1.0f;
    int character_set = 1;
    int font = 1;
    float width_factor = 0.7f, height_factor = 1.0f;
    CgmWritten written;

    std::array<std::array<int, 3>, 256> colours{};
    // The highest entry the colour-table orders set, and the cells of each
    // user pattern defined: every picture is given its tables again.
    int colours_high = -1;
    std::array<std::vector<int>, 8> user_cells{};
    int collecting = 0;  // the user pattern whose cells are being written, 0 none
    std::array<std::array<int, 2>, 8> pattern_sizes{};
    std::array<int, kShadingSlots> slot_pairs{};  // colour pair q in each slot, 0 none
    int pattern_width = 8, pattern_height = 8;    // of the pattern being selected
    bool pattern_continues = false;
    bool pattern_skipped = false;
    int pattern_cells_left = 0;
    int fill_mode = 0;  // 0 patterns, 1 hatches
    int bank = 0;
};

CgmState state;

// --- Polylines --------------------------------------------------------------------------------------

// Writes the buffered points as one POLYLINE when there are two or more;
// the buffer is then empty and the next draw starts from the current point.
void write_polyline(CgmState& s) {
    if (s.points > 1) {
        CGMELM(4, 1);
        cgm_point_list(s.px, s.py, s.points);
        CGMEND();
    }
    s.points = 0;
    s.pending = 2;
}

void write_pending_polyline(CgmState& s) {
    if (s.points > 1) write_polyline(s);
}

void add_point(CgmState& s, float x, float y) {
    s.px[static_cast<std::size_t>(s.points)] = x;
    s.py[static_cast<std::size_t>(s.points)] = y;
    ++s.points;
}

// --- Attributes -------------------------------------------------------------------------------------

void write_integer_element(int id, int value) {
    CGMELM(5, id);
    CGMIN1(value);
    CGMEND();
}

void write_real_element(int id, float value) {
    CGMELM(5, id);
    CGMREA(value);
    CGMEND();
}

// One integer attribute: written when VALUE differs from LAST.
void set_integer(CgmState& s, int id, int value, int& last) {
    if (value == last) return;
    write_pending_polyline(s);
    write_integer_element(id, value);
    last = value;
}

// --- Header and pictures ---------------------------------------------------------------------------

void write_colour_table(CgmState& s, int first, int count) {
    CGMELM(5, 34);
    if (cgm_encoding() == kCgmBinary) CGMLEN(2 + 3 * count);
    CGMIN1(first);
    if (cgm_encoding() == kCgmCharacter) CGMIN1(0);
    for (int k = first; k < first + count; ++k) {
        const std::array<int, 3>& c = s.colours[static_cast<std::size_t>(k)];
        CGMRGB(c[0], c[1], c[2]);
    }
    CGMEND();
}

void write_real_precision(int encoding) {
    if (encoding == kCgmCharacter) {
        CGMINT(std::array<int, 3>{16, -16, -16}, 3);
        CGMENM(1, "FORBIDDEN", 9);
    } else if (encoding == kCgmBinary) {
        CGMENM(1, "FIXEDPOINT", 10);
        CGMINT(std::array<int, 2>{16, 16}, 2);
    } else {
        CGMREA(-32767.0f);
        CGMREA(32767.0f);
        CGMIN1(5);
    }
}

void write_header(CgmState& s) {
    const int e = s.encoding;
    std::string creator(24, ' ');
    int length = 0;
    CRETXT(5, creator, length);
    const std::string name = ("CGM " + creator.substr(0, static_cast<std::size_t>(std::clamp(length, 0, 24)))).substr(0, 64);
    CGMELM(0, 1);
    CGMSTR(name, static_cast<int>(name.size()));
    CGMEND();
    CGMELM(1, 1);
    CGMIN1(1);
    CGMEND();
    const std::string_view description = "TAVO-F: CGM driver 1994-06";
    CGMELM(1, 2);
    CGMSTR(description, static_cast<int>(description.size()));
    CGMEND();
    CGMELM(1, 3);
    CGMENM(1, "REAL", 4);
    CGMEND();
    CGMELM(1, 4);
    if (e == kCgmClearText) CGMINT(std::array<int, 2>{-32767, 32767}, 2);
    else CGMIN1(16);
    CGMEND();
    CGMELM(1, 5);
    write_real_precision(e);
    CGMEND();
    CGMELM(1, 6);
    if (e == kCgmClearText) CGMINT(std::array<int, 2>{-8191, 8191}, 2);
    else CGMIN1(e == kCgmCharacter ? 14 : 16);
    CGMEND();
    CGMELM(1, 7);
    CGMIN1(e == kCgmClearText ? 255 : 8);
    CGMEND();
    CGMELM(1, 8);
    CGMIN1(e == kCgmClearText ? 32767 : 16);
    CGMEND();
    // 255, the largest index written: readers refuse a larger maximum.
    CGMELM(1, 9);
    CGMIN1(255);
    CGMEND();
    CGMELM(1, 10);
    CGMRGB(0, 0, 0);
    CGMRGB(255, 255, 255);
    CGMEND();
    CGMELM(1, 11);
    if (e == kCgmCharacter) CGMSTR("A", 1);
    else if (e == kCgmBinary) CGMINT(std::array<int, 3>{1, -1, 1}, 3);
    else CGMSTR("DRAWINGPLUS", 11);
    CGMEND();
    CGMELM(1, 14);
    for (const char tail : std::string_view("B`GKfAYZL`H")) {
        CGMENM(0, "STD94", 5);
        CGMSTR(std::string_view(&tail, 1), 1);
    }
    CGMEND();

    CGMELM(1, 12);
    CGMELM(3, 2);
    write_real_precision(e);
    CGMEND();
    CGMELM(2, 4);
    CGMENM(0, "ABSOLUTE", 8);
    CGMEND();
    if (s.vdc_extent) {
        CGMELM(2, 6);
        CGMPNT(0.0f, 0.0f);
        CGMPNT(s.width, s.height);
        CGMEND();
    }
    CGMELM(5, 11);
    CGMENM(2, "STROKE", 6);
    CGMEND();
    if (s.language != 1) write_integer_element(19, s.language);
    write_colour_table(s, 0, 8);
    CGMELM(1, 12);
    CGMEND();
}

void restore_tables(CgmState& s);

// Begins the next picture: its name, background and body, with the
// attributes back at the defaults and the colours and patterns given again.
void begin_picture(CgmState& s) {
    s.picture_pending = false;
    s.written = CgmWritten{};
    s.written.character_set = s.language;
    // Pattern tables return to the metafile's defaults with every picture.
    s.slot_pairs.fill(0);
    ++s.pictures;
    const std::string counter = std::to_string(s.pictures % 1000);
    const std::string name = "PICTURE " + std::string(3 - counter.size(), '0') + counter;
    CGMELM(0, 3);
    CGMSTR(name, static_cast<int>(name.size()));
    CGMEND();
    CGMELM(2, 7);
    CGMRGB(s.colours[0][0], s.colours[0][1], s.colours[0][2]);
    CGMEND();
    if (s.metric) {
        CGMELM(2, 1);
        CGMENM(1, "METRIC", 6);
        cgm_scaling_factor(10.0f);
        CGMEND();
    }
    CGMELM(0, 4);
    CGMEND();
    restore_tables(s);
    CGMOUT();
    s.picture_open = true;
}

// Ends the open picture; ARGUMENT 255 ends the metafile. Any other argument
// leaves the next picture to the next order that is no clear, so that the
// metafile does not end with an empty picture; a clear with no order since
// the last one is an empty picture asked for, and is written.
void clear_device(CgmState& s, int argument) {
    if (s.picture_pending && argument != 255) begin_picture(s);
    write_pending_polyline(s);
    if (s.picture_open) {
        CGMELM(0, 5);
        CGMEND();
        s.picture_open = false;
    }
    if (argument == 255) {
        CGMELM(0, 2);
        CGMEND();
        CGMOUT();
        s.writing = false;
        s.picture_pending = false;
        return;
    }
    CGMOUT();
    s.picture_pending = true;
}

}  // namespace

// --- Attribute setter ----------------------------------------------------------------------------------

void CGMOPT(std::string_view KEY, int LENGTH, int VALUE) {
    CgmState& s = state;
    CgmWritten& w = s.written;
    const std::string_view key = KEY.substr(0, static_cast<std::size_t>(std::clamp(LENGTH, 0, static_cast<int>(KEY.size()))));
    if (key == "IPLTYP") {
        set_integer(s, 2, VALUE, w.line_type);
    } else if (key == "CLWIDT") {
        if (std::fabs(s.line_width - w.line_width) <= 0.00001f) return;
        write_pending_polyline(s);
        write_real_element(3, s.line_width);
        w.line_width = s.line_width;
    } else if (key == "IPLCOL") {
        set_integer(s, 4, VALUE, w.line_colour);
    } else if (key == "IFONTC") {
        set_integer(s, 10, VALUE, w.font);
    } else if (key == "ILANGC") {
        set_integer(s, 19, VALUE, w.character_set);
    } else if (key == "ITXCOL") {
        set_integer(s, 14, VALUE, w.text_colour);
    } else if (key == "IFAIS") {
        if (VALUE == w.interior || VALUE < 1 || VALUE > 5) return;
        write_pending_polyline(s);
        const std::string_view word = kInteriorWords[static_cast<std::size_t>(VALUE - 1)];
        CGMELM(5, 22);
        CGMENM(VALUE - 1, word, static_cast<int>(word.size()));
        CGMEND();
        w.interior = VALUE;
    } else if (key == "IFACI") {
        set_integer(s, 23, VALUE, w.fill_colour);
    } else if (key == "IHTCH") {
        set_integer(s, 24, VALUE, w.hatch);
    } else if (key == "IPATT") {
        set_integer(s, 25, VALUE, w.pattern);
    } else if (key == "IPSIZ") {
        write_pending_polyline(s);
        CGMELM(5, 33);
        CGMREA(0.0f);
        CGMREA(static_cast<float>(s.pattern_height) * s.uy);
        CGMREA(static_cast<float>(s.pattern_width) * s.ux);
        CGMREA(0.0f);
        CGMEND();
        w.pattern_width = s.pattern_width;
        w.pattern_height = s.pattern_height;
    }
}

namespace {

// --- Points -------------------------------------------------------------------------------------------

void draw(CgmState& s, float x, float y) {
    if (s.polygon) {
        if (s.points < kPolygonPoints) add_point(s, x, y);
        s.cx = x, s.cy = y;
        return;
    }
    CGMOPT("IPLCOL", 6, s.colour);
    CGMOPT("CLWIDT", 6, 0);
    // A dot is a polyline from the point to one a two-thousandth of the
    // drawing's side beside it: readers drop a polyline of two equal points.
    const auto dot = [&s](float px, float py) {
        write_polyline(s);
        add_point(s, px, py);
        add_point(s, px + s.w0 / 2000.0f, py);
        write_polyline(s);
    };
    if (s.program_line_type == 2) {
        // Points only: each draw is a dot.
        write_polyline(s);
        CGMOPT("IPLTYP", 6, 1);
        dot(x, y);
        s.cx = x, s.cy = y;
        return;
    }
    if (s.pending != 0 && x == s.cx && y == s.cy) {
        // A draw of no length after a move (the dot of "." and ":").
        CGMOPT("IPLTYP", 6, s.line_type);
        dot(x, y);
        return;
    }
    if (s.points >= kPolylinePoints) write_polyline(s);
    CGMOPT("IPLTYP", 6, s.line_type);
    if (s.pending != 0) {
        write_polyline(s);
        add_point(s, s.cx, s.cy);
    }
    add_point(s, x, y);
    s.cx = x, s.cy = y;
    s.pending = 0;
}

void point_order(CgmState& s, const GraphicsOrderBlock& o, int sub) {
    const float X = o.real_param(1), Y = o.real_param(2);
    const float x = s.transform.sx * X + s.transform.ox;
    const float y = s.transform.sy * Y + s.transform.oy;
    if (sub == 5) {
        s.p5x = x, s.p5y = y;
    } else if (sub == 9) {
        s.p9x = x, s.p9y = y;
    } else if (sub <= 2) {
        s.cx = x, s.cy = y;
        if (!s.polygon) s.pending = 2;
    } else if (sub == 3) {
        draw(s, x, y);
    }
}

// --- Text -------------------------------------------------------------------------------------------

void text(CgmState& s, const GraphicsOrderBlock& o, int n) {
    write_pending_polyline(s);
    const float ux = s.p5x - s.cx, uy = s.p5y - s.cy;
    const float vx = s.p9x - s.cx, vy = s.p9y - s.cy;
    const float u = std::sqrt(ux * ux + uy * uy);
    const float h = std::sqrt(vx * vx + vy * vy) * s.height_factor;
    // A text without length or height has no size to give its characters.
    if (n > 0 && u > 0.0f && h > 0.0f) {
        CgmWritten& w = s.written;
        if (std::fabs(h - w.height) > 0.00001f) {
            write_real_element(15, h);
            w.height = h;
        }
        const float pitch = u / static_cast<float>(n);
        const float spacing = (1.0f - s.width_factor / 0.7f) * pitch / h;
        if (std::fabs(spacing - w.spacing) > 0.0001f) {
            write_real_element(13, spacing);
            w.spacing = spacing;
        }
        const float expansion = pitch * s.width_factor / 0.7f / h;
        if (std::fabs(expansion - w.expansion) > 0.0001f) {
            write_real_element(12, expansion);
            w.expansion = expansion;
        }
        const std::array<float, 4> orientation{vx * s.height_factor / h, vy * s.height_factor / h, ux / u, uy / u};
        bool differs = false;
        for (std::size_t k = 0; k < 4; ++k) differs = differs || std::fabs(orientation[k] - w.orientation[k]) > 0.0001f;
        if (differs) {
            CGMELM(5, 16);
            for (const float c : orientation) CGMREA(c);
            CGMEND();
            w.orientation = orientation;
        }
        CGMOPT("ITXCOL", 6, s.colour);
        CGMOPT("ILANGC", 6, s.character_set);
        CGMOPT("IFONTC", 6, s.font);

        const int m = std::min(n, cgm_encoding() == kCgmClearText ? kLongestClearText : kLongestText);
        std::string chars(static_cast<std::size_t>(m), ' ');
        for (int i = 0; i < m; ++i) {
            const std::int32_t word = o.params[static_cast<std::size_t>(i / 2)];
            chars[static_cast<std::size_t>(i)] = static_cast<char>((i % 2 == 0 ? word >> 8 : word) & 0x7F);
        }
        cgm_make_room(m + 12);
        CGMELM(4, 4);
        CGMPNT(s.cx, s.cy);
        CGMENM(1, "FINAL", 5);
        CGMSTR(chars, m);
        CGMEND();
    }
    s.cx = s.p5x, s.cy = s.p5y;
    s.pending = 1;
}

// --- Fills -----------------------------------------------------------------------------------------

// Pattern table entry INDEX: NX x NY cells follow through pattern_cells.
void begin_pattern_table(CgmState& s, int index, int nx, int ny) {
    CGMELM(5, 32);
    if (cgm_encoding() == kCgmBinary) CGMLEN(8 + 2 * nx * ny);
    CGMIN1(index);
    CGMIN1(nx);
    CGMIN1(ny);
    CGMIN1(0);
    if (cgm_encoding() == kCgmCharacter) CGMIN1(0);
    s.pattern_cells_left = nx * ny;
}

// Up to the cells the table still takes of CELLS, eight at a time; colour
// indices above 255 become 1.
void pattern_cells(CgmState& s, std::span<const std::int32_t> cells) {
    const int n = std::min(static_cast<int>(cells.size()), s.pattern_cells_left);
    std::array<int, 8> eight{};
    for (int first = 0; first < n; first += 8) {
        const int m = std::min(8, n - first);
        for (int k = 0; k < m; ++k) {
            const int c = cells[static_cast<std::size_t>(first + k)];
            eight[static_cast<std::size_t>(k)] = c >= 0 && c <= 255 ? c : 1;
            if (s.collecting > 0) s.user_cells[static_cast<std::size_t>(s.collecting - 1)].push_back(eight[static_cast<std::size_t>(k)]);
        }
        CGMINT(eight, m);
    }
    s.pattern_cells_left -= n;
}

void end_pattern_table(CgmState& s) {
    // A definition that stopped short is completed with colour 0, so that the
    // element holds the cells its size declares.
    std::array<std::int32_t, 8> zeros{};
    while (s.pattern_cells_left > 0) pattern_cells(s, std::span<const std::int32_t>(zeros.data(), std::min<std::size_t>(8, static_cast<std::size_t>(s.pattern_cells_left))));
    CGMEND();
    s.collecting = 0;
}

// Pattern table entry R + 8 in the colours of pair Q: bitmap R (bitmap R -
// 12 with the colours exchanged above 12), a set bit colour B, a clear bit A.
void define_shading(CgmState& s, int r, int q, int b, int a) {
    const std::size_t slot = static_cast<std::size_t>(r - 1);
    if (s.slot_pairs[slot] == q) return;
    const bool exchanged = r > 12;
    const std::array<int, 8>& bitmap = kBitmaps[static_cast<std::size_t>(exchanged ? r - 13 : r - 1)];
    const int set = exchanged ? a : b, clear = exchanged ? b : a;
    std::array<std::int32_t, 64> cells{};
    for (std::size_t row = 0; row < 8; ++row) {
        for (std::size_t column = 0; column < 8; ++column)
            cells[8 * row + column] = ((bitmap[row] >> (7 - column)) & 1) != 0 ? set : clear;
    }
    write_pending_polyline(s);
    begin_pattern_table(s, r + 8, 8, 8);
    pattern_cells(s, cells);
    end_pattern_table(s);
    s.slot_pairs[slot] = q;
}

void begin_fill(CgmState& s, int argument) {
    write_pending_polyline(s);
    int style = 1;  // hollow
    int hatch = 0, pattern = 0;
    if (argument == 1) {
        style = 2;
    } else if (argument >= 3) {
        const int code = argument >= 128 ? argument + 128 * s.bank : argument;
        if (s.fill_mode == 1) {
            if (code >= 128) style = 4, hatch = code - 127;
        } else if (code <= 10) {
            // A user pattern never defined has no size: a PATTERN SIZE of zero
            // is refused or misdrawn by readers, so it is filled hollow, as a
            // fill code that names no pattern is.
            const std::array<int, 2>& size = s.pattern_sizes[static_cast<std::size_t>(code - 3)];
            if (size[0] > 0 && size[1] > 0) {
                style = 3;
                pattern = code - 2;
                s.pattern_width = size[0], s.pattern_height = size[1];
            }
        } else if (code >= 128) {
            int k = code - 128;
            if (k > 671) k = 0;
            const int q = k / 24 + 1, r = k % 24 + 1;
            // q numbers the pairs (b, a), b from 1 to 7 and a below b: q = b (b - 1) / 2 + a + 1.
            int b = 1;
            while (b * (b + 1) / 2 < q) ++b;
            const int a = q - 1 - b * (b - 1) / 2;
            define_shading(s, r, q, b, a);
            style = 3;
            pattern = r + 8;
            s.pattern_width = 8, s.pattern_height = 8;
        }
    }
    if (style == 4) CGMOPT("IHTCH", 5, hatch);
    if (style == 3) {
        if (s.pattern_width != s.written.pattern_width || s.pattern_height != s.written.pattern_height)
            CGMOPT("IPSIZ", 5, 0);
        CGMOPT("IPATT", 5, pattern);
    }
    CGMOPT("IFAIS", 5, style);
    if (style != 3) CGMOPT("IFACI", 5, s.colour);
    s.polygon = true;
    s.points = 0;
}

void end_fill(CgmState& s) {
    if (s.points > 0) {
        CGMELM(4, 7);
        cgm_point_list(s.px, s.py, s.points);
        CGMEND();
    }
    s.polygon = false;
    s.points = 0;
    s.pending = 2;
}

// --- Colours, patterns and pixel rows ----------------------------------------------------------------

void colour_table(CgmState& s, const GraphicsOrderBlock& o) {
    const int first = o.params[0];
    if (first < 0 || first > 255) return;
    const int count = std::min({(o.length - 2) / 3, 256 - first, 39});
    if (count <= 0) return;
    for (int k = 0; k < count; ++k) {
        for (std::size_t c = 0; c < 3; ++c)
            s.colours[static_cast<std::size_t>(first + k)][c] =
                std::clamp(static_cast<int>(o.params[static_cast<std::size_t>(1 + 3 * k) + c]), 0, 255);
    }
    write_pending_polyline(s);
    write_colour_table(s, first, count);
    s.colours_high = std::max(s.colours_high, first + count - 1);
}

// The opening of every picture body. A reader that keeps colours of its own
// in place of the metafile's defaults would draw in those: each picture sets
// its colour table (the presets and every entry set since the open) and its
// line, text and fill colours, and its line width (LibreOffice draws lines
// of the default width so thin that its pictures lose them). The user
// patterns defined so far follow.
void restore_tables(CgmState& s) {
    write_colour_table(s, 0, std::max(s.colours_high + 1, static_cast<int>(kPresetColours.size())));
    write_real_element(3, s.written.line_width);
    write_integer_element(4, s.written.line_colour);
    write_integer_element(14, s.written.text_colour);
    write_integer_element(23, s.written.fill_colour);
    for (int i = 1; i <= 8; ++i) {
        const std::vector<int>& cells = s.user_cells[static_cast<std::size_t>(i - 1)];
        const std::array<int, 2>& size = s.pattern_sizes[static_cast<std::size_t>(i - 1)];
        if (cells.empty() || static_cast<int>(cells.size()) != size[0] * size[1]) continue;
        const std::vector<std::int32_t> words(cells.begin(), cells.end());
        begin_pattern_table(s, i, size[0], size[1]);
        pattern_cells(s, words);
        end_pattern_table(s);
    }
}

void pattern_definition(CgmState& s, const GraphicsOrderBlock& o) {
    const int first = o.params[0];
    const int index_byte = static_cast<std::int8_t>(first & 0xFF);
    // Only bytes 3 to 10 name one of the eight user patterns.
    if (index_byte < 3 || index_byte > 10) return;
    if (!s.pattern_continues) {
        const int nx = o.params[1], ny = o.params[2];
        s.pattern_skipped = nx < 1 || ny < 1 || nx > kMostPatternCells || ny > kMostPatternCells ||
                            nx * ny > kMostPatternCells;
        if (!s.pattern_skipped) {
            write_pending_polyline(s);
            const int i = index_byte - 2;
            s.pattern_sizes[static_cast<std::size_t>(i - 1)] = {nx, ny};
            begin_pattern_table(s, i, nx, ny);
            s.user_cells[static_cast<std::size_t>(i - 1)].clear();
            s.collecting = i;
        }
    }
    const int m = std::clamp(o.length - 4, 0, static_cast<int>(o.params.size()) - 3);
    if (!s.pattern_skipped) pattern_cells(s, std::span<const std::int32_t>(o.params.data() + 3, static_cast<std::size_t>(m)));
    s.pattern_continues = first >= 256;
    if (!s.pattern_continues && !s.pattern_skipped) end_pattern_table(s);
}

void pixel_row(CgmState& s, const GraphicsOrderBlock& o) {
    const int m = std::min(o.length - 3, static_cast<int>(o.params.size()) - 2);
    if (m <= 0) return;
    write_pending_polyline(s);
    const float px = static_cast<float>(o.params[0]) * s.ux, py = static_cast<float>(o.params[1]) * s.uy;
    const float qx = px + static_cast<float>(m) * s.ux, qy = py - s.uy;
    CGMELM(4, 9);
    if (cgm_encoding() == kCgmBinary) CGMLEN(32 + 2 * m);
    CGMPNT(px, py);
    CGMPNT(qx, qy);
    CGMPNT(qx, py);
    CGMIN1(m);
    CGMIN1(1);
    CGMIN1(0);
    CGMIN1(cgm_encoding() == kCgmBinary ? 1 : 0);
    std::array<int, 8> eight{};
    for (int first = 0; first < m; first += 8) {
        const int n = std::min(8, m - first);
        for (int k = 0; k < n; ++k) {
            const int c = o.params[static_cast<std::size_t>(2 + first + k)];
            eight[static_cast<std::size_t>(k)] = c >= 0 && c <= 255 ? c : 1;
        }
        CGMINT(eight, n);
    }
    CGMEND();
}

// --- Orders -----------------------------------------------------------------------------------------

void order(CgmState& s, const GraphicsOrderBlock& o) {
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
    // Kernel pictures begin no CGM picture: a begin and an end alone put
    // nothing on a page.
    if (s.picture_pending && cls != 10 && !(cls == 8 && sub == 4)) begin_picture(s);
    // A pattern definition said to go on in the next order ends when another
    // order comes instead: no element may fall inside its table.
    if (s.pattern_continues && !(cls == 11 && sub == 2)) {
        if (!s.pattern_skipped) end_pattern_table(s);
        s.pattern_continues = false;
    }
    switch (cls) {
    case 4:
        if (sub == 7) {
            s.width_factor = o.real_param(1);
            s.height_factor = o.real_param(2);
        } else if (s.transform.take(o, sub) != FrameOrder::other) {
            s.transform.compute(s.w0, s.w0);
        }
        break;
    case 5: point_order(s, o, sub); break;
    case 7:
        if (sub == 1) text(s, o, std::min(argument, 2 * static_cast<int>(o.params.size())));
        break;
    case 8:
        if (sub == 1) {
            s.program_line_type = argument;
            s.line_type = argument <= 6 ? kLineTypes[static_cast<std::size_t>(argument)] : -argument;
        } else if (sub == 2) {
            s.line_width = argument <= 128 ? static_cast<float>(argument) / 128.0f
                                           : static_cast<float>(argument - 127) / 16.0f + 1.0f;
        } else if (sub == 4) {
            clear_device(s, argument);
        } else if (sub == 11) {
            if (argument == 0) {
                if (s.polygon) end_fill(s);
            } else {
                if (s.polygon) end_fill(s);
                begin_fill(s, argument);
            }
        } else if (sub == 12) {
            s.character_set = argument;
        } else if (sub == 13) {
            s.font = argument + 1;
        }
        break;
    case 10:
        if (order_identifier(o.word) >= 1) {
            s.transform.compute(s.w0, s.w0);
            s.program_line_type = 1;
            s.line_type = 1;
            s.colour = 1;
            s.line_width = 1.0f;
        } else {
            write_pending_polyline(s);
            CGMOUT();
        }
        break;
    case 11:
        if (sub == 0) {
            const int c = o.params[0];
            s.colour = c >= 0 && c <= 255 ? c : 1;
        } else if (sub == 1) {
            colour_table(s, o);
        } else if (sub == 2) {
            pattern_definition(s, o);
        } else if (sub == 6) {
            pixel_row(s, o);
        }
        break;
    case 12:
        if (sub == 1) {
            s.fill_mode = argument % 4 == 1 ? 1 : 0;
            s.bank = argument / 4;
        } else if (sub == 2) {
            s.line_width = std::max(static_cast<float>(argument) * 0.1f, 0.1f);
        }
        break;
    default: break;
    }
}

// --- Control codes --------------------------------------------------------------------------------

void open_device(CgmState& s, GraphicsOrderBlock& o) {
    s = CgmState{};
    s.px.assign(kPolygonPoints, 0.0f);
    s.py.assign(kPolygonPoints, 0.0f);
    // The descriptor or unit HCPOPN hands over; without one the variant.
    const int option = o.control_param(7);
    const int output = option >= 1 ? option : std::max(1, o.control_param(1) & 0xFF);
    s.language = o.control_param(3) & 0xFF;
    s.character_set = s.language;
    s.metric = o.control_param(8) >= 1;
    s.encoding = o.control_param(9);
    if (s.encoding < kCgmCharacter || s.encoding > kCgmClearText) s.encoding = kCgmCharacter;
    s.nx = o.control_param(10) > 0 ? o.control_param(10) : 512;
    s.ny = o.control_param(10) <= 0 ? 512 : (o.control_param(11) > 0 ? o.control_param(11) : s.nx);
    const int width = o.control_param(12), height = o.control_param(13);
    s.vdc_extent = width >= 0 && height >= 0;
    const float unit = s.metric ? 1.0f : 0.01f;
    s.width = width == 0 ? (s.metric ? 27.0f : 1.42f) : static_cast<float>(std::abs(width)) * unit;
    s.height = height == 0 ? (s.metric ? 19.0f : 1.0f) : static_cast<float>(std::abs(height)) * unit;
    s.w0 = std::min(s.width, s.height);
    s.ux = s.w0 / static_cast<float>(s.nx);
    s.uy = s.w0 / static_cast<float>(s.ny);
    for (std::size_t k = 0; k < kPresetColours.size(); ++k) s.colours[k] = kPresetColours[k];
    if (o.control_param(14) != 0) std::swap(s.colours[0], s.colours[1]);
    s.transform.compute(s.w0, s.w0);
    o.control_param(4) = 0;
    o.control_param(5) = 0;
    o.control_param(6) = 1067;

    cgm_start(s.encoding, output);
    s.writing = true;
    write_header(s);
    begin_picture(s);
}

void inquire(const CgmState& s, GraphicsOrderBlock& o) {
    const std::array<int, 24> words{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 33, 1, 1, 4, 0, 255, 1, 2, 8, 0, 1, 0};
    const std::array<float, 7> reals{s.width / s.w0,
                                     s.height / s.w0,
                                     10000.0f,
                                     s.metric ? s.w0 / 100.0f : s.w0,
                                     1.0f / (static_cast<float>(s.nx) + 0.1f),
                                     10.0f,
                                     1.0f / (static_cast<float>(s.ny) + 0.1f)};
    answer_device_data(o, words, reals);
}

void control(CgmState& s, GraphicsOrderBlock& o) {
    switch (o.control & 0x3F) {
    case 0: open_device(s, o); break;
    case 1: inquire(s, o); break;
    case 3: o.control_param(1) = 0; break;
    case 7:
        if (s.writing && !s.pattern_continues) write_pending_polyline(s);
        break;
    default: break;
    }
}

}  // namespace

void DRVCGM(int& FUNCTION) {
    GraphicsOrderBlock& o = GORDER();
    if (FUNCTION == 2 && state.writing) order(state, o);
    else if (FUNCTION == 4) control(state, o);
}

}  // namespace vantel
