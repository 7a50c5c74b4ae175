/*
 * Stores and reads crack data in the model database: crack records, crack surface records and
 * crack mesh blocks. The first two are plain records reached by record number, while a block is an
 * entry in an AVL tree under a key of four integers. Field positions come from layout tables,
 * where a reference may take several words, so arrays of references are stepped by that width.
 * NEWCBX sizes, links and fills a block, GIPACB finds one by key, and the other block routines
 * work on the entry number. The part count stored in a block places everything behind its part
 * references, and the tree head must exist before a block is made or looked up.
 */
#include "modeldb/crack_records.h"

#include <array>
#include <cstddef>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kCrackType = pg::type::kCrack;
constexpr int kSurfaceType = pg::type::kCrackSurface;
constexpr int kBlockType = pg::type::kCrackBlockTree;
constexpr int kCounts = 5;           // element counts of words 31 to 35
constexpr int kSurfaceExtra = 10;     // words a crack surface record carries beyond its layout
constexpr int kBlockKeyLength = 4;
constexpr int kSlots = 6;

const pg::CrackLayout& crack() { return pg::layouts().crack; }
const pg::CrackSurfaceLayout& surface() { return pg::layouts().crack_surface; }
const pg::CrackBlockLayout& block() { return pg::layouts().crack_block; }

// A record brought into the pool without a length check, or a tree entry.
using Words = pg::RecordWords;

Words record(int type, int p) {
    Words w;
    BUFDAT(type, p, w.a, w.len);
    return w;
}

// The caller's array must hold N values; a shorter one is a programming fault.
void require_room(std::size_t size, int n, std::string_view name, std::string_view routine) {
    // A negative N turns into a huge unsigned number and is refused as well. The value reported is
    // the size of the array, not N.
    if (size < static_cast<std::size_t>(n)) pg::illegal_value(name, static_cast<int>(size), routine);
}

// N references from word K of a crack record, a reference taking WPP words.
void get_refs(const Words& w, int k, std::span<int> refs, int n, std::string_view routine) {
    require_room(refs.size(), n, "N", routine);
    // References lie wpp words apart: with wpp = 2, four references from word k are at k, k + 2, k
    // + 4 and k + 6.
    for (int i = 0; i < n; ++i) refs[static_cast<std::size_t>(i)] = w.get(k + i * pg::layouts().wpp);
}
void put_refs(const Words& w, int k, std::span<const int> refs, int n, std::string_view routine) {
    require_room(refs.size(), n, "N", routine);
    for (int i = 0; i < n; ++i) w.put(k + i * pg::layouts().wpp, refs[static_cast<std::size_t>(i)]);
}

// --- Crack mesh blocks ---------------------------------------------------------------

// The head of the block tree: the first instance of the type, made with it.
int block_tree_head(std::string_view routine) {
    int count = 0;
    ANTDAT(kBlockType, count);
    // The first instance is asked for only when the type has one. Having no instance and getting
    // NONE back end the same way, with a message and a stop, so callers can use the head without
    // testing it.
    const int head = count > 0 ? GPTNXT(kBlockType, 1) : NONE();
    if (head == NONE()) {
        SPGMSG(-14);
        SYSERR(routine);
    }
    return head;
}

Words block_words(int node) { return pg::tree_entry(kBlockType, node); }

// Slots are numbered from 1 to 6 by callers; the offsets then use I - 1.
int check_slot(int i, std::string_view routine) {
    if (i < 1 || i > kSlots) pg::illegal_value("I", i, routine);
    return i;
}

// Offsets of the part arrays and the nodes for a block of NS parts.
int part_ref(int j) { return block().parts + (j - 1) * block().wpp; }
// Behind the NS part references come NS first integers, then NS second integers, then the nodes.
// With wpp = 2 and NS = 3, counted from the start of the parts, the references fill words 0 to 5,
// the first integers 6 to 8, the second 9 to 11, and the nodes begin at 12.
int part_int1(int ns, int j) { return block().parts + ns * block().wpp + (j - 1); }
int part_int2(int ns, int j) { return block().parts + ns * block().wpp + ns + (j - 1); }
int first_node(int ns) { return block().parts + ns * block().wpp + 2 * ns; }

}  // namespace

// --- Crack records: making, finding, walking ---------------------------------------

int NEW500(int NUMBER, int& STATUS) {
    STATUS = 0;
    const pg::CrackLayout& k = crack();
    const int p = NEWDAT(kCrackType, k.length, STATUS);
    // A failure is left to the caller through STATUS; the run is not stopped here.
    if (p == NONE()) return NONE();
    const Words w = record(kCrackType, p);
    w.put(k.number, NUMBER);
    // These reals start at -1 instead of zero, so a value not yet given can be told from a real
    // zero.
    for (int word : {k.real15, k.real23, k.real25}) w.put_real(word, -1.0f);
    const int wpp = pg::layouts().wpp;
    for (int word : {k.refs16, k.refs18, k.ref20, k.refs29, k.refs29 + wpp, k.load_chain}) {
        w.put(word, NONE());
    }
    // Four references side by side, the same four that G500DT and P500DT pass as REFS48.
    for (int i = 0; i < 4; ++i) w.put(k.refs48 + i * wpp, NONE());
    return p;
}

void FND500(int NUMBER, int& RECORD) {
    // A walk through the crack records in storage order; if two carry NUMBER, the first is
    // returned.
    for (int p = GPTNXT(kCrackType, 1); p != NONE(); p = GPTNXT(kCrackType, p)) {
        if (record(kCrackType, p).get(crack().number) == NUMBER) {
            RECORD = p;
            return;
        }
    }
    RECORD = NONE();
}

// RECORD is both the position and the result. Starting with 1 gives the first record, as in
// FND500, and NONE marks the end.
void GNX500(int& RECORD) { RECORD = GPTNXT(kCrackType, RECORD); }

void GNR500(int RECORD, int& NUMBER) { NUMBER = record(kCrackType, RECORD).get(crack().number); }

void NUM500(int& COUNT) { ANTDAT(kCrackType, COUNT); }

// --- Crack record fields -------------------------------------------------------------

void G500RA(int RECORD, std::span<float> REALS) {
    // The caller must offer 12 reals, whatever part of them it needs.
    require_room(REALS.size(), 12, "N", "G500RA");
    const Words w = record(kCrackType, RECORD);
    for (int i = 0; i < 12; ++i) REALS[static_cast<std::size_t>(i)] = w.real(crack().reals12 + i * crack().wpr);
}

void G500DT(int RECORD, int& INTEGER, float& REAL, std::span<int> REFS16, std::span<int> REFS18,
            std::span<int> REFS48) {
    const pg::CrackLayout& k = crack();
    const Words w = record(kCrackType, RECORD);
    INTEGER = w.get(k.integer1);
    REAL = w.real(k.real15);
    // The arrays must hold at least 2, 2 and 4 references; a shorter one ends the run.
    get_refs(w, k.refs16, REFS16, 2, "G500DT");
    get_refs(w, k.refs18, REFS18, 2, "G500DT");
    get_refs(w, k.refs48, REFS48, 4, "G500DT");
}

void P500DT(int RECORD, int INTEGER, float REAL, std::span<const int> REFS16,
            std::span<const int> REFS18, std::span<const int> REFS48) {
    const pg::CrackLayout& k = crack();
    const Words w = record(kCrackType, RECORD);
    w.put(k.integer1, INTEGER);
    w.put_real(k.real15, REAL);
    put_refs(w, k.refs16, REFS16, 2, "P500DT");
    put_refs(w, k.refs18, REFS18, 2, "P500DT");
    put_refs(w, k.refs48, REFS48, 4, "P500DT");
}

void G500P1(int RECORD, int& REFERENCE) { REFERENCE = record(kCrackType, RECORD).get(crack().ref20); }

void P500P1(int RECORD, int REFERENCE) { record(kCrackType, RECORD).put(crack().ref20, REFERENCE); }

void G500IR(int RECORD, int& I1, int& I2, float& R1, float& R2, float& R3) {
    const pg::CrackLayout& k = crack();
    const Words w = record(kCrackType, RECORD);
    I1 = w.get(k.ints21);
    // Integers of one field group are in adjacent words, whereas references step by wpp and the
    // reals of G500RA by wpr.
    I2 = w.get(k.ints21 + 1);
    R1 = w.real(k.real23);
    R2 = w.real(k.real24);
    R3 = w.real(k.real25);
}

void G500I3(int RECORD, int& I1, int& I2, int& I3) {
    const Words w = record(kCrackType, RECORD);
    I1 = w.get(crack().ints26);
    I2 = w.get(crack().ints26 + 1);
    I3 = w.get(crack().ints26 + 2);
}

void G500PP(int RECORD, int& REF1, int& REF2) {
    const Words w = record(kCrackType, RECORD);
    REF1 = w.get(crack().refs29);
    REF2 = w.get(crack().refs29 + pg::layouts().wpp);
}

void P500PP(int RECORD, int REF1, int REF2) {
    const Words w = record(kCrackType, RECORD);
    w.put(crack().refs29, REF1);
    w.put(crack().refs29 + pg::layouts().wpp, REF2);
}

void G500CH(int RECORD, std::span<int> COUNTS) {
    require_room(COUNTS.size(), kCounts, "N", "G500CH");
    const Words w = record(kCrackType, RECORD);
    for (int i = 0; i < kCounts; ++i) COUNTS[static_cast<std::size_t>(i)] = w.get(crack().counts31 + i);
}

void P500CH(int RECORD, std::span<const int> COUNTS) {
    require_room(COUNTS.size(), kCounts, "N", "P500CH");
    const Words w = record(kCrackType, RECORD);
    for (int i = 0; i < kCounts; ++i) w.put(crack().counts31 + i, COUNTS[static_cast<std::size_t>(i)]);
}

void G500IA(int RECORD, int& INTEGER, float& REAL) {
    const Words w = record(kCrackType, RECORD);
    INTEGER = w.get(crack().integer52);
    REAL = w.real(crack().real53);
}

void G500I1(int RECORD, int& INTEGER) { INTEGER = record(kCrackType, RECORD).get(crack().integer54); }

// Reduces the stored integer to 0 or 1: a stored 5 reads back as 1, a zero as 0.
void G500MF(int RECORD, int& FLAG) { FLAG = record(kCrackType, RECORD).get(crack().integer46) > 0 ? 1 : 0; }

void P500MF(int RECORD, int FLAG) {
    record(kCrackType, RECORD).put(crack().integer46, FLAG);
    // A zero flag also clears the pair of references that G500PP reads, so a caller who still
    // needs them must fetch them first.
    if (FLAG == 0) P500PP(RECORD, NONE(), NONE());
}

// ITEM has no influence: a crack record holds one chain reference, shared by all items.
void G500LC(int RECORD, int /*ITEM*/, int& VALUE) {
    VALUE = record(kCrackType, RECORD).get(crack().load_chain);
}

void P500LC(int RECORD, int /*ITEM*/, int VALUE) {
    record(kCrackType, RECORD).put(crack().load_chain, VALUE);
}

// --- Crack surface records -----------------------------------------------------------

int NEW510(int KIND, int R1, int R2, int R3, int R4, int I5, int& STATUS) {
    STATUS = 0;
    const int p = NEWDAT(kSurfaceType, surface().length + kSurfaceExtra, STATUS);
    if (p == NONE()) return NONE();
    // PT510D fills the kind, the four references and the integer, so making and rewriting a
    // surface use the same placement.
    PT510D(p, KIND, R1, R2, R3, R4, I5);
    return p;
}

void GT510D(int RECORD, int& KIND, int& R1, int& R2, int& R3, int& R4, int& I5) {
    const pg::CrackSurfaceLayout& s = surface();
    const int wpp = pg::layouts().wpp;
    const Words w = record(kSurfaceType, RECORD);
    KIND = w.get(s.kind);
    R1 = w.get(s.references);
    R2 = w.get(s.references + wpp);
    R3 = w.get(s.references + 2 * wpp);
    R4 = w.get(s.references + 3 * wpp);
    I5 = w.get(s.integer);
}

void PT510D(int RECORD, int KIND, int R1, int R2, int R3, int R4, int I5) {
    const pg::CrackSurfaceLayout& s = surface();
    const int wpp = pg::layouts().wpp;
    const Words w = record(kSurfaceType, RECORD);
    w.put(s.kind, KIND);
    w.put(s.references, R1);
    w.put(s.references + wpp, R2);
    w.put(s.references + 2 * wpp, R3);
    w.put(s.references + 3 * wpp, R4);
    w.put(s.integer, I5);
}

void DEL510(int& RECORD) {
    DELDAT(kSurfaceType, RECORD);
    // Clears the caller's variable so that it no longer names the deleted record. The references
    // held by the surface are not followed.
    RECORD = NONE();
}

// --- Crack mesh blocks -----------------------------------------------------------------

void NEWCBX(std::span<const int> KEY, int KIND, int NS, int NN, int& STATUS) {
    STATUS = 0;
    require_room(KEY.size(), kBlockKeyLength, "KEY", "NEWCBX");
    // The kind fixes the numbers of parts and nodes. NS and NN must equal them exactly, and a
    // mismatch ends the run before anything is allocated.
    const CrackBlockKind* fixed = crack_block_kind(KIND);
    if (fixed == nullptr) pg::illegal_value("KIND", KIND, "NEWCBX");
    if (NS != fixed->parts) pg::illegal_value("NS", NS, "NEWCBX");
    if (NN != fixed->nodes) pg::illegal_value("NN", NN, "NEWCBX");

    const int head = block_tree_head("NEWCBX");
    // The nodes are the last field, so the size is the start of the nodes plus NN references.
    const int size = first_node(NS) + NN * block().wpp;
    int node = NONE();
    // Making an entry takes two steps: AVLNEW allocates it with its key, and AVLINI links it into
    // the tree under the head. Until the second succeeds, the entry cannot be found by key.
    AVLNEW(kBlockType, KEY, kBlockKeyLength, size, node, STATUS);
    if (node == NONE()) {
        CHKPGE(STATUS, "NEWCBX");
        return;
    }
    AVLINI(kBlockType, node, head, STATUS);
    if (STATUS != 0) {
        // A block of that key exists already: the generator's bookkeeping is broken.
        AVLDEL(kBlockType, node);
        pg::illegal_value("KEY", KEY[0], "NEWCBX");
    }

    const pg::CrackBlockLayout& b = block();
    const Words w = block_words(node);
    w.put(b.kind, KIND);
    for (int i = 0; i < kSlots; ++i) {
        w.put(b.slot_refs + i * b.wpp, NONE());
        w.put(b.slot_refs2 + i * b.wpp, NONE());
    }
    // Both counts are stored for later calls: GCBEN2, GCBARR and PNODCB work out their offsets
    // from the stored NS and not from the kind.
    w.put(b.nparts, NS);
    w.put(b.nnodes, NN);
    for (int j = 1; j <= NS; ++j) w.put(part_ref(j), NONE());
    for (int n = 0; n < NN; ++n) w.put(first_node(NS) + n * b.wpp, NONE());
}

void GIPACB(std::span<const int> KEY, int& BLOCK) {
    require_room(KEY.size(), kBlockKeyLength, "KEY", "GIPACB");
    const int head = block_tree_head("GIPACB");
    int parent = NONE();
    AVLFND(kBlockType, KEY, kBlockKeyLength, parent, BLOCK, head);
}

void GTIDCB(int BLOCK, std::span<int> KEY, int& KIND) {
    // One place more than a key needs, so a longer stored key can show up in n and end the run
    // before anything is copied to the caller.
    std::array<int, kBlockKeyLength + 1> stored{};
    int n = static_cast<int>(stored.size());
    AVLKEY(kBlockType, BLOCK, stored, n);
    if (n != kBlockKeyLength) pg::illegal_value("NKEY", n, "GTIDCB");
    require_room(KEY.size(), kBlockKeyLength, "KEY", "GTIDCB");
    for (std::size_t i = 0; i < kBlockKeyLength; ++i) KEY[i] = stored[i];
    KIND = block_words(BLOCK).get(block().kind);
}

void GCBEN1(int BLOCK, int I, int& REFERENCE, int& INT1, int& INT2) {
    check_slot(I, "GCBEN1");
    const pg::CrackBlockLayout& b = block();
    const Words w = block_words(BLOCK);
    // The reference offset steps by wpp, the integers by a single word.
    REFERENCE = w.get(b.slot_refs + (I - 1) * b.wpp);
    INT1 = w.get(b.slot_ints2 + (I - 1));
    INT2 = w.get(b.slot_ints1 + (I - 1));
}

void GCBEN2(int BLOCK, int J, int& REFERENCE, int& INT1, int& INT2) {
    const Words w = block_words(BLOCK);
    const int ns = w.get(block().nparts);
    // The sign of J is ignored, so -2 and 2 both read part 2. Zero and values beyond the stored
    // part count end the run, with J reported as it was passed.
    const int j = J < 0 ? -J : J;
    if (j < 1 || j > ns) pg::illegal_value("J", J, "GCBEN2");
    REFERENCE = w.get(part_ref(j));
    INT1 = w.get(part_int1(ns, j));
    INT2 = w.get(part_int2(ns, j));
}

void PCBPTR(int BLOCK, int I, int REFERENCE) {
    check_slot(I, "PCBPTR");
    // Writes the second set of slot references, which GCBPTR reads back; the first set, read by
    // GCBEN1, is not touched. NEWCBX starts both as NONE.
    block_words(BLOCK).put(block().slot_refs2 + (I - 1) * block().wpp, REFERENCE);
}

void GCBPTR(int BLOCK, int I, int& REFERENCE) {
    check_slot(I, "GCBPTR");
    REFERENCE = block_words(BLOCK).get(block().slot_refs2 + (I - 1) * block().wpp);
}

void GCBARR(int BLOCK, std::span<int> NODES, int& NN) {
    const Words w = block_words(BLOCK);
    const int ns = w.get(block().nparts);
    // NN is the stored count, set before the room check, and NODES may be larger than that.
    NN = w.get(block().nnodes);
    require_room(NODES.size(), NN, "NN", "GCBARR");
    for (int n = 0; n < NN; ++n) NODES[static_cast<std::size_t>(n)] = w.get(first_node(ns) + n * block().wpp);
}

void PNODCB(int BLOCK, std::span<const int> NODES, int NN) {
    const Words w = block_words(BLOCK);
    const int ns = w.get(block().nparts);
    const int stored = w.get(block().nnodes);
    // The block was sized for its node count when it was made, so the list can only be replaced by
    // one of the same length. A mismatch prints both counts and ends the run.
    if (NN != stored) {
        SPGMSG(-15);
        MSGTXT("NN");
        MSGINT(NN);
        MSGTXT("NN2");
        MSGINT(stored);
        SYSERR("PNODCB");
    }
    require_room(NODES.size(), NN, "NN", "PNODCB");
    for (int n = 0; n < NN; ++n) w.put(first_node(ns) + n * block().wpp, NODES[static_cast<std::size_t>(n)]);
}

}  // namespace vantel
