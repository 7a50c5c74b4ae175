// Tests of the 3-D drawing helpers: clipping at a frame, lines through the
// viewport's transformation, texts that stay inside the frame, faces, and
// value labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "graphics/kernel/graphics_library.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "support/float_lanes.h"
#include "tests/picture/draw3d_fixture.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

// The outline of the frame (0, 0)-(1, 1) as the frames keep it: left side,
// top, right side, bottom, each from its first point to its second.
constexpr std::array<float, 24> kUnitFrame{0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0};

void expect_point(const Vec& got, const Vec& want, const std::string& what) {
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1e-6f) << what << " coordinate " << c;
}

TEST(FrameClipping, OutcodesCountTheEdgeAsOutside) {
    struct Case {
        Vec p;
        std::array<int, 5> flags;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 0, 0, 1}},
        {{0.0f, 0.5f, 0}, {1, 0, 0, 0, 0}},
        {{0.5f, -2.0f, 0}, {0, 1, 0, 0, 0}},
        {{1.0f, 1.0f, 0}, {0, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        std::array<int, 5> flags{};
        OUTCOD(kUnitFrame, c.p, flags);
        EXPECT_EQ(flags, c.flags) << c.p[0] << "," << c.p[1];
    }
}

TEST(FrameClipping, SegmentsAreCutAtTheFrame) {
    struct Case {
        const char* what;
        Vec a, b;
        int status;
        Vec start, end;  // when visible
    };
    const Case cases[] = {
        {"both inside", {0.2f, 0.2f, 0}, {0.8f, 0.6f, 0}, 0, {0.2f, 0.2f, 0}, {0.8f, 0.6f, 0}},
        {"inside to outside", {0.5f, 0.5f, 0}, {1.5f, 0.5f, 2}, 0, {0.5f, 0.5f, 0}, {1.0f, 0.5f, 1}},
        {"outside to inside", {-1.0f, 0.5f, 0}, {0.5f, 0.5f, 0}, 0, {0.0f, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"across both sides", {-1.0f, 0.5f, 0}, {2.0f, 0.5f, 0}, 0, {0.0f, 0.5f, 0}, {1.0f, 0.5f, 0}},
        {"wholly left", {-1.0f, 0.2f, 0}, {-0.5f, 0.8f, 0}, -1, {}, {}},
        {"outside past a corner", {-1.0f, 0.5f, 0}, {0.5f, 2.0f, 0}, -1, {}, {}},
        {"along the left edge", {0.0f, 0.2f, 0}, {0.0f, 0.8f, 0}, -1, {}, {}},
        {"edge to inside", {0.0f, 0.5f, 0}, {0.5f, 0.5f, 0}, 0, {0.0f, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"inside to edge", {0.5f, 0.5f, 0}, {1.0f, 0.5f, 0}, 0, {0.5f, 0.5f, 0}, {1.0f, 0.5f, 0}},
        {"edge to edge through the inside", {0.0f, 0.5f, 0}, {0.5f, 1.0f, 0}, 0, {0.0f, 0.5f, 0}, {0.5f, 1.0f, 0}},
        {"edge to outside through the inside", {0.0f, 0.5f, 0}, {0.5f, 1.5f, 0}, 0, {0.0f, 0.5f, 0}, {0.25f, 1.0f, 0}},
    };
    for (const Case& c : cases) {
        Vec a = c.a;
        Vec out{-9, -9, -9};
        int status = 99;
        CLIPSG(a, c.b, kUnitFrame, 1.0e-8f, out, status);
        EXPECT_EQ(status, c.status) << c.what;
        if (status != 0 || c.status != 0) continue;
        expect_point(a, c.start, std::string(c.what) + ": start");
        expect_point(out, c.end, std::string(c.what) + ": end");
    }
}

class Draw3d : public testing_support::Draw3dFixture {};

// The points and pens of a few moves and lines, drawn one by one with DRWL3D
// or all at once with draw_lines3d.
constexpr std::array<float, 18> kStrokePoints{0.5f, 0.5f, 0, 1.5f, 0.5f, 0, -1.0f, 0.2f, 0,
                                              -0.5f, 0.8f, 0, 0.3f, 0.3f, 0, 0.3f, 0.4f, 0};
constexpr std::array<int, 6> kStrokePens{0, 1, 0, 1, 0, 1};

void draw_strokes(bool at_once, std::span<const float> points, std::span<const int> pens) {
    if (at_once) {
        draw_lines3d(points, pens);
        return;
    }
    for (std::size_t k = 0; k < pens.size(); ++k) DRWL3D(points.subspan(3 * k, 3), pens[k]);
}

TEST_F(Draw3d, LinesAreClippedAtTheFrameOnlyAfterAZoom) {
    // Frame 1 of the 1 x 1 surface runs from 0.001 to 0.999.
    struct Case {
        int unclipped;
        bool at_once;
        std::string kinds;
        float end_x;
    };
    for (const Case& c : {Case{1, false, "MDMD", 1.5f}, Case{0, false, "MDMD", 0.999f}, Case{1, true, "MDMD", 1.5f},
                          Case{0, true, "MDMD", 0.999f}}) {
        primitives().clear();
        PUTUCF(1, c.unclipped);
        // The fourth point's line lies wholly left of the frame.
        draw_strokes(c.at_once, kStrokePoints, kStrokePens);
        if (c.unclipped == 0) {
            EXPECT_EQ(kinds(), c.kinds) << "the line left of the frame is not sent";
        } else {
            EXPECT_EQ(kinds().substr(0, 2), "MD");
        }
        ASSERT_GE(primitives().size(), 2u);
        EXPECT_NEAR(primitives()[1].points[0][0], c.end_x, 1e-6f) << c.unclipped;
        // The pen follows the unclipped point.
        expect_point(pen(1), {0.3f, 0.4f, 0}, "pen");
    }
}

TEST_F(Draw3d, ALongRunDrawsAsItsPointsOneByOne) {
    // More points than one batch of the run's transformation holds, unclipped,
    // through a scaling and through a matrix with every term of each sum
    // inexact, where only the point-by-point order of the terms gives the
    // same bits.
    struct Case {
        const char* what;
        std::array<float, 16> m;
        bool diagonal;
    };
    const Case cases[] = {
        {"scaling", {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 2.0f, 0, 0.1f, 0.2f, 0, 1.0f}, true},
        {"full", {0.7f, -0.31f, 0.123f, 0, 0.29f, 0.61f, -0.47f, 0, -0.13f, 0.83f, 0.57f, 0, 0.3f, 0.17f, -0.9f, 1.0f},
         false},
    };
    const auto bits = [](const std::vector<Vec>& points) {
        std::vector<std::uint32_t> b;
        for (const Vec& v : points)
            for (const float c : v) b.push_back(std::bit_cast<std::uint32_t>(c));
        return b;
    };
    for (const Case& c : cases) {
        PUTTRN(1, c.m);
        PUTUCF(1, 1);
        for (const std::size_t n : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{150}}) {
            std::vector<float> points;
            std::vector<int> pens;
            for (std::size_t k = 0; k < n; ++k) {
                const float t = static_cast<float>(k);
                points.insert(points.end(), {0.3f + 0.01f * t, 0.7f - 0.003f * t, 0.001f * t});
                pens.push_back(k % 7 == 0 ? 0 : (k % 5 == 0 ? 3 : 1));
            }
            std::vector<std::vector<std::uint32_t>> drawn;
            std::string drawn_kinds;
            std::array<Vec, 2> pens_after{};
            for (const bool at_once : {false, true}) {
                primitives().clear();
                draw_strokes(at_once, points, pens);
                pens_after[at_once ? 1 : 0] = pen(1);
                std::vector<std::vector<std::uint32_t>> got;
                for (const testing_support::Primitive& p : primitives()) got.push_back(bits(p.points));
                if (!at_once) {
                    drawn = got;
                    drawn_kinds = kinds();
                    continue;
                }
                EXPECT_EQ(kinds(), drawn_kinds) << c.what << " " << n;
                EXPECT_EQ(got, drawn) << c.what << " " << n;
            }
            EXPECT_EQ(bits({pens_after[1]}), bits({pens_after[0]})) << c.what << " " << n;
            if (!c.diagonal) continue;
            const std::size_t last = 3 * (n - 1);
            expect_point(pens_after[1],
                         {0.5f * points[last] + 0.1f, 0.25f * points[last + 1] + 0.2f, 2.0f * points[last + 2]},
                         "pen after the run");
        }
    }
}

// On the dummy device the library leaves a run's state at once, seeing only
// the points it keeps: the run must leave the viewport's pen, the picture
// extent and the library's position, segment, report words and order block
// as its points one by one, through a matrix whose every term is inexact.
TEST_F(Draw3d, OnTheDummyDeviceALongRunLeavesWhatItsPointsOneByOneLeave) {
    ENDPIC();
    set_driver_entry(2, nullptr);
    NITDEV(1);  // the dummy device, in slot 2 with no driver
    BGNPIC(1);
    PUTTRN(1, std::array<float, 16>{0.7f, -0.31f, 0.123f, 0, 0.29f, 0.61f, -0.47f, 0, -0.13f, 0.83f, 0.57f, 0, 0.3f,
                                    0.17f, -0.9f, 1.0f});
    PUTUCF(1, 1);
    std::vector<float> points;
    std::vector<int> pens;
    for (std::size_t k = 0; k < 150; ++k) {
        const float t = static_cast<float>(k);
        points.insert(points.end(), {0.3f + 0.01f * t, 0.7f - 0.003f * t, 0.001f * t});
        pens.push_back(k % 7 == 0 ? 0 : (k % 5 == 0 ? 3 : 1));
    }
    pens.back() = 0;  // the last point drawn is not the last point
    const GraphicsKernelState start = GKSTAT();
    const GraphicsOrderBlock block = GORDER();
    const auto left = [] {
        const GraphicsKernelState& k = GKSTAT();
        const GraphicsOrderBlock& o = GORDER();
        Vec largest{}, smallest{};
        picture_extent(largest, smallest);
        std::vector<Vec> v{pen(1), largest, smallest, k.position, k.previous, k.next};
        std::vector<std::uint32_t> bits;
        for (const Vec& p : v)
            for (const float c : p) bits.push_back(std::bit_cast<std::uint32_t>(c));
        for (std::size_t i = 0; i < 3; ++i) bits.push_back(static_cast<std::uint32_t>(o.params[i]));
        for (const int w : k.report) bits.push_back(static_cast<std::uint32_t>(w));
        for (const int w : {k.pen, k.position_unsent, k.last_line_kind, o.status, o.length, o.word})
            bits.push_back(static_cast<std::uint32_t>(w));
        return bits;
    };
    std::array<std::vector<std::uint32_t>, 2> after;
    for (const bool at_once : {false, true}) {
        GKSTAT() = start;
        GORDER() = block;
        clear_picture_extent();
        picture_state().viewports[0].pen = {-9.0f, -9.0f, -9.0f};
        draw_strokes(at_once, points, pens);
        after[at_once ? 1 : 0] = left();
    }
    EXPECT_EQ(after[1], after[0]);
}

TEST_F(Draw3d, InactiveViewportDrawsNothingButTheExtentGrows) {
    for (const bool at_once : {false, true}) {
        clear_picture_extent();
        PUTVPF(1, 1, 0);
        draw_strokes(at_once, std::array<float, 6>{1, 2, 3, -1, 5, 0}, std::array<int, 2>{0, 1});
        EXPECT_EQ(kinds(), "");
        Vec largest{}, smallest{};
        ASSERT_TRUE(picture_extent(largest, smallest));
        EXPECT_EQ(largest, (Vec{1, 5, 3}));
        EXPECT_EQ(smallest, (Vec{-1, 2, 0}));
        clear_picture_extent();
        EXPECT_FALSE(picture_extent(largest, smallest));
    }
}

// A run drawn at once widens the picture extent to the same bits as its
// points one by one: ties between +0 and -0, a point that is not a number
// first or later, on an empty extent and on one that holds a point already.
TEST_F(Draw3d, ARunWidensTheExtentAsItsPointsOneByOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> points;
    };
    const Case cases[] = {
        {"signed zeros", {0.0f, -0.0f, 1, -0.0f, 0.0f, 1, 0.0f, 0.0f, -0.0f}},
        {"one point", {-0.0f, 2, 3}},
        {"not a number first", {nan, 1, 2, 3, -1, 0, -2, 5, 0}},
        {"not a number later", {1, 1, 1, nan, 7, -7, 2, 0, -0.0f}},
    };
    const auto bits = [](const Vec& v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v[0]), std::bit_cast<std::uint32_t>(v[1]),
                                            std::bit_cast<std::uint32_t>(v[2])};
    };
    for (const Case& c : cases) {
        for (const bool held : {false, true}) {
            // One by one, as a run, and as a run with its box found as its points come.
            std::array<Vec, 3> largest{}, smallest{};
            for (std::size_t way = 0; way < 3; ++way) {
                clear_picture_extent();
                if (held) EXTPNT(0.0f, -0.0f, 0.5f);
                const std::vector<int> pens(c.points.size() / 3, 1);
                if (way < 2) {
                    draw_strokes(way == 1, c.points, pens);
                } else {
                    LanesBox box;
                    for (std::size_t k = 0; k < pens.size(); ++k) box.add(point_lanes(&c.points[3 * k]));
                    draw_boxed_lines3d(c.points, pens,
                                       std::array<float, 6>{box.hi[0], box.hi[1], box.hi[2], box.lo[0], box.lo[1], box.lo[2]});
                }
                ASSERT_TRUE(picture_extent(largest[way], smallest[way])) << c.what;
            }
            for (std::size_t way = 1; way < 3; ++way) {
                const std::string how = std::string(c.what) + (way == 2 ? ", boxed" : "") + (held ? ", on a held point" : "");
                EXPECT_EQ(bits(largest[way]), bits(largest[0])) << how;
                EXPECT_EQ(bits(smallest[way]), bits(smallest[0])) << how;
            }
            // A face through the same points widens it as its corners one by one.
            clear_picture_extent();
            if (held) EXTPNT(0.0f, -0.0f, 0.5f);
            const int n = static_cast<int>(c.points.size() / 3);
            DRAWPL(c.points, n, 0, 0, 1, 1, 0);
            std::array<Vec, 2> face{};
            ASSERT_TRUE(picture_extent(face[0], face[1])) << c.what;
            EXPECT_EQ(bits(face[0]), bits(largest[0])) << c.what << ", as a face" << (held ? ", on a held point" : "");
            EXPECT_EQ(bits(face[1]), bits(smallest[0])) << c.what << ", as a face" << (held ? ", on a held point" : "");
        }
    }
}

TEST_F(Draw3d, TextsAndNumbersAreShortenedOrLeftOutAtTheFrameEdge) {
    TXTSIZ(5.0f);
    const float w = GCRSIZ(2);
    const float h = GCRSIZ(1);
    // Frame 1: x from 0.001 to 0.999; one picture unit is one metre.
    const float right = 0.999f;
    struct Case {
        const char* what;
        float x, y, dx;
        int written;  // characters written, -1 none
    };
    const Case cases[] = {
        {"all ten fit", 0.5f, 0.5f, 0.0f, 10},
        {"ten at the right edge", right - 4.5f * w, 0.5f, 0.0f, 4},
        {"offset by one millimetre", 0.5f, 0.5f, 1.0f, 10},
        {"not one fits", right - 0.5f * w, 0.5f, 0.0f, -1},
        {"too close to the top", 0.5f, 0.999f - 0.5f * h, 0.0f, -1},
        {"left of the frame", 0.0f, 0.5f, 0.0f, -1},
    };
    for (const Case& c : cases) {
        primitives().clear();
        PUTPOS(c.x, c.y, GETPRR(6), 1);
        DRWT3D(c.dx, 0, 0, "ABCDEFGHIJ", 10);
        const float advance = c.written < 0 ? 0.0f : c.dx * 0.001f + static_cast<float>(c.written) * w;
        EXPECT_NEAR(pen(1)[0], c.x + advance, 1e-6f) << c.what;
        EXPECT_EQ(primitives().empty(), c.written < 0) << c.what;
    }
    // A number needs room for all its digits.
    PUTPOS(0.5f, 0.5f, GETPRR(6), 1);
    DRWINT(123, 3);
    EXPECT_NEAR(pen(1)[0], 0.5f + 3.0f * w, 1e-6f);
    PUTPOS(right - 2.5f * w, 0.5f, GETPRR(6), 1);
    primitives().clear();
    DRWINT(123, 3);
    EXPECT_NEAR(pen(1)[0], right - 2.5f * w, 1e-6f);
    EXPECT_TRUE(primitives().empty());
    // Character codes as well.
    const std::array<int, 2> codes{'O', 'K'};
    PUTPOS(0.5f, 0.5f, GETPRR(6), 1);
    DRWCHA(codes, 2);
    EXPECT_NEAR(pen(1)[0], 0.5f + 2.0f * w, 1e-6f);
}

// A face of a fine mesh is small beside its coordinates, which rounding
// moves by millionths of themselves: filled for hidden lines, it counts as
// flat within that, and as warped beyond it.
TEST_F(Draw3d, AFineFaceIsFlatWithinTheRoundingOfItsPoints) {
    struct Case {
        const char* what;
        float raised;  // the second point out of the plane of the others
        std::string fill;
    };
    const Case cases[] = {
        {"in the plane", 0.0f, "P4"},
        {"raised by less than the rounding of its coordinates", 1.0e-7f, "P4"},
        {"raised by a tenth of its size", 1.0e-5f, "P3P3"},
    };
    for (const Case& c : cases) {
        const float d = 1.0e-4f;
        const std::vector<float> face{0.5f, 0.5f, 0, 0.5f + d, 0.5f, c.raised, 0.5f + d, 0.5f + d, 0, 0.5f, 0.5f + d, 0};
        primitives().clear();
        DRAWPL(face, 4, 4, 5, 8, 1, 1);
        EXPECT_EQ(kinds().substr(0, c.fill.size() + 1), c.fill + "M") << c.what;
    }
}

TEST_F(Draw3d, FacesAreFilledByModeAndOutlinedAboveTheFill) {
    const std::vector<float> square{0.1f, 0.1f, 0, 0.5f, 0.1f, 0, 0.5f, 0.5f, 0, 0.1f, 0.5f, 0};
    // The same square with its second corner raised out of the plane of the others.
    const std::vector<float> warped{0.1f, 0.1f, 0, 0.5f, 0.1f, 0.05f, 0.5f, 0.5f, 0, 0.1f, 0.5f, 0};
    // Corners and mid-side points of the same square, corner first.
    const std::vector<float> eight{0.1f, 0.1f, 0, 0.3f, 0.1f, 0, 0.5f, 0.1f, 0, 0.5f, 0.3f, 0,
                                   0.5f, 0.5f, 0, 0.3f, 0.5f, 0, 0.1f, 0.5f, 0, 0.1f, 0.3f, 0};
    std::vector<float> nine = eight;
    nine.insert(nine.end(), {0.3f, 0.3f, 0.2f});
    struct Case {
        const char* what;
        const std::vector<float>* points;
        int n, mode;
        std::string kinds;
        std::vector<int> outline;  // the points the outline passes, from 1
    };
    const Case cases[] = {
        {"4 points in a plane, mode 4: one polygon", &square, 4, 4, "P4MDDDD", {1, 2, 3, 4, 1}},
        {"4 points out of a plane, mode 4: two triangles", &warped, 4, 4, "P3P3MDDDD", {1, 2, 3, 4, 1}},
        {"4 points, mode 2: one polygon", &square, 4, 2, "P4MDDDD", {1, 2, 3, 4, 1}},
        {"4 points, mode 0: outline only", &square, 4, 0, "MDDDD", {1, 2, 3, 4, 1}},
        {"8 points, mode 5: the corners", &eight, 8, 5, "P3P3MDDDD", {1, 3, 5, 7, 1}},
        {"9 points, mode 4: the first eight", &nine, 9, 4, "P3P3P3P3P3P3MDDDDDDDD", {1, 2, 3, 4, 5, 6, 7, 8, 1}},
    };
    for (const Case& c : cases) {
        primitives().clear();
        DRAWPL(*c.points, c.n, c.mode, 5, 8, 1, 1);
        EXPECT_EQ(kinds(), c.kinds) << c.what;
        // The outline is lifted towards the viewer by a thousandth of the face's reach.
        const float lift = std::sqrt(0.32f) / 1000.0f;
        const std::size_t first = primitives().size() - c.outline.size();
        for (std::size_t k = 0; k < c.outline.size() && first + k < primitives().size(); ++k) {
            const std::size_t i = 3 * static_cast<std::size_t>(c.outline[k] - 1);
            const std::vector<float>& p = *c.points;
            expect_point(primitives()[first + k].points[0], {p[i], p[i + 1], p[i + 2] + lift},
                         std::string(c.what) + ": outline point " + std::to_string(k + 1));
        }
    }
    // No fill in triangles for a face of 5 points.
    const std::vector<float> five(15, 0.2f);
    expect_stop([&] { DRAWPL(five, 5, 4, 5, 8, 1, 1); }, "DRAWPL");
}

// A face whose points come already seen through the current view (each as
// see_face_point sees it), handed over with its box, is gathered as
// gather_face_outline gathers it from its model points: the same outline run,
// pens, colour and clipping, and the same picture extent, bit for bit. Handed
// over without a box on an extent that holds its points already, the extent
// stays as it is.
TEST_F(Draw3d, AFaceOfSeenPointsIsGatheredAsItsModelPoints) {
    // A view that turns, tilts and shifts the model, so that the outline has a lift.
    std::array<float, 16> m{0.8f, 0.36f, -0.48f, 0, -0.6f, 0.48f, -0.64f, 0, 0, 0.8f, 0.6f, 0, 0.1f, -0.05f, 0.25f, 1};
    PUTTRN(1, m);
    const std::vector<float> square{0.1f, 0.1f, 0, 0.5f, 0.1f, 0.2f, 0.5f, 0.5f, 0, 0.1f, 0.5f, -0.1f};
    const std::vector<float> signed_zeros{0.0f, -0.0f, 0.0f, 0.3f, -0.0f, -0.0f, 0.3f, 0.3f, 0.0f, -0.0f, 0.3f, 0.0f};
    const std::vector<float> six{0.1f, 0.1f, 0, 0.3f, 0.1f, 0.05f, 0.5f, 0.1f, 0, 0.4f, 0.3f, 0.1f, 0.3f, 0.5f, 0,
                                 0.2f, 0.3f, -0.05f};
    std::vector<float> eight;
    for (int k = 0; k < 8; ++k) {
        const float a = 0.785398f * static_cast<float>(k);
        eight.insert(eight.end(), {0.4f + 0.2f * std::cos(a), 0.4f + 0.2f * std::sin(a), 0.01f * static_cast<float>(k)});
    }
    struct Case {
        const char* what;
        const std::vector<float>* points;
        int mode;
        int zoom_path;
    };
    const Case cases[] = {
        {"a quadrilateral", &square, 0, 0},
        {"a quadrilateral after a zoom", &square, 0, 1},
        {"signed zeros", &signed_zeros, 0, 0},
        {"a triangle, corners and mid-sides", &six, 1, 0},
        {"six points in turn", &six, 0, 0},
        {"eight points, corners and mid-sides", &eight, 1, 0},
        {"eight points in turn", &eight, 0, 0},
    };
    const auto bits = [](std::span<const float> v) {
        std::vector<std::uint32_t> b;
        for (const float f : v) b.push_back(std::bit_cast<std::uint32_t>(f));
        return b;
    };
    const auto extent_bits = [&] {
        Vec largest{}, smallest{};
        if (!picture_extent(largest, smallest)) return std::vector<std::uint32_t>{};
        std::vector<std::uint32_t> b = bits(largest);
        const std::vector<std::uint32_t> low = bits(smallest);
        b.insert(b.end(), low.begin(), low.end());
        return b;
    };
    const auto same_face = [&](const FacePicture& got, const FacePicture& want, const std::string& what) {
        EXPECT_EQ(got.outlined, want.outlined) << what;
        EXPECT_EQ(got.outline_colour, want.outline_colour) << what;
        EXPECT_EQ(got.clipping_off, want.clipping_off) << what;
        // The run face_picture draws.
        std::array<float, 27> xyz{};
        std::array<int, 9> pens{};
        ASSERT_EQ(outline_run(got, xyz, pens), static_cast<std::size_t>(want.count)) << what;
        const auto n = static_cast<std::size_t>(want.count);
        EXPECT_EQ(bits(std::span<const float>(xyz).first(3 * n)), bits(std::span<const float>(want.xyz).first(3 * n)))
            << what;
        EXPECT_TRUE(std::equal(pens.begin(), pens.begin() + want.count, want.pens.begin())) << what;
    };
    for (const Case& c : cases) {
        picture_state().zoom_path = c.zoom_path;
        const std::vector<float>& p = *c.points;
        const int n = static_cast<int>(p.size() / 3);
        clear_picture_extent();
        FacePicture want;
        ASSERT_TRUE(gather_face_outline(p, n, c.mode, 8, 1, want)) << c.what;
        const std::vector<std::uint32_t> widened = extent_bits();

        const std::array<float, 16>* view = face_view_matrix();
        ASSERT_NE(view, nullptr) << c.what;
        std::vector<float> seen(p.size());
        for (std::size_t k = 0; k < p.size(); k += 3)
            see_face_point(*view, std::span<const float>(p).subspan(k, 3), std::span<float>(seen).subspan(k, 3));
        // The box as the picture extent takes the points: each corner the first point to reach it.
        std::array<float, 6> box{p[0], p[1], p[2], p[0], p[1], p[2]};
        for (std::size_t k = 3; k < p.size(); k += 3) {
            for (std::size_t r = 0; r < 3; ++r) {
                box[r] = std::max(box[r], p[k + r]);
                box[3 + r] = std::min(box[3 + r], p[k + r]);
            }
        }
        clear_picture_extent();
        FacePicture got;
        gather_seen_face_outline(seen, box, n, c.mode, 1, want.outline_colour, got);
        same_face(got, want, c.what);
        EXPECT_EQ(extent_bits(), widened) << c.what;

        // The extent already holds the points: no box.
        clear_picture_extent();
        EXTPNT(box[0], box[1], box[2]);
        EXTPNT(box[3], box[4], box[5]);
        FacePicture held;
        gather_seen_face_outline(seen, {}, n, c.mode, 1, want.outline_colour, held);
        same_face(held, want, std::string(c.what) + ", no box");
        EXPECT_EQ(extent_bits(), widened) << c.what << ", no box";
    }
    picture_state().zoom_path = 0;
    PUTVPF(1, 1, 0);
    EXPECT_EQ(face_view_matrix(), nullptr) << "the viewport not shown";
    PUTVPF(1, 1, 1);
}

TEST_F(Draw3d, CirclesAreDrawnOnlyInAnActiveViewport) {
    DRWL3D(Vec{0.6f, 0.5f, 0}, 0);
    DRWC3D(Vec{0.5f, 0.5f, 0}, Vec{0.5f, 0.6f, 0}, 360.0f, 1);
    ASSERT_FALSE(primitives().empty());
    // The arc ends where it began, a tenth from its centre.
    const Vec end = primitives().back().points[0];
    EXPECT_NEAR(end[0], 0.6f, 1e-5f);
    EXPECT_NEAR(end[1], 0.5f, 1e-5f);
    primitives().clear();
    PUTVPF(1, 1, 0);
    DRWC3D(Vec{0.5f, 0.5f, 0}, Vec{0.5f, 0.6f, 0}, 360.0f, 1);
    EXPECT_TRUE(primitives().empty());
}

TEST_F(Draw3d, ValuesWithinTheToleranceGetOneLabelAtTheCentroid) {
    TXTSIZ(5.0f);
    const float w = GCRSIZ(2);
    const std::vector<float> points{0.2f, 0.2f, 0, 0.5f, 0.2f, 0, 0.5f, 0.5f, 0};
    struct Case {
        std::vector<float> values;
        Vec last;         // where the last label starts
        int last_length;  // its characters
    };
    const Case cases[] = {
        {{1.0f, 1.0005f, 0.9998f}, {0.4f, 0.3f, 0}, 5},  // "1.000" at the centroid
        {{1.0f, 1.0005f, 1.5f}, {0.5f, 0.5f, 0}, 5},     // "1.500" at each point
    };
    for (const Case& c : cases) {
        DRWVAL(points, c.values, 3, 0, 0, 0, 3, 2, 0.001f);
        EXPECT_NEAR(pen(1)[0], c.last[0] + static_cast<float>(c.last_length) * w, 1e-6f) << c.values[2];
        EXPECT_NEAR(pen(1)[1], c.last[1], 1e-6f) << c.values[2];
    }
    expect_stop([&] { DRWVAL(points, cases[0].values, 3, 0, 0, 0, 3, 3, 0.001f); }, "DRWVAL");
}

}  // namespace
}  // namespace vantel
