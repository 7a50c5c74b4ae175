// The model drawing driver, the fit of the view and the display, zoom,
// locate and rotate commands, on a model whose picture goes to a recording
// display device.
#include "display/drawing/model_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "display/drawing/display_commands.h"
#include "display/drawing/display_state.h"
#include "display/drawing/view_commands.h"
#include "frame/button_panel.h"
#include "frame/display_driver.h"
#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/plot_options.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "graphics/drivers/device_table.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "picture/core/zoom.h"
#include "tests/picture/picture_fixture.h"

namespace vantel {
namespace {

// A move or draw the display device received, in picture units.
struct Stroke {
    bool draw;
    float x, y;
};

std::vector<Stroke>& strokes() {
    static std::vector<Stroke> list;
    return list;
}

// While set, every draw overflows the picture store: the program's graphics
// hook keeps warning 91, as the hidden-line module's would be kept.
bool& overflowing() {
    static bool on = false;
    return on;
}

// The display device (type 72): answers as the picture fixture's devices do
// and keeps every move and draw.
void screen_driver(int& function) {
    testing_support::answering_driver(function);
    if (function != 2) return;
    GraphicsOrderBlock& o = GORDER();
    const int cls = o.word & 15, sub = (o.word >> 4) & 15;
    if (cls != 5 || (sub != 1 && sub != 3)) return;
    strokes().push_back({sub == 3, std::bit_cast<float>(o.param(1)), std::bit_cast<float>(o.param(2))});
    if (sub == 3 && overflowing()) {
        std::array<int, 7> warning{91, 0, 0, 1, 0, 0, 0};
        GRAERR(warning);
    }
}

class ModelDrawingTest : public testing_support::NamesFixture {
protected:
    static constexpr int kScreenSlot = 57;  // device type 72

    void SetUp() override {
        NamesFixture::SetUp();
        SETDEF();
        BSPDEF();
        BSPTOL(0.1f);
        CNMPUT(1, "PO", 2, 0);
        CNMPUT(2, "LI", 2, 0);
        reset_driver_entries();
        TAVO();
        testing_support::device_answers() = testing_support::DeviceAnswers{};
        for (int slot = 1; slot <= 64; ++slot) set_driver_entry(slot, &testing_support::answering_driver);
        set_driver_entry(kScreenSlot, &screen_driver);
        reset_device_table();
        PLTOPT();
        SETPDV(72);
        INIDEV();
        put_display_state(start_display_state());
        EXTCLR();
        strokes().clear();
        overflowing() = false;
    }
    void TearDown() override {
        overflowing() = false;
        clear_kept_graphics_warning();
        CLSALL();
        put_display_state(start_display_state());
        EXTCLR();
        reset_device_table();
        reset_driver_entries();
        TAVO();
        NamesFixture::TearDown();
    }

    static void with_state(void (*change)(DisplayState&)) {
        DisplayState s = get_display_state();
        change(s);
        put_display_state(s);
    }
    static void graphics_on() {
        with_state([](DisplayState& s) { s.graphics_on = 1; });
    }
    // The extent of the model (real settings 203-208).
    static void extent(std::array<float, 3> low, std::array<float, 3> high) {
        for (int i = 0; i < 3; ++i) {
            PUTR(203 + i, low[static_cast<std::size_t>(i)]);
            PUTR(206 + i, high[static_cast<std::size_t>(i)]);
        }
    }
    // A point at (X, Y, Z) named NAME.
    static int point(const std::string& name, float x, float y, float z) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
        const std::array<float, 3> xyz{x, y, z};
        CREPNT(text, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0);
        return ipnt;
    }
    // The square P1 (0, 0, 0) to P4 (0, 10, 0) with its lines L1 to L4.
    static void square() {
        const std::array<int, 4> p{point("P1", 0, 0, 0), point("P2", 10, 0, 0), point("P3", 10, 10, 0),
                                   point("P4", 0, 10, 0)};
        for (int k = 0; k < 4; ++k) {
            std::string name = padded("L" + std::to_string(k + 1), 8);
            int nchar = 2, line = NONE(), flag1 = 0, flag2 = 0;
            CRESTL(name, 8, nchar, p[static_cast<std::size_t>(k)], p[static_cast<std::size_t>((k + 1) % 4)], 0, 2,
                   line, flag1, flag2);
            ASSERT_NE(line, NONE());
        }
        // Shown: the points and lines.
        NEWDSS();
        int status = 0;
        ADWSET(get_display_state().display_set, 0, 0, 120, status);
        ADWSET(get_display_state().display_set, 0, 0, 130, status);
    }
    // The draws that end on frame K or inside it, and those that end strictly inside it.
    static int draws_in_frame(int k) { return draws_within(k, -1e-4f); }
    static int draws_inside_frame(int k) { return draws_within(k, 1e-4f); }
    static int draws_within(int k, float margin) {
        std::array<float, 4> r{};
        FRMRCT(k, r);
        int n = 0;
        for (const Stroke& s : strokes())
            if (s.draw && s.x >= r[0] + margin && s.x <= r[1] - margin && s.y >= r[2] + margin &&
                s.y <= r[3] - margin)
                ++n;
        return n;
    }
    static int draws() {
        int n = 0;
        for (const Stroke& s : strokes()) n += s.draw ? 1 : 0;
        return n;
    }
    // The full transformations of the viewports ROTATE turns.
    static std::vector<float> views() {
        std::vector<float> all;
        for (const int v : {1, 2, 3, 7}) {
            std::array<float, 16> m{};
            viewport_transformation(v, m);
            all.insert(all.end(), m.begin(), m.end());
        }
        return all;
    }
};

// --- Fitting the view ---------------------------------------------------------------------------

TEST_F(ModelDrawingTest, FitNeverShrinksTheViewRescaleDoesButNotBelowATenth) {
    struct Step {
        const char* what;
        bool rescale;
        float side;  // the extent is SIDE x SIDE x 0
        float view;  // the view size afterwards
        int automatic;  // the automatic-scale switch afterwards: off once the view is fitted
    };
    const float t = 0.1f;  // coordinate tolerance
    const std::vector<Step> steps{
        {"fit of one point", false, 0.0f, 1.1f * std::sqrt(t), 0},
        {"fit of 10 x 10", false, 10.0f, 1.1f * std::sqrt(200.0f + t), 0},
        {"fit of 1 x 1 keeps the larger view", false, 1.0f, 1.1f * std::sqrt(200.0f + t), 1},
        {"rescale to 1 x 1 shrinks", true, 1.0f, 1.1f * std::sqrt(2.0f), 0},
        {"rescale to one point stops at 0.1", true, 0.0f, 0.1f, 0},
        {"rescale to 10 x 10 grows", true, 10.0f, 1.1f * std::sqrt(200.0f), 0},
    };
    for (const Step& step : steps) {
        extent({0, 0, 0}, {step.side, step.side, 0});
        PUTASC(1);
        if (step.rescale) RSCVEW();
        else FITVEW();
        EXPECT_NEAR(get_display_state().view_size, step.view, 1e-5f) << step.what;
        int automatic = -1;
        GETASC(automatic);
        EXPECT_EQ(automatic, step.automatic) << step.what;
    }
    EXPECT_EQ(get_display_state().graphics_on, 1);
    // With automatic scale off neither changes the view.
    PUTASC(0);
    extent({0, 0, 0}, {100, 100, 0});
    FITVEW();
    RSCVEW();
    EXPECT_NEAR(get_display_state().view_size, 1.1f * std::sqrt(200.0f), 1e-5f);
}

// --- The whole model -------------------------------------------------------------------------------

TEST_F(ModelDrawingTest, NothingIsDrawnBeforeAPictureExists) {
    square();
    strokes().clear();
    DRWMDL(1);
    EXPECT_EQ(draws(), 0);
}

TEST_F(ModelDrawingTest, AViewportOutsideTheLayoutStaysEmpty) {
    square();
    graphics_on();
    struct Case {
        std::array<int, 3> layout;  // kind-2 flags of viewports 1, 2, 3
        int drawn;                  // the frame that holds every draw
        int empty;                  // a frame with none inside it (0 none)
    };
    for (const Case& c : {Case{{0, 1, 0}, 2, 3}, Case{{0, 0, 1}, 3, 2}, Case{{1, 0, 0}, 1, 0}}) {
        for (int v = 1; v <= 3; ++v) PUTVPF(v, 2, c.layout[static_cast<std::size_t>(v - 1)]);
        strokes().clear();
        DRWMDL(1);
        EXPECT_GT(draws(), 0) << "viewport " << c.drawn;
        EXPECT_EQ(draws_in_frame(c.drawn), draws()) << "viewport " << c.drawn;
        if (c.empty != 0) {
            EXPECT_EQ(draws_inside_frame(c.empty), 0) << "viewport " << c.drawn;
        }
    }
}

TEST_F(ModelDrawingTest, AnOverflowingViewportIsDrawnAgainByQuadrantsToAFiniteDepth) {
    square();
    graphics_on();
    DRWMDL(1);  // fits the view
    strokes().clear();
    DRWMDL(1);
    const int once = draws();
    // The lines of the square pass through quadrants at every depth: each of
    // them overflows again, down to the deepest level, and the drawing ends.
    overflowing() = true;
    strokes().clear();
    DRWMDL(1);
    EXPECT_EQ(zoom_path(), 0);
    EXPECT_GT(draws(), 4 * once);
    EXPECT_LT(draws(), 4 * 1024 * once);
}

TEST_F(ModelDrawingTest, GeometryIsDrawnWithHiddenLinesAndTheSwitchStaysOn) {
    // The square's surface hides nothing of its own lines: the hidden-line
    // drawing still draws them, and the switch is on afterwards.
    square();
    graphics_on();
    with_state([](DisplayState& s) { s.display_mode = 2; });
    DRWMDL(1);  // fits the view
    strokes().clear();
    PUTHID(1);
    DRWMDL(1);
    int hidden = 0;
    GETHID(hidden);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(strokes().empty());
}

TEST_F(ModelDrawingTest, RedrawCallbackDrawsOnlyWhileAPictureExists) {
    square();
    REDMOD();
    EXPECT_EQ(draws(), 0);
    graphics_on();
    REDMOD();
    EXPECT_GT(draws(), 0);
}

// --- DISPLAY, ADD-DISPLAY and RE-DISPLAY ----------------------------------------------------------------

TEST_F(ModelDrawingTest, DisplayModeFollowsWhatIsDisplayedAndAdded) {
    square();
    struct Step {
        int add;
        const char* line;
        int mode;
    };
    const std::vector<Step> steps{
        {0, "POINT P1 END", 2}, {1, "MESH", 3},       {0, "MESH", 1},      {1, "LINE L1 END", 3},
        {0, "GEOMETRY", 2},     {1, "GEOMETRY", 2},   {0, "ELEMENT END", 1},
    };
    for (const Step& step : steps) {
        input({step.line});
        COMDSP(step.add);
        EXPECT_EQ(get_display_state().display_mode, step.mode) << (step.add ? "ADD-DISPLAY " : "DISPLAY ") << step.line;
    }
}

TEST_F(ModelDrawingTest, DisplayPointTurnsPointSymbolsOnEvenWhenNothingIsChosen) {
    square();
    with_state([](DisplayState& s) { s.point_symbols = 0; });
    input({"POINT END"});
    COMDSP(0);
    EXPECT_EQ(get_display_state().point_symbols, 1);
    EXPECT_EQ(get_display_state().display_set, NONE());
}

TEST_F(ModelDrawingTest, PanelDrawEntryDisplaysTheGeometry) {
    square();
    DRWGEO(" ", 2);
    EXPECT_EQ(get_display_state().display_mode, 3);
    DRWGEO(" ", 1);
    EXPECT_EQ(get_display_state().display_mode, 2);
    EXPECT_EQ(set_members(get_display_state().display_set, 130).size(), 4u);
}

TEST_F(ModelDrawingTest, RedisplayBeforeAnyPictureOnlyChangesTheMode) {
    square();
    input({"MESH"});
    COMRDS();
    EXPECT_EQ(get_display_state().display_mode, 1);
    EXPECT_EQ(draws(), 0);
    graphics_on();
    input({"GEOMETRY"});
    COMRDS();
    EXPECT_EQ(get_display_state().display_mode, 2);
    EXPECT_GT(draws(), 0);
}

// --- ZOOM, LOCATE and ROTATE -------------------------------------------------------------------------------

TEST_F(ModelDrawingTest, LocateLinesStayUntilTheNextDisplay) {
    square();
    COMLOC();
    EXPECT_EQ(get_display_state().locate_lines, 1);
    input({"GEOMETRY"});
    COMDSP(1);
    EXPECT_EQ(get_display_state().locate_lines, 1);
    input({"GEOMETRY"});
    COMDSP(0);
    EXPECT_EQ(get_display_state().locate_lines, 0);
}

TEST_F(ModelDrawingTest, ZoomOffOnOnePointTakesTheSizeOfTheAutomaticFit) {
    point("P1", 5, 5, 5);
    graphics_on();
    for (const char* answer : {"OFF", "REDISPLAYED-OFF"}) {
        input({answer});
        COMZOM();
        EXPECT_NEAR(get_display_state().view_size, 1.1f * std::sqrt(0.1f), 1e-6f) << answer;
        int automatic = -1;
        GETASC(automatic);
        EXPECT_EQ(automatic, 0) << answer;
    }
}

TEST_F(ModelDrawingTest, ZoomBeforeAnyPictureDoesNothing) {
    square();
    input({"OFF"});
    COMZOM();
    EXPECT_FLOAT_EQ(get_display_state().view_size, -1.0f);
    EXPECT_EQ(draws(), 0);
}

TEST_F(ModelDrawingTest, ZoomOffOpensTheDisplayDeviceForItsEmptyPicture) {
    // Graphics on while no drawing has opened the display device yet (DISPLAY
    // CONNECTOR sets graphics on and draws nothing as yet): ZOOM OFF opens the
    // device for its new, empty picture instead of the run stopping on a
    // picture started in a device that is not open.
    square();
    CLSALL();
    reset_device_table();
    PLTOPT();
    SETPDV(72);
    graphics_on();
    input({"OFF"});
    EXPECT_NO_THROW(COMZOM());
    EXPECT_EQ(draws(), 0);
    input({"REDISPLAYED-OFF"});
    EXPECT_NO_THROW(COMZOM());
    EXPECT_GT(draws(), 0);
}

TEST_F(ModelDrawingTest, RotatingTwiceByNinetyEqualsOnceByHundredEighty) {
    for (const int mode : {0, 1}) {
        PUTROM(mode);
        const std::vector<float> start = views();
        input({"Z-AXIS 90"});
        COMROT();
        input({"Z-AXIS 90"});
        COMROT();
        const std::vector<float> twice = views();
        EXPECT_NE(twice, start) << "rotation mode " << mode;
        input({"Z-AXIS -180"});
        COMROT();
        const std::vector<float> back = views();
        ASSERT_EQ(back.size(), start.size());
        for (std::size_t k = 0; k < start.size(); ++k)
            EXPECT_NEAR(back[k], start[k], 1e-5f) << "rotation mode " << mode << ", element " << k;
    }
    // The picture shows it at the next drawing only.
    EXPECT_EQ(draws(), 0);
}

}  // namespace
}  // namespace vantel
