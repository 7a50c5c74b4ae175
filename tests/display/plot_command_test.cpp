// PLOT: the page with its identification block, what is plotted, the screen
// picture afterwards and the plot file that collects the plots. The screen
// (type 72) and the printer (type 6, a hardcopy device without a file)
// record what they receive; the plot-file cases write a real PostScript file.
#include "display/plot_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/drawing/display_commands.h"
#include "display/drawing/display_state.h"
#include "display/drawing/model_drawing.h"
#include "display/geometry_drawing_fixture.h"
#include "display/plot_file_setting.h"
#include "frame/display_driver.h"
#include "frame/settings.h"
#include "graphics/drivers/drivers.h"
#include "graphics/kernel/kernel_state.h"
#include "modeldb/sets.h"
#include "platform/clock.h"
#include "support/text.h"

namespace vantel {
namespace {

using testing_support::GeometryDrawingFixture;
using testing_support::Received;

constexpr int kPrinter = 6;

std::vector<Received>& printed() {
    static std::vector<Received> list;
    return list;
}

class PlotCommandTest : public GeometryDrawingFixture {
protected:
    void SetUp() override {
        GeometryDrawingFixture::SetUp();
        const auto& types = GDEVSL().slot_types;
        const auto slot = std::find(types.begin(), types.end(), kPrinter);
        ASSERT_NE(slot, types.end());
        set_driver_entry(static_cast<int>(slot - types.begin()) + 1, &printer);
        PUTI(111, kPrinter);
        reset_plot_lines();
        printed().clear();
        set_fixed_clock({{2011, 1, 18, 10, 20, 30}});
    }
    // The printer: answers as the fixture's devices do and keeps moves, draws and texts.
    static void printer(int& function) {
        testing_support::answering_driver(function);
        if (function == 2) record_order(printed());
    }
    void TearDown() override {
        use_system_clock();
        reset_plot_lines();
        GeometryDrawingFixture::TearDown();
    }

    // The square P1 (0, 0) to P4 (0, 10) with its four lines, shown on the screen.
    void square() {
        const int p1 = named_point("P1", 0, 0), p2 = named_point("P2", 10, 0), p3 = named_point("P3", 10, 10),
                  p4 = named_point("P4", 0, 10);
        line(p1, p2);
        line(p2, p3);
        line(p3, p4);
        line(p4, p1);
        NEWDSS();
        int status = 0;
        for (const int type : {120, 130}) ADWSET(get_display_state().display_set, 0, 0, type, status);
        set_display([](DisplayState& s) { s.graphics_on = 1; });
        // The view fitted to the model, as DISPLAY leaves it.
        PUTASC(1);
        FITVEW();
    }
    static int named_point(const std::string& name, float x, float y) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), made = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(text, 8, nchar, Vec{x, y, 0.0f}, 0, made, aux, existed, status);
        EXPECT_EQ(status, 0);
        return made;
    }
    static int printed_draws() {
        return static_cast<int>(std::count_if(printed().begin(), printed().end(),
                                              [](const Received& r) { return r.kind == "D"; }));
    }
};

// --- Identification block ---------------------------------------------------------------------

TEST_F(PlotCommandTest, IdentificationBlockWritesTheLinesGivenInTheirRowsCutTo24) {
    const std::vector<std::string> lines{padded("FIRST", 80), std::string(80, ' '),
                                         padded("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 80), padded("FOURTH", 80)};
    const float p = 2.0f;
    std::array<float, 3> anchor{};
    std::array<float, 4> area{};
    BGNPIC(1);
    PLTIDB(p, 0.0f, 0, std::array<int, 4>{}, lines, 4, "ORBIK", "VANTEL ", "7.1    ", 1, anchor, area);
    ENDPIC();

    // Each text with the position moved to before it.
    struct Placed {
        std::string text;
        float x, y;
    };
    std::vector<Placed> placed;
    std::array<float, 3> pen{};
    for (const Received& r : drawn()) {
        if (r.kind == "M") pen = r.point;
        if (r.kind == "T") placed.push_back({r.text, pen[0], pen[1]});
    }
    const std::vector<Placed> expected{
        {"   ORBIK", 0.35f, 0.075f},
        {"      VANTEL 7.1", 0.35f, 0.025f},
        {"FIRST", 0.35f, 0.35f},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", 0.35f, 0.25f},
        {"FOURTH", 0.35f, 0.2f},
        {"DATE     18-JAN-2011", 0.025f, 0.175f},
        {"TIME        10:20:30", 0.025f, 0.15f},
    };
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(trimmed(placed[k].text), expected[k].text) << k;
        EXPECT_NEAR(placed[k].x, expected[k].x * p, 1e-5f) << expected[k].text;
        EXPECT_NEAR(placed[k].y, expected[k].y * p, 1e-5f) << expected[k].text;
    }
    // The page frame 1.0 x 1.4, the top of the block at 0.4 and its two divisions.
    const auto s = segments();
    const std::vector<std::array<float, 4>> frame{{0, 0, 0, 1.4f},   {0, 1.4f, 1, 1.4f},    {1, 1.4f, 1, 0},
                                                  {1, 0, 0, 0},      {0, 0.4f, 1, 0.4f},    {1, 0.15f, 0.3f, 0.15f},
                                                  {0.3f, 0.4f, 0.3f, 0}};
    ASSERT_GE(s.size(), frame.size());
    for (std::size_t k = 0; k < frame.size(); ++k) {
        EXPECT_NEAR(s[k][0][0], frame[k][0] * p, 1e-5f) << k;
        EXPECT_NEAR(s[k][0][1], frame[k][1] * p, 1e-5f) << k;
        EXPECT_NEAR(s[k][1][0], frame[k][2] * p, 1e-5f) << k;
        EXPECT_NEAR(s[k][1][1], frame[k][3] * p, 1e-5f) << k;
    }
    EXPECT_EQ(anchor, (std::array<float, 3>{0.15f * p, 0.3f * p, 0.1f * p}));
    EXPECT_EQ(area, (std::array<float, 4>{0.0f, 1.0f * p, 0.4f * p, 1.4f * p}));
}

// --- The command ----------------------------------------------------------------------------------

TEST_F(PlotCommandTest, DisplayedBeforeAnyPictureDoesNothing) {
    square();
    set_display([](DisplayState& s) { s.graphics_on = 0; });
    input({"DISPLAYED", "LINE1", "LINE2", "LINE3", "LINE4", "A4"});
    PLOTTB();
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(GETI(164), 0);
    EXPECT_EQ(get_display_state().graphics_on, 0);
}

TEST_F(PlotCommandTest, PointWithoutAPicturePlotsThePointsAndLeavesGraphicsOff) {
    square();
    set_display([](DisplayState& s) { s.graphics_on = 0; });
    drawn().clear();
    input({"POINT ( P1 P3 )", "ONE", "TWO", "THREE", "FOUR", "A4"});
    PLOTTB();
    EXPECT_EQ(get_display_state().graphics_on, 0);
    EXPECT_EQ(IGDEV(), 72);
    EXPECT_EQ(GETI(164), 1);
    // The chosen points stay the display selection.
    EXPECT_EQ(set_members(get_display_state().display_set, 120).size(), 2u);
    EXPECT_TRUE(set_members(get_display_state().display_set, 130).empty());
    // The page frame and two point crosses reach the printer, nothing the screen.
    EXPECT_GE(printed_draws(), 7 + 2 * 2);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(PlotCommandTest, DisplayedPlotsThePageAndRedrawsNothingOnAnInactiveWindow) {
    square();
    input({"DISPLAYED", "ONE", "TWO", "THREE", "FOUR", "A4"});
    PLOTTB();
    EXPECT_EQ(get_display_state().graphics_on, 1);
    EXPECT_EQ(IGDEV(), 72);
    EXPECT_EQ(plot_state(), 0);
    // The four lines, each drawn in more than one piece, besides the frame.
    EXPECT_GT(printed_draws(), 7 + 4);
    // One view used: its flag stays, the others stay off.
    EXPECT_EQ(VPTFLG(1, 2), 1);
    for (int v = 2; v <= 7; ++v) EXPECT_EQ(VPTFLG(v, 2), 0) << v;
}

TEST_F(PlotCommandTest, InterruptAtTheTextLinesPlotsNothing) {
    square();
    input({"DISPLAYED"});
    PLOTTB();
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(GETI(164), 0);
}

TEST_F(PlotCommandTest, TwoPlotsGoToOnePostScriptFile) {
    square();
    const auto& types = GDEVSL().slot_types;
    set_driver_entry(static_cast<int>(std::find(types.begin(), types.end(), 90) - types.begin()) + 1, &DRVPSC);
    PUTI(111, 90);
    const std::string prefix = (dir_ / "").string();
    // A plot-file prefix holds 40 characters; a longer one would put the file elsewhere.
    if (prefix.size() > 40) GTEST_SKIP() << "scratch folder name longer than a plot-file prefix: " << prefix;
    PUTC(32, prefix);
    PUTC(33, "PLOTS");
    input({"DISPLAYED", "FIRST", "", "", "", "A4", "DISPLAYED", "SECOND", "", "", "", "A4"});
    PLOTTB();
    EXPECT_EQ(GETI(164), 1);
    PLOTTB();
    EXPECT_EQ(GETI(164), 1);
    release_hardcopy_device();
    EXPECT_EQ(GETI(164), 0);
    std::ifstream in(dir_ / "PLOTS.PS", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both pictures are pages of the file, which ends with its trailer.
    std::vector<std::string> pages;
    for (std::size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1)) {
        const std::size_t end = text.find("PgEnd", at);
        ASSERT_NE(end, std::string::npos);
        pages.push_back(text.substr(at, end - at));
    }
    // One page a plot, and no empty page after the last.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(text.find("%%Pages: 2\n"), std::string::npos);
    // The same page on both: as many strokes begun (TvS), beyond those of the frame.
    const auto strokes = [](const std::string& page) {
        int n = 0;
        for (std::size_t at = page.find("TvS"); at != std::string::npos; at = page.find("TvS", at + 1)) ++n;
        return n;
    };
    EXPECT_GT(strokes(pages[0]), 4);
    EXPECT_EQ(strokes(pages[1]), strokes(pages[0]));
    EXPECT_NE(text.find("%%Trailer"), std::string::npos);
}

TEST_F(PlotCommandTest, PlotFileThatCannotBeOpenedIsReportedAndLeavesTheScreenAsItWas) {
    square();
    const auto& types = GDEVSL().slot_types;
    set_driver_entry(static_cast<int>(std::find(types.begin(), types.end(), 90) - types.begin()) + 1, &DRVPSC);
    PUTI(111, 90);
    PUTC(32, "/no-such-folder-for-plots/");
    PUTC(33, "PLOTS");
    drawn().clear();
    input({"DISPLAYED", "ONE", "", "", "", "A4"});
    PLOTTB();
    EXPECT_EQ(GETI(164), 0);
    EXPECT_EQ(get_display_state().graphics_on, 1);
    EXPECT_EQ(IGDEV(), 72);
    EXPECT_TRUE(drawn().empty());  // the screen picture was neither cleared nor drawn
    bool reported = false;
    for (const std::string& line : log())
        if (line.find("ERROR WHEN OPENING PLOT") != std::string::npos) reported = true;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace vantel
