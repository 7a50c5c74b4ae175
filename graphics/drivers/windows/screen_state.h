// Internal to the screen driver: the state of its upper layer (window table,
// mapping, attributes, collectors, input tools) and of its lower layer
// (handles, backing stores, colours, font, events). Both are reset when the
// display is opened.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/drivers/windows/drawing_core.h"
#include "graphics/drivers/windows/screen_driver.h"
#include "platform/virtual_display.h"

namespace vantel {

struct ScreenUpper : DrawingState {
    // --- Device windows, by number 1..30 (index 0 unused) ---
    std::array<int, kScreenWindows + 1> kind{};
    std::array<int, kScreenWindows + 1> parent{};
    std::array<int, kScreenWindows + 1> width{};
    std::array<int, kScreenWindows + 1> height{};
    std::array<float, kScreenWindows + 1> unit{};
    std::array<int, kScreenWindows + 1> background{};
    std::array<int, kScreenWindows + 1> stale{};
    int current = 1;
    int active = -1;
    int screen_width = 0;   // width - 1
    int screen_height = 0;  // height - 1
    int screen_mm = 0;
    int colour_display = 0;
    int pending = 0;        // pending graphics error code

    // --- Input ---
    std::array<int, kScreenWindows> list{};
    int list_count = 0;
    int all_windows = 1;
    int input_window = 0;
    int inquiry_window = 1;
    int cancel = 0;
    // hit tool
    int hit_echo = -1;
    int aperture_kind = 0;
    int aperture_set = 0;
    std::array<float, 2> aperture{};
    std::array<int, kHitPolygonPoints + 1> hit_x{}, hit_y{};
    int hit_count = 0, hit_defined = 0, hit_pending = 0;
    int fixed = 0;
    std::array<float, 2> fixed_position{};
    std::array<int, 4> hit_result{};
    std::array<float, 2> hit_position{};
    int hit_valid = 0;
    // locators 201 and 211
    int loc_echo = 0;
    int anchor_given = 0, report_moves = 0, report_presses = 0;
    std::array<float, 2> start{};
    std::array<float, 4> positions{};
    std::array<int, 4> loc_result{};
    // tool 2: the position where the program writes its next line of text
    // into the drawing, kept for the program to read back
    std::array<float, 2> text_position{};
};

// The input event record of the window procedure.
struct ScreenEvent {
    int kind = 0;   // 0 none, 3 press, 4 release, 5 move, 7 character, 9 function key, 10 key, 98, 99
    int value = 0;
    int x = 0, y = 0;
    int window = 0;  // handle
    int number = 0;  // window number
    int left = 0, right = 0;
    int shift = 0;   // Shift was down at a button or pointer event
};

struct ScreenLower {
    std::array<int, kScreenWindows + 1> handle{};
    std::array<int, kScreenWindows + 1> backing{};  // bitmap surface, 0 none
    std::array<int, kScreenWindows + 1> backing_w{}, backing_h{};
    std::array<int, kScreenWindows + 1> metafile{};  // recording surface, 0 none
    std::array<int, kScreenWindows + 1> state{};
    std::array<int, kScreenWindows + 1> background{};
    std::array<int, kScreenWindows + 1> cursor{};
    std::array<int, kScreenWindows + 1> client_w{}, client_h{};
    int cur_handle = 0, cur_backing = 0, cur_metafile = 0, cur_height = 0;
    int main_handle = 0, instance = 0;
    int palette = 0;
    int bits = 8;
    int light_on_dark = 1;
    ColourTable colours{};
    DrawingFont font;
    int text_colour = -1;
    int hot_key = 0, hot_pending = 0;
    int classes = 0;
    int close_events = 0;
    ScreenEvent event;
    std::array<int, kHitPolygonPoints> band_x{}, band_y{};
    int band_count = 0;
    // A picture ended, a window was cleared or the drawing was updated since
    // the windows were last shown.
    int pictures_changed = 0;
};

ScreenUpper& screen_upper();
ScreenLower& screen_lower();
// Sets the pending error code.
void screen_error(int code);
// Window N within 1..30 (else 1051) and existing (else 1001); false when not.
bool screen_window_ok(int n);
// The class-2 order standing in the order block, for window N.
void screen_window_order(int n);
// Releases the drawing resources of the windows of kinds 1 and 3, and the font.
void screen_release();
// Update: ends a polygon being collected, else draws the polyline collector.
void screen_update();
// The screen's lower-layer drawing routines.
const DrawingTargets& screen_targets();
// The colour of index INDEX (-3..255; others as 1).
Rgb screen_colour(int index);
// Window number of a handle, 0 when it is none of the device windows.
int screen_window_number(int handle);

}  // namespace vantel
