/*
 * Exercises the paging of printed listings: a page length, three kinds of headings and a current
 * line number that all calls share. PRTINI sets the start values, INIUNI picks the output unit,
 * INIPAG and the heading calls set the layout, and CHGPAG and CHGLIN then write form feeds,
 * headings and blank lines while moving the line number on. WRSCR does the same for lines shown in
 * a window. Wrong arguments stop the run with a message.
 */
#include "support/print_pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/text.h"
#include "support/windows_startup.h"
#include "tests/support/run_frame_fixture.h"

namespace vantel {
namespace {

using Strings = std::vector<std::string>;

constexpr int kPrintUnit = 20;

class PrintPagesTest : public testing_support::RunFrameFixture {
protected:
    void SetUp() override {
        RunFrameFixture::SetUp();
        // Puts the paging state back to its start values, so that no case inherits headings or a
        // line number from the one before.
        PRTINI();
        UnitSpec spec;
        spec.file = path("print.lis");
        spec.status = UnitStatus::Replace;
        ASSERT_EQ(open_unit(kPrintUnit, spec), 0);
        INIUNI(kPrintUnit);
    }

    // The records written to the print file so far.
    Strings printed() {
        // Records may still be held in a buffer, and the file is read back by name, so they are
        // written out first.
        flush_unit(kPrintUnit);
        return lines_of("print.lis");
    }

    // The layout of the listing in the page-change case: 60 lines a page, a
    // main heading of 2 lines and a table heading of 3.
    static void listing_layout() {
        INIPAG(60, 132, 1, 1);
        const Strings main{"LISTING OF NODES", "SUPERELEMENT 1"};
        MAIHDG(main, 2, 1);
        const Strings table{"  NODE        X           Y           Z", "", " ------"};
        TABHDG(table, 3);
    }

    // Starts the print window so that WRSCR and CHGSCR have somewhere to write.
    static void open_print_window() {
        ASSERT_EQ(wistart(program_instance(), "VANTEL", "/INTERFACE=PICK", 0), 0);
    }
    static Strings window_lines() {
        std::istringstream text(GetAllText(print_window()->edit));
        Strings lines;
        for (std::string line; std::getline(text, line);) {
            // The text of the edit control ends its lines with CR LF; getline removes only the LF.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(PrintPagesTest, StartValues) {
    EXPECT_EQ(PAGLEN(), 60);
    // The line number starts far beyond the page length of 60, so by the rule for blocks that do
    // not fit, the first one asks for a new page.
    EXPECT_EQ(CURLIN(), 100000);
    const PrintLayout layout = print_layout();
    EXPECT_EQ(layout.unit, kPrintUnit);
    EXPECT_EQ(layout.line_width, 132);
    EXPECT_EQ(layout.line_feeds, 1);
    EXPECT_EQ(layout.clear_flag, 1);
}

TEST_F(PrintPagesTest, BlockThatNoLongerFitsStartsANewPageWithItsHeadings) {
    listing_layout();
    CHGPAG(0);
    // Two main heading lines and three table heading lines are on the page; the form feed is not
    // counted.
    EXPECT_EQ(CURLIN(), 5);
    CHGLIN(49);
    ASSERT_EQ(CURLIN(), 54);
    const std::size_t before = printed().size();

    CHGPAG(5);  // 54 + 5 lines still fit a page of 60
    EXPECT_EQ(printed().size(), before);
    EXPECT_EQ(CURLIN(), 54);

    CHGLIN(1);
    ASSERT_EQ(CURLIN(), 55);
    CHGPAG(5);  // 55 + 5 does not
    EXPECT_EQ(CURLIN(), 5);

    const Strings lines = printed();
    // One blank line from CHGLIN(1), then six records for the new page: the form feed and five
    // heading lines.
    ASSERT_EQ(lines.size(), before + 1 + 6);
    const std::string date_time = "DATE: 18-JAN-2011 TIME: 10:20:30   ";
    // Each heading record is 132 characters long. In the first, a leading blank, 35 for date and
    // time, 85 for the text, 5 for PAGE: and 6 for the number add up to that; the second leaves
    // the 35 blank so that its text lines up.
    const Strings expected{
        "\f",
        " " + date_time + padded("LISTING OF NODES", 85) + "PAGE:" + "     2",
        " " + padded("", 35) + padded("SUPERELEMENT 1", 131 - 35),
        " " + padded("  NODE        X           Y           Z", 131),
        " " + padded("", 131),
        " " + padded(" ------", 131),
    };
    EXPECT_EQ(Strings(lines.end() - 6, lines.end()), expected);
    // The first page was page 1, with the same heading lines.
    EXPECT_EQ(lines[0], "\f");
    // The page number starts at index 126, which is 1 + 35 + 85 + 5.
    EXPECT_EQ(lines[1].substr(126), "     1");
}

TEST_F(PrintPagesTest, PageChangeZeroAlwaysStartsAPage) {
    CHGPAG(0);
    CHGPAG(0);
    EXPECT_EQ(printed(), (Strings{"\f", "\f"}));
    // Without headings a new page consists of the form feed alone, and the line number is 0.
    EXPECT_EQ(CURLIN(), 0);
}

TEST_F(PrintPagesTest, PageSizeAndFormFeedFromTheCommandLine) {
    struct Case {
        const char* arguments;
        int page_length;
        const char* form_feed;
    };
    // A page size of zero or less becomes 100000, which in practice means no page breaks. Only
    // FORTRAN, in either case, changes the page mark to "1"; an unknown value keeps the form feed.
    const Case cases[] = {
        {"/PRINT-PAGESIZE=0", 100000, "\f"},
        {"/PRINT-PAGESIZE=-5", 100000, "\f"},
        {"/PRINT-PAGESIZE=45 /PRINT-FORMFEED=fortran", 45, "1"},
        {"/PRINT-FORMFEED=ASCII", 60, "\f"},
        {"/PRINT-FORMFEED=OTHER", 60, "\f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ResetArgs();
        ParseArgString(std::string_view(c.arguments));
        // The start-up calls are repeated after each parse, so that the page length and page mark
        // follow the options of this round.
        PRTINI();
        INIUNI(kPrintUnit);
        EXPECT_EQ(PAGLEN(), c.page_length);
        ASSERT_EQ(open_unit(kPrintUnit, UnitSpec{path("ff.lis"), UnitStatus::Replace}), 0);
        CHGPAG(0);
        // Closed before reading so that the record is in the file, and so that the next round can
        // open the same unit again.
        ASSERT_EQ(close_unit(kPrintUnit), 0);
        EXPECT_EQ(lines_of("ff.lis"), Strings{c.form_feed});
    }
}

TEST_F(PrintPagesTest, WrongCallsStopWithTheMisuseText) {
    const Strings six(6, "LINE");
    const Strings one{std::string(83, 'X')};
    struct Case {
        const char* text;
        std::function<void()> call;
    };
    // Main and sub headings hold at most five lines and a table heading 15, and a negative count
    // is refused as well. The longest lines are 82, 78 and 132 characters, so the texts here are
    // one too long. The number of line feeds must be at least 1 and below the page length, and
    // unit numbers 0 and 100 are refused.
    const std::vector<Case> cases{
        {"TOO MANY LINES IN MAIN HEADING", [&] { MAIHDG(six, 6, 0); }},
        {"TOO MANY LINES IN SUB HEADING", [&] { SUBHDG(six, 6, 0); }},
        {"TOO MANY LINES IN TABLE HEADING", [&] { TABHDG(Strings(16, "T"), 16); }},
        {"TOO MANY LINES IN MAIN HEADING", [&] { MAIHDG(six, -1, 0); }},
        {"TOO MANY LINES IN TABLE HEADING", [&] { TABHDG(six, 7); }},  // more lines asked than given
        {"MAIN HEADING LINE TOO LONG", [&] { MAIHDG(one, 1, 0); }},
        {"SUB HEADING LINE IS TOO LONG", [&] { SUBHDG(Strings{std::string(79, 'X')}, 1, 0); }},
        {"TABLE HEADING LINE TOO LONG", [&] { TABHDG(Strings{std::string(133, 'X')}, 1); }},
        {"TOO MANY CHARACTERS PER LINE", [] { INIPAG(60, 133, 1, 1); }},
        {"IMPERMISSIBLE NO. OF LINFEEDS", [] { INIPAG(60, 132, 0, 1); }},
        {"IMPERMISSIBLE NO. OF LINFEEDS", [] { INIPAG(60, 132, 60, 1); }},
        {"PAGE SIZE LESS THAN HEADING SIZE", [] { INIPAG(0, 132, 1, 1); }},
        {"IMPERMISSIBLE FORTRAN UNIT NO.", [] { INIUNI(0); }},
        {"IMPERMISSIBLE FORTRAN UNIT NO.", [] { INIUNI(100); }},
        {"LINE NUMBER EXCEEDS NLPAGE", [] { CHGLIN(-61); }},
        {"LINE NUMBER WITHIN HEADING", [] { CHGLIN(-2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PRTINI();
        INIUNI(kPrintUnit);
        MAIHDG(Strings{"HEADING"}, 1, 1);
        TABHDG(Strings{"T1", "T2"}, 2);
        const std::size_t before = captured_console_lines().size();
        EXPECT_EQ(stop_status(c.call), 1);
        // The console capture keeps growing over the rounds, so only the lines added by this call
        // are compared.
        const Strings out(captured_console_lines().begin() + static_cast<std::ptrdiff_t>(before),
                          captured_console_lines().end());
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0], " ***** ILLEGAL USE OF \"LORPEX\" MODULE *****");
        // Compares only the beginning of the line, since more may follow the message text.
        EXPECT_EQ(out[2].rfind("      " + std::string(c.text), 0), 0u) << out[2];
        CLRWDF();
    }
}

// 5 + 5 + 15 lines are all the headings can take; with the form feed that makes 26 records but a
// line number of 25.
TEST_F(PrintPagesTest, HeadingsUpToTheirMaximumAreAccepted) {
    INIPAG(60, 132, 1, 1);
    MAIHDG(Strings(5, std::string(82, 'M')), 5, 1);
    SUBHDG(Strings(5, std::string(78, 'S')), 5, 1);
    TABHDG(Strings(15, std::string(132, 'T')), 15);
    CHGPAG(0);
    EXPECT_EQ(CURLIN(), 25);
    EXPECT_EQ(printed().size(), 26u);
    // A page must hold the 25 heading lines and at least one line more.
    INIPAG(27, 132, 1, 1);
    EXPECT_EQ(stop_status([] { INIPAG(25, 132, 1, 1); }), 1);
}

TEST_F(PrintPagesTest, SubHeadingCarriesTheSubPageNumber) {
    INIPAG(60, 132, 1, 1);
    SUBHDG(Strings{"GROUP A", "LOAD CASE 1"}, 2, 0);
    CHGPAG(0);
    CHGPAG(0);
    // The last argument 1 starts the sub page number again, so the third page shows 1; with 0 it
    // counted 1 and 2 over the first two pages.
    SUBHDG(Strings{"GROUP B", "LOAD CASE 2"}, 2, 1);
    CHGPAG(0);
    const Strings lines = printed();
    ASSERT_EQ(lines.size(), 9u);
    // 36 + 81 columns and the nine of SUB PAGE: end at 126, which puts the number in the same
    // columns as the page number of a main heading.
    const std::string second_line = " " + padded("", 35) + padded("LOAD CASE 1", 117 - 36) + "SUB PAGE:";
    EXPECT_EQ(lines[2], second_line + "     1");
    EXPECT_EQ(lines[5], second_line + "     2");
    EXPECT_EQ(lines[8], " " + padded("", 35) + padded("LOAD CASE 2", 117 - 36) + "SUB PAGE:     1");
    EXPECT_EQ(lines[7], " " + padded(padded("", 35) + "GROUP B", 131));
}

TEST_F(PrintPagesTest, MoveToALineOfThePage) {
    INIPAG(60, 132, 1, 1);
    TABHDG(Strings{"A", "B", "C"}, 3);
    CHGPAG(0);
    CHGLIN(1);
    ASSERT_EQ(CURLIN(), 4);
    std::size_t before = printed().size();
    // A negative argument is a target line instead of a count of blank lines.
    CHGLIN(-10);  // five blank lines, so that the next line written is line 10
    EXPECT_EQ(CURLIN(), 9);
    EXPECT_EQ(printed().size(), before + 5);

    CHGLIN(3);
    ASSERT_EQ(CURLIN(), 12);
    before = printed().size();
    CHGLIN(-10);  // past line 10: a new page first
    EXPECT_EQ(CURLIN(), 9);
    const Strings lines = printed();
    ASSERT_EQ(lines.size(), before + 1 + 3 + 6);
    EXPECT_EQ(lines[before], "\f");
    EXPECT_EQ(lines.back(), " ");
}

TEST_F(PrintPagesTest, BlankLinesChangeThePageWhenItIsFull) {
    INIPAG(4, 132, 1, 1);
    TABHDG(Strings{"HEAD"}, 1);
    CHGPAG(0);
    // Three blank lines fill the page of four after its heading; the fourth goes below the
    // repeated heading, which leaves the line number at 2.
    CHGLIN(4);
    const Strings expected{"\f", " " + padded("HEAD", 131), " ", " ", " ", "\f", " " + padded("HEAD", 131), " "};
    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(CURLIN(), 2);
}

TEST_F(PrintPagesTest, EightyColumnPageKeepsItsHeadingText) {
    INIPAG(60, 79, 1, 1);
    MAIHDG(Strings{"NODES"}, 1, 1);
    CHGPAG(0);
    const Strings lines = printed();
    ASSERT_EQ(lines.size(), 2u);
    // On the narrow page date and time are left out and the text starts after 18 blanks. That
    // leaves 67 - 18 = 49 columns before PAGE:, and a heading of exactly 49 characters is already
    // refused.
    EXPECT_EQ(lines[1], " " + padded(padded("", 18) + "NODES", 67) + "PAGE:     1 ");
    EXPECT_EQ(stop_status([] { MAIHDG(Strings{std::string(49, 'X')}, 1, 0); }), 1);
}

TEST_F(PrintPagesTest, WindowLineLongerThanTheWidthIsAnnouncedAndCut) {
    open_print_window();
    INIPAG(60, 20, 1, 1);
    TABHDG(Strings{"TABLE"}, 1);
    // 40 characters for a width of 20: the first 20 are shown below a warning line.
    std::string text = padded("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 40);
    WRSCR(text);
    EXPECT_EQ(window_lines(), (Strings{"TABLE", "** Print WARNING: Next line truncated", "ABCDEFGHIJKLMNOPQRST"}));
    // The clear flag is 1, so WRSCR blanks the caller's text once it is written, and the text
    // keeps its length.
    EXPECT_EQ(text, std::string(40, ' '));
    EXPECT_EQ(CURLIN(), 7);
}

TEST_F(PrintPagesTest, WindowPagesRepeatOnlyTheTableHeading) {
    open_print_window();
    INIPAG(4, 132, 2, 0);
    MAIHDG(Strings{"MAIN"}, 1, 1);
    TABHDG(Strings{"TABLE"}, 1);
    std::string first = "ONE";
    WRSCR(first);
    std::string second = "TWO";
    WRSCR(second);
    EXPECT_EQ(first, "ONE");  // the clear flag is off
    // Two line feeds per line put an empty line after each text, and the main heading is not shown
    // in the window.
    EXPECT_EQ(window_lines(), (Strings{"TABLE", "ONE", "", "TWO", ""}));
    // 1 + 2 + 2 = 5 is past the page length of 4, so the third line starts with the table heading
    // again and ends at 1 + 2 = 3.
    EXPECT_EQ(CURLIN(), 5);
    std::string third = "THREE";
    WRSCR(third);
    EXPECT_EQ(window_lines().back(), "");
    EXPECT_EQ(window_lines()[5], "TABLE");
    EXPECT_EQ(CURLIN(), 3);
}

}  // namespace
}  // namespace vantel
