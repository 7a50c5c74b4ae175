// SET GRAPHICS AUTOMATIC, PROPERTY-SELECTION-AUTO, ROTATION-MODE, SCALE and
// VIEWPORTS.
#include "display/graphics_settings.h"

#include <algorithm>
#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "display/drawing/model_drawing.h"
#include "display/setting_questions.h"
#include "frame/display_driver.h"
#include "frame/menus.h"
#include "frame/settings.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "picture/core/zoom.h"
#include "properties/point_count.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kOnOff = 2;
constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;

// The layouts of 1, 2 and 4 viewports and the viewport of each that the
// scale is shown for: the single one, the right one, the lower right one.
constexpr std::array<int, 1> kOneViewport{1};
constexpr std::array<int, 2> kTwoViewports{2, 3};
constexpr std::array<int, 4> kFourViewports{4, 5, 6, 7};

// The shown scale fills a line of this length.
constexpr std::size_t kScaleLine = 47;

void change_state(void (*change)(DisplayState&)) {
    DisplayState s = get_display_state();
    change(s);
    put_display_state(s);
}

// The current display device opened, with its character set.
void open_display() {
    INIDEV(IGDEV());
    SOFCHA(GETI(149));
}

// The number of viewports chosen for drawing the model.
int chosen_viewports() {
    int m = 0;
    for (int v = 1; v <= NUMVPT(); ++v) {
        if (VPTFLG(v, 2) != 0) ++m;
    }
    return m;
}

// The reference viewport of the layout and the text that shows its scale.
struct Reference {
    int view;
    const char* text;
};

Reference reference_view() {
    switch (chosen_viewports()) {
        case 1: return {1, "SCALE FOR THIS VIEWPORT IS $$$$$$$E$$$$"};
        case 2: return {3, "SCALE FOR RIGTH VIEWPORT IS $$$$$$$E$$$$"};
        case 4: return {7, "SCALE FOR LOWER RIGTH VIEWPORT IS $$$$$$$E$$$$"};
        default:
            PICMSG(-2003);
            SYSERR("SGRSCL");
    }
}

// Metres of the drawing surface per model unit in viewport VIEW.
float shown_scale(int view) {
    float scale = 0.0f;
    GETSCL(view, scale);
    return scale * GETUNL();
}

// Shows the scale of the reference viewport before the next input line.
void show_scale(const Reference& ref) {
    MSGPUT(ref.text);
    MSGREA(shown_scale(ref.view));
    std::string line(kScaleLine, ' ');
    int length = 0;
    MSGPOP(line, length);
    PRMLIN(line);
}

}  // namespace

// --- Drawing switches -----------------------------------------------------------------

void SGRAUT() {
    int on = automatic_drawing();
    ASKONF(on, kOnOff, -1542);
    if (CMDABT() != 0) return;
    set_automatic_drawing(on);
    if (on == 0) return;
    open_display();
    change_state([](DisplayState& s) { s.locate_lines = 1; });
    // A model of one point, or of none, has nothing to fit a picture to.
    int points = 0;
    if (CNTPNT(points) > 1) DRWMDL(1);
    change_state([](DisplayState& s) { s.point_symbols = 1; });
    NEWDSS();
    const int set = get_display_state().display_set;
    int status = 0;
    for (const int type : {kPointType, kLineType, kSurfaceType, kBodyType}) ADWSET(set, 0, 0, type, status);
    change_state([](DisplayState& s) { s.display_mode = 3; });
}

void SGRPSA() {
    int on = get_display_state().property_selection_auto;
    ASKONF(on, kOnOff, -1542);
    if (CMDABT() != 0) return;
    DisplayState s = get_display_state();
    s.property_selection_auto = on;
    put_display_state(s);
    if (on == 0) return;
    open_display();
    NEWDSS();
    change_state([](DisplayState& t) { t.locate_lines = 1; });
    const int set = get_display_state().display_set;
    int status = 0;
    for (const int type : {kLineType, kSurfaceType, kBodyType}) RMWSET(set, 0, 0, type, status);
}

// --- Views ----------------------------------------------------------------------------------

void SGRRMO(int& ISTAT) {
    constexpr int kGlobalAxes = 1;
    constexpr int kScreenAxes = 2;
    ISTAT = -1;
    int mode = 0;
    GETROM(mode);
    int code = 0;
    MENSEL(code, -605, -1549, mode == 1 ? kGlobalAxes : kScreenAxes);
    if (CMDABT() != 0) return;
    if (code == kGlobalAxes) PUTROM(1);
    if (code == kScreenAxes) PUTROM(0);
    ISTAT = 0;
}

void SGRSCL() {
    constexpr int kAuto = 1;
    constexpr int kValueGiven = 0;
    const Reference ref = reference_view();
    show_scale(ref);
    open_display();
    // A scale of 0 or below is refused and the scale asked for again.
    for (;;) {
        ALTREA();
        PALREA(shown_scale(ref.view));
        int code = -1;
        MENSEL(code, -622, -1519, 0);
        if (CMDABT() != 0) return;
        int nomore = 0;
        ZOMQUA(1, 0, nomore);
        if (code == kAuto) {
            fit_views_to_model();
            show_scale(ref);
            return;
        }
        if (code != kValueGiven) return;
        const float wanted = GALREA();
        if (wanted > 0.0f) {
            scale_twins(wanted / shown_scale(ref.view));
            PUTASC(0);
            return;
        }
        PICMSG(-2009);
        MSGUSE(3);
        NEWTRY(1);
    }
}

void SGRVPT(int N) {
    for (int v = 1; v <= NUMVPT(); ++v) PUTVPF(v, 2, 0);
    auto choose = [](const auto& views) {
        for (const int v : views) PUTVPF(v, 2, 1);
    };
    switch (N) {
        case 1: choose(kOneViewport); break;
        case 2: choose(kTwoViewports); break;
        case 4: choose(kFourViewports); break;
        default: break;
    }
}

}  // namespace vantel
