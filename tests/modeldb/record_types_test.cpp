// Record types: descriptors, declaration, slot ranges, growth and pointer mapping.
#include <vector>

#include "modeldb/record_files_fixture.h"

namespace vantel {
namespace {

using namespace filsys;
using RecordTypesTest = testing_support::RecordFilesFixture;

// Declares the type in mode 1, with the first option on and the others off. The preset -99 makes a
// call that never sets status fail. ASSERT_EQ returns from this helper alone, so after a failed
// declaration the calling test still runs on.
void declare(int type, int nkeys = 0) {
    int status = -99;
    NEWTYP(type, 1, 1, 0, 0, 0, nkeys, 0, status);
    ASSERT_EQ(status, 0) << type;
}

TEST_F(RecordTypesTest, FirstTypeLandsAtTwelveWithAnEmptyRangeAtTwentyOne) {
    new_model();
    // Preset to 1 so that the lookup itself has to clear it.
    int found = 1;
    int d = 0;
    int status = 0;
    FNDTYP(55, found, d, status);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(d, 2);
    NEWTYP(55, 1, 1, 1, 1, 1, 3, 0, status);
    ASSERT_EQ(status, 0);
    FNDTYP(55, found, d, status);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(d, 11);
    // Word 2 packs the options: the four flags add 1, 2, 4 and 8, and the key count is multiplied
    // by 16, so three keys give 63. Word 9 is the end of the type's slot range, one past its last
    // slot.
    const std::vector<std::int32_t> descriptor{55, 1 + 2 + 4 + 8 + 16 * 3, 0, 0, 0, 0, 0, 0, 21};
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(dir_word(d + k), descriptor[k - 1]) << "word " << k;
    EXPECT_EQ(dir_word(dir::kHeaderEnd), 21);
    // The nine descriptor words fill 12 to 20, so slots can start at 21. An empty range shows as a
    // last slot one below the first.
    EXPECT_EQ(dir_word(dir::kSlotsFirst), 21);
    EXPECT_EQ(dir_word(dir::kSlotsLast), 20);
    EXPECT_EQ(dir_word(dir::kTypeCount), 1);
    EXPECT_EQ(dir_word(dir::kFirstRange), 21);
    EXPECT_EQ(entry(state().current_buffer).changed, 1);

    int notfound = 1;
    bool var = false, self = false, links = false, tree = false;
    int nkeys = 0;
    int split = -1;
    GETTYP(55, notfound, var, self, links, tree, nkeys, split);
    EXPECT_EQ(notfound, 0);
    EXPECT_TRUE(var && self && links && tree);
    EXPECT_EQ(nkeys, 3);
    EXPECT_EQ(split, 0);
    GETTYP(56, notfound, var, self, links, tree, nkeys, split);
    EXPECT_EQ(notfound, 1);
}

TEST_F(RecordTypesTest, DescriptorsStayInTypeOrderAndRangesFollowThem) {
    new_model();
    declare(40);
    declare(10, 2);
    declare(20);
    std::vector<int> order;
    // Descriptors are nine words long from word 12 on, and their first word is the type number.
    for (int i = 0; i < dir_word(dir::kTypeCount); ++i) order.push_back(dir_word(12 + 9 * i));
    EXPECT_EQ(order, (std::vector<int>{10, 20, 40}));
    // Grow the middle type; the later type's range moves behind it.
    int status = 0;
    // Three descriptors fill words 12 to 38, so the ranges start at 39. The two new slots of type
    // 20 take 39 and 40, which moves its end to 41 and, with it, the end of the still empty type
    // 40.
    INSREC(descriptor_of(20), 0, 2, 0, 0, 0, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(dir_word(descriptor_of(10) + desc::kRangeEnd), 39);
    EXPECT_EQ(dir_word(descriptor_of(20) + desc::kRangeEnd), 41);
    EXPECT_EQ(dir_word(descriptor_of(40) + desc::kRangeEnd), 41);
    EXPECT_EQ(dir_word(dir::kSlotsLast), 40);
    // A type declared before them moves every range and slot up by one descriptor.
    declare(5);
    // The word at a descriptor's position is the start of its range, because it is also the end
    // word of the descriptor before. Nine more descriptor words turn start 39 into 48 and end 41
    // into 50.
    EXPECT_EQ(dir_word(descriptor_of(20)), 48);
    EXPECT_EQ(dir_word(descriptor_of(20) + desc::kRangeEnd), 50);
    // The slots keep their contents when they move: file records 2 and 3, as record 1 is the
    // directory itself.
    EXPECT_EQ(dir_word(48), 2);
    EXPECT_EQ(dir_word(49), 3);
}

TEST_F(RecordTypesTest, RedeclaringChecksModeAndOptions) {
    new_model();
    declare(10, 2);
    const std::vector<std::int32_t> before = pool_page(state().current_buffer);
    int status = -99;
    // Modes 2 and 0 both accept an existing type whose options match, and neither may alter the
    // directory page.
    NEWTYP(10, 2, 1, 0, 0, 0, 2, 0, status);
    EXPECT_EQ(status, 0);
    NEWTYP(10, 0, 1, 0, 0, 0, 2, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pool_page(state().current_buffer), before);

    struct Case {
        int type, mode, var, nkeys, split;
        const char* text;
    };
    // Type 10 exists with two keys and type 11 does not. Mode 1 refuses a type that exists, mode 0
    // one that is missing, and mode 2 still compares the options.
    const std::vector<Case> cases{
        {10, 2, 1, 3, 0, "DATA-TYPE     10: UNEXPECTED DATA-TYPE ATTRIBUTE."},
        {10, 2, 0, 2, 0, "DATA-TYPE     10: UNEXPECTED DATA-TYPE ATTRIBUTE."},
        {10, 1, 1, 2, 0, "DATA-TYPE      10 ALREADY EXISTS."},
        {11, 0, 1, 0, 0, "DATA-TYPE      11 DOES NOT EXIST."},
        {11, 1, 1, 0, 1, "SPLITTING ACROSS FILE-RECORDS NOT IMPLEMENTED."},
        {11, 1, 1, 64, 0, "DATA-TYPE     11; NO. OF KEYS     64:"},
        {11, 1, 1, -1, 0, "DATA-TYPE     11; NO. OF KEYS     -1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expect_stop([&] { NEWTYP(c.type, c.mode, c.var, 0, 0, 0, c.nkeys, c.split, status); }, "NEWTYP", c.text);
    }
    // The key count stops print their reason on a second line, which expect_stop does not look
    // for.
    EXPECT_TRUE(log_has("       ILLEGAL NUMBER OF SEARCH-KEYS."));
}

TEST_F(RecordTypesTest, FullDirectoryPageReturnsOverflowAndStaysAsItWas) {
    new_model();
    int status = 0;
    for (int type = 1; type <= dir::kMaxTypes; ++type) {
        NEWTYP(type, 1, 1, 0, 0, 0, 0, 0, status);
        ASSERT_EQ(status, 0) << type;
    }
    // The last slot position is 11 + 9 * 1819 = 16382, which leaves two of the page's 16384 words,
    // too few for another descriptor.
    EXPECT_EQ(dir_word(dir::kSlotsLast), 11 + 9 * 1819);
    const std::vector<std::int32_t> before = pool_page(state().current_buffer);
    // Type 0 sorts before the whole table, so making room for it would shift every descriptor. The
    // comparison below shows that the refusal leaves nothing half moved.
    NEWTYP(0, 1, 1, 0, 0, 0, 0, 0, status);
    EXPECT_EQ(status, -12);
    EXPECT_TRUE(log_has("    ** DIRECTORY OVERFLOW."));
    EXPECT_EQ(pool_page(state().current_buffer), before);
    // Lookup at both ends of the full table.
    EXPECT_EQ(descriptor_of(1), 11);
    EXPECT_EQ(descriptor_of(1819), 11 + 9 * 1818);
    EXPECT_EQ(descriptor_of(977), 11 + 9 * 976);
}

TEST_F(RecordTypesTest, GrowthBeyondThePageReturnsOverflowAndTakesNoRecord) {
    new_model();
    declare(10);
    const int d = descriptor_of(10);
    int status = 0;
    const std::vector<std::int32_t> before = pool_page(state().current_buffer);
    // As many slots as the page has words can never fit beside the header and the descriptor.
    INSREC(d, 0, kPageWords, 0, 0, 0, status);
    EXPECT_EQ(status, -12);
    EXPECT_TRUE(log_has("    ** DIRECTORY OVERFLOW."));
    EXPECT_EQ(pool_page(state().current_buffer), before);
    // The highest record is still the directory's own, so the failed growth used up no file
    // records.
    EXPECT_EQ(word(find_page(kUnit, 1), dir::kHighestRecord), 1);
}

TEST_F(RecordTypesTest, GrowthPlacesNewRecordsInEachKeyPartitionAndAfterTheData) {
    new_model();
    declare(10, 2);
    const int d = descriptor_of(10);
    int status = 0;
    INSREC(d, 0, 1, 0, 1, 2, status);  // records 2, 3 for the keys, 4 for data
    ASSERT_EQ(status, 0);
    const int start = dir_word(d);
    EXPECT_EQ(std::vector<int>({dir_word(start), dir_word(start + 1), dir_word(start + 2)}),
              (std::vector<int>{2, 3, 4}));
    // The counts are pairs of old and new totals, not increments: going from 1 to 2 adds one
    // record to each key and one to the data.
    INSREC(d, 1, 2, 1, 2, 2, status);  // records 5, 6 for the keys, 7 for data
    ASSERT_EQ(status, 0);
    std::vector<int> slots;
    for (int k = start; k < dir_word(d + desc::kRangeEnd); ++k) slots.push_back(dir_word(k));
    // Each key's slots stay together with the data's slots last, so records 5, 6 and 7 go in
    // behind 2, 3 and 4 respectively.
    EXPECT_EQ(slots, (std::vector<int>{2, 5, 3, 6, 4, 7}));

    dir_word(d + desc::kHighWater) = 2 * kPageWords;
    // A key's highest pointer is twice the number of instances made: 2 * (8192 + 10) = 16384 + 20.
    // The data's limit is the high-water mark instead.
    dir_word(d + desc::kMade) = kPageWords / 2 + 10;
    int first = 0, last = 0, maxptr = 0, made = 0, deleted = 0;
    GTRNGE(d, 0, first, last, maxptr, made, deleted);
    EXPECT_EQ(std::vector<int>({first, last, maxptr}), (std::vector<int>{start + 4, start + 5, 2 * kPageWords}));
    GTRNGE(d, 2, first, last, maxptr, made, deleted);
    EXPECT_EQ(std::vector<int>({first, last, maxptr}), (std::vector<int>{start + 2, start + 3, kPageWords + 20}));
    expect_stop([&] { GTRNGE(d, 3, first, last, maxptr, made, deleted); }, "GTRNGE", "NO SUCH SEARCH KEY.");
}

TEST_F(RecordTypesTest, PagesInThePoolFollowTheirSlotsWhenTheTableMoves) {
    new_model();
    declare(10);
    declare(20);
    int status = 0;
    // The descriptor is looked up anew for each call, because declaring a type with a lower number
    // moves it.
    INSREC(descriptor_of(20), 0, 2, 0, 0, 0, status);
    dir_word(descriptor_of(20) + desc::kHighWater) = 2 * kPageWords;
    int first = 0, last = 0, maxptr = 0, made = 0, deleted = 0;
    GTRNGE(descriptor_of(20), 0, first, last, maxptr, made, deleted);
    int a = 0;
    int b = 0;
    GDAREC(kPageWords + 1, first, last, maxptr, a, b);
    pool_word(a) = 31;
    // Both a new type before it and the growth of the type before it move its slots.
    declare(15);
    // The slot of the attached page starts at word 31, goes to 40 with the new descriptor and to
    // 43 with the three slots of type 10. While the page is in the pool its slot holds the negated
    // buffer number, so buffer and slot must be kept in step.
    INSREC(descriptor_of(10), 0, 3, 0, 0, 0, status);
    expect_consistent_pool();
    GTRNGE(descriptor_of(20), 0, first, last, maxptr, made, deleted);
    int a2 = 0;
    int b2 = 0;
    GDAREC(kPageWords + 1, first, last, maxptr, a2, b2);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(pool_word(a2), 31);
    SAVFIL();
    // On the file the slot holds record number 3 again, not the buffer. The vector counts from 0
    // and directory words from 1, hence last - 1.
    EXPECT_EQ(file_page(1)[last - 1], 3);
}

TEST_F(RecordTypesTest, PointersMapToPagesAndWords) {
    new_model();
    declare(10);
    const int d = descriptor_of(10);
    int status = 0;
    INSREC(d, 0, 2, 0, 0, 0, status);
    // The limit lies 100 words into the second page, so pointer 16485 is refused below although
    // that page has room for it.
    dir_word(d + desc::kHighWater) = kPageWords + 100;
    int first = 0, last = 0, maxptr = 0, made = 0, deleted = 0;
    GTRNGE(d, 0, first, last, maxptr, made, deleted);
    int a = 0;
    int b = 0;
    GDAREC(kPageWords + 1, first, last, maxptr, a, b);
    EXPECT_EQ(entry(b).record, 3);
    EXPECT_EQ(a, page_base(b) + 1) << "pointer 16385 is word 1 of the second page";
    // Pointer 16384 is still the last word of the first page, which catches a division that
    // forgets pointers count from 1.
    GDAREC(kPageWords, first, last, maxptr, a, b);
    EXPECT_EQ(entry(b).record, 2);
    EXPECT_EQ(a, page_base(b) + kPageWords);
    expect_stop([&] { GDAREC(kPageWords + 101, first, last, maxptr, a, b); }, "GDAREC",
                "POINTER TO DATA-INSTANCE OUT OF RANGE.");
    expect_stop([&] { GDAREC(0, first, last, maxptr, a, b); }, "GDAREC", "POINTER TO DATA-INSTANCE OUT OF RANGE.");
}

TEST_F(RecordTypesTest, SlotOutsideTheRangeStops) {
    new_model();
    declare(10);
    const int d = descriptor_of(10);
    int status = 0;
    INSREC(d, 0, 1, 0, 0, 0, status);
    int a = 0;
    int b = 0;
    const int first = dir_word(d);
    // The limit of three pages lets pointer 16385 pass the pointer check. It needs a second slot,
    // but the range given has one, so the slot check is what stops it.
    expect_stop([&] { GDAREC(kPageWords + 1, first, first, 3 * kPageWords, a, b); }, "GDAREC",
                "INDEX IN DIRECTORY TO DATA-RECORD OUT OF RANGE.");
}

TEST_F(RecordTypesTest, NoCurrentDirectoryIsReturned) {
    // The file is opened but no directory is made or selected, so NEWTYP returns a status here
    // instead of stopping.
    start();
    open_model();
    int status = 0;
    NEWTYP(10, 1, 1, 0, 0, 0, 0, 0, status);
    EXPECT_EQ(status, -35);
    EXPECT_TRUE(log_has("    ** NO CURRENT DIRECTORY."));
    int notfound = 0;
    bool flag = false;
    int nkeys = 0;
    int split = 0;
    // One variable serves for all four options because only the not-found result, preset to 0, is
    // checked.
    GETTYP(10, notfound, flag, flag, flag, flag, nkeys, split);
    EXPECT_EQ(notfound, 1);
}

}  // namespace
}  // namespace vantel
