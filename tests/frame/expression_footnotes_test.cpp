// Tests of the expression footnotes: the footnote mark in a row's column,
// one footnote for an expression used in several rows, footnote lines with
// their continuation, the full list and the narrow line, and the surface
// table's thickness column.
#include "frame/expression_footnotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/geometry_listings.h"
#include "display/listing_fixture.h"
#include "display/listing_frame.h"
#include "frame/expression_fixture.h"
#include "frame/expression_input.h"
#include "support/print_pages.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

// Checks how a listing row stands in for a stored expression and how the footnotes behind it are
// printed. Texts go through INPEXP to become stored records; PRTROW then fills a row's columns
// with a number or a footnote mark and registers the expression, and PRTEXL writes the registered
// footnotes and empties the list. The caller's room and full flag carry the page state from row to
// row, so rows must be registered before the footnotes are asked for.
class ExpressionFootnotes : public testing_support::ExpressionFixture<testing_support::ListingFixture> {
protected:
    void SetUp() override {
        ExpressionFixture::SetUp();
        point("PA", 0, 0, 0);
        point("PB", 2, 0, 0);
        SETPRF();
        INIPRI(0);
        CHGPAG(0);
    }
    void TearDown() override {
        SETPRF();
        ExpressionFixture::TearDown();
    }
    // A stored expression read from TEXT.
    int expression(const std::string& text) {
        input({text});
        int end = 0, record = NONE();
        float value = 1.0F;
        INPEXP(end, value, record, 0, -363, 1, "", 0);
        EXPECT_EQ(CMDABT(), 0);
        // A plain number stores no record and would give NONE here, so TEXT must be a real formula
        // or a variation function.
        EXPECT_NE(record, NONE()) << text;
        return record;
    }
    // The footnote lines PRTEXL writes to the print file with columns 1..LAST.
    Lines footnote_lines(int last = kListingWidth) {
        // The print file keeps growing during a test; the length taken here separates PRTEXL's
        // lines from those already there.
        const std::size_t from = printed().size();
        std::string line = ListingTable::blank_line();
        int abort = -1;
        PRTEXL(0, line, 1, last, abort);
        EXPECT_EQ(abort, 0);
        const Lines all = printed();
        Lines out;
        // The first character stands before column 1 and is dropped. Leading blanks stay, so the
        // expected texts begin with the blank in front of the slash.
        for (std::size_t k = from; k < all.size(); ++k) out.push_back(std::string(trimmed(all[k].substr(1))));
        return out;
    }
};

TEST_F(ExpressionFootnotes, RowColumnsShowTheNumberBetweenSlashes) {
    const int e = expression("( 1 + 2 )");
    int room = PAGLEN() - 1, full = -1;
    std::string line(40, '#');
    // Columns count from 1 with both ends included: 20..31 are the 12 characters from index 19.
    PRTROW(line, 20, 31, "F", 2, 0.0F, e, 79, room, full);
    EXPECT_EQ(full, 0);
    EXPECT_EQ(line.substr(19, 12), "   /  1/    ");
    std::string narrow(10, '#');
    // The five columns 2..6 are too few for the mark and get asterisks padded with blanks; the #
    // signs around them show that nothing outside the columns is written.
    PRTROW(narrow, 2, 6, "F", 2, 0.0F, e, 79, room, full);
    EXPECT_EQ(narrow, "#***  ####");
    std::string plain(12, ' ');
    PRTROW(plain, 1, 12, "F", 3, 2.5F, NONE(), 79, room, full);
    EXPECT_EQ(plain, "       2.500");
}

TEST_F(ExpressionFootnotes, OneExpressionInThreeRowsIsOneFootnote) {
    const int e = expression("( 1.5 + 2 )");
    const int other = expression("( 3 * 4 )");
    int room = PAGLEN() - 1, full = 0;
    std::vector<std::string> marks;
    for (const int rec : {e, e, other, e}) {
        std::string line(11, ' ');
        PRTROW(line, 1, 11, "E", 4, 0.0F, rec, 79, room, full);
        marks.push_back(line);
    }
    EXPECT_EQ(marks, (Lines{"   /  1/   ", "   /  1/   ", "   /  2/   ", "   /  1/   "}));
    // Four rows were filled but only two different expressions registered, so the room falls by
    // two lines, not four.
    EXPECT_EQ(room, PAGLEN() - 1 - 2);
    EXPECT_EQ(footnote_lines(), (Lines{" /  1/    ( 1.5 + 2. )", " /  2/    ( 3. * 4. )"}));
    EXPECT_TRUE(footnote_lines().empty());  // the list was reset
}

TEST_F(ExpressionFootnotes, LongTextContinuesTenColumnsIn) {
    const int e = expression("( 1.5 + LINEAR-2POINTS-VARYING PA 10 PB 20 * 3 )");
    int lines = 0;
    // Columns 11 to 30 give 20 characters a line. "( 1.5 + LIN-2P-V PA " fills exactly 20, so
    // "10." starts the second line.
    EXPNLN(e, 11, 30, lines);
    EXPECT_EQ(lines, 2);
    int room = PAGLEN() - 1, full = 0;
    std::string line(11, ' ');
    PRTROW(line, 1, 11, "E", 4, 0.0F, e, 30, room, full);
    const Lines out = footnote_lines(30);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], " /  1/    ( 1.5 + LIN-2P-V PA");
    EXPECT_EQ(out[1], std::string(10, ' ') + "10. PB 20. * 3. )");
    EXPECT_EQ(printed().back(), " " + std::string(10, ' ') + "10. PB 20. * 3. )" + std::string(52, ' '));
}

TEST_F(ExpressionFootnotes, RowsThatDoNotFitAreRefused) {
    const int e = expression("( 1 + 2 )");
    std::string line(11, ' ');
    int full = 0;
    // One line beyond the current one is too little even for a row without a footnote; the row
    // must come back untouched.
    int room = CURLIN() + 1;
    PRTROW(line, 1, 11, "E", 4, 0.0F, NONE(), 79, room, full);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(line, std::string(11, ' '));
    // The footnote's own line would leave too little room: not registered.
    room = CURLIN() + 2;
    PRTROW(line, 1, 11, "E", 4, 0.0F, e, 79, room, full);
    EXPECT_EQ(full, 1);
    // The new footnote's line is taken off the room before the fit is judged: two lines become
    // one, which the first case showed to be too few. The room stays reduced although the row is
    // refused.
    EXPECT_EQ(room, CURLIN() + 1);
    EXPECT_TRUE(footnote_lines().empty());
}

TEST_F(ExpressionFootnotes, AHundredthExpressionMakesTheRowWaitForANewPage) {
    // Far more room than a page has, so that only the number of footnotes can make a row fail.
    int room = 100000, full = 0;
    std::string line(11, ' ');
    for (int k = 1; k <= 99; ++k) {
        PRTROW(line, 1, 11, "E", 4, 0.0F, expression("( " + std::to_string(k) + " + 1 )"), 79, room, full);
        ASSERT_EQ(full, 0) << k;
    }
    EXPECT_EQ(line, "   / 99/   ");
    PRTROW(line, 1, 11, "E", 4, 0.0F, expression("( 100 + 1 )"), 79, room, full);
    EXPECT_EQ(full, 1);
    // The 99 footnotes, over two pages.
    Lines out;
    // The list runs over a page change, so lines that do not start with a footnote mark are left
    // out before counting.
    for (const std::string& l : footnote_lines()) {
        if (l.rfind(" /", 0) == 0) out.push_back(l);
    }
    ASSERT_EQ(out.size(), 99u);
    EXPECT_EQ(out.back(), " / 99/    ( 99. + 1. )");
}

TEST_F(ExpressionFootnotes, NarrowLineSaysSoAndEnds) {
    int room = PAGLEN() - 1, full = 0;
    std::string line(11, ' ');
    PRTROW(line, 1, 11, "E", 4, 0.0F, expression("( 1 + 2 )"), 79, room, full);
    // Columns 1..19 leave nine for text after the ten the mark takes. One message replaces the
    // footnote, and the abort flag is still 0.
    EXPECT_EQ(footnote_lines(19), (Lines{"ERROR LINELENGTH"}));
}

TEST_F(ExpressionFootnotes, SurfaceThicknessShowsItsFootnoteUnderTheTable) {
    const int e = expression("( 1.5 + 2 )");
    std::vector<int> items;
    for (const std::string name : {"S1", "S2"}) {
        const int s = make_surface({make_line(named(120, name + "A"), named(120, name + "B"))});
        name_item(140, s, name);
        set_word(140, s, 3, 24);
        set_real(140, s, 25, 0.25F);
        // Both surfaces hold the thickness 0.25 and differ in this word alone, so S1 must show the
        // mark in place of its number while S2 prints it.
        set_word(140, s, 15, name == "S1" ? e : NONE());
        items.push_back(s);
    }
    PRISUR(0, 60, "E", 3, 0, set_of(140, items));
    const Lines all = printed();
    ASSERT_GE(all.size(), 3u);
    // The last three lines are the two surface rows and the footnote. They keep their leading
    // character, hence the offsets one higher and the extra blank before the slash.
    const Lines tail(all.end() - 3, all.end());
    EXPECT_EQ(tail[0].substr(1, 8), "S1      ");
    EXPECT_EQ(tail[0].substr(65, 11), "   /  1/   ");
    EXPECT_EQ(tail[1].substr(65, 11), "  2.500E-01");
    EXPECT_EQ(std::string(trimmed(tail[2])), "  /  1/    ( 1.5 + 2. )");
}

}  // namespace
}  // namespace vantel
