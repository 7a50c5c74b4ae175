#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <string>
#include <map>
#include <random>
#include <vector>

#include "modeldb/avl_reads.h"
#include "modeldb/instances.h"
#include "modeldb/instances_fixture.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"

namespace vantel::avl_trees_test {
namespace {

constexpr int kTree = 112;

// Node data words 0..7: parent, side, left, right, left height, right height,
// key words, data words.
struct Links {
    int parent, side, left, right, lh, rh, nk, nd;
};

class AvlTreesTest : public testing_support::InstancesFixture {
protected:
    void SetUp() override {
        InstancesFixture::SetUp();
        int status = -99;
        AVLTYP(kTree, 1, status);
        ASSERT_EQ(status, 0);
        AVLHED(kTree, head_, status);
        ASSERT_EQ(status, 0);
    }

    static Links links(int node) {
        int A = 0;
        int OFF = 0;
        int LEN = 0;
        AVLDAT(kTree, node, A, OFF, LEN);
        std::vector<int> w(8);
        GEINAR(A, 0, LEN, w, 8);
        return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]};
    }

    int node(std::vector<int> key, int nd = 0) {
        int made = NONE();
        int status = -99;
        AVLNEW(kTree, key, static_cast<int>(key.size()), nd, made, status);
        EXPECT_EQ(status, 0);
        return made;
    }

    int insert(std::vector<int> key) {
        const int made = node(key);
        int status = -99;
        AVLINI(kTree, made, head_, status);
        EXPECT_EQ(status, 0);
        return made;
    }

    int root() const {
        int A = 0;
        int LEN = 0;
        BUFDAT(kTree, head_, A, LEN);
        int r = 0;
        GEINVA(A, 0, LEN, r);
        return r;
    }

    static int data_word(int n) {
        int A = 0;
        int OFF = 0;
        int LEN = 0;
        AVLDAT(kTree, n, A, OFF, LEN);
        int v = 0;
        GEINVA(A, OFF, LEN, v);
        return v;
    }
    static void set_data_word(int n, int v) {
        int A = 0;
        int OFF = 0;
        int LEN = 0;
        AVLDAT(kTree, n, A, OFF, LEN);
        PUINVA(A, OFF, LEN, v);
    }

    static std::vector<int> key_of(int n) {
        std::vector<int> key(8);
        int count = 8;
        AVLKEY(kTree, n, key, count);
        key.resize(static_cast<std::size_t>(count));
        return key;
    }

    // Checks links, sides, heights, balance and order under `n`; returns its height.
    static int check(int n, int parent, int side, std::vector<int>* in_order) {
        if (n == NONE()) return 0;
        const Links l = links(n);
        EXPECT_EQ(l.parent, parent) << n;
        EXPECT_EQ(l.side, side) << n;
        const int lh = check(l.left, n, -1, in_order);
        in_order->push_back(n);
        const int rh = check(l.right, n, 1, in_order);
        EXPECT_EQ(l.lh, lh) << n;
        EXPECT_EQ(l.rh, rh) << n;
        EXPECT_LE(std::abs(lh - rh), 1) << n;
        return std::max(lh, rh) + 1;
    }

    std::vector<int> check_tree() const {
        std::vector<int> in_order;
        check(root(), NONE(), 0, &in_order);
        for (std::size_t i = 1; i < in_order.size(); ++i) {
            EXPECT_LT(key_of(in_order[i - 1]), key_of(in_order[i]));
        }
        return in_order;
    }

    int head_ = NONE();
};

TEST_F(AvlTreesTest, AscendingKeysRotateToABalancedTree) {
    const int one = insert({1});
    const int two = insert({2});
    const int three = insert({3});
    EXPECT_EQ(root(), two);
    const Links top = links(two);
    EXPECT_EQ(top.lh, 1);
    EXPECT_EQ(top.rh, 1);
    EXPECT_EQ(top.left, one);
    EXPECT_EQ(top.right, three);
    EXPECT_EQ(top.parent, NONE());
    EXPECT_EQ(links(one).side, -1);
    EXPECT_EQ(links(three).side, 1);
    int next = 0;
    AVLNXT(kTree, three, next);
    EXPECT_EQ(next, NONE());
    AVLNXT(kTree, one, next);
    EXPECT_EQ(next, two);
    int top_node = 0;
    AVLTOP(kTree, top_node, three);
    EXPECT_EQ(top_node, two);
    AVLTOP(kTree, top_node, two);
    EXPECT_EQ(top_node, NONE());
}

TEST_F(AvlTreesTest, APrefixSortsFirstAndEqualKeysAreRefused) {
    const int longer = insert({1, 2});
    const int shorter = insert({1});
    EXPECT_EQ(links(longer).left, shorter);
    const int again = node({1, 2});
    int status = 0;
    AVLINI(kTree, again, head_, status);
    EXPECT_EQ(status, -100);
    EXPECT_EQ(links(again).parent, NONE());
    int parent = 0;
    int match = 0;
    AVLFND(kTree, std::vector<int>{1, 2}, 2, parent, match, head_);
    EXPECT_EQ(match, longer);
    EXPECT_EQ(parent, NONE());
    AVLFND(kTree, std::vector<int>{1, 1}, 2, parent, match, head_);
    EXPECT_EQ(match, NONE());
    EXPECT_EQ(parent, shorter);
}

TEST_F(AvlTreesTest, ANodeIsDeletedOnlyOutsideATree) {
    int top = insert({5});
    int below = insert({6});
    expect_stop([&] { AVLDEL(kTree, top); }, "AVLDEL", "AVL NODE IS PART OF TREE");
    expect_stop([&] { AVLDEL(kTree, below); }, "AVLDEL", "AVL NODE IS PART OF TREE");
    AVLREM(kTree, below, head_);
    AVLDEL(kTree, below);
    EXPECT_EQ(below, NONE());
    EXPECT_EQ(links(top).right, NONE());
    EXPECT_EQ(links(top).rh, 0);
    AVLREM(kTree, top, head_);  // the only node: the tree is empty again
    EXPECT_EQ(root(), NONE());
    AVLDEL(kTree, top);
    int n = 0;
    ANTDAT(kTree, n);
    EXPECT_EQ(n, 1);  // the head
}

TEST_F(AvlTreesTest, NodeDataWordsFollowTheKeys) {
    const int n = node({7, 8, 9}, 2);
    int A = 0;
    int OFF = 0;
    int LEN = 0;
    AVLDAT(kTree, n, A, OFF, LEN);
    EXPECT_EQ(OFF, 11);
    EXPECT_EQ(LEN, 13);
    PUREVA(A, OFF + 1, LEN, 2.5f);
    EXPECT_EQ(key_of(n), (std::vector<int>{7, 8, 9}));
    std::vector<int> small(2);
    int room = 2;
    expect_stop([&] { AVLKEY(kTree, n, small, room); }, "AVLKEY", "TOO MANY KEYS IN NODE");
    // Through a reader: the room is the smaller of N and the span's size.
    InstanceReader reader(kTree);
    std::vector<int> wide(4, 0);
    int count = 4;
    avl_key_read(reader, n, wide, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(wide, (std::vector<int>{7, 8, 9, 0}));
    expect_stop([&] { avl_key_read(reader, n, small, room); }, "AVLKEY", "TOO MANY KEYS IN NODE");
    count = 2;
    expect_stop([&] { avl_key_read(reader, n, wide, count); }, "AVLKEY", "TOO MANY KEYS IN NODE");
    // The node kept by a walk: its first key, and the same stop with too little room.
    int status = 0;
    AVLINI(kTree, n, head_, status);
    ASSERT_EQ(status, 0);
    AvlNodeSeen seen;
    int data = 0;
    ASSERT_EQ(avl_first_read(reader, head_, data, &seen), n);
    EXPECT_EQ(avl_first_key_seen(reader, n, wide, seen), 7);
    expect_stop([&] { avl_first_key_seen(reader, n, small, seen); }, "AVLKEY", "TOO MANY KEYS IN NODE");
    AVLREM(kTree, n, head_);
    int none = NONE();
    expect_stop([&] { AVLINI(kTree, none, head_, status); }, "AVLINI", "ARGUMENT TO AVL ROUTINE NONE");
    expect_stop([&] { AVLREM(kTree, n, none); }, "AVLREM", "AVL TREE DOES NOT EXIST");
}

TEST_F(AvlTreesTest, RemovingANodeOfAnotherTreeLeavesBothTreesAlone) {
    int other_head = NONE();
    int status = 0;
    AVLHED(kTree, other_head, status);
    const int mine = insert({1});
    const int theirs = node({2});
    const int stranger = node({4});
    AVLINI(kTree, theirs, other_head, status);
    AVLINI(kTree, stranger, other_head, status);
    AVLREM(kTree, stranger, head_);
    EXPECT_EQ(root(), mine);
    EXPECT_EQ(links(stranger).parent, theirs);
    const int lone = node({3});
    AVLREM(kTree, lone, head_);  // outside any tree: treating it as the root would empty the tree
    EXPECT_EQ(root(), mine);
    // A node with a parent is in a tree: inserting it into another would link it twice.
    expect_stop([&] { AVLINI(kTree, stranger, head_, status); }, "AVLINI", "AVL NODE IS PART OF TREE");
}

// AVLREM of a node AVLFND has just found knows it for a member of the tree it
// was found in, and of no other; once taken out it is a member of none.
TEST_F(AvlTreesTest, ANodeFoundIsRemovedFromItsOwnTreeOnly) {
    int other_head = NONE();
    int status = 0;
    AVLHED(kTree, other_head, status);
    for (int k = 1; k <= 7; ++k) insert({k});
    const int theirs = node({20});
    AVLINI(kTree, theirs, other_head, status);
    const auto find = [&](int key, int head) {
        const int keys[1] = {key};
        int parent = NONE(), match = NONE();
        AVLFND(kTree, keys, 1, parent, match, head);
        return match;
    };
    const int found = find(1, head_);  // a leaf: the root stays
    ASSERT_NE(found, NONE());
    AVLREM(kTree, found, head_);
    const std::vector<int> after = check_tree();
    EXPECT_EQ(after.size(), 6u);
    AVLREM(kTree, found, head_);  // outside now: nothing to take out
    EXPECT_EQ(check_tree(), after);
    ASSERT_EQ(find(20, other_head), theirs);
    AVLREM(kTree, theirs, head_);  // found in the other tree
    EXPECT_EQ(check_tree(), after);
    EXPECT_EQ(find(20, other_head), theirs);
}

TEST_F(AvlTreesTest, DeletingATreeDeletesEveryNodeAndItsHead) {
    for (int k = 0; k < 50; ++k) insert({(k * 37) % 101});
    static_cast<void>(node({1000}));  // outside the tree: stays
    AVLDTR(kTree, head_);
    EXPECT_EQ(head_, NONE());
    int n = 0;
    ANTDAT(kTree, n);
    EXPECT_EQ(n, 1);
}

// Randomised check against an ordered map: inserts of new and existing keys,
// removals and deletions, with the tree's links, heights and balance checked
// on the way; then the same answers after a save and a fresh start.
TEST_F(AvlTreesTest, AgreesWithAnOrderedMapThroughInsertsRemovesAndASave) {
    std::map<std::vector<int>, int> expected;
    std::mt19937 random(7);
    const auto random_key = [&] {
        std::vector<int> key(1 + random() % 2);
        for (int& w : key) w = static_cast<int>(random() % 60) - 30;
        return key;
    };
    for (int step = 0; step < 50000; ++step) {
        const std::vector<int> key = random_key();
        const auto it = expected.find(key);
        if (random() % 2 == 0) {
            const int made = node(key, 1);
            set_data_word(made, step);
            int status = 0;
            AVLINI(kTree, made, head_, status);
            ASSERT_EQ(status, it == expected.end() ? 0 : -100) << step;
            if (status == 0) {
                expected[key] = made;
            } else {
                int unused = made;
                AVLDEL(kTree, unused);
            }
        } else if (it != expected.end()) {
            int gone = it->second;
            AVLREM(kTree, gone, head_);
            AVLDEL(kTree, gone);
            expected.erase(it);
        }
        if (step % 5000 == 4999) {
            std::vector<int> in_order = check_tree();
            ASSERT_EQ(in_order.size(), expected.size());
        }
    }
    const auto answers_agree = [&] {
        std::vector<int> in_order = check_tree();
        std::vector<int> wanted;
        for (const auto& [key, n] : expected) wanted.push_back(n);
        ASSERT_EQ(in_order, wanted);
        int walked = avl_first(kTree, head_);
        ASSERT_EQ(walked, wanted.empty() ? NONE() : wanted.front());
        if (!wanted.empty()) {
            for (std::size_t i = 1; i < wanted.size(); ++i) {
                AVLNXT(kTree, walked, walked);
                ASSERT_EQ(walked, wanted[i]);
            }
            AVLNXT(kTree, walked, walked);
            EXPECT_EQ(walked, NONE());
        }
        // The same walk through a reader, each node with its data word.
        InstanceReader reader(kTree);
        int data = -99;
        int read = avl_first_read(reader, head_, data);
        for (const int n : wanted) {
            ASSERT_EQ(read, n);
            ASSERT_EQ(data, data_word(n));
            read = avl_next_read(reader, read, data);
        }
        EXPECT_EQ(read, NONE());
        EXPECT_EQ(data, NONE());
        // Again keeping the node found: each step starts from the words kept,
        // and the first key comes from them as AVLKEY gives it.
        AvlNodeSeen seen;
        read = avl_first_read(reader, head_, data, &seen);
        for (const int n : wanted) {
            ASSERT_EQ(read, n);
            ASSERT_EQ(seen.node, n);
            ASSERT_EQ(data, data_word(n));
            std::array<int, 4> key{}, scratch{};
            int count = static_cast<int>(key.size());
            AVLKEY(kTree, n, key, count);
            ASSERT_EQ(avl_first_key_read(reader, n, scratch, seen), count >= 1 ? key[0] : 0);
            ASSERT_EQ(avl_first_key_seen(reader, n, scratch, seen), count >= 1 ? key[0] : 0);
            ASSERT_EQ(avl_first_key_read(reader, n, scratch, AvlNodeSeen{}), count >= 1 ? key[0] : 0);
            read = avl_next_read(reader, read, data, &seen);
        }
        EXPECT_EQ(read, NONE());
        EXPECT_EQ(data, NONE());
        for (int k = -31; k <= 30; ++k) {
            int parent = 0;
            int match = 0;
            AVLFND(kTree, std::vector<int>{k}, 1, parent, match, head_);
            const auto it = expected.find(std::vector<int>{k});
            ASSERT_EQ(match, it == expected.end() ? NONE() : it->second);
        }
    };
    answers_agree();
    save_and_reopen();
    answers_agree();
}

// avl_find_kept gives what AVLFND gives, on two trees of one type, through
// insertions, nodes taken out and kept (some put into the other tree),
// removals with deletion (their blocks reused by nodes of the same keys made
// outside any tree), finds followed at once by the removal of the node found,
// a tree deleted with its nodes and made again, and a save.
TEST_F(AvlTreesTest, KeptFindsGiveWhatTheDescentGives) {
    int status = 0;
    std::array<int, 2> heads{head_, NONE()};
    AVLHED(kTree, heads[1], status);
    std::array<std::map<std::vector<int>, int>, 2> members;
    std::vector<int> outside;  // taken out of a tree, kept
    std::mt19937 random(66);
    const auto random_key = [&] {
        std::vector<int> key(1 + random() % 2);
        for (int& w : key) w = static_cast<int>(random() % 24) - 12;
        return key;
    };
    const auto found = [&](const std::vector<int>& key, int head) {
        int parent = NONE(), match = NONE();
        AVLFND(kTree, key, static_cast<int>(key.size()), parent, match, head);
        return match;
    };
    const auto agree_in = [&](std::size_t t, const std::vector<int>& key, int step) {
        const int kept = avl_find_kept(kTree, key, heads[t]);
        ASSERT_EQ(kept, found(key, heads[t])) << "step " << step;
        const auto it = members[t].find(key);
        ASSERT_EQ(kept, it == members[t].end() ? NONE() : it->second) << "step " << step;
    };
    // Runs of steps on one tree, so that what is kept of it lasts through
    // many changes; the other tree is changed now and then in between.
    for (int step = 0; step < 8000; ++step) {
        const std::size_t t = (step / 500) % 2 == 0 ? (random() % 8 != 0 ? 0 : 1) : (random() % 8 != 0 ? 1 : 0);
        auto& tree = members[t];
        const std::vector<int> key = random_key();
        const auto it = tree.find(key);
        switch (random() % 6) {
            case 0:
            case 1:
                if (it == tree.end()) {
                    const int made = node(key);
                    AVLINI(kTree, made, heads[t], status);
                    ASSERT_EQ(status, 0);
                    tree[key] = made;
                }
                break;
            case 2:  // found (kept), then taken out and kept outside
                if (it != tree.end()) {
                    ASSERT_EQ(avl_find_kept(kTree, key, heads[t]), it->second);
                    AVLREM(kTree, it->second, heads[t]);
                    outside.push_back(it->second);
                    tree.erase(it);
                }
                break;
            case 3:  // found, taken out and deleted; a node of the same key made outside
                if (it != tree.end()) {
                    int gone = avl_find_kept(kTree, key, heads[t]);
                    ASSERT_EQ(gone, it->second);
                    AVLREM(kTree, gone, heads[t]);
                    AVLDEL(kTree, gone);
                    tree.erase(it);
                    outside.push_back(node(key));
                }
                break;
            case 4:  // a node kept outside goes into a tree
                if (!outside.empty()) {
                    const int n = outside.back();
                    const std::vector<int> own = key_of(n);
                    if (tree.count(own) == 0) {
                        AVLINI(kTree, n, heads[t], status);
                        ASSERT_EQ(status, 0);
                        tree[own] = n;
                        outside.pop_back();
                    }
                }
                break;
            default:  // a node kept outside is deleted
                if (!outside.empty()) {
                    int n = outside.front();
                    outside.erase(outside.begin());
                    AVLDEL(kTree, n);
                }
                break;
        }
        const std::size_t searched = (step / 500) % 2;
        for (int k = 0; k < 4; ++k) agree_in(searched, random_key(), step);
        if (HasFatalFailure()) return;
    }
    check_tree();
    save_and_reopen();
    for (std::size_t t = 0; t < 2; ++t) {
        for (const auto& [key, n] : members[t]) agree_in(t, key, -1);
    }
    // The first tree, every member of it found, deleted with its nodes (none
    // taken out one by one) and made again on the same head block; nodes of
    // its old keys made outside it, and a few put in.
    for (const auto& [key, n] : members[0]) agree_in(0, key, -2);
    const int old_head = heads[0];
    AVLDTR(kTree, heads[0]);
    AVLHED(kTree, heads[0], status);
    ASSERT_EQ(heads[0], old_head);
    head_ = heads[0];
    members[0].clear();
    for (int w = -12; w < 12; ++w) {
        const int made = node({w});
        if (w % 3 == 0) {
            AVLINI(kTree, made, heads[0], status);
            members[0][{w}] = made;
        }
    }
    for (int w = -12; w < 12; ++w) {
        const auto it = members[0].find({w});
        EXPECT_EQ(avl_find_kept(kTree, std::vector<int>{w}, heads[0]), it == members[0].end() ? NONE() : it->second)
            << w;
    }
    for (int k = 0; k < 50; ++k) agree_in(0, random_key(), -3);
}

// AVLINI puts a key that sorts after the largest node it made last right
// under that node, without a descent. The trees must be the ones the descent
// builds (the one-at-a-time path) whatever comes between: smaller keys, a
// second tree of the type, the largest node taken out, deleted and its block
// reused, an equal key refused, the pages forgotten at a reopen, keys
// below the largest in between, every page of the pool replaced by pages of
// another type (the tree's pages come back into other buffers), nodes so
// large that the tree's pages outnumber the pool's (pages leave and come
// back while a key is put).
TEST_F(AvlTreesTest, PuttingKeysAfterTheLargestBuildsTheTreesTheDescentBuilds) {
    enum Kind { kInsert, kTakeOut, kDelete, kEqual, kReopen, kTurnOver, kInsertLarge };
    struct Step {
        Kind kind;
        int tree;  // 0 or 1
        int key;
    };
    using Script = std::vector<Step>;
    const auto ascending = [](Script& script, int tree, int from, int to, int by = 1) {
        for (int k = from; k <= to; k += by) script.push_back({kInsert, tree, k});
    };
    struct Case {
        std::string name;
        std::function<Script()> script;
    };
    const std::vector<Case> cases = {
        {"ascending", [&] { Script s; ascending(s, 0, 1, 2000); return s; }},
        {"descending, then ascending", [&] {
             Script s;
             for (int k = 300; k >= 200; --k) s.push_back({kInsert, 0, k});
             ascending(s, 0, 301, 400);
             return s;
         }},
        {"after the largest and below it in turn", [&] {
             Script s;
             for (int k = 1; k <= 300; ++k) {
                 s.push_back({kInsert, 0, 1000 + k});
                 if (k % 3 == 0) s.push_back({kInsert, 0, 1000 - k});
             }
             return s;
         }},
        {"smaller keys between", [&] {
             Script s;
             ascending(s, 0, 2, 200, 2);
             ascending(s, 0, 51, 99, 2);
             ascending(s, 0, 202, 400, 2);
             return s;
         }},
        {"largest taken out and kept", [&] {
             Script s;
             ascending(s, 0, 1, 100);
             s.push_back({kTakeOut, 0, 100});
             s.push_back({kTakeOut, 0, 99});
             ascending(s, 0, 101, 200);
             return s;
         }},
        {"largest deleted, its block reused", [&] {
             Script s;
             ascending(s, 0, 1, 100);
             s.push_back({kDelete, 0, 100});
             s.push_back({kInsert, 0, -5});
             ascending(s, 0, 150, 250);
             return s;
         }},
        {"a middle node taken out", [&] {
             Script s;
             ascending(s, 0, 1, 127);
             s.push_back({kTakeOut, 0, 64});
             s.push_back({kDelete, 0, 1});
             ascending(s, 0, 128, 300);
             return s;
         }},
        {"two trees in turn", [&] {
             Script s;
             for (int k = 1; k <= 200; ++k) s.push_back({kInsert, k % 2, k / 2 + (k % 2) * 1000});
             s.push_back({kTakeOut, 1, 1099});
             ascending(s, 0, 101, 150);
             ascending(s, 1, 1101, 1150);
             return s;
         }},
        {"an equal key refused", [&] {
             Script s;
             ascending(s, 0, 1, 50);
             s.push_back({kEqual, 0, 50});
             s.push_back({kEqual, 0, 1});
             ascending(s, 0, 51, 80);
             return s;
         }},
        {"pages forgotten at a reopen", [&] {
             Script s;
             ascending(s, 0, 1, 100);
             s.push_back({kReopen, 0, 0});
             ascending(s, 0, 101, 200);
             return s;
         }},
        {"nodes of half a page", [&] {
             Script s;
             for (int k = 1; k <= 300; ++k) s.push_back({kInsertLarge, 0, k});
             return s;
         }},
        {"the pool turned over between keys", [&] {
             Script s;
             for (int k = 1; k <= 300; k += 30) {
                 ascending(s, 0, k, k + 29);
                 s.push_back({kTurnOver, 0, 0});
             }
             return s;
         }},
    };
    // Blocks of a bare type filling more pages than the pool holds.
    constexpr int kFiller = 113;
    bool filler_declared = false;
    const auto turn_over_pool = [&] {
        if (!filler_declared) declare(kFiller, 0, 0, 0, 0);
        filler_declared = true;
        for (int k = 0; k < 120; ++k) make(kFiller, 8000);
    };
    // Links of every node by key (a parent or child by its key), the root last.
    using Shape = std::map<int, std::array<int, 8>>;
    const auto key_at = [](int n) { return n == NONE() ? INT_MIN : key_of(n).front(); };
    const std::function<void(int, Shape&)> shape_under = [&](int n, Shape& shape) {
        if (n == NONE()) return;
        const Links l = links(n);
        shape[key_at(n)] = {key_at(l.parent), l.side, key_at(l.left), key_at(l.right), l.lh, l.rh, l.nk, l.nd};
        shape_under(l.left, shape);
        shape_under(l.right, shape);
    };
    // IN_ONE: a node is made and inserted by avl_new_linked.
    const auto run = [&](const Script& script, bool in_one) {
        std::array<int, 2> heads{};
        for (int& h : heads) {
            int status = -99;
            AVLHED(kTree, h, status);
            EXPECT_EQ(status, 0);
        }
        std::array<std::map<int, int>, 2> nodes;
        for (const Step& step : script) {
            const int head = heads[static_cast<std::size_t>(step.tree)];
            auto& in_tree = nodes[static_cast<std::size_t>(step.tree)];
            if (step.kind == kInsert || step.kind == kEqual || step.kind == kInsertLarge) {
                const int nd = step.kind == kInsertLarge ? 8000 : 0;
                int made = NONE();
                int status = -99;
                if (in_one) {
                    int made_status = -99;
                    avl_new_linked(kTree, std::vector<int>{step.key, 0}, 1, nd, head, made, made_status, status);
                    EXPECT_EQ(made_status, 0);
                } else {
                    made = node({step.key}, nd);
                    AVLINI(kTree, made, head, status);
                }
                EXPECT_EQ(status, step.kind == kEqual ? -100 : 0) << step.key;
                if (status == 0) in_tree[step.key] = made;
                else AVLDEL(kTree, made);
            } else if (step.kind == kReopen) {
                save_and_reopen();
            } else if (step.kind == kTurnOver) {
                turn_over_pool();
            } else {
                int n = in_tree.at(step.key);
                AVLREM(kTree, n, head);
                if (step.kind == kDelete) AVLDEL(kTree, n);
                in_tree.erase(step.key);
            }
        }
        std::array<Shape, 2> shapes;
        for (std::size_t t = 0; t < 2; ++t) {
            int A = 0;
            int LEN = 0;
            BUFDAT(kTree, heads[t], A, LEN);
            int r = NONE();
            GEINVA(A, 0, LEN, r);
            shape_under(r, shapes[t]);
            shapes[t][INT_MAX] = {key_at(r), 0, 0, 0, 0, 0, 0, 0};
            EXPECT_EQ(shapes[t].size(), nodes[t].size() + 1);
        }
        return shapes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_one_at_a_time(1);
        const auto descended = run(c.script(), false);
        const auto descended_in_one = run(c.script(), true);
        set_one_at_a_time(0);
        const auto short_cut = run(c.script(), false);
        const auto in_one = run(c.script(), true);
        set_one_at_a_time(-1);
        EXPECT_EQ(short_cut, descended);
        EXPECT_EQ(descended_in_one, descended);
        EXPECT_EQ(in_one, descended);
    }
}

}  // namespace
}  // namespace vantel::avl_trees_test
