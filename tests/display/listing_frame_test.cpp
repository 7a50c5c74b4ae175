/*
 * Checks how listings are divided into pages and written, by reading back the print window, the
 * print file, the prompts and the run log. INIPRI(1) sends the print to the screen and INIPRI(0)
 * to the file, and it comes before the rows or lines of a test. Screen rows go through
 * ListingTable, which asks CONTINUE or END when a page is full, so the answer is queued with
 * input() beforehand. File lines go through CHGPAG and WRLINE without a question, and CURLIN tells
 * how far the page is filled.
 */
#include "display/listing_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/geometry_listings.h"
#include "display/listing_fixture.h"
#include "support/print_pages.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class ListingFrameTest : public testing_support::ListingFixture {
protected:
    // A screen table of COUNT one-line rows "ROW n" under six heading lines;
    // the number of rows written.
    int screen_rows(int count) {
        INIPRI(1);
        const Lines heads{"", "", "", "  HEAD4", "  HEAD5", "  -----"};
        ListingTable table(1, "ROWS", 4, 25, heads);
        int written = 0;
        for (int i = 1; i <= count; ++i) {
            std::string line = ListingTable::blank_line();
            put_text(line, 1, "ROW " + std::to_string(i));
            // A false return means that the question before this row was answered with END. The
            // row is not written and not counted, but finish() still runs.
            if (!table.row(line)) break;
            ++written;
        }
        table.finish();
        return written;
    }
    int questions() const {
        int n = 0;
        for (const std::string& line : prompts()) {
            // Counts each occurrence of the text and not each prompt line, as one line may hold it
            // more than once.
            for (std::size_t at = line.find("CONTINUE or END"); at != std::string::npos;
                 at = line.find("CONTINUE or END", at + 1))
                ++n;
        }
        return n;
    }
};

TEST_F(ListingFrameTest, ScreenPageAsksBeforeTheRowThatWouldReachLine23) {
    input({"END"});
    EXPECT_EQ(screen_rows(30), 16);  // six heading lines, rows on lines 7 to 22
    EXPECT_EQ(questions(), 1);
    const Lines shown = window_lines();
    EXPECT_EQ(shown.size(), 22u);
    EXPECT_EQ(shown.back(), "ROW 16");
}

TEST_F(ListingFrameTest, ContinueRepeatsTheColumnHeadings) {
    input({"CONTINUE"});
    EXPECT_EQ(screen_rows(30), 30);
    EXPECT_EQ(questions(), 1);
    const Lines shown = window_lines();
    // The first page has 6 heading lines and 16 rows, 22 in all. The second repeats the 6 headings
    // and holds the other 30 - 16 = 14 rows; these 20 lines stay under the limit, so there is no
    // second question.
    ASSERT_EQ(shown.size(), 22u + 6u + 14u);
    EXPECT_EQ(shown[22 + 3], "  HEAD4");
    EXPECT_EQ(shown[22 + 5], "  -----");
    EXPECT_EQ(shown[22 + 6], "ROW 17");
}

TEST_F(ListingFrameTest, PagingCheckWithNoLinesAlwaysChangesPage) {
    input({"CONTINUE"});
    INIPRI(1);
    // Starts at a value other than 0, so that the 0 expected after CONTINUE must have been set by
    // PRPAGE.
    int iend = 7;
    PRPAGE(1, 0, iend);
    EXPECT_EQ(iend, 0);
    EXPECT_EQ(questions(), 1);
    INIPRI(0);
    CHGPAG(0);
    const int before = static_cast<int>(printed().size());
    PRPAGE(0, 0, iend);
    EXPECT_GT(static_cast<int>(printed().size()), before);  // a new page with its heading
    EXPECT_EQ(CURLIN(), 1);
}

TEST_F(ListingFrameTest, FileLineTooLongIsWarnedAndCut) {
    INIPRI(0);
    CHGPAG(0);
    std::string line(140, 'A');
    // The B is character 131, the last one kept, and the C is character 132, the first one cut. A
    // limit wrong by one would show in the last record.
    line[130] = 'B';
    line[131] = 'C';
    WRLINE(line);
    const Lines out = printed();
    ASSERT_GE(out.size(), 6u);
    // The warning takes five records and the cut line one. All six count as lines of the page,
    // which is why CURLIN goes from 1 to 7.
    const Lines tail(out.end() - 6, out.end());
    EXPECT_EQ(tail[0], "");
    EXPECT_EQ(tail[2], "");
    EXPECT_EQ(tail[3], "  ***WARNING*** FROM PRINT MODULE. ");
    EXPECT_EQ(tail[4], " NEXT LINE HAS  140 CHARACTERS - TRUNCATED TO 131");
    EXPECT_EQ(tail[5], " " + std::string(130, 'A') + "B");
    EXPECT_EQ(CURLIN(), 1 + 6);
}

TEST_F(ListingFrameTest, FileStartBuildsTheMainHeading) {
    INIPRI(0);
    std::string line = ListingTable::blank_line();
    put_text(line, 1, "FIRST");
    CHGPAG(0);
    WRLINE(line);
    const Lines out = printed();
    ASSERT_EQ(out.size(), 3u);  // form feed, heading, the line
    const std::size_t at = out[1].find("ORBIK:VANTEL - ");
    ASSERT_NE(at, std::string::npos);
    // The heading is found by its text, and the offsets below count from there. The date field
    // begins at 70 and is 11 wide, hence 81 characters.
    const std::string heading = out[1].substr(at, 81);
    EXPECT_EQ(heading.substr(15, 36), "FINITE ELEMENT MODEL PRE-PROCESSOR -");
    EXPECT_EQ(heading.substr(54, 6), "VANTEL");
    std::string version(7, ' '), date(11, ' ');
    GETC(25, version);
    GETC(26, date);
    EXPECT_EQ(heading.substr(61, 7), version);
    EXPECT_EQ(heading.substr(70, 11), date);
    // The record is 80 wide: the carriage-control blank, the 5 letters and 74 blanks that pad the
    // line.
    EXPECT_EQ(out[2], " FIRST" + std::string(74, ' '));
}

TEST_F(ListingFrameTest, EmptyTableIsReportedOnTheScreenOnly) {
    const int set = set_of(140, {});
    INIPRI(1);
    PRISUR(1, 24, "E", 5, 1, set);
    EXPECT_TRUE(log_holds("GEOMETRY ON SURFACE          TABLE IS EMPTY"));
    EXPECT_TRUE(window_lines().empty());

    // To the file an empty table leaves no trace: neither a heading in the print file nor a
    // message in the log.
    INIPRI(0);
    PRISUR(0, 60, "E", 5, 1, set);
    PRISUR(0, 60, "E", 5, 0, set);
    EXPECT_TRUE(printed().empty());
    EXPECT_FALSE(log_holds("PROPERTIES ON SURFACE"));
}

TEST_F(ListingFrameTest, PagingAlternativesAndMessages) {
    std::string prompt(24, ' ');
    std::vector<std::string> alternatives(2, std::string(40, ' '));
    int idefault = 0, n = 0;
    // The texts come back padded with blanks to the length the caller gave them, so the prompt is
    // compared at its full 24 characters.
    PRSNXA(-119, 2, idefault, prompt, alternatives, n);
    EXPECT_EQ(prompt, "CONTINUE OR END         ");
    EXPECT_EQ(alternatives[0].substr(0, 9), "CONTINUE ");
    EXPECT_EQ(alternatives[1].substr(0, 4), "END ");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(idefault, 1);
    EXPECT_EQ(testing_support::stop_status([&] { PRSNXA(-120, 2, idefault, prompt, alternatives, n); }), 1);
    EXPECT_TRUE(log_holds("NO ALTERNATIVE SET CORRESPONDING TO"));

    PRIMSG(-509);
    MSGTXT("ITPSH");
    MSGINT(9);
    MSGUSE(0);
    EXPECT_TRUE(log_holds("ILLEGAL VALUE OF ITPSH     =        9"));
}

}  // namespace
}  // namespace vantel
