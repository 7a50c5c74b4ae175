// The graphics window on and off: its one-time set-up (device windows, pick
// tables, buffers, the place on the screen), the release of the display, and
// the texts of its title.
#include "picture/interaction/graphics_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "support/arguments.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kScreen = 72;
constexpr int kBufferDevice = 0;
constexpr std::size_t kTitleTextLength = 10;

// Input tools of the event loop's wait: the screen's locator, or the
// locator of any other display.
constexpr int kScreenLocator = 211;
constexpr int kOtherLocator = 201;

// The place of the graphics window on the screen, in per cent of the
// screen's height: left, right, bottom, top.
constexpr std::array<int, 4> kDefaultGeometry{10, 125, 20, 100};
constexpr int kSmallestWindowSize = 40;
constexpr int kLargestWindowSize = 100;

// Word counts of the library's buffers: first buffer, extra buffers and the
// largest extension, for the panels and for the model.
constexpr std::array<int, 3> kPanelsBuffer{40000, 40000, 10};
constexpr std::array<int, 3> kModelBuffer{30000, 30000, 20000};

struct GraphicsWindow {
    int set_up = 0;            // 1 once the full set-up has been done
    int saved_alternatives = 0;
    int state = 0;             // 0 never set up, 1 set up, 2 with command line and menu shown
    int first_menu_item = 1;
    int panels_buffer = 0;
    std::array<int, 3> tools{-1, -1, -1};
};

GraphicsWindow window;

// The layout of the device windows, as PWDDEF takes it.
struct WindowDefinition {
    int n, container, anchor, side1, side2, colour, unit, width_rule, height_rule, width, height, x_offset, y_offset;
};

// The panel background: the colour number of the first panel colour.
// The item kinds whose drawings carry pick names (their items are picked by
// name, elements and nodes by their numbers), offered to the picks of the
// drawing window: the kind, its text and the picture setting of the colour
// its candidate text is written in.
struct PickKind {
    int kind;
    std::string_view text;
    int colour_setting;
};
constexpr std::array<PickKind, 7> kPickKinds{{{120, "POINTS", 2},
                                              {130, "LINES", 1},
                                              {140, "SURFACES", 15},
                                              {150, "BODIES", 16},
                                              {160, "SHAPES", 1},
                                              {20, "ELEMENTS", 4},
                                              {10, "NODES", 9}}};
constexpr int kPickedByName = 2;

constexpr int kPanelColour = 23;
constexpr int kDrawingColour = 21;

constexpr std::array<WindowDefinition, 7> kWindows{{
    {kGraphicsWindow, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {kCommandLineWindow, 1, 0, 1, 1, kPanelColour, 2, 1, 3, 100, 10, 0, 0},
    {kDrawingWindow, 1, 2, 1, 4, kDrawingColour, 2, 2, 1, 0, 100, 0, 0},
    {kButtonColumnWindow, 1, 3, 1, 2, kPanelColour, 2, 3, 1, 30, 100, 0, 0},
    {kMenuWindow, 1, 4, 1, 2, kPanelColour, 2, 1, 1, 100, 100, 0, 0},
    {kToolbarWindow, 4, 0, 1, 1, kPanelColour, 3, 1, 1, 50, 100, 0, 0},
    {kButtonPanelWindow, 4, 6, 1, 2, kPanelColour, 3, 1, 1, 100, 100, 0, 0},
}};

DeviceWindowDefinition& definition(int n) {
    return picture_state().window_definitions[static_cast<std::size_t>(n - 1)];
}

// VALUE rounded to the nearest integer, halves away from zero.
int rounded(double value) { return static_cast<int>(std::lround(value)); }

void define_windows() {
    for (const WindowDefinition& w : kWindows) {
        PWDDEF(w.n, w.container, w.anchor, w.side1, w.side2, w.colour, w.unit, w.width_rule, w.height_rule, w.width,
               w.height, w.x_offset, w.y_offset);
    }
}

void full_set_up() {
    PictureState& p = picture_state();
    PickState& s = pick_state();
    RLSIDV(kScreen);

    BTMFRE(s.priority_table);
    BTMNEW(s.priority_table, 1, 1, 1, 0);
    BTMFRE(s.item_table);
    BTMNEW(s.item_table, 2, 1, 1, 0);
    BTMFRE(s.name_table);
    BTMNEW(s.name_table, 2, 1, 1, 0);
    BTMFRE(s.entry_table);
    BTMNEW(s.entry_table, 1, kPickEntryWords, 1, 0);

    window.first_menu_item = 1;
    const std::array<int, 4> g = graphics_window_geometry();
    put_screen_window(g[0], g[1], g[2], g[3]);

    define_windows();

    p.interactive = 1;
    const int display = IGDEV();
    INIDEV(0);
    window.state = 1;

    ALOBUF(kPanelsBuffer[0], kPanelsBuffer[1], kPanelsBuffer[2], window.panels_buffer);
    ALOBUF(kModelBuffer[0], kModelBuffer[1], kModelBuffer[2], s.interaction_buffer);
    window.set_up = 1;
    SETPDV(kBufferDevice);
    INIDEV(0);
    SETPDV(display);
    INSCOL(1);
    INIDEV(0);

    NEWPIC();
    FRMLAY();
    s.running_picture = kFirstRunningPicture;

    window.tools = {display % 100 == kScreen ? kScreenLocator : kOtherLocator, -1, -1};
    s.alternative_count = window.saved_alternatives;
    // Every question that asks for items of these kinds takes them from a
    // pick: the kinds are offered once, and each question marks the kinds
    // it expects.
    for (const PickKind& k : kPickKinds) ALTADD(k.kind, k.text, GETPRI(k.colour_setting), kPickedByName);
    SELDWI(kDrawingWindow);
}

}  // namespace

// --- On and off -------------------------------------------------------------------------------------

void GRFWIN(int ION) {
    PickState& s = pick_state();
    if (ION != 1) {
        RLSIDV(kScreen);
        window.saved_alternatives = s.alternative_count;
        s.alternative_count = 0;
        picture_state().interactive = 0;
        return;
    }
    if (window.set_up == 0) {
        full_set_up();
        return;
    }
    picture_state().interactive = 1;
    // Switched off, the window gave up the display and its device windows
    // with it: define them again and open the display, so that the window
    // comes back with its command line, drawing window, panels and menu.
    const bool released = definition(kDrawingWindow).defined == 0;
    if (released) {
        define_windows();
        INIDEV(0);
    }
    REDRAW();
    s.alternative_count = window.saved_alternatives;
    if (released) SELDWI(kDrawingWindow);
}

void CMDGRF(int MODE) { GRFWIN(MODE == 1 ? 1 : 0); }

// --- Device windows ------------------------------------------------------------------------------

void PWDDEF(int N, int CONTAINER, int ANCHOR, int SIDE1, int SIDE2, int COLOUR, int UNIT, int WRULE, int HRULE,
            int WIDTH, int HEIGHT, int XOFF, int YOFF) {
    // A window outside the table, or an anchor that is not a window of the
    // table, would be laid out against nothing.
    const bool in_table = N >= 1 && N <= kDeviceWindowDefinitions;
    const bool anchor_in_table = ANCHOR >= 0 && ANCHOR <= kDeviceWindowDefinitions;
    if (!in_table || !anchor_in_table || (ANCHOR != 0 && definition(ANCHOR).container != CONTAINER)) {
        PICMSG(-1003);
        SYSERR("PWDDEF");
    }
    definition(N) = DeviceWindowDefinition{1,    CONTAINER, COLOUR, ANCHOR, SIDE1, SIDE2, UNIT,
                                           WRULE, HRULE,    WIDTH,  HEIGHT, XOFF,  YOFF};
    PictureState& p = picture_state();
    p.window_definition_count = std::max(p.window_definition_count, N);
}

void RLSIDV(int DEVTYPE) {
    if (DEVTYPE != kScreen) return;
    for (int k = 1; k <= kDeviceSlots; ++k) {
        DeviceSlot& slot = device_slot(k);
        if (slot.state != slot_current) continue;
        PictureState& p = picture_state();
        for (int n = 2; n <= p.window_definition_count; ++n) definition(n).defined = 0;
        RLSDEV(slot.number % 100);
        slot.state = slot_to_open;
        return;
    }
}

// --- Title ------------------------------------------------------------------------------------------

void GWTITL(std::string_view PREFIX, std::string_view NAME) {
    PictureState& p = picture_state();
    p.caption1 = padded(PREFIX, kTitleTextLength);
    p.caption2 = padded(NAME, kTitleTextLength);
}

// --- State the window's other parts read -------------------------------------------------------------

int graphics_window_state() { return window.state; }
void put_graphics_window_state(int STATE) { window.state = STATE; }
int first_menu_item() { return window.first_menu_item; }
void put_first_menu_item(int ITEM) { window.first_menu_item = ITEM; }
int panels_buffer() { return window.panels_buffer; }
std::array<int, 3> graphics_input_tools() { return window.tools; }

std::array<int, 4> graphics_window_geometry() {
    int size = 0;
    int status = 0;
    ARGINT("WINDOW-SIZE", size, status);
    if (status != arg_found) return kDefaultGeometry;
    const int s = std::clamp(size, kSmallestWindowSize, kLargestWindowSize);
    const int left = rounded(s * 5 / 100.0);
    const int right = left + rounded(s * 125 / 90.0);
    const int bottom = (100 - s) / 2;
    return {left, right, bottom, 100 - bottom};
}

void reset_graphics_window() { window = GraphicsWindow{}; }

}  // namespace vantel
