// Tests of SET GRAPHICS, run on its answers as the SET command runs it. Each
// sub-command drops the rest of its line, so every one stands on a line of
// its own, as a user types them.
#include "frame/set_graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "display/drawing/element_outlines.h"
#include "frame/names_fixture.h"
#include "frame/plot_options.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_types.h"
#include "picture/colour/colour_scale.h"
#include "picture/core/picture_core.h"
#include "picture/picture_options.h"

namespace vantel {
namespace {

// The settings, picture options, display state and colour scale these tests change outlive a
// single test, so the fixture puts them back on both sides of each one. A test may therefore count
// on start values it does not set itself, such as label switches that are off.
class SetGraphics : public testing_support::NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        reset_picture_options();
        PLTOPT();
        BSPDEF();
    }
    // The resets run before the base class is taken down, the reverse of SetUp. The display state
    // and the colour scale are put back only here, so a test that changes them relies on this step
    // to keep the next one independent.
    void TearDown() override {
        put_display_state(start_display_state());
        reset_picture_options();
        reset_colour_scale();
        BSPDEF();
        SETDEF();
        NamesFixture::TearDown();
    }

    // SET GRAPHICS on LINES; a last END is added to leave its menu.
    void run(std::vector<std::string> lines) {
        // The list is a copy, so the added END never reaches the caller's table of cases. An END
        // already in a case closes the sub-menu it opened, such as SIZE-SYMBOLS; this one closes
        // SET GRAPHICS itself.
        lines.push_back("END");
        input(lines);
        COMSGR();
    }

    // True when a line of the run log from position FROM on holds TEXT.
    bool reported_since(std::size_t from, const std::string& text) const {
        // FROM is the log length taken before a run. Without it, a message from an earlier case of
        // the same loop would count for the current one.
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k) {
            if (lines[k].find(text) != std::string::npos) return true;
        }
        return false;
    }

    static std::array<float, 3> eye_of(int view) {
        std::array<float, 3> eye{};
        GETVEY(view, eye);
        return eye;
    }
};

// The picture settings of the symbols of SIZE-SYMBOLS, by menu code 1 to 21.
constexpr std::array<int, 21> kSymbolSettings{9, 10, 11, 12, 13, 15, 7, 8, 1, 2, 3, 4, 18, 14, 17, 16, 21, 20, 19, 6, 22};

TEST_F(SetGraphics, FactorScalesTheFirstSeventeenSymbolsWithinOneToHundred) {
    // Sizes 0.4 to 80.4 by symbol: doubled, the smallest come up to 1 and the
    // largest stop at 100.
    for (std::size_t k = 0; k < kSymbolSettings.size(); ++k) PUTPRR(kSymbolSettings[k], 0.4f + 4.0f * static_cast<float>(k));
    // The inner END leaves SIZE-SYMBOLS. Factor 2 takes symbol 1 from 0.4 to 0.8, which is raised
    // to 1, symbol 13 from 48.4 to 96.8, and symbol 14 from 52.4 to 104.8, which is cut to 100.
    run({"SIZE-SYMBOLS FACTOR 2", "END"});
    for (std::size_t k = 0; k < kSymbolSettings.size(); ++k) {
        const float start = 0.4f + 4.0f * static_cast<float>(k);
        // Index 16 is the seventeenth symbol and the last one scaled. Symbol 18 starts at 68.4 and
        // must still read 68.4, neither doubled nor cut.
        const float expected = k < 17 ? std::min(std::max(2.0f * start, 1.0f), 100.0f) : start;
        EXPECT_FLOAT_EQ(GETPRR(kSymbolSettings[k]), expected) << "symbol " << k + 1;
    }
}

TEST_F(SetGraphics, SymbolSizesAreCheckedAndGeometryNamesSizeAllSevenNames) {
    struct Case {
        std::vector<std::string> lines;
        int setting;
        float size;
        bool refused;
    };
    // A refused case carries a second line that answers the repeated question, and its expected
    // size is that second answer: 200 is refused, then 5 is stored. The limits themselves, 1 and
    // 100, are accepted.
    const std::vector<Case> cases{
        {{"SIZE-SYMBOLS POINT-NAMES 200", "5", "END"}, 9, 5.0f, true},
        {{"SIZE-SYMBOLS NODE-NUMBERS 0.5", "1", "END"}, 1, 1.0f, true},
        {{"SIZE-SYMBOLS SURFACE-NORMAL 100", "END"}, 22, 100.0f, false},
        {{"SIZE-SYMBOLS SECTION-FACTOR 7", "END"}, 19, 7.0f, false},
    };
    for (const Case& c : cases) {
        const std::size_t before = log().size();
        run(c.lines);
        EXPECT_FLOAT_EQ(GETPRR(c.setting), c.size) << c.lines[0];
        EXPECT_EQ(reported_since(before, "ILLEGAL SIZE. 1.0 <= SIZE <= 100.0"), c.refused) << c.lines[0];
    }
    run({"SIZE-SYMBOLS GEOMETRY-NAMES 7", "END"});
    for (std::size_t k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(GETPRR(kSymbolSettings[k]), 7.0f) << "symbol " << k + 1;
    // The eighth symbol is the first outside the group, so it must not have taken the 7.
    EXPECT_NE(GETPRR(kSymbolSettings[7]), 7.0f);
}

TEST_F(SetGraphics, RangedRealsAreAskedAgainUntilInRange) {
    struct Case {
        std::vector<std::string> lines;
        int setting;
        float value;
        const char* message;  // nullptr: accepted at once
    };
    // Both ends of the shrink range are tried, 0.1 and 1.0, and a value just beyond each, 0.05 and
    // 1.01. A refused value is followed by a good one on its own line.
    const std::vector<Case> cases{
        {{"SHRINK-FACTOR 0.1"}, 209, 0.1f, nullptr},
        {{"SHRINK-FACTOR 1.0"}, 209, 1.0f, nullptr},
        {{"SHRINK-FACTOR 0.05", "0.5"}, 209, 0.5f, "ILLEGAL SHRINK FACTOR. 0.1 <= FACT <= 1.0"},
        {{"SHRINK-FACTOR 1.01", "0.7"}, 209, 0.7f, "ILLEGAL SHRINK FACTOR. 0.1 <= FACT <= 1.0"},
        {{"PRESENTATION BEAM-ELEMENT LINE-WIDTH 25", "END"}, 249, 25.0f, nullptr},
        {{"PRESENTATION BEAM-ELEMENT LINE-WIDTH 0.5", "4", "END"}, 249, 4.0f, "ILLEGAL SIZE. 1.0 <= SIZE <= 100.0"},
    };
    for (const Case& c : cases) {
        const std::size_t before = log().size();
        run(c.lines);
        EXPECT_FLOAT_EQ(GETR(c.setting), c.value) << c.lines[0];
        // A case without a message searches for the bare word ILLEGAL and expects not to find it,
        // so a refusal in any wording that holds the word fails the case.
        EXPECT_EQ(reported_since(before, c.message != nullptr ? c.message : "ILLEGAL"), c.message != nullptr)
            << c.lines[0];
    }
    // The beam drawing takes the line width with the setting.
    float width = 0.0f;
    // The 4 comes from the last case of the table, so a case added after it that changes the line
    // width changes this expectation too.
    GBMLWD(width);
    EXPECT_FLOAT_EQ(width, 4.0f);
}

TEST_F(SetGraphics, BeamPresentationKeepsTheEccentricityBitApart) {
    struct Case {
        int start;
        std::vector<std::string> lines;
        int result;
    };
    // Setting 178 holds the section type plus 8 while eccentricity is shown. Outline is 3, so the
    // first case goes from 1 to 3 and then to 3 + 8 = 11. Choosing BETWEEN-NODES from 11 replaces
    // the 3 by 0 and leaves 8, while an empty answer to the switch takes the 8 away and leaves 3.
    const std::vector<Case> cases{
        {1, {"PRESENTATION BEAM-ELEMENT OUTLINE-SECTION", "BEAM-ELEMENT SHOW-ECCENTRICITY ON", "END"}, 11},
        {11, {"PRESENTATION BEAM-ELEMENT BETWEEN-NODES", "END"}, 8},
        {11, {"PRESENTATION BEAM-ELEMENT SHOW-ECCENTRICITY", "", "END"}, 3},  // the default toggles
        {4, {"PRESENTATION BEAM-ELEMENT", "", "END"}, 4},                      // default: the current type
        {2, {"PRESENTATION BEAM-ELEMENT SECTION-AS-SOLID", "END"}, 4},
    };
    for (const Case& c : cases) {
        // Each case sets its own start value, so the order of the table does not matter.
        PUTI(178, c.start);
        run(c.lines);
        EXPECT_EQ(GETI(178), c.result) << c.lines[0] << " from " << c.start;
    }
}

TEST_F(SetGraphics, LabelSwitchesThatAreOnFollowThicknessAndBeamPresentation) {
    // Both settings start at 1, a value neither choice below stores, so the new 2 and 3 must come
    // from the run.
    PUTI(177, 1);
    PUTI(178, 1);
    // Off: the switches stay off.
    run({"PRESENTATION ELEMENT-THICKNESS SYMBOLIC", "BEAM-ELEMENT OUTLINE-SECTION", "END"});
    EXPECT_EQ(GETI(177), 2);
    EXPECT_EQ(GETI(178), 3);
    EXPECT_EQ(get_display_state().element_thickness, 0);
    EXPECT_EQ(get_display_state().beam_element, 0);
    // This is a changed copy, which takes effect only through put_display_state. The switches are
    // turned on with the presentations now in use, 2 and 3.
    DisplayState s = get_display_state();
    s.element_thickness = 2;
    s.beam_element = 3;
    put_display_state(s);
    run({"PRESENTATION ELEMENT-THICKNESS NUMERIC", "BEAM-ELEMENT SHOW-ECCENTRICITY ON", "END"});
    EXPECT_EQ(get_display_state().element_thickness, 1);
    // The switch takes the whole setting, eccentricity included: 3 + 8 = 11.
    EXPECT_EQ(get_display_state().beam_element, 11);
}

TEST_F(SetGraphics, MenuChoicesStoreTheirSettings) {
    struct Case {
        std::vector<std::string> lines;
        int setting;
        int value;
    };
    // PRESENTATION and NUMERICAL-VALUES open menus that need their own END; CHARACTER-TYPE takes
    // one choice and returns. SHELL-ONLY comes after SOLID-AREA, so its 0 has to replace a stored
    // 6.
    const std::vector<Case> cases{
        {{"PRESENTATION LOAD ARROWS", "END"}, 176, 2},
        {{"PRESENTATION MIDNODE-ELEMENTS SIMPLIFIED", "END"}, 179, 1},
        {{"PRESENTATION LAYERED-ELEMENTS SOLID-AREA", "END"}, 190, 6},
        {{"PRESENTATION LAYERED-ELEMENTS SHELL-ONLY", "END"}, 190, 0},
        {{"CHARACTER-TYPE HARDWARE"}, 149, 0},
        {{"CHARACTER-TYPE SOFTWARE"}, 149, 1},
        {{"NUMERICAL-VALUES FORMAT E-FORMAT", "END"}, 155, 1},
        {{"NUMERICAL-VALUES NUMBER-OF-DECIMALS 4", "END"}, 153, 4},
    };
    for (const Case& c : cases) {
        run(c.lines);
        EXPECT_EQ(GETI(c.setting), c.value) << c.lines[0];
    }
    // The curve choice is read from the spline tolerances, not from a numbered setting. COARSE
    // follows FINE, so the 1 has to replace an 8.
    run({"CURVE-DRAW FINE"});
    EXPECT_EQ(bspline_tolerances().segments, 8);
    run({"CURVE-DRAW COARSE"});
    EXPECT_EQ(bspline_tolerances().segments, 1);
}

TEST_F(SetGraphics, EyeDirectionDefaultGivesTheViewsTheDefaultEye) {
    PUTEYE(std::array<float, 3>{0.0f, 0.0f, 2.0f});
    // View 4 is read before the command, to show below that only views 1, 2, 3 and 7 are given the
    // new eye.
    const std::array<float, 3> view4 = eye_of(4);
    run({"EYE-DIRECTION DEFAULT"});
    // The vector is compared exactly and still has length 2, so it is passed on as given and not
    // scaled to length 1.
    for (const int v : {1, 2, 3, 7}) EXPECT_EQ(eye_of(v), (std::array<float, 3>{0.0f, 0.0f, 2.0f})) << "view " << v;
    EXPECT_EQ(eye_of(4), view4);

    // A vector of length 0 gives no direction: reported and asked again.
    run({"EYE-DIRECTION 0 0 0", "1 0 0"});
    EXPECT_TRUE(log_holds("CANNOT DETERMIN EYE DIRECTION PLEASE GIVE"));
    for (const int v : {1, 2, 3, 7}) EXPECT_EQ(eye_of(v), (std::array<float, 3>{1.0f, 0.0f, 0.0f})) << "view " << v;
}

TEST_F(SetGraphics, ViewportsOtherThanOneTwoOrFourAreAskedAgain) {
    run({"VIEWPORTS 3", "4"});
    EXPECT_TRUE(log_holds("NUMBER OF VIEWPORTS MUST BE 1, 2 OR 4"));
    // Four viewports turn on view numbers 4 to 7 and leave 1 to 3 off.
    for (int v = 1; v <= 7; ++v) EXPECT_EQ(VPTFLG(v, 2), v >= 4 ? 1 : 0) << "view " << v;
    // The count in use is the default.
    run({"VIEWPORTS", ""});
    EXPECT_EQ(VPTFLG(4, 2), 1) << "kept by the default";
    run({"VIEWPORTS 1"});
    EXPECT_EQ(VPTFLG(1, 2), 1);
    // Going back to one viewport must turn view 4 off as well as turn view 1 on.
    EXPECT_EQ(VPTFLG(4, 2), 0);
}

TEST_F(SetGraphics, SwitchesToggleWithTheirDefault) {
    PUTHID(0);
    PUTFIL(1);
    // The switches start in opposite states, so the two empty answers must turn one on and the
    // other off. The first answers HIDDEN, the second FILLED-ELEMENTS.
    run({"HIDDEN", "", "PRESENTATION FILLED-ELEMENTS", "", "END"});
    // The start value -1 is neither on nor off, so a result that was not filled in fails the test.
    int hidden = -1, fill = -1;
    GETHID(hidden);
    GETFIL(fill);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(fill, 0);
}

TEST_F(SetGraphics, ColourLoadValueLevelsSetsAnAscendingScale) {
    run({"COLOUR LOAD-VALUE-LEVELS 5"});
    int n = 0, dir = 0;
    colour_scale(n, dir);
    EXPECT_EQ(n, 5);
    // Direction 1 stands for ascending.
    EXPECT_EQ(dir, 1);
}

TEST_F(SetGraphics, AnInterruptedQuestionEndsSetGraphics) {
    PUTR(209, 0.3f);
    // The lines after the interruption would store 0.9 if the menu went on reading. Finding 0.3
    // afterwards shows both that the question stored nothing and that the next line was not taken.
    input({"SHRINK-FACTOR ..", "SHRINK-FACTOR 0.9", "END"});
    COMSGR();
    EXPECT_FLOAT_EQ(GETR(209), 0.3f);
}

}  // namespace
}  // namespace vantel
