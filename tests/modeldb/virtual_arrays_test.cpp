// Virtual arrays: fixing and releasing slots, reading what was never written,
// growth of the tree, arrays made whole, ranges, deletion, the home database
// and a large array that survives a reopen.
#include <bit>
#include <numeric>
#include <string>
#include <vector>

#include "modeldb/model_database_fixture.h"
#include "modeldb/virtual_array_words.h"

namespace vantel {
namespace {

using VirtualArraysTest = testing_support::ModelDatabaseFixture;

constexpr int kArray = 230;

int fix(int ptr) {
    int slot = 0;
    int status = -99;
    FIXARR(-1, ptr, slot, status);
    EXPECT_EQ(status, 0);
    return slot;
}

int release(int slot) {
    int ptr = 0;
    int status = -99;
    RELARR(ptr, slot, status);
    EXPECT_EQ(status, 0);
    return ptr;
}

// Words 0 to 2 of an array node and its length.
struct Node {
    int first = 0;
    int step = 0;
    int length = 0;
};

Node node(int ptr) {
    int A = 0;
    Node n;
    BUFDAT(kArray, ptr, A, n.length);
    GEINVA(A, 1, n.length, n.first);
    GEINVA(A, 2, n.length, n.step);
    return n;
}

int current_selection_type() {
    int isutp = 0;
    int isuin = 0;
    int status = 0;
    WHCSEL(isutp, isuin, status);
    return isutp;
}

TEST_F(VirtualArraysTest, ReadingWhatWasNeverWrittenGivesZeroOrNoneAndMakesNothing) {
    new_model();
    const int slot = fix(NONE());
    for (int index : {1, 50, 51, 1000000}) {
        float r = -1.0f;
        int i = -1;
        int p = 0;
        GERARR(slot, index, r);
        GEIARR(slot, index, i);
        GEPARR(slot, index, p);
        EXPECT_EQ(r, 0.0f);
        EXPECT_EQ(i, 0);
        EXPECT_EQ(p, NONE());
    }
    EXPECT_EQ(count(kArray), 0);

    int status = -99;
    PUIARR(slot, 7, 70, status);
    EXPECT_EQ(count(kArray), 1);
    for (int index : {51, 5000, 2000000000}) {
        int i = -1;
        GEIARR(slot, index, i);
        EXPECT_EQ(i, 0) << index;
    }
    EXPECT_EQ(count(kArray), 1);
    EXPECT_EQ(release(slot) != NONE(), true);
}

TEST_F(VirtualArraysTest, FirstWriteMakesARootLeafOfFiftyAndGrowthAddsLevelsAbove) {
    new_model();
    const int slot = fix(NONE());
    int status = -99;
    PUIARR(slot, 1, 11, status);
    const int leaf = release(slot);
    EXPECT_EQ(node(leaf).length, 53);
    EXPECT_EQ(node(leaf).first, 1);
    EXPECT_EQ(node(leaf).step, 1);

    // Index 51 lies beyond the leaf: a root of STEP 50 above it, and a new leaf.
    const int again = fix(leaf);
    PUIARR(again, 51, 5100, status);
    PUIARR(again, 2600, 260000, status);  // beyond 2500: one more level
    const int root = release(again);
    EXPECT_NE(root, leaf);
    EXPECT_EQ(node(root).step, 2500);
    EXPECT_EQ(count(kArray), 6);  // 3 leaves, two inner nodes, root

    const int reader = fix(root);
    const std::vector<std::pair<int, int>> expected{{1, 11}, {2, 0}, {51, 5100}, {52, 0}, {2600, 260000}, {2601, 0}};
    for (auto [index, value] : expected) {
        int i = -1;
        GEIARR(reader, index, i);
        EXPECT_EQ(i, value) << index;
    }
    release(reader);
}

TEST_F(VirtualArraysTest, ArraysMadeWholeFillWholeLeaves) {
    new_model();
    int ptr = 0;
    int status = -99;
    NWRARR(-1, ptr, 1200, 2.5f, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(count(kArray), 4);  // three leaves of 500 under one root
    EXPECT_EQ(node(ptr).step, 500);
    const int slot = fix(ptr);
    for (int index : {1, 500, 501, 1200, 1201, 1500}) {
        float r = 0.0f;
        GERARR(slot, index, r);
        EXPECT_EQ(r, 2.5f) << index;
    }
    float beyond = -1.0f;
    GERARR(slot, 1501, beyond);
    EXPECT_EQ(beyond, 0.0f);

    // Writing index 501 of a 500-element array adds a level above the root.
    int small = 0;
    NWNARR(-1, small, 500, 9, status);
    EXPECT_EQ(node(small).length, 503);
    const int s2 = fix(small);
    PUIARR(s2, 501, 1, status);
    int filled = -1;
    GEIARR(s2, 502, filled);
    EXPECT_EQ(filled, 0);
    GEIARR(s2, 500, filled);
    EXPECT_EQ(filled, 9);
    const int grown = release(s2);
    EXPECT_NE(grown, small);
    EXPECT_EQ(node(grown).step, 500);
    release(slot);

    for (int n : {0, -3}) {
        int none = 5;
        NWIARR(-1, none, n, 1, status);
        EXPECT_EQ(none, NONE()) << n;
        EXPECT_EQ(status, 0);
    }
}

TEST_F(VirtualArraysTest, PointerArraysAndRanges) {
    new_model();
    int ptr = 0;
    int status = -99;
    const std::vector<int> three{31, 32, 33};
    NWPARR(-1, ptr, 3, three, status);
    EXPECT_EQ(node(ptr).length, 6);
    int empty = 0;
    NWPARR(-1, empty, 0, three, status);
    EXPECT_EQ(empty, NONE());

    const int slot = fix(NONE());
    int p = 0;
    PUPARR(slot, 3, 303, status);
    GEPARR(slot, 4, p);
    EXPECT_EQ(p, NONE());  // a new pointer leaf is filled with NONE

    // A range across the leaf boundary at 50 and into a leaf that is not there.
    std::vector<int> values(20);
    std::iota(values.begin(), values.end(), 1000);
    PARARR(slot, 45, values, 10, status);
    std::vector<int> back(140, 7);
    GAPARR(slot, 1, back, 140, status);
    EXPECT_EQ(back[2], 303);
    EXPECT_EQ(back[3], NONE());
    EXPECT_EQ(back[44], 1000);
    EXPECT_EQ(back[53], 1009);
    EXPECT_EQ(back[54], NONE());
    EXPECT_EQ(back[139], NONE());  // index 140: in a leaf never made
    release(slot);

    // An array of fan-out 1 cannot grow.
    const int one = fix([&] {
        int q = 0;
        NWPARR(-1, q, 1, three, status);
        return q;
    }());
    expect_stop([&] { PUPARR(one, 2, 1, status); }, "PUPARR", "ILLEGAL VALUE OF INDEX  =          2");
}

// Word ranges of a real array: what no leaf holds reads the caller's value
// and tells so; a leaf made for stored words is filled with the caller's
// value, so that a real array keeps reading 0 beside them.
TEST_F(VirtualArraysTest, WordRangesOfARealArray) {
    new_model();
    int status = -99;
    const int slot = fix(NONE());
    const std::vector<int> words{std::bit_cast<int>(2.5f), std::bit_cast<int>(-1.0f)};
    put_array_words(slot, 99, words, 2, 0, status);  // index 99 and 100: a leaf beyond the root's
    EXPECT_EQ(status, 0);
    float v = -7.0f;
    GERARR(slot, 99, v);
    EXPECT_EQ(v, 2.5f);
    GERARR(slot, 60, v);
    EXPECT_EQ(v, 0.0f) << "the new leaf is filled with the given word";

    std::vector<int> back(150, 0);
    EXPECT_FALSE(get_array_words(slot, 1, back, 150, 7, status)) << "the leaf of 101-150 is missing";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(back[0], 0) << "a word of a filled leaf";
    EXPECT_EQ(std::bit_cast<float>(back[98]), 2.5f);
    EXPECT_EQ(std::bit_cast<float>(back[99]), -1.0f);
    EXPECT_EQ(back[100], 7);
    EXPECT_EQ(back[149], 7);
    EXPECT_TRUE(get_array_words(slot, 51, back, 50, 7, status)) << "one whole leaf";
    EXPECT_EQ(std::bit_cast<float>(back[48]), 2.5f);
    release(slot);
}

TEST_F(VirtualArraysTest, RefusedSlotsAndIndices) {
    new_model();
    std::vector<int> slots;
    for (int k = 0; k < 25; ++k) slots.push_back(fix(NONE()));
    EXPECT_EQ(slots.front(), 1);
    EXPECT_EQ(slots.back(), 25);
    expect_stop([] { fix(NONE()); }, "FIXARR", "MAX NUMBER OF VIRTUAL ARRAYS EXEEDED");

    release(7);
    EXPECT_EQ(fix(NONE()), 7);  // the lowest free slot
    release(7);
    int i = 0;
    int status = 0;
    expect_stop([&] { GEIARR(7, 1, i); }, "GEIARR", "ILLEGAL INDEX. NOT USED");
    expect_stop([&] { GEIARR(26, 1, i); }, "GEIARR", "ILLEGAL INDEX. OUTSIDE SCOPE");
    expect_stop([&] { int p = 0; RELARR(p, 7, status); }, "RELARR", "ILLEGAL INDEX. NOT USED");
    expect_stop([] { SETARS(0, 1, 1); }, "SETARS", "ILLEGAL INDEX. OUTSIDE SCOPE");
    expect_stop([&] { PUIARR(1, 0, 5, status); }, "PUIARR", "ILLEGAL VALUE OF INDEX  =          0");
    expect_stop([&] { GEIARR(1, -4, i); }, "GEIARR", "");
    expect_stop([&] { int p = 0; NWPARR(-1, p, 501, {}, status); }, "NWPARR", "ROUTINE INTENDED FOR SMALL ARRAYS");
    EXPECT_EQ(count(kArray), 0);
}

TEST_F(VirtualArraysTest, DeletingAnArrayDeletesEveryNode) {
    new_model();
    int ptr = 0;
    int status = -99;
    NWNARR(-1, ptr, 3000, 4, status);
    ASSERT_GT(count(kArray), 1);
    DELARR(-1, ptr);
    EXPECT_EQ(count(kArray), 0);

    // A sparse tree with missing subtrees between its leaves.
    const int slot = fix(NONE());
    for (int index : {1, 130000, 6000000}) PUIARR(slot, index, index, status);
    ASSERT_EQ(count(kArray), 10);
    DELVAR(slot, status);
    EXPECT_EQ(count(kArray), 0);
    expect_stop([&] { int i = 0; GEIARR(slot, 1, i); }, "GEIARR", "ILLEGAL INDEX. NOT USED");
    DELARR(-1, NONE());
}

TEST_F(VirtualArraysTest, TheHomeDatabaseHoldsTheNodesAndTheReturnDatabaseIsCurrentAfter) {
    new_model();
    int status = -99;
    CURSEL(1, 0, status);
    int slot = 0;
    FIXARR(-1, NONE(), slot, status);
    SETARS(slot, -1, 1);
    PUIARR(slot, 3, 33, status);
    int isutp = 0;
    int isuin = 0;
    WHCSEL(isutp, isuin, status);
    EXPECT_EQ(isutp, 1);
    EXPECT_EQ(isuin, 0);
    EXPECT_EQ(count(kArray), 0);  // nothing in the selection
    const int ptr = release(slot);
    CURAUX(1, status);
    EXPECT_EQ(count(kArray), 1);
    const int reader = fix(ptr);
    int i = 0;
    GEIARR(reader, 3, i);
    EXPECT_EQ(i, 33);

    // Deleted from the selection, the array's nodes go from the auxiliary.
    SETARS(reader, -1, 1);
    CURSEL(1, 0, status);
    DELVAR(reader, status);
    EXPECT_EQ(current_selection_type(), 1);
    CURAUX(1, status);
    EXPECT_EQ(count(kArray), 0);
}

TEST_F(VirtualArraysTest, AMillionValuesSurviveAReopen) {
    new_model(60);
    constexpr int kCount = 1000000;
    const auto value = [](int index) { return index * 7 - 3; };
    int status = -99;
    const int slot = fix(NONE());
    for (int index = 1; index <= kCount; ++index) {
        PUIARR(slot, index, value(index), status);
        ASSERT_EQ(status, 0);
    }
    const int ptr = release(slot);
    PDBVDT(ptr, 100, 0.0f, 0, status);
    close_file();

    ASSERT_EQ(reopen(), 0);
    int stored = 0;
    float unused = 0.0f;
    GDBVDT(stored, 100, unused, 0, status);
    ASSERT_EQ(stored, ptr);
    CURAUX(1, status);
    const int reader = fix(stored);
    int wrong = 0;
    for (int index = 1; index <= kCount; ++index) {
        int v = 0;
        GEIARR(reader, index, v);
        if (v != value(index)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    int beyond = -1;
    GEIARR(reader, kCount + 1, beyond);
    EXPECT_EQ(beyond, 0);
    release(reader);
}

}  // namespace
}  // namespace vantel
