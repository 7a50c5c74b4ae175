/*
 * These tests cover a pool of named text lines and the drawing of large block letters. TXTBUF is
 * driven by a command word: lines are appended under a name, and later fetched, printed to the log
 * unit or cleared by that name, with a blank name standing for all of them. The names share one
 * pool of 120 lines, so filling one leaves less for the others. BLKTXT draws a text across seven
 * lines and reports how many columns it used.
 */
#include "support/text_buffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text.h"
#include "tests/support/configuration_fixture.h"

namespace vantel {
namespace {

using Strings = std::vector<std::string>;

class TextBufferTest : public testing_support::ConfigurationFixture {
protected:
    int append(const std::string& name, Strings lines) {
        int nout = 0;
        int status = 99;
        TXTBUF("APPEND", name, lines, static_cast<int>(lines.size()), nout, status);
        return status;
    }
    // Fetches at most nin lines into fields of ten characters, so longer text would be cut.
    // Padding is trimmed off for easy comparison, and the lower-case command shows that case does
    // not matter.
    Strings get(const std::string& name, int nin, int& status) {
        Strings lines(static_cast<std::size_t>(nin), std::string(10, '?'));
        int nout = -1;
        TXTBUF("get", name, lines, nin, nout, status);
        // TXTBUF must have set nout by now: a leftover -1 would turn into a huge size and make
        // resize throw.
        lines.resize(static_cast<std::size_t>(nout));
        for (std::string& line : lines) line = std::string(trimmed(line));
        return lines;
    }
    void clear(const std::string& name) {
        int nout = 0;
        int status = 0;
        Strings none;
        TXTBUF("CLEAR", name, none, 0, nout, status);
    }
};

TEST_F(TextBufferTest, AppendBeyondThePoolStoresWhatFitsAndReportsTheRest) {
    EXPECT_EQ(append("FILL", Strings(118, "filler")), 0);
    // 118 of the 120 places are taken, so "1" and "2" are stored and the other three are lost,
    // which -1 reports.
    EXPECT_EQ(append("LAST", {"1", "2", "3", "4", "5"}), -1);
    int status = 0;
    EXPECT_EQ(get("LAST", 10, status), (Strings{"1", "2"}));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(append("LAST", {"6"}), -1);
    // The total of 118 + 2 also shows that the refused "6" left nothing behind.
    EXPECT_EQ(get("", 200, status).size(), 120u);
}

TEST_F(TextBufferTest, GetAndClearWorkByNameInPoolOrder) {
    append("ONE", {"a1", "a2"});
    append("TWO", {"b1"});
    append("ONE", {"a3", "a4", "a5"});
    append("THREE", {"c1"});
    int status = 0;
    EXPECT_EQ(get("ONE", 3, status), (Strings{"a1", "a2", "a3"}));
    // Here -1 means that more lines exist under the name than the caller had room for; two of the
    // five were left over.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(get("ONE", 5, status), (Strings{"a1", "a2", "a3", "a4", "a5"}));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(get("NONE", 5, status), Strings{});

    clear("ONE");
    // Clearing removes lines from between others, and those that remain keep their order.
    EXPECT_EQ(get("", 10, status), (Strings{"b1", "c1"}));
    clear("");
    EXPECT_EQ(get("", 10, status), Strings{});
}

TEST_F(TextBufferTest, NamesAreCutToEightCharactersAndLinesTo132) {
    append("CONFIGURATION", {std::string(140, 'x')});
    // The field is wider than the stored line, so the cut to 132 is the pool's doing, and 18
    // blanks fill the rest.
    Strings lines(1, std::string(150, ' '));
    int nout = 0;
    int status = 0;
    TXTBUF("GET", "CONFIGUR", lines, 1, nout, status);
    ASSERT_EQ(nout, 1);
    EXPECT_EQ(lines[0], std::string(132, 'x') + std::string(18, ' '));
}

TEST_F(TextBufferTest, PrintWritesTheLinesTrimmedToTheLogUnit) {
    UnitSpec spec;
    spec.file = path("run.log");
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(6, spec), 0);
    // An empty line is printed as a single blank, not dropped.
    append("A", {"first   ", ""});
    append("B", {"other"});
    Strings none;
    int nout = 0;
    int status = 0;
    TXTBUF("PRINT", "A", none, 0, nout, status);
    LOGLIN(0, "log line");
    // A first argument of 1 keeps LOGLIN from writing, where 0 lets it write.
    LOGLIN(1, "not written");
    // The unit is closed before the file is read, so that everything written has reached it.
    close_unit(6);
    EXPECT_EQ(lines_of("run.log"), (Strings{"first", " ", "log line"}));
}

TEST(BlockLetters, WidthsGapsAndInk) {
    struct Case {
        std::string text;
        int columns;
    };
    const Case cases[] = {
        {"A1", 14},        // 7, a gap of 2, 5
        {"a-1", 14},       // lower case drawn, the hyphen skipped without a gap
        {"K.", 13},        // 6 + 2 + 5
        {"A B", 25},       // the blank is a glyph of its own
        {"A  ", 7},        // trailing blanks are not drawn
        {"--", 0},
        {"", 0},
        {"VANTEL", 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines(7, std::string(80, '?'));
        int ncol = -1;
        BLKTXT(c.text, '*', lines, ncol);
        EXPECT_EQ(ncol, c.columns);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.size(), 80u);
            // The lines start full of question marks, so this shows that all 80 columns are
            // rewritten, beyond the drawn glyphs as well.
            EXPECT_EQ(line.find_first_not_of("* "), std::string::npos);
            EXPECT_LE(trimmed(line).size(), static_cast<std::size_t>(c.columns));
        }
    }
}

TEST(BlockLetters, GlyphColumnsInkOnlyWithinTheirWidth) {
    std::vector<std::string> lines(7, std::string(20, ' '));
    int ncol = 0;
    BLKTXT("I1", '#', lines, ncol);
    ASSERT_EQ(ncol, 14);
    // Columns 8 and 9 are the gap between the glyphs.
    for (const std::string& line : lines) EXPECT_EQ(line.substr(7, 2), "  ");
    // The digit 1 inks its last row across its five columns.
    EXPECT_EQ(lines[6].substr(9, 5), "#####");
}

TEST(BlockLetters, StopsAtTheFirstGlyphThatDoesNotFit) {
    std::vector<std::string> lines(7, std::string(15, ' '));
    int ncol = 0;
    // A uses 7 of the 15 columns and the gap 2 more. The 6 left are too few for B, so drawing ends
    // there and the unused gap is not counted.
    BLKTXT("ABC", '*', lines, ncol);
    EXPECT_EQ(ncol, 7);
    std::vector<std::string> narrow(7, std::string(6, ' '));
    // Six columns cannot hold even the A, so nothing is drawn and the count is 0.
    BLKTXT("A", '*', narrow, ncol);
    EXPECT_EQ(ncol, 0);
    for (const std::string& line : narrow) EXPECT_EQ(line, std::string(6, ' '));
}

}  // namespace
}  // namespace vantel
