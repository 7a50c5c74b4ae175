// Tests of the property records: making, reading and overwriting by type code
// along a chain, the room check, damaged counts, and the boundary letters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/property_records.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

// Builds chains of type 270 records for the tests. Each add puts its record at the front, so a
// chain runs from the newest record to the oldest, and a search from the head meets the latest
// record of a code first.
class PropertyRecords : public testing_support::GeometryMeshFixture {
protected:
    // A new record in front of HEAD; HEAD becomes it.
    static int add(int& head, int code, const std::vector<float>& reals, const std::vector<int>& ints) {
        // The start value -99 makes the check fail if NEWGPR returns without setting the status.
        int ref = NONE(), ierr = -99;
        NEWGPR(code, reals, static_cast<int>(reals.size()), ints, static_cast<int>(ints.size()), head, ref, ierr);
        EXPECT_EQ(ierr, 0);
        head = ref;
        return ref;
    }
};

TEST_F(PropertyRecords, ARecordHoldsItsCountsIntegersAndRealsInItsLength) {
    int head = NONE();
    const int ref = add(head, 1, {1.5f, 2.5f, 3.5f}, {7, 8, 9, 10, 11});
    int a = 0, len = 0;
    BUFDAT(270, ref, a, len);
    // Three reals, five integers and four leading words (code, link, real count, integer count)
    // make 12.
    EXPECT_EQ(len, 3 + 5 + 4);
    EXPECT_EQ(word(270, ref, 0), 1);
    // The link is NONE because the chain was empty before this record.
    EXPECT_EQ(word(270, ref, 1), NONE());
    std::array<float, 3> reals{};
    std::array<int, 5> ints{};
    int nr = -1, ni = -1;
    GETGPR(head, 1, 3, 5, reals, nr, ints, ni);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(ni, 5);
    EXPECT_EQ(reals, (std::array<float, 3>{1.5f, 2.5f, 3.5f}));
    EXPECT_EQ(ints, (std::array<int, 5>{7, 8, 9, 10, 11}));

    // NRMAX 0: the counts, no real; fewer integers than stored: only those.
    std::array<float, 3> untouched{-1, -1, -1};
    std::array<int, 5> some{-1, -1, -1, -1, -1};
    GETGPR(head, 1, 0, 2, untouched, nr, some, ni);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(ni, 5);
    EXPECT_EQ(untouched, (std::array<float, 3>{-1, -1, -1}));
    EXPECT_EQ(some, (std::array<int, 5>{7, 8, -1, -1, -1}));

    // No record of the code: zero counts.
    GETGPR(head, 4, 3, 5, reals, nr, ints, ni);
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(ni, 0);
}

TEST_F(PropertyRecords, OverwriteFitsByCountOfValuesAndIsRefusedUnchangedBeyondIt) {
    int head = NONE();
    // Room is made here for 1 + 4 = 5 values. The overwrite below brings 3 + 2 = 5, so it fits
    // although reals and integers are split differently.
    add(head, 1, {9.0f}, {1, 2, 3, 4});
    int ierr = -99;
    PUTGPR(head, 1, std::vector<float>{4.0f, 5.0f, 6.0f}, 3, std::vector<int>{21, 22}, 2, ierr);
    EXPECT_EQ(ierr, 0);
    std::array<float, 4> reals{};
    std::array<int, 4> ints{};
    int nr = 0, ni = 0;
    GETGPR(head, 1, 4, 4, reals, nr, ints, ni);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(ni, 2);
    EXPECT_EQ(reals[2], 6.0f);
    EXPECT_EQ(ints[1], 22);

    // 4 + 2 = 6 values pass the room for 5. The counts and the first real read back below must
    // still be those of the earlier overwrite.
    PUTGPR(head, 1, std::vector<float>{1, 1, 1, 1}, 4, std::vector<int>{1, 1}, 2, ierr);
    EXPECT_EQ(ierr, -1);
    GETGPR(head, 1, 4, 4, reals, nr, ints, ni);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(ni, 2);
    EXPECT_EQ(reals[0], 4.0f);

    // No record of the code: nothing written, no error.
    PUTGPR(head, 3, std::vector<float>{}, 0, std::vector<int>{5}, 1, ierr);
    EXPECT_EQ(ierr, 0);
}

TEST_F(PropertyRecords, OnlyTheFirstRecordOfACodeInTheChainIsReadAndOverwritten) {
    int head = NONE();
    const int older = add(head, 2, {}, {0, 0, 0, 1, 1, 1, 1, 1, 1});
    add(head, 1, {0, 0, 0}, {5});
    // The chain now runs newer, code 1, older, so both code 2 records can be reached from the
    // head.
    const int newer = add(head, 2, {}, {0, 0, 0, 2, 2, 2, 2, 2, 2});
    std::array<int, 9> ints{};
    int nr = -1, ni = -1;
    GETGPR(head, 2, 0, 9, std::span<float>(), nr, ints, ni);
    EXPECT_EQ(ints[3], 2);
    int ierr = -99;
    PUTGPR(head, 2, std::span<const float>(), 0, std::vector<int>{0, 0, 0, 3, 3, 3, 3, 3, 3}, 9, ierr);
    EXPECT_EQ(ierr, 0);
    // Values start at word 4 and these records hold no reals, so word 4 + 3 is the fourth integer.
    EXPECT_EQ(word(270, newer, 4 + 3), 3);
    EXPECT_EQ(word(270, older, 4 + 3), 1);
}

TEST_F(PropertyRecords, CountsPassingTheRecordsLengthStopInsteadOfReadingOrWritingPastIt) {
    int head = NONE();
    const int ref = add(head, 1, {1.0f}, {1, 2});
    set_word(270, ref, 3, 40);  // NI beyond the record
    std::array<float, 1> reals{};
    // Large enough for the 40 integers asked for, so the stop must come from the record's length
    // and not from the caller's array.
    std::array<int, 40> ints{};
    int nr = 0, ni = 0, ierr = 0;
    expect_stop([&] { GETGPR(head, 1, 1, 40, reals, nr, ints, ni); }, "GETGPR", "");
    // A negative count would pass a test against an upper limit alone, so it is tried separately.
    // The one real and one integer to be written would fit the record as it was made.
    set_word(270, ref, 3, -2);
    expect_stop([&] { PUTGPR(head, 1, reals, 1, ints, 1, ierr); }, "PUTGPR", "");
}

TEST_F(PropertyRecords, MoreRealsThanTheCallersArrayHoldsStopInsteadOfPassingIt) {
    int head = NONE();
    add(head, 1, {1.0f, 2.0f, 3.0f}, {4});
    std::array<float, 2> two{};
    std::array<int, 1> one{};
    int nr = 0, ni = 0, ref = NONE(), ierr = 0;
    // The record does hold the 3 reals asked for; only the array of two is too short. In the two
    // calls after it the count argument itself passes the array.
    expect_stop([&] { GETGPR(head, 1, 3, 1, two, nr, one, ni); }, "GETGPR", "");
    expect_stop([&] { PUTGPR(head, 1, two, 3, one, 1, ierr); }, "PUTGPR", "");
    expect_stop([&] { NEWGPR(1, two, 3, one, 1, head, ref, ierr); }, "NEWGPR", "");
    // Within the array: the reals it asks for.
    GETGPR(head, 1, 2, 1, two, nr, one, ni);
    EXPECT_EQ(two, (std::array<float, 2>{1.0f, 2.0f}));
    // The count returned is the stored one, not the number copied, so a caller can tell that reals
    // were left out.
    EXPECT_EQ(nr, 3);
}

TEST_F(PropertyRecords, BoundaryLettersFromTheSixDegreeOfFreedomCodes) {
    // The letters come from the fourth to ninth integers: 1, 1, 1, 2, 3, 100 give F, F, F, P, L,
    // S. The first three integers have no letter.
    const std::vector<int> codes{0, 0, 0, 1, 1, 1, 2, 3, 100};
    std::string text = "xxxxxx";
    BNDLET(codes, 9, text);
    EXPECT_EQ(text, "FFFPLS");
    // Eight integers cannot hold 3 + 6 values, so the whole text is blanked rather than partly
    // lettered.
    BNDLET(codes, 8, text);
    EXPECT_EQ(text, "      ");
    // 4 and 250 give S like 100 above, while 0, 5, 99 and -1 give a blank. In the wider text the
    // four places after the sixth are blanked too.
    const std::vector<int> others{0, 0, 0, 4, 0, 5, 99, 250, -1};
    std::string wide(10, 'x');
    BNDLET(others, 9, wide);
    EXPECT_EQ(wide, "S   S     ");
}

}  // namespace
}  // namespace vantel
