/*
 * Checks how PLTOPT turns command-line options into the start state of plotting and display. A
 * test passes a command line through ParseArgString, calls PLTOPT and reads the result back from
 * the settings, the display state, the view eyes, the device table and the run log. These outlive
 * a single call, so the fixture resets shared state around each test, and the tests that loop over
 * cases also call ResetArgs before each case. An option with a value that is not accepted leaves
 * the start value in place and does not keep the other options from being applied.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "display/drawing/display_state.h"
#include "frame/plot_options.h"
#include "frame/settings.h"
#include "graphics/drivers/device_table.h"
#include "graphics/kernel/character_language.h"
#include "picture/colour/colour_scale.h"
#include "picture/core/picture_core.h"
#include "picture/interaction/event_loop.h"
#include "picture/picture_options.h"
#include "support/arguments.h"
#include "support/run_log_fixture.h"
#include "support/text.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

class PlotOptionsTest : public testing_support::RunLogFixture {
protected:
    void SetUp() override {
        RunLogFixture::SetUp();
        reset_device_table();
        reset_picture_options();
        // Differs from the language 1 expected after a run, so the first test can tell that the
        // run changed it.
        set_character_language(0);
        put_display_state(DisplayState{});
        SETDEF();
    }
    void TearDown() override {
        reset_device_table();
        reset_picture_options();
        RunLogFixture::TearDown();
    }

    // An empty line skips the parser, so PLTOPT runs without new options. A failed ASSERT_EQ
    // leaves only this helper: PLTOPT is then not run, but the calling test goes on.
    static void run(const std::string& command_line) {
        if (!command_line.empty()) {
            ASSERT_EQ(ParseArgString(command_line), 0) << command_line;
        }
        PLTOPT();
    }
    static Vec view(int i) {
        Vec eye{};
        GETVEY(i, eye);
        return eye;
    }
    static Vec default_eye() {
        Vec eye{};
        GETEYE(eye);
        return eye;
    }
    // Orientation (P portrait, L landscape) and the paper in millimetres.
    static std::string paper() {
        int orient = 0, first = 0, second = 0;
        hardcopy_paper(orient, first, second);
        return std::string(orient == 1 ? "P " : "L ") + std::to_string(first) + "x" + std::to_string(second);
    }
    bool log_mentions(const std::string& text) const {
        for (const std::string& line : log()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(PlotOptionsTest, NoArgumentsGiveTheStartState) {
    // Read before the run because setting 182 must survive when no colour is given, while the
    // picture module's own switch goes to 0.
    const int colour = GETI(182);
    run("/NAME=T1");

    const DisplayState& state = get_display_state();
    EXPECT_EQ(state.graphics_on, 0);
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(state.flag(k), k == 10 ? 1 : 0) << k;
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(state.value(k), 0) << k;
    EXPECT_EQ(state.display_set, -1);
    EXPECT_EQ(state.kept_set, -1);
    EXPECT_EQ(state.display_mode, 3);
    EXPECT_EQ(state.view_size, -1.0f);

    EXPECT_EQ(IGDEV(), GETI(110));
    EXPECT_EQ(NUMVPT(), 7);
    int n = 0, dir = 0;
    colour_scale(n, dir);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(dir, 1);
    int automatic = 0;
    GETASC(automatic);
    EXPECT_EQ(automatic, 1);
    EXPECT_EQ(character_language(), 1);

    EXPECT_EQ(default_eye(), (Vec{1, 1, 1}));
    // The views keep the picture module's own eyes until an eye is given.
    EXPECT_EQ(view(1), (Vec{1, 1, 1}));
    EXPECT_EQ(view(4), (Vec{0, -1, 0}));
    EXPECT_EQ(view(6), (Vec{0, 0, 1}));
    EXPECT_EQ(GETI(111), 13);
    EXPECT_EQ(GETI(182), colour);
    EXPECT_EQ(plot_colour_switch(), 0);
    EXPECT_EQ(paper(), "P 210x297");
    EXPECT_TRUE(log().empty());
}

TEST_F(PlotOptionsTest, StartStateReplacesAnEarlierDisplayState) {
    // The values set here differ from the start values, so one that PLTOPT failed to replace would
    // show up below.
    DisplayState used = start_display_state();
    used.graphics_on = 1;
    used.set_flag(3, 1);
    used.set_value(2, 5);
    used.display_set = 40;
    used.view_size = 2.5f;
    put_display_state(used);
    run("");
    EXPECT_EQ(get_display_state().graphics_on, 0);
    EXPECT_EQ(get_display_state().flag(3), 0);
    EXPECT_EQ(get_display_state().value(2), 0);
    EXPECT_EQ(get_display_state().display_set, -1);
    EXPECT_EQ(get_display_state().view_size, -1.0f);
    EXPECT_FALSE(lines_pending());
    EXPECT_FALSE(info_mode());
}

TEST_F(PlotOptionsTest, EyeDirectionFromTheCommandLine) {
    struct Case {
        const char* line;
        Vec eye;
    };
    // Once one component is given, the missing ones count as 0 and not as the 1 of the start
    // direction: Z=1 alone gives 0, 0, 1. The vector is kept at its given length, as 2, -1, 0
    // shows.
    const Case cases[] = {
        {"/EYEDIR-Z=1", {0, 0, 1}},
        {"/EYEDIR-X=2 /EYEDIR-Y=-1", {2, -1, 0}},
        {"/EYEDIR-X=0.5 /EYEDIR-Y=0.25 /EYEDIR-Z=-3", {0.5f, 0.25f, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this the Z=1 of the first case could still be present in the second, which
        // expects Z to be 0.
        ResetArgs();
        reset_picture_options();
        run(c.line);
        // A given eye reaches views 1, 2, 3 and 7 and the default eye; views 4 to 6 keep their
        // directions along the axes.
        for (int v : {1, 2, 3, 7}) EXPECT_EQ(view(v), c.eye) << "view " << v;
        EXPECT_EQ(view(4), (Vec{0, -1, 0}));
        EXPECT_EQ(view(5), (Vec{-1, 0, 0}));
        EXPECT_EQ(view(6), (Vec{0, 0, 1}));
        EXPECT_EQ(default_eye(), c.eye);
    }
}

TEST_F(PlotOptionsTest, ZeroEyeDirectionIsRefusedAndTheStartDirectionKept) {
    // Y is not given and counts as 0, so all three components are zero and give no direction to
    // look from.
    run("/EYEDIR-X=0 /EYEDIR-Z=0");
    EXPECT_EQ(default_eye(), (Vec{1, 1, 1}));
    EXPECT_EQ(view(1), (Vec{1, 1, 1}));
    EXPECT_TRUE(log_mentions("Illegal eye direction specified"));
}

TEST_F(PlotOptionsTest, PlotFormatNamesTheHardcopyDefault) {
    run("/PLOT-FORMAT=postscript");
    EXPECT_EQ(GETI(111), 90);
    // DEVLST fills caller-supplied text, so the name starts as 30 blanks and is trimmed before the
    // comparison. Setting 111 and the device table must name the same device.
    std::array<std::string, 1> name{std::string(30, ' ')};
    std::array<int, 1> number{0};
    int n = 0, idef = 0;
    DEVLST("HARDCOPY-DEFAULT", name, number, 1, n, idef);
    EXPECT_EQ(number[0], 90);
    EXPECT_EQ(trimmed(name[0]), "POSTSCRIPT");
    EXPECT_TRUE(log().empty());
}

TEST_F(PlotOptionsTest, UnknownPlotFormatIsReportedAndChangesNothing) {
    run("/PLOT-FORMAT=LN03-PLUS");
    EXPECT_EQ(GETI(111), 13);
    EXPECT_TRUE(log_mentions("Illegal plot device specified LN03-PLUS"));
}

TEST_F(PlotOptionsTest, PlotColourAcceptsOnAndOffOnly) {
    struct Case {
        const char* line;
        int setting;  // -1: unchanged
    };
    const Case cases[] = {{"/PLOT-COLOUR=on", 1}, {"/PLOT-COLOUR=OFF", 0}, {"/PLOT-COLOUR=YES", -1},
                          {"/PLOT-COLOUR=GREYSCALE", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Both earlier values are needed to tell unchanged from set: with 0 alone, a YES wrongly
        // taken as OFF would pass. With 1 before, YES must leave setting 182 at 1 although the
        // switch drops to 0.
        for (int before : {0, 1}) {
            ResetArgs();
            PUTI(182, before);
            PUTPCL(before);
            run(c.line);
            const int want = c.setting < 0 ? before : c.setting;
            EXPECT_EQ(GETI(182), want);
            // The picture module's switch starts off at every start-up.
            EXPECT_EQ(plot_colour_switch(), c.setting < 0 ? 0 : c.setting);
        }
    }
    // A refused colour word is passed over without a message, unlike a refused format, size or
    // orientation.
    EXPECT_TRUE(log().empty());
}

TEST_F(PlotOptionsTest, PaperSizeAndOrientationOfThePlotFormat) {
    run("/PLOT-FORMAT=POSTSCRIPT /PLOT-PAGE-SIZE=a3 /PLOT-ORIENTATION=landscape");
    // The size is applied first, as 297x420, and the turn to landscape then exchanges the sides to
    // 420x297. The opposite order would leave the shorter side first.
    EXPECT_EQ(paper(), "L 420x297");
    EXPECT_TRUE(log().empty());
}

TEST_F(PlotOptionsTest, NeutralPlotFileOffersA4PortraitAlone) {
    // No format is given, so the default device 13 decides which papers are offered. The same two
    // words are accepted for POSTSCRIPT in the test above.
    run("/PLOT-PAGE-SIZE=A3 /PLOT-ORIENTATION=LANDSCAPE");
    EXPECT_EQ(paper(), "P 210x297");
    EXPECT_TRUE(log_mentions("Illegal plot size specified A3"));
    EXPECT_TRUE(log_mentions("Illegal plot orientation specified LANDSCAPE"));
}

TEST_F(PlotOptionsTest, PaperNotOfferedIsReportedAndTheRestStillApplies) {
    run("/PLOT-FORMAT=POSTSCRIPT /PLOT-PAGE-SIZE=LETTER /PLOT-ORIENTATION=SIDEWAYS /PLOT-COLOUR=ON");
    EXPECT_EQ(paper(), "P 210x297");
    EXPECT_TRUE(log_mentions("Illegal plot size specified LETTER"));
    EXPECT_TRUE(log_mentions("Illegal plot orientation specified SIDEWAYS"));
    EXPECT_EQ(GETI(182), 1);
}

}  // namespace
}  // namespace vantel
