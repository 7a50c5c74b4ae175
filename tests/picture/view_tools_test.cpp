// Tests of the view tools and the coordinate input: rotation and pan driven
// by the virtual display's scripted mouse events, the lines of a drag and of
// a polygon (and the cut command reading a drag's lines back), and the
// model's extent box.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "frame/menus.h"
#include "geometry/commands/cut_graphics.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/zoom.h"
#include "picture/interaction/view_tools.h"
#include "platform/scripted_input.h"
#include "platform/units.h"
#include "support/registry.h"
#include "tests/picture/draw3d_fixture.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel::view_tools_test {
namespace {

using Point = std::array<float, 3>;
using Matrix = std::array<float, 16>;

constexpr float kDegrees = 180.0f / 3.1415927f;

Matrix identity() {
    Matrix m{};
    for (std::size_t i = 0; i < 4; ++i) m[5 * i] = 1.0f;
    return m;
}

Matrix full_of(int v) {
    Matrix m{};
    viewport_transformation(v, m);
    return m;
}

// Only viewports ACTIVE show a picture.
void activate(const std::vector<int>& active) {
    for (int v = 1; v <= kViewports; ++v) PUTVPF(v, 1, 0);
    for (int v : active) PUTVPF(v, 1, 1);
}

// The reals of a coordinate line, in field order.
std::vector<float> reals_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<float> values;
    for (float value = 0.0f; in >> value;) values.push_back(value);
    return values;
}

Point point_of(const std::string& line) {
    const std::vector<float> v = reals_of(line);
    return v.size() == 3 ? Point{v[0], v[1], v[2]} : Point{1e30f, 1e30f, 1e30f};
}

Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float length(const Point& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
float dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Viewport V's view direction as a unit vector.
Point view_direction(int v) {
    Point d{};
    GETVDR(v, d);
    const float l = length(d);
    return {d[0] / l, d[1] / l, d[2] / l};
}

// The graphics window on, with the drawing window's frames laid out and
// viewport 1 alone active, looking down z at a window of 10 about CENTRE.
class ViewTools : public testing_support::ScreenPictureFixture {
protected:
    void SetUp() override {
        ScreenPictureFixture::SetUp();
        start_interactive();
        FRMLAY();
        SCLPIC();
        activate({1});
        look_down_z({0.0f, 0.0f, 0.0f});
        PICCLN(0);
        PICCLD(0);
    }
    void TearDown() override {
        set_scripted_input_file(std::nullopt);
        PICCLN(0);
        PICCLD(0);
        picture_state().interactive = 0;
        ScreenPictureFixture::TearDown();
    }
    static void look_down_z(const Point& centre) {
        PUTVEY(1, std::array<float, 3>{0.0f, 0.0f, 1.0f}, 2);
        PUTUCF(1, 1);
        SCLTRN(10.0f, centre, 1);
    }
    // The scripted events of the virtual display from now on.
    void script(const std::string& events) {
        const std::string path = scratch.path("events.txt");
        std::ofstream(path, std::ios::trunc) << events;
        set_scripted_input_file(path);
    }
    // One pixel of the drawing window in window units.
    float pixel() const { return 1.0f / static_cast<float>(placed(kDrawingWindowNumber).y1 - placed(kDrawingWindowNumber).y0); }
    // Where model point P is drawn in viewport 1.
    static std::array<float, 2> drawn_at(const Point& p) {
        BGNPIC(1);
        DRWL3D(p, 0);
        ENDPIC();
        std::array<float, 3> pen{};
        viewport_pen(1, pen);
        return {pen[0], pen[1]};
    }
    static constexpr int kDrawingWindowNumber = 3;
};

// --- Rotation and pan ------------------------------------------------------------------------------

TEST_F(ViewTools, RotationTurnsTheViewByTheDragOfTheDrawingWindow) {
    struct Case {
        const char* events;
        float about_x, about_y;  // degrees
    };
    const Case cases[] = {
        {"drag 3 0.5 0.5 0.5 0.6\n", -44.0f, 0.0f},               // raised by a tenth
        {"drag 3 0.5 0.5 0.6 0.5\n", 0.0f, 44.0f},                // moved right by a tenth
        {"move 3 0.2 0.2\ndrag 3 0.4 0.6 0.4 0.5\n", 44.0f, 0.0f},  // a hover first changes nothing
        {"", 0.0f, 0.0f},                                         // no event: the tool ends at once
        {"click 2 0.5 0.5\ndrag 3 0.5 0.5 0.5 0.6\n", 0.0f, 0.0f},  // a click elsewhere ends the tool
    };
    // The rise and the move are measured in whole pixels.
    const float tolerance = 440.0f * 1.5f * pixel();
    for (const Case& c : cases) {
        look_down_z({0.0f, 0.0f, 0.0f});
        script(c.events);
        ROTINT();
        // About x by a, then about y by b: the view direction is (-sin b, cos b sin a, cos b cos a).
        const Point d = view_direction(1);
        EXPECT_NEAR(std::atan2(d[1], d[2]) * kDegrees, c.about_x, tolerance) << c.events;
        EXPECT_NEAR(std::asin(-d[0]) * kDegrees, c.about_y, tolerance) << c.events;
    }
}

TEST_F(ViewTools, PanMovesOnlyAViewportHoldingBothEndsOfTheMotion) {
    // Viewports 2 and 3 side by side in the lower half of the window.
    activate({2, 3});
    struct Case {
        const char* events;
        std::array<float, 2> moved2, moved3;
    };
    const Case cases[] = {
        {"drag 3 0.1 0.1 0.3 0.2\n", {0.2f, 0.1f}, {0.0f, 0.0f}},
        {"drag 3 0.7 0.3 0.8 0.1\n", {0.0f, 0.0f}, {0.1f, -0.2f}},
        {"drag 3 0.25 0.25 0.75 0.25\n", {0.0f, 0.0f}, {0.0f, 0.0f}},  // from one viewport into the other
        {"drag 3 0.25 0.8 0.3 0.9\n", {0.0f, 0.0f}, {0.0f, 0.0f}},     // in no viewport
        {"", {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        std::array<Matrix, 4> before{};
        for (int v : {2, 3}) {
            PUTVEY(v, std::array<float, 3>{0.0f, 0.0f, 1.0f}, 2);
            PUTUCF(v, 1);
            SCLTRN(10.0f, Point{0.0f, 0.0f, 0.0f}, v);
            before[static_cast<std::size_t>(v)] = full_of(v);
        }
        script(c.events);
        PANINT();
        for (int v : {2, 3}) {
            const std::array<float, 2>& moved = v == 2 ? c.moved2 : c.moved3;
            const Matrix m = full_of(v);
            const Matrix& b = before[static_cast<std::size_t>(v)];
            EXPECT_NEAR(m[12] - b[12], moved[0], 2.0f * pixel()) << c.events << " viewport " << v;
            EXPECT_NEAR(m[13] - b[13], moved[1], 2.0f * pixel()) << c.events << " viewport " << v;
            EXPECT_FLOAT_EQ(m[0], b[0]) << c.events << " viewport " << v;
        }
    }
}

TEST_F(ViewTools, ARotationAfterAPanKeepsThePan) {
    // Panned by (0.2, 0.1), the view keeps its shift when its transformation
    // is built again, and a turn about the view's own axis leaves the point
    // at the window's middle where it was: the turn is about what the pan
    // brought there.
    look_down_z({0.0f, 0.0f, 0.0f});
    const std::array<float, 2> origin = drawn_at({0.0f, 0.0f, 0.0f});
    script("drag 3 0.4 0.4 0.6 0.5\n");
    PANINT();
    const std::array<float, 2> panned = drawn_at({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(panned[0] - origin[0], 0.2f, 2.0f * pixel());
    EXPECT_NEAR(panned[1] - origin[1], 0.1f, 2.0f * pixel());
    VWTRAN(1);
    const std::array<float, 2> again = drawn_at({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(again[0], panned[0], 1e-5f);
    EXPECT_NEAR(again[1], panned[1], 1e-5f);
    // The model point at the window's middle before the turn (the origin less the pan).
    float scale = 0.0f;
    GETSCL(1, scale);
    const Point middle{-(panned[0] - origin[0]) / scale, -(panned[1] - origin[1]) / scale, 0.0f};
    const std::array<float, 2> at_middle = drawn_at(middle);
    std::array<float, 9> r{};
    float angle = 90.0f;
    ROTMAT(3, angle, r);
    ROTVEW(1, r, 0);
    const std::array<float, 2> turned = drawn_at(middle);
    EXPECT_NEAR(turned[0], at_middle[0], 2.0f * pixel());
    EXPECT_NEAR(turned[1], at_middle[1], 2.0f * pixel());
    EXPECT_NEAR(at_middle[0], origin[0], 2.0f * pixel());
    EXPECT_NEAR(at_middle[1], origin[1], 2.0f * pixel());
}

// --- Drag lines -------------------------------------------------------------------------------------

TEST_F(ViewTools, ADragOverADrawnPointNamesThePoint) {
    // An oblique view; the point lies in the plane through the window's centre across the view.
    PUTVEY(1, std::array<float, 3>{1.0f, 2.0f, 3.0f}, 3);
    SCLTRN(10.0f, Point{5.0f, 5.0f, 5.0f}, 1);
    float scale = 0.0f;
    GETSCL(1, scale);
    const Point k{7.0f, 4.0f, 5.0f};
    const std::array<float, 2> at = drawn_at(k);
    const std::array<float, 4> r{at[0] + 0.1f, at[1], at[0], at[1]};
    for (int hint3 : {0, 1}) {
        PICCLN(1);
        PICCLD(hint3);
        std::vector<std::string> lines(5, "untouched");
        ASSERT_EQ(DRGLIN(r, lines, 72), 3 + hint3);
        for (int i = 0; i < 3 + hint3; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 72u) << i;
        EXPECT_EQ(lines[static_cast<std::size_t>(3 + hint3)], "untouched");
        // Line 1 the point, line 2 along the view by the point's length.
        const Point p = point_of(lines[0]);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(p[i], k[i], 1e-3f) << i;
        const Point ray = minus(point_of(lines[1]), p);
        EXPECT_NEAR(length(ray), length(k), 0.01f);
        EXPECT_NEAR(dot(ray, view_direction(1)), length(k), 0.01f);
        // Line 3 the drag: a tenth of the window across the view.
        const Point drag = point_of(lines[2]);
        EXPECT_NEAR(length(drag), 0.1f / scale, 1e-3f);
        EXPECT_NEAR(dot(drag, view_direction(1)), 0.0f, 1e-3f);
        if (hint3 != 0) {
            // The resolution: the model length of a millimetre of the screen.
            float w = 0, h = 0, metres = 0, sx = 0, sy = 0;
            DWIDAT(w, h, metres, sx, sy);
            const std::vector<float> resolution = reals_of(lines[3]);
            ASSERT_EQ(resolution.size(), 1u);
            EXPECT_NEAR(resolution[0], w / (metres * scale) / 1000.0f, 1e-3f * resolution[0]);
        }
    }
}

TEST_F(ViewTools, DragLinesFromTheOriginAndOutsideTheViewports) {
    // The origin is drawn at the window's centre.
    const std::array<float, 2> origin = drawn_at({0.0f, 0.0f, 0.0f});
    std::vector<std::string> lines(4, "untouched");
    ASSERT_EQ(DRGLIN(std::array<float, 4>{origin[0], origin[1] + 0.1f, origin[0], origin[1]}, lines, 72), 3);
    const Point p = point_of(lines[0]);
    EXPECT_NEAR(length(p), 0.0f, 1e-4f);
    // The eye ray through the origin still has a direction.
    EXPECT_GT(length(minus(point_of(lines[1]), p)), 1.0f);

    // Pressed in no active viewport: no line.
    activate({2});
    lines.assign(4, "untouched");
    EXPECT_EQ(DRGLIN(std::array<float, 4>{0.25f, 0.25f, 0.25f, 0.75f}, lines, 72), 0);
    EXPECT_EQ(lines, std::vector<std::string>(4, "untouched"));
    // Too few lines to take the drag: none written.
    activate({1});
    PICCLD(1);
    lines.assign(3, "untouched");
    EXPECT_EQ(DRGLIN(std::array<float, 4>{0.5f, 0.6f, 0.5f, 0.5f}, lines, 72), 0);
    EXPECT_EQ(lines, std::vector<std::string>(3, "untouched"));
}

// The graphical cut reads the drag's lines as the coordinates of its eye ray
// and drag and the resolution, the values DRGLIN wrote.
TEST_F(ViewTools, TheCutReadsTheDragLinesAsWritten) {
    PUTVEY(1, std::array<float, 3>{1.0f, 2.0f, 3.0f}, 3);
    SCLTRN(10.0f, Point{5.0f, 5.0f, 5.0f}, 1);
    const std::array<float, 2> at = drawn_at({7.0f, 4.0f, 5.0f});
    PICCLN(1);
    PICCLD(1);
    std::vector<std::string> lines(4);
    ASSERT_EQ(DRGLIN(std::array<float, 4>{at[0] + 0.05f, at[1] - 0.1f, at[0], at[1]}, lines, 72), 4);

    // The command input reads the lines as a user would type them.
    picture_state().interactive = 0;
    constexpr int kInput = 15, kTerminal = 16;
    CMDINI(3, 2147483647, kInput, kTerminal);
    UnitSpec terminal;
    terminal.file = scratch.path("terminal.txt");
    terminal.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(kTerminal, terminal), 0);
    regreset();
    start_readers();
    reset_menu_state();
    {
        std::ofstream out(scratch.path("input.txt"), std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
    }
    UnitSpec input;
    input.file = scratch.path("input.txt");
    input.status = UnitStatus::Old;
    ASSERT_EQ(open_unit(kInput, input), 0);
    command_input().read_mode = cmdin::kNewLine;
    command_input().status_ok = true;

    std::array<float, 12> pnts{};
    int npnt = 0, code = -1, status = -1;
    float resolution = -1.0f;
    GRFINP(pnts, npnt, resolution, code, status);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(npnt, 3);
    for (std::size_t line = 0; line < 3; ++line) {
        const Point written = point_of(lines[line]);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(pnts[3 * line + i], written[i]) << line << " " << i;
    }
    EXPECT_EQ(resolution, reals_of(lines[3]).at(0));
    EXPECT_GT(resolution, 0.0f);
    regreset();
}

// --- Polygon lines ------------------------------------------------------------------------------------

TEST_F(ViewTools, PolygonLinesTakeTheCornersLastFirst) {
    look_down_z({5.0f, 5.0f, 0.0f});
    float scale = 0.0f;
    GETSCL(1, scale);
    // The model point at window position (x, y).
    const auto model = [&](float x, float y) { return Point{5.0f + (x - 0.5f) / scale, 5.0f + (y - 0.5f) / scale, 0.0f}; };
    const std::vector<float> x{0.2f, 0.6f, 0.4f};
    const std::vector<float> y{0.2f, 0.3f, 0.7f};
    std::vector<std::string> lines(6, "untouched");
    int ierr = 9;
    POLLIN(x, y, 3, lines, 72, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(lines[0], std::string("3") + std::string(71, ' '));
    const Point first = point_of(lines[1]);
    const Point last_given = model(0.4f, 0.7f);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(first[i], last_given[i], 1e-3f) << i;
    const Point ray = minus(point_of(lines[2]), first);
    EXPECT_NEAR(dot(ray, view_direction(1)), length(first), 1e-2f);
    const std::array<Point, 2> edges{minus(model(0.6f, 0.3f), model(0.4f, 0.7f)), minus(model(0.2f, 0.2f), model(0.6f, 0.3f))};
    for (std::size_t e = 0; e < 2; ++e) {
        const Point edge = point_of(lines[3 + e]);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(edge[i], edges[e][i], 1e-3f) << e << " " << i;
    }
    EXPECT_EQ(lines[5], "untouched");
}

TEST_F(ViewTools, PolygonsThatGiveNoLines) {
    activate({2, 3});
    for (int v : {2, 3}) PUTTRN(v, identity());
    // A closed ring of N corners about (0.25, 0.25) in viewport 2.
    const auto ring = [](int n, std::vector<float>& x, std::vector<float>& y) {
        x.clear();
        y.clear();
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            x.push_back(0.25f + 0.1f * std::cos(a));
            y.push_back(0.25f + 0.1f * std::sin(a));
        }
    };
    struct Case {
        const char* what;
        int n;
        std::optional<std::array<float, 2>> moved;  // a corner moved to this place
        std::size_t corner;
        int ierr;
    };
    const Case cases[] = {
        {"20 corners", 20, std::nullopt, 0, 0},
        {"21 corners", 21, std::nullopt, 0, 1},
        {"2 corners", 2, std::nullopt, 0, 1},
        {"a corner in the other viewport", 5, std::array<float, 2>{0.75f, 0.25f}, 2, 1},
        {"the last corner in no viewport", 5, std::array<float, 2>{0.25f, 0.75f}, 4, 1},
    };
    for (const Case& c : cases) {
        std::vector<float> x, y;
        ring(c.n, x, y);
        if (c.moved) {
            x[c.corner] = (*c.moved)[0];
            y[c.corner] = (*c.moved)[1];
        }
        std::vector<std::string> lines(23, "untouched");
        int ierr = 9;
        POLLIN(x, y, c.n, lines, 72, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.what;
        const std::size_t written = c.ierr == 0 ? static_cast<std::size_t>(c.n) + 2 : 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i] == "untouched", i >= written) << c.what << " line " << i + 1;
        }
    }
    // Fewer corners given than counted, or fewer lines than needed: nothing written.
    std::vector<float> x, y;
    ring(4, x, y);
    std::vector<std::string> lines(6, "untouched");
    int ierr = 9;
    POLLIN(x, y, 5, lines, 72, ierr);
    EXPECT_EQ(ierr, 1);
    lines.assign(5, "untouched");
    POLLIN(x, y, 4, lines, 72, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(lines, std::vector<std::string>(5, "untouched"));
}

// --- The extent box -----------------------------------------------------------------------------------

class ExtentBox : public testing_support::Draw3dFixture {};

TEST_F(ExtentBox, TheExtentIsItsSmallestThenItsLargestCorner) {
    clear_picture_extent();
    std::array<float, 6> a{};
    a.fill(9.0f);
    GETEXB(a[0], a[1], a[2], a[3], a[4], a[5]);
    EXPECT_EQ(a, (std::array<float, 6>{}));
    EXTPNT(1.0f, -2.0f, 3.0f);
    EXTPNT(-4.0f, 5.0f, 0.5f);
    GETEXB(a[0], a[1], a[2], a[3], a[4], a[5]);
    EXPECT_EQ(a, (std::array<float, 6>{-4.0f, -2.0f, 0.5f, 1.0f, 5.0f, 3.0f}));
}

TEST_F(ExtentBox, TheEdgesAtTheHiddenCornerAreLeftOut) {
    using Segment = std::array<Point, 2>;
    // The segments drawn, each as a move and a draw.
    const auto drawn = [] {
        std::vector<Segment> segments;
        const std::vector<testing_support::Primitive>& p = primitives();
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
            EXPECT_EQ(p[i].kind + p[i + 1].kind, "MD");
            segments.push_back({p[i].points[0], p[i + 1].points[0]});
        }
        return segments;
    };
    // Cyclic: picture x, y, z are model y, z, x, so the view direction is +x.
    Matrix cyclic{};
    cyclic[4 * 1 + 0] = 1.0f;
    cyclic[4 * 2 + 1] = 1.0f;
    cyclic[4 * 0 + 2] = 1.0f;
    cyclic[15] = 1.0f;
    struct Case {
        const char* what;
        Matrix full;
        Point hidden;
    };
    const Case cases[] = {
        {"looking down z", identity(), {2.0f, 4.0f, 5.0f}},
        {"looking down x", cyclic, {1.0f, 4.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        ENDPIC();
        PUTTRN(1, c.full);
        primitives().clear();
        DRWEXB(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 19);
        const std::vector<Segment> segments = drawn();
        ASSERT_EQ(segments.size(), 9u) << c.what;
        Point hidden{};
        TRNPNT(c.full, c.hidden, hidden);
        for (const Segment& s : segments) {
            EXPECT_NE(s[0], hidden) << c.what;
            EXPECT_NE(s[1], hidden) << c.what;
            // Each edge runs along one axis.
            int axes = 0;
            for (std::size_t i = 0; i < 3; ++i) axes += s[0][i] != s[1][i] ? 1 : 0;
            EXPECT_EQ(axes, 1) << c.what;
        }
        BGNPIC(1);
    }

    // An empty extent: the box shrinks to the origin.
    ENDPIC();
    PUTTRN(1, identity());
    clear_picture_extent();
    std::array<float, 6> a{};
    GETEXB(a[0], a[1], a[2], a[3], a[4], a[5]);
    primitives().clear();
    DRWEXB(a[0], a[3], a[1], a[4], a[2], a[5], 19);
    const std::vector<Segment> segments = drawn();
    EXPECT_EQ(segments.size(), 9u);
    for (const Segment& s : segments) EXPECT_EQ(s, (Segment{})) << "a degenerate box at the origin";
    BGNPIC(1);
}

}  // namespace
}  // namespace vantel::view_tools_test
