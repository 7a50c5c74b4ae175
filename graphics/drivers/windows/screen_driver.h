// The screen driver: device type 72, the program's graphics windows.
//
// The upper layer (six-letter routines) interprets the kernel's orders and
// control codes and keeps the device-independent view: up to 30 device
// windows with their kinds, parents and sizes, the mapping of the kernel's
// coordinates to pixels, the attributes, the polyline and polygon collectors
// and the input tools. The lower layer (gw_ routines) alone calls the window
// system (platform/windows.h and the virtual display behind it): it owns the
// window handles, each window's backing bitmap and metafile recording, the
// colour table, the font and the window procedure, and draws everything three
// times: into the window, its backing bitmap and its recording.
//
// Failures are not reported by the driver: it keeps a pending graphics error
// code that the kernel fetches with control code 67 (1001 no such window,
// 1011 window exists, 1051 window number outside 1 to 30, 1061 operation not
// for an adopted window, 1071 missing parent, 411 unknown input tool, 234 no
// display). At each end of picture and each release the windows are shown on
// the real display (platform/real_display.h) where there is one, and with
// VANTEL_SCREEN_DIR set every device window's client area is written there
// as window-NN.png. A wait for input that finds the queue empty takes the
// next event of the scripted input (platform/scripted_input.h) or, at a real
// display, waits for the user's; otherwise it ends without input.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/drivers/windows/drawing_core.h"

namespace vantel {

inline constexpr int kScreenWindows = 30;
inline constexpr int kHitPolygonPoints = 100;

// --- Upper layer: entry, orders and control codes -------------------------------------------
// DRVWSC (graphics/drivers/drivers.h) runs WSCORD for code 2 and WSCCTL for code 4.
void WSCORD();
void WSCCTL();
// Opens the display (control code 64).
void WSCOPN();
// Defaults of the upper layer.
void WSCDEF();
// Creates window N of KIND with PARENT from the kernel's device-window options.
void WSCCRE(int N, int KIND, int PARENT);
// Extent of window N (> 0), the screen (0) or an application window (-handle);
// MODE 1 asks a fresh size of a window that is not stale.
void WSCEXT(int N, int MODE, int& WIDTH, int& HEIGHT, int& X, int& Y);
// Makes the current window the active one for drawing.
void WSCSEL();
// Draws the polyline collector.
void WSCFLS();
// Device data answer, colour definitions, pixel arrays, text width.
void WSCINQ();
void WSCPAL();
void WSCPIX();
// A pixel array of any length from (X, Y) upwards-y device pixels, in rows of at most 200.
void screen_pixel_array(int X, int Y, std::span<const int> INDICES);
void WSCTXW();
// Input: wait (70), read tool data (72), write tool data (73).
void WSCLOC();
void WSCRTL();
void WSCWTL();

// --- Lower layer: windows ------------------------------------------------------------------
// Window data record of gw_create_window: hidden flag, background, x, y,
// width, height, backing mode, border flag.
struct ScreenWindowData {
    int hidden = 0;
    int background = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int backing = 0;
    int border = 0;
};
void gw_set_handles(int MAIN, int INSTANCE);
void gw_init_display(int COLOURS, int BACKGROUND, std::span<int, 5> ANSWER, int& STATUS);
void gw_create_window(int N, int KIND, int PARENT, const ScreenWindowData& DATA, const std::string& TITLE,
                      int TITLE_LENGTH, const std::string& SECOND, int SECOND_LENGTH);
void gw_window_op(int CODE, int N, int A, int B);
void gw_client_size(int MODE, int N, int STORE, int& WIDTH, int& HEIGHT, int& X, int& Y);
void gw_window_handle(int N, int& HANDLE);
void gw_select_window(int N);
void gw_clear_window(int N);
void gw_begin_metafile(int WINDOW, int& METAFILE, const std::string& FILE);
void gw_restart_metafile(int N, int& METAFILE);
std::intptr_t gw_window_proc(int WINDOW, int MESSAGE, std::intptr_t WPARAM, std::intptr_t LPARAM);

// --- Lower layer: drawing --------------------------------------------------------------------
void gw_polyline(std::span<const int> X, std::span<const int> Y, int N, std::span<const int, 3> ATTRIBUTES);
void gw_fill_polygon(std::span<const int> X, std::span<const int> Y, int N, int COLOUR, int FILL);
void gw_polygon(int CONTEXT, std::span<const int> X, std::span<const int> Y, int N, int BRUSH, int PEN);
// Text record: x, y, colour index, font index, height, slant flag, justification * 1000.
int gw_text(std::span<const int> CHARS, int N, std::span<const int, 7> RECORD, int ESCAPEMENT, int DRAW,
            int& WIDTH);
void gw_set_colours(int FIRST, std::span<const int> RGB, int N);
void gw_pixel_row(int X, int Y, std::span<const int> COLOURS, int N);
void gw_blit_bitmap(int CONTEXT, int BITMAP, int X, int Y);
void gw_init_font();
void gw_release_font();

// --- Lower layer: input ------------------------------------------------------------------------
// Flags: anchor given, report moves, report presses. Result: value, class, modifiers, press.
void gw_track_input(int ECHO, std::span<const int, 3> FLAGS, std::span<const float, 2> START,
                    std::span<const int> WINDOWS, int COUNT, int& X, int& Y, int& X0, int& Y0,
                    std::span<int, 4> RESULT, int& WINDOW);
void gw_peek_input(int& X, int& Y, int& WINDOW, int BUTTON_KIND, int& BUTTON_STATE);
void gw_set_cursor(int N, int SHAPE);
void gw_set_band_points(std::span<const int> X, std::span<const int> Y, int N);
void gw_scroll_control(int TOOL, std::span<const int> PARAMS, int& STATUS);
void gw_beep();
// Marks the windows as changed: the next show writes them.
void gw_pictures_changed();
// The show routine of the screen (platform/virtual_display.h), run when the
// program waits for input and when it ends: draws the lines still collected
// and, when the windows changed since the last show, presents them on the
// real display (at one) and writes each device window's client area as
// window-NN.png into VANTEL_SCREEN_DIR.
void gw_show_pictures();
// The close-events flag of the lower layer.
void gw_set_close_events(int FLAG);

// --- Test hooks ----------------------------------------------------------------------------------
// The lower-layer drawing calls, kept while spying: the routine's name and its integers
// (gw_polyline: the points x, y in turn; gw_text: its start x, y and the character
// codes; gw_pixel_row: x, y, n).
struct SpiedCall {
    std::string routine;
    std::vector<int> ints;
};
void spy_screen_lower_layer(bool on);
const std::vector<SpiedCall>& spied_screen_calls();
// The handle of device window N (0 when none) and its backing-store surface.
int screen_window_handle(int N);
int screen_backing_surface(int N);
int screen_window_state(int N);

}  // namespace vantel
