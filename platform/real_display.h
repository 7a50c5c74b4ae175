// The real display: at an X11 display (DISPLAY set and it opens) the
// top-level windows the screen driver makes are shown in real windows.
//
// The driver keeps drawing into the rasters of the virtual display
// (platform/virtual_display.h); a real window shows its window's client
// raster with the rasters of its child windows composited at their places,
// copied by software whenever the program waits for input or ends (see
// show_screen in platform/virtual_display.h) and when the window is exposed. When the real display takes input, what the user does in
// a real window becomes messages of the virtual display's queue, in the
// order it happened, none dropped while the program is busy:
//   buttons (left 1, right 2, middle 3)  LeftDown/Up, RightDown/Up, MiddleDown/Up
//                                        in the child window under the pointer,
//                                        the buttons held (and Shift) in wparam
//   pointer motion                       MouseMove, likewise
//   text and keys                        Char and KeyDown in the keyboard window
//   close box                            Close
// A real window has the size the program gives it and no other: its size
// hints say so, and a size forced on it all the same is taken back.
// Without input (a line-interface run) the real window only shows.
#pragma once

#include "platform/windows.h"

namespace vantel {

// --- The display -------------------------------------------------------------------------------
// True when DISPLAY names a display and it opens (tried once in a run).
bool real_display_open();
// Whether what the user does in the real windows is queued (false: show only).
void set_real_display_input(bool input);
bool real_display_input();
// The screen's size in pixels and millimetres; false when no real display is open.
bool real_screen_size(int& width, int& height, int& width_mm, int& height_mm);

// --- Windows ------------------------------------------------------------------------------------
// Shows top-level WINDOW in a real window of its title and client size (no
// effect without a real display).
void show_on_real_display(WindowHandle window);
// Drops the real window of a window that is destroyed.
void forget_real_window(WindowHandle window);
// Copies every real window's rasters to the screen.
void present_real_windows();
// The window the keys typed into WINDOW's real window go to (WINDOW itself
// until one is set); scripted keys go there too.
void set_keyboard_window(WindowHandle top_level, WindowHandle window);
WindowHandle keyboard_window(WindowHandle top_level);

// --- Events -------------------------------------------------------------------------------------
// Takes the display's pending events: exposed windows are shown again, the
// user's input is queued (with input on).
void pump_real_display();
// As pump_real_display, when the last take is some milliseconds old: for
// code that looks at the queue often.
void pump_real_display_now_and_then();
// For a wait for input that found the queue empty: with input on, waits
// until the user's next event is queued and returns true; false at once
// without a real window that takes input.
bool wait_real_display_event();
// Waits until descriptor FD can be read: shows the screen first
// (show_screen, also without a real display), then shows exposed windows
// and takes the display's events meanwhile; returns at once without a real
// display.
void wait_readable_with_display(int fd);

}  // namespace vantel
