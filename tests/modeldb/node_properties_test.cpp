// Boundary conditions, eccentricities, hinges, initial conditions and the
// dependency record search: numbers unique within a family, renumbering,
// item codes, reads up to the caller's room, and one record per description.
#include <gtest/gtest.h>

#include <vector>

#include "modeldb/model_database_fixture.h"
#include "modeldb/node_properties.h"

namespace vantel {
namespace {

// Writes node property and dependency records through the library's calls, then checks them
// through the matching getters and through the raw words of the stored record. Each test starts on
// a new model, so record counts and key lookups see just what that test made. The static helpers
// fetch a record's address and length by type and record pointer and pick out one word, counted
// from 0. Types 50, 60 and 250 hold boundary conditions, dependency records and initial
// conditions.
class NodePropertiesTest : public testing_support::ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
    }
    static int word(int type, int rec, int k) {
        int a = 0, len = 0, v = 0;
        BUFDAT(type, rec, a, len);
        GEINVA(a, k, len, v);
        return v;
    }
    static float real(int type, int rec, int k) {
        int a = 0, len = 0;
        float v = 0;
        BUFDAT(type, rec, a, len);
        GEREVA(a, k, len, v);
        return v;
    }
    static int length(int type, int rec) {
        int a = 0, len = 0;
        BUFDAT(type, rec, a, len);
        return len;
    }
};

const std::vector<int> kCodes{1, 0, 1, 0, 1, 1};
const std::vector<float> kSix{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};

TEST_F(NodePropertiesTest, BoundaryConditionsAreUniqueByNumberAndMoveWhenRenumbered) {
    // Status starts at -99, so a call that never sets it cannot pass for a success.
    int a = NONE(), b = NONE(), z1 = NONE(), z2 = NONE(), status = -99;
    NEWBND(5, kCodes, 77, a, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(length(50, a), 10);
    int dup = 0;
    NEWBND(5, kCodes, 78, dup, status);
    EXPECT_EQ(status, -1050);
    EXPECT_EQ(dup, NONE());
    // Number 0 is exempt from the uniqueness rule: two records may carry it. The count of 3 is
    // number 5 plus these two, so the refused duplicate left no record behind.
    NEWBND(0, kCodes, 1, z1, status);
    NEWBND(0, kCodes, 2, z2, status);
    EXPECT_NE(z1, NONE());
    EXPECT_NE(z2, NONE());
    EXPECT_EQ(count(50), 3);
    // Number 0 is kept as key 0, and both records stand in the index.
    for (int z : {z1, z2}) {
        int key = -1;
        GVAKEY(50, z, 1, key);
        EXPECT_EQ(key, 0);
    }

    int number = 0, reference = 0, v = 0;
    // The preset -5 occurs nowhere in kCodes, so an element the getter skipped would show.
    std::vector<int> codes(6, -5);
    GBNDDT(a, number, codes, reference);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(codes, kCodes);
    EXPECT_EQ(reference, 77);
    GBNDIP(a, 114, v);
    EXPECT_EQ(v, NONE());
    PBNDIP(a, 114, 444);
    GBNDIP(a, 114, v);
    EXPECT_EQ(v, 444);
    expect_stop([&] { GBNDIP(a, 115, v); }, "GBNDIP", "ILLEGAL VALUE OF LIP    =        115");

    // Number 6 now belongs to b, so renumbering a to 6 is refused with the same status as a
    // duplicate creation, and a keeps number 5 in its first word.
    NEWBND(6, kCodes, 0, b, status);
    PBNDDT(a, 6, kCodes, 77, status);
    EXPECT_EQ(status, -1050);
    EXPECT_EQ(word(50, a, 0), 5);
    const std::vector<int> free(6, 0);
    PBNDDT(a, 9, free, 12, status);
    ASSERT_EQ(status, 0);
    GBNDDT(a, number, codes, reference);
    EXPECT_EQ(number, 9);
    EXPECT_EQ(codes, free);
    EXPECT_EQ(reference, 12);
    // Moved in the key index: the record now stands last in key order.
    int pos = 0;
    EXPECT_EQ(GPTKEY(50, 1, 9, pos), a);
    // The old key has to go with the move; a leftover entry would still lead from 5 to a record
    // numbered 9.
    EXPECT_EQ(GPTKEY(50, 1, 5, pos), NONE());
}

TEST_F(NodePropertiesTest, EccentricitiesAndHinges) {
    int e = NONE(), h = NONE(), dup = 0, status = -99;
    NEWECC(3, 8, 11, 12, kSix, e, status);
    ASSERT_EQ(status, 0);
    NEWECC(3, 8, 11, 12, kSix, dup, status);
    EXPECT_EQ(status, -1080);
    EXPECT_EQ(dup, NONE());
    NEWHNG(4, 1, 2, 13, kSix, h, status);
    ASSERT_EQ(status, 0);
    NEWHNG(4, 1, 2, 13, kSix, dup, status);
    EXPECT_EQ(status, -1100);
    EXPECT_EQ(dup, NONE());

    int number = 0, integer = 0, r1 = 0, r2 = 0;
    std::vector<float> reals(6);
    GECCDT(e, number, integer, r1, r2, reals);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(integer, 8);
    EXPECT_EQ(r1, 11);
    EXPECT_EQ(r2, 12);
    EXPECT_EQ(reals, kSix);
    int i2 = 0;
    GHNGDT(h, number, integer, i2, r1, reals);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(integer, 1);
    EXPECT_EQ(i2, 2);
    EXPECT_EQ(r1, 13);

    int other = NONE();
    NEWECC(7, 0, NONE(), NONE(), kSix, other, status);
    // Number 7 is taken by the other eccentricity, so the change is refused; 20 is free, and
    // afterwards the lookup finds e under 20 and nothing under 3.
    PECCDT(e, 7, 9, 1, 2, kSix, status);
    EXPECT_EQ(status, -1080);
    PECCDT(e, 20, 9, 1, 2, kSix, status);
    ASSERT_EQ(status, 0);
    int found = NONE();
    GKYECC(3, found);
    EXPECT_EQ(found, NONE());
    GKYECC(20, found);
    EXPECT_EQ(found, e);
    GKYHNG(4, found);
    EXPECT_EQ(found, h);
    GKYHNG(0, found);
    EXPECT_EQ(found, NONE());
    int n = 0;
    // Two eccentricities remain, now numbered 20 and 7; neither the refused duplicate nor the
    // refused renumbering changed the count.
    NUMECC(n);
    EXPECT_EQ(n, 2);
    NUMHNG(n);
    EXPECT_EQ(n, 1);
}

TEST_F(NodePropertiesTest, InitialConditionItemsAndDeletion) {
    int r = NONE(), status = -99;
    NEWICO(2, 1, kSix, r, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(length(250, r), 11);
    int number = 0, kind = 0, v = 0;
    std::vector<float> reals(6);
    GICODT(r, number, kind, reals);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(reals, kSix);
    // Item codes are not word offsets: item 3 lands in word 2 and item 114 in word 1, so the raw
    // words are checked as well as the getter.
    PICOIP(r, 3, 33);
    PICOIP(r, 114, 144);
    EXPECT_EQ(word(250, r, 2), 33);
    EXPECT_EQ(word(250, r, 1), 144);
    GICOIP(r, 3, v);
    EXPECT_EQ(v, 33);
    GICOIP(r, 114, v);
    EXPECT_EQ(v, 144);
    int pos = 0;
    EXPECT_EQ(GPTKEY(250, 1, 2, pos), r);
    DELICO(r);
    EXPECT_EQ(count(250), 0);
}

// --- Dependency record search ---------------------------------------------------

TEST_F(NodePropertiesTest, SameDescriptionSharesARecordAndTermOrderMatters) {
    const std::vector<int> refs{101, 102, 103};
    const std::vector<int> ints{1, 2, 3};
    int head = NONE(), status = -99;
    PDPRVA(head, 7, 50, 9, refs, ints, 3, 1.5f, 1, 1, status);
    ASSERT_EQ(status, 0);
    const int first = head;
    // The same description with another matrix position reuses the record and adds a coefficient
    // to it; the first one, 1.5, must survive.
    PDPRVA(head, 7, 50, 9, refs, ints, 3, 2.5f, 6, 6, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(head, first);
    EXPECT_EQ(count(60), 1);
    // A record takes 42 words plus two per term, so three terms give 48.
    EXPECT_EQ(length(60, first), 48);
    // Coefficient (i, j) sits at word 5 + i + 6 * (j - 1): (1, 1) is word 6 and (6, 6) is word 5 +
    // 6 + 30 = 41.
    EXPECT_EQ(real(60, first, 6), 1.5f);
    EXPECT_EQ(real(60, first, 41), 2.5f);

    // References and integers are swapped together, so the pairs are the same and just their order
    // differs. That is enough to make a second record.
    const std::vector<int> swapped_refs{102, 101, 103};
    const std::vector<int> swapped_ints{2, 1, 3};
    PDPRVA(head, 7, 50, 9, swapped_refs, swapped_ints, 3, 4.0f, 2, 3, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(count(60), 2);
    int next = NONE();
    GDEPP5(first, next);
    ASSERT_NE(next, NONE());
    EXPECT_EQ(real(60, next, 5 + 2 + 12), 4.0f);
    EXPECT_EQ(word(60, first, 0), 1 + 3);
    EXPECT_EQ(word(60, next, 0), 0);
    int end = 0;
    GDEPP5(next, end);
    EXPECT_EQ(end, NONE());

    // A chain walk finds records behind the first one too.
    int addr = 0, len = 0;
    // The match is the second record of the chain; a search that stopped at the head would add a
    // third and raise the count.
    FNDDEP(head, 7, 50, 9, swapped_refs, swapped_ints, 3, addr, len, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(count(60), 2);
    EXPECT_EQ(len, 48);
}

TEST_F(NodePropertiesTest, ChainCountsTermsAndNoTermsMatchOnTheThreeWords) {
    int head = NONE(), addr = 0, len = 0, status = -99;
    const std::vector<int> r3{1, 2, 3}, i3{4, 5, 6}, r2{7, 8}, i2{9, 10};
    FNDDEP(head, 1, 2, 3, r3, i3, 3, addr, len, status);
    FNDDEP(head, 1, 2, 3, r2, i2, 2, addr, len, status);
    ASSERT_EQ(status, 0);
    // The head's own three terms do not count: its first word is one plus the two terms of the
    // record behind it.
    EXPECT_EQ(word(60, head, 0), 3);

    int h0 = NONE();
    FNDDEP(h0, 5, 6, 7, {}, {}, 0, addr, len, status);
    FNDDEP(h0, 5, 6, 7, {}, {}, 0, addr, len, status);
    EXPECT_EQ(len, 42);
    FNDDEP(h0, 5, 6, 8, {}, {}, 0, addr, len, status);
    // Two records come from the first chain and two from this one, since the repeated 5, 6, 7
    // shares a record and 5, 6, 8 gets its own.
    EXPECT_EQ(count(60), 4);
}

TEST_F(NodePropertiesTest, DependencyReadsUpToTheCallersRoom) {
    const std::vector<int> refs{11, 12, 13, 14, 15};
    const std::vector<int> ints{1, 2, 3, 4, 5};
    int head = NONE(), status = -99;
    PDPRVA(head, 7, 50, 9, refs, ints, 5, 3.0f, 4, 2, status);
    ASSERT_EQ(status, 0);
    // On entry n is the room in the two term arrays, on return the number of terms given. The
    // record has five terms, so room for three yields the first three.
    int ref = 0, int4 = 0, int1 = 0, int0 = 0, n = 3;
    std::vector<int> got_refs(3), got_ints(3);
    std::vector<float> reals(36, -1.0f);
    GDEPDT(head, ref, int4, got_refs, got_ints, int1, reals, n, int0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(ref, 50);
    EXPECT_EQ(int4, 9);
    EXPECT_EQ(int1, 7);
    EXPECT_EQ(int0, 1);
    EXPECT_EQ(got_refs, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(got_ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reals[3 + 6 * 1], 3.0f);  // (4, 2)
    // Coefficients that were not set read as 0, not as the -1 preset here.
    EXPECT_EQ(reals[0], 0.0f);

    n = 3;
    ref = 555;
    // Without a record the getter leaves its outputs alone, so ref keeps 555 and n keeps 3.
    GDEPDT(NONE(), ref, int4, got_refs, got_ints, int1, reals, n, int0);
    EXPECT_EQ(ref, 555);
    EXPECT_EQ(n, 3);
}

TEST_F(NodePropertiesTest, CoefficientOutsideTheMatrixStopsBeforeAnythingIsMade) {
    int head = NONE(), status = -99;
    // Both indices run from 1 to 6; the pairs step just outside at each end, one index at a time.
    for (auto [i, j] : {std::pair{0, 1}, {7, 1}, {1, 0}, {1, 7}}) {
        expect_stop([&, i = i, j = j] { PDPRVA(head, 1, 2, 3, {}, {}, 0, 1.0f, i, j, status); }, "PDPRVA", "");
        EXPECT_EQ(head, NONE());
    }
    EXPECT_EQ(count(60), 0);
}

}  // namespace
}  // namespace vantel
