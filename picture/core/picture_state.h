// The picture module's run-wide data block, shared by the module's own files
// (picture/core, picture/colour and picture/interaction) and by nothing else: other subsystems
// reach it through the routines of picture/core/picture_core.h and
// picture/colour/colours.h.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace vantel {

inline constexpr int kDeviceSlots = 4;
inline constexpr int kViewports = 7;
inline constexpr int kFrames = 10;
inline constexpr int kPictureSettings = 25;
inline constexpr int kLineStyles = 10;
inline constexpr int kColourEntries = 100;
inline constexpr int kColourNumbers = 127;
inline constexpr int kDeviceWindowDefinitions = 30;
inline constexpr std::size_t kTitleLength = 28;
inline constexpr std::size_t kColourNameLength = 16;
// The escape character of the module's texts ("@"), as handed to the library.
inline constexpr int kTextEscape = 64;

// Slot states of a device slot.
inline constexpr int slot_free = 0;
inline constexpr int slot_open = 1;
inline constexpr int slot_to_open = 2;
inline constexpr int slot_current = 3;

// Colour modes handed to ICLTAB.
inline constexpr int colour_mode_plain = 1;
inline constexpr int colour_mode_hardcopy_colour = 2;
inline constexpr int colour_mode_screen = 3;
inline constexpr int colour_mode_hardcopy_black = 4;
inline constexpr int colour_mode_buffer = 6;

struct DeviceSlot {
    int number = -1;
    int state = slot_free;
    int colours = 0;
    int keeps_pictures = 0;
    int colour_mode = colour_mode_plain;
};

// Matrices are 4 x 4, stored by columns: element (i, j) at (j - 1) * 4 + i - 1.
using Matrix4 = std::array<float, 16>;
inline constexpr std::size_t at(int i, int j) { return static_cast<std::size_t>((j - 1) * 4 + i - 1); }
// Coordinate I (1 to 3) of the point (X, Y, Z) through M, the sum taken in
// column order as TRNPNT takes it.
inline float transformed_coordinate(std::span<const float> M, int i, float X, float Y, float Z) {
    return M[at(i, 1)] * X + M[at(i, 2)] * Y + M[at(i, 3)] * Z + M[at(i, 4)];
}

struct Viewport {
    std::array<float, 3> eye{};
    Matrix4 view{};
    std::array<float, 3> centre{};
    float size = 0.0f;
    float scale = 1.0f;
    Matrix4 full{};
    std::array<float, 3> pen{};
    int unclipped = 1;
};

// x0, y0, z0, x1, y1, z1 in picture units.
using Frame = std::array<float, 6>;

struct ColourEntry {
    int kind = 0;
    float hue = 0.0f;
    float lightness = 0.0f;
    float saturation = 0.0f;
    std::string name = std::string(kColourNameLength, ' ');
    int shade = 0;
};

// A device-window definition of the graphics window: where the window lies
// (container, anchor and the corners that meet) and how big it is (unit,
// rules and sizes), as DWINIT creates and PWDSIZ lays it out. Corner codes:
// 1 lower left, 2 lower right, 3 upper right, 4 upper left.
struct DeviceWindowDefinition {
    int defined = 0;
    int container = 0;
    int colour = 0;
    int anchor = 0;
    int side1 = 0;
    int side2 = 0;
    int unit = 0;
    int width_rule = 0;
    int height_rule = 0;
    int width = 0;
    int height = 0;
    int x_offset = 0;
    int y_offset = 0;
};

// Where PWDSIZ placed a device window, in window coordinates of its container.
struct DeviceWindowPlace {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
};

struct TextMetrics {
    float height = 0.0f;
    float width = 0.0f;
    float spacing = 0.0f;
    // Two copies of the text area: left, right, bottom, top.
    std::array<std::array<float, 4>, 2> area{};
    std::array<float, 2> rows{};     // H - spacing, -spacing
    std::array<float, 2> columns{};  // W + 0.4 width, 0.4 width
};

struct PictureState {
    std::string title = std::string(kTitleLength, ' ');
    int title_length = 1;

    // Devices.
    std::array<DeviceSlot, kDeviceSlots> slots{};
    int current_slot = 0;
    int input_tools = 0;
    float text_ratio = 1.0f;
    int window_left = 30;
    int window_right = 120;
    int window_bottom = 5;
    int window_top = 95;
    int window_change = 0;
    std::string caption1 = std::string(10, ' ');
    std::string caption2 = std::string(10, ' ');
    std::array<int, 10> options{};
    int device_dummy = 0;

    // Numbered settings; index 0 is setting 0.
    std::array<int, kPictureSettings + 1> integers{};
    std::array<float, kPictureSettings + 1> reals{};
    std::array<int, kLineStyles> line_styles{};

    // Viewports and frames.
    int viewport_count = kViewports;
    std::array<Viewport, kViewports> viewports{};
    std::array<Frame, kFrames> frames{};
    std::array<std::array<float, 24>, kFrames> outlines{};
    std::array<std::array<int, 2>, kFrames> viewport_flags{};
    std::array<float, 3> eye{};

    // Switches.
    int hidden = 0;
    // Hidden-line parameters P1-P3 handed to the library by HIDDRW (set by DRWMOD).
    std::array<int, 3> hidden_parameters{};
    int fill = 0;
    int current_viewport = 1;
    int rotation_mode = 1;
    int reset_unclipped = 0;
    int item_pictures_visible = 1;
    int automatic_scale = 1;
    float unit_length = 1.0f;
    int interactive = 0;
    int input_unit = 0;
    std::array<int, 3> pick_hints{};
    int zoom_path = 0;
    // 1 while PLOT draws: the legend moves aside.
    int plotting = 0;

    // Tolerances: relative and absolute.
    float relative_tolerance = 0.001f;
    float relative_small = 1.0e-8f;
    float tolerance = 0.001f;
    float small = 1.0e-8f;

    // Hardcopy.
    int plot_colour = 0;
    int orientation = 1;
    std::array<int, 2> paper{210, 297};

    // Texts.
    TextMetrics text{};
    std::array<float, 2> character_size{};
    std::array<float, 2> ratios{0.5f, 0.7f};

    // Colours: the table (entries 1-100 at 0-99), the allocation of colour
    // numbers 1-127 (at 0-126) to device indices, and the indices and colour
    // numbers of the event loop's own drawing.
    std::array<ColourEntry, kColourEntries> colours{};
    int colour_count = 0;
    std::array<int, kColourNumbers> allocation{};
    int allocated = 1;
    std::array<int, 2> loop_indices{16, 17};
    std::array<int, 5> loop_colours{23, 24, 22, 21, 22};
    // The defaults of the colour question: name entry and shade (1-3).
    int colour_question_name = 1;
    int colour_question_shade = 1;

    // Device windows of the graphics window (defined by the window's set-up).
    std::array<DeviceWindowDefinition, kDeviceWindowDefinitions> window_definitions{};
    int window_definition_count = 0;
    std::array<DeviceWindowPlace, kDeviceWindowDefinitions> window_places{};
};

namespace picture_detail {
// The data block itself; reached through picture_state().
extern PictureState state;
}  // namespace picture_detail

// The data block: in line, since drawers reach it for every item they draw.
inline PictureState& picture_state() { return picture_detail::state; }

// The slot in state 2 or 3, 0 when none.
int active_slot();
// The slot of slot number K (1-4).
DeviceSlot& device_slot(int K);
// Viewport V (1-7) and frame K (1-10); a number outside the table stops the
// run with the name of the routine that asked.
Viewport& viewport(int V, const char* routine);
Frame& frame(int K, const char* routine);
// Stops the run with ROUTINE's name for a NUMBER outside its table.
[[noreturn]] void picture_table_overrun(const char* routine, int number);
// Colour allocation entry of colour number N (1-127); in line, since every
// element drawn asks for its colours.
inline int& allocation_entry(int N) {
    if (N < 1 || N > kColourNumbers) [[unlikely]]
        picture_table_overrun("ICLTAB", N);
    return picture_detail::state.allocation[static_cast<std::size_t>(N - 1)];
}
// Colour table entry N (1-100).
ColourEntry& colour_entry(int N);

}  // namespace vantel
