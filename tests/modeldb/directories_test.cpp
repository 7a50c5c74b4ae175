// Directories: making, the ring, making current, deleting.
#include <vector>

#include "modeldb/record_files_fixture.h"

namespace vantel {
namespace {

using namespace filsys;
using DirectoriesTest = testing_support::RecordFilesFixture;

// Both insertions go in directly behind record 1, so the newest directory is always the root's
// next and the oldest ends up as the root's previous.
TEST_F(DirectoriesTest, NewDirectoriesJoinTheRingRightAfterTheRoot) {
    new_model();
    int status = -99;
    const int second = NEWDIR(kUnit, NONE(), 11, status);
    ASSERT_EQ(second, 2);
    const int root = find_page(kUnit, 1);
    const int b2 = find_page(kUnit, second);
    // With only two members in the ring, both links of each page name the other one.
    EXPECT_EQ(word(b2, dir::kRingPrevious), 1);
    EXPECT_EQ(word(b2, dir::kRingNext), 1);
    EXPECT_EQ(word(root, dir::kRingPrevious), second);
    EXPECT_EQ(word(root, dir::kRingNext), second);
    const std::vector<std::int32_t> header{-1, 12, 12, 11, 1, 1, 2, 11, -1, 0, 12};
    // Page words are numbered from 1 while the vector starts at 0, hence k - 1.
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(word(b2, k), header[k - 1]) << "word " << k;

    const int third = NEWDIR(kUnit, NONE(), 12, status);
    ASSERT_EQ(third, 3);
    // Ring: root -> third -> second -> root.
    EXPECT_EQ(word(root, dir::kRingNext), third);
    EXPECT_EQ(word(find_page(kUnit, third), dir::kRingPrevious), 1);
    EXPECT_EQ(word(find_page(kUnit, third), dir::kRingNext), second);
    EXPECT_EQ(word(b2, dir::kRingPrevious), third);

    int kind = 0;
    int prev = 0;
    int next = 0;
    // CURDIR does not return the raw ring links: the page of the third directory holds 1 as its
    // previous, yet prev comes back as NONE(), because a neighbour that is the root counts as no
    // neighbour. Asked about the root itself, it returns both ends of the ring, 2 and 3.
    CURDIR(kUnit, NONE(), third, kind, prev, next, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(kind, 12);
    EXPECT_EQ(prev, NONE());
    EXPECT_EQ(next, second);
    CURDIR(kUnit, NONE(), 1, kind, prev, next, status);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(prev, second);
    EXPECT_EQ(next, third);
}

TEST_F(DirectoriesTest, CurrentDirectoryStaysFixedUntilAnotherIsMadeCurrent) {
    new_model();
    int status = 0;
    const int child = NEWDIR(kUnit, NONE(), 0, status);
    const int root = find_page(kUnit, 1);
    // NEWDIR leaves the current directory alone, so the root still holds its single fix here.
    EXPECT_EQ(state().current_buffer, root);
    EXPECT_EQ(entry(root).fixes, 1);
    make_current(child);
    EXPECT_EQ(entry(root).fixes, 0);
    EXPECT_EQ(entry(find_page(kUnit, child)).fixes, 1);
    EXPECT_EQ(state().fixed, 1);
    // Making the same directory current again must not add a second fix, since the next switch
    // gives back only one and the page would stay pinned.
    make_current(child);
    EXPECT_EQ(state().fixed, 1);
    expect_consistent_pool();
}

TEST_F(DirectoriesTest, UnmadeRootCannotBeMadeCurrentAndThePreviousStays) {
    start();
    open_model();
    int status = 0;
    // The file is initialised without making a root directory, which new_model would have done, so
    // record 1 is readable but is not a directory.
    NITFIL(kUnit, NONE(), status);
    int kind = 0;
    int prev = 0;
    int next = 0;
    CURDIR(kUnit, NONE(), 1, kind, prev, next, status);
    EXPECT_EQ(status, -38);
    EXPECT_TRUE(log_has("    ** CAN'T MAKE DELETED MAIN-DIRECTORY CURRENT."));
    EXPECT_EQ(state().current_buffer, -1);
    // With nothing current there is no directory to search, so FNDTYP fails with its own status;
    // kind and prev merely receive its outputs.
    FNDTYP(10, kind, prev, status);
    EXPECT_EQ(status, -35);
    EXPECT_TRUE(log_has("    ** NO CURRENT DIRECTORY."));
}

TEST_F(DirectoriesTest, FailedReadKeepsThePreviousCurrentDirectory) {
    new_model();
    SAVFIL();
    const int current = state().current_buffer;
    int kind = 0;
    int prev = 0;
    int next = 0;
    int status = 0;
    // Record 5 was never handed out, so the read fails. The old directory must keep its buffer and
    // its one fix, which means it may be released only after the new page has been obtained.
    CURDIR(kUnit, NONE(), 5, kind, prev, next, status);
    EXPECT_EQ(status, io_status::nonexistent_record);
    EXPECT_EQ(state().current_buffer, current);
    EXPECT_EQ(entry(current).fixes, 1);
    DELDIR(kUnit, NONE(), 5, status);
    EXPECT_EQ(status, io_status::nonexistent_record);
    EXPECT_TRUE(log_has("    ** ERROR ON DELETION OF OLD DIRECTORY."));
}

TEST_F(DirectoriesTest, BackupIsRefusedByEveryDirectoryOperation) {
    new_model();
    int status = 0;
    int kind = 0;
    expect_stop([&] { NEWDIR(kUnit, 3, 0, status); }, "NEWDIR", "BACKUP-FILE NOT IMPLEMENTED.");
    expect_stop([&] { CURDIR(kUnit, 3, 1, kind, kind, kind, status); }, "CURDIR", "BACKUP-FILE NOT IMPLEMENTED.");
    expect_stop([&] { DELDIR(kUnit, 3, 1, status); }, "DELDIR", "BACKUP-FILE NOT IMPLEMENTED.");
}

// Deleting the current directory releases its page: deleting and remaking
// directories many times never runs out of buffers.
TEST_F(DirectoriesTest, DeletingTheCurrentDirectoryReleasesItsPage) {
    new_model(50);
    int status = 0;
    for (int round = 0; round < 120; ++round) {
        // Each round gets record 2 again, because the previous round freed it; the highest record
        // in the root therefore stays at 2.
        const int child = NEWDIR(kUnit, NONE(), round, status);
        ASSERT_EQ(status, 0);
        // This is needed in every round, as the deletion before left no directory current and
        // NEWTYP works on the current one.
        make_current(child);
        NEWTYP(10, 1, 1, 0, 0, 0, 0, 0, status);
        DELDIR(kUnit, NONE(), child, status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(state().current_buffer, -1);
        EXPECT_EQ(state().fixed, 0) << "round " << round;
    }
    expect_consistent_pool();
    // The records were reused all along.
    EXPECT_EQ(word(find_page(kUnit, 1), dir::kHighestRecord), 2);
}

TEST_F(DirectoriesTest, DeletedDirectoryLeavesTheRingAndFreesEverything) {
    new_model();
    int status = 0;
    const int a = NEWDIR(kUnit, NONE(), 0, status);
    const int b = NEWDIR(kUnit, NONE(), 0, status);
    make_current(a);
    NEWTYP(10, 1, 1, 0, 0, 0, 0, 0, status);
    int found = 0;
    int d = 0;
    FNDTYP(10, found, d, status);
    INSREC(d, 0, 2, 0, 0, 0, status);
    // Two steps of indirection: word d holds the position of the first slot, and the slots hold
    // record numbers. This has to be read while a is still current.
    const std::vector<int> listed{dir_word(dir_word(d)), dir_word(dir_word(d) + 1)};
    EXPECT_EQ(listed, (std::vector<int>{4, 5}));
    // Moving to the root first makes this the deletion of a directory that is not current, unlike
    // the test above.
    make_current(1);
    DELDIR(kUnit, NONE(), a, status);
    ASSERT_EQ(status, 0);
    const int root = find_page(kUnit, 1);
    // Ring before: root -> b -> a -> root; after: root -> b -> root.
    EXPECT_EQ(word(root, dir::kRingNext), b);
    EXPECT_EQ(word(root, dir::kRingPrevious), b);
    EXPECT_EQ(word(find_page(kUnit, b), dir::kRingNext), 1);
    EXPECT_EQ(word(find_page(kUnit, b), dir::kRingPrevious), 1);
    EXPECT_EQ(word(root, dir::kFreeHead), a);
    const int freed = find_page(kUnit, a);
    EXPECT_EQ(word(freed, dir::kRingPrevious), -1);
    EXPECT_EQ(word(freed, dir::kRingNext), -1);
    // Nothing had been freed earlier, so this page is also the end of the free chain.
    EXPECT_EQ(word(freed, free_page::kNext), -1);
    // Its records come back last in, first out, then the page itself.
    std::vector<int> handed;
    // Here a is 2 and b is 3, so a owned records 4 and 5. The first two calls take 5 and 4 from
    // the list in the freed page, the third takes page 2 itself, and the fourth finds nothing free
    // and extends the file to 6.
    for (int i = 0; i < 4; ++i) {
        int record = 0, bb = 0, a2 = 0, aa = 0, rb = 0, ra2 = 0, ra = 0;
        NEWREC(kUnit, record, kNoOwner, bb, a2, aa, rb, ra2, ra, status);
        handed.push_back(record);
    }
    EXPECT_EQ(handed, (std::vector<int>{5, 4, a, 6}));
}

TEST_F(DirectoriesTest, DeletedRootFreesItsRecordsAndCanBeMadeAgain) {
    new_model();
    int status = 0;
    const int other = NEWDIR(kUnit, NONE(), 9, status);
    // The root is still current after NEWDIR, so this type and its records 3, 4 and 5 belong to
    // the root.
    NEWTYP(30, 1, 1, 0, 0, 0, 1, 0, status);
    int found = 0;
    int d = 0;
    FNDTYP(30, found, d, status);
    INSREC(d, 0, 1, 0, 2, 1, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(dir_word(dir::kSlotsLast) - dir_word(dir::kSlotsFirst) + 1, 3);
    DELDIR(kUnit, NONE(), 1, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(state().current_buffer, -1);
    EXPECT_EQ(state().fixed, 0);
    const int root = find_page(kUnit, 1);
    // Page 1 survives its own deletion: words 5 and 6 still link it to the other directory, and
    // word 9 keeps 5 as the highest record. Only its directory contents go.
    const std::vector<std::int32_t> header{3, 21, 12, 11, other, other, 8203, -1, 5, -1, 12};
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(word(root, k), header[k - 1]) << "word " << k;
    for (int k = 12; k <= kPageWords; ++k) ASSERT_EQ(word(root, k), 0) << "word " << k;
    // The free page is the record of the first slot, listing the others.
    const int freed = find_page(kUnit, 3);
    // The list bounds are word positions inside the free page, both inclusive, so 22 to 23 covers
    // two records. Record 3 is not listed because it is the page carrying the list.
    EXPECT_EQ(word(freed, free_page::kListFirst), 22);
    EXPECT_EQ(word(freed, free_page::kListLast), 23);
    EXPECT_EQ(word(freed, 22), 4);
    EXPECT_EQ(word(freed, 23), 5);

    int kind = 0;
    int prev = 0;
    int next = 0;
    CURDIR(kUnit, NONE(), 1, kind, prev, next, status);
    EXPECT_EQ(status, -38);
    // Remaking the root returns record 1 rather than one of the free records, and the other
    // directory keeps its kind 9 throughout.
    EXPECT_EQ(NEWDIR(kUnit, NONE(), 4, status), 1);
    make_current(1);
    CURDIR(kUnit, NONE(), other, kind, prev, next, status);
    EXPECT_EQ(kind, 9);
    expect_consistent_pool();
}

}  // namespace
}  // namespace vantel
