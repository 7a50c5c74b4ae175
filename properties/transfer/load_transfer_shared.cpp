// What the transfers of geometry loads onto the mesh share.
#include <algorithm>
#include <string>

#include "display/listings/listing_services.h"
#include "frame/expression_evaluation.h"
#include "frame/expression_store.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/transfer/load_transfer_internal.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel::load_xfer {

namespace {
constexpr int kMeshKey = 1;
constexpr int kRoom = 24;
}  // namespace

// The selection made current here is shared state: the record calls that follow work in it until
// to_geometry or another selection call switches it.
bool to_mesh() {
    int status = 0;
    CURSEL(1, 0, status);
    return status == 0;
}

bool to_geometry() {
    int status = 0;
    CURAUX(1, status);
    return status == 0;
}

int GeometryLoad::ref(int k) const {
    return k >= 0 && k < static_cast<int>(refs.size()) ? refs[static_cast<std::size_t>(k)] : NONE();
}
float GeometryLoad::real(int k) const {
    return k >= 0 && k < static_cast<int>(reals.size()) ? reals[static_cast<std::size_t>(k)] : 0.0F;
}
int GeometryLoad::integer(int k) const {
    return k >= 0 && k < static_cast<int>(ints.size()) ? ints[static_cast<std::size_t>(k)] : 0;
}
// Tests the places first to first + count - 1. A place past the end of refs counts as no
// expression, because ref() answers NONE there.
bool GeometryLoad::any_expression(int first, int count) const {
    for (int k = first; k < first + count; ++k)
        if (ref(k) != NONE()) return true;
    return false;
}

// The three lists come back with exactly ni, nref and nr entries, whatever the record holds. With
// ni = 8 and six integers read, the last two are 0; a request above kRoom is read up to 24 and
// padded in the same way.
GeometryLoad read_load(int load, int ni, int nref, int nr) {
    GeometryLoad g;
    std::array<int, kRoom> ints{}, refs{};
    std::array<float, kRoom> reals{};
    // Places that GARLOD leaves untouched must read as NONE, since the transfers take any other
    // value for an expression.
    refs.fill(NONE());
    int n_ints = std::min(ni, kRoom), n_refs = std::min(nref, kRoom), n_reals = std::min(nr, kRoom);
    GARLOD(load, n_ints, ints, n_refs, refs, n_reals, reals);
    // The count that comes back may differ from the one asked for, so it is held between 0 and
    // both limits before it is used as a length.
    g.ints.assign(ints.begin(), ints.begin() + std::clamp(std::min(n_ints, ni), 0, kRoom));
    // A reference missing from an older record counts as none.
    g.refs.assign(static_cast<std::size_t>(nref), NONE());
    std::copy_n(refs.begin(), std::clamp(std::min(n_refs, nref), 0, kRoom), g.refs.begin());
    g.reals.assign(static_cast<std::size_t>(nr), 0.0F);
    std::copy_n(reals.begin(), std::clamp(std::min(n_reals, nr), 0, kRoom), g.reals.begin());
    g.ints.resize(static_cast<std::size_t>(ni), 0);
    GLODIT(load, g.code, g.a, g.b);
    return g;
}

bool value_at(int ref, float real, std::span<const float> x, float& value) {
    if (ref == NONE()) {
        value = real;
        return true;
    }
    // BEGEXP and CLREXP form a pair around the evaluation. The expression is cleared before ok is
    // judged, so a failed evaluation is closed too; value is meant for use only when the result is
    // true.
    int ok = 0;
    BEGEXP(ref);
    CPTEXP(x, 1, value, ok);
    CLREXP();
    return ok != 0;
}

std::vector<int> item_nodes(int type, int item) {
    int array = NONE(), count = 0;
    switch (type) {
    case 120: {
        // A point has no node array: its single node is read directly, while the other types give
        // an array handle and a count.
        GNPPNT(item, kMeshKey, count);
        if (count < 1) return {};
        std::array<int, 1> node{NONE()};
        GNAPNT(item, kMeshKey, 1, 1, node);
        if (node[0] == NONE()) return {};
        return {node[0]};
    }
    case 130: GNPLIN(item, kMeshKey, array, count); break;
    case 140: GNPSUR(item, kMeshKey, array, count); break;
    case 150: GNPBOD(item, kMeshKey, array, count); break;
    default: return {};
    }
    if (count < 1) return {};
    std::vector<int> nodes = geometry_words::array_items(array, count);
    // Dropping empty places closes up the list, so an index in the result need not be the place in
    // the stored array: 5 places with one NONE give 4 nodes.
    std::erase(nodes, NONE());
    return nodes;
}

namespace {

// Whether ITEM of record TYPE has nodes in the mesh of superelement 1.
bool meshed_here(int type, int item) {
    int array = NONE(), count = 0;
    switch (type) {
    case 120: GNPPNT(item, kMeshKey, count); break;
    case 130: GNPLIN(item, kMeshKey, array, count); break;
    case 140: GNPSUR(item, kMeshKey, array, count); break;
    case 150: GNPBOD(item, kMeshKey, array, count); break;
    // An unknown type counts as meshed, so mesh_out_of_reach lets it pass without a search or
    // message.
    default: return true;
    }
    return count > 0;
}

// The first superelement other than 1 that holds an element or a node made
// for ITEM of record TYPE (their owner words name it); 0 when none does.
int superelement_holding(int type, int item) {
    int status = 0, selections = 0, actual = 0;
    CNTSEL(selections, actual, status);
    int found = 0;
    for (int k = 1; k <= selections && status == 0 && found == 0; ++k) {
        int number = 0, instance = 0;
        GSELNO(k, number, instance, status);
        // A failed GSELNO also comes through here; the loop condition then ends the search on the
        // non-zero status.
        if (status != 0 || instance != 0 || number == 1) continue;
        CURSEL(number, 0, status);
        if (status != 0) break;
        int kind = 0, owner = NONE(), element = NONE(), node = NONE();
        for (GFSELM(element); element != NONE() && found == 0; GNXELM(element, element)) {
            GELMW2(element, kind, owner);
            // Both words must match, as an item of another type may have the same number.
            if (kind == type && owner == item) found = number;
        }
        // Nodes are searched only when no element matched.
        for (GFSNOD(node); node != NONE() && found == 0; GNXNOD(node, node)) {
            GNODW2(node, kind, owner);
            if (kind == type && owner == item) found = number;
        }
    }
    // The search has moved the current selection, and the caller promises auxiliary 1 on exit, so
    // both the normal end and the break pass through here.
    CURAUX(1, status);
    return found;
}

}  // namespace

bool mesh_out_of_reach(std::string_view what, int type, int item) {
    if (meshed_here(type, item)) return false;
    const int number = superelement_holding(type, item);
    // An item without a mesh anywhere is not reported here; the caller goes on with it.
    if (number == 0) return false;
    std::string name(8, ' ');
    GITMNM(item, type, name);
    MSGPUT(std::string(what) + " ON " + std::string(trimmed(name)) + " NOT TRANSFERRED: ITS MESH IS IN SUPERELEMENT " +
           std::to_string(number));
    MSGPUT("LOADS AND SUPPORTS REACH THE MESH OF SUPERELEMENT 1 ONLY; THOSE");
    MSGPUT("GIVEN BEFORE CHANGE SUPERELEMENT MOVED THE MESH WENT WITH IT");
    MSGUSE(1);
    return true;
}

bool new_load(int lc, int kind, int target, int key, std::span<const int> ints, std::span<const float> reals) {
    const std::array<int, 1> index{key};
    int record = NONE(), status = 0;
    const int ni = static_cast<int>(ints.size()), nr = static_cast<int>(reals.size());
    NEWLOD(lc, kind, target, 2, index, ni, nr, record, status);
    // Values are written only once a record exists.
    if (status != 0 || record == NONE()) return false;
    PLODAR(record, ni, ints, nr, reals);
    return true;
}

int load_on(int lc, int kind, int target, int key) {
    int loadcase = NONE();
    GKYLOD(lc, loadcase);
    // Each lookup needs the handle found by the one before, so the first NONE ends the search.
    if (loadcase == NONE()) return NONE();
    int head = NONE();
    GIPLHH(loadcase, kind, target, head);
    if (head == NONE()) return NONE();
    const std::array<int, 2> index{key, 1};
    int record = NONE();
    GIPLDI(head, 2, index, record);
    return record;
}

void mark_converted(int load, int state) {
    std::array<int, kRoom> ints{}, refs{};
    std::array<float, kRoom> reals{};
    int ni = kRoom, nref = kRoom, nr = kRoom;
    GARLOD(load, ni, ints, nref, refs, nr, reals);
    // A record larger than the buffers is left unchanged, because writing it back needs all its
    // values. The same holds when it lacks the state word: state 5 needs at least six integers.
    if (state >= ni || ni > kRoom || nref > kRoom || nr > kRoom) return;
    ints[static_cast<std::size_t>(state)] = 2;
    // The whole record is written back, references and reals included, with one integer changed.
    PARLOD(load, ni, ints, nref, refs, nr, reals);
}

}  // namespace vantel::load_xfer
