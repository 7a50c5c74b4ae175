// AVL trees kept in the instances of a tree type: height-balanced binary
// search trees whose keys are short integer vectors, used as indexes by the
// model database.
//
// A head is an instance of one data word, the handle of the root node (NONE
// while empty), named by its pointer. A node is an instance whose data words
// 0 to 7 are its parent, its side under the parent (-1 left, +1 right, 0 root
// or outside any tree), its left and right children, the heights of its two
// subtrees and its numbers of key and data words; the key and data words
// follow. A node is named by its handle, its pointer + 8. Keys compare word
// by word as signed integers; a key that is a prefix of a longer one is the
// smaller.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "modeldb/avl_nodes_internal.h"
#include "modeldb/avl_reads.h"
#include "modeldb/field_reads.h"
#include "modeldb/instance_fetch.h"
#include "modeldb/instance_words.h"
#include "modeldb/instances.h"
#include "modeldb/instances_internal.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/box_table.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace avl_node;

constexpr int kLeftSide = -1;
constexpr int kRightSide = 1;

// The links and heights of one node, read out of the pool.
struct Node {
    int handle = -1;
    int words[kFirstKey] = {};
    // Where the fetch found the node's data words (their word address and
    // length), while no page has moved since (the file system's count of such
    // moves) and the same directory is current: a fetch would find them there
    // again, so the node's words are put there without one.
    int a = 0;
    int len = 0;
    std::uint64_t remaps = 0;  // 0: not known
    int directory = -1;
    int parent() const { return words[kParent]; }
    int side() const { return words[kSide]; }
    int child(int side) const { return words[side < 0 ? kLeft : kRight]; }
    int height(int side) const { return words[side < 0 ? kLeftHeight : kRightHeight]; }
    int height() const { return std::max(words[kLeftHeight], words[kRightHeight]) + 1; }
    void set_parent(int node, int side) {
        words[kParent] = node;
        words[kSide] = side;
    }
    void set_child(int side, int node) { words[side < 0 ? kLeft : kRight] = node; }
    void set_height(int side, int h) { words[side < 0 ? kLeftHeight : kRightHeight] = h; }
};

// Notes in NODE where a fetch just found its data words (A, LEN as BUFDAT
// gives them).
void note_place(Node& node, int A, int LEN) {
    node.a = A;
    node.len = LEN;
    // Read after the fetch, which may have moved pages.
    node.remaps = one_at_a_time() ? 0 : filsys::remap_count;
    node.directory = filsys::state().current_buffer;
}

// The data words of NODE's instance in the pool, fetched, with where they lie
// noted in NODE; good until the next file-system call.
std::span<std::int32_t> fetch_node(int type, Node& node) {
    int A = 0;
    int LEN = 0;
    fetch_record(type, instance_of(node.handle), A, LEN);
    if (LEN < kFirstKey) {
        AVLMSG(-6);
        SYSERR("AVLDAT");
    }
    note_place(node, A, LEN);
    return {&filsys::pool_word(A), static_cast<std::size_t>(LEN)};
}

// True when NODE's words lie where its last fetch found them.
bool still_placed(const Node& node) {
    return node.remaps == filsys::remap_count && node.directory == filsys::state().current_buffer &&
           !one_at_a_time();
}

// The data words of a node in the pool; good until the next file-system call.
std::span<std::int32_t> node_words(int type, int handle) {
    Node node;
    node.handle = handle;
    return fetch_node(type, node);
}

Node load(int type, int handle) {
    Node node;
    node.handle = handle;
    const std::span<std::int32_t> w = fetch_node(type, node);
    std::copy_n(w.begin(), kFirstKey, node.words);
    return node;
}

// The link words of NODE put into its instance at A (LEN its length): PUINAR's
// check and mark, with the words written in line.
inline void put_links(int A, int LEN, const Node& node) {
    if (LEN < kLinkWords) outside_instance("PUINAR");
    std::copy_n(node.words, kLinkWords, &filsys::pool_word(A));
    if (!filsys::mark_words_changed(A, kLinkWords)) CNGBUF(A, kLinkWords);
}

void store(int type, Node& node) {
    if (still_placed(node)) {
        put_links(node.a, node.len, node);
        return;
    }
    int A = 0;
    int LEN = 0;
    fetch_record(type, instance_of(node.handle), A, LEN);
    note_place(node, A, LEN);
    put_links(A, LEN, node);
}

// The key words of a node in the pool; good until the next file-system call.
std::span<const std::int32_t> node_key(std::span<const std::int32_t> words) {
    const int nk = words[kKeyCount];
    if (nk < 0 || nk > static_cast<int>(words.size()) - kFirstKey) {
        AVLMSG(-6);
        SYSERR("AVLKEY");
    }
    return words.subspan(kFirstKey, static_cast<std::size_t>(nk));
}

int root_of(int type, int head) {
    int A = 0;
    int LEN = 0;
    fetch_record(type, head, A, LEN);
    int root = 0;
    GEINVA(A, 0, LEN, root);
    return root;
}

// The node leftmost below AT, AT itself when it has no left child.
int leftmost(int type, int at) {
    for (int left = load(type, at).child(kLeftSide); left != NONE(); left = load(type, at).child(kLeftSide)) at = left;
    return at;
}

void set_root(int type, int head, int root) {
    int A = 0;
    int LEN = 0;
    fetch_record(type, head, A, LEN);
    PUINVA(A, 0, LEN, root);
}

// Makes `node` (already holding its parent and side words) the child of its
// parent on its side, or the root of the tree.
void attach(int type, int head, const Node& node) {
    if (node.parent() == NONE()) {
        set_root(type, head, node.handle);
        return;
    }
    Node parent = load(type, node.parent());
    parent.set_child(node.side(), node.handle);
    store(type, parent);
}

// CHILD gets PARENT and SIDE; KNOWN, when given, may tell where CHILD's words
// lie, which then are read there without a fetch.
void adopt(int type, int child, int parent, int side, const Node* known = nullptr) {
    if (child == NONE()) return;
    Node node;
    if (known != nullptr && known->handle == child && still_placed(*known)) {
        node = *known;
        std::copy_n(&filsys::pool_word(node.a), kFirstKey, node.words);
    } else {
        node = load(type, child);
    }
    node.set_parent(parent, side);
    store(type, node);
}

// -1, 0 or +1 as A sorts before, equal to or after B.
int AVLCMP(std::span<const int> A, std::span<const std::int32_t> B) {
    const std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (A[i] != B[i]) return A[i] < B[i] ? -1 : 1;
    }
    if (A.size() == B.size()) return 0;
    return A.size() < B.size() ? -1 : 1;
}

int compare_with_node(int type, std::span<const int> key, int handle) {
    return AVLCMP(key, node_key(node_words(type, handle)));
}

// The single rotation of X's subtree toward its heavy side A, with the words
// of X and of its child Y on that side at hand: Y takes X's parent and side
// (its parent's link is the caller's), X becomes Y's child on the other side.
// Y's child on that side moves under X; T_KNOWN, when given, may tell where
// its words lie.
void rotate_once(int type, Node& x, Node& y, int A, const Node* t_known = nullptr) {
    const int B = -A;
    const int t = y.child(B);
    y.set_parent(x.parent(), x.side());
    y.set_child(B, x.handle);
    x.set_parent(y.handle, B);
    x.set_child(A, t);
    x.set_height(A, y.height(B));
    y.set_height(B, x.height());
    store(type, x);
    store(type, y);
    adopt(type, t, x.handle, A, t_known);
}

// Rotates the subtree at X toward its heavy side A; returns the new subtree
// root, which takes X's parent and side (its parent's link is the caller's).
int AVLROT(int type, int X, int A) {
    const int B = -A;
    Node x = load(type, X);
    Node y = load(type, x.child(A));
    if (x.height(A) == y.height(A) + 1) {
        rotate_once(type, x, y, A);
        return y.handle;
    }
    Node z = load(type, y.child(B));
    const int z_a = z.child(A);
    const int z_b = z.child(B);
    z.set_parent(x.parent(), x.side());
    z.set_child(A, y.handle);
    z.set_child(B, X);
    y.set_parent(z.handle, A);
    x.set_parent(z.handle, B);
    y.set_child(B, z_a);
    x.set_child(A, z_b);
    y.set_height(B, z.height(A));
    x.set_height(A, z.height(B));
    z.set_height(A, y.height());
    z.set_height(B, x.height());
    store(type, x);
    store(type, y);
    store(type, z);
    adopt(type, z_a, y.handle, B);
    adopt(type, z_b, X, A);
    return z.handle;
}

// Restores the balance from `start` up to the root, rotating where the two
// heights of a node differ by 2, and sets the heights on the way. Above the
// start it stops where a parent already links the subtree below and holds its
// height: the nodes above then keep every word they have. (The start's own
// parent may have changed on its other side: a removal's replacement that
// took the removed node's place starts below itself.)
void rebalance(int type, int head, int start) {
    int at = start;
    for (bool above_start = false;; above_start = true) {
        Node node = load(type, at);
        const int difference = node.height(kLeftSide) - node.height(kRightSide);
        if (difference >= 2 || difference <= -2) {
            at = AVLROT(type, at, difference > 0 ? kLeftSide : kRightSide);
            node = load(type, at);
        }
        if (node.parent() == NONE()) {
            set_root(type, head, at);
            return;
        }
        Node parent = load(type, node.parent());
        if (above_start && parent.child(node.side()) == at && parent.height(node.side()) == node.height()) return;
        parent.set_child(node.side(), at);
        parent.set_height(node.side(), node.height());
        store(type, parent);
        at = parent.handle;
    }
}

// No tree of int-numbered nodes is higher.
constexpr std::size_t kLongestSpine = 64;

// The right spine of one tree, as the last insertion that reached its end
// left it: the nodes from the root down the right links to the largest node,
// with their link words. A run of ascending keys (the external numbers of the
// nodes a mesher makes) puts each key after the largest without a descent,
// and the climb and the rotation that follow read the spine's words here
// instead of from the pool; every word is still written to the pool, as the
// descent's insertion writes it. A rotation of an insertion at the end keeps
// the spine a spine: the rotated node leaves it, its right child takes its
// place. Anything else that changes the tree (AVLREM, an insertion elsewhere,
// a deleted instance, the forgetting of pages and indexes) forgets the spine.
struct RightSpine {
    int type = 0;
    int head = NONE();
    int unit = 0;  // the current directory the tree was reached through
    int directory = 0;
    std::vector<Node> nodes;  // root first; empty: nothing known
    // The nodes the rotations took off the spine, by their height then (a
    // handle of NONE where none is known): the left child of a spine node,
    // which a rotation above it hands on, is the one of its height.
    std::vector<Node> rotated_off;
};
RightSpine right_spine;

bool same_directory(const RightSpine& known) {
    const filsys::FileSystem& s = filsys::state();
    if (s.current_buffer < 1) return false;
    const filsys::BufferEntry& e = filsys::entry(s.current_buffer);
    return e.unit == known.unit && e.record == known.directory;
}

void forget_spine() {
    right_spine.nodes.clear();
    right_spine.rotated_off.clear();
    right_spine.head = NONE();
}

// The node AVLFND found last, by a descent from the root of the tree of
// HEAD: a member of that tree. Insertions and rotations keep it one; only a
// removal, a deleted instance or the forgetting of pages and indexes (each
// of which forgets it) can take it out. AVLREM of it then needs no walk up
// to the root to know that it belongs to the tree.
struct FoundMember {
    int type = 0;
    int head = NONE();
    int unit = 0;
    int directory = 0;
    int node = NONE();
    int root = NONE();
};
FoundMember found_member;

void forget_found_member() { found_member.node = NONE(); }

void remember_found_member(int type, int head, int root, int node) {
    const filsys::FileSystem& s = filsys::state();
    if (one_at_a_time() || s.current_buffer < 1) return forget_found_member();
    const filsys::BufferEntry& e = filsys::entry(s.current_buffer);
    found_member = FoundMember{type, head, e.unit, e.record, node, root};
}

// Whether NODE is the member AVLFND found last in the tree of HEAD, whose
// root is ROOT.
bool known_member(int type, int head, int root, int node) {
    const FoundMember& m = found_member;
    if (m.node == NONE() || m.node != node || m.type != type || m.head != head || m.root != root ||
        one_at_a_time())
        return false;
    const filsys::FileSystem& s = filsys::state();
    if (s.current_buffer < 1) return false;
    const filsys::BufferEntry& e = filsys::entry(s.current_buffer);
    return e.unit == m.unit && e.record == m.directory;
}

// Reads the right spine of the tree of HEAD out of the pool, after an
// insertion that put the largest key.
void remember_spine(int type, int head) {
    const filsys::FileSystem& s = filsys::state();
    forget_spine();
    if (one_at_a_time() || s.current_buffer < 1) return;
    const filsys::BufferEntry& e = filsys::entry(s.current_buffer);
    RightSpine& spine = right_spine;
    spine.type = type;
    spine.head = head;
    spine.unit = e.unit;
    spine.directory = e.record;
    for (int at = root_of(type, head); at != NONE(); at = spine.nodes.back().child(kRightSide)) {
        spine.nodes.push_back(load(type, at));
        // A spine as long as a tree of every int could be: a loop in damaged links.
        if (spine.nodes.size() > kLongestSpine) {
            forget_spine();
            return;
        }
    }
}

// True when KEY sorts after the largest node of the tree of HEAD as the
// spine knows it, and that node's words in the pool are the spine's: a
// descent from the root would end there. Anything else forgets the spine.
bool after_known_largest(int type, int head, std::span<const int> key) {
    RightSpine& spine = right_spine;
    if (spine.nodes.empty() || spine.type != type || spine.head != head) return false;
    if (one_at_a_time() || !same_directory(spine)) {
        forget_spine();
        return false;
    }
    Node& largest = spine.nodes.back();
    const std::span<const std::int32_t> words =
        still_placed(largest) ? std::span<const std::int32_t>(&filsys::pool_word(largest.a),
                                                               static_cast<std::size_t>(largest.len))
                              : fetch_node(type, largest);
    if (!std::equal(largest.words, largest.words + kLinkWords, words.begin())) {
        forget_spine();
        return false;
    }
    return AVLCMP(key, node_key(words)) > 0;
}

// Puts NODE (its words held by the caller, which writes them with
// STORE_NODE) right under the largest node of the spine, then climbs the
// spine and rotates as the descent's insertion would: the same words written.
template <typename StoreNode>
void put_after_largest(int type, int head, Node& node, const StoreNode& store_node) {
    std::vector<Node>& path = right_spine.nodes;
    Node& last = path.back();
    node.set_parent(last.handle, kRightSide);
    store_node();
    last.set_child(kRightSide, node.handle);
    last.set_height(kRightSide, 1);
    path.push_back(node);

    // On the spine the subtree that grew is always the right one. The climb
    // changes path[i] and path[i + 1] last; each is stored once the climb has
    // left it, unless a rotation at path[i] takes both and stores them itself.
    std::size_t i = path.size() - 2;
    int h = 1;
    bool upper_changed = true;   // path[i]: LAST, its right child and height
    bool lower_changed = false;  // path[i + 1]: NODE, stored above
    const auto store_changed = [&](std::size_t j, bool& changed) {
        if (changed) store(type, path[j]);
        changed = false;
    };
    while (path[i].height(kLeftSide) < h) {
        if (path[i].height(kLeftSide) < h - 1) {
            Node& x = path[i];
            Node& y = path[i + 1];
            if (x.height(kRightSide) != y.height(kRightSide) + 1) {
                // Not the single rotation an insertion at the end makes: the
                // general one, from the words in the pool.
                store_changed(i + 1, lower_changed);
                store_changed(i, upper_changed);
                const int top = AVLROT(type, x.handle, kRightSide);
                attach(type, head, load(type, top));
                forget_spine();
                return;
            }
            // AVLROT's single rotation with the words at hand. X leaves the
            // spine; Y's left child, which X takes, was taken off it.
            std::vector<Node>& off = right_spine.rotated_off;
            const auto below_y = static_cast<std::size_t>(y.height(kLeftSide));
            rotate_once(type, x, y, kRightSide, below_y < off.size() ? &off[below_y] : nullptr);
            if (const auto height = static_cast<std::size_t>(x.height()); height <= kLongestSpine) {
                if (off.size() <= height) off.resize(height + 1);
                off[height] = x;
            }
            if (i == 0) {
                set_root(type, head, y.handle);
            } else {
                path[i - 1].set_child(kRightSide, y.handle);
                store(type, path[i - 1]);
            }
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        ++h;
        if (i == 0) break;
        store_changed(i + 1, lower_changed);
        lower_changed = upper_changed;
        --i;
        path[i].set_height(kRightSide, h);
        upper_changed = true;
    }
    store_changed(i + 1, lower_changed);
    store_changed(i, upper_changed);
}

// The nodes avl_find_kept found in one tree, by the hash of their key (a
// table of boxes, each box a hash and its nodes). A node goes in only when a
// descent from the root found it, so each node held is a member of the tree;
// it goes out when AVLREM takes it out or its instance is deleted, and the
// table is emptied when pages or indexes are forgotten or another tree is
// searched. Keys are unique in a tree: a node found through the table is the
// one a descent would find, and its key is compared before it is given.
struct KeyHashIdentity {
    std::uint32_t operator()(std::uint32_t hash) const { return hash; }
};
struct KeptFinds {
    int type = 0;
    int head = NONE();
    int unit = 0;
    int directory = 0;
    BoxTable<std::uint32_t, int, KeyHashIdentity> nodes;

    bool holds(int TYPE, int HEAD, int UNIT, int DIRECTORY) const {
        return type == TYPE && head == HEAD && unit == UNIT && directory == DIRECTORY;
    }
    void start(int TYPE, int HEAD, int UNIT, int DIRECTORY) {
        clear();
        type = TYPE;
        head = HEAD;
        unit = UNIT;
        directory = DIRECTORY;
    }
    void clear() {
        nodes.clear();
        type = 0;
        head = NONE();
    }
    // Lets go of NODE where it is held for a key of HASH.
    void drop(std::uint32_t hash, int node) {
        BoxTable<std::uint32_t, int, KeyHashIdentity>::Entries held;
        if (!nodes.find(hash, held)) return;
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (held[i] == node) return held.remove_at(i);
        }
    }
};
KeptFinds kept_finds;

// The hash of a key, its words mixed through every bit.
std::uint32_t key_hash(std::span<const int> key) {
    std::uint64_t x = key.size();
    for (int k : key) {
        x ^= static_cast<std::uint32_t>(k);
        x *= 0x9E3779B97F4A7C15ULL;
        x ^= x >> 29;
    }
    x *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::uint32_t>(x ^ (x >> 32));
}

// Lets go of node HANDLE of TYPE, whose data words are WORDS, where the kept
// finds hold it.
void drop_kept_find(int type, int handle, std::span<const std::int32_t> words) {
    if (kept_finds.type != type || kept_finds.nodes.no_boxes()) return;
    const int nk = words.size() >= kFirstKey ? words[kKeyCount] : -1;
    if (nk < 0 || nk > static_cast<int>(words.size()) - kFirstKey) {
        // No key to find it by.
        kept_finds.clear();
        return;
    }
    const std::span<const std::int32_t> key = words.subspan(kFirstKey, static_cast<std::size_t>(nk));
    kept_finds.drop(key_hash({key.data(), key.size()}), handle);
}

// Root of the tree that holds `handle` (itself when it has no parent).
int topmost(int type, int handle) {
    int at = handle;
    for (Node node = load(type, at); node.parent() != NONE(); node = load(type, at)) at = node.parent();
    return at;
}

}  // namespace

// --- Types, heads and nodes --------------------------------------------------------------

void AVLTYP(int TYPE, int MODE, int& STATUS) { NEWTYP(TYPE, MODE, 1, 1, 0, 1, 0, 0, STATUS); }

void AVLHED(int TYPE, int& HEAD, int& STATUS) {
    HEAD = NEWDAT(TYPE, 1, STATUS);
    if (HEAD == NONE()) return;
    set_root(TYPE, HEAD, NONE());
}

namespace {

// The words of a node of NK key words and ND data words (0 with STATUS -14
// and the message where no node can have them).
int node_words_of(int TYPE, std::span<const int> KEYS, int NK, int ND, int& STATUS) {
    const std::int64_t words = std::int64_t{NK} + ND + kFirstKey;
    if (NK < 1 || ND < 0 || static_cast<std::size_t>(NK) > KEYS.size() || words > 16384) {
        // A node without a key, or one that no page could hold.
        FILMSG(-14);
        MSGINT(TYPE);
        MSGINT(static_cast<int>(std::clamp<std::int64_t>(words, -999999, 9999999)));
        MSGUSE(2);
        STATUS = -14;
        return 0;
    }
    return static_cast<int>(words);
}

// The header and key words AVLNEW gives the new instance P.
void put_new_node(int TYPE, int P, std::span<const int> KEYS, int NK, int ND) {
    int A = 0;
    int LEN = 0;
    fetch_record(TYPE, P, A, LEN);
    const int header[kFirstKey] = {NONE(), 0, NONE(), NONE(), 0, 0, NK, ND};
    InstanceWords w(A, LEN);
    w.put_array(0, header, kFirstKey);
    w.put_array(kFirstKey, KEYS, NK);
}

}  // namespace

void AVLNEW(int TYPE, std::span<const int> KEYS, int NK, int ND, int& NODE, int& STATUS) {
    NODE = NONE();
    const int words = node_words_of(TYPE, KEYS, NK, ND, STATUS);
    if (words == 0) return;
    const int P = NEWDAT(TYPE, words, STATUS);
    if (P == NONE()) return;
    put_new_node(TYPE, P, KEYS, NK, ND);
    NODE = P + kHandleOffset;
}

void avl_new_linked(int TYPE, std::span<const int> KEYS, int NK, int ND, int HEAD, int& NODE, int& STATUS,
                    int& LINKED) {
    NODE = NONE();
    LINKED = 0;
    const int words = node_words_of(TYPE, KEYS, NK, ND, STATUS);
    if (words == 0) return;
    // Made as NEWDAT makes it, with its place at hand where the type's last
    // page takes it.
    NewPlace made;
    const int P = new_instance_placed(TYPE, words, STATUS, made);
    if (P == NONE()) return;
    int A = made.A;
    int LEN = words;
    if (A == NONE()) fetch_record(TYPE, P, A, LEN);
    NODE = P + kHandleOffset;
    Node node;
    node.handle = NODE;
    note_place(node, A, LEN);
    const std::span<const int> key = KEYS.first(static_cast<std::size_t>(NK));
    if (!after_known_largest(TYPE, HEAD, key)) {
        put_new_node(TYPE, P, KEYS, NK, ND);
        AVLINI(TYPE, NODE, HEAD, LINKED);
        return;
    }
    // After the largest node: its right child. Every word is written here
    // (the data words are the zeros NEWDAT left), so the spine's climb has
    // nothing more to put into the node itself.
    if (!still_placed(node)) {
        fetch_record(TYPE, P, A, LEN);
        note_place(node, A, LEN);
    }
    if (LEN < words) outside_instance("PUINAR");
    const int header[kFirstKey] = {right_spine.nodes.back().handle, kRightSide, NONE(), NONE(), 0, 0, NK, ND};
    std::copy_n(header, kFirstKey, node.words);
    std::int32_t* const own = &filsys::pool_word(A);
    std::copy_n(header, kFirstKey, own);
    std::copy_n(key.begin(), NK, own + kFirstKey);
    if (!filsys::mark_words_changed(A, kFirstKey + NK)) CNGBUF(A, kFirstKey + NK);
    put_after_largest(TYPE, HEAD, node, [] {});
}

// --- Searching and walking ------------------------------------------------------------------

namespace {

// AVLFND's descent; RIGHTMOST tells whether it went right at every node (a
// key that sorts after every key of the tree).
void descend(int TYPE, std::span<const int> key, int& PARENT, int& MATCH, int HEAD, bool& rightmost) {
    PARENT = NONE();
    rightmost = true;
    const int root = root_of(TYPE, HEAD);
    int at = root;
    while (at != NONE()) {
        const std::span<const std::int32_t> words = node_words(TYPE, at);
        const int order = AVLCMP(key, node_key(words));
        if (order == 0) {
            MATCH = at;
            remember_found_member(TYPE, HEAD, root, at);
            return;
        }
        rightmost = rightmost && order > 0;
        PARENT = at;
        at = words[order < 0 ? kLeft : kRight];
    }
    MATCH = NONE();
}

}  // namespace

void AVLFND(int TYPE, std::span<const int> KEYS, int NK, int& PARENT, int& MATCH, int HEAD) {
    const std::span<const int> key = KEYS.first(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(NK, 0)), 0, KEYS.size()));
    bool rightmost = false;
    descend(TYPE, key, PARENT, MATCH, HEAD, rightmost);
}

int avl_find_kept(int TYPE, std::span<const int> KEY, int HEAD) {
    int parent = NONE();
    int match = NONE();
    bool rightmost = false;
    const filsys::FileSystem& s = filsys::state();
    if (one_at_a_time() || s.current_buffer < 1) {
        descend(TYPE, KEY, parent, match, HEAD, rightmost);
        return match;
    }
    const filsys::BufferEntry& e = filsys::entry(s.current_buffer);
    const int unit = e.unit;
    const int directory = e.record;
    if (!kept_finds.holds(TYPE, HEAD, unit, directory)) kept_finds.start(TYPE, HEAD, unit, directory);
    const std::uint32_t hash = key_hash(KEY);
    // (A fetch changes nothing in the table: its entries stay where they are.)
    BoxTable<std::uint32_t, int, KeyHashIdentity>::Entries held;
    if (kept_finds.nodes.find(hash, held)) {
        for (std::size_t i = 0; i < held.size(); ++i) {
            const int node = held[i];
            if (AVLCMP(KEY, node_key(node_words(TYPE, node))) == 0) {
                // What the descent that found it remembers for AVLREM.
                remember_found_member(TYPE, HEAD, root_of(TYPE, HEAD), node);
                return node;
            }
        }
    }
    descend(TYPE, KEY, parent, match, HEAD, rightmost);
    if (match != NONE()) kept_finds.nodes.add(hash, match);
    return match;
}

void AVLNXT(int TYPE, int NODE, int& NEXT) {
    NEXT = NONE();
    if (NODE == NONE()) return;
    Node node = load(TYPE, NODE);
    if (node.child(kRightSide) != NONE()) {
        NEXT = leftmost(TYPE, node.child(kRightSide));
        return;
    }
    while (node.parent() != NONE()) {
        if (node.side() < 0) {
            NEXT = node.parent();
            return;
        }
        node = load(TYPE, node.parent());
    }
}

int avl_first(int TYPE, int HEAD) {
    const int root = root_of(TYPE, HEAD);
    return root == NONE() ? NONE() : leftmost(TYPE, root);
}

void AVLTOP(int TYPE, int& TOP, int NODE) {
    TOP = NONE();
    if (NODE == NONE() || load(TYPE, NODE).parent() == NONE()) return;
    TOP = topmost(TYPE, NODE);
}

void AVLDAT(int TYPE, int NODE, int& A, int& OFF, int& LEN) {
    // The largest node of the spine (the one AVLINI put last, whose maker
    // fills its data words next) where the spine holds its place.
    if (const std::vector<Node>& spine = right_spine.nodes;
        !spine.empty() && right_spine.type == TYPE && spine.back().handle == NODE && still_placed(spine.back())) {
        A = spine.back().a;
        LEN = spine.back().len;
    } else {
        fetch_record(TYPE, instance_of(NODE), A, LEN);
    }
    int nk = 0;
    GEINVA(A, kKeyCount, LEN, nk);
    OFF = kFirstKey + nk;
}

namespace {

void copy_key(std::span<const std::int32_t> key, std::span<int> KEYS, int& N) {
    const auto room = std::min<std::size_t>(static_cast<std::size_t>(std::max(N, 0)), KEYS.size());
    if (room < key.size()) {
        AVLMSG(-4);
        SYSERR("AVLKEY");
    }
    N = static_cast<int>(key.size());
    std::copy(key.begin(), key.end(), KEYS.begin());
}

}  // namespace

void AVLKEY(int TYPE, int NODE, std::span<int> KEYS, int& N) { copy_key(node_key(node_words(TYPE, NODE)), KEYS, N); }

void avl_key_read(InstanceReader& READER, int NODE, std::span<int> KEYS, int& N) {
    const auto room = std::min<std::size_t>(static_cast<std::size_t>(std::max(N, 0)), KEYS.size());
    const std::span<const std::int32_t> key = key_read(READER, NODE, static_cast<int>(room));
    N = static_cast<int>(key.size());
    std::copy(key.begin(), key.end(), KEYS.begin());
}

int avl_find_read(InstanceReader& READER, std::span<const int> KEYS, int HEAD, int& DATA) {
    DATA = NONE();
    int A = 0;
    int LEN = 0;
    fetch_in_line(READER, HEAD, A, LEN);
    int at = RecordFields(A, LEN).word(0);
    while (at != NONE()) {
        fetch_in_line(READER, instance_of(at), A, LEN);
        if (LEN < kFirstKey) {
            AVLMSG(-6);
            SYSERR("AVLDAT");
        }
        const std::span<const std::int32_t> words{&filsys::pool_word(A), static_cast<std::size_t>(LEN)};
        const std::span<const std::int32_t> key = node_key(words);
        const int order = AVLCMP(KEYS, key);
        if (order == 0) {
            DATA = RecordFields(A, LEN).word(kFirstKey + static_cast<int>(key.size()));
            return at;
        }
        at = words[order < 0 ? kLeft : kRight];
    }
    return NONE();
}

namespace {

// The words of node HANDLE brought in through READER; good until its next fetch.
std::span<const std::int32_t> read_node(InstanceReader& READER, int handle, int& A, int& LEN) {
    fetch_in_line(READER, instance_of(handle), A, LEN);
    if (LEN < kFirstKey) {
        AVLMSG(-6);
        SYSERR("AVLDAT");
    }
    return {&filsys::pool_word(A), static_cast<std::size_t>(LEN)};
}

// Keeps in SEEN (when given) the words of NODE that a walk looks at again.
void keep_seen(AvlNodeSeen* SEEN, int NODE, std::span<const std::int32_t> words) {
    if (SEEN == nullptr) return;
    const auto length = static_cast<int>(words.size());
    const int keys = words[kKeyCount];
    *SEEN = AvlNodeSeen{NODE, length, keys, length > kFirstKey ? words[kFirstKey] : 0,
                        words[kRight], words[kParent], words[kSide], keys >= 0 && keys <= length - kFirstKey};
}

// The node leftmost below AT (AT itself without a left child), DATA its first
// data word (read as GEINVA reads it). A walk of loads makes one such
// descent, mostly of one node, for every load.
inline int leftmost_read(InstanceReader& READER, int at, int& DATA, AvlNodeSeen* SEEN) {
    for (;;) {
        int A = 0;
        int LEN = 0;
        const std::span<const std::int32_t> words = read_node(READER, at, A, LEN);
        const int left = words[kLeft];
        if (left == NONE()) {
            DATA = RecordFields(A, LEN).word(kFirstKey + words[kKeyCount]);
            keep_seen(SEEN, at, words);
            return at;
        }
        at = left;
    }
}

}  // namespace

int avl_first_read(InstanceReader& READER, int HEAD, int& DATA, AvlNodeSeen* SEEN) {
    DATA = NONE();
    int A = 0;
    int LEN = 0;
    fetch_in_line(READER, HEAD, A, LEN);
    const int root = RecordFields(A, LEN).word(0);
    return root == NONE() ? NONE() : leftmost_read(READER, root, DATA, SEEN);
}

int avl_next_read(InstanceReader& READER, int NODE, int& DATA, AvlNodeSeen* SEEN) {
    DATA = NONE();
    if (NODE == NONE()) return NONE();
    int A = 0;
    int LEN = 0;
    int right = NONE(), parent = NONE(), side = 0;
    if (SEEN != nullptr && SEEN->node == NODE) {
        right = SEEN->right;
        parent = SEEN->parent;
        side = SEEN->side;
    } else {
        const std::span<const std::int32_t> words = read_node(READER, NODE, A, LEN);
        right = words[kRight];
        parent = words[kParent];
        side = words[kSide];
    }
    if (right != NONE()) return leftmost_read(READER, right, DATA, SEEN);
    // Up while the node is its parent's right child; the parent of a left child is next.
    while (parent != NONE()) {
        const int at = parent;
        const std::span<const std::int32_t> words = read_node(READER, at, A, LEN);
        if (side < 0) {
            DATA = RecordFields(A, LEN).word(kFirstKey + words[kKeyCount]);
            keep_seen(SEEN, at, words);
            return at;
        }
        parent = words[kParent];
        side = words[kSide];
    }
    return NONE();
}

int avl_first_key_read(InstanceReader& READER, int NODE, std::span<int> KEYS, const AvlNodeSeen& SEEN) {
    const auto room = static_cast<int>(KEYS.size());
    if (SEEN.node != NODE) {
        int n = room;
        avl_key_read(READER, NODE, KEYS, n);
        return n >= 1 ? KEYS[0] : 0;
    }
    // The checks of read_node, node_key and copy_key on the words kept.
    if (SEEN.length < kFirstKey) {
        AVLMSG(-6);
        SYSERR("AVLDAT");
    }
    if (SEEN.keys < 0 || SEEN.keys > SEEN.length - kFirstKey) {
        AVLMSG(-6);
        SYSERR("AVLKEY");
    }
    if (room < SEEN.keys) {
        AVLMSG(-4);
        SYSERR("AVLKEY");
    }
    return SEEN.keys >= 1 ? SEEN.first_key : 0;
}

// --- Inserting and removing ---------------------------------------------------------------------

void AVLINI(int TYPE, int NODE, int HEAD, int& STATUS) {
    if (NODE == NONE()) {
        AVLMSG(-1);
        SYSERR("AVLINI");
    }
    STATUS = 0;
    int A = 0;
    int LEN = 0;
    fetch_record(TYPE, instance_of(NODE), A, LEN);
    if (LEN < kFirstKey) {
        AVLMSG(-6);
        SYSERR("AVLDAT");
    }
    FIXBUF(A, 1);
    // NODE's page stays fixed: its words stay where they are, read and
    // written here without fetching the node again.
    const std::span<std::int32_t> own(&filsys::pool_word(A), static_cast<std::size_t>(LEN));
    const std::span<const std::int32_t> own_key = node_key(own);
    const std::span<const int> key(own_key.data(), own_key.size());
    Node node;
    node.handle = NODE;
    std::copy_n(own.begin(), kFirstKey, node.words);
    note_place(node, A, LEN);
    const auto store_node = [&] { put_links(A, LEN, node); };
    // A node linked into a tree would be linked twice.
    if (node.parent() != NONE() || node.child(kLeftSide) != NONE() || node.child(kRightSide) != NONE()) {
        AVLMSG(-3);
        SYSERR("AVLINI");
    }
    if (after_known_largest(TYPE, HEAD, key)) {
        put_after_largest(TYPE, HEAD, node, store_node);
        RELBUF(A, 1);
        return;
    }
    int parent = NONE();
    int side = kRightSide;
    bool largest = false;
    int match = NONE();
    descend(TYPE, key, parent, match, HEAD, largest);
    if (match != NONE()) {
        STATUS = -100;
        RELBUF(A, 1);
        return;
    }
    if (parent != NONE()) side = compare_with_node(TYPE, key, parent) < 0 ? kLeftSide : kRightSide;
    if (parent == NONE()) {
        node.set_parent(NONE(), 0);
        store_node();
        set_root(TYPE, HEAD, NODE);
    } else {
        node.set_parent(parent, side);
        store_node();
        Node at = load(TYPE, parent);
        at.set_child(side, NODE);
        at.set_height(side, 1);
        store(TYPE, at);

        // Climb while the subtree that grew is the taller one.
        int grown = side;
        int h = 1;
        while (at.height(-grown) < h) {
            if (at.height(-grown) < h - 1) {
                const int top = AVLROT(TYPE, at.handle, grown);
                attach(TYPE, HEAD, load(TYPE, top));
                break;
            }
            ++h;
            if (at.parent() == NONE()) break;
            grown = at.side();
            Node up = load(TYPE, at.parent());
            up.set_height(grown, h);
            store(TYPE, up);
            at = up;
        }
    }
    // A node put after every other starts a spine for the keys that follow it;
    // an insertion elsewhere may have changed the heights of the spine.
    if (largest) {
        remember_spine(TYPE, HEAD);
    } else if (right_spine.type == TYPE && right_spine.head == HEAD) {
        forget_spine();
    }
    RELBUF(A, 1);
}

void AVLREM(int TYPE, int NODE, int HEAD) {
    if (NODE == NONE()) {
        AVLMSG(-1);
        SYSERR("AVLREM");
    }
    if (HEAD == NONE()) {
        AVLMSG(-2);
        SYSERR("AVLREM");
    }
    // A node that is not in this tree has nothing to be taken out of; treating
    // it as the root would cut the whole tree off its head.
    if (const int root = root_of(TYPE, HEAD); !known_member(TYPE, HEAD, root, NODE) && topmost(TYPE, NODE) != root)
        return;
    forget_spine();
    forget_found_member();
    int A = 0;
    int LEN = 0;
    fetch_record(TYPE, instance_of(NODE), A, LEN);
    drop_kept_find(TYPE, NODE, {&filsys::pool_word(A), static_cast<std::size_t>(std::max(LEN, 0))});
    FIXBUF(A, 1);

    Node node = load(TYPE, NODE);
    Node outside = node;
    outside.set_parent(NONE(), 0);
    outside.set_child(kLeftSide, NONE());
    outside.set_child(kRightSide, NONE());
    outside.set_height(kLeftSide, 0);
    outside.set_height(kRightSide, 0);

    int start = NONE();
    if (node.height(kLeftSide) == 0 && node.height(kRightSide) == 0) {
        store(TYPE, outside);
        if (node.parent() == NONE()) {
            set_root(TYPE, HEAD, NONE());
            RELBUF(A, 1);
            return;
        }
        Node parent = load(TYPE, node.parent());
        parent.set_child(node.side(), NONE());
        parent.set_height(node.side(), 0);
        store(TYPE, parent);
        start = parent.handle;
    } else {
        // The replacement: one step toward the taller side, then as far as
        // possible the other way. It has at most one child, on the first step's side.
        const int first = node.height(kLeftSide) > node.height(kRightSide) ? kLeftSide : kRightSide;
        Node r = load(TYPE, node.child(first));
        while (r.child(-first) != NONE()) r = load(TYPE, r.child(-first));
        const int p = r.parent();
        const int c = r.child(first);
        adopt(TYPE, c, p, r.side());
        if (p == NODE) {
            node.set_child(r.side(), c);
            node.set_height(r.side(), r.height(first));
        } else {
            Node parent = load(TYPE, p);
            parent.set_child(r.side(), c);
            parent.set_height(r.side(), r.height(first));
            store(TYPE, parent);
        }
        std::copy_n(node.words, kLinkWords, r.words);
        store(TYPE, r);
        attach(TYPE, HEAD, r);
        adopt(TYPE, r.child(kLeftSide), r.handle, kLeftSide);
        adopt(TYPE, r.child(kRightSide), r.handle, kRightSide);
        store(TYPE, outside);
        if (p != NODE) {
            start = p;
        } else if (r.child(kRightSide) != NONE()) {
            start = r.child(kRightSide);
        } else if (r.child(kLeftSide) != NONE()) {
            start = r.child(kLeftSide);
        } else {
            start = r.handle;
        }
    }
    rebalance(TYPE, HEAD, start);
    RELBUF(A, 1);
}

// --- Deleting ---------------------------------------------------------------------------------------

void AVLDEL(int TYPE, int& NODE) {
    if (NODE == NONE()) return;
    const Node node = load(TYPE, NODE);
    if (node.parent() != NONE() || node.child(kLeftSide) != NONE() || node.child(kRightSide) != NONE()) {
        AVLMSG(-3);
        SYSERR("AVLDEL");
    }
    DELDAT(TYPE, instance_of(NODE));
    NODE = NONE();
}

void AVLDTR(int TYPE, int& HEAD) {
    if (HEAD == NONE()) return;
    int at = root_of(TYPE, HEAD);
    while (at != NONE()) {
        Node node = load(TYPE, at);
        const int left = node.child(kLeftSide);
        const int right = node.child(kRightSide);
        if (left != NONE() || right != NONE()) {
            const int side = left != NONE() ? kLeftSide : kRightSide;
            node.set_child(side, NONE());
            store(TYPE, node);
            at = side < 0 ? left : right;
        } else {
            DELDAT(TYPE, instance_of(at));
            at = node.parent();
        }
    }
    DELDAT(TYPE, HEAD);
    HEAD = NONE();
}

void instances::forget_tree_hints() {
    forget_spine();
    forget_found_member();
    kept_finds.clear();
}

void instances::forget_tree_node(int TYPE, int P, std::span<const std::int32_t> WORDS) {
    forget_spine();
    forget_found_member();
    drop_kept_find(TYPE, P + kHandleOffset, WORDS);
}

}  // namespace vantel
