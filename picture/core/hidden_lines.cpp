// Hidden-line drawing: the drawing mode and the library's hidden-line module
// switched on around a drawing, run after it, and the kept graphics warning.
#include "picture/core/hidden_lines.h"

#include <array>

#include "frame/startup.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"

namespace vantel {

namespace {

// The buffer device that collects a drawing outside the interactive mode.
constexpr int kBufferDevice = 101;

// True in the interactive mode on a device that keeps its pictures: the
// drawing is captured where it is shown.
bool captured_in_place() {
    const int slot = active_slot();
    return PICKON() != 0 && slot != 0 && device_slot(slot).keeps_pictures != 0;
}

}  // namespace

void DRWMOD(int HID, int FILL, int LINEOPT, int& MODE, int& FILLCODE) {
    std::array<int, 3>& p = picture_state().hidden_parameters;
    p = {2, 99, 0};
    const int line = LINEOPT != 0 ? 1 : 0;
    MODE = HID != 0 ? 4 + line : line + (FILL != 0 ? 2 : 0);
    FILLCODE = 3;
    if (FILL == 0) return;
    std::array<int, 16> items{};
    std::array<float, 1> none{};
    DATDEV(items, 16, none, 0);
    if (items[15] > 1) {
        FILLCODE = 1;
        p[1] = 0;
    }
}

void HIDSET(int ON) {
    if (ON == 0) {
        NITHID();
        HIDCTL(0);
        return;
    }
    if (!captured_in_place()) {
        SETPDV(kBufferDevice);
        INIDEV();
    }
    BGNPIC(1);
    ENDPIC();
    NITHID();
}

void HIDDRW(int DEVNUM, int ON) {
    if (ON == 0) return;
    const bool captured = captured_in_place();
    if (!captured) {
        SETPDV(DEVNUM);
        INIDEV();
    }
    const std::array<int, 3>& p = picture_state().hidden_parameters;
    BGNPIC(1);
    const std::array<int, 2> options{p[1], p[2]};
    INSHID(options, p[0]);
    ENDPIC();
    // A drawing captured in place keeps its model and item pictures, hidden
    // (the hidden-line switch made them so) and detectable: picks, FIND and
    // recolouring find the items in them as in a wire drawing, and the
    // pictures drawn next are numbered on from them.
}

void GETGWR(int& W) { W = GERRST()[0]; }

void CLRGWR() { clear_kept_graphics_warning(); }

}  // namespace vantel
