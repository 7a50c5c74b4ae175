// The CGM element writers in the character, binary and clear-text encodings,
// and the clear-text element names.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "graphics/drivers/plotfiles/cgm_internal.h"
#include "graphics/drivers/plotfiles/plot_output.h"
#include "platform/fortran_format.h"
#include "platform/units.h"

namespace vantel {

namespace {

constexpr int kBufferSize = 320;
// The buffer is written out before an item is added once it holds more.
constexpr int kWriteOutAbove = 288;
// The longest long-form length, and the most points one partition holds.
constexpr int kLongestPartition = 32767;
constexpr int kPartitionPoints = 4095;

struct CgmWriter {
    int encoding = kCgmBinary;
    PlotOutput out;
    int unit = 0;

    // Binary: the buffer position of the current element's four header
    // bytes, the parameter bytes written since, and whether its length has
    // been declared.
    bool element_open = false;
    int header = 0;
    int written = 0;
    bool declared = false;
    // The metafile defaults replacement, whose parameters are the elements
    // written between its begin and its end.
    bool defaults_open = false;
    int defaults_header = 0;
    bool defaults_begun = false;  // character encoding: the next 1/12 is the end
};

CgmWriter writer;

// --- Clear-text element names ----------------------------------------------------------------------

constexpr std::array<std::string_view, 5> kDelimiters{"Beg_MF", "End_MF", "BegPic", "BegPicBody", "EndPic"};
constexpr std::array<std::string_view, 15> kDescriptors{
    "MF_Version", "MF_Desc",   "VDC_Type",         "INTEGER_Prec", "REAL_Prec",
    "INDEX_Prec", "ColrPrec",  "ColrIndexPrec",    "MaxColrIndex", "ColrValueExt",
    "MF_ElemList", "BegMF_Defaults ;", "FontList", "CharSetList",  "CharCoding"};
constexpr std::array<std::string_view, 7> kPictureDescriptors{"ScaleMode",      "ColrMode", "LineWidthMode",
                                                              "MarkerSizeMode", "EdgeWidthMode", "VDC_Ext",
                                                              "BackColr"};
constexpr std::array<std::string_view, 6> kControls{"VDC_IntegerPrec", "VDC_RealPrec", "AUX_Colr",
                                                    "Transparency",    "ClipRect",     "Clip"};
constexpr std::array<std::string_view, 19> kPrimitives{
    "Line",     "DisjtLine", "Marker", "Text",   "RestrText",   "ApndText", "Polygon",
    "PolygonSet", "CellArray", "GDP",  "Rect",   "Circle",      "Arc3pt",   "Arc3ptClose",
    "ArcCtr",   "ArcCtrClose", "Ellipse", "EllipArc", "EllipArcClose"};
constexpr std::array<std::string_view, 35> kAttributes{
    "LineIndex",  "LineType",     "LineWidth",    "LineColr",   "MarkerIndex",     "MarkerType",
    "MarkerSize", "MarkerColr",   "TextIndex",    "TextFontIndex", "TextPrec",     "CharExpan",
    "CharSpace",  "TextColr",     "CharHeight",   "CharOri",    "TextPath",        "TextAlign",
    "CharSetIndex", "AltCharSetIndex", "FillIndex", "IntStyle", "FillColr",        "HatchIndex",
    "PatIndex",   "EdgeIndex",    "EdgeType",     "EdgeWidth",  "EdgeColr",        "EdgeVis",
    "FillRefPt",  "PatTable",     "PatSize",      "ColrTable",  "ASF"};
constexpr std::array<std::string_view, 1> kEscapes{"ESCAPE"};
constexpr std::array<std::string_view, 2> kExternals{"Message", "ApplData"};

std::string_view element_name(int cls, int id) {
    const auto pick = [id](auto& names) -> std::string_view {
        return id >= 1 && id <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id - 1)] : "";
    };
    switch (cls) {
    case 0: return pick(kDelimiters);
    case 1: return pick(kDescriptors);
    case 2: return pick(kPictureDescriptors);
    case 3: return pick(kControls);
    case 4: return pick(kPrimitives);
    case 5: return pick(kAttributes);
    case 6: return pick(kEscapes);
    case 7: return pick(kExternals);
    default: return "";
    }
}

void record(std::string_view line) { write_line(writer.unit, line); }

// --- Bytes -------------------------------------------------------------------------------------------

// Before an item: the buffer is written out when it holds more than 288
// bytes, unless the header of an element still waits for its length.
void before_item() {
    CgmWriter& w = writer;
    if (w.out.count() <= kWriteOutAbove || w.defaults_open) return;
    if (w.encoding == kCgmBinary && w.element_open && !w.declared) return;
    w.out.hand_over();
}

void byte(int b) {
    writer.out.put(b & 0xFF);
    ++writer.written;
}

void word16(int v) {
    byte(v >> 8);
    byte(v);
}

// The basic integer format: the magnitude in 5-bit groups, most significant
// first, with a leading group 0 when the first exceeds the 4 bits the sign
// leaves it; continuation (32) on every byte but the last.
void basic_integer(long long value) {
    unsigned long long m = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::array<int, 16> groups{};
    int n = 0;
    do {
        groups[static_cast<std::size_t>(n++)] = static_cast<int>(m & 31);
        m >>= 5;
    } while (m != 0);
    if (groups[static_cast<std::size_t>(n - 1)] > 15) groups[static_cast<std::size_t>(n++)] = 0;
    for (int k = n - 1; k >= 0; --k) {
        int b = 64 + groups[static_cast<std::size_t>(k)];
        if (k == n - 1 && value < 0) b += 16;
        if (k > 0) b += 32;
        byte(b);
    }
}

// A real in units of 1/65536, rounded to the nearest.
long long fixed_units(float value) { return std::llround(static_cast<double>(value) * 65536.0); }

void binary_real(float value) {
    // The whole part must fit 16 bits: larger magnitudes are held at the limit.
    const long long v = std::clamp(fixed_units(value), -32768LL * 65536LL, 32768LL * 65536LL - 1);
    const long long whole = v >= 0 ? v / 65536 : -((-v + 65535) / 65536);
    word16(static_cast<int>(whole));
    word16(static_cast<int>(v - whole * 65536));
}

// Sets the four header bytes of the current binary element for N parameter
// bytes; MORE marks a long form whose partition is followed by another.
void declare(int n, bool more) {
    CgmWriter& w = writer;
    const int h = w.header;
    const int first = w.out.at(h), second = w.out.at(h + 1);
    if (n <= 30 && !more) {
        w.out.at(h) = 0;
        w.out.at(h + 1) = 0;
        w.out.at(h + 2) = first;
        w.out.at(h + 3) = second | n;
    } else {
        w.out.at(h + 1) = second | 31;
        w.out.at(h + 2) = ((more ? 0x8000 : 0) | n) >> 8;
        w.out.at(h + 3) = n & 0xFF;
    }
    w.declared = true;
}

// The four reserved header bytes of element CLASS/ID, at the buffer's end.
void reserve_header(int cls, int id) {
    CgmWriter& w = writer;
    w.header = w.out.count();
    w.out.put((4096 * cls + 32 * id) / 256);
    w.out.put((id % 8) * 32);
    w.out.put(0);
    w.out.put(0);
    w.written = 0;
    w.declared = false;
    w.element_open = true;
}

// Two-byte opcodes of the character encoding (first byte F, second byte E).
void character_opcode(int cls, int id) {
    CgmWriter& w = writer;
    int f = 48 + cls, e = id + 31;
    switch (cls) {
    case 1:
        if (id == 12) {
            e = w.defaults_begun ? 44 : 43;
            w.defaults_begun = !w.defaults_begun;
        } else if (id > 12) {
            e = id + 32;
        }
        break;
    case 4:
        if (id <= 11) {
            byte(id + 31);
            return;
        }
        f = 52, e = id + 20;
        break;
    case 5:
        if (id <= 8) f = 53, e = id + 31;
        else if (id <= 20) f = 53, e = id + 39;
        else if (id <= 33) f = 54, e = id + 11;
        else f = 54, e = id + 14;
        break;
    case 6: f = 55, e = id < 0 ? 48 : id + 31; break;
    case 7: f = 55, e = id + 32; break;
    default: break;
    }
    byte(f);
    byte(e);
    if (cls == 0 && id == 1) {
        byte(27);
        byte(92);
    }
}

std::string clear_real(float value) {
    std::string text = format_F(value, 11, 5);
    // A value that needs more than eleven columns is written in the width it needs.
    if (text.find('*') != std::string::npos) text = format_F(value, 0, 5);
    return text;
}

}  // namespace

// --- Start ----------------------------------------------------------------------------------------

void cgm_start(int encoding, int output) {
    writer = CgmWriter{};
    writer.encoding = encoding;
    writer.unit = output;
    writer.out.start(output, kBufferSize);
}

int cgm_encoding() { return writer.encoding; }

// --- Elements --------------------------------------------------------------------------------------

void CGMELM(int CLASS, int ID) {
    CgmWriter& w = writer;
    if (w.encoding == kCgmClearText) {
        if (CLASS == 1 && ID == 12 && w.defaults_begun) {
            record(" EndMF_Defaults");
            w.defaults_begun = false;
            return;
        }
        if (CLASS == 1 && ID == 12) w.defaults_begun = true;
        std::string line(1, ' ');
        line += element_name(CLASS, ID);
        record(line);
        return;
    }
    if (w.encoding == kCgmCharacter) {
        before_item();
        character_opcode(CLASS, ID);
        return;
    }
    if (CLASS == 1 && ID == 12) {
        if (!w.defaults_open) {
            w.element_open = false;
            w.out.hand_over();
            reserve_header(CLASS, ID);
            w.defaults_header = w.header;
            w.defaults_open = true;
        } else {
            // The elements written since its begin are its parameters.
            w.defaults_open = false;
            w.header = w.defaults_header;
            w.written = w.out.count() - w.header - 4;
            w.declared = false;
            w.element_open = true;
        }
        return;
    }
    w.element_open = false;
    before_item();
    reserve_header(CLASS, ID);
}

void CGMLEN(int N) {
    if (writer.encoding == kCgmBinary && writer.element_open) declare(N, false);
}

void CGMEND() {
    CgmWriter& w = writer;
    if (w.encoding == kCgmClearText) {
        record(" ;");
        return;
    }
    if (w.encoding == kCgmCharacter) {
        byte(10);
        return;
    }
    if (!w.element_open) return;
    if (!w.declared) declare(w.written, false);
    if (w.written % 2 != 0) byte(0);
    w.element_open = false;
}

void CGMOUT() {
    if (writer.encoding == kCgmClearText) flush_unit(writer.unit);
    else writer.out.write_out();
}

// --- Parameters ------------------------------------------------------------------------------------------

void CGMINT(std::span<const int> VALUES, int N) {
    const int n = std::clamp(N, 0, static_cast<int>(VALUES.size()));
    if (writer.encoding == kCgmClearText) {
        if (n == 1) {
            record("    " + format_I(VALUES[0], 6));
            return;
        }
        for (int first = 0; first < n; first += 8) {
            std::string line = "  ";
            for (int k = first; k < std::min(n, first + 8); ++k) line += "  " + format_I(VALUES[static_cast<std::size_t>(k)], 6);
            record(line);
        }
        return;
    }
    for (int k = 0; k < n; ++k) {
        before_item();
        const int v = VALUES[static_cast<std::size_t>(k)];
        if (writer.encoding == kCgmCharacter) basic_integer(v);
        else word16(v);
    }
}

void CGMIN1(int VALUE) {
    const std::array<int, 1> value{VALUE};
    CGMINT(value, 1);
}

void CGMENM(int VALUE, std::string_view WORD, int LENGTH) {
    if (writer.encoding == kCgmClearText) {
        record("    " + std::string(WORD.substr(0, static_cast<std::size_t>(std::max(0, LENGTH)))));
        return;
    }
    CGMIN1(VALUE);
}

void CGMREA(float VALUE) {
    if (writer.encoding == kCgmClearText) {
        record("    " + clear_real(VALUE));
        return;
    }
    before_item();
    if (writer.encoding == kCgmCharacter) basic_integer(fixed_units(VALUE));
    else binary_real(VALUE);
}

void CGMPNT(float X, float Y) {
    if (writer.encoding == kCgmClearText) {
        record("    (" + clear_real(X) + "," + clear_real(Y) + ")");
        return;
    }
    CGMREA(X);
    CGMREA(Y);
}

void CGMRGB(int RED, int GREEN, int BLUE) {
    const int r = std::clamp(RED, 0, 255), g = std::clamp(GREEN, 0, 255), b = std::clamp(BLUE, 0, 255);
    if (writer.encoding == kCgmClearText) {
        record("    " + format_I(r, 3) + "," + format_I(g, 3) + "," + format_I(b, 3));
        return;
    }
    before_item();
    if (writer.encoding == kCgmBinary) {
        byte(r);
        byte(g);
        byte(b);
        return;
    }
    // Bits 7 and 6 of red, green and blue interleaved first, then 5 and 4, ...
    for (int shift = 6; shift >= 0; shift -= 2) {
        const int hi = ((r >> (shift + 1)) & 1) << 5 | ((g >> (shift + 1)) & 1) << 4 | ((b >> (shift + 1)) & 1) << 3;
        const int lo = ((r >> shift) & 1) << 2 | ((g >> shift) & 1) << 1 | ((b >> shift) & 1);
        byte(64 + (hi | lo));
    }
}

void CGMSTR(std::string_view TEXT, int LENGTH) {
    // A length byte of 255 would announce the long string form.
    const std::string_view text = TEXT.substr(0, static_cast<std::size_t>(std::clamp(LENGTH, 0, 254)));
    if (writer.encoding == kCgmClearText) {
        record("    \"" + std::string(text) + "\"");
        return;
    }
    before_item();
    if (writer.encoding == kCgmCharacter) {
        byte(27);
        byte('X');
    } else {
        byte(static_cast<int>(text.size()));
    }
    for (const char c : text) byte(static_cast<unsigned char>(c));
    if (writer.encoding == kCgmCharacter) {
        byte(27);
        byte(92);
    }
}

// --- Helpers of the driver --------------------------------------------------------------------------------

void cgm_point_list(std::span<const float> X, std::span<const float> Y, int N) {
    const int n = std::clamp(N, 0, static_cast<int>(std::min(X.size(), Y.size())));
    CgmWriter& w = writer;
    if (w.encoding == kCgmClearText) {
        for (int k = 0; k < n; ++k) CGMPNT(X[static_cast<std::size_t>(k)], Y[static_cast<std::size_t>(k)]);
        return;
    }
    if (w.encoding == kCgmCharacter) {
        long long px = 0, py = 0;
        for (int k = 0; k < n; ++k) {
            const long long x = fixed_units(X[static_cast<std::size_t>(k)]);
            const long long y = fixed_units(Y[static_cast<std::size_t>(k)]);
            before_item();
            basic_integer(x - px);
            basic_integer(y - py);
            px = x, py = y;
        }
        return;
    }
    int done = 0;
    do {
        const int part = std::min(n - done, kPartitionPoints);
        const bool more = done + part < n;
        if (done == 0) {
            declare(8 * part, more);
        } else {
            // A further partition: its length word alone.
            before_item();
            word16((more ? 0x8000 : 0) | 8 * part);
        }
        for (int k = done; k < done + part; ++k) {
            before_item();
            binary_real(X[static_cast<std::size_t>(k)]);
            binary_real(Y[static_cast<std::size_t>(k)]);
        }
        done += part;
    } while (done < n);
    static_assert(8 * kPartitionPoints <= kLongestPartition);
}

void cgm_scaling_factor(float FACTOR) {
    if (writer.encoding != kCgmBinary) {
        CGMREA(FACTOR);
        return;
    }
    before_item();
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(FACTOR);
    word16(static_cast<int>(bits >> 16));
    word16(static_cast<int>(bits & 0xFFFF));
}

void cgm_make_room(int N) {
    if (writer.encoding != kCgmClearText && writer.out.count() + N > kWriteOutAbove) writer.out.hand_over();
}

std::string cgm_unwritten() { return writer.out.unwritten(); }

}  // namespace vantel
