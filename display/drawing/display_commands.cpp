// DISPLAY, ADD-DISPLAY and RE-DISPLAY: the display mode and selection they
// set, and the drawing they ask for.
#include "display/drawing/display_commands.h"

#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "display/drawing/connector_display.h"
#include "display/drawing/display_state.h"
#include "display/drawing/load_display.h"
#include "display/drawing/model_drawing.h"
#include "frame/display_driver.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/selection_input.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "picture/core/pick_state.h"
#include "picture/core/pictures.h"

namespace vantel {

namespace {

// Menu codes of DISPLAY (-601) and ADD-DISPLAY (-602).
constexpr int kNode = 1;
constexpr int kElement = 2;
constexpr int kPoint = 3;
constexpr int kLine = 4;
constexpr int kSurface = 5;
constexpr int kBody = 6;
constexpr int kGeometry = 7;
constexpr int kMesh = 8;
constexpr int kLoad = 9;
constexpr int kConnector = 10;
constexpr int kShape = 12;
constexpr int kFind = 13;

constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kSetType = 170;

// The selection question of a menu code: prompt, kinds mask and expansion.
struct Question {
    int code;
    int prompt;
    int kinds;
    int expansion;
};
constexpr std::array<Question, 7> kQuestions{{{kNode, -1611, 31, 960},
                                              {kElement, -1612, 46, 2040},
                                              {kPoint, -1613, 15, 7},
                                              {kLine, -1614, 14, 7},
                                              {kSurface, -1615, 12, 7},
                                              {kBody, -1616, 8, 7},
                                              {kShape, -1618, 64, 0}}};

template <typename Change>
void change_state(Change&& change) {
    DisplayState s = get_display_state();
    change(s);
    put_display_state(s);
}

// DISPLAY of mesh items shows the mesh alone; ADD-DISPLAY adds it to geometry.
void mesh_mode(int ADD) {
    change_state([&](DisplayState& s) {
        if (ADD == 0) s.display_mode = 1;
        else if (s.display_mode == 2) s.display_mode = 3;
    });
}

// DISPLAY of geometry items shows the geometry alone; ADD-DISPLAY adds it to the mesh.
void geometry_mode(int ADD) {
    change_state([&](DisplayState& s) {
        if (ADD == 0) s.display_mode = 2;
        else if (s.display_mode == 1) s.display_mode = 3;
    });
}

// Asks for the items of CODE and draws them; false when interrupted or
// nothing was chosen.
bool select_and_draw(int ADD, int CODE) {
    const int chosen = ask_display_items(CODE);
    if (chosen == NONE()) return false;
    const int previous = get_display_state().display_set;
    change_state([&](DisplayState& s) { s.display_set = chosen; });
    DSPDRV(ADD, CODE);
    if (ADD == 1) {
        // The new display selection holds the earlier one and the items just
        // drawn; the points that drawn lines, surfaces and bodies keep aside
        // stay kept, for every later redraw.
        int kept = get_display_state().kept_set;
        change_state([](DisplayState& s) {
            s.display_set = NONE();
            s.kept_set = NONE();
        });
        NEWDSS();
        const int merged = get_display_state().display_set;
        int status = 0;
        if (previous != NONE()) ADDSET(merged, previous, status);
        ADDSET(merged, chosen, status);
        if (kept != NONE()) {
            ADDSET(get_display_state().kept_set, kept, status);
            DMDEL(kept);
        }
        int gone = previous;
        if (gone != NONE()) DMDEL(gone);
        gone = chosen;
        DMDEL(gone);
    }
    return true;
}

// Shows item (KIND, ITEM) of the current picture in its highlight colour
// (nothing for an item the picture has not registered).
void highlight(int KIND, int ITEM) {
    int entry = 0;
    FINDIP(KIND, ITEM, 0, entry);
    EntryRecord record{};
    if (entry == 0 || !read_pick_entry(entry, record)) return;
    const int colour = entry_word(record, entry_standard_colour);
    RECOLR(entry, colour);
    // A hidden-line drawing keeps its items' pictures hidden, for picks:
    // the item is drawn once more over what the screen shows, and that
    // drawing is not kept, so that no redraw from the store replaces the
    // hidden-line picture.
    int hidden = 0;
    GETHID(hidden);
    if (hidden != 0) draw_entry_over(entry, colour);
}

// ADD-DISPLAY FIND: highlights the geometry item, or every member of the
// set, named or matched by a mask.
void find_geometry() {
    static constexpr std::array<int, 5> kTypes{kPointType, kLineType, kSurfaceType, kBodyType, kSetType};
    std::string name(8, ' ');
    int nchar = 0, item = NONE(), type = 0, code = 0;
    PFMNAM(name, nchar, item, type, code, -204, -1, -1527, 6, kTypes, static_cast<int>(kTypes.size()));
    if (CMDABT() != 0 || code != 0 || item == NONE()) return;
    if (type != kSetType) {
        highlight(type, item);
        return;
    }
    for (const int t : kTypes)
        for (const int member : set_members(item, t)) highlight(t, member);
    std::string text(8, ' ');
    int named = 0;
    DMGNAM(item, text, named);
    if (named == 0) DMDEL(item);  // the set a mask made
}

}  // namespace

// --- Commands --------------------------------------------------------------------------------

void COMDSP(int ADD) {
    change_state([](DisplayState& s) {
        if (s.display_mode == 4) s.display_mode = 3;
    });
    int code = 0;
    if (ADD == 1) {
        MENSEL(code, -602, -1512, -1);
    } else {
        EXTNEW();
        MENSEL(code, -601, -1511, -1);
    }
    if (CMDABT() != 0) return;
    if (ADD == 0) {
        int old = get_display_state().display_set;
        if (old != NONE()) DMDEL(old);
        change_state([](DisplayState& s) {
            s.nodes_requested = 0;
            s.load_case_shown = 0;
            s.display_set = NONE();
        });
        NEWKPT();
        change_state([](DisplayState& s) { s.locate_lines = 0; });
    }
    switch (code) {
    case kElement:
        mesh_mode(ADD);
        if (!select_and_draw(ADD, code)) return;
        break;
    case kPoint:
    case kLine:
    case kSurface:
    case kBody:
    case kShape:
        geometry_mode(ADD);
        if (!select_and_draw(ADD, code)) return;
        break;
    case kGeometry: DSPGEO(ADD, code); break;
    case kMesh: DSPMSH(ADD, code); break;
    case kLoad: DSPLOD(ADD, code); break;
    case kConnector: SHCCON(ADD, code); break;
    case kFind:
        geometry_mode(ADD);
        find_geometry();
        break;
    default:
        // NODE, and any code the menus do not give.
        change_state([](DisplayState& s) { s.nodes_requested = 1; });
        mesh_mode(ADD);
        if (!select_and_draw(ADD, kNode)) return;
        break;
    }
    if (CMDABT() != 0) return;
    ENDDRW();
    change_state([](DisplayState& s) { s.graphics_on = 1; });
}

void COMRDS() {
    int code = get_display_state().display_mode;
    MENSEL(code, -613, -1517, code);
    if (CMDABT() != 0) return;
    change_state([&](DisplayState& s) { s.display_mode = code; });
    if (get_display_state().graphics_on == 0) return;
    DRWMDL(1);
    ENDDRW();
}

// --- Items chosen by the question of DISPLAY ---------------------------------------------------------

int ask_display_items(int CODE) {
    const Question* question = &kQuestions[0];
    for (const Question& q : kQuestions)
        if (q.code == CODE) question = &q;
    int chosen = NONE();
    PF3GEO(question->kinds, question->prompt, 1, chosen, question->expansion);
    const bool interrupted = CMDABT() != 0;
    if (CODE == kPoint && !interrupted) change_state([](DisplayState& s) { s.point_symbols = 1; });
    if (interrupted || chosen == NONE()) {
        if (chosen != NONE()) DMDEL(chosen);
        return NONE();
    }
    return chosen;
}

// --- Geometry and mesh as the display selection ---------------------------------------------------

void DSPGEO(int ADD, int CODE) {
    if (ADD == 1) {
        change_state([](DisplayState& s) {
            if (s.display_mode == 1) s.display_mode = 3;
        });
        const int set = get_display_state().display_set;
        if (set == NONE()) return;
        EXPSET(set, 7, 1, 1, 2, 1, 0);
    } else {
        NEWDSS();
        change_state([](DisplayState& s) { s.display_mode = 2; });
        const int set = get_display_state().display_set;
        int status = 0;
        for (const int type : {kPointType, kLineType, kSurfaceType, kBodyType}) ADWSET(set, 0, 0, type, status);
    }
    DSPDRV(ADD, CODE);
}

void DSPMSH(int ADD, int CODE) {
    if (ADD == 1) {
        change_state([](DisplayState& s) {
            if (s.display_mode == 2) s.display_mode = 3;
        });
        const int set = get_display_state().display_set;
        if (set == NONE()) return;
        EXPSET(set, 1016, 1, 1, 2, 1, 0);
    } else {
        change_state([](DisplayState& s) { s.display_mode = 1; });
        NEWDSS();
        const int set = get_display_state().display_set;
        int status = 0;
        ADWSET(set, 1, 0, 20, status);
        ADWSET(set, 1, 0, 10, status);
    }
    DSPDRV(ADD, CODE);
}

}  // namespace vantel
