// Internal to the PostScript file driver: its state record and the output
// helpers shared by the driver, its prolog and page structure, and its text.
//
// Coordinates are device units of 1/300 inch from the lower left corner of
// the drawing area. In every literal text "^" is a conditional line end: a
// line feed only when the current output line is not empty.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/drivers/plotfiles/plot_output.h"

namespace vantel {

inline constexpr int kPsPathPoints = 100;
inline constexpr int kPsPatternSlots = 5;
inline constexpr int kPsPatternCells = 1024;
inline constexpr int kPsFonts = 20;

struct PsUserPattern {
    int width = 0;
    int height = 0;
    int cells = 0;  // values stored so far
    std::array<int, kPsPatternCells> values{};
    bool sent = false;
    bool collecting = false;  // a definition continues in the next order
};

struct PostScriptState {
    PlotOutput out;

    // Modes from the open.
    bool colour = false;
    bool showpage = true;
    bool rotated = false;
    int paper = 0;
    float pixel_scale = 2.0f;
    int left_margin = 20;
    int bottom_margin = 25;
    int width = 0;   // usable width W and height H in points
    int height = 0;
    float w0 = 0.0f;
    int language = 2;
    std::array<float, 6> inquiry{};

    // Transformation.
    PlotTransform transform;

    // Points and the path.
    float cx = 0.0f, cy = 0.0f;  // current point
    float p5x = 0.0f, p5y = 0.0f, p9x = 0.0f, p9y = 0.0f;
    std::array<float, kPsPathPoints> px{}, py{};
    int points = 0;
    int kind = -1;  // -1 none, 0 new stroke, 1 continued, 2 continued after a move, 10/11 fill
    int segments = 0;
    float last_x = 0.0f, last_y = 0.0f;  // last point written
    bool open_path = false;
    int pending = 0;  // 0 pen at the last point, 1 after left-aligned text, 2 move pending

    // Attributes.
    int colour_index = 1, colour_written = -1;
    int line_type = 1, line_type_written = 999;
    float pattern_scale = 1.0f, pattern_scale_written = -1.0f;
    float line_width = 1.5f, line_width_written = -1.0f;
    float base_width = 1.5f;
    int cap = 0, join = 0;
    float miter = 2.613f;
    float glyph_width = 0.0f, glyph_height = 0.0f;
    float justification = 0.0f;
    int font = 0;
    int fill_style = 0;
    int fill_bank = 0;
    float fill_min_x = 0.0f, fill_min_y = 0.0f, fill_max_x = 0.0f, fill_max_y = 0.0f;

    // Colour table: red, green, blue of each entry (grey weights are derived).
    int shading_patterns = 24;

    // User patterns and pixel rows.
    std::array<PsUserPattern, kPsPatternSlots> patterns{};
    bool pixel_rows = false;
    int pixel_bytes = 0;

    // Bounding box of the file (device units) and pages.
    float box_min_x = 0.0f, box_min_y = 0.0f, box_max_x = 0.0f, box_max_y = 0.0f;
    int pages = 0;
    // A page has ended and the next one is not yet written: its start goes
    // out with the first order that writes to it, so that the end of the file
    // right after a page end adds no empty page.
    bool page_pending = false;

    // Text.
    std::array<bool, kPsFonts> font_defined{};
    float text_width = 0.0f, text_height = 0.0f, text_shear = 0.0f;  // last font matrix
    int text_font = -1;
    float text_angle = 0.0f;
};

PostScriptState& postscript_state();
// Colour-table entries (red, green, blue); entries 16-255 live for the run.
std::array<std::array<int, 3>, 256>& postscript_colours();

// --- Output helpers -------------------------------------------------------------------------------
void ps_literal(PostScriptState& s, std::string_view text);
void ps_line_end(PostScriptState& s);
// A line end when the current line is longer than N characters.
inline void ps_break(PostScriptState& s, int n) {
    if (s.out.line() > n) ps_line_end(s);
}
void ps_integer(PostScriptState& s, long long value);
// An integer without the blank after it.
void ps_integer_bare(PostScriptState& s, long long value);
void ps_real(PostScriptState& s, double value, int decimals);
// A value given in tenths, written as ps_real writes it with one decimal.
void ps_tenths_any(PostScriptState& s, long tenths);
// The texts of the tenths 0 to 9999 as ps_tenths_any writes them, without
// the sign: the characters with the blank after them, and their count in the
// last byte.
inline constexpr int kPsSmallTenths = 10000;
using PsTenthsText = std::array<char, 8>;
extern const std::array<PsTenthsText, kPsSmallTenths> ps_small_tenths;

// TENTHS (of magnitude below 10000) as ps_tenths_any writes it, stored from
// TO on, which has room for 8 characters; the end of what was written. All
// candidate characters are stored and then counted, so that random
// displacements cost no mispredicted branches.
inline std::int32_t* ps_put_small_tenths(std::int32_t* to, long tenths) {
    std::int32_t* p = to;
    *p = '-';
    p += tenths < 0 ? 1 : 0;
    const PsTenthsText& text = ps_small_tenths[static_cast<std::size_t>(tenths < 0 ? -tenths : tenths)];
    for (std::size_t k = 0; k < 7; ++k) p[k] = static_cast<unsigned char>(text[k]);
    return p + text[7];
}

// ps_tenths_any, inline for the displacements of paths: two for every point.
inline void ps_tenths(PostScriptState& s, long tenths) {
    const unsigned long magnitude = tenths < 0 ? 0UL - static_cast<unsigned long>(tenths) : static_cast<unsigned long>(tenths);
    std::int32_t* const to = magnitude < 10000UL ? s.out.room(8) : nullptr;
    if (to == nullptr) {
        ps_tenths_any(s, tenths);
        return;
    }
    s.out.added(static_cast<int>(ps_put_small_tenths(to, tenths) - to));
}
void ps_hex(PostScriptState& s, int byte);
void ps_digit(PostScriptState& s, int value);
void ps_octal(PostScriptState& s, int code);

// --- Driver steps the Parts share -----------------------------------------------------------------
void ps_flush(PostScriptState& s);
void ps_widen_box(PostScriptState& s, float x, float y);

// --- Prolog and pages ---------------------------------------------------------------------------------
void ps_write_header_and_prolog(PostScriptState& s);
void ps_start_page(PostScriptState& s);
// Writes the start of the page that a page end left pending, if any.
inline void ps_begin_pending_page(PostScriptState& s) {
    if (s.page_pending) ps_start_page(s);
}
// Ends the page; ARGUMENT 255 ends the file with its trailer, any other
// leaves the next page pending (written with its first order). A page left
// pending at the end of the file is not written.
void ps_end_page(PostScriptState& s, int argument);

// --- Text -----------------------------------------------------------------------------------------
// The text of N characters packed two a word in WORDS.
void ps_text(PostScriptState& s, const std::int32_t* words, int n);

}  // namespace vantel
