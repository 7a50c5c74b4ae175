// The rows of the graphics window's button columns and menu: a button or a
// line of text in a row, a raised or sunk frame, and a separator between
// groups of rows. The toolbar, the button panel and the menu all draw with
// these, so that their buttons look alike.
//
// Every routine draws into the open picture of the current device window,
// whose window and viewport are its surface (0..width by 0..height in picture
// units, as DWIDAT reports them). Rows are counted from 1 down from the
// window's top edge, ROWH picture units each, the whole stack moved down by
// TOP. Colours are numbers of the picture module's colour table.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Row styles of DRWMNI ------------------------------------------------------------------------
// The style is one of the first four, plus style_keep_case to show the text
// as it is (not in initial capitals, hyphens kept) and plus style_dimmed to
// draw it in the dimmed text colour.
inline constexpr int style_default = 1;     // double raised frame, slanted text: the default choice
inline constexpr int style_button = 2;      // raised frame: an ordinary button
inline constexpr int style_pressed = 3;     // sunk frame: a button held down
inline constexpr int style_plain = 4;       // no frame: a heading or plain text
inline constexpr int style_keep_case = 10;
inline constexpr int style_dimmed = 32;

// --- Frame styles of DRWFRM ----------------------------------------------------------------------
inline constexpr int frame_raised = 1;
inline constexpr int frame_sunk = 2;
inline constexpr int frame_raised_filled = 3;
inline constexpr int frame_sunk_filled = 4;
inline constexpr int frame_filled = 5;

// --- Colours of the panels -------------------------------------------------------------------------
inline constexpr int panel_text_colour = 21;
inline constexpr int panel_dark_colour = 22;
inline constexpr int panel_background_colour = 23;
inline constexpr int panel_light_colour = 24;
// Height of the panels' and the command line's texts.
inline constexpr float panel_text_mm = 2.5f;

// --- Device windows -----------------------------------------------------------------------------
// The current device window's surface in picture units (as DWIDAT reports
// it) and the length of one picture unit in metres and of one device step.
struct WindowSurface {
    float width = 0.0f, height = 0.0f, metres = 0.0f, step_x = 0.0f, step_y = 0.0f;
};
WindowSurface window_surface();
// Selects device window W, clears it when CLEAR, and makes its whole surface
// the window and the viewport; its surface.
WindowSurface fit_device_window(int W, bool CLEAR);
// Begins retained picture NUMBER of the current device in place of the
// picture of that number drawn before, when it is still kept (a status text
// or a rubber line that each event draws again).
void begin_picture_anew(int NUMBER);

// --- Rows, frames and separators ------------------------------------------------------------------
// One row: a button box spanning row ROW (or, for ROW = -r, from the top of
// row r down to the window's bottom edge), framed by STYLE, with TEXT cut to
// 50 characters, shortened to 18 by abbreviating its words, and written from
// its left.
void DRWMNI(int ROW, std::string_view TEXT, int STYLE, float ROWH, float TOP);
// The rectangle X1..X2 by Y1..Y2 as a frame: styles 3, 4 and 5 fill it in
// COLFILL first; styles 1 and 3 draw the top and left edges in COLLIGHT and
// the bottom and right edges in COLDARK (raised), 2 and 4 the other way
// round (sunk); 5 draws no edges.
void DRWFRM(float X1, float X2, float Y1, float Y2, int STYLE, int COLFILL, int COLLIGHT, int COLDARK);
// Two lines across the window half a row below row ROW, dark over light;
// the rows that follow move down by five text heights (TOP grows).
void DRWSEP(int ROW, float ROWH, float& TOP);

// --- Texts ------------------------------------------------------------------------------------------
// TEXT without trailing blanks as the graphics library writes it literally:
// the module's escape character doubled, the end sequence appended.
std::string escaped_text(std::string_view TEXT);

}  // namespace vantel
