// The display driver: the display set drawn by a drawing kind, the locate
// lines, the renewal of the display set, and the button panel's emblem.
#include "frame/display_driver.h"

#include <array>
#include <cstddef>

#include "cmdinput/command_input.h"
#include "display/drawing/connector_display.h"
#include "display/drawing/display_state.h"
#include "display/drawing/load_display.h"
#include "display/drawing/mesh_drawing.h"
#include "display/drawing/model_drawing.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/colour/colours.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/core/zoom.h"

namespace vantel {

namespace {

constexpr int kThreadProfile = 11;
// The colour assignment of the locate lines, and their line style.
constexpr int kLocateLinesColour = 3;
constexpr int kLocateLineStyle = 3;

// The member types of a new display set: (auxiliary, selection, record type).
constexpr std::array<std::array<int, 3>, 8> kDisplayMembers{{
    {0, 0, 120}, {0, 0, 130}, {0, 0, 140}, {0, 0, 150}, {0, 0, 160}, {1, 0, 10}, {1, 0, 20}, {0, 0, 1000}}};
constexpr int kPointType = 120;

// Drawing kinds drawn without hidden-line removal: points, lines alone, the
// thread profile and shapes always, elements and loads when the current
// picture is redrawn. The kinds with surfaces hide what lies behind them.
bool without_hidden_lines(int KIND, int IREDRW) {
    if (KIND == 3 || KIND == 4 || (KIND >= 11 && KIND <= 12)) return true;
    return IREDRW != 0 && (KIND == 8 || KIND == 9);
}

// The drawers of one drawing kind, into the current viewport.
void draw_kind(int KIND, int MODE, int FILL) {
    // With hidden lines the nodes and loads are drawn over the picture
    // afterwards (draw_over_hidden_lines).
    const bool over = MODE < 4;
    switch (KIND) {
    case 1:
        if (over) DRWNDS();
        break;
    case 2:
        if (over) DRWNDS();
        DRWELS(MODE, FILL);
        break;
    case 3:
        DRWPNS();
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
        if (KIND >= 5) hide_behind_surfaces(MODE);
        DRWPNS();
        DRWLNP();
        DRWLNS();
        if (KIND >= 5) DRWSFS();
        if (KIND >= 6) DRWBDS();
        break;
    case 8:
        DRWELS(MODE, FILL);
        if (over) DRWNDS();
        break;
    case 9:
        if (over) draw_shown_loads();
        break;
    case kThreadProfile:
        BGNMPC();
        SHWTHR();
        ENDMPC();
        return;
    case 12:
        DRWSHS();
        break;
    default:
        if (over) DRWNDS();
        break;
    }
    DRWLBS();
}

// What a hidden-line drawing of kind KIND draws over its picture, as the
// wire drawing draws it: the element numbers and names, the nodes with
// their symbols and numbers, and the loads.
void draw_over_hidden_lines(int KIND, int /*MODE*/, int FILL) {
    switch (KIND) {
    case 2:
    case 8:
        draw_element_labels(FILL);
        DRWNDS();
        break;
    case 1:
        DRWNDS();
        break;
    case 9:
        draw_shown_loads();
        break;
    default:
        if (KIND < 1 || KIND > 12) DRWNDS();
        break;
    }
}

// A new set with the member types TYPES; the old set in REF is deleted.
template <std::size_t N>
void renew(int& REF, const std::array<std::array<int, 3>, N>& TYPES) {
    int fresh = NONE();
    NEWSET(fresh);
    for (const auto& [aux, sel, type] : TYPES) {
        int status = 0;
        ADTSET(fresh, aux, sel, type, status);
    }
    if (REF != NONE()) DMDEL(REF);
    REF = fresh;
}

}  // namespace

// --- Drawing the display set -------------------------------------------------------------------

void DSPDRV(int IREDRW, int KIND) {
    if (KIND == 0) return;
    if (CMDABT() == 1) return;
    DisplayState state = get_display_state();
    state.graphics_on = 1;
    put_display_state(state);
    int nomore = 0;
    ZOMQUA(1, 0, nomore);
    INIDEV(IGDEV());
    const int line_option = GETI(179);
    int switch_at_entry = 0;
    GETHID(switch_at_entry);
    int hidden = switch_at_entry;
    if (hidden != 0 && without_hidden_lines(KIND, IREDRW)) {
        hidden = 0;
        PUTHID(0);
    }
    int fill = 0;
    GETFIL(fill);
    int mode = 0, fill_code = 0;
    DRWMOD(hidden, fill, line_option == 1 ? 1 : 0, mode, fill_code);
    std::array<float, 2> position{};
    GETTLP(position);
    PICWIN(1);
    if (IREDRW == 0) {
        SOFCHA(GETI(149));
        FITVEW();
        NEWPIC();
        int status = 0;
        SETVPF(status);
        if (status != 0) {
            PUTHID(switch_at_entry);
            return;
        }
        DRWVPB();
        VPTMRG();
        DRWAXS();
    }
    // Without point names the points of the display set are kept aside: the
    // lines, surfaces and bodies are drawn without their points.
    if (KIND >= 4 && KIND <= 6 && state.point_name == 0) MOVDSP();
    draw_shown_viewports(hidden, draw_kind, KIND, mode, fill_code, position, switch_at_entry, draw_over_hidden_lines);
}

void DRWLBS() {
    const DisplayState& state = get_display_state();
    if (state.graphics_on == 0 || state.locate_lines == 0) return;
    int line = NONE();
    for (FSTLIN(line); line != NONE(); NXTLIN(line, line)) {
        int curve = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(line, curve, word, t1, t2);
        if (curve != NONE()) {
            BGNMPC();
            SETCOL(GETPRI(kLocateLinesColour));
            DRAWBS(curve, t1, t2, kLocateLineStyle);
            ENDMPC();
        }
        if (CMDABT() == 1) return;
    }
}

// --- The display set -----------------------------------------------------------------------------

void NEWDSS() {
    DisplayState state = get_display_state();
    renew(state.display_set, kDisplayMembers);
    renew(state.kept_set, std::array<std::array<int, 3>, 1>{{{0, 0, kPointType}}});
    put_display_state(state);
}

// --- The button panel's emblem -------------------------------------------------------------------

void DRWEMB(float XMIN, float XMAX, float YMIN, float YMAX, int ICOL, int /*K6*/, int /*K7*/) {
    // The emblem's 20 points in the unit square, and its path as (point, pen):
    // pen 0 moves, 1 draws the frame, 4 an inner line.
    static constexpr std::array<std::array<float, 2>, 20> kPoints{{
        {0.0f, 0.0f},       {0.5f, 0.0f},       {1.0f, 0.0f},       {1.0f, 0.254f},     {1.0f, 0.4776f},
        {1.0f, 0.6744f},    {1.0f, 0.8476f},    {1.0f, 1.0f},       {0.0f, 1.0f},       {0.342f, 1.0f},
        {0.6135f, 1.0f},    {0.829f, 1.0f},     {0.0f, 0.3333f},    {0.0f, 0.6667f},    {0.5202f, 0.3542f},
        {0.7157f, 0.5482f}, {0.8261f, 0.6786f}, {0.6412f, 0.7723f}, {0.3993f, 0.6864f}, {0.8196f, 0.8348f},
    }};
    static constexpr std::array<std::array<int, 2>, 28> kPath{{
        {1, 0},  {3, 1},  {8, 1},  {9, 1},  {1, 1},  {2, 0},  {15, 4}, {13, 4}, {4, 0},  {15, 4},
        {19, 4}, {10, 4}, {14, 0}, {19, 4}, {18, 4}, {20, 4}, {7, 4},  {15, 0}, {16, 4}, {17, 4},
        {11, 0}, {18, 4}, {16, 4}, {5, 4},  {12, 0}, {20, 4}, {17, 4}, {6, 4},
    }};
    BGNPIC(1);
    COTIND(ICOL);
    LINWID(3.0f);
    for (const auto& [point, pen] : kPath) {
        const auto& [x, y] = kPoints[static_cast<std::size_t>(point - 1)];
        LINE(XMIN + (XMAX - XMIN) * x, YMIN + (YMAX - YMIN) * y, pen);
    }
    ENDPIC();
}

}  // namespace vantel
