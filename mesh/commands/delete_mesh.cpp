// DELETE MESH and its per-item helpers.
#include "mesh/commands/delete_mesh.h"

#include <array>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/drawing/display_state.h"
#include "display/item_listings.h"
#include "frame/menus.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_removal.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/transfer/boundary_transfer.h"

namespace vantel {

namespace {

namespace w = geometry_words;

constexpr int kMeshKey = 1;
constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kSetType = 170;
constexpr int kCopyTreeType = 220;
constexpr int kCurrentSuperelement = 196;

// Menu -604 codes.
constexpr int kAll = 1;
constexpr int kPart = 2;

// The load items of a node (52, 53) and an element (54) and the item of a
// head that leads to the next head on the same target.
constexpr int kElementLoads = 54;
constexpr int kNextHeadOnTarget = 18;

// Deletes every load record under the heads chained from FIRST.
void delete_loads_from(int first) {
    for (int head = first; head != NONE();) {
        int next_head = NONE();
        GLHDIP(head, kNextHeadOnTarget, next_head);
        // Deleting a head's last record deletes the head: its successor is
        // read first.
        int record = NONE();
        GIPLDF(head, record);
        while (record != NONE()) {
            int next = NONE();
            GLDLNK(record, next);
            DELLOD(record);
            record = next;
        }
        head = next_head;
    }
}

template <typename First, typename Next>
std::vector<int> all_items(First first, Next next) {
    std::vector<int> items;
    int item = NONE();
    for (first(item); item != NONE(); next(item, item)) items.push_back(item);
    return items;
}

// Every named set of the model, through a temporary set of the set records.
std::vector<int> named_sets() {
    const std::array<int, 1> types{kSetType};
    int all = NONE(), found = 0;
    MSKSET("*", 1, types, 1, all, found);
    if (all == NONE()) return {};
    std::vector<int> sets = set_members(all, kSetType);
    DMDEL(all);
    return sets;
}

// ALL: every named set loses its node and element groups.
void empty_named_sets() {
    for (const int set : named_sets()) {
        int status = 0;
        OPNSET(set, status);
        if (status != 0) continue;
        RMWSET(set, -1, -1, kNodeType, status);
        RMWSET(set, -1, -1, kElementType, status);
        CLOSET(set);
    }
}

// PART: every named set loses the nodes and elements of SELECTION.
void subtract_from_named_sets(int selection) {
    int removed = NONE(), status = 0;
    NEWSET(removed);
    // The groups selections keep the mesh's nodes and elements in:
    // superelement 1, selection 0.
    ADTSET(removed, kMeshKey, 0, kNodeType, status);
    ADTSET(removed, kMeshKey, 0, kElementType, status);
    ADDSET(removed, selection, status);
    remove_from_named_sets(removed);
    DMDEL(removed);
}

// The crack of superelement 1, when there is one, is no longer meshed.
void forget_crack_mesh() {
    int crack = NONE();
    FND500(kMeshKey, crack);
    if (crack != NONE()) P500MF(crack, 0);
}

// Whether the model's own mesh holds no node and no element. Ends with
// auxiliary 1 current.
bool mesh_is_empty() {
    int status = 0;
    CURSEL(kMeshKey, 0, status);
    if (status != 0) return false;
    int nodes = 0, numbers = 0, elements = 0;
    NUMNOD(nodes, numbers);
    NUMELM(elements);
    CURAUX(1, status);
    return status == 0 && nodes == 0 && elements == 0;
}

// Deletes every mesh-chain record of an item whose chain GET walks and DEL
// deletes a record from; with ALL every record, else those of KEY.
template <typename Get, typename Del>
void delete_chain_records(int item, int key, bool all, Get get, Del del) {
    int record = NONE();
    get(item, NONE(), record);
    while (record != NONE()) {
        int next = NONE();
        get(item, record, next);
        int array = NONE(), record_key = 0, kind = 0, owner = NONE(), count2 = 0, count = 0;
        GMCREC(record, array, record_key, kind, owner, count2, count);
        if (all || record_key == key) del(item, record);
        record = next;
    }
}

// The meshes of the items of SELECTION: its elements (RELEASE: with the
// records their node positions refer to), its nodes that no element uses
// any more, and the mesh bookkeeping of its geometry. False when a database
// switch or a load deletion failed (the rest keeps its mesh).
bool delete_mesh_of(int selection, bool release) {
    const auto to_mesh = [] {
        int status = 0;
        CURSEL(kMeshKey, 0, status);
        return status == 0;
    };
    const auto to_geometry = [] {
        int status = 0;
        CURAUX(1, status);
        return status == 0;
    };
    const std::vector<int> elements = set_members(selection, kElementType);
    // The crack of the model's own mesh loses its mesh with any element of
    // it: MESH CRACK may mesh it again once the block is back.
    if (!elements.empty()) forget_crack_mesh();
    for (const int element : elements) {
        if (!to_mesh()) return false;
        int kind = 0, item = NONE();
        GELMW2(element, kind, item);
        if (!to_geometry()) return false;
        REMMSH(kind, item, kMeshKey, kElementType, element);
        if (!to_mesh()) return false;
        int status = 0;
        DLELOD(element, status);
        if (status != 0) return false;
        if (release) RELELR(element, status);
        DELEL(element, status);
        if (!to_geometry()) return false;
    }
    for (const int node : set_members(selection, kNodeType)) {
        if (!to_mesh()) return false;
        int users = 0, kind = 0, item = NONE();
        GNODID(node, 202, users);
        GNODW2(node, kind, item);
        if (!to_geometry()) return false;
        if (users != 0) continue;
        REMMSH(kind, item, kMeshKey, kNodeType, node);
        if (!to_mesh()) return false;
        int status = 0;
        DLNLOD(node, status);
        if (status != 0) return false;
        DELNOD(node, status);
        if (!to_geometry()) return false;
    }
    for (const int body : set_members(selection, w::kBodyType)) DMSBOD(body);
    for (const int surface : set_members(selection, w::kSurfaceType)) DELSMS(surface);
    for (const int line : set_members(selection, w::kLineType)) DMSLIN(line);
    for (const int point : set_members(selection, w::kPointType)) DMSPNT(point);
    for (const int spring : set_members(selection, w::kSpringType)) DMSSDM(spring);
    return true;
}

}  // namespace

void remove_from_named_sets(int REMOVED) {
    int status = 0;
    for (const int set : named_sets()) SUBSET(set, REMOVED, status);
}

// --- The command ---------------------------------------------------------------------------

void DELMSH() {
    int code = 0;
    MENSEL(code, -604, -135, -1);
    if (CMDABT() != 0) return;
    while (code == kPart) {
        int selection = NONE();
        PF3GEO(63, -136, 1, selection, 2040);
        if (CMDABT() != 0 || selection == NONE()) {
            if (selection != NONE()) DMDEL(selection);
            return;
        }
        PUTI(kCurrentSuperelement, 1);
        subtract_from_named_sets(selection);
        const bool done = delete_mesh_of(selection, false);
        DMDEL(selection);
        if (!done) return;
        // A part that took the whole mesh leaves what ALL leaves: a new
        // empty mesh selection, so that the model meshed again is the model
        // meshed the first time, record for record.
        if (mesh_is_empty()) DMSKND();
        RMSDSP();
        MENSEL(code, -604, -135, -1);
        if (CMDABT() != 0) return;
    }
    if (code == kAll) {
        PUTI(kCurrentSuperelement, 1);
        DMSKND();
    }
}

// --- Meshes of a set and of the whole model -----------------------------------------------------

void DMSSEL(int ISET) {
    int status = 0;
    CURAUX(1, status);
    if (status != 0 || ISET == NONE()) return;
    if (delete_mesh_of(ISET, true)) RMSDSP();
}

void DMSKND() {
    empty_named_sets();
    for (const int body : all_items(FSTBOD, NXTBOD)) DMSBOD(body);
    for (const int surface : all_items(FSTSUR, NXTSUR)) DELSMS(surface);
    for (const int line : all_items(FSTLIN, NXTLIN)) DMSLIN(line);
    for (const int point : all_items(FSTPNT, NXTPNT)) PNPMSH(point);
    for (const int spring : all_items(FSTSDM, NXTSDM)) DMSSDM(spring);
    // With its mesh gone the crack can be meshed again.
    forget_crack_mesh();
    // The transformation copies live in the mesh selection: the tree that
    // names them is emptied before the selection goes, so that it never
    // names records of a deleted selection.
    const int tree = transformation_copy_tree(0);
    if (tree != NONE()) DELTRE(kCopyTreeType, tree);
    int status = 0;
    DELSEL(kMeshKey, 0, status);
    NEWSEL(kMeshKey, 0, status);
    if (status != 0) return;
    CURAUX(1, status);
    RMSDSP();
}

// --- Loads ------------------------------------------------------------------------------------

void DLELOD(int IEL, int& ISTAT) {
    ISTAT = -1;
    if (IEL == NONE()) return;
    ISTAT = 0;
    int first = NONE();
    GELIP(IEL, 0, kElementLoads, first);
    delete_loads_from(first);
}

void DLNLOD(int INOD, int& ISTAT) {
    ISTAT = -1;
    if (INOD == NONE()) return;
    ISTAT = 0;
    for (const int item : {52, 53}) {
        int first = NONE();
        GNODIP(INOD, 0, item, first);
        delete_loads_from(first);
    }
}

// --- Items --------------------------------------------------------------------------------------

void DMSBOD(int IBOD) {
    DNPBOD(IBOD, kMeshKey);
    delete_chain_records(IBOD, kMeshKey, true, GMCBOD, DMCBOD);
}

void DMSLIN(int ILIN) {
    DNPLIN(ILIN, kMeshKey);
    delete_chain_records(ILIN, kMeshKey, true, GMCLIN, DMCLIN);
}

void DMSPNT(int IPNT) {
    int count = 0;
    GNPPNT(IPNT, kMeshKey, count);
    for (int k = 1; k <= count; ++k) {
        std::array<int, 1> node{NONE()};
        GNAPNT(IPNT, kMeshKey, k, k, node);
        int free = 1;
        SELNPN(w::kPointType, IPNT, kMeshKey, node[0], free);
        if (free == 0) return;
    }
    DNPPNT(IPNT, kMeshKey);
}

void DMSSDM(int ISDM) {
    DNPSDM(ISDM, kMeshKey);
    delete_chain_records(ISDM, kMeshKey, false, GMCSDM, DMCSDM);
}

// --- Display --------------------------------------------------------------------------------------

void RMSDSP() {
    const DisplayState state = get_display_state();
    if (state.graphics_on == 0 || state.display_set == NONE()) return;
    int status = 0;
    RMWSET(state.display_set, -1, -1, kNodeType, status);
    RMWSET(state.display_set, -1, -1, kElementType, status);
}

}  // namespace vantel
