// Node identifications: an AVL tree (type 11) of entries keyed by three
// integers, the third being the node's external number. Each entry names its
// node; the entries of one node form a two-way chain from the node's word 0,
// in the order they were made.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "modeldb/avl_nodes_internal.h"
#include "modeldb/field_reads.h"
#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/nodes.h"
#include "modeldb/node_words.h"
#include "modeldb/nodes_internal.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"
#include "support/dates_timers.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kTree = pg::type::kNodeNumberTree;
constexpr int kKeyWords = 3;

const pg::NodeLayout& layout() { return pg::layouts().node; }

// The data words of ENTRY, at the layout's entry offsets.
pg::RecordWords entry_words(int entry) { return pg::tree_entry(kTree, entry); }

}  // namespace

// Takes the head from GPTNXT. No head at all is reported as a system error, not as an empty tree,
// so look-ups, walks and new entries all need the tree to have been set up beforehand.
void GNPTR(int& HEAD) {
    HEAD = GPTNXT(kTree, 1);
    if (HEAD == NONE()) {
        SPGMSG(-13);
        SYSERR("GNPTR");
    }
}

// Fetches the head anew for each search. IDENT must hold at least three words; only its first
// three are compared.
void FNDNPT(std::span<const int> IDENT, int& ENTRY) {
    int head = NONE();
    GNPTR(head);
    ENTRY = avl_find_kept(kTree, IDENT.first(kKeyWords), head);
}

// Goes from key to entry to node. The entry's words are read only when the search found one, so an
// unknown identification gives NODE NONE.
void GNODXT(std::span<const int> IDENT, int& NODE) {
    int entry = NONE();
    FNDNPT(IDENT, entry);
    NODE = entry == NONE() ? NONE() : entry_words(entry).get(layout().entry_node);
}

// Delivers the key of the node's first entry, the oldest one still in its chain. A node without
// entries is identified by its own number word behind two zeros: number 25 gives 0, 0, 25.
void GNODEX(int NODE, std::span<int> IDENT) {
    const int first = pg::node_word(NODE, layout().external);
    if (first != NONE()) {
        GNDXT3(first, IDENT);
        return;
    }
    IDENT[0] = 0;
    IDENT[1] = 0;
    IDENT[2] = pg::node_word(NODE, layout().number);
}

namespace {

// The external number of the identification entry EXTERNAL, read through READER.
int external_number(InstanceReader& reader, int external) {
    const std::span<const std::int32_t> ident = avl_node::key_read(reader, external, kKeyWords);
    // A key that does not come back as exactly three words counts as number 0, so ident[2] is
    // never read past the end of the span.
    return ident.size() == kKeyWords ? ident[2] : 0;
}

}  // namespace

NodeTableReader::NodeTableReader() : nodes_(pg::type::kNode), entries_(kTree) {}

void NodeTableReader::read(int NODE, std::span<float> XYZ, int& NUMBER, int& BOUNDARY) {
    const pg::NodeLayout& L = layout();
    int a = 0;
    int len = 0;
    fetch_in_line(nodes_, NODE, a, len);
    const RecordFields node(a, len);
    const int external = node.word(L.external);
    NUMBER = node.word(L.number);
    // For a node the forecast holds, the boundary is NONE and the stored word is not looked at.
    BOUNDARY = boundary_forecast().holds(NODE) ? NONE() : node.word(L.boundary);
    node.reals(L.xyz, XYZ, 3);
    // The entry's number takes precedence over the node's own word. The entry is fetched last,
    // when everything needed from the node's record has already been copied out.
    if (external != NONE()) NUMBER = external_number(entries_, external);
}

// Gives the same number as read() without copying coordinates or boundary. A record long enough
// for all of read()'s words takes the short way below.
int NodeTableReader::number(int NODE) {
    const pg::NodeLayout& L = layout();
    int a = 0;
    int len = 0;
    fetch_in_line(nodes_, NODE, a, len);
    // The three reals end at L.xyz + 2, hence the length of at least L.xyz + 3. With xyz at offset
    // 10, a record of 12 words would go to read() and one of 13 would pass this part of the test.
    if (len <= L.number || len <= L.boundary || len < L.xyz + 3) {
        // A record too short for the words read() takes besides the first:
        // read() stops the run where it should.
        std::array<float, 3> xyz{};
        int number = 0, boundary = NONE();
        read(NODE, xyz, number, boundary);
        return number;
    }
    const RecordFields node(a, len);
    const int external = node.word(L.external);
    return external != NONE() ? external_number(entries_, external) : node.word(L.number);
}

void NodeTableReader::position(int NODE, std::span<float> XYZ) {
    int a = 0;
    int len = 0;
    fetch_in_line(nodes_, NODE, a, len);
    RecordFields(a, len).reals(layout().xyz, XYZ, 3);
}

int NodeTableReader::next(int NODE) {
    int a = 0;
    int len = 0;
    return nodes_.next(NODE, a, len);
}

// DIGIT counts from 1 to 5 and is checked before the record is fetched. A wrong one is reported
// under the name GNODTG.
int NodeTableReader::tag(int NODE, int DIGIT) {
    if (DIGIT < 1 || DIGIT > 5) pg::refuse_tag("ITAGNO", DIGIT, "GNODTG");
    int a = 0;
    int len = 0;
    fetch_in_line(nodes_, NODE, a, len);
    return pg::tag_digit(RecordFields(a, len).word(layout().tags), DIGIT);
}

NodeWordsReader::NodeWordsReader()
    : nodes_(pg::type::kNode), entries_(kTree), coordinates_(pg::type::kNodeCoordinates), layout_(&layout()),
      boundaries_(&boundary_forecast()) {
    const pg::NodeLayout& L = *layout_;
    // One more than the highest offset read() takes, the last coordinate being at xyz + 2. If the
    // highest is 14, reach_ is 15 and a record of 15 words holds them all. It is worked out once,
    // so it is valid only for the layout seen at construction.
    reach_ = 1 + std::max({L.external, L.number, L.boundary, L.item3, L.item135, L.item136, L.coordinates, L.xyz + 2});
}

void NodeWordsReader::read(int NODE, NodeWords& WORDS) {
    const pg::NodeLayout& L = *layout_;
    int a = 0;
    int len = 0;
    fetch_in_line(nodes_, NODE, a, len);
    int external = NONE();
    int coordinates = NONE();
    // One length test stands in for a check on each word; shorter records take the checked way in
    // the other branch.
    if (len >= reach_) {
        // Every word taken lies in the record.
        const std::int32_t* w = &filsys::pool_word(a);
        external = w[L.external];
        WORDS.number = w[L.number];
        WORDS.boundary = w[L.boundary];
        WORDS.transformation = w[L.item3];
        WORDS.initial = {w[L.item135], w[L.item136]};
        coordinates = w[L.coordinates];
        // The pool holds integers, so the bits of each coordinate are reinterpreted as a real, not
        // converted.
        for (int i = 0; i < 3; ++i) WORDS.xyz[static_cast<std::size_t>(i)] = std::bit_cast<float>(w[L.xyz + i]);
    } else {
        // The words where they lie, in the order GEINVA and GEREAR read them one
        // by one: the first outside the record stops the run.
        const RecordFields node(a, len);
        external = node.word(L.external);
        WORDS.number = node.word(L.number);
        WORDS.boundary = node.word(L.boundary);
        WORDS.transformation = node.word(L.item3);
        WORDS.initial[0] = node.word(L.item135);
        WORDS.initial[1] = node.word(L.item136);
        coordinates = node.word(L.coordinates);
        node.reals(L.xyz, WORDS.xyz, 3);
    }
    // Both branches stored the raw words; the forecast and the entry's number now override them,
    // as in NodeTableReader::read.
    if (boundaries_->holds(NODE)) WORDS.boundary = NONE();
    if (external != NONE()) WORDS.number = external_number(entries_, external);
    // A node without a coordinates record has six zero masses, so values from an earlier node do
    // not linger in WORDS.
    if (coordinates == NONE()) {
        WORDS.masses.fill(0.0f);
        return;
    }
    // This reuses a and len, so the node's own words must all have been taken by now.
    fetch_in_line(coordinates_, coordinates, a, len);
    RecordFields(a, len).reals(0, WORDS.masses, 6);
}

// IDENT must have room for three words. The length AVLKEY leaves in n is not passed on.
void GNDXT3(int ENTRY, std::span<int> IDENT) {
    int n = kKeyWords;
    AVLKEY(kTree, ENTRY, IDENT.first(kKeyWords), n);
}

void GNDXT2(int ENTRY, int& NUMBER) {
    std::array<int, kKeyWords> ident{};
    GNDXT3(ENTRY, ident);
    NUMBER = ident[2];
}

// Reads one link of an entry: item 23 is the next entry of the same node, 24 the previous one, 5
// the node itself. Other items are refused.
void GNPTIP(int ENTRY, int ITEM, int& VALUE) {
    const pg::NodeLayout& L = layout();
    switch (ITEM) {
        case 23: VALUE = entry_words(ENTRY).get(L.entry_next); return;
        case 24: VALUE = entry_words(ENTRY).get(L.entry_previous); return;
        case 5: VALUE = entry_words(ENTRY).get(L.entry_node); return;
        default: pg::illegal_value("LIP", ITEM, "GNPTIP");
    }
}

// Starts a walk over the entries of all nodes, which GIPNPN continues. It follows the tree, not
// the chain of one node.
void GIPNDF(int& ENTRY) {
    TIMBGN(51, "GIPNDF");
    int head = NONE();
    GNPTR(head);
    ENTRY = avl_first(kTree, head);
    TIMEND(51, "GIPNDF");
}

void GIPNPN(int ENTRY, int& NEXT) {
    TIMBGN(52, "GIPNPN");
    AVLNXT(kTree, ENTRY, NEXT);
    TIMEND(52, "GIPNPN");
}

void NEWNTP(std::span<const int> IDENT, int NODE, int& STATUS) {
    STATUS = 0;
    // With switch 6 off nothing is made and STATUS stays 0, so a zero status alone does not prove
    // that an entry exists.
    if (!pg::program_switch(6)) return;
    // Noted before the tree is touched, so an attempt that fails below counts as a change too.
    pg::note_number_change();
    TIMBGN(37, "NEWNTP");
    const pg::NodeLayout& L = layout();
    int head = NONE();
    GNPTR(head);
    int entry = NONE();
    AVLNEW(kTree, IDENT.first(kKeyWords), kKeyWords, 3, entry, STATUS);
    if (entry == NONE()) {
        CHKPGE(STATUS, "NEWNOD");
        TIMEND(37, "NEWNTP");
        return;
    }
    // The entry goes into the tree before it joins the node's chain. If the tree does not take it,
    // deleting the new record is enough to leave the node as it was; STATUS is then -1020 whatever
    // AVLINI gave.
    AVLINI(kTree, entry, head, STATUS);
    if (STATUS != 0) {
        AVLDEL(kTree, entry);
        STATUS = -1020;
        TIMEND(37, "NEWNTP");
        return;
    }
    // Appended to the node's chain; a node without entries gets it as its first.
    int last = pg::node_word(NODE, L.external);
    if (last == NONE()) {
        pg::put_node_word(NODE, L.external, entry);
    } else {
        // Walks to the end of the chain. With entries A and B, last starts at A, moves to B and
        // stops there because B's next is NONE; the new entry is then linked behind B.
        for (int next = entry_words(last).get(L.entry_next); next != NONE();
             next = entry_words(last).get(L.entry_next))
            last = next;
        entry_words(last).put(L.entry_next, entry);
    }
    const pg::RecordWords e = entry_words(entry);
    e.put(L.entry_next, NONE());
    // For a node's first entry last is still NONE. A previous of NONE therefore marks the head of
    // the chain, which DELNPT relies on.
    e.put(L.entry_previous, last);
    e.put(L.entry_node, NODE);
    TIMEND(37, "NEWNTP");
}

void DELNPT(int ENTRY, int& STATUS) {
    pg::note_number_change();
    TIMBGN(39, "DELNPT");
    const pg::NodeLayout& L = layout();
    const pg::RecordWords e = entry_words(ENTRY);
    const int next = e.get(L.entry_next);
    const int previous = e.get(L.entry_previous);
    const int node = e.get(L.entry_node);
    // The only entry of a node is refused with -1002 and nothing is unlinked, so a node that has
    // entries keeps at least one. The number change has been noted all the same.
    if (next == NONE() && previous == NONE()) {
        STATUS = -1002;
        TIMEND(39, "DELNPT");
        return;
    }
    if (next != NONE()) entry_words(next).put(L.entry_previous, previous);
    if (previous != NONE()) {
        entry_words(previous).put(L.entry_next, next);
    } else {
        // Without a previous entry this was the head, so the node's word must move on to the next
        // one. From then on that entry supplies the node's external number.
        pg::put_node_word(node, L.external, next);
    }
    int head = NONE();
    GNPTR(head);
    int entry = ENTRY;
    // The entry leaves the tree while its record still exists; only then is the record deleted, so
    // no tree link is left pointing at it.
    AVLREM(kTree, entry, head);
    AVLDEL(kTree, entry);
    STATUS = 0;
    TIMEND(39, "DELNPT");
}

}  // namespace vantel
