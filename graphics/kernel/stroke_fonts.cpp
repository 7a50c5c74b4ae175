// The kernel's stroke fonts: the simple font (byte programs on a 4 x 6 grid)
// and the seven proportional fonts (stroke words on a 21-unit grid), how a
// character is found in them, and how its strokes become relative moves and
// draws of the line pipeline. The glyphs themselves are in stroke_font_data.cpp.
//
// Every table lookup is held inside its table: codes are folded into the
// font's range first, a start or call outside the stroke data ends the
// glyph, and a program that would call deeper than the call stack ends too.
#include <algorithm>
#include <array>
#include <cstddef>

#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/stroke_font_data.h"
#include "graphics/kernel/text_output.h"

namespace vantel {

namespace {

constexpr int kCallDepth = 10;    // return points of a stroke program
constexpr int kVariantSets = 11;  // character sets with national variants
constexpr int kPositions = 12;    // variant positions of each set
constexpr float kDesignHeight = 21.0f;  // design units from the baseline to the top
constexpr int kBaseline = 11;
constexpr int kGlyphPoints = 256;  // points one proportional glyph may have

// Header of a proportional font.
struct ProportionalFont {
    int first_glyph;  // from 1, in the glyph tables
    int glyphs;
    int group;        // national variant group, 0 none
    int last_code;
};
constexpr std::array<ProportionalFont, 7> kFonts{{
    {1, 192, 1, 255},
    {193, 192, 2, 255},
    {385, 192, 3, 255},
    {577, 192, 4, 255},
    {769, 96, 0, 127},
    {865, 162, 0, 241},
    {1027, 97, 0, 127},
}};

// The national variant set the stroke fonts use (1 to 11; others mean 2).
int variant_set() {
    const int set = GKSTAT().char_set;
    return set >= 1 && set <= kVariantSets ? set : 2;
}

// The variant table entry of position K (1..12) in set SET of TABLE's GROUP (from 1).
template <std::size_t N>
int variant(const std::array<std::int16_t, N>& table, int group, int k) {
    const std::size_t i = static_cast<std::size_t>(((group - 1) * kVariantSets + variant_set() - 1) * kPositions +
                                                   std::clamp(k, 1, kPositions) - 1);
    return i < N ? table[i] : 0;
}

// Byte A (from 0) of the simple font's stroke data; 0 (end) outside it.
int simple_byte(int a) {
    if (a < 0 || a >= 2 * static_cast<int>(kSimpleStrokes.size())) return 0;
    const int word = kSimpleStrokes[static_cast<std::size_t>(a / 2)];
    return a % 2 == 0 ? word >> 8 : word & 255;
}

// A coordinate of the simple font: 0 to 10 as is, 11 to 15 as -1 to -5.
int grid_value(int m) { return m <= 10 ? m : 10 - m; }

// The offset of the glyph point (X, Y), in user units from the character
// origin, after shear and rotation.
std::array<float, 2> glyph_offset(float x, float y) {
    const GraphicsKernelState& k = GKSTAT();
    const float xs = x + k.shear * y;
    return {xs * k.rotation_cos - y * k.rotation_sin, xs * k.rotation_sin + y * k.rotation_cos};
}

// A relative move or draw by (DX, DY) through the line pipeline.
void stroke_to(float dx, float dy, int pen) {
    GraphicsKernelState& k = GKSTAT();
    k.point = {dx, dy, 0.0f, 0.0f};
    k.pen = pen;
    k.relative = 1;
    MOVREL();
}

// Word I (from 1) of font F's stroke words; 0 (end) outside the font.
int font_word(int f, int i) {
    const int base = kProportionalWordBase[static_cast<std::size_t>(f - 1)];
    const int next = f < 7 ? kProportionalWordBase[static_cast<std::size_t>(f)]
                           : static_cast<int>(kProportionalStrokes.size()) + 1;
    if (i < 1 || base + i - 1 >= next) return 0;
    return kProportionalStrokes[static_cast<std::size_t>(base + i - 2)];
}

}  // namespace

SimpleGlyph::SimpleGlyph(int CODE, int SET) {
    const int code = CODE >= 32 && CODE <= 255 ? CODE : 32;
    const int set = SET >= 1 && SET <= kVariantSets ? SET : 2;
    at_ = kSimpleCharacters[static_cast<std::size_t>(code)];
    if (at_ < 0) at_ = kSimpleVariants[static_cast<std::size_t>((set - 1) * kPositions - at_ - 1)];
}

bool SimpleGlyph::next(int& X, int& Y, bool& DRAW) {
    for (;;) {
        const int b = simple_byte(at_);
        if (b < 32) {
            if (depth_ == 0) return false;
            at_ = stack_[static_cast<std::size_t>(--depth_)];
            continue;
        }
        if (b >= 128) {
            if (depth_ == static_cast<int>(stack_.size())) return false;
            stack_[static_cast<std::size_t>(depth_++)] = at_ + 2;
            at_ = (b & 15) * 256 + simple_byte(at_ + 1);
            continue;
        }
        const int m = b & 15;
        if (b < 64) {
            x_ = grid_value(m);
            at_ += 1;
        } else if (b < 96) {
            y_ = grid_value(m);
            at_ += 1;
        } else {
            y_ = grid_value(m);
            x_ = grid_value(simple_byte(at_ + 1) & 15);
            at_ += 2;
        }
        X = x_;
        Y = y_;
        DRAW = (b & 16) != 0;
        return true;
    }
}

void STKCHR(int CODE) {
    GraphicsKernelState& k = GKSTAT();
    const float x_unit = k.glyph_width * k.char_width / 4.0f;
    const float y_unit = k.glyph_height * k.char_height / 6.0f;
    SimpleGlyph glyph(CODE, variant_set());
    std::array<float, 2> previous{};
    int x = 0, y = 0;
    bool draw = false;
    while (glyph.next(x, y, draw)) {
        const std::array<float, 2> p = glyph_offset(static_cast<float>(x) * x_unit, static_cast<float>(y) * y_unit);
        stroke_to(p[0] - previous[0], p[1] - previous[1], draw ? 1 : 0);
        previous = p;
    }
    k.stroke_end_x = previous[0];
    k.stroke_end_y = previous[1];
}

void PROPGL(int CODE, int MODE, std::span<float> XS, std::span<float> YS, std::span<int> PENS, int& COUNT,
            float& ADVANCE) {
    const GraphicsKernelState& k = GKSTAT();
    COUNT = 0;
    const int f = std::clamp(k.software_font, 1, 7);
    const ProportionalFont& font = kFonts[static_cast<std::size_t>(f - 1)];
    const float x_scale = k.char_width * k.glyph_width / kDesignHeight / 0.7f;
    const float y_scale = k.char_height * k.glyph_height / kDesignHeight;

    int glyph = 1;
    if (CODE >= 32 && CODE <= font.last_code) {
        const int upper = f == 6 ? 176 : 128;
        glyph = CODE < upper ? CODE - 31 : CODE - (f == 6 ? 79 : 63);
        if (glyph > font.glyphs) glyph = 1;
    }
    const std::size_t g = static_cast<std::size_t>(font.first_glyph + glyph - 2);
    int start = kProportionalStarts[g];
    int units = kProportionalAdvances[g];
    if (start < 0) start = variant(kProportionalVariantStarts, font.group, -start);
    if (units < 0) units = variant(kProportionalVariantAdvances, font.group, -units);

    int x_offset = -10;
    if (k.proportional != 0) {
        ADVANCE = static_cast<float>(units) * k.char_width / kDesignHeight;
    } else {
        ADVANCE = k.char_width;
        x_offset = (21 - units) / 2 - 10;
    }
    if (MODE == 1) return;

    const int room = static_cast<int>(std::min({XS.size(), YS.size(), PENS.size()}));
    std::array<int, kCallDepth> stack{};
    int depth = 0;
    int i = start;
    while (COUNT < room) {
        const int word = font_word(f, i);
        const int op = word >> 12;
        if (op == 0) {
            if (depth == 0) break;
            i = stack[static_cast<std::size_t>(--depth)];
            continue;
        }
        if (op == 1) {
            if (depth == kCallDepth) break;
            stack[static_cast<std::size_t>(depth++)] = i + 1;
            i = word & 4095;
            continue;
        }
        const float x = static_cast<float>(((word >> 6) & 63) + x_offset) * x_scale;
        const float y = static_cast<float>((word & 63) - kBaseline) * y_scale;
        const std::array<float, 2> p = glyph_offset(x, y);
        const std::size_t n = static_cast<std::size_t>(COUNT++);
        XS[n] = p[0];
        YS[n] = p[1];
        PENS[n] = op == 2 ? 1 : 0;
        ++i;
    }
}

void PROPWD(float& WIDTH) {
    const GraphicsKernelState& k = GKSTAT();
    if (k.software_font == 0 || k.proportional == 0) {
        WIDTH = static_cast<float>(k.text_count) * k.char_width;
        return;
    }
    WIDTH = 0.0f;
    for (int i = 0; i < k.text_count; ++i) {
        int count = 0;
        float advance = 0.0f;
        PROPGL(k.text_codes[static_cast<std::size_t>(i)], 1, {}, {}, {}, count, advance);
        WIDTH += advance;
    }
}

void PROPDR() {
    GraphicsKernelState& k = GKSTAT();
    std::array<float, kGlyphPoints> xs{};
    std::array<float, kGlyphPoints> ys{};
    std::array<int, kGlyphPoints> pens{};
    for (int i = 0; i < k.text_count; ++i) {
        int count = 0;
        float advance = 0.0f;
        PROPGL(k.text_codes[static_cast<std::size_t>(i)], 0, xs, ys, pens, count, advance);
        float px = 0.0f;
        float py = 0.0f;
        for (std::size_t p = 0; p < static_cast<std::size_t>(count); ++p) {
            stroke_to(xs[p] - px, ys[p] - py, pens[p]);
            px = xs[p];
            py = ys[p];
        }
        stroke_to(advance * k.rotation_cos - px, advance * k.rotation_sin - py, 0);
    }
    k.position[0] += k.chunk_advance[0];
    k.position[1] += k.chunk_advance[1];
}

}  // namespace vantel
