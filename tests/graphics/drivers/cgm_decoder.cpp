/*
 * Turns metafile bytes or text in three encodings into lists of elements that describe() can
 * render as comparable strings. Binary headers give the length of their parameters, so that reader
 * jumps from header to header and calls itself for nested defaults. The character and clear-text
 * readers append an element when they meet its opcode or name and attach what follows to the last
 * one, which is why a parameter before any element is an error. The readers stop at the first
 * error and return what they had collected so far.
 */
#include "tests/graphics/drivers/cgm_decoder.h"

#include <array>
#include <string_view>

namespace vantel::testing_support {

namespace {

CgmElement element(int cls, int id) {
    CgmElement e;
    e.cls = cls;
    e.id = id;
    return e;
}

// Only 4/1 and 4/7 get a point count; the three readers share this test so that their counts
// agree.
bool counts_points(int cls, int id) { return cls == 4 && (id == 1 || id == 7); }

// Reads binary elements from BYTES[at, end) into OUT.
void read_binary(const std::string& bytes, std::size_t at, std::size_t end, std::vector<CgmElement>& out,
                 std::string& error) {
    // The step through unsigned char keeps bytes above 127 from turning negative before they are
    // shifted and joined.
    const auto u8 = [&bytes](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    while (at < end && error.empty()) {
        if (at + 2 > end) {
            error = "header cut at byte " + std::to_string(at);
            return;
        }
        // The header holds four bits of class, seven of id and five of length. For example 0x4038
        // gives class 4, id 1 and 24 parameter bytes.
        const unsigned word = u8(at) << 8 | u8(at + 1);
        at += 2;
        CgmElement e;
        e.cls = static_cast<int>(word >> 12);
        e.id = static_cast<int>((word >> 5) & 127);
        unsigned length = word & 31;
        bool more = false;
        // A length field of 31 is no length: it announces the long form, where length words follow
        // the header.
        if (length == 31) {
            do {
                if (at + 2 > end) {
                    error = "long form cut at byte " + std::to_string(at);
                    return;
                }
                const unsigned l = u8(at) << 8 | u8(at + 1);
                at += 2;
                // The top bit says that another partition follows, the other 15 bits give this
                // one's length. 5000 points take 40000 bytes, for example 32760 (word 0xFFF8) and
                // then 7240.
                more = (l & 0x8000) != 0;
                length = l & 0x7FFF;
                if (at + length > end) {
                    error = "parameters cut at byte " + std::to_string(at);
                    return;
                }
                e.bytes.insert(e.bytes.end(), bytes.begin() + static_cast<long>(at),
                               bytes.begin() + static_cast<long>(at + length));
                // Odd lengths are followed by a pad byte, which is skipped and not stored.
                at += length + (length % 2);
                ++e.partitions;
            } while (more);
        } else {
            if (at + length > end) {
                error = "parameters cut at byte " + std::to_string(at);
                return;
            }
            e.bytes.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
            at += length + (length % 2);
            e.partitions = 1;
        }
        if (e.cls == 0 && e.id == 0) continue;  // no-op
        // A point is two reals of four bytes, so 24 bytes make 3 points.
        if (counts_points(e.cls, e.id)) e.points = static_cast<int>(e.bytes.size() / 8);
        // The parameters of 1/12 are elements themselves. They are read from a copy, so byte
        // positions in their errors count from the start of that copy. The closing 1/12 is made
        // here and has no bytes, to match the separate end mark of the other encodings.
        if (e.cls == 1 && e.id == 12) {
            out.push_back(e);
            const std::string inner(e.bytes.begin(), e.bytes.end());
            read_binary(inner, 0, inner.size(), out, error);
            out.push_back(element(1, 12));
            continue;
        }
        out.push_back(e);
    }
}

// Maps a two-byte opcode to class and id. The second byte leaves gaps in some groups, hence the
// split offsets: after 53, byte 39 is id 8 and byte 48 is id 9. After 49, both 43 and 44 give id
// 12, the begin and end of the defaults, so later bytes shift by one and 46 is id 14.
bool character_opcode(int f, int e, int& cls, int& id) {
    switch (f) {
    case 48: cls = 0, id = e - 31; return true;
    case 49: cls = 1, id = e == 43 || e == 44 ? 12 : (e <= 42 ? e - 31 : e - 32); return true;
    case 50:
    case 51: cls = f - 48, id = e - 31; return true;
    case 52: cls = 4, id = e - 20; return true;
    case 53: cls = 5, id = e <= 39 ? e - 31 : e - 39; return true;
    case 54: cls = 5, id = e <= 44 ? e - 11 : e - 14; return true;
    case 55: cls = 7, id = e - 32; return true;
    default: return false;
    }
}

// The clear-text names of the element table, by class.
const std::array<std::vector<std::string_view>, 8>& clear_names() {
    // The list index is the class and the position plus one is the id, so the order of names must
    // not change. "BegMF_Defaults ;" includes its terminator because it stands on the same line.
    static const std::array<std::vector<std::string_view>, 8> names{
        std::vector<std::string_view>{"Beg_MF", "End_MF", "BegPic", "BegPicBody", "EndPic"},
        {"MF_Version", "MF_Desc", "VDC_Type", "INTEGER_Prec", "REAL_Prec", "INDEX_Prec", "ColrPrec",
         "ColrIndexPrec", "MaxColrIndex", "ColrValueExt", "MF_ElemList", "BegMF_Defaults ;", "FontList",
         "CharSetList", "CharCoding"},
        {"ScaleMode", "ColrMode", "LineWidthMode", "MarkerSizeMode", "EdgeWidthMode", "VDC_Ext", "BackColr"},
        {"VDC_IntegerPrec", "VDC_RealPrec", "AUX_Colr", "Transparency", "ClipRect", "Clip"},
        {"Line", "DisjtLine", "Marker", "Text", "RestrText", "ApndText", "Polygon", "PolygonSet", "CellArray",
         "GDP", "Rect", "Circle", "Arc3pt", "Arc3ptClose", "ArcCtr", "ArcCtrClose", "Ellipse", "EllipArc",
         "EllipArcClose"},
        {"LineIndex", "LineType", "LineWidth", "LineColr", "MarkerIndex", "MarkerType", "MarkerSize",
         "MarkerColr", "TextIndex", "TextFontIndex", "TextPrec", "CharExpan", "CharSpace", "TextColr",
         "CharHeight", "CharOri", "TextPath", "TextAlign", "CharSetIndex", "AltCharSetIndex", "FillIndex",
         "IntStyle", "FillColr", "HatchIndex", "PatIndex", "EdgeIndex", "EdgeType", "EdgeWidth", "EdgeColr",
         "EdgeVis", "FillRefPt", "PatTable", "PatSize", "ColrTable", "ASF"},
        {"ESCAPE"},
        {"Message", "ApplData"}};
    return names;
}

}  // namespace

std::vector<CgmElement> read_binary_cgm(const std::string& bytes, std::string& error) {
    std::vector<CgmElement> out;
    error.clear();
    read_binary(bytes, 0, bytes.size(), out, error);
    return out;
}

std::vector<CgmElement> read_character_cgm(const std::string& bytes, std::string& error) {
    std::vector<CgmElement> out;
    error.clear();
    const auto u8 = [&bytes](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    std::size_t at = 0;
    long long value = 0;
    bool negative = false, inside = false;
    while (at < bytes.size()) {
        const int b = u8(at++);
        if (b == 10 || b == 13) continue;
        if (b == 27) {
            // A terminator with no string before it is skipped; BEGIN METAFILE, for one, is
            // written with it.
            if (at < bytes.size() && bytes[at] == '\\') {
                ++at;
                continue;
            }
            if (at >= bytes.size() || bytes[at] != 'X') {
                error = "escape without X at byte " + std::to_string(at);
                return out;
            }
            // The string is taken whole up to its terminator, so its characters are never read as
            // opcodes or parameters.
            const std::size_t close = bytes.find("\x1b\\", at + 1);
            if (close == std::string::npos || out.empty()) {
                error = "string not closed at byte " + std::to_string(at);
                return out;
            }
            out.back().strings.push_back(bytes.substr(at + 1, close - at - 1));
            at = close + 2;
            continue;
        }
        if (b >= 64) {
            if (out.empty()) {
                error = "parameter before any opcode";
                return out;
            }
            // The first byte of an integer carries the sign in bit 16 and four value bits, later
            // bytes carry five. Bit 32 means more bytes follow: 99, 68 gives 3 * 32 + 4 = 100, and
            // 81 alone gives -1.
            if (!inside) {
                negative = (b & 16) != 0;
                value = b & 15;
                inside = true;
            } else {
                value = value * 32 + (b & 31);
            }
            if ((b & 32) == 0) {
                out.back().integers.push_back(negative ? -value : value);
                inside = false;
            }
            continue;
        }
        CgmElement e;
        // One-byte opcodes cover 4/1 to 4/16; for example 40 is 4/9.
        if (b >= 32 && b <= 47) {
            e.cls = 4;
            e.id = b - 31;
        } else if (at < bytes.size() && character_opcode(b, u8(at), e.cls, e.id)) {
            // The second byte is consumed only once the pair is recognised, so the error below can
            // name the first byte's position as at - 1.
            ++at;
        } else {
            error = "unknown byte " + std::to_string(b) + " at " + std::to_string(at - 1);
            return out;
        }
        out.push_back(e);
    }
    // Counting waits until the end because integers arrive after their element is stored. Two
    // integers make a point, whether they are a position or a displacement.
    for (CgmElement& e : out) {
        if (counts_points(e.cls, e.id)) e.points = static_cast<int>(e.integers.size() / 2);
    }
    return out;
}

std::vector<CgmElement> read_clear_text_cgm(const std::string& text, std::string& error) {
    std::vector<CgmElement> out;
    error.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // The terminator needs no action, since the next name starts a new element.
        if (line == " ;") continue;
        // Indentation separates the two kinds of line: element names have one leading blank,
        // values have more.
        if (line.rfind("    ", 0) == 0 || line.rfind("  ", 0) == 0) {
            if (out.empty()) {
                error = "value before any element: " + line;
                return out;
            }
            out.back().records.push_back(line);
            if (line.rfind("    (", 0) == 0) ++out.back().points;
            continue;
        }
        // Becomes a second 1/12, like the closing element the binary reader adds.
        if (line == " EndMF_Defaults") {
            out.push_back(element(1, 12));
            continue;
        }
        bool found = false;
        const std::string_view name = std::string_view(line).substr(1);
        for (std::size_t c = 0; c < clear_names().size() && !found; ++c) {
            for (std::size_t d = 0; d < clear_names()[c].size(); ++d) {
                if (clear_names()[c][d] == name) {
                    out.push_back(element(static_cast<int>(c), static_cast<int>(d + 1)));
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            error = "unknown record: " + line;
            return out;
        }
    }
    // Other elements also have lines that open with a parenthesis, such as the position of a text.
    // Their counts are reset so that the lists match those of the other encodings.
    for (CgmElement& e : out) {
        if (!counts_points(e.cls, e.id)) e.points = 0;
    }
    return out;
}

std::string describe(const std::vector<CgmElement>& elements) {
    std::string text;
    for (const CgmElement& e : elements) {
        text += std::to_string(e.cls) + "/" + std::to_string(e.id);
        // A count of zero is left out, and a blank follows every element: "4/1(3) 5/4 ".
        if (e.points > 0) text += "(" + std::to_string(e.points) + ")";
        text += " ";
    }
    return text;
}

int binary_integer(const CgmElement& e, std::size_t at) {
    // The failure value lies outside the 16-bit range, so it cannot be mistaken for a value read.
    if (at + 2 > e.bytes.size()) return -99999;
    // The cast to 16 bits restores the sign: bytes 255, 253 give -3.
    return static_cast<std::int16_t>(e.bytes[at] << 8 | e.bytes[at + 1]);
}

double binary_real(const CgmElement& e, std::size_t at) {
    if (at + 4 > e.bytes.size()) return -99999.0;
    const int whole = binary_integer(e, at);
    const unsigned fraction = static_cast<unsigned>(e.bytes[at + 2] << 8 | e.bytes[at + 3]);
    // The fraction is unsigned and always added, also to a negative whole part: bytes 255, 255,
    // 128, 0 give -1 + 32768 / 65536 = -0.5.
    return whole + fraction / 65536.0;
}

}  // namespace vantel::testing_support
