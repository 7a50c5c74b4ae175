// The picture module's four device slots: which device is current, opening
// it with its device options, releasing it, and what follows every opening
// (colour table, frames, tolerances).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "graphics/drivers/device_table.h"
#include "graphics/drivers/identification_picture.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/arguments.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Keeps the slot table in step with the graphics library through two phases: SETPDV only marks a
// slot as wanted, and INIDEV later opens or selects the device in that slot. Opening passes the
// device options first, then records colour mode, colour count and picture keeping in the slot,
// and then loads the colour table. Frames and tolerances follow, since they depend on the device.
// PictureState is shared by all these steps, and its current_slot names the slot the library is
// working on, which can differ for a while from the slot whose state is slot_current.
constexpr int kScreen = 72;
constexpr int kPrinter = 6;
// The global warning number that INIDEV looks for after NITDEV to tell a failed opening.
constexpr int kCannotOpen = 23;

bool is_buffer(int d) { return d == 1 || d == 101; }

// Slots are matched by these last two digits, so 172 and 72 are one device; the hundreds carry a
// variant, as with 435, which is type 35 with variant 4.
int type_of(int d) { return d % 100; }

// Integer device items 1..N of the current device.
template <std::size_t N>
std::array<int, N> integer_items() {
    std::array<int, N> items{};
    std::array<float, 1> none{};
    DATDEV(items, static_cast<int>(N), none, 0);
    return items;
}

float unit_of_current_device() {
    // The fourth real is the length of one picture unit in metres, and it belongs to whichever
    // device is current at the time of the call.
    std::array<float, 4> r{};
    DEVRDT(r);
    return r[3];
}

// Four characters of TEXT from position FIRST as one word, first character lowest.
int text_word(const std::string& text, std::size_t first) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Positions past the end of the text count as blanks, so a short title still fills its
        // words: "AB" from 0 gives 0x20204241. The unsigned char keeps codes above 127 from
        // spreading sign bits into the other bytes.
        const unsigned char c = static_cast<unsigned char>(first + i < text.size() ? text[first + i] : ' ');
        word |= static_cast<std::uint32_t>(c) << (8 * i);
    }
    return static_cast<int>(word);
}

std::string caption() {
    const PictureState& p = picture_state();
    return p.caption1 + " " + p.caption2;
}

// Option K alone, as DEVOPT's count -K.
void pass_option(int k) {
    const PictureState& p = picture_state();
    const std::array<int, 1> value{p.options[static_cast<std::size_t>(k - 1)]};
    const std::array<float, 1> none{};
    const std::array<std::string, 1> text{caption()};
    DEVOPT(value, -k, none, 0, text, 0);
}

void pass_options(int from, int to) {
    for (int k = from; k <= to; ++k) pass_option(k);
}

int& option(int k) { return picture_state().options[static_cast<std::size_t>(k - 1)]; }

void set_options(std::initializer_list<int> values) {
    // Options are numbered from 1; those beyond the given values keep what an earlier opening left
    // there.
    int k = 1;
    for (int v : values) option(k++) = v;
}

// The plot-colour switch as the drivers take it: 2 counts as off.
int plot_colour_for_driver() {
    const int c = picture_state().plot_colour;
    return c == 2 ? 0 : c;
}

// The device options of device D, handed to the library before it is opened;
// returns the colour mode.
int device_options(int d, int mode) {
    // The options live in PictureState and outlast the opening, so each branch must set every
    // option it relies on. Types with no branch here pass nothing and keep the mode they came
    // with.
    PictureState& p = picture_state();
    const int type = type_of(d);
    const std::array<float, 1> none{};
    if (type == 34) {
        option(1) = 0;
        option(2) = 0;
        option(3) = p.title_length;
        // Seven words of four characters put title characters 0 to 27 into options 4 to 10.
        for (int w = 0; w < 7; ++w) option(4 + w) = text_word(p.title, static_cast<std::size_t>(4 * w));
        NITOPT(p.options, 10);
    } else if (type == kScreen) {
        set_options({0, 0, p.window_left, p.window_right, p.window_bottom, p.window_top, 0, 0, 0, 15});
        NITOPT(p.options, 10);
        const std::array<int, 1> nothing{};
        const std::array<std::string, 1> text{caption()};
        DEVOPT(nothing, 0, none, 0, text, 2);
        for (const auto& [name, code] : {std::pair{"HWND", -14}, std::pair{"HINST", -15}}) {
            // Declared inside the loop so that the HINST pass starts from 0 and not from the HWND
            // value.
            std::array<int, 1> value{};
            int status = 0;
            ARGINT(name, value[0], status);
            DEVOPT(value, code, none, 0, text, 0);
        }
        mode = colour_mode_screen;
    } else if (type == 6 || type == 9 || type == 13 || type == 80 || type == 87 || type == 90 || type == 93 ||
               type == 35) {
        // Clears what another device type may have left in the shared options before the branches
        // below fill in their own.
        for (int k = 2; k <= 7; ++k) option(k) = 0;
        // Black is the starting point for this whole group; only types 6, 35, 90 and 93 switch to
        // colour, and only when plot_colour is 1.
        mode = colour_mode_hardcopy_black;
        if (type == 6) {
            option(9) = 0;
            option(10) = 1;
            if (p.plot_colour == 1) {
                mode = colour_mode_hardcopy_colour;
            } else {
                // Option 8 is passed as the last opening left it.
                pass_options(2, 10);
            }
        } else if (type == 80 || type == 87 || type == 9) {
            option(3) = 1;
            pass_options(2, 3);
        } else if (type == 35) {
            // The variant is in the hundreds of the full device number, which is why D and not its
            // type is divided: 435 gives 4.
            option(3) = d / 100;
            option(2) = 1;
            // Integer division drops the remainder, so a paper size of 297 is passed as 29.
            option(6) = p.paper[0] / 10;
            option(7) = p.paper[1] / 10;
            option(8) = 1;
            if (p.plot_colour == 1) mode = colour_mode_hardcopy_colour;
            pass_options(2, 8);
        } else if (type == 90) {
            option(3) = plot_colour_for_driver();
            if (option(3) == 1) mode = colour_mode_hardcopy_colour;
            option(4) = p.orientation;
            option(5) = 0;
            option(6) = p.paper[0];
            option(7) = p.paper[1];
            pass_options(2, 7);
        } else if (type == 93) {
            option(5) = plot_colour_for_driver();
            if (option(5) == 1) mode = colour_mode_hardcopy_colour;
            // The two paper sizes go in the opposite order to type 90.
            option(6) = p.paper[1];
            option(7) = p.paper[0];
            option(8) = 1;
            pass_options(2, 8);
        }
    } else if (type == 33) {
        set_options({0, 0, 55, 140, 15, 100, 1, 0, 0, 0});
        NITOPT(p.options, 10);
    }
    return mode;
}

void report_screen_failure() {
    MSGPUT("Cannot open display");
    MSGPUT("Display may be undefined or protected");
    MSGPUT("Use \"setenv DISPLAY xxx\" on unix,");
    MSGPUT("    \"SET DISP/CREATE/NODE=xxx\" on VMS");
    MSGPUT(" ");
    MSGPUT("Using dummy device for display");
    MSGUSE(3);
}

// A device other than the screen that cannot be opened (the printer without
// its folder, above all): named, with how to set it up. Nothing is drawn on
// it; the run goes on.
void report_device_failure(int d) {
    std::array<std::string, 1> names{std::string(30, ' ')};
    std::array<int, 1> numbers{d};
    int n = 0, idef = 0;
    DEVLST("DEVICE-NAME", names, numbers, 1, n, idef);
    MSGPUT("THE DEVICE " + std::string(trimmed(names[0])) + " CANNOT BE OPENED: NOTHING IS DRAWN ON IT");
    if (type_of(d) == kPrinter) {
        MSGPUT("THE PRINTER WRITES ITS PAGES INTO A FOLDER: SET THE ENVIRONMENT");
        MSGPUT("VARIABLE VANTEL_PRINTER_DIR TO ONE, OR CHOOSE ANOTHER SET PLOT FORMAT");
    } else {
        MSGPUT("CHECK THE DEVICE, OR CHOOSE ANOTHER SET PLOT FORMAT");
    }
    MSGUSE(1);
}

}  // namespace

// Walks the slots once, turning the current device back to merely open and making DEVNUM current
// if it is already open, or to be opened if it is not. No library call opens or selects anything
// here; that waits for INIDEV. A device that is already current or waiting only has its full
// number refreshed, so 101 can replace 1 without a new opening.
void SETPDV(int DEVNUM) {
    const int t = DEVNUM % 100;
    // The device already open in a later slot is made current there, never
    // placed a second time in a free slot before it.
    bool open_later = false;
    for (int k = 1; k <= kDeviceSlots; ++k) {
        const DeviceSlot& s = device_slot(k);
        if (s.state == slot_open && s.number % 100 == t) open_later = true;
    }
    bool placed = false;
    bool changed = false;
    for (int k = 1; k <= kDeviceSlots; ++k) {
        DeviceSlot& s = device_slot(k);
        // A free slot holds -1, and -1 % 100 is -1 in C++, so it cannot match a device number of
        // zero or more.
        const bool matches = s.number % 100 == t;
        if (matches && (s.state == slot_to_open || s.state == slot_current)) {
            s.number = DEVNUM;
            return;
        }
        if (s.state == slot_current) {
            s.state = slot_open;
            changed = true;
        } else if (s.state == slot_to_open) {
            // A waiting request for another device is given up: its slot is freed if an earlier
            // slot already took DEVNUM, otherwise it is reused for DEVNUM.
            if (placed) {
                s.number = -1;
                s.state = slot_free;
            } else {
                s.number = DEVNUM;
                placed = changed = true;
            }
        } else if (matches && s.state == slot_open) {
            s.state = slot_current;
            s.number = DEVNUM;
            placed = changed = true;
        } else if (!placed && !open_later && (matches || s.number == -1)) {
            s.number = DEVNUM;
            s.state = slot_to_open;
            placed = changed = true;
        }
    }
    // Reached when no slot was current, waiting, free or already open for DEVNUM, as when all
    // slots hold other open devices.
    if (!changed) {
        PICMSG(-1012);
        MSGUSE(4);
    }
}

int IGDEV() {
    const int k = active_slot();
    if (k == 0) {
        PICMSG(-1013);
        SYSERR("IGDEV");
    }
    return device_slot(k).number;
}

// Brings the library to the slot SETPDV chose; the argument is not used. Each pass of the loop
// handles the active slot, and a continue starts over after a failed opening or a window change
// has altered the state. Only a pass that ends with a device selected reaches the break and the
// frame and tolerance work after it.
void INIDEV(int) {
    PictureState& p = picture_state();
    int warning = 0;
    GETGWR(warning);
    // A warning left from earlier would make the next opening look failed.
    if (warning == kCannotOpen) CLRGWR();
    // Taken before the loop because current_slot changes inside it; the fallback after a failed
    // opening and the frame step at the end both need the old slot.
    const int previous = p.current_slot;
    bool set_ratio = false;
    float u0 = 1.0f;
    // The unit length of the device still current, when the buffer or dummy
    // device follows it.
    // A current slot whose device was released since has no unit length to give.
    const auto ratio_step = [&](int d) {
        const bool previous_open = p.current_slot != 0 && (device_slot(p.current_slot).state == slot_open ||
                                                           device_slot(p.current_slot).state == slot_current);
        set_ratio = previous_open && (d == 0 || is_buffer(d));
        if (set_ratio) u0 = unit_of_current_device();
    };
    for (;;) {
        const int k = active_slot();
        if (k == 0) {
            PICMSG(-1013);
            SYSERR("INIDEV");
        }
        DeviceSlot& s = device_slot(k);
        const int d = s.number;
        if (s.state == slot_to_open) {
            int mode = is_buffer(d) ? colour_mode_buffer : colour_mode_plain;
            // Must come before NITDEV, while the library still answers for the old device.
            ratio_step(d);
            mode = device_options(d, mode);
            // 101 is opened as device 1, but the slot keeps 101, which the frame step at the end
            // tests for.
            NITDEV(d == 101 ? 1 : d);
            GETGWR(warning);
            if (warning == kCannotOpen && d == kScreen) {
                report_screen_failure();
                CLRGWR();
                // The waiting slot is turned over to buffer device 1, or freed if an earlier slot
                // has that device open, and the next pass takes it from there. The warning has to
                // be cleared first, or that pass would count as failed too.
                SETPDV(1);
                continue;
            }
            if (warning == kCannotOpen && previous != 0 && device_slot(previous).state == slot_open) {
                // The device stays closed and its slot free; the device that
                // was current is current again, so the caller can see that
                // its device did not open.
                report_device_failure(d);
                CLRGWR();
                s.number = -1;
                s.state = slot_free;
                device_slot(previous).state = slot_current;
                continue;
            }
            s.state = slot_current;
            s.colour_mode = mode;
            if (is_buffer(d)) {
                // current_slot still names the device being left, so the buffer takes over its
                // colour count; with no such device the count comes from the colour table.
                s.colours = p.current_slot != 0 ? device_slot(p.current_slot).colours : p.allocated;
                s.keeps_pictures = 0;
                p.input_tools = 0;
            } else if (d == 0) {
                if (p.current_slot != 0) {
                    const DeviceSlot& c = device_slot(p.current_slot);
                    s.colours = c.colours;
                    s.keeps_pictures = c.keeps_pictures;
                    s.colour_mode = c.colour_mode;
                }
                p.input_tools = 0;
            } else {
                const std::array<int, 18> items = integer_items<18>();
                p.input_tools = items[1] > 0 ? 1 : 0;
                const int kind = items[15];
                s.keeps_pictures = kind == 0 || kind == 2 ? 1 : 0;
                // Kinds 1 and 3 use the device's own colour count whatever the plot-colour switch
                // says. Other kinds do so only with the switch nonzero: kind 0 with plot_colour 0
                // gets 2 colours and keeps pictures.
                s.colours = kind == 1 || kind == 3 || p.plot_colour != 0 ? items[17] : 2;
            }
            // Set only after the branches above have read the old slot's values.
            p.current_slot = k;
            ICLTAB(1, s.colour_mode);
            if (d == kScreen) {
                // Comes after ICLTAB because the window definitions look up their colours in the
                // allocation table it fills.
                DWINIT();
                PWDSIZ();
            }
        } else {
            ratio_step(d);
            if (p.window_change != 0 && d == kScreen) {
                RSZDWI(1, p.window_right - p.window_left, p.window_top - p.window_bottom, 0);
                MOVDWI(1, p.window_left, p.window_bottom, 0, 4);
                // Cleared before the loop starts over; otherwise the next pass would land here
                // again without end.
                p.window_change = 0;
                continue;
            }
            SELDEV(type_of(d));
            if (k != p.current_slot) {
                // The device's colours were loaded when it was opened, so only the table is
                // rebuilt here.
                ICLTAB(0, s.colour_mode);
                p.current_slot = k;
            }
        }
        break;
    }
    // Device 101 following another device keeps that device's frames and tolerances; as the first
    // device it still needs its own.
    if (previous == 0 || device_slot(p.current_slot).number != 101) {
        const std::array<int, 16> items = integer_items<16>();
        if (items[15] == 0 || items[15] == 2) FRMLAY();
        // After FRMLAY, since the tolerances are taken from the size of frame 1.
        SCLPIC();
    }
    // New unit length over old, so that text sizes keep their size in picture units when buffer or
    // dummy follows a real device: 0.002 after 0.001 gives 2.
    p.text_ratio = set_ratio ? unit_of_current_device() / u0 : 1.0f;
}

// Releases the open devices of this type, or every open one when the last two digits are 00. Slots
// still waiting to be opened are left alone. current_slot is not reset, which is why INIDEV checks
// the slot's state before asking for its unit length.
void RLSPDV(int DEVNUM) {
    const int t = DEVNUM % 100;
    for (int k = 1; k <= kDeviceSlots; ++k) {
        DeviceSlot& s = device_slot(k);
        if (s.state != slot_open && s.state != slot_current) continue;
        if (t != 0 && s.number % 100 != t) continue;
        RLSDEV(s.number);
        s.number = -1;
        s.state = slot_free;
    }
}

// Fills the table from colour number to device colour index, where -1 means no index, and with
// LOAD nonzero also sends the colours to the device.
void ICLTAB(int LOAD, int MODE) {
    PictureState& p = picture_state();
    const int n = p.colour_count;
    switch (MODE) {
        case colour_mode_plain:
        case colour_mode_hardcopy_black:
            for (int k = 1; k <= kColourNumbers; ++k) allocation_entry(k) = -1;
            if (MODE == colour_mode_hardcopy_black) {
                for (int k = 1; k <= n; ++k) allocation_entry(k) = 1;
            }
            allocation_entry(19) = 1;
            allocation_entry(21) = 0;
            p.allocated = 1;
            break;
        case colour_mode_hardcopy_colour:
        case colour_mode_screen:
            // Colour 1 gets index 18 and colour 5 gets 22. Numbers 19 to 21 are fixed afterwards,
            // so those lines must follow this loop.
            for (int k = 1; k <= kColourNumbers; ++k) allocation_entry(k) = k <= n ? 17 + k : -1;
            allocation_entry(19) = 1;
            allocation_entry(20) = 36;
            allocation_entry(21) = 0;
            p.allocated = 26;
            break;
        case colour_mode_buffer:
            // Works on the table as it stands and swaps two entries, so a second call in this mode
            // puts them back.
            std::swap(allocation_entry(19), allocation_entry(21));
            break;
        default:
            PICMSG(-1003);
            SYSERR("ICLTAB");
    }
    p.loop_indices = {16, 17};
    if (LOAD == 0) return;
    for (int k = 1; k <= n; ++k) {
        const int index = allocation_entry(k);
        // Indices up to 7, and -1 for unallocated colours, are not redefined. In the black
        // hardcopy mode that skips every colour, as all have index 1.
        if (index <= 7) continue;
        const ColourEntry& c = colour_entry(k);
        COTHLS(index, std::span(&c.hue, 1), std::span(&c.lightness, 1), std::span(&c.saturation, 1), 1);
    }
    if (MODE == colour_mode_hardcopy_black) {
        const std::array<float, 1> zero{};
        COTHLS(16, zero, zero, zero, 1);
        COTHLS(17, zero, zero, zero, 1);
    } else {
        IDCOLS(16, 17);
    }
}

void DWINIT() {
    const PictureState& p = picture_state();
    // Definitions are numbered from 1 but stored from 0, and the walk starts at the second.
    for (int i = 2; i <= p.window_definition_count; ++i) {
        const DeviceWindowDefinition& w = p.window_definitions[static_cast<std::size_t>(i - 1)];
        if (w.defined != 1) continue;
        // A colour number outside the table becomes -1 instead of reading beyond it.
        const int index = w.colour >= 1 && w.colour <= kColourNumbers ? allocation_entry(w.colour) : -1;
        const std::array<int, 12> options{1, index, 10, 23, 6, 36, 10, 0, 0, 0, 0, 0};
        const std::array<float, 1> none{};
        const std::array<std::string, 1> text{std::string(10, ' ')};
        DEVOPT(options, 12, none, 0, text, 0);
        NITDWI(i, 2, w.container);
    }
}

void SCLPIC() {
    PictureState& p = picture_state();
    const Frame& f = frame(1, "SCLPIC");
    // The longer side of frame 1 sets the scale: for 0.2 by 0.15 it is 0.2, and a relative
    // tolerance of 0.0001 becomes 0.00002.
    const float s = std::max(std::fabs(f[3] - f[0]), std::fabs(f[4] - f[1]));
    if (!(s > 0.0f)) {
        PICMSG(-1001);
        SYSERR("SCLPIC");
    }
    p.tolerance = p.relative_tolerance * s;
    p.small = p.relative_small * s;
}

// A device that SETPDV has chosen but INIDEV has not yet opened does not count and gives 0.
int ANYOPN() {
    for (int k = 1; k <= kDeviceSlots; ++k) {
        if (device_slot(k).state == slot_current) return 1;
    }
    return 0;
}

float picture_tolerance() { return picture_state().tolerance; }

void device_slot_state(int K, int& NUMBER, int& STATE, int& COLOURS) {
    if (K < 1 || K > kDeviceSlots) {
        MSGPUT("DEVICE SLOT OUT OF TABLE: $$$$$$$$$$$");
        MSGINT(K);
        SYSERR("IGDEV");
    }
    const DeviceSlot& s = device_slot(K);
    NUMBER = s.number;
    STATE = s.state;
    COLOURS = s.colours;
}

int current_device_slot() { return picture_state().current_slot; }

namespace {

// Slot K, open, made current for the library and the colour table without
// changing which device the pictures are drawn on.
void select_slot(int K) {
    PictureState& p = picture_state();
    const DeviceSlot& s = device_slot(K);
    SELDEV(type_of(s.number));
    ICLTAB(0, s.colour_mode);
    // INIDEV compares this with the active slot to decide whether the colour table needs
    // rebuilding, so it must follow each SELDEV.
    p.current_slot = K;
}

}  // namespace

// Switches to an open screen for input and returns the slot to hand to restore_picture_device
// afterwards. The answer 0 means nothing was switched: no current slot, already on the screen, or
// no screen open.
int screen_for_input() {
    const PictureState& p = picture_state();
    const int previous = p.current_slot;
    if (previous == 0 || type_of(device_slot(previous).number) == kScreen) return 0;
    for (int k = 1; k <= kDeviceSlots; ++k) {
        const DeviceSlot& s = device_slot(k);
        if ((s.state == slot_open || s.state == slot_current) && type_of(s.number) == kScreen) {
            select_slot(k);
            return previous;
        }
    }
    return 0;
}

void restore_picture_device(int SLOT) {
    if (SLOT < 1 || SLOT > kDeviceSlots) return;
    // A slot released in the meantime is not selected again.
    const int state = device_slot(SLOT).state;
    if (state == slot_current || state == slot_open) select_slot(SLOT);
}

float text_scale_ratio() { return picture_state().text_ratio; }

// Only records the edges. An open screen is resized and moved at the next INIDEV that selects it,
// while a screen opened later gets the edges among its options.
void put_screen_window(int LEFT, int RIGHT, int BOTTOM, int TOP) {
    PictureState& p = picture_state();
    p.window_left = LEFT;
    p.window_right = RIGHT;
    p.window_bottom = BOTTOM;
    p.window_top = TOP;
    p.window_change = 1;
}

}  // namespace vantel
