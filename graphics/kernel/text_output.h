// Internal to the graphics kernel: the text routine behind CHARC, CHARA and
// the number routines, the stroke fonts, the number formatters and the arc
// routines behind CIRD3.
//
// A text is scanned in chunks of at most 80 characters (escape sequences,
// NUL runs, case, upper half); each chunk is drawn either as strokes of the
// kernel's own fonts through the line pipeline (SWTEXT), so that it is
// transformed and clipped like lines, or as one text order in the device's
// own characters (HWTEXT), clipped by whole characters. Both leave the
// current position at the chunk's end.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vantel {

// Scan states of TXTSCN.
enum TextScanState : int {
    kScanFull = 1,       // the buffer is full, more to come
    kScanEnd = 2,        // end of the text
    kScanReturn = 3,     // carriage return
    kScanNewLine = 4,    // new line
    kScanStopped = 6,    // stopped by an error
};

// Text forms: 2 codes one per word, 3 a character text, 5 a formatted number
// (its escape characters are text).
inline constexpr int kFormCodes = 2;
inline constexpr int kFormText = 3;
inline constexpr int kFormNumber = 5;

// --- Text output ----------------------------------------------------------------------------------
// Draws a text at the current position with the current attributes.
void TXTOUT(std::span<const int> CODES, int COUNT, std::string_view TEXT, int LENGTH, int FORM);
// Fills the text buffer from POSITION (in/out); CASE (in/out) 1 letters as
// they are, 0 small letters. Returns the scan state.
int TXTSCN(std::span<const int> CODES, int COUNT, std::string_view TEXT, int LENGTH, int FORM, int& CASE,
           int& POSITION);
// Measures a text: WIDTH the widest line, LINES the number of lines. Returns
// the last scan state (6 when the text stopped on an error).
int TXTEXT(std::span<const int> CODES, int COUNT, std::string_view TEXT, int LENGTH, int FORM, float& WIDTH,
           int& LINES);
// The chunk advance and up vector, and with clipping on the chunk box's
// visibility (0 inside, 1 partly, 4 outside).
void TXTBOX(int& VISIBILITY);
// Draws the text buffer as one chunk in stroke characters, or in the device's own.
void SWTEXT();
void HWTEXT();
// Moves the current position by the point under work (absolute for relative
// kind 0, else a displacement) and sends it with the current pen code.
void MOVPEN();
// Sends the point under work as a displacement; the current position stays.
void MOVREL();
// Sends a text order: COUNT codes packed two per word, the first in the high byte.
void TXTORD(int CLASS, int SUBCLASS, std::span<const int> CODES, int COUNT);

// --- Stroke fonts ----------------------------------------------------------------------------------
// The points of one character's stroke program in the simple font, one at a
// time, on the font's grid (x 0 to 4 across, y 0 to 6 up, -1 to -5 below the
// baseline), each with its pen: a draw to it or a move. SET is the national
// variant set (1 to 11; any other value means 2). Codes outside 32 to 255 are
// drawn as the blank.
class SimpleGlyph {
public:
    SimpleGlyph(int CODE, int SET);
    // The next point; false at the glyph's end.
    bool next(int& X, int& Y, bool& DRAW);

private:
    std::array<int, 10> stack_{};  // return points of the program's calls
    int depth_ = 0;
    int at_ = 0;  // the next byte of the program
    int x_ = 0;
    int y_ = 0;
};
// Strokes one character of the simple font from the current position.
void STKCHR(int CODE);
// One glyph of the current proportional font: its advance (user units), and
// with MODE 0 its points relative to the character origin with their pens (1
// draw, 0 move), at most the size of the arrays.
void PROPGL(int CODE, int MODE, std::span<float> XS, std::span<float> YS, std::span<int> PENS, int& COUNT,
            float& ADVANCE);
// The width of the text buffer in the current font.
void PROPWD(float& WIDTH);
// Draws the text buffer in the current proportional font.
void PROPDR();

// --- Numbers as text --------------------------------------------------------------------------------
// N in BASE (2 to 16) right-justified in FIELD (its first WIDTH characters
// blank-filled): the leading blanks, -1 when filled with "*", -2 for a bad base.
int IFMTXT(int N, int BASE, std::string& FIELD, int WIDTH);
// X in FORMAT "F", "E" or "e" with DECIMALS: the leading blanks, -1 when filled with "*".
int RFMTXT(float X, char FORMAT, int DECIMALS, std::string& FIELD, int WIDTH);

// --- Arcs ----------------------------------------------------------------------------------------------
// The arc from the current position around C through the plane of P (both
// relative to the current position) over ANGLE radians.
void CIRCOR(std::span<const float, 3> C, std::span<const float, 3> P, float ANGLE, int PEN);
// The arc of RADIUS over ANGLE in the circle frame.
void ARCCOR(float ANGLE, float RADIUS, int PEN);
// Visibility of the arc's bounding polygon (0 inside, 1 partly, 4 outside).
int ARCBOX(float ANGLE, float RADIUS);
// Draws the arc as chords.
void ARCGEN(float ANGLE, float RADIUS, int VISIBILITY);

}  // namespace vantel
