// Text of the PostScript file driver: twenty PostScript fonts (seventeen
// re-encoded to ISO Latin-1, three outlines of others), the font matrix from
// the kernel's text frame, national replacements, and placement directly,
// as a continuation of the previous text, or justified.
#include <cmath>
#include <numbers>
#include <string_view>

#include "graphics/drivers/plotfiles/postscript_internal.h"

namespace vantel {

namespace {

// The size factor turns the character height into the vertical scale of the font matrix, and the
// width factor only enters the extra space added between characters. For an outline font the name
// is its own five-character definition name alone, as it is built from the base font.
struct PsFont {
    std::string_view name;  // as written to define or find the font
    float size;
    float width;
    int base;  // outline fonts: the font they outline, else -1
};

// The index is the font number. Fonts 0 to 17 are defined under that number and selected by it,
// while 18 and 19 are looked up by name. The outline entries 7, 15 and 16 refer to 4, 11 and 12,
// so inserting or moving an entry means changing these base numbers and the tests against 18.
constexpr std::array<PsFont, kPsFonts> kFonts{{
    {"/Courier /GfA ", 1.71526f, 0.87f, -1},
    {"/Helvetica /GfB ", 1.37174f, 0.80f, -1},
    {"/Times-Roman /GfC ", 1.51057f, 0.72f, -1},
    {"/Times-Italic /GfD ", 1.51515f, 0.72f, -1},
    {"/Helvetica-Bold /GfE ", 1.37174f, 0.80f, -1},
    {"/Bookman-Light /GfF ", 1.46843f, 0.89f, -1},
    {"/Times-Bold /GfG ", 1.46843f, 0.72f, -1},
    {"/GfH ", 1.37174f, 0.80f, 4},
    {"/AvantGarde-Book /GfI ", 1.35318f, 0.80f, -1},
    {"/NewCenturySchlbk-Roman /GfJ ", 1.38504f, 0.80f, -1},
    {"/Palatino-Roman /GfK ", 1.44092f, 0.72f, -1},
    {"/Bookman-Demi /GfL ", 1.46843f, 0.94f, -1},
    {"/AvantGarde-Demi /GfM ", 1.35318f, 0.80f, -1},
    {"/NewCenturySchlbk-Bold /GfN ", 1.38504f, 0.81f, -1},
    {"/Palatino-Bold /GfO ", 1.46413f, 0.72f, -1},
    {"/GfP ", 1.46843f, 0.94f, 11},
    {"/GfQ ", 1.35318f, 0.80f, 12},
    {"/ZapfChancery-MediumItalic /GfR ", 1.70358f, 0.63f, -1},
    {"/Symbol", 1.48588f, 0.71f, -1},
    {"/ZapfDingbats", 1.33511f, 1.15f, -1},
}};

// The twelve national positions and, per language 2-11, the ISO Latin-1 code
// (given in octal) written in their place; 0 replaces nothing.
constexpr std::array<int, 12> kNationalCodes{35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
constexpr std::array<std::array<int, 12>, 10> kNational{{
    {0, 0, 0, 0306, 0330, 0305, 0, 0, 0346, 0370, 0345, 0257},
    {0, 0244, 0, 0304, 0326, 0305, 0, 0, 0344, 0366, 0345, 0257},
    {0, 0, 0247, 0304, 0326, 0334, 0, 0, 0344, 0366, 0374, 0337},
    {0243, 0, 0340, 0260, 0347, 0247, 0, 0, 0351, 0371, 0350, 0250},
    {0243, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0257},
    {0243, 0, 0247, 0260, 0347, 0351, 0, 0371, 0340, 0362, 0350, 0354},
    {0243, 0, 0247, 0241, 0321, 0277, 0, 0, 0260, 0361, 0347, 0},
    {0, 0, 0247, 0303, 0307, 0325, 0, 0, 0343, 0347, 0365, 0260},
    {0247, 0, 0, 0306, 0330, 0305, 0, 0, 0346, 0370, 0345, 0},
    {0, 0244, 0311, 0304, 0326, 0305, 0334, 0351, 0344, 0366, 0345, 0374},
}};

// A result of 0 means that the code is kept, which also covers languages outside 2 to 11. For
// language 4 and code 91, the code is found at position 3, row 2 is read, and octal 0304 (196)
// comes back.
int national_replacement(int language, int code) {
    if (language < 2 || language > 11) return 0;
    for (std::size_t i = 0; i < kNationalCodes.size(); ++i) {
        if (kNationalCodes[i] == code) return kNational[static_cast<std::size_t>(language - 2)][i];
    }
    return 0;
}

// Two characters share a word, the first in bits 8 to 15 and the second in bits 0 to 7. The word
// 0x4142 gives 0x41 for an even index and 0x42 for the odd one after it.
int character(const std::int32_t* words, int i) {
    const std::int32_t w = words[i / 2];
    return i % 2 == 0 ? (w >> 8) & 0xFF : w & 0xFF;
}

// Defines font F on this page when it is not yet; true when it was defined now.
bool define_font(PostScriptState& s, int f) {
    if (s.font_defined[static_cast<std::size_t>(f)]) return false;
    const PsFont& font = kFonts[static_cast<std::size_t>(f)];
    // An outline font is made from its base, so the base has to be written first and marked as
    // defined, or a later text in the base font would define it again.
    if (font.base >= 0) {
        if (!s.font_defined[static_cast<std::size_t>(font.base)]) {
            ps_literal(s, kFonts[static_cast<std::size_t>(font.base)].name);
            ps_integer(s, font.base);
            ps_literal(s, "Cfont ");
            s.font_defined[static_cast<std::size_t>(font.base)] = true;
        }
        ps_literal(s, font.name.substr(0, 5));
        ps_integer(s, f);
        ps_integer(s, font.base);
        ps_literal(s, "MfO^");
    } else if (f < 18) {
        ps_literal(s, font.name);
        ps_integer(s, f);
        ps_literal(s, "Cfont^");
    }
    // Fonts 18 and 19 write no definition but are marked too. Their first use then counts as a
    // font change, which makes the caller select them.
    s.font_defined[static_cast<std::size_t>(f)] = true;
    return true;
}

void write_string(PostScriptState& s, const std::int32_t* words, int n, int f) {
    ps_break(s, 60 - n);
    s.out.put('(');
    for (int i = 0; i < n; ++i) {
        // In a PostScript string a backslash before a line end makes the interpreter skip both, so
        // a long text is split over lines without gaining characters.
        if (s.out.line() > 70) {
            s.out.put('\\');
            s.out.put('\n');
            s.out.set_line(0);
        }
        const int c = character(words, i);
        if (c > 128) {
            ps_octal(s, c);
            continue;
        }
        // The last two fonts carry symbols rather than Latin letters, so national letters are not
        // put in their place.
        const int replacement = f < 18 ? national_replacement(s.language, c) : 0;
        if (replacement != 0) {
            ps_octal(s, replacement);
            continue;
        }
        // Parentheses delimit the string and the backslash starts an escape, so all three need a
        // backslash of their own to be printed.
        if (c == '(' || c == ')' || c == '\\') s.out.put('\\');
        s.out.put(c);
    }
    s.out.put(')');
    s.out.put(' ');
    ps_break(s, 44);
}

}  // namespace

// The text runs from the current point to p5, with p9 marking the upward direction from the same
// start. N characters share that length equally. The font matrix is written only when it differs
// from the last one, then the string, then its placement.
void ps_text(PostScriptState& s, const std::int32_t* words, int n) {
    ps_flush(s);
    const int f = s.font;
    const bool defined_now = define_font(s, f);
    const bool font_changed = defined_now || f != s.text_font;
    const float j = s.justification;

    const float bx = s.p5x - s.cx, by = s.p5y - s.cy;
    const float ux = s.p9x - s.cx, uy = s.p9y - s.cy;
    const float length = std::sqrt(bx * bx + by * by);
    const float pitch = n > 0 ? length / static_cast<float>(n) : 0.0f;
    const float w = pitch * s.glyph_width;
    // The cross product of baseline and up vector. Divided by the length it gives the height at
    // right angles to the baseline, whatever the lean.
    const float area = bx * uy - by * ux;
    const float h = length > 0.0f ? area / length * s.glyph_height : 0.0f;
    // Passing both limits also means that length and area are not zero, which the divisions below
    // depend on. A smaller text writes no string but still moves the current point.
    if (n > 0 && w >= 1.0f && h >= 1.0f) {
        // Lean per unit of height: a baseline (100, 0) with an up vector (20, 50) gives 2000 /
        // 5000 = 0.4.
        const float shear = (ux * bx + uy * by) / area;
        float angle = std::atan2(by, bx) * 180.0f / std::numbers::pi_v<float>;
        if (angle < 0.0f) angle += 360.0f;
        if (angle > 359.995f) angle = 0.0f;

        const PsFont& font = kFonts[static_cast<std::size_t>(f)];
        // The comparison is with the values last written, not with those of the previous text, so
        // many small changes cannot add up unnoticed.
        if (font_changed || std::fabs(w - s.text_width) >= 0.1f || std::fabs(h - s.text_height) >= 0.1f ||
            std::fabs(shear - s.text_shear) >= 0.01f) {
            s.text_width = w, s.text_height = h, s.text_shear = shear;
            const float msx = w * font.size / 0.7f;
            const float msy = h * font.size;
            if (f >= 18) {
                ps_literal(s, font.name);
                ps_literal(s, " findfont ");
            }
            // The matrix holds only size and lean. The angle is handed over with the string, so a
            // turn alone needs no new font.
            s.out.put('[');
            ps_real(s, msx, 2);
            ps_literal(s, "0 ");
            ps_real(s, shear * msy, 2);
            ps_real(s, msy, 2);
            ps_literal(s, "0 0] ");
            if (f < 18) {
                ps_integer(s, f);
                ps_literal(s, "Sfont^");
            } else {
                ps_literal(s, "makefont setfont^");
            }
        }
        s.text_font = f;

        const bool spacing = std::fabs(s.glyph_width - 0.7f) > 0.01f;
        // Glyphs are spaced for a width of 0.7 of the pitch, and other widths need a correction.
        // With Courier, a pitch of 100 and a width of 0.5, it is 0.2 * 100 * 1.71526 * 0.87, about
        // 29.8. Wider glyphs make it negative.
        const float extra = (0.7f - s.glyph_width) * pitch * font.size * font.width;
        if (spacing) ps_real(s, extra, 2);
        write_string(s, words, n, f);

        // A continuation gets no coordinates, only the turn from the previous angle and that angle
        // itself.
        if (s.pending == 1 && j == 0.0f) {
            ps_real(s, angle - s.text_angle, 2);
            ps_real(s, s.text_angle, 2);
            ps_literal(s, spacing ? "Gax2^" : "Gtx2^");
        } else {
            ps_real(s, angle, 1);
            if (j == 0.0f) {
                ps_real(s, s.cx, 1);
                ps_real(s, s.cy, 1);
                ps_literal(s, spacing ? "GaX^" : "GtX^");
            } else {
                if (spacing) ps_real(s, static_cast<float>(n - 1) * extra, 1);
                ps_real(s, j, 2);
                // The blank after the last glyph does not count as text width. For ten characters
                // over 1000 units, w = 70 and j = 0.5, the result is 0.5 * 970 / 1000 = 0.485 of
                // the baseline.
                const float along = j * (length - pitch + w) / length;
                ps_real(s, s.cx + along * bx, 1);
                ps_real(s, s.cy + along * by, 1);
                ps_literal(s, spacing ? "GaxJ^" : "GtxJ^");
            }
        }
        ps_widen_box(s, s.p5x, s.p5y);
        ps_widen_box(s, s.p9x, s.p9y);
        ps_widen_box(s, s.p5x + ux, s.p5y + uy);
        s.text_angle = angle;
    }
    // Only a text without justification can be continued by the next one; after a justified text
    // the next gets its own position.
    s.pending = j == 0.0f ? 1 : 2;
    s.cx = s.p5x;
    s.cy = s.p5y;
}

}  // namespace vantel
