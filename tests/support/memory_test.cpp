// Memory library: arena blocks and memory B-trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/memory.h"
#include "support/run_hooks.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

// Tests the word-addressed arena and the memory B-trees built on it. Both keep their state behind
// free functions, so a test starts from a reset arena and refers to blocks and trees by integer
// positions. The tree tests change a tree through the BTM calls, then read it back in two ways:
// entry by entry through the calls, and word by word through a raw view that also checks its
// structure. Allocation failures are injected by a countdown that stays in force until it is
// switched off. The last test drives random operations against an ordered map used as the
// reference.
constexpr int kUndef = kUndefinedInteger;

class MemoryTest : public ::testing::Test {
protected:
    // Block counts are compared with exact numbers, so a block left by an earlier test in the same
    // process would break them.
    void SetUp() override { memory_reset(); }
    void TearDown() override { memory_reset(); }
};

// ---------------------------------------------------------------------------
// Blocks

TEST_F(MemoryTest, BlocksAreDisjointNonZeroAndKeepTheirWords) {
    std::vector<std::pair<int, int>> blocks;
    for (int n : {1, 6, 100, 5000, 70000, 3}) {
        int ipos = 0;
        MEMALI(n, ipos);
        ASSERT_NE(ipos, 0);
        // The pattern mixes position and index, so a word overwritten through another block shows
        // up when the blocks are read back after all six have been filled.
        for (int k = 1; k <= n; ++k) memory_word(ipos + k) = ipos ^ k;
        blocks.emplace_back(ipos, n);
    }
    std::sort(blocks.begin(), blocks.end());
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        // A position names the word before its block: a block of 6 words at position 100 holds
        // words 101 to 106. The next position may therefore be 106 itself, which is why equality
        // is allowed.
        EXPECT_LE(blocks[b - 1].first + blocks[b - 1].second, blocks[b].first);
    }
    for (auto [ipos, n] : blocks) {
        std::span<std::int32_t> words = memory_block(ipos, n);
        for (int k = 1; k <= n; ++k) ASSERT_EQ(words[k - 1], ipos ^ k);
        // The span counts from 0 and word numbers from 1, so span index k - 1 and word ipos + k
        // must be the same storage, not a copy.
        EXPECT_EQ(&words[0], &memory_word(ipos + 1));
        EXPECT_EQ(&words[n - 1], &memory_word(ipos + n));
    }
    EXPECT_EQ(memory_block_count(), 6);
}

TEST_F(MemoryTest, FreedBlocksAreReusedAndNeighboursMerge) {
    int a = 0, b = 0, c = 0;
    MEMALI(100, a);
    MEMALI(100, b);
    MEMALI(100, c);
    // Kept because MEMFRI sets its argument to 0, after which the old position could no longer be
    // compared.
    const int first = a;
    MEMFRI(a);
    EXPECT_EQ(a, 0);
    MEMFRI(b);
    int d = 0;
    MEMALI(200, d);  // the two freed neighbours form one range again
    EXPECT_EQ(d, first);
    MEMFRR(d);
    MEMFRI(c);
    EXPECT_EQ(memory_block_count(), 0);
    int e = 0;
    // With nothing allocated, the whole range is free again, so even a small request must start at
    // the first position used.
    MEMALR(10, e);
    EXPECT_EQ(e, first);
    int none = 0;
    MEMFRI(none);  // position 0: nothing to free
    EXPECT_EQ(memory_block_count(), 1);
}

TEST_F(MemoryTest, BufferPoolSizedBlockIsOneContiguousSpan) {
    // 8,192 pages of 16,384 words: the largest pool the record file system takes.
    constexpr int kWords = 8192 * 16384;
    // A small neighbour is allocated before the pool. Its last word is expected to read 0 from
    // allocation on, so a pool write landing there would be noticed.
    int small = 0;
    MEMALI(50, small);
    int pool = 0;
    MEMALW(kWords, pool);
    ASSERT_NE(pool, 0);
    std::span<std::int32_t> words = memory_block(pool, kWords);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(kWords));
    // The step of 1023 samples nine pages, 0, 1023 and so on to 8184, spreading the writes over
    // the whole pool without filling it. Span index page * 16384 corresponds to word pool + page *
    // 16384 + 1.
    for (int page = 0; page < 8192; page += 1023) {
        words[static_cast<std::size_t>(page) * 16384] = page;
        EXPECT_EQ(memory_word(pool + page * 16384 + 1), page);
    }
    EXPECT_EQ(&memory_word(pool + kWords), &words[kWords - 1]);
    EXPECT_EQ(memory_word(small + 50), 0);  // untouched by the pool's words
    MEMFRI(pool);
    int again = 0;
    MEMALW(kWords, again);  // freed pool space comes back
    EXPECT_NE(again, 0);
    MEMFRI(again);
    MEMFRI(small);
}

TEST_F(MemoryTest, RequestsThatCannotBeMetReturnZero) {
    // Word numbers stop below 2^31 and the first 64 Ki are never used, so the
    // largest block possible has 2^31 - 2^16 words.
    for (int n : {0, -5, INT_MAX, INT_MAX - 65534}) {
        // The non-zero start value shows that a refused request writes 0 and does not just leave
        // the variable alone. The last size tried, INT_MAX - 65534 = 2147418113, is exactly one
        // word above the largest possible block.
        int ipos = 77;
        MEMALI(n, ipos);
        EXPECT_EQ(ipos, 0) << n;
    }
    EXPECT_EQ(memory_block_count(), 0);

    // The argument is the number of further allocations to grant: with 2, a and b succeed and c
    // fails. A value of -1 ends the injection.
    memory_fail_after(2);
    int a = 0, b = 0, c = 0;
    MEMALI(4, a);
    MEMALI(4, b);
    MEMALI(4, c);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_EQ(c, 0);
    memory_fail_after(-1);
    MEMALI(4, c);
    EXPECT_NE(c, 0);
}

TEST_F(MemoryTest, PositionsOutsideTheArenaStopTheRun) {
    int ipos = 0;
    MEMALI(10, ipos);
    // MEMFRI zeroes the variable it is given, and freeing position 0 does nothing, so the second
    // free needs a copy of the old position to be an error at all.
    int stale = ipos;
    MEMFRI(ipos);
    EXPECT_THROW(MEMFRI(stale), RunStop);  // freed twice
    int inside = 0;
    MEMALI(10, inside);
    int middle = inside + 3;
    EXPECT_THROW(MEMFRI(middle), RunStop);  // not the start of a block
    EXPECT_THROW(memory_word(0), RunStop);
    EXPECT_THROW(memory_word(-4), RunStop);
    EXPECT_THROW(memory_word(INT_MAX), RunStop);
    // The block has 10 words, so asking for 11 goes one past its end. The next call starts two
    // words in and asks for 8, ending exactly on the last word, which is allowed.
    EXPECT_THROW(memory_block(inside, 11), RunStop);
    EXPECT_NO_THROW(memory_block(inside + 2, 8));
}

TEST_F(MemoryTest, IdentificationTexts) {
    // Filling with question marks shows that each text is overwritten to its full length, blanks
    // included.
    std::string name(10, '?'), title(100, '?'), version(10, '?'), text4(10, '?'), text5(50, '?'),
        date(11, '?');
    MEMIDT(name, title, version, text4, text5, date);
    EXPECT_EQ(name, "MEMLIB    ");
    EXPECT_EQ(title, std::string(100, ' '));
    EXPECT_EQ(version, "2.1-03    ");
    EXPECT_EQ(text4, std::string(10, ' '));
    EXPECT_EQ(text5, std::string(50, ' '));
    EXPECT_EQ(date, "10-FEB-2004");
}


// ---------------------------------------------------------------------------
// Memory B-trees

// Reads a tree's words directly: control block, nodes and entries.
struct TreeView {
    // Position of the control block. Its words 1 and 2 link the ring of nodes backwards and
    // forwards, and words 3 to 5 hold the key length, the data length and the root's position. A
    // node has the same two links, then its level and entry count, and its entries start at word
    // 5.
    int tree;
    int nkey() const { return memory_word(tree + 3); }
    int ndata() const { return memory_word(tree + 4); }
    int root() const { return memory_word(tree + 5); }
    static int level(int node) { return memory_word(node + 3); }
    static int count(int node) { return memory_word(node + 4); }
    // A leaf entry is key, sequence word and data; an entry of a higher node is key, sequence word
    // and child position. With 2 key and 3 data words that makes 6 words in a leaf and 4 above it.
    int entry_words(int node) const { return level(node) == 1 ? nkey() + 1 + ndata() : nkey() + 2; }
    // Word K (from 1) of entry I of NODE.
    int word(int node, int i, int k) const { return memory_word(node + 4 + (i - 1) * entry_words(node) + k); }
    int child(int node, int i) const { return word(node, i, nkey() + 2); }
};

using Entry = std::vector<int>;  // key words, sequence word, data words

// Walks the tree, checks its invariants (levels, counts, exact separators,
// order, node ring, no stray blocks) and returns its leaf entries in order.
std::vector<Entry> checked_entries(int tree) {
    // The caller must hold no other blocks, because the final count allows only this tree's nodes
    // and its control block. Failed expectations are recorded without ending the walk.
    const TreeView v{tree};
    const int nkey = v.nkey();
    std::vector<Entry> out;
    std::set<int> nodes;
    // Returns the first (key, sequence) of the subtree.
    auto walk = [&](auto& self, int node, int expected_level, bool is_root) -> Entry {
        // The set catches a node with two parents and is later compared with the ring and the
        // block count, so a node that is linked but unreachable, or allocated but unlinked, is
        // found too.
        EXPECT_TRUE(nodes.insert(node).second) << "node reached twice";
        const int level = TreeView::level(node);
        const int count = TreeView::count(node);
        // The root is passed level 0, meaning any level is accepted. Each child must then be
        // exactly one level lower, which puts every leaf at the same depth.
        if (expected_level > 0) {
            EXPECT_EQ(level, expected_level);
        }
        EXPECT_GE(level, 1);
        EXPECT_LE(count, level == 1 ? 22 : 21);
        if (!is_root) {
            EXPECT_GE(count, 1);
        }
        if (count == 0) {
            EXPECT_EQ(level, 1) << "an empty root is a leaf";
            return {};
        }
        Entry first;
        for (int i = 1; i <= count; ++i) {
            if (level == 1) {
                Entry e;
                for (int k = 1; k <= nkey + 1 + v.ndata(); ++k) e.push_back(v.word(node, i, k));
                out.push_back(e);
                // Only key and sequence word are kept, since separators carry no data words.
                if (i == 1) first.assign(e.begin(), e.begin() + nkey + 1);
            } else {
                Entry below = self(self, v.child(node, i), level - 1, false);
                if (i == 1) first = below;
                Entry sep;
                for (int k = 1; k <= nkey + 1; ++k) sep.push_back(v.word(node, i, k));
                // The first separator is not compared: a root split leaves undefined markers there
                // rather than the real first key. Later separators must equal the first entry
                // below them exactly, even after deletions.
                if (i > 1) {
                    EXPECT_EQ(sep, below) << "separator differs from the first entry below it";
                }
            }
        }
        return first;
    };
    walk(walk, v.root(), 0, true);
    for (std::size_t i = 1; i < out.size(); ++i) {
        // Vectors compare word by word as signed integers, key first and sequence word last. The
        // strict comparison also rules out two entries with the same key and sequence word.
        const Entry a(out[i - 1].begin(), out[i - 1].begin() + nkey + 1);
        const Entry b(out[i].begin(), out[i].begin() + nkey + 1);
        EXPECT_LT(a, b) << "entries out of order at " << i;
    }
    // The ring passes through the control block and every node once.
    std::set<int> ring;
    int prev = tree;
    for (int node = memory_word(tree + 2); node != tree; node = memory_word(node + 2)) {
        EXPECT_EQ(memory_word(node + 1), prev);
        EXPECT_TRUE(ring.insert(node).second);
        prev = node;
        if (ring.size() > nodes.size()) break;
    }
    EXPECT_EQ(memory_word(tree + 1), prev);
    EXPECT_EQ(ring, nodes);
    EXPECT_EQ(memory_block_count(), static_cast<int>(nodes.size()) + 1);
    return out;
}

// Every entry by BTMFST and BTMNXT.
std::vector<Entry> visited_entries(int tree, int nkey, int ndata) {
    std::vector<Entry> out;
    // BTMNXT reads key and sequence word as the current place and overwrites them with the next
    // one, so the same variables carry the walk along. The cap on the result ends a walk that
    // never reports its end.
    std::vector<int> key(nkey), data(ndata);
    int seq = 0, found = 0;
    BTMFST(tree, key, seq, data, found);
    while (found == 1) {
        Entry e(key);
        e.push_back(seq);
        e.insert(e.end(), data.begin(), data.end());
        out.push_back(e);
        if (out.size() > 100000) break;
        BTMNXT(tree, key, seq, data, found);
    }
    return out;
}

int insert(int tree, std::vector<int> key, std::vector<int> data) {
    // The result is 1 for an inserted entry, 0 for a key refused by a unique tree and -1 when
    // memory ran out. Starting from -9 reveals a call that sets nothing.
    int iins = -9;
    BTMINS(tree, key, data, iins);
    return iins;
}

TEST_F(MemoryTest, TwentyThreeInsertionsSplitTheRootOnce) {
    // The 23rd key goes to the leaf where it belongs: the second for a key
    // above all others, the first for one below all others.
    struct Case {
        int last_key;
        int first_leaf;
        int second_leaf;
    };
    for (Case c : {Case{100, 11, 12}, Case{-100, 12, 11}}) {
        memory_reset();
        int tree = 0;
        ASSERT_EQ(BTMNEW(tree, 1, 1, 0, 0), 0);
        // Keys 1 to 22 fill the leaf. Either way the split leaves 1 to 11 on the left and 12 to 22
        // on the right: key 100 then makes 11 and 12 entries, key -100 makes 12 and 11, and the
        // separator is key 12 both times.
        for (int k = 1; k <= 22; ++k) ASSERT_EQ(insert(tree, {k}, {10 * k}), 1);
        const TreeView v{tree};
        const int root = v.root();
        EXPECT_EQ(TreeView::level(root), 1);
        EXPECT_EQ(TreeView::count(root), 22);
        ASSERT_EQ(insert(tree, {c.last_key}, {0}), 1);
        EXPECT_EQ(v.root(), root) << "the root never moves";
        EXPECT_EQ(TreeView::level(root), 2);
        ASSERT_EQ(TreeView::count(root), 2);
        EXPECT_EQ(v.word(root, 1, 1), kUndef);
        EXPECT_EQ(v.word(root, 1, 2), kUndef);
        const int left = v.child(root, 1);
        const int right = v.child(root, 2);
        EXPECT_EQ(TreeView::count(left), c.first_leaf);
        EXPECT_EQ(TreeView::count(right), c.second_leaf);
        EXPECT_EQ(v.word(root, 2, 1), v.word(right, 1, 1));
        EXPECT_EQ(v.word(root, 2, 2), 1);
        EXPECT_EQ(checked_entries(tree).size(), 23u);
        // Control block, root and two leaves. The root keeps its position, so its old entries must
        // have moved into two new nodes.
        EXPECT_EQ(memory_block_count(), 4);
    }
}

TEST_F(MemoryTest, EqualKeysKeepInsertionOrderBySequenceWord) {
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 2, 1, 0, 0), 0);
    for (int d : {7, 8, 9}) EXPECT_EQ(insert(tree, {4, -1}, {d}), 1);
    EXPECT_EQ(insert(tree, {4, 0}, {1}), 1);
    EXPECT_EQ(insert(tree, {3, 99}, {2}), 1);
    struct Case {
        int selector;
        int found;
        int seq;
        int data;
    };
    // Selector 0 (and a negative one, taken as 0) gives the last entry with the key.
    for (Case c : {Case{0, 1, 3, 9}, Case{2, 1, 2, 8}, Case{1, 1, 1, 7}, Case{-1, 1, 3, 9},
                   Case{-2, 1, 3, 9}, Case{4, 0, 4, -5}}) {
        std::vector<int> data{-5};
        // One variable goes in as the selector and comes back as the sequence word found. When
        // nothing matches, as for selector 4, it and the data keep their values.
        int data1 = c.selector;
        int found = -9;
        BTMGET(tree, std::vector<int>{4, -1}, data1, data, found);
        EXPECT_EQ(found, c.found) << c.selector;
        EXPECT_EQ(data1, c.seq) << c.selector;
        EXPECT_EQ(data[0], c.data) << c.selector;
    }
    const std::vector<Entry> expected{{3, 99, 1, 2}, {4, -1, 1, 7}, {4, -1, 2, 8}, {4, -1, 3, 9}, {4, 0, 1, 1}};
    EXPECT_EQ(visited_entries(tree, 2, 1), expected);
    EXPECT_EQ(checked_entries(tree), expected);
    // Deleting the middle one and inserting again continues after the last.
    EXPECT_EQ(BTMDEL(tree, std::vector<int>{4, -1}, 2), 0);
    // The new sequence word is one above the last entry's, 3 + 1 = 4. The gap left at 2 is not
    // filled, so insertion order is preserved.
    EXPECT_EQ(insert(tree, {4, -1}, {10}), 1);
    const std::vector<Entry> after{{3, 99, 1, 2}, {4, -1, 1, 7}, {4, -1, 3, 9}, {4, -1, 4, 10}, {4, 0, 1, 1}};
    EXPECT_EQ(visited_entries(tree, 2, 1), after);
}

TEST_F(MemoryTest, NextEntryAfterKeyAndSelector) {
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 1, 0, 0, 0), 0);
    for (int k : {5, 5, 5, 9}) insert(tree, {k}, {});
    struct Case {
        int key;
        int selector;
        int found;
        int next_key;
        int next_seq;
    };
    for (Case c : {Case{5, 0, 1, 9, 1}, Case{5, -2, 1, 9, 1}, Case{5, 1, 1, 5, 2}, Case{5, 2, 1, 5, 3},
                   Case{4, 0, 1, 5, 1}, Case{4, 7, 1, 5, 1}, Case{6, 0, 1, 9, 1}, Case{9, 0, 0, 9, 0},
                   Case{INT_MIN, 0, 1, 5, 1}}) {
        // The key need not exist. Key 4 with selector 7 leads to the first entry of key 5, while
        // key 5 with selector 0 skips all three entries of 5 and leads to 9. At the end of the
        // tree the key stays as given.
        std::vector<int> key{c.key};
        std::vector<int> none;
        int data1 = c.selector;
        int found = -9;
        BTMNXT(tree, key, data1, none, found);
        EXPECT_EQ(found, c.found) << c.key << "/" << c.selector;
        EXPECT_EQ(key[0], c.next_key) << c.key << "/" << c.selector;
        if (c.found == 1) {
            EXPECT_EQ(data1, c.next_seq) << c.key << "/" << c.selector;
        }
    }
}

TEST_F(MemoryTest, UniqueTreeRefusesAKeyItHolds) {
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 1, 2, 1, 0), 0);
    EXPECT_EQ(insert(tree, {42}, {1, 2}), 1);
    // The refused insertion must also leave the stored data alone, so the lookup below still
    // expects 1 and 2.
    EXPECT_EQ(insert(tree, {42}, {3, 4}), 0);
    std::vector<int> data(2);
    int data1 = 0, found = 0;
    BTMGET(tree, std::vector<int>{42}, data1, data, found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(data1, 1);
    EXPECT_EQ(data, (std::vector<int>{1, 2}));
    EXPECT_EQ(checked_entries(tree).size(), 1u);
}

TEST_F(MemoryTest, SignedOrderIncludingTheExtremeKeys) {
    // Keys at and below the undefined marker are real keys and are visited too.
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 1, 0, 1, 0), 0);
    for (int k : {3, -5, INT_MAX, kUndef, INT_MIN, 0}) insert(tree, {k}, {});
    std::vector<int> keys;
    for (const Entry& e : visited_entries(tree, 1, 0)) keys.push_back(e[0]);
    // The order is plain signed order, so the undefined marker sorts as an ordinary number between
    // INT_MIN and -5.
    EXPECT_EQ(keys, (std::vector<int>{INT_MIN, kUndef, -5, 0, 3, INT_MAX}));
}

TEST_F(MemoryTest, EmptyTreeAndFreeing) {
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 2, 1, 0, 0), 0);
    // Even an empty tree owns two blocks: its control block and a root leaf with no entries.
    EXPECT_EQ(memory_block_count(), 2);
    std::vector<int> key{8, 8}, data{8};
    int data1 = 8, found = 8;
    BTMFST(tree, key, data1, data, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(key, (std::vector<int>{kUndef, kUndef}));
    EXPECT_EQ(data1, 0);
    EXPECT_EQ(data[0], 8);

    // The second key word is k itself, so all 300 keys differ, and deleting with selector 0 below
    // removes exactly the intended entry.
    for (int k = 0; k < 300; ++k) insert(tree, {k % 17, k}, {k});
    EXPECT_GT(memory_block_count(), 10);
    for (int k = 0; k < 300; ++k) ASSERT_EQ(BTMDEL(tree, std::vector<int>{k % 17, k}, 0), 0) << k;
    const TreeView v{tree};
    EXPECT_EQ(TreeView::level(v.root()), 1);
    EXPECT_EQ(TreeView::count(v.root()), 0);
    EXPECT_TRUE(checked_entries(tree).empty());
    EXPECT_EQ(memory_block_count(), 2);
    BTMFRE(tree);
    EXPECT_EQ(tree, 0);
    EXPECT_EQ(memory_block_count(), 0);
    BTMFRE(tree);  // no tree: nothing happens
    EXPECT_EQ(tree, 0);
}

TEST_F(MemoryTest, FreeingAFullTreeGivesEveryBlockBack) {
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 1, 1, 0, 0), 0);
    // 7919 and 1000 share no factor, so the first 1000 steps produce every key from 0 to 999 once
    // and the next 1000 repeat them. Each key ends up with two entries.
    for (int k = 0; k < 2000; ++k) insert(tree, {(k * 7919) % 1000}, {k});
    checked_entries(tree);
    BTMFRE(tree);
    EXPECT_EQ(tree, 0);
    EXPECT_EQ(memory_block_count(), 0);
}

TEST_F(MemoryTest, DeletingAMissingEntryChangesNothing) {
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 1, 1, 0, 0), 0);
    EXPECT_EQ(BTMDEL(tree, std::vector<int>{1}, 0), BTREE_NO_ENTRY);  // empty tree
    for (int k = 0; k < 100; ++k) insert(tree, {2 * k}, {k});
    const std::vector<Entry> before = checked_entries(tree);
    // The cases are a gap between keys, an existing key without a second entry, a key below the
    // smallest and a key above the largest, 198.
    for (auto [key, selector] : {std::pair{3, 0}, std::pair{4, 2}, std::pair{-1, 0}, std::pair{999, 0}}) {
        EXPECT_EQ(BTMDEL(tree, std::vector<int>{key}, selector), BTREE_NO_ENTRY) << key;
    }
    EXPECT_EQ(checked_entries(tree), before);
}

TEST_F(MemoryTest, NewTreeWithoutMemoryLeavesTheHeaderWord) {
    for (int granted : {0, 1}) {  // no control block; control block but no root
        memory_reset();
        int tree = 12345;
        memory_fail_after(granted);
        EXPECT_EQ(BTMNEW(tree, 1, 1, 0, 0), MEMORY_NOT_AVAILABLE);
        EXPECT_EQ(tree, 12345);
        // When only the control block was granted, it must be given back as well.
        EXPECT_EQ(memory_block_count(), 0);
    }
    int tree = 0;
    // A tree needs at least one key word and no negative data length. The last case is a key so
    // long that a node of 22 entries could not be counted in an int.
    for (auto [nkey, ndata] : {std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, -1}, std::pair{INT_MAX / 2, 1}}) {
        EXPECT_EQ(BTMNEW(tree, nkey, ndata, 0, 0), BTREE_BAD_LAYOUT) << nkey << "/" << ndata;
        EXPECT_EQ(tree, 0);
    }
}

TEST_F(MemoryTest, SplitWithoutMemoryLeavesTheTreeUnchanged) {
    // A full root leaf needs two new nodes; a full leaf under a root of 21
    // entries needs a node for itself and two for the root's split.
    struct Case {
        // Zero stands for growing the tree until both the root and its last leaf are full.
        int entries;
        int granted;
    };
    for (Case c : {Case{22, 0}, Case{22, 1}, Case{0, 0}, Case{0, 1}, Case{0, 2}}) {
        memory_reset();
        int tree = 0;
        ASSERT_EQ(BTMNEW(tree, 1, 1, 0, 0), 0);
        int key = 0;
        if (c.entries > 0) {
            for (; key < c.entries; ++key) insert(tree, {key}, {key});
        } else {
            // Ascending keys leave every left leaf at 11 and fill the last one;
            // stop when the root holds 21 entries and its last leaf 22.
            const TreeView v{tree};
            for (;; ++key) {
                const int root = v.root();
                // The order of the conditions matters: entry 21 of the root is a valid child only
                // once the root is at level 2 and holds 21 entries. The loop stops with 20 leaves
                // of 11 and one of 22, which is 242 entries.
                if (TreeView::level(root) == 2 && TreeView::count(root) == 21 &&
                    TreeView::count(v.child(root, 21)) == 22) {
                    break;
                }
                ASSERT_EQ(insert(tree, {key}, {key}), 1);
            }
        }
        const std::vector<Entry> before = checked_entries(tree);
        const int blocks = memory_block_count();
        memory_fail_after(c.granted);
        EXPECT_EQ(insert(tree, {key}, {key}), -1);
        // With a partial grant, nodes already obtained for the split must be returned before the
        // call reports failure.
        EXPECT_EQ(memory_block_count(), blocks);
        EXPECT_EQ(checked_entries(tree), before);
        memory_fail_after(-1);
        EXPECT_EQ(insert(tree, {key}, {key}), 1);
        EXPECT_EQ(checked_entries(tree).size(), before.size() + 1);
    }
}

TEST_F(MemoryTest, MisuseStopsTheRun) {
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 2, 1, 0, 0), 0);
    int iins = 0;
    std::vector<int> data(1);
    EXPECT_THROW(BTMINS(0, std::vector<int>{1, 2}, data, iins), RunStop);
    EXPECT_THROW(BTMINS(tree + 1, std::vector<int>{1, 2}, data, iins), RunStop);
    EXPECT_THROW(BTMINS(tree, std::vector<int>{1}, data, iins), RunStop);  // key shorter than NKEY
    EXPECT_THROW(BTMINS(tree, std::vector<int>{1, 2}, std::vector<int>{}, iins), RunStop);
    // BTMFRE sets the header word to 0, so a copy is needed to try a tree that no longer exists.
    int freed = tree;
    BTMFRE(tree);
    int data1 = 0, found = 0;
    EXPECT_THROW(BTMGET(freed, std::vector<int>{1, 2}, data1, data, found), RunStop);
}

// Randomised operations against an ordered map, with the tree's invariants
// checked as it grows to three levels and shrinks again. Memory failures are
// injected into some insertions: they must leave the tree as it was.
TEST_F(MemoryTest, RandomOperationsAgreeWithAnOrderedMap) {
    struct Layout {
        int nkey;
        int ndata;
        int unique;
        int spread;  // first key word drawn from -spread..spread
    };
    // The first layout draws from few keys and allows duplicates, giving long runs of equal keys.
    // The other two are unique trees with wider spreads.
    for (Layout layout : {Layout{2, 3, 0, 20}, Layout{1, 0, 1, 600}, Layout{3, 1, 1, 100}}) {
        memory_reset();
        SCOPED_TRACE(testing::Message() << "nkey " << layout.nkey << " ndata " << layout.ndata << " unique "
                                        << layout.unique);
        // A fixed seed repeats the same operations on each run. Taking remainders also avoids the
        // library distributions, whose results may differ between implementations.
        std::mt19937 rng(20240611u + static_cast<unsigned>(layout.nkey));
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto random_key = [&] {
            std::vector<int> key(layout.nkey);
            const int roll = pick(50);
            // Three rolls in 50 give the extreme keys and the undefined marker. Otherwise the
            // value is shifted to be symmetric: a spread of 20 draws 0 to 40 and subtracts 20.
            key[0] = roll == 0 ? INT_MIN : roll == 1 ? kUndef : roll == 2 ? INT_MAX
                                                              : pick(2 * layout.spread + 1) - layout.spread;
            for (int k = 1; k < layout.nkey; ++k) key[k] = pick(5) - 2;
            return key;
        };
        // (key, sequence word) -> data
        std::map<std::pair<std::vector<int>, int>, std::vector<int>> oracle;
        auto last_with = [&](const std::vector<int>& key) {
            // INT_MAX as sequence word places the bound just after the last entry with this key,
            // so the entry before it is the answer if its key matches. The test for begin must
            // come first, as nothing precedes it.
            auto it = oracle.upper_bound({key, INT_MAX});
            if (it == oracle.begin() || std::prev(it)->first.first != key) return oracle.end();
            return std::prev(it);
        };
        // The entry a selector names: 0 the last with the key, s > 0 the one with sequence word s.
        auto named = [&](const std::vector<int>& key, int selector) {
            return selector <= 0 ? last_with(key) : oracle.find({key, selector});
        };
        auto expected_entries = [&] {
            std::vector<Entry> out;
            for (const auto& [ks, data] : oracle) {
                Entry e(ks.first);
                e.push_back(ks.second);
                e.insert(e.end(), data.begin(), data.end());
                out.push_back(e);
            }
            return out;
        };

        int tree = 0;
        ASSERT_EQ(BTMNEW(tree, layout.nkey, layout.ndata, layout.unique, 0), 0);
        int deepest = 0;
        int failed_splits = 0;
        constexpr int kOps = 3000;
        for (int op = 0; op < kOps; ++op) {
            // The first 1650 of 3000 operations insert in 60 % of cases and delete in 15 %. After
            // that it is 25 % and 50 %, so the tree shrinks.
            const bool growing = op < kOps * 11 / 20;
            const int roll = pick(100);
            std::vector<int> key = random_key();
            if (roll < (growing ? 60 : 25)) {
                std::vector<int> data(layout.ndata);
                for (int& d : data) d = static_cast<int>(rng());
                const bool starve = pick(25) == 0;
                if (starve) memory_fail_after(pick(3));
                int iins = -9;
                BTMINS(tree, key, data, iins);
                // Switched off at once, since a countdown not used up here would otherwise fail a
                // later insertion that expects memory.
                memory_fail_after(-1);
                auto last = last_with(key);
                if (iins == -1) {
                    ASSERT_TRUE(starve);
                    ++failed_splits;
                    ASSERT_EQ(checked_entries(tree), expected_entries()) << "failed split changed the tree";
                } else if (layout.unique && last != oracle.end()) {
                    ASSERT_EQ(iins, 0);
                } else {
                    ASSERT_EQ(iins, 1);
                    // The sequence word follows the last entry still present, so a number becomes
                    // free again when the last entry with a key is deleted.
                    oracle[{key, last == oracle.end() ? 1 : last->first.second + 1}] = data;
                }
            } else if (roll < 75) {
                // Delete: mostly an entry that exists, sometimes one that does not.
                int selector = 0;
                if (!oracle.empty() && pick(4) != 0) {
                    auto it = std::next(oracle.begin(), pick(static_cast<int>(oracle.size())));
                    key = it->first.first;
                    // Selector 0 names the last entry with the key, which may not be the one
                    // picked. The target is therefore looked up again from key and selector.
                    selector = pick(2) == 0 ? 0 : it->first.second;
                } else {
                    selector = pick(5) - 2;
                }
                auto target = named(key, selector);
                const int status = BTMDEL(tree, key, selector);
                if (target == oracle.end()) {
                    ASSERT_EQ(status, BTREE_NO_ENTRY);
                } else {
                    ASSERT_EQ(status, 0);
                    oracle.erase(target);
                }
            } else if (roll < 90) {
                int selector = pick(6) - 2;
                std::vector<int> data(layout.ndata, -77);
                int data1 = selector;
                int found = -9;
                BTMGET(tree, key, data1, data, found);
                auto target = named(key, selector);
                ASSERT_EQ(found, target == oracle.end() ? 0 : 1);
                if (found == 1) {
                    ASSERT_EQ(data1, target->first.second);
                    ASSERT_EQ(data, target->second);
                }
            } else {
                int selector = pick(6) - 2;
                std::vector<int> next_key = key;
                std::vector<int> data(layout.ndata, -77);
                int data1 = selector;
                int found = -9;
                BTMNXT(tree, next_key, data1, data, found);
                // A selector of 0 or less passes over every entry with the key; a positive one
                // continues just after that sequence word, whether or not such an entry exists.
                auto target = oracle.upper_bound({key, selector <= 0 ? INT_MAX : selector});
                ASSERT_EQ(found, target == oracle.end() ? 0 : 1);
                if (found == 1) {
                    ASSERT_EQ(next_key, target->first.first);
                    ASSERT_EQ(data1, target->first.second);
                    ASSERT_EQ(data, target->second);
                }
            }
            deepest = std::max(deepest, TreeView::level(TreeView{tree}.root()));
            // The full comparison reads the whole tree, so it runs only on every 16th operation.
            // Operation 2999 is not one of those and is asked for separately.
            if (op % 16 == 0 || op == kOps - 1) {
                ASSERT_EQ(checked_entries(tree), expected_entries()) << "after operation " << op;
                ASSERT_EQ(visited_entries(tree, layout.nkey, layout.ndata), expected_entries());
            }
        }
        // These two guard the test itself: without three levels and at least one failed split, the
        // run would not have covered the cases it is meant for.
        EXPECT_GE(deepest, 3);
        EXPECT_GT(failed_splits, 0);
        while (!oracle.empty()) {
            const auto [key, seq] = oracle.begin()->first;
            ASSERT_EQ(BTMDEL(tree, key, seq), 0);
            oracle.erase(oracle.begin());
        }
        EXPECT_TRUE(checked_entries(tree).empty());
        BTMFRE(tree);
        EXPECT_EQ(memory_block_count(), 0);
    }
}

}  // namespace
}  // namespace vantel
