// The interactive graphics window switched on and off, and the device
// windows it is divided into.
//
// The graphics window is one top-level window of the graphics library (device
// window 1) holding six device windows, laid out by PWDSIZ each time the
// screen opens: the command line across the bottom (2), the square drawing
// window above it (3), the button column beside the drawing (4) with the
// toolbar (6) and the button panel (7) side by side in it, and the menu (5)
// taking the rest of the width. The name-list windows 8 and 9 are made when
// a list is shown. The first GRFWIN(1) defines the windows, opens the display
// and the buffer device and takes the library's two buffers; later calls only
// redraw and switch the interactive mode on again. GRFWIN(0) releases the
// display and hides the pick alternatives until the window is on again.
#pragma once

#include <array>
#include <string_view>

namespace vantel {

// --- Device window numbers -----------------------------------------------------------------------
inline constexpr int kGraphicsWindow = 1;
inline constexpr int kCommandLineWindow = 2;
inline constexpr int kDrawingWindow = 3;
inline constexpr int kButtonColumnWindow = 4;
inline constexpr int kMenuWindow = 5;
inline constexpr int kToolbarWindow = 6;
inline constexpr int kButtonPanelWindow = 7;
inline constexpr int kFirstNameListWindow = 8;
inline constexpr int kSecondNameListWindow = 9;

// --- On and off -------------------------------------------------------------------------------------
// ION 1 switches the interactive graphics window on, any other value off.
void GRFWIN(int ION);
// The command input's graphics switch: MODE 1 is GRFWIN(1), 2 is GRFWIN(0).
void CMDGRF(int MODE);

// --- Device windows ------------------------------------------------------------------------------
// Defines device window N (1-30): its container, the anchor it is placed
// against (0: the container's origin), the corners that meet (1 lower left,
// 2 lower right, 3 upper right, 4 upper left), its background colour, the
// unit of its sizes (1-3), the width and height rules (1 per cent of the
// free space, 2 the other dimension, 3 fixed) with their values, and the
// offsets. An anchor in another container stops the run with "PWDDEF".
void PWDDEF(int N, int CONTAINER, int ANCHOR, int SIDE1, int SIDE2, int COLOUR, int UNIT, int WRULE, int HRULE,
            int WIDTH, int HEIGHT, int XOFF, int YOFF);
// With DEVTYPE 72 (the screen): releases the device of the first slot that is
// open and current, forgets the device windows 2 on and leaves the slot
// current but not open. Any other DEVTYPE does nothing.
void RLSIDV(int DEVTYPE);

// --- Title ------------------------------------------------------------------------------------------
// Keeps the model's prefix and name (10 characters each); the graphics window
// is titled PREFIX, a blank and NAME when the screen opens.
void GWTITL(std::string_view PREFIX, std::string_view NAME);

// --- State the window's other parts read -------------------------------------------------------------
// 0 never set up, 1 set up, 2 set up with its command line and menu shown.
int graphics_window_state();
void put_graphics_window_state(int STATE);
// The number of the first menu item shown.
int first_menu_item();
void put_first_menu_item(int ITEM);
// The buffer group of the panels (0 before the set-up).
int panels_buffer();
// The input tools the event loop waits on, ended by -1.
std::array<int, 3> graphics_input_tools();
// The screen window geometry the set-up asks for (left, right, bottom, top, in
// per cent of the screen's height) by the command-line option WINDOW-SIZE.
std::array<int, 4> graphics_window_geometry();
// Brings the window's state back to the start: not set up.
void reset_graphics_window();

}  // namespace vantel
