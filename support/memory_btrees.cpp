// Memory B-trees: ordered tables of fixed-size integer entries in arena blocks.
//
// Layout (word numbers from 1 within each block; every link is an arena position):
//   control block (6 words): last node of the ring, first node of the ring,
//     NKEY, NDATA, root node, unique flag (1: a key may occur once only).
//   node: previous node in the ring, next node in the ring, level (1 = leaf),
//     entry count, then room for 22 entries stored one after the other;
//     (NKEY + max(NDATA, 1) + 1) * 22 + 5 words.
//   leaf entry (NKEY + 1 + NDATA words): key, sequence word, data.
//   interior entry (NKEY + 2 words): key and sequence word of the first entry
//     below it, position of the child node.
// The control block takes part in the node ring (its first two words are the
// ring links), so the whole tree is freed by following the ring.
//
// Invariants the operations keep:
// - entries are in increasing order of (key words as signed integers, sequence
//   word) along each node and from leaf to leaf;
// - every interior entry but the first of its node holds exactly the key and
//   sequence word of the first entry of its subtree; the first is never
//   compared (a root split gives it the undefined integer marker);
// - every node but the root holds at least one entry; a leaf at most 22 and an
//   interior node at most 21 between operations; the root never moves.
// An operation that fails (no memory for a split, no entry to delete) leaves
// the tree exactly as it was: the nodes a split needs are all allocated before
// the first entry moves.
#include <algorithm>
#include <array>

#include "support/memory.h"
#include "support/memory_internal.h"
#include "support/run_hooks.h"

namespace vantel {

namespace {

constexpr int kCapacity = 22;    // entries a node has room for
constexpr int kMaxLevels = 100;  // levels the search path can hold

// Words of a node; the control block shares the first two (kLast = kPrev, kFirst = kNext).
constexpr int kPrev = 1;
constexpr int kNext = 2;
constexpr int kLevel = 3;
constexpr int kCount = 4;
constexpr int kHeaderWords = 4;
// Words of the control block.
constexpr int kLast = 1;
constexpr int kFirst = 2;
constexpr int kNkey = 3;
constexpr int kNdata = 4;
constexpr int kRoot = 5;
constexpr int kUnique = 6;
constexpr int kControlWords = 6;

struct PathLevel {
    int node = 0;   // position of the node
    int entry = 0;  // chosen entry, from 1
    int count = 0;  // the node's entry count at the time of the search
};

// The search path of the last operation and the layout of the tree it ran on;
// shared by every tree and valid only until the next operation.
struct BtreeState {
    int nkey = 0;
    int ndata = 0;
    int depth = 0;  // levels on the path, root first
    std::array<PathLevel, kMaxLevels> path{};
};

BtreeState bt;

// A block's words numbered from 1: the one place that shifts the numbering.
struct Words {
    std::int32_t* first;
    std::int32_t& operator[](int k) const { return first[k - 1]; }
};

Words at(int ipos) { return Words{memory_block_start(ipos)}; }

int node_words() { return (bt.nkey + std::max(bt.ndata, 1) + 1) * kCapacity + 5; }

int entry_words(int level) { return level == 1 ? bt.nkey + 1 + bt.ndata : bt.nkey + 2; }

// Entry I (from 1) of a node: its key words, then the sequence word, then the
// data words (leaf) or the child position (interior).
std::int32_t* entry(Words node, int i) {
    return &node[kHeaderWords + 1] + (i - 1) * entry_words(node[kLevel]);
}

int child_of(Words node, int i) { return entry(node, i)[bt.nkey + 1]; }

// Checks TREE and loads its layout for the operation.
Words open_tree(int tree, std::string_view routine) {
    if (memory_block_length(tree) != kControlWords) {
        memory_misuse(routine, "NO MEMORY B-TREE AT POSITION", tree);
    }
    const Words control = at(tree);
    bt.nkey = control[kNkey];
    bt.ndata = control[kNdata];
    return control;
}

void check_span(std::size_t size, int needed, std::string_view routine) {
    if (size < static_cast<std::size_t>(needed)) {
        memory_misuse(routine, "KEY OR DATA ARRAY SHORTER THAN THE TREE'S ENTRIES:", static_cast<int>(size));
    }
}

// Checks TREE and the caller's key and data arrays against its entries.
Words open_entries(int tree, std::string_view routine, std::size_t key_size, std::size_t data_size) {
    const Words control = open_tree(tree, routine);
    check_span(key_size, bt.nkey, routine);
    check_span(data_size, bt.ndata, routine);
    return control;
}

// Appends NODE to the ring, just before the control block.
void link_node(Words control, int tree, int node) {
    const int last = control[kLast];
    Words n = at(node);
    n[kPrev] = last;
    n[kNext] = tree;
    at(last)[kNext] = node;
    control[kLast] = node;
}

void unlink_node(int node) {
    const Words n = at(node);
    at(n[kPrev])[kNext] = n[kNext];
    at(n[kNext])[kPrev] = n[kPrev];
}

// Compares a search key and selector with an entry: -1 when the search is
// lower, +1 when higher, 0 when the entry matches.
int BTMCMP(std::span<const int> key, int selector, const std::int32_t* ent) {
    for (int k = 0; k < bt.nkey; ++k) {
        if (key[k] != ent[k]) return key[k] < ent[k] ? -1 : 1;
    }
    if (selector == 0) return 0;
    if (selector == -2) return -1;
    if (selector == -1) return 1;
    const int seq = ent[bt.nkey];
    return selector < seq ? -1 : (selector > seq ? 1 : 0);
}

// Descends from the root to the leaf that holds (or would hold) the key and
// records the path. IPOS is the matching entry (IFOUND 1) or the entry after
// which the key would stand (IFOUND 0; 0 before the first entry).
void BTMFND(Words control, std::span<const int> key, int selector, int& NODE, int& IPOS, int& IFOUND) {
    const int wide = selector == 0 ? -1 : selector;  // go to the last place the key may be
    NODE = control[kRoot];
    bt.depth = 0;
    for (;;) {
        const Words n = at(NODE);
        const int count = n[kCount];
        int low = 1;
        int high = count + 1;
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            if (BTMCMP(key, wide, entry(n, mid)) >= 0) {
                low = mid;
            } else {
                high = mid;
            }
        }
        if (bt.depth == kMaxLevels) memory_misuse("BTMFND", "MEMORY B-TREE DEEPER THAN", kMaxLevels);
        bt.path[bt.depth++] = PathLevel{NODE, low, count};
        if (count == 0) {  // only an empty root
            IPOS = 0;
            IFOUND = 0;
            return;
        }
        if (n[kLevel] == 1) {
            const int c = BTMCMP(key, selector, entry(n, low));
            IFOUND = c == 0 ? 1 : 0;
            IPOS = c < 0 ? low - 1 : low;
            return;
        }
        NODE = child_of(n, low);
    }
}

// Goes down through first entries from NODE to a leaf, extending the path.
int first_leaf(int node) {
    for (;;) {
        const Words n = at(node);
        if (bt.depth == kMaxLevels) memory_misuse("BTMFND", "MEMORY B-TREE DEEPER THAN", kMaxLevels);
        bt.path[bt.depth++] = PathLevel{node, 1, n[kCount]};
        if (n[kLevel] == 1) return node;
        node = child_of(n, 1);
    }
}

// Copies the leaf entry into the caller's key, selector and data.
void give_entry(const std::int32_t* ent, std::span<int> key, int& data1, std::span<int> data) {
    std::copy_n(ent, bt.nkey, key.begin());
    data1 = ent[bt.nkey];
    std::copy_n(ent + bt.nkey + 1, bt.ndata, data.begin());
}

// Writes entry I of NODE as a separator for CHILD: the first key and sequence
// word of CHILD's own first entry.
void put_separator(Words node, int i, int child) {
    const std::int32_t* first = entry(at(child), 1);
    std::int32_t* sep = entry(node, i);
    std::copy_n(first, bt.nkey + 1, sep);
    sep[bt.nkey + 1] = child;
}

// Opens a gap for one entry after entry AFTER of a node and counts it.
std::int32_t* open_gap(Words node, int after) {
    const int size = entry_words(node[kLevel]);
    std::int32_t* gap = entry(node, after + 1);
    std::copy_backward(gap, entry(node, node[kCount] + 1), entry(node, node[kCount] + 1) + size);
    ++node[kCount];
    return gap;
}

// Moves entries FROM..count of a node into the empty node TO of the same level.
void move_tail(Words node, int from, Words to) {
    const int count = node[kCount];
    to[kLevel] = node[kLevel];
    to[kCount] = count - from + 1;
    std::copy(entry(node, from), entry(node, count + 1), entry(to, 1));
    node[kCount] = from - 1;
}

// Splits the full leaf at the end of the search path and every ancestor that
// fills up in turn, taking the new nodes from SPARE (allocated beforehand).
void split_path(Words control, int tree, const int* spare) {
    int d = bt.depth - 1;
    for (;;) {
        const int node = bt.path[d].node;
        Words n = at(node);
        const int keep = (n[kCount] + 1) / 2;
        if (d == 0) {
            // The root keeps its place: its entries go down into two new
            // nodes and it becomes their parent, one level higher.
            const int left = *spare++;
            const int right = *spare++;
            link_node(control, tree, left);
            link_node(control, tree, right);
            move_tail(n, keep + 1, at(right));
            move_tail(n, 1, at(left));
            n[kLevel] = n[kLevel] + 1;
            n[kCount] = 2;
            std::int32_t* low = entry(n, 1);
            std::fill_n(low, bt.nkey + 1, kUndefinedInteger);
            low[bt.nkey + 1] = left;
            put_separator(n, 2, right);
            return;
        }
        const int fresh = *spare++;
        link_node(control, tree, fresh);
        move_tail(n, keep + 1, at(fresh));
        Words parent = at(bt.path[d - 1].node);
        open_gap(parent, bt.path[d - 1].entry);
        put_separator(parent, bt.path[d - 1].entry + 1, fresh);
        if (parent[kCount] < kCapacity) return;
        --d;
    }
}

// Nodes a split of the leaf at the end of the search path will take.
int nodes_for_split() {
    int need = 0;
    for (int d = bt.depth - 1;; --d) {
        if (d == 0) return need + 2;
        ++need;
        if (bt.path[d - 1].count + 1 < kCapacity) return need;
    }
}

// Removes entry I of the node at path level D, and the node itself from its
// parent when it becomes empty; keeps the separators above it exact.
void remove_entry(int d, int i) {
    const int node = bt.path[d].node;
    Words n = at(node);
    const int count = n[kCount];
    std::copy(entry(n, i + 1), entry(n, count + 1), entry(n, i));
    n[kCount] = count - 1;
    if (count > 1) {
        if (i != 1) return;
        // The node's first entry changed: so does the separator that leads to
        // it, and the ones above while it is the first entry there too.
        for (int up = d - 1; up >= 0; --up) {
            std::copy_n(entry(n, 1), bt.nkey + 1, entry(at(bt.path[up].node), bt.path[up].entry));
            if (bt.path[up].entry != 1) return;
        }
        return;
    }
    if (d == 0) {
        n[kLevel] = 1;  // an empty root is an empty leaf
        return;
    }
    unlink_node(node);
    int gone = node;
    MEMFRI(gone);
    remove_entry(d - 1, bt.path[d - 1].entry);
}

}  // namespace

void memory_reset_btrees() { bt = BtreeState{}; }

int BTMNEW(int& TREE, int NKEY, int NDATA, int IUNIQ, int /*NSLOT*/) {
    const std::int64_t words = (std::int64_t{NKEY} + std::max(NDATA, 1) + 1) * kCapacity + 5;
    if (NKEY < 1 || NDATA < 0 || words > 0x7fffffff) return BTREE_BAD_LAYOUT;
    bt.nkey = NKEY;
    bt.ndata = NDATA;
    int tree = 0;
    MEMALI(kControlWords, tree);
    if (tree == 0) return MEMORY_NOT_AVAILABLE;
    int root = 0;
    MEMALI(node_words(), root);
    if (root == 0) {
        MEMFRI(tree);
        return MEMORY_NOT_AVAILABLE;
    }
    Words control = at(tree);
    control[kLast] = tree;
    control[kFirst] = tree;
    control[kNkey] = NKEY;
    control[kNdata] = NDATA;
    control[kRoot] = root;
    control[kUnique] = IUNIQ != 0 ? 1 : 0;
    link_node(control, tree, root);
    Words r = at(root);
    r[kLevel] = 1;
    r[kCount] = 0;
    TREE = tree;
    return 0;
}

void BTMINS(int TREE, std::span<const int> KEY, std::span<const int> DATA, int& IINS) {
    Words control = open_entries(TREE, "BTMINS", KEY.size(), DATA.size());
    const bool unique = control[kUnique] != 0;
    int leaf = 0;
    int ipos = 0;
    int found = 0;
    for (;;) {
        BTMFND(control, KEY, unique ? 0 : -1, leaf, ipos, found);
        if (unique && found == 1) {
            IINS = 0;
            return;
        }
        if (at(leaf)[kCount] < kCapacity) break;
        std::array<int, kMaxLevels + 1> spare{};
        const int need = nodes_for_split();
        for (int k = 0; k < need; ++k) {
            MEMALI(node_words(), spare[k]);
            if (spare[k] == 0) {
                for (int j = 0; j < k; ++j) MEMFRI(spare[j]);
                IINS = -1;
                return;
            }
        }
        split_path(control, TREE, spare.data());
    }
    Words n = at(leaf);
    std::int32_t* gap = open_gap(n, ipos);
    int seq = 1;
    if (ipos >= 1) {
        const std::int32_t* before = entry(n, ipos);
        if (std::equal(before, before + bt.nkey, KEY.begin())) seq = before[bt.nkey] + 1;
    }
    std::copy_n(KEY.begin(), bt.nkey, gap);
    gap[bt.nkey] = seq;
    std::copy_n(DATA.begin(), bt.ndata, gap + bt.nkey + 1);
    IINS = 1;
}

void BTMGET(int TREE, std::span<const int> KEY, int& DATA1, std::span<int> DATA, int& IFOUND) {
    const Words control = open_entries(TREE, "BTMGET", KEY.size(), DATA.size());
    if (DATA1 < 0) DATA1 = 0;
    int leaf = 0;
    int ipos = 0;
    BTMFND(control, KEY, DATA1, leaf, ipos, IFOUND);
    if (IFOUND != 1) return;
    const std::int32_t* ent = entry(at(leaf), ipos);
    DATA1 = ent[bt.nkey];
    std::copy_n(ent + bt.nkey + 1, bt.ndata, DATA.begin());
}

void BTMFST(int TREE, std::span<int> KEY, int& DATA1, std::span<int> DATA, int& IFOUND) {
    const Words control = open_entries(TREE, "BTMFST", KEY.size(), DATA.size());
    // Straight down the first entries: a search from the undefined marker
    // would pass over keys that are not above it.
    bt.depth = 0;
    const int leaf = first_leaf(control[kRoot]);
    const Words n = at(leaf);
    if (n[kCount] == 0) {
        std::fill_n(KEY.begin(), bt.nkey, kUndefinedInteger);
        DATA1 = 0;
        IFOUND = 0;
        return;
    }
    give_entry(entry(n, 1), KEY, DATA1, DATA);
    IFOUND = 1;
}

void BTMNXT(int TREE, std::span<int> KEY, int& DATA1, std::span<int> DATA, int& IFOUND) {
    const Words control = open_entries(TREE, "BTMNXT", KEY.size(), DATA.size());
    if (DATA1 < 0) DATA1 = 0;
    int leaf = 0;
    int ipos = 0;
    int found = 0;
    BTMFND(control, KEY, DATA1, leaf, ipos, found);
    IFOUND = 0;
    Words n = at(leaf);
    if (ipos + 1 <= n[kCount]) {
        give_entry(entry(n, ipos + 1), KEY, DATA1, DATA);
        IFOUND = 1;
        return;
    }
    // Up to the nearest level whose chosen entry has a successor, then down
    // through first entries.
    for (int d = bt.depth - 2; d >= 0; --d) {
        const PathLevel level = bt.path[d];
        if (level.entry < level.count) {
            bt.path[d].entry = level.entry + 1;
            bt.depth = d + 1;
            n = at(first_leaf(child_of(at(level.node), level.entry + 1)));
            give_entry(entry(n, 1), KEY, DATA1, DATA);
            IFOUND = 1;
            return;
        }
    }
}

int BTMDEL(int TREE, std::span<const int> KEY, int DATA1) {
    const Words control = open_tree(TREE, "BTMDEL");
    check_span(KEY.size(), bt.nkey, "BTMDEL");
    int leaf = 0;
    int ipos = 0;
    int found = 0;
    BTMFND(control, KEY, std::max(DATA1, 0), leaf, ipos, found);
    if (found != 1) return BTREE_NO_ENTRY;
    remove_entry(bt.depth - 1, ipos);
    return 0;
}

void BTMFRE(int& TREE) {
    if (TREE == 0) return;
    const Words control = open_tree(TREE, "BTMFRE");
    int node = control[kFirst];
    while (node != TREE) {
        int next = at(node)[kNext];
        MEMFRI(node);
        node = next;
    }
    MEMFRI(TREE);
}

}  // namespace vantel
