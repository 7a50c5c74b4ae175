// Tests of the SET GRAPHICS handlers of the display: AUTOMATIC,
// PROPERTY-SELECTION-AUTO, ROTATION-MODE, SCALE and VIEWPORTS.
#include "display/graphics_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "display/drawing/model_drawing.h"
#include "geometry_drawing_fixture.h"
#include "picture/core/zoom.h"

namespace vantel {
namespace {

// Adds to the drawing fixture what the SET GRAPHICS tests read back: the scales of the seven
// views, a number from the run log, and a known fit to start from.
class GraphicsSettings : public testing_support::GeometryDrawingFixture {
protected:
    // Views are numbered from 1 and the array from 0, so the scale of view v stands at index v -
    // 1.
    static std::array<float, 7> scales() {
        std::array<float, 7> s{};
        for (int v = 1; v <= 7; ++v) GETSCL(v, s[static_cast<std::size_t>(v - 1)]);
        return s;
    }
    // The number shown after TEXT in the run log, or -1 when it was not shown.
    float shown_after(const std::string& text) const {
        // The first line holding TEXT decides, so a value logged earlier with the same text would
        // be the one returned. The -1 for no such line cannot be taken for a scale, as scales are
        // above zero.
        for (const std::string& line : log()) {
            const std::size_t at = line.find(text);
            if (at != std::string::npos) return std::stof(line.substr(at + text.size()));
        }
        return -1.0f;
    }
    static void fit() {
        std::array<float, 3> centre{5.0f, 5.0f, 0.0f};
        fit_viewports(15.0f, centre);
    }
};

TEST_F(GraphicsSettings, ViewportLayouts) {
    // The flags are those of views 1 to 7 in turn: the layout of four uses views 4 to 7, that of
    // two views 2 and 3, and that of one view 1. The cases run in this order on one display, so
    // the last one also shows that asking for three viewports clears the flag left by the layout
    // of one.
    struct Case {
        int n;
        std::array<int, 7> flags;
    };
    const Case cases[] = {
        {4, {0, 0, 0, 1, 1, 1, 1}},
        {2, {0, 1, 1, 0, 0, 0, 0}},
        {1, {1, 0, 0, 0, 0, 0, 0}},
        {3, {0, 0, 0, 0, 0, 0, 0}},  // no layout of three: none chosen
    };
    for (const Case& c : cases) {
        SGRVPT(c.n);
        std::array<int, 7> flags{};
        for (int v = 1; v <= 7; ++v) flags[static_cast<std::size_t>(v - 1)] = VPTFLG(v, 2);
        EXPECT_EQ(flags, c.flags) << c.n << " viewports";
    }
}

TEST_F(GraphicsSettings, ScaleOfTwoViewportsIsShownForTheRightOneAndScalesTheTwins) {
    SGRVPT(2);
    fit();
    const std::array<float, 7> before = scales();
    // View 3 has a frame of its own size: its scale is not view 1's.
    ASSERT_NE(before[2], before[0]);
    // The scale is shown and typed in user units, the stored scale times GETUNL(). Answering 3q
    // must therefore triple the stored scale of view 3.
    const float q = before[2] * GETUNL();
    input({std::to_string(3.0f * q)});
    SGRSCL();
    ASSERT_EQ(CMDABT(), 0);
    EXPECT_NEAR(shown_after("SCALE FOR RIGTH VIEWPORT IS"), q, 1e-3f * q);
    const std::array<float, 7> after = scales();
    for (std::size_t k = 0; k < 7; ++k) {
        // Views 1, 3 and 7 change together. Each is multiplied by the same factor of 3 and keeps
        // its own size, since view 1 started from another scale than view 3; the other four views
        // must stay as they were.
        const bool twin = k == 0 || k == 2 || k == 6;
        EXPECT_NEAR(after[k], twin ? 3.0f * before[k] : before[k], 1e-4f * before[k]) << "view " << k + 1;
    }
    // Starts at 1 so that the 0 expected below can only come from GETASC: a scale given by hand
    // switches automatic scaling off.
    int automatic = 1;
    GETASC(automatic);
    EXPECT_EQ(automatic, 0);
}

TEST_F(GraphicsSettings, ScaleTextFollowsTheLayoutAndRefusesScalesNotAboveZero) {
    struct Case {
        int n;
        std::string text;
    };
    const Case cases[] = {{1, "SCALE FOR THIS VIEWPORT IS"}, {4, "SCALE FOR LOWER RIGTH VIEWPORT IS"}};
    for (const Case& c : cases) {
        SGRVPT(c.n);
        fit();
        const std::array<float, 7> before = scales();
        // The current scale is shown before the answer is judged, so the log holds both the scale
        // and the refusal. The exact comparison with the earlier scales shows that nothing was
        // recalculated.
        input({"-1"});
        SGRSCL();
        EXPECT_GT(shown_after(c.text), 0.0f) << c.text;
        EXPECT_TRUE(log_holds("SCALE MUST BE GREATER THAN ZERO"));
        EXPECT_EQ(scales(), before);
    }
}

TEST_F(GraphicsSettings, ScaleAutoOfAModelOfOnePointTakesTheFittedSize) {
    point(3.0f, 4.0f, 5.0f);
    SGRVPT(1);
    input({"AUTO"});
    SGRSCL();
    ASSERT_EQ(CMDABT(), 0);
    // No extent: the size of the automatic fit, with the coordinate tolerance.
    EXPECT_FLOAT_EQ(get_display_state().view_size, 1.1f * std::sqrt(GETR(201)));
    // The rectangle gives the limits of one direction in its first two values and of the other in
    // its last two. The shorter side decides the scale: sides of 20 and 10 with a view size of 2
    // would give 10 / 2 = 5.
    std::array<float, 4> frame1{};
    FRMRCT(1, frame1);
    float s = 0.0f;
    GETSCL(1, s);
    EXPECT_FLOAT_EQ(s, std::min(frame1[1] - frame1[0], frame1[3] - frame1[2]) / get_display_state().view_size);
}

TEST_F(GraphicsSettings, AutomaticMakesAllGeometryTheSelectionAndRedrawsOnlyWithTwoPoints) {
    struct Case {
        int points;
        bool drawn;  // the frame of a new picture at least
    };
    // One point, then two more.
    std::size_t made = 0;
    // The count in made runs on through both passes: the first makes a point at x = 0.2, the
    // second adds x = 0.5 and 0.8. The second selection must then have three members, the old
    // point included.
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        for (int k = 0; k < c.points; ++k, ++made) point(0.2f + 0.3f * static_cast<float>(made), 0.5f, 0.0f);
        // Set again in each pass because SGRAUT changes them: the switch must go from 0 to 1 and
        // the display mode from 1 to 3.
        set_display([](DisplayState& s) {
            s.graphics_on = 1;
            s.automatic_drawing = 0;
            s.display_mode = 1;
        });
        // Emptied so that the segments checked below come from this SGRAUT call and not from an
        // earlier picture.
        drawn().clear();
        input({"ON"});
        SGRAUT();
        ASSERT_EQ(CMDABT(), 0);
        const DisplayState& s = get_display_state();
        EXPECT_EQ(s.automatic_drawing, 1);
        EXPECT_EQ(s.locate_lines, 1);
        EXPECT_EQ(s.display_mode, 3);
        EXPECT_EQ(members(s.display_set, 120).size(), made);
        EXPECT_EQ(!segments().empty(), c.drawn) << c.points << " points";
    }
}

TEST_F(GraphicsSettings, AutomaticOffChangesOnlyTheSwitch) {
    // The switch starts on, so that the 0 read after OFF is a change. The selection number is
    // saved before the call and must be the same afterwards, unlike with ON.
    set_display([](DisplayState& s) { s.automatic_drawing = 1; });
    const int set = get_display_state().display_set;
    input({"OFF"});
    SGRAUT();
    EXPECT_EQ(get_display_state().automatic_drawing, 0);
    EXPECT_EQ(get_display_state().locate_lines, 0);
    EXPECT_EQ(get_display_state().display_set, set);
}

TEST_F(GraphicsSettings, PropertySelectionAutoStartsAnEmptySelection) {
    point(0.5f, 0.5f, 0.0f);
    input({"ON"});
    SGRPSA();
    const DisplayState& s = get_display_state();
    EXPECT_EQ(s.property_selection_auto, 1);
    EXPECT_EQ(s.locate_lines, 1);
    // The selection must exist and yet be empty: the point made above is not taken into it,
    // whereas SGRAUT ON takes the geometry in.
    ASSERT_NE(s.display_set, NONE());
    EXPECT_TRUE(members(s.display_set, 120).empty());
    EXPECT_TRUE(members(s.display_set, 130).empty());
}

TEST_F(GraphicsSettings, RotationModeOffersTheCurrentModeAndKeepsItOnAnInterrupt) {
    struct Case {
        int mode;
        std::string answer;
        int result;
        int status;
    };
    // Mode 0 is SCREEN-AXES and mode 1 GLOBAL-AXES. An empty answer takes the offered default,
    // which must be the current mode, so it is tried from both modes. The interrupt \"..\" leaves
    // the mode alone and returns status -1.
    const Case cases[] = {
        {1, "", 1, 0}, {0, "", 0, 0}, {1, "SCREEN-AXES", 0, 0}, {0, "GLOBAL-AXES", 1, 0}, {1, "..", 1, -1},
    };
    for (const Case& c : cases) {
        PUTROM(c.mode);
        input({c.answer});
        // Neither 99 here nor -1 for the mode below is an expected result, so a value that was not
        // set fails the comparison.
        int status = 99;
        SGRRMO(status);
        int mode = -1;
        GETROM(mode);
        EXPECT_EQ(mode, c.result) << "mode " << c.mode << " answer \"" << c.answer << '"';
        EXPECT_EQ(status, c.status) << "mode " << c.mode << " answer \"" << c.answer << '"';
    }
}

}  // namespace
}  // namespace vantel
