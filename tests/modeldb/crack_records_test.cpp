// Tests of crack records, crack surface records and crack mesh blocks: the
// values a new record carries, the field groups at their words, and the
// block tree's keys, kinds and refusals.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modeldb/crack_records.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_fixture.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::ModelDatabaseFixture;

// Checks crack records (type 500), crack surface records (510) and crack mesh blocks (520), mostly
// by setting fields through one routine and reading them through another or as raw words. words()
// returns a copy of the record, so a test has to call it again after changing fields. The derived
// CrackBlocks fixture adds a selection once the new model exists. Its blocks are found by a key of
// four integers, and their words start at an offset from the record's address.
class CrackRecords : public ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
    }

    static std::vector<int> words(int type, int p) {
        int a = 0, len = 0;
        BUFDAT(type, p, a, len);
        std::vector<int> w(static_cast<std::size_t>(len));
        GEINAR(a, 0, len, w, len);
        return w;
    }
    // Uses the same word positions as words() but reads a real; words() would give the bit pattern
    // of, for example, word 15.
    static float real_word(int type, int p, int k) {
        int a = 0, len = 0;
        BUFDAT(type, p, a, len);
        float v = 0.0f;
        GEREVA(a, k, len, v);
        return v;
    }
};

TEST_F(CrackRecords, NewCrackRecordAndItsFieldGroups) {
    int record = -99;
    FND500(7, record);
    EXPECT_EQ(record, NONE());

    int status = -99;
    const int crack = NEW500(7, status);
    ASSERT_EQ(status, 0);
    const std::vector<int> w = words(500, crack);
    // The checks below index up to word 56, so a wrong length has to end the test here.
    ASSERT_EQ(w.size(), 57u);
    EXPECT_EQ(w[0], 7);
    for (int k : {15, 23, 25}) EXPECT_EQ(real_word(500, crack, k), -1.0f) << k;
    for (int k : {16, 18, 20, 29, 30, 47, 48, 49, 50, 51}) EXPECT_EQ(w[static_cast<std::size_t>(k)], NONE()) << k;
    for (int k : {46, 54, 55, 56}) EXPECT_EQ(w[static_cast<std::size_t>(k)], 0) << k;

    int i1 = 0, i2 = 0, i3 = 0;
    float r1 = 0, r2 = 0, r3 = 0;
    G500IR(crack, i1, i2, r1, r2, r3);
    EXPECT_EQ(r1, -1.0f);
    EXPECT_EQ(r3, -1.0f);

    const std::array<int, 2> a16{11, 12}, a18{13, 14};
    const std::array<int, 4> a48{21, 22, 23, 24};
    // The arguments are scattered over the record: 5 goes to word 1, 2.5 to word 15, and the
    // arrays to words 16-17, 18-19 and 48-51.
    P500DT(crack, 5, 2.5f, a16, a18, a48);
    P500P1(crack, 99);
    P500PP(crack, 31, 32);
    P500LC(crack, 68, 41);
    P500CH(crack, std::array<int, 5>{-1, 0, 4, 1000, 3});
    const std::vector<int> after = words(500, crack);
    EXPECT_EQ(after[1], 5);
    EXPECT_EQ(real_word(500, crack, 15), 2.5f);
    EXPECT_EQ((std::vector<int>(after.begin() + 16, after.begin() + 21)), (std::vector<int>{11, 12, 13, 14, 99}));
    EXPECT_EQ(after[29], 31);
    EXPECT_EQ(after[30], 32);
    EXPECT_EQ(after[47], 41);
    EXPECT_EQ((std::vector<int>(after.begin() + 48, after.begin() + 52)), (std::vector<int>{21, 22, 23, 24}));

    int integer = 0;
    float real = 0;
    std::array<int, 2> b16{}, b18{};
    std::array<int, 4> b48{};
    G500DT(crack, integer, real, b16, b18, b48);
    EXPECT_EQ(integer, 5);
    EXPECT_EQ(b18, a18);
    EXPECT_EQ(b48, a48);
    std::array<int, 5> counts{};
    G500CH(crack, counts);
    EXPECT_EQ(counts, (std::array<int, 5>{-1, 0, 4, 1000, 3}));
    EXPECT_EQ((std::vector<int>(after.begin() + 31, after.begin() + 36)), (std::vector<int>{-1, 0, 4, 1000, 3}));
    int chain = 0;
    // P500LC was given 68 and this call gives 0, yet the 41 in word 47 comes back in both cases.
    G500LC(crack, 0, chain);
    EXPECT_EQ(chain, 41);
    G500I3(crack, i1, i2, i3);
    EXPECT_EQ(i3, 0);

    const int second = NEW500(8, status);
    FND500(8, record);
    EXPECT_EQ(record, second);
    int n = 0;
    NUM500(n);
    EXPECT_EQ(n, 2);
    // walk is both input and output: the call with 1 gives the record of crack 7, and later calls
    // move on from the record they are given until NONE() ends the loop.
    int walk = 1;
    std::vector<int> numbers;
    for (GNX500(walk); walk != NONE(); GNX500(walk)) {
        int number = 0;
        GNR500(walk, number);
        numbers.push_back(number);
    }
    EXPECT_EQ(numbers, (std::vector<int>{7, 8}));
}

TEST_F(CrackRecords, CrackSurfaceRecords) {
    int status = -99;
    // Not const, because DEL510 sets the variable itself to NONE() when it deletes the record.
    int surface = NEW510(7, 1, 2, 3, 4, 5, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(words(510, surface).size(), 16u);
    int kind = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0, i5 = 0;
    GT510D(surface, kind, r1, r2, r3, r4, i5);
    EXPECT_EQ((std::array<int, 6>{kind, r1, r2, r3, r4, i5}), (std::array<int, 6>{7, 1, 2, 3, 4, 5}));
    PT510D(surface, 1, -1, -1, 9, 9, 0);
    GT510D(surface, kind, r1, r2, r3, r4, i5);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(r3, 9);
    DEL510(surface);
    EXPECT_EQ(surface, NONE());
    EXPECT_EQ(count(510), 0);
}

class CrackBlocks : public CrackRecords {
protected:
    void SetUp() override {
        CrackRecords::SetUp();
        int status = -99;
        CURSEL(1, 0, status);
        ASSERT_EQ(status, 0);
    }
};

TEST_F(CrackBlocks, KindOneBlockLayoutAndFields) {
    const std::array<int, 4> key{3, 1, 4, 1};
    int block = -99;
    GIPACB(key, block);
    EXPECT_EQ(block, NONE());

    int status = -99;
    NEWCBX(key, 1, 6, 20, status);
    ASSERT_EQ(status, 0);
    GIPACB(key, block);
    ASSERT_NE(block, NONE());

    int a = 0, off = 0, len = 0;
    AVLDAT(520, block, a, off, len);
    // len is the end of the data counted from a, not the block's size, so the block's words run
    // from off to len - 1. The 20 node words start at word 45, which gives 45 + 20 = 65.
    EXPECT_EQ(len - off, 65);
    std::vector<int> w(65);
    GEINAR(a, off, len, w, 65);
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[25], 6);
    EXPECT_EQ(w[26], 20);
    for (int k = 45; k < 65; ++k) EXPECT_EQ(w[static_cast<std::size_t>(k)], NONE()) << k;

    std::vector<int> nodes(20);
    for (int k = 0; k < 20; ++k) nodes[static_cast<std::size_t>(k)] = 100 + k;
    PNODCB(block, nodes, 20);
    AVLDAT(520, block, a, off, len);
    int first = 0;
    GEINVA(a, off + 45, len, first);
    EXPECT_EQ(first, 100);
    std::vector<int> back(20);
    int nn = 0;
    GCBARR(block, back, nn);
    EXPECT_EQ(nn, 20);
    EXPECT_EQ(back, nodes);

    // Slot 2: reference word 2, integer word 8, further integer word 14.
    PUINVA(a, off + 2, len, 77);
    PUINVA(a, off + 8, len, 88);
    PUINVA(a, off + 14, len, 99);
    int ref = 0, int1 = 0, int2 = 0;
    // The slot's words lie six apart (2, 8, 14), and the integers come out in reverse order: int1
    // from word 14, int2 from word 8.
    GCBEN1(block, 2, ref, int1, int2);
    EXPECT_EQ((std::array<int, 3>{ref, int1, int2}), (std::array<int, 3>{77, 99, 88}));
    // The block's part 3: reference word 29, integers words 35 and 41.
    PUINVA(a, off + 29, len, 5);
    PUINVA(a, off + 35, len, 6);
    PUINVA(a, off + 41, len, 7);
    // The sign of the part makes no difference: 3 and -3 both read words 29, 35 and 41. Here the
    // integers come in word order, unlike in GCBEN1.
    for (int part : {3, -3}) {
        GCBEN2(block, part, ref, int1, int2);
        EXPECT_EQ((std::array<int, 3>{ref, int1, int2}), (std::array<int, 3>{5, 6, 7})) << part;
    }
    // Pointer 6 is kept in word 24, which the raw read below confirms.
    PCBPTR(block, 6, 55);
    GCBPTR(block, 6, ref);
    EXPECT_EQ(ref, 55);
    AVLDAT(520, block, a, off, len);
    GEINVA(a, off + 24, len, ref);
    EXPECT_EQ(ref, 55);

    std::array<int, 4> got{};
    int kind = 0;
    GTIDCB(block, got, kind);
    EXPECT_EQ(got, key);
    EXPECT_EQ(kind, 1);
}

TEST_F(CrackBlocks, Refusals) {
    const std::array<int, 4> key{1, 2, 3, 4};
    int status = -99;
    NEWCBX(key, 1, 6, 20, status);
    int block = NONE();
    GIPACB(key, block);
    const std::vector<int> nodes(19, 0);
    // The log must name the routine and contain the text after call stops. std::function lets
    // lambdas of different types share one table.
    struct Stop {
        const char* routine;
        const char* text;
        std::function<void()> call;
    };
    // The NN and KIND rows use the key 9, 9, 9, 9, which no block has, so a duplicate key can't be
    // what stops them; the KEY row repeats the key stored above. PNODCB gets 19 nodes for a block
    // made with 20, and slot 7 is one more than the 6 given to NEWCBX.
    const Stop stops[] = {
        {"NEWCBX", "NN", [&] { NEWCBX(std::array<int, 4>{9, 9, 9, 9}, 2, 12, 40, status); }},
        {"NEWCBX", "KIND", [&] { NEWCBX(std::array<int, 4>{9, 9, 9, 9}, 8, 12, 40, status); }},
        {"NEWCBX", "KEY", [&] { NEWCBX(key, 1, 6, 20, status); }},
        {"PNODCB", "NN2", [&] { PNODCB(block, nodes, 19); }},
        {"GCBEN1", "", [&] { int r, i, j; GCBEN1(block, 7, r, i, j); }},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.routine);
        EXPECT_EQ(stop_status(s.call), 1);
        EXPECT_TRUE(log_contains(std::string("SYSTEM ERROR IN ROUTINE: ") + s.routine));
        EXPECT_TRUE(log_contains(s.text));
    }
}

}  // namespace
}  // namespace vantel
