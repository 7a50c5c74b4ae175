// The node search tree: every node filed in a B-tree (type 14) under a cell
// number, the distance of its position from the reference point (31.4 d, 0, 0)
// counted in cell sizes d, d being the coordinate tolerance.
//
// The cell numbers are stored in the model file: they are computed in single
// precision, in exactly this order of operations and with truncation towards
// zero, so that a tree written by any earlier run is found again. Two
// positions within d of each other lie in cells at most one apart, so a search
// looks at the cells LOWER..UPPER around the point, from the upper down, and in
// each cell from the highest tie down; it returns the first node within d,
// not the nearest.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "crack/mesher/coordinate_tolerance.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kTree = pg::type::kNodeSearchTree;

struct SearchTreeState {
    int distance = 0;  // the node-distance value: 0 while the tree is not kept up
};

SearchTreeState& state() {
    static SearchTreeState s;
    return s;
}

// The largest cell number that a float quotient can give without overflow.
constexpr float kCellLimit = 2147483648.0f;  // 2^31

// Steps a search state past the entry (KEY, TIE) it stands on.
void step(int& KEY, int& TIE) {
    TIE -= 1;
    if (TIE < 1) {
        TIE = 0;
        KEY -= 1;
    }
}

// Searches from (KEY, TIE) down to LOWER for a node within D of XYZ.
void search(int head, std::span<const float> XYZ, float D, int& KEY, int LOWER, int& TIE, float& DIST,
            int& NODE) {
    NODE = NONE();
    std::array<int, 1> cell{};
    std::array<int, 1> value{};
    std::array<float, 3> position{};
    while (KEY >= LOWER) {
        cell[0] = KEY;
        int tie = TIE;
        int found = 0;
        GVARDT(kTree, head, cell, tie, value, std::span<float>(), found);
        if (found == 0) {
            step(KEY, TIE);
            continue;
        }
        TIE = tie;
        pg::node_position(value[0], position);
        int within = 0;
        float dist = 0.0f;
        PTDIST(XYZ, position, D, dist, within);
        if (within != 0) {
            DIST = dist;
            NODE = value[0];
            return;
        }
        step(KEY, TIE);
    }
}

}  // namespace

// --- Shared with the node records --------------------------------------------------------

namespace pg {

bool search_tree_kept() { return state().distance != 0 && program_switch(1); }

int search_tree_head() {
    NTRHED();
    return layouts().node.search_tree_head;
}

int file_node(int head, int center, int node) {
    const int cell[1] = {center};
    const int value[1] = {node};
    return PUTBTR(kTree, head, cell, value, std::span<const float>());
}

bool tolerance_cells(std::span<const float> xyz, float& d, int& center) {
    d = GCOTOL();
    int lower = 0;
    int upper = 0;
    int status = 0;
    NODCEL(xyz, d, lower, center, upper, status);
    return status == 0;
}

bool locate_node(int head, int node, std::span<const float> position, float d, int& key, int& tie) {
    int lower = 0;
    int center = 0;
    int upper = 0;
    int status = 0;
    NODCEL(position, d, lower, center, upper, status);
    if (status != 0) return false;
    key = upper;
    tie = 0;
    float dist = 0.0f;
    int found = NONE();
    search(head, position, d, key, lower, tie, dist, found);
    while (found != NONE() && found != node) {
        step(key, tie);
        search(head, position, d, key, lower, tie, dist, found);
    }
    return found == node;
}

}  // namespace pg

// --- Cells and distances -------------------------------------------------------------------------

void NODCEL(std::span<const float> XYZ, float D, int& LOWER, int& CENTER, int& UPPER, int& STATUS) {
    const float a = XYZ[0] - 31.4f * D;
    const float r = std::sqrt(a * a + XYZ[1] * XYZ[1] + XYZ[2] * XYZ[2]);
    const float above = (r + D) / D;
    // Also refuses a tolerance or a position that is not a number.
    if (!(D > 0.0f) || !(above < kCellLimit)) {
        STATUS = kNodeOutOfReach;
        return;
    }
    STATUS = 0;
    CENTER = static_cast<int>(r / D);
    const int below = static_cast<int>((r - D) / D);
    // Cell -1 never holds a node: a search need not look at it.
    LOWER = std::max(std::max(CENTER - 1, below), 0);
    UPPER = std::min(CENTER + 1, static_cast<int>(above));
}

void PTDIST(std::span<const float> P1, std::span<const float> P2, float TOL, float& DIST, int& WITHIN) {
    const float dx = P2[0] - P1[0];
    const float dy = P2[1] - P1[1];
    const float dz = P2[2] - P1[2];
    DIST = std::sqrt(dx * dx + dy * dy + dz * dz);
    WITHIN = DIST <= TOL ? 1 : 0;
}

// --- Searches --------------------------------------------------------------------------------------

void FNDNOD(std::span<const float> XYZ, int& NODE, float& DIST, int& KEY, int& LOWER, int& UPPER, int& TIE) {
    NODE = NONE();
    TIE = 0;
    const float d = GCOTOL();
    int center = 0;
    int status = 0;
    NODCEL(XYZ, d, LOWER, center, UPPER, status);
    if (status != 0) {
        // Nothing can be filed there: an empty search state.
        LOWER = 0;
        UPPER = -1;
        KEY = -1;
        return;
    }
    KEY = UPPER;
    search(pg::search_tree_head(), XYZ, d, KEY, LOWER, TIE, DIST, NODE);
}

void NXNNOD(std::span<const float> XYZ, int& KEY, int LOWER, int /*UPPER*/, int& TIE, float& DIST, int& NODE) {
    NODE = NONE();
    const float d = GCOTOL();
    if (KEY < LOWER) return;
    search(pg::search_tree_head(), XYZ, d, KEY, LOWER, TIE, DIST, NODE);
}

// --- Upkeep --------------------------------------------------------------------------------------------

void NTRBLD(int& STATUS) {
    STATUS = 0;
    if (!pg::program_switch(1)) return;
    // Every node must have a cell under the current tolerance before the tree is touched.
    std::array<float, 3> xyz{};
    float d = 0.0f;
    int center = 0;
    if (!(GCOTOL() > 0.0f)) {
        STATUS = kNodeOutOfReach;
        return;
    }
    for (int node = GPTNXT(pg::type::kNode, 1); node != NONE(); node = GPTNXT(pg::type::kNode, node)) {
        pg::node_position(node, xyz);
        if (!pg::tolerance_cells(xyz, d, center)) {
            STATUS = kNodeOutOfReach;
            return;
        }
    }
    state().distance = 1;
    const int head = pg::search_tree_head();
    DELTRE(kTree, head);
    for (int node = GPTNXT(pg::type::kNode, 1); node != NONE(); node = GPTNXT(pg::type::kNode, node)) {
        pg::node_position(node, xyz);
        pg::tolerance_cells(xyz, d, center);
        const int status = pg::file_node(head, center, node);
        if (status != 0) {
            // The model file is full: an emptied tree is consistent; upkeep stops.
            DELTRE(kTree, head);
            state().distance = 0;
            CHKPGE(status, "NTRBLD");
            STATUS = status;
            return;
        }
    }
}

void NODDST(int VALUE) {
    if (!pg::program_switch(1)) {
        SPGMSG(-19);
        SYSERR("NODDST");
    }
    state().distance = VALUE;
}

void GNODST(int& VALUE) { VALUE = pg::program_switch(1) ? state().distance : 0; }

void NTRHED() {
    pg::Layouts& t = pg::layouts_to_fill();
    t.node.search_tree_head = pg::program_switch(1) ? GPTNXT(kTree, 1) : NONE();
}

void reset_nodes() { state() = SearchTreeState{}; }

}  // namespace vantel
