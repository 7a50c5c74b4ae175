// Internal to the screen driver: the state of its upper layer (window table,
// mapping, attributes, collectors, input tools) and of its lower layer
// (handles, backing stores, colours, font, events). Both are reset when the
// display is opened.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/drivers/windows/screen_driver.h"
#include "platform/virtual_display.h"

namespace vantel {

struct ScreenUpper {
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
    int highest = 1;        // highest colour index
    int colour_display = 0;
    int pattern_limit = 0;
    int pending = 0;        // pending graphics error code
    int char_set = 0;

    // --- Mapping ---
    std::array<float, 4> window{1.0f, 0.5f, 1.0f, 0.5f};    // x width, x centre, y width, y centre
    std::array<float, 4> viewport{1.0f, 0.5f, 1.0f, 0.5f};
    float xs = 1.0f, ys = 1.0f, xo = 0.5f, yo = 0.5f;
    int valid = 0;
    float act_unit = 1.0f;
    int act_width = 0, act_height = 0;
    float width_units = 0.0f, height_units = 0.0f, unit_metres = 0.0f;

    // --- Positions and pen ---
    float x = 0.0f, y = 0.0f;
    float ax = 0.0f, ay = 0.0f;  // auxiliary point A: end of the text's baseline
    float bx = 0.0f, by = 0.0f;  // auxiliary point B: end of the text's up vector
    int pen = 2;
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
};

// The input event record of the window procedure.
struct ScreenEvent {
    int kind = 0;   // 0 none, 3 press, 4 release, 5 move, 7 character, 9 function key, 10 key, 98, 99
    int value = 0;
    int x = 0, y = 0;
    int window = 0;  // handle
    int number = 0;  // window number
    int left = 0, right = 0;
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
    std::array<std::uint32_t, 259> colours{};  // RGB of indices -3..255, at [index + 3]
    int font = 0, font_index = -1, font_cell = -1, font_escapement = -1, font_slant = -1;
    int text_colour = -1;
    int hot_key = 0, hot_pending = 0;
    int classes = 0;
    int close_events = 0;
    ScreenEvent event;
    std::array<int, kHitPolygonPoints> band_x{}, band_y{};
    int band_count = 0;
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
// The colour of index INDEX (-3..255; others as 1).
Rgb screen_colour(int index);
// Window number of a handle, 0 when it is none of the device windows.
int screen_window_number(int handle);

}  // namespace vantel
