// LABEL: the questions, the label switches they set and the drawing of what
// carries a label just turned on.
#include "frame/label_command.h"

#include <array>
#include <cstddef>

#include "cmdinput/command_input.h"
#include "display/colour_identification.h"
#include "display/drawing/display_state.h"
#include "display/drawing/mesh_drawing.h"
#include "display/drawing/model_drawing.h"
#include "display/setting_questions.h"
#include "frame/menus.h"
#include "frame/settings.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/core/zoom.h"

namespace vantel {

namespace {

constexpr int kLabelMenu = -603;
constexpr int kNodeSymbolMenu = -726;
constexpr int kOnOff = 2;  // ASKONF kind of an ON/OFF question

// Menu -603 codes.
enum Code : int {
    kNodeSymbol = 1,
    kSuperNodeSymbol = 2,
    kBoundaryConditionSymbol = 3,
    kNodeNumber = 4,
    kElementNumber = 5,
    kPointName = 6,
    kLineName = 7,
    kSurfaceName = 8,
    kBodyName = 9,
    kMeshCorners = 10,
    kElementThickness = 12,
    kBeamElement = 13,
    kElementNormal = 14,
    kSurfaceNormal = 15,
    kLineDivisions = 16,
    kSectionNames = 17,
    kMaterialNames = 18,
    kColourIdentification = 19,
    kGeometryNames = 20,
    kDamperNames = 21,
    kSpringNames = 22,
    kMassElementNames = 23,
    kAllLabels = 24,
};

// Menu -726 codes: ON, OFF, the four node kinds (in the order of the display
// state's kinds) and SUPER-NODES.
constexpr int kAllNodesOn = 1;
constexpr int kAllNodesOff = 2;
constexpr int kFirstKind = 3;
constexpr int kSuperNodes = 7;

// The kinds of item a label is drawn on, as bits.
enum Kinds : unsigned {
    kNodes = 1,
    kElements = 2,
    kPoints = 4,
    kLines = 8,
    kSurfaces = 16,
    kBodies = 32,
};

// An ON/OFF switch of the menu: its code, its field, its prompt and the
// kinds of item that carry it.
struct Switch {
    int code;
    int DisplayState::*field;
    int prompt;
    unsigned kinds;
};
constexpr unsigned kAllKinds = kNodes | kElements | kPoints | kLines | kSurfaces | kBodies;
constexpr std::array<Switch, 19> kSwitches{{
    {kSuperNodeSymbol, &DisplayState::super_node_symbol, -1558, kNodes},
    {kBoundaryConditionSymbol, &DisplayState::boundary_condition_symbol, -1559, kNodes},
    {kNodeNumber, &DisplayState::node_number, -1551, kNodes},
    {kElementNumber, &DisplayState::element_number, -1552, kElements},
    {kPointName, &DisplayState::point_name, -1553, kPoints},
    {kLineName, &DisplayState::line_name, -1554, kLines},
    {kSurfaceName, &DisplayState::surface_name, -1555, kSurfaces},
    {kBodyName, &DisplayState::body_name, -1556, kBodies},
    {kMeshCorners, &DisplayState::mesh_corners, -1547, kSurfaces},
    {kElementThickness, &DisplayState::element_thickness, -1571, kElements},
    {kBeamElement, &DisplayState::beam_element, -1572, kElements},
    {kElementNormal, &DisplayState::element_normal, -1568, kElements},
    {kSurfaceNormal, &DisplayState::surface_normal, -1619, kSurfaces},
    {kLineDivisions, &DisplayState::line_divisions, -1554, kLines},
    {kSectionNames, &DisplayState::section_names, -1582, kElements | kLines},
    {kMaterialNames, &DisplayState::material_names, -1583, kElements | kLines | kSurfaces | kBodies},
    {kDamperNames, &DisplayState::damper_names, -1813, kAllKinds},
    {kSpringNames, &DisplayState::spring_names, -1814, kAllKinds},
    {kMassElementNames, &DisplayState::mass_element_names, -1815, kAllKinds},
}};

constexpr std::array<int DisplayState::*, 4> kGeometryNameFields{
    &DisplayState::point_name, &DisplayState::line_name, &DisplayState::surface_name, &DisplayState::body_name};

// What the questions decided to draw.
struct Drawing {
    bool interrupted = false;
    bool full_redraw = false;
    unsigned kinds = 0;  // the kinds to draw again (a switch turned on)
};

template <typename Change>
void change_state(Change&& change) {
    DisplayState s = get_display_state();
    change(s);
    put_display_state(s);
}

// Asks ON/OFF for FLAG with prompt IPROMPT, starting from its value; false on an interrupt.
bool ask_on_off(int& FLAG, int IPROMPT) {
    int flag = FLAG;
    ASKONF(flag, kOnOff, IPROMPT);
    if (CMDABT() != 0) return false;
    FLAG = flag;
    return true;
}

// Every node-symbol switch and the super-node symbols off.
void node_symbols_off(DisplayState& s) {
    s.node_symbol = 0;
    s.node_symbol_kinds.fill(0);
    s.super_node_symbol = 0;
}

// SUPER-NODE-SYMBOL and SUPER-NODES: the super nodes alone.
Drawing super_nodes() {
    int on = get_display_state().super_node_symbol;
    if (!ask_on_off(on, -1558)) return {true};
    change_state([&](DisplayState& s) {
        node_symbols_off(s);
        s.super_node_symbol = on;
    });
    return {false, false, on != 0 ? kNodes : 0u};
}

// NODE-SYMBOL: all nodes, one kind of node or the super nodes.
Drawing node_symbols() {
    for (;;) {
        const DisplayState& now = get_display_state();
        int code = 0;
        MENSEL(code, kNodeSymbolMenu, -1557, now.node_symbol != 0 ? kAllNodesOff : kAllNodesOn);
        if (CMDABT() != 0) return {true};
        if (code == kAllNodesOn || code == kAllNodesOff) {
            change_state([&](DisplayState& s) {
                node_symbols_off(s);
                s.node_symbol = code == kAllNodesOn ? 1 : 0;
            });
            return {false, false, code == kAllNodesOn ? kNodes : 0u};
        }
        if (code == kSuperNodes) return super_nodes();
        if (code < kFirstKind || code >= kFirstKind + 4) continue;
        const auto kind = static_cast<std::size_t>(code - kFirstKind);
        int on = now.node_symbol_kinds[kind];
        if (!ask_on_off(on, -1557)) return {true};
        change_state([&](DisplayState& s) {
            node_symbols_off(s);
            s.node_symbol_kinds[kind] = on;
        });
        return {false, false, on != 0 ? kNodes : 0u};
    }
}

// The switches ALL-LABELS sets, and whether any of them is on.
bool any_label_on(const DisplayState& s) {
    for (const Switch& sw : kSwitches)
        if (s.*sw.field != 0) return true;
    for (const int kind : s.node_symbol_kinds)
        if (kind != 0) return true;
    return s.node_symbol != 0 || s.geometry_names != 0 || s.all_labels != 0;
}

// ALL-LABELS: every switch of the menu on (the thickness and beam labels
// with their presentations) or off; the colour identification and the point
// symbols stay as they are.
Drawing all_labels() {
    int on = any_label_on(get_display_state()) ? 1 : 0;
    if (!ask_on_off(on, -1812)) return {true};
    change_state([&](DisplayState& s) {
        for (const Switch& sw : kSwitches) s.*sw.field = on;
        s.node_symbol = on;
        s.node_symbol_kinds.fill(on);
        s.geometry_names = on;
        s.all_labels = on;
        if (on != 0) {
            s.element_thickness = GETI(177);
            s.beam_element = GETI(178);
        }
    });
    return {false, on != 0, 0u};
}

// GEOMETRY-NAMES: the names of points, lines, surfaces and bodies together.
Drawing geometry_names() {
    const DisplayState& now = get_display_state();
    int on = 0;
    for (const auto field : kGeometryNameFields)
        if (now.*field != 0) on = 1;
    if (!ask_on_off(on, -1811)) return {true};
    change_state([&](DisplayState& s) {
        for (const auto field : kGeometryNameFields) s.*field = on;
        s.geometry_names = on;
    });
    return {false, false, on != 0 ? kPoints | kLines | kSurfaces | kBodies : 0u};
}

Drawing colour_identification() {
    int flag = get_display_state().colour_identification_given;
    LBLOPT(flag);
    if (CMDABT() != 0) return {true};
    change_state([&](DisplayState& s) { s.colour_identification_given = flag; });
    return {false, flag != 0, 0u};
}

// One ON/OFF switch; the thickness and beam labels take their presentation when on.
Drawing one_switch(const Switch& sw) {
    int on = get_display_state().*sw.field;
    if (!ask_on_off(on, sw.prompt)) return {true};
    if (on != 0 && sw.code == kElementThickness) on = GETI(177);
    if (on != 0 && sw.code == kBeamElement) on = GETI(178);
    change_state([&](DisplayState& s) { s.*sw.field = on; });
    return {false, false, on != 0 ? sw.kinds : 0u};
}

Drawing ask(int code) {
    switch (code) {
    case kNodeSymbol: return node_symbols();
    case kSuperNodeSymbol: return super_nodes();
    case kColourIdentification: return colour_identification();
    case kGeometryNames: return geometry_names();
    case kAllLabels: return all_labels();
    default: break;
    }
    for (const Switch& sw : kSwitches)
        if (sw.code == code) return one_switch(sw);
    return {};
}

// Draws the items of KINDS of the display selection again, in every viewport
// that shows the model, with the labels now on.
void draw_kinds(unsigned KINDS, int MODE, int FILL) {
    std::array<float, 2> position{};
    GETTLP(position);
    for (int v = 1; v <= NUMVPT(); ++v) {
        if (VPTFLG(v, 2) == 0) continue;
        PUTCVP(v);
        PICWIN(v);
        CLICTL(1);
        if ((KINDS & kNodes) != 0) DRWNDS();
        if ((KINDS & kElements) != 0) DRWELS(MODE, FILL);
        if ((KINDS & kPoints) != 0) DRWPNS();
        if ((KINDS & kLines) != 0) DRWLNS();
        if ((KINDS & kSurfaces) != 0) DRWSFS();
        if ((KINDS & kBodies) != 0) DRWBDS();
        LPSMPC(1);
        CLICTL(0);
    }
    PUTTLP(position, 21);
}

}  // namespace

void COMLBL() { LBLSET(0); }

void LBLSET(int IALL) {
    int code = 0;
    MENSEL(code, kLabelMenu, -1515, -1);
    if (CMDABT() != 0) return;
    const Drawing drawing = ask(code);
    if (drawing.interrupted) return;
    if (get_display_state().graphics_on == 0) return;
    INIDEV(IGDEV());
    int hidden = 0, fill = 0, mode = 0, fill_code = 0;
    GETHID(hidden);
    GETFIL(fill);
    DRWMOD(hidden, fill, GETI(179) == 1 ? 1 : 0, mode, fill_code);
    SOFCHA(GETI(149));
    if (drawing.full_redraw || IALL != 0) {
        DRWMDL(1);
    } else if (drawing.kinds != 0) {
        int nomore = 0;
        ZOMQUA(1, 0, nomore);
        draw_kinds(drawing.kinds, mode, fill_code);
    }
    ENDDRW();
}

}  // namespace vantel
