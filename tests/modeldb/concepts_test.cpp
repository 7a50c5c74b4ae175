// Concept records and concept attributes: words as made, finding by value
// (and kind), and deletion of an attribute with the name it owns.
#include <gtest/gtest.h>

#include <vector>

#include "modeldb/concepts.h"
#include "modeldb/model_database_fixture.h"
#include "modeldb/names.h"

namespace vantel {
namespace {

// Checks concept records and concept attributes through the routines that create, read, change,
// find and delete them. The two helpers fix most of the contents, so the expected words can be
// read off their argument lists. Finding goes by the value now stored, and for attributes by kind
// as well; deleting an attribute also removes the name it owns.
class ConceptsTest : public testing_support::ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
        int status = -99;
        CURSEL(1, 0, status);
        // If the selection fails, this ASSERT keeps GoogleTest from running the test body.
        ASSERT_EQ(status, 0);
    }
    static int concept_with(int value) {
        int rec = NONE(), status = -99;
        NEWSCO(value, 100, 3, 4, 5, 6, 7, 8, 9, 13, 12, rec, status);
        // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void.
        EXPECT_EQ(status, 0);
        return rec;
    }
    static int attribute(int value, int name, int kind) {
        const std::vector<float> reals{1.5f, 2.5f};
        int rec = NONE(), status = -99;
        NEWSCA(value, name, kind, reals, 2, rec, status);
        EXPECT_EQ(status, 0);
        return rec;
    }
};

TEST_F(ConceptsTest, ConceptWordsAndFinding) {
    concept_with(1);
    const int rec = concept_with(2);
    int v, w0, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w13, w12;
    // w13 comes before w12 here, just as 13 comes before 12 in NEWSCO; the list below puts them
    // back in number order.
    GETSCO(rec, v, w0, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w13, w12);
    EXPECT_EQ(std::vector<int>({v, w0, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w12, w13}),
              std::vector<int>({2, 100, NONE(), 3, 4, 5, 6, 7, 8, 9, NONE(), -1, 12, 13}));
    PDSCO5(rec, 55, 56);
    PDSCO3(rec, 63, 62);
    PDSCO1(rec, 16, 17);
    PDISCO(rec, 42);
    GETSCO(rec, v, w0, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w13, w12);
    EXPECT_EQ(std::vector<int>({v, w6, w7, w10, w11, w12, w13}), std::vector<int>({42, 16, 17, 55, 56, 62, 63}));
    int found = 0;
    FNDSCO(42, found);
    EXPECT_EQ(found, rec);
    // PDISCO replaced the value 2 with 42, so the old value must no longer find the record.
    FNDSCO(2, found);
    EXPECT_EQ(found, NONE());
}

TEST_F(ConceptsTest, AttributesFoundByValueAndKindAndDeletedWithTheirName) {
    int name = NONE(), flag = 0, status = 0;
    NEWNAM("PILE-A", 6, name, flag, status);
    const int first = attribute(7, name, 1);
    // The attribute already refers to the name; this call makes the name refer back to the
    // attribute, a record of type 701.
    PNAMP(name, 701, first);
    const int second = attribute(7, NONE(), 2);
    int rec = 0;
    FNDSCA(7, 2, rec);
    EXPECT_EQ(rec, second);
    FNDSCA(7, 3, rec);
    EXPECT_EQ(rec, NONE());
    std::vector<float> reals(2);
    int value = 0, nm = 0, desc = 0, kind = 0, nr = 0;
    GETSCA(first, value, nm, desc, kind, reals, nr);
    EXPECT_EQ(nm, name);
    EXPECT_EQ(desc, NONE());
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(reals[1], 2.5f);
    DELSCA(first);
    int again = 0;
    GPENAM("PILE-A", 6, again, flag);
    EXPECT_EQ(again, NONE());
    FNDSCA(7, 2, rec);
    EXPECT_EQ(rec, second);
    EXPECT_EQ(count(701), 1);
    DELSCA(NONE());
}

// The caller's array must hold every stored real: a shorter one stops the
// run before anything is written into it.
TEST_F(ConceptsTest, AttributeReadIntoTooSmallAnArrayStops) {
    const int rec = attribute(7, NONE(), 1);
    // Preset to -1.0 because the stored reals are 1.5 and 2.5, so a partial copy would show.
    std::vector<float> one(1, -1.0f);
    int value = 0, nm = 0, desc = 0, kind = 0, nr = 0;
    expect_stop([&] { GETSCA(rec, value, nm, desc, kind, one, nr); }, "GETSCA", "");
    EXPECT_TRUE(log_contains("NR"));
    EXPECT_EQ(one[0], -1.0f);
}

}  // namespace
}  // namespace vantel
