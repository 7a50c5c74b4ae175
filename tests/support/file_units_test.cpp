/*
 * Opens, writes and closes real files through numbered units, then compares what is left on disk
 * with the expected bytes, lines or sizes. File contents are read back through plain streams,
 * apart from the routines being tested. The units, the run's unit numbers and the clock outlive a
 * single test, so the fixture resets them before and after each one. The variable istat brings
 * back the outcome of a call, and for the stamped close its value on entry matters too.
 */
#include "support/file_units.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/units.h"
#include "support/io_errors.h"
#include "support/system_identification.h"
#include "support/configuration.h"
#include "support/system_info.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace vantel {
namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 31;

class FileUnitsTest : public ::testing::Test {
protected:
    // An empty scratch directory would turn prefix_ into "/" and send the test files to the root
    // of the file system, so that is ruled out first. A failed assertion here keeps the test body
    // from running.
    void SetUp() override {
        ASSERT_FALSE(scratch_.dir().empty());
        reset_units();
        reset_file_units();
        prefix_ = scratch_.dir().string() + "/";
        set_fixed_clock({{2011, 1, 18, 9, 5, 7}, 0.0});
    }
    // A failed ASSERT leaves the test body at once, perhaps before its close. gtest still calls
    // TearDown, so neither unit state nor the stopped clock reaches the next test.
    void TearDown() override {
        reset_units();
        reset_file_units();
        use_system_clock();
    }

    std::string path(const std::string& name) const { return scratch_.path(name); }
    // The qualified name is needed: inside the class a plain write_file would find this member
    // again and recurse.
    void write_file(const std::string& name, const std::string& bytes) const {
        testing_support::write_file(path(name), bytes);
    }
    std::string file_bytes(const std::string& name) const { return testing_support::file_bytes(path(name)); }
    std::vector<std::string> file_lines(const std::string& name) const {
        return testing_support::file_lines(path(name));
    }

    testing_support::ScratchDirectory scratch_;
    // Ends in a slash because the open routines join prefix, name and extension without adding a
    // separator.
    std::string prefix_;
};

TEST_F(FileUnitsTest, CommandLogCarriesOpeningAndClosingStamps) {
    int istat = 99;
    OPNSTM(kUnit, prefix_, "vantel", ".jnl", "NEW", istat);
    ASSERT_EQ(istat, 0);
    // The value on entry decides about the closing stamp: -1 gets one here, while 0 in the next
    // test leaves the log as it is.
    istat = -1;
    CLSSTM(kUnit, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_FALSE(unit_is_open(kUnit));
    const std::vector<std::string> expected{"%%", "%% OPENED DATE: 18-JAN-2011  09:05:07", "%%",
                                            "%%", "%% CLOSED DATE: 18-JAN-2011  09:05:07", "%%"};
    EXPECT_EQ(file_lines("vantel.jnl"), expected);
}

TEST_F(FileUnitsTest, CommandLogStampsOnlyForAppendAndNew) {
    write_file("log.jnl", "DEFINE POINT\n");

    int istat = 0;
    OPNSTM(kUnit, prefix_, "log", ".jnl", "OLD", istat);
    ASSERT_EQ(istat, 0);
    istat = 0;  // no closing stamp either
    CLSSTM(kUnit, istat);
    EXPECT_EQ(file_bytes("log.jnl"), "DEFINE POINT\n");

    // APPEND writes after the existing line, so its opening stamp follows DEFINE POINT instead of
    // heading the file.
    OPNSTM(kUnit, prefix_, "log", ".jnl", "APPEND", istat);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(write_line(kUnit, "MESH"), 0);
    istat = -1;
    CLSSTM(kUnit, istat);
    ASSERT_EQ(istat, 0);
    const std::vector<std::string> expected{"DEFINE POINT", "%%", "%% OPENED DATE: 18-JAN-2011  09:05:07", "%%",
                                            "MESH",         "%%", "%% CLOSED DATE: 18-JAN-2011  09:05:07", "%%"};
    EXPECT_EQ(file_lines("log.jnl"), expected);
    EXPECT_FALSE(fs::exists(path("log.jnl.bak")));
}

TEST_F(FileUnitsTest, NewAndPrintKeepTheReplacedFileAsBackup) {
    for (const char* status : {"NEW", "PRINT"}) {
        SCOPED_TRACE(status);
        // Both files are written anew in each pass, because the pass for NEW leaves an empty
        // model.lis and a replaced backup behind.
        write_file("model.lis", "old contents\n");
        write_file("model.lis.bak", "older backup\n");
        int istat = 99;
        OPNFIL(kUnit, prefix_, "model", ".lis", status, "FORMATTED", istat);
        ASSERT_EQ(istat, 0);
        CLSUNT(kUnit, istat);
        EXPECT_EQ(file_bytes("model.lis.bak"), "old contents\n");
        EXPECT_TRUE(fs::exists(path("model.lis")));
        EXPECT_EQ(fs::file_size(path("model.lis")), 0u);
    }
}

// The choice depends on both files. In the first case the old log holds stamps alone while the
// backup holds SET END, so the backup is kept; in the other three the old log takes the backup's
// place.
TEST_F(FileUnitsTest, ANewCommandLogNeverMakesAnEmptierOneTheBackup) {
    struct Case {
        const char* log;
        const char* backup;
        const char* kept;  // the backup afterwards
    };
    const Case cases[] = {
        {"%%\n%% OPENED DATE\n", "SET END\n", "SET END\n"},        // no command: removed, backup stays
        {"%%\nSET END\n", "COPY\n", "%%\nSET END\n"},            // commands: it becomes the backup
        {"%%\n", "%% only stamps\n", "%%\n"},                      // neither holds one: the usual backup
        {"   \n% note\n", "", "   \n% note\n"},                    // no backup yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        // Clears the backup of the case before, since the last case needs to start without one.
        // Removing a file that is not there is no error.
        fs::remove(path("run.jnl.bak"));
        write_file("run.jnl", c.log);
        if (*c.backup != '\0') write_file("run.jnl.bak", c.backup);
        int istat = 99;
        OPNSTM(kUnit, prefix_, "run", ".jnl", "NEW", istat);
        ASSERT_EQ(istat, 0);
        // CLSUNI adds no closing stamp, so the new log holds just the three lines of its opening
        // one.
        CLSUNI(kUnit, istat);
        EXPECT_EQ(file_bytes("run.jnl.bak"), c.kept);
        EXPECT_EQ(file_lines("run.jnl").size(), 3u);  // the new log's opening stamp
    }
}

TEST_F(FileUnitsTest, OpensByStatusWord) {
    int istat = 0;
    OPNFIL(kUnit, prefix_, "missing", ".txt", "OLD", "FORMATTED", istat);
    std::string message(72, ' ');
    IOEMSG(istat, message);
    EXPECT_EQ(message, "    29:FILE NOT FOUND" + std::string(51, ' '));
    for (const char* status : {"READ", "APPEND"}) {
        // Set back to zero so that the code of the failed open before cannot satisfy the check.
        istat = 0;
        OPNFIL(kUnit, prefix_, "missing", ".txt", status, "FORMATTED", istat);
        EXPECT_EQ(istat, io_status::file_not_found) << status;
    }

    // UNKNOWN on an existing file: no backup, positioned at the first record.
    write_file("data.txt", "first\nsecond\n");
    OPNFIL(kUnit, prefix_, "data", ".txt", "UNKNOWN", "FORMATTED", istat);
    ASSERT_EQ(istat, 0);
    std::string line;
    EXPECT_EQ(read_line(kUnit, line), 0);
    EXPECT_EQ(line, "first");
    CLSUNI(kUnit, istat);
    EXPECT_FALSE(fs::exists(path("data.txt.bak")));

    // READ opens for reading only.
    OPNFIL(kUnit, prefix_, "data", ".txt", "READ", "FORMATTED", istat);
    ASSERT_EQ(istat, 0);
    EXPECT_NE(write_line(kUnit, "x"), 0);
    CLSUNI(kUnit, istat);
    EXPECT_EQ(file_bytes("data.txt"), "first\nsecond\n");

    // SCRATCH uses no name; the file is gone after the close.
    OPNFIL(kUnit, prefix_, "scratch", ".tmp", "SCRATCH", "UNFORMATTED", istat);
    ASSERT_EQ(istat, 0);
    CLSUNI(kUnit, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_FALSE(fs::exists(path("scratch.tmp")));
}

TEST_F(FileUnitsTest, UnknownStatusOrFormWordOpensNothingAndSaysSo) {
    // The file exists, so a refused OLD can only come from the form word and not from a missing
    // file.
    write_file("data.txt", "x\n");
    // Status words are matched with their case, which is why "new" fails, and a length after the
    // equals sign may not contain a letter.
    for (const auto& [status, form] : std::vector<std::pair<const char*, const char*>>{
             {"new", "FORMATTED"}, {"REPLACE", "FORMATTED"}, {"OLD", "BINARY"}, {"OLD", "UNFORMATTED=1x"}}) {
        SCOPED_TRACE(std::string(status) + " " + form);
        int istat = 0;
        OPNFIL(kUnit, prefix_, "data", ".txt", status, form, istat);
        EXPECT_EQ(istat, io_status::open_keyword_error);
        EXPECT_FALSE(unit_is_open(kUnit));
    }
    EXPECT_FALSE(fs::exists(path("data.txt.bak")));
}

TEST_F(FileUnitsTest, FileNameJoinsPartsWithoutTrailingBlanks) {
    int istat = 0;
    // Blanks are dropped from each part before joining; trimming only the finished name would
    // leave "config  .dbg".
    OPNFIL(kUnit, prefix_ + "   ", "config  ", ".dbg", "NEW", "FORMATTED", istat);
    ASSERT_EQ(istat, 0);
    CLSUNT(kUnit, istat);
    EXPECT_TRUE(fs::exists(path("config.dbg")));
}

TEST_F(FileUnitsTest, FormWordCarriesRecordLengthInWords) {
    // "UNFORMATTED=  80": records of at most 80 words; "IEEE-UNFORMATTED" is
    // the same form; digits past the fourth after the equals sign, or past
    // the form word's 20 characters, are ignored.
    const std::vector<std::byte> fits(320), too_long(324);
    // A word is four bytes, so 320 bytes are exactly 80 words and 324 are one too many. In
    // "UNFORMATTED=00805" the first four digits, 0080, count. "IEEE-UNFORMATTED=" already takes 17
    // characters, so three digits, 080, fit within the 20.
    for (const char* form : {"UNFORMATTED=  80", "IEEE-UNFORMATTED=80", "UNFORMATTED=00805", "IEEE-UNFORMATTED=0807"}) {
        SCOPED_TRACE(form);
        int istat = 0;
        OPNFIL(kUnit, prefix_, "plot", ".bin", "UNKNOWN", form, istat);
        ASSERT_EQ(istat, 0);
        EXPECT_EQ(write_record(kUnit, fits), 0);
        EXPECT_EQ(write_record(kUnit, too_long), io_status::output_overflows_record);
        CLSUNT(kUnit, istat);
    }
    int istat = 0;
    // Without a length the 81-word record is accepted. NEW starts a fresh file, so its size is
    // this one record of 324 bytes plus 8 bytes of framing.
    OPNFIL(kUnit, prefix_, "plot", ".bin", "NEW", "IEEE-UNFORMATTED", istat);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(write_record(kUnit, too_long), 0);
    CLSUNT(kUnit, istat);
    EXPECT_EQ(fs::file_size(path("plot.bin")), 324u + 8u);
}

TEST_F(FileUnitsTest, TextOpenKeepsBackupForNewOnly) {
    write_file("run.MLG", "old log\n");
    int istat = 0;
    OPNTXT(kUnit, prefix_, "run", ".MLG", "OLD", istat);
    ASSERT_EQ(istat, 0);
    CLSUNT(kUnit, istat);
    EXPECT_FALSE(fs::exists(path("run.MLG.bak")));

    OPNTXT(kUnit, prefix_, "run", ".MLG", "NEW", istat);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(write_line(kUnit, "new log"), 0);
    CLSUNT(kUnit, istat);
    EXPECT_EQ(file_bytes("run.MLG.bak"), "old log\n");
    EXPECT_EQ(file_bytes("run.MLG"), "new log\n");
}

TEST_F(FileUnitsTest, ModelFileOpensForDirectAccessInWords) {
    write_file("beam.mod", "previous model");
    int istat = 99;
    OPNMOD(kUnit, prefix_, "beam", ".mod", "NEW", 16, istat);
    ASSERT_EQ(istat, 0);
    const std::vector<std::byte> page(64, std::byte{7});
    // Records are 16 words, or 64 bytes, and count from 1. Record 2 covers bytes 64 to 127, so the
    // file becomes 128 bytes long although record 1 was never written.
    EXPECT_EQ(write_direct(kUnit, 2, page), 0);
    CLSUNI(kUnit, istat);
    EXPECT_EQ(fs::file_size(path("beam.mod")), 128u);
    EXPECT_EQ(file_bytes("beam.mod.bak"), "previous model");

    OPNMOD(kUnit, prefix_, "absent", ".mod", "OLD", 16, istat);
    EXPECT_EQ(istat, io_status::file_not_found);
}

TEST_F(FileUnitsTest, RunUnitsStartAsFiveAndSix) {
    int input = 0, log = 0;
    // Mode 2 fetches the two unit numbers into the arguments and mode 1 stores them.
    AUXUNT(2, input, log);
    EXPECT_EQ(input, 5);
    EXPECT_EQ(log, 6);
    int new_input = 15, new_log = 16;
    AUXUNT(1, new_input, new_log);
    AUXUNT(3, input, log);  // any other mode does nothing
    EXPECT_EQ(input, 5);
    AUXUNT(2, input, log);
    EXPECT_EQ(input, 15);
    EXPECT_EQ(log, 16);
    reset_file_units();
    AUXUNT(2, input, log);
    EXPECT_EQ(input, 5);
}

TEST_F(FileUnitsTest, IdentificationLinesGoIntoTheCommandLogAsComments) {
    reset_configuration();
    reset_system_info();
    reset_system_identification();
    // Fixes the machine's data so that the expected lines do not depend on the host. The lines
    // show these texts in upper case.
    override_machine_identity(MachineIdentity{"ws17", "jdoe", "8664", "Linux 6.1 [12]", 77});
    int istat = 0;
    OPNSTM(kUnit, prefix_, "ident", ".jnl", "OLD", istat);
    EXPECT_EQ(istat, io_status::file_not_found);
    // UNKNOWN creates the missing file without an opening stamp, so the log holds the
    // identification lines alone.
    OPNSTM(kUnit, prefix_, "ident", ".jnl", "UNKNOWN", istat);
    ASSERT_EQ(istat, 0);
    LOGIDT(kUnit, "VANTEL", "8.2-02", " 3-NOV-2010", istat);
    EXPECT_EQ(istat, 0);
    CLSUNT(kUnit, istat);
    // The override goes first and the resets follow, so that later tests do not meet the made-up
    // machine.
    override_machine_identity(std::nullopt);
    reset_system_info();
    reset_system_identification();

    const std::vector<std::string> expected{
        "%% PROGRAM:  ORBIK VANTEL        VERSION:      8.2-02  3-NOV-2010",
        "%% COMPUTER: 8664 LINUX 6.1 [12] INSTALLATION:  WS17",
        "%% USER:     JDOE                ACCOUNT:",
        "%%"};
    EXPECT_EQ(file_lines("ident.jnl"), expected);
}

TEST_F(FileUnitsTest, FailedWritesOfIdentificationLinesStopAtTheFirst) {
    int istat = 0;
    OPNFIL(kUnit, prefix_, "ident", ".jnl", "NEW", "FORMATTED", istat);
    ASSERT_EQ(istat, 0);
    // The second write from here fails. OPNFIL wrote no stamp, so exactly one identification line
    // reaches the file before LOGIDT gives up.
    simulate_write_failure(2);
    LOGIDT(kUnit, "VANTEL", "8.2-02", " 3-NOV-2010", istat);
    // Switched off before the close, so that the failure stays confined to LOGIDT.
    simulate_write_failure(0);
    EXPECT_EQ(istat, io_status::write_error);
    CLSUNT(kUnit, istat);
    EXPECT_EQ(file_lines("ident.jnl").size(), 1u);
}

}  // namespace
}  // namespace vantel
