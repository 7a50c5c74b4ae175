// Tests of the viewports' windows and scales, the zoom by two positions, the
// zoom path, the rotation of the views and the PLOT page mapping, with the
// positions pointed at on the virtual display.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "graphics/drivers/windows/screen_state.h"
#include "graphics/kernel/kernel_state.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/plot_page.h"
#include "picture/core/zoom.h"
#include "platform/units.h"
#include "support/file_contents.h"
#include "tests/picture/draw3d_fixture.h"
#include "tests/picture/picture_fixture.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel::zoom_test {
namespace {

using Matrix = std::array<float, 16>;
using Rect = std::array<float, 4>;

// Returns a copy, so a test can keep the matrix from before a call and compare it exactly with the
// one after it.
Matrix full_of(int v) {
    Matrix m{};
    viewport_transformation(v, m);
    return m;
}

float scale_of(int v) {
    float s = 0.0f;
    GETSCL(v, s);
    return s;
}

Rect frame_of(int v) {
    Rect r{};
    FRMRCT(v, r);
    return r;
}

int unclipped(int v) {
    int flag = 0;
    GETUCF(v, flag);
    return flag;
}

// The picture point of model point P in viewport V.
std::array<float, 3> image(int v, std::array<float, 3> p) {
    // The matrix is fetched anew for each call, so the result follows whatever zoom, fit or
    // rotation ran just before.
    std::array<float, 3> q{};
    TRNPNT(full_of(v), p, q);
    return q;
}

Matrix identity() {
    Matrix m{};
    // A step of 5 walks the diagonal of the flat 4 x 4 matrix: elements 0, 5, 10 and 15.
    for (std::size_t i = 0; i < 4; ++i) m[5 * i] = 1.0f;
    return m;
}

// Only viewports ACTIVE show a picture.
void activate(const std::vector<int>& active) {
    // Every viewport is switched off first, so that none stays active from an earlier list.
    for (int v = 1; v <= kViewports; ++v) PUTVPF(v, 1, 0);
    for (int v : active) PUTVPF(v, 1, 1);
}

// --- The zoom path ----------------------------------------------------------------------------------

TEST(ZoomPath, StepsDownAcrossAndUpTheQuadrants) {
    // A path is a number in base 5 whose digits 1 to 4 name the quadrant taken at each level, the
    // outermost first; 0 is not zoomed. Going down appends a 1: 1 becomes 1 * 5 + 1 = 6. Going on
    // adds 1, after dropping trailing 4s: 9 (digits 1, 4) drops to 1 and becomes 2. With 13 digits
    // the largest path is 1220703124; a fourteenth digit could reach 6103515624, more than a
    // 32-bit int holds.
    struct Case {
        int from, reset, zoomin;
        int path, nomore;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0},   // one level down: quadrant 1
        {1, 0, 1, 6, 0},   // digits 1, 1
        {6, 0, 0, 7, 0},   // next quadrant: digits 1, 2
        {9, 0, 0, 2, 0},   // digits 1, 4: that level is done, quadrant 2 above it
        {24, 0, 0, 0, 1},  // digits 4, 4: every quadrant done
        {4, 0, 0, 0, 1},
        {0, 0, 0, 0, 1},   // not zoomed: nothing further to draw
        {37, 1, 1, 0, 0},  // the reset wins
        {61035156, 0, 1, 305175781, 0},  // 12 digits 1: the 13th level
        {305175781, 0, 1, 305175781, 1}, // 13 digits: no level below, the path stays
        {1220703124, 0, 0, 0, 1},        // 13 digits 4: every quadrant done
    };
    for (const Case& c : cases) {
        picture_state().zoom_path = c.from;
        // 9 is neither of the two answers, so a call that left the argument alone would fail the
        // check. The other tests preset their status and flag variables for the same reason.
        int nomore = 9;
        ZOMQUA(c.reset, c.zoomin, nomore);
        EXPECT_EQ(zoom_path(), c.path) << "from " << c.from;
        EXPECT_EQ(nomore, c.nomore) << "from " << c.from;
    }
    // The path lives in the shared picture state and this test has no fixture to put it back, so
    // it is cleared here for the tests that follow.
    picture_state().zoom_path = 0;
}

// --- With a display open ------------------------------------------------------------------------------

// The screen (type 72) open on a 1 x 1 surface through the answering driver:
// frame 1 is (0.001, 0.001)-(0.999, 0.999), the others its halves and quarters.
class Zoom : public testing_support::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        SETPDV(72);
        INIDEV();
    }
    void TearDown() override {
        // A path left over from a test would restrict the window of the next one to a quadrant, so
        // it is cleared before the devices are closed.
        picture_state().zoom_path = 0;
        CLSALL();
        PictureFixture::TearDown();
    }
};

// Quadrant 1 is lower left, 2 upper left, 3 lower right and 4 upper right. With the frame from
// 0.001 to 0.999, path 7 (digits 1, 2) first halves both sides and then takes the upper left of
// that: x from 0.001 to 0.2505 and y from 0.2505 to 0.5. Clipping is on only while a path is set.
TEST_F(Zoom, TheZoomPathRestrictsWindowAndViewportToItsQuadrant) {
    const Rect r = frame_of(1);
    const float w = r[1] - r[0], h = r[3] - r[2];
    struct Case {
        int path;
        Rect window;
        int clipping;
    };
    const Case cases[] = {
        {0, r, 0},
        // digits 1, 2: the upper-left quarter of the lower-left quarter
        {7, {r[0], r[0] + w / 4, r[2] + h / 4, r[2] + h / 2}, 1},
        // digits 4, 3: the lower-right quarter of the upper-right quarter
        {23, {r[0] + 3 * w / 4, r[1], r[2] + h / 2, r[2] + 3 * h / 4}, 1},
    };
    for (const Case& c : cases) {
        picture_state().zoom_path = c.path;
        PICWIN(1);
        const GraphicsKernelState& k = GKSTAT();
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(k.window_limits[i], c.window[i], 1e-6f) << "path " << c.path << " limit " << i;
        }
        // The viewport takes the same rectangle as the window: widths and centres.
        EXPECT_NEAR(k.viewport_sizes[0], c.window[1] - c.window[0], 1e-6f) << c.path;
        // Element 1 is the centre in x, following the width in element 0.
        EXPECT_NEAR(k.viewport_sizes[1], (c.window[0] + c.window[1]) / 2, 1e-6f) << c.path;
        EXPECT_EQ(k.clipping, c.clipping) << c.path;
        // Hatching stays tied to the whole frame.
        EXPECT_FLOAT_EQ(k.reference_x, r[0]);
        EXPECT_FLOAT_EQ(k.reference_y, r[2]);
        // The spacing is the diagonal of the whole frame, about 1.411 for sides of 0.998, whatever
        // the path. Were it taken from the quadrant, the hatching would change with each zoom
        // level.
        EXPECT_NEAR(k.hatch_spacing, std::hypot(w, h), 1e-6f);
        EXPECT_EQ(k.interior_type, 1);
    }
}

TEST_F(Zoom, ScaledWindowsCentreTheModelInEveryViewport) {
    const std::array<float, 3> centre{10.0f, 20.0f, 30.0f};
    // Viewport 3 is clipped but a reset is pending: viewport 1 makes 1, 3 and 7 unclipped again.
    PUTUCF(3, 0);
    PUTUCF(7, 0);
    PUTUCF(5, 0);
    PUTRSF(1);
    // The order matters: viewport 1 comes first and uses up the pending reset, which frees 3 and 7
    // before the loop reaches them. Viewport 5 is not one of the three twins, so it stays clipped.
    for (int v = 1; v <= kViewports; ++v) SCLTRN(4.0f, centre, v);
    int reset = 9;
    GETRSF(reset);
    EXPECT_EQ(reset, 0);
    for (int v = 1; v <= kViewports; ++v) {
        const Rect r = frame_of(v);
        // The shorter side of the frame sets the scale, so that a window of size 4 fits both ways:
        // 0.998 / 4 = 0.2495 in frame 1.
        const float m = std::min(r[1] - r[0], r[3] - r[2]);
        if (v == 5) {
            EXPECT_FLOAT_EQ(scale_of(v), 1.0f) << "a clipped viewport keeps its scale";
        } else {
            EXPECT_FLOAT_EQ(scale_of(v), m / 4.0f) << v;
        }
        EXPECT_EQ(unclipped(v), v == 5 ? 0 : 1) << v;
        // The centring holds for viewport 5 too: a clipped viewport keeps its scale but is still
        // moved onto the new centre.
        const auto q = image(v, centre);
        EXPECT_NEAR(q[0], (r[0] + r[1]) / 2, 1e-4f) << v;
        EXPECT_NEAR(q[1], (r[2] + r[3]) / 2, 1e-4f) << v;
    }
    // The picture-unit length comes from the open screen.
    EXPECT_FLOAT_EQ(GETUNL(), 1.0f);
}

TEST_F(Zoom, AWindowOfSizeZeroStopsTheRun) {
    const std::array<float, 3> centre{};
    PUTUCF(1, 0);
    // The two calls after this one stop although they pass a size of 1, whereas the test above
    // runs through with 4, so they have to follow this call.
    SCLTRN(0.0f, centre, 1);  // clipped: the scale is not computed
    expect_stop([&] { SCLTRN(1.0f, centre, 2); }, "SCLTRN");
    expect_stop([&] { CMPSCL(1.0f, 1); }, "CMPSCL");
    // Unclipped again, viewport 1 has its scale computed, so the size of zero that passed above
    // now stops the run inside CMPSCL.
    PUTUCF(1, 1);
    expect_stop([&] { SCLTRN(0.0f, centre, 1); }, "CMPSCL");
}

TEST_F(Zoom, FittingUsesThePictureDrawnSoFar) {
    // The extent is shared state that drawing adds to, so it has to be emptied for the first fit
    // to find nothing.
    clear_picture_extent();
    FITALL();  // nothing drawn: nothing changes
    EXPECT_EQ(full_of(1), full_of(1));
    int automatic = 0;
    GETASC(automatic);
    EXPECT_EQ(automatic, 1);

    EXTPNT(1.0f, 2.0f, 3.0f);
    FITALL();  // a single point has no size
    // Automatic scaling still being on is the sign that the fit gave up: a fit that succeeds
    // switches it off, as the last part of the test shows.
    GETASC(automatic);
    EXPECT_EQ(automatic, 1);

    EXTPNT(4.0f, 6.0f, 3.0f);
    FITALL();
    GETASC(automatic);
    EXPECT_EQ(automatic, 0);
    // The extent runs from (1, 2, 3) to (4, 6, 3), whose diagonal is the root of 9 + 16, that is
    // 5. A tenth is added as margin, giving 5.5, so frame 1 gets the scale 0.998 / 5.5, about
    // 0.181.
    const float size = 1.1f * 5.0f;
    for (int v = 1; v <= kViewports; ++v) {
        const Rect r = frame_of(v);
        EXPECT_FLOAT_EQ(scale_of(v), std::min(r[1] - r[0], r[3] - r[2]) / size) << v;
        // A fit leaves all viewports clipped, so that a later automatic scaling keeps the fitted
        // scale.
        EXPECT_EQ(unclipped(v), 0) << v;
        // The middle of the extent, (1 + 4) / 2, (2 + 6) / 2 and 3, has to land on the centre of
        // each frame.
        const auto q = image(v, {2.5f, 4.0f, 3.0f});
        EXPECT_NEAR(q[0], (r[0] + r[1]) / 2, 1e-4f) << v;
        EXPECT_NEAR(q[1], (r[2] + r[3]) / 2, 1e-4f) << v;
    }
    clear_picture_extent();
}

TEST_F(Zoom, ZoomingATwinViewportZoomsAllThree) {
    struct Case {
        int v;
        std::vector<int> moved;
    };
    const Case cases[] = {{3, {1, 3, 7}}, {5, {5}}, {1, {1, 3, 7}}, {7, {1, 3, 7}}, {2, {2}}};
    for (const Case& c : cases) {
        // Each case starts from the same view in every viewport, so that the matrices saved next
        // do not depend on the case before.
        for (int v = 1; v <= kViewports; ++v) PUTVEY(v, std::array<float, 3>{0, 0, 1}, 2);
        std::array<Matrix, kViewports> before{};
        // Viewports count from 1 and the array from 0, hence the v - 1.
        for (int v = 1; v <= kViewports; ++v) before[static_cast<std::size_t>(v - 1)] = full_of(v);
        ZOOMIN(0.1f, 0.1f, c.v, std::array<float, 2>{0.25f, 0.75f});
        for (int v = 1; v <= kViewports; ++v) {
            const bool moved = std::find(c.moved.begin(), c.moved.end(), v) != c.moved.end();
            EXPECT_EQ(full_of(v) != before[static_cast<std::size_t>(v - 1)], moved) << "zoom in " << c.v << ": " << v;
            EXPECT_EQ(scale_of(v) != 1.0f, moved) << "zoom in " << c.v << ": " << v;
        }
        // The check above takes any scale other than 1 as zoomed. A scale left from this case
        // would make untouched viewports look moved in the next one.
        for (int v = 1; v <= kViewports; ++v) viewport(v, "test").scale = 1.0f;
    }
}

// --- Zoom by two positions through the command input ---------------------------------------------------

class ZoomByPositions : public Zoom {
protected:
    static constexpr int kInput = 15, kTerminal = 16, kCommands = 18;

    void SetUp() override {
        Zoom::SetUp();
        CMDINI(3, 2000000, kInput, kTerminal);
        // The terminal unit has to be open before a zoom in line mode writes its prompts to it.
        open(kTerminal, "terminal.txt", UnitStatus::Replace);
        // Viewport 1 shows the picture points as they are.
        PUTTRN(1, identity());
        PUTUCF(1, 1);
        // With no reset pending at the start, a reset found after a zoom can only come from that
        // zoom.
        PUTRSF(0);
    }
    void open(int unit, const std::string& name, UnitStatus status) {
        UnitSpec spec;
        spec.file = (dir_ / name).string();
        spec.status = status;
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the unit unopened and is marked as failed.
        ASSERT_EQ(open_unit(unit, spec), 0) << name;
    }
    void write(const std::string& name, std::initializer_list<std::string> lines) {
        // Binary mode keeps each line end a single byte, and truncating drops the lines of an
        // earlier case that used the same name.
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
    }
    // The primary input holds LINES.
    void typed(std::initializer_list<std::string> lines) {
        // The file stream closes when write returns, so all lines are on disk before the unit is
        // opened on them.
        write("input.txt", lines);
        open(kInput, "input.txt", UnitStatus::Old);
    }
    // Lines come from a command file holding LINES.
    void command_file(std::initializer_list<std::string> lines) {
        write("commands.jnl", lines);
        open(kCommands, "commands.jnl", UnitStatus::Old);
        INPFIL(kCommands, 100000000);
    }
    std::string terminal() {
        // Prompts may still be held in the unit's buffer, and the file is read behind the unit's
        // back, so they are written out first.
        flush_unit(kTerminal);
        return testing_support::file_bytes((dir_ / "terminal.txt").string());
    }
};

TEST_F(ZoomByPositions, InLineModeTheCoordinatesAreAskedForWithTheirPrompts) {
    // One line answers all four questions, in the order x and y of the first position, then x and
    // y of the second.
    typed({"0.2 0.2 0.4 0.4"});
    int istat = 9;
    ZOOM2P(1, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_NE(terminal().find("X coordinate of first position"), std::string::npos);
    // The middle of the two positions comes to the frame's centre, magnified
    // so that their distance fills the frame.
    const Rect r = frame_of(1);
    // The scale was 1 and the positions lie 0.2 apart both ways, so the factor is 0.998 / 0.2 =
    // 4.99.
    const float f = (r[1] - r[0]) / 0.2f;
    const auto centre = image(1, {0.3f, 0.3f, 0.0f});
    EXPECT_NEAR(centre[0], (r[0] + r[1]) / 2, 1e-5f);
    EXPECT_NEAR(centre[1], (r[2] + r[3]) / 2, 1e-5f);
    // This point lies 0.1 right of the middle, which becomes 0.499 in the picture: 0.5 + 0.499 =
    // 0.999, the right edge of the frame.
    EXPECT_NEAR(image(1, {0.4f, 0.3f, 0.0f})[0], (r[0] + r[1]) / 2 + 0.1f * f, 1e-4f);
    EXPECT_FLOAT_EQ(scale_of(1), f);
    EXPECT_FLOAT_EQ(scale_of(3), f);
    // The twins stay clipped until the next automatic scaling of viewport 1.
    for (int v : {1, 3, 7}) EXPECT_EQ(unclipped(v), 0) << v;
    int reset = 0;
    // A zoom leaves a reset pending. The next automatic scaling of viewport 1 uses it up and frees
    // the twins, as the test of the scaled windows shows.
    GETRSF(reset);
    EXPECT_EQ(reset, 1);
}

TEST_F(ZoomByPositions, ZoomingOutReducesAboutTheMiddle) {
    command_file({"0.2 0.2 0.4 0.3"});
    int istat = 9;
    ZOOM2P(2, istat);
    EXPECT_EQ(istat, 0);
    const Rect r = frame_of(1);
    // The positions are 0.2 apart in x and 0.1 in y. Zooming out uses the inverse of the zoom-in
    // factor, 0.2 / 0.998, about 0.2004, so the old picture shrinks to the size of the marked
    // rectangle.
    const float f = 0.2f / (r[1] - r[0]);  // the larger distance sets the factor
    EXPECT_FLOAT_EQ(scale_of(1), f);
    const auto centre = image(1, {0.3f, 0.25f, 0.0f});
    EXPECT_NEAR(centre[0], (r[0] + r[1]) / 2, 1e-5f);
    EXPECT_NEAR(centre[1], (r[2] + r[3]) / 2, 1e-5f);
}

TEST_F(ZoomByPositions, RefusedPositionsLeaveThePictureAsItWas) {
    struct Case {
        const char* what;
        std::string line;
        std::vector<int> active;
        int istat;
        const char* message;
    };
    // In the first case x = 0.0005 lies left of frame 1, which starts at 0.001. In the third,
    // (0.7, 0.7) is inside frame 1, but that viewport is off and neither 2 nor 3 contains the
    // point. In the last, the positions differ by 0.0005 and still count as one, so the limit is
    // not an exact comparison.
    const Case cases[] = {
        {"outside every viewport", "0.0005 0.5 0.5 0.6", {1}, -1, "CROSS-HAIR INDICATED POINT OUTSIDE CURRENT VIEWPORT"},
        {"in two viewports", "0.2 0.2 0.7 0.3", {2, 3}, -2, "BOTH HAIR-CROSS INDICATED POINTS MUST"},
        {"in an inactive viewport", "0.7 0.7 0.8 0.8", {2, 3}, -1, "CROSS-HAIR INDICATED POINT OUTSIDE"},
        {"one place", "0.3 0.3 0.3005 0.3", {1}, -3, "DEGENERATE TO ONE POINT"},
    };
    for (const Case& c : cases) {
        activate(c.active);
        std::array<Matrix, kViewports> before{};
        for (int v = 1; v <= kViewports; ++v) before[static_cast<std::size_t>(v - 1)] = full_of(v);
        // The command input is started afresh for every case, before its command file is attached,
        // so that no case reads on from the one before.
        CMDINI(3, 2000000, kInput, kTerminal);
        command_file({c.line});
        int istat = 9;
        ZOOM2P(1, istat);
        EXPECT_EQ(istat, c.istat) << c.what;
        EXPECT_TRUE(log_mentions(c.message)) << c.what;
        for (int v = 1; v <= kViewports; ++v) {
            EXPECT_EQ(full_of(v), before[static_cast<std::size_t>(v - 1)]) << c.what << ": " << v;
        }
        EXPECT_EQ(unclipped(1), 1) << c.what;
    }
}

TEST_F(ZoomByPositions, AnAbandonedAnswerEndsTheZoomWithNothingChanged) {
    // The first two numbers are accepted and the dollar sign abandons the third question, so the
    // zoom has to be dropped with half its answers in hand.
    typed({"0.2 0.2 $"});
    const Matrix before = full_of(1);
    int istat = 9;
    ZOOM2P(1, istat);
    // Status 0 is returned for an abandoned zoom as well as for a completed one. Only the matrix
    // and the clipping flag tell them apart.
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(full_of(1), before);
    EXPECT_EQ(unclipped(1), 1);
}

TEST_F(ZoomByPositions, WithoutADisplayThereIsNothingToZoom) {
    // TearDown calls CLSALL once more, so closing has to work with nothing open.
    CLSALL();
    RLSPDV(0);
    int istat = 9;
    ZOOM2P(3, istat);
    EXPECT_EQ(istat, -4);
    EXPECT_TRUE(log_mentions("PLEASE DISPLAY FIRST."));
}

// --- Rotation -------------------------------------------------------------------------------------------

TEST(ViewRotation, RotationMatricesTurnByDegreesAndReturnRadians) {
    struct Case {
        int axis;
        int i, j;  // the element that becomes -sin
    };
    // Axis 7 expects the same elements as axis 1: a number other than 2 or 3 is taken as the x
    // axis here.
    const Case cases[] = {{3, 1, 2}, {2, 3, 1}, {1, 2, 3}, {7, 2, 3}};
    for (const Case& c : cases) {
        float angle = 90.0f;
        std::array<float, 9> r{};
        // The angle goes in as degrees and comes back in radians through the same variable.
        // Passing it on to a second call unchanged would turn by 1.57 degrees instead of 90.
        ROTMAT(c.axis, angle, r);
        EXPECT_EQ(angle, 1.5707964f);
        // The 3 x 3 matrix is stored by columns: row 1, column 2 is element (2 - 1) * 3 + 1 - 1 =
        // 3.
        const auto at3 = [&](int i, int j) { return r[static_cast<std::size_t>((j - 1) * 3 + i - 1)]; };
        EXPECT_NEAR(at3(c.i, c.j), -1.0f, 1e-6f) << c.axis;
        EXPECT_NEAR(at3(c.j, c.i), 1.0f, 1e-6f) << c.axis;
        // The three indices add up to 6, so taking away the two of the turning plane leaves the
        // axis: 6 - 1 - 2 = 3.
        const int k = 6 - c.i - c.j;  // the axis itself stays
        EXPECT_EQ(at3(k, k), 1.0f) << c.axis;
    }
}

TEST_F(Zoom, RotatingAViewTurnsTheModelOrTheScreenAxes) {
    // PRE 1 turns the model about its own axis: the picture of the model z
    // axis stays; PRE 0 turns about the screen's axis: the depth direction stays.
    struct Case {
        int pre;
    };
    for (const Case c : {Case{1}, Case{0}}) {
        PUTVEY(1, std::array<float, 3>{1.0f, 2.0f, 3.0f}, 3);
        // This has to be a copy, since ROTVEW changes the viewport in place; the later one may be
        // a reference.
        const Viewport before = viewport(1, "test");
        float angle = 30.0f;
        std::array<float, 9> r{};
        ROTMAT(3, angle, r);
        ROTVEW(1, r, c.pre);
        const Viewport& after = viewport(1, "test");
        for (int i = 1; i <= 3; ++i) {
            // The rotation about z has (0, 0, 1) as its third row and third column. Multiplied on
            // the model side it leaves column 3 of the view alone, and on the screen side row 3.
            if (c.pre != 0) {
                EXPECT_NEAR(after.view[at(i, 3)], before.view[at(i, 3)], 1e-6f) << i;
            } else {
                EXPECT_NEAR(after.view[at(3, i)], before.view[at(3, i)], 1e-6f) << i;
            }
        }
        // Without this a rotation that did nothing would pass the checks above.
        EXPECT_NE(after.view, before.view) << c.pre;
        EXPECT_NE(after.full, before.full) << "the transformation is rebuilt";
    }
}

// --- The PLOT page -------------------------------------------------------------------------------------

TEST_F(Zoom, PlotScalesBelowOneTenthBecomePreferredNumbers) {
    struct Case {
        const char* what;
        float scale;
        int unclipped, reset;
        int flag;
        float result, ratio;
    };
    // The inverse of a small scale is raised to a preferred number: 1 / 0.004 is 250 and stays, 1
    // / 0.003 is 333.33 and becomes 400, with the ratio 333.33 / 400 = 0.8333 left to shrink the
    // picture by. Flag 0 marks that outcome. Flag 1 hands the scale back unchanged, for 0.5 and
    // for a viewport that is clipped or has a reset pending.
    const Case cases[] = {
        {"0.004", 0.004f, 1, 0, 0, 250.0f, 1.0f},
        {"0.003", 0.003f, 1, 0, 0, 400.0f, 333.3333f / 400.0f},
        {"0.5", 0.5f, 1, 0, 1, 0.5f, 1.0f},
        {"clipped", 0.004f, 0, 0, 1, 0.004f, 1.0f},
        {"reset pending", 0.004f, 1, 1, 1, 0.004f, 1.0f},
    };
    for (const Case& c : cases) {
        viewport(1, "test").scale = c.scale;
        PUTUCF(1, c.unclipped);
        PUTRSF(c.reset);
        int flag = 9;
        float scale = 0.0f, ratio = 0.0f;
        PLTSCL(2.0f, 2.0f, 1, flag, scale, ratio);
        EXPECT_EQ(flag, c.flag) << c.what;
        // The tolerance is relative, since the results range from 0.004 to 400.
        EXPECT_NEAR(scale, c.result, c.result * 1e-5f) << c.what;
        EXPECT_NEAR(ratio, c.ratio, 1e-5f) << c.what;
    }
    PUTRSF(0);
}

TEST_F(Zoom, PlotFramesMoveTheViewportOntoThePage) {
    PUTTRN(2, identity());
    // The frame is read before PLTFRM replaces it with the page rectangle; the ratio of the widths
    // below needs the old one.
    const Rect r = frame_of(2);
    const Rect page{0.1f, 0.3f, 0.6f, 0.8f};
    std::array<float, 16> old{};
    PLTFRM(page, 2.0f, 2, old);
    // The transformation from before the move comes back in the last argument, which gives a
    // caller what it needs to restore the viewport.
    EXPECT_EQ(old, identity());
    EXPECT_EQ(frame_of(2), page);
    std::array<float, 24> outline{};
    frame_outline(2, outline);
    EXPECT_EQ(outline[0], page[0]);
    EXPECT_EQ(outline[4], page[3]);
    // The frame's centre comes to the page rectangle's centre, lengths scaled
    // by the ratio of the widths times the factor.
    const float s = (page[1] - page[0]) / (r[1] - r[0]) * 2.0f;
    const float cx = (r[0] + r[1]) / 2, cy = (r[2] + r[3]) / 2;
    const auto q = image(2, {cx, cy, 0.0f});
    EXPECT_NEAR(q[0], 0.2f, 1e-6f);
    EXPECT_NEAR(q[1], 0.7f, 1e-6f);
    EXPECT_NEAR(image(2, {cx + 0.1f, cy, 0.0f})[0], 0.2f + 0.1f * s, 1e-6f);
}

class ZoomFrame : public testing_support::Draw3dFixture {};

TEST_F(ZoomFrame, TheLeftViewportMarksWhatTheZoomedRightOneShows) {
    FRMLAY();
    ENDPIC();
    PUTVPF(2, 1, 1);
    const Rect f2 = frame_of(2), f3 = frame_of(3);
    const float c2x = (f2[0] + f2[1]) / 2, c2y = (f2[2] + f2[3]) / 2;
    const float c3x = (f3[0] + f3[1]) / 2, c3y = (f3[2] + f3[3]) / 2;
    // Viewport 3 shows the model twice as large about the same model point
    // that viewport 2 shows 0.05 to the right of its centre.
    Matrix m2 = identity(), m3 = identity();
    // With unit matrices apart from these shifts, the model origin lands on the centre of frame 3
    // and at c2x - 0.05 in frame 2. The marking rectangle is therefore expected about that point.
    m2[at(1, 4)] = c2x - 0.05f;
    m2[at(2, 4)] = c2y;
    m3[at(1, 4)] = c3x;
    m3[at(2, 4)] = c3y;
    PUTTRN(2, m2);
    PUTTRN(3, m3);
    viewport(2, "test").scale = 1.0f;
    viewport(3, "test").scale = 1.0f;
    // Laying out the frames has already drawn, so the list is emptied to leave only what DRWZMF
    // adds.
    primitives().clear();
    DRWZMF();
    EXPECT_EQ(kinds(), "") << "not zoomed further: no frame";
    viewport(3, "test").scale = 2.0f;
    DRWZMF();
    // Four sides, each a move and a draw. This is an ASSERT because the loop below reads eight
    // primitives by index.
    ASSERT_EQ(kinds(), "MDMDMDMD");
    // Viewport 3 has scale 2 against 1, so it shows half as much of the model each way: 1 / 2 =
    // 0.5 of the frame.
    const float w = 0.5f * (f2[1] - f2[0]), h = 0.5f * (f2[3] - f2[2]);
    const float qx = c2x - 0.05f, x0 = qx - w / 2, x1 = qx + w / 2, y0 = c2y - h / 2, y1 = c2y + h / 2;
    // Each corner appears twice, as the end of one side and the start of the next, going up the
    // left side first and then round to the start.
    const std::array<std::array<float, 2>, 8> corners{{{x0, y0}, {x0, y1}, {x0, y1}, {x1, y1}, {x1, y1}, {x1, y0},
                                                       {x1, y0}, {x0, y0}}};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        EXPECT_NEAR(primitives()[k].points[0][0], corners[k][0], 1e-6f) << k;
        EXPECT_NEAR(primitives()[k].points[0][1], corners[k][1], 1e-6f) << k;
    }
    primitives().clear();
    PUTVPF(2, 1, 0);
    DRWZMF();
    EXPECT_EQ(kinds(), "") << "viewport 2 not shown";
}

// --- On the virtual display -----------------------------------------------------------------------------

class FittedPicture : public testing_support::ScreenPictureFixture {};

TEST_F(FittedPicture, AModelFarFromTheOriginIsDrawnCentredInTheFrame) {
    start_interactive();
    PUTVEY(1, std::array<float, 3>{0.0f, 0.0f, 1.0f}, 2);
    PUTCVP(1);
    // A square of side 2 about (11, 21).
    const std::array<std::array<float, 3>, 5> square{{{10, 20, 0}, {12, 20, 0}, {12, 22, 0}, {10, 22, 0}, {10, 20, 0}}};
    // FITALL works from the extent, so the points have to be entered before it, ahead of any
    // drawing.
    for (const auto& p : square) EXTPNT(p[0], p[1], p[2]);
    FITALL();
    // The drawing window shows frame 1 whole.
    const Rect r = frame_of(1);
    WINDW(r[0], r[1], r[2], r[3]);
    VPORT(0.0f, 1.0f, 0.0f, 1.0f);
    BGNPIC(1);
    SETCOL(17);
    // The first point only moves there (0); the other four draw (1), and the repeated first corner
    // closes the square.
    for (std::size_t k = 0; k < square.size(); ++k) DRWL3D(square[k], k == 0 ? 0 : 1);
    ENDPIC();
    // Pixels of the drawing window along the frame's middle row: the square's
    // sides lie symmetric about the frame's centre, 2 / (1.1 x diagonal) of
    // the frame's side apart.
    int width = 0, height = 0;
    std::string rgb;
    show_screen();  // the pictures as a wait for input shows them
    ASSERT_TRUE(read_png(scratch.path("window-03.png"), width, height, rgb));
    // The diagonal is the root of 8, about 2.828, and 3.111 with the margin. Half the side is then
    // 1 / 3.111 = 0.321 of the frame, which puts the sides at about 0.179 and 0.821 of the width.
    const float half = 1.0f / (1.1f * std::sqrt(8.0f));  // of the frame's side
    // The middle row crosses only the two upright sides, so the first and last lit columns are
    // those sides.
    const int row = height / 2;
    std::vector<int> columns;
    for (int x = 0; x < width; ++x) {
        const std::size_t at = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        if (rgb[at] != 0 || rgb[at + 1] != 0 || rgb[at + 2] != 0) columns.push_back(x);
    }
    // Taking the first or last element of an empty vector is undefined, so the test has to end
    // here if nothing was drawn.
    ASSERT_FALSE(columns.empty());
    EXPECT_NEAR(columns.front(), (0.5f - half) * static_cast<float>(width), 2.0f);
    EXPECT_NEAR(columns.back(), (0.5f + half) * static_cast<float>(width), 2.0f);
}

// The graphics window on: positions are pointed at in the drawing window
// (device window 3), whose frames are laid out afresh.
class InteractiveZoom : public testing_support::ScreenPictureFixture {
protected:
    void SetUp() override {
        ScreenPictureFixture::SetUp();
        start_interactive();
        FRMLAY();
        SCLPIC();
        PUTTRN(1, identity());
        PUTUCF(1, 1);
        PUTRSF(0);
        float r1 = 0, r2 = 0, r4 = 0, r5 = 0, r7 = 0;
        DWIDAT(r1, r2, r4, r5, r7);
        const DeviceWindowPlace w = placed(3);
        // The scale is measured from the window as placed, its width in pixels over its width in
        // picture units, so the tests do not depend on the window's size.
        pixels_per_unit = static_cast<float>(w.x1 - w.x0) / r1;
        height = w.y1 - w.y0;
    }
    void TearDown() override {
        // Interactive mode is shared state; it is switched off before the base fixture takes the
        // screen down.
        picture_state().interactive = 0;
        ScreenPictureFixture::TearDown();
    }
    // The pixel of window 3 at picture position (X, Y).
    int column(float x) const { return static_cast<int>(x * pixels_per_unit + 0.5f); }
    // Pixel rows count from the top and picture y from the bottom, hence the subtraction. Adding
    // 0.5 before the cut rounds to the nearest pixel.
    int row(float y) const { return height - static_cast<int>(y * pixels_per_unit + 0.5f); }
    void drag(float x0, float y0, float x1, float y1) const {
        // The messages are only queued here. ZOOM2P reads them when it is called afterwards, so a
        // test posts first and zooms second.
        const WindowHandle h = screen_window_handle(3);
        post_mouse(h, WindowMessage::LeftDown, column(x0), row(y0), kMouseLeft);
        post_mouse(h, WindowMessage::MouseMove, column(x1), row(y1), kMouseLeft);
        post_mouse(h, WindowMessage::LeftUp, column(x1), row(y1), 0);
    }
    float pixels_per_unit = 1.0f;
    int height = 0;
};

// Every window of the graphics window delivers input again.
void expect_input_from_every_window() {
    const ScreenUpper& u = screen_upper();
    // Only the first list_count entries are in use. They are copied and sorted because the order
    // of the list does not matter.
    std::vector<int> windows(u.list.begin(), u.list.begin() + u.list_count);
    std::sort(windows.begin(), windows.end());
    EXPECT_EQ(windows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(InteractiveZoom, ADraggedRectangleIsZoomedInto) {
    drag(0.3f, 0.3f, 0.5f, 0.4f);
    int istat = 9;
    ZOOM2P(3, istat);
    EXPECT_EQ(istat, 0);
    const Rect r = frame_of(1);
    // The rectangle is 0.2 wide and 0.1 high, so the width sets the factor. The wide tolerance
    // allows for positions rounded to whole pixels.
    EXPECT_NEAR(scale_of(1), (r[1] - r[0]) / 0.2f, 0.05f);
    const auto centre = image(1, {0.4f, 0.35f, 0.0f});
    EXPECT_NEAR(centre[0], (r[0] + r[1]) / 2, 0.02f);
    EXPECT_NEAR(centre[1], (r[2] + r[3]) / 2, 0.02f);
    for (int v : {1, 3, 7}) EXPECT_EQ(unclipped(v), 0) << v;
    expect_input_from_every_window();
}

TEST_F(InteractiveZoom, TwoClicksAreTheCornersWithACrossHairAtTheFirst) {
    const WindowHandle h = screen_window_handle(3);
    // Each press is released at the same place, unlike a drag, so the first click gives only one
    // corner and the zoom waits for the second.
    for (float at : {0.3f, 0.5f}) {
        post_mouse(h, WindowMessage::LeftDown, column(at), row(at), kMouseLeft);
        post_mouse(h, WindowMessage::LeftUp, column(at), row(at), 0);
    }
    int istat = 9;
    ZOOM2P(3, istat);
    EXPECT_EQ(istat, 0);
    const Rect r = frame_of(1);
    EXPECT_NEAR(scale_of(1), (r[1] - r[0]) / 0.2f, 0.05f);
    // The lines are sampled at 0.8, away from both clicked corners, so that a mark at a corner
    // alone would not pass.
    EXPECT_NE(png_pixel(3, column(0.3f), row(0.8f)), (Rgb{0, 0, 0})) << "the cross-hair's vertical line";
    EXPECT_NE(png_pixel(3, column(0.8f), row(0.3f)), (Rgb{0, 0, 0})) << "the cross-hair's horizontal line";
}

TEST_F(InteractiveZoom, AtThePrimaryInputThePointedCoordinatesAreTypedIntoTheLine) {
    CMDINI(3, 2000000, 15, 16);
    UnitSpec spec;
    spec.file = (dir_ / "terminal.txt").string();
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(16, spec), 0);
    drag(0.3f, 0.3f, 0.5f, 0.4f);
    int istat = 9;
    ZOOM2P(1, istat);
    EXPECT_EQ(istat, 0);
    // The journal keeps the line as if it had been typed, so the four pointed coordinates can be
    // read back from it as numbers.
    std::istringstream line(command_input().journal);
    std::vector<float> typed;
    for (float value = 0; line >> value;) typed.push_back(value);
    ASSERT_EQ(typed.size(), 4u);
    // A pointed position is known only to the pixel, so one pixel in picture units is the
    // tolerance.
    const float pixel = 1.0f / pixels_per_unit;
    EXPECT_NEAR(typed[0], 0.3f, pixel);
    EXPECT_NEAR(typed[1], 0.3f, pixel);
    EXPECT_NEAR(typed[2], 0.5f, pixel);
    EXPECT_NEAR(typed[3], 0.4f, pixel);
    EXPECT_GT(scale_of(1), 4.0f);
}

TEST_F(InteractiveZoom, ADisplayWithoutAnEventEndsTheZoomUnchanged) {
    const Matrix before = full_of(1);
    int istat = 9;
    ZOOM2P(3, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(full_of(1), before);
    EXPECT_EQ(unclipped(1), 1);
    int reset = 9;
    // A completed zoom would leave 1 here; 0 shows that this one ended before touching the
    // clipping state.
    GETRSF(reset);
    EXPECT_EQ(reset, 0);
    expect_input_from_every_window();
}

}  // namespace
}  // namespace vantel::zoom_test
