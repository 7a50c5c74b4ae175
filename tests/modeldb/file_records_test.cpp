// File records: allocation, the free-record chain, and file growth.
#include <algorithm>
#include <string>
#include <vector>

#include "modeldb/record_files_fixture.h"

namespace vantel {
namespace {

using namespace filsys;

class FileRecordsTest : public testing_support::RecordFilesFixture {
protected:
    struct Allocation {
        int record = 0;
        int buffer = 0;
        int status = -99;
    };

    static Allocation allocate(int owner = kNoOwner) {
        Allocation r;
        int a2 = 0, a = 0, rb = 0, ra2 = 0, ra = 0;
        NEWREC(kUnit, r.record, owner, r.buffer, a2, a, rb, ra2, ra, r.status);
        return r;
    }

    static int root_word(int k) { return word(find_page(kUnit, 1), k); }
};

TEST_F(FileRecordsTest, NewFileHandsOutTwoThreeFourAndGrowsByZeroedPlaceholders) {
    new_model();
    // Whatever the buffers hold, the file grows by zeros.
    for (int b = 1; b <= state().pages; ++b) {
        if (entry(b).record == -1) std::fill(page(b).begin(), page(b).end(), 0x5a5a5a5a);
    }
    for (int expected = 2; expected <= 6; ++expected) {
        const Allocation r = allocate();
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.record, expected);
        EXPECT_EQ(root_word(dir::kHighestRecord), expected);
        EXPECT_EQ(model_size(), static_cast<std::uintmax_t>(expected) * kPageBytes);
        EXPECT_EQ(file_page(expected), std::vector<std::int32_t>(kPageWords, 0));
        EXPECT_EQ(entry(r.buffer).changed, 1);
        EXPECT_EQ(entry(r.buffer).owner, kNoOwner);
        EXPECT_EQ(pool_page(r.buffer), std::vector<std::int32_t>(kPageWords, 0));
    }
    const Allocation directory = allocate(kDirectoryOwner);
    EXPECT_EQ(directory.record, 7);
    EXPECT_EQ(word(directory.buffer, dir::kFreeHead), -1);
    EXPECT_EQ(word(directory.buffer, dir::kIdentifier), -7);
    EXPECT_EQ(word(directory.buffer, dir::kHighestRecord), -1);
    expect_consistent_pool();
}

// A directory whose slots list 7, 8 and 9: once it is deleted the next
// allocations are 9, 8, 7 and then the directory's own record.
// Records the file grew by hold zeros there: their pages leave the pool
// unwritten while they are zeros. A record written since, or given back and
// taken again, is written whatever its page holds.
TEST_F(FileRecordsTest, ZeroPagesOfGrowthLeaveThePoolUnwrittenAndOthersAreWritten) {
    new_model();  // a pool of 50 buffers
    // New records until RECORD's page has left the pool.
    const auto push_out = [](int record) {
        for (int n = 0; n < 1000 && find_page(kUnit, record) != 0; ++n) allocate();
        ASSERT_EQ(find_page(kUnit, record), 0) << record;
    };
    const std::vector<std::int32_t> zeros(kPageWords, 0);
    const std::int64_t writes = state().writes;
    std::vector<int> grown;
    for (int i = 0; i < 120; ++i) grown.push_back(allocate().record);
    // The file grew 120 times (each growth counts as a write) and no page
    // was written besides, though 70 left the pool.
    EXPECT_EQ(state().writes - writes, 120);
    const int record = grown.front();
    push_out(record);
    EXPECT_EQ(file_page(record), zeros);

    // A page with words in it is written when it leaves, and comes back with
    // them; given back and taken again, its record is written with the zeros
    // of its new page.
    const int b = bring_in(kUnit, record, kNoOwner);
    EXPECT_EQ(pool_page(b), zeros);
    page_word(b, 7) = 42;
    entry(b).changed = 1;
    push_out(record);
    EXPECT_EQ(file_page(record)[6], 42);
    const int again = bring_in(kUnit, record, kNoOwner);
    EXPECT_EQ(page_word(again, 7), 42);
    page_word(again, free_page::kListFirst) = 1;
    page_word(again, free_page::kListLast) = 0;
    DELREC(kUnit, record);
    EXPECT_EQ(allocate().record, record);
    push_out(record);
    EXPECT_EQ(file_page(record), zeros);
    expect_consistent_pool();
}

TEST_F(FileRecordsTest, DeletedDirectoryIsReusedLastInFirstOut) {
    new_model();
    int status = 0;
    int directory = 0;
    for (int i = 0; i < 5; ++i) directory = NEWDIR(kUnit, NONE(), 0, status);
    ASSERT_EQ(directory, 6);
    make_current(directory);
    NEWTYP(10, 1, 1, 0, 0, 0, 0, 0, status);
    int found = 0;
    int d = 0;
    FNDTYP(10, found, d, status);
    INSREC(d, 0, 3, 0, 0, 0, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(std::vector<int>({dir_word(21), dir_word(22), dir_word(23)}), (std::vector<int>{7, 8, 9}));
    DELDIR(kUnit, NONE(), directory, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(root_word(dir::kFreeHead), directory);
    std::vector<int> handed;
    for (int i = 0; i < 5; ++i) handed.push_back(allocate().record);
    EXPECT_EQ(handed, (std::vector<int>{9, 8, 7, directory, 10}));
    EXPECT_EQ(root_word(dir::kFreeHead), -1);
    expect_consistent_pool();
}

TEST_F(FileRecordsTest, GivenBackRecordsChainInFrontOfEachOther) {
    new_model();
    for (int i = 0; i < 4; ++i) allocate();  // 2..5
    // Records given back without a list are free pages with an empty list.
    for (int record : {3, 5}) {
        const int b = find_page(kUnit, record);
        page_word(b, free_page::kListFirst) = 1;
        page_word(b, free_page::kListLast) = 0;
        DELREC(kUnit, record);
    }
    EXPECT_EQ(root_word(dir::kFreeHead), 5);
    EXPECT_EQ(word(find_page(kUnit, 5), free_page::kNext), 3);
    EXPECT_EQ(word(find_page(kUnit, 3), free_page::kNext), -1);
    std::vector<int> handed;
    for (int i = 0; i < 3; ++i) handed.push_back(allocate().record);
    EXPECT_EQ(handed, (std::vector<int>{5, 3, 6}));
}

TEST_F(FileRecordsTest, RootAndBadRecordNumbersCannotBeGivenBack) {
    new_model();
    for (int record : {1, 0, -4}) {
        expect_stop([record] { DELREC(kUnit, record); }, "DELREC", "ATTEMPT TO DELETE MAIN-DIRECTORY OR ILLEGAL");
        EXPECT_TRUE(log_has("       RECORD NUMBER."));
    }
}

// A growth of the file that the disk refuses ends the run with the error
// and the file named, never as a failure the caller would take for its own.
TEST_F(FileRecordsTest, FailedGrowthEndsTheRunNamingTheFile) {
    new_model();
    int status = 0;
    const int child = NEWDIR(kUnit, NONE(), 0, status);  // 2
    make_current(child);
    NEWTYP(10, 1, 1, 0, 0, 0, 0, 0, status);
    int found = 0;
    int d = 0;
    FNDTYP(10, found, d, status);
    simulate_write_failure(3);  // records 3 and 4 are made, the third one fails
    EXPECT_EQ(stop_status([&] { INSREC(d, 0, 4, 0, 0, 0, status); }), 1);
    simulate_write_failure(0);
    const std::vector<std::string> lines = log();
    const auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("INPUT/OUTPUT ERROR WHEN WRITING " + model_path() + ":"));
    EXPECT_TRUE(has("THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT"));
    EXPECT_FALSE(has("SYSTEM ERROR"));
    EXPECT_FALSE(has("FAILURE TO CREATE FILE-RECORD"));
}

TEST_F(FileRecordsTest, DamagedFreeChainIsRefusedNotFollowed) {
    new_model();
    allocate();  // 2
    const int root = find_page(kUnit, 1);
    struct Case {
        int head;
        int last;    // the list is positions 5..last
        int listed;  // the record at position last
    };
    for (const Case& c : {Case{40, 5, 2}, Case{2, 20000, 2}, Case{2, 5, 77}, Case{2, 5, 1}}) {
        page_word(root, dir::kFreeHead) = c.head;
        const int b = find_page(kUnit, 2);
        page_word(b, free_page::kListFirst) = 5;
        page_word(b, free_page::kListLast) = c.last;
        if (c.last <= kPageWords) page_word(b, c.last) = c.listed;
        const Allocation r = allocate();
        EXPECT_EQ(r.status, -2) << c.head << " " << c.last << " " << c.listed;
    }
    EXPECT_TRUE(log_has("    ** FAILURE TO CREATE FILE-RECORD."));
    expect_consistent_pool();
}

}  // namespace
}  // namespace vantel
