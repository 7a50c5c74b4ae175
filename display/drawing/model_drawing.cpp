// The model drawing driver: the whole model picture, viewport by viewport,
// with hidden-line removal and the quadrant fall-back, and the fitting of the
// view to the model extent.
#include "display/drawing/model_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "display/drawing/connector_display.h"
#include "display/drawing/display_state.h"
#include "display/drawing/load_display.h"
#include "display/drawing/mesh_drawing.h"
#include "frame/display_driver.h"
#include "frame/settings.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/core/zoom.h"

namespace vantel {

namespace {

void set_view_size(float SIZE) {
    DisplayState s = get_display_state();
    s.view_size = SIZE;
    put_display_state(s);
}

// The kind drawers of one viewport's drawing by the display mode.
void draw_by_mode(int DISPLAY_MODE, int MODE, int FILL) {
    switch (DISPLAY_MODE) {
    case 2:
        hide_behind_surfaces(MODE);
        DRWLNP();
        DRWPNS();
        DRWLNS();
        DRWSFS();
        DRWBDS();
        DRWSHS();
        DRWLBS();
        break;
    case 3:
        hide_behind_surfaces(MODE);
        DRWLNP();
        DRWPNS();
        DRWLNS();
        DRWSFS();
        DRWBDS();
        DRWSHS();
        DRWELS(MODE, FILL);
        DRWNUL();
        if (MODE < 4) {
            DRWNDS();
            draw_shown_loads();
        }
        DRWLBS();
        break;
    case 4:
        BGNMPC();
        SHWTHR();
        ENDMPC();
        break;
    default:
        DRWELS(MODE, FILL);
        if (MODE < 4) {
            DRWNDS();
            draw_shown_loads();
        }
        DRWLBS();
        DRWNUL();
        break;
    }
}

// What a hidden-line drawing draws over its picture, as the wire drawing
// draws it: the element numbers and names, the nodes with their symbols
// and numbers, and the loads.
void draw_over_hidden_lines(int DISPLAY_MODE, int /*MODE*/, int FILL) {
    if (DISPLAY_MODE == 2 || DISPLAY_MODE == 4) return;
    draw_element_labels(FILL);
    DRWNDS();
    draw_shown_loads();
}

}  // namespace

// --- The whole model --------------------------------------------------------------------------

void DRWMDL(int NEWPICTURE) {
    if (get_display_state().graphics_on == 0) return;
    int nomore = 0;
    ZOMQUA(1, 0, nomore);
    INIDEV(IGDEV());
    const int characters = GETI(149);
    const int line_option = GETI(179);
    const int display_mode = get_display_state().display_mode;
    int switch_at_entry = 0;
    GETHID(switch_at_entry);
    int hidden = switch_at_entry;
    // The thread profile is drawn without hidden-line removal.
    if (hidden != 0 && display_mode == 4) {
        hidden = 0;
        PUTHID(0);
    }
    int fill = 0;
    GETFIL(fill);
    int mode = 0, fill_code = 0;
    DRWMOD(hidden, fill, line_option == 1 ? 1 : 0, mode, fill_code);
    SOFCHA(characters);
    FITVEW();
    int status = 0;
    SETVPF(status);
    if (status != 0) {
        PUTHID(switch_at_entry);
        return;
    }
    std::array<float, 2> position{};
    GETTLP(position);
    PICWIN(1);
    if (NEWPICTURE == 1) {
        NEWPIC();
        GETTLP(position);
        DRWVPB();
        VPTMRG();
        DRWAXS();
    }
    draw_shown_viewports(hidden, draw_by_mode, display_mode, mode, fill_code, position, switch_at_entry,
                         draw_over_hidden_lines);
}

// --- Fitting the view to the model ------------------------------------------------------------------

float model_extent(std::span<float, 3> CENTRE) {
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float low = GETR(203 + i), high = GETR(206 + i);
        CENTRE[static_cast<std::size_t>(i)] = (low + high) / 2.0f;
        const float d = high - low;
        d2 += d * d;
    }
    return d2;
}

void fit_viewports(float SIZE, std::span<const float, 3> CENTRE) {
    for (int v = 1; v <= NUMVPT(); ++v) {
        PUTUCF(v, 1);
        SCLTRN(SIZE, CENTRE, v);
        PUTUCF(v, 0);
    }
    PUTASC(0);
    set_view_size(SIZE);
}

void fit_views_to_model() {
    int nomore = 0;
    ZOMQUA(1, 0, nomore);
    std::array<float, 3> centre{};
    const float d2 = model_extent(centre);
    float size = 1.1f * std::sqrt(d2);
    if (!(size > 0.0f)) size = 1.1f * std::sqrt(d2 + GETR(201));
    fit_viewports(size, centre);
}

void FITVEW() {
    int automatic = 0;
    GETASC(automatic);
    if (automatic == 0) return;
    std::array<float, 3> centre{};
    const float d2 = model_extent(centre);
    // The tolerance itself, not its square: a model of one point still gets a view.
    const float size = 1.1f * std::sqrt(d2 + GETR(201));
    if (!(size > get_display_state().view_size)) return;
    fit_viewports(size, centre);
}

void RSCVEW() {
    int automatic = 0;
    GETASC(automatic);
    if (automatic == 0) return;
    std::array<float, 3> centre{};
    const float size = std::max(1.1f * std::sqrt(model_extent(centre)), 0.1f);
    fit_viewports(size, centre);
    NEWPIC();
    std::array<float, 2> position{};
    GETTLP(position);
    int status = 0;
    SETVPF(status);
    if (status != 0) return;
    DRWVPB();
    VPTMRG();
    DRWAXS();
    DRWLNP();
    DRWBDS();
    DRWSFS();
    DRWLNS();
    DRWPNS();
    LPSMPC(1);
    PUTTLP(position, 21);
    DisplayState s = get_display_state();
    s.graphics_on = 1;
    put_display_state(s);
}

}  // namespace vantel
