// B-trees of the model database: ordered indexes of up to 22 entries a node,
// whose nodes are instances of a B-tree record type (variable length, self
// pointer). The head is the root; its pointer never changes, so a tree is
// named by it. Every other node is on the two-way list of nodes that starts at
// the head, through which a whole tree is deleted.
//
// Node data words: level (1 for a leaf), number of entries, KEYLEN, previous
// and next node of the list, NINT, NREAL, then the entries from word 7. A leaf
// entry is the key, the tie, NINT integers and NREAL reals; an inner entry is
// the key, the tie and the child node. Entries sort by key (word by word,
// signed) and then by tie; equal keys carry ties 1, 2, 3, ... in the order
// they were put. The key of entry i >= 2 of an inner node is the first key of
// its child's subtree; entry 1 is never used to choose a child.
//
// All routines share one search path (the nodes visited from the head down,
// with their entry counts and the positions taken), so one operation must
// finish before the next begins. Nodes are read into a work image, changed
// there and written back, so no pool address is held across a call that can
// replace a page. Nodes are never merged: only empty nodes disappear.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "modeldb/btree_walks.h"
#include "modeldb/instances.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"
#include "support/run_hooks.h"

namespace vantel {

namespace {

// Node words and limits. Part of the model file format.
constexpr int kLevel = 0;
constexpr int kCount = 1;
constexpr int kKeyLength = 2;
constexpr int kPrevious = 3;
constexpr int kNext = 4;
constexpr int kIntegers = 5;
constexpr int kReals = 6;
constexpr int kFirstEntry = 7;
constexpr int kMaxEntries = 22;
constexpr int kNodeOverhead = 29;  // 7 header words + one word per entry of 22
constexpr int kMaxDepth = 10;
constexpr int kImageWords = 16384;  // a node never exceeds one page

// Search ties.
constexpr int kAnyTie = 0;
constexpr int kAfterKey = -1;
constexpr int kBeforeKey = -2;

struct Level {
    int node = -1;
    int count = 0;
    int pos = 0;
};

// A node's words where a fetch found them in the pool, and its length;
// good until the next fetch can move a page.
struct InPool {
    const int* words = nullptr;
    int len = 0;
};

// The copies of a run of insertions, found by node pointer. The words of
// the copies lie one after another in blocks of kBlockWords, which never
// move, and the index is an open table of copy numbers, so that a copy costs
// no allocation of its own: a run of a million keys makes tens of thousands
// of copies.
class NodeCopies {
public:
    static constexpr std::size_t kNone = SIZE_MAX;

    // The number of NODE's copy, or kNone.
    std::size_t find(int node) const {
        if (slots_.empty()) return kNone;
        for (std::size_t s = slot(node);; s = (s + 1) & (slots_.size() - 1)) {
            const std::size_t c = slots_[s];
            if (c == 0) return kNone;
            if (copies_[c - 1].node == node) return c - 1;
        }
    }
    // Room for a copy of the first HELD words of NODE, an instance of LEN
    // words (node not yet copied); its number.
    std::size_t add(int node, int len, int held) {
        if (2 * (copies_.size() + 1) > slots_.size()) grow();
        const auto n = static_cast<std::size_t>(held);
        if (blocks_used_ == 0 || last_used_ + n > kBlockWords) {
            if (blocks_used_ == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<int[]>(kBlockWords));
            ++blocks_used_;
            last_used_ = 0;
        }
        copies_.push_back(Copy{node, len, held, blocks_[blocks_used_ - 1].get() + last_used_, false});
        last_used_ += n;
        std::size_t s = slot(node);
        while (slots_[s] != 0) s = (s + 1) & (slots_.size() - 1);
        slots_[s] = copies_.size();
        return copies_.size() - 1;
    }
    int* words(std::size_t c) { return copies_[c].words; }
    int length(std::size_t c) const { return copies_[c].length; }
    int held(std::size_t c) const { return copies_[c].held; }
    int node(std::size_t c) const { return copies_[c].node; }
    bool changed(std::size_t c) const { return copies_[c].changed; }
    void mark(std::size_t c, bool changed) { copies_[c].changed = changed; }
    std::size_t size() const { return copies_.size(); }
    // Forgets the copies, keeping the memory for more.
    void clear() {
        copies_.clear();
        blocks_used_ = 0;
        std::fill(slots_.begin(), slots_.end(), 0);
    }
    // Forgets the copies and gives back the memory of a large run; one block
    // and a small table stay for the next run, which is most often small.
    void release() {
        blocks_.resize(std::min<std::size_t>(blocks_.size(), 1));
        if (slots_.size() > kKeptSlots) {
            slots_ = {};
            copies_ = {};
        }
        clear();
    }

private:
    struct Copy {
        int node;
        int length;      // of the instance
        int held;        // words copied, from the first
        int* words;      // in a block
        bool changed;
    };
    std::size_t slot(int node) const {
        // Fibonacci hashing: node pointers of one tree are often close together.
        const std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(node)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> (64 - std::countr_zero(slots_.size())));
    }
    void grow() {
        slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), 0);
        for (std::size_t c = 0; c < copies_.size(); ++c) {
            std::size_t s = slot(copies_[c].node);
            while (slots_[s] != 0) s = (s + 1) & (slots_.size() - 1);
            slots_[s] = c + 1;
        }
    }

    // Longer than any node (a node never exceeds one page).
    static constexpr std::size_t kBlockWords = 4 * kImageWords;
    static constexpr std::size_t kKeptSlots = 1024;
    std::vector<std::unique_ptr<int[]>> blocks_;
    std::size_t blocks_used_ = 0;
    std::size_t last_used_ = 0;  // words of the last block used
    std::vector<Copy> copies_;
    std::vector<std::size_t> slots_;  // copy number + 1; 0 for a free slot
};

// The run-wide search path and work images.
struct BtreePath {
    int depth = 0;
    std::array<Level, kMaxDepth> levels{};  // level 1 (the head) at [0]
    int keylen = 0;
    int nint = 0;
    int nreal = 0;
    std::array<int, kImageWords> image{};   // the node being worked on
    std::array<int, kImageWords> other{};   // a second node during a split
    std::array<int, kImageWords> separator{};  // key and tie carried up a level
    // Copies of the nodes read during one run of insertions (put_new_keys):
    // of each node's instance the words a node can use. Stores and list
    // links change the copy only and mark it; the marked copies are written
    // to their instances, whole, when the run ends (and between two of its
    // insertions once there are kMostCopies), so the instances end as the
    // insertions one by one would leave them.
    bool caching = false;
    NodeCopies cache;
    // In a run of insertions: the keys that bound the leaf the last descent
    // reached (every key K with LOWER <= K < UPPER descends to it, a missing
    // bound being open), so that the next key within them is put into that
    // leaf without a descent. Inner nodes change only by splits; after a
    // split of the leaf alone the finger moves to the half the key goes to,
    // after any other the insertion descends again. LEAF is the number of
    // the leaf's copy as last looked up (the copies are renumbered when they
    // are written and forgotten, so it is checked before use).
    struct Finger {
        bool valid = false;
        bool has_lower = false;
        bool has_upper = false;
        std::array<int, 4> lower{};
        std::array<int, 4> upper{};
        std::size_t leaf = NodeCopies::kNone;
    } finger;
};

// At namespace scope: every node access reaches it, without a guard's check.
BtreePath the_path;

// The copies a run of insertions holds at most before it writes them.
constexpr std::size_t kMostCopies = 4096;

BtreePath& path() { return the_path; }

// Changes that take an entry out of the node it lay in other than by its
// removal (splits, trees emptied), or make a node that may take the block
// of a node deleted (new trees; a split makes its nodes too).
std::uint64_t entry_moves = 0;

Level& level_at(int l) { return path().levels[static_cast<std::size_t>(l - 1)]; }

int leaf_entry_words() { return path().keylen + 1 + path().nint + path().nreal; }
int inner_entry_words() { return path().keylen + 2; }
int entry_words(const int* node) { return node[kLevel] == 1 ? leaf_entry_words() : inner_entry_words(); }
int node_words(int keylen, int nint, int nreal) { return (std::max(nint + nreal, 1) + keylen) * kMaxEntries + kNodeOverhead; }

// The words of an instance of LEN words that a node can use (its entries
// never reach further); the rest of the instance is neither read nor written.
int held_words(int LEN) { return std::min(LEN, node_words(path().keylen, path().nint, path().nreal)); }

// Entry i (from 1) of a node image.
int* entry(int* node, int i) { return node + kFirstEntry + (i - 1) * entry_words(node); }
const int* entry(const int* node, int i) { return node + kFirstEntry + (i - 1) * entry_words(node); }
int used_words(const int* node) { return kFirstEntry + node[kCount] * entry_words(node); }

[[noreturn]] void damaged(std::string_view routine) {
    FPGMSG(-1);
    SYSERR(routine);
}

// Whether the node WORDS (LEN words in the pool) passes load()'s checks
// against the tree's parameters.
bool sound_in_pool(const int* words, int LEN) {
    const BtreePath& p = path();
    return LEN >= kFirstEntry && LEN <= kImageWords && words[kKeyLength] == p.keylen && words[kIntegers] == p.nint &&
           words[kReals] == p.nreal && words[kCount] >= 0 && words[kCount] <= kMaxEntries && words[kLevel] >= 1 &&
           used_words(words) <= LEN;
}

// Stops the run, naming ROUTINE, unless the node passes load()'s checks.
void check_node(const int* words, int LEN, std::string_view routine) {
    if (!sound_in_pool(words, LEN)) damaged(routine);
}

// Reads node `node` into `image`; the tree's parameters come from the head
// (first == true) or must agree with it.
void load(int type, int node, int* image, std::string_view routine, bool first) {
    BtreePath& p = path();
    int LEN = 0;
    const std::size_t cached = p.caching ? p.cache.find(node) : NodeCopies::kNone;
    if (cached != NodeCopies::kNone) {
        LEN = p.cache.length(cached);
        std::copy_n(p.cache.words(cached), p.cache.held(cached), image);
    } else {
        int A = 0;
        BUFDAT(type, node, A, LEN);
        if (LEN < kFirstEntry || LEN > kImageWords) damaged(routine);
        // The head gives the tree's parameters, so it is read whole.
        const int held = first ? LEN : held_words(LEN);
        GEINAR(A, 0, LEN, std::span<int>(image, static_cast<std::size_t>(held)), held);
        if (p.caching) std::copy_n(image, held, p.cache.words(p.cache.add(node, LEN, held)));
    }
    if (first) {
        p.keylen = image[kKeyLength];
        p.nint = image[kIntegers];
        p.nreal = image[kReals];
        if (p.keylen < 1 || p.nint < 0 || p.nreal < 0) damaged(routine);
    }
    check_node(image, LEN, routine);
}

// The words of node NODE where they lie in the pool, checked as load()
// checks a node against the tree's parameters; good until the next fetch
// can move a page. AT, where given, is where a fetch just found them.
const int* node_in_pool(int type, int node, std::string_view routine, InPool at = {}) {
    if (at.words == nullptr) {
        int A = 0;
        BUFDAT(type, node, A, at.len);
        if (at.len < kFirstEntry || at.len > kImageWords) damaged(routine);
        at.words = &filsys::pool_word(A);
    }
    check_node(at.words, at.len, routine);
    return at.words;
}

// A descent's node: an inner node with entries is read where it lies in the
// pool (its child is taken before the next fetch can move a page), checked
// as load() checks a node; a leaf or an empty node is copied into IMAGE, its
// entries only, where the insertion or removal after the descent changes it.
// In a run of insertions the copies hold the nodes: load() reads them.
const int* descent_node(int type, int node, int* image, std::string_view routine, InPool at = {}) {
    if (path().caching) {
        load(type, node, image, routine, false);
        return image;
    }
    const int* words = node_in_pool(type, node, routine, at);
    if (words[kLevel] > 1 && words[kCount] > 0) return words;
    std::copy_n(words, used_words(words), image);
    return image;
}

// The number of NODE's copy in a run of insertions, read from its instance
// when there is none yet. Its words stay where they are until the run ends.
std::size_t copy_of(int type, int node, std::string_view routine) {
    BtreePath& p = path();
    const std::size_t cached = p.cache.find(node);
    if (cached != NodeCopies::kNone) return cached;
    int A = 0;
    int LEN = 0;
    BUFDAT(type, node, A, LEN);
    if (LEN < kFirstEntry || LEN > kImageWords) damaged(routine);
    const int held = held_words(LEN);
    const std::size_t copy = p.cache.add(node, LEN, held);
    GEINAR(A, 0, LEN, std::span<int>(p.cache.words(copy), static_cast<std::size_t>(held)), held);
    return copy;
}

void store(int type, int node, const int* image) {
    const int n = used_words(image);
    BtreePath& p = path();
    if (p.caching) {
        const std::size_t copy = copy_of(type, node, "PNWBTR");
        if (n <= p.cache.held(copy)) {
            std::copy_n(image, n, p.cache.words(copy));
            p.cache.mark(copy, true);
            return;
        }
    }
    int A = 0;
    int LEN = 0;
    BUFDAT(type, node, A, LEN);
    PUINAR(A, 0, LEN, std::span<const int>(image, static_cast<std::size_t>(n)), n);
}

// Writes the changed copies of a run of insertions to their instances.
void write_copies(int type) {
    NodeCopies& copies = path().cache;
    for (std::size_t c = 0; c < copies.size(); ++c) {
        if (!copies.changed(c)) continue;
        int A = 0;
        int LEN = 0;
        BUFDAT(type, copies.node(c), A, LEN);
        const int n = copies.held(c);
        PUINAR(A, 0, LEN, std::span<const int>(copies.words(c), static_cast<std::size_t>(n)), n);
        copies.mark(c, false);
    }
}

// -1, 0 or +1 as (KEY, TIE) sorts before, matches or sorts after the entry.
int compare(std::span<const int> key, int tie, const int* e) {
    const int keylen = path().keylen;
    for (int k = 0; k < keylen; ++k) {
        if (key[static_cast<std::size_t>(k)] != e[k]) return key[static_cast<std::size_t>(k)] < e[k] ? -1 : 1;
    }
    if (tie > 0) {
        const int other = e[keylen];
        return tie < other ? -1 : (tie > other ? 1 : 0);
    }
    if (tie == kAnyTie) return 0;
    return tie == kAfterKey ? 1 : -1;
}

// Takes the tree's parameters from the head and checks the caller's arrays
// against them (the value arrays only where the routine has them); where the
// head lies in the pool, for a descent that follows at once.
constexpr std::size_t kNoArray = static_cast<std::size_t>(-1);
InPool check_arrays(int type, int head, std::span<const int> key, std::string_view routine,
                    std::size_t nint = kNoArray, std::size_t nreal = kNoArray) {
    int A = 0;
    int LEN = 0;
    BUFDAT(type, head, A, LEN);
    int header[kFirstEntry] = {};
    if (LEN < kFirstEntry) damaged(routine);
    GEINAR(A, 0, LEN, header, kFirstEntry);
    BtreePath& p = path();
    p.keylen = header[kKeyLength];
    p.nint = header[kIntegers];
    p.nreal = header[kReals];
    if (p.keylen < 1 || p.nint < 0 || p.nreal < 0 || key.size() < static_cast<std::size_t>(p.keylen) || nint < static_cast<std::size_t>(p.nint) ||
        nreal < static_cast<std::size_t>(p.nreal)) {
        damaged(routine);
    }
    return {&filsys::pool_word(A), LEN};
}

// Chooses the entry of the node IMAGE for (KEY, TIE) as the
// descent does: HERE.pos is the last entry at or before it; in a leaf POS and
// FOUND tell where it is. False for an empty node (POS and FOUND 0).
bool search_node(const int* image, std::span<const int> key, int tie, Level& here, int& pos, int& found) {
    const int count = image[kCount];
    if (count == 0) {
        pos = 0;
        found = 0;
        return false;
    }
    const int search_tie = tie == kAnyTie ? kAfterKey : tie;
    // Entry i at base + (i - 1) * ew, as entry() has it.
    const int* base = image + kFirstEntry;
    const int ew = entry_words(image);
    int lo = 1;
    int hi = count + 1;
    // Keys put in rising order (the members of a set as a rule) go after the
    // last entry: one comparison with it places them, or narrows the search.
    if (count > 1) {
        if (compare(key, search_tie, base + (count - 1) * ew) < 0) {
            hi = count;
        } else {
            lo = count;
        }
    }
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (compare(key, search_tie, base + (mid - 1) * ew) < 0) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    here.pos = lo;
    if (image[kLevel] == 1) {
        const int order = compare(key, tie, base + (lo - 1) * ew);
        found = order == 0 ? 1 : 0;
        pos = order < 0 ? lo - 1 : lo;
    }
    return true;
}

// Narrows the finger to the child the inner node IMAGE gives at entry LO.
void narrow_finger(const int* image, int lo) {
    BtreePath& p = path();
    BtreePath::Finger& f = p.finger;
    const auto keylen = static_cast<std::size_t>(p.keylen);
    // Entry 1 is never compared: a child at 1 keeps the bound from above.
    if (lo >= 2) {
        std::copy_n(entry(image, lo), keylen, f.lower.begin());
        f.has_lower = true;
    }
    if (lo < image[kCount]) {
        std::copy_n(entry(image, lo + 1), keylen, f.upper.begin());
        f.has_upper = true;
    }
}

// The descent from the head to a leaf for (KEY, TIE). The path holds every
// node visited; the leaf's image stays in path().image. POS is the last entry
// at or before (KEY, TIE), 0 before all. HEAD_AT, where given, is where
// check_arrays just found the head, no fetch since.
void descend(int type, int head, std::span<const int> key, int tie, int& pos, int& found, std::string_view routine,
             InPool head_at = {}) {
    BtreePath& p = path();
    int* image = p.image.data();
    const bool finger = p.caching && static_cast<std::size_t>(p.keylen) <= p.finger.lower.size();
    p.finger.valid = false;
    p.finger.has_lower = false;
    p.finger.has_upper = false;
    p.depth = 0;
    int node = head;
    int level = 0;
    for (;;) {
        if (p.depth == kMaxDepth) damaged(routine);
        const int* words = descent_node(type, node, image, routine, p.depth == 0 ? head_at : InPool{});
        if (p.depth > 0 && words[kLevel] != level - 1) damaged(routine);
        level = words[kLevel];
        Level& here = p.levels[static_cast<std::size_t>(p.depth++)];
        here = {node, words[kCount], 0};
        if (!search_node(words, key, tie, here, pos, found)) {
            p.finger.valid = finger && level == 1;
            return;
        }
        if (level > 1) {
            if (finger) narrow_finger(words, here.pos);
            node = entry(words, here.pos)[p.keylen + 1];
            continue;
        }
        p.finger.valid = finger;
        return;
    }
}

// In a run of insertions: finds (KEY, TIE) in the leaf of the last descent
// when the key lies within the leaf's bounds, as a descent would; false when
// a descent is needed.
bool search_finger(std::span<const int> key, int tie, int& pos, int& found) {
    BtreePath& p = path();
    const BtreePath::Finger& f = p.finger;
    if (!f.valid) return false;
    const auto words = key.first(static_cast<std::size_t>(p.keylen));
    const auto below = [&](const std::array<int, 4>& bound) {
        return std::lexicographical_compare(words.begin(), words.end(), bound.begin(), bound.begin() + p.keylen);
    };
    if ((f.has_lower && below(f.lower)) || (f.has_upper && !below(f.upper))) return false;
    Level& here = level_at(p.depth);
    here.count = p.image[kCount];
    here.pos = 0;
    search_node(p.image.data(), key, tie, here, pos, found);
    return true;
}

// In a run of insertions of keys without values: puts the first keys of
// KEYS after the last entry of the finger's leaf, one after another, as long
// as each goes where a search from the finger would place it (it sorts after
// the leaf's last entry and lies within the leaf's bounds) and the leaf has
// room, as insert_checked would put them: tie 1, since no entry holds the
// key. Only the entries' words and the count change, in the image and in
// the leaf's copy, instead of a search and a store of the whole node for
// each key of a rising run. The number of keys put; 0, nothing changed,
// where the general way must put the first.
std::size_t append_in_finger(int type, std::span<const int> KEYS) {
    BtreePath& p = path();
    BtreePath::Finger& f = p.finger;
    if (!f.valid || p.nint != 0 || p.nreal != 0) return 0;
    int* leaf = p.image.data();
    const int first = leaf[kCount];
    if (first < 1 || first >= kMaxEntries) return 0;
    const auto keylen = static_cast<std::size_t>(p.keylen);
    const int ew = p.keylen + 1;
    const auto goes_last = [&](const int* key, int count) {
        const int* last = leaf + kFirstEntry + (count - 1) * ew;
        const auto below = [&](const int* bound) {
            return std::lexicographical_compare(key, key + keylen, bound, bound + keylen);
        };
        return std::lexicographical_compare(last, last + keylen, key, key + keylen) &&
               !(f.has_lower && below(f.lower.data())) && !(f.has_upper && !below(f.upper.data()));
    };
    if (KEYS.size() < keylen || !goes_last(KEYS.data(), first)) return 0;
    Level& here = level_at(p.depth);
    if (f.leaf >= p.cache.size() || p.cache.node(f.leaf) != here.node) f.leaf = copy_of(type, here.node, "PNWBTR");
    int* copy = p.cache.words(f.leaf);
    const int held = p.cache.held(f.leaf);
    std::size_t put = 0;
    int count = first;
    for (const int* key = KEYS.data(); count < kMaxEntries && kFirstEntry + (count + 1) * ew <= held;) {
        const int at = kFirstEntry + count * ew;
        // An entry is a few words: put one by one, not through a call.
        for (std::size_t k = 0; k < keylen; ++k) leaf[at + k] = copy[at + k] = key[k];
        leaf[at + ew - 1] = copy[at + ew - 1] = 1;
        ++count;
        ++put;
        key += keylen;
        if ((put + 1) * keylen > KEYS.size() || !goes_last(key, count)) break;
    }
    if (put == 0) return 0;
    leaf[kCount] = copy[kCount] = count;
    p.cache.mark(f.leaf, true);
    // The search for the last key would have left the leaf's level so.
    here.count = count - 1;
    here.pos = count - 1;
    return put;
}

// --- Splits ---------------------------------------------------------------------------------

// Nodes a split of the full leaf at the bottom of the path needs, or -1 when
// the head would have to grow past the path's depth.
int nodes_for_split() {
    const BtreePath& p = path();
    int needed = 0;
    for (int l = p.depth;; --l) {
        if (l == 1) {
            // The head's level is the depth of the tree; a split adds one.
            if (p.depth >= kMaxDepth) return -1;
            return needed + 2;
        }
        ++needed;
        // The parent gets one entry; reaching 22 it splits too.
        if (level_at(l - 1).count + 1 < kMaxEntries) return needed;
    }
}

// Finds the parent entry whose child is `node` (a split node at level l).
int parent_entry(int type, int l, int node, std::span<const int> key, int tie, bool unique) {
    BtreePath& p = path();
    int* parent = p.other.data();
    const char* routine = unique ? "PNWBTR" : "PUTBTR";
    load(type, level_at(l - 1).node, parent, routine, false);
    const int child_at = p.keylen + 1;
    if (unique) {
        // A binary search for the separator (the new node's first key and tie).
        const std::span<const int> sep(p.separator.data(), static_cast<std::size_t>(p.keylen));
        const int sep_tie = p.separator[static_cast<std::size_t>(p.keylen)];
        int lo = 1;
        int hi = parent[kCount] + 1;
        while (lo < hi - 1) {
            const int mid = (lo + hi) / 2;
            if (compare(sep, sep_tie, entry(parent, mid)) < 0) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        if (entry(parent, lo)[child_at] != node) damaged(routine);
        return lo;
    }
    int j = level_at(l - 1).pos;
    while (entry(parent, j)[child_at] != node) {
        if (j == 1 || compare(key, tie, entry(parent, j)) < 0) damaged(routine);
        --j;
    }
    return j;
}

// Puts NODE on the list of nodes after AFTER. In a run of insertions the
// copies take the words INSTWL would write; a list found damaged is left to
// INSTWL to report.
void link_after(int type, int after, int node) {
    BtreePath& p = path();
    if (p.caching) {
        NodeCopies& copies = p.cache;
        const std::size_t at_after = copy_of(type, after, "PNWBTR");
        const int following = copies.words(at_after)[kNext];
        const std::size_t at_following = following != NONE() ? copy_of(type, following, "PNWBTR") : NodeCopies::kNone;
        const std::size_t at_node = copy_of(type, node, "PNWBTR");
        if ((at_following == NodeCopies::kNone || copies.words(at_following)[kPrevious] == after) &&
            copies.words(at_node)[kPrevious] == NONE() && copies.words(at_node)[kNext] == NONE()) {
            copies.words(at_after)[kNext] = node;
            copies.mark(at_after, true);
            if (at_following != NodeCopies::kNone) {
                copies.words(at_following)[kPrevious] = node;
                copies.mark(at_following, true);
            }
            copies.words(at_node)[kPrevious] = after;
            copies.words(at_node)[kNext] = following;
            copies.mark(at_node, true);
            return;
        }
        write_copies(type);
        p.cache.clear();
    }
    INSTWL(type, kNext, kPrevious, after, node);
}

// Splits the node at level l of the path into two halves, using the new
// nodes in `fresh` (taken from the back); the parent splits in turn when it
// reaches 22 entries.
void split(int type, int head, int l, std::span<const int> key, int tie, bool unique, std::span<const int> fresh,
           int& used) {
    BtreePath& p = path();
    ++entry_moves;
    const char* routine = unique ? "PNWBTR" : "PUTBTR";
    int* node = p.image.data();
    int* right = p.other.data();
    const int at = level_at(l).node;
    // The search that found the leaf full left its image in place.
    if (l != p.depth) load(type, at, node, routine, false);
    const int n = node[kCount];
    const int h = (n + 1) / 2;
    const int ew = entry_words(node);
    const auto make = [&](int* image, int first, int count) {
        std::copy_n(node, kFirstEntry, image);
        image[kCount] = count;
        image[kPrevious] = NONE();
        image[kNext] = NONE();
        std::copy_n(entry(node, first), count * ew, image + kFirstEntry);
    };
    const auto take = [&]() { return fresh[static_cast<std::size_t>(used++)]; };
    const auto keep_separator = [&](const int* image) {
        std::copy_n(image + kFirstEntry, p.keylen + 1, p.separator.data());
    };

    if (l == 1) {
        const int left_node = take();
        const int right_node = take();
        make(right, 1, h);
        store(type, left_node, right);
        make(right, h + 1, n - h);
        store(type, right_node, right);
        keep_separator(right);
        link_after(type, head, left_node);
        link_after(type, left_node, right_node);
        // The head keeps its list links; it becomes an inner node of two entries.
        load(type, head, node, routine, false);
        node[kLevel] += 1;
        node[kCount] = 2;
        int* first = entry(node, 1);
        std::fill_n(first, p.keylen + 1, kUndefinedInteger);
        first[p.keylen + 1] = left_node;
        int* second = entry(node, 2);
        std::copy_n(p.separator.data(), p.keylen + 1, second);
        second[p.keylen + 1] = right_node;
        store(type, head, node);
        return;
    }

    const int right_node = take();
    make(right, h + 1, n - h);
    store(type, right_node, right);
    keep_separator(right);
    node[kCount] = h;
    store(type, at, node);
    link_after(type, head, right_node);

    const int j = parent_entry(type, l, at, key, tie, unique);
    int* parent = p.other.data();  // read by parent_entry
    const int count = parent[kCount];
    std::copy_backward(entry(parent, j + 1), entry(parent, count + 1), entry(parent, count + 2));
    int* added = entry(parent, j + 1);
    std::copy_n(p.separator.data(), p.keylen + 1, added);
    added[p.keylen + 1] = right_node;
    parent[kCount] = count + 1;
    store(type, level_at(l - 1).node, parent);
    level_at(l - 1).count = count + 1;
    if (count + 1 == kMaxEntries) split(type, head, l - 1, key, tie, unique, fresh, used);
}

// After a split of the finger's leaf alone (its parent took one entry and
// kept room), the finger for KEY as a descent would leave it: in the leaf's
// left half below the separator, in the new node RIGHT from the separator
// on. The levels above are unchanged but for the parent's count, which the
// split wrote to the path. The half is read again, as the descent would
// read it: the list links of the split may have changed the left half's
// copy after the image was taken.
void follow_split(int type, std::span<const int> key, int right) {
    BtreePath& p = path();
    BtreePath::Finger& f = p.finger;
    const auto keylen = static_cast<std::size_t>(p.keylen);
    const auto words = key.first(keylen);
    const int* sep = p.separator.data();
    Level& leaf = level_at(p.depth);
    if (std::lexicographical_compare(words.begin(), words.end(), sep, sep + keylen)) {
        std::copy_n(sep, keylen, f.upper.begin());
        f.has_upper = true;
    } else {
        leaf.node = right;
        level_at(p.depth - 1).pos += 1;
        std::copy_n(sep, keylen, f.lower.begin());
        f.has_lower = true;
    }
    load(type, leaf.node, p.image.data(), "PNWBTR", false);
    leaf.count = p.image[kCount];
    f.valid = true;
}

// Splits the full leaf at the bottom of the path, making every node the
// splits need first: a node that cannot be made leaves the tree unchanged.
int split_leaf(int type, int head, std::span<const int> key, int tie, bool unique) {
    // The split changes the leaf and its parents: the next insertion
    // descends, unless the finger follows the key into its half.
    const bool finger = path().finger.valid;
    path().finger.valid = false;
    const int needed = nodes_for_split();
    if (needed < 0) {
        FILMSG(-34);
        MSGUSE(2);
        return -12;
    }
    const BtreePath& p = path();
    const int words = node_words(p.keylen, p.nint, p.nreal);
    std::array<int, 2 * kMaxDepth> fresh{};
    for (int i = 0; i < needed; ++i) {
        int status = 0;
        fresh[static_cast<std::size_t>(i)] = NEWDAT(type, words, status);
        if (fresh[static_cast<std::size_t>(i)] == NONE()) {
            for (int k = 0; k < i; ++k) DELDAT(type, fresh[static_cast<std::size_t>(k)]);
            return -12;
        }
    }
    int used = 0;
    split(type, head, p.depth, key, tie, unique, std::span<const int>(fresh.data(), static_cast<std::size_t>(needed)), used);
    if (finger && needed == 1) follow_split(type, key, fresh[0]);
    return 0;
}

// Inserts one entry into a tree whose parameters check_arrays has taken.
int insert_checked(int type, int head, std::span<const int> key, std::span<const int> ivals,
                   std::span<const float> rvals, bool unique, int& inserted, InPool head_at = {}) {
    const char* routine = unique ? "PNWBTR" : "PUTBTR";
    inserted = 0;
    const int tie = unique ? kAnyTie : kAfterKey;
    BtreePath& p = path();
    int pos = 0;
    int found = 0;
    for (;;) {
        if (!unique || !search_finger(key, tie, pos, found)) descend(type, head, key, tie, pos, found, routine, head_at);
        if (unique && found != 0) return 0;
        if (level_at(p.depth).count < kMaxEntries) break;
        head_at = {};  // a split moves nodes
        const int status = split_leaf(type, head, key, tie, unique);
        if (status != 0) return status;
    }
    int* leaf = p.image.data();
    const int count = leaf[kCount];
    std::copy_backward(entry(leaf, pos + 1), entry(leaf, count + 1), entry(leaf, count + 2));
    int* added = entry(leaf, pos + 1);
    std::copy_n(key.begin(), p.keylen, added);
    int new_tie = 1;
    if (pos >= 1 && std::equal(key.begin(), key.begin() + p.keylen, entry(leaf, pos))) {
        const int before = entry(leaf, pos)[p.keylen];
        new_tie = before == INT_MAX ? before : before + 1;
    }
    added[p.keylen] = new_tie;
    std::copy_n(ivals.begin(), p.nint, added + p.keylen + 1);
    for (int r = 0; r < p.nreal; ++r) {
        added[p.keylen + 1 + p.nint + r] = std::bit_cast<int>(rvals[static_cast<std::size_t>(r)]);
    }
    leaf[kCount] = count + 1;
    store(type, level_at(p.depth).node, leaf);
    inserted = 1;
    return 0;
}

int insert(int type, int head, std::span<const int> key, std::span<const int> ivals, std::span<const float> rvals,
           bool unique, int& inserted) {
    inserted = 0;
    const InPool head_at = check_arrays(type, head, key, unique ? "PNWBTR" : "PUTBTR", ivals.size(), rvals.size());
    return insert_checked(type, head, key, ivals, rvals, unique, inserted, head_at);
}

// Takes entry POS out of the leaf WORDS at A (LEN words), which keeps an
// entry: the later entries move down in place.
void remove_at(int* words, int A, int LEN, int pos) {
    BtreePath& p = path();
    const int count = words[kCount] - 1;
    const int ew = leaf_entry_words();
    const int from = kFirstEntry + (pos - 1) * ew;
    const int n = (count + 1 - pos) * ew;
    std::copy(words + from + ew, words + from + ew + n, p.other.data());
    PUINVA(A, kCount, LEN, count);
    if (n > 0) PUINAR(A, from, LEN, std::span<const int>(p.other.data(), static_cast<std::size_t>(n)), n);
}

// Removes entry POS of the leaf WORDS at A (LEN words), found for (TIE,
// VALUE), where it stays in its leaf: not the leaf's first entry unless
// FIRST_ALLOWED (the leaf is the head), and the leaf keeps an entry. The
// later entries move down in place; the words written are those remove()
// would write (the words after the last entry keep what they held, as a
// store of the shortened node leaves them). False, nothing changed,
// otherwise.
bool remove_here(int* words, int A, int LEN, int pos, int found, int tie, int value, bool first_allowed) {
    BtreePath& p = path();
    const int count = words[kCount] - 1;
    if (found == 0 || p.nint < 1 || count == 0 || (pos == 1 && !first_allowed)) return false;
    const int* e = entry(words, pos);
    if (e[p.keylen] != tie || e[p.keylen + 1] != value) return false;
    remove_at(words, A, LEN, pos);
    return true;
}

// The descent of remove() worked in the pool without copying the nodes: each
// node is read where it lies, with load()'s checks, down to the leaf for
// (KEY, TIE): its words at A (LEN words), POS and FOUND as search_node gives
// them, and the path's depth. False where a node does not pass the checks or
// the path is too deep.
struct PoolLeaf {
    int* words = nullptr;
    int A = 0;
    int LEN = 0;
    int pos = 0;
    int found = 0;
    int depth = 0;
};
bool descend_in_pool(int type, int head, std::span<const int> key, int tie, PoolLeaf& leaf) {
    BtreePath& p = path();
    p.finger.valid = false;
    int node = head;
    int level = 0;
    int depth = 0;
    for (;;) {
        if (depth == kMaxDepth) return false;
        int A = 0;
        int LEN = 0;
        BUFDAT(type, node, A, LEN);
        if (LEN < kFirstEntry || LEN > kImageWords) return false;
        int* const words = &filsys::pool_word(A);
        if (!sound_in_pool(words, LEN)) return false;
        if (depth > 0 && words[kLevel] != level - 1) return false;
        level = words[kLevel];
        Level& here = p.levels[static_cast<std::size_t>(depth++)];
        here = {node, words[kCount], 0};
        int pos = 0;
        int found = 0;
        if (!search_node(words, key, tie, here, pos, found)) return false;
        if (level > 1) {
            node = entry(words, here.pos)[p.keylen + 1];
            continue;
        }
        leaf = {words, A, LEN, pos, found, depth};
        return true;
    }
}

// remove()'s usual case, worked in the pool without copying the nodes: the
// leaf, which keeps an entry other than its first or is the head, has its
// later entries moved down in place. False, nothing changed, where any node
// read does not pass load()'s checks or anything else is to be done:
// remove() then does it all.
bool remove_in_leaf(int type, int head, std::span<const int> key, int tie, int value) {
    BtreePath& p = path();
    if (p.caching || one_at_a_time()) return false;
    PoolLeaf leaf;
    if (!descend_in_pool(type, head, key, tie, leaf)) return false;
    if (!remove_here(leaf.words, leaf.A, leaf.LEN, leaf.pos, leaf.found, tie, value, leaf.depth == 1)) return false;
    p.depth = leaf.depth;
    return true;
}

// remove_in_leaf() without the descent, for an entry that lay in LEAF when
// the count of entry moves was MOVES: while no entry has left its node since
// but by its removal, it lies there still (entries are unique by key and
// tie) unless it was removed. A node emptied by removals is deleted, and its
// block is not taken by another node while the count stands: LEAF is a node
// of this tree where it is a live instance.
enum class InKnownLeaf { kRemoved, kNotKnown, kNotInPlace };
InKnownLeaf remove_in_known_leaf(int type, int head, int leaf, std::uint64_t moves, std::span<const int> key,
                                 int tie, int value) {
    BtreePath& p = path();
    if (p.caching || one_at_a_time() || moves != entry_moves || leaf == NONE() || !attached_live_instance(type, leaf))
        return InKnownLeaf::kNotKnown;
    p.finger.valid = false;
    int A = 0;
    int LEN = 0;
    BUFDAT(type, leaf, A, LEN);
    if (LEN < kFirstEntry || LEN > kImageWords) return InKnownLeaf::kNotKnown;
    int* const words = &filsys::pool_word(A);
    if (!sound_in_pool(words, LEN) || words[kLevel] != 1) return InKnownLeaf::kNotKnown;
    Level here{leaf, words[kCount], 0};
    int pos = 0;
    int found = 0;
    if (!search_node(words, key, tie, here, pos, found) || found == 0) return InKnownLeaf::kNotKnown;
    const int* e = entry(words, pos);
    if (p.nint < 1 || e[p.keylen] != tie || e[p.keylen + 1] != value) return InKnownLeaf::kNotKnown;
    // The entry is here: its removal changes more than this leaf where it is
    // the leaf's first (and the leaf not the head) or its last.
    if (words[kCount] == 1 || (pos == 1 && leaf != head)) return InKnownLeaf::kNotInPlace;
    remove_at(words, A, LEN, pos);
    return InKnownLeaf::kRemoved;
}

// Removes the entry matching (KEY, TIE); false when none matches, or when
// VALUE is given and the entry found does not hold tie TIE and first value
// *VALUE (then nothing changes).
bool remove(int type, int head, std::span<const int> key, int tie, std::string_view routine,
            const int* value = nullptr, const EntryPlace* place = nullptr) {
    check_arrays(type, head, key, routine);
    const InKnownLeaf known = value != nullptr && place != nullptr
                                  ? remove_in_known_leaf(type, head, place->leaf, place->moves, key, tie, *value)
                                  : InKnownLeaf::kNotKnown;
    if (known == InKnownLeaf::kRemoved) return true;
    if (known == InKnownLeaf::kNotKnown && value != nullptr && remove_in_leaf(type, head, key, tie, *value)) return true;
    BtreePath& p = path();
    int pos = 0;
    int found = 0;
    descend(type, head, key, tie, pos, found, routine);
    if (found == 0) return false;
    if (value != nullptr) {
        const int* e = entry(p.image.data(), pos);
        if (p.nint < 1 || e[p.keylen] != tie || e[p.keylen + 1] != *value) return false;
    }
    int* node = p.image.data();
    int l = p.depth;
    // The descent left the leaf's image in place.
    for (bool loaded = true;; loaded = false) {
        const int at = level_at(l).node;
        if (!loaded) load(type, at, node, routine, false);
        const int count = node[kCount] - 1;
        if (count == 0) {
            if (l == 1) {
                node[kLevel] = 1;
                node[kCount] = 0;
                store(type, head, node);
                return true;
            }
            REMTWL(type, kNext, kPrevious, at);
            DELDAT(type, at);
            --l;
            pos = level_at(l).pos;
            continue;
        }
        std::copy_n(entry(node, pos), p.keylen + 1, p.separator.data());
        std::copy(entry(node, pos + 1), entry(node, count + 2), entry(node, pos));
        node[kCount] = count;
        if (pos == 1 && node[kLevel] > 1) {
            // On the leftmost path entry 1 keeps the key it had; elsewhere the
            // new first entry's key goes up as the separator of this node, so
            // that every separator stays the first key of its subtree.
            bool leftmost = true;
            for (int up = 1; up < l; ++up) leftmost = leftmost && level_at(up).pos == 1;
            if (leftmost) std::copy_n(p.separator.data(), p.keylen + 1, entry(node, 1));
        }
        store(type, at, node);
        if (pos == 1 && l != 1) {
            std::copy_n(entry(node, 1), p.keylen + 1, p.separator.data());
            for (int up = l - 1; up >= 1; --up) {
                load(type, level_at(up).node, node, routine, false);
                std::copy_n(p.separator.data(), p.keylen + 1, entry(node, level_at(up).pos));
                store(type, level_at(up).node, node);
                if (level_at(up).pos != 1) break;
            }
        }
        return true;
    }
}

}  // namespace

// --- Making and filling ------------------------------------------------------------------------

int NEWBTR(int TYPE, int& HEAD, int KEYLEN, int NINT, int NREAL) {
    HEAD = NONE();
    const std::int64_t words =
        (std::max<std::int64_t>(std::int64_t{NINT} + NREAL, 1) + KEYLEN) * kMaxEntries + kNodeOverhead;
    if (KEYLEN < 1 || NINT < 0 || NREAL < 0 || words > kImageWords) {
        FILMSG(-14);
        MSGINT(TYPE);
        MSGINT(static_cast<int>(std::min<std::int64_t>(words, 99999999)));
        MSGUSE(2);
        return -14;
    }
    ++entry_moves;
    int status = 0;
    const int P = NEWDAT(TYPE, static_cast<int>(words), status);
    if (P == NONE()) return -12;
    int A = 0;
    int LEN = 0;
    BUFDAT(TYPE, P, A, LEN);
    const int header[kFirstEntry] = {1, 0, KEYLEN, NONE(), NONE(), NINT, NREAL};
    PUINAR(A, 0, LEN, header, kFirstEntry);
    HEAD = P;
    return 0;
}

int PUTBTR(int TYPE, int HEAD, std::span<const int> KEY, std::span<const int> IVALS, std::span<const float> RVALS) {
    int inserted = 0;
    return insert(TYPE, HEAD, KEY, IVALS, RVALS, false, inserted);
}

int PNWBTR(int TYPE, int HEAD, std::span<const int> KEY, std::span<const int> IVALS, std::span<const float> RVALS,
           int& INSERTED) {
    return insert(TYPE, HEAD, KEY, IVALS, RVALS, true, INSERTED);
}

int put_new_keys(int TYPE, int HEAD, std::span<const int> KEYS, int& INSERTED) {
    INSERTED = 0;
    if (KEYS.empty()) return 0;
    check_arrays(TYPE, HEAD, KEYS, "PNWBTR", 0, 0);
    BtreePath& p = path();
    const auto keylen = static_cast<std::size_t>(p.keylen);
    if (KEYS.size() % keylen != 0) damaged("PNWBTR");
    // The nodes change only through the insertions below until the run ends.
    struct Caching {
        int type;
        explicit Caching(int t) : type(t) {
            path().caching = true;
            path().finger = {};
        }
        ~Caching() {
            // A system error ends the run: the copies are not written then.
            if (std::uncaught_exceptions() == 0) write_copies(type);
            path().caching = false;
            path().finger = {};
            // Not clear(): that would keep (and blank at every later run) a
            // table and blocks sized for the largest run.
            path().cache.release();
        }
        Caching(const Caching&) = delete;
        Caching& operator=(const Caching&) = delete;
    } caching(TYPE);
    for (std::size_t at = 0; at < KEYS.size();) {
        // Between two insertions the copies may go to their instances at
        // any time: a node read again afterwards is read from its instance,
        // which holds what its copy held. Writing them after a bounded
        // number keeps the copies' memory small and reused, instead of new
        // memory for every node of a long run (a run of a million keys
        // makes about a hundred thousand nodes).
        if (p.cache.size() >= kMostCopies) {
            write_copies(TYPE);
            p.cache.clear();
        }
        if (const std::size_t put = append_in_finger(TYPE, KEYS.subspan(at)); put > 0) {
            INSERTED += static_cast<int>(put);
            at += put * keylen;
            continue;
        }
        int inserted = 0;
        const int status = insert_checked(TYPE, HEAD, KEYS.subspan(at, keylen), std::span<const int>(),
                                          std::span<const float>(), true, inserted);
        if (status != 0) return status;
        INSERTED += inserted;
        at += keylen;
    }
    return 0;
}

// --- Finding ---------------------------------------------------------------------------------------

void SRCBTR(int TYPE, int HEAD, std::span<const int> KEY, int TIE, int& NODE, int& ADDRESS, int& LENGTH, int& POS,
            int& FOUND) {
    const InPool head_at = check_arrays(TYPE, HEAD, KEY, "SRCBTR");
    descend(TYPE, HEAD, KEY, TIE, POS, FOUND, "SRCBTR", head_at);
    NODE = level_at(path().depth).node;
    BUFDAT(TYPE, NODE, ADDRESS, LENGTH);
}

void GVARDT(int TYPE, int HEAD, std::span<const int> KEY, int& TIE, std::span<int> IVALS, std::span<float> RVALS,
            int& FOUND) {
    const InPool head_at = check_arrays(TYPE, HEAD, KEY, "GVARDT", IVALS.size(), RVALS.size());
    if (TIE < 0) TIE = 0;
    int pos = 0;
    descend(TYPE, HEAD, KEY, TIE, pos, FOUND, "GVARDT", head_at);
    if (FOUND == 0) return;
    const BtreePath& p = path();
    const int* e = entry(path().image.data(), pos);
    TIE = e[p.keylen];
    std::copy_n(e + p.keylen + 1, p.nint, IVALS.begin());
    for (int r = 0; r < p.nreal; ++r) {
        RVALS[static_cast<std::size_t>(r)] = std::bit_cast<float>(e[p.keylen + 1 + p.nint + r]);
    }
}

namespace {

// Moves the search path's leaf position to the entry after it, through the
// levels above where the leaf has none after it; false at the end of the
// tree. The leaf of the new position is the last node read into the image.
bool step_path(int TYPE, std::string_view routine) {
    BtreePath& p = path();
    int* image = p.image.data();
    const int depth = p.depth;
    int l = depth;
    for (;;) {
        // Up to the lowest level that has an entry after its position.
        while (l >= 1 && level_at(l).pos + 1 > level_at(l).count) --l;
        if (l < 1) return false;
        level_at(l).pos += 1;
        if (l == depth) return true;
        // Down through first entries to a leaf.
        load(TYPE, level_at(l).node, image, routine, false);
        int child = entry(image, level_at(l).pos)[p.keylen + 1];
        bool empty = false;
        while (l < depth) {
            ++l;
            load(TYPE, child, image, routine, false);
            level_at(l) = {child, image[kCount], 1};
            if (image[kCount] == 0) {
                level_at(l).pos = 0;
                empty = true;
                break;
            }
            if (l < depth) child = entry(image, 1)[p.keylen + 1];
        }
        if (!empty) return true;
    }
}

}  // namespace

void NXTBTR(int TYPE, int HEAD, std::span<const int> KEY, int& TIE, std::span<int> NEXTKEY, int& FOUND) {
    const InPool head_at = check_arrays(TYPE, HEAD, KEY, "NXTBTR");
    BtreePath& p = path();
    if (NEXTKEY.size() < static_cast<std::size_t>(p.keylen)) damaged("NXTBTR");
    if (TIE < 0) TIE = 0;
    int pos = 0;
    descend(TYPE, HEAD, KEY, TIE, pos, FOUND, "NXTBTR", head_at);
    FOUND = 0;
    level_at(p.depth).pos = pos;
    if (!step_path(TYPE, "NXTBTR")) return;
    int* image = p.image.data();
    load(TYPE, level_at(p.depth).node, image, "NXTBTR", false);
    const int* e = entry(image, level_at(p.depth).pos);
    std::copy_n(e, p.keylen, NEXTKEY.begin());
    TIE = e[p.keylen];
    FOUND = 1;
}

void keys_after(int TYPE, int HEAD, std::span<const int> KEY, int MAX, std::vector<int>& KEYS) {
    KEYS.clear();
    check_arrays(TYPE, HEAD, KEY, "NXTBTR");
    BtreePath& p = path();
    const auto keylen = static_cast<std::size_t>(p.keylen);
    // Room for the keys asked for, taken once instead of the vector moving
    // to new memory some twenty times as a million members of a set come;
    // a larger number, as a damaged count of members would give, takes
    // room as the keys come.
    constexpr int kMostKeysAtOnce = 1 << 22;
    KEYS.reserve(static_cast<std::size_t>(std::clamp(MAX, 0, kMostKeysAtOnce)) * keylen);
    int pos = 0, found = 0;
    descend(TYPE, HEAD, KEY, kAnyTie, pos, found, "NXTBTR");
    level_at(p.depth).pos = pos;
    // The key last taken: entries of the same key after it are passed over,
    // as a step of NXTBTR after every entry of a key passes over them.
    std::vector<int> last(KEY.begin(), KEY.begin() + static_cast<std::ptrdiff_t>(keylen));
    int taken = 0;
    int* image = p.image.data();
    while (taken < MAX && step_path(TYPE, "NXTBTR")) {
        // The rest of this leaf at once, from the image the step left it in.
        Level& leaf = level_at(p.depth);
        const auto stride = static_cast<std::size_t>(leaf_entry_words());
        const int* e = entry(image, leaf.pos);
        if (keylen == 1) {
            // Keys of one word (a set's members): compared and kept as words.
            int& previous = last[0];
            for (; taken < MAX; ++leaf.pos, e += stride) {
                if (*e != previous) {
                    previous = *e;
                    KEYS.push_back(*e);
                    ++taken;
                }
                if (leaf.pos == leaf.count) break;
            }
            continue;
        }
        for (; taken < MAX; ++leaf.pos, e += stride) {
            if (!std::equal(e, e + keylen, last.begin())) {
                std::copy_n(e, keylen, last.begin());
                KEYS.insert(KEYS.end(), e, e + keylen);
                ++taken;
            }
            if (leaf.pos == leaf.count) break;
        }
    }
}

void entries_of(int TYPE, int HEAD, std::span<const int> KEY, std::vector<int>& TIES, std::vector<int>& VALUES) {
    TIES.clear();
    VALUES.clear();
    const InPool head_at = check_arrays(TYPE, HEAD, KEY, "GVARDT", 1, 0);
    BtreePath& p = path();
    if (p.nint < 1) damaged("GVARDT");
    const auto keylen = static_cast<std::size_t>(p.keylen);
    // A tie below every stored one: the descent stops before the key's first entry.
    constexpr int kBeforeKey = kAfterKey - 1;
    int pos = 0, found = 0;
    descend(TYPE, HEAD, KEY, kBeforeKey, pos, found, "GVARDT", head_at);
    level_at(p.depth).pos = pos;
    // Each step leaves the leaf of its position in the image.
    while (step_path(TYPE, "GVARDT")) {
        const int* e = entry(p.image.data(), level_at(p.depth).pos);
        if (!std::equal(e, e + keylen, KEY.begin())) return;
        TIES.push_back(e[keylen]);
        VALUES.push_back(e[keylen + 1]);
    }
}

// --- Removing ----------------------------------------------------------------------------------------

void RMSBTR(int TYPE, int HEAD, std::span<const int> KEY, int TIE, int& CHANGE) {
    CHANGE = remove(TYPE, HEAD, KEY, std::max(TIE, 0), "RMSBTR") ? -1 : 0;
}

void REMBTR(int TYPE, int HEAD, std::span<const int> KEY, int TIE) {
    static_cast<void>(remove(TYPE, HEAD, KEY, TIE, "REMBTR"));
}

bool remove_entry_holding(int TYPE, int HEAD, std::span<const int> KEY, int TIE, int VALUE, const EntryPlace* PLACE) {
    // The look-up comes first, as GVARDT's: a damaged tree is reported by that name.
    return TIE >= 0 && remove(TYPE, HEAD, KEY, TIE, "GVARDT", &VALUE, PLACE);
}

bool remove_first_holding(int TYPE, int HEAD, std::span<const int> KEY, int VALUE) {
    BtreePath& p = path();
    if (p.caching || one_at_a_time()) return false;
    // The look-up comes first, as entries_of's: a damaged head is reported by that name.
    check_arrays(TYPE, HEAD, KEY, "GVARDT", 1, 0);
    if (p.nint < 1) return false;
    PoolLeaf leaf;
    if (!descend_in_pool(TYPE, HEAD, KEY, kBeforeKey, leaf)) return false;
    // The leaf holds the last entry before KEY's first; KEY's entries follow
    // it here, or from the next leaf on (then the caller's way does it).
    const auto keylen = static_cast<std::size_t>(p.keylen);
    for (int q = leaf.pos + 1; q <= leaf.words[kCount]; ++q) {
        const int* e = entry(leaf.words, q);
        if (!std::equal(e, e + keylen, KEY.begin())) return false;
        if (e[keylen + 1] != VALUE) continue;
        if (!remove_here(leaf.words, leaf.A, leaf.LEN, q, 1, e[keylen], VALUE, leaf.depth == 1)) return false;
        p.depth = leaf.depth;
        return true;
    }
    return false;
}

std::uint64_t btree_entry_moves() { return entry_moves; }

void DELTRE(int TYPE, int HEAD) {
    ++entry_moves;
    BtreePath& p = path();
    int* image = p.image.data();
    load(TYPE, HEAD, image, "DELTRE", true);
    image[kLevel] = 1;
    image[kCount] = 0;
    store(TYPE, HEAD, image);
    for (int node = image[kNext]; node != NONE();) {
        const int next = node_in_pool(TYPE, node, "DELTRE")[kNext];
        REMTWL(TYPE, kNext, kPrevious, node);
        DELDAT(TYPE, node);
        node = next;
    }
}

void DELBTR(int TYPE, int HEAD) {
    DELTRE(TYPE, HEAD);
    DELDAT(TYPE, HEAD);
}

}  // namespace vantel
