// The node records of an interface file: nodes and transformations (pass 1),
// coordinates, boundary codes, node transformations, masses and initial
// conditions (pass 3), linear dependencies (pass 4).
#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "crack/definitions/model_extents.h"
#include "geometry/commands/point_records.h"
#include "interface/reader/interface_reader.h"
#include "interface/reader/made_in_order.h"
#include "interface/reader/reader_internal.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/unfinished_change.h"
#include "platform/machine.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using reader::illegal;
using reader::integer_value;
using reader::real_values;
using reader::value;
using reader::values_delivered;

using Codes = std::array<int, 6>;

// Node items.
constexpr int kBoundaryItem = 2;
constexpr int kTransformationItem = 3;
constexpr int kInitialDisplacement = 135;
constexpr int kInitialVelocity = 136;

constexpr int kAbsent = -1;     // the degree of freedom is not at the node
constexpr int kDependent = 3;   // a dependent degree of freedom
constexpr int kBoundaryNumberInUse = -1050;
constexpr int kIdentificationFiled = -1020;
constexpr int kNodeType = 10;   // the term kind of a dependency on a node


// The nodes the read under way made, by internal number from 1, NONE for a
// number whose node was not made; filed by RGNODE once the node's
// internal number is checked. Nothing deletes a node during a read, so the
// later passes find their nodes here instead of in the model's key tree.
reader::MadeInOrder nodes_made;
// How many of nodes_made are nodes (not NONE).
std::size_t nodes_filed = 0;
bool within_read = false;
// The head of the node number tree, looked up by the first node the read
// makes; nothing makes or deletes a tree during a read.
int number_tree = NONE();

// What the file gave of each node the read made, by internal number as
// nodes_made: the records of which the format allows one per node.
// kHeld: the coordinates are given but not yet put into the node.
enum Given : std::uint8_t { kCoordinates = 1, kCodes = 2, kMasses = 4, kHeld = 8 };
LargeVector<std::uint8_t> node_given;
// The room node_given (and held_xyz) takes at a read's start, never moved
// while the read makes up to that many nodes: what is not filled costs no
// memory, where growing would copy it into fresh memory again and again (a
// million nodes touch a megabyte of it in small pages).
constexpr std::size_t kNodesRoom = std::size_t{1} << 24;

// Updating the model's extents with every node in turn keeps, for each
// extent, the first node (by internal number) that holds its largest or
// smallest coordinate: a later node only passes it strictly. So only those
// nodes count, and the read notes them as it places its nodes instead of
// every node being fetched again at the end.
struct Extreme {
    int number = 0;  // internal number of the node, 0 while none is placed
    float value = 0.0F;
    std::array<float, 3> xyz{};
};
// Per axis, the largest and the smallest coordinate among the placed nodes.
std::array<Extreme, 6> extremes;
// False once a node's position was not filed as given.
bool extremes_sound = true;

void note_position(int NUMBER, const std::array<float, 3>& xyz) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float v = xyz[axis];
        for (std::size_t side = 0; side < 2; ++side) {
            Extreme& e = extremes[2 * axis + side];
            const bool passes = side == 0 ? v > e.value : v < e.value;
            if (e.number == 0 || passes || (v == e.value && NUMBER < e.number)) e = {NUMBER, v, xyz};
        }
    }
}

// The positions of the nodes that decide the extents, in internal-number
// order, kept from the read's end for the update that follows it; and how
// many nodes the read made (-1 when the positions are not known).
std::vector<std::array<float, 3>> deciding_positions;
int nodes_of_positions = -1;

// Fills deciding_positions from the nodes the read made and placed.
void keep_deciding_positions() {
    deciding_positions.clear();
    nodes_of_positions = -1;
    if (!extremes_sound) return;
    std::vector<Extreme> deciding;
    for (const Extreme& e : extremes) {
        if (e.number != 0) deciding.push_back(e);
    }
    // A node the file gave no coordinates lies at the origin; the first one
    // stands for them all.
    const std::size_t made = nodes_made.size();
    if (nodes_filed != made) return;
    for (std::size_t k = 1; k <= made; ++k) {
        if ((node_given[k] & kCoordinates) == 0) {
            deciding.push_back({static_cast<int>(k), 0.0F, {0.0F, 0.0F, 0.0F}});
            break;
        }
    }
    std::sort(deciding.begin(), deciding.end(), [](const Extreme& a, const Extreme& b) { return a.number < b.number; });
    for (std::size_t k = 0; k < deciding.size(); ++k) {
        if (k == 0 || deciding[k].number != deciding[k - 1].number) deciding_positions.push_back(deciding[k].xyz);
    }
    nodes_of_positions = static_cast<int>(made);
}

// The positions RGCORD has checked and noted during a read but not yet put
// into their nodes, by internal number as node_given (whose kHeld marks
// them). A file gives the coordinates of all its nodes before the elements
// that use them: put at once, they would take every node's page in and out
// of the pool once for the coordinates and once more for the elements'
// links. Held, a position goes in when placed_node first asks for its node,
// for an element whose links bring the page in anyway. Only while no search
// tree is kept: a position then goes into its node's words and nowhere
// else, nothing can refuse it, and no record is made for it; and nothing but
// RGCORD and RGELM1 runs before they are all put. Large (12 bytes a node,
// all of them written), so in memory whose first touch is cheap.
LargeVector<std::array<float, 3>> held_xyz;
std::size_t held = 0;   // nodes marked kHeld
// How far the memory of node_given and held_xyz was asked for
// (reader::prepare_ahead) as the nodes are made: the positions come after
// the last node, so their memory is ready by then. A huge page ahead at
// most: nodes come slower than the system clears their memory, and little
// is asked for that the nodes made do not take.
reader::MemoryAhead given_ahead;
reader::MemoryAhead held_ahead;
constexpr std::size_t kNodesAhead = kLargeBlockBytes;
bool may_hold = false;  // within a read that keeps no search tree
// Open while any position is held: the nodes in the pool then lack
// coordinates the file gave, so a stop meanwhile must not save them (the
// model file keeps its last save, as for a mesh under way).
std::optional<UnfinishedChange> unfinished_while_held;

// Puts the held position of node K, NODE, into it.
void put_held(std::size_t k, int node) {
    node_given[k] = static_cast<std::uint8_t>(node_given[k] & ~kHeld);
    --held;
    int status = 0;
    PNODXZ(node, held_xyz[k], status);  // 0: no search tree is kept
    if (held == 0) unfinished_while_held.reset();
}

// Holds position XYZ of the node numbered NUMBER, which the read made; false
// when it must be put now.
bool hold_position(int NUMBER, const std::array<float, 3>& xyz) {
    if (!may_hold || NUMBER < 1 || static_cast<std::size_t>(NUMBER) >= node_given.size()) return false;
    const auto k = static_cast<std::size_t>(NUMBER);
    if (held_xyz.size() < node_given.size()) held_xyz.resize(node_given.size());
    held_xyz[k] = xyz;
    node_given[k] = static_cast<std::uint8_t>(node_given[k] | kHeld);
    if (held++ == 0) unfinished_while_held.emplace();
    return true;
}

// Files NODE, made with internal number NUMBER.
void file_node(int NUMBER, int node) {
    if (!within_read) return;
    if (NUMBER < 1) return;  // no look-up asks for it
    const auto slot = static_cast<std::size_t>(NUMBER);
    // Nodes come in turn: the next number takes one more place.
    if (slot == node_given.size()) {
        node_given.push_back(0);
    } else if (slot > node_given.size()) {
        node_given.resize(slot + 1, 0);
    }
    if (slot > nodes_made.size() || nodes_made.at(slot).pointer == NONE()) ++nodes_filed;
    nodes_made.put(slot, {node, 0, 0}, {NONE(), 0, 0});
    reader::prepare_ahead(node_given, node_given.size(), given_ahead, kNodesAhead);
    if (may_hold) reader::prepare_ahead(held_xyz, node_given.size(), held_ahead, kNodesAhead);
}

// Notes that the file gave WHAT of node NUMBER; false (message 53) when it
// gave it before: a second record of the same node would replace the first
// without a word.
bool given_once(int NUMBER, Given WHAT) {
    if (!within_read || NUMBER < 1 || static_cast<std::size_t>(NUMBER) >= node_given.size()) return true;
    std::uint8_t& given = node_given[static_cast<std::size_t>(NUMBER)];
    if ((given & WHAT) != 0) {
        reader::report(-53, NUMBER, -1);
        return false;
    }
    given = static_cast<std::uint8_t>(given | WHAT);
    return true;
}

// The node with internal number NUMBER; message 15 with severity ISEV when none.
int node_numbered(int NUMBER, int ISEV) {
    const int node = node_of(NUMBER);
    if (node == NONE()) reader::report(-15, NUMBER, ISEV);
    return node;
}

// The boundary-condition record of NODE, NONE when it has none.
int boundary_of(int node) {
    int boundary = NONE();
    GNODIP(node, 0, kBoundaryItem, boundary);
    return boundary;
}

// Six values for the degrees of freedom of NODE from value FIRST on: with a
// boundary record, each present degree of freedom takes the next value and
// the others 0; without, values FIRST to FIRST + 5. TAKEN the values taken.
std::array<float, 6> per_freedom(const reader::Record& REC, int node, int FIRST, int& TAKEN) {
    std::array<float, 6> out{};
    const int boundary = boundary_of(node);
    TAKEN = 0;
    if (boundary == NONE()) {
        for (int k = 0; k < 6; ++k) out[static_cast<std::size_t>(k)] = value(REC, FIRST + k);
        TAKEN = 6;
        return out;
    }
    int number = 0, reference = NONE();
    Codes codes{};
    GBNDDT(boundary, number, codes, reference);
    for (int k = 0; k < 6; ++k) {
        if (codes[static_cast<std::size_t>(k)] != kAbsent) out[static_cast<std::size_t>(k)] = value(REC, FIRST + TAKEN++);
    }
    return out;
}

// placed_node for any node but one the read made and placed.
int node_to_place(int NUMBER, int ISEV) {
    const int node = node_of(NUMBER);
    if (node == NONE()) {
        reader::report(-15, NUMBER, ISEV);
        return NONE();
    }
    if (!within_read || NUMBER < 1 || static_cast<std::size_t>(NUMBER) >= node_given.size()) return node;
    const auto k = static_cast<std::size_t>(NUMBER);
    const std::uint8_t given = node_given[k];
    if ((given & kHeld) != 0) put_held(k, node);
    if ((given & kCoordinates) != 0 || nodes_made.at(k).pointer == NONE()) return node;
    reader::report(-52, NUMBER, ISEV);
    return NONE();
}

}  // namespace

void place_held_positions() {
    for (std::size_t k = 1; held != 0 && k < node_given.size(); ++k) {
        if ((node_given[k] & kHeld) != 0) put_held(k, node_of(static_cast<int>(k)));
    }
}

int node_of(int NUMBER) {
    if (NUMBER >= 1 && static_cast<std::size_t>(NUMBER) <= nodes_made.size()) {
        const int node = nodes_made.at(static_cast<std::size_t>(NUMBER)).pointer;
        if (node != NONE()) return node;
    }
    int node = NONE();
    GSQNOD(NUMBER, node);
    return node;
}

int placed_node(int NUMBER, int ISEV) {
    // Most often a node the read made and placed.
    if (within_read && NUMBER >= 1 && static_cast<std::size_t>(NUMBER) < node_given.size() &&
        static_cast<std::size_t>(NUMBER) <= nodes_made.size() &&
        (node_given[static_cast<std::size_t>(NUMBER)] & (kCoordinates | kHeld)) == kCoordinates) {
        const int node = nodes_made.at(static_cast<std::size_t>(NUMBER)).pointer;
        if (node != NONE()) return node;
    }
    return node_to_place(NUMBER, ISEV);
}

NodesOfRead::NodesOfRead() {
    nodes_made.clear();
    nodes_filed = 0;
    int distance = 0;
    GNODST(distance);  // nothing changes it during a read
    may_hold = distance == 0;
    held_xyz.clear();
    held = 0;
    try {
        node_given.reserve(kNodesRoom);
        if (may_hold) held_xyz.reserve(kNodesRoom);
    } catch (const std::bad_alloc&) {
        // No such room: node_given and held_xyz grow as the nodes come.
    }
    given_ahead = {};
    held_ahead = {};
    reader::prepare_ahead(node_given, 0, given_ahead, kNodesAhead);
    node_given.assign(1, 0);
    within_read = true;
    number_tree = NONE();
    extremes = {};
    extremes_sound = true;
    deciding_positions.clear();
    nodes_of_positions = -1;
    unfinished_while_held.reset();
}

NodesOfRead::~NodesOfRead() {
    held_xyz = LargeVector<std::array<float, 3>>();
    held = 0;
    unfinished_while_held.reset();
    may_hold = false;
    keep_deciding_positions();
    nodes_made.release();
    nodes_filed = 0;
    node_given = LargeVector<std::uint8_t>();
    within_read = false;
    number_tree = NONE();
}

bool reader::extents_of_read(int NODES) {
    if (NODES < 1 || NODES != nodes_of_positions) return false;
    for (const std::array<float, 3>& xyz : deciding_positions) UPDEXT(xyz);
    return true;
}

void RGNODE(reader::Record& REC, int& NODCNT, int& IFLAG, int& IERR) {
    IFLAG = 1;
    ++NODCNT;
    int nodex = 0, nodeno = 0, ndof = 0, odof = 0;
    if (!reader::record_length(REC, 4) || !integer_value(REC, 1, "NODEX", nodex) ||
        !integer_value(REC, 2, "NODENO", nodeno)) {
        --NODCNT;
        IFLAG = 0;
        return;
    }
    // Node numbers a user gives and sees start at 1.
    if (nodex < 1) {
        illegal("NODEX", nodex);
        --NODCNT;
        IFLAG = 0;
        return;
    }
    if (nodeno != NODCNT) {
        illegal("NODENO", nodeno);
        --NODCNT;
        IFLAG = 0;
        return;
    }
    if (!integer_value(REC, 3, "NDOF", ndof) || !integer_value(REC, 4, "ODOF", odof)) {
        IFLAG = 0;
        return;
    }
    if (ndof < 1 || ndof > 6) {
        illegal("NDOF", ndof);
        IFLAG = 0;
        return;
    }
    // The degrees of freedom present are the NDOF last digits of ODOF; one
    // that names no degree of freedom rejects the record before anything is made.
    Codes codes{kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent};
    if (ndof < 6) {
        int rest = odof;
        for (int k = 0; k < ndof; ++k) {
            const int digit = rest % 10;
            rest = (rest - digit) / 10;
            if (digit < 1 || digit > 6) {
                illegal("ODOF", odof);
                IFLAG = 0;
                return;
            }
            codes[static_cast<std::size_t>(digit - 1)] = 0;
        }
    }

    const std::array<int, 3> ident{0, 0, nodex};
    const std::array<float, 3> origin{0.0F, 0.0F, 0.0F};
    int node = NONE(), status = 0, internal = 0;
    int tree = within_read ? number_tree : NONE();
    new_node_in_tree(ident, origin, tree, node, internal, status);
    if (status != 0) {
        if (status == kIdentificationFiled) reader::report(-35, -1);
        IFLAG = 0;
        IERR = status;
        return;
    }
    if (within_read) number_tree = tree;
    if (internal != NODCNT) {
        illegal("INODE", internal);
        --NODCNT;
        IFLAG = 0;
        return;
    }
    file_node(NODCNT, node);
    if (ndof < 6) {
        int boundary = NONE();
        NEWBND(0, codes, NONE(), boundary, status);
        if (status != 0) {
            IFLAG = 0;
            IERR = status;
            return;
        }
        PNODIP(node, 0, kBoundaryItem, boundary);
    }
}

void RBNTRC(reader::Record& REC, float TOL, int& IFLAG, int& IERR) {
    IFLAG = 1;
    int number = 0;
    if (!integer_value(REC, 1, "ITRANS", number) || !real_values(REC, 2, 10, "BNTRCOS")) {
        IFLAG = 0;
        return;
    }
    if (number <= 0) {
        illegal("ITRANS", number);
        IFLAG = 0;
        return;
    }
    int existing = NONE();
    GKYTRN(number, existing);
    if (existing != NONE()) {
        reader::report(-25, number, -1);
        IFLAG = 0;
        return;
    }
    // The file gives the matrix column by column (values 2-10); it is stored
    // row by row, followed by a translation of zero.
    std::array<float, 9> columns{};
    std::array<float, 12> reals{};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            columns[static_cast<std::size_t>(3 * (j - 1) + i - 1)] = value(REC, 1 + i + 3 * (j - 1));
            reals[static_cast<std::size_t>(3 * (i - 1) + j - 1)] = value(REC, 1 + i + 3 * (j - 1));
        }
    }
    int ok = 0;
    ORTCHK(columns, 3, TOL, ok);
    if (ok == 0) {
        reader::report(-26, -1);
        IFLAG = 0;
        return;
    }
    int transformation = NONE();
    NEWTRN(number, reals, transformation, IERR);
    if (IERR != 0) IFLAG = 0;
}

void RGCORD(reader::Record& REC, int& IFLAG, int& /*IERR*/) {
    IFLAG = 1;
    int number = 0;
    if (!reader::record_length(REC, 4) || !integer_value(REC, 1, "NODENO", number) ||
        !real_values(REC, 2, 4, "XYZ")) {
        IFLAG = 0;
        return;
    }
    const std::array<float, 3> xyz{value(REC, 2), value(REC, 3), value(REC, 4)};
    // A position DEFINE POINT would refuse is refused here too, naming its
    // first coordinate past the limit.
    if (!within_coordinate_limit(xyz)) {
        for (const float v : xyz) {
            if (!within_coordinate_limit(std::span<const float>(&v, 1))) {
                reader::value_refused("XYZ", v);
                break;
            }
        }
        IFLAG = 0;
        return;
    }
    const int node = node_numbered(number, 2);
    if (node == NONE() || !given_once(number, kCoordinates)) {
        IFLAG = 0;
        return;
    }
    int status = 0;
    if (!hold_position(number, xyz)) PNODXZ(node, xyz, status);
    if (status == 0 && within_read) {
        note_position(number, xyz);
    } else {
        extremes_sound = false;
    }
    if (status != 0) {
        // The node search tree cannot file the position.
        REAMSG(-18);
        MSGTXT("XYZ");
        MSGREA(xyz[0]);
        MSGUSE(-1);
        IFLAG = 0;
    }
}

void RBNBCD(reader::Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    int number = 0, ndof = 0;
    if (!integer_value(REC, 1, "NODENO", number) || !integer_value(REC, 2, "NDOF", ndof) ||
        !reader::record_length(REC, static_cast<long long>(ndof) + 2)) {
        IFLAG = 0;
        return;
    }
    const int node = node_numbered(number, -1);
    if (node == NONE() || !given_once(number, kCodes)) {
        IFLAG = 0;
        return;
    }
    Codes codes{};
    const int boundary = boundary_of(node);
    if (boundary != NONE()) {
        int bnumber = 0, reference = NONE();
        GBNDDT(boundary, bnumber, codes, reference);
        if (reference != NONE()) {
            reader::report(-16, -1);
            IFLAG = 0;
            return;
        }
        int taken = 0;
        for (int& code : codes) {
            if (code == kAbsent) continue;
            if (!integer_value(REC, 3 + taken, "ICODE", code)) {
                IFLAG = 0;
                return;
            }
            ++taken;
        }
        if (taken != ndof) {
            illegal("NDOF", ndof);
            IFLAG = 0;
            return;
        }
        PBNDDT(boundary, bnumber, codes, reference, IERR);
        if (IERR != 0) IFLAG = 0;
        return;
    }
    if (ndof != 6) {
        illegal("NDOF", ndof);
        IFLAG = 0;
        return;
    }
    for (int k = 0; k < 6; ++k) {
        if (!integer_value(REC, 3 + k, "ICODE", codes[static_cast<std::size_t>(k)])) {
            IFLAG = 0;
            return;
        }
    }
    int made = NONE(), status = 0;
    NEWBND(0, codes, NONE(), made, status);
    if (status == kBoundaryNumberInUse) {
        MSGPUT("A BOUNDARY CONDITION NUMBERED 0 WAS REFUSED AS IN USE");
        SYSERR("RBNBCD");
    }
    if (status != 0) {
        IFLAG = 0;
        IERR = status;
        return;
    }
    PNODIP(node, 0, kBoundaryItem, made);
}

void RBNDOF(reader::Record& REC, int& IFLAG, int& /*IERR*/) {
    IFLAG = 1;
    int number = 0, transnod = 0, transnor = 0;
    if (!integer_value(REC, 1, "NODENO", number) || !integer_value(REC, 2, "TRANSNOD", transnod) ||
        !integer_value(REC, 3, "TRANSNOR", transnor)) {
        IFLAG = 0;
        return;
    }
    if (transnod != 0 && transnor != 0 && transnod != transnor) {
        reader::report(-22, number, -1);
        IFLAG = 0;
        return;
    }
    const int node = node_numbered(number, -1);
    if (node == NONE()) {
        IFLAG = 0;
        return;
    }
    int current = NONE();
    GNODIP(node, 0, kTransformationItem, current);
    if (current != NONE()) {
        reader::report(-23, -1);
        IFLAG = 0;
        return;
    }
    int transformation = NONE();
    GKYTRN(transnod, transformation);
    if (transformation == NONE()) {
        reader::report(-24, transnod, -1);
        IFLAG = 0;
        return;
    }
    PNODIP(node, 0, kTransformationItem, transformation);
}

void RBNMAS(reader::Record& REC, int& IFLAG, int& /*IERR*/) {
    IFLAG = 1;
    int number = 0, ndof = 0;
    if (!integer_value(REC, 1, "NODENO", number) || !integer_value(REC, 2, "NDOF", ndof)) {
        IFLAG = 0;
        return;
    }
    const int node = node_numbered(number, 2);
    if (node == NONE() || !given_once(number, kMasses)) {
        IFLAG = 0;
        return;
    }
    int taken = 0;
    const std::array<float, 6> masses = per_freedom(REC, node, 3, taken);
    if (!real_values(REC, 3, 2 + taken, "MASS")) {
        IFLAG = 0;
        return;
    }
    PNODXY(node, masses);
    if (taken != ndof) {
        illegal("NDOF", ndof, 1);
        IFLAG = 0;
    } else if (!values_delivered(REC, static_cast<long long>(ndof) + 2, 1)) {
        IFLAG = 0;
    }
}

void RBNINC(reader::Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    int icno = 0, ictyp = 0, number = 0, ndof = 0;
    if (!integer_value(REC, 1, "ICNO", icno) || !integer_value(REC, 2, "ICTYP", ictyp) ||
        !integer_value(REC, 5, "NODENO", number) || !integer_value(REC, 6, "NDOF", ndof) ||
        !values_delivered(REC, static_cast<long long>(ndof) + 6)) {
        IFLAG = 0;
        return;
    }
    if (ictyp != 1 && ictyp != 2) {
        illegal("ICTYP", ictyp);
        IFLAG = 0;
        return;
    }
    const int node = node_numbered(number, 2);
    if (node == NONE()) {
        IFLAG = 0;
        return;
    }
    const int item = ictyp == 1 ? kInitialDisplacement : kInitialVelocity;
    int current = NONE();
    GNODIP(node, 0, item, current);
    if (current != NONE()) {
        reader::report(ictyp == 1 ? -41 : -46, number, 2);
        IFLAG = 0;
        return;
    }
    int taken = 0;
    const std::array<float, 6> values = per_freedom(REC, node, 7, taken);
    if (!real_values(REC, 7, 6 + taken, "VALUE")) {
        IFLAG = 0;
        return;
    }
    // A record whose count does not match the node is rejected before its
    // initial condition is made: made, it would belong to no node.
    if (taken != ndof) {
        illegal("NDOF", ndof, 1);
        IFLAG = 0;
        return;
    }
    int condition = NONE();
    NEWICO(icno, ictyp, values, condition, IERR);
    if (IERR != 0) {
        IFLAG = 0;
        return;
    }
    PNODIP(node, 0, item, condition);
}

void RBLDEP(reader::Record& REC, int& IFLAG, int& IERR) {
    IFLAG = 1;
    if (!values_delivered(REC, 3, 1)) {
        IFLAG = 0;
        return;
    }
    int dependent_number = 0, independent_number = 0, ndep = 0, nddof = 0;
    if (!integer_value(REC, 1, "NODENO", dependent_number) || !integer_value(REC, 2, "INDEP", independent_number) ||
        !integer_value(REC, 3, "NDEP", ndep) || !integer_value(REC, 4, "NDDOF", nddof)) {
        IFLAG = 0;
        return;
    }
    const int dependent = node_numbered(dependent_number, -1);
    if (dependent == NONE()) {
        IFLAG = 0;
        return;
    }
    const int independent = node_numbered(independent_number, -1);
    if (independent == NONE()) {
        IFLAG = 0;
        return;
    }
    const int boundary = boundary_of(dependent);
    if (boundary == NONE()) {
        reader::report(-19, -1);
        IFLAG = 0;
        return;
    }
    int bnumber = 0, chain = NONE();
    Codes codes{};
    GBNDDT(boundary, bnumber, codes, chain);
    int dependent_codes = 0;
    for (const int code : codes) {
        if (code == kDependent) ++dependent_codes;
    }
    if (dependent_codes != ndep) {
        REAMSG(-20);
        MSGINT(dependent_number);
        MSGINT(independent_number);
        MSGUSE(0);
    }

    const std::array<int, 1> refs{independent};
    const std::array<int, 1> kinds{kNodeType};
    // Each term is a group of four values: from value 5 in the record's
    // first piece, from value 1 in every continuation.
    int at = 5;
    for (int term = 0; term < nddof; ++term, at += 4) {
        if (at + 3 > REC.count) {
            if (!reader::read_continuation(REC)) {
                reader::continuation_failed(REC, IFLAG, IERR);
                return;
            }
            at = 1;
        }
        int d = 0, e = 0;
        if (!integer_value(REC, at, "IDOF", d) || !integer_value(REC, at + 1, "JDOF", e) ||
            !real_values(REC, at + 2, at + 2, "BETA")) {
            IFLAG = 0;
            return;
        }
        if (d < 1 || d > 6 || e < 1 || e > 6) {
            illegal(d < 1 || d > 6 ? "IDOF" : "JDOF", d < 1 || d > 6 ? d : e);
            IFLAG = 0;
            return;
        }
        if (codes[static_cast<std::size_t>(d - 1)] != kDependent) {
            reader::report(-16, -1);
            IFLAG = 0;
            return;
        }
        PDPRVA(chain, 1, dependent, kNodeType, refs, kinds, 1, value(REC, at + 2), d, e, IERR);
        if (IERR != 0) {
            IFLAG = 0;
            return;
        }
    }
    PBNDDT(boundary, bnumber, codes, chain, IERR);
    if (IERR != 0) IFLAG = 0;
}

}  // namespace vantel
