/*
 * Checks how a configuration file under a scratch home, together with a fixed machine identity,
 * decides memory sizes, the system identification and which status program is started. The base
 * fixture installs the identity and the program name before each test, and configure() then writes
 * and reads the file that the test queries. Tests that loop over several configurations must reset
 * the shared state themselves, since set-up runs once per test. The status-list fixture adds a log
 * on unit 6 and shell scripts that stand in for the status program and leave their arguments in a
 * file.
 */
#include "support/installation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "platform/windows.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/system_identification.h"
#include "support/system_info.h"
#include "support/text.h"
#include "tests/support/configuration_fixture.h"

namespace vantel {
namespace {

using Strings = std::vector<std::string>;

// Fixed values keep the expected texts independent of the host: RIG7 selects the "RIG7=" sizes and
// ends the installation text, while 8664, the system text and 4321 come back from SYSIDT.
const MachineIdentity kMachine{"RIG7", "tester", "8664", "Linux 6.1 [1]", 4321};

class InstallationTest : public testing_support::ConfigurationFixture {
protected:
    void SetUp() override {
        ConfigurationFixture::SetUp();
        override_machine_identity(kMachine);
        // Reset after the override, so that nothing obtained under an earlier identity carries
        // over into the test.
        reset_system_info();
        reset_system_identification();
        std::string program = "VANTEL";
        NAMPRG("PUT", program);
    }
    void TearDown() override {
        reset_system_info();
        reset_system_identification();
        // Lifts the override, so that later tests in the same process do not run as RIG7.
        override_machine_identity(std::nullopt);
        ConfigurationFixture::TearDown();
    }
    // Reads a shared configuration with CONTENTS under a home of the scratch directory.
    void configure(const std::string& contents) {
        name_home(path("home"));
        write("home/etc/k80cnfg", contents);
        // Must come last: the home has to be named and the file written before it can be read.
        read_configuration();
    }
    static int size(const std::string& key) {
        // Starts at -1 so that the expected 0 for an empty configuration proves GETMSZ stored a
        // result.
        int isize = -1;
        GETMSZ(key, isize);
        return isize;
    }
};

// --- Memory sizes -------------------------------------------------------------------------

TEST_F(InstallationTest, MemorySizeByKeyComputerAndProgram) {
    struct Case {
        std::string configuration;
        int expected;
    };
    // Keys are tried from MSIZE-VANTEL-BUFFER through MSIZE-VANTEL to MSIZE, and a value for this
    // computer beats the plain one. A key without a usable size passes the search on: "0 OTHER=1"
    // gives nothing for RIG7, so the next key's RIG7=700 wins over its plain 1.
    const Case cases[] = {
        {"", 0},
        {"  MSIZE 300\n", 300},
        {"  MSIZE-VANTEL-BUFFER 1000 RIG7=2000\n  MSIZE 300\n", 2000},
        {"  MSIZE-VANTEL-BUFFER 1000 OTHER=2000\n", 1000},
        {"  MSIZE-VANTEL-BUFFER RIG7=10 RIG7=20 rig7=30\n", 20},  // the last one for this computer
        {"  MSIZE-VANTEL-BUFFER OTHER=2000\n  MSIZE-VANTEL 600\n", 600},
        {"  MSIZE-VANTEL-BUFFER 0 OTHER=1\n  MSIZE-VANTEL 1 RIG7=700\n", 700},
        {"  MSIZE-VANTEL-BUFFER\n  MSIZE-VANTEL\n  MSIZE 5\n", 5},
        {"  MSIZE-VANTEL-BUFFER 12.5\n  MSIZE ABC RIG7=9\n", 9},
        {"  MSIZE-VANTEL-BUFFER 1000\n   RIG7=3000\n", 3000},  // a continuation value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        reset_configuration();
        configure(c.configuration);
        EXPECT_EQ(size("BUFFER"), c.expected);
    }
}

// With a blank key the line "MSIZE-VANTEL- 5" is not matched, so the result is 7 and not 5. OTHER
// has no line of its own and falls back to the same 7.
TEST_F(InstallationTest, BlankSizeKeySkipsTheFirstKey) {
    configure("  MSIZE-VANTEL- 5\n  MSIZE-VANTEL 7\n");
    EXPECT_EQ(size(""), 7);
    EXPECT_EQ(size("OTHER"), 7);
}

// --- System identification ------------------------------------------------------------------

TEST_F(InstallationTest, SystemIdentificationJoinsInstallationAndComputer) {
    configure("  INSTALLATION ACME  Test Centre\n  LETTER-CASE UPPER\n");
    // The question marks would show up in the comparison if SYSIDT left the rest of a buffer
    // unpadded.
    std::string instal(60, '?');
    std::string proces(10, '?');
    std::string opsys(20, '?');
    int host = 0;
    int letter_case = 0;
    SYSIDT(instal, proces, opsys, host, letter_case);
    EXPECT_EQ(instal, padded("ACME RIG7", 60));
    EXPECT_EQ(proces, padded("8664", 10));
    EXPECT_EQ(opsys, padded("Linux 6.1 [1]", 20));
    EXPECT_EQ(host, 4321);
    EXPECT_EQ(letter_case, 1);
}

TEST_F(InstallationTest, LongInstallationTextKeepsNoComputerName) {
    struct Case {
        std::size_t length;
        std::string expected_tail;
    };
    // The buffer holds 50 characters. At 48 the blank and name are still appended, 53 characters
    // compared at width 50; at 49 the name is dropped altogether rather than cut.
    const Case cases[] = {{48, " RIG7"}, {49, ""}, {50, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        reset_configuration();
        reset_system_identification();
        configure("  INSTALLATION " + std::string(c.length, 'i') + "\n");
        std::string instal(50, '?');
        std::string other(10, ' ');
        int host = 0;
        int letter_case = -1;
        // One string serves for both processor and system, as neither is checked here.
        SYSIDT(instal, other, other, host, letter_case);
        EXPECT_EQ(instal, padded(std::string(c.length, 'i') + c.expected_tail, 50));
        EXPECT_EQ(letter_case, 0);
    }
}

TEST_F(InstallationTest, NoInstallationLineGivesTheComputerNameWithoutACommaMark) {
    std::string instal(20, '?');
    std::string other(10, ' ');
    int host = 0;
    int letter_case = 0;
    SYSIDT(instal, other, other, host, letter_case);
    // The separating blank stays in front of the name even when there is no installation text.
    EXPECT_EQ(instal, padded(" RIG7", 20));
}

// --- Status list ----------------------------------------------------------------------------

void identify(std::string& name, std::string& title, std::string& version, std::string& text4,
              std::string& text5, std::string& date) {
    set_text(name, "VANTEL");
    set_text(title, "Pre-processor");
    // Only 8.2 of this text reaches the status program, as "/version=8.2"; the leading V and "
    // beta" are dropped.
    set_text(version, "V8.2 beta");
    set_text(text4, "");
    set_text(text5, "");
    set_text(date, " 3-NOV-2010");
}

class StatusListTest : public InstallationTest {
protected:
    void SetUp() override {
        InstallationTest::SetUp();
        regreset();
        reset_window_system();
        capture_console(true);
        UnitSpec spec;
        spec.file = path("run.log");
        spec.status = UnitStatus::Replace;
        // Unit 6 has to be open before MESSAG is given it; log_mentions later searches this
        // run.log.
        ASSERT_EQ(open_unit(6, spec), 0);
        MESSAG(6, 5, 2);
        MSGDSU(2);
    }
    void TearDown() override {
        regreset();
        reset_window_system();
        capture_console(false);
        InstallationTest::TearDown();
    }
    // A program under the home's program folder that writes its arguments to OUTPUT.
    void install(const std::string& program, const std::string& output) {
        // The script writes to a ".part" file and renames it when done, so the output's existence
        // means it is complete. Without arguments the loop prints nothing and an empty file still
        // appears.
        const std::string file = write("home/bin/" + program, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" +
                                                                  path(output) + ".part'\nmv '" + path(output) +
                                                                  ".part' '" + path(output) + "'\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    Strings arguments_written(const std::string& output) {
        // Waits up to 500 times 10 ms, about five seconds, because the program may still be
        // running when STALST returns.
        for (int i = 0; i < 500 && !std::filesystem::exists(path(output)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(std::filesystem::exists(path(output))) << "the program did not run";
        return lines_of(output);
    }
    bool log_mentions(const std::string& text) {
        // Lines still buffered in the unit would otherwise be missing from the file read next.
        flush_unit(6);
        for (const std::string& line : lines_of("run.log"))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(StatusListTest, NotAvailableWithoutTheProgramInTheInstallation) {
    name_home(path("home"));
    int status = -1;
    STALST(status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(log_mentions("The status-list program is not available."));
}

TEST_F(StatusListTest, StartsTheStatusProgramWithNameAndVersion) {
    REGVRS(identify);
    name_home(path("home"));
    install("status.exe", "status-args");
    int status = -1;
    STALST(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(arguments_written("status-args"), Strings{"/program=VANTEL/version=8.2"});
}

TEST_F(StatusListTest, MotifProgramIsPreferredAndNoIdentificationPassesNoArguments) {
    name_home(path("home"));
    install("status.exe", "status-args");
    install("status_motif.exe", "motif-args");
    int status = -1;
    STALST(status);
    EXPECT_EQ(status, 0);
    // No REGVRS call precedes this, so an empty list is expected; the wait also ensures the chosen
    // program has finished writing before status-args is looked for.
    EXPECT_EQ(arguments_written("motif-args"), Strings{});
    EXPECT_FALSE(std::filesystem::exists(path("status-args")));
}

}  // namespace
}  // namespace vantel
