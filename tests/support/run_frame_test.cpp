/*
 * Tests a run from its argument string through opening the log to closing it again. The early
 * tests take single steps: building and reading the arguments, RUNBEG, RUNEND, closing units,
 * copying a text file and registering the identifications. The last two call `vantel_entry`, which
 * goes through the steps together and ends by stopping the run with an exit status. The steps
 * share state outside the test class, namely the argument list, the identification store and the
 * numbered units, so a configuration has to be read before RUNBEG for its values to reach the
 * store.
 */
#include "support/run_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/startup.h"
#include "support/print_pages.h"
#include "support/run_log.h"
#include "support/text.h"
#include "support/windows_startup.h"
#include "tests/support/run_frame_fixture.h"

namespace vantel {
namespace {

using Strings = std::vector<std::string>;

const std::string kFirstArtRow = "        ******      *********     *********     **********    **      **";

class RunFrameTest : public testing_support::RunFrameFixture {
protected:
    // ARGTXT fills a blank-padded field of `length` characters. The padding is trimmed here so
    // that tests can compare plain texts.
    static std::string argument(const std::string& name, std::size_t length = 40) {
        std::string value(length, ' ');
        int status = 0;
        ARGTXT(name, value, status);
        return std::string(trimmed(value));
    }
    // The 90 character field is wider than the 80 characters kept for an installation text, so a
    // cut at 80 seen by a test comes from the run and not from this helper.
    static std::string stored(const std::string& key) {
        std::string value(90, ' ');
        IDSTOR("GET", key, value);
        return std::string(trimmed(value));
    }
    // Passes the texts padded to the field widths 10, 100, 10, 10 and 50, and expects 1 in `iok`
    // for a good start. Tests that do not look at the banner pass "NONE" as the header.
    static void run_begin(const std::string& header = "SHORT") {
        int iok = 0;
        RUNBEG(padded("VANTEL", 10), padded("Interactive pre-processor for FEM analysis", 100), padded("7.1-07", 10),
               padded("", 10), padded("", 50), "18-JAN-2011", header, iok);
        EXPECT_EQ(iok, 1);
    }
};

TEST_F(RunFrameTest, ArgumentStringJoinsDefaultsProgramAndCommandLine) {
    // The command line is appended directly to the program name when it begins with a slash, since
    // the slash itself starts the next argument.
    EXPECT_EQ(entry_argument_string("VANTEL", ""), "/INTERFACE=PICK /STATUS=OLD /NAME=VANTEL");
    EXPECT_EQ(entry_argument_string("VANTEL", "/STATUS=NEW"), "/INTERFACE=PICK /STATUS=OLD /NAME=VANTEL/STATUS=NEW");
    // A leading -L must not be glued onto the program name.
    EXPECT_EQ(entry_argument_string("VANTEL", "-L /FORCED-EXIT"), "/INTERFACE=PICK /STATUS=OLD /NAME=VANTEL -L /FORCED-EXIT");
}

TEST_F(RunFrameTest, UserArgumentsReplaceTheDefaults) {
    struct Case {
        const char* command_line;
        const char* status;
        const char* name;
        const char* asked_interface;  // the run uses LINE whatever was asked
    };
    // The defaults come first in the string, so a later argument of the same name wins. The third
    // case is read as "/INTERFACE=PICK /STATUS=OLD /NAME=VANTEL -L /STATUS=NEW /NAME=T1" and gives
    // NEW, T1 and, through -L, LINE. Either kind of quote keeps a value with a blank together.
    const Case cases[] = {
        {"", "OLD", "VANTEL", "PICK"},
        {"/STATUS=NEW", "NEW", "VANTEL", "PICK"},
        {"-L /STATUS=NEW /NAME=T1", "NEW", "T1", "LINE"},
        {"/NAME='my model' /STATUS=NEW", "NEW", "my model", "PICK"},
        {"/NAME=\"bridge deck\"", "OLD", "bridge deck", "PICK"},
        {"/INTERFACE=LINE /FORCED-EXIT", "OLD", "VANTEL", "LINE"},
        {"/FORCED-EXIT -L", "OLD", "VANTEL", "LINE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command_line);
        // The argument list outlives a call of `wistart`, so each case starts from an empty one.
        reset_frame();
        ASSERT_EQ(wistart(program_instance(), "VANTEL", entry_argument_string("VANTEL", c.command_line), 0), 0);
        EXPECT_EQ(argument("STATUS"), c.status);
        EXPECT_EQ(argument("NAME"), c.name);
        // INTERFACE reads LINE even where PICK was asked for. The request itself is kept apart and
        // read through `asked_interface`.
        EXPECT_EQ(argument("INTERFACE"), "LINE");
        EXPECT_EQ(asked_interface(), c.asked_interface);
    }
}

TEST_F(RunFrameTest, RunBeginOpensTheLogWithTheBannerAndRunEndClosesIt) {
    configure("  INSTALLATION ACME Test Centre\n");
    run_begin();
    // The fixture had unit 6 on "run.log", so this shows that RUNBEG moved the unit to the log
    // named after the program.
    EXPECT_EQ(unit_file_name(6), "VANTEL.MLG");
    std::string name(10, ' ');
    NAMPRG("GET", name);
    EXPECT_EQ(name, padded("VANTEL", 10));
    EXPECT_EQ(stored("INSTALLATION"), "ACME Test Centre");

    RUNEND("VANTEL");
    EXPECT_EQ(unit_file_name(6), "");  // back on standard output
    const Strings log = lines_of("VANTEL.MLG");
    // The size is asserted before the records are indexed. The installation label is looked for at
    // columns 43 to 61, which is offset 42 with 19 characters.
    ASSERT_EQ(log.size(), 34u);
    EXPECT_EQ(log[3], kFirstArtRow);
    EXPECT_EQ(log[29].substr(42, 19), "Installation     : ");
}

TEST_F(RunFrameTest, InstallationTextTakesFurtherValuesWhileThereIsRoom) {
    const std::string first(57, 'a');
    const std::string second(20, 'b');
    struct Case {
        std::string records;
        std::string expected;
    };
    // The values are joined by single blanks into 80 characters. In the second case 57 + 1 + 20 +
    // 1 = 79 are taken before "cc", which leaves room for one "c".
    const Case cases[] = {
        {"  INSTALLATION A B C\n", "A B C"},
        // "cc" starts in column 80 and is cut there; "d" finds no room.
        {"  INSTALLATION " + first + "\n   " + second + " cc d\n", first + " " + second + " c"},
        {"  OTHER-KEY X\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        reset_all();
        configure(c.records);
        run_begin("NONE");
        EXPECT_EQ(stored("INSTALLATION"), c.expected);
    }
}

TEST_F(RunFrameTest, RunEndClosesTheInputUnitOnlyWhenInputFileIsNamed) {
    run_begin("NONE");
    UnitSpec spec;
    spec.file = path("input.txt");
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(5, spec), 0);
    RUNEND("VANTEL");
    // Unit 5 is still open after the first RUNEND, because no INPFILE was stored.
    EXPECT_EQ(unit_file_name(5), path("input.txt"));

    // The stored text is not the full path of the open file, yet the unit is closed: that INPFILE
    // has a value is enough.
    std::string value = "input.txt";
    IDSTOR("PUT", "INPFILE", value);
    RUNEND("VANTEL");
    EXPECT_EQ(unit_file_name(5), "");
}

TEST_F(RunFrameTest, ClosingUnits) {
    UnitSpec spec;
    spec.file = path("scratch.txt");
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(30, spec), 0);
    // 77 is a value the calls would not give by themselves. It survives CLSOPT with unit -1, which
    // does nothing, and is replaced by 0 when CLSFIL is given a unit that is already closed.
    int status = 77;
    CLSOPT(-1, status);
    EXPECT_EQ(status, 77);
    EXPECT_TRUE(unit_is_open(30));
    CLSOPT(30, status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(unit_is_open(30));
    status = 77;
    CLSFIL(30, status);
    EXPECT_EQ(status, 0);
}

TEST_F(RunFrameTest, CopyTextFileWritesEachRecordAfterABlank) {
    write("NOTICE.MSG", "First notice line\nsecond line\n");
    UnitSpec spec;
    spec.file = path("copy.txt");
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(31, spec), 0);
    // Unit 31 receives the copy and unit 32 reads the source, which is closed again afterwards.
    // Each record written is one blank and 80 characters, so 81 in all.
    CPYTXT(31, 32, "", "NOTICE", ".MSG");
    EXPECT_FALSE(unit_is_open(32));
    CPYTXT(31, 32, "", "ABSENT", ".MSG");  // nothing, silently
    configure("  LETTER-CASE UPPER\n");
    CPYTXT(31, 32, "", "NOTICE", ".MSG");
    ASSERT_EQ(close_unit(31), 0);
    EXPECT_EQ(lines_of("copy.txt"), (Strings{" " + padded("First notice line", 80), " " + padded("second line", 80),
                                              " " + padded("FIRST NOTICE LINE", 80), " " + padded("SECOND LINE", 80)}));
    // The absent file must not have raised a message box either.
    EXPECT_TRUE(captured_message_boxes().empty());
}

TEST_F(RunFrameTest, IdentificationRoutinesAreRegisteredProgramFirst) {
    // The wind-up flag is set beforehand to show that REGLIB clears it.
    SETWDF();
    REGLIB();
    int flag = 1;
    GETWDF(flag);
    EXPECT_EQ(flag, 0);

    std::string text(20, ' ');
    GETVRS("VERSION_0", "PROGRAM", text);
    EXPECT_EQ(trimmed(text), "VANTEL");
    GETVRS("VERSION_0", "VERSION", text);
    EXPECT_EQ(trimmed(text), "7.1-07");
    GETVRS("VERSION_0", "DATE", text);
    EXPECT_EQ(trimmed(text), "18-JAN-2011");
    // The libraries follow; the print module and the utility module among them.
    Strings libraries;
    // A number without an entry leaves `text` blank and is skipped, so the list holds the names in
    // registration order and its last element is the last library.
    for (int i = 1; i < 17; ++i) {
        GETVRS("VERSION_" + std::to_string(i), "PROGRAM", text);
        if (!trimmed(text).empty()) libraries.emplace_back(trimmed(text));
    }
    EXPECT_NE(std::find(libraries.begin(), libraries.end(), "LORPEX"), libraries.end());
    EXPECT_NE(std::find(libraries.begin(), libraries.end(), "AUXLIB"), libraries.end());
    // The DXF library comes last.
    ASSERT_FALSE(libraries.empty());
    EXPECT_EQ(libraries.back(), "DXF");

    // `text4` and `text5` start filled with 'x', so the blanks expected below must have been
    // written by AUXIDT.
    std::string name(10, ' '), title(100, ' '), version(10, ' '), text4(10, 'x'), text5(50, 'x'), date(11, ' ');
    AUXIDT(name, title, version, text4, text5, date);
    EXPECT_EQ(name, padded("AUXLIB", 10));
    EXPECT_EQ(trimmed(title), "Utility module");
    EXPECT_EQ(version, padded("8.2-02", 10));
    EXPECT_EQ(text4, padded("", 10));
    EXPECT_EQ(text5, padded("", 50));
    EXPECT_EQ(date, " 3-NOV-2010");
}

TEST_F(RunFrameTest, EntryRunsInOrderAndStopsWithStatusZero) {
    // /FORCED-EXIT lets the entry come to its end without a user. The stop arrives as an
    // exception, so the checks below still run in the same process.
    EXPECT_EQ(stop_status([] { vantel_entry("/INTERFACE=LINE /FORCED-EXIT /STATUS=NEW"); }), 0);
    const Strings log = lines_of("VANTEL.MLG");
    ASSERT_GE(log.size(), 26u);
    EXPECT_EQ(log[0], " ");
    EXPECT_EQ(log[3], kFirstArtRow);
    EXPECT_EQ(log[25].substr(0, 23), "  Program id   : 7.1-07");
    EXPECT_EQ(unit_file_name(6), "");  // the run end closed the log
    EXPECT_EQ(PAGLEN(), 60);           // the print pages were set up
}

TEST_F(RunFrameTest, EntryStopsWithStatusOneWhenTheMainWindowCannotBeMade) {
    fail_class_registration("RumMainClass");
    EXPECT_EQ(stop_status([] { vantel_entry(""); }), 1);
    fail_class_registration("");
    // The missing log shows that the main window is made before the log is opened.
    EXPECT_FALSE(std::filesystem::exists(path("VANTEL.MLG")));
}

}  // namespace
}  // namespace vantel
