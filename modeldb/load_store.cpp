/*
 * Loads are stored as four linked kinds of record: a load case, a head for each kind and target
 * under it, an index tree where a head has more than one index word, and the load data records
 * with the values. A head lies on two lists at once, that of its case and that of its target, so a
 * look-up can walk the shorter one. Creation makes every record first and links afterwards;
 * deletion clears upwards, from data record to entry, tree, head and case as each becomes empty.
 * The last index word is not stored: it is the record's position in its chain, so appending and
 * deleting change it.
 */
#include "modeldb/load_store.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "crack/mesher/geometry_load_chains.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/geometry_counts.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_internal.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/record_files.h"
#include "properties/point_count.h"
#include "support/dates_timers.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kCaseType = pg::type::kLoadCase;
constexpr int kHeadType = pg::type::kLoadHead;
constexpr int kTreeType = pg::type::kLoadIndexTree;
constexpr int kDataType = pg::type::kLoadData;
// Bounds the index words of a head. The last of them is a position, so a tree key has at most 9
// words and the key buffers of this size leave one spare.
constexpr int kMaxNidx = 10;

const pg::LoadLayout& L() { return pg::layouts().load; }

// The record's place is asked of BUFDAT on each access and not kept, so these two may be mixed
// freely with calls that make or delete records.
int get(int type, int p, int k) {
    int a = 0, len = 0, v = 0;
    BUFDAT(type, p, a, len);
    GEINVA(a, k, len, v);
    return v;
}
void put(int type, int p, int k, int v) {
    int a = 0, len = 0;
    BUFDAT(type, p, a, len);
    PUINVA(a, k, len, v);
}

// Ends in SYSERR and does not return; the callers go on as if the two counts were equal.
[[noreturn]] void counts_differ(std::string_view name, int given, std::string_view name2, int stored,
                                std::string_view routine) {
    SPGMSG(-15);
    MSGTXT(name);
    MSGINT(given);
    MSGTXT(name2);
    MSGINT(stored);
    SYSERR(routine);
}

// --- Kinds ------------------------------------------------------------------------------

bool kind_has_target(int kind) { return kind != 1 && kind != 30; }

// Kinds a load may have: 1 to 18, 30 and 31 (20 to 24 have slots that stay empty).
void check_kind(int kind, std::string_view routine) {
    if (kind < 1 || kind > 31 || (kind >= 19 && kind <= 29)) pg::illegal_value("LODKD", kind, routine);
}

// The load case's slot word for KIND.
int case_slot(int kind, std::string_view routine) {
    // A negative entry in the layout's table marks a kind without a slot, so both an index outside
    // the table and an empty place in it end as an illegal LODKD.
    const int slot = (kind >= 0 && kind < static_cast<int>(L().case_head.size()))
                         ? L().case_head[static_cast<std::size_t>(kind)]
                         : -1;
    if (slot < 0) pg::illegal_value("LODKD", kind, routine);
    return slot;
}

// The target's item code of its load chain for KIND.
int chain_item(int kind) { return kind == 30 ? 75 : kind == 31 ? 76 : 50 + kind; }

// The number of possible targets of a kind, which GIPLHH takes as the upper bound of a case's list
// of heads. Kinds 1 and 30 have no target and give 0, which makes GIPLHH walk the case's list for
// them.
int count_targets(int kind, std::string_view routine) {
    int n = 0;
    switch (kind) {
        case 1: case 30: return 0;
        case 2: case 3: case 5: case 6: {
            int m = 0;
            NUMNOD(n, m);
            return n;
        }
        case 4: case 7: case 8: case 9: case 31: NUMELM(n); return n;
        case 10: case 11: return CNTPNT(n);
        case 12: ANTLIN(n); return n;
        case 13: ANTSUR(n); return n;
        case 14: return ANTBOD(n);
        case 15: NUMTUB(n); return n;
        case 16: NUMPCH(n); return n;
        case 17: NUMPBS(n); return n;
        case 18: NUM500(n); return n;
        default: pg::illegal_value("LODKD", kind, routine);
    }
}

// The first head on TARGET's load chain for KIND, through the target's getter.
int target_chain(int kind, int target, std::string_view routine) {
    // The item code is 50 plus the kind, so kind 12 is asked for as item 62; only 30 and 31 leave
    // the pattern, as 75 and 76.
    const int item = chain_item(kind);
    int v = NONE();
    switch (kind) {
        case 2: case 3: case 5: case 6: GNODIP(target, 0, item, v); break;
        case 4: case 7: case 8: case 9: case 31: GELIP(target, 0, item, v); break;
        case 10: case 11: LDGPNT(target, item, v); break;
        case 12: LDGLIN(target, item, v); break;
        case 13: LDGSUR(target, item, v); break;
        case 14: LDGBOD(target, item, v); break;
        case 15: GTUBIP(target, item, v); break;
        case 16: GPCHIP(target, item, v); break;
        case 17: GPBSIP(target, item, v); break;
        case 18: G500LC(target, item, v); break;
        default: pg::illegal_value("LODKD", kind, routine);
    }
    return v;
}

// Must send each kind to the same sort of target as target_chain does, since the one reads back
// the word that the other writes.
void set_target_chain(int kind, int target, int head, std::string_view routine) {
    const int item = chain_item(kind);
    switch (kind) {
        case 2: case 3: case 5: case 6: SNODIP(target, 0, item, head); break;
        case 4: case 7: case 8: case 9: case 31: SELIP(target, 0, item, head); break;
        case 10: case 11: PPNTIP(target, item, head); break;
        case 12: SLINIP(target, item, head); break;
        case 13: PSURIL(target, item, head); break;
        case 14: PBODIL(target, item, head); break;
        case 15: STUBIP(target, item, head); break;
        case 16: SPCHIP(target, item, head); break;
        case 17: SPBSIP(target, item, head); break;
        case 18: P500LC(target, item, head); break;
        default: pg::illegal_value("LODKD", kind, routine);
    }
}

// --- Chains of load data records -------------------------------------------------------

// An index tree entry's one data word: the first record of its chain.
int entry_word(int entry) { return pg::tree_entry(kTreeType, entry).get(0); }
void put_entry_word(int entry, int v) { pg::tree_entry(kTreeType, entry).put(0, v); }

// The first record of the chain: the head's word 8 (NIDX 1) or the entry's data word.
int chain_first(int head, int entry) {
    // ENTRY must be NONE just when the head has one index word. For a head with more, the same
    // word holds the index tree, and reading it here would hand out a tree as a load record.
    return entry == NONE() ? get(kHeadType, head, L().head_first) : entry_word(entry);
}
void set_chain_first(int head, int entry, int record) {
    if (entry == NONE()) put(kHeadType, head, L().head_first, record);
    else put_entry_word(entry, record);
}

// The number of index words is set when the head is made and decides how its first word is read:
// as a record for 1, as a tree for more.
int head_nidx(int head) { return get(kHeadType, head, L().head_nidx); }

void check_nidx(int given, int stored, std::string_view routine) {
    if (given != stored) counts_differ("NIDX", given, "NIDX2", stored, routine);
    if (given < 1 || given > kMaxNidx) pg::illegal_value("NIDX", given, routine);
}

// Word offsets of the three value arrays of a load data record.
struct Values {
    int ni, ni4, nr, ints, reals, refs;
};
// The arrays lie one after the other: integers, reals, references. With NI 3, NR 2 and one word
// per real, the reals start 3 words and the references 5 words after the integers. make_load sizes
// the record by the same order, so the two must change together.
Values values_of(int record) {
    Values v{};
    v.ni = get(kDataType, record, L().data_ni);
    v.ni4 = get(kDataType, record, L().data_ni4);
    v.nr = get(kDataType, record, L().data_nr);
    v.ints = L().data_values;
    v.reals = v.ints + v.ni;
    v.refs = v.reals + v.nr * pg::layouts().wpr;
    return v;
}

// A negative count asks for no room, so it passes with an empty span.
void require_room(std::size_t size, int n, std::string_view name, std::string_view routine) {
    if (size < static_cast<std::size_t>(std::max(n, 0))) pg::illegal_value(name, static_cast<int>(size), routine);
}

// The record file system's failure while making a load: -12 goes back to the
// caller, anything else is a system error.
bool made(int p, int status, std::string_view routine) {
    // A missing record counts as a failure even with status 0, and is then reported as -12. False
    // tells the caller to undo what it has made so far.
    if (p != NONE() && status == 0) return true;
    CHKPGE(status == 0 ? -12 : status, routine);
    return false;
}

// Works in two stages: it finds or makes the case, head, tree, entry and data record, then links
// them. Each failure in the first stage undoes only what this call made, in reverse order. RECORD
// is set at the very end, so it stays NONE on every early return.
void make_load(int NUMBER, int LODKD, int TARGET, int NIDX, std::span<const int> KEY, int NI, int NI4, int NR,
               int& RECORD, int& STATUS, std::string_view routine) {
    RECORD = NONE();
    STATUS = 0;
    // Kind 30 is held to one index word and so has no index tree.
    if (NIDX < 1 || NIDX > kMaxNidx || (LODKD == 30 && NIDX != 1)) pg::illegal_value("NIDX", NIDX, routine);
    if (NI < 0) pg::illegal_value("NI", NI, routine);
    if (NI4 < 0) pg::illegal_value("NI4", NI4, routine);
    if (NR < 0) pg::illegal_value("NR", NR, routine);
    // KEY needs just the words before the last one: the position is not given by the caller but
    // follows from adding the record at the end of its chain.
    if (NIDX > 1) require_room(KEY.size(), NIDX - 1, "NIDX", routine);
    const pg::LoadLayout& l = L();

    // Everything this load needs is made before anything is linked, so a full
    // model file leaves no empty load case, head or index entry behind.
    int loadcase = NONE();
    GKYLOD(NUMBER, loadcase);
    const bool new_case = loadcase == NONE();
    if (new_case) {
        loadcase = NEWDAT(kCaseType, l.case_length, STATUS);
        if (!made(loadcase, STATUS, routine)) return;
        put(kCaseType, loadcase, l.case_number, NUMBER);
        put(kCaseType, loadcase, l.case_attribute, 0);
        // Each slot must read NONE before GIPLHH looks at the new case below, for it may walk the
        // list that starts there.
        for (int slot : l.case_head) {
            if (slot >= 0) put(kCaseType, loadcase, slot, NONE());
        }
        put(kCaseType, loadcase, l.case_reserved, NONE());
        // Files the case under its number in key 1, the key GKYLOD searches; without it the next
        // load of this number would make a second case.
        CNGKEY(kCaseType, loadcase, 1, NUMBER);
    }
    // A case that was there before may hold other loads, so only one made by this call is deleted.
    auto undo_case = [&] {
        if (new_case) DELDAT(kCaseType, loadcase);
    };

    int head = NONE();
    GIPLHH(loadcase, LODKD, TARGET, head);
    const bool new_head = head == NONE();
    int tree = NONE();
    if (new_head) {
        // Called for its check alone: a kind without a slot stops here, before a tree or head is
        // made for it.
        case_slot(LODKD, routine);
        if (NIDX > 1) {
            // The tree comes before the head because the head's first word has to name it.
            AVLHED(kTreeType, tree, STATUS);
            if (!made(tree, STATUS, routine)) return undo_case();
        }
        head = NEWDAT(kHeadType, l.head_length, STATUS);
        if (!made(head, STATUS, routine)) {
            if (tree != NONE()) AVLDTR(kTreeType, tree);
            return undo_case();
        }
        put(kHeadType, head, l.head_kind, LODKD);
        put(kHeadType, head, l.head_nidx, NIDX);
        put(kHeadType, head, l.head_case, loadcase);
        for (int w : {l.head_next, l.head_previous, l.head_next_target, l.head_previous_target}) {
            put(kHeadType, head, w, NONE());
        }
        put(kHeadType, head, l.head_target, TARGET);
        put(kHeadType, head, l.head_first, NIDX > 1 ? tree : NONE());
    } else {
        // All loads under one head share its number of index words. A call with another number is
        // refused, since the head's first word can't be both a record and a tree.
        const int stored = head_nidx(head);
        if (stored != NIDX) pg::illegal_value("NIDX", NIDX, routine);
        if (NIDX > 1) tree = get(kHeadType, head, l.head_first);
    }
    // Takes back the tree and head before the case, the reverse of the order they were made in. A
    // head that was found rather than made is left alone.
    auto undo_head = [&] {
        if (new_head) {
            if (tree != NONE()) AVLDTR(kTreeType, tree);
            DELDAT(kHeadType, head);
        }
        undo_case();
    };

    int entry = NONE();
    bool new_entry = false;
    if (NIDX > 1) {
        int parent = NONE();
        // The tree is searched by the words before the position. For NIDX 3 and KEY (5, 2) the
        // entry is the one for (5, 2), and its chain holds the records at positions 1, 2, and so
        // on.
        AVLFND(kTreeType, KEY, NIDX - 1, parent, entry, tree);
        if (entry == NONE()) {
            AVLNEW(kTreeType, KEY, NIDX - 1, 1, entry, STATUS);
            if (!made(entry, STATUS, routine)) return undo_head();
            new_entry = true;
        }
    }

    // The length covers the fixed words and the three arrays. With NI 2, NR 3 and NI4 1, and one
    // word for each real and reference, that is 6 words after the fixed ones.
    const int record = NEWDAT(kDataType, l.data_values + NI + NR * pg::layouts().wpr + NI4 * pg::layouts().wpp,
                              STATUS);
    if (!made(record, STATUS, routine)) {
        // The entry is not in the tree yet, so deleting it is enough; DELLOD has to take a linked
        // entry out with AVLREM first.
        if (new_entry) AVLDEL(kTreeType, entry);
        return undo_head();
    }

    // Link: the entry into its tree, the head to the front of both its lists.
    if (new_entry) {
        // From here on records are being linked, and a failure is no longer undone but ends as a
        // system error.
        AVLINI(kTreeType, entry, tree, STATUS);
        if (STATUS != 0) {
            SPGMSG(-14);
            SYSERR(routine);
        }
        // NONE marks the chain as empty, which the append at the end reads to tell a first record
        // from a later one.
        put_entry_word(entry, NONE());
    }
    if (new_head) {
        const int slot = case_slot(LODKD, routine);
        const int first = get(kCaseType, loadcase, slot);
        // The new head goes to the front: a list 5, 3 becomes 7, 5, 3 when head 7 is added. The
        // old first head gets its backward link before the slot moves on, and the target's chain
        // below is treated the same way.
        put(kHeadType, head, l.head_next, first);
        if (first != NONE()) put(kHeadType, first, l.head_previous, head);
        put(kCaseType, loadcase, slot, head);
        if (kind_has_target(LODKD)) {
            const int chain = target_chain(LODKD, TARGET, routine);
            put(kHeadType, head, l.head_next_target, chain);
            if (chain != NONE()) put(kHeadType, chain, l.head_previous_target, head);
            set_target_chain(LODKD, TARGET, head, routine);
        }
    }

    put(kDataType, record, l.data_case, loadcase);
    put(kDataType, record, l.data_head, head);
    // NONE for a head of one index word; GLDLNK takes that as the sign that no further chain
    // follows.
    put(kDataType, record, l.data_entry, entry);
    put(kDataType, record, l.data_next, NONE());
    put(kDataType, record, l.data_previous, NONE());
    put(kDataType, record, l.data_itopt, 0);
    put(kDataType, record, l.data_ipel, NONE());
    put(kDataType, record, l.data_iptrn, NONE());
    put(kDataType, record, l.data_ni, NI);
    put(kDataType, record, l.data_ni4, NI4);
    put(kDataType, record, l.data_nr, NR);

    // New records go to the end of their chain.
    int last = chain_first(head, entry);
    // The chain is walked to its end for each new record, so that positions follow the order of
    // creation. The cost of adding a load therefore grows with the length of its chain.
    if (last == NONE()) {
        set_chain_first(head, entry, record);
    } else {
        for (int next = get(kDataType, last, l.data_next); next != NONE(); next = get(kDataType, last, l.data_next)) {
            last = next;
        }
        put(kDataType, last, l.data_next, record);
        put(kDataType, record, l.data_previous, last);
    }
    RECORD = record;
}

}  // namespace

// --- Creating and deleting loads -------------------------------------------------------

void NEWLOD(int NUMBER, int LODKD, int TARGET, int NIDX, std::span<const int> KEY, int NI, int NR,
            int& RECORD, int& STATUS) {
    make_load(NUMBER, LODKD, TARGET, NIDX, KEY, NI, 0, NR, RECORD, STATUS, "NEWLOD");
}

void NW2LOD(int NUMBER, int LODKD, int TARGET, int NIDX, std::span<const int> KEY, int NI, int NI4,
            int NR, int& RECORD, int& STATUS) {
    make_load(NUMBER, LODKD, TARGET, NIDX, KEY, NI, NI4, NR, RECORD, STATUS, "NW2LOD");
}

// Removes one load and whatever it leaves empty above it. Later records of the same chain move up
// by one position, so an index read earlier for them no longer holds.
void DELLOD(int RECORD) {
    const pg::LoadLayout& l = L();
    const int head = get(kDataType, RECORD, l.data_head);
    const int entry = get(kDataType, RECORD, l.data_entry);
    const int next = get(kDataType, RECORD, l.data_next);
    const int previous = get(kDataType, RECORD, l.data_previous);
    const int nidx = head_nidx(head);
    // The links had to be read before this, because the record's words are gone afterwards.
    DELDAT(kDataType, RECORD);

    if (previous != NONE()) {
        put(kDataType, previous, l.data_next, next);
        if (next != NONE()) put(kDataType, next, l.data_previous, previous);
        return;
    }
    // The record was the first of its chain, so its successor takes over the place in the head or
    // in the tree entry, and loses its backward link.
    if (next != NONE()) {
        put(kDataType, next, l.data_previous, NONE());
        set_chain_first(head, nidx > 1 ? entry : NONE(), next);
        return;
    }

    // The chain is empty: its entry goes, and the head when nothing is left under it.
    if (nidx > 1) {
        int tree = get(kHeadType, head, l.head_first);
        int gone = entry;
        // The entry is taken out of the tree before it is freed. Both arguments are local copies,
        // so a change AVLREM makes to them does not touch the stored words.
        AVLREM(kTreeType, gone, tree);
        AVLDEL(kTreeType, gone);
        // Word 0 of the tree record stays other than NONE while the tree still has entries; the
        // head is then still in use and must stay.
        if (get(kTreeType, tree, 0) != NONE()) return;
        AVLDTR(kTreeType, tree);
    }
    // As with the data record, everything needed to close the gaps in both lists is read before
    // the head is deleted.
    const int kind = get(kHeadType, head, l.head_kind);
    const int loadcase = get(kHeadType, head, l.head_case);
    const int hnext = get(kHeadType, head, l.head_next);
    const int hprevious = get(kHeadType, head, l.head_previous);
    const int tnext = get(kHeadType, head, l.head_next_target);
    const int tprevious = get(kHeadType, head, l.head_previous_target);
    const int target = get(kHeadType, head, l.head_target);
    DELDAT(kHeadType, head);

    const int slot = case_slot(kind, "DELLOD");
    // A head without a predecessor is the one its case's slot names, so the slot moves on instead
    // of a neighbour's link.
    if (hprevious != NONE()) put(kHeadType, hprevious, l.head_next, hnext);
    else put(kCaseType, loadcase, slot, hnext);
    if (hnext != NONE()) put(kHeadType, hnext, l.head_previous, hprevious);
    // Only a head that was alone in its list can have emptied the case. Heads of other kinds or a
    // set reserved word still keep the case, so each slot is looked at.
    if (hprevious == NONE() && hnext == NONE()) {
        bool empty = get(kCaseType, loadcase, l.case_reserved) == NONE();
        for (int s : l.case_head) {
            if (s >= 0 && get(kCaseType, loadcase, s) != NONE()) empty = false;
        }
        if (empty) DELDAT(kCaseType, loadcase);
    }

    if (!kind_has_target(kind)) return;
    // The target's list is closed in the same way, with the target's own chain word taking the
    // place of the slot. It needs nothing from the load case, which may be gone by now.
    if (tprevious != NONE()) put(kHeadType, tprevious, l.head_next_target, tnext);
    else set_target_chain(kind, target, tnext, "DELLOD");
    if (tnext != NONE()) put(kHeadType, tnext, l.head_previous_target, tprevious);
}

// --- Load cases -------------------------------------------------------------------------

void GKYLOD(int NUMBER, int& LOADCASE) {
    int pos = 0;
    // make_load takes NONE here to mean that no case has this number, and makes one.
    LOADCASE = GPTKEY(kCaseType, 1, NUMBER, pos);
}

void GFSLOD(int& LOADCASE) { LOADCASE = GPTNXT(kCaseType, 1); }

void GNXLOD(int LOADCASE, int& NEXT) { NEXT = GPTNXT(kCaseType, LOADCASE); }

void GLCADT(int LOADCASE, int LIDATA, int& VALUE) {
    switch (LIDATA) {
        case 218: VALUE = get(kCaseType, LOADCASE, L().case_number); return;
        case 217: VALUE = get(kCaseType, LOADCASE, L().case_attribute); return;
        default: pg::illegal_value("LIDATA", LIDATA, "GLCADT");
    }
}

void GLCAIP(int LOADCASE, int ITEM, int& HEAD) {
    if (ITEM == 14) {
        HEAD = get(kCaseType, LOADCASE, L().case_reserved);
        return;
    }
    // The reverse of chain_item: item 62 gives kind 12, and items 75 and 76 give 30 and 31. Items
    // 14, 51 to 68 and 70 to 76 are accepted, while 69 is refused.
    const int kind = ITEM == 75 ? 30 : ITEM == 76 ? 31 : ITEM - 50;
    const bool known = (ITEM >= 51 && ITEM <= 68) || (ITEM >= 70 && ITEM <= 76);
    if (!known) pg::illegal_value("LIP", ITEM, "GLCAIP");
    HEAD = get(kCaseType, LOADCASE, case_slot(kind, "GLCAIP"));
}

void CNTLOD(int LN, int& COUNT) {
    if (LN < 213 || LN > 216) pg::illegal_value("LN", LN, "CNTLOD");
    // LN 213 counts load cases, and 214 to 216 count the three types numbered right after that
    // one. This rests on the four types having consecutive numbers.
    ANTDAT(kCaseType + (LN - 213), COUNT);
}

// make_load puts new heads in front, so a run of them stands in reverse order of creation; this
// turns the run before STOP round. The list 7, 5, 3 with STOP 3 becomes 5, 7, 3. Only the case's
// list changes, and the targets' chains keep their order.
void reverse_new_heads(int LOADCASE, int LODKD, int STOP) {
    check_kind(LODKD, "reverse_new_heads");
    const pg::LoadLayout& l = L();
    const int slot = case_slot(LODKD, "reverse_new_heads");
    // Relink each head of the prefix to point the other way; the old first
    // head of the prefix ends up before STOP.
    int reversed = STOP;
    int h = get(kCaseType, LOADCASE, slot);
    while (h != STOP) {
        // The end of the list came before STOP, so STOP is not on it. With STOP given as NONE the
        // loop ends normally there, and the whole list is reversed.
        if (h == NONE()) SYSERR("reverse_new_heads");
        const int next = get(kHeadType, h, l.head_next);
        put(kHeadType, h, l.head_next, reversed);
        // In the first round this is STOP itself, whose predecessor must become the old first
        // head.
        if (reversed != NONE()) put(kHeadType, reversed, l.head_previous, h);
        reversed = h;
        h = next;
    }
    if (reversed == STOP) return;  // nothing before STOP
    // The last head turned is now the first, so it loses its predecessor and the case's slot must
    // name it.
    put(kHeadType, reversed, l.head_previous, NONE());
    put(kCaseType, LOADCASE, slot, reversed);
}

// --- Load heads -------------------------------------------------------------------------

void GIPLHH(int LOADCASE, int LODKD, int TARGET, int& HEAD) {
    check_kind(LODKD, "GIPLHH");
    if (!kind_has_target(LODKD) && TARGET != NONE()) pg::illegal_value("IPNOE", TARGET, "GIPLHH");
    const pg::LoadLayout& l = L();
    // With 100 nodes and 3 load cases the node's chain is walked, which has at most 3 heads; with
    // 2 tubes and 50 cases the case's list is shorter.
    const int targets = count_targets(LODKD, "GIPLHH");
    int cases = 0;
    CNTLOD(213, cases);

    // Walk the shorter list: a load case holds at most one head of a kind per
    // target, a target at most one head of a kind per load case.
    if (targets <= cases) {
        int h = NONE();
        GLCAIP(LOADCASE, chain_item(LODKD), h);
        // A kind without a target has at most one head in a case, so the first one is the answer
        // and there is nothing to compare.
        if (kind_has_target(LODKD)) {
            while (h != NONE() && get(kHeadType, h, l.head_target) != TARGET) h = get(kHeadType, h, l.head_next);
        }
        HEAD = h;
        return;
    }
    // On this side the target is fixed and the case is compared, and the walk follows the target's
    // links instead of the case's.
    int h = target_chain(LODKD, TARGET, "GIPLHH");
    while (h != NONE() && get(kHeadType, h, l.head_case) != LOADCASE) h = get(kHeadType, h, l.head_next_target);
    HEAD = h;
}

void GLHDIP(int HEAD, int ITEM, int& VALUE) {
    const pg::LoadLayout& l = L();
    int word = -1;
    switch (ITEM) {
        case 15: word = l.head_case; break;
        case 16: word = l.head_next; break;
        case 17: word = l.head_previous; break;
        case 18: word = l.head_next_target; break;
        case 19: word = l.head_previous_target; break;
        case 20: word = l.head_target; break;
        default: pg::illegal_value("LIP", ITEM, "GLHDIP");
    }
    VALUE = get(kHeadType, HEAD, word);
}

// The start of a walk over all loads of a head, which GLDLNK carries on. With an index tree it is
// the first record under the tree's first entry, and NONE if the tree has no entry.
void GIPLDF(int HEAD, int& RECORD) {
    TIMBGN(74, "GIPLDF");
    const int first = get(kHeadType, HEAD, L().head_first);
    if (head_nidx(HEAD) == 1) {
        RECORD = first;
    } else {
        const int entry = avl_first(kTreeType, first);
        RECORD = entry == NONE() ? NONE() : entry_word(entry);
    }
    TIMEND(74, "GIPLDF");
}

// Gives the next record of the chain, and at its end the first record of the next tree entry, so
// the walk covers a whole head. Read the successor before deleting RECORD, since both links are
// taken from it.
void GLDLNK(int RECORD, int& NEXT) {
    NEXT = get(kDataType, RECORD, L().data_next);
    if (NEXT != NONE()) return;
    const int entry = get(kDataType, RECORD, L().data_entry);
    if (entry == NONE()) return;
    int after = NONE();
    AVLNXT(kTreeType, entry, after);
    // A linked entry has at least one record, because DELLOD removes the entry together with its
    // last one.
    if (after != NONE()) NEXT = entry_word(after);
}

// The last word of INDEX is the position and the ones before it are the tree key: INDEX (5, 2, 3)
// means the third record in the chain of entry (5, 2). An unknown key, or a position below 1 or
// past the end of the chain, gives NONE.
void GIPLDI(int HEAD, int NIDX, std::span<const int> INDEX, int& RECORD) {
    check_nidx(NIDX, head_nidx(HEAD), "GIPLDI");
    require_room(INDEX.size(), NIDX, "NIDX", "GIPLDI");
    RECORD = NONE();
    int entry = NONE();
    if (NIDX > 1) {
        int parent = NONE();
        AVLFND(kTreeType, INDEX, NIDX - 1, parent, entry, get(kHeadType, HEAD, L().head_first));
        if (entry == NONE()) return;
    }
    const int position = INDEX[static_cast<std::size_t>(NIDX - 1)];
    if (position < 1) return;
    int p = chain_first(HEAD, entry);
    // Position 1 takes no step. Each call walks from the start, so asking for every position in
    // turn costs a walk for each.
    for (int k = 1; k < position && p != NONE(); ++k) p = get(kDataType, p, L().data_next);
    RECORD = p;
}

// --- Load data records -----------------------------------------------------------------

void GLODIX(int RECORD, int NIDX, std::span<int> INDEX) {
    // The reverse of GIPLDI: the key words come from the tree entry, and the position is counted
    // from the start of the chain.
    const int head = get(kDataType, RECORD, L().data_head);
    check_nidx(NIDX, head_nidx(head), "GLODIX");
    require_room(INDEX.size(), NIDX, "NIDX", "GLODIX");
    const int entry = NIDX > 1 ? get(kDataType, RECORD, L().data_entry) : NONE();
    if (entry != NONE()) {
        std::array<int, kMaxNidx> key{};
        int n = kMaxNidx;
        // Goes in as the room in the key buffer and comes back as the number of key words, which
        // must be one less than the head's index words.
        AVLKEY(kTreeType, entry, key, n);
        if (n != NIDX - 1) counts_differ("NIDX", NIDX, "NIDX2", n + 1, "GLODIX");
        std::copy_n(key.begin(), n, INDEX.begin());
    }
    int position = 1;
    // Reaching the end without meeting RECORD means the chain and the record disagree, which is
    // reported instead of running on.
    for (int p = chain_first(head, entry); p != RECORD; p = get(kDataType, p, L().data_next), ++position) {
        if (p == NONE()) pg::illegal_value("IPNXT", RECORD, "GLODIX");
    }
    INDEX[static_cast<std::size_t>(NIDX - 1)] = position;
}

void GLODIP(int RECORD, int ITEM, int& VALUE) {
    switch (ITEM) {
        case 15: VALUE = get(kDataType, RECORD, L().data_case); return;
        case 25: VALUE = get(kDataType, RECORD, L().data_head); return;
        case 21: VALUE = get(kDataType, RECORD, L().data_entry); return;
        default: pg::illegal_value("LIP", ITEM, "GLODIP");
    }
}

void GARLOD(int RECORD, int& NI, std::span<int> INTEGERS, int& NI4, std::span<int> REFERENCES, int& NR,
            std::span<float> REALS) {
    const Values v = values_of(RECORD);
    int a = 0, len = 0;
    BUFDAT(kDataType, RECORD, a, len);
    // The counts go in as the room the caller has. Asking for 5 integers with a span of 4 and 3
    // stored reads 3; asking for 2 reads 2.
    const auto room = [](int asked, std::size_t size, int stored) {
        return std::clamp(std::min(asked, static_cast<int>(size)), 0, stored);
    };
    const int ni = room(NI, INTEGERS.size(), v.ni);
    const int ni4 = room(NI4, REFERENCES.size(), v.ni4);
    const int nr = room(NR, REALS.size(), v.nr);
    if (ni > 0) GEINAR(a, v.ints, len, INTEGERS, ni);
    if (nr > 0) GEREAR(a, v.reals, len, REALS, nr);
    for (int k = 0; k < ni4; ++k) GEINVA(a, v.refs + k * pg::layouts().wpp, len, REFERENCES[static_cast<std::size_t>(k)]);
    // The stored counts go out even when fewer values were read, so a caller can tell that its
    // room was too small.
    NI = v.ni;
    NI4 = v.ni4;
    NR = v.nr;
}

void PARLOD(int RECORD, int NI, std::span<const int> INTEGERS, int NI4, std::span<const int> REFERENCES,
            int NR, std::span<const float> REALS) {
    const Values v = values_of(RECORD);
    // The counts must equal the stored ones, since the array offsets depend on them and a record
    // keeps the size it was made with.
    if (NI != v.ni) counts_differ("NI", NI, "NI2", v.ni, "PARLOD");
    if (NI4 != v.ni4) counts_differ("NI4", NI4, "NI42", v.ni4, "PARLOD");
    if (NR != v.nr) counts_differ("NR", NR, "NR2", v.nr, "PARLOD");
    require_room(INTEGERS.size(), NI, "NI", "PARLOD");
    require_room(REFERENCES.size(), NI4, "NI4", "PARLOD");
    require_room(REALS.size(), NR, "NR", "PARLOD");
    int a = 0, len = 0;
    BUFDAT(kDataType, RECORD, a, len);
    if (NI > 0) PUINAR(a, v.ints, len, INTEGERS, NI);
    if (NR > 0) PUREAR(a, v.reals, len, REALS, NR);
    for (int k = 0; k < NI4; ++k) PUINVA(a, v.refs + k * pg::layouts().wpp, len, REFERENCES[static_cast<std::size_t>(k)]);
}

void GLODAR(int RECORD, int& NI, std::span<int> INTEGERS, int& NR, std::span<float> REALS) {
    // Zero references asked for, so GARLOD does not touch the empty span; the stored number of
    // them is dropped.
    int ni4 = 0;
    GARLOD(RECORD, NI, INTEGERS, ni4, {}, NR, REALS);
}

void PLODAR(int RECORD, int NI, std::span<const int> INTEGERS, int NR, std::span<const float> REALS) {
    // Unlike PARLOD it does not compare the number of references, and any that the record has keep
    // their values.
    const Values v = values_of(RECORD);
    if (NI != v.ni) counts_differ("NI", NI, "NI2", v.ni, "PLODAR");
    if (NR != v.nr) counts_differ("NR", NR, "NR2", v.nr, "PLODAR");
    require_room(INTEGERS.size(), NI, "NI", "PLODAR");
    require_room(REALS.size(), NR, "NR", "PLODAR");
    int a = 0, len = 0;
    BUFDAT(kDataType, RECORD, a, len);
    if (NI > 0) PUINAR(a, v.ints, len, INTEGERS, NI);
    if (NR > 0) PUREAR(a, v.reals, len, REALS, NR);
}

// Finds the record once and takes all words from that one place, where the single-word getters
// would look it up each time. The span sizes say how many values are wanted, and the stored counts
// limit them.
void read_load_words(int RECORD, LoadWords& WORDS, std::span<int> INTEGERS, std::span<float> REALS) {
    const pg::LoadLayout& l = L();
    int a = 0, len = 0;
    BUFDAT(kDataType, RECORD, a, len);
    int entry = NONE();
    GEINVA(a, l.data_entry, len, entry);
    GEINVA(a, l.data_ni, len, WORDS.ni);
    GEINVA(a, l.data_nr, len, WORDS.nr);
    GEINVA(a, l.data_itopt, len, WORDS.itopt);
    GEINVA(a, l.data_ipel, len, WORDS.ipel);
    GEINVA(a, l.data_iptrn, len, WORDS.iptrn);
    const int ni = std::clamp(static_cast<int>(INTEGERS.size()), 0, std::max(WORDS.ni, 0));
    const int nr = std::clamp(static_cast<int>(REALS.size()), 0, std::max(WORDS.nr, 0));
    if (ni > 0) GEINAR(a, l.data_values, len, INTEGERS, ni);
    if (nr > 0) GEREAR(a, l.data_values + WORDS.ni, len, REALS, nr);
    // The key is the first word of the tree key, or 0 for a record without an entry. The tree is
    // read last, when nothing more is needed from the data record's place.
    WORDS.key = 0;
    if (entry != NONE()) {
        std::array<int, kMaxNidx> key{};
        int n = kMaxNidx;
        AVLKEY(kTreeType, entry, key, n);
        if (n >= 1) WORDS.key = key[0];
    }
}

void GLODIT(int RECORD, int& ITOPT, int& IPEL, int& IPTRN) {
    ITOPT = get(kDataType, RECORD, L().data_itopt);
    IPEL = get(kDataType, RECORD, L().data_ipel);
    IPTRN = get(kDataType, RECORD, L().data_iptrn);
}

void PLODIT(int RECORD, int ITOPT, int IPEL, int IPTRN) {
    const bool el = IPEL != NONE();
    const bool trn = IPTRN != NONE();
    // Refuses ITOPT 1 with both IPEL and IPTRN set, 2 with IPTRN alone, and 3 with IPEL alone. The
    // check comes before the first write, so a refused call leaves the record as it was.
    if ((ITOPT == 1 && el && trn) || (ITOPT == 2 && trn && !el) || (ITOPT == 3 && el && !trn)) {
        SPGMSG(-16);
        SYSERR("PLODIT");
    }
    put(kDataType, RECORD, L().data_itopt, ITOPT);
    put(kDataType, RECORD, L().data_ipel, IPEL);
    put(kDataType, RECORD, L().data_iptrn, IPTRN);
}

// --- Target-side setter -------------------------------------------------------------------

void SNODIP(int NODE, int INDEX, int ITEM, int VALUE) {
    // Items 52, 53, 55 and 56 are the node's chain words for load kinds 2, 3, 5 and 6, written
    // here for set_target_chain. Item 22 changes an entry of the node's element list, and the rest
    // goes on to PNODIP.
    const pg::NodeLayout& n = pg::layouts().node;
    switch (ITEM) {
        case 52: pg::put_node_word(NODE, n.load2, VALUE); return;
        case 53: pg::put_node_word(NODE, n.load3, VALUE); return;
        case 55: pg::put_node_word(NODE, n.load5, VALUE); return;
        case 56: pg::put_node_word(NODE, n.load6, VALUE); return;
        case 22: break;
        default: PNODIP(NODE, INDEX, ITEM, VALUE); return;
    }
    // The k-th record of the node's element list, walked as GNODIP walks it.
    if (INDEX < 1) pg::illegal_value("INDEX", INDEX, "SNODIP");
    // The record that the node names is only the starting point: INDEX 1 is the one after it.
    // Coming back to the start, or to NONE, means that INDEX is larger than the list.
    const int list = pg::node_word(NODE, n.element_list);
    int p = list;
    for (int k = 0; k < INDEX; ++k) {
        p = get(pg::type::kNodeElementList, p, n.list_next);
        if (p == list || p == NONE()) {
            SPGMSG(-14);
            SYSERR("SNODIP");
        }
    }
    put(pg::type::kNodeElementList, p, n.list_element, VALUE);
}

}  // namespace vantel
