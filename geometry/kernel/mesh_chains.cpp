/*
 * Keeps two singly linked chains on geometry records: node-pointer entries, each holding a count
 * and an array for one key, and mesh-chain records, each tied to an owner. A constant ItemChains
 * row per item kind says where its chain heads lie, and the shared walks take that row, so the
 * per-kind routines only choose one. The head word lives in the item and the next words in the
 * chain records, and NONE ends a chain. Point nodes are stored and read by index instead of as a
 * whole array. SELNPN and CHKNPN decide from the owners of a node's elements whether the node may
 * leave an item's entry.
 */
#include "geometry/kernel/mesh_chains.h"

#include <algorithm>
#include <cstddef>

#include "geometry/commands/containment.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains_internal.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace mesh_chains {

using namespace geometry_words;

namespace {

constexpr ItemChains kBody{kBodyType, 0, kBodyNodeChain, kBodyMeshChain, "PNPBOD"};
constexpr ItemChains kSurface{kSurfaceType, kSurfaceBound, kSurfaceNodeChain, kSurfaceMeshChain, "PNPSUR"};
constexpr ItemChains kLine{kLineType, 0, kLineNodeChain, kLineMeshChain, "PNPLIN"};
// A point has no mesh chain, so this row must not reach next_mesh_record or the mesh deletions:
// they would use -1 as a word position.
constexpr ItemChains kPoint{kPointType, kPointBound, kPointNodeChain, -1, "PNAPNT"};
constexpr ItemChains kSpring{kSpringType, 0, kSpringNodeChain, kSpringMeshChain, "PNPSDM"};

int head(const ItemChains& item, int ip, int word) { return get_word(item.type, ip, item.bound, word); }

// Links RECORD after PREV, or into the head word when PREV is NONE.
void link_after(const ItemChains& item, int ip, int head_word, int next_word, int prev, int record) {
    // The first record has no predecessor, so its link is the head word in the item itself.
    // Passing NONE as the record ends the chain here, which is how removing the last record works.
    if (prev == NONE()) put_word(item.type, ip, item.bound, head_word, record);
    else put_word(kArrayType, prev, next_word, record);
}

// Appends RECORD (its next word NONE) at the end of a chain.
void append(const ItemChains& item, int ip, int head_word, int next_word, int record) {
    // The walk reaches the last record, so new records keep their order of arrival. An empty chain
    // leaves last at NONE, and the record then becomes the head.
    int last = NONE();
    for (int r = head(item, ip, head_word); r != NONE(); r = get_word(kArrayType, r, next_word)) last = r;
    link_after(item, ip, head_word, next_word, last, record);
}

}  // namespace

const ItemChains& body_chains() { return kBody; }
const ItemChains& surface_chains() { return kSurface; }
const ItemChains& line_chains() { return kLine; }
const ItemChains& point_chains() { return kPoint; }
const ItemChains& spring_chains() { return kSpring; }

// Returns the first entry with the key. When none matches, prev is left at the last entry of the
// chain rather than at NONE, so it is a predecessor only if an entry was returned.
int find_entry(const ItemChains& item, int ip, int key, int& prev) {
    prev = NONE();
    for (int r = head(item, ip, item.node_head); r != NONE(); r = get_word(kArrayType, r, kEntryNext)) {
        if (get_word(kArrayType, r, kEntryKey) == key) return r;
        prev = r;
    }
    return NONE();
}

void append_entry(const ItemChains& item, int ip, int entry) {
    append(item, ip, item.node_head, kEntryNext, entry);
}

int entry_count(int entry) { return get_word(kArrayType, entry, kEntryCount); }
int entry_array(int entry) { return get_word(kArrayType, entry, kEntryArray); }

// An existing entry keeps its place and key and only has its count and array overwritten; the
// array it held before is not deleted here. A missing entry is first made and linked, then filled
// by the same two lines at the end.
void store_entry(const ItemChains& item, int ip, int key, int iparr, int n, int& ierr) {
    ierr = 0;
    int prev = NONE();
    int entry = find_entry(item, ip, key, prev);
    if (entry == NONE()) {
        entry = NEWDAT(kArrayType, kEntryWords, ierr);
        // A failed creation returns before anything is linked, so the chain is unchanged and the
        // array still belongs to the caller.
        if (entry == NONE()) {
            CHKPGE(ierr, item.store_name);
            return;
        }
        ierr = 0;
        put_word(kArrayType, entry, kEntryKey, key);
        // The next word must be NONE before the entry is linked, as each walk of the chain stops
        // only there.
        put_word(kArrayType, entry, kEntryNext, NONE());
        append_entry(item, ip, entry);
    }
    put_word(kArrayType, entry, kEntryCount, n);
    put_word(kArrayType, entry, kEntryArray, iparr);
}

void delete_entry(const ItemChains& item, int ip, int key) {
    int prev = NONE();
    const int entry = find_entry(item, ip, key, prev);
    if (entry == NONE()) return;
    // The successor is read while the entry still exists; after DELDAT its words can no longer be
    // relied on, and the rest of the chain would be lost.
    const int next = get_word(kArrayType, entry, kEntryNext);
    DELARR(kArrayType, entry_array(entry));
    DELDAT(kArrayType, entry);
    link_after(item, ip, item.node_head, kEntryNext, prev, next);
}

// The record icur must still exist, so a loop that deletes records has to fetch the next one
// before it deletes the current one.
int next_mesh_record(const ItemChains& item, int ip, int icur) {
    if (icur == NONE()) return head(item, ip, item.mesh_head);
    return get_word(kArrayType, icur, kMeshNext);
}

// The chain is linked one way only, so the predecessor has to be found by walking from the head. A
// caller that already tracks it can use delete_mesh_record_after and save this walk.
void delete_mesh_record(const ItemChains& item, int ip, int iprec) {
    int prev = NONE();
    int r = head(item, ip, item.mesh_head);
    while (r != NONE() && r != iprec) {
        prev = r;
        r = get_word(kArrayType, r, kMeshNext);
    }
    // A record that is not in the item's chain is left alone: unlinking it
    // from a chain it is not in would cut that chain.
    if (r == NONE()) return;
    delete_mesh_record_after(item, ip, prev, iprec);
}

void delete_mesh_record_after(const ItemChains& item, int ip, int prev, int record) {
    // The next word and both array words are read from the record before it is deleted. With
    // records 5, 8, 9 and prev 5, deleting 8 writes 9 into the next word of 5; with prev NONE the
    // head word gets the successor.
    const int next = get_word(kArrayType, record, kMeshNext);
    DELARR(kArrayType, get_word(kArrayType, record, kMeshArray));
    DELARR(kArrayType, get_word(kArrayType, record, kMeshArray2));
    DELDAT(kArrayType, record);
    link_after(item, ip, item.mesh_head, kMeshNext, prev, next);
}

}  // namespace mesh_chains

using namespace mesh_chains;
using geometry_words::get_word;
using geometry_words::illegal_value;
using geometry_words::kArrayType;
using geometry_words::put_word;

namespace {

// A missing entry gives NONE and 0, so by the count alone a caller cannot tell it from an entry
// that is present but empty.
void get_entry(const ItemChains& item, int ip, int key, int& iparr, int& n) {
    int prev = NONE();
    const int entry = find_entry(item, ip, key, prev);
    iparr = entry == NONE() ? NONE() : entry_array(entry);
    n = entry == NONE() ? 0 : entry_count(entry);
}

}  // namespace

// --- Node-pointer entries by key -------------------------------------------------------------

void GNPBOD(int IP, int KEY, int& IPARR, int& N) { get_entry(body_chains(), IP, KEY, IPARR, N); }
void GNPSUR(int IP, int KEY, int& IPARR, int& N) { get_entry(surface_chains(), IP, KEY, IPARR, N); }
void GNPLIN(int IP, int KEY, int& IPARR, int& N) { get_entry(line_chains(), IP, KEY, IPARR, N); }
void GNPSDM(int IP, int KEY, int& IPARR, int& N) { get_entry(spring_chains(), IP, KEY, IPARR, N); }
// Only the count is handed out: the nodes of a point are read by index through GNAPNT.
void GNPPNT(int IP, int KEY, int& N) {
    int iparr = NONE();
    get_entry(point_chains(), IP, KEY, iparr, N);
}

void PNPBOD(int IP, int KEY, int IPARR, int N, int& IERR) { store_entry(body_chains(), IP, KEY, IPARR, N, IERR); }
void PNPSUR(int IP, int KEY, int IPARR, int N, int& IERR) { store_entry(surface_chains(), IP, KEY, IPARR, N, IERR); }
void PNPLIN(int IP, int KEY, int IPARR, int N, int& IERR) { store_entry(line_chains(), IP, KEY, IPARR, N, IERR); }
void PNPSDM(int IP, int KEY, int IPARR, int N, int& IERR) { store_entry(spring_chains(), IP, KEY, IPARR, N, IERR); }

void DNPBOD(int IP, int KEY) { delete_entry(body_chains(), IP, KEY); }
void DNPSUR(int IP, int KEY) { delete_entry(surface_chains(), IP, KEY); }
void DNPLIN(int IP, int KEY) { delete_entry(line_chains(), IP, KEY); }
void DNPSDM(int IP, int KEY) { delete_entry(spring_chains(), IP, KEY); }
void DNPPNT(int IP, int KEY) {
    int prev = NONE();
    const int entry = find_entry(point_chains(), IP, KEY, prev);
    if (entry == NONE()) return;
    put_word(kArrayType, entry, kEntryCount, 0);
    delete_entry(point_chains(), IP, KEY);
}

// --- Point nodes by index ---------------------------------------------------------------------

void PNAPNT(int IP, int KEY, int I1, int I2, std::span<const int> NODES) {
    if (I1 < 1) illegal_value("I1", I1, "PNAPNT");
    if (I2 >= I1 && NODES.size() < static_cast<std::size_t>(I2)) illegal_value("I2", I2, "PNAPNT");
    const ItemChains& item = point_chains();
    int prev = NONE();
    const int entry = find_entry(item, IP, KEY, prev);
    const int count = entry == NONE() ? 0 : entry_count(entry);
    // Positions may be overwritten or appended without a gap. With a count of 3, I1 may be 1 to 4,
    // while 5 would leave position 4 unwritten; a new entry has to start at 1.
    if (entry != NONE() && I1 > count + 1) illegal_value("I1", I1, "PNAPNT");
    if (entry == NONE() && I1 != 1) illegal_value("I1", I1, "PNAPNT");

    // The point routine has no status: a store it cannot complete stops the run
    // rather than leave a count that names nodes never written.
    int array = entry == NONE() ? NONE() : entry_array(entry);
    int slot = 0;
    int status = 0;
    // Without an entry the array starts as NONE here, and the entry later records whatever value
    // this variable has after the array is fixed and released.
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) SYSERR("PNAPNT");
    for (int i = I1; i <= I2 && status == 0; ++i) PUPARR(slot, i, NODES[static_cast<std::size_t>(i - 1)], status);
    int released = 0;
    RELARR(array, slot, released);
    if (status != 0 || released != 0) SYSERR("PNAPNT");

    if (entry != NONE()) {
        // Writing inside the list must not shorten it: with 5 nodes, replacing position 2 keeps
        // the count at 5, while writing positions 5 to 7 raises it to 7.
        put_word(kArrayType, entry, kEntryCount, std::max(count, I2));
        put_word(kArrayType, entry, kEntryArray, array);
        return;
    }
    const int record = NEWDAT(kArrayType, kEntryWords, status);
    if (record == NONE()) {
        // No entry refers to the new array yet, so it is deleted before the run is stopped.
        DELARR(kArrayType, array);
        CHKPGE(status, "PNAPNT");
        SYSERR("PNAPNT");
    }
    put_word(kArrayType, record, kEntryCount, I2);
    put_word(kArrayType, record, kEntryKey, KEY);
    put_word(kArrayType, record, kEntryNext, NONE());
    put_word(kArrayType, record, kEntryArray, array);
    put_word(kArrayType, record, kEntryPointFlag, 1);
    append_entry(item, IP, record);
}

void GNAPNT(int IP, int KEY, int I1, int I2, std::span<int> NODES) {
    if (I1 < 1) illegal_value("I1", I1, "GNAPNT");
    if (I2 >= I1 && NODES.size() < static_cast<std::size_t>(I2)) illegal_value("I2", I2, "GNAPNT");
    // The asked range is cleared first, so each early return below leaves NONE in it. With a count
    // of 3, I1 2 and I2 5, positions 2 and 3 are then read and 4 and 5 stay NONE; position 1 is
    // not touched.
    for (int i = I1; i <= I2; ++i) NODES[static_cast<std::size_t>(i - 1)] = NONE();
    int prev = NONE();
    const int entry = find_entry(point_chains(), IP, KEY, prev);
    if (entry == NONE()) return;
    const int count = entry_count(entry);
    int array = entry_array(entry);
    if (count < I1 || array == NONE()) return;
    int slot = 0;
    int status = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return;
    for (int i = I1; i <= std::min(count, I2); ++i) GEPARR(slot, i, NODES[static_cast<std::size_t>(i - 1)]);
    RELARR(array, slot, status);
}

// --- Mesh chains ---------------------------------------------------------------------------------

void GMCBOD(int IP, int ICUR, int& INEXT) { INEXT = next_mesh_record(body_chains(), IP, ICUR); }
void GMCSUR(int IP, int ICUR, int& INEXT) { INEXT = next_mesh_record(surface_chains(), IP, ICUR); }
void GMCLIN(int IP, int ICUR, int& INEXT) { INEXT = next_mesh_record(line_chains(), IP, ICUR); }
void GMCSDM(int IP, int ICUR, int& INEXT) { INEXT = next_mesh_record(spring_chains(), IP, ICUR); }

void DMCBOD(int IP, int IPREC) { delete_mesh_record(body_chains(), IP, IPREC); }
void DMCSUR(int IP, int IPREC) { delete_mesh_record(surface_chains(), IP, IPREC); }
void DMCLIN(int IP, int IPREC) { delete_mesh_record(line_chains(), IP, IPREC); }
void DMCSDM(int IP, int IPREC) { delete_mesh_record(spring_chains(), IP, IPREC); }

void GMCREC(int IPREC, int& IPARR, int& KEY, int& KOWN, int& IPOWN, int& ICNT2, int& N) {
    IPARR = get_word(kArrayType, IPREC, kMeshArray);
    KEY = get_word(kArrayType, IPREC, kMeshKey);
    KOWN = get_word(kArrayType, IPREC, kMeshOwnerKind);
    IPOWN = get_word(kArrayType, IPREC, kMeshOwner);
    ICNT2 = get_word(kArrayType, IPREC, kMeshCount2);
    N = get_word(kArrayType, IPREC, kMeshCount);
}

// The next word and the second array are not written, so rewriting a record in the middle of a
// chain keeps it linked.
void PMCREC(int IPREC, int IPARR, int KEY, int KOWN, int IPOWN, int ICNT2, int N) {
    put_word(kArrayType, IPREC, kMeshArray, IPARR);
    put_word(kArrayType, IPREC, kMeshKey, KEY);
    put_word(kArrayType, IPREC, kMeshOwnerKind, KOWN);
    put_word(kArrayType, IPREC, kMeshOwner, IPOWN);
    put_word(kArrayType, IPREC, kMeshCount2, ICNT2);
    put_word(kArrayType, IPREC, kMeshCount, N);
}

// --- Node membership ---------------------------------------------------------------------------

void SELNPN(int KIND, int IP, int KEY, int INODE, int& IOK) {
    IOK = 1;
    int status = 0;
    CURSEL(KEY, 0, status);
    if (status != 0) return;
    int elements = 0;
    GNODID(INODE, 202, elements);
    if (elements > 0 && KIND == geometry_words::kPointType) IOK = 0;
    // The node's elements live in the selection, their owners in auxiliary 1:
    // the selection is made current again before each element is read.
    for (int i = 1; i <= elements && IOK == 1 && KIND != geometry_words::kPointType; ++i) {
        // The first pass still has the selection current from the top of the routine; later passes
        // come from CURAUX at the end of the pass before.
        if (i > 1) {
            CURSEL(KEY, 0, status);
            if (status != 0) return;
        }
        int element = NONE();
        GNODIP(INODE, i, 22, element);
        int kown = 0;
        int ipown = NONE();
        GELMW2(element, kown, ipown);
        CURAUX(1, status);
        if (status != 0) return;
        int found = 0;
        CHKNPN(KIND, IP, kown, ipown, found);
        if (found == 1) IOK = 0;
    }
    // Auxiliary 1 is made current for the caller, which goes on to the item's own records. This
    // also covers the cases in which the loop never ran.
    CURAUX(1, status);
}

void CHKNPN(int KIND, int IP, int KOWN, int IPOWN, int& IFOUND) {
    IFOUND = 0;
    if (IPOWN == NONE()) return;
    // Records of different types may share a pointer: a body is only its own
    // owner when the owner is a body.
    if (KIND == geometry_words::kBodyType) {
        IFOUND = KOWN == geometry_words::kBodyType && IPOWN == IP ? 1 : 0;
        return;
    }
    // The question is put to the routine for the owner's kind, since the item may be a part of the
    // owner: a line is also involved when the element is owned by a surface it bounds. Other owner
    // kinds count as not found.
    switch (KOWN) {
    case geometry_words::kLineType: LINHAS(KIND, IP, IPOWN, IFOUND); break;
    case geometry_words::kSurfaceType: SURHAS(KIND, IP, IPOWN, IFOUND); break;
    case geometry_words::kBodyType: BODHAS(KIND, IP, IPOWN, IFOUND); break;
    case geometry_words::kSpringType: SDMHAS(KIND, IP, IPOWN, IFOUND); break;
    default: IFOUND = 0; break;
    }
}

}  // namespace vantel
