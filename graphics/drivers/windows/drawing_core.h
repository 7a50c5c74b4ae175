// Internal to the Windows drivers: the drawing the screen driver and the
// printer driver share. Both map the kernel's coordinates to pixels the same
// way, gather lines into polylines of up to 200 points and polygon vertices
// into one polygon, lay out text and pixel arrays alike; they differ in the
// lower layer that draws (the screen's window, backing bitmap and recording,
// or the printer's page) and in what surrounds the drawing (windows, pages).
// Each driver keeps its own DrawingState and hands its lower layer in.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/virtual_display.h"

namespace vantel {

inline constexpr int kCollectorPoints = 200;
inline constexpr int kPolygonVertices = 10000;

// The lower-layer drawing routines of a driver (device pixels, y upward).
struct DrawingTargets {
    // The N points as one polyline; attributes: colour index, line style, width.
    void (*polyline)(std::span<const int> X, std::span<const int> Y, int N, std::span<const int, 3> ATTRIBUTES);
    // A filled polygon of colour index COLOUR in fill mode FILL.
    void (*fill_polygon)(std::span<const int> X, std::span<const int> Y, int N, int COLOUR, int FILL);
    // Draws (DRAW 1) or measures a string; record: x, y, colour index, font
    // index, height, slant flag, justification * 1000. Returns the width.
    int (*text)(std::span<const int> CHARS, int N, std::span<const int, 7> RECORD, int ESCAPEMENT, int DRAW,
                int& WIDTH);
    // A row of N pixels of colour indices from (X, Y).
    void (*pixel_row)(int X, int Y, std::span<const int> COLOURS, int N);
    // N colours (red, green, blue) from index FIRST on.
    void (*set_colours)(int FIRST, std::span<const int> RGB, int N);
};

struct DrawingState {
    int highest = 1;        // highest colour index
    int pattern_limit = 0;
    int char_set = 0;

    // --- Mapping ---
    std::array<float, 4> window{1.0f, 0.5f, 1.0f, 0.5f};    // x width, x centre, y width, y centre
    std::array<float, 4> viewport{1.0f, 0.5f, 1.0f, 0.5f};
    float xs = 1.0f, ys = 1.0f, xo = 0.5f, yo = 0.5f;
    int valid = 0;
    float act_unit = 1.0f;  // pixels of one unit of device coordinates
    int act_width = 0, act_height = 0;
    float width_units = 0.0f, height_units = 0.0f, unit_metres = 0.0f;

    // --- Positions and pen ---
    float x = 0.0f, y = 0.0f;
    float ax = 0.0f, ay = 0.0f;  // auxiliary point A: end of the text's baseline
    float bx = 0.0f, by = 0.0f;  // auxiliary point B: end of the text's up vector
    int pen = 2;                 // 0 polyline end, 1 end of a text, 2 moved
    int text_end_x = 0, text_end_y = 0;

    // --- Attributes ---
    int colour = 1;
    int style = 1;
    int line_width = 0;
    float char_width_factor = 1.0f;
    float char_height_factor = 1.0f;
    float justify = 0.0f;
    int font = 0;
    int pattern_base = 0;
    int picture = 0;

    // --- Collectors ---
    std::array<int, kCollectorPoints> cx{};
    std::array<int, kCollectorPoints> cy{};
    int count = 0;
    int c_colour = 1, c_style = 1, c_width = 0;
    std::vector<int> px, py;  // polygon vertices
    int fill = 0;             // 0 not collecting, 1 solid, else a pattern index
};

// The transformation from the window and viewport onto ACT_UNIT pixels.
void drawing_recompute(DrawingState& S);
// Draws the polyline collector and empties it; the pen is then moved.
void drawing_flush(DrawingState& S, const DrawingTargets& T);
// Update: ends a polygon being collected, else draws the polyline collector.
void drawing_update(DrawingState& S, const DrawingTargets& T);
// The order in the order block when it is one both drivers treat alike
// (classes 4, 5, 7, 11 and 12, class 8 subclasses 1, 11, 12 and 13); false
// for any other, which the driver handles itself.
bool drawing_order(DrawingState& S, const DrawingTargets& T);
// Text of CHARS from the current position with baseline (DX, DY) and up
// vector (UX, UY) in pixels: drawn when DRAW (the pen follows), else only
// measured. Returns the width in pixels.
int drawing_text(DrawingState& S, const DrawingTargets& T, std::vector<int> CHARS, float DX, float DY, float UX,
                 float UY, bool DRAW);
// The colour definition order (class 11 subclass 1) in the order block.
void drawing_define_colours(DrawingState& S, const DrawingTargets& T);
// The pixel array order (class 11 subclass 6) in the order block.
void drawing_pixel_order(DrawingState& S, const DrawingTargets& T);
// A pixel array of any length from (X, Y), in rows of at most 200.
void drawing_pixel_array(DrawingState& S, const DrawingTargets& T, int X, int Y, std::span<const int> INDICES);
// The integer words of the device data answer (control code 65), as many as
// control parameter word 1 asks: FIRST as words 1-16, then 1 for a
// two-colour device, the highest colour index, 0 or 2 for two colours or
// more, 2, 0, 0, 1, 4095, and then LAST.
void drawing_answer_words(const DrawingState& S, std::span<const int, 16> FIRST, std::span<const int> LAST);
// Its reals, as many as control parameter word 3 asks (at most 6).
void drawing_answer_reals(std::span<const float, 6> REALS);
// The text width answer of control code 74, with UNIT pixels to a unit.
void drawing_text_width(DrawingState& S, const DrawingTargets& T, float UNIT);

// --- Lower-layer helpers both drivers use ---------------------------------------------------
// Colour values of the indices -3 to 255, at [index + 3] (red in the low byte).
using ColourTable = std::array<std::uint32_t, 259>;
// The colour of INDEX (outside -3 to 255: index 1's).
Rgb drawing_colour(const ColourTable& TABLE, int INDEX);
// Entries FIRST to FIRST + N - 1 from the (red, green, blue) triples of RGB.
void drawing_set_colour_entries(ColourTable& TABLE, int FIRST, std::span<const int> RGB, int N);
// The face name of font index INDEX (0 to 15).
std::string drawing_font_face(int INDEX);
// The pen style of line style STYLE.
PenStyle drawing_pen_style(int STYLE);

// The font texts are drawn in, kept while texts keep its face, cell, slant
// and escapement.
struct DrawingFont {
    int handle = 0;
    int index = -1, cell = -1, slant = -1, escapement = -1;
};
// The start font: Courier New of height 15.
void drawing_init_font(DrawingFont& FONT);
// Forgets the font: the next text makes its own.
void drawing_release_font(DrawingFont& FONT);
// Lays out TEXT of text record RECORD (see DrawingTargets::text) at
// ESCAPEMENT tenths of a degree: FONT becomes the font of the record's face,
// cell and slant, WIDTH the text's width in pixels, and (X, ROW), the
// reference point in pixels (rows downward), becomes the top left of the
// text's cell, moved back along the baseline by the justification. On a
// page turned by 90 degrees (ROTATION 1 or -1) the baseline runs along ROW.
void drawing_place_text(DrawingFont& FONT, const std::string& TEXT, std::span<const int, 7> RECORD, int ESCAPEMENT,
                        int ROTATION, int& X, int& ROW, int& WIDTH);
// Copies the whole of bitmap BITMAP onto surface CONTEXT at (X, Y); nothing
// when CONTEXT is 0.
void drawing_blit(int CONTEXT, int BITMAP, int X, int Y);

}  // namespace vantel
