// Materials, cross-sections and transformations: numbers unique within a
// family (refusals leave the file as it was), look-up by number after
// renumbering, reals read up to the caller's room, owner items, chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeldb/materials.h"
#include "modeldb/model_database_fixture.h"
#include "support/file_contents.h"

namespace vantel {
namespace {

// Checks materials, cross-sections and transformations through their create, rewrite, look-up,
// item and delete calls on a new model. Each family keeps its own numbers, and a clash comes back
// as a negative status, while a wrong count, kind or item stops the run. The tests therefore read
// a status for the first sort and use expect_stop for the second. Refusals are also checked
// against the bytes of the saved file.
class MaterialsTest : public testing_support::ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
    }
    // The model file's bytes after a save.
    std::vector<char> saved_bytes() {
        // The save and the flush must both come before the file is read, or the bytes could lag
        // behind the model in memory.
        SAVFIL();
        flush_unit(kUnit);
        const std::string bytes = testing_support::file_bytes(model_path());
        return {bytes.begin(), bytes.end()};
    }
    static int material(int number, int kind = 1, int nr = 8) {
        std::vector<float> reals(static_cast<std::size_t>(nr));
        // The reals rise by position, 1.5, 3.0 and so on up to 12.0 for eight, so a shifted or
        // shortened copy is noticed.
        for (int i = 0; i < nr; ++i) reals[static_cast<std::size_t>(i)] = 1.5f * static_cast<float>(i + 1);
        int p = NONE(), status = -99;
        NEWMAT(number, kind, reals, nr, p, status);
        EXPECT_EQ(status, 0);
        return p;
    }
};

// Nine words of an identity matrix followed by the offsets 10, 20 and 30, so index 9 is the first
// offset.
const std::vector<float> kTwelve{1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30};

TEST_F(MaterialsTest, DuplicateNumbersAreRefusedWithoutTouchingTheFile) {
    material(7);
    int sct = NONE(), trn = NONE(), status = -99;
    const std::vector<float> two{1.0f, 2.0f};
    // The section and the transformation also take number 7, which is accepted because numbers are
    // unique only within a family.
    NEWSCT(7, 2, 5, two, 2, sct, status);
    ASSERT_EQ(status, 0);
    NEWTRN(7, kTwelve, trn, status);
    ASSERT_EQ(status, 0);
    const std::vector<char> before = saved_bytes();

    // Starts at a value other than NONE() to show that a refused call overwrites the pointer.
    int p = 123;
    const std::vector<float> reals(8, 9.0f);
    NEWMAT(7, 3, reals, 8, p, status);
    EXPECT_EQ(p, NONE());
    EXPECT_EQ(status, -1090);
    NEWSCT(7, 2, 5, two, 2, p, status);
    EXPECT_EQ(p, NONE());
    EXPECT_EQ(status, -1070);
    NEWTRN(7, kTwelve, p, status);
    EXPECT_EQ(p, NONE());
    EXPECT_EQ(status, -1060);
    // This call saves again, so a change that a refused call had left in memory would reach the
    // file and show here.
    EXPECT_EQ(saved_bytes(), before);

    int n = 0;
    NUMMAT(n);
    EXPECT_EQ(n, 1);
    NUMSCT(n);
    EXPECT_EQ(n, 1);
    NUMTRN(n);
    EXPECT_EQ(n, 1);
}

TEST_F(MaterialsTest, NumberZeroIsNeverLookedUpNorFound) {
    // Zero means unnumbered: any number of materials may carry it, and a look-up of 0 gives NONE()
    // although two exist.
    const int a = material(0);
    const int b = material(0);
    EXPECT_NE(a, NONE());
    EXPECT_NE(b, NONE());
    EXPECT_NE(a, b);
    int found = 5;
    GKYMAT(0, found);
    EXPECT_EQ(found, NONE());
    GKYMAT(1, found);
    EXPECT_EQ(found, NONE());
}

TEST_F(MaterialsTest, ReadsUpToTheCallersRoomAndRewritesInPlace) {
    const int m = material(4, 6);
    // nr is the caller's room on entry and the count copied on return: 3 of the 8 stored reals
    // here, and 8 when the room is 20.
    int number = 0, kind = 0, nr = 3;
    std::vector<float> got(3, 0.0f);
    GMATP(m, number, kind, got, nr);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(kind, 6);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(got, (std::vector<float>{1.5f, 3.0f, 4.5f}));

    std::vector<float> all(20, 0.0f);
    nr = 20;
    GMATP(m, number, kind, all, nr);
    EXPECT_EQ(nr, 8);
    EXPECT_EQ(all[7], 12.0f);

    const std::vector<float> eight(8, 2.0f);
    int status = -99;
    // Changes the number from 4 to 9 on the same instance, so the look-up of 4 must fail and that
    // of 9 must give m.
    PMATP(m, 9, 6, eight, 8, status);
    ASSERT_EQ(status, 0);
    int found = NONE();
    GKYMAT(4, found);
    EXPECT_EQ(found, NONE());
    GKYMAT(9, found);
    EXPECT_EQ(found, m);
    nr = 8;
    GMATP(m, number, kind, all, nr);
    EXPECT_EQ(number, 9);
    EXPECT_EQ(all[0], 2.0f);
}

TEST_F(MaterialsTest, RenumberingOntoANumberInUseIsRefused) {
    const int a = material(1);
    const int b = material(2);
    const std::vector<float> eight(8, 7.0f);
    int status = -99;
    // Number 1 belongs to a, so the rewrite of b is refused and both numbers must still lead to
    // their old owners.
    PMATP(b, 1, 1, eight, 8, status);
    EXPECT_EQ(status, -1090);
    int found = NONE();
    GKYMAT(1, found);
    EXPECT_EQ(found, a);
    GKYMAT(2, found);
    EXPECT_EQ(found, b);
    // Its own number is not "in use by another".
    PMATP(b, 2, 1, eight, 8, status);
    EXPECT_EQ(status, 0);

    int s1 = NONE(), s2 = NONE();
    NEWSCT(1, 1, 0, eight, 1, s1, status);
    NEWSCT(2, 1, 0, eight, 1, s2, status);
    // Sections and transformations follow the same rule, each with the status its own create call
    // gives for a duplicate.
    PSCTP(s2, 1, 1, 0, eight, 1, status);
    EXPECT_EQ(status, -1070);
    int t1 = NONE(), t2 = NONE();
    NEWTRN(1, kTwelve, t1, status);
    NEWTRN(2, kTwelve, t2, status);
    PTRNMX(t2, 1, kTwelve, status);
    EXPECT_EQ(status, -1060);
}

TEST_F(MaterialsTest, RewriteWithAnotherCountOrKindStops) {
    const int m = material(3, 1, 8);
    const std::vector<float> seven(7, 1.0f);
    int status = -99;
    // The count is fixed when the material is made, so 7 reals for a material of 8 stop the run
    // instead of returning a status.
    expect_stop([&] { PMATP(m, 3, 1, seven, 7, status); }, "PMATP",
                "PREVIOUS LENGTH OF ARRMAT <> NEW, N=   7,M=   8");
    const std::vector<float> eight(8, 1.0f);
    expect_stop([&] { PMATP(m, 3, 2, eight, 8, status); }, "PMATP", "DATA INSTANCE TYPE <> NEW IN PUT");
    int s = NONE();
    NEWSCT(1, 1, 0, eight, 2, s, status);
    expect_stop([&] { PSCTP(s, 1, 1, 0, eight, 3, status); }, "PSCTP", "");
    // The line with the two counts is looked for in the log separately, since the stop above was
    // given no text to match.
    EXPECT_TRUE(log_has("       PREVIOUS LENGTH OF ARRSCT <> NEW, N=   3,M=   2"));
}

TEST_F(MaterialsTest, OwnerItemsCarryTheOwnersType) {
    const int m = material(1);
    int v = 0;
    GMATIP(m, 117, v);
    EXPECT_EQ(v, NONE());
    // An owner stored under item 133 is read back under 133, while 131 still gives NONE(), so an
    // owner is not reported under another type's item.
    PMATIP(m, 133, 4711);
    GMATIP(m, 133, v);
    EXPECT_EQ(v, 4711);
    GMATIP(m, 131, v);
    EXPECT_EQ(v, NONE());
    PMATIP(m, 132, 99);
    GMATIP(m, 131, v);
    EXPECT_EQ(v, NONE());
    GMATIP(m, 132, v);
    EXPECT_EQ(v, 99);
    // These items hold plain values, each read back under the item it was written to.
    for (int item : {3, 114, 115, 116}) {
        PMATIP(m, item, 1000 + item);
        GMATIP(m, item, v);
        EXPECT_EQ(v, 1000 + item) << item;
    }
    expect_stop([&] { GMATIP(m, 118, v); }, "GMATIP", "ILLEGAL VALUE OF LIP    =        118");
}

TEST_F(MaterialsTest, ChainDeletionRemovesEveryLink) {
    const int keep = material(10);
    // Number 0 lets three materials exist side by side without a clash.
    const int a = material(0), b = material(0), c = material(0);
    PMATIP(a, 116, b);
    PMATIP(b, 116, c);
    // c's item 116 is never set and ends the chain. DELMCH takes the head by reference and leaves
    // NONE() in it, and only the material numbered 10 remains.
    int head = a;
    DELMCH(head);
    EXPECT_EQ(head, NONE());
    int n = 0;
    NUMMAT(n);
    EXPECT_EQ(n, 1);
    int found = NONE();
    GKYMAT(10, found);
    EXPECT_EQ(found, keep);
}

TEST_F(MaterialsTest, SectionFieldsAndItems) {
    const std::vector<float> three{0.5f, 0.25f, 0.125f};
    int s = NONE(), status = -99;
    NEWSCT(12, 4, 77, three, 3, s, status);
    ASSERT_EQ(status, 0);
    int number = 0, kind = 0, integer = 0, nr = 3, v = 0;
    std::vector<float> got(3);
    GSCTP(s, number, kind, integer, got, nr);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(integer, 77);
    EXPECT_EQ(got, three);
    for (int item : {114, 115}) {
        GSCTIP(s, item, v);
        EXPECT_EQ(v, NONE());
        // The two items get different values, 228 and 230, so a mix-up between them would show.
        PSCTIP(s, item, item * 2);
        GSCTIP(s, item, v);
        EXPECT_EQ(v, item * 2);
    }
    int found = NONE();
    GKYSCT(12, found);
    EXPECT_EQ(found, s);
    // Deletion must take the number out of the look-up as well as remove the section.
    DELSCT(s);
    GKYSCT(12, found);
    EXPECT_EQ(found, NONE());
}

TEST_F(MaterialsTest, TransformationMovesInTheKeyOrderAndKeepsItsWords) {
    int t = NONE(), status = -99;
    NEWTRN(3, kTwelve, t, status);
    ASSERT_EQ(status, 0);
    int kind = 0, flag = 5, v = 0;
    GTRNW1(t, kind);
    EXPECT_EQ(kind, 1);
    // A first argument of 0 reads the word into flag, replacing the 5, and 1 writes flag into the
    // transformation.
    GPTRNW(0, t, flag);
    EXPECT_EQ(flag, 0);
    flag = 8;
    GPTRNW(1, t, flag);
    GPTRNW(0, t, v);
    EXPECT_EQ(v, 8);
    PTRNW1(t, 2);
    GTRNW1(t, kind);
    EXPECT_EQ(kind, 2);
    PTRNI2(t, 115, 31);
    GTRNIP(t, 115, v);
    EXPECT_EQ(v, 31);

    std::vector<float> moved = kTwelve;
    moved[9] = -4.0f;
    // Number and matrix change in one call: 3 is no longer found, 8 gives the same instance, and
    // the twelve reals come back with -4 at index 9.
    PTRNMX(t, 8, moved, status);
    ASSERT_EQ(status, 0);
    int found = NONE();
    GKYTRN(3, found);
    EXPECT_EQ(found, NONE());
    GKYTRN(8, found);
    EXPECT_EQ(found, t);
    int number = 0;
    std::vector<float> got(12);
    GTRNMX(t, number, got);
    EXPECT_EQ(number, 8);
    EXPECT_EQ(got, moved);
    DELTRN(t);
    int n = -1;
    NUMTRN(n);
    EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace vantel
