// Node and element production: the production state, the element groups and
// templates, the orientation of solid elements, the production of one item
// and the nodes and elements of one cell.
#include "mesh/production/node_element_production.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "crack/mesher/volume_sign.h"
#include "frame/settings.h"
#include "geometry/commands/mesh_coordinates.h"
#include "mesh/production/cell_walk.h"
#include "mesh/mesh_numbering.h"
#include "mesh/production/mesh_equations.h"
#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace mesh_words;

constexpr int kArrayType = 230;
// The largest number of nodes one layer of a cell can have, reached by type 100: 8 corners, 12
// edge nodes, 6 face centres and the body centre.
constexpr int kCellNodes = 27;
// Long enough for the longest node list in cell_templates(), type 30 on a split hexahedron: 2
// wedges of 15 nodes each. A longer template would overrun the copy in IEPMSH, so this must grow
// with the table.
constexpr int kTemplateSize = 30;
constexpr int kQuadrilateralKind = 0;
constexpr int kTriangleKind = 1;
constexpr int kFaceNodeType = 100;

// The group decides three things: the boundary codes and consistency checks in INPMSH, whether new
// nodes get a boundary record in CELPRD, and whether MSHPRD computes an orientation and compacts
// the node list (solid only).
enum class Group { none, plane, second_plane, shell, solid, two_layer };

// The production state of one MSHPRD call, read by CELPRD.
struct ProductionState {
    int current_type = 0;
    int requested_type = 0;
    int twin_type = 0;
    // The mesh selection that select_mesh() makes current. It must be set before IEPMSH, SDRMSH or
    // the cell loop runs, since all of them switch databases through it.
    int selection = 1;
    int make_elements = 0;
    int diagonal = 1;
    // The kind of cell the template is chosen for. IEPMSH and SDRMSH read it, so MSHPRD sets or
    // flips it before calling them.
    int cell_kind = kQuadrilateralKind;
    Group group = Group::none;
    std::array<int, 6> codes{};
    int midnod = 1;
    int layers = 1;
    // The distance between a first-layer node number of the topology object and the number of the
    // node above it in the second layer.
    int layer_nodes = 0;
    // Cell node positions, counted from 1, in element node order. The places behind the template's
    // own entries are 0 and must not be used as positions.
    std::array<int, kTemplateSize> entries{};
    int per_element = 0;
    int elements = 1;
    int corners = 0;
    int edges = 0;
    int faces = 0;
    int cell_nodes = 0;
    bool split = false;
    // The number of the last element made. IEPMSH reads it afresh from the mesh and CELPRD
    // advances it only after an element has been created.
    int last_element = 0;
    int orientation = 1;
    TopologyView* view = nullptr;  // of the object MSHPRD walks, while it does
};

ProductionState production;

bool in(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A type that appears in no list has no group, and INPMSH stops the run for it. A new element type
// therefore needs an entry here as well as in midnod_of(), twin_of() and cell_templates().
Group group_of(int type) {
    if (in(type, {3, 6, 8, 9})) return Group::plane;
    if (in(type, {41, 42, 43, 44})) return Group::second_plane;
    if (in(type, {24, 25, 26, 27, 28, 29, 34, 35, 59, 60, 61})) return Group::shell;
    if (in(type, {20, 21, 30, 32, 100})) return Group::solid;
    if (in(type, {56, 57, 58})) return Group::two_layer;
    return Group::none;
}

// The node level the cell walk is asked for: 1 for corners only, 2 with edge nodes, 3 with face or
// centre nodes too. It must cover the richest template of the type: type 6 needs level 3 because
// its split quadrilateral uses the centre, node 9, as the midside node of the diagonal.
int midnod_of(int type) {
    if (in(type, {8, 20, 28, 29, 35, 44, 57})) return 2;
    if (in(type, {6, 26, 27, 30, 34, 43, 58, 61, 100})) return 3;
    return 1;
}

// The triangle twin; 0 for a type without one.
int twin_of(int type) {
    static constexpr std::array<std::array<int, 2>, 15> kTwins{{{8, 6},
                                                                {9, 3},
                                                                {24, 25},
                                                                {28, 26},
                                                                {29, 27},
                                                                {35, 34},
                                                                {42, 41},
                                                                {44, 43},
                                                                {56, 25},
                                                                {58, 26},
                                                                {60, 59},
                                                                {61, 26},
                                                                {20, 30},
                                                                {21, 32},
                                                                {100, 30}}};
    for (const auto& [type_, twin] : kTwins)
        if (type_ == type) return twin;
    // Types that already serve triangular cells are their own twin, so a mixed object can be made
    // with one type while IEPMSH only changes the template.
    if (in(type, {3, 6, 25, 26, 27, 34, 41, 43, 59, 30, 32})) return type;
    return 0;
}

// The element order goes round the bottom face alternating corners and edge nodes, then takes the
// four upright edges (13 to 16), then goes round the top face. The reversed list starts at the
// same corner 1 but runs round the other way, corners 1, 4, 3, 2.
const std::vector<int> kHex20{1, 9, 2, 10, 3, 11, 4, 12, 13, 14, 15, 16, 5, 17, 6, 18, 7, 19, 8, 20};
const std::vector<int> kHex20Reversed{1, 12, 4, 11, 3, 10, 2, 9, 13, 16, 15, 14, 5, 20, 8, 19, 7, 18, 6, 17};

std::vector<int> joined(std::vector<int> a, std::initializer_list<int> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Each template holds the cell kind, the node list, the list for reversed orientation, then nodes
// per element and layer, elements, corners, edges, faces, nodes per layer, the split flag and the
// layers. A split surface cell lists two pairs of triangles: for type 3, 1-2-3 and 1-3-4 share
// diagonal 1-3, then 1-2-4 and 2-3-4 share diagonal 2-4. Split solids list one pair only. An
// unknown type gives an empty table.
std::vector<CellTemplate> cell_templates(int type) {
    const int Q = kQuadrilateralKind, T = kTriangleKind;
    if (in(type, {3, 25, 41, 59}))
        return {{T, {1, 2, 3}, {}, 3, 1, 3, 0, 0, 3, false, 1},
                {Q, {1, 2, 3, 1, 3, 4, 1, 2, 4, 2, 3, 4}, {}, 3, 2, 4, 0, 0, 4, true, 1}};
    if (in(type, {6, 26, 27, 34, 43}))
        return {{T, {1, 2, 3, 4, 5, 6}, {}, 6, 1, 3, 3, 0, 6, false, 1},
                {Q, {1, 2, 3, 5, 6, 9, 1, 3, 4, 9, 7, 8, 1, 2, 4, 5, 9, 8, 2, 3, 4, 6, 7, 9}, {}, 6, 2, 4, 4, 1, 9,
                 true, 1}};
    if (in(type, {24, 60})) return {{Q, {1, 2, 3, 4}, {}, 4, 1, 4, 0, 0, 4, false, 1}};
    if (in(type, {9, 42})) return {{Q, {3, 4, 1, 2}, {}, 4, 1, 4, 0, 0, 4, false, 1}};
    if (in(type, {8, 44})) return {{Q, {1, 2, 3, 4, 5, 6, 7, 8}, {}, 8, 1, 4, 4, 0, 8, false, 1}};
    if (in(type, {28, 29, 35})) return {{Q, {1, 5, 2, 6, 3, 7, 4, 8}, {}, 8, 1, 4, 4, 0, 8, false, 1}};
    if (type == 61) return {{Q, {1, 5, 2, 6, 3, 7, 4, 8, 9}, {}, 9, 1, 4, 4, 1, 9, false, 1}};
    if (type == 56) return {{Q, {1, 2, 3, 4, 5, 6, 7, 8}, {}, 4, 1, 4, 0, 0, 4, false, 2}};
    if (type == 57)
        return {{Q, {1, 5, 2, 6, 3, 7, 4, 8, 9, 13, 10, 14, 11, 15, 12, 16}, {}, 8, 1, 4, 4, 0, 8, false, 2}};
    if (type == 58)
        return {{Q, {1, 5, 2, 6, 3, 7, 4, 8, 9, 10, 14, 11, 15, 12, 16, 13, 17, 18}, {}, 9, 1, 4, 4, 1, 9, false, 2}};
    if (type == 21)
        return {{Q, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 4, 3, 2, 5, 8, 7, 6}, 8, 1, 8, 0, 0, 8, false, 1}};
    if (type == 20) return {{Q, kHex20, kHex20Reversed, 20, 1, 8, 12, 0, 20, false, 1}};
    if (type == kFaceNodeType)
        return {{Q, joined(kHex20, {23, 24, 25, 26, 21, 22, 27}), joined(kHex20Reversed, {25, 26, 23, 24, 21, 22, 27}),
                 27, 1, 8, 12, 7, 27, false, 1}};
    if (type == 32)
        return {{T, {1, 2, 3, 4, 5, 6}, {1, 3, 2, 4, 6, 5}, 6, 1, 6, 0, 0, 6, false, 1},
                {Q, {1, 2, 3, 5, 6, 7, 1, 3, 4, 5, 7, 8}, {1, 3, 2, 5, 7, 6, 1, 4, 3, 5, 8, 7}, 6, 2, 8, 0, 0, 8, true,
                 1}};
    // When a hexahedral cell is split into two 15-node wedges, the cut passes through corners 1,
    // 3, 5 and 7. Nodes 21 and 22, the centres of the bottom and top faces, become the midside
    // nodes of the cut's edges, which is why this cell has 22 nodes.
    if (type == 30)
        return {{T,
                 {1, 7, 2, 8, 3, 9, 10, 11, 12, 4, 13, 5, 14, 6, 15},
                 {1, 9, 3, 8, 2, 7, 10, 12, 11, 4, 15, 6, 14, 5, 13},
                 15, 1, 6, 9, 0, 15, false, 1},
                {Q,
                 {1, 9, 2, 10, 3, 21, 13, 14, 15, 5, 17, 6, 18, 7, 22, 1, 21, 3, 11, 4, 12, 13, 15, 16, 5, 22, 7, 19, 8, 20},
                 {1, 21, 3, 10, 2, 9, 13, 15, 14, 5, 22, 7, 18, 6, 17, 1, 12, 4, 11, 3, 21, 13, 16, 15, 5, 20, 8, 19, 7, 22},
                 15, 2, 8, 12, 2, 22, true, 1}};
    return {};
}

namespace {

[[noreturn]] void not_implemented(int type, const char* routine) {
    MSGPUT("ELEMENT TYPE $$$$$$ IS NOT IMPLEMENTED");
    MSGINT(type);
    SYSERR(routine);
}

using Point = std::array<float, 3>;

// Two databases take turns as the current one: the selection holds the nodes and elements,
// auxiliary 1 the topology object and its arrays. A routine that switches for a read has to switch
// back, because its caller goes on in the database it expects.
void select_mesh(int& status) { CURSEL(production.selection, 0, status); }
void select_geometry(int& status) { CURAUX(1, status); }

// The element list of one production, filled in memory: the entries of the
// leaves it was made with are written back in one pass, and an entry beyond
// them (which makes records) goes to the array at once, as it is put.
struct ElementList {
    int slot = 0;
    int made = 0;  // entries 1..made have their leaves
    std::vector<int> held;

    // INDEX counts from 1. Within the made entries the value only goes to memory and any gap is
    // filled with NONE(), so nothing reaches the array until write_back() runs.
    void put(int index, int element, int& status) {
        status = 0;
        if (index > made) {
            PUPARR(slot, index, element, status);
            return;
        }
        if (static_cast<std::size_t>(index) > held.size()) held.resize(static_cast<std::size_t>(index), NONE());
        held[static_cast<std::size_t>(index - 1)] = element;
    }
    // Writes entries 1 up to the highest one put, and empties the list, so a second call writes
    // nothing. It has to run before the array's slot is released.
    void write_back(int& status) {
        status = 0;
        if (!held.empty()) PARARR(slot, 1, held, static_cast<int>(held.size()), status);
        held = std::vector<int>();
    }
};

// Gives CELPRD the view of the object MSHPRD walks, for as long as it does.
struct ViewInUse {
    explicit ViewInUse(TopologyView& view) { production.view = &view; }
    ~ViewInUse() { production.view = nullptr; }
    ViewInUse(const ViewInUse&) = delete;
    ViewInUse& operator=(const ViewInUse&) = delete;
};

}  // namespace

void reset_node_element_production() { production = ProductionState{}; }

// --- Set-up ---------------------------------------------------------------------------------------------

void INPMSH(int IBUF, int ITYPE) {
    const int nodes = tpo_word(IBUF, kTpoNodes);
    const int multiplier = tpo_word(IBUF, kTpoMultiplier);
    const Group group = group_of(ITYPE);
    if (group == Group::none) not_implemented(ITYPE, "INPMSH");
    production.group = group;
    switch (group) {
    // CELPRD passes these six codes to add_node_boundary for each new node. The shell group's
    // zeros are not passed on, as CELPRD writes no boundary record for shells.
    case Group::second_plane: production.codes = {0, -1, 0, -1, -1, -1}; break;
    case Group::shell: production.codes = {0, 0, 0, 0, 0, 0}; break;
    default: production.codes = {0, 0, 0, -1, -1, -1}; break;
    }
    // Two-layer types need an object whose nodes are numbered twice, all others a single
    // numbering. With 200 nodes and multiplier 2, each layer has 100, and node 7 of the first
    // layer lies under node 107.
    if (multiplier != (group == Group::two_layer ? 2 : 1)) SYSERR("INPMSH");
    production.layer_nodes = nodes / multiplier;
    const int dimension = tpo_word(IBUF, kTpoDimension);
    if (dimension != 2 && dimension != 3) stop_with_message("ILLEGAL TOPOLOGY DIMENSION", "INPMSH");
    if ((group == Group::solid) != (dimension == 3)) stop_with_message("ELEMENT TYPE NOT CONSISTENT WITH TOPOLOGY", "INPMSH");
    production.midnod = midnod_of(ITYPE);
}

// Copies all 30 entries, so TEMPLATE must be that long even when the template itself is shorter.
void SEPMSH(std::span<const int> TEMPLATE) {
    for (std::size_t k = 0; k < production.entries.size(); ++k) production.entries[k] = TEMPLATE[k];
}

// Loads the template for ITYPE and the cell kind in the state. The element count is read with the
// mesh current, and the routine ends with auxiliary 1 current, so a caller about to make nodes
// must select the mesh again.
void IEPMSH(int ITYPE, int IORIEN, int& ISTAT) {
    select_mesh(ISTAT);
    if (ISTAT != 0) return;
    NUMELM(production.last_element);
    select_geometry(ISTAT);
    if (ISTAT != 0) return;
    production.layers = 1;
    production.split = false;

    // A type whose own cells are of the other kind is made as its twin.
    int type = ITYPE;
    std::vector<CellTemplate> table = cell_templates(type);
    const auto serves = [](const std::vector<CellTemplate>& t, int kind) {
        return std::find_if(t.begin(), t.end(), [kind](const CellTemplate& e) { return e.cell_kind == kind; });
    };
    auto found = serves(table, production.cell_kind);
    // The table has no template for this cell kind, so the twin is tried. Type 24 on a triangular
    // cell has only a quadrilateral template and is made as type 25. A twin of 0 gives an empty
    // table, and the stop message names the type that was asked for.
    if (found == table.end()) {
        type = twin_of(ITYPE);
        table = cell_templates(type);
        found = serves(table, production.cell_kind);
        if (type == 0 || found == table.end()) not_implemented(ITYPE, "IEPMSH");
    }
    production.current_type = type;
    production.twin_type = twin_of(type);
    const CellTemplate& t = *found;
    std::array<int, kTemplateSize> entries{};
    // Only the solid templates carry a reversed list, so an orientation of -1 changes nothing for
    // surface types.
    const std::vector<int>& chosen = IORIEN == -1 && !t.reversed.empty() ? t.reversed : t.entries;
    std::copy(chosen.begin(), chosen.end(), entries.begin());
    SEPMSH(entries);
    production.per_element = t.per_element;
    production.elements = t.elements;
    production.corners = t.corners;
    production.edges = t.edges;
    production.faces = t.faces;
    production.cell_nodes = t.cell_nodes;
    production.split = t.split;
    production.layers = t.layers;
    if (t.split) {
        const int setting = GETI(167);
        const bool solid = group_of(type) == Group::solid;
        // Only split surface templates list both diagonals. Solids stay on 1, because diagonal 2
        // would start reading behind their single pair. Without elements the choice has no effect
        // and 1 spares the length comparison that setting 3 asks for in each cell.
        production.diagonal =
            !solid && production.make_elements != 0 && setting >= 1 && setting <= 3 ? setting : 1;
    }
}

// Finds the orientation from corner 1 and its three neighbours, corners 2, 3, 4 of a wedge or 2,
// 4, 5 of a hexahedron, as the sign of the volume they span. Each position comes from the mesh if
// the node exists, from the solved equations if the corner is an unknown, and from the boundary
// otherwise. It expects auxiliary 1 to be current and leaves it so.
void SDRMSH(int IBUF, std::span<const int> IVERT, std::span<const int> INODE, int& IORIEN, int& ISTAT) {
    ISTAT = 0;
    const bool wedge = production.cell_kind == kTriangleKind;
    const std::array<int, 4> corner = wedge ? std::array<int, 4>{1, 2, 3, 4} : std::array<int, 4>{1, 2, 4, 5};
    std::array<Point, 4> p{};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto c = static_cast<std::size_t>(corner[k] - 1);
        int node = NONE();
        GNOTPO(IBUF, INODE[c], node);
        if (node != NONE()) {
            select_mesh(ISTAT);
            if (ISTAT != 0) return;
            GNODXZ(node, p[k]);
            select_geometry(ISTAT);
            if (ISTAT != 0) return;
        } else if (IVERT[c] != 0) {
            GSOEQU(IVERT[c], p[k]);
        } else {
            GBCTPO(IBUF, INODE[c], p[k]);
        }
    }
    VOLSGN(p[0], p[1], p[2], p[3], IORIEN);
    // A volume without a sign does not stop the production: a warning is issued and the unreversed
    // node order is used.
    if (IORIEN == 0) {
        MSGPUT("WARNING : FAILED TO COMPUTE DIRECTION OF");
        MSGPUT("LOCAL COORDINATE SYSTEM IN SOLID ELEMENT.");
        MSGUSE(-1);
        IORIEN = 1;
    }
}

// --- One cell ------------------------------------------------------------------------------------------------

void MSDNOD(std::span<const float> A, int IFLAGA, std::span<const float> B, int IFLAGB, std::span<float> RESULT) {
    const int fa = IFLAGA == 1 ? 2 : 1;
    const int fb = IFLAGB == 1 ? 2 : 1;
    const auto m = static_cast<float>(fb + 2 - fa);
    for (std::size_t c = 0; c < 3; ++c) RESULT[c] = A[c] + (B[c] - A[c]) * m / 4.0f;
}

// Gives type 100 its final type and node list. Face nodes that exist close up behind the 20 corner
// and edge nodes, each adds its own bit to the type, and the body centre follows last. With only
// element nodes 22 and 25 present, they move to places 21 and 22, the centre to 23, the type
// becomes 100 + 2 + 16 = 118 and NNOD 23. Other types pass unchanged.
void CPRELB(int ITYPE, int& IFINAL, std::span<int> NODES, std::span<const int> PRESENT, int& NNOD) {
    IFINAL = ITYPE;
    if (ITYPE != kFaceNodeType) return;
    if (NNOD != kCellNodes) SYSERR("CPRELB");
    int kept = 20;
    const int centre = NODES[26];
    for (int k = 21; k <= 26; ++k) {
        if (PRESENT[static_cast<std::size_t>(k - 1)] == 0) continue;
        NODES[static_cast<std::size_t>(kept)] = NODES[static_cast<std::size_t>(k - 1)];
        ++kept;
        IFINAL += 1 << (k - 21);
    }
    NODES[static_cast<std::size_t>(kept)] = centre;
    NNOD = kept + 1;
}

// Makes the missing nodes of one cell and then its elements. IEPMSH must have loaded the template
// for this cell's kind, and the mesh must be the current database. On an error it returns at once;
// NNEW and IELEMS then tell what was made before it.
void CELPRD(int IBUF, std::span<const int> IVERT, std::span<const int> INODE, int& NNEW, std::span<int> IELEMS,
            int& ISTAT) {
    ISTAT = 0;
    NNEW = 0;
    ProductionState& s = production;
    std::optional<TopologyView> own;
    TopologyView* view = s.view;
    // Without a walk by MSHPRD, or for another object than the one it walks, the cell gets a view
    // of its own that lives until this call returns.
    if (view == nullptr || view->handle() != IBUF) view = &own.emplace(IBUF);
    const int n = s.cell_nodes;
    const int layers = s.layers;
    const auto at = [](int k) { return static_cast<std::size_t>(k - 1); };
    // A cell reads its own nodes only: positions 1 to n of each layer (every
    // template's entries lie there, cell_templates() says so for each type),
    // so only those are filled or cleared below, not the arrays' 27 or 54.

    // 1. Wanted positions (type 100 makes no nodes 21 to 26 of its own) and the boundary-record flag.
    const bool face_type = s.current_type == kFaceNodeType;
    // Type 100 uses face nodes 21 to 26 only where they already exist. Its body centre, node 27,
    // is made like any other missing node.
    const auto wanted = [face_type](int i) { return !face_type || i < 21 || i > 26; };
    const bool any_code = std::any_of(s.codes.begin(), s.codes.end(), [](int c) { return c != 0; });
    const bool boundary_records = s.group == Group::plane || s.group == Group::second_plane ||
                                  s.group == Group::solid || (s.group == Group::two_layer && any_code);

    // 2. Existing nodes of every layer; 3. quarter-point flags of the first.
    std::array<int, 2 * kCellNodes> topo, node;
    std::array<bool, 2 * kCellNodes> existed;
    for (int layer = 0; layer < layers; ++layer) {
        for (int i = 1; i <= n; ++i) {
            const int k = layer * n + i;
            topo[at(k)] = INODE[at(i)] + layer * s.layer_nodes;
            node[at(k)] = view->node(topo[at(k)]);
            // Recorded before any node is made, because step 9 fills node[] and steps 9 and 11
            // must still tell new nodes from old ones. Neighbouring cells share nodes this way:
            // the first cell makes them and the next finds them here.
            existed[at(k)] = node[at(k)] != NONE();
        }
    }
    // (Only edge nodes read the flags.)
    std::array<int, kCellNodes> quarter;
    if (s.edges > 0)
        for (int i = 1; i <= n; ++i) quarter[at(i)] = view->quarter(INODE[at(i)]);

    // 4. Corners without a node: solved or boundary positions. A cell of
    // corners alone, without the diagonal's choice by length, reads only the
    // positions this step puts; any other cell may read others and has them
    // cleared first.
    const bool beyond_corners = (s.split && s.diagonal == 3) || n > s.corners;
    std::array<Point, kCellNodes> mesh, global;
    if (beyond_corners) {
        std::fill_n(mesh.begin(), n, Point{});
        std::fill_n(global.begin(), n, Point{});
    }
    // Gives a corner's position in mesh coordinates: a solved unknown when IVERT holds a number, a
    // stored boundary position when it is 0. The global position follows from it through MCSXYZ.
    const auto corner_mesh = [&](int i) {
        if (IVERT[at(i)] != 0) GSOEQU(IVERT[at(i)], mesh[at(i)]);
        else view->boundary(INODE[at(i)], mesh[at(i)]);
    };
    for (int i = 1; i <= s.corners; ++i) {
        if (existed[at(i)]) continue;
        corner_mesh(i);
        MCSXYZ(mesh[at(i)], global[at(i)]);
    }
    // 5. Positions of the existing nodes where edges, faces or a diagonal need them.
    if (beyond_corners) {
        for (int i = 1; i <= n; ++i) {
            if (!existed[at(i)]) continue;
            GNODXZ(node[at(i)], global[at(i)]);
            if (i <= s.corners) corner_mesh(i);
        }
    }
    // 6. Edge nodes.
    const bool quadrilateral = s.corners == 4 || s.corners == 8;
    // These are the last edge numbers of the bottom ring, the uprights and the top ring. For a
    // hexahedron edges 1 to 4 join 1-2, 2-3, 3-4, 4-1, edges 5 to 8 join 1-5 to 4-8, and 9 to 12
    // join 5-6, 6-7, 7-8, 8-5; for a wedge the limits are 3, 6 and 9. Edge j carries node corners
    // + j, so edge 5 of a hexahedron has node 13. Flat cells stop after the first ring.
    const int a = quadrilateral ? 4 : 3, b = quadrilateral ? 8 : 6, c = quadrilateral ? 12 : 9;
    for (int j = 1; j <= s.edges; ++j) {
        int e1 = 0, e2 = 0;
        if (j < a) e1 = j, e2 = j + 1;
        else if (j == a) e1 = a, e2 = 1;
        else if (j <= b) e1 = j - a, e2 = j;
        else if (j < c) e1 = j - a, e2 = j - a + 1;
        else e1 = b, e2 = a + 1;
        const int k = s.corners + j;
        if (!existed[at(k)]) {
            // The midpoint is formed in mesh coordinates, so the new node follows the mapped shape
            // and not the straight line between its ends. Both ends already have global positions,
            // from step 4 for new corners and step 5 for existing ones.
            XYZMCS(global[at(e1)], mesh[at(e1)]);
            XYZMCS(global[at(e2)], mesh[at(e2)]);
            MSDNOD(mesh[at(e1)], quarter[at(e1)], mesh[at(e2)], quarter[at(e2)], mesh[at(k)]);
            MCSXYZ(mesh[at(k)], global[at(k)]);
        } else {
            PANREF(1, mesh[at(e1)]);
            XYZMCS(global[at(k)], mesh[at(k)]);
        }
    }
    // 7. The diagonal of a split cell.
    int diagonal = s.diagonal;
    // With setting 3 the shorter of the diagonals 1-3 and 2-4 is used, measured between global
    // positions; equal lengths give 1-3.
    if (s.split && diagonal == 3)
        diagonal = VDISTN(3, global[0], global[2]) <= VDISTN(3, global[1], global[3]) ? 1 : 2;
    // 8. Face and centre nodes.
    if (s.faces > 0) {
        const bool one_face = in(s.current_type, {6, 26, 27, 34, 43, 58, 61});
        std::array<float, 3 * 20> x{};
        const int known = one_face ? 8 : 20;
        for (int i = 1; i <= known; ++i)
            for (std::size_t d = 0; d < 3; ++d) x[at(i) * 3 + d] = mesh[at(i)][d];
        std::array<float, 3 * 7> mid{};
        int ierr = 0;
        // The centres are computed in mesh coordinates from the corners and edge nodes, 8 for a
        // flat cell and 20 for a hexahedron, which is why step 6 must have filled mesh[] for all
        // of those first.
        MIDELM(one_face ? 1 : 2, x, known, mid, one_face ? 1 : 7, ierr);
        // The hexahedron's face centres come bottom, top, the faces through
        // the edges 4-1, 2-3, 1-2 and 3-4, then the body centre.
        static constexpr std::array<int, 7> kHexCentre{21, 22, 26, 24, 23, 25, 27};
        const int centres = one_face ? 1 : 7;
        for (int k = 0; k < centres; ++k) {
            const int cell_node = one_face ? 9 : kHexCentre[static_cast<std::size_t>(k)];
            // The routine delivers seven centres for a hexahedron, but a 22-node cell has room for
            // the bottom and top ones only. Existing nodes keep their own position.
            if (cell_node > n || existed[at(cell_node)]) continue;
            for (std::size_t d = 0; d < 3; ++d)
                mesh[at(cell_node)][d] = mid[static_cast<std::size_t>(k) * 3 + d];
            MCSXYZ(mesh[at(cell_node)], global[at(cell_node)]);
        }
    }
    // 9. Nodes.
    for (int layer = 0; layer < layers; ++layer) {
        for (int i = 1; i <= n; ++i) {
            const int k = layer * n + i;
            if (existed[at(k)] || !wanted(i)) continue;
            // The second layer's node over an existing one takes its position.
            Point xyz;
            // For a cell of corners alone, global[] holds nothing for a first-layer node that
            // already existed, so its position is read from the mesh.
            if (layers == 2 && layer == 1 && existed[at(i)]) GNODXZ(node[at(i)], xyz);
            else xyz = global[at(i)];
            create_mesh_node(xyz, node[at(k)], ISTAT);
            if (ISTAT != 0) return;
            ++NNEW;
            if (boundary_records) {
                add_node_boundary(node[at(k)], s.codes, ISTAT);
                if (ISTAT != 0) return;
            }
        }
    }
    // 10. Elements.
    if (s.make_elements != 0) {
        const int per = s.per_element * layers;
        // Skips the triangle pair of diagonal 1 when diagonal 2 is chosen. For type 6 that is (2 *
        // 2 - 2) * 6 + 1 = 13, so the elements take entries 13 to 18 and 19 to 24.
        int entry = s.split ? (2 * diagonal - 2) * s.per_element + 1 : 1;
        for (int e = 0; e < s.elements; ++e) {
            std::array<int, kCellNodes> nodes, present;
            for (int k = 0; k < per; ++k) {
                const int cell_node = s.entries[at(entry + k)];
                nodes[static_cast<std::size_t>(k)] = node[at(cell_node)];
                present[static_cast<std::size_t>(k)] = node[at(cell_node)] != NONE() ? 1 : 0;
            }
            entry += per;
            int count = per, type = 0;
            CPRELB(s.current_type, type, nodes, present, count);
            int element = NONE();
            int number = s.last_element + 1;
            create_mesh_element(type, number, std::span<const int>(nodes.data(), static_cast<std::size_t>(count)),
                                count, element, ISTAT);
            if (ISTAT != 0) return;
            s.last_element = number;
            IELEMS[static_cast<std::size_t>(e)] = element;
        }
    }
    // 11. The new node pointers into the object.
    for (int k = 1; k <= layers * n; ++k) {
        if (existed[at(k)]) continue;
        view->put_node(topo[at(k)], node[at(k)], ISTAT);
        if (ISTAT != 0) return;
    }
}

// --- Production of one item -------------------------------------------------------------------------------

void MSHPRD(int ITPO, int ITYPE, int ISEL, int MKELEM, int KIND, int& NNODES, int& NELEM, int& NTWIN, int& IELLST,
            int& INDLST, int /*ITRN*/, int& ISTAT) {
    ProductionState& s = production;
    s = ProductionState{};
    s.current_type = ITYPE;
    s.requested_type = ITYPE;
    s.selection = ISEL;
    s.make_elements = MKELEM;
    s.cell_kind = KIND;
    s.diagonal = MKELEM != 0 ? GETI(167) : 1;

    int ibuf = 0;
    OPNTPO(ITPO, ibuf, ISTAT);
    if (ISTAT != 0) return;
    INPMSH(ibuf, ITYPE);
    IELLST = NONE();

    // The base cell kind: the requested one when the object has such a cell.
    std::array<int, 8> vert{};
    std::array<int, kCellNodes> cell{};
    int end = 0, kind = 0;
    GFETPO(ibuf, s.midnod, vert, cell, end, kind);
    while (kind != KIND && end == 0) GNETPO(ibuf, s.midnod, vert, cell, end, kind);
    int base = KIND;
    // No cell of the requested kind was found, so the triangular kind becomes the base and the
    // walk goes back to its first cell, which SDRMSH then reads.
    if (kind != KIND) {
        base = kTriangleKind;
        GFETPO(ibuf, s.midnod, vert, cell, end, kind);
    }
    // Has to be set before SDRMSH and IEPMSH, which pick the corners and the template by it.
    s.cell_kind = base;
    int orientation = 1;
    if (s.group == Group::solid) {
        SDRMSH(ibuf, vert, cell, orientation, ISTAT);
        if (ISTAT != 0) stop_with_message("ERROR IN INIT. OF ELEMENT PRODUCTION", "MSHPRD");
    }
    s.orientation = orientation;

    // The search above may have passed several cells, so the walk starts again and the loop below
    // begins at the first one.
    GFETPO(ibuf, s.midnod, vert, cell, end, kind);
    IEPMSH(ITYPE, orientation, ISTAT);
    if (ISTAT != 0) stop_with_message("ERROR IN INIT. OF ELEMENT DATA", "MSHPRD");

    int list_slot = 0;
    ElementList list;
    if (MKELEM != 0) {
        // Room for the case that each cell gives as many elements as the base template: 40 cells
        // split in two need 80 entries, and one spare makes 81. The entries start as NONE().
        const int capacity = tpo_word(ibuf, kTpoElements) * s.elements;
        NWIARR(kArrayType, IELLST, capacity + 1, NONE(), ISTAT);
        if (ISTAT != 0) return;
        FIXARR(kArrayType, IELLST, list_slot, ISTAT);
        if (ISTAT != 0) return;
        SETARS(list_slot, -1, 1);
        list.slot = list_slot;
        list.made = capacity + 1;
        list.held.reserve(static_cast<std::size_t>(list.made));
    }
    NNODES = 0;
    NELEM = 0;
    NTWIN = 0;
    std::vector<int> marked{tpo_word(ibuf, kTpoBoxesSlot), tpo_word(ibuf, kTpoNodeTableSlot),
                            tpo_word(ibuf, kTpoCoordinatesSlot)};
    // Only the positions of unknowns above 17,000 are kept in the database array, so smaller
    // systems have no array to mark.
    if (equation_unknowns() > 17000 && equation_position_slot() != 0) marked.push_back(equation_position_slot());
    for (const int slot : marked) SETARS(slot, -1, 1);
    // The cells read the solved positions and the object's arrays from memory.
    hold_equation_positions(ISTAT);
    if (ISTAT != 0) return;
    TopologyView view(ibuf);
    // Declared after the view, so it is destroyed first and the state does not keep a pointer to a
    // view that is gone.
    const ViewInUse in_use(view);
    select_mesh(ISTAT);
    if (ISTAT != 0) return;

    std::array<int, 2> elements{};
    for (;;) {
        // A cell of the other kind is made with the twin type and the flipped kind, and both are
        // put back after it. With type 24 on quadrilaterals, a single triangle is made as type 25.
        // NTWIN counts such cells, not their elements.
        const bool twin = kind != base;
        if (twin) {
            ++NTWIN;
            s.cell_kind = 1 - s.cell_kind;
            IEPMSH(twin_of(ITYPE), orientation, ISTAT);
            if (ISTAT != 0) stop_with_message("ERROR IN INIT. OF ELEMENT DATA", "MSHPRD");
            select_mesh(ISTAT);
            if (ISTAT != 0) return;
        }
        int made = 0;
        // Cleared for each cell, so that the branch for the element limit can tell the elements
        // made before the limit from places never filled.
        elements.fill(NONE());
        CELPRD(ibuf, vert, cell, made, elements, ISTAT);
        NNODES += made;
        if (ISTAT == kElementNumberLimit) {
            // The element-number limit is the user's to raise: its message is
            // out, and the item keeps what was made so far, listed.
            int status = 0;
            for (const int e : elements) {
                if (e == NONE() || MKELEM == 0) continue;
                list.put(++NELEM, e, status);
            }
            list.write_back(status);
            select_geometry(status);
            release_equation_positions(status);
            for (const int slot : marked) SETARS(slot, 0, 0);
            if (MKELEM != 0) {
                SETARS(list_slot, 0, 0);
                RELARR(IELLST, list_slot, status);
            }
            CLSTPO(ITPO, ibuf, status);
            return;
        }
        if (ISTAT != 0) stop_with_message("NOT ABLE TO CREATE ELEMENT DATA", "MSHPRD");
        if (MKELEM != 0) {
            for (int e = 0; e < s.elements; ++e) {
                // NELEM still counts the elements of the earlier cells here and moves on only
                // after the whole cell is listed.
                list.put(NELEM + e + 1, elements[static_cast<std::size_t>(e)], ISTAT);
                if (ISTAT != 0) stop_with_message("NOT ABLE TO ASSIGN ELM.POINTER", "MSHPRD");
            }
            NELEM += s.elements;
        }
        if (twin) {
            s.cell_kind = 1 - s.cell_kind;
            IEPMSH(ITYPE, orientation, ISTAT);
            if (ISTAT != 0) stop_with_message("ERROR IN INIT. OF ELEMENT DATA", "MSHPRD");
            select_mesh(ISTAT);
            if (ISTAT != 0) return;
        }
        // END comes together with the last cell and not after it, so it is tested once that cell
        // has been produced.
        if (end != 0) break;
        GNETPO(ibuf, s.midnod, vert, cell, end, kind);
    }

    // The list's walks go to auxiliary 1 and back to the selection (its mark).
    list.write_back(ISTAT);
    if (ISTAT != 0) stop_with_message("NOT ABLE TO ASSIGN ELM.POINTER", "MSHPRD");
    select_geometry(ISTAT);
    if (ISTAT != 0) return;
    release_equation_positions(ISTAT);
    if (ISTAT != 0) return;
    for (const int slot : marked) SETARS(slot, 0, 0);
    if (MKELEM != 0) {
        SETARS(list_slot, 0, 0);
        RELARR(IELLST, list_slot, ISTAT);
        if (ISTAT != 0) return;
    }
    if (tpo_word(ibuf, kTpoVertices) > 0 && equation_position_slot() != 0) {
        delete_equation_positions(ISTAT);
        if (ISTAT != 0) return;
    }
    const bool solid = s.group == Group::solid;
    // Read now because the words of the open object can no longer be relied on through IBUF after
    // it is closed; the node table is then found through the object's own number.
    const int bound = solid ? tpo_word(ibuf, kTpoNodeBound) : 0;
    CLSTPO(ITPO, ibuf, ISTAT);
    if (ISTAT != 0) return;
    int buffer = 0, length = 0;
    BUFDAT(topology_object_type(), ITPO, buffer, length);
    INDLST = tpo_word(buffer, kTpoNodeTable);

    if (!solid) return;
    // These corner-only solids hand over the object's node table as it is, and NNODES becomes its
    // length instead of the count kept in the loop.
    if (ITYPE == 21 || ITYPE == 32 || bound <= 0) {
        NNODES = bound;
        return;
    }
    // The solid's node list keeps only the nodes made, in their order.
    int slot = 0;
    FIXARR(kArrayType, INDLST, slot, ISTAT);
    if (ISTAT != 0) return;
    // The whole table is read into memory before its array is deleted. A table of 11, NONE(), 12,
    // NONE(), 13 becomes a new array of 11, 12, 13 with NNODES 3.
    std::vector<int> all(static_cast<std::size_t>(bound), NONE());
    GAPARR(slot, 1, all, bound, ISTAT);
    if (ISTAT != 0) return;
    std::vector<int> kept;
    for (const int p : all)
        if (p != NONE()) kept.push_back(p);
    DELVAR(slot, ISTAT);
    if (ISTAT != 0) return;
    int compact = NONE();
    NWIARR(kArrayType, compact, static_cast<int>(kept.size()), NONE(), ISTAT);
    if (ISTAT != 0) return;
    // With nothing kept, the new array has no entries to write and is returned empty.
    if (!kept.empty()) {
        FIXARR(kArrayType, compact, slot, ISTAT);
        if (ISTAT != 0) return;
        PARARR(slot, 1, kept, static_cast<int>(kept.size()), ISTAT);
        // The array is released even when writing failed, and the first failure is the one
        // reported.
        int status = 0;
        RELARR(compact, slot, status);
        if (ISTAT == 0) ISTAT = status;
    }
    INDLST = compact;
    NNODES = static_cast<int>(kept.size());
}

}  // namespace vantel
