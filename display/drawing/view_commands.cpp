// ZOOM, LOCATE and ROTATE.
#include "display/drawing/view_commands.h"

#include <array>

#include "cmdinput/command_input.h"
#include "display/drawing/display_state.h"
#include "display/drawing/model_drawing.h"
#include "frame/display_driver.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/core/zoom.h"

namespace vantel {

namespace {

// Menu codes of ZOOM (-614).
constexpr int kIn = 1;
constexpr int kOut = 2;
constexpr int kOff = 3;
constexpr int kRedisplayedOff = 4;
constexpr int kFrame = 5;

// The views ROTATE turns: the single viewport, both of two and the lower
// right one of four, which share one view.
constexpr std::array<int, 4> kTurnedViews{1, 2, 3, 7};

}  // namespace

void COMZOM() {
    int code = 0;
    MENSEL(code, -614, -1518, -1);
    if (CMDABT() != 0 || get_display_state().graphics_on == 0 || code == 0) return;
    switch (code) {
    case kIn:
    case kOut: {
        int status = 0;
        ZOOM2P(code, status);
        if (status != 0 || CMDABT() != 0) return;
        break;
    }
    case kOff:
    case kRedisplayedOff:
        fit_views_to_model();
        if (code == kOff) {
            // Graphics may be on before any drawing opened the display device;
            // the new picture needs it open, as every drawing opens it first.
            INIDEV(IGDEV());
            NEWPIC();
            return;
        }
        break;
    case kFrame: FITALL(); break;
    default: return;
    }
    DRWMDL(1);
    ENDDRW();
}

void COMLOC() {
    INIDEV(IGDEV());
    DisplayState s = get_display_state();
    s.locate_lines = 1;
    put_display_state(s);
    std::array<float, 2> position{};
    GETTLP(position);
    DRWLBS();
    PUTTLP(position, 21);
    ENDDRW();
}

void COMROT() {
    int axis = 0;
    MENSEL(axis, -512, -1513, -1);
    if (CMDABT() != 0) return;
    float angle = 0.0f;
    ASKREA(angle, 0.0f, -1516);
    if (CMDABT() != 0) return;
    std::array<float, 9> rotation{};
    ROTMAT(axis, angle, rotation);
    int rotation_mode = 0;
    GETROM(rotation_mode);
    for (const int v : kTurnedViews)
        if (v <= NUMVPT()) ROTVEW(v, rotation, rotation_mode);
}

}  // namespace vantel
