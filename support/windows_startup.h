// Window start-up: the main window, the program's message box and the screen
// helpers of the text windows.
//
// wistart takes the argument string apart, makes the main window (an anchor
// that shows nothing: below the visible desktop in an interactive run,
// minimised in a run with forced exit), stores its handle and the instance as
// the integer arguments HWND and HINST, and opens the message and print
// windows and stacks them in the lower left corner of the screen. A
// line-interface run sees the text of its text windows on standard output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/windows.h"

namespace vantel {

// --- Start-up -------------------------------------------------------------------------
// The window start-up; FLAG 1 asks for the minimised anchor and no text
// windows. 0 on success, non-zero when the main window cannot be made.
//
// The interface: -L (INTERFACE LINE) keeps the line interface. Any other
// run gets the graphics interface (the argument INTERFACE is made PICK) at a
// display that opens, or without one when VANTEL_SCREEN_INPUT names scripted
// input for the virtual display; with neither it runs the line interface
// (INTERFACE made LINE). The text windows echo to the terminal in both. In
// the line interface they are made even for a run minimised by FORCED-EXIT,
// since their echo is all the user sees.
int wistart(InstanceHandle INSTANCE, std::string_view PROGRAM, std::string_view ARGSTRING, int FLAG);
// The interface the arguments asked for ("LINE", "PICK", ...) as the last
// wistart found it, before the line interface was chosen in its place.
std::string asked_interface();
// Registers the main window class (once) and makes, shows and updates the
// main window; kNoWindow after a message box when the class cannot be registered.
WindowHandle Rummain(InstanceHandle INSTANCE, std::string_view PROGRAM, bool MINIMISED);
// Window procedure of the main window: posts the quit message when destroyed.
std::intptr_t wimainproc(WindowHandle WINDOW, WindowMessage MESSAGE, std::intptr_t WPARAM,
                         std::intptr_t LPARAM);

// --- Message box ---------------------------------------------------------------------
// Shows TEXT in a box captioned by KIND: 100 "Information", 101 "Warning",
// 102 "Error" (after a beep), 110 "Help", other kinds an empty caption.
void wimsgbox(int KIND, std::string_view TEXT);

// --- Screen helpers --------------------------------------------------------------------
// The desktop rectangle, or 0, 0, 1024, 768 when it cannot be read.
void GetScreenRect(WindowRect& RECT);
// Moves RECT so that its top left corner is at (X, Y), keeping its size.
void MoveRectTo(WindowRect& RECT, int X, int Y);
// Moves RECT into the desktop rectangle as far as its size allows.
void ClampRectToScreen(WindowRect& RECT);
// Moves RECT so that it is centred on OTHER.
void CentreRectOn(WindowRect& RECT, const WindowRect& OTHER);
// Records the instance handle for the text windows; GetInstance returns it.
void SetInstance(InstanceHandle INSTANCE);
InstanceHandle GetInstance();
// Places the text windows on the bottom edge of the desktop, one above the other.
void StackTextWindows();

}  // namespace vantel
