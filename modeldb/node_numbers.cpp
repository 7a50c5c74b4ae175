// Node identifications: an AVL tree (type 11) of entries keyed by three
// integers, the third being the node's external number. Each entry names its
// node; the entries of one node form a two-way chain from the node's word 0,
// in the order they were made.
#include <array>
#include <span>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_internal.h"
#include "modeldb/record_files.h"
#include "support/dates_timers.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kTree = pg::type::kNodeNumberTree;
constexpr int kKeyWords = 3;

// AVL node words 0 to 7: parent, side, left child, right child, heights, key and data counts.
constexpr int kLeftChild = 2;

const pg::NodeLayout& layout() { return pg::layouts().node; }

// Data word OFFSET (from the layout's entry offsets) of ENTRY.
int entry_word(int entry, int offset) {
    int a = 0;
    int off = 0;
    int len = 0;
    AVLDAT(kTree, entry, a, off, len);
    int value = 0;
    GEINVA(a, off + offset, len, value);
    return value;
}

void put_entry_word(int entry, int offset, int value) {
    int a = 0;
    int off = 0;
    int len = 0;
    AVLDAT(kTree, entry, a, off, len);
    PUINVA(a, off + offset, len, value);
}

}  // namespace

void GNPTR(int& HEAD) {
    HEAD = GPTNXT(kTree, 1);
    if (HEAD == NONE()) {
        SPGMSG(-13);
        SYSERR("GNPTR");
    }
}

void FNDNPT(std::span<const int> IDENT, int& ENTRY) {
    int head = NONE();
    GNPTR(head);
    int parent = NONE();
    AVLFND(kTree, IDENT.first(kKeyWords), kKeyWords, parent, ENTRY, head);
}

void GNODXT(std::span<const int> IDENT, int& NODE) {
    int entry = NONE();
    FNDNPT(IDENT, entry);
    NODE = entry == NONE() ? NONE() : entry_word(entry, layout().entry_node);
}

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

void GNDXT3(int ENTRY, std::span<int> IDENT) {
    int n = kKeyWords;
    AVLKEY(kTree, ENTRY, IDENT.first(kKeyWords), n);
}

void GNDXT2(int ENTRY, int& NUMBER) {
    std::array<int, kKeyWords> ident{};
    GNDXT3(ENTRY, ident);
    NUMBER = ident[2];
}

void GNPTIP(int ENTRY, int ITEM, int& VALUE) {
    const pg::NodeLayout& L = layout();
    switch (ITEM) {
        case 23: VALUE = entry_word(ENTRY, L.entry_next); return;
        case 24: VALUE = entry_word(ENTRY, L.entry_previous); return;
        case 5: VALUE = entry_word(ENTRY, L.entry_node); return;
        default: pg::illegal_value("LIP", ITEM, "GNPTIP");
    }
}

void GIPNDF(int& ENTRY) {
    TIMBGN(51, "GIPNDF");
    int head = NONE();
    GNPTR(head);
    int a = 0;
    int len = 0;
    BUFDAT(kTree, head, a, len);
    int node = NONE();
    GEINVA(a, 0, len, node);
    // The first entry in key order is the leftmost node.
    ENTRY = node;
    while (node != NONE()) {
        ENTRY = node;
        int off = 0;
        AVLDAT(kTree, node, a, off, len);
        GEINVA(a, kLeftChild, len, node);
    }
    TIMEND(51, "GIPNDF");
}

void GIPNPN(int ENTRY, int& NEXT) {
    TIMBGN(52, "GIPNPN");
    AVLNXT(kTree, ENTRY, NEXT);
    TIMEND(52, "GIPNPN");
}

void NEWNTP(std::span<const int> IDENT, int NODE, int& STATUS) {
    STATUS = 0;
    if (!pg::program_switch(6)) return;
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
        for (int next = entry_word(last, L.entry_next); next != NONE(); next = entry_word(last, L.entry_next))
            last = next;
        put_entry_word(last, L.entry_next, entry);
    }
    put_entry_word(entry, L.entry_next, NONE());
    put_entry_word(entry, L.entry_previous, last);
    put_entry_word(entry, L.entry_node, NODE);
    TIMEND(37, "NEWNTP");
}

void DELNPT(int ENTRY, int& STATUS) {
    TIMBGN(39, "DELNPT");
    const pg::NodeLayout& L = layout();
    const int next = entry_word(ENTRY, L.entry_next);
    const int previous = entry_word(ENTRY, L.entry_previous);
    if (next == NONE() && previous == NONE()) {
        STATUS = -1002;
        TIMEND(39, "DELNPT");
        return;
    }
    if (next != NONE()) put_entry_word(next, L.entry_previous, previous);
    if (previous != NONE()) {
        put_entry_word(previous, L.entry_next, next);
    } else {
        pg::put_node_word(entry_word(ENTRY, L.entry_node), L.external, next);
    }
    int head = NONE();
    GNPTR(head);
    int entry = ENTRY;
    AVLREM(kTree, entry, head);
    AVLDEL(kTree, entry);
    STATUS = 0;
    TIMEND(39, "DELNPT");
}

}  // namespace vantel
