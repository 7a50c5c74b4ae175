// Finite-element nodes: creation and deletion with their coordinate,
// element-list and identification records, and the fields by item code.
#include <array>
#include <span>
#include <string_view>

#include "modeldb/field_reads.h"
#include "modeldb/instance_fetch.h"
#include "modeldb/instance_words.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"
#include "support/dates_timers.h"
#include "support/messages.h"

namespace vantel {

namespace {

const pg::NodeLayout& layout() { return pg::layouts().node; }

constexpr int kNodeType = pg::type::kNode;
constexpr int kNumberTree = pg::type::kNodeNumberTree;
constexpr int kCoordinates = pg::type::kNodeCoordinates;
constexpr int kElementList = pg::type::kNodeElementList;

// The load chains of a node: load kinds 2, 3, 5 and 6.
constexpr std::array<int, 4> kLoadItems{52, 53, 55, 56};

// The word of a pointer item of GNODIP and PNODIP; -1 for an unknown item.
int item_word(int ITEM, bool put) {
    const pg::NodeLayout& L = layout();
    switch (ITEM) {
        case 1: return put ? -1 : L.external;
        case 2: return L.boundary;
        case 3: return L.item3;
        case 4: return L.item4;
        case 52: return put ? -1 : L.load2;
        case 53: return put ? -1 : L.load3;
        case 55: return put ? -1 : L.load5;
        case 56: return put ? -1 : L.load6;
        case 120: return L.item120;
        case 122: return L.item122;
        case 123: return L.item123;
        case 124: return L.item124;
        case 135: return L.item135;
        case 136: return L.item136;
        default: return -1;  // 121 and 220 have no word in this program's layout
    }
}

void get_load_chain(int node, int item, int& head) { GNODIP(node, 0, item, head); }

}  // namespace

// --- Words of a node record ------------------------------------------------------------

namespace pg {

int node_word(int node, int offset) {
    int a = 0;
    int len = 0;
    fetch_record(kNodeType, node, a, len);
    int value = 0;
    GEINVA(a, offset, len, value);
    return value;
}

void put_node_word(int node, int offset, int value) {
    int a = 0;
    int len = 0;
    fetch_record(kNodeType, node, a, len);
    PUINVA(a, offset, len, value);
}

void node_position(int node, std::span<float> xyz) {
    int a = 0;
    int len = 0;
    fetch_record(kNodeType, node, a, len);
    // In line where the words lie inside the record, else GEREAR.
    RecordFields(a, len).reals(layout().xyz, xyz, 3);
}

void delete_element_list(int node) {
    const int first = node_word(node, layout().element_list);
    if (first == NONE()) return;
    int p = first;
    do {
        int a = 0;
        int len = 0;
        fetch_record(kElementList, p, a, len);
        int next = NONE();
        GEINVA(a, layout().list_next, len, next);
        DELDAT(kElementList, p);
        p = next;
    } while (p != first && p != NONE());
}

void delete_target_loads(int target, std::span<const int> items, void (*get)(int target, int item, int& head),
                         std::string_view routine) {
    for (int item : items) {
        int previous = NONE();
        for (;;) {
            int head = NONE();
            get(target, item, head);
            if (head == NONE()) break;
            int record = NONE();
            GIPLDF(head, record);
            // A head always holds a load, and every deletion takes one away:
            // anything else would loop for ever over a damaged chain.
            if (record == NONE() || record == previous) {
                SPGMSG(-14);
                SYSERR(routine);
            }
            DELLOD(record);
            previous = record;
        }
    }
}

namespace {
unsigned number_change_count = 0;
}  // namespace

void note_number_change() { ++number_change_count; }

}  // namespace pg

unsigned number_changes() { return pg::number_change_count; }

// --- Nodes ----------------------------------------------------------------------------------

namespace {

// NEWNOD; TREE the head of the number tree when the caller knows it (NONE:
// looked up here and set), NUMBER the internal number the node gets. The
// number tree's entry is made and linked in one call (avl_new_linked), and
// the element list is made with its place at hand where the last page of
// lists takes it. NOTE_LIST: where the list lies is noted for the element
// that takes the node first (pg::note_new_element_list).
inline void make_node(std::span<const int> IDENT, std::span<const float> XYZ, int& TREE, int& NODE, int& NUMBER,
                      int& STATUS, bool note_list) {
    const pg::NodeLayout& L = layout();
    NODE = NONE();
    STATUS = 0;
    if (IDENT.size() < 3) pg::illegal_value("IDENT", static_cast<int>(IDENT.size()), "NEWNOD");
    pg::note_number_change();

    // A position the search tree cannot hold is refused before anything is made.
    const bool filed = pg::search_tree_kept();
    float d = 0.0f;
    int center = 0;
    if (filed && !pg::tolerance_cells(XYZ, d, center)) {
        STATUS = kNodeOutOfReach;
        return;
    }

    int entry = NONE();
    int tree = NONE();
    int node = NONE();
    int list = NONE();
    int coordinates = NONE();
    // Takes back what this call has made, then reports a file-system failure.
    auto give_up = [&](int status) {
        if (coordinates != NONE()) DELDAT(kCoordinates, coordinates);
        if (list != NONE()) DELDAT(kElementList, list);
        if (node != NONE()) DELDAT(kNodeType, node);
        if (entry != NONE()) {
            AVLREM(kNumberTree, entry, tree);
            AVLDEL(kNumberTree, entry);
        }
        CHKPGE(status, "NEWNOD");
        STATUS = status;
    };

    if (pg::program_switch(6)) {
        if (TREE == NONE()) GNPTR(TREE);
        tree = TREE;
        int made = NONE();
        int linked = 0;
        avl_new_linked(kNumberTree, IDENT.first(3), 3, 3, tree, made, STATUS, linked);
        if (made == NONE()) return give_up(STATUS);
        STATUS = linked;
        if (STATUS != 0) {
            AVLDEL(kNumberTree, made);
            STATUS = -1020;
            return;
        }
        entry = made;
    }
    int status = 0;
    // The node's place and number where it is made in the last page of nodes.
    NewPlace made;
    node = new_instance_placed(kNodeType, L.length, status, made);
    if (node == NONE()) return give_up(status);
    const std::uint64_t made_remaps = filsys::remap_count;
    const int made_directory = filsys::state().current_buffer;
    // The list's place where it is made in the last page of lists.
    int list_a = NONE();
    std::uint64_t list_remaps = 0;
    int list_directory = -1;
    if (pg::program_switch(3)) {
        NewPlace placed;
        list = new_instance_placed(kElementList, L.list_length, status, placed);
        if (list == NONE()) return give_up(status);
        if (placed.A != NONE()) {
            list_a = placed.A;
            list_remaps = filsys::remap_count;
            list_directory = filsys::state().current_buffer;
        }
    }
    if (pg::program_switch(2)) {
        coordinates = NEWDAT(kCoordinates, L.coordinate_length, status);
        if (coordinates == NONE()) return give_up(status);
    }
    if (filed) {
        status = pg::file_node(pg::search_tree_head(), center, node, XYZ);
        if (status != 0) return give_up(status);
    }
    const bool in_place = made.A != NONE() && made_remaps == filsys::remap_count &&
                          made_directory == filsys::state().current_buffer;
    KeptFetch fetched = in_place ? KeptFetch::made(made.A, L.length) : KeptFetch(kNodeType, node);
    const int number =
        made.A != NONE() ? made.key1 : instances::fetched_key_value(fetched.reader(), kNodeType, node, fetched.a, 1);
    // The record the end-of-mesh pass will give the node, where it is foretold.
    const int boundary = boundary_forecast().word_for_new(node, L.boundary, L.length, pg::layouts().boundary.length);
    // The owner the surface's owner pass will give it, where it is foretold.
    const bool owned = L.w2_first >= 0 && node_owner_forecast().values_for_new(node, L.w2_first, L.w2_second, L.length);

    fetched.refresh(kNodeType, node);
    int a = fetched.a;
    int len = fetched.len;
    const int node_a = a;
    const int node_len = len;
    const std::uint64_t node_remaps = filsys::remap_count;
    {
        InstanceWords w(a, len);
        w.put(L.external, entry);
        w.put(L.number, number);
        w.put_reals(L.xyz, XYZ.first(3), 3);
        w.put(L.boundary, boundary);
        for (int word : {L.item135, L.item136, L.item3, L.load2, L.load3, L.item120, L.item122,
                         L.item123, L.load5, L.load6, L.item4, L.item124})
            w.put(word, NONE());
        if (L.w2_first >= 0) {
            w.put(L.w2_first, owned ? node_owner_forecast().first_value() : 0);
            w.put(L.w2_second, owned ? node_owner_forecast().second_value() : NONE());
        }
        w.put(L.tags, 0);
        w.put(L.coordinates, coordinates);
        w.put(L.element_list, list);
        w.put(L.element_count, 0);
    }

    if (list != NONE()) {
        if (list_a != NONE() && list_remaps == filsys::remap_count &&
            list_directory == filsys::state().current_buffer) {
            a = list_a;
            len = L.list_length;
        } else {
            fetch_record(kElementList, list, a, len);
        }
        {
            InstanceWords w(a, len);
            w.put(L.list_next, list);
            w.put(L.list_second, list);
            w.put(L.list_element, NONE());
        }
        if (note_list && node_remaps == filsys::remap_count)
            pg::note_new_element_list(node, node_a, node_len, list, a, len);
    }
    if (entry != NONE()) {
        int off = 0;
        AVLDAT(kNumberTree, entry, a, off, len);
        InstanceWords w(a, len);
        w.put(off + L.entry_next, NONE());
        w.put(off + L.entry_previous, NONE());
        w.put(off + L.entry_node, node);
    }
    pg::count_node(1);
    NODE = node;
    NUMBER = number;
}

}  // namespace

void NEWNOD(std::span<const int> IDENT, std::span<const float> XYZ, int& NODE, int& STATUS) {
    int tree = NONE();
    int number = 0;
    make_node(IDENT, XYZ, tree, NODE, number, STATUS, true);
}

void new_node_in_tree(std::span<const int> IDENT, std::span<const float> XYZ, int& TREE, int& NODE, int& NUMBER,
                      int& STATUS) {
    // A read of an interface file makes its nodes before the elements that
    // link them: a list noted now would be forgotten by then. The read notes
    // it where it puts the node's position (PNODXZ).
    make_node(IDENT, XYZ, TREE, NODE, NUMBER, STATUS, false);
}

void DELNOD(int NODE, int& STATUS) {
    const pg::NodeLayout& L = layout();
    STATUS = 0;
    pg::note_number_change();
    if (boundary_forecast().holds(NODE)) boundary_forecast().settle();
    if (node_owner_forecast().holds(NODE)) node_owner_forecast().settle();
    // The words read below, in one look at the record: nothing changes them
    // before they are used.
    int a = 0;
    int len = 0;
    BUFDAT(kNodeType, NODE, a, len);
    const RecordFields words(a, len);
    if (words.word(L.element_count) != 0) {
        STATUS = -1000;
        return;
    }
    const int number = words.word(L.number);
    const int coordinates = words.word(L.coordinates);
    int entry = words.word(L.external);
    bool loads = false;
    for (int word : {L.load2, L.load3, L.load5, L.load6}) loads = loads || words.word(word) != NONE();
    std::array<float, 3> xyz{};
    words.reals(L.xyz, xyz, 3);
    // Find the tree entry first, so that a refusal changes nothing.
    const bool filed = pg::search_tree_kept();
    int head = NONE();
    int key = 0;
    int tie = 0;
    float d = 0.0f;
    if (filed) {
        int center = 0;
        if (!pg::tolerance_cells(xyz, d, center)) {
            STATUS = kNodeOutOfReach;
            return;
        }
        head = pg::search_tree_head();
    }
    // Without loads to delete in between, the entry is found and taken out
    // in one step where the side index knows it.
    const bool unfiled = filed && !loads && pg::unfile_own_entry(head, NODE, xyz, d);
    if (filed && !unfiled && !pg::locate_node(head, NODE, xyz, d, key, tie)) {
        SPGMSG(-14);
        SYSERR("DELNOD");
    }
    // Loads go with the node: no load head may keep pointing at a freed record.
    if (loads) {
        STATUS = -1001;
        pg::delete_target_loads(NODE, kLoadItems, get_load_chain, "DELNOD");
    }
    if (filed && !unfiled) pg::unfile_node(head, key, tie, NODE, xyz);
    else if (!filed) pg::drop_search_index();

    int count = 0;
    ANTDAT(kNodeType, count);
    int position = 0;
    const int last = GPTKEY(kNodeType, 1, count, position);
    // The last node takes the deleted node's number. Trading the two key
    // entries first leaves the deleted node's entry last, where its deletion
    // takes it without shifting the index, and the last node's entry where
    // the renumbering would put it.
    bool renumbered = false;
    if (last != NONE() && last != NODE) renumbered = swap_last_key(kNodeType, 1, NODE, number, last);

    if (coordinates != NONE()) DELDAT(kCoordinates, coordinates);
    if (entry != NONE()) {
        int tree = NONE();
        GNPTR(tree);
        while (entry != NONE()) {
            int next = NONE();
            GNPTIP(entry, 23, next);
            AVLREM(kNumberTree, entry, tree);
            AVLDEL(kNumberTree, entry);
            entry = next;
        }
    }
    pg::delete_element_list(NODE);
    DELDAT(kNodeType, NODE);
    pg::count_node(-1);

    if (last != NONE() && last != NODE) {
        pg::put_node_word(last, L.number, number);
        if (!renumbered) CNGKEY(kNodeType, last, 1, number);
    }
}

void NUMNOD(int& N, int& M) {
    ANTDAT(kNodeType, N);
    M = 0;
    if (pg::program_switch(6)) {
        ANTDAT(kNumberTree, M);
        M = M > 0 ? M - 1 : 0;
    }
}

void GIPNOD(int NUMBER, int& NODE) {
    if (pg::program_switch(6)) {
        const int ident[3] = {0, 0, NUMBER};
        GNODXT(ident, NODE);
    } else {
        GSQNOD(NUMBER, NODE);
    }
}

void GFSNOD(int& NODE) { NODE = GPTNXT(kNodeType, 1); }

void GNXNOD(int NODE, int& NEXT) { NEXT = GPTNXT(kNodeType, NODE); }

// --- Fields ------------------------------------------------------------------------------------

void GNODIP(int NODE, int INDEX, int ITEM, int& VALUE) {
    if (ITEM != 22) {
        TIMBGN(41, "GNODIP");
        const int word = item_word(ITEM, false);
        if (word < 0) pg::illegal_value("LIP", ITEM, "GNODIP");
        VALUE = ITEM == 2 && boundary_forecast().holds(NODE) ? NONE() : pg::node_word(NODE, word);
        TIMEND(41, "GNODIP");
        return;
    }
    TIMBGN(42, "GNODIP");
    if (INDEX < 1) pg::illegal_value("INDEX", INDEX, "GNODIP");
    const int head = pg::node_word(NODE, layout().element_list);
    int p = head;
    int a = 0;
    int len = 0;
    for (int k = 0; k < INDEX; ++k) {
        fetch_record(kElementList, p, a, len);
        GEINVA(a, layout().list_next, len, p);
        if (p == head || p == NONE()) {
            SPGMSG(-14);
            SYSERR("GNODIP");
        }
    }
    fetch_record(kElementList, p, a, len);
    GEINVA(a, layout().list_element, len, VALUE);
    TIMEND(42, "GNODIP");
}

void PNODIP(int NODE, int /*INDEX*/, int ITEM, int VALUE) {
    const int word = item_word(ITEM, true);
    if (word < 0) pg::illegal_value("LIP", ITEM, "PNODIP");
    if ((ITEM == 2 || ITEM == 3) && boundary_forecast().holds(NODE)) boundary_forecast().release(NODE);
    pg::put_node_word(NODE, word, VALUE);
}

void GNODID(int NODE, int ITEM, int& VALUE) {
    const pg::NodeLayout& L = layout();
    switch (ITEM) {
        case 200: VALUE = pg::node_word(NODE, L.tags); return;
        case 201: VALUE = pg::node_word(NODE, L.number); return;
        case 202: VALUE = pg::node_word(NODE, L.element_count); return;
        default: pg::illegal_value("LIDATA", ITEM, "GNODID");
    }
}

void PNODID(int NODE, int ITEM, int VALUE) {
    if (ITEM != 200) pg::illegal_value("LIDATA", ITEM, "PNODID");
    pg::put_node_word(NODE, layout().tags, VALUE);
}

void GNODTG(int NODE, int DIGIT, int& VALUE) {
    if (DIGIT < 1 || DIGIT > 5) pg::refuse_tag("ITAGNO", DIGIT, "GNODTG");
    int tags = 0;
    GNODID(NODE, 200, tags);
    VALUE = pg::tag_digit(tags, DIGIT);
}

void PNODTG(int NODE, int DIGIT, int VALUE) {
    if (VALUE < 0 || VALUE > 9) pg::refuse_tag("ITAGN", VALUE, "PNODTG");
    if (DIGIT < 1 || DIGIT > 5) pg::refuse_tag("ITAGNO", DIGIT, "PNODTG");
    // The record is fetched once for the read and the write; a tag that
    // stands as asked leaves its page unchanged (nothing to write back).
    const int offset = layout().tags;
    int a = 0;
    int len = 0;
    fetch_record(kNodeType, NODE, a, len);
    int tags = 0;
    GEINVA(a, offset, len, tags);
    const int tagged = pg::with_tag_digit(tags, DIGIT, VALUE);
    if (tagged != tags) PUINVA(a, offset, len, tagged);
}

void GNODXZ(int NODE, std::span<float> XYZ) { pg::node_position(NODE, XYZ); }

void PNODXZ(int NODE, std::span<const float> XYZ, int& STATUS) {
    STATUS = 0;
    const bool filed = pg::search_tree_kept();
    if (filed) {
        int key = 0;
        int tie = 0;
        int center = 0;
        std::array<float, 3> old{};
        pg::node_position(NODE, old);
        float d = 0.0f;
        int old_center = 0;
        if (!pg::tolerance_cells(old, d, old_center) || !pg::tolerance_cells(XYZ, d, center)) {
            STATUS = kNodeOutOfReach;
            return;
        }
        const int head = pg::search_tree_head();
        if (!pg::locate_node(head, NODE, old, d, key, tie)) {
            SPGMSG(-14);
            SYSERR("PNODXZ");
        }
        // The new entry goes in first: when the tree cannot take it, nothing has changed.
        const int status = pg::file_node(head, center, NODE, XYZ);
        if (status != 0) {
            CHKPGE(status, "PNODXZ");
            STATUS = status;
            return;
        }
        pg::unfile_node(head, key, tie, NODE, old);
    } else {
        pg::drop_search_index();
    }
    int a = 0;
    int len = 0;
    fetch_record(kNodeType, NODE, a, len);
    PUREAR(a, layout().xyz, len, XYZ.first(3), 3);
    // Without a search tree a read of an interface file puts a node's
    // position when the node's first element comes, which links it next.
    if (!filed) pg::note_unlinked_node(NODE, a, len);
}

void GNODXY(int NODE, std::span<float> V) {
    int a = 0;
    int len = 0;
    fetch_record(kCoordinates, pg::node_word(NODE, layout().coordinates), a, len);
    GEREAR(a, 0, len, V, 6);
}

void PNODXY(int NODE, std::span<const float> V) {
    int a = 0;
    int len = 0;
    fetch_record(kCoordinates, pg::node_word(NODE, layout().coordinates), a, len);
    PUREAR(a, 0, len, V, 6);
}

void GNODW2(int NODE, int& A, int& B) {
    const pg::NodeLayout& L = layout();
    if (L.w2_first < 0) pg::illegal_value("ISWTCH", 7, "GNODW2");
    if (node_owner_forecast().holds(NODE)) {
        // Not written yet: the owner is foretold.
        A = 0;
        B = NONE();
        return;
    }
    A = pg::node_word(NODE, L.w2_first);
    B = pg::node_word(NODE, L.w2_second);
}

void PNODW2(int NODE, int A, int B) {
    const pg::NodeLayout& L = layout();
    if (L.w2_first < 0) pg::illegal_value("ISWTCH", 7, "PNODW2");
    if (node_owner_forecast().holds(NODE)) node_owner_forecast().release(NODE);
    pg::put_node_word(NODE, L.w2_first, A);
    pg::put_node_word(NODE, L.w2_second, B);
}

void GNODXD(int /*NODE*/, int WHICH, std::span<float> /*V*/) {
    TIMBGN(47, "GNODXD");
    if (WHICH != 1 && WHICH != 2) pg::illegal_value("IWHICH", WHICH, "GNODXD");
    // The two vectors exist only in the node layouts of switches 4 and 5.
    SPGMSG(-20);
    SYSERR("GNODXD");
}

}  // namespace vantel
