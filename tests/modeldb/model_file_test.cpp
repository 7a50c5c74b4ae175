// The model file as a whole: start-up, a new empty file, saving, reopening,
// and the failures of writing.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modeldb/pool_size.h"
#include "modeldb/record_files_fixture.h"
#include "support/run_log.h"
#include "support/windup_flag.h"
#include "tests/support/configuration_fixture.h"

namespace vantel {
namespace {

using namespace filsys;
using ModelFileTest = testing_support::RecordFilesFixture;

constexpr std::array<std::int32_t, 11> kEmptyRoot{-1, 12, 12, 11, 1, 1, 8203, 0, 1, 0, 12};

TEST_F(ModelFileTest, EmptyModelIsOnePageHoldingTheEmptyRootDirectory) {
    new_model();
    SAVFIL();
    EXPECT_EQ(model_size(), 65536u);
    const std::vector<std::int32_t> root = file_page(1);
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(root[k - 1], kEmptyRoot[k - 1]) << "word " << k;
    for (int k = 12; k <= kPageWords; ++k) ASSERT_EQ(root[k - 1], 0) << "word " << k;
}

TEST_F(ModelFileTest, NewFileHasAnUnmadeRootUntilTheRootDirectoryIsMade) {
    start();
    open_model();
    int status = -99;
    NITFIL(kUnit, NONE(), status);
    ASSERT_EQ(status, 0);
    const int b = find_page(kUnit, 1);
    ASSERT_NE(b, 0);
    const std::array<std::int32_t, 11> unmade{-1, 12, 12, 11, 1, 1, 8203, -1, 1, -1, 12};
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(word(b, k), unmade[k - 1]) << "word " << k;
    EXPECT_EQ(entry(b).owner, kDirectoryOwner);
    EXPECT_EQ(entry(b).changed, 1);
    // The record exists on the file at once, as a zeroed placeholder.
    EXPECT_EQ(model_size(), 65536u);
    EXPECT_EQ(file_page(1), std::vector<std::int32_t>(kPageWords, 0));
}

TEST_F(ModelFileTest, StorageSizesOtherThanFourAndEightStop) {
    expect_stop([] { FILSYS(4, 2, 4, 4, 4, 8); }, "FILSYS", "ERROR IN NUMBER OF BYTES PER INTEGER,");
    EXPECT_TRUE(log_has("       INTEGER*2, INTEGER*4, REAL, REAL*4 OR REAL*8."));
}

TEST_F(ModelFileTest, PoolSizeIsTheDefaultOfAtLeastFiftyPages) {
    struct Case {
        int requested;
        int pages;
    };
    for (const Case& c : {Case{0, 50}, Case{49, 50}, Case{50, 50}, Case{150, 150}, Case{333, 333}}) {
        int n = c.requested;
        FSSIZE(1, n);
        n = 0;
        FSSIZE(2, n);
        EXPECT_EQ(n, c.pages) << c.requested;
    }
    expect_stop([] {
        int n = 0;
        FSSIZE(3, n);
    }, "FSSIZE", "");
}

TEST_F(ModelFileTest, PoolIsMadeOnceAndEveryStartEmptiesItUnwritten) {
    start(60);
    EXPECT_EQ(state().pages, 60);
    const int base = state().base;
    open_model();
    int status = 0;
    NITFIL(kUnit, NONE(), status);
    const std::int64_t writes = state().writes;
    FILSYS(4, 4, 4, 4, 4, 8);
    EXPECT_EQ(state().pages, 60);
    EXPECT_EQ(state().base, base);
    EXPECT_EQ(state().used, 0);
    EXPECT_EQ(find_page(kUnit, 1), 0);
    EXPECT_EQ(state().writes, writes);
    SAVFIL();
    EXPECT_EQ(state().writes, writes);
}

TEST_F(ModelFileTest, PoolShrinksUntilMemoryCanBeHad) {
    int n = 60;
    FSSIZE(1, n);
    memory_fail_after(0);
    FILSYS(4, 4, 4, 4, 4, 8);
    memory_fail_after(-1);
    EXPECT_EQ(state().pages, 0);
    // Without a pool every page request stops, and nothing crashes.
    int status = 0;
    open_model();
    expect_stop([&] { NITFIL(kUnit, NONE(), status); }, "FREBUF", "NO BUFFER CAN BE SWAPPED.");
}

TEST_F(ModelFileTest, IdentificationTexts) {
    std::string name(10, 'x'), title(100, 'x'), version(10, 'x'), text4(10, 'x'), text5(50, 'x'),
        date(11, 'x');
    FSYIDT(name, title, version, text4, text5, date);
    EXPECT_EQ(name, "FILSYS    ");
    EXPECT_EQ(title, std::string(100, ' '));
    EXPECT_EQ(version, "5.5-01    ");
    EXPECT_EQ(text4, std::string(10, ' '));
    EXPECT_EQ(text5, std::string(50, ' '));
    EXPECT_EQ(date, "10-FEB-2004");
}

TEST_F(ModelFileTest, OperationBeforeStartUpPassesOnceThenStops) {
    // Before FILSYS the first operation passes the guard and reports softly;
    // the second one stops.
    int a = 0;
    SIZSCR(0, a);
    EXPECT_TRUE(log_contains("** NO. OF WORDS      0: ILLEGAL SIZE OF BUFFER-AREA."));
    EXPECT_EQ(state().last_error, -23);
    expect_stop([] { SAVFIL(); }, "ABCHEC", "NOT CALLED IFILST.");
}

TEST_F(ModelFileTest, SecondSaveWritesNothing) {
    new_model();
    int status = 0;
    NEWTYP(10, 1, 1, 0, 0, 0, 0, 0, status);
    SAVFIL();
    const std::int64_t writes = state().writes;
    SAVFIL();
    EXPECT_EQ(state().writes, writes);
    for (int b = 1; b <= state().pages; ++b) {
        if (entry(b).record > 0) {
            EXPECT_EQ(entry(b).changed, 0) << "buffer " << b;
        }
    }
}

TEST_F(ModelFileTest, UnitClosedAfterAWriteIsNotFlushedAgain) {
    new_model();
    SAVFIL();
    write_page(find_page(kUnit, 1), "TEST");  // as a replacement would
    close_unit(kUnit);
    SAVFIL();
    EXPECT_TRUE(state().units_to_sync.empty());
}

TEST_F(ModelFileTest, BackupFileIsRefused) {
    start();
    open_model();
    int status = 0;
    expect_stop([&] { NITFIL(kUnit, 7, status); }, "NITFIL", "BACKUP-FILE NOT IMPLEMENTED.");
}

TEST_F(ModelFileTest, FailedCreationOfTheRootRecordIsReportedAndReturned) {
    start();
    open_model();
    simulate_write_failure(1);
    int status = 0;
    NITFIL(kUnit, NONE(), status);
    EXPECT_EQ(status, io_status::write_error);
    EXPECT_TRUE(log_has("    ** FAILURE TO CREATE FILE-RECORD."));
    EXPECT_EQ(find_page(kUnit, 1), 0);
    expect_consistent_pool();
}

// Any other input/output error ends the run as a full disk does: the error
// and the file named, no system error.
TEST_F(ModelFileTest, WriteFailureDuringSaveStopsWithTheWriteErrorAndTheFile) {
    new_model();
    SAVFIL();
    const std::size_t before = log().size();
    entry(find_page(kUnit, 1)).changed = 1;
    simulate_write_failure(1);
    EXPECT_EQ(stop_status([] { SAVFIL(); }), 1);
    simulate_write_failure(0);
    const std::vector<std::string> lines = log();
    const std::vector<std::string> added(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
    const auto has = [&](const std::string& text) {
        return std::any_of(added.begin(), added.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("MODEL-FILE WRITE ERROR."));
    EXPECT_TRUE(has("INPUT/OUTPUT ERROR WHEN WRITING " + model_path() + "-rollback:"));
    EXPECT_TRUE(has("THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT"));
    EXPECT_FALSE(has("SYSTEM ERROR"));
    EXPECT_TRUE(model_state_in_doubt());
}

TEST_F(ModelFileTest, NegativeUnitStops) {
    start();
    std::vector<std::int32_t> words(kPageWords);
    int status = 0;
    expect_stop([&] { REAFIL(-3, 1, words, kPageWords, status); }, "REAFIL",
                "FILSYS-DHS directive not activated!!!");
    EXPECT_TRUE(log_has("       Negative unit no input to REAFIL"));
}

// A save writes the data pages, then the directories, then the root: cut
// short at any write, no directory on the file names an unwritten page.
TEST_F(ModelFileTest, SaveWritesDataPagesThenDirectoriesThenTheRoot) {
    new_model();
    int status = 0;
    const int child = NEWDIR(kUnit, NONE(), 5, status);
    ASSERT_EQ(child, 2);
    SAVFIL();
    make_current(child);
    NEWTYP(10, 1, 1, 0, 0, 0, 0, 0, status);
    int found = 0;
    int d = 0;
    FNDTYP(10, found, d, status);
    INSREC(d, 0, 1, 0, 0, 0, status);
    ASSERT_EQ(status, 0);
    const int data_record = 3;
    EXPECT_EQ(file_page(data_record), std::vector<std::int32_t>(kPageWords, 0)) << "placeholder";

    SAVFIL();

    // The nth write fails: writes 1..n-1 reached the file. Each page was in
    // the last save, so its saved image goes to the side file first. The
    // first page written copies the saved images of all three changed pages
    // at once: the side file's header (write 1), the three images (2, 3, 4)
    // and the header that counts them (5); then the data page (6), the child
    // directory (7) and the root (8).
    for (int cut = 1; cut <= 8; ++cut) {
        SCOPED_TRACE(cut);
        const int data = find_page(kUnit, data_record);
        const int directory = state().current_buffer;
        const int root = find_page(kUnit, 1);
        ASSERT_NE(data, 0);
        ASSERT_NE(root, 0);
        page_word(data, 100) = 1000 + cut;
        page_word(directory, dir::kKind) = 200 + cut;
        page_word(root, dir::kKind) = 100 + cut;
        for (int b : {data, directory, root}) entry(b).changed = 1;

        simulate_write_failure(cut);
        EXPECT_EQ(stop_status([] { SAVFIL(); }), 1);
        simulate_write_failure(0);
        const std::vector<std::string> lines = log();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.ends_with(" MODEL-FILE WRITE ERROR."); }));
        EXPECT_EQ(file_page(data_record)[99] == 1000 + cut, cut >= 7);
        EXPECT_EQ(file_page(child)[dir::kKind - 1] == 200 + cut, cut >= 8);
        EXPECT_NE(file_page(1)[dir::kKind - 1], 100 + cut);

        SAVFIL();
        EXPECT_EQ(file_page(data_record)[99], 1000 + cut);
        EXPECT_EQ(file_page(child)[dir::kKind - 1], 200 + cut);
        EXPECT_EQ(file_page(1)[dir::kKind - 1], 100 + cut);
        EXPECT_EQ(file_page(child)[dir::kSlotsLast - 1], 21);
        EXPECT_EQ(file_page(child)[21 - 1], data_record);
    }
}

// A full disk is no fault of the program: it ends the run with a message
// naming the file the disk refused, never a system error. Each write of a
// save in turn (as above: the side file's header, three images and header,
// then the data page, the child directory and the root) and the growth of
// the file by a new record meet the full disk; the file keeps the last save.
TEST_F(ModelFileTest, FullDiskEndsTheRunNamingTheFileItRefused) {
    new_model();
    int status = 0;
    const int child = NEWDIR(kUnit, NONE(), 5, status);
    make_current(child);
    NEWTYP(10, 1, 1, 0, 0, 0, 0, 0, status);
    int found = 0;
    int d = 0;
    FNDTYP(10, found, d, status);
    INSREC(d, 0, 1, 0, 0, 0, status);
    ASSERT_EQ(status, 0);
    const int data_record = 3;
    SAVFIL();
    const std::vector<std::int32_t> saved = file_page(data_record);

    const auto expect_full_disk_stop = [&](const std::function<void()>& action, const std::string& file) {
        const std::size_t before = log().size();
        CLRWDF();
        EXPECT_EQ(stop_status(action), 1);
        simulate_write_failure(0);
        const std::vector<std::string> lines = log();
        const std::vector<std::string> added(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        const auto has = [&](const std::string& text) {
            return std::any_of(added.begin(), added.end(), [&](const std::string& l) { return l.ends_with(text); });
        };
        EXPECT_TRUE(has(" NO SPACE LEFT ON DEVICE FOR " + file));
        EXPECT_TRUE(has(" THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT"));
        EXPECT_FALSE(std::any_of(added.begin(), added.end(),
                                 [](const std::string& l) { return l.find("SYSTEM ERROR") != std::string::npos; }));
        EXPECT_TRUE(model_state_in_doubt());
    };
    for (int cut = 1; cut <= 8; ++cut) {
        SCOPED_TRACE(cut);
        const int data = find_page(kUnit, data_record);
        ASSERT_NE(data, 0);
        page_word(data, 100) = 1000 + cut;
        entry(data).changed = 1;
        for (int b : {state().current_buffer, find_page(kUnit, 1)}) entry(b).changed = 1;
        simulate_write_failure(cut, io_status::no_space);
        expect_full_disk_stop([] { SAVFIL(); }, cut <= 5 ? model_path() + "-rollback" : model_path());
        // Up to the data page's own write it was never overwritten; after
        // it, its saved image is in the rollback file for the next open.
        if (cut <= 6) {
            EXPECT_EQ(file_page(data_record), saved);
        }
        page_word(data, 100) = saved[99];
        entry(data).changed = 1;
        SAVFIL();
    }

    // A save with pages the last save did not hold writes the images of the
    // saved pages first, then those new pages, and only then the header that
    // counts the images (its flush waits for the disk) and the saved pages:
    // each write in turn meets the full disk, and the data page stays as
    // saved up to its own write.
    struct Write {
        bool side;  // a write of the rollback file, else of the model file
    };
    const std::array<Write, 7> save{{{true},      // the image of the data page
                                     {true},      // the image of the root (changed by the new records)
                                     {false},     // the two new pages
                                     {false},
                                     {true},      // the header counting the images
                                     {false},     // the data page
                                     {false}}};   // the root
    for (int cut = 1; cut <= static_cast<int>(save.size()); ++cut) {
        SCOPED_TRACE(cut);
        for (int k = 0; k < 2; ++k) {
            int record = 0;
            int root = 0;
            const int b = new_page(kUnit, kNoOwner, record, root, status);
            ASSERT_EQ(status, 0);
            page_word(b, 1) = 500 + k;
        }
        const int data = find_page(kUnit, data_record);
        ASSERT_NE(data, 0);
        page_word(data, 100) = 2000 + cut;
        entry(data).changed = 1;
        simulate_write_failure(cut, io_status::no_space);
        expect_full_disk_stop([] { SAVFIL(); }, save[static_cast<std::size_t>(cut - 1)].side
                                                     ? model_path() + "-rollback" : model_path());
        EXPECT_EQ(file_page(data_record) == saved, cut <= 6);
        page_word(data, 100) = saved[99];
        entry(data).changed = 1;
        SAVFIL();
    }

    // The side file's header is the first write after the save, the growth
    // of the file the second.
    const auto records = model_size() / kPageBytes;
    simulate_write_failure(2, io_status::no_space);
    FNDTYP(10, found, d, status);
    expect_full_disk_stop([&] { INSREC(d, 1, 2, 0, 0, 0, status); }, model_path());
    EXPECT_EQ(model_size() / kPageBytes, records);
}

TEST_F(ModelFileTest, SavedModelReopensWithItsDirectoriesTypesAndPages) {
    new_model();
    int status = 0;
    NEWTYP(40, 1, 1, 1, 0, 0, 2, 0, status);
    const int child = NEWDIR(kUnit, NONE(), 77, status);
    make_current(child);
    NEWTYP(12, 1, 1, 0, 1, 0, 0, 0, status);
    int found = 0;
    int d = 0;
    FNDTYP(12, found, d, status);
    INSREC(d, 0, 2, 0, 0, 0, status);
    dir_word(d + desc::kHighWater) = 2 * kPageWords;
    int first = 0, last = 0, maxptr = 0, made = 0, deleted = 0;
    GTRNGE(d, 0, first, last, maxptr, made, deleted);
    int a = 0;
    int b = 0;
    GDAREC(kPageWords + 7, first, last, maxptr, a, b);
    pool_word(a) = 4242;
    CNGBUF(a, 1);
    SAVFIL();
    close_unit(kUnit);

    FILSYS(4, 4, 4, 4, 4, 8);
    open_model("OLD");
    int kind = 0;
    int prev = 0;
    int next = 0;
    CURDIR(kUnit, NONE(), child, kind, prev, next, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(kind, 77);
    EXPECT_EQ(prev, NONE());
    EXPECT_EQ(next, NONE());
    int notfound = 1;
    bool var = false, self = false, links = false, tree = false;
    int nkeys = -1;
    int split = -1;
    GETTYP(12, notfound, var, self, links, tree, nkeys, split);
    EXPECT_EQ(notfound, 0);
    EXPECT_TRUE(var);
    EXPECT_TRUE(links);
    EXPECT_FALSE(self);
    FNDTYP(12, found, d, status);
    GTRNGE(d, 0, first, last, maxptr, made, deleted);
    GDAREC(kPageWords + 7, first, last, maxptr, a, b);
    EXPECT_EQ(pool_word(a), 4242);
    make_current(1);
    GETTYP(40, notfound, var, self, links, tree, nkeys, split);
    EXPECT_EQ(notfound, 0);
    EXPECT_EQ(nkeys, 2);
}

// The configuration's "BUFFER" memory size, in bytes, sizes the pool.
class ConfiguredPoolTest : public testing_support::ConfigurationFixture {
protected:
    void SetUp() override {
        ConfigurationFixture::SetUp();
        reset_record_files();
        std::string program = "VANTEL";
        NAMPRG("PUT", program);
    }
    void TearDown() override {
        reset_record_files();
        ConfigurationFixture::TearDown();
    }
};

TEST_F(ConfiguredPoolTest, BufferMemorySizeGivesThePageCount) {
    struct Case {
        const char* configuration;
        int pages;
    };
    // Without a configured size the pool is a share of the machine's memory:
    // 16 MiB to 64 MiB.
    for (const Case& c : {Case{"", -1}, Case{"  MSIZE-VANTEL-BUFFER 3000000\n", 50},
                          Case{"  MSIZE-VANTEL-BUFFER 20000000\n", 305}, Case{"  MSIZE 65536000\n", 1000}}) {
        SCOPED_TRACE(c.configuration);
        reset_configuration();
        name_home(path("home"));
        write("home/etc/k80cnfg", c.configuration);
        read_configuration();
        int n = 0;
        FSSIZE(2, n);
        if (c.pages < 0) {
            EXPECT_GE(n, 256);
            EXPECT_LE(n, 1024);
        } else {
            EXPECT_EQ(n, c.pages);
        }
    }
}

// The file system starts before the configuration is read: the pool made
// then is made again at the configured size, unless it holds a page already.
TEST_F(ConfiguredPoolTest, ThePoolTakesTheSizeConfiguredAfterItWasMade) {
    int pages = 60;
    FSSIZE(1, pages);
    FILSYS(4, 4, 4, 4, 4, 8);
    ASSERT_EQ(filsys::state().pages, 60);
    size_pool_as_configured();
    EXPECT_EQ(filsys::state().pages, 60);
    name_home(path("home"));
    write("home/etc/k80cnfg", "  MSIZE-VANTEL-BUFFER 20000000\n");
    read_configuration();
    size_pool_as_configured();
    EXPECT_EQ(filsys::state().pages, 305);
    EXPECT_EQ(filsys::state().used, 0);
    EXPECT_EQ(filsys::state().unheld, 305);
    // A pool that holds a page keeps its size.
    int a2 = 0, a = 0, b = 0;
    FREBUF(b, a2, a);
    filsys::entry(b).record = 0;
    reset_configuration();
    size_pool_as_configured();
    EXPECT_EQ(filsys::state().pages, 305);

    // A pool nothing sizes may grow; once the configuration sizes it, it
    // keeps that size.
    reset_record_files();
    filsys::set_pool_growth(60, 90);
    FILSYS(4, 4, 4, 4, 4, 8);
    EXPECT_EQ(filsys::state().pages, 60);
    EXPECT_EQ(filsys::state().most_pages, 90);
    read_configuration();
    size_pool_as_configured();
    EXPECT_EQ(filsys::state().pages, 305);
    EXPECT_EQ(filsys::state().most_pages, 305);
}

}  // namespace
}  // namespace vantel
