/*
 * These tests cover helpers for fixed-width text: measuring and joining padded parts, writing
 * numbers into columns of a line, and changing case. Columns are counted from 1 with both ends
 * included, and a number that cannot be shown fills its field with asterisks while the rest of the
 * line stays untouched. The last test covers the run hooks, where stopping a run is an exception
 * carrying the status.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_hooks.h"
#include "support/run_stop.h"
#include "support/text_fields.h"

using namespace vantel;

TEST(TextFieldLengths, CountOnlyUpToTheLastAndFromTheFirstNonPadding) {
    // Nulls count as padding just as blanks do. The explicit length 5 is needed because a plain
    // literal would end at the embedded null.
    EXPECT_EQ(LENTRM(std::string("AB\0  ", 5)), 2);
    EXPECT_EQ(LENTRM("    "), 0);
    EXPECT_EQ(LENTRM(""), 0);
    EXPECT_EQ(LENTRM(" A B "), 4);

    // The result is an index from 0, so -1 and not 0 has to mean that no text was found.
    EXPECT_EQ(FSTNBL(std::string("\0 X ", 4)), 3);
    EXPECT_EQ(FSTNBL("   "), -1);
    EXPECT_EQ(FSTNBL(""), -1);
}

TEST(TextFieldJoin, JoinsTrimmedPartsCutAndPaddedToTheOutput) {
    std::string name(80, 'x');
    JOIN3T("/work/models/   ", "BRIDGE  ", ".MOD", name);
    // The three parts make 13 + 6 + 4 = 23 characters, which leaves 57 blanks.
    EXPECT_EQ(name, std::string("/work/models/BRIDGE.MOD") + std::string(57, ' '));

    std::string shortname(6, 'x');
    JOIN3T("/work/models/   ", "BRIDGE  ", ".MOD", shortname);
    EXPECT_EQ(shortname, "/work/");

    std::string kept(10, 'x');
    // Only trailing blanks are taken off each part; leading ones are kept and an empty part adds
    // nothing.
    JOIN3T("  A ", "", " B", kept);
    EXPECT_EQ(kept, "  A B     ");
}

TEST(TextFieldInteger, RightAdjustsOrFillsAsterisksLeavingTheRestAlone) {
    struct Case {
        int first, last, value;
        const char* expected;  // of a 12-character line of dots
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied. It needs 11 columns, so ten give asterisks.
    const Case cases[] = {
        {1, 4, 12345, "****........"},
        {1, 3, -7, " -7........."},
        {5, 8, 0, "....   0...."},
        {9, 12, -999, "........-999"},
        {9, 12, -1000, "........****"},
        {1, 11, -2147483647 - 1, "-2147483648."},
        {1, 10, -2147483647 - 1, "**********.."},
        // a field reaching outside the line shows asterisks where it is inside
        {10, 14, 5, ".........***"},
        {0, 2, 5, "**.........."},
        // an empty field writes nothing
        {4, 3, 5, "............"},
    };
    for (const Case& c : cases) {
        std::string line(12, '.');
        ITXFLD(line, c.first, c.last, c.value);
        EXPECT_EQ(line, c.expected) << c.first << ".." << c.last << " " << c.value;
    }

    std::string wide(120, '.');
    // This field lies inside the line and has ample room for 1, yet it is refused: a field can be
    // too wide as well as too narrow.
    ITXFLD(wide, 1, 100, 1);
    EXPECT_EQ(wide, std::string(100, '*') + std::string(20, '.'));
}

TEST(TextFieldReal, WritesFixedOrExponentFormWithAFallback) {
    struct Case {
        int width;
        char form;
        int ndec;
        float value;
        const char* expected;
    };
    // Exponent form needs 7 columns besides its decimals. An unusable count of decimals is
    // replaced by width minus 7, so width 12 gets 5, width 7 gets none and width 6 fails. With -1
    // or 100 decimals the same rule gives 10 - 7 = 3, and the F field changes to exponent form
    // too.
    const Case cases[] = {
        {6, 'F', 2, 3.14159f, "  3.14"},
        {6, 'F', 2, -3.14159f, " -3.14"},
        {4, 'F', 2, 0.5f, "0.50"},
        {3, 'F', 2, 0.5f, ".50"},
        {6, 'F', 2, 12345.0f, "******"},  // fixed point never falls back
        {10, 'E', 3, 1234.4f, " 1.234E+03"},
        {10, 'E', 3, -1234.4f, "-1.234E+03"},
        {10, 'D', 3, 1234.4f, " 1.234D+03"},
        {12, 'E', 9, 1234.4f, " 1.23440E+03"},  // too many decimals: W-7 of them
        {7, 'E', 9, 1234.4f, " 1.E+03"},        // no room for any decimal
        {6, 'E', 9, 1234.4f, "******"},
        {10, 'E', -1, 0.25f, " 2.500E-01"},
        {10, 'F', 100, 0.25f, " 2.500E-01"},
    };
    for (const Case& c : cases) {
        // A dot on either side of the field shows that nothing is written outside it.
        std::string line(c.width + 2, '.');
        RTXFLD(line, 2, c.width + 1, c.form, c.ndec, c.value);
        EXPECT_EQ(line, "." + std::string(c.expected) + ".")
            << c.form << c.width << "." << c.ndec << " " << c.value;
    }

    // Fields outside the line: only the columns inside show asterisks.
    std::string line(6, '.');
    RTXFLD(line, 4, 9, 'F', 1, 1.0f);
    EXPECT_EQ(line, "...***");
}

TEST(TextFieldCase, UpperCasesAndCapitalisesWords) {
    std::string text = "load-Case 1 {}";
    UPCASE(text);
    EXPECT_EQ(text, "LOAD-CASE 1 {}");
    EXPECT_EQ(UPCHAR('q'), 'Q');
    EXPECT_EQ(UPCHAR('Q'), 'Q');
    // The brace follows z directly in ASCII, so it would reveal a letter range that reaches one
    // too far.
    EXPECT_EQ(UPCHAR('{'), '{');

    struct Case {
        const char* in;
        const char* out;
    };
    // Only blanks separate words: the letter after a hyphen, or after a digit as in "A1B", is put
    // in lower case.
    const Case cases[] = {
        {"NODE 12", "Node 12"},
        {"LOAD-CASE  SET", "Load-case  Set"},
        {"NODE 12 x", "NODE 12 x"},  // any lower-case letter: unchanged
        {"  A1B", "  A1b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        CAPWRD(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(RunHooks, StopThrowsTheStatusAndTheUndefinedMarkerIsFixed) {
    try {
        EXIRUN(3);
        FAIL() << "EXIRUN returned";
    } catch (const RunStop& stop) {
        EXPECT_EQ(stop.status, 3);
    }
    EXPECT_EQ(IUNDEF(), -2147483647);
    // The marker is one above the smallest int, so its bit pattern ends in 1.
    EXPECT_EQ(static_cast<unsigned>(IUNDEF()), 0x80000001u);
    int j = 0;
    ICOPY(42, j);
    EXPECT_EQ(j, 42);
    // This passes simply by returning without an exception.
    CHKHOK();
}
