/*
 * Feeds command-line text to the argument parser and checks the stored values, the error counts
 * and the printed messages. The arguments live in one process-wide list that ParseCmdLine,
 * ParseArgString and the argument file fill, and that GetArgText, GetArgInt, ArgGiven and the
 * ARGINT family read by name. Successive parses add to that list, so the fixture empties it around
 * each test, and a test that needs a fresh start halfway calls ResetArgs itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "support/arguments.h"
#include "tests/support/scratch_directory.h"

using namespace vantel;

namespace {

// The entry point's defaults come first, the user's text after them.
const std::string defaults = "/INTERFACE=PICK /STATUS=OLD /NAME=VANTEL";

class Arguments : public ::testing::Test {
protected:
    void SetUp() override {
        ResetArgs();
        reset_window_system();
        capture_console(true);
    }
    void TearDown() override {
        capture_console(false);
        reset_window_system();
        ResetArgs();
    }

    static int parse(const std::string& text, std::optional<std::string> program = "VANTEL") {
        const std::vector<std::string> argv = {"VANTEL", text};
        return ParseCmdLine(program, argv);
    }
    static std::vector<std::string> printed() { return captured_console_lines(); }
    // A missing value comes back with its status in the text, so one string comparison tells "not
    // given" from an empty value such as /NAME="".
    static std::string text(const std::string& name) {
        int istat = 0;
        const OwnedText value = GetArgText(name, istat);
        return value ? *value : "<none:" + std::to_string(istat) + ">";
    }
};

}  // namespace

TEST_F(Arguments, UserArgumentsReplaceTheDefaults) {
    // The user's text needs no blank before it, as the slash ends the value of NAME. STA is
    // completed to STATUS and N to NEW, which replaces OLD.
    EXPECT_EQ(parse(defaults + "/STA=N"), 0);
    EXPECT_EQ(text("STATUS"), "NEW");
    EXPECT_EQ(text("NAME"), "VANTEL");
    EXPECT_EQ(text("INTERFACE"), "PICK");
    EXPECT_EQ(text("EXECUTABLE"), "VANTEL");
    EXPECT_TRUE(printed().empty());

    std::string line(60, '.');
    ARGCLI(line);
    EXPECT_EQ(line.substr(0, 28), "  VANTEL /INTERFACE=PICK /ST");
}

TEST_F(Arguments, ErrorsArePrintedAsTheyArise) {
    EXPECT_EQ(parse(defaults + "/STA=N /N /HEADER"), 2);
    EXPECT_EQ(printed(), (std::vector<std::string>{
                             "Cmd.Line: Ambiguous match: /N has been ignored.",
                             "Cmd.Line: /HEADER must have a value.",
                             "Cmd.Line: 2 errors in parsing of command line arguments.",
                         }));
    EXPECT_EQ(text("STATUS"), "NEW");
    EXPECT_EQ(ArgGiven("HEADER"), 0);
}

TEST_F(Arguments, EachArgumentKindAndItsRefusals) {
    struct Case {
        const char* given;
        const char* name;     // argument read back
        const char* value;    // its text, or "<none:ISTAT>"
        const char* message;  // the one printed line, "" for none
    };
    const Case cases[] = {
        {"/NOHEADER", "HEADER", "NONE", ""},
        {"/HEADER=s", "HEADER", "SHORT", ""},
        {"/NOFORCED-EXIT", "FORCED-EXIT", "OFF", ""},
        {"/F-E=anything", "FORCED-EXIT", "ON", ""},
        {"/WINDOW-SIZE=12.5", "WINDOW-SIZE", "<none:1>",
         "Cmd.Line: /WINDOW-SIZE(=12.5) must have an integer value."},
        {"/WINDOW-SIZE", "WINDOW-SIZE", "<none:1>",
         "Cmd.Line: /WINDOW-SIZE must have an integer value."},
        {"/EYEDIR-X=1.5D0", "EYEDIR-X", "1.5D0", ""},
        {"/EYEDIR-X=east", "EYEDIR-X", "<none:1>",
         "Cmd.Line: /EYEDIR-X(=east) must have a numerical value."},
        {"/DISPLAY-DEVICE=XYZ", "DISPLAY-DEVICE", "XYZ", ""},
        {"/D-D=svga-1", "DISPLAY-DEVICE", "SVGA-1024x768", ""},
        {"/PLOT-COLOUR=O", "PLOT-COLOUR", "<none:1>", ""},  // ambiguous: refused silently
        {"/NAME='my model'", "NAME", "my model", ""},
        {"/NAME=\"\"", "NAME", "", ""},
        {"/NAME = spaced", "NAME", "spaced", ""},
        {"/RUN-MODE=BATCH", "RUN-MODE", "BATCH", ""},
        {"/INPUT-FILE=a.jnl", "INPUT", "a.jnl", ""},
        {"-line", "INTERFACE", "LINE", ""},
        {"-L", "INTERFACE", "LINE", ""},
        {"-LX", "INTERFACE", "<none:1>", "Cmd.Line: -L must stand by itself."},
        {"-Linex", "INTERFACE", "<none:1>", "Cmd.Line: -Line must stand by itself."},
        {"/ /NAME=X", "NAME", "X", "Cmd.Line: Missing command line argument after / "},
        // STATUS allows no "NO" form, so NOSTATUS is a name of its own, kept as a text.
        {"/NOSTATUS", "NOSTATUS", "<none:1>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ResetArgs();
        reset_window_system();
        const int errors = ParseArgString(c.given);
        EXPECT_EQ(text(c.name), c.value);
        const std::vector<std::string> lines = printed();
        // Each error must print exactly one line; the silent refusal of PLOT-COLOUR must therefore
        // not be counted either.
        EXPECT_EQ(static_cast<std::size_t>(errors), lines.size());
        EXPECT_EQ(lines.empty() ? std::string() : lines.front(), c.message);
    }
    ResetArgs();
    ParseArgString("/NOSTATUS");
    EXPECT_EQ(ArgGiven("STATUS"), 0);
    EXPECT_EQ(ArgGiven("NOSTATUS"), 1);
}

TEST_F(Arguments, MissingValueEndsTheString) {
    // Blanks after an equals sign are allowed, but here the next thing is a slash, so NAME has no
    // value. Parsing stops there: STATUS before it is kept and HEADER after it is not read.
    EXPECT_EQ(ParseArgString("/STATUS=NEW /NAME= /HEADER=SHORT"), 1);
    EXPECT_EQ(printed(), std::vector<std::string>{"Cmd.Line: Missing value after /NAME= "});
    EXPECT_EQ(text("STATUS"), "NEW");
    EXPECT_EQ(ArgGiven("NAME"), 0);
    EXPECT_EQ(ArgGiven("HEADER"), 0);
}

TEST_F(Arguments, PlainWordsAndTheListLimit) {
    // The slash ends the word "two" even without a blank, and FLAG takes no ARG number: the word
    // after it is ARG3.
    ParseArgString("one two/FLAG three four");
    EXPECT_EQ(text("ARG1"), "one");
    EXPECT_EQ(text("ARG2"), "two");
    EXPECT_EQ(ArgGiven("FLAG"), 1);
    EXPECT_EQ(text("ARG3"), "three");
    EXPECT_EQ(ArgGiven("ARG4"), 0);

    ResetArgs();
    std::string many;
    for (int i = 0; i < 100; ++i) many += " /X" + std::to_string(i) + "=" + std::to_string(i);
    EXPECT_EQ(ParseArgString(many), 0);
    // The list holds exactly 100 names now. EXTRA would be the 101st and is refused, but X7 is
    // already there and needs no new place, so it is still replaced.
    EXPECT_EQ(ParseArgString("/EXTRA=1 /X7=new"), 1);
    EXPECT_EQ(printed(), std::vector<std::string>{
                             "Cmd.Line: Too many command line arguments. Max 100 allowed."});
    EXPECT_EQ(text("X7"), "new");
    EXPECT_EQ(ArgGiven("EXTRA"), 0);
}

TEST_F(Arguments, ArgInfoGovernsTheArgumentsAfterIt) {
    ParseArgString("/ARGINFO=ALL /STATUS=NEW /NOCOMPANY-NAME");
    EXPECT_EQ(printed(), (std::vector<std::string>{"     /STATUS = NEW",
                                                   "     /COMPANY-NAME = (Not specified)"}));

    ResetArgs();
    reset_window_system();
    ParseArgString("/STATUS=NEW /ARGINFO=ALL");
    EXPECT_TRUE(printed().empty());

    ResetArgs();
    reset_window_system();
    // NONE silences the message, but the error is still counted.
    EXPECT_EQ(ParseArgString("/ARGINFO=NONE /HEADER"), 1);
    EXPECT_TRUE(printed().empty());
}

TEST_F(Arguments, ReadingValuesByName) {
    // The value of B-INT ends in the letter O, not a zero, so reading it as an integer gives -1.
    // Status 1 stands for an argument that is absent or has no value.
    ParseArgString("/A-INT=60 /B-INT=6O /WINDOW-SIZE=80 /NOREAD-SUPERELEMENT /TITLE=abcdef /EMPTY");
    SetIntArg("HWND", 4711);
    int istat = 9;
    EXPECT_EQ(GetArgInt("A-INT", istat), 60);
    EXPECT_EQ(istat, 0);
    GetArgInt("B-INT", istat);
    EXPECT_EQ(istat, -1);
    GetArgInt("EMPTY", istat);
    EXPECT_EQ(istat, 1);
    GetArgInt("NOTHING", istat);
    EXPECT_EQ(istat, 1);
    EXPECT_EQ(GetArgInt("A", istat), 60);  // a shortened name
    EXPECT_EQ(istat, 0);

    int ival = -1;
    ARGINT("WINDOW-SIZE  ", ival, istat);
    EXPECT_EQ(ival, 80);
    // Preset to show that a failed read leaves the variable as it was.
    ival = -1;
    ARGINT("READ-SUPERELEMENT", ival, istat);
    EXPECT_EQ(istat, 1);
    EXPECT_EQ(ival, -1);
    ARGINT("HWND", ival, istat);
    EXPECT_EQ(ival, 4711);
    double dval = 0;
    ARGDBL("HWND", dval, istat);
    EXPECT_EQ(dval, 4711.0);
    float rval = 0;
    ARGREA("A-INT", rval, istat);
    EXPECT_EQ(rval, 60.0f);

    std::string small(4, '.');
    // The buffer sets the length: six letters do not fit in four, so the first four are returned
    // with a negative status. Without a value, as for EMPTY, the buffer is filled with blanks.
    ARGTXT("TITLE", small, istat);
    EXPECT_EQ(istat, -4);
    EXPECT_EQ(small, "abcd");
    ARGTXT("EMPTY", small, istat);
    EXPECT_EQ(istat, 1);
    EXPECT_EQ(small, "    ");

    // ARG now fits both ARG-X and ARG-Y, and such an ambiguous name gives status 2.
    ParseArgString("/ARG-X=1 /ARG-Y=2");
    GetArgText("ARG", istat);
    EXPECT_EQ(istat, 2);
}

TEST_F(Arguments, ArgumentFileAddsOnlyItsProgramAndFamilySections) {
    const testing_support::ScratchDirectory scratch;
    const std::string file = scratch.path("vantel.arg");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is parsed. Of its lines, those under [ORBIK] and [vantel] count; the line before any
    // section and the one under [OTHER] are passed over.
    std::ofstream(file) << "/COMPANY-NAME=before any section\n"
                           "[OTHER]\n"
                           "/PLOT-FORMAT=HPGL-2\n"
                           "  [ORBIK]\n"
                           "STATUS=NEW\n"
                           "\n"
                           "   /PLOT-FORMAT=POSTSCRIPT\r\n"
                           "[vantel]\n"
                           "MODE=BATCH\n"
                           "WINDOW-SIZE=big\n";
    // The quotes keep the slashes of the path from starting new arguments.
    EXPECT_EQ(parse(defaults + " /ARGFILE='" + file + "'"), 1);
    EXPECT_EQ(text("STATUS"), "OLD");  // the command line keeps its value
    EXPECT_EQ(text("PLOT-FORMAT"), "POSTSCRIPT");
    EXPECT_EQ(text("MODE"), "BATCH");
    EXPECT_EQ(ArgGiven("COMPANY-NAME"), 0);
    EXPECT_EQ(printed(), (std::vector<std::string>{
                             "Cmd.Line: /WINDOW-SIZE(=big) must have an integer value.",
                             "Cannot interpret: WINDOW-SIZE=big",
                         }));

    // Once the file is read, later settings replace values again.
    ParseArgString("/PLOT-FORMAT=CGM");
    EXPECT_EQ(text("PLOT-FORMAT"), "CGM-BINARY");
}

TEST_F(Arguments, MissingArgumentFile) {
    EXPECT_EQ(ReadArgFile("VANTEL"), -1);
    const testing_support::ScratchDirectory scratch;
    ParseArgString("/ARGINFO=ALL /ARGFILE=\"" + scratch.path("absent.arg") + "\"");
    // Drops what the parse itself may have printed, leaving the message of ReadArgFile alone.
    reset_window_system();
    EXPECT_EQ(ReadArgFile("VANTEL"), -1);
    EXPECT_EQ(printed(), std::vector<std::string>{"Arg. file :  " + scratch.path("absent.arg") +
                                                  " not found"});
}

TEST_F(Arguments, ListingGivenArguments) {
    ParseArgString("/NAME=M1 /FORCED-EXIT /NOCOMPANY-NAME");
    ARGLST();
    EXPECT_EQ(printed(), (std::vector<std::string>{
                             "     /NAME = M1",
                             "     /FORCED-EXIT = ON",
                             "     /COMPANY-NAME = (no value specified)",
                         }));
}
