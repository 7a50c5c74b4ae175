/*
 * Exercises the routines that store and fetch the data words of one instance, singly and in runs,
 * as integers, reals, logicals and packed text. Setup makes an instance of six words, and BUFDAT
 * supplies the address and length that the calls pass along with a word offset counted from 0.
 * Results are checked by reading back, by looking at the raw words, and by expecting the run to
 * stop when words fall outside the instance. The last test holds RecordFields to the same values
 * and the same stops.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "modeldb/field_reads.h"
#include "modeldb/instances.h"
#include "modeldb/instances_fixture.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"

namespace vantel::field_access_test {
namespace {

constexpr int kType = 30;

class FieldAccessTest : public testing_support::InstancesFixture {
protected:
    void SetUp() override {
        InstancesFixture::SetUp();
        // The type has to be declared before make can create an instance of it.
        declare(kType, 1, 1, 0, 0);
        p_ = make(kType, 6);
        BUFDAT(kType, p_, a_, len_);
        // The tests' offsets rely on this length: 5 is the last word inside and 6 the first
        // outside.
        ASSERT_EQ(len_, 6);
    }
    int p_ = 0;
    int a_ = 0;
    int len_ = 0;
};

TEST_F(FieldAccessTest, ValuesRoundTripThroughTheirWords) {
    PUINVA(a_, 0, len_, -123456);
    PUI4VA(a_, 1, len_, 77);
    PUREVA(a_, 2, len_, 1.5f);
    PULOVA(a_, 3, len_, true);
    PULOVA(a_, 4, len_, false);
    int i = 0;
    int i4 = 0;
    float r = 0;
    // Both logicals start as the opposite of what is expected, so a read that stores nothing fails
    // the test.
    bool yes = false;
    bool no = true;
    GEINVA(a_, 0, len_, i);
    GEI4VA(a_, 1, len_, i4);
    GEREVA(a_, 2, len_, r);
    GELOVA(a_, 3, len_, yes);
    GELOVA(a_, 4, len_, no);
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(i4, 77);
    EXPECT_EQ(r, 1.5f);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    // The data words begin three words past p_, so offset 2 is found at p_ + 3 + 2. A real is kept
    // as its bit pattern, not converted to an integer.
    EXPECT_EQ(raw_word(kType, p_ + 3 + 2), std::bit_cast<int>(1.5f));
    // True is stored as -1, a word with all bits set.
    EXPECT_EQ(raw_word(kType, p_ + 3 + 3), -1);

    const std::vector<int> ints{4, 5, 6};
    const std::vector<float> reals{0.25f, -2.0f};
    // The integers take offsets 1 to 3 and the reals 4 and 5, so the second run ends exactly on
    // the last word.
    PUINAR(a_, 1, len_, ints, 3);
    PUREAR(a_, 4, len_, reals, 2);
    std::vector<int> got_ints(3);
    std::vector<int> got_ints4(3);
    std::vector<float> got_reals(2);
    GEINAR(a_, 1, len_, got_ints, 3);
    GEI4AR(a_, 1, len_, got_ints4, 3);
    GEREAR(a_, 4, len_, got_reals, 2);
    EXPECT_EQ(got_ints, ints);
    EXPECT_EQ(got_ints4, ints);
    EXPECT_EQ(got_reals, reals);
    // This puts 4 and 5 at offsets 0 and 1. Offset 1 held 4 from the earlier run, so reading 5
    // there shows the new run landed.
    PUI4AR(a_, 0, len_, ints, 2);
    GEINVA(a_, 1, len_, i);
    EXPECT_EQ(i, 5);
}

TEST_F(FieldAccessTest, ALogicalIsTrueOnlyWhenItsWordIsMinusOne) {
    // Being nonzero is not enough: 1 reads as false, and so does -2, which differs from -1 in a
    // single bit.
    for (int word : {1, 0, -2}) {
        PUINVA(a_, 0, len_, word);
        bool value = true;
        GELOVA(a_, 0, len_, value);
        EXPECT_FALSE(value) << word;
    }
}

TEST_F(FieldAccessTest, TextsArePackedFourCharactersToAWordHighByteFirst) {
    PUCHVA(a_, 0, len_, "AB", 2);
    // A is 0x41 and B is 0x42; the two unused bytes are filled with blanks, 0x20.
    EXPECT_EQ(raw_word(kType, p_ + 3), 0x41422020);
    std::string three(3, '?');
    GECHVA(a_, 0, len_, three, 3);
    EXPECT_EQ(three, "AB ");

    PUCHVA(a_, 1, len_, "NODE-NUMBER", 11);  // three words, the last padded with a blank
    std::string text(12, '?');
    // Eleven characters need three words, which hold twelve, so the padding blank comes back as
    // the twelfth.
    GECHVA(a_, 1, len_, text, 11);
    EXPECT_EQ(text, "NODE-NUMBER ");
    std::string longer(16, '?');
    GECHVA(a_, 1, len_, longer, 5);  // whole words: 8 characters, the rest blank
    EXPECT_EQ(longer, "NODE-NUM        ");

    PUCHVA(a_, 4, len_, "\xC1x", 2);  // codes taken modulo 128: never a negative word
    // 0xC1 is 193, and 193 - 128 = 65, the code of A. With every code below 128 the top bit of the
    // word stays clear.
    EXPECT_EQ(raw_word(kType, p_ + 3 + 4), 0x41782020);
}

TEST_F(FieldAccessTest, PutsMarkThePageChangedSoASaveWritesThem) {
    // Setup has already changed pages, so this save clears the mark; otherwise the put below could
    // not be seen to set it.
    SAVFIL();
    const int b = filsys::buffer_of_address(a_);
    ASSERT_EQ(filsys::entry(b).changed, 0);
    PUINVA(a_, 5, len_, 4242);
    EXPECT_EQ(filsys::entry(b).changed, 1);
    SAVFIL();
    const std::vector<std::int32_t> page = file_page(filsys::entry(b).record);
    // The first word of a page has the address page_base(b) + 1, hence the extra 1 taken off for a
    // vector index.
    EXPECT_EQ(page[static_cast<std::size_t>(a_ + 5 - filsys::page_base(b) - 1)], 4242);
}

TEST_F(FieldAccessTest, WordsOutsideTheInstanceStopTheRun) {
    int i = 0;
    float r = 0;
    std::vector<int> ints(8);
    std::string text(8, ' ');
    const int a = a_;
    const int len = len_;
    // Runs are judged by their end as well as their start: 4 + 3 = 7 passes the six words, and
    // five characters from offset 5 need a second word at 6.
    const struct {
        const char* routine;
        std::function<void()> call;
    } cases[] = {
        {"GEINVA", [&] { GEINVA(a, len, len, i); }},
        {"GEINVA", [&] { GEINVA(a, -1, len, i); }},
        {"GEREVA", [&] { GEREVA(a, 0, -1, r); }},  // a type without the variable-length option
        {"PUINVA", [&] { PUINVA(a, len, len, 1); }},
        {"GEINAR", [&] { GEINAR(a, 4, len, ints, 3); }},
        {"PUINAR", [&] { PUINAR(a, 0, len, ints, 7); }},
        {"PUCHVA", [&] { PUCHVA(a, 5, len, "ABCDE", 5); }},
        {"GECHVA", [&] { GECHVA(a, 5, len, text, 8); }},
    };
    for (const auto& c : cases) {
        expect_stop(c.call, c.routine, "OUTSIDE RANGE OF DATA-INSTANCE.");
    }
    GEINVA(a, len - 1, len, i);  // the last word is inside
}

TEST_F(FieldAccessTest, RecordFieldsReadWhatTheFieldRoutinesReadAndStopWhereTheyStop) {
    const std::vector<int> stored{11, -22, std::bit_cast<int>(0.5f), std::bit_cast<int>(-3.25f), 55, 66};
    PUINAR(a_, 0, len_, stored, 6);
    const RecordFields fields(a_, len_);
    for (int k = 0; k < len_; ++k) {
        int v = 0;
        GEINVA(a_, k, len_, v);
        EXPECT_EQ(fields.word(k), v) << k;
    }
    // Runs of words: the whole record, inner runs, the last word, empty runs at either end.
    const struct {
        int k, n;
    } runs[] = {{0, 6}, {2, 2}, {5, 1}, {6, 0}, {0, 0}};
    for (const auto& run : runs) {
        // Both sides start filled with 7, so a read that stores more or fewer words than its
        // counterpart shows up as a difference.
        std::vector<int> ints(6, 7), want_ints(6, 7);
        std::vector<float> reals(6, 7.0f), want_reals(6, 7.0f);
        fields.words(run.k, ints, run.n);
        GEINAR(a_, run.k, len_, want_ints, run.n);
        fields.reals(run.k, reals, run.n);
        GEREAR(a_, run.k, len_, want_reals, run.n);
        EXPECT_EQ(ints, want_ints) << run.k << " " << run.n;
        // As bits: some of the words read as reals are not numbers.
        const auto bits = [](const std::vector<float>& v) {
            std::vector<int> out;
            for (const float x : v) out.push_back(std::bit_cast<int>(x));
            return out;
        };
        EXPECT_EQ(bits(reals), bits(want_reals)) << run.k << " " << run.n;
    }
    std::vector<float> two_reals(2);
    fields.reals(2, two_reals, 2);
    EXPECT_EQ(two_reals, (std::vector<float>{0.5f, -3.25f}));

    // Eight elements are more than any run below asks for, so those stops come from the bounds of
    // the instance and not from the room in the vector.
    std::vector<int> ints(8);
    std::vector<float> reals(8);
    const RecordFields bare(a_, -1);  // a type without the variable-length option
    constexpr const char* kOutside = "OUTSIDE RANGE OF DATA-INSTANCE.";
    // The start and the count are checked on their own: -1 with 2 words, or 2 with -1 words, would
    // end at offset 1, inside the instance, yet both stop. The stops carry the names of the GE
    // routines although RecordFields is called.
    const struct {
        const char* routine;
        const char* text;
        std::function<void()> call;
    } cases[] = {
        {"GEINVA", kOutside, [&] { fields.word(len_); }},
        {"GEINVA", kOutside, [&] { fields.word(-1); }},
        {"GEINVA", kOutside, [&] { bare.word(0); }},
        {"GEINAR", kOutside, [&] { fields.words(4, ints, 3); }},
        {"GEINAR", kOutside, [&] { fields.words(-1, ints, 2); }},
        {"GEINAR", kOutside, [&] { fields.words(2, ints, -1); }},
        {"GEINAR", kOutside, [&] { bare.words(0, ints, 0); }},  // not even no words
        {"GEREAR", kOutside, [&] { fields.reals(-1, reals, 0); }},
        {"GEREAR", kOutside, [&] { fields.reals(len_, reals, 1); }},
        {"GEREAR", kOutside, [&] { fields.reals(5, reals, 2); }},
        {"GEREAR", "", [&] { fields.reals(0, two_reals, 3); }},  // more words than the room given
    };
    for (const auto& c : cases) expect_stop(c.call, c.routine, c.text);
}

}  // namespace
}  // namespace vantel::field_access_test
