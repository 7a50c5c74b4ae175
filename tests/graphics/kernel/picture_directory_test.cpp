// The picture directory on a plain word array: splits, deletion with the free
// list, ordered walks and the reserve, checked against a std::map.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "graphics/kernel/store/store_internal.h"

namespace vantel {
namespace {

// A word array with the anchor near its top, as in a buffer.
class Directory : public ::testing::Test {
protected:
    std::vector<std::int32_t> words = std::vector<std::int32_t>(20000, 0);
    std::int32_t* A = &words[words.size() - 4];

    void SetUp() override { dir_initialise(A); }

    int root() const { return A[A[0] + 5]; }
    int level(int node) const { return A[node + 2]; }
    int count(int node) const { return A[node + 3]; }
    int key(int node, int j) const { return A[node + 4 + 2 * (j - 1)]; }
    int child(int node, int j) const { return A[node + 5 + 2 * (j - 1)]; }
    int free_nodes() const {
        int n = 0;
        for (int node = A[1]; node != 0; node = A[node + 1]) ++n;
        return n;
    }
    std::vector<int> walk() {
        std::vector<int> keys;
        int k = -2, d = 0;
        for (bool first = true; dir_next(A, k, d, first); first = false) keys.push_back(k);
        return keys;
    }
};

// The reserve is what a worst-case insertion takes: a split at every level
// and two nodes for the root, less the nodes on the free list. A fresh
// directory therefore reserves two nodes: one would let the root's split
// overwrite the words of the record being opened.
TEST_F(Directory, FreshDirectoryHasAnEmptyRootLeafAndReservesTheRootSplit) {
    EXPECT_EQ(A[0], -9);
    EXPECT_EQ(dir_top(A), -63);
    EXPECT_EQ(root(), -62);
    EXPECT_EQ(level(root()), 1);
    EXPECT_EQ(count(root()), 0);
    EXPECT_EQ(dir_reserve(A), 2 * 53);
    int k = 0, d = 0;
    EXPECT_FALSE(dir_next(A, k, d, true));
    EXPECT_FALSE(dir_lookup(A, 5, d, 0));
}

TEST_F(Directory, TwentyFifthKeySplitsTheRootLeafUnderSeparatorMinusOne) {
    for (int i = 1; i <= 24; ++i) dir_insert(A, 10 * i, 100 + i);
    EXPECT_EQ(level(root()), 1);
    EXPECT_EQ(count(root()), 24);
    EXPECT_EQ(dir_top(A), -63);  // no node taken yet

    dir_insert(A, 125, 999);  // into the first half
    ASSERT_EQ(level(root()), 2);
    ASSERT_EQ(count(root()), 2);
    EXPECT_EQ(key(root(), 1), -1);
    EXPECT_EQ(key(root(), 2), 130);
    EXPECT_EQ(count(child(root(), 1)), 13);
    EXPECT_EQ(count(child(root(), 2)), 12);
    EXPECT_EQ(key(child(root(), 2), 1), 130);
    EXPECT_EQ(dir_top(A), -63 - 2 * 53);
    EXPECT_EQ(dir_reserve(A), 3 * 53);  // h = 2, no free node

    int d = 0;
    ASSERT_TRUE(dir_lookup(A, 125, d, 0));
    EXPECT_EQ(d, 999);
    for (int i = 1; i <= 24; ++i) {
        ASSERT_TRUE(dir_lookup(A, 10 * i, d, 0)) << 10 * i;
        EXPECT_EQ(d, 100 + i);
    }
    d = 7;
    ASSERT_TRUE(dir_lookup(A, 40, d, 1));
    ASSERT_TRUE(dir_lookup(A, 40, d, 0));
    EXPECT_EQ(d, 7);
}

TEST_F(Directory, NextWalksInKeyOrderAndSkipsToTheNextGreaterKey) {
    for (int k : {50, 10, 40, 20, 30}) dir_insert(A, k, k + 1);
    int k = 25, d = 0;
    ASSERT_TRUE(dir_next(A, k, d, true));
    EXPECT_EQ(k, 30);
    EXPECT_EQ(d, 31);
    ASSERT_TRUE(dir_next(A, k, d, false));
    EXPECT_EQ(k, 40);
    k = 50;
    EXPECT_FALSE(dir_next(A, k, d, true));  // nothing after the largest key
    EXPECT_EQ(walk(), (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST_F(Directory, DeletingEveryKeyLeavesAnEmptyRootAndFreedNodesAreReusedFirst) {
    for (int i = 1; i <= 300; ++i) dir_insert(A, i, i);
    const int top = dir_top(A);
    const int used = (-63 - top) / 53;  // tree nodes beyond the root
    ASSERT_GT(used, 10);
    for (int i = 1; i <= 300; ++i) ASSERT_TRUE(dir_delete(A, i)) << i;
    EXPECT_FALSE(dir_delete(A, 5));
    EXPECT_EQ(count(root()), 0);
    EXPECT_EQ(level(root()), 1);
    EXPECT_EQ(free_nodes(), used);
    EXPECT_EQ(A[A[0] + 0], root());  // the node list holds the root alone
    EXPECT_EQ(A[A[0] + 1], root());
    EXPECT_TRUE(walk().empty());

    for (int i = 1; i <= 300; ++i) dir_insert(A, 1000 - i, i);
    EXPECT_EQ(dir_top(A), top);  // every node came from the free list
    EXPECT_EQ(free_nodes(), 0);
    EXPECT_EQ(walk().size(), 300u);
}

// Deleting the smallest keys raises the first key of the interior nodes on
// the leftmost path; smaller keys then go to the leftmost leaf, whose splits
// put their separators behind that raised key. Every key must still be found
// (a key not found is inserted twice, and a walk that deletes stalls on it).
TEST_F(Directory, KeysBelowARaisedFirstKeyStayFoundAfterTheirLeafSplits) {
    for (int k = 1000; k < 1200; ++k) dir_insert(A, k, k);
    for (int k = 1000; k <= 1010; ++k) ASSERT_TRUE(dir_delete(A, k));
    ASSERT_GT(key(root(), 1), 1000);
    for (int k = 1; k <= 300; ++k) dir_insert(A, k, k);
    std::vector<int> keys;
    for (int k = 1; k <= 300; ++k) keys.push_back(k);
    for (int k = 1011; k < 1200; ++k) keys.push_back(k);
    EXPECT_EQ(walk(), keys);
    for (int k : keys) {
        int d = 0;
        ASSERT_TRUE(dir_lookup(A, k, d, 0)) << k;
        EXPECT_EQ(d, k);
    }
    for (int k : keys) ASSERT_TRUE(dir_delete(A, k)) << k;
    EXPECT_TRUE(walk().empty());
}

TEST_F(Directory, RandomInsertionsAndDeletionsAgreeWithAMap) {
    std::mt19937 random(56);
    std::map<int, int> oracle;
    for (int step = 0; step < 20000; ++step) {
        const int k = static_cast<int>(random() % 3000) + 1;
        const int d = static_cast<int>(random() % 100000);
        int found = 0;
        if (random() % 3 != 0) {
            if (!dir_lookup(A, k, found, 0)) dir_insert(A, k, d), oracle[k] = d;
        } else {
            ASSERT_EQ(dir_delete(A, k), oracle.erase(k) == 1) << k;
        }
        if (step % 997 == 0) {
            std::vector<int> keys;
            for (const auto& [key, data] : oracle) keys.push_back(key);
            ASSERT_EQ(walk(), keys) << "step " << step;
            ASSERT_GE(A[2] + static_cast<int>(words.size()) - 4, 0);
        }
    }
    for (const auto& [key, data] : oracle) {
        int d = 0;
        ASSERT_TRUE(dir_lookup(A, key, d, 0));
        EXPECT_EQ(d, data);
    }
}

}  // namespace
}  // namespace vantel
