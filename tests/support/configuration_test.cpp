/*
 * Drives the configuration services through real files: a test writes initialisation, shared,
 * local or include files into the fixture's scratch directory, calls read_configuration and looks
 * values up with CFGVAL, mostly by way of values(). The lines read are state that later look-ups
 * share, so the files must be written before the reading, and a second reading within one test
 * comes after reset_configuration. Notes on opened and failed files are checked in the text buffer
 * CFGFIL, the dump in config.dbg. The last tests call CFGWRD, GETINI and GETHOM directly, with no
 * reading before them.
 */
#include "support/configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text.h"
#include "tests/support/configuration_fixture.h"

namespace vantel {
namespace {

using Strings = std::vector<std::string>;

// shared() only writes files, so a test may add local or include files after it, as long as
// read_configuration comes last.
class ConfigurationTest : public testing_support::ConfigurationFixture {
protected:
    // A shared configuration file under a home named by tervalis.ini.
    void shared(const std::string& contents) {
        name_home(path("home"));
        write("home/etc/k80cnfg", contents);
    }
};

// --- Finding the configuration file ---------------------------------------------------

TEST_F(ConfigurationTest, HomeFromInitialisationFileGivesTheInstallationWithItsContinuation) {
    // Two leading blanks begin an entry and a third makes the line a continuation, so Lyon becomes
    // the fourth value of INSTALLATION.
    shared("  INSTALLATION ACME  Test Centre\n   Lyon\n");
    int status = 0;
    // GET-STATUS asks for the state without reading a file: -1 before any reading, 1 once one has
    // succeeded. The reading itself reports success as 0.
    REDCFG(99, "GET-STATUS", status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(read_configuration(), 0);
    REDCFG(99, "GET-STATUS", status);
    EXPECT_EQ(status, 1);

    int nval = 0;
    // NVAL is bounded by the slots offered: with three slots it is 3, although the entry has four
    // values.
    EXPECT_EQ(values("GET", "INSTALLATION", 3, nval), (Strings{"ACME", "Test", "Centre"}));
    EXPECT_EQ(nval, 3);
    EXPECT_EQ(values("GET", "INSTALLATION", 4, nval), (Strings{"ACME", "Test", "Centre", "Lyon"}));
    EXPECT_EQ(nval, 4);
    // Slots beyond the last value are filled with a comma rather than blanks, so only NVAL tells
    // how many are real.
    EXPECT_EQ(values("GET", "INSTALLATION", 6, nval), (Strings{"ACME", "Test", "Centre", "Lyon", ",", ","}));
    EXPECT_EQ(nval, 4);
    EXPECT_EQ(values("GET", "MISSING", 3, nval), (Strings{",", ",", ","}));
    EXPECT_EQ(nval, 0);

    // The local configuration is optional and its absence is not noted.
    const Strings notes = buffer_lines("CFGFIL");
    ASSERT_EQ(notes.size(), 1u);
    // The note holds the name as it was put together, with backslashes, although the file was
    // written with forward slashes.
    EXPECT_EQ(notes[0], " Configuration file opened: " + path("home") + "\\etc\\k80cnfg");
}

TEST_F(ConfigurationTest, ValuesAreCutToTheirSlots) {
    shared("  INSTALLATION Consolidated Engineering\n");
    read_configuration();
    int nval = 0;
    // With slots of 5 characters each value loses its tail without any sign of it: Consolidated
    // becomes Conso, and NVAL would not show the cut.
    EXPECT_EQ(values("GET", "INSTALLATION", 2, nval, 5), (Strings{"Conso", "Engin"}));
}

TEST_F(ConfigurationTest, InitialisationFileNamingTheFileIsTheOnlyCandidate) {
    // File, section and key names match without regard to letter case.
    const std::string file = write("cfg/mine.txt", "  ORIGIN NAMED\n");
    // TERVALIS_PSW names the configuration file itself, while TERVALIS_HOME names a directory in
    // which etc/k80cnfg is looked for. With the first one given, the home's file must not be read.
    write("Tervalis.Ini", "; the family's settings\n[general]\ntervalis_psw = " + file + "\n");
    shared("  ORIGIN HOME\n");
    EXPECT_EQ(read_configuration(), 0);
    int nval = 0;
    EXPECT_EQ(values("GET", "ORIGIN", 1, nval), Strings{"NAMED"});
}

TEST_F(ConfigurationTest, OrbikInitialisationFileIsAskedWhenTervalisGivesNothing) {
    const std::string file = write("orbik.cfg", "  ORIGIN ORBIK\n");
    // The double quotes belong to the initialisation file's syntax. They have to be taken off
    // before the file is opened, or the name would not match.
    write("ORBIK.INI", "[ORBIK]\nORBIK_PSW=\"" + file + "\"\n");
    EXPECT_EQ(read_configuration(), 0);
    int nval = 0;
    EXPECT_EQ(values("GET", "ORIGIN", 1, nval), Strings{"ORBIK"});
}

TEST_F(ConfigurationTest, NamedFileThatDoesNotOpenGivesNegativeStatusAndEmptyLookUps) {
    write("TERVALIS.INI", "[GENERAL]\nTERVALIS_PSW=" + path("absent.cfg") + "\n");
    // A failed reading leaves look-ups usable: they find nothing and fill the slots with commas,
    // just as for an unknown key. The single note shows that no default file was tried after the
    // named one.
    EXPECT_EQ(read_configuration(), -29);
    int nval = 0;
    EXPECT_EQ(values("GET", "INSTALLATION", 2, nval), (Strings{",", ","}));
    EXPECT_EQ(nval, 0);
    EXPECT_EQ(buffer_lines("CFGFIL"), Strings{" Configuration file failed: " + path("absent.cfg")});
}

TEST_F(ConfigurationTest, LocalLinesComeBeforeTheSharedFile) {
    shared("  ORIGIN SHARED\n  SHAREDONLY YES\n");
    write("home/etc/lconfig.cfg", "  ORIGIN LOCAL\n");
    EXPECT_EQ(read_configuration(), 0);
    int nval = 0;
    // Both files have an ORIGIN line and GET stops at the first match, so reading the local file
    // first is what lets it override the shared one. SHAREDONLY shows that shared lines without a
    // local rival stay visible.
    EXPECT_EQ(values("GET", "ORIGIN", 1, nval), Strings{"LOCAL"});
    EXPECT_EQ(values("GET", "SHAREDONLY", 1, nval), Strings{"YES"});
    const Strings notes = buffer_lines("CFGFIL");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], " Configuration file opened: " + path("home") + "\\etc\\lconfig.cfg");
    EXPECT_EQ(notes[1], " Configuration file opened: " + path("home") + "\\etc\\k80cnfg");
}

TEST_F(ConfigurationTest, LocalFileAloneKeepsItsLinesButReportsNoSharedFile) {
    name_home(path("home"));
    write("home/etc/lconfig.cfg", "  ORIGIN LOCAL\n");
    // The status speaks for the shared file alone, so a caller may get -29 and still find local
    // values.
    EXPECT_EQ(read_configuration(), -29);
    int nval = 0;
    EXPECT_EQ(values("GET", "ORIGIN", 1, nval), Strings{"LOCAL"});
    // Both shared candidates were tried: the home's and the default one.
    EXPECT_EQ(buffer_lines("CFGFIL").size(), 3u);
}

TEST_F(ConfigurationTest, WithoutInitialisationFilesTheDefaultInstallationDirectoryIsUsed) {
    // "C:\orbik\" lies under the drive root, here the scratch directory.
    write("orbik/etc/k80cnfg", "  ORIGIN DEFAULT\n");
    EXPECT_EQ(read_configuration(), 0);
    int nval = 0;
    EXPECT_EQ(values("GET", "ORIGIN", 1, nval), Strings{"DEFAULT"});
    // The doubled backslash is expected: the default directory already ends in one, and the rest
    // of the name is added with its own.
    EXPECT_EQ(buffer_lines("CFGFIL"), Strings{" Configuration file opened: C:\\orbik\\\\etc\\k80cnfg"});
}

// --- Reading the lines ----------------------------------------------------------------

TEST_F(ConfigurationTest, CommentsContinuationsAndProgramSizesAreKeptOrDroppedByTheirRules) {
    // The program name passed to the reading is VANTEL, the default of read_configuration. It
    // decides which MSIZE- entries survive: MSIZE-VANTEL-X, MSIZE-VANTELX and MSIZE-KELDOR are
    // kept, and so is plain MSIZE, which names no program.
    shared(
        ".  INSTALLATION HIDDEN\n"   // comment, whatever follows
        "   LOST 1\n"                // blank-led at the very start: dropped
        "  MSIZE-VANTEL-X 100\n"
        "  MSIZE-OTHER 7\n"          // another program's size: dropped
        "   8\n"                     // ...with its continuation
        "  MSIZE-KELDOR 5\n"
        "   6\n"
        "  MSIZE 3\n"
        "  MSIZE-VANTELX 4\n");
    read_configuration();
    int nval = 0;
    EXPECT_EQ(values("GET", "INSTALLATION", 1, nval), Strings{","});
    EXPECT_EQ(values("GET", "MSIZE-VANTEL-X", 3, nval), (Strings{"100", ",", ","}));
    EXPECT_EQ(values("GET", "MSIZE-OTHER", 1, nval), Strings{","});
    // The 6 comes from the continuation line, which is kept because the entry above it is. The 8
    // under MSIZE-OTHER went with its entry and must not turn up here or under MSIZE-VANTEL-X.
    EXPECT_EQ(values("GET", "MSIZE-KELDOR", 3, nval), (Strings{"5", "6", ","}));
    EXPECT_EQ(values("GET", "MSIZE", 1, nval), Strings{"3"});
    EXPECT_EQ(values("GET", "MSIZE-VANTELX", 1, nval), Strings{"4"});
    // The continuation line of MSIZE-KELDOR has an empty first word.
    EXPECT_EQ(values("IDENTS", "", 10, nval), (Strings{"MSIZE-VANTEL-X", "MSIZE-KELDOR", ",", "MSIZE", "MSIZE-VANTELX",
                                                       ",", ",", ",", ",", ","}));
}

TEST_F(ConfigurationTest, ReadAllKeepsBlankLedLinesAndOtherProgramsSizes) {
    shared(
        "  CONFIG-OPTIONS  READALL\n"
        "   FIRST 1\n"
        "  MSIZE-OTHER 7\n");
    read_configuration();
    int nval = 0;
    EXPECT_EQ(values("GET", "MSIZE-OTHER", 1, nval), Strings{"7"});
    // The blank-led line acts as a continuation of CONFIG-OPTIONS, so its words follow the option
    // in the same look-up.
    EXPECT_EQ(values("GET", "CONFIG-OPTIONS", 3, nval), (Strings{"READALL", "FIRST", "1"}));
}

TEST_F(ConfigurationTest, LongRecordsAreCutAtColumn72AndTabsBecomeBlanks) {
    // With the two leading blanks the 70 characters end exactly at column 72, so abcde is the last
    // text kept and OVERFLOW is lost. The slots are 80 wide to make sure that the cut seen is the
    // record's and not the slot's.
    const std::string text = "LONG " + std::string(60, 'x') + "abcde" + "OVERFLOW";  // 70 characters + 8
    shared("  " + text + "\n  TABS\ta\tb\r\n");
    read_configuration();
    int nval = 0;
    EXPECT_EQ(values("GET", "LONG", 2, nval, 80), (Strings{std::string(60, 'x') + "abcde", ","}));
    // The second line ends in a carriage return and a line feed; the value b must come out without
    // the carriage return.
    EXPECT_EQ(values("GET", "TABS", 3, nval), (Strings{"a", "b", ","}));
}

TEST_F(ConfigurationTest, AtMost2000LinesAreKept) {
    std::string contents;
    for (int i = 1; i <= 2100; ++i) contents += "  K" + std::to_string(i) + " " + std::to_string(i) + "\n";
    shared(contents);
    write("home/etc/lconfig.cfg", "  LOCAL 1\n");
    // Running out of room is no error: the status stays 0 and the surplus lines are dropped.
    EXPECT_EQ(read_configuration(), 0);
    int nval = 0;
    EXPECT_EQ(values("GET", "K1999", 1, nval), Strings{"1999"});
    EXPECT_EQ(values("GET", "K2000", 1, nval), Strings{","});  // the local line took one place
    // The size is merely that of the slots offered; the count that matters is NVAL. The 2000
    // places hold LOCAL and K1 to K1999, and LOCAL does not begin with K, which leaves 1999.
    EXPECT_EQ(values("IDENTS", "K", 3000, nval).size(), 3000u);
    EXPECT_EQ(nval, 1999);
}

// --- Include files ------------------------------------------------------------------

TEST_F(ConfigurationTest, IncludedFilesAreAppendedAndTheirIncludesFollowed) {
    write("inc/one.cfg", "  ONE 1\n  @" + path("inc/two.cfg") + "\n");
    write("inc/two.cfg", "  TWO 2\n");
    // AFTER stands behind the include lines here, yet comes before ONE in the result, because
    // included text is added at the end and not at the place of the include line.
    shared("  @" + path("inc/missing.cfg") + "\n  @" + path("inc/one.cfg") + "\n  AFTER 3\n");
    EXPECT_EQ(read_configuration(), 0);
    int nval = 0;
    // Include lines stay among the lines and show up as identifiers. A width of 70 is what column
    // 72 leaves after two blanks, so the scratch directory's name must be short enough for the
    // whole @ word to fit.
    EXPECT_EQ(values("IDENTS", "", 10, nval, 70), (Strings{"@" + path("inc/missing.cfg"), "@" + path("inc/one.cfg"),
                                                       "AFTER", "ONE", "@" + path("inc/two.cfg"), "TWO", ",", ",",
                                                       ",", ","}));
    // A missing include is skipped without a note.
    EXPECT_EQ(buffer_lines("CFGFIL").size(), 1u);
}

TEST_F(ConfigurationTest, IncludeThatIncludesItselfStopsAtTheDepthLimitAndIsNoted) {
    write("loop.cfg", "  LOOP 1\n  @" + path("loop.cfg") + "\n");
    shared("  @" + path("loop.cfg") + "\n");
    EXPECT_EQ(read_configuration(), 0);
    int nval = 0;
    values("IDENTS", "LOOP", 100, nval);
    // Each pass through loop.cfg adds one LOOP line, so 10 is the number of nested includes
    // followed. The @ lines do not begin with LOOP and are not counted.
    EXPECT_EQ(nval, 10);
    const Strings notes = buffer_lines("CFGFIL");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], " Configuration include too deep: " + path("loop.cfg"));
}

TEST_F(ConfigurationTest, IncludeNamingADirectoryIsSkipped) {
    // The empty file is there only to make the directory exist, since write() creates the
    // directories above it.
    write("dir/file", "");
    shared("  @" + path("dir") + "\n  NEXT 1\n");
    EXPECT_EQ(read_configuration(), 0);
    int nval = 0;
    EXPECT_EQ(values("GET", "NEXT", 1, nval), Strings{"1"});
}

// --- Options and the dump file -------------------------------------------------------

TEST_F(ConfigurationTest, PrintOptionWritesTheDumpFileOnlyWithTwoBlanksBeforeTheWord) {
    struct Case {
        std::string options;
        bool dump;
    };
    // In the third case PRINT has its two blanks, but NOPRINT on the same line still wins. In the
    // fourth, PRINT has only one blank before it.
    const Case cases[] = {
        {"CONFIG-OPTIONS PRINT", false},
        {"CONFIG-OPTIONS  PRINT", true},
        {"CONFIG-OPTIONS  PRINT NOPRINT", false},
        {"CONFIG-OPTIONS  NOPRINT PRINT", false},
        {"CONFIG-OPTIONS  READALL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The dump of an earlier case would otherwise be taken for this one's, as the cases share
        // one scratch directory.
        std::filesystem::remove(path("config.dbg"));
        reset_configuration();
        shared("  " + c.options + "\n  KEY\tVALUE\n");
        read_configuration();
        const Strings dump = lines_of("config.dbg");
        if (!c.dump) {
            EXPECT_TRUE(dump.empty());
            continue;
        }
        // Entries are dumped without their two leading blanks but with the tab as it was read,
        // although look-ups treat a tab as a blank.
        EXPECT_EQ(dump, (Strings{" Private directory: " + path("home"), " Config directory : " + path("home"),
                                 " No of lines      : 2", c.options, "KEY\tVALUE"}));
    }
}

TEST_F(ConfigurationTest, NoDumpFileWhenNoConfigurationWasRead) {
    write("TERVALIS.INI", "[GENERAL]\nTERVALIS_PSW=" + path("absent.cfg") + "\n");
    read_configuration();
    EXPECT_FALSE(std::filesystem::exists(path("config.dbg")));
}

// --- Look-ups --------------------------------------------------------------------------

TEST_F(ConfigurationTest, GetTailTakesTheWordOrTheRestOfTheLineAfterTheColon) {
    // The line after the colon decides the form: text directly after it gives one word, as abc,
    // and a blank gives the whole rest, as in ROOT. WHOLE: and 64 letters make 70 characters,
    // which fill the record up to column 72.
    shared("  PATH:abc rest\n  ROOT: a b\n  WHOLE:" + std::string(64, 'w') + "\n  PATH 1\n");
    read_configuration();
    int nval = 0;
    EXPECT_EQ(values("GET-TAIL", "PATH", 2, nval), (Strings{"abc", ","}));
    EXPECT_EQ(nval, 1);
    std::vector<std::string> slot(1, std::string(6, ' '));
    // Called directly because values() trims trailing blanks; here both the leading blank and the
    // padding to 6 characters matter.
    CFGVAL("GET-TAIL", "ROOT", slot, 1, nval);
    EXPECT_EQ(slot[0], " a b  ");
    // A word that runs to the end of the line gives a blank value.
    EXPECT_EQ(values("GET-TAIL", "WHOLE", 1, nval), Strings{","});
    // The slot looks the same as for a missing key, but NVAL is 1 because the line was found. For
    // MISSING it is 0.
    EXPECT_EQ(nval, 1);
    EXPECT_EQ(values("GET-TAIL", "MISSING", 1, nval), Strings{","});
    EXPECT_EQ(nval, 0);
    // GET compares the whole first word, so PATH:abc is passed over and the later PATH line
    // answers.
    EXPECT_EQ(values("GET", "PATH", 1, nval), Strings{"1"});
    EXPECT_EQ(values("OTHER", "PATH", 1, nval), Strings{","});
    EXPECT_EQ(nval, 0);
}

TEST_F(ConfigurationTest, IdentsGivesTheFirstWordOfEveryLineBeginningWithTheKey) {
    shared("  NODE-A 1\n  OTHER 2\n  NODEX\n  NODE-B 3\n");
    read_configuration();
    int nval = 0;
    // NODEX has no values and is still listed, since only the beginning of the first word counts.
    // GET, in contrast, needs the full word.
    EXPECT_EQ(values("IDENTS", "NODE", 4, nval), (Strings{"NODE-A", "NODEX", "NODE-B", ","}));
    EXPECT_EQ(nval, 3);
    EXPECT_EQ(values("IDENTS", "NODE", 2, nval), (Strings{"NODE-A", "NODEX"}));
    EXPECT_EQ(nval, 2);
}

TEST_F(ConfigurationTest, GetUsesOnlyTheFirstMatchingLine) {
    shared("  KEYWORD 0\n  KEY 1 2\n   3\n  KEY 4\n");
    read_configuration();
    int nval = 0;
    // KEYWORD comes first but is not KEY. The continuation adds the 3, and the 4 of the second KEY
    // line is never joined on.
    EXPECT_EQ(values("GET", "KEY", 5, nval), (Strings{"1", "2", "3", ",", ","}));
    EXPECT_EQ(values("GET", "KEY", 2, nval), (Strings{"1", "2"}));
    EXPECT_EQ(nval, 2);
}

TEST_F(ConfigurationTest, LetterCaseRule) {
    // Before any reading the answer is the default, 0.
    EXPECT_EQ(LETCAS(), 0);
    shared("  LETTER-CASE UPPER\n");
    read_configuration();
    EXPECT_EQ(LETCAS(), 1);
    reset_configuration();
    // The value must be the word UPPER and not just begin with it.
    shared("  LETTER-CASE UPPERMOST\n");
    read_configuration();
    EXPECT_EQ(LETCAS(), 0);
}

// N is the number of words to skip, and a run of blanks separates words as one blank does. Running
// off the end has two outcomes: blanks if the line has trailing blanks, an untouched WORD if its
// last word ends the line.
TEST(ConfigurationWords, WordAfterTheFirstNWords) {
    struct Case {
        std::string line;
        int n;
        std::string expected;  // "=" : WORD unchanged
    };
    const Case cases[] = {
        {"ALPHA BETA  GAMMA", 0, "ALPHA"},
        {"ALPHA BETA  GAMMA", 2, "GAMMA"},
        {"ALPHA BETA  GAMMA   ", 3, ""},
        {"ALPHA BETA  GAMMA", 3, "="},     // GAMMA reaches the end of the line
        {" ALPHA BETA", 0, ""},            // an empty first word
        {" ALPHA BETA", 1, "ALPHA"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " / " + std::to_string(c.n));
        // The start value is 8 characters long, which sets the width results are padded to and
        // makes an untouched WORD recognisable.
        std::string word = "previous";
        CFGWRD("GET", c.line, c.n, word);
        EXPECT_EQ(word, c.expected == "=" ? std::string("previous") : padded(c.expected, 8));
    }
    std::string word = "previous";
    // A verb other than GET leaves WORD alone.
    CFGWRD("PUT", "ALPHA", 0, word);
    EXPECT_EQ(word, "previous");
}

// --- Initialisation files --------------------------------------------------------------

TEST_F(ConfigurationTest, InitialisationFileLookUps) {
    write("family.ini",
          "TOP=outside\n"
          "[Paths]\n"
          "; comment=no\n"
          "  Home =  /opt/family  \n"
          "Quoted='a b'\n"
          "Missing=notfound\n"
          "Empty=\n"
          "[Other]\n"
          "Home=/other\n");
    // Twelve characters hold /opt/family with one blank to spare, which shows both the trimming of
    // the value in the file and the padding of the result.
    std::string value(12, '?');
    GETINI("PATHS", "HOME", "FAMILY.INI", value);
    EXPECT_EQ(value, "/opt/family ");
    GETINI("Paths", "quoted", "family.ini", value);
    EXPECT_EQ(value, padded("a b", 12));
    // Each key fails for its own reason: the value notfound counts as no value, Empty has none,
    // comment stands in a comment line, TOP comes before any section, and Nothing does not exist.
    // Old contents must be blanked in each case.
    for (const char* key : {"Missing", "Empty", "comment", "TOP", "Nothing"}) {
        SCOPED_TRACE(key);
        GETINI("Paths", key, "family.ini", value);
        EXPECT_EQ(value, std::string(12, ' '));
    }
    GETINI("Paths", "Home", "absent.ini", value);
    EXPECT_EQ(value, std::string(12, ' '));
    // The same key in another section has its own value, so a look-up may not run on past the next
    // section heading.
    EXPECT_EQ(GetIniString("Other", "Home", "family.ini"), OwnedText("/other"));
    EXPECT_EQ(GetIniString("Paths", "Missing", "family.ini"), std::nullopt);
    EXPECT_EQ(GetIniString(std::nullopt, "Home", "family.ini"), std::nullopt);
    // A value is at most 255 characters.
    write("long.ini", "[S]\nK=" + std::string(300, 'v') + "\n");
    EXPECT_EQ(GetIniString("S", "K", "long.ini"), OwnedText(std::string(255, 'v')));
}

TEST_F(ConfigurationTest, HomeDirectoryFromTervalisElseOrbik) {
    std::string home(10, '?');
    GETHOM(home);
    EXPECT_EQ(home, std::string(10, ' '));
    EXPECT_EQ(GetHomeDir(), std::nullopt);
    // No reset stands between the look-ups, so each one has to go to the files again. That is how
    // the second file, written later, takes over at once.
    write("orbik.ini", "[Orbik]\nORBIK_HOME=/orbik\n");
    EXPECT_EQ(GetHomeDir(), OwnedText("/orbik"));
    write("tervalis.ini", "[General]\nTERVALIS_HOME=/tervalis\n");
    GETHOM(home);
    EXPECT_EQ(home, "/tervalis ");
}

}  // namespace
}  // namespace vantel
