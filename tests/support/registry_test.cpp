/*
 * Registers small local routines under names, calls them by name or looks them up, and checks what
 * comes back. The routines report through the shared string `seen`, so a test can tell which one
 * ran and with which text. The fixture empties both the registry and `seen` before each test,
 * because registrations outlive the call that made them. Outcomes arrive either as a status
 * argument or as the last-call status read through CALOPT. The last test is separate: it runs
 * shell commands in a scratch directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/registry.h"
#include "support/text.h"
#include "tests/support/scratch_directory.h"

using namespace vantel;

namespace {

void program_ident(std::string& name, std::string& title, std::string& version, std::string& t4,
                   std::string& t5, std::string& date) {
    set_text(name, "VANTEL");
    set_text(title, "Pre-processor");
    set_text(version, "8.2-02");
    set_text(t4, "");
    set_text(t5, "");
    // The day is blank-padded, which makes the date exactly 11 characters, the width of the field
    // that reads it back below.
    set_text(date, " 3-NOV-2010");
}

std::string seen;
void first_redraw() { seen = "first"; }
void second_redraw() { seen = "second"; }

// A routine that changes its text: upper-cases and appends a mark.
void mark_text(std::string& text) {
    seen = "[" + text + "]";
    text = "<" + text + ">";
}
// Overwrites one character in place, so the text keeps its length. `mark_text` adds two characters
// instead, which makes the two routines show the difference between the conventions.
void mark_fixed(std::string& text) {
    seen = "[" + text + "]";
    text.replace(0, 1, "*");
}
void print_callback(std::string& text, int& i1, int& i2) {
    seen = text + std::to_string(i1 + i2);
    i2 = 99;
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        regreset();
        seen.clear();
    }
    void TearDown() override { regreset(); }
    // Reads the status left by the last call. The start value -5 would show up if CALOPT did not
    // write its argument.
    static int status() {
        int s = -5;
        CALOPT(1, s);
        return s;
    }
};

}  // namespace

// The name is first given with trailing blanks and then without, and both mean the same entry.
// After the replacement the old routine has no name any more.
TEST_F(Registry, ReRegisteringANameReplacesItsRoutineInPlace) {
    int istat = -1;
    REGRTN(first_redraw, "PICT-REDRAW   ", istat);
    EXPECT_EQ(istat, 0);
    REGRTN(mark_text, "OTHER", istat);
    REGRTN(second_redraw, "PICT-REDRAW", istat);
    CALNOA("PICT-REDRAW");
    EXPECT_EQ(seen, "second");
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(regname(Routine(first_redraw)), std::nullopt);
    EXPECT_EQ(regname(Routine(second_redraw)), "PICT-REDRAW");

    // The name has 11 characters and the field 8, so it is cut to "PICT-RED" and the status is -4.
    // A routine that is not registered gives 1.
    std::string name(8, '.');
    CALNAM(Routine(second_redraw), name, istat);
    EXPECT_EQ(istat, -4);
    EXPECT_EQ(name, "PICT-RED");
    CALNAM(Routine(first_redraw), name, istat);
    EXPECT_EQ(istat, 1);

    REGRTN(first_redraw, "    ", istat);
    EXPECT_EQ(istat, 1);
}

TEST_F(Registry, ConventionOneNamesMatchInUpperCaseOnly) {
    REGVRS(program_ident);
    EXPECT_NE(regentry("Version_0"), nullptr);
    // An entry of the whole text convention is found only under the spelling it was registered
    // with, while "Version_0" above is found in mixed case.
    EXPECT_EQ(regset(Routine(first_redraw), "lower-case", whole_text_convention), 0);
    EXPECT_EQ(regfind("LOWER-CASE"), nullptr);
    EXPECT_NE(regfind("lower-case"), nullptr);
    int iconv = -1;
    CALCNV("lower-case  ", iconv);
    EXPECT_EQ(iconv, whole_text_convention);
    CALCNR(Routine(program_ident), iconv);
    EXPECT_EQ(iconv, fixed_text_convention);
    CALCNV("NONE", iconv);
    EXPECT_EQ(iconv, 0);
}

TEST_F(Registry, IdentificationsAreNumberedAndReadByItem) {
    // Eleven registrations take the numbers 0 to 10 in call order, so VERSION_10 exists and
    // VERSION_11 does not.
    for (int i = 0; i < 11; ++i) REGVRS(i == 0 ? program_ident : CALIDT);
    EXPECT_NE(regentry("VERSION_10"), nullptr);
    EXPECT_EQ(regentry("VERSION_11"), nullptr);

    std::string date(11, '.');
    GETVRS("VERSION_0", "DATE", date);
    EXPECT_EQ(date, " 3-NOV-2010");
    std::string version(7, '.');
    GETVRS("VERSION_0", "VERSION", version);
    EXPECT_EQ(version, "8.2-02 ");
    // An unknown item of a known entry gives the error text, padded to the field. An unknown entry
    // gives blanks and sets the status to 1.
    std::string result(20, '.');
    GETVRS("VERSION_0", "X", result);
    EXPECT_EQ(result, "Error in GETVRS     ");
    GETVRS("VERSION_3", "PROGRAM", result);
    EXPECT_EQ(result, "CALLIT              ");
    GETVRS("VERSION_99", "DATE", result);
    EXPECT_EQ(result, std::string(20, ' '));
    EXPECT_EQ(status(), 1);

    EXPECT_EQ(VERGET("Version_0", "Version"), "8.2-02");
    EXPECT_EQ(VERGET("VERSION_99", "Version"), std::nullopt);
    EXPECT_EQ(VERGET(std::nullopt, "Version"), std::nullopt);
}

TEST_F(Registry, UnknownNameBlanksTheSixTextsAndSetsTheStatus) {
    std::string t[6] = {"aa", "bb", "cc", "dd", "ee", "ff"};
    CALTXT("NOBODY", t[0], t[1], t[2], t[3], t[4], t[5]);
    for (const std::string& s : t) EXPECT_EQ(s, "  ");
    EXPECT_EQ(status(), 1);
    // Option 2 stores the status, here 0, so that the check further down cannot pass on the 1 left
    // by CALTXT.
    int set = 0;
    CALOPT(2, set);
    EXPECT_EQ(status(), 0);

    // A routine of another shape than the call is not called.
    int istat = 0;
    REGRTN(first_redraw, "PLAIN", istat);
    std::string text = "x";
    CALTX1("PLAIN", text);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(seen, "");
}

TEST_F(Registry, TextsAreConvertedBetweenConventions) {
    // The whole text routine gets "abc" without the trailing blanks, and its "<abc>" is padded
    // back to the six characters of the caller's field. The fixed text routine sees all six
    // characters.
    std::string field = "abc   ";
    regset(Routine(mark_text), "WHOLE", whole_text_convention);
    CALTX1("WHOLE", field);
    EXPECT_EQ(seen, "[abc]");
    EXPECT_EQ(field, "<abc> ");

    int istat = 0;
    REGRTN(mark_fixed, "FIXED", istat);
    field = "abc   ";
    CALTX1("FIXED", field);
    EXPECT_EQ(seen, "[abc   ]");
    EXPECT_EQ(field, "*bc   ");

    std::string whole = "abc";
    EXPECT_EQ(regcall1("FIXED", whole), 0);
    EXPECT_EQ(whole, "*bc");
    EXPECT_EQ(regcall1("NOBODY", whole), 1);

    REGRTN(print_callback, "PICT-PRINT", istat);
    int i1 = 1, i2 = 2;
    field = "P ";
    // The integers go by reference: the routine sees 1 + 2 = 3, and the 99 it stores reaches the
    // caller's `i2`.
    CALTII("PICT-PRINT", field, i1, i2);
    EXPECT_EQ(seen, "P 3");
    EXPECT_EQ(i2, 99);
}

TEST_F(Registry, CommandRunnerWaitsAndRefusesOverlongCommands) {
    const testing_support::ScratchDirectory dir;
    const std::string marker = dir.path("done");

    // The command has ended when runcmd returns: its last act is there.
    EXPECT_EQ(runcmd("sleep 0.2; echo x > '" + marker + "'", 0), 0);
    EXPECT_TRUE(std::filesystem::exists(marker));

    const std::string command = "echo y > '" + marker + "2'";
    // "/bin/sh -c " takes 11 of the 520 characters, the NUL one more.
    const std::string fits = command + std::string(508 - command.size(), ' ');
    EXPECT_EQ(runcmd(fits, 0), 0);
    EXPECT_TRUE(std::filesystem::exists(marker + "2"));
    // Dropping the closing quote and adding "3'" makes the command one character longer than
    // before, so with the same padding it has 509 characters, one over the limit. The missing
    // marker shows that it was refused before it ran.
    const std::string too_long =
        command.substr(0, command.size() - 1) + "3'" + std::string(508 - command.size(), ' ');
    EXPECT_EQ(runcmd(too_long, 0), -1);
    EXPECT_FALSE(std::filesystem::exists(marker + "3"));
}
