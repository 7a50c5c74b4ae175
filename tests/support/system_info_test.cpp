/*
 * These tests check the routines that describe the machine and user, set files aside, open
 * direct-access units, locate programs and run them. A fixed machine identity and clock replace
 * the real ones, so each expected text can be written out in full. What the machine texts return
 * is kept after the first request, and a changed identity shows only after a reset. Programs are
 * really started, whereas batch jobs are judged by the command file they leave behind. Status
 * results usually start from an odd value such as 99, to show that the call did set them.
 */
#include "support/system_info.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/system.h"
#include "platform/units.h"
#include "support/arguments.h"
#include "support/batch_run.h"
#include "support/system_identification.h"
#include "tests/support/configuration_fixture.h"
#include "tests/support/file_contents.h"

namespace vantel {
namespace {

namespace fs = std::filesystem;

// CMPNAM, USRNAM, CPUTXT, OSTEXT and HOSTNO give these five values back in this order, so the
// literals expected further down depend on them.
const MachineIdentity kMachine{"ws17", "jdoe", "8664", "Linux 6.1 [12]", 77};

// The configuration fixture's scratch directory stands for the current
// directory, the Windows directory and the drive root of "C:\..." names.
class SystemInfoTest : public testing_support::ConfigurationFixture {
protected:
    // Kept texts are dropped before the fixed identity and clock go in, so the first request of
    // each test gathers from kMachine and not from what an earlier test left.
    void SetUp() override {
        ConfigurationFixture::SetUp();
        reset_own();
        override_machine_identity(kMachine);
        // Hour, minute and second are single digits so that IDLINE has to show zero padding, as
        // 09:05:07. The date also yields the fallback host number.
        set_fixed_clock({{2011, 1, 18, 9, 5, 7}, 0.0});
    }
    // Identity and clock are process-wide. The MachineIdentity test runs without this fixture and
    // reads the real machine, so an override left in place would reach it.
    void TearDown() override {
        reset_own();
        override_machine_identity(std::nullopt);
        use_system_clock();
        ConfigurationFixture::TearDown();
    }
    // Runs on both sides of each test, because kept texts, batch state and parsed arguments all
    // outlive a single test.
    static void reset_own() {
        reset_system_info();
        reset_system_identification();
        reset_batch_run();
        ResetArgs();
    }

    // The qualified name is needed: a plain file_bytes would find this member first and call
    // itself.
    std::string file_bytes(const std::string& name) const { return testing_support::file_bytes(path(name)); }
};

TEST_F(SystemInfoTest, SystemTextsAreGatheredOnceAndCut) {
    // The length of each string is the width of its field. The x filler shows that the columns
    // after the text are blanked and not left as they were: "ws17" fills 80 columns with 76
    // blanks, and is cut to "ws1" in three.
    std::string computer(80, 'x'), short_computer(3, 'x'), processor(10, 'x'), system(20, 'x'), user(20, 'x'),
        account(8, 'x');
    CMPNAM(computer);
    CMPNAM(short_computer);
    CPUTXT(processor);
    OSTEXT(system);
    USRNAM(user);
    ACCNAM(account);
    EXPECT_EQ(computer, "ws17" + std::string(76, ' '));
    EXPECT_EQ(short_computer, "ws1");
    EXPECT_EQ(processor, "8664      ");
    EXPECT_EQ(system, "Linux 6.1 [12]      ");
    EXPECT_EQ(user, "jdoe" + std::string(16, ' '));
    // The identity holds no account, so the field comes back blank.
    EXPECT_EQ(account, std::string(8, ' '));

    // Kept for the run: a changed machine is seen only after the reset.
    override_machine_identity(MachineIdentity{std::string(60, 'c'), std::string(30, 'u'), "", "", 0});
    CMPNAM(computer);
    EXPECT_EQ(computer.substr(0, 5), "ws17 ");
    reset_system_info();
    CMPNAM(computer);
    USRNAM(user);
    CPUTXT(processor);
    EXPECT_EQ(computer, std::string(50, 'c') + std::string(30, ' '));  // at most 50 taken
    // Thirty letters meet a field of 20, so the field makes this cut. The computer name is cut at
    // 50 although its field has room for 80.
    EXPECT_EQ(user, std::string(20, 'u'));
    EXPECT_EQ(processor, std::string(10, ' '));  // not to be had: blank
}

// A host value of 0 means that the machine has no number to offer. The number is kept like the
// texts, hence the reset before the second request.
TEST_F(SystemInfoTest, HostNumberFallsBackToTheDate) {
    int host = 0;
    HOSTNO(host);
    EXPECT_EQ(host, 77);
    reset_system_info();
    override_machine_identity(MachineIdentity{"ws17", "jdoe", "8664", "Linux", 0});
    HOSTNO(host);
    // The digits are year, month and day of the fixed clock: 2011 * 10000 + 1 * 100 + 18.
    EXPECT_EQ(host, 20110118);
}

TEST(MachineIdentity, HostNumberAndProcessorTypeFollowTheirRules) {
    const unsigned char address[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    // Counting from 0, address bytes 3, 2, 5 and 4 make up the number from the top down. Bytes 0
    // and 1 do not enter it.
    EXPECT_EQ(host_number_from_address(address), 0x33225544);
    const unsigned char high[6] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    // The top bit is cleared, so the number stays positive in an int; all bits set would read as
    // -1.
    EXPECT_EQ(host_number_from_address(high), 0x7fffffff);

    EXPECT_EQ(processor_type_text("x86_64"), "8664");
    EXPECT_EQ(processor_type_text("i686"), "586");
    // A name without a short form of its own comes back as given.
    EXPECT_EQ(processor_type_text("aarch64"), "aarch64");

    // Without an override the texts come from the system.
    const MachineIdentity here = machine_identity();
    EXPECT_FALSE(here.system.empty());
    // Zero is allowed here, since it stands for a machine without a number.
    EXPECT_GE(here.host, 0);
}

// Labels start in columns 9 and 39 and the left-hand values in column 19. Program, machine and
// user texts are put in upper case, and one blank joins version and date, the second blank in
// "8.2-02  3-NOV-2010" being the date's own.
TEST_F(SystemInfoTest, IdentificationLinesAreBuiltInColumns) {
    std::array<std::string, 4> lines;
    for (std::string& line : lines) line.assign(80, '?');
    IDLINE("vantel", "8.2-02", " 3-NOV-2010", 4, lines);
    EXPECT_EQ(lines[0], "        DATE:     18-JAN-2011         TIME:         09:05:07" + std::string(20, ' '));
    EXPECT_EQ(lines[1], "        PROGRAM:  ORBIK VANTEL        VERSION:      8.2-02  3-NOV-2010" + std::string(10, ' '));
    EXPECT_EQ(lines[2], "        COMPUTER: 8664 LINUX 6.1 [12] INSTALLATION:  WS17" + std::string(23, ' '));
    EXPECT_EQ(lines[3], "        USER:     JDOE                ACCOUNT:" + std::string(34, ' '));

    // Fewer than four lines, or lines shorter than 72: only blanked.
    std::array<std::string, 3> three{std::string(72, '?'), std::string(72, '?'), std::string(72, '?')};
    IDLINE("vantel", "8.2-02", " 3-NOV-2010", 3, three);
    for (const std::string& line : three) EXPECT_EQ(line, std::string(72, ' '));
    // One line of 71 characters is enough to blank the whole set, including narrow[0], which is
    // long enough by itself. Lengths stay as they were.
    std::array<std::string, 4> narrow{std::string(72, '?'), std::string(71, '?'), std::string(72, '?'), std::string(72, '?')};
    IDLINE("vantel", "8.2-02", " 3-NOV-2010", 4, narrow);
    EXPECT_EQ(narrow[1], std::string(71, ' '));
    EXPECT_EQ(narrow[0], std::string(72, ' '));
}

TEST_F(SystemInfoTest, UserInformationCarriesTheBatchMark) {
    std::string user(10, 'x'), account(10, 'x');
    int batch = -1;
    USRINF(user, account, batch);
    EXPECT_EQ(user, "jdoe      ");
    EXPECT_EQ(account, std::string(10, ' '));
    EXPECT_EQ(batch, 0);

    // The value must match as a whole, in either case: "batch" sets the mark, while "BATCHES",
    // which merely begins with it, does not.
    for (const auto& [argument, expected] :
         std::vector<std::pair<const char*, int>>{{"/RUN-MODE=batch", 1}, {"/RUN-MODE=BATCHES", 0}}) {
        // Arguments and batch state are both cleared, so the second pass does not see the mode set
        // by the first.
        ResetArgs();
        reset_batch_run();
        ParseArgString(argument);
        USRINF(user, account, batch);
        EXPECT_EQ(batch, expected) << argument;
    }
}

// Status 1 means there was no file to move, 0 that it was moved, and -2 that a name was too long,
// here 256 characters.
TEST_F(SystemInfoTest, BackupMovesTheFileAndReplacesAnOlderBackup) {
    int istat = 99;
    BAKFIL(path("absent.mod"), path("absent.mod.bak"), istat);
    EXPECT_EQ(istat, 1);

    write("beam.mod", "current");
    write("beam.mod.bak", "older");
    BAKFIL(path("beam.mod"), path("beam.mod.bak"), istat);
    EXPECT_EQ(istat, 0);
    EXPECT_FALSE(fs::exists(path("beam.mod")));
    EXPECT_EQ(file_bytes("beam.mod.bak"), "current");

    BAKFIL(std::string(256, 'a'), "b", istat);
    EXPECT_EQ(istat, -2);
}

// The record length counts four-byte words for unformatted units, so 4 gives records of exactly 16
// bytes. For formatted units the same 4 already refuses five bytes.
TEST_F(SystemInfoTest, DirectAccessOpenSizesRecordsByForm) {
    write("model.dat", "before");
    int istat = 99;
    DIROPN(21, scratch_.dir().string() + "/", "model", ".dat", "NEW", 4, "UNFORMATTED", istat);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(write_direct(21, 1, std::vector<std::byte>(16)), 0);
    EXPECT_EQ(write_direct(21, 2, std::vector<std::byte>(17)), io_status::output_overflows_record);
    EXPECT_EQ(close_unit(21), 0);
    // Opening with NEW over an existing file moved the old content to a .bak file first.
    EXPECT_EQ(file_bytes("model.dat.bak"), "before");

    DIROPN(21, scratch_.dir().string() + "/", "text", ".dat", "NEW", 4, "FORMATTED", istat);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(write_direct(21, 1, std::vector<std::byte>(5)), io_status::output_overflows_record);
    EXPECT_EQ(close_unit(21), 0);

    DIROPN(21, "", "ignored", "", "SCRATCH", 4, "UNFORMATTED", istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(close_unit(21), 0);
    EXPECT_FALSE(fs::exists(path("ignored")));

    // An unknown status, an empty record and a record too long are refused alike. 1 << 30 words
    // would be 4294967296 bytes, more than a 32-bit int can hold.
    for (const auto& [status, nrecl] : std::vector<std::pair<const char*, int>>{{"APPEND", 4}, {"OLD", 0}, {"OLD", 1 << 30}}) {
        DIROPN(21, scratch_.dir().string() + "/", "model", ".dat", status, nrecl, "UNFORMATTED", istat);
        EXPECT_EQ(istat, io_status::open_keyword_error) << status << " " << nrecl;
    }
}

TEST_F(SystemInfoTest, ProgramIsFoundThroughTheEnvironmentOrTheHome) {
    EXPECT_EQ(HomeBin(), std::nullopt);
    EXPECT_EQ(PrgPath(0, "STATUS"), std::nullopt);

    name_home("C:\\orbik");
    // This is the file that C:\orbik\bin\status.exe leads to. The program name is put in lower
    // case and given .exe, and a path is returned only if the file is there, which is why SOLVER
    // is not found yet.
    write("orbik/bin/status.exe", "");
    EXPECT_EQ(HomeBin(), "C:\\orbik\\bin");
    EXPECT_EQ(PrgPath(0, "STATUS"), "C:\\orbik\\bin\\status.exe");
    EXPECT_EQ(PrgPath(0, "SOLVER"), std::nullopt);

    // The environment is asked first, and only when USEENV is set.
    write("solver.exe", "");
    write("orbik/bin/solver.exe", "");
    ASSERT_EQ(::setenv("ORBIK_SOLVER", path("solver.exe").c_str(), 1), 0);
    EXPECT_EQ(PrgPath(1, "SOLVER"), path("solver.exe"));
    EXPECT_EQ(PrgPath(0, "SOLVER"), "C:\\orbik\\bin\\solver.exe");
    // A variable naming a file that does not exist is passed over, and the search goes on in the
    // home.
    ASSERT_EQ(::setenv("ORBIK_SOLVER", path("missing.exe").c_str(), 1), 0);
    EXPECT_EQ(PrgPath(1, "SOLVER"), "C:\\orbik\\bin\\solver.exe");
    ::unsetenv("ORBIK_SOLVER");

    // A home named with slashes gets slashes.
    name_home(scratch_.dir().string());
    write("bin/status.exe", "");
    EXPECT_EQ(PrgPath(0, "Status"), scratch_.dir().string() + "/bin/status.exe");
}

// The result is the program's exit status, or -1 when it could not be started.
TEST_F(SystemInfoTest, ProgramsRunWithAnArgumentVector) {
    EXPECT_EQ(RunProgram("/bin/true", std::nullopt, 0), 0);
    EXPECT_EQ(RunProgram("/bin/false", "", 0), 1);
    EXPECT_EQ(RunProgram(path("no-such-program"), "", 0), -1);
    // Without its argument, ls would list the current directory and return 0.
    EXPECT_EQ(RunProgram("/bin/ls", path("no-such-directory"), 0), 2);  // the argument reaches the program

    // The argument is one argument, never a command line.
    const std::string victim = path("victim");
    // Given one non-empty argument, test returns 0. A shell would have split the text at the
    // semicolon and run the touch commands, creating the victim file.
    EXPECT_EQ(RunProgram("/usr/bin/test", "x; touch " + victim + " $(touch " + victim + ")", 0), 0);
    EXPECT_FALSE(fs::exists(victim));

    const int process = StartProgram("Status List", "/usr/bin/touch", path("started"), 87, 1);
    ASSERT_GT(process, 0);
    int exit_status = -1;
    // StartProgram returns while the program may still be running, so the file and the exit status
    // can be checked only once this poll reports the end.
    while (!process_finished(process, exit_status)) {
    }
    EXPECT_EQ(exit_status, 0);
    EXPECT_TRUE(fs::exists(path("started")));
}

TEST_F(SystemInfoTest, JobRunsBeforeProgramAndAfterInTurn) {
    Job job;
    job.mode = 'f';
    job.program = "/usr/bin/touch";
    job.argument = path("main");
    job.after = "/bin/false";

    job.before = "/bin/false";
    // A failing before-program ends the job with its status, and the main program is not run.
    EXPECT_EQ(RunJob(job), 1);
    EXPECT_FALSE(fs::exists(path("main")));

    job.before = "/bin/true";
    EXPECT_EQ(RunJob(job), 1);  // the after-program's status
    EXPECT_TRUE(fs::exists(path("main")));

    job.mode = 'X';
    // Had the job run, /bin/false as after-program would have made this 1. An unknown mode does
    // nothing and reports 0.
    EXPECT_EQ(RunJob(job), 0);
}

TEST_F(SystemInfoTest, BatchJobIsWrittenWithEveryPartQuoted) {
    Job job;
    job.mode = 'B';
    job.program = "C:\\orbik\\bin\\solver.exe";
    job.argument = "/mode=100%";
    job.input = "in put.dat";
    job.output = "out&put.lis";
    job.directory = "D:\\work";
    job.before = "prepare.bat";
    job.after = "cleanup.exe";

    SetBatchDir(scratch_.dir().string());
    SetBatchName("job.bat");
    EXPECT_EQ(RunJob(job), -2);  // written, but there is no command interpreter to start it
    // CALL is needed before prepare.bat, because a batch file started without it does not return
    // to its caller. The percent sign is doubled since a single one can begin a variable, and the
    // quotes keep the & in the output name from splitting the command.
    EXPECT_EQ(file_bytes("job.bat"),
              "REM Run a program in batch from DOS\n"
              "REM\n"
              "CHDIR \"D:\\work\"\n"
              "CALL \"prepare.bat\"\n"
              "\"C:\\orbik\\bin\\solver.exe\" \"/mode=100%%\" < \"in put.dat\" > \"out&put.lis\" \n"
              "\"cleanup.exe\"\n");

    // The name is used once; absent parts are left out.
    Job plain;
    // The mode letter is taken in lower case too. The directory set above still applies, while the
    // file name falls back to runbatch.bat.
    plain.mode = 'b';
    plain.program = "solver";
    EXPECT_EQ(RunJob(plain), -2);
    EXPECT_EQ(file_bytes("runbatch.bat"), "REM Run a program in batch from DOS\nREM\n\"solver\" \n");

    // A part that cannot be quoted safely writes nothing.
    for (const char* bad : {"a\" & del *", "two\nlines"}) {
        Job unsafe = plain;
        unsafe.argument = bad;
        EXPECT_EQ(batch_file_lines(unsafe), std::nullopt);
        SetBatchName("unsafe.bat");
        // Here -1 says that no file was written, unlike the -2 of a job that was written but not
        // started.
        EXPECT_EQ(RunJob(unsafe), -1);
        EXPECT_FALSE(fs::exists(path("unsafe.bat")));
    }
}

}  // namespace
}  // namespace vantel
