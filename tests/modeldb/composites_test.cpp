// Composite data: record sizes and word positions, bound and kind checks,
// duplicate keys, walking and finding layer sets.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "modeldb/composites.h"
#include "modeldb/model_database_fixture.h"

namespace vantel {
namespace {

// Creates composite records of type 390 in a new model and checks them both as raw words and
// through the routines that read them back. The creating calls return only a status, so a test
// picks up its new record with last(), which relies on the walk ending at the newest record.
// word() and length() then read the buffer directly, without going through the getters under test.
// A refusal appears either as a status with log lines or as a stopped run, which stop_status turns
// into a number.
class CompositesTest : public testing_support::ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
    }
    // Words count from 0, and the record's length is passed as the bound for k. A real word comes
    // back as its bit pattern, hence the bit_cast in the checks.
    static int word(int rec, int k) {
        int a = 0, len = 0, v = 0;
        BUFDAT(390, rec, a, len);
        GEINVA(a, k, len, v);
        return v;
    }
    static int length(int rec) {
        int a = 0, len = 0;
        BUFDAT(390, rec, a, len);
        return len;
    }
    // True when a run-log record holds TEXT.
    bool logged(const std::string& text) const {
        for (const std::string& l : log())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    static int last() {
        int rec = NONE(), at = NONE();
        // rec is saved before GNXGSW overwrites the cursor, so it ends as the last record visited;
        // an empty walk gives NONE().
        for (GFSGSW(at); at != NONE(); GNXGSW(at, at)) rec = at;
        return rec;
    }
};

TEST_F(CompositesTest, PlateAndSeparationLayouts) {
    const std::vector<int> ecc{11, 12};
    const std::vector<float> thick{1.5f, 2.5f, 3.5f};
    int status = -99;
    NPLGSW(3, 7, 21, 0.25f, ecc, 2, 22, 5, thick, 3, 99, 5, status);
    ASSERT_EQ(status, 0);
    const int plate = last();
    // Seven leading words, 2 ecc values at 7 and 8, 3 thicknesses at 9 to 11, then 99 at 12: a
    // change in either count shifts what follows.
    EXPECT_EQ(length(plate), 14);
    EXPECT_EQ(word(plate, 7), 11);
    EXPECT_EQ(word(plate, 9), std::bit_cast<int>(1.5f));
    EXPECT_EQ(word(plate, 12), 99);
    int i1 = 0, i2 = 0, ne = 0, nt = 0, li = 0;
    float r = 0;
    std::vector<int> e(5);
    std::vector<float> t(5);
    GPLGSW(plate, i1, r, e, ne, i2, 5, t, nt, li, 5);
    EXPECT_EQ(i1, 21);
    EXPECT_EQ(r, 0.25f);
    EXPECT_EQ(i2, 22);
    EXPECT_EQ(ne, 2);
    EXPECT_EQ(nt, 3);
    EXPECT_EQ(t[2], 3.5f);
    EXPECT_EQ(li, 99);

    const std::vector<float> dist{1, 2, 3, 4, 5};
    NSPGSW(5, 1, 4, 8, 4, dist, status);
    const int sep = last();
    EXPECT_EQ(length(sep), 9);
    // The count passed is 4, yet five distances are stored, at words 4 to 8, so the reader's array
    // needs count + 1 places.
    EXPECT_EQ(word(sep, 8), std::bit_cast<int>(5.0f));
    std::vector<float> back(5);
    int n = 0, integer = 0;
    GSPGSW(sep, 4, integer, n, back);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(back, dist);

    const std::vector<int> sect{31, 32, 33};
    NSTGSW(4, 1, 1, 2.0f, ecc, 2, 3, 2, sect, 3, 3, 77, 6.5f, status);
    const int stiff = last();
    EXPECT_EQ(length(stiff), 16);
    std::vector<int> s(3);
    float lr = 0;
    int ns = 0;
    GSTGSW(stiff, i1, r, e, ne, i2, 5, s, ns, 3, li, lr);
    EXPECT_EQ(s, sect);
    EXPECT_EQ(li, 77);
    EXPECT_EQ(lr, 6.5f);
}

TEST_F(CompositesTest, DuplicateLayerSetKeyIsReportedAndRefused) {
    const std::vector<int> layers{4, 5, 6};
    int status = -99;
    NGSGSW(2, 10, 1, layers, 3, 3, status);
    ASSERT_EQ(status, 0);
    const int first = last();
    // The key pair 2, 10 is repeated with a different third argument and layer count, so differing
    // contents don't prevent the refusal.
    NGSGSW(2, 10, 2, layers, 2, 3, status);
    EXPECT_EQ(status, kCompositeDuplicateKey);
    EXPECT_TRUE(logged("Key for COMPOSITE (GSW) data type is already present"));
    EXPECT_TRUE(logged("in B-tree. Pointer not inserted"));
    EXPECT_TRUE(logged("KEY(1):         2,  KEY(2):       10"));
    // The refused record is gone; the first one is still found by its key.
    EXPECT_EQ(count(390), 1);
    int rec = NONE();
    GKYGSL(10, rec);
    EXPECT_EQ(rec, first);
    int len = 0, integer = 0, n = 0;
    std::vector<int> back(3);
    GGSGSW(rec, len, integer, back, n, 3);
    EXPECT_EQ(len, 7);
    EXPECT_EQ(integer, 1);
    EXPECT_EQ(back, layers);
    int missing = 12345;
    GKYGSL(11, missing);
    // A miss leaves the output untouched, so a caller has to preset it to recognise one.
    EXPECT_EQ(missing, 12345);
}

TEST_F(CompositesTest, BoundAndKindBreachesStop) {
    const std::vector<int> ecc{1, 2, 3};
    const std::vector<float> thick{1.0f};
    int status = 0;
    NPLGSW(3, 1, 0, 0.0f, ecc, 3, 0, 3, thick, 1, 0, 1, status);
    const int plate = last();
    std::vector<int> e(2);
    std::vector<float> t(1);
    int i = 0, ne = 0, nt = 0;
    float r = 0;
    EXPECT_EQ(stop_status([&] { GPLGSW(plate, i, r, e, ne, i, 2, t, nt, i, 1); }), 1);
    EXPECT_TRUE(logged("Number of ecc.:       3, are larger than"));
    EXPECT_EQ(stop_status([&] { PSTGSW(plate, 0, 0.0f, ecc, 0, 0, 3, ecc, 0, 3, 0, 0.0f); }), 1);
    EXPECT_TRUE(logged("UNKNOWN TYPE:        3, IS NOT STIFFENER."));
    const std::vector<int> layers{1, 2};
    EXPECT_EQ(stop_status([&] { NGSGSW(2, 1, 0, layers, 2, 1, status); }), 1);
}

}  // namespace
}  // namespace vantel
