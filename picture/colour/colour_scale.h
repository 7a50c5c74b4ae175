// The colour scale and the legend: two small run-wide tables that turn
// numbers into colour numbers for coloured displays.
//
// The colour scale divides a value range into up to 19 equal bands, the
// first band at the top of the range, and gives each band a colour from a
// fixed selection that spreads few colours over the whole hue range; it
// colours load values and the values written along lines. The legend
// collects the colours an element display actually used (by key, by discrete
// value within a tolerance, or by value band) and draws a key of them at the
// right edge of the picture. A legend colours at most fifteen entries besides
// white; an entry without a colour gives no colour, and the caller keeps its own.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Colour scale ---------------------------------------------------------------------------
// N colours (cut into 1 to 19, also in the caller's variable) from the
// selection table, rows taken from red to white (IDIR not 0) or the reverse.
void NCOLSC(int& N, int IDIR);
// The band limits for the value A at the top of the scale and B at its bottom.
void CSCLIM(float A, float B);
// Selects the colour of the band the value X falls in.
void CSCCOL(float X);
// The number of colours and the order flag of the scale.
void colour_scale(int& N, int& IDIR);
// Colours 1..N of the scale's list := COLOURS(1..N) (N at most 19).
void put_colour_scale_colours(std::span<const int> COLOURS, int N);
// Colour K (1 to 19) of the scale's list, and upper limit K (1 to 18).
int colour_scale_colour(int K);
float colour_scale_limit(int K);
// The scale as at the start of the run.
void reset_colour_scale();

// --- Legend -----------------------------------------------------------------------------------
// Empties the legend and sets its kind (1 keys, 2 discrete values within
// TOL, 3 value bands) and the colours of its entries.
void CLRLEG(int KIND, float TOL);
// Entries 1..N take the names (8 characters) and keys.
void PUTLGK(std::span<const std::string> NAMES, std::span<const int> KEYS, int N);
// The legend's values: discrete values (kind 2) or band upper limits.
void PUTLEG(std::span<const float> VALUES, int N);
// The colour of the entry of KEY (a key legend adds an entry for a new key):
// C2 always receives it, C1 only when FLAG is 0; both untouched when there is none.
void LEGKEY(int KEY, int FLAG, int& C1, int& C2);
// The colour of the value X, as LEGKEY.
void LEGVAL(float X, int FLAG, int& C1, int& C2);
// Draws the used entries of the legend under TITLE (LENGTH characters):
// FORMAT 1 labels them with their names, 3 with their values.
void DRWLEG(std::string_view TITLE, int LENGTH, int FORMAT);
// Entry K (1-32) of the legend: its colour and whether it was used; the count of entries.
int legend_colour(int K);
bool legend_used(int K);
int legend_count();

// --- Depth ------------------------------------------------------------------------------------
// The depth of the model point P in the current viewport's view.
float PNTDEP(std::span<const float> P);

}  // namespace vantel
