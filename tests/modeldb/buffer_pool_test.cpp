// The buffer pool: replacement, fixing and releasing, finding pages, and the
// write-back of pages that leave the pool.
#include <array>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

#include "modeldb/record_files_fixture.h"

namespace vantel {
namespace {

using namespace filsys;
using BufferPoolTest = testing_support::RecordFilesFixture;

// Takes a buffer and gives it a page that needs no writing back.
int take_clean_buffer(int record) {
    int b = 0;
    int base2 = 0;
    int base = 0;
    FREBUF(b, base2, base);
    hold(b, 99, record);
    return b;
}

// Declares type 10 (variable length) in the current directory with `pages`
// data pages, all in use, and returns its descriptor position.
int type_with_pages(int pages) {
    int status = 0;
    NEWTYP(10, 2, 1, 0, 0, 0, 0, 0, status);
    const int d = BufferPoolTest::descriptor_of(10);
    INSREC(d, 0, pages, 0, 0, 0, status);
    EXPECT_EQ(status, 0);
    dir_word(d + desc::kHighWater) = pages * kPageWords;
    return d;
}

// Word address of word `k` (1-based) of data page `p` (1-based) of the type at d.
int address_in_page(int d, int p, int k) {
    int first = 0, last = 0, maxptr = 0, made = 0, deleted = 0;
    GTRNGE(d, 0, first, last, maxptr, made, deleted);
    int a = 0;
    int b = 0;
    GDAREC((p - 1) * kPageWords + k, first, last, maxptr, a, b);
    return a;
}

TEST_F(BufferPoolTest, ReplacementFromSeedOneChoosesTheGivenPositions) {
    for (int fixed : {0, 3}) {
        SCOPED_TRACE(fixed);
        reset_record_files();
        start(100 + fixed);
        for (int i = 1; i <= 100 + fixed; ++i) {
            const int b = take_clean_buffer(i);
            if (i <= fixed) FIXREC(b);
        }
        ASSERT_EQ(state().fixed, fixed);
        ASSERT_EQ(state().used, 100 + fixed);
        const std::array<int, 5> offsets{1, 1, 14, 30, 97};
        const std::array<int, 5> seeds{8192, 9317, 9225317, 19706942, 64858329};
        for (std::size_t k = 0; k < offsets.size(); ++k) {
            const int b = take_clean_buffer(1000 + static_cast<int>(k));
            EXPECT_EQ(position_of(b), fixed + offsets[k]) << "replacement " << k + 1;
            EXPECT_EQ(state().seed, seeds[k]);
        }
        expect_consistent_pool();
    }
}

TEST_F(BufferPoolTest, EveryBufferFixedStopsWhenAPageIsNeeded) {
    start(50);
    for (int i = 1; i <= 50; ++i) FIXREC(take_clean_buffer(i));
    expect_stop([] { take_clean_buffer(51); }, "FREBUF", "NO BUFFER CAN BE SWAPPED.");
}

TEST_F(BufferPoolTest, ThirtyThousandFixesAreAllowedAndOneMoreStops) {
    start();
    int a = 0;
    SIZSCR(16384, a);
    for (int i = 2; i <= kMaxFixes; ++i) FIXBUF(a, 1);
    EXPECT_EQ(entry(buffer_of_address(a)).fixes, kMaxFixes);
    expect_stop([a] { FIXBUF(a, 1); }, "FIXREC", "TOO MANY PENDING FIXES OF BUFFER.");
}

TEST_F(BufferPoolTest, FixesNestAndReleaseMovesTheBufferToTheFirstUnfixedPlace) {
    start();
    const int b1 = take_clean_buffer(1);
    const int b2 = take_clean_buffer(2);
    const int b3 = take_clean_buffer(3);
    const int a2 = page_base(b2) + 10;
    FIXBUF(a2, 5);
    FIXBUF(a2, 5);
    FIXBUF(page_base(b3) + 1, kPageWords);
    EXPECT_EQ(state().fixed, 2);
    EXPECT_EQ(position_of(b2), 1);
    EXPECT_EQ(position_of(b3), 2);
    RELBUF(a2, 5);
    EXPECT_EQ(entry(b2).fixes, 1);
    EXPECT_EQ(state().fixed, 2);
    RELBUF(a2, 5);
    EXPECT_EQ(entry(b2).fixes, 0);
    EXPECT_EQ(state().fixed, 1);
    EXPECT_EQ(position_of(b2), 2) << "first unfixed position";
    // Releasing a buffer that is not fixed changes nothing.
    RELBUF(page_base(b1) + 1, 1);
    RELBUF(a2, 5);
    EXPECT_EQ(state().fixed, 1);
    EXPECT_EQ(entry(b1).fixes, 0);
    // Mode 1 releases every fix at once.
    FIXREC(b1);
    FIXREC(b1);
    RELREC(b1, 1);
    EXPECT_EQ(entry(b1).fixes, 0);
    expect_consistent_pool();
}

TEST_F(BufferPoolTest, AreaOutsideThePoolOrAcrossPagesStops) {
    struct Case {
        const char* routine;
        void (*call)(int, int);
        int offset;  // from the pool's base
        int words;
        const char* text;
    };
    const std::array<Case, 5> cases{{
        {"CNGBUF", CNGBUF, kPageWords, 2, "NO. OF WORDS      2: ILLEGAL SIZE OF BUFFER-AREA."},
        {"FIXBUF", FIXBUF, 1, kPageWords + 1, "NO. OF WORDS  16385: ILLEGAL SIZE OF BUFFER-AREA."},
        {"RELBUF", RELBUF, 0, 1, "INDEX TO BUFFER-POOL OUT OF RANGE."},
        {"FIXBUF", FIXBUF, -kPageWords + 5, 1, "INDEX TO BUFFER-POOL OUT OF RANGE."},
        {"CNGBUF", CNGBUF, 50 * kPageWords + 1, 1, "INDEX TO BUFFER-POOL OUT OF RANGE."},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reset_record_files();
        start(50);
        const int a = state().base + c.offset;
        expect_stop([&] { c.call(a, c.words); }, c.routine, c.text);
    }
}

TEST_F(BufferPoolTest, FoundPageIsUsedAsItIsAndKeepsItsPlace) {
    new_model();
    const int root = find_page(kUnit, 1);
    const int position = position_of(root);
    page_word(root, 500) = 77;
    int b = 0;
    int base2 = 0;
    int base = 0;
    int flag = 1;
    GFIREC(kUnit, 1, kDirectoryOwner, b, base2, base, flag);
    EXPECT_EQ(b, root);
    EXPECT_EQ(base, page_base(root));
    EXPECT_EQ(base2, base);
    EXPECT_EQ(word(root, 500), 77);
    EXPECT_EQ(position_of(root), position);
}

TEST_F(BufferPoolTest, DirectoryPageWithAWrongIdentifierIsRefused) {
    new_model();
    int status = 0;
    const int child = NEWDIR(kUnit, NONE(), 0, status);
    page_word(find_page(kUnit, child), dir::kIdentifier) = 999;
    int b = 0;
    int base2 = 0;
    int base = 0;
    int flag = 0;
    GFIREC(kUnit, child, kDirectoryOwner, b, base2, base, flag);
    EXPECT_EQ(flag, -4);
    EXPECT_TRUE(log_has("    ** ERROR IN DIRECTORY-IDENTIFICATOR."));
    flag = 1;
    expect_stop([&] { GFIREC(kUnit, child, kDirectoryOwner, b, base2, base, flag); }, "GFIREC",
                "ERROR IN DIRECTORY-IDENTIFICATOR.");
}

TEST_F(BufferPoolTest, DirectoryPageWhoseSlotTableLeavesThePageIsRefused) {
    new_model();
    int status = 0;
    const int child = NEWDIR(kUnit, NONE(), 0, status);
    const int b = find_page(kUnit, child);
    struct Case {
        int word;
        int value;
    };
    for (const Case& c : {Case{dir::kTypeCount, 5000}, Case{dir::kSlotsLast, 20000}, Case{dir::kSlotsFirst, 13}}) {
        const std::int32_t saved = word(b, c.word);
        page_word(b, c.word) = c.value;
        EXPECT_FALSE(directory_page_is_sound(b, child)) << c.word;
        page_word(b, c.word) = saved;
    }
    EXPECT_TRUE(directory_page_is_sound(b, child));
}

TEST_F(BufferPoolTest, ReadFailureIsReportedOrStops) {
    new_model();
    SAVFIL();
    int b = 0;
    int base2 = 0;
    int base = 0;
    int flag = 0;
    GFIREC(kUnit, 9, kNoOwner, b, base2, base, flag);
    EXPECT_EQ(flag, io_status::nonexistent_record);
    EXPECT_TRUE(log_has("    ** FAILURE TO READ MODEL-FILE."));
    expect_consistent_pool();
    flag = 1;
    expect_stop([&] { GFIREC(kUnit, 9, kNoOwner, b, base2, base, flag); }, "GFIREC", "FAILURE TO READ MODEL-FILE.");
}

// A data page reached through its directory is replaced while the directory
// page stays in the pool: the slot names the record again, in the pool and on
// the file.
TEST_F(BufferPoolTest, ReplacedDataPageLeavesItsRecordNumberInTheSlot) {
    new_model(50);
    const int d = type_with_pages(60);
    const int first_slot = dir_word(d);
    const int record = dir_word(first_slot);
    ASSERT_GT(record, 1);
    const int a = address_in_page(d, 1, 3);
    pool_word(a) = 123;
    CNGBUF(a, 1);
    const int b = buffer_of_address(a);
    EXPECT_EQ(dir_word(first_slot), -b);
    EXPECT_EQ(entry(b).slot, first_slot);
    EXPECT_EQ(entry(b).owner, state().current_buffer);
    for (int p = 2; find_page(kUnit, record) != 0; p = p % 60 + 1) address_in_page(d, p, 1);
    EXPECT_EQ(dir_word(first_slot), record);
    EXPECT_EQ(file_page(record)[2], 123) << "written when it left the pool";
    SAVFIL();
    EXPECT_EQ(file_page(1)[first_slot - 1], record);
    expect_consistent_pool();
}

TEST_F(BufferPoolTest, SaveDetachesThePagesOfTheDirectoriesItWrites) {
    new_model(50);
    const int d = type_with_pages(3);
    const int slot = dir_word(d) + 1;
    const int record = dir_word(slot);
    const int a = address_in_page(d, 2, 1);
    const int b = buffer_of_address(a);
    ASSERT_EQ(dir_word(slot), -b);
    SAVFIL();
    EXPECT_EQ(dir_word(slot), record);
    EXPECT_EQ(entry(b).slot, -1);
    EXPECT_EQ(entry(b).owner, kNoOwner);
    // Reached again, it is found in the pool and attached again.
    EXPECT_EQ(address_in_page(d, 2, 1), a);
    EXPECT_EQ(dir_word(slot), -b);
    expect_consistent_pool();
}

// A page used between replacements stays in the pool however many pages pass
// through it (a page of 50 left at random would go within a few dozen), and a
// changed page that leaves takes the changed pages of the records next to it
// that nobody used since to the file with it: after a pass over as many new
// pages again, the first forty are all on the file and none waits in the pool.
TEST_F(BufferPoolTest, UsedPageStaysAndALeavingPageTakesItsIdleNeighbours) {
    new_model(50);
    const int pages = 240;
    const int d = type_with_pages(pages);
    for (int p = 1; p <= 40; ++p) {
        const int a = address_in_page(d, p, 7);
        pool_word(a) = p;
        CNGBUF(a, 1);
    }
    const int kept = buffer_of_address(address_in_page(d, 1, 7));
    for (int p = 41; p <= pages; ++p) {
        ASSERT_EQ(pool_word(address_in_page(d, p, 7)), 0);
        ASSERT_EQ(buffer_of_address(address_in_page(d, 1, 7)), kept) << "after page " << p;
    }
    for (int p = 2; p <= 40; ++p) {
        const int record = dir_word(dir_word(d) + p - 1);
        const int b = record < 0 ? -record : find_page(kUnit, record);
        if (b != 0) {
            EXPECT_EQ(entry(b).changed, 0) << "page " << p;
        }
        EXPECT_EQ(file_page(b != 0 ? entry(b).record : record)[6], p) << "page " << p;
    }
    expect_consistent_pool();
}

// Thousands of buffers: every page stays in the pool, found without reading
// or writing.
TEST_F(BufferPoolTest, LargePoolHoldsEveryPage) {
    new_model(1100);
    const int pages = 1000;
    const int d = type_with_pages(pages);
    for (int p = 1; p <= pages; ++p) {
        const int a = address_in_page(d, p, 7);
        pool_word(a) = p;
        CNGBUF(a, 1);
    }
    const std::int64_t writes = state().writes;
    for (int round = 0; round < 3; ++round) {
        for (int p = 1; p <= pages; ++p) ASSERT_EQ(pool_word(address_in_page(d, p, 7)), p);
    }
    EXPECT_EQ(state().writes, writes);
    expect_consistent_pool();
}

// A job that reads each page of the file once takes an idle clean page's
// buffer instead of a free one once a few hundred are in use: a pass over
// 1000 saved pages with a pool of 700 uses fewer than 400 buffers and writes
// none, while the page it keeps using stays where it is and a page it
// changed waits in its buffer for the save. A pass that makes a new page at
// each step fills the pool as before. Both leave the change on the file.
TEST_F(BufferPoolTest, PagesReadOnceReuseIdleCleanBuffersBeforeFreeOnes) {
    const int pages = 1000;
    for (const bool new_pages : {false, true}) {
        SCOPED_TRACE(new_pages);
        reset_record_files();
        memory_reset();
        new_model(700);
        const int d = type_with_pages(pages);
        for (int p = 1; p <= pages; ++p) {
            const int a = address_in_page(d, p, 7);
            pool_word(a) = p;
            CNGBUF(a, 1);
        }
        SAVFIL();
        close_unit(kUnit);

        FILSYS(4, 4, 4, 4, 4, 8);
        open_model("OLD");
        make_current(1);
        const int d2 = descriptor_of(10);
        const int kept = buffer_of_address(address_in_page(d2, 1, 7));
        const int changed_page = 300;
        const std::int64_t writes = state().writes;
        int changed_at = 0;
        for (int p = 2; p <= pages; ++p) {
            const int a = address_in_page(d2, p, 7);
            ASSERT_EQ(pool_word(a), p) << "page " << p;
            if (p == changed_page) {
                pool_word(a) = -p;
                CNGBUF(a, 1);
                changed_at = a;
            }
            if (new_pages) {
                int record = 0, b = 0, a2 = 0, aa = 0, rb = 0, ra2 = 0, ra = 0, status = 0;
                NEWREC(kUnit, record, kNoOwner, b, a2, aa, rb, ra2, ra, status);
                ASSERT_EQ(status, 0);
            } else {
                ASSERT_EQ(buffer_of_address(address_in_page(d2, 1, 7)), kept) << "after page " << p;
            }
        }
        if (new_pages) {
            EXPECT_EQ(state().used, state().pages);
        } else {
            EXPECT_LT(state().used, 400);
            EXPECT_EQ(state().writes, writes);
            const BufferEntry& e = entry(buffer_of_address(changed_at));
            EXPECT_EQ(e.changed, 1);
            EXPECT_EQ(pool_word(changed_at), -changed_page);
        }
        expect_consistent_pool();
        SAVFIL();
        const int slot = dir_word(dir_word(d2) + changed_page - 1);
        EXPECT_EQ(file_page(slot < 0 ? entry(-slot).record : slot)[6], -changed_page);
    }
}

// A changed page that the last save holds waits in the pool while a page
// can go that needs no copy of its saved image in the rollback file first:
// the pages a pass changes one after another then reach the rollback file
// together when the pool holds nothing else, not one flush of it for every
// few pages. Pages never saved (a new model) leave as before, and every
// change reaches the file at the save.
TEST_F(BufferPoolTest, ChangedSavedPagesWaitForTheirRollbackCopiesTogether) {
    const int pages = 300;
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        reset_record_files();
        memory_reset();
        new_model(60);
        int d = type_with_pages(pages);
        for (int p = 1; p <= pages; ++p) {
            const int a = address_in_page(d, p, 7);
            pool_word(a) = p;
            CNGBUF(a, 1);
        }
        if (saved) {
            SAVFIL();
            close_unit(kUnit);
            start(60);
            open_model("OLD");
            make_current(1);
            d = descriptor_of(10);
        }
        // Ten pages changed, then every other page read: the ten stay changed
        // in the pool of a saved model; in a new one some leave, written.
        std::vector<int> changed;
        for (int p = 1; p <= 10; ++p) {
            const int a = address_in_page(d, p, 7);
            pool_word(a) = -p;
            CNGBUF(a, 1);
            changed.push_back(a);
        }
        const std::int64_t writes = state().writes;
        for (int p = 11; p <= pages; ++p) ASSERT_EQ(std::abs(pool_word(address_in_page(d, p, 7))), p) << "page " << p;
        if (saved) {
            EXPECT_EQ(state().writes, writes);
            for (std::size_t k = 0; k < changed.size(); ++k) {
                const int a = address_in_page(d, static_cast<int>(k) + 1, 7);
                EXPECT_EQ(pool_word(a), -static_cast<int>(k) - 1);
                EXPECT_EQ(entry(buffer_of_address(a)).changed, 1) << "page " << k + 1;
            }
        } else {
            EXPECT_GT(state().writes, writes);
        }
        // Every page changed in turn, as a pass that tags each item does.
        for (int p = 11; p <= pages; ++p) {
            const int a = address_in_page(d, p, 7);
            pool_word(a) = -p;
            CNGBUF(a, 1);
        }
        expect_consistent_pool();
        SAVFIL();
        for (int p = 1; p <= pages; ++p) {
            const int slot = dir_word(dir_word(d) + p - 1);
            ASSERT_EQ(file_page(slot < 0 ? entry(-slot).record : slot)[6], -p) << "page " << p;
        }
    }
}

// With a bound on the buffers in use, pages made and changed one after
// another keep the pool within it (a page goes out, written, and comes back
// when wanted again) and reach the file as without it, where they fill the
// pool. Buffers all fixed at the bound still leave a free one to take.
TEST_F(BufferPoolTest, BoundOnBuffersInUseReplacesPagesInsteadOfTakingFreeOnes) {
    const int pages = 300;
    for (const int bound : {0, 40}) {
        SCOPED_TRACE(bound);
        reset_record_files();
        memory_reset();
        new_model(200);
        bound_fresh_buffers(bound);
        const int d = type_with_pages(pages);
        for (int p = 1; p <= pages; ++p) {
            const int a = address_in_page(d, p, 7);
            pool_word(a) = p;
            CNGBUF(a, 1);
        }
        for (int p = 1; p <= pages; ++p) ASSERT_EQ(pool_word(address_in_page(d, p, 7)), p) << "page " << p;
        if (bound > 0) {
            EXPECT_LE(state().used, bound);
        } else {
            EXPECT_EQ(state().used, state().pages);
        }
        expect_consistent_pool();
        SAVFIL();
        for (int p = 1; p <= pages; ++p) {
            const int slot = dir_word(dir_word(d) + p - 1);
            ASSERT_EQ(file_page(slot < 0 ? entry(-slot).record : slot)[6], p) << "page " << p;
        }
        bound_fresh_buffers(0);
    }

    reset_record_files();
    memory_reset();
    new_model(50);
    const int d = type_with_pages(4);
    std::vector<int> fixed;
    for (int p = 1; p <= 4; ++p) {
        fixed.push_back(address_in_page(d, p, 1));
        FIXBUF(fixed.back(), 1);
    }
    bound_fresh_buffers(state().used);
    ASSERT_EQ(state().fixed, state().used);
    int record = 0, b = 0, a2 = 0, a = 0, rb = 0, ra2 = 0, ra = 0, status = 0;
    NEWREC(kUnit, record, kNoOwner, b, a2, a, rb, ra2, ra, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(state().used, state().fixed + 1);
    for (const int at : fixed) RELBUF(at, 1);
    bound_fresh_buffers(0);
    expect_consistent_pool();
}

// Random reads, writes, fixes and saves on more pages than the pool holds,
// checked against a copy kept aside; then the file is reopened and read back.
TEST_F(BufferPoolTest, RandomTrafficKeepsEveryWordAndSurvivesAReopen) {
    new_model(50);
    int status = 0;
    const int child = NEWDIR(kUnit, NONE(), 3, status);
    make_current(child);
    const int pages = 120;
    const int d = type_with_pages(pages);
    std::map<std::pair<int, int>, int> shadow;  // (page, word) -> value
    std::vector<int> fixed;
    std::mt19937 random(20260101);
    for (int step = 0; step < 20000; ++step) {
        const int p = static_cast<int>(random() % pages) + 1;
        const int k = static_cast<int>(random() % kPageWords) + 1;
        const int a = address_in_page(d, p, k);
        switch (random() % 10) {
            case 0:
                if (fixed.size() < 20) {
                    FIXBUF(a, 1);
                    fixed.push_back(a);
                }
                break;
            case 1:
                if (!fixed.empty()) {
                    RELBUF(fixed.back(), 1);
                    fixed.pop_back();
                }
                break;
            case 2:
                if (step % 100 == 2) SAVFIL();
                break;
            default: {
                auto it = shadow.find({p, k});
                ASSERT_EQ(pool_word(a), it == shadow.end() ? 0 : it->second) << "page " << p << " word " << k;
                const int value = static_cast<int>(random());
                pool_word(a) = value;
                CNGBUF(a, 1);
                shadow[{p, k}] = value;
            }
        }
        if (step % 2000 == 0) expect_consistent_pool();
    }
    // Fixed pages keep their addresses.
    for (int a : fixed) {
        const int b = buffer_of_address(a);
        EXPECT_GT(entry(b).fixes, 0);
    }
    SAVFIL();
    close_unit(kUnit);

    FILSYS(4, 4, 4, 4, 4, 8);
    open_model("OLD");
    make_current(child);
    int found = 0;
    int d2 = 0;
    FNDTYP(10, found, d2, status);
    ASSERT_EQ(found, 1);
    for (const auto& [where, value] : shadow) {
        ASSERT_EQ(pool_word(address_in_page(d2, where.first, where.second)), value);
    }
    expect_consistent_pool();
}

// A pool nothing sizes (here from 50 buffers up to 80) grows only where the
// changed pages it replaces keep coming back: not while a type takes new
// pages, nor in two passes over those pages right after (each comes back at
// most once), nor under random reads of more pages than it holds (a page
// only read comes back from the system's cache of the file), but under
// random changes of them, up to its bound and no further. Every start brings
// it back to its start size; a sized pool never changes.
TEST_F(BufferPoolTest, UnsizedPoolGrowsOnlyWhereChangedPagesKeepComingBack) {
    struct Case {
        int sized;  // pages set by the program, 0 none
        std::array<int, 5> pages;  // after the new pages, the two passes, random reads, random changes, a restart
    };
    for (const Case& c : {Case{0, {50, 50, 50, 80, 50}}, Case{50, {50, 50, 50, 50, 50}}}) {
        SCOPED_TRACE(c.sized);
        reset_record_files();
        memory_reset();
        set_pool_growth(50, 80);
        new_model(c.sized);
        const int pages = 200;
        const int d = type_with_pages(pages);
        EXPECT_EQ(state().pages, c.pages[0]) << "new pages";
        for (int p = 1; p <= pages; ++p) {
            const int a = address_in_page(d, p, 7);
            pool_word(a) = p;
            CNGBUF(a, 1);
        }
        for (int p = 1; p <= pages; ++p) ASSERT_EQ(pool_word(address_in_page(d, p, 7)), p) << "page " << p;
        EXPECT_EQ(state().pages, c.pages[1]) << "two passes";
        // The memory of the buffers a growing pool adds is asked for ahead
        // of them, within the pool's block.
        EXPECT_EQ(state().prepared > state().pages, c.sized == 0) << "memory ahead";
        EXPECT_LE(state().prepared, state().most_pages) << "memory ahead";

        std::mt19937 random(7);
        for (int step = 0; step < 3000; ++step) {
            const int p = static_cast<int>(random() % pages) + 1;
            ASSERT_EQ(pool_word(address_in_page(d, p, 7)), p) << "step " << step;
        }
        EXPECT_EQ(state().pages, c.pages[2]) << "random reads";
        for (int step = 0; step < 3000; ++step) {
            const int p = static_cast<int>(random() % pages) + 1;
            const int a = address_in_page(d, p, 7);
            ASSERT_EQ(pool_word(a), p) << "step " << step;
            CNGBUF(a, 1);
        }
        EXPECT_EQ(state().pages, c.pages[3]) << "random changes";
        EXPECT_LE(state().prepared, state().most_pages) << "memory ahead";
        expect_consistent_pool();
        SAVFIL();
        close_unit(kUnit);

        FILSYS(4, 4, 4, 4, 4, 8);
        EXPECT_EQ(state().pages, c.pages[4]) << "restart";
        open_model("OLD");
        make_current(1);
        const int d2 = descriptor_of(10);
        for (int p = 1; p <= pages; ++p) ASSERT_EQ(pool_word(address_in_page(d2, p, 7)), p) << "page " << p;
        expect_consistent_pool();
    }
}

// Random changes over many more pages than an unsized pool holds grow it in
// steps of a quarter of its size: it comes to hold every page after a few
// hundred replacements instead of thousands, its bound still caps it, and
// buffers past what the pages need are never filled. While the file also
// takes a new page at every change (as a mesh does), the pool keeps its size.
TEST_F(BufferPoolTest, UnsizedPoolGrowsInStepsUnderRandomChanges) {
    struct Case {
        int most;          // the pool's bound
        int pages_at_end;  // the pool's size after the random changes
        bool new_pages;    // a new page taken at each change
    };
    const int pages = 800;
    for (const Case& c : {Case{4000, -1, false}, Case{300, 300, false}, Case{4000, 50, true}}) {
        SCOPED_TRACE(c.most);
        reset_record_files();
        memory_reset();
        set_pool_growth(50, c.most);
        new_model(0);
        const int d = type_with_pages(pages);
        for (int p = 1; p <= pages; ++p) {
            const int a = address_in_page(d, p, 7);
            pool_word(a) = p;
            CNGBUF(a, 1);
        }
        ASSERT_EQ(state().pages, 50);
        std::mt19937 random(11);
        const std::uint64_t evictions = state().evictions;
        for (int step = 0; step < 8000; ++step) {
            const int p = static_cast<int>(random() % pages) + 1;
            const int a = address_in_page(d, p, 7);
            ASSERT_EQ(pool_word(a), p) << "step " << step;
            CNGBUF(a, 1);
            if (c.new_pages) {
                int record = 0, b = 0, a2 = 0, aa = 0, rb = 0, ra2 = 0, ra = 0, status = 0;
                NEWREC(kUnit, record, kNoOwner, b, a2, aa, rb, ra2, ra, status);
                ASSERT_EQ(status, 0);
            }
        }
        if (c.pages_at_end > 0) {
            EXPECT_EQ(state().pages, c.pages_at_end);
        } else {
            // Every page held, with at most a quarter more buffers than pages,
            // the ones past them free.
            EXPECT_GE(state().pages, pages);
            EXPECT_LE(state().pages, pages + pages / 4);
            EXPECT_LT(state().evictions - evictions, 1500U);
            EXPECT_LE(state().used, pages + 1);
        }
        expect_consistent_pool();
    }
}

}  // namespace
}  // namespace vantel
