/*
 * Writes the program's opening page with BANNER and compares it with pages built here line by
 * line. The helper page opens unit 21 on a file, has the banner written to it, closes it and
 * returns the lines. The tests vary the HEADER option, the title, the notes, the machine identity
 * and the configuration, all of which must be set before the page is written. Line numbers in the
 * case tables and columns count from 1, while indices into the vectors of lines count from 0.
 */
#include "support/banner_page.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/text.h"
#include "support/text_buffers.h"
#include "tests/support/run_frame_fixture.h"

namespace vantel {
namespace {

using Strings = std::vector<std::string>;
using testing_support::columns;

// Its 42 characters matter to the expected frames: it fills columns 19 to 60 in the narrow frame
// and 44 to 85 in the wide one.
const std::string kTitle = "Interactive pre-processor for FEM analysis";
const std::string kOrganisation = "The ORBIK family of analysis programs";
const std::string kClosing = "Questions about this program go to your local ORBIK support office";

const std::array<std::string, 10> kNarrowArt{
    "  ******      *********     *********     **********    **      **",
    " ********     **********    **********    **********    **     **",
    "***    ***    **      **    **      **        **        **    **",
    "**      **    **      **    **     **         **        **   **",
    "**      **    **********    ********          **        *******",
    "**      **    *********     *********         **        *******",
    "**      **    **    **      **      **        **        **   **",
    "***    ***    **     **     **      **        **        **    **",
    " ********     **      **    **********    **********    **     **",
    "  ******      **      **    *********     **********    **      **",
};
// The same letters with one more blank between neighbours, so the first row is 70 characters long
// instead of 66.
const std::array<std::string, 10> kWideArt{
    "  ******       *********      *********      **********     **      **",
    " ********      **********     **********     **********     **     **",
    "***    ***     **      **     **      **         **         **    **",
    "**      **     **      **     **     **          **         **   **",
    "**      **     **********     ********           **         *******",
    "**      **     *********      *********          **         *******",
    "**      **     **    **       **      **         **         **   **",
    "***    ***     **     **      **      **         **         **    **",
    " ********      **      **     **********     **********     **     **",
    "  ******       **      **     *********      **********     **      **",
};

class BannerPageTest : public testing_support::RunFrameFixture {
protected:
    // The banner page for the option HEADER written to a unit of its own.
    Strings page(const std::string& header, const std::string& title = kTitle,
                 const std::string& notes = "") {
        UnitSpec spec;
        spec.file = path("banner.txt");
        spec.status = UnitStatus::Replace;
        EXPECT_EQ(open_unit(21, spec), 0);
        BANNER(21, padded("VANTEL", 10), padded(title, std::max<std::size_t>(title.size(), 100)),
               padded("7.1-07", 10), padded("", 10), padded(notes, std::max<std::size_t>(notes.size(), 50)),
               "18-JAN-2011", header);
        EXPECT_EQ(close_unit(21), 0);
        return lines_of("banner.txt");
    }

    // The index of the line holding "Program id" at column `c1`; 0 when none.
    static int program_id_line(const Strings& lines, std::size_t c1) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // find counts from 0 and columns from 1, hence C1 - 1. A line without the text gives
            // npos, which matches no column used here.
            if (lines[i].find("Program id   : 7.1-07") == c1 - 1) return static_cast<int>(i + 1);
        }
        return 0;
    }
};

TEST_F(BannerPageTest, ShortPageLineForLine) {
    Strings expected(34, " ");
    for (std::size_t r = 0; r < 10; ++r) expected[3 + r] = columns({{7, kNarrowArt[r]}});
    const std::string box_side = columns({{14, "*"}, {66, "*"}});
    // The frame runs from column 14 to 66, so its top is 66 - 14 + 1 = 53 stars.
    expected[15] = columns({{14, std::string(53, '*')}});
    expected[16] = box_side;
    expected[17] = columns({{14, "*"}, {34, "V A N T E L"}, {66, "*"}});
    expected[18] = box_side;
    expected[19] = columns({{14, "*"}, {19, kTitle}, {66, "*"}});
    expected[20] = box_side;
    expected[21] = expected[15];
    expected[23] = columns({{22, kOrganisation}});
    expected[25] = columns({{3, "Program id   : 7.1-07"}, {43, "Computer         : 8664"}});
    expected[26] = columns({{3, "Release date : 18-JAN-2011"}, {43, "Impl. update     :"}});
    expected[27] = columns({{3, "Access time  : 18-JAN-2011 10:20:30"}, {43, "Operating system : Linux 6.1 [12]"}});
    expected[28] = columns({{3, "User id      : engineer"}, {43, "CPU id           : 0000123456"}});
    expected[29] = columns({{43, "Installation     :  HOST1"}});
    expected[31] = columns({{3, kClosing}});
    EXPECT_EQ(page("SHORT"), expected);
}

TEST_F(BannerPageTest, WidePageLineForLine) {
    Strings expected(53, " ");
    expected[0] = "1";
    for (std::size_t r = 0; r < 10; ++r) expected[6 + r] = columns({{32, kWideArt[r]}});

    // The program name in block letters, centred on column 65.
    std::array<std::string, 7> letters;
    letters.fill(std::string(131, ' '));
    int n = 0;
    BLKTXT("VANTEL", '*', letters, n);
    // With N = 40, for example, the letters start at column 65 - 20 = 45 and the frame runs from
    // 45 - 7 = 38 to 45 + 40 + 7 = 92.
    const int s = 65 - n / 2;
    const int left = s - 7;
    const int right = s + n + 7;
    // The title ends at column 85. If the frame did not reach column 92, the letters alone would
    // no longer set its width and the edges computed above would be wrong.
    ASSERT_LE(44 + 42 + 6, right) << "the title would widen the frame";

    const std::string stars = std::string(static_cast<std::size_t>(right - left + 1), '*');
    for (std::size_t line : {20u, 21u, 36u, 37u}) expected[line - 1] = columns({{left, stars}});
    // These lines get the bare edges first; the seven letter rows and the title then replace eight
    // of them.
    for (std::size_t line = 22; line <= 35; ++line) expected[line - 1] = columns({{left, "**"}, {right - 1, "**"}});
    for (std::size_t r = 0; r < 7; ++r)
        expected[23 + r] = columns({{left, "**"}, {s, letters[r].substr(0, static_cast<std::size_t>(n))}, {right - 1, "**"}});
    expected[32] = columns({{left, "**"}, {44, kTitle}, {right - 1, "**"}});

    expected[39] = columns({{47, kOrganisation}});
    expected[43] = columns({{16, "Program id   : 7.1-07"}, {80, "Computer         : 8664"}});
    expected[44] = columns({{16, "Release date : 18-JAN-2011"}, {80, "Impl. update     :"}});
    expected[45] = columns({{16, "Access time  : 18-JAN-2011 10:20:30"}, {80, "Operating system : Linux 6.1 [12]"}});
    expected[46] = columns({{16, "User id      : engineer"}, {80, "CPU id           : 0000123456"}});
    expected[47] = columns({{80, "Installation     :  HOST1"}});
    expected[50] = columns({{16, kClosing}});
    EXPECT_EQ(page("WIDE"), expected);
    EXPECT_EQ(page("LONG"), expected);
}

TEST_F(BannerPageTest, OptionChoosesMarkLayoutAndPlaces) {
    struct Case {
        const char* header;
        bool batch;
        const char* first_line;
        int frame_top;  // 0: not checked
        int spelled_line;  // 0: no spelled family name
        int program_id;
        std::size_t c1;
    };
    // An unknown option such as FANCY follows the run mode: it is laid out like SHORT in an
    // ordinary run and like LONG in batch, as the last two rows show.
    const Case cases[] = {
        {"SHORT", false, " ", 16, 0, 26, 3},
        {"NARROW", false, "1", 20, 0, 34, 3},
        {"SHORT/SMALL", false, " ", 3, 5, 15, 3},
        {"NARROW/SMALL", false, "1", 3, 6, 23, 3},
        {"LONG", false, "1", 20, 0, 44, 16},
        {"FANCY", false, " ", 16, 0, 26, 3},
        {"FANCY", true, "1", 20, 0, 44, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + (c.batch ? " batch" : ""));
        // Clears a batch mode set by an earlier case, which would change what FANCY gives.
        reset_frame();
        if (c.batch) SetArg(std::string_view("BATCH"), "RUN-MODE");
        const Strings lines = page(c.header);
        ASSERT_GT(lines.size(), static_cast<std::size_t>(c.program_id + 4));
        EXPECT_EQ(lines[0], c.first_line);
        EXPECT_EQ(program_id_line(lines, c.c1), c.program_id);
        EXPECT_NE(lines[static_cast<std::size_t>(c.frame_top - 1)].find("*****"), std::string::npos);
        if (c.spelled_line > 0) {
            // The spelled name stands inside the frame, which the title widens to 14..66.
            EXPECT_EQ(lines[static_cast<std::size_t>(c.spelled_line - 1)],
                      columns({{14, "*"}, {33, "O  R  B  I  K"}, {66, "*"}}));
            // The third row of the large letters contains this pattern, so its absence shows that
            // the small page leaves them out.
            for (const std::string& line : lines) EXPECT_EQ(line.find("***    ***"), std::string::npos);
        }
    }
}

TEST_F(BannerPageTest, NoneWritesNothing) {
    // The unit is opened and closed all the same, so the file is there but holds no lines. A
    // trailing blank in the option makes no difference.
    EXPECT_TRUE(page("NONE").empty());
    EXPECT_TRUE(page("NONE ").empty());
}

TEST_F(BannerPageTest, SecondTitlePartMovesTheRestDown) {
    // Title parts are 80 characters long, so the padding puts the second text at the start of part
    // two. It is centred: its 24 characters start at 40 - 12 = 28 on the narrow pages and at 65 -
    // 12 = 53 on the wide one.
    const std::string title = padded(kTitle, 80) + "Second part of the title";
    struct Case {
        const char* header;
        int title2_line;
        int title2_column;
        int organisation_line;
        int program_id;
        std::size_t c1;
    };
    const Case cases[] = {
        {"SHORT", 24, 28, 26, 28, 3},
        {"NARROW", 30, 28, 33, 37, 3},
        {"WIDE", 40, 53, 42, 46, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const Strings lines = page(c.header, title);
        ASSERT_GT(lines.size(), static_cast<std::size_t>(c.program_id + 4));
        EXPECT_EQ(lines[static_cast<std::size_t>(c.title2_line - 1)],
                  columns({{c.title2_column, "Second part of the title"}}));
        EXPECT_NE(lines[static_cast<std::size_t>(c.organisation_line - 1)].find(kOrganisation), std::string::npos);
        EXPECT_EQ(program_id_line(lines, c.c1), c.program_id);
    }
}

TEST_F(BannerPageTest, ThirdTitlePartTakesTheClosingLine) {
    const std::string title = padded(kTitle, 80) + padded("Part two", 80) + "Part three";
    const Strings lines = page("SHORT", title);
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[33], columns({{3, "Part three"}}));
    for (const std::string& line : lines) EXPECT_EQ(line.find("Questions"), std::string::npos);
}

TEST_F(BannerPageTest, SpecialNotesInPiecesOfFifty) {
    const std::string notes = "Runs only with the 2011 element library";
    Strings lines = page("SHORT", kTitle, notes);
    // Three lines more than the plain page: the heading, one piece of notes and a blank line
    // before the closing text.
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[31], columns({{3, "Special notes for this program version :"}}));
    EXPECT_EQ(lines[32], columns({{6, notes}}));
    EXPECT_EQ(lines[34], columns({{3, kClosing}}));

    // With the form-feed mark the heading and the closing line move one line further.
    lines = page("NARROW", kTitle, notes);
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[40], columns({{3, "Special notes for this program version :"}}));
    EXPECT_EQ(lines[44], columns({{3, kClosing}}));

    // 70 characters give a full piece of 50 and a rest of 20, which costs one more line.
    const std::string long_notes = std::string(50, 'a') + std::string(20, 'b');
    lines = page("SHORT", kTitle, long_notes);
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[32], columns({{6, std::string(50, 'a')}}));
    EXPECT_EQ(lines[33], columns({{6, std::string(20, 'b')}}));
    EXPECT_EQ(lines[35], columns({{3, kClosing}}));
}

TEST_F(BannerPageTest, NarrowPageCutsTheRightColumnAt79) {
    override_machine_identity(MachineIdentity{"HOST1", "engineer", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "Linux 6.1 [12]", 123456});
    const Strings lines = page("SHORT");
    ASSERT_GT(lines.size(), 26u);
    EXPECT_EQ(lines[25], columns({{3, "Program id   : 7.1-07"}, {43, "Computer         : ABCDEFGHIJKLMNOPQR"}}));
    // The value starts at column 43 + 19 = 62, which leaves 79 - 62 + 1 = 18 places: A to R.
    EXPECT_EQ(lines[25].size(), 79u);
}

TEST_F(BannerPageTest, BlankUserLeavesAGapAndNegativeHostHasASign) {
    override_machine_identity(MachineIdentity{"HOST1", "", "8664", "Linux 6.1 [12]", -123});
    const Strings lines = page("SHORT");
    ASSERT_GT(lines.size(), 30u);
    // The sign takes one of the ten places, so -123 has six leading zeros. Without a user name the
    // left half stays blank, but the line is not dropped.
    EXPECT_EQ(lines[28], columns({{43, "CPU id           : -000000123"}}));
    EXPECT_EQ(lines[29], columns({{43, "Installation     :  HOST1"}}));
}

TEST_F(BannerPageTest, LetterCaseUpperAndLocalAddresses) {
    configure("  LETTER-CASE UPPER\n  LOCAL-ADDRESSES Oslo Bergen\n");
    const Strings lines = page("SHORT");
    // Each word of LOCAL-ADDRESSES takes a line of its own after the closing text, so the 34 lines
    // grow to 36.
    ASSERT_EQ(lines.size(), 36u);
    for (const std::string& line : lines) EXPECT_EQ(line, upper(line));
    EXPECT_EQ(lines[25].substr(0, 23), "  PROGRAM ID   : 7.1-07");
    EXPECT_EQ(lines[31], columns({{3, upper(kClosing)}}));
    EXPECT_EQ(lines[32], columns({{6, "OSLO"}}));
    EXPECT_EQ(lines[33], columns({{6, "BERGEN"}}));
}

TEST_F(BannerPageTest, OnTheLogUnitThePageGoesToTheRunLog) {
    const Strings own_unit = page("SHORT");
    BANNER(6, "VANTEL", kTitle, "7.1-07", "", "", "18-JAN-2011", "SHORT");
    // The unit stays open here, so buffered lines have to be written out before the file is read.
    flush_unit(6);
    EXPECT_EQ(lines_of("run.log"), own_unit);
}

}  // namespace
}  // namespace vantel
