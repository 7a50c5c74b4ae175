// The start state of the picture and the plot options of the command line.
#include "frame/plot_options.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "display/drawing/display_state.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "graphics/kernel/character_language.h"
#include "picture/colour/colour_scale.h"
#include "picture/core/picture_core.h"
#include "picture/interaction/event_loop.h"
#include "support/arguments.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Option names and device names are texts of 30 characters.
constexpr std::size_t kNameLength = 30;
constexpr int kMaxNames = 30;

// The picture module's start-up tables: line styles 1-10, colour assignments
// (integer picture settings 1-25), sizes in millimetres (real picture
// settings 1-25), and the eye direction and up axis of viewports 1-7.
constexpr int kViewports = 7;
constexpr std::array<int, 10> kLineStyles{1, 5, 3, 1, 1, 1, 4, 1, 1, 1};
constexpr std::array<int, 25> kColours{8, 11, 8, 17, 19, 19, 2, 11, 8, 5, 5, 5, 6,
                                       17, 2, 19, 2, 8, 10, 19, 17, 19, 19, 15, 6};
constexpr std::array<float, 25> kSizes{2.0f, 2.0f, 1.0f, 7.5f, 2.0f, 10.0f, 2.0f, 2.0f, 2.0f,
                                       2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1.5f, 2.0f,
                                       1.0f, 15.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
constexpr std::array<float, 3 * kViewports> kEyes{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, -1, 0, -1, 0, 0, 0, 0, 1, 1, 1, 1};
constexpr std::array<int, kViewports> kUpAxes{3, 3, 3, 3, 3, 2, 3};
// Up axis of the views that follow the command line's eye direction: Z.
constexpr int kZUp = 3;

// Views whose eye vector follows the command line's eye direction.
constexpr std::array<int, 4> kEyeViews{1, 2, 3, 7};

// The upper-cased value of a text argument; false when it is not given.
bool text_argument(std::string_view name, std::string& value) {
    value.assign(kNameLength, ' ');
    int status = arg_no_value;
    ARGTXT(name, value, status);
    if (status != arg_found && status != arg_cut) return false;
    value = upper(value);
    return true;
}

void report(std::string_view text, std::string_view value) {
    MSGPUT(text);
    MSGTXT(value);
    MSGUSE(1);
}

// The position (from 1) of NAME among the first N names, 0 when absent.
int position(std::span<const std::string> names, int n, std::string_view name) {
    for (int i = 0; i < n && i < static_cast<int>(names.size()); ++i) {
        if (same_text(names[static_cast<std::size_t>(i)], name)) return i + 1;
    }
    return 0;
}

void eye_direction() {
    const std::array<float, 3> start{1.0f, 1.0f, 1.0f};
    PUTEYE(start);
    constexpr std::array<std::string_view, 3> names{"EYEDIR-X", "EYEDIR-Y", "EYEDIR-Z"};
    std::array<float, 3> eye{};
    bool given = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        int status = arg_no_value;
        ARGREA(names[i], eye[i], status);
        if (status == arg_found) given = true;
    }
    if (!given) return;
    // A zero vector gives no direction to look from: keep the start direction.
    if (eye[0] == 0.0f && eye[1] == 0.0f && eye[2] == 0.0f) {
        MSGPUT("Illegal eye direction specified (0, 0, 0)");
        MSGUSE(1);
        return;
    }
    for (int view : kEyeViews) PUTVEY(view, eye, kZUp);
    PUTEYE(eye);
}

void plot_format() {
    std::string wanted;
    if (!text_argument("PLOT-FORMAT", wanted)) return;
    std::array<std::string, kMaxNames> names;
    names.fill(std::string(kNameLength, ' '));
    std::array<int, kMaxNames> numbers{};
    int n = 0;
    int idef = 0;
    DEVLST("HARDCOPY-LIST", names, numbers, kMaxNames, n, idef);
    const int at = position(names, n, wanted);
    if (at == 0) {
        report("Illegal plot device specified $$$$$$$$$$$$", wanted);
        return;
    }
    const int device = numbers[static_cast<std::size_t>(at - 1)];
    std::array<std::string, 1> name{std::string(kNameLength, ' ')};
    std::array<int, 1> number{device};
    int one = 0;
    DEVLST("HARDCOPY-DEFAULT", name, number, 1, one, idef);
    PUTI(111, device);
}

void plot_colour() {
    std::string value;
    if (!text_argument("PLOT-COLOUR", value)) return;
    if (same_text(value, "ON")) {
        PUTI(182, 1);
        PUTPCL(1);
    } else if (same_text(value, "OFF")) {
        PUTI(182, 0);
        PUTPCL(0);
    }
}

// PLOT-PAGE-SIZE and PLOT-ORIENTATION: a name from the default hardcopy
// device's list, handed to PUTPSZ as the size or as the orientation.
void paper(std::string_view argument, bool orientation, std::string_view complaint) {
    std::string wanted;
    if (!text_argument(argument, wanted)) return;
    std::array<std::string, kMaxNames> names;
    names.fill(std::string(kNameLength, ' '));
    int n = 0;
    int idef = 0;
    if (orientation) {
        GPIORI(names, n, idef, kMaxNames);
    } else {
        GPISIZ(names, n, idef, kMaxNames);
    }
    const int at = position(names, n, wanted);
    if (at == 0) {
        report(complaint, wanted);
        return;
    }
    const std::string_view name = trimmed(names[static_cast<std::size_t>(at - 1)]);
    if (orientation) {
        PUTPSZ(name, " ");
    } else {
        PUTPSZ(" ", name);
    }
}

}  // namespace

void PLTOPT() {
    put_display_state(start_display_state());
    PICDEF(GETI(110), kEyes, kColours, kLineStyles, kUpAxes, kSizes, kViewports);
    int levels = 1;
    NCOLSC(levels, 1);
    PUTASC(1);
    set_character_language(1);
    eye_direction();
    plot_format();
    plot_colour();
    paper("PLOT-PAGE-SIZE", false, "Illegal plot size specified $$$$$$$$$$$$");
    paper("PLOT-ORIENTATION", true, "Illegal plot orientation specified $$$$$$$$$$$$");
    reset_event_loop();
}

}  // namespace vantel
