// Finite elements: element records with their attribute records, fields by
// item code and identification code, tags, and the lists of elements that
// each node keeps.
#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <string_view>

#include "modeldb/elements.h"
#include "modeldb/field_reads.h"
#include "modeldb/instance_fetch.h"
#include "modeldb/instance_words.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_internal.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/property_records_internal.h"
#include "modeldb/record_forecasts.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/dates_timers.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kElement = pg::type::kElement;
constexpr int kAttribute = pg::type::kElementTree;
constexpr int kLink = pg::type::kNodeElementList;

constexpr int kKind1 = 1;
constexpr int kKind2 = 2;

const pg::ElementLayout& layout() { return pg::layouts().element; }

// The element's load chains by item code, kind 2 and kind 1.
constexpr std::array<int, 4> kLoadItems2{54, 57, 58, 76};
constexpr std::array<int, 1> kLoadItems1{59};

// Integer word OFFSET of an instance of TYPE.
int word(int type, int p, int offset) {
    int a = 0;
    int len = 0;
    fetch_record(type, p, a, len);
    int value = 0;
    GEINVA(a, offset, len, value);
    return value;
}

inline void put_word(int type, int p, int offset, int value) {
    int a = 0;
    int len = 0;
    fetch_record(type, p, a, len);
    PUINVA(a, offset, len, value);
}

int element_word(int p, int offset) { return word(kElement, p, offset); }
void put_element_word(int p, int offset, int value) { put_word(kElement, p, offset, value); }

// The first attribute record of element P from its stored word: none while
// the word holds the foretold pointer of a record not made yet.
int first_attribute(int p, int stored) { return thickness_forecast().holds(p) ? NONE() : stored; }

int kind_of(int p) { return element_word(p, layout().kind); }
int node_count_of(int p) { return element_word(p, layout().nnod); }

// Kind 2 or the system-error stop naming ROUTINE.
void require_kind2(int p, std::string_view routine) {
    const int kind = kind_of(p);
    if (kind != kKind2) pg::illegal_value("IELKD", kind, routine);
}

// INODE within 1..NNOD of element P, or the system-error stop.
void require_node_index(int p, int INODE, std::string_view routine) {
    if (INODE < 1 || INODE > node_count_of(p)) pg::illegal_value("IXNOD", INODE, routine);
}

// The word of an INODE-0 pointer item of a kind-2 element; -1 for another item.
int item_word2(int ITEM) {
    const pg::ElementLayout& L = layout();
    switch (ITEM) {
        case 3: return L.item3;
        case 6: return L.item6;
        case 7: return L.item7;
        case 31: return L.item31;
        case 54: return L.load4;
        case 57: return L.load7;
        case 58: return L.load8;
        case 76: return L.load31;
        case 138: return L.item138;
        default: return -1;
    }
}

// The same for a kind-1 element.
int item_word1(int ITEM) {
    const pg::ElementLayout& L = layout();
    switch (ITEM) {
        case 6: return L.item6;
        case 59: return L.k1_load9;
        default: return -1;
    }
}

// The entry of local node INODE in the node tree of kind-1 element P.
int kind1_node_entry(int p, int INODE, std::string_view routine) {
    const int head = element_word(p, layout().attributes);
    int parent = NONE();
    int match = NONE();
    const int key[1] = {INODE};
    if (head != NONE()) AVLFND(kAttribute, key, 1, parent, match, head);
    if (match == NONE()) {
        SPGMSG(-14);
        SYSERR(routine);
    }
    return match;
}

// The attribute record of ITEM in the chain from FIRST of element P, made
// and chained when MAKE and missing (NNOD the element's node count, or -1
// to be read).
int chained_attribute(int p, int first, int nnod, int ITEM, bool make, std::string_view routine) {
    int found = 0;
    int record = NONE();
    FNDELA(first, ITEM, found, record);
    if (found != 0 || !make) return found != 0 ? record : NONE();
    int made = NONE();
    NEWELA(record, ITEM, nnod >= 0 ? nnod : node_count_of(p), made);
    if (made == NONE()) SYSERR(routine);  // the model file is full
    if (record == NONE()) {
        if (thickness_forecast().holds(p)) thickness_forecast().release(p);
        put_element_word(p, layout().attributes, made);
    }
    return made;
}

// The attribute record of ITEM of element P, made and chained when MAKE and missing.
int attribute_record(int p, int ITEM, bool make, std::string_view routine) {
    return chained_attribute(p, first_attribute(p, element_word(p, layout().attributes)), -1, ITEM, make, routine);
}

// LINK put last into the ring of list head HEAD where the ring is as lists
// are made (its last link leads back to the head): the words the general way
// writes, with the head and the last link fetched once each. The link before
// LINK, or NONE with nothing changed for any other ring.
int link_behind_head(const pg::NodeLayout& N, int head, int link, int& head_a, int& head_len) {
    if (head == NONE()) return NONE();
    int& a = head_a;
    int& len = head_len;
    fetch_record(kLink, head, a, len);
    int last = NONE();
    {
        InstanceWords h(a, len);
        last = h.get(N.list_second);
        if (last == head) {
            if (h.get(N.list_next) != head) return NONE();
            h.put(N.list_next, link);
            h.put(N.list_second, link);
            return head;
        }
    }
    const int at = a;
    const int at_len = len;
    const std::uint64_t remaps = filsys::remap_count;
    int last_a = 0;
    int last_len = 0;
    fetch_record(kLink, last, last_a, last_len);
    {
        InstanceWords l(last_a, last_len);
        if (l.get(N.list_next) != head) return NONE();
        l.put(N.list_next, link);
    }
    // The head's words stay where they were while no page has moved.
    if (remaps == filsys::remap_count) {
        InstanceWords(at, at_len).put(N.list_second, link);
    } else {
        put_word(kLink, head, N.list_second, link);
    }
    return last;
}

// The words of the node layout N that link_into_known_ring writes: as many
// words of a node (NODE_WORDS) and of a list record (LIST_WORDS) as reach
// the last of them; USABLE false where a link record cannot hold them all or
// one lies before word 0.
struct RingWords {
    int node_words = 0;
    int list_words = 0;
    bool usable = false;
};

RingWords ring_words(const pg::NodeLayout& N) {
    RingWords w;
    w.node_words = std::max(N.element_list, N.element_count) + 1;
    w.list_words = std::max({N.list_next, N.list_second, N.list_element}) + 1;
    w.usable = w.list_words <= N.list_length &&
               std::min({N.element_list, N.element_count, N.list_next, N.list_second, N.list_element}) >= 0;
    return w;
}

// Where the words of one node's element list lay when ring_link last put a
// link into it for add_links: the node, the list's head and that
// link (the list's last), with the word addresses of their data words, good
// while the same directory is current and no page has moved since (REMAPS,
// the file system's count of such moves) or, where pages did move (a new
// page of any type moves none of these), while the buffers of the three
// still hold the pages they held then (their held_at). The elements of a
// mesh share nodes with the elements made just before and a row before: a
// link into such a node's list then fetches none of the three again. Their
// words are checked before anything relies on them. One ring fills one
// cache line: every link of a large mesh reads one, from a table larger
// than the processor's nearer caches.
struct alignas(64) KnownRing {
    int node = NONE();
    int node_a = 0;
    int head = NONE();
    int head_a = 0;
    int last = NONE();
    int last_a = 0;
    int directory = -1;
    std::uint64_t remaps = 0;
    std::uint64_t node_held = 0;
    std::uint64_t head_held = 0;
    std::uint64_t last_held = 0;
};

// A KnownRing of the words given, seen now (NODE_LEN and HEAD_LEN the
// lengths of the node's and the head's data words); none (a ring of no
// node) where they cannot hold the words a link writes.
KnownRing known_now(int node, int node_a, int node_len, int head, int head_a, int head_len, int last, int last_a) {
    const RingWords words = ring_words(pg::layouts().node);
    if (!words.usable || words.node_words > node_len || words.list_words > head_len) return KnownRing{};
    // The last of an empty list is its head: that page is looked at once.
    const std::uint64_t head_held = filsys::page_held_at(head_a);
    return KnownRing{node,
                     node_a,
                     head,
                     head_a,
                     last,
                     last_a,
                     filsys::state().current_buffer,
                     filsys::remap_count,
                     filsys::page_held_at(node_a),
                     head_held,
                     last_a == head_a ? head_held : filsys::page_held_at(last_a)};
}

// Whether KNOWN's words still lie where it says: no page moved since, or
// the three pages are still in their buffers (then it is brought up to date).
bool still_in_place(KnownRing& known) {
    if (known.remaps == filsys::remap_count) return true;
    if (known.node_held == 0 || known.head_held == 0 || known.last_held == 0 ||
        filsys::page_held_at(known.node_a) != known.node_held ||
        filsys::page_held_at(known.head_a) != known.head_held ||
        filsys::page_held_at(known.last_a) != known.last_held)
        return false;
    known.remaps = filsys::remap_count;
    return true;
}
// The rings known, one place for each node. A node's place is its pointer
// over the largest power of two within a node's length, wrapped round the
// table: nodes made one after another lie one after another, so each of
// them has a place of its own as far apart as the table reaches, and a row
// of elements reaches its places in turn. The table reaches the two planes
// of nodes that a layer of a body's bricks shares (over 8,000 nodes in a
// block of 63 x 63 x 63; a node takes about two places). A table of an
// eighth the size had such a block link one node in seven the general way.
constexpr int kKnownRingBits = 15;
std::array<KnownRing, std::size_t{1} << kKnownRingBits> known_rings;

KnownRing& known_ring_of(int node) {
    const int spacing = std::bit_width(static_cast<unsigned>(std::max(pg::layouts().node.length, 1))) - 1;
    return known_rings[(static_cast<std::uint32_t>(node) >> spacing) & ((1U << kKnownRingBits) - 1)];
}

}  // namespace

void pg::note_new_element_list(int node, int node_a, int node_len, int list, int list_a, int list_len) {
    if (one_at_a_time()) return;
    known_ring_of(node) = known_now(node, node_a, node_len, list, list_a, list_len, list, list_a);
}

void pg::note_unlinked_node(int node, int node_a, int node_len) {
    const pg::NodeLayout& N = pg::layouts().node;
    if (one_at_a_time() || std::max(N.element_list, N.element_count) >= node_len ||
        std::min(N.element_list, N.element_count) < 0)
        return;
    const std::int32_t* const words = &filsys::pool_word(node_a);
    const int list = words[N.element_list];
    if (words[N.element_count] != 0 || list == NONE()) return;
    // The list only where its page is at hand: a look that moves no page and
    // reports nothing, whatever the list pointer holds.
    int list_a = 0;
    int list_len = 0;
    if (!instances::fetch_reader(kLink, list).hit(list, list_a, list_len)) return;
    known_ring_of(node) = known_now(node, node_a, node_len, list, list_a, list_len, list, list_a);
}

namespace {

// Marks the page of the word at A changed, as a put of it does.
inline void mark_changed(int A) {
    if (!filsys::mark_words_changed(A, 1)) CNGBUF(A, 1);
}

// ring_link of LINK (its data words at LINK_A, as many as a link has) into
// the list of the node of KNOWN where KNOWN tells where the node, its list's
// head and the list's last link (the head itself in an empty list) lie and
// their words still say so: the words ring_link writes, with no fetch.
// LINK_HELD is page_held_at(LINK_A). LINK_PAGE_MARKED: LINK_A's page is
// already marked changed, by a call just before with nothing else run since
// (its links were made in one page); set once it is. False, nothing changed,
// where it does not serve.
bool link_into_known_ring(const pg::NodeLayout& N, KnownRing& known, int ELEM, int link, int link_a,
                          std::uint64_t link_held, bool& link_page_marked) {
    if (known.directory != filsys::state().current_buffer || one_at_a_time() || !still_in_place(known))
        return false;
    std::int32_t* const node = &filsys::pool_word(known.node_a);
    std::int32_t* const head = &filsys::pool_word(known.head_a);
    std::int32_t* const last = &filsys::pool_word(known.last_a);
    if (node[N.element_list] != known.head || head[N.list_second] != known.last || last[N.list_next] != known.head)
        return false;
    node[N.element_count] = node[N.element_count] + 1;
    last[N.list_next] = link;
    head[N.list_second] = link;
    std::int32_t* const made = &filsys::pool_word(link_a);
    made[N.list_next] = known.head;
    made[N.list_second] = known.last;
    made[N.list_element] = ELEM;
    mark_changed(known.node_a);
    mark_changed(known.last_a);
    mark_changed(known.head_a);
    if (!link_page_marked) mark_changed(link_a);
    link_page_marked = true;
    known.last = link;
    known.last_a = link_a;
    known.last_held = link_held;
    return true;
}

// Puts LINK, a new link, last into NODE's list as a link to ELEM; LINK_A,
// when not NONE, the word address of LINK's data word 0 while the file
// system's count of moved pages is still REMAPS. The list is a ring through
// its head record: the new link goes between the head's previous link and
// the head. Every link relied on is checked before anything changes, so
// damage stops the run with the list as it was; a record is fetched again
// wherever a fetch since may have taken its page. KNOWN, when given, learns
// where the words of the node, the head and LINK lie, where no page moved
// while they were reached (else it is left as it was).
void ring_link(int NODE, int ELEM, int link, int link_a, std::uint64_t remaps, KnownRing* known = nullptr) {
    const pg::NodeLayout& N = pg::layouts().node;
    const int length = N.list_length;
    const std::uint64_t start = filsys::remap_count;
    int a = 0;
    int len = 0;
    int head = NONE();
    fetch_record(pg::type::kNode, NODE, a, len);
    const int node_a = a;
    const int node_len = len;
    {
        InstanceWords w(a, len);
        head = w.get(N.element_list);
        const int count = w.get(N.element_count);
        w.put(N.element_count, count + 1);
    }
    int head_a = 0;
    int head_len = 0;
    if (const int before = one_at_a_time() ? NONE() : link_behind_head(N, head, link, head_a, head_len);
        before != NONE()) {
        if (link_a != NONE() && remaps == filsys::remap_count) {
            a = link_a;
            len = length;
        } else {
            fetch_record(kLink, link, a, len);
        }
        InstanceWords w(a, len);
        w.put(N.list_next, head);
        w.put(N.list_second, before);
        w.put(N.list_element, ELEM);
        if (known != nullptr && start == filsys::remap_count && len == length)
            *known = known_now(NODE, node_a, node_len, head, head_a, head_len, link, a);
        return;
    }
    const int last = word(kLink, head, N.list_second);
    const int following = word(kLink, last, N.list_next);
    if (following != NONE() && word(kLink, following, N.list_second) != last) {
        FAXMSG(-1);
        SYSERR("INSTWL");
    }
    put_word(kLink, last, N.list_next, link);
    if (following != NONE()) put_word(kLink, following, N.list_second, link);
    fetch_record(kLink, link, a, len);
    PUINVA(a, N.list_next, len, following);
    PUINVA(a, N.list_second, len, last);
    PUINVA(a, N.list_element, len, ELEM);
}

// Adds a link to ELEM at the end of NODE's list; the file system's status.
int add_link(int NODE, int ELEM) {
    int status = 0;
    const int link = NEWDAT(kLink, pg::layouts().node.list_length, status);
    if (link == NONE()) return status;
    ring_link(NODE, ELEM, link, NONE(), 0);
    return 0;
}

// add_link for each node of NODES but NONE in turn, the links made together
// where they fit into the last page of links; the status of the first that
// fails, with the links of the nodes before it made (each later one not).
// FAILED gets the index in NODES of the node that failed. A list that links
// made this way went into before is linked into without a fetch where
// known_rings still tells where its words lie.
int add_links(std::span<const int> nodes, int ELEM, int& failed) {
    constexpr std::size_t kMost = 27;
    // Only the first `made` of each are set and read.
    std::array<int, kMost> links;
    std::array<int, kMost> addresses;
    const auto n = static_cast<std::size_t>(
        std::min<std::ptrdiff_t>(std::count_if(nodes.begin(), nodes.end(), [](int node) { return node != NONE(); }),
                                 static_cast<std::ptrdiff_t>(kMost)));
    // The links the first nodes take, made in one step as NEWDAT makes them
    // one after the other: no node's list changes a word NEWDAT reads or
    // writes, so the words are those of making and linking in turn.
    const std::uint64_t remaps = filsys::remap_count;
    const auto made = static_cast<std::size_t>(
        n < 2 ? 0
              : new_instances_in_page(kLink, pg::layouts().node.list_length, std::span(links).first(n),
                                      std::span(addresses).first(n)));
    const pg::NodeLayout& N = pg::layouts().node;
    // The links made together lie in one page, held by one buffer since.
    const std::uint64_t links_held = made > 0 ? filsys::page_held_at(addresses[0]) : 0;
    std::size_t j = 0;  // nodes linked so far
    // Whether the last link was put into a known ring, which marked the page
    // of the links changed: the next one there need not mark it again. Any
    // other way of linking may write pages out, so it is marked anew after it.
    bool link_page_marked = false;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const int node = nodes[k];
        if (node == NONE()) continue;
        if (j < made) {
            KnownRing& ring = known_ring_of(node);
            if (remaps != filsys::remap_count || ring.node != node ||
                !link_into_known_ring(N, ring, ELEM, links[j], addresses[j], links_held, link_page_marked)) {
                ring.node = NONE();
                ring_link(node, ELEM, links[j], addresses[j], remaps, &ring);
                link_page_marked = false;
            }
        } else if (const int status = add_link(node, ELEM); status != 0) {
            failed = static_cast<int>(k);
            return status;
        }
        ++j;
    }
    return 0;
}

void get_load_chain(int p, int item, int& head) { GELIP(p, 0, item, head); }

// Element number IELNX within 0..EMAX - 1, or the system-error stop.
void require_number(int IELNX, std::string_view routine) {
    if (IELNX < 0 || IELNX >= layout().emax) pg::illegal_value("IELNX", IELNX, routine);
}

}  // namespace

// --- Elements ---------------------------------------------------------------------------------

namespace {

// NEWELB; FREE_NUMBER: the caller found no element numbered IELNX (GIPELB)
// with nothing made since, so the look-up is not made again.
inline void make_element(int ITYPE, int IELNX, int KNODES, std::span<const int> NODES, int NNOD,
                         int& PTR, int& STATUS, bool free_number) {
    TIMBGN(61, "NEWELB");
    const pg::ElementLayout& L = layout();
    PTR = NONE();
    STATUS = 0;
    require_number(IELNX, "NEWELB");
    pg::note_number_change();
    if (NNOD < 0 || (KNODES != 0 && NODES.size() < static_cast<std::size_t>(NNOD)))
        pg::illegal_value("NNOD", NNOD, "NEWELB");
    // An element numbered above every other is made with its number as key 2
    // at once; for any other number the number is looked up first.
    NewPlace made;
    int p = new_instance_keyed(kElement, L.fixed_length + NNOD, 2, IELNX - L.emax, true, made);
    const bool keyed = p != NONE();
    if (!keyed) {
        int position = 0;
        if (!free_number && GPTKEY(kElement, 2, IELNX - L.emax, position) != NONE()) {
            STATUS = -1001;
            TIMEND(61, "NEWELB");
            return;
        }
        p = NEWDAT(kElement, L.fixed_length + NNOD, STATUS);
        if (p == NONE()) {
            CHKPGE(STATUS, "NEWELB");
            TIMEND(61, "NEWELB");
            return;
        }
    }
    KeptFetch fetched = keyed ? KeptFetch::made(made.A, L.fixed_length + NNOD) : KeptFetch(kElement, p);
    const int number =
        keyed ? made.key1 : instances::fetched_key_value(fetched.reader(), kElement, p, fetched.a, 1);
    if (!keyed) instances::change_fetched_key(fetched.reader(), kElement, p, fetched.a, 2, IELNX - L.emax);
    // The thickness attribute record the surface's transfer will make, where
    // it is foretold.
    const int attributes =
        KNODES != 0 ? thickness_forecast().word_for_new(p, L.attributes, L.fixed_length + NNOD,
                                                        L.attr_nodes + 4 * NNOD)
                    : NONE();
    // The owner the surface's owner pass will give it, where it is foretold.
    const bool owned = L.w2_first >= 0 && KNODES != 0 &&
                       element_owner_forecast().values_for_new(p, L.w2_first, L.w2_second, L.fixed_length + NNOD);

    fetched.refresh(kElement, p);
    {
        InstanceWords w(fetched.a, fetched.len);
        w.put(L.kind, kKind2);
        w.put(L.number, number);
        w.put(L.nnod, NNOD);
        w.put(L.attributes, attributes);
        w.put(L.item6, NONE());
        w.put(L.tags, 0);
        w.put(L.ielnx, IELNX);
        w.put(L.itype, ITYPE);
        w.put(L.word211, 0);
        for (int k : {L.item7, L.item138, L.item3, L.item31, L.load4, L.load7, L.load8, L.load31}) w.put(k, NONE());
        if (L.w2_first >= 0) {
            w.put(L.w2_first, owned ? element_owner_forecast().first_value() : 0);
            w.put(L.w2_second, owned ? element_owner_forecast().second_value() : NONE());
        }
        for (int k = 1; k <= NNOD; ++k)
            w.put(L.nodes - 1 + k, KNODES != 0 ? NODES[static_cast<std::size_t>(k - 1)] : NONE());
    }

    if (KNODES != 0 && pg::program_switch(3)) {
        int failed = 0;
        if (const int status = add_links(NODES.first(static_cast<std::size_t>(NNOD)), p, failed);
            status != 0) {
            // The model file is full: the element goes again, with the links made so far.
            for (int j = 0; j < failed; ++j)
                if (NODES[static_cast<std::size_t>(j)] != NONE()) DELNEL(NODES[static_cast<std::size_t>(j)], p);
            if (thickness_forecast().holds(p)) thickness_forecast().release(p);
            if (element_owner_forecast().holds(p)) element_owner_forecast().release(p);
            DELDAT(kElement, p);
            CHKPGE(status, "NEWELB");
            STATUS = status;
            TIMEND(61, "NEWELB");
            return;
        }
    }
    PTR = p;
    TIMEND(61, "NEWELB");
}

}  // namespace

void NEWELB(int ITYPE, int IELNX, int KNODES, std::span<const int> NODES, int NNOD, int& PTR, int& STATUS) {
    make_element(ITYPE, IELNX, KNODES, NODES, NNOD, PTR, STATUS, false);
}

void new_element_of_free_number(int ITYPE, int IELNX, std::span<const int> NODES, int NNOD, int& PTR, int& STATUS) {
    make_element(ITYPE, IELNX, 1, NODES, NNOD, PTR, STATUS, true);
}

void DELEL(int PTR, int& STATUS) {
    STATUS = 0;
    if (PTR == NONE()) return;
    pg::note_number_change();
    if (thickness_forecast().holds(PTR)) thickness_forecast().settle();
    if (element_owner_forecast().holds(PTR)) element_owner_forecast().settle();
    const pg::ElementLayout& L = layout();
    const int kind = kind_of(PTR);
    std::span<const int> loads;
    if (kind == kKind2) {
        loads = kLoadItems2;
    } else if (kind == kKind1) {
        loads = kLoadItems1;
    } else {
        pg::illegal_value("IELKD", kind, "DELEL");
    }
    // Loads go with the element: no load head may keep pointing at a freed record.
    for (int item : loads) {
        int head = NONE();
        GELIP(PTR, 0, item, head);
        if (head != NONE()) STATUS = -1003;
    }
    if (STATUS != 0) pg::delete_target_loads(PTR, loads, get_load_chain, "DELEL");

    const int number = element_word(PTR, L.number);
    const int nnod = node_count_of(PTR);
    int count = 0;
    ANTDAT(kElement, count);
    int position = 0;
    const int last = GPTKEY(kElement, 1, count, position);

    if (kind == kKind2) {
        if (pg::program_switch(3)) {
            for (int k = 1; k <= nnod; ++k) {
                const int node = element_word(PTR, L.nodes - 1 + k);
                if (node != NONE()) DELNEL(node, PTR);
            }
        }
        for (int record = element_word(PTR, L.attributes); record != NONE();) {
            const int next = word(kAttribute, record, L.attr_next);
            DELDAT(kAttribute, record);
            record = next;
        }
    } else {
        int head = element_word(PTR, L.attributes);
        if (head != NONE()) {
            int a = 0;
            int len = 0;
            for (;;) {
                fetch_record(kAttribute, head, a, len);
                int entry = NONE();
                GEINVA(a, 0, len, entry);  // the root: entries go one by one
                if (entry == NONE()) break;
                if (pg::program_switch(3)) {
                    const int node = pg::tree_entry(kAttribute, entry).get(0);
                    if (node != NONE()) DELNEL(node, PTR);
                }
                AVLREM(kAttribute, entry, head);
                AVLDEL(kAttribute, entry);
            }
            AVLDTR(kAttribute, head);
        }
    }
    DELDAT(kElement, PTR);
    if (last != NONE() && last != PTR) {
        put_element_word(last, L.number, number);
        CNGKEY(kElement, last, 1, number);
    }
}

void GIPELB(int IELNX, int& PTR) {
    require_number(IELNX, "GIPELB");
    int position = 0;
    PTR = GPTKEY(kElement, 2, IELNX - layout().emax, position);
}

void GFSELM(int& PTR) { PTR = GPTNXT(kElement, 1); }

void GNXELM(int PTR, int& NEXT) { NEXT = GPTNXT(kElement, PTR); }

void NUMELM(int& N) { ANTDAT(kElement, N); }

// --- Fields ------------------------------------------------------------------------------------------

void GELIDT(int PTR, int LIDATA, int& VALUE) {
    const pg::ElementLayout& L = layout();
    // The kind is read only for the words one kind has: a tag walk of a
    // million elements reads each element once instead of twice.
    const auto of_kind = [PTR](int kind, int offset) { return kind_of(PTR) == kind ? offset : -1; };
    int offset = -1;
    switch (LIDATA) {
        case 203: offset = L.kind; break;
        case 208: offset = L.number; break;
        case 209: offset = L.nnod; break;
        case 210: offset = L.tags; break;
        case 206: offset = of_kind(kKind2, L.ielnx); break;
        case 207: offset = of_kind(kKind2, L.itype); break;
        case 211: offset = of_kind(kKind2, L.word211); break;
        case 204: offset = of_kind(kKind1, L.k1_word204); break;
        case 205: offset = of_kind(kKind1, L.k1_word205); break;
        default: break;
    }
    if (offset < 0) pg::illegal_value("LIDATA", LIDATA, "GELIDT");
    VALUE = element_word(PTR, offset);
}

void PELIDT(int PTR, int LIDATA, int VALUE) {
    const pg::ElementLayout& L = layout();
    if (LIDATA == 210) {
        put_element_word(PTR, L.tags, VALUE);
        return;
    }
    const bool kind2 = kind_of(PTR) == kKind2;
    if (kind2 && LIDATA == 206) {
        // The number stays unique: key 2 finds exactly one element by it.
        require_number(VALUE, "PELIDT");
        int position = 0;
        const int holder = GPTKEY(kElement, 2, VALUE - L.emax, position);
        if (holder != NONE() && holder != PTR) pg::illegal_value("IELNX", VALUE, "PELIDT");
        pg::note_number_change();
        put_element_word(PTR, L.ielnx, VALUE);
        CNGKEY(kElement, PTR, 2, VALUE - L.emax);
    } else if (kind2 && LIDATA == 207) {
        put_element_word(PTR, L.itype, VALUE);
    } else if (kind2 && LIDATA == 211) {
        put_element_word(PTR, L.word211, VALUE);
    } else {
        pg::illegal_value("LIDATA", LIDATA, "PELIDT");
    }
}

void GELIP(int PTR, int INODE, int ITEM, int& VALUE) {
    const int timer = INODE == 0 ? 65 : 66;
    TIMBGN(timer, "GELIP ");
    const pg::ElementLayout& L = layout();
    const int kind = kind_of(PTR);
    if (kind == kKind1) {
        if (INODE == 0) {
            const int w = item_word1(ITEM);
            if (w < 0) pg::illegal_value("LIP", ITEM, "GELIP");
            VALUE = element_word(PTR, w);
        } else {
            if (ITEM != 5) pg::illegal_value("LIP", ITEM, "GELIP");
            VALUE = pg::tree_entry(kAttribute, kind1_node_entry(PTR, INODE, "GELIP")).get(0);
        }
    } else if (INODE == 0) {
        const int w = item_word2(ITEM);
        if (w < 0) pg::illegal_value("LIP", ITEM, "GELIP");
        VALUE = element_word(PTR, w);
    } else {
        require_node_index(PTR, INODE, "GELIP");
        if (ITEM == 5) {
            VALUE = element_word(PTR, L.nodes - 1 + INODE);
        } else if (ITEM >= 8 && ITEM <= 12) {
            const int record = attribute_record(PTR, ITEM, false, "GELIP");
            VALUE = NONE();
            if (record != NONE()) GELAIP(record, INODE, VALUE);
        } else {
            pg::illegal_value("LIP", ITEM, "GELIP");
        }
    }
    TIMEND(timer, "GELIP ");
}

void PELIP(int PTR, int INODE, int ITEM, int VALUE) {
    TIMBGN(67, "PELIP ");
    // The load chains belong to the load store, which sets them with SELIP.
    if (ITEM == 54 || ITEM == 57 || ITEM == 58 || ITEM == 59 || ITEM == 76) pg::illegal_value("LIP", ITEM, "PELIP");
    SELIP(PTR, INODE, ITEM, VALUE);
    TIMEND(67, "PELIP ");
}

void SELIP(int PTR, int INODE, int ITEM, int VALUE) {
    const pg::ElementLayout& L = layout();
    // The element's kind, node count and attribute chain, read in one fetch.
    int a = 0;
    int len = 0;
    int kind = 0;
    fetch_record(kElement, PTR, a, len);
    GEINVA(a, L.kind, len, kind);
    if (kind == kKind1) {
        if (INODE == 0) {
            const int w = item_word1(ITEM);
            if (w < 0) pg::illegal_value("LIP", ITEM, "SELIP");
            put_element_word(PTR, w, VALUE);
            return;
        }
        if (ITEM != 5) pg::illegal_value("LIP", ITEM, "SELIP");
        const pg::RecordWords entry = pg::tree_entry(kAttribute, kind1_node_entry(PTR, INODE, "SELIP"));
        const int old = entry.get(0);
        entry.put(0, VALUE);
        if (pg::program_switch(3) && old != VALUE) {
            if (old != NONE()) DELNEL(old, PTR);
            if (VALUE != NONE()) NEWNEL(VALUE, PTR);
        }
        return;
    }
    if (INODE == 0) {
        const int w = item_word2(ITEM);
        if (w < 0) pg::illegal_value("LIP", ITEM, "SELIP");
        put_element_word(PTR, w, VALUE);
        return;
    }
    int nnod = 0;
    int first = NONE();
    GEINVA(a, L.nnod, len, nnod);
    GEINVA(a, L.attributes, len, first);
    first = first_attribute(PTR, first);
    if (INODE < 1 || INODE > nnod) pg::illegal_value("IXNOD", INODE, "SELIP");
    if (ITEM == 5) {
        const int old = element_word(PTR, L.nodes - 1 + INODE);
        put_element_word(PTR, L.nodes - 1 + INODE, VALUE);
        if (pg::program_switch(3) && old != VALUE) {
            if (old != NONE()) DELNEL(old, PTR);
            if (VALUE != NONE()) NEWNEL(VALUE, PTR);
        }
    } else if (ITEM >= 8 && ITEM <= 12) {
        const int record = chained_attribute(PTR, first, nnod, ITEM, true, "SELIP");
        put_word(kAttribute, record, L.attr_nodes + INODE - 1, VALUE);
    } else {
        pg::illegal_value("LIP", ITEM, "SELIP");
    }
}

void GELBIP(int PTR, int MAXN, std::span<int> NODES, int& NNOD) {
    if (kind_of(PTR) != kKind1) require_kind2(PTR, "GELBIP");
    NNOD = node_count_of(PTR);
    const int n = std::min({MAXN, NNOD, static_cast<int>(NODES.size())});
    if (n <= 0) return;
    if (kind_of(PTR) == kKind1) {
        // A kind-1 element keeps its nodes in its node tree, read as GELIP reads one.
        for (int k = 1; k <= n; ++k)
            NODES[static_cast<std::size_t>(k - 1)] =
                pg::tree_entry(kAttribute, kind1_node_entry(PTR, k, "GELBIP")).get(0);
        return;
    }
    int a = 0;
    int len = 0;
    fetch_record(kElement, PTR, a, len);
    GEINAR(a, layout().nodes, len, NODES.first(static_cast<std::size_t>(n)), n);
}

void PELBIP(int PTR, int /*IGNORED*/, std::span<const int> NODES, int NNOD) {
    require_kind2(PTR, "PELBIP");
    if (NNOD != node_count_of(PTR) || NODES.size() < static_cast<std::size_t>(NNOD))
        pg::illegal_value("NNOD", NNOD, "PELBIP");
    const int base = layout().nodes - 1;
    for (int k = 1; k <= NNOD; ++k) {
        const int old = element_word(PTR, base + k);
        const int node = NODES[static_cast<std::size_t>(k - 1)];
        if (old == node) continue;
        put_element_word(PTR, base + k, node);
        if (!pg::program_switch(3)) continue;
        if (old != NONE()) DELNEL(old, PTR);
        if (node != NONE()) NEWNEL(node, PTR);
    }
}

void GELTMT(int PTR, std::span<float> REALS) {
    const int kind = kind_of(PTR);
    if (kind != kKind1) pg::illegal_value("IELKD", kind, "GELTMT");
    int a = 0;
    int len = 0;
    fetch_record(kElement, PTR, a, len);
    GEREAR(a, layout().k1_reals, len, REALS, 12);
}

void GELZVC(int PTR, int INODE, std::span<float> XYZ) {
    require_kind2(PTR, "GELZVC");
    require_node_index(PTR, INODE, "GELZVC");
    const int record = attribute_record(PTR, 8, false, "GELZVC");
    if (record == NONE()) {
        XYZ[0] = XYZ[1] = XYZ[2] = 0.0f;
        return;
    }
    int a = 0;
    int len = 0;
    fetch_record(kAttribute, record, a, len);
    GEREAR(a, layout().attr_nodes + node_count_of(PTR) + 3 * (INODE - 1), len, XYZ, 3);
}

void PELZVC(int PTR, int INODE, std::span<const float> XYZ) {
    require_kind2(PTR, "PELZVC");
    require_node_index(PTR, INODE, "PELZVC");
    const int nnod = node_count_of(PTR);
    const int record = attribute_record(PTR, 8, true, "PELZVC");
    int a = 0;
    int len = 0;
    fetch_record(kAttribute, record, a, len);
    PUREAR(a, layout().attr_nodes + nnod + 3 * (INODE - 1), len, XYZ.first(3), 3);
}

void GELTG(int PTR, int ITAGNO, int& ITAG) {
    if (ITAGNO < 1 || ITAGNO > 4) pg::refuse_tag("ITAGNO", ITAGNO, "GELTG ");
    int tags = 0;
    GELIDT(PTR, 210, tags);
    ITAG = pg::tag_digit(tags, ITAGNO);
}

void PELTG(int PTR, int ITAGNO, int ITAG) {
    if (ITAG < 0 || ITAG > 9) pg::refuse_tag("ITAGE", ITAG, "PELTG ");
    if (ITAGNO < 1 || ITAGNO > 4) pg::refuse_tag("ITAGNO", ITAGNO, "PELTG ");
    // The record is fetched once for the read and the write; a tag that
    // stands as asked leaves its page unchanged (nothing to write back).
    const int offset = layout().tags;
    int a = 0;
    int len = 0;
    fetch_record(kElement, PTR, a, len);
    int tags = 0;
    GEINVA(a, offset, len, tags);
    const int tagged = ITAGNO == 4 ? ITAG * 1000 + tags % 1000 : pg::with_tag_digit(tags, ITAGNO, ITAG);
    if (tagged != tags) PUINVA(a, offset, len, tagged);
}

void GELMW2(int PTR, int& IVAL, int& PVAL) {
    const pg::ElementLayout& L = layout();
    if (L.w2_first < 0) pg::illegal_value("ISWTCH", 7, "GELMW2");
    if (element_owner_forecast().holds(PTR)) {
        // Not written yet: the owner is foretold.
        IVAL = 0;
        PVAL = NONE();
        return;
    }
    IVAL = element_word(PTR, L.w2_first);
    PVAL = element_word(PTR, L.w2_second);
}

void PELMW2(int PTR, int IVAL, int PVAL) {
    const pg::ElementLayout& L = layout();
    if (L.w2_first < 0) pg::illegal_value("ISWTCH", 7, "PELMW2");
    if (element_owner_forecast().holds(PTR)) element_owner_forecast().release(PTR);
    put_element_word(PTR, L.w2_first, IVAL);
    put_element_word(PTR, L.w2_second, PVAL);
}

// --- Node-element lists ------------------------------------------------------------------------------

void NEWNEL(int NODE, int ELEM) {
    TIMBGN(56, "NEWNEL");
    const int status = add_link(NODE, ELEM);
    if (status != 0) {
        // The link could not be made: a node whose list lost an element would
        // let the element's node be deleted under it.
        CHKPGE(status, "NEWNEL");
        SYSERR("NEWNEL");
    }
    TIMEND(56, "NEWNEL");
}

void DELNEL(int NODE, int ELEM) {
    const pg::NodeLayout& N = pg::layouts().node;
    const int head = pg::node_word(NODE, N.element_list);
    for (int link = word(kLink, head, N.list_next); link != head && link != NONE();
         link = word(kLink, link, N.list_next)) {
        if (word(kLink, link, N.list_element) != ELEM) continue;
        REMTWL(kLink, N.list_next, N.list_second, link);
        const int count = pg::node_word(NODE, N.element_count);
        pg::put_node_word(NODE, N.element_count, std::max(count - 1, 0));
        DELDAT(kLink, link);
        return;
    }
    pg::illegal_value("IPEL", ELEM, "DELNEL");
}

// --- Attribute records ----------------------------------------------------------------------------------

void FNDELA(int FIRST, int ITEM, int& FOUND, int& PTR) {
    const pg::ElementLayout& L = layout();
    FOUND = 0;
    PTR = NONE();
    for (int record = FIRST; record != NONE();) {
        PTR = record;
        int a = 0;
        int len = 0;
        int item = 0;
        fetch_record(kAttribute, record, a, len);
        GEINVA(a, L.attr_item, len, item);
        if (item == ITEM) {
            FOUND = 1;
            return;
        }
        GEINVA(a, L.attr_next, len, record);
    }
}

void GELAIP(int APTR, int INODE, int& VALUE) { VALUE = word(kAttribute, APTR, layout().attr_nodes + INODE - 1); }

void put_attribute_word(int APTR, int INODE, int VALUE) {
    put_word(kAttribute, APTR, layout().attr_nodes + INODE - 1, VALUE);
}

namespace {

// NEWELA; with FIRST given, node word 1 of the record made holds it. The
// record's words are written where its maker put them, where it says.
void make_attribute(int PREV, int ITEM, int NNOD, int& NEW, const int* FIRST) {
    const pg::ElementLayout& L = layout();
    int status = 0;
    const int size = L.attr_nodes + NNOD + (ITEM == 8 ? 3 * NNOD : 0);
    NewPlace made;
    NEW = new_instance_placed(kAttribute, size, status, made);
    if (NEW == NONE()) {
        CHKPGE(status, "NEWELA");
        return;
    }
    int a = made.A;
    int len = size;
    if (made.A == NONE()) fetch_record(kAttribute, NEW, a, len);
    {
        InstanceWords w(a, len);
        w.put(L.attr_item, ITEM);
        w.put(L.attr_next, NONE());
        for (int k = 1; k <= NNOD; ++k) w.put(L.attr_nodes + k - 1, NONE());
        if (FIRST != nullptr) w.put(L.attr_nodes, *FIRST);
    }
    if (PREV != NONE()) {
        const int next = word(kAttribute, PREV, L.attr_next);
        put_word(kAttribute, NEW, L.attr_next, next);
        put_word(kAttribute, PREV, L.attr_next, NEW);
    }
}

}  // namespace

void NEWELA(int PREV, int ITEM, int NNOD, int& NEW) { make_attribute(PREV, ITEM, NNOD, NEW, nullptr); }

void new_attribute_holding(int ITEM, int NNOD, int FIRST, int& NEW) { make_attribute(NONE(), ITEM, NNOD, NEW, &FIRST); }

namespace {
// The attribute items that hold an element's material and its cross-section.
constexpr int kMaterialItem = 7;
constexpr int kSectionItem = 8;
}  // namespace

void put_material_and_first_section(int PTR, int MATERIAL, int SECTION) {
    const pg::ElementLayout& L = layout();
    int a = 0;
    int len = 0;
    fetch_record(kElement, PTR, a, len);
    const RecordFields words(a, len);
    const bool kind2 = words.word(L.kind) == kKind2;
    const int nnod = kind2 ? words.word(L.nnod) : 0;
    // Anything but a first attribute record to be made goes the general way.
    if (one_at_a_time() || nnod < 1 || words.word(L.attributes) != NONE() || thickness_forecast().holds(PTR)) {
        if (MATERIAL != NONE()) PELIP(PTR, 0, kMaterialItem, MATERIAL);
        PELIP(PTR, 1, kSectionItem, SECTION);
        return;
    }
    if (MATERIAL != NONE()) {
        TIMBGN(67, "PELIP ");
        InstanceWords(a, len).put(L.item7, MATERIAL);
        TIMEND(67, "PELIP ");
    }
    TIMBGN(67, "PELIP ");
    const std::uint64_t remaps = filsys::remap_count;
    const int directory = filsys::state().current_buffer;
    int made = NONE();
    make_attribute(NONE(), kSectionItem, nnod, made, &SECTION);
    if (made == NONE()) SYSERR("SELIP");  // the model file is full
    // The element's words stay where they were while no page has moved.
    if (remaps == filsys::remap_count && directory == filsys::state().current_buffer) {
        InstanceWords(a, len).put(L.attributes, made);
    } else {
        put_element_word(PTR, L.attributes, made);
    }
    TIMEND(67, "PELIP ");
}

bool put_foretold_first_section(int PTR, int NNOD, int SECTION) {
    int foretold = NONE();
    if (!thickness_forecast().take_first(PTR, foretold)) return false;
    TIMBGN(67, "PELIP ");
    int made = NONE();
    make_attribute(NONE(), kSectionItem, NNOD, made, &SECTION);
    if (made == NONE()) SYSERR("SELIP");  // the model file is full
    if (made != foretold) put_element_word(PTR, layout().attributes, made);
    TIMEND(67, "PELIP ");
    return true;
}

}  // namespace vantel
