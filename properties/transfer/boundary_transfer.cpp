/*
 * Moves boundary conditions from geometry items to the nodes of their meshes. A condition is read
 * from the item's property chain in the geometry selection, the nodes' transformation is prepared
 * there, and each node's codes are merged in the finite-element selection. The walk then goes down
 * to the sub-items, whose later writes replace earlier ones. The current database selection is
 * shared state, so each step has to switch it before touching the other model's records.
 * Transformations used without a coordinate system go through one lookup tree, so repeated
 * transfers share a copy.
 */
#include "properties/transfer/boundary_transfer.h"

#include <array>
#include <vector>

#include "frame/property_records.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/transfer/load_transfer_internal.h"
#include "properties/transfer/transfer_directories.h"
#include "support/mathlib.h"

namespace vantel {

namespace w = geometry_words;

namespace {

using Trn = std::array<float, 12>;

constexpr int kMeshKey = 1;
constexpr int kBoundaryCode = 2;
constexpr int kCopyTreeVariable = 37;
constexpr int kTreeType = 220;
constexpr int kFirstLocalNumber = 10000;
constexpr int kNumberInUse = -1060;
constexpr int kCylindrical = 2;

using transfer::to_geometry;
using transfer::to_selection;

// A code the transfers never replace: dependent, or a super degree of freedom.
bool kept(int code) { return code == 3 || code > 100; }

int property_chain(int type, int item) {
    int chain = NONE();
    switch (type) {
    case w::kPointType: GPNTIP(item, 137, chain); break;
    case w::kLineType: GIPLIN(item, 137, chain); break;
    case w::kSurfaceType: GSURIP(item, 137, chain); break;
    default: GBODIP(item, 137, chain); break;
    }
    return chain;
}

// The item's own condition onto its nodes; false when nothing was
// transferred, so that the sub-items are not visited either.
// The nodes are fetched only for a condition to transfer: a meshed
// surface's are a million on the 980 x 980 plate.
bool own_condition(int type, int item) {
    const int chain = property_chain(type, item);
    if (chain == NONE()) return false;
    std::array<float, 1> reals{};
    std::array<int, 9> ints{};
    int nr = 0, ni = 0;
    // Integer 0 is the coordinate system, 1 the transformation and 3 to 8 the six codes, hence the
    // room for nine. A count of 0 means the chain carries no boundary condition.
    GETGPR(chain, kBoundaryCode, 0, 9, reals, nr, ints, ni);
    if (ni == 0) return false;
    const std::vector<int> nodes = item_mesh_nodes(type, item);
    if (nodes.empty()) {
        load_xfer::mesh_out_of_reach("SUPPORT", type, item);
        return false;
    }
    const int csys = ints[0];
    const int trn = ints[1];
    const std::span<const int> codes(ints.data() + 3, 6);
    // Without a coordinate system every node takes the one copy of the
    // transformation; with one each node gets its own.
    int shared = NONE();
    if (csys == NONE()) CPYPRP(trn, shared);
    for (const int node : nodes) {
        if (node == NONE()) continue;
        int node_trn = shared;
        if (csys != NONE()) NODTRN(node, trn, csys, node_trn);
        if (!to_selection()) return true;
        BNDNOD(node, node_trn, codes);
        // NODTRN starts in the geometry selection, so that must be current again before the next
        // node. With a shared transformation the loop can stay in the finite-element selection and
        // switch back once at the end.
        if (csys != NONE() && !to_geometry()) return true;
    }
    to_geometry();
    return true;
}

void sub_items(int array, int count, void (*transfer)(int)) {
    for (const int sub : w::array_items(array, count)) transfer(sub);
}

// p = t x, the 12 reals being three axis columns followed by the translation: unit axes with
// translation (5, 0, 0) take (1, 2, 3) to (6, 2, 3). p must not overlap x, which is still read
// after p[0] is written.
void apply(const Trn& t, std::span<const float> x, std::span<float> p) {
    for (std::size_t i = 0; i < 3; ++i) p[i] = t[i] * x[0] + t[3 + i] * x[1] + t[6 + i] * x[2] + t[9 + i];
}

}  // namespace

// --- Nodes of an item -----------------------------------------------------------------------------------

std::vector<int> item_mesh_nodes(int type, int item) {
    int array = NONE(), count = 0;
    switch (type) {
    case w::kPointType: {
        GNPPNT(item, kMeshKey, count);
        // Prefilled with NONE(), so that own_condition skips a slot GNAPNT leaves untouched.
        std::vector<int> nodes(static_cast<std::size_t>(std::max(count, 0)), NONE());
        if (count > 0) GNAPNT(item, kMeshKey, 1, count, nodes);
        return nodes;
    }
    case w::kLineType: GNPLIN(item, kMeshKey, array, count); break;
    case w::kSurfaceType: GNPSUR(item, kMeshKey, array, count); break;
    default: GNPBOD(item, kMeshKey, array, count); break;
    }
    if (count < 1) return {};
    return w::array_items(array, count);
}

// --- Nodes -----------------------------------------------------------------------------------------------

void BNDNOD(int NODE, int ITRN, std::span<const int> CODES) {
    int record = NONE(), trn = NONE();
    GNODIP(NODE, 1, 2, record);
    GNODIP(NODE, 1, 3, trn);
    if (trn != ITRN) PNODIP(NODE, 1, 3, ITRN);
    int status = 0;
    if (record == NONE()) {
        // A new record's six codes are all -1, none kept: it takes the
        // given six as it is made.
        NEWBND(0, CODES, NONE(), record, status);
        if (status == 0) PNODIP(NODE, 1, 2, record);
        return;
    }
    int number = 0, reference = NONE();
    std::array<int, 6> held{};
    GBNDDT(record, number, held, reference);
    const std::array<int, 6> codes = merged_boundary_codes(held, CODES);
    // A record that already holds these codes is left as it is: writing its
    // own words back would change nothing.
    if (codes != held) PBNDDT(record, number, codes, reference, status);
}

// n counts the held codes that are not -1, wherever they stand, and then bounds the leading
// positions that may change. Held {1, -1, 3, -1, -1, -1} gives n = 2, so six given codes of 2
// yield {2, 2, 3, -1, -1, -1}. Both spans need six entries.
std::array<int, 6> merged_boundary_codes(std::span<const int> HELD, std::span<const int> CODES) {
    std::array<int, 6> codes{};
    int n = 0;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        codes[k] = HELD[k];
        n += HELD[k] != -1 ? 1 : 0;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k)
        if (!kept(codes[k])) codes[k] = CODES[k];
    return codes;
}

// --- Items -------------------------------------------------------------------------------------------------

void XBNPNT(int IPNT) { own_condition(w::kPointType, IPNT); }

void XBNLIN(int ILIN) {
    if (!own_condition(w::kLineType, ILIN)) return;
    int start = NONE(), end = NONE();
    GEPLIN(ILIN, start, end);
    XBNPNT(start);
    XBNPNT(end);
}

void XBNSUR(int ISUR) {
    if (!own_condition(w::kSurfaceType, ISUR)) return;
    int lines = NONE(), b2 = NONE(), b1 = NONE(), proj = NONE(), nb = 0, nlin = 0;
    GSURLN(ISUR, lines, b2, b1, proj, nb, nlin);
    sub_items(lines, nlin, XBNLIN);
}

void XBNBOD(int IBOD) {
    if (!own_condition(w::kBodyType, IBOD)) return;
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), n = 0;
    GBODSF(IBOD, name, w6, w2, w3, surfaces, n);
    // Each surface is finished with its lines and points before the next one starts. A later
    // surface's own condition may overwrite an edge shared with an earlier surface, but the edge's
    // condition is then applied again through XBNLIN.
    sub_items(surfaces, n, XBNSUR);
}

// --- Transformations -----------------------------------------------------------------------------------

void NODTRN(int NODE, int ITRN, int ICSYS, int& IRES) {
    IRES = NONE();
    if (ICSYS == NONE()) {
        CPYPRP(ITRN, IRES);
        return;
    }
    // The node position comes from the finite-element model, CSYTRN reads geometry records, and
    // the new record goes back into the finite-element model, hence the three switches. A failed
    // switch returns with IRES still NONE().
    if (!to_selection()) return;
    std::array<float, 3> x{};
    GNODXZ(NODE, x);
    if (!to_geometry()) return;
    Trn m{};
    CSYTRN(x, ITRN, ICSYS, m);
    if (!to_selection()) return;
    int count = 0;
    NUMTRN(count);
    int number = kFirstLocalNumber;
    if (count > 0) {
        int last = NONE(), last_number = 0;
        GSQTRN(count, last);
        Trn unused{};
        if (last != NONE()) GTRNMX(last, last_number, unused);
        // With a last number of 7 this gives 10000; with a last number of 10000 it gives 10001.
        number = std::max(last_number + 1, kFirstLocalNumber);
    }
    int status = 0;
    NEWTRN(number, m, IRES, status);
    if (status != 0) IRES = NONE();
    to_geometry();
}

void CSYTRN(std::span<const float> X, int ITRN, int ICSYS, std::span<float> M) {
    Trn t{};
    int number = 0;
    if (ITRN != NONE()) GTRNMX(ITRN, number, t);
    if (ICSYS == NONE()) {
        if (ITRN != NONE()) std::copy(t.begin(), t.end(), M.begin());
        return;
    }
    Trn s{};
    GTRNMX(ICSYS, number, s);
    int kind = 0;
    GTRNW1(ICSYS, kind);
    Trn inverse{};
    TRNINV(s, inverse);
    std::array<float, 3> p{};
    // The node is expressed in the system's own axes, where p is its direction from the origin and
    // q = axis x p the tangential direction. For a cylindrical system with global axes, X = (0, 2,
    // 5) gives p = (0, 2, 0) and q = (-2, 0, 0). Without clearing p[2], the local x would tilt out
    // of the plane perpendicular to the axis.
    apply(inverse, X, p);
    if (kind == kCylindrical) p[2] = 0.0f;
    const std::array<float, 3> axis{0.0f, 0.0f, 1.0f};
    std::array<float, 3> q{};
    VCROSS(axis, p, q);
    const std::array<float, 3> origin{};
    Trn local{};
    int error = 0;
    TRN3PT(origin, p, q, GETR(230), local, error);
    // On the axis or at the origin there is no radial direction: the node
    // keeps the system's own axes rather than an undefined turn.
    if (error != 0) local = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    Trn local_inverse{};
    TRNINV(local, local_inverse);
    Trn result{};
    TRNCMB(s, local_inverse, result);
    // Without ITRN, t is still all zeros and would wipe out the result if it were combined.
    if (ITRN != NONE()) TRNCMB(result, t, result);
    std::copy(result.begin(), result.end(), M.begin());
}

int transformation_copy_tree(int ICREATE) {
    int head = NONE(), status = 0;
    float unused = 0.0f;
    GDBVDT(head, kCopyTreeVariable, unused, 0, status);
    if (status != 0) return NONE();
    // A new model holds 0 in its program variables: no tree yet.
    if (head > 0) return head;
    if (ICREATE == 0) return NONE();
    head = NONE();
    if (NEWBTR(kTreeType, head, 1, 1, 0) != 0 || head == NONE()) return NONE();
    PDBVDT(head, kCopyTreeVariable, 0.0f, 0, status);
    // The head is returned only once it is stored in the program variable; otherwise the next call
    // could not find the tree and would make another.
    return status == 0 ? head : NONE();
}

void CPYPRP(int ITRN, int& ICOPY) {
    ICOPY = NONE();
    if (ITRN == NONE()) return;
    const int tree = transformation_copy_tree(1);
    const std::array<int, 1> key{ITRN};
    std::array<int, 1> copy{NONE()};
    std::array<float, 1> no_reals{};
    if (tree != NONE()) {
        int tie = 0, found = 0;
        GVARDT(kTreeType, tree, key, tie, copy, no_reals, found);
        if (found == 1) {
            ICOPY = copy[0];
            to_geometry();
            return;
        }
    }
    // The reals are read before leaving the geometry selection, because ITRN belongs to that
    // model. Without a tree the copy is still made, but it is not remembered.
    Trn reals{};
    int number = 0;
    GTRNMX(ITRN, number, reals);
    if (!to_selection()) return;
    int count = 0;
    NUMTRN(count);
    // The count + 1, or the next number free after it.
    int status = kNumberInUse;
    // With 7 transformations the first try is 8, then 9 and so on while the number is taken.
    // Success or any other status ends the loop.
    for (number = count + 1; status == kNumberInUse; ++number) NEWTRN(number, reals, ICOPY, status);
    if (status != 0) ICOPY = NONE();
    if (!to_geometry() || ICOPY == NONE() || tree == NONE()) return;
    copy[0] = ICOPY;
    PUTBTR(kTreeType, tree, key, copy, std::span<const float>{});
}

}  // namespace vantel
