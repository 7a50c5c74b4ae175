/*
 * Takes single elements and nodes out of the mesh bookkeeping of geometry items, and clears a
 * surface's bookkeeping as a whole. REMMSH dispatches on object type and item kind. An element
 * goes downwards, from a body to its surfaces and their lines, and is matched by owner. A node
 * goes upwards, from a point to the lines, surfaces and bodies that refer to it, and is matched by
 * key; SELNPN can keep it at each level. Records and entries that become empty are deleted, and a
 * surface whose last node goes also loses its boundary lists, topology object and mesh chain
 * through DELSMS.
 */
#include "geometry/kernel/mesh_removal.h"

#include <array>
#include <cstddef>
#include <vector>

#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_chains_internal.h"
#include "mesh/mesh_record_layouts.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "picture/core/extent_cache.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;
using namespace mesh_chains;

// Words of the boundary list (type 608) and the topology object (type 605)
// that the deletion follows; file-format positions of the mesh generator's records.
constexpr int kListFirst1 = 2;    // head: first entry of list 1
constexpr int kListFirst2 = 6;    // head: first entry of list 2
constexpr int kListNextHead = 11; // head: next head of the surface's chain
constexpr int kListEntryNext = 25;
constexpr int kTopologyGrid = 15;         // box array
constexpr int kTopologyDimension = 9;
constexpr int kTopologyCoordinates = 13;  // boundary-coordinate array
constexpr int kTopologyArraysFlag = 21;

constexpr int kElementType = 20;
constexpr int kNodeType = 10;

// The items of record type KIND in the referrer sequence SEQUENCE.
std::vector<int> referrers(int sequence, int kind) {
    std::vector<int> items;
    if (sequence == NONE()) return items;
    int member = NONE();
    // The sequence itself serves as the starting point for the first member; after that each
    // member leads to the next until NONE.
    for (GSQNXT(sequence, member); member != NONE(); GSQNXT(member, member)) {
        int item = NONE();
        int type = 0;
        GSQDAT(member, item, type);
        if (type == kind && item != NONE()) items.push_back(item);
    }
    return items;
}

// Takes VALUE out of the fixed array in SLOT (entries 1..COUNT): the last entry
// moves into its place. True when it was there.
bool take_out(int slot, int value, int& count, int& status) {
    for (int i = 1; i <= count; ++i) {
        int v = NONE();
        GEPARR(slot, i, v);
        if (v != value) continue;
        int last = NONE();
        GEPARR(slot, count, last);
        PUPARR(slot, i, last, status);
        --count;
        return true;
    }
    return false;
}

// --- Elements -------------------------------------------------------------------------------

// Element IPEL leaves every mesh-chain record of the item owned by (KOWN, IPOWN).
void remove_element(const ItemChains& item, int ip, int ipel, int kown, int ipown) {
    int record = next_mesh_record(item, ip, NONE());
    while (record != NONE()) {
        // The successor is read now because the record may be deleted in this pass.
        const int next = next_mesh_record(item, ip, record);
        int array = NONE(), key = 0, rkown = 0, ripown = NONE(), count2 = 0, count = 0;
        GMCREC(record, array, key, rkown, ripown, count2, count);
        // Records are matched by owner and not by key, which is why the RME routines ignore their
        // KEY and pass 0 downwards.
        if (rkown == kown && ripown == ipown) {
            int slot = 0;
            int status = 0;
            FIXARR(kArrayType, array, slot, status);
            if (status == 0) {
                take_out(slot, ipel, count, status);
                int released = 0;
                RELARR(array, slot, released);
                // The record keeps its own key: records of one owner may lie
                // in several selections.
                PMCREC(record, array, key, rkown, ripown, count2, count);
                // The array is already released here, so the record can be deleted together with
                // it.
                if (count == 0) delete_mesh_record(item, ip, record);
            }
        }
        record = next;
    }
}

// --- Nodes --------------------------------------------------------------------------------------

// Node IPNODE leaves the item's entry of KEY when SELNPN lets it. False when a
// database step failed (the upward walk is then skipped).
bool remove_node(const ItemChains& item, int ip, int key, int ipnode) {
    int prev = NONE();
    const int entry = find_entry(item, ip, key, prev);
    // Nothing to remove is not a failure: true lets the walk go on to the items above, which may
    // list the node in entries of their own.
    if (entry == NONE() || entry_count(entry) < 1) return true;
    int iok = 1;
    SELNPN(item.type, ip, key, ipnode, iok);
    // A node that an element of this item still needs stays in the entry, yet the walk upwards
    // continues and each item above is checked for itself.
    if (iok != 1) return true;

    int array = entry_array(entry);
    int count = entry_count(entry);
    int slot = 0;
    int status = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return false;
    const bool left = take_out(slot, ipnode, count, status);
    std::array<int, 2> ends{NONE(), NONE()};
    if (left && count >= 1) {
        // The first and last remaining nodes are read while the array is still fixed, for the
        // check of lines below. With one node left both ends are the same node.
        GEPARR(slot, 1, ends[0]);
        GEPARR(slot, count, ends[1]);
    }
    int released = 0;
    RELARR(array, slot, released);
    if (status != 0 || released != 0) return false;
    int stored = 0;
    // The entry already exists, so this only writes back the lowered count and the array.
    store_entry(item, ip, key, array, count, stored);
    if (stored != 0) return false;

    if (count == 0) {
        // A surface without nodes has no mesh left, so its lists, topology object and mesh records
        // go too. The other kinds only lose the entry.
        if (item.type == kSurfaceType) DELSMS(ip);
        else delete_entry(item, ip, key);
        return true;
    }
    // A line left with only the nodes of its end points has no mesh of its own.
    if (item.type == kLineType && left && count <= 2) {
        int start = NONE();
        int end = NONE();
        GEPLIN(ip, start, end);
        std::array<int, 2> kinds{0, 0};
        std::array<int, 2> owners{NONE(), NONE()};
        // Node owners are read with the node's selection current. Auxiliary 1 must be current
        // again before the entry is deleted, because the chain records live there.
        CURSEL(key, 0, status);
        if (status != 0) return false;
        for (std::size_t k = 0; k < 2; ++k) GNODW2(ends[k], kinds[k], owners[k]);
        CURAUX(1, status);
        if (status != 0) return false;
        bool on_ends = true;
        for (std::size_t k = 0; k < 2; ++k) {
            // Both nodes must belong to a point, and that point must be one of the two ends. The
            // kind is tested as well because records of different types may share a pointer.
            on_ends = on_ends && kinds[k] == kPointType && owners[k] != NONE() &&
                      (owners[k] == start || owners[k] == end);
        }
        if (on_ends) delete_entry(item, ip, key);
    }
    return true;
}

}  // namespace

// --- Removal of one element or node ------------------------------------------------------

void REMMSH(int KIND, int IP, int KEY, int ITYPE, int IPOBJ) {
    if (IP == NONE() || IPOBJ == NONE()) return;
    // The extent kept for the object is dropped first, whatever the item kind.
    DELEXT(ITYPE, IPOBJ);
    if (ITYPE == kElementType) {
        switch (KIND) {
        // The item itself is passed as owner, and the same owner is carried down unchanged, so the
        // surfaces and lines below lose the element only from records that name this item.
        case kBodyType: RMEBOD(IP, KEY, IPOBJ, KIND, IP); return;
        case kSurfaceType: RMESUR(IP, KEY, IPOBJ, KIND, IP); return;
        case kLineType: RMELIN(IP, KEY, IPOBJ, KIND, IP); return;
        case kPointType: RMEPNT(IP, KEY, IPOBJ, KIND, IP); return;
        case kSpringType: RMESDM(IP, KEY, IPOBJ, KIND, IP); return;
        default: break;
        }
    } else if (ITYPE == kNodeType) {
        switch (KIND) {
        case kBodyType: RMNBOD(IP, KEY, IPOBJ); return;
        case kSurfaceType: RMNSUR(IP, KEY, IPOBJ); return;
        case kLineType: RMNLIN(IP, KEY, IPOBJ); return;
        case kPointType: RMNPNT(IP, KEY, IPOBJ); return;
        case kSpringType: RMNSDM(IP, KEY, IPOBJ); return;
        default: break;
        }
    }
    // The type is tested first, so an unknown type is reported as such; the second report is
    // reached with a valid type and an unknown kind.
    if (ITYPE != kElementType && ITYPE != kNodeType) illegal_value("ITYPE", ITYPE, "REMMSH");
    illegal_value("KIND", KIND, "REMMSH");
}

void RMEBOD(int IP, int /*KEY*/, int IPEL, int KOWN, int IPOWN) {
    remove_element(body_chains(), IP, IPEL, KOWN, IPOWN);
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), count = 0;
    GBODSF(IP, name, w6, w2, w3, surfaces, count);
    // Each surface of the body is visited even if the body had no record for the element, as the
    // surfaces keep records of their own for the body's elements.
    for (const int surface : array_items(surfaces, count)) {
        if (surface != NONE()) RMESUR(surface, 0, IPEL, KOWN, IPOWN);
    }
}

void RMESUR(int IP, int /*KEY*/, int IPEL, int KOWN, int IPOWN) {
    remove_element(surface_chains(), IP, IPEL, KOWN, IPOWN);
    int lines = NONE(), ib2 = NONE(), ib1 = NONE(), proj = NONE(), nb = 0, count = 0;
    GSURLN(IP, lines, ib2, ib1, proj, nb, count);
    for (const int line : array_items(lines, count)) {
        if (line != NONE()) RMELIN(line, 0, IPEL, KOWN, IPOWN);
    }
}

void RMELIN(int IP, int /*KEY*/, int IPEL, int KOWN, int IPOWN) {
    remove_element(line_chains(), IP, IPEL, KOWN, IPOWN);
}

void RMESDM(int IP, int /*KEY*/, int IPEL, int KOWN, int IPOWN) {
    remove_element(spring_chains(), IP, IPEL, KOWN, IPOWN);
}

// Points keep no mesh chain, so there is nothing to take the element from; the routine gives
// REMMSH the same call for each kind.
void RMEPNT(int /*IP*/, int /*KEY*/, int /*IPEL*/, int /*KOWN*/, int /*IPOWN*/) {}

void RMNBOD(int IP, int KEY, int IPNODE) { remove_node(body_chains(), IP, KEY, IPNODE); }

void RMNSDM(int IP, int KEY, int IPNODE) { remove_node(spring_chains(), IP, KEY, IPNODE); }

void RMNSUR(int IP, int KEY, int IPNODE) {
    // A failed step stops the walk here, so the bodies are not changed after the surface could not
    // be.
    if (!remove_node(surface_chains(), IP, KEY, IPNODE)) return;
    int sequence = NONE();
    GSURIP(IP, 114, sequence);
    for (const int body : referrers(sequence, kBodyType)) RMNBOD(body, KEY, IPNODE);
}

void RMNLIN(int IP, int KEY, int IPNODE) {
    if (!remove_node(line_chains(), IP, KEY, IPNODE)) return;
    int sequence = NONE();
    GIPLIN(IP, 114, sequence);
    for (const int surface : referrers(sequence, kSurfaceType)) RMNSUR(surface, KEY, IPNODE);
}

void RMNPNT(int IP, int KEY, int IPNODE) {
    int count = 0;
    GNPPNT(IP, KEY, count);
    // The walk to the lines at the end runs even when the point has no nodes or keeps this one.
    if (count >= 1) {
        int iok = 1;
        SELNPN(kPointType, IP, KEY, IPNODE, iok);
        if (iok == 1) {
            std::vector<int> nodes(static_cast<std::size_t>(count), NONE());
            GNAPNT(IP, KEY, 1, count, nodes);
            bool all_none = true;
            bool taken = false;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (!taken && nodes[i] == IPNODE) {
                    const int index = static_cast<int>(i) + 1;
                    // PNAPNT reads its input at the position it writes, so taking out position 3
                    // needs three items, of which only the third is used.
                    const std::vector<int> none(i + 1, NONE());
                    // The position is set to NONE and not closed up, so the other nodes keep their
                    // index and the count stays. The entry is deleted only when each position is
                    // NONE.
                    PNAPNT(IP, KEY, index, index, none);
                    nodes[i] = NONE();
                    taken = true;
                }
                all_none = all_none && nodes[i] == NONE();
            }
            if (all_none) DNPPNT(IP, KEY);
        }
    }
    int sequence = NONE();
    GPNTIP(IP, 114, sequence);
    for (const int line : referrers(sequence, kLineType)) RMNLIN(line, KEY, IPNODE);
}

// --- A surface's mesh bookkeeping ---------------------------------------------------------------

void DELSMS(int IP) {
    int head = NONE(), topology = NONE(), count = 0;
    GTBSUR(IP, head, topology, count);
    if (head != NONE()) {
        int ierr = 0;
        DELTBL(head, ierr);
    }
    if (topology != NONE()) DLTBLS(topology);
    // The surface is written back with NONE for both deleted structures, so it no longer points at
    // them; the mesh count is kept as it was read.
    PTBSUR(IP, NONE(), NONE(), count);
    DNPSUR(IP, 1);
    DMCSRF(IP, 0, 1);
}

void DELTBL(int IPHEAD, int& IERR) {
    IERR = 0;
    if (IPHEAD == NONE()) {
        MSGPUT("BOUNDARY LIST HEAD IS NONE");
        SYSERR("DELTBL");
    }
    const int type = boundary_list_type();
    // The rings are circular: a walk ends when it comes back to its first
    // entry (or at NONE), and never visits more records than the type holds.
    int live = 0;
    // The number of records is taken before the first deletion, so it remains an upper limit for
    // each ring even if the links never lead back to the start.
    ANTDAT(type, live);
    for (int head = IPHEAD; head != NONE();) {
        const int next_head = get_word(type, head, kListNextHead);
        for (const int word : {kListFirst1, kListFirst2}) {
            const int first = get_word(type, head, word);
            int entry = first;
            for (int visited = 0; entry != NONE() && visited < live; ++visited) {
                // The link is read before its entry is deleted. In a ring 4, 7, 9 the successor of
                // 9 is 4, which equals first, so the walk ends without touching the deleted 4
                // again.
                const int next = get_word(type, entry, kListEntryNext);
                DELDAT(type, entry);
                entry = next == first ? NONE() : next;
            }
        }
        DELDAT(type, head);
        head = next_head;
    }
}

void DLTBLS(int IPTPO) {
    const int type = topology_object_type();
    int a = 0;
    int len = 0;
    BUFDAT(type, IPTPO, a, len);
    // The buffer stays fixed while the words are read and the arrays deleted, and is released
    // before the object itself is deleted.
    FIXBUF(a, len);
    int dimension = 0;
    int flag = 0;
    int grid = NONE();
    int coordinates = NONE();
    GEINVA(a, kTopologyDimension, len, dimension);
    GEINVA(a, kTopologyArraysFlag, len, flag);
    GEI4VA(a, kTopologyGrid, len, grid);
    GEI4VA(a, kTopologyCoordinates, len, coordinates);
    // A body's object (dimension 3) shares the grid of its base surface object.
    if (dimension != 3) DELARR(kArrayType, grid);
    // The coordinate array is deleted only when the flag word is set; otherwise the object goes
    // and the array is left alone.
    if (flag != 0) DELARR(kArrayType, coordinates);
    RELBUF(a, len);
    DELDAT(type, IPTPO);
}

void GTBSUR(int IP, int& IPTBL, int& IPTPO, int& N) {
    const Record r = bring(kSurfaceType, IP, kSurfaceBound);
    GEI4VA(r.a, kSurfaceBoundaryList, r.len, IPTBL);
    GEI4VA(r.a, kSurfaceTopology, r.len, IPTPO);
    GEINVA(r.a, kSurfaceMeshCount, r.len, N);
}

void PTBSUR(int IP, int IPTBL, int IPTPO, int N) {
    const Record r = bring(kSurfaceType, IP, kSurfaceBound);
    PUI4VA(r.a, kSurfaceBoundaryList, r.len, IPTBL);
    PUI4VA(r.a, kSurfaceTopology, r.len, IPTPO);
    PUINVA(r.a, kSurfaceMeshCount, r.len, N);
}

// A nonzero IALL deletes each record whatever its key, and KEY is then not used.
void DMCSRF(int IP, int KEY, int IALL) {
    const ItemChains& item = surface_chains();
    int prev = NONE();
    int record = next_mesh_record(item, IP, NONE());
    while (record != NONE()) {
        const int next = next_mesh_record(item, IP, record);
        if (IALL != 0 || get_word(kArrayType, record, kMeshKey) == KEY) {
            // The predecessor moves on only past records that stay. With keys 1, 2, 1 and KEY 1,
            // the first deletion makes the second record the head, and the last one writes NONE
            // into that record's next word.
            delete_mesh_record_after(item, IP, prev, record);
        } else {
            prev = record;
        }
        record = next;
    }
}

}  // namespace vantel
