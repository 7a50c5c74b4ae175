// The kind drawers: each walks the members of one record type of the display
// selection and hands every member to its item drawer.
#include <array>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/drawing/display_state.h"
#include "display/drawing/geometry_drawers.h"
#include "display/drawing/mesh_drawing.h"
#include "display/drawing/model_drawing.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/set_walks.h"
#include "modeldb/sets.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"

namespace vantel {

namespace {

constexpr int kNodeType = 10;
constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kShapeType = 160;
// The display device that keeps pickable pictures: the screen.
constexpr int kScreenDevice = 72;

// Calls GROUP(aux, sel) at the start of every group of TYPE in SET and EACH(member)
// for each of its members; GROUP false skips the group. After every member the
// interrupt check runs: an interrupt ends the walk (or, with GROUP_ONLY, the group).
template <typename Group, typename Each>
void walk_groups(int SET, int TYPE, bool GROUP_ONLY, Group&& group, Each&& each) {
    if (SET == NONE()) return;
    int status = 0;
    OPNSET(SET, status);
    if (status != 0) return;
    RWDSET(SET, TYPE);
    int aux = -1, sel = -1;
    bool going = true;
    // A group's members are taken in one call: stepping member by member
    // entered the group's database again for every member.
    std::vector<int> members;
    for (CURSTP(SET, aux, sel); going && aux != -1; NXTSET(SET, aux, sel)) {
        if (!group(aux, sel)) continue;
        rest_of_group(SET, members);
        for (const int member : members) {
            each(member);
            if (CMDABT() != 0) {
                going = GROUP_ONLY;
                break;
            }
        }
    }
    CLOSET(SET);
}

template <typename Each>
void walk(int SET, int TYPE, Each&& each) {
    walk_groups(SET, TYPE, false, [](int, int) { return true; }, each);
}

int display_set() { return get_display_state().display_set; }

// The symbol code of the node drawing by the node labels (0 none).
int node_symbol_code(const DisplayState& s) {
    if (s.node_symbol != 0) return 1;
    if (s.node_symbol_kinds[1] != 0) return 3;
    if (s.node_symbol_kinds[0] != 0) return 9;
    if (s.node_symbol_kinds[2] != 0) return 10;
    if (s.node_symbol_kinds[3] != 0) return 4;
    return 0;
}

// 1 when NODE has a boundary condition with a retained degree of freedom
// (a code 4 or 100 and above): a super node.
bool super_node(int NODE) {
    int boundary = NONE();
    GNODIP(NODE, 0, 2, boundary);
    if (boundary == NONE()) return false;
    int number = 0, reference = NONE();
    std::array<int, 6> codes{};
    GBNDDT(boundary, number, codes, reference);
    for (const int c : codes)
        if (c == 4 || c >= 100) return true;
    return false;
}

// The external number of NODE.
int external_node(int NODE) {
    std::array<int, 3> ident{};
    GNODEX(NODE, ident);
    return ident[2];
}

}  // namespace

// --- Geometry ------------------------------------------------------------------------------------

void DRWLNP() {
    walk(display_set(), kLineType, [](int line) {
        if (VISEXT(kLineType, line) == 0) return;
        BGNEXT(kLineType, line);
        DRWLCV(line);
        ENDEXT();
    });
}

void DRWPNS() {
    const DisplayState& s = get_display_state();
    const int point_name = s.point_name;
    int visible = 1;
    GETPVF(visible);
    if (s.geometry_names == 0 && s.all_labels == 0 && point_name == 0 && s.point_symbols == 0 && visible != 0)
        return;
    const int kept = s.kept_set;
    walk(display_set(), kPointType, [](int point) { DRWPNT(point); });
    if (kept == NONE() || IGDEV() != kScreenDevice) return;
    // The points taken out of the display selection stay pickable; unless
    // their names are shown they are not seen.
    if (point_name == 0) PUTPVF(0);
    walk(kept, kPointType, [](int point) { DRWPNT(point); });
    if (point_name == 0) PUTPVF(1);
}

void DRWLNS() {
    const DisplayState& s = get_display_state();
    if (s.geometry_names == 0 && s.all_labels == 0 && s.section_names == 0 && s.material_names == 0 &&
        s.line_divisions == 0 && s.line_name == 0)
        return;
    walk(display_set(), kLineType, [](int line) { DRWLIN(line); });
}

void DRWSFS() {
    const DisplayState& s = get_display_state();
    if (s.material_names == 0 && s.surface_name == 0 && s.all_labels == 0 && s.mesh_corners == 0 &&
        s.geometry_names == 0 && PICKON() == 0)
        return;
    walk(display_set(), kSurfaceType, [](int surface) { DRWSUR(surface); });
}

void hide_behind_surfaces(int MODE) {
    if (MODE < 4) return;
    // A surface hides what lies behind it whichever way round its corners
    // were given: its faces are kept when they face away from the viewer.
    BFACEV(1);
    walk(display_set(), kSurfaceType, [](int surface) { hide_behind_surface(surface); });
    BFACEV(0);
}

void DRWBDS() {
    const DisplayState& s = get_display_state();
    if (s.material_names == 0 && s.geometry_names == 0 && s.all_labels == 0 && s.body_name == 0 && PICKON() == 0)
        return;
    walk(display_set(), kBodyType, [](int body) { DRWBOD(body, 1); });
}

void DRWSHS() {
    walk(display_set(), kShapeType, [](int shape) { DRWSHP(shape); });
}

// --- Mesh ------------------------------------------------------------------------------------------

void DRWNDS() {
    const int set = display_set();
    if (set == NONE()) return;
    // Node positions and directions are drawn as they are: the unit matrix.
    std::array<float, 12> unit{};
    unit[0] = unit[4] = unit[8] = 1.0f;
    const DisplayState& s = get_display_state();
    int symbol = node_symbol_code(s);
    const int number = s.node_number != 0 ? 8 : 0;
    const int boundary = s.boundary_condition_symbol != 0 ? 1 : 0;
    const bool super_nodes = s.super_node_symbol != 0;
    if (symbol == 0 && number == 0 && boundary == 0) {
        if (s.nodes_requested != 0) symbol = 1;
        else if (!super_nodes) return;
    }
    const float node_size = GETPRR(3), boundary_size = GETPRR(4), text_size = GETPRR(1);
    // The set is read with auxiliary 1 current and each node drawn with its
    // group's selection current: the set's tree is not in the selection.
    int status = 0;
    CURAUX(1, status);
    if (status != 0) return;
    int group_aux = 1, group_sel = 0;
    walk_groups(
        set, kNodeType, true,
        [&](int aux, int sel) {
            group_aux = aux;
            group_sel = sel;
            return true;
        },
        [&](int node) {
            int selected = 0;
            CURSEL(group_aux, group_sel, selected);
            if (selected == 0) {
                // A node offered for picks is an item picture of its own,
                // in place of the model picture (pictures do not nest).
                const int code = super_nodes && super_node(node) ? 2 : symbol;
                const bool named = PICKON() != 0 && begin_numbered_item(kNodeType, node, external_node(node), GETPRI(9));
                if (!named) BGNMPC();
                DRWNSM(unit, node, code, node_size, boundary, boundary_size, number, text_size);
                if (named) end_numbered_item(named);
                else ENDMPC();
            }
            CURAUX(1, selected);
        });
    // Auxiliary 1 stays current, as every command expects at its end.
    CURAUX(1, status);
}

int DRWNUL() { return NONE(); }

}  // namespace vantel
