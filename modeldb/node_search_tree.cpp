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
//
// Cells are spherical shells, so thousands of nodes of a large mesh share one
// and a walk through the tree reads every one of them. Searches therefore go
// through a side index held in memory for each database: the tree's entries
// (cell, tie, node) with the node positions, hashed by position in boxes of
// twice the tolerance. Among the nodes of the boxes in reach of a point
// (mostly 8) it picks the one the walk would return (the highest cell and tie
// within reach), so the answers are the tree's own. The index is made from
// the tree on first use, kept up by the routines that file and remove
// entries, checked against the database's node count at every use and made
// again when it disagrees.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_internal.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "support/box_table.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kTree = pg::type::kNodeSearchTree;

// --- Side index ---------------------------------------------------------------------------

struct Box {
    std::int32_t i, j, k;
    bool operator==(const Box&) const = default;
};

struct BoxHash {
    std::size_t operator()(const Box& b) const {
        std::uint64_t h = static_cast<std::uint32_t>(b.i);
        h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint32_t>(b.j);
        h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint32_t>(b.k);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct Filed {
    std::array<float, 3> xyz;
    int node;
    int cell;
    int tie;
    int leaf = NONE();  // the tree's leaf that held the entry when the index was made
};

struct SideIndex {
    bool walk_only = false;  // the tree names records that are no nodes: walk it
    // No node has two entries. Made so, it stays so: a new node is filed
    // once, a moved node's old entry goes as its new one comes, a deleted
    // node's entry goes with it; a removal that finds no entry ends it.
    bool single = false;
    int head = -1;        // the tree it mirrors
    int nodes = 0;        // the database's node count it was kept for
    float box = 0.0f;     // box edge: twice the tolerance it was made for
    std::uint64_t moves = 0;  // the tree's count of entry moves when the leaves were taken
    BoxTable<Box, Filed, BoxHash> boxes;
};

struct SearchTreeState {
    int distance = 0;  // the node-distance value: 0 while the tree is not kept up
    // One side index per model file unit and directory record.
    std::map<std::int64_t, SideIndex> indexes;
};

SearchTreeState& state() {
    static SearchTreeState s;
    return s;
}

std::int64_t database_key() {
    const pg::Position& p = pg::position();
    return (static_cast<std::int64_t>(p.unit) << 32) | static_cast<std::uint32_t>(p.directory);
}

Box box_of(std::span<const float> xyz, float edge) {
    return Box{static_cast<std::int32_t>(std::floor(xyz[0] / edge)), static_cast<std::int32_t>(std::floor(xyz[1] / edge)),
               static_cast<std::int32_t>(std::floor(xyz[2] / edge))};
}

void index_add(SideIndex& index, const Filed& f) { index.boxes.add(box_of(f.xyz, index.box), f); }

// A box left empty stays, with its storage, for the next node filed there:
// freeing it at every deletion costs more than the memory it holds.
void index_remove(SideIndex& index, int node, std::span<const float> xyz) {
    BoxTable<Box, Filed, BoxHash>::Entries list;
    if (index.boxes.find(box_of(xyz, index.box), list)) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].node != node) continue;
            list.remove_at(i);
            return;
        }
    }
    index.single = false;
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

// The walk through the tree: from (KEY, TIE) down to LOWER for a node within D of XYZ.
void walk(int head, std::span<const float> XYZ, float D, int& KEY, int LOWER, int& TIE, float& DIST, int& NODE) {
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

// Reads every entry of the tree, leaf by leaf: (node, cell, tie).
std::vector<Filed> tree_entries(int head) {
    std::vector<Filed> entries;
    std::array<int, 1> key{-1};
    std::array<int, 1> next{};
    int tie = 0;
    for (;;) {
        int found = 0;
        NXTBTR(kTree, head, key, tie, next, found);
        if (found == 0) break;
        int leaf = NONE(), address = 0, length = 0, pos = 0;
        SRCBTR(kTree, head, next, tie, leaf, address, length, pos, found);
        if (found == 0) break;
        // Leaf words: 1 the entry count; entries of cell, tie, node from word 7.
        int count = 0;
        GEINVA(address, 1, length, count);
        for (int i = pos; i <= count; ++i) {
            Filed f{};
            const int at = 7 + (i - 1) * 3;
            GEINVA(address, at, length, f.cell);
            GEINVA(address, at + 1, length, f.tie);
            GEINVA(address, at + 2, length, f.node);
            f.leaf = leaf;
            entries.push_back(f);
        }
        key[0] = entries.back().cell;
        tie = entries.back().tie;
    }
    return entries;
}

// Makes the side index of the current database from its tree. False when
// the tree names something that is not a node of the database.
bool build_index(SideIndex& index, int head, float d) {
    index = SideIndex{};
    std::vector<Filed> entries = tree_entries(head);
    // Positions in storage order of the nodes, which is the order of their pointers.
    std::sort(entries.begin(), entries.end(), [](const Filed& a, const Filed& b) { return a.node < b.node; });
    std::size_t at = 0;
    for (int node = GPTNXT(pg::type::kNode, 1); node != NONE() && at < entries.size();
         node = GPTNXT(pg::type::kNode, node)) {
        if (entries[at].node < node) return false;
        if (entries[at].node > node) continue;
        std::array<float, 3> xyz{};
        pg::node_position(node, xyz);
        for (; at < entries.size() && entries[at].node == node; ++at) entries[at].xyz = xyz;
    }
    if (at != entries.size()) return false;
    index.single = std::adjacent_find(entries.begin(), entries.end(), [](const Filed& a, const Filed& b) {
                       return a.node == b.node;
                   }) == entries.end();
    index.head = head;
    index.moves = btree_entry_moves();
    ANTDAT(pg::type::kNode, index.nodes);
    index.box = 2.0f * d;
    index.boxes.reserve(entries.size());
    for (const Filed& f : entries) index_add(index, f);
    return true;
}

// The side index of the current database for tolerance D, made again when it
// no longer fits; nullptr when none can be made (then the tree is walked).
SideIndex* current_index(int head, float d) {
    SideIndex& index = state().indexes[database_key()];
    if (index.walk_only) return nullptr;
    int nodes = 0;
    ANTDAT(pg::type::kNode, nodes);
    if (index.head == head && index.nodes == nodes && d <= 0.5f * index.box) return &index;
    if (build_index(index, head, d)) return &index;
    // Until the tree is rebuilt, searches walk it as it stands.
    index = SideIndex{};
    index.walk_only = true;
    return nullptr;
}

// Calls VISIT for each entry of the boxes that can hold a point within D of
// XYZ: those of XYZ -+ a margin a little above D. Rounding never carries a
// float past the nearest float of a bound, and division and floor keep the
// order, so no box is missed.
template <typename Visit>
void visit_in_reach(const SideIndex& index, std::span<const float> XYZ, float D, Visit visit) {
    const float margin = 1.001f * D;
    std::array<float, 3> low{}, high{};
    for (std::size_t i = 0; i < 3; ++i) {
        low[i] = XYZ[i] - margin;
        high[i] = XYZ[i] + margin;
    }
    const Box first = box_of(low, index.box);
    const Box last = box_of(high, index.box);
    for (std::int32_t bi = first.i; bi <= last.i; ++bi) {
        for (std::int32_t bj = first.j; bj <= last.j; ++bj) {
            for (std::int32_t bk = first.k; bk <= last.k; ++bk) index.boxes.visit(Box{bi, bj, bk}, visit);
        }
    }
}

// The index's answer to the walk from (KEY, TIE): the highest (cell, tie) not
// above the state and not below LOWER whose node lies within D of XYZ.
void index_search(SideIndex& index, std::span<const float> XYZ, float D, int& KEY, int LOWER, int& TIE,
                  float& DIST, int& NODE) {
    NODE = NONE();
    const Filed* best = nullptr;
    float best_dist = 0.0f;
    visit_in_reach(index, XYZ, D, [&](const Filed& f) {
        if (f.cell < LOWER || f.cell > KEY || (f.cell == KEY && TIE > 0 && f.tie > TIE)) return;
        if (best != nullptr && (f.cell < best->cell || (f.cell == best->cell && f.tie < best->tie))) return;
        float dist = 0.0f;
        int within = 0;
        PTDIST(XYZ, f.xyz, D, dist, within);
        if (within == 0) return;
        best = &f;
        best_dist = dist;
    });
    if (best == nullptr) {
        KEY = LOWER - 1;
        TIE = 0;
        return;
    }
    KEY = best->cell;
    TIE = best->tie;
    DIST = best_dist;
    NODE = best->node;
}

// The entry of NODE that a walk from the top of UPPER down to LOWER would
// stop at: the highest (cell, tie) of NODE within D of XYZ. One pass over the
// boxes in reach, so that a node among many at one position (nodes filed
// before they get their coordinates) is found without stepping through the
// others. False when the index holds no such entry or the tree disagrees.
// Whether F is an entry of NODE within D of XYZ in the cells LOWER..UPPER:
// one the walk from the top of UPPER down to LOWER may stop at.
bool reaches(const Filed& f, int node, std::span<const float> XYZ, float D, int LOWER, int UPPER) {
    if (f.node != node || f.cell < LOWER || f.cell > UPPER) return false;
    float dist = 0.0f;
    int within = 0;
    PTDIST(XYZ, f.xyz, D, dist, within);
    return within != 0;
}

// The entry of NODE filed at XYZ itself, where reaches() holds for it and no
// node has two entries (then it is NODE's only one, and the other boxes in
// reach need no look); nullptr otherwise, and in the one-at-a-time layer.
// LIST and AT, when LIST is given, become the entries of its box and its place there.
const Filed* own_entry(SideIndex& index, int node, std::span<const float> XYZ, float D, int LOWER, int UPPER,
                       BoxTable<Box, Filed, BoxHash>::Entries* list = nullptr, std::size_t* at = nullptr) {
    if (!index.single || index.boxes.no_boxes() || one_at_a_time()) return nullptr;
    BoxTable<Box, Filed, BoxHash>::Entries entries;
    if (!index.boxes.find(box_of(XYZ, index.box), entries)) return nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Filed& f = entries[i];
        if (f.node == node && f.xyz[0] == XYZ[0] && f.xyz[1] == XYZ[1] && f.xyz[2] == XYZ[2] &&
            reaches(f, node, XYZ, D, LOWER, UPPER)) {
            if (list != nullptr) {
                *list = entries;
                *at = i;
            }
            return &f;
        }
    }
    return nullptr;
}

bool index_locate(int head, SideIndex& index, int node, std::span<const float> XYZ, float D, int LOWER, int UPPER,
                  int& KEY, int& TIE) {
    const Filed* best = own_entry(index, node, XYZ, D, LOWER, UPPER);
    if (best == nullptr) {
        visit_in_reach(index, XYZ, D, [&](const Filed& f) {
            if (best != nullptr && (f.cell < best->cell || (f.cell == best->cell && f.tie < best->tie))) return;
            if (reaches(f, node, XYZ, D, LOWER, UPPER)) best = &f;
        });
    }
    if (best == nullptr) return false;
    const std::array<int, 1> cell{best->cell};
    std::array<int, 1> value{};
    int tie = best->tie;
    int found = 0;
    GVARDT(kTree, head, cell, tie, value, std::span<float>(), found);
    if (found == 0 || value[0] != node || tie != best->tie) return false;
    KEY = best->cell;
    TIE = best->tie;
    return true;
}

// Searches from (KEY, TIE) down to LOWER for a node within D of XYZ.
void search(int head, std::span<const float> XYZ, float D, int& KEY, int LOWER, int& TIE, float& DIST,
            int& NODE) {
    SideIndex* index = current_index(head, D);
    if (index == nullptr) return walk(head, XYZ, D, KEY, LOWER, TIE, DIST, NODE);
    const int key = KEY;
    const int tie = TIE;
    index_search(*index, XYZ, D, KEY, LOWER, TIE, DIST, NODE);
    if (NODE == NONE()) return;
    // A found entry must be the tree's: otherwise the index is dropped and the tree walked.
    const std::array<int, 1> cell{KEY};
    std::array<int, 1> value{};
    int found_tie = TIE;
    int found = 0;
    GVARDT(kTree, head, cell, found_tie, value, std::span<float>(), found);
    if (found != 0 && value[0] == NODE) return;
    state().indexes.erase(database_key());
    KEY = key;
    TIE = tie;
    walk(head, XYZ, D, KEY, LOWER, TIE, DIST, NODE);
}

}  // namespace

// --- Shared with the node records --------------------------------------------------------

namespace pg {

bool search_tree_kept() { return state().distance != 0 && program_switch(1); }

int search_tree_head() {
    NTRHED();
    return layouts().node.search_tree_head;
}

int file_node(int head, int center, int node, std::span<const float> xyz) {
    const int cell[1] = {center};
    const int value[1] = {node};
    const int status = PUTBTR(kTree, head, cell, value, std::span<const float>());
    if (status != 0) return status;
    auto at = state().indexes.find(database_key());
    if (at != state().indexes.end() && at->second.head == head) {
        // The new entry comes after every entry of its cell: the highest tie.
        int tie = 0;
        int found = 0;
        std::array<int, 1> got{};
        GVARDT(kTree, head, cell, tie, got, std::span<float>(), found);
        index_add(at->second, Filed{{xyz[0], xyz[1], xyz[2]}, node, center, tie});
    }
    return 0;
}

void unfile_node(int head, int key, int tie, int node, std::span<const float> xyz) {
    const int cell[1] = {key};
    REMBTR(kTree, head, cell, tie);
    auto at = state().indexes.find(database_key());
    if (at != state().indexes.end() && at->second.head == head) index_remove(at->second, node, xyz);
}

bool unfile_own_entry(int head, int node, std::span<const float> xyz, float d) {
    int lower = 0;
    int center = 0;
    int upper = 0;
    int status = 0;
    NODCEL(xyz, d, lower, center, upper, status);
    if (status != 0) return false;
    SideIndex* index = current_index(head, d);
    if (index == nullptr) return false;
    BoxTable<Box, Filed, BoxHash>::Entries list;
    std::size_t at = 0;
    const Filed* own = own_entry(*index, node, xyz, d, lower, upper, &list, &at);
    if (own == nullptr) return false;
    const int cell[1] = {own->cell};
    const EntryPlace place{own->leaf, index->moves};
    if (!remove_entry_holding(kTree, head, cell, own->tie, node, &place)) return false;
    // index_remove's work without finding the box again: NODE's only entry
    // is the first of NODE in the box of XYZ.
    list.remove_at(at);
    return true;
}

void drop_search_index() {
    // Called for every node placed while no tree is kept, mostly with no index at all.
    std::map<std::int64_t, SideIndex>& indexes = state().indexes;
    if (!indexes.empty()) indexes.erase(database_key());
}

void count_node(int change) {
    // Called for every node made: a read of an interface file keeps no index.
    if (state().indexes.empty()) return;
    auto at = state().indexes.find(database_key());
    if (at != state().indexes.end()) at->second.nodes += change;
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
    if (SideIndex* index = current_index(head, d); index != nullptr) {
        if (index_locate(head, *index, node, position, d, lower, upper, key, tie)) return true;
    }
    // The walk, entry by entry, gives the tree's own answer where the index cannot.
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
    if (!(GCOTOL() > 0.0f)) {
        STATUS = kNodeOutOfReach;
        return;
    }
    std::vector<Filed> nodes;
    for (int node = GPTNXT(pg::type::kNode, 1); node != NONE(); node = GPTNXT(pg::type::kNode, node)) {
        Filed f{};
        f.node = node;
        pg::node_position(node, f.xyz);
        float d = 0.0f;
        if (!pg::tolerance_cells(f.xyz, d, f.cell)) {
            STATUS = kNodeOutOfReach;
            return;
        }
        nodes.push_back(f);
    }
    state().distance = 1;
    const int head = pg::search_tree_head();
    state().indexes.erase(database_key());
    DELTRE(kTree, head);
    for (const Filed& f : nodes) {
        const int status = pg::file_node(head, f.cell, f.node, f.xyz);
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

void forget_node_side_indexes() { state().indexes.clear(); }

}  // namespace vantel
