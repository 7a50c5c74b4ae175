// CHECK NON-REGULAR-NODES, CLUSTERED-POINTS and CLUSTERED-NODES.
#include "mesh/commands/check_nodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/lines/line_meshing.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "picture/core/pictures.h"
#include "support/mathlib.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

namespace w = geometry_words;

// Item type codes as the set calls take them; kNodeType is also the first key word in the tree
// that CNDNOD builds.
constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kSetType = 170;
// The mesh is reached under this number in two ways: as the selection that to_mesh makes current,
// and as the mesh key that CNDNOD passes to the node array accessors.
constexpr int kMeshSelection = 1;

// Quadrilateral surface element types: their meshes have regular nodes with
// four elements around them.
constexpr std::array<int, 12> kQuadrilateralTypes{8, 9, 24, 28, 29, 35, 42, 44, 56, 57, 60, 61};

// Node and element reads in this file stand between to_mesh and to_geometry, and the arrays of the
// geometry are read before the switch. A caller that gets false leaves without the reads.
bool to_mesh() {
    int status = 0;
    CURSEL(kMeshSelection, 0, status);
    return status == 0;
}

// Counterpart of to_mesh: goes back to the geometry after the reads of nodes and elements. False
// means that the switch failed.
bool to_geometry() {
    int status = 0;
    CURAUX(1, status);
    return status == 0;
}

// The texts are gathered by MSGPUT and go out together as one message at the closing MSGUSE.
void lines(std::initializer_list<std::string_view> texts, int severity) {
    for (const std::string_view text : texts) MSGPUT(text);
    MSGUSE(severity);
}

// --- The grid of cells --------------------------------------------------------------------------

using Cell = std::array<std::int64_t, 3>;

// Rounds down and not toward zero, so that cells are equally wide on both sides of the origin:
// with size 2.0, 0.5 falls in cell 0 and -0.5 in cell -1. The clamp keeps the value inside the
// 64-bit range, where the conversion is defined and the cell loops can still step past the last
// index. A quotient that is not finite goes to cell 0.
std::int64_t cell_index(double v, double size) {
    const double c = std::floor(v / size);
    return std::isfinite(c) ? static_cast<std::int64_t>(std::clamp(c, -4.0e18, 4.0e18)) : 0;
}

Cell cell_of(const std::array<float, 3>& x, double size) {
    return {cell_index(x[0], size), cell_index(x[1], size), cell_index(x[2], size)};
}

// Each axis has its own odd multiplier, so that cells with the same indices in another order, such
// as (1, 2, 0) and (2, 1, 0), do not collide by construction. Negative indices wrap as unsigned
// numbers, which is well defined. The mixing matters because close_pairs takes its slot from the
// low bits alone.
std::uint64_t cell_hash(const Cell& c) {
    std::uint64_t h = static_cast<std::uint64_t>(c[0]) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(c[1]) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<std::uint64_t>(c[2]) * 0x165667B19E3779F9ull;
    // The finaliser of splitmix64: every bit of the cell reaches the low bits.
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

// A point in the order of the grid: its cell and its index.
struct GridEntry {
    Cell cell;
    // Position in the XYZ of close_pairs, not in the sorted grid.
    int index;
};

// An open-addressing table from a cell to the first of its points in the
// grid order (-1: an empty slot).
struct CellSlot {
    Cell cell;
    // Position in the sorted grid where the run of this cell begins; the cell of a slot means
    // nothing while this is -1.
    int start = -1;
};

// The pair test of the check: every coordinate difference at most twice the
// tolerance, then the distance at most the tolerance.
bool close(const std::array<float, 3>& a, const std::array<float, 3>& b, float tol) {
    // A cheap rejection before the distance is worked out. Twice the tolerance leaves a margin, so
    // that rounding here cannot drop a pair that the distance test would accept.
    for (std::size_t k = 0; k < 3; ++k)
        if (std::fabs(a[k] - b[k]) > 2.0f * tol) return false;
    // The limit itself counts as close, so with a tolerance of 0 coincident points still pair.
    return VDISTN(3, a, b) <= tol;
}

std::string trimmed_name(std::string_view name) { return std::string(trimmed(name)); }

}  // namespace

std::vector<std::pair<int, int>> close_pairs(std::span<const std::array<float, 3>> XYZ, float TOL) {
    // The points are sorted by cell, a hash table leads from a cell to its run in that order, and
    // each point then looks only into the cells its tolerance reaches. Time grows with the pairs
    // as well: many points in one cell are still compared with each other.
    std::vector<std::pair<int, int>> pairs;
    const int n = static_cast<int>(XYZ.size());
    // Written as a negated comparison so that a tolerance that is not a number is refused along
    // with negative ones.
    if (n < 2 || !(TOL >= 0.0f)) return pairs;
    // A zero tolerance would give cells of width 0 and a division by zero; any positive width
    // serves then, since coincident points share a cell.
    const double size = TOL > 0.0f ? 2.0 * static_cast<double>(TOL) : 1.0;

    std::vector<GridEntry> grid(XYZ.size());
    for (int k = 0; k < n; ++k) grid[static_cast<std::size_t>(k)] = {cell_of(XYZ[static_cast<std::size_t>(k)], size), k};
    // Sorting by cell makes the points of one cell a contiguous run; the index as second criterion
    // fixes the order within it.
    std::sort(grid.begin(), grid.end(), [](const GridEntry& a, const GridEntry& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.index < b.index;
    });
    // A power of two, so that the mask capacity - 1 can replace a division, and at least twice the
    // number of points, so that half the slots or more stay empty and every probe ends. For 100
    // points the doubling stops at 256, the first power not below 200.
    std::size_t capacity = 16;
    while (capacity < 2 * XYZ.size()) capacity *= 2;
    std::vector<CellSlot> table(capacity);
    const auto slot_of = [&](const Cell& c) {
        // Linear probing from the hashed slot: the answer is either the slot that holds the cell
        // or the empty slot where it would go. The same walk therefore serves for filling and for
        // looking up.
        std::size_t s = cell_hash(c) & (capacity - 1);
        while (table[s].start >= 0 && table[s].cell != c) s = (s + 1) & (capacity - 1);
        return s;
    };
    for (int k = 0; k < n; ++k) {
        const Cell& c = grid[static_cast<std::size_t>(k)].cell;
        // Later points of a run are reached through its first one, so one slot for each occupied
        // cell is enough.
        if (k > 0 && grid[static_cast<std::size_t>(k - 1)].cell == c) continue;
        table[slot_of(c)] = {c, k};
    }

    // A partner within the tolerance lies within it in every coordinate, so
    // in one or two cells of each direction (a little more is taken for the
    // rounding of the distance).
    const double reach = static_cast<double>(TOL) * (1.0 + 1.0e-5) + 1.0e-30;
    std::vector<int> partners;
    for (int i = 0; i < n; ++i) {
        partners.clear();
        const std::array<float, 3>& xi = XYZ[static_cast<std::size_t>(i)];
        std::array<std::int64_t, 3> lo{}, hi{};
        // With a tolerance of 0.5 the cells are 1.0 wide; a coordinate of 1.2 reaches from about
        // 0.7 to 1.7 and so takes in cells 0 and 1. The maximum keeps at least one cell in each
        // direction.
        for (std::size_t d = 0; d < 3; ++d) {
            lo[d] = cell_index(static_cast<double>(xi[d]) - reach, size);
            hi[d] = std::max(lo[d], cell_index(static_cast<double>(xi[d]) + reach, size));
        }
        for (std::int64_t cx = lo[0]; cx <= hi[0]; ++cx)
            for (std::int64_t cy = lo[1]; cy <= hi[1]; ++cy)
                for (std::int64_t cz = lo[2]; cz <= hi[2]; ++cz) {
                    const Cell c{cx, cy, cz};
                    const int start = table[slot_of(c)].start;
                    // An empty slot: no point lies in this cell.
                    if (start < 0) continue;
                    // The run has no stored length; it ends where the cell changes or the grid
                    // does.
                    for (int k = start; k < n && grid[static_cast<std::size_t>(k)].cell == c; ++k) {
                        const int j = grid[static_cast<std::size_t>(k)].index;
                        // Taking just the higher indices keeps a point from pairing with itself
                        // and gives each pair once, from its lower member.
                        if (j > i && close(xi, XYZ[static_cast<std::size_t>(j)], TOL)) partners.push_back(j);
                    }
                }
        // Partners were found cell by cell, not by index. Sorting them here, with i rising in the
        // outer loop, gives the order by i and then by j that the callers report in.
        std::sort(partners.begin(), partners.end());
        for (const int j : partners) pairs.emplace_back(i, j);
    }
    return pairs;
}

// --- NON-REGULAR-NODES ------------------------------------------------------------------------------

void CHKNRN() {
    int set = NONE();
    PF3GEO(4, -125, 1, set, 0);
    WRILOG();
    if (set == NONE()) return;
    // From here on the selection set belongs to this command, and each way out has to delete it.
    if (CMDABT() != 0) {
        DMDEL(set);
        return;
    }
    int nonregular = 0, elements = 0, ignored = 0;
    // NRNSUR adds to the running totals surface by surface. An abort between two surfaces ends the
    // command without a summary, as the totals would be partial.
    for (const int isur : set_members(set, w::kSurfaceType)) {
        int nlin = 0, type = 0;
        GSURMS(isur, nlin, type);
        if (std::find(kQuadrilateralTypes.begin(), kQuadrilateralTypes.end(), type) != kQuadrilateralTypes.end())
            NRNSUR(isur, nonregular, elements);
        else
            ++ignored;
        if (CMDABT() != 0) {
            DMDEL(set);
            return;
        }
    }
    // Puts the line without issuing it: the caller ends the message with MSGUSE.
    const auto ignored_line = [&] {
        MSGPUT("$$$$$$ Surfaces ignored - element type not quadratic");
        MSGINT(ignored);
    };
    // The mesh is called completely regular just when no surface was passed over, since nothing is
    // known about the nodes of an ignored one.
    if (nonregular == 0) {
        if (ignored == 0) MSGPUT("Completely regular mesh");
        else ignored_line();
        MSGUSE(0);
    } else {
        if (ignored != 0) {
            ignored_line();
            MSGUSE(0);
        }
        MSGPUT(" ");
        MSGPUT("Total number of non-regular nodes: $$$$$$");
        MSGINT(nonregular);
        MSGPUT(" ");
        MSGPUT("Total number of elements with more than one non-regular node:");
        // The count field stands on a line of its own, moved right by 33 blanks.
        MSGPUT(std::string(33, ' ') + "$$$$$$");
        MSGINT(elements);
        MSGPUT(" ");
        MSGPUT("Accumulation done only within surfaces.");
        MSGUSE(0);
    }
    DMDEL(set);
}

// Reads the element and node arrays of the surface while the geometry is current, then switches to
// the mesh to test the nodes and afterwards the elements. Without a mesh record, or when a switch
// fails, the totals stay as they were.
void NRNSUR(int ISUR, int& NTOTAL, int& NELEM) {
    int record = NONE();
    GMCSUR(ISUR, NONE(), record);
    if (record == NONE()) return;
    int array = NONE(), key = 0, kind = 0, owner = NONE(), etype = 0, count = 0;
    GMCREC(record, array, key, kind, owner, etype, count);
    if (array == NONE() || count <= 0) return;
    // Both arrays are fetched as vectors before to_mesh, because the loops below run with the mesh
    // selection current.
    const std::vector<int> surface_elements = w::array_items(array, count);
    int node_array = NONE(), nnodes = 0, rows = 0;
    GSURNP(ISUR, key, node_array, nnodes, rows);
    const std::vector<int> nodes = w::array_items(node_array, nnodes);

    if (!to_mesh()) return;
    std::unordered_set<int> found;
    for (const int node : nodes) {
        if (node == NONE()) continue;
        int owner_kind = 0, owner_item = NONE(), users = 0;
        GNODW2(node, owner_kind, owner_item);
        // Nodes owned by a line, a point or another surface are left out: on the border of a
        // surface a number of elements other than four is normal.
        if (owner_kind != w::kSurfaceType || owner_item != ISUR) continue;
        GNODID(node, 202, users);
        // With 3, 5 or 6 users a node is non-regular; 4 is the regular case, and counts below 3
        // are passed over.
        if (users >= 3 && users != 4) found.insert(node);
    }
    int multiple = 0;
    // An element can hold two different non-regular nodes only if at least two were found, so
    // otherwise the walk over the elements is spared.
    if (found.size() > 1) {
        std::vector<int> element_nodes(27, NONE());
        for (const int element : surface_elements) {
            int nn = 0;
            GELIDT(element, 209, nn);
            // The buffer starts with 27 nodes and grows for a larger element; it is not cut back,
            // so nn and not its size bounds the count below.
            if (static_cast<int>(element_nodes.size()) < nn) element_nodes.resize(static_cast<std::size_t>(nn));
            GELBIP(element, nn, element_nodes, nn);
            int in = 0;
            for (int k = 0; k < nn; ++k) in += found.count(element_nodes[static_cast<std::size_t>(k)]) != 0 ? 1 : 0;
            if (in >= 2) ++multiple;
        }
    }
    // The switch back comes before the message, as the name of the surface is read from the
    // geometry.
    if (!to_geometry()) return;
    if (multiple != 0) {
        std::string name(8, ' ');
        int nchar = 0;
        GSURNM(ISUR, name, nchar);
        MSGPUT("surface " + trimmed_name(name) + " has $$ element with more than one non-regular node");
        MSGINT(multiple);
        MSGUSE(0);
    }
    NTOTAL += static_cast<int>(found.size());
    NELEM += multiple;
}

// --- CLUSTERED-POINTS -------------------------------------------------------------------------------

void CHKCPT() {
    int set = NONE();
    PF3GEO(2049, -127, 1, set, 7);
    if (set == NONE()) return;
    if (CMDABT() != 0) {
        DMDEL(set);
        return;
    }
    int status = 0;
    for (const int type : {kSetType, w::kBodyType, w::kSurfaceType, w::kLineType, w::kSpringType})
        UPDSET(set, 0, 0, type, status);
    for (const int type : {kElementType, kNodeType}) UPDSET(set, 1, 0, type, status);

    std::string name(8, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    static constexpr std::array<int, 1> kSets{kSetType};
    PFMNAM(name, nchar, iref, itype, icode, -204, -1, -428, 1, kSets, 1);
    // The result set is not made until both name and tolerance have been given, so up to there an
    // abort has just the selection set to delete.
    if (CMDABT() != 0 || icode != 0 || nchar == 0) {
        DMDEL(set);
        return;
    }
    // The current setting is the default offered by the prompt, and the answer replaces it in the
    // same variable; the setting itself is not written here.
    float tol = GETR(201);
    ASKREA(tol, tol, -429);
    if (CMDABT() != 0) {
        DMDEL(set);
        return;
    }
    int result = NONE();
    NEWSET(result);
    ADTSET(result, 0, 0, w::kPointType, status);
    DMPNAM(result, name, nchar, status);

    // The points in key order (record order), as an in-memory list.
    std::vector<int> points = set_members(set, w::kPointType);
    // A point listed twice would lie at distance 0 from itself and be reported as clustered, so
    // duplicates go before the pairs are sought.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Kept parallel to points, so that the indices in a pair lead back to the point items.
    std::vector<std::array<float, 3>> xyz(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) GPNTCO(points[k], xyz[k]);
    // A point appears once for each pair it is in: three points close to each other give three
    // pairs and six entries, which the sorting and unique below bring down to three.
    std::vector<int> clustered;
    for (const auto& [i, j] : close_pairs(xyz, tol)) {
        clustered.push_back(points[static_cast<std::size_t>(i)]);
        clustered.push_back(points[static_cast<std::size_t>(j)]);
    }
    std::sort(clustered.begin(), clustered.end());
    clustered.erase(std::unique(clustered.begin(), clustered.end()), clustered.end());
    add_members(result, 0, 0, w::kPointType, clustered, status);
    DMDEL(set);

    // The number reported is read back from the stored set, not taken from the list.
    int count = 0;
    CNTMST(result, 0, 0, w::kPointType, count, status);
    MSGPUT("CHECK OF CLUSTERED POINTS SUCCESSFULLY COMPLETED");
    MSGPUT("$$$$$ POINTS WITHIN CLUSTER TOLERANCE STORED IN $$$$$$$$");
    MSGINT(count);
    MSGTXT(name);
    MSGUSE(0);
    PCKNAM("SET", name, nchar);
}

// --- CLUSTERED-NODES --------------------------------------------------------------------------------

void CNDNOD(int& ITREE, int ISET, int& N) {
    N = 0;
    ITREE = 0;
    // Keys of two words and one data word, matching key and data below. When no tree can be made
    // the caller gets N = 0.
    if (BTMNEW(ITREE, 2, 1, 1, 0) != 0) return;
    const std::array<int, 1> data{0};
    const auto insert = [&](int array, int count) {
        for (const int node : w::array_items(array, count)) {
            if (node == NONE()) continue;
            // The node is the second key word; as the first is the same throughout, a walk over
            // the tree goes by node.
            const std::array<int, 2> key{kNodeType, node};
            int inserted = 0;
            BTMINS(ITREE, key, data, inserted);
            // A node met again through another geometry item is not inserted a second time and
            // must not be counted, or N would exceed what tree_nodes can read.
            if (inserted == 1) ++N;
        }
    };
    for (const int type : {w::kBodyType, w::kSurfaceType, w::kLineType, w::kPointType}) {
        for (const int item : set_members(ISET, type)) {
            int array = NONE(), count = 0, rows = 0;
            switch (type) {
            case w::kBodyType: GNPBOD(item, kMeshSelection, array, count); break;
            case w::kSurfaceType: GSURNP(item, kMeshSelection, array, count, rows); break;
            case w::kLineType: GLINNP(item, kMeshSelection, array, count, rows); break;
            default: GPNTNP(item, kMeshSelection, array, count, rows); break;
            }
            insert(array, count);
        }
    }
}

bool tree_nodes(int ITREE, int N, std::vector<std::array<float, 3>>& XYZ, std::vector<int>& NUMBERS) {
    XYZ.clear();
    NUMBERS.clear();
    // No tree was made: the lists stay empty, which is not a failure.
    if (ITREE == 0) return true;
    // N is used just to reserve space; the walk over the tree decides how many nodes are read.
    XYZ.reserve(static_cast<std::size_t>(std::max(N, 0)));
    NUMBERS.reserve(static_cast<std::size_t>(std::max(N, 0)));
    if (!to_mesh()) return false;
    std::array<int, 2> key{};
    std::array<int, 1> data{};
    int sequence = 0, found = 0;
    for (BTMFST(ITREE, key, sequence, data, found); found != 0; BTMNXT(ITREE, key, sequence, data, found)) {
        std::array<float, 3> x{};
        std::array<int, 3> ident{};
        GNODXZ(key[1], x);
        GNODEX(key[1], ident);
        XYZ.push_back(x);
        NUMBERS.push_back(ident[2]);
    }
    // When this switch fails the answer is false although both lists are filled.
    return to_geometry();
}

void CHKCND() {
    int set = NONE();
    PF3GEO(15, -857, 1, set, 0);
    if (set == NONE()) return;
    int tree = 0;
    float tol = GETR(201);
    int pairs = 0;
    // The common way out once the set exists: it gives back set and tree and issues the summary.
    // It runs after an abort too, and then reports zero pairs with the tolerance held at that
    // moment.
    const auto finish = [&] {
        DMDEL(set);
        BTMFRE(tree);
        MSGPUT(" ");
        MSGPUT(".... CHECK OF CLUSTERED NODES COMPLETED");
        MSGPUT(" ");
        MSGPUT("$$$$$$$ CLUSTERED PAIRS FOUND WITHIN TOLERANCE $$$$$$$$.$$$$");
        MSGINT(pairs);
        MSGREA(tol);
        MSGUSE(0);
        if (pairs == 0) return;
        lines({" ", "UNLESS THE CLUSTERED PAIRS ORIGINATES FROM COINCIDENT",
               "(OVERLAPPING) GEOMETRIES, THEY MAY BE REMOVED BY THE", "COMMANDS 'DELETE MESH ALL' AND 'MESH ALL'.",
               " "},
              0);
    };
    if (CMDABT() != 0) return finish();
    ASKREA(tol, tol, -429);
    if (CMDABT() != 0) return finish();

    int count = 0;
    CNDNOD(tree, set, count);
    WRILOG();
    lines({" ", "CHECK OF CLUSTERED NODES STARTED ....", " "}, 0);

    std::vector<std::array<float, 3>> xyz;
    std::vector<int> numbers;
    if (!tree_nodes(tree, count, xyz, numbers)) return finish();
    // CNDNOD counted more nodes than the tree gave back; the check goes on with those that were
    // read.
    if (static_cast<int>(xyz.size()) < count) lines({"INCOMPLETE SET OF NODES IS TREATED"}, 2);

    // The report is by pair and not by cluster: three nodes close to each other give three lines.
    // The numbers shown are the external ones.
    for (const auto& [i, j] : close_pairs(xyz, tol)) {
        ++pairs;
        MSGPUT("NODES $$$$$$$ AND $$$$$$$ WITHIN CLUSTER TOLERANCE");
        MSGINT(numbers[static_cast<std::size_t>(i)]);
        MSGINT(numbers[static_cast<std::size_t>(j)]);
        MSGUSE(0);
    }
    finish();
}

}  // namespace vantel
