#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <random>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "modeldb/btree_walks.h"
#include "modeldb/instances.h"
#include "modeldb/instances_fixture.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/run_hooks.h"

namespace vantel::btrees_test {
namespace {

constexpr int kTree = 171;

// Node words: level, count, KEYLEN, previous, next, NINT, NREAL, entries.
struct NodeImage {
    std::vector<int> w;
    int level() const { return w[0]; }
    int count() const { return w[1]; }
    int previous() const { return w[3]; }
    int next() const { return w[4]; }
    int entry_words() const { return level() == 1 ? w[2] + 1 + w[5] + w[6] : w[2] + 2; }
    const int* entry(int i) const { return w.data() + 7 + (i - 1) * entry_words(); }
    std::vector<int> key_tie(int i) const { return {entry(i), entry(i) + w[2] + 1}; }
    int child(int i) const { return entry(i)[w[2] + 1]; }
};

// The one-at-a-time layer on (1) or off (0) for a scope.
struct Switch {
    explicit Switch(int on) { set_one_at_a_time(on); }
    ~Switch() { set_one_at_a_time(-1); }
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;
};

class BtreesTest : public testing_support::InstancesFixture {
protected:
    void SetUp() override {
        InstancesFixture::SetUp();
        declare(kTree, 1, 1, 0, 0);
    }

    void make_tree(int keylen, int nint, int nreal) { ASSERT_EQ(NEWBTR(kTree, head_, keylen, nint, nreal), 0); }

    static NodeImage read(int node) {
        int A = 0;
        int LEN = 0;
        BUFDAT(kTree, node, A, LEN);
        NodeImage image{std::vector<int>(static_cast<std::size_t>(LEN))};
        GEINAR(A, 0, LEN, image.w, LEN);
        return image;
    }

    // Every word of the nodes of the tree at HEAD in list order, but those
    // that hold node pointers (the list's, an inner node's children), which
    // differ between two trees made alike.
    static std::vector<std::vector<int>> nodes_of(int head) {
        std::vector<std::vector<int>> nodes;
        for (int node = head; node != NONE(); node = read(node).next()) {
            std::vector<int> w = read(node).w;
            w[3] = w[4] = 0;
            if (w[0] > 1) {
                for (std::size_t child = 7 + 2; child < w.size(); child += 3) w[child] = 0;
            }
            nodes.push_back(w);
        }
        return nodes;
    }

    static int live_nodes() {
        int n = 0;
        ANTDAT(kTree, n);
        return n;
    }

    int put(std::vector<int> key, int value = 0) {
        return PUTBTR(kTree, head_, key, std::vector<int>{value}, std::vector<float>{});
    }

    // Walks the tree from the head, checking the node invariants; returns the
    // leaf entries (key and tie) in order. `first` is the smallest key and tie
    // of the subtree, for the separators above.
    void walk(int node, int level, bool is_head, std::vector<std::vector<int>>& entries, std::set<int>& nodes) {
        const NodeImage image = read(node);
        nodes.insert(node);
        ASSERT_EQ(image.level(), level) << node;
        ASSERT_LE(image.count(), 22) << node;
        if (!is_head) {
            ASSERT_GE(image.count(), 1) << node;
        }
        if (level == 1) {
            for (int i = 1; i <= image.count(); ++i) entries.push_back(image.key_tie(i));
            return;
        }
        for (int i = 1; i <= image.count(); ++i) {
            const std::size_t before = entries.size();
            walk(image.child(i), level - 1, false, entries, nodes);
            ASSERT_GT(entries.size(), before);
            if (i >= 2) {
                // A separator is the first key and tie of its subtree.
                EXPECT_EQ(image.key_tie(i), entries[before]) << node << " entry " << i;
            }
        }
    }

    std::vector<std::vector<int>> check_tree() {
        std::vector<std::vector<int>> entries;
        std::set<int> nodes;
        const NodeImage head = read(head_);
        walk(head_, head.level(), true, entries, nodes);
        for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1], entries[i]);
        // Every node but the head is on the head's list, and nothing else is.
        std::set<int> listed{head_};
        int previous = head_;
        for (int node = head.next(); node != NONE(); node = read(node).next()) {
            EXPECT_EQ(read(node).previous(), previous);
            EXPECT_TRUE(listed.insert(node).second);
            previous = node;
        }
        EXPECT_EQ(listed, nodes);
        EXPECT_EQ(static_cast<int>(nodes.size()), live_nodes() - other_instances_);
        return entries;
    }

    int head_ = NONE();
    int other_instances_ = 0;
};

TEST_F(BtreesTest, TheTwentyThirdEntrySplitsTheHeadIntoTwoLeaves) {
    make_tree(1, 1, 0);
    const int head = head_;
    for (int k = 1; k <= 22; ++k) ASSERT_EQ(put({k}, 10 * k), 0);
    EXPECT_EQ(read(head_).level(), 1);
    EXPECT_EQ(read(head_).count(), 22);
    EXPECT_EQ(live_nodes(), 1);
    ASSERT_EQ(put({23}, 230), 0);
    EXPECT_EQ(head_, head);
    const NodeImage top = read(head_);
    EXPECT_EQ(top.level(), 2);
    EXPECT_EQ(top.count(), 2);
    EXPECT_EQ(top.key_tie(1), (std::vector<int>{kUndefinedInteger, kUndefinedInteger}));
    EXPECT_EQ(top.key_tie(2), (std::vector<int>{12, 1}));
    const NodeImage left = read(top.child(1));
    const NodeImage right = read(top.child(2));
    EXPECT_EQ(left.count(), 11);
    EXPECT_EQ(right.count(), 12);
    EXPECT_EQ(top.next(), top.child(1));
    EXPECT_EQ(left.next(), top.child(2));
    EXPECT_EQ(right.previous(), top.child(1));
    check_tree();
}

TEST_F(BtreesTest, EqualKeysCarryTiesInTheOrderTheyWerePut) {
    make_tree(2, 1, 1);
    const std::vector<int> key{4, -1};
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(PUTBTR(kTree, head_, key, std::vector<int>{100 + i}, std::vector<float>{0.5f * i}), 0);
    }
    std::vector<int> ivals(1);
    std::vector<float> rvals(1);
    int tie = 0;
    int found = 0;
    GVARDT(kTree, head_, key, tie, ivals, rvals, found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(tie, 3);
    EXPECT_EQ(ivals[0], 103);
    EXPECT_EQ(rvals[0], 1.5f);
    tie = 2;
    GVARDT(kTree, head_, key, tie, ivals, rvals, found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(ivals[0], 102);
    tie = -5;  // taken as 0
    GVARDT(kTree, head_, key, tie, ivals, rvals, found);
    EXPECT_EQ(tie, 3);
    tie = 4;
    GVARDT(kTree, head_, key, tie, ivals, rvals, found);
    EXPECT_EQ(found, 0);

    int inserted = -1;
    ASSERT_EQ(PNWBTR(kTree, head_, key, std::vector<int>{9}, std::vector<float>{9.0f}, inserted), 0);
    EXPECT_EQ(inserted, 0);
    ASSERT_EQ(PNWBTR(kTree, head_, std::vector<int>{4, 0}, std::vector<int>{9}, std::vector<float>{9.0f}, inserted), 0);
    EXPECT_EQ(inserted, 1);

    // The next entry after every entry of the key, then the end.
    std::vector<int> next(2);
    tie = 0;
    NXTBTR(kTree, head_, key, tie, next, found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(next, (std::vector<int>{4, 0}));
    EXPECT_EQ(tie, 1);
    tie = 1;
    NXTBTR(kTree, head_, key, tie, next, found);
    EXPECT_EQ(next, key);
    EXPECT_EQ(tie, 2);
    tie = 0;
    NXTBTR(kTree, head_, std::vector<int>{4, 0}, tie, next, found);
    EXPECT_EQ(found, 0);

    int change = 0;
    RMSBTR(kTree, head_, key, 2, change);
    EXPECT_EQ(change, -1);
    RMSBTR(kTree, head_, key, 2, change);
    EXPECT_EQ(change, 0);
    ASSERT_EQ(PUTBTR(kTree, head_, key, std::vector<int>{104}, std::vector<float>{2.0f}), 0);
    tie = 0;
    GVARDT(kTree, head_, key, tie, ivals, rvals, found);
    EXPECT_EQ(tie, 4);  // one more than the last tie of the key
}

TEST_F(BtreesTest, EmptiedNodesDisappearAndAnEmptyHeadIsALeaf) {
    make_tree(1, 1, 0);
    REMBTR(kTree, head_, std::vector<int>{1}, 0);  // nothing there
    ASSERT_EQ(put({1}), 0);
    REMBTR(kTree, head_, std::vector<int>{1}, 0);
    EXPECT_EQ(read(head_).count(), 0);
    EXPECT_EQ(read(head_).level(), 1);

    for (int k = 1; k <= 23; ++k) ASSERT_EQ(put({k}), 0);  // leaves of 11 and 12
    ASSERT_EQ(live_nodes(), 3);
    for (int k = 12; k <= 23; ++k) REMBTR(kTree, head_, std::vector<int>{k}, 1);
    EXPECT_EQ(live_nodes(), 2);
    const NodeImage top = read(head_);
    EXPECT_EQ(top.level(), 2);  // an inner head of one entry stays an inner node
    EXPECT_EQ(top.count(), 1);
    EXPECT_EQ(check_tree().size(), 11u);
    for (int k = 1; k <= 11; ++k) REMBTR(kTree, head_, std::vector<int>{k}, 0);
    EXPECT_EQ(read(head_).level(), 1);
    EXPECT_EQ(read(head_).count(), 0);
    EXPECT_EQ(live_nodes(), 1);
    EXPECT_EQ(read(head_).next(), NONE());
}

TEST_F(BtreesTest, EmptyingAndDeletingATreeOfSeveralLevels) {
    make_tree(1, 1, 0);
    for (int k = 0; k < 3000; ++k) ASSERT_EQ(put({(k * 7919) % 3001}), 0);
    ASSERT_GE(read(head_).level(), 3);
    DELTRE(kTree, head_);
    EXPECT_EQ(read(head_).level(), 1);
    EXPECT_EQ(read(head_).count(), 0);
    EXPECT_EQ(read(head_).next(), NONE());
    EXPECT_EQ(live_nodes(), 1);
    ASSERT_EQ(put({5}), 0);
    DELBTR(kTree, head_);
    EXPECT_EQ(live_nodes(), 0);
}

TEST_F(BtreesTest, ALayoutThatCannotBeStoredIsRefused) {
    for (const auto& [keylen, nint, nreal] : {std::tuple{0, 1, 0}, std::tuple{1, -1, 0}, std::tuple{700, 45, 0}}) {
        int head = 5;
        EXPECT_EQ(NEWBTR(kTree, head, keylen, nint, nreal), -14);
        EXPECT_EQ(head, NONE());
    }
    EXPECT_EQ(live_nodes(), 0);
}

TEST_F(BtreesTest, ANodeThatCannotBeMadeReturnsMinus12AndLeavesTheTreeAsItWas) {
    make_tree(1, 1, 0);
    // Fill the directory page: descriptors first, then the slots of pages.
    int type = 1000;
    for (int status = 0; status == 0; ++type) NEWTYP(type, 1, 1, 0, 0, 0, 0, 0, status);
    int status = 0;
    for (int t = 1000; t < type - 1 && status == 0; ++t) {
        if (NEWDAT(t, 1, status) != NONE()) ++other_instances_;
    }
    ASSERT_EQ(status, -12);
    other_instances_ = 0;  // of other types: not counted by ANTDAT(kTree)
    MSGCLR();
    int puts = 0;
    int result = 0;
    while ((result = put({puts}, puts)) == 0) ++puts;
    EXPECT_EQ(result, -12);
    EXPECT_GT(puts, 1000);
    const std::vector<std::vector<int>> entries = check_tree();
    ASSERT_EQ(static_cast<int>(entries.size()), puts);
    for (int k = 0; k < puts; ++k) EXPECT_EQ(entries[static_cast<std::size_t>(k)], (std::vector<int>{k, 1}));
    // An entry for a leaf with room still goes in.
    EXPECT_EQ(put({-1}), 0);
    EXPECT_EQ(check_tree().size(), static_cast<std::size_t>(puts) + 1);
}

// Randomised check against a multimap: entries of equal keys are kept in the
// order they were put, so the n-th of a key carries the tie its position
// gives; removals by tie and by key, unique inserts, with the node invariants
// checked on the way; then the same answers after a save and a fresh start.
TEST_F(BtreesTest, AgreesWithAMultimapThroughPutsRemovalsAndASave) {
    make_tree(2, 1, 1);
    struct Entry {
        int tie;
        int value;
    };
    std::multimap<std::vector<int>, Entry> expected;
    std::mt19937 random(99);
    const auto random_key = [&] {
        return std::vector<int>{static_cast<int>(random() % 50) - 25, static_cast<int>(random() % 4)};
    };
    const auto last_tie = [&](const std::vector<int>& key) {
        const auto [first, last] = expected.equal_range(key);
        return first == last ? 0 : std::prev(last)->second.tie;
    };
    const auto find = [&](const std::vector<int>& key, int tie) {
        const auto [first, last] = expected.equal_range(key);
        if (first == last) return expected.end();
        if (tie == 0) return std::prev(last);
        for (auto it = first; it != last; ++it) {
            if (it->second.tie == tie) return it;
        }
        return expected.end();
    };
    const auto answers_agree = [&] {
        const std::vector<std::vector<int>> entries = check_tree();
        ASSERT_EQ(entries.size(), expected.size());
        auto it = expected.begin();
        for (const std::vector<int>& e : entries) {
            std::vector<int> wanted = it->first;
            wanted.push_back(it->second.tie);
            ASSERT_EQ(e, wanted);
            std::vector<int> ivals(1);
            std::vector<float> rvals(1);
            int tie = it->second.tie;
            int found = 0;
            GVARDT(kTree, head_, it->first, tie, ivals, rvals, found);
            ASSERT_EQ(found, 1);
            ASSERT_EQ(ivals[0], it->second.value);
            ASSERT_EQ(rvals[0], static_cast<float>(it->second.value) * 0.5f);
            ++it;
        }
        // The walk in tree order from before the smallest key.
        std::vector<int> key{INT_MIN, INT_MIN};
        int tie = 0;
        int found = 1;
        std::size_t walked = 0;
        for (;;) {
            std::vector<int> next(2);
            NXTBTR(kTree, head_, key, tie, next, found);
            if (found == 0) break;
            ASSERT_LT(walked, entries.size());
            std::vector<int> got = next;
            got.push_back(tie);
            ASSERT_EQ(got, entries[walked++]);
            key = next;
        }
        EXPECT_EQ(walked, entries.size());
    };
    for (int step = 0; step < 50000; ++step) {
        // Phases that grow the tree and phases that shrink it, so that whole
        // nodes empty and disappear.
        const bool shrinking = (step / 6000) % 2 == 1 && !expected.empty();
        std::vector<int> key = random_key();
        unsigned what = random() % 12;
        if (shrinking && what < 7) {
            auto victim = expected.begin();
            std::advance(victim, static_cast<long>(random() % expected.size()));
            key = victim->first;
            what = 7 + random() % 4;
        }
        const int value = static_cast<int>(random() % 100000);
        const std::vector<float> reals{static_cast<float>(value) * 0.5f};
        if (what < 5) {
            ASSERT_EQ(PUTBTR(kTree, head_, key, std::vector<int>{value}, reals), 0);
            expected.emplace(key, Entry{last_tie(key) + 1, value});
        } else if (what < 7) {
            int inserted = -1;
            ASSERT_EQ(PNWBTR(kTree, head_, key, std::vector<int>{value}, reals, inserted), 0);
            const bool absent = expected.count(key) == 0;
            ASSERT_EQ(inserted, absent ? 1 : 0);
            if (absent) expected.emplace(key, Entry{1, value});
        } else {
            const int tie = static_cast<int>(random() % 4);  // 0: the last entry of the key
            const auto it = find(key, tie);
            if (what < 9) {
                REMBTR(kTree, head_, key, tie);
            } else if (what < 11) {
                int change = 1;
                RMSBTR(kTree, head_, key, tie, change);
                ASSERT_EQ(change, it == expected.end() ? 0 : -1);
            } else {
                std::vector<int> ivals(1);
                std::vector<float> rvals(1);
                int asked = tie;
                int found = 0;
                GVARDT(kTree, head_, key, asked, ivals, rvals, found);
                ASSERT_EQ(found, it == expected.end() ? 0 : 1);
                if (found == 1) {
                    ASSERT_EQ(asked, it->second.tie);
                    ASSERT_EQ(ivals[0], it->second.value);
                }
                continue;
            }
            if (it != expected.end()) expected.erase(it);
        }
        if (step % 10000 == 9999) answers_agree();
    }
    ASSERT_GE(read(head_).level(), 3);
    answers_agree();
    save_and_reopen();
    answers_agree();
}

// keys_after gives the keys that steps of NXTBTR after every entry of a key
// give, from any start and up to any count: through several levels, equal
// keys (passed over after the first), and leaves emptied by removals.
// A removal of the entry that holds a given value (DELNOD's, from the side
// index) is worked in the leaf where it can be, and without a descent where
// the caller tells the leaf the entry lay in; the nodes must end word for
// word as the one-at-a-time layer leaves them, the words after their last
// entries too. Two trees made alike lose the same entries, one each way:
// first entries of leaves, leaves emptied, a tree of several levels; a wrong
// tie or value removes nothing. The leaf told is the entry's own, another
// entry's (a leaf deleted by then among them), none, or the entry's own
// before more entries were put and split leaves.
TEST_F(BtreesTest, RemovalsHoldingAValueLeaveTheWordsOfTheOneAtATimeLayer) {
    enum class Told { kNothing, kOwnLeaf, kOtherLeaf, kBeforeSplits };
    for (const Told told : {Told::kNothing, Told::kOwnLeaf, Told::kOtherLeaf, Told::kBeforeSplits}) {
        SCOPED_TRACE(static_cast<int>(told));
        std::array<int, 2> heads{};
        for (int& head : heads) ASSERT_EQ(NEWBTR(kTree, head, 1, 1, 0), 0);
        std::mt19937 random(7);
        struct Put {
            int key, tie, value;
            EntryPlace place;
        };
        std::vector<Put> puts;
        std::map<int, int> ties;
        const auto put_into_both = [&](int count) {
            for (int n = 0; n < count; ++n) {
                const int value = static_cast<int>(puts.size()) + 1;
                const int key = static_cast<int>(random() % 120);
                const int keys[1] = {key};
                const int values[1] = {value};
                for (const int head : heads) ASSERT_EQ(PUTBTR(kTree, head, keys, values, std::span<const float>()), 0);
                puts.push_back(Put{key, ++ties[key], value, EntryPlace{}});
            }
        };
        put_into_both(900);
        if (told != Told::kNothing) {
            for (Put& put : puts) {
                const int keys[1] = {put.key};
                int leaf = NONE(), address = 0, length = 0, pos = 0, found = 0;
                SRCBTR(kTree, heads[1], keys, put.tie, leaf, address, length, pos, found);
                ASSERT_EQ(found, 1);
                put.place = EntryPlace{leaf, btree_entry_moves()};
            }
        }
        if (told == Told::kOtherLeaf) {
            for (std::size_t k = 0; k < puts.size(); ++k) puts[k].place.leaf = puts[(k + 37) % puts.size()].place.leaf;
        }
        if (told == Told::kBeforeSplits) put_into_both(300);
        std::shuffle(puts.begin(), puts.end(), random);
        const auto remove = [&](std::size_t tree, const Put& put, int tie, int value) {
            Switch layer(tree == 0 ? 1 : 0);
            const int keys[1] = {put.key};
            return remove_entry_holding(kTree, heads[tree], keys, tie, value,
                                        told == Told::kNothing ? nullptr : &put.place);
        };
        const std::size_t removals = puts.size() - 100;
        for (std::size_t k = 0; k < removals; ++k) {
            const Put& put = puts[k];
            for (std::size_t tree = 0; tree < 2; ++tree) {
                EXPECT_FALSE(remove(tree, put, put.tie, put.value + 1)) << k;
                EXPECT_FALSE(remove(tree, put, put.tie + 1000, put.value)) << k;
                EXPECT_TRUE(remove(tree, put, put.tie, put.value)) << k;
                EXPECT_FALSE(remove(tree, put, put.tie, put.value)) << k;  // gone: its leaf may be too
            }
            if (k % 50 == 0 || k + 1 == removals) {
                ASSERT_EQ(nodes_of(heads[1]), nodes_of(heads[0])) << "after " << k + 1 << " removals";
            }
        }
        for (int& head : heads) DELBTR(kTree, head);
    }
}

// The place of an entry removed since, whose leaf was emptied and deleted
// and whose block a new tree took for its head, with the same entry in it:
// a removal from the first tree told that place leaves the new tree alone.
TEST_F(BtreesTest, ARemovalToldALeafNowOfAnotherTreeLeavesThatTree) {
    make_tree(1, 1, 0);
    for (int value = 1; value <= 200; ++value) ASSERT_EQ(put({value}, value), 0);  // several leaves
    const int keys[1] = {150};
    int leaf = NONE(), address = 0, length = 0, pos = 0, found = 0;
    SRCBTR(kTree, head_, keys, 1, leaf, address, length, pos, found);
    ASSERT_EQ(found, 1);
    ASSERT_NE(leaf, head_);
    const EntryPlace place{leaf, btree_entry_moves()};
    // Every entry of that leaf goes: the leaf is deleted.
    const int count = read(leaf).w[1];
    const int first = read(leaf).w[7];
    for (int key = first; key < first + count; ++key) {
        const int k[1] = {key};
        ASSERT_TRUE(remove_entry_holding(kTree, head_, k, 1, key));
    }
    int other = NONE();
    ASSERT_EQ(NEWBTR(kTree, other, 1, 1, 0), 0);
    ASSERT_EQ(other, leaf);  // the deleted leaf's block
    const int values[1] = {150};
    // Not its first entry there, which a removal in place would leave alone.
    ASSERT_EQ(PUTBTR(kTree, other, std::vector<int>{149}, values, std::span<const float>()), 0);
    ASSERT_EQ(PUTBTR(kTree, other, keys, values, std::span<const float>()), 0);
    EXPECT_FALSE(remove_entry_holding(kTree, head_, keys, 1, 150, &place));
    EXPECT_EQ(read(other).w[1], 2);
}

TEST_F(BtreesTest, KeysAfterAreTheKeysOfStepsOfNxtbtr) {
    make_tree(1, 1, 0);
    for (int i = 0; i < 600; ++i) ASSERT_EQ(put({(i * 37) % 500}), 0);  // keys 0..499, 100 of them twice
    int change = 0;
    for (int k = 200; k < 260; ++k) RMSBTR(kTree, head_, std::vector<int>{k}, 0, change);  // whole leaves emptied
    const auto steps = [&](int from, int most) {
        std::vector<int> keys;
        std::vector<int> key{from};
        for (int n = 0; n < most; ++n) {
            std::vector<int> next(1);
            int tie = 0, found = 0;
            NXTBTR(kTree, head_, key, tie, next, found);
            if (found == 0) break;
            keys.push_back(next[0]);
            key = next;
        }
        return keys;
    };
    struct Case {
        int from, most;
    };
    for (const Case c : {Case{INT_MIN, 1000}, Case{INT_MIN, 0}, Case{INT_MIN, 1}, Case{-5, 30}, Case{37, 1000},
                         Case{199, 3}, Case{199, 50}, Case{230, 10}, Case{260, 1000}, Case{498, 5}, Case{499, 5},
                         Case{INT_MAX, 5}}) {
        std::vector<int> keys{-1};
        keys_after(kTree, head_, std::vector<int>{c.from}, c.most, keys);
        EXPECT_EQ(keys, steps(c.from, c.most)) << "from " << c.from << ", at most " << c.most;
    }
    // Every key left, once, ascending: 500 less those of 200..259 put once.
    std::map<int, int> puts;
    for (int i = 0; i < 600; ++i) ++puts[(i * 37) % 500];
    std::vector<int> left;
    for (const auto& [key, count] : puts) {
        if (key < 200 || key >= 260 || count > 1) left.push_back(key);
    }
    std::vector<int> all;
    keys_after(kTree, head_, std::vector<int>{INT_MIN}, 1000, all);
    EXPECT_EQ(all, left);
}

TEST_F(BtreesTest, EntriesOfAKeyAreWhatGvardtGivesTieByTie) {
    make_tree(1, 1, 0);
    // Key k put 3k % 70 times between neighbours: key 23 runs over several leaves.
    for (int round = 0; round < 70; ++round) {
        for (int k = 0; k < 40; ++k) {
            if (round < (3 * k) % 70) {
                ASSERT_EQ(put({k}, 1000 * k + round), 0);
            }
        }
    }
    // Gaps: the first and the last tie of a key, a run longer than a leaf, every tie of key 7.
    int change = 0;
    for (const auto& [key, tie] : std::vector<std::pair<int, int>>{{23, 1}, {23, 69}, {12, 36}, {30, 2}})
        RMSBTR(kTree, head_, std::vector<int>{key}, tie, change);
    for (int tie = 30; tie < 60; ++tie) RMSBTR(kTree, head_, std::vector<int>{23}, tie, change);
    for (int tie = 1; tie <= 21; ++tie) RMSBTR(kTree, head_, std::vector<int>{7}, tie, change);
    // What GVARDT gives: the highest tie, then every lower tie that is there.
    const auto tie_by_tie = [&](int key, std::vector<int>& ties, std::vector<int>& values) {
        ties.clear();
        values.clear();
        int highest = 0, found = 0;
        std::vector<int> value(1);
        GVARDT(kTree, head_, std::vector<int>{key}, highest, value, std::span<float>(), found);
        if (found == 0) return;
        for (int t = 1; t <= highest; ++t) {
            int tie = t;
            GVARDT(kTree, head_, std::vector<int>{key}, tie, value, std::span<float>(), found);
            if (found == 1 && tie == t) {
                ties.push_back(t);
                values.push_back(value[0]);
            }
        }
    };
    for (const int key : {INT_MIN, -1, 0, 1, 7, 12, 22, 23, 24, 30, 39, 40, INT_MAX}) {
        std::vector<int> ties{-5}, values{-5}, want_ties, want_values;
        entries_of(kTree, head_, std::vector<int>{key}, ties, values);
        tie_by_tie(key, want_ties, want_values);
        EXPECT_EQ(ties, want_ties) << "key " << key;
        EXPECT_EQ(values, want_values) << "key " << key;
    }
    std::vector<int> ties, values;
    entries_of(kTree, head_, std::vector<int>{23}, ties, values);
    EXPECT_EQ(ties.size(), 69u - 2u - 30u);
}

// The removal of the first entry of a key that holds a given value (a name's
// entry, filed under its hash with ties) takes it in one descent where it
// can leave its leaf in place; where it cannot, or where the key's entries
// before it start in another leaf, it does nothing and the caller finds the
// tie with entries_of and removes with REMBTR. Two trees made alike (keys
// with many ties, runs of a key over several leaves, a value held twice under
// one key) lose the same entries, one tree each way: the nodes must end word
// for word alike, and a value the key does not hold removes nothing.
TEST_F(BtreesTest, RemovalsOfTheFirstEntryHoldingAValueLeaveTheWordsOfTheOneAtATimeLayer) {
    std::array<int, 2> heads{};
    for (int& head : heads) ASSERT_EQ(NEWBTR(kTree, head, 1, 1, 0), 0);
    std::mt19937 random(11);
    std::vector<std::pair<int, int>> puts;  // key, value
    for (int n = 0; n < 1200; ++n) {
        // Every tenth entry again under the key and value of the one before.
        const bool again = n % 10 == 9;
        // Keys 0 to 9 run over several leaves each.
        const int key = again ? puts.back().first : static_cast<int>(n % 5 == 0 ? random() % 10 : random() % 400);
        const int value = again ? puts.back().second : n + 1;
        const int keys[1] = {key};
        const int values[1] = {value};
        for (const int head : heads) ASSERT_EQ(PUTBTR(kTree, head, keys, values, std::span<const float>()), 0);
        puts.emplace_back(key, value);
    }
    ASSERT_GE(read(heads[0]).level(), 3);
    std::shuffle(puts.begin(), puts.end(), random);
    // True where the entry went in one descent, false where the caller's way took it.
    const auto unfile = [&](std::size_t tree, int key, int value) {
        Switch layer(tree == 0 ? 1 : 0);
        const std::vector<int> keys{key};
        if (remove_first_holding(kTree, heads[tree], keys, value)) return true;
        std::vector<int> ties, values;
        entries_of(kTree, heads[tree], keys, ties, values);
        const auto at = std::find(values.begin(), values.end(), value);
        if (at != values.end()) REMBTR(kTree, heads[tree], keys, ties[static_cast<std::size_t>(at - values.begin())]);
        return false;
    };
    // The last hundred stay: an emptied head keeps, after its header, the
    // child pointers it held as an inner node, which differ between the trees.
    const std::size_t removals = puts.size() - 100;
    int in_one_descent = 0;
    for (std::size_t k = 0; k < removals; ++k) {
        const auto [key, value] = puts[k];
        for (std::size_t tree = 0; tree < 2; ++tree) {
            Switch layer(tree == 0 ? 1 : 0);
            EXPECT_FALSE(remove_first_holding(kTree, heads[tree], std::vector<int>{key}, -value)) << k;
        }
        EXPECT_FALSE(unfile(0, key, value)) << k;
        in_one_descent += unfile(1, key, value) ? 1 : 0;
        if (k % 40 == 0 || k + 1 == removals) {
            ASSERT_EQ(nodes_of(heads[1]), nodes_of(heads[0])) << "after " << k + 1 << " removals";
        }
    }
    EXPECT_GT(in_one_descent, static_cast<int>(removals) / 4);
    EXPECT_LT(in_one_descent, static_cast<int>(removals));
    for (int& head : heads) DELBTR(kTree, head);
}

}  // namespace
}  // namespace vantel::btrees_test
