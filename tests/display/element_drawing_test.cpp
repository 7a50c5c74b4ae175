// Tests of the element drawing: the walk over the display selection with its
// colours and depth order, and the outlines, symbols, beams and labels of
// single elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>
#include <functional>
#include <limits>
#include <map>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "display/drawing/element_outlines.h"
#include "display/drawing/mesh_drawing.h"
#include "display/drawing/node_positions.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_accessors.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"
#include "picture/colour/colour_scale.h"
#include "picture/colour/colours.h"
#include "picture/core/draw3d.h"
#include "picture/core/hidden_lines.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "support/float_lanes.h"
#include "tests/display/mesh_drawing_fixture.h"

namespace vantel {
namespace {

using Strokes = std::vector<std::array<float, 3>>;

class ElementDrawing : public testing_support::MeshDrawingFixture {
protected:
    // A quadrilateral shell (type 24) of side 0.2 with its lower left corner at (X, Y), at height Z.
    int quad(int number, float x, float y, float z = 0.0f) {
        const int base = 4 * number;
        in_mesh();
        return element(24, number,
                       {node(base, x, y, z), node(base + 1, x + 0.2f, y, z), node(base + 2, x + 0.2f, y + 0.2f, z),
                        node(base + 3, x, y + 0.2f, z)});
    }
    static int named_material(int number, const std::string& name) {
        in_mesh();
        const std::array<float, 5> reals{2.1e11f, 0.3f, 7850.0f, 0.0f, 0.0f};
        int m = NONE(), status = 0;
        NEWMAT(number, 1, reals, 5, m, status);
        EXPECT_EQ(status, 0) << number;
        if (!name.empty()) {
            int record = NONE(), flag = 0;
            NEWNAM(name, static_cast<int>(name.size()), record, flag, status);
            EXPECT_EQ(status, 0) << name;
            PMATIP(m, 115, record);
        }
        return m;
    }
    static void colour_mode(int mode, float tolerance = 0.001f, int above = 0, float lower = 0.0f, int below = 0,
                            float upper = 0.0f) {
        change_display([&](DisplayState& s) {
            s.colour_identification = {above, below, mode, lower, upper, tolerance};
        });
    }
    // The colour index of the first thing drawn for the element drawn K-th (from 1), an outline of 4 sides.
    static int outline_colour(int k) {
        const std::size_t at = static_cast<std::size_t>(k - 1) * 5;  // a move and four draws
        return at < drawn().size() ? drawn()[at].colour : -1;
    }
    static std::array<float, 3> pen() {
        std::array<float, 3> p{};
        viewport_pen(1, p);
        return p;
    }
    // DRWELS in each mode twice from an empty item-extent cache: the second
    // drawing (every box known) records what the first records, and the
    // recording's digest is the one given; a change shows the whole recording.
    struct ModeDigest {
        int mode;
        std::uint64_t digest;
    };
    static void expect_drawn_alike(const std::vector<ModeDigest>& cases) {
        for (const ModeDigest& c : cases) {
            EXTNEW();
            std::string first;
            for (int round = 0; round < 2; ++round) {
                drawn().clear();
                DRWELS(c.mode, 1);
                if (round == 0) first = recording();
                else EXPECT_EQ(recording(), first) << "mode " << c.mode << ": the second drawing";
            }
            EXPECT_EQ(digest(first), c.digest) << "mode " << c.mode << ":\n" << first;
        }
    }
};

TEST_F(ElementDrawing, NothingIsDrawnWithoutADisplaySelection) {
    quad(1, 0.2f, 0.2f);
    for (const int mode : {0, 2, 4}) {
        DRWELS(mode, 1);
        EXPECT_TRUE(drawn().empty()) << mode;
    }
}

TEST_F(ElementDrawing, AWireOutlineIsDrawnInTheMeshColour) {
    display({quad(1, 0.2f, 0.2f)});
    DRWELS(0, 1);
    ASSERT_EQ(kinds(), "MDDDD");
    const auto got = segments();
    EXPECT_TRUE(same(got, {{0.2f, 0.2f, 0.4f, 0.2f}, {0.4f, 0.2f, 0.4f, 0.4f}, {0.4f, 0.4f, 0.2f, 0.4f},
                           {0.2f, 0.4f, 0.2f, 0.2f}}))
        << text(got);
    EXPECT_EQ(drawn().front().colour, index_of(GETPRI(4)));
}

TEST_F(ElementDrawing, MaterialColoursComeFromTheLegendOfNamedMaterials) {
    // Materials without names: no legend, the MESH colour.
    {
        const int e = quad(1, 0.2f, 0.2f);
        SELIP(e, 0, 7, named_material(1, ""));
        display({e});
        colour_mode(2);
        DRWELS(0, 1);
        EXPECT_EQ(outline_colour(1), index_of(GETPRI(4))) << "unnamed";
    }
    // Sixteen named materials: fifteen listed, the sixteenth added while drawing.
    std::vector<int> elements;
    for (int k = 2; k <= 17; ++k) {
        const int m = named_material(k, "MAT" + std::to_string(k));
        const int e = quad(k, 0.05f * static_cast<float>(k - 2), 0.5f);
        SELIP(e, 0, 7, m);
        elements.push_back(e);
    }
    display(elements);
    drawn().clear();
    DRWELS(0, 1);
    // The unnamed material 1 is passed over: 15 of the first 15 materials are named, material 17 comes later.
    EXPECT_EQ(legend_count(), 15 + 1);
    EXPECT_EQ(outline_colour(1), index_of(legend_colour(1)));
    EXPECT_NE(outline_colour(1), outline_colour(2));
}

TEST_F(ElementDrawing, DiscreteThicknessesMakeATableWithinTheTolerance) {
    const int t1 = thickness(1, 10.0f), t2 = thickness(2, 10.0005f), t3 = thickness(3, 12.0f);
    std::vector<int> elements;
    int number = 0;
    for (const int t : {t1, t2, t3}) {
        ++number;
        const int e = quad(number, 0.1f + 0.25f * static_cast<float>(number - 1), 0.2f);
        on_nodes(e, 8, {t, t, t, t});
        elements.push_back(e);
    }
    display(elements);
    struct Case {
        const char* what;
        int above;
        int below;
        std::vector<float> table;
    };
    const Case cases[] = {
        {"no limits", 0, 0, {10.0f, 12.0f}},
        {"above 11", 1, 0, {12.0f}},
        {"below 11", 0, 1, {10.0f}},
    };
    for (const Case& c : cases) {
        colour_mode(5, 0.001f, c.above, 11.0f, c.below, 11.0f);
        DRWELS(0, 1);
        EXPECT_EQ(thickness_table(), c.table) << c.what;
    }
}

TEST_F(ElementDrawing, TwentyThicknessesKeepTheFifteenSmallest) {
    std::vector<int> elements;
    for (int k = 1; k <= 20; ++k) {
        const int t = thickness(k, static_cast<float>(21 - k));
        const int e = quad(k, 0.04f * static_cast<float>(k), 0.2f);
        on_nodes(e, 8, {t, t, t, t});
        elements.push_back(e);
    }
    display(elements);
    colour_mode(5);
    DRWELS(0, 1);
    std::vector<float> expected;
    for (int k = 1; k <= 15; ++k) expected.push_back(static_cast<float>(k));
    EXPECT_EQ(thickness_table(), expected);
}

TEST_F(ElementDrawing, AnElementTakesTheColourOfItsSmallestThickness) {
    const int six = thickness(1, 6.0f), eight = thickness(2, 8.0f);
    const int a = quad(1, 0.1f, 0.2f), b = quad(2, 0.5f, 0.2f), c = quad(3, 0.5f, 0.6f);
    on_nodes(a, 8, {six, six, six, six});
    on_nodes(b, 8, {eight, six, eight, eight});
    on_nodes(c, 8, {eight, eight, eight, eight});
    display({a, b, c});
    colour_mode(5);
    DRWELS(0, 1);
    ASSERT_EQ(thickness_table(), (std::vector<float>{6.0f, 8.0f}));
    EXPECT_EQ(outline_colour(2), outline_colour(1));
    EXPECT_NE(outline_colour(3), outline_colour(1));
}

TEST_F(ElementDrawing, SortedDrawingDrawsElementsOfEqualDepth) {
    display({quad(1, 0.1f, 0.1f, 0.3f), quad(2, 0.5f, 0.5f, 0.3f), quad(3, 0.5f, 0.1f, 0.1f)});
    DRWELS(2, 1);
    int faces = 0;
    for (const auto& d : drawn()) faces += d.kind == "P" ? 1 : 0;
    EXPECT_EQ(faces, 3);
}

// Elements of three depths taking turns: the sorted drawing fills them
// from the smallest depth on, elements of equal depth in the order of the walk.
TEST_F(ElementDrawing, ElementsOfEqualDepthAreFilledInTheOrderOfTheWalk) {
    constexpr int count = 64;
    const std::array<float, 3> depths{0.3f, 0.1f, 0.2f};
    std::vector<int> shells;
    for (int k = 0; k < count; ++k)
        shells.push_back(quad(k + 1, 0.05f + 0.01f * static_cast<float>(k), 0.1f, depths[k % 3]));
    display(shells);
    // Depth is z.
    std::array<float, 16>& view = viewport(1, "test").view;
    view.fill(0.0f);
    for (std::size_t i = 0; i < 4; ++i) view[5 * i] = 1.0f;
    drawn().clear();
    DRWELS(2, 1);
    // Each face by the x of its first corner, which grows with the element's place in the walk.
    std::vector<float> firsts;
    for (const testing_support::Drawn& d : drawn()) {
        if (d.kind == "P") firsts.push_back(d.points.front()[0]);
    }
    ASSERT_EQ(firsts.size(), static_cast<std::size_t>(count));
    std::vector<float> by_walk = firsts;
    std::sort(by_walk.begin(), by_walk.end());
    std::vector<int> got, want;
    for (const float x : firsts)
        got.push_back(static_cast<int>(std::lower_bound(by_walk.begin(), by_walk.end(), x) - by_walk.begin()));
    for (const int level : {1, 2, 0}) {
        for (int k = level; k < count; k += 3) want.push_back(k);
    }
    EXPECT_EQ(got, want);
}

// Sorted drawings one after the other, of many elements, then of a few of
// them, a wire drawing between, then of all again after the kept arrays are
// given back: each fills exactly its own elements, from the smallest depth
// on (some a millionth apart), elements of equal depth in the order of the
// walk.
TEST_F(ElementDrawing, EachSortedDrawingFillsItsOwnElementsInDepthOrder) {
    constexpr int count = 48;
    const std::array<float, 8> depths{0.3f, 0.5f, 0.9f, 0.3f, 0.05f, 0.200001f, 0.5f, 0.2f};
    std::vector<int> shells;
    std::vector<float> depth_of;
    for (int k = 0; k < count; ++k) {
        depth_of.push_back(depths[static_cast<std::size_t>(k) % depths.size()]);
        shells.push_back(quad(k + 1, 0.05f + 0.01f * static_cast<float>(k), 0.1f, depth_of.back()));
    }
    // Depth is z.
    std::array<float, 16>& view = viewport(1, "test").view;
    view.fill(0.0f);
    for (std::size_t i = 0; i < 4; ++i) view[5 * i] = 1.0f;
    struct Case {
        const char* what;
        std::vector<int> walked;  // places in SHELLS, in the order of the walk
        bool wire_before, released_before;
    };
    std::vector<int> all(count), few{3, 4, 9, 12, 13, 20};
    for (int k = 0; k < count; ++k) all[static_cast<std::size_t>(k)] = k;
    const Case cases[] = {
        {"all", all, false, false},
        {"a few", few, false, false},
        {"a few, after a wire drawing", few, true, false},
        {"all again, the arrays given back", all, false, true},
    };
    for (const Case& c : cases) {
        std::vector<int> members;
        for (const int k : c.walked) members.push_back(shells[static_cast<std::size_t>(k)]);
        display(members);
        if (c.wire_before) DRWELS(0, 1);
        if (c.released_before) release_depth_order();
        drawn().clear();
        DRWELS(2, 1);
        // Each face by the x of its first corner, which grows with the shell's place in the walk.
        std::vector<float> firsts;
        for (const testing_support::Drawn& d : drawn()) {
            if (d.kind == "P" && !d.points.empty()) firsts.push_back(d.points.front()[0]);
        }
        ASSERT_EQ(firsts.size(), c.walked.size()) << c.what;
        std::vector<float> by_walk = firsts;
        std::sort(by_walk.begin(), by_walk.end());
        std::vector<int> got;
        for (const float x : firsts) {
            const auto rank = std::lower_bound(by_walk.begin(), by_walk.end(), x) - by_walk.begin();
            got.push_back(c.walked[static_cast<std::size_t>(rank)]);
        }
        std::vector<int> want = c.walked;
        std::stable_sort(want.begin(), want.end(), [&](int a, int b) {
            return depth_of[static_cast<std::size_t>(a)] < depth_of[static_cast<std::size_t>(b)];
        });
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST_F(ElementDrawing, EccentricBeamsAreDrawnAtTheirOffsets) {
    PUTPRR(19, 1.0f);
    const int ecc = eccentricity(1, 0.0f, 0.1f, 0.0f);
    const int two = element(15, 1, {node(1, 0.2f, 0.5f), node(2, 0.6f, 0.5f)});
    on_nodes(two, 9, {NONE(), ecc});
    const int three = element(23, 2, {node(3, 0.2f, 0.2f), node(4, 0.4f, 0.2f), node(5, 0.6f, 0.2f)});
    on_nodes(three, 9, {NONE(), NONE(), ecc});
    // The connection of an eccentric end to its node is a dashed thick line:
    // strokes within a line-width of the segment from (0.6, 0.6) to (0.6, 0.5).
    const auto on_connection = [](const Segment& g) {
        for (const float x : {g.x0, g.x1}) {
            if (std::fabs(x - 0.6f) > 0.002f) return false;
        }
        for (const float y : {g.y0, g.y1}) {
            if (y < 0.499f || y > 0.601f) return false;
        }
        return true;
    };
    struct Case {
        const char* what;
        int elem;
        int presentation;  // integer setting 178
        std::vector<Segment> lines;
        bool connection;
    };
    const Case cases[] = {
        {"two nodes shown eccentric", two, 9, {{0.2f, 0.5f, 0.6f, 0.6f}}, true},
        {"two nodes at the offset", two, 1, {{0.2f, 0.5f, 0.6f, 0.6f}}, false},
        {"two nodes between nodes", two, 0, {{0.2f, 0.5f, 0.6f, 0.5f}}, false},
        {"three nodes shown eccentric", three, 9, {{0.2f, 0.2f, 0.4f, 0.2f}, {0.4f, 0.2f, 0.6f, 0.3f}}, false},
        {"three nodes at the offset", three, 1, {{0.2f, 0.2f, 0.4f, 0.2f}, {0.4f, 0.2f, 0.6f, 0.3f}}, false},
    };
    for (const Case& c : cases) {
        PUTI(178, c.presentation);
        display({c.elem});
        drawn().clear();
        DRWELS(0, 1);
        const auto got = segments();
        ASSERT_GE(got.size(), c.lines.size()) << c.what;
        const std::vector<Segment> lines(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(c.lines.size()));
        EXPECT_TRUE(same(lines, c.lines)) << c.what << ": " << text(got);
        const std::vector<Segment> rest(got.begin() + static_cast<std::ptrdiff_t>(c.lines.size()), got.end());
        EXPECT_EQ(!rest.empty(), c.connection) << c.what << ": " << text(got);
        for (const Segment& g : rest) EXPECT_TRUE(on_connection(g)) << c.what << ": " << text(rest);
    }
}

TEST_F(ElementDrawing, ElementNumbersTakeTheirDigits) {
    change_display([](DisplayState& s) { s.element_number = 1; });
    TXTSIZ(GETPRR(2));
    const float w = GCRSIZ(2);
    int k = 0;
    for (const int number : {12345, 10}) {
        // Type 12 has no drawing of its own: the pen stays after the number,
        // which is written from the element's centre.
        const int e = element(12, number, {node(++k, 0.2f, 0.5f), node(++k, 0.4f, 0.5f)});
        display({e});
        drawn().clear();
        DRWELS(0, 1);
        ASSERT_FALSE(drawn().empty()) << number;
        EXPECT_EQ(drawn().front().colour, index_of(GETPRI(11))) << number;
        const float digits = number == 10 ? 2.0f : 5.0f;
        EXPECT_NEAR(pen()[0], 0.3f + digits * w, 1e-5f) << number;
    }
}

TEST_F(ElementDrawing, TheShrinkFactorMovesNodesTowardsTheCentre) {
    const int e = quad(1, 0.2f, 0.2f);
    struct Case {
        float shrink;
        float low, high;  // the outline's corners after the shrink
    };
    const Case cases[] = {{1.0f, 0.2f, 0.4f}, {0.0f, 0.2f, 0.4f}, {0.5f, 0.25f, 0.35f}};
    for (const Case& c : cases) {
        std::array<float, 24> x{0.2f, 0.2f, 0, 0.4f, 0.2f, 0, 0.4f, 0.4f, 0, 0.2f, 0.4f, 0};
        float size = 1.0f;
        drawn().clear();
        DRWELM(e, 24, c.shrink, size, 1, 1, 4, 25, 0, x, 4);
        EXPECT_NEAR(x[0], c.low, 1e-6f) << c.shrink;
        EXPECT_NEAR(x[6], c.high, 1e-6f) << c.shrink;
        ASSERT_FALSE(drawn().empty()) << c.shrink;
        EXPECT_NEAR(drawn().front().points[0][0], c.low, 1e-5f) << c.shrink;
    }
}

TEST_F(ElementDrawing, ThreeNodeLinesAndTheBeamLineWidth) {
    const int e = element(23, 1, {node(1, 0.2f, 0.2f), node(2, 0.4f, 0.3f), node(3, 0.6f, 0.2f)});
    const std::array<float, 9> nodes{0.2f, 0.2f, 0, 0.4f, 0.3f, 0, 0.6f, 0.2f, 0};
    PBMLWD(7.0f);
    std::array<int, 5> ints{};
    std::array<float, 2> reals{};
    DATATR(ints, 5, reals, 2);
    const float before = reals[1];
    for (const int mode : {0, 1}) {
        std::array<float, 18> x{};
        std::copy(nodes.begin(), nodes.end(), x.begin());
        float size = 1.0f;
        drawn().clear();
        DRWELM(e, 23, 1.0f, size, 1, 1, 4, 25, mode, x, 3);
        const auto got = segments();
        const std::vector<Segment> expected =
            mode == 0 ? std::vector<Segment>{{0.2f, 0.2f, 0.4f, 0.3f}, {0.4f, 0.3f, 0.6f, 0.2f}}
                      : std::vector<Segment>{{0.2f, 0.2f, 0.6f, 0.2f}};
        EXPECT_TRUE(same(got, expected)) << mode << ": " << text(got);
        EXPECT_NEAR(drawn().back().width, 7.0f, 1e-6f) << mode;
        DATATR(ints, 5, reals, 2);
        EXPECT_EQ(reals[1], before) << "restored after mode " << mode;
    }
    float w = 0.0f;
    GBMLWD(w);
    EXPECT_EQ(w, 7.0f);
}

TEST_F(ElementDrawing, SpringsToGroundPointAlongTheirTransformation) {
    const Strokes spring{{0.4f, 0, 1}, {0.45f, -0.1f, 1}, {0.55f, 0.1f, 1}, {0.65f, -0.1f, 1}, {0.75f, 0.1f, 1},
                         {0.8f, 0, 1}, {0.9f, 0, 1}, {0.9f, 0.1f, 0}, {0.9f, -0.1f, 1}, {0.95f, -0.075f, 0},
                         {0.95f, 0.075f, 1}, {1, 0.05f, 0}, {1, -0.05f, 1}};
    Strokes along_y;
    for (const auto& s : spring) along_y.push_back({-s[1], s[0], s[2]});
    const std::array<float, 3> at{0.5f, 0.5f, 0.0f};
    const std::array<float, 12> turned{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};
    int t = NONE(), status = 0;
    NEWTRN(1, turned, t, status);
    ASSERT_EQ(status, 0);
    for (const bool transformed : {false, true}) {
        const int e = element(18, transformed ? 2 : 1, {node(transformed ? 2 : 1, at[0], at[1])});
        if (transformed) SELIP(e, 0, 3, t);
        std::array<float, 6> x{at[0], at[1], 0, 0, 0, 0};
        float size = 2.0f;
        drawn().clear();
        DRWELM(e, 18, 1.0f, size, 1, 1, 4, 25, 0, x, 1);
        EXPECT_EQ(size, 8.5f);
        const auto got = segments(at, 8.5f * 0.001f);
        EXPECT_TRUE(same(got, stroke_segments(transformed ? along_y : spring))) << transformed << ": " << text(got);
        EXPECT_EQ(drawn().front().colour, index_of(GETPRI(12))) << transformed;
    }
}

TEST_F(ElementDrawing, AMassWithoutEccentricityIsACircleAtItsNode) {
    const std::array<float, 3> at{0.5f, 0.5f, 0.0f};
    const int e = element(11, 1, {node(1, at[0], at[1])});
    std::array<float, 6> x{at[0], at[1], 0, 0, 0, 0};
    float size = 10.0f;
    DRWELM(e, 11, 1.0f, size, 1, 1, 4, 25, 0, x, 1);
    const auto got = segments(at, 10.0f * 0.001f);
    ASSERT_EQ(got.size(), 37u) << text(got);
    EXPECT_TRUE(same({got[0]}, {{0, 0, 0, 0}})) << "a line of no length";
    for (std::size_t i = 1; i < got.size(); ++i) {
        const double a = 10.0 * static_cast<double>(i) * 3.14159265358979 / 180.0;
        EXPECT_NEAR(got[i].x1, 0.5 * std::cos(a), 1e-3) << i;
        EXPECT_NEAR(got[i].y1, 0.5 * std::sin(a), 1e-3) << i;
    }
}

TEST_F(ElementDrawing, AnElementTypeWithoutADrawingIsReported) {
    const int e = element(12, 1, {node(1, 0.2f, 0.2f), node(2, 0.4f, 0.2f)});
    std::array<float, 6> x{0.2f, 0.2f, 0, 0.4f, 0.2f, 0};
    float size = 1.0f;
    DRWELM(e, 12, 1.0f, size, 1, 1, 4, 25, 0, x, 2);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(log_mentions("UNKNOWN ELEMENT TYPE = 12"));
}

TEST_F(ElementDrawing, AGraphicsWarningEndsTheFacesOfAnElement) {
    std::vector<int> nodes;
    for (int k = 0; k < 8; ++k)
        nodes.push_back(node(k + 1, 0.2f + 0.2f * static_cast<float>((k + 1) / 2 % 2), 0.2f + 0.2f * static_cast<float>(k / 2 % 2),
                             0.2f * static_cast<float>(k / 4)));
    const int e = element(21, 1, nodes);
    for (const int warn : {0, 1}) {
        std::array<float, 3 * 16> x{};
        for (std::size_t k = 0; k < 8; ++k) GNODXZ(nodes[k], std::span<float>(x).subspan(3 * k, 3));
        warn_at_polygon() = warn;
        polygons() = 0;
        CLRGWR();
        drawn().clear();
        float size = 1.0f;
        DRWELM(e, 21, 1.0f, size, 1, 1, 4, 25, 2, x, 8);
        EXPECT_EQ(polygons(), warn == 0 ? 6 : 1) << warn;
    }
    CLRGWR();
}


// What the screen's driver is handed: each order or control code with the
// library's report words as they stand at the hand-over.
struct Handed {
    int function = 0;
    std::int32_t word = 0, length = 0, control = 0;
    std::array<std::int32_t, 3> params{};
    std::array<int, 7> report{};
    bool operator==(const Handed&) const = default;
};
std::vector<Handed>& handed() {
    static std::vector<Handed> list;
    return list;
}
void handing_driver(int& function) {
    const GraphicsOrderBlock& o = GORDER();
    if (function == 2) {
        // The order's own parameters (up to three): the words behind them are left from earlier orders.
        Handed h{function, o.word, o.length, 0, {}, graphics_report()};
        for (std::size_t i = 0; i < 3 && static_cast<int>(i) + 1 < o.length; ++i) h.params[i] = o.params[i];
        handed().push_back(h);
    } else if (function == 4) {
        handed().push_back({function, 0, 0, o.control, {}, graphics_report()});
    }
    testing_support::answering_driver(function);
}

// An element's face drawn without fill, with its picture's library calls
// noted and served through two entries, hands the device what BGNMPC, the
// colour, DRWELM, the colour again and ENDMPC hand it one call after another,
// with the same report words, and leaves the same picture extent and point.
TEST_F(ElementDrawing, AFaceServedThroughTwoEntriesIsHandedWhatItsCallsHand) {
    const int shell = quad(1, 0.2f, 0.2f);
    const int triangle = element(25, 2, {node(20, 0.6f, 0.1f), node(21, 0.8f, 0.1f), node(22, 0.7f, 0.25f)});
    struct Case {
        const char* name;
        int element, type, nodes;
        float shrink;
        int mode, line;
        std::function<void()> set_up;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"a shell", shell, 24, 4, 1.0f, 0, 4, nothing},
        {"a shell shrunk", shell, 24, 4, 0.5f, 0, 4, nothing},
        {"a triangle, corners and mid-sides", triangle, 25, 3, 0.0f, 1, 4, nothing},
        {"black lines", shell, 24, 4, 1.0f, 0, 21, nothing},
        {"a colour beyond the table", shell, 24, 4, 1.0f, 0, 200, nothing},
        {"after a zoom", shell, 24, 4, 1.0f, 0, 4, [] { picture_state().zoom_path = 1; }},
        {"the viewport not shown", shell, 24, 4, 1.0f, 0, 4, [] { PUTVPF(1, 1, 0); }},
    };
    set_driver_entry(57, &handing_driver);  // the slot of device type 72, the fixture's screen
    ENDPIC();
    for (const Case& c : cases) {
        c.set_up();
        std::array<float, 3 * 27> start{};
        const std::array<float, 12> square{0.2f, 0.2f, 0.0f, 0.4f, 0.2f, 0.0f, 0.4f, 0.4f, 0.0f, 0.2f, 0.4f, 0.0f};
        const std::array<float, 9> three{0.6f, 0.1f, 0.0f, 0.8f, 0.1f, 0.0f, 0.7f, 0.25f, 0.0f};
        if (c.nodes == 4) std::copy(square.begin(), square.end(), start.begin());
        else std::copy(three.begin(), three.end(), start.begin());
        // The entry checks counted from the start of each way.
        int base = 0;
        const auto outcome = [&] {
            std::array<float, 3> p{};
            viewport_pen(1, p);
            std::vector<Handed> list = handed();
            for (Handed& h : list) h.report[4] -= base;
            std::array<int, 7> report = graphics_report();
            report[4] -= base;
            return std::make_tuple(list, report, p);
        };
        clear_picture_extent();
        handed().clear();
        base = graphics_report()[4];
        std::array<float, 3 * 27> x = start;
        float size = 1.0f;
        BGNMPC();
        SETCOL(GETPRI(4));
        DRWELM(c.element, c.type, c.shrink, size, 1, 1, c.line, 25, c.mode, x, c.nodes);
        SETCOL(GETPRI(4));
        ENDMPC();
        const auto expected = outcome();
        std::array<float, 3> low{}, high{};
        const bool widened = picture_extent(high, low);

        clear_picture_extent();
        handed().clear();
        base = graphics_report()[4];
        x = start;
        FacePicture face;
        int number = 0;
        ASSERT_TRUE(plain_model_picture(number)) << c.name;
        begin_face_picture(number);
        ASSERT_TRUE(allocated_index(GETPRI(4), face.colour)) << c.name;
        ASSERT_TRUE(gather_single_face(c.type, c.shrink, 1, c.line, c.mode, x, c.nodes, face)) << c.name;
        face_picture(face);
        model_picture_ended();
        EXPECT_TRUE(outcome() == expected) << c.name;
        std::array<float, 3> low2{}, high2{};
        EXPECT_EQ(picture_extent(high2, low2), widened) << c.name;
        EXPECT_EQ(low2, low) << c.name;
        EXPECT_EQ(high2, high) << c.name;
        picture_state().zoom_path = 0;
        PUTVPF(1, 1, 1);
    }
}

// The node positions a drawing keeps: each node as the model holds it and as
// the view set sees it (see_face_point, bit for bit); a kept node is not read
// again until the table forgets, which it does when the view's matrix changes
// in any bit (a zero's sign included), when the view is dropped and set
// again, and when told to.
TEST_F(ElementDrawing, KeptNodePositionsAreSeenThroughTheViewTheyWereKeptFor) {
    const std::array<int, 3> nodes{node(1, 0.1f, 0.2f, 0.3f), node(2, -0.0f, 0.5f, -0.25f), node(3, 0.7f, 0.0f, 0.9f)};
    std::array<float, 16> view{0.8f, 0.36f, -0.48f, 0, -0.6f, 0.48f, -0.64f, 0, 0, 0.8f, 0.6f, 0, 0.1f, -0.05f, 0, 1};
    std::array<float, 16> other_zero = view;
    other_zero[14] = -0.0f;  // the same matrix but for the sign of a zero
    NodePositions positions;
    const auto bits = [](std::span<const float> v) {
        std::vector<std::uint32_t> b;
        for (const float f : v) b.push_back(std::bit_cast<std::uint32_t>(f));
        return b;
    };
    // What the table hands out, against the model's positions now seen through M.
    const auto check = [&](const std::array<float, 16>& M, bool kept, const std::string& what) {
        std::array<float, 9> x{}, seen{};
        positions.read_seen(nodes, x, seen);
        std::array<float, 9> model{}, want{};
        for (std::size_t k = 0; k < 3; ++k) {
            GNODXZ(nodes[k], std::span<float>(model).subspan(3 * k, 3));
            see_face_point(M, std::span<const float>(model).subspan(3 * k, 3), std::span<float>(want).subspan(3 * k, 3));
        }
        EXPECT_EQ(bits(x) == bits(model), !kept) << what << ": the positions";
        EXPECT_EQ(bits(seen) == bits(want), !kept) << what << ": the seen points";
        std::array<float, 9> again{};
        positions.read(nodes, again);
        EXPECT_EQ(bits(again), bits(x)) << what << ": read() hands out the same";
    };
    // Node 1 moves after each step: a kept table still hands out where it was.
    float z = 0.3f;
    const auto move = [&] {
        z += 0.125f;
        const std::array<float, 3> to{0.1f, 0.2f, z};
        int status = 0;
        in_mesh();
        PNODXZ(nodes[0], to, status);
        ASSERT_EQ(status, 0);
    };
    struct Case {
        const char* what;
        std::function<void()> step;
        const std::array<float, 16>* seen_through;
        bool kept;
    };
    const Case cases[] = {
        {"the view set", [&] { positions.view(&view); }, &view, false},
        {"the same view set again", [&] {
             const std::array<float, 16> copy = view;
             positions.view(&copy);
         }, &view, true},
        {"a zero of the matrix turned -0", [&] { positions.view(&other_zero); }, &other_zero, false},
        {"nothing", [] {}, &other_zero, true},
        {"the view dropped and set again", [&] {
             positions.view(nullptr);
             positions.view(&other_zero);
         }, &other_zero, false},
        {"forgotten", [&] { positions.forget(); }, &other_zero, false},
    };
    for (const Case& c : cases) {
        c.step();
        EXPECT_TRUE(positions.viewed()) << c.what;
        if (c.kept) {
            move();
            check(*c.seen_through, true, c.what);
        } else {
            check(*c.seen_through, false, c.what);
            move();
        }
    }
}

// The points kept for the faces of a drawing: each node once a table, at the
// place it took first, with its position and seen point as read_seen gives
// them; a table started after another names none of the other's places, and
// a table whose points were seen through another view takes no more.
TEST_F(ElementDrawing, KeptPointsNameEachNodeOnceATable) {
    const std::array<float, 16> view{0.8f, 0.36f, -0.48f, 0, -0.6f, 0.48f, -0.64f, 0, 0, 0.8f, 0.6f, 0, 0.1f, -0.05f, 0, 1};
    std::array<float, 16> turned = view;
    turned[12] = 0.2f;
    const int a = node(1, 0.1f, 0.2f, 0.3f), b = node(2, 0.4f, -0.0f, 0.3f), c = node(3, 0.4f, 0.6f, -0.3f),
              d = node(4, 0.1f, 0.6f, 0.5f);
    NodePositions positions;
    positions.view(&view);
    KeptPoints first, second;
    struct Step {
        const char* what;
        KeptPoints* kept;
        std::vector<int> nodes;
        bool turn;  // the view turned first
        bool taken;
        std::vector<int> places;
        std::size_t points;
    };
    const Step steps[] = {
        {"a face", &first, {a, b, c}, false, true, {0, 1, 2}, 3},
        {"a face sharing two nodes", &first, {b, c, d}, false, true, {1, 2, 3}, 4},
        {"a node twice", &first, {d, a, d}, false, true, {3, 0, 3}, 4},
        {"another table", &second, {c, a}, false, true, {0, 1}, 2},
        {"the first table after it", &first, {a, b}, false, true, {4, 1}, 5},
        {"the view turned", &first, {c}, true, false, {}, 5},
    };
    NodePositions apart;
    apart.view(&view);
    for (const Step& step : steps) {
        if (step.turn) positions.view(&turned);
        const std::size_t before = step.kept->places.size();
        EXPECT_EQ(positions.keep_points(step.nodes, *step.kept), step.taken) << step.what;
        const std::vector<int> places(step.kept->places.begin() + static_cast<std::ptrdiff_t>(before),
                                      step.kept->places.end());
        EXPECT_EQ(places, step.places) << step.what;
        EXPECT_EQ(step.kept->points.size(), step.points) << step.what;
        for (std::size_t k = 0; k < places.size(); ++k) {
            std::array<float, 3> x{}, seen{};
            apart.read_seen(std::span<const int>(&step.nodes[k], 1), x, seen);
            const KeptPoint& p = step.kept->points[static_cast<std::size_t>(places[k])];
            for (std::size_t r = 0; r < 3; ++r) {
                EXPECT_EQ(std::bit_cast<std::uint32_t>(p.xyz[r]), std::bit_cast<std::uint32_t>(x[r])) << step.what << k;
                EXPECT_EQ(std::bit_cast<std::uint32_t>(p.seen[r]), std::bit_cast<std::uint32_t>(seen[r]))
                    << step.what << k;
            }
        }
    }
}

// A face's nodes handed out seen with the box of their positions (seen_box)
// give the seen points read_seen gives and the box box_lanes finds from the
// positions read() gives, bit for bit: first or later coordinates not
// numbers, zeros of both signs and ties, a node twice, and two nodes that
// take the same place in the table (the later one reads the model again).
TEST_F(ElementDrawing, SeenNodesComeWithTheBoxOfTheirPositions) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<float, 16> view{0.8f, 0.36f, -0.48f, 0, -0.6f, 0.48f, -0.64f, 0, 0, 0.8f, 0.6f, 0, 0.1f, -0.05f, 0, 1};
    // Positions that are not numbers, which the node search tree would refuse.
    in_mesh();
    NODDST(0);
    // Two nodes that take the same entry of the table.
    std::map<std::size_t, int> by_place;
    int first = NONE(), twin = NONE();
    for (int number = 100; twin == NONE() && number < 40000; ++number) {
        const int made = node(number, 0.25f, 0.5f, 0.001f * static_cast<float>(number));
        const auto [at, fresh] = by_place.emplace(NodePositions::entry_of(made), made);
        if (!fresh) {
            first = at->second;
            twin = made;
        }
    }
    ASSERT_NE(twin, NONE());
    const int again = node(15, 0.3f, 0.1f, 0.0f);
    struct Case {
        const char* what;
        std::vector<int> nodes;
    };
    const Case cases[] = {
        {"four corners", {node(1, 0.1f, 0.2f, 0.3f), node(2, 0.4f, 0.2f, 0.3f), node(3, 0.4f, 0.6f, -0.3f),
                          node(4, 0.1f, 0.6f, 0.5f)}},
        {"first x not a number", {node(5, nan, 0.2f, 0.3f), node(6, 0.4f, 0.2f, 0.3f), node(7, 0.4f, nan, 0.3f)}},
        {"a later z not a number", {node(8, 0.1f, 0.2f, 0.3f), node(9, 0.4f, 0.2f, nan), node(10, -0.4f, 0.2f, 1.0f)}},
        {"zeros of both signs", {node(11, 0.0f, -0.0f, 0.0f), node(12, -0.0f, 0.0f, -0.0f), node(13, -0.0f, -0.0f, 0.0f),
                                 node(14, 0.0f, 0.0f, -0.0f)}},
        {"a node twice", {again, node(16, 0.2f, 0.9f, 0.0f), again}},
        {"two nodes in one place", {first, node(17, 0.9f, 0.9f, 0.9f), twin, node(18, -0.5f, 0.1f, 0.2f)}},
        {"eight nodes", {node(19, 1, 2, 3), node(20, 3, 2, 1), node(21, -1, 0, 2), node(22, 0, 0, 0), node(23, 2, 2, 2),
                         node(24, -3, 1, 0), node(25, 1, -2, 5), node(26, 0.5f, 0.5f, -5)}},
    };
    const auto bits = [](std::span<const float> v) {
        std::vector<std::uint32_t> b;
        for (const float f : v) b.push_back(std::bit_cast<std::uint32_t>(f));
        return b;
    };
    for (const Case& c : cases) {
        const std::size_t n = c.nodes.size();
        NodePositions positions;
        positions.view(&view);
        std::array<float, 3 * 8 + 1> seen{};
        Lanes hi{}, lo{};
        positions.seen_box(c.nodes, seen, hi, lo);
        NodePositions apart;
        apart.view(&view);
        std::array<float, 2 * 3 * 8> x{};
        std::array<float, 3 * 8> want{};
        apart.read_seen(c.nodes, x, want);
        Lanes want_hi{}, want_lo{};
        box_lanes(x.data(), n, true, want_hi, want_lo);
        EXPECT_EQ(bits(std::span<const float>(seen).first(3 * n)), bits(std::span<const float>(want).first(3 * n)))
            << c.what;
        for (std::size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(hi[r]), std::bit_cast<std::uint32_t>(want_hi[r])) << c.what << r;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(lo[r]), std::bit_cast<std::uint32_t>(want_lo[r])) << c.what << r;
        }
        std::array<float, 2 * 3 * 8> again{};
        positions.read(c.nodes, again);
        EXPECT_EQ(bits(again), bits(x)) << c.what << ": read() after";
    }
}

// The depth-sorted drawing of one element whose face runs through its nodes
// in turn (its points taken seen from the kept node positions) hands the
// device what BGNMPC, the colour, DRWELM, the colour again and ENDMPC hand it
// one call after another, and then the legend's empty picture: every order
// and control with the library's report words (the entry checks counted from
// the first order), the first drawing (no box known) and the second alike.
TEST_F(ElementDrawing, ASortedFaceIsHandedWhatItsCallsHand) {
    const int shell = quad(1, 0.2f, 0.2f, 0.1f);
    const int triangle = element(25, 2, {node(20, 0.6f, 0.1f), node(21, 0.8f, 0.1f, 0.05f), node(22, 0.7f, 0.25f)});
    struct Case {
        const char* name;
        int element, type, mode, fill;
        std::vector<float> points;
        std::function<void()> set_up;
    };
    const auto nothing = [] {};
    const std::vector<float> square{0.2f, 0.2f, 0.1f, 0.4f, 0.2f, 0.1f, 0.4f, 0.4f, 0.1f, 0.2f, 0.4f, 0.1f};
    const std::vector<float> three{0.6f, 0.1f, 0.0f, 0.8f, 0.1f, 0.05f, 0.7f, 0.25f, 0.0f};
    const Case cases[] = {
        {"a shell, one polygon", shell, 24, 2, 1, square, nothing},
        {"a shell, two triangles", shell, 24, 4, 1, square, nothing},
        {"a shell, hatched", shell, 24, 2, 5, square, nothing},
        {"a triangle, corners and mid-sides", triangle, 25, 3, 1, three, nothing},
        {"a shell after a zoom", shell, 24, 4, 1, square, [] { picture_state().zoom_path = 1; }},
        {"a shell in black", shell, 24, 2, 1, square, [] { PUTPRI(4, 21); }},
    };
    set_driver_entry(57, &handing_driver);
    for (const Case& c : cases) {
        c.set_up();
        display({c.element});
        const auto outcome = [] {
            std::vector<Handed> list = handed();
            const int base = list.empty() ? 0 : list.front().report[4];
            for (Handed& h : list) h.report[4] -= base;
            return list;
        };
        const auto by_calls = [&](bool first) {
            handed().clear();
            std::vector<float> x = c.points;
            x.resize(3 * 27, 0.0f);
            float size = 1.0f;
            BGNMPC();
            // The box found first is asked about again (its window look-up an
            // entry check); a hidden-line drawing (mode 4) measures it as it
            // walks the elements, before any order.
            std::array<float, 6> window{};
            if (first && c.mode < 4) DATWIN(window);
            SETCOL(GETPRI(4));
            DRWELM(c.element, c.type, 1.0f, size, 1, c.fill, GETPRI(4), GETPRI(25), c.mode, x,
                   static_cast<int>(c.points.size() / 3));
            SETCOL(GETPRI(4));
            ENDMPC();
            BGNMPC();
            ENDMPC();
            return outcome();
        };
        by_calls(false);  // colours defined on the device before either way is watched
        EXTNEW();
        for (const char* round : {"first drawing", "second drawing"}) {
            const std::vector<Handed> expected = by_calls(round[0] == 'f');
            handed().clear();
            DRWELS(c.mode, c.fill);
            EXPECT_FALSE(expected.empty()) << c.name;
            EXPECT_TRUE(outcome() == expected) << c.name << ", " << round;
        }
        picture_state().zoom_path = 0;
        PUTPRI(4, 17);
    }
}

// A small mixed mesh: two shells, a triangle, an eccentric beam shown with its
// section, a brick, a spring to ground and a mass; and a shell outside the
// window. Each drawing mode draws the same picture the second time, when the
// elements' boxes are known, as the first time.
TEST_F(ElementDrawing, AMixedMeshIsDrawnTheSameEveryTime) {
    PBMLWD(3.0f);
    PUTPRR(19, 1.0f);
    PUTI(178, 9 + 2);  // the simple section, eccentricity shown
    const int a = quad(1, 0.1f, 0.1f), b = quad(2, 0.3f, 0.1f, 0.05f);
    const int tri = element(25, 3, {node(130, 0.6f, 0.1f), node(131, 0.8f, 0.1f), node(132, 0.7f, 0.25f)});
    const int beam = element(15, 4, {node(140, 0.1f, 0.5f), node(141, 0.5f, 0.55f)});
    on_nodes(beam, 9, {NONE(), eccentricity(1, 0.0f, 0.05f, 0.0f)});
    const int section = beam_section(1, 3, {0.1f, 0.008f, 0.06f, 0.012f, 0.05f, 0.01f});
    on_nodes(beam, 8, {section, section});
    std::vector<int> corners;
    for (int k = 0; k < 8; ++k)
        corners.push_back(node(150 + k, 0.6f + 0.15f * static_cast<float>((k + 1) / 2 % 2),
                               0.5f + 0.15f * static_cast<float>(k / 2 % 2), 0.15f * static_cast<float>(k / 4)));
    const int brick = element(21, 5, corners);
    const int spring = element(18, 6, {node(160, 0.3f, 0.8f)});
    const int mass = element(11, 7, {node(161, 0.6f, 0.85f)});
    const int outside = quad(8, 1.5f, 0.2f);
    display({a, b, tri, beam, brick, spring, mass, outside});
    // The recordings' digests, taken when each element was drawn on its own
    // with every setting read and its box asked about before and after it was
    // measured.
    expect_drawn_alike({
        {0, 5100845717467225335ull},
        {2, 2975707252406029251ull},
        {4, 2975707252406029251ull},
    });
}

// Faces with a node whose position is not a number, beside a plain one:
// each wire drawing mode draws them the same the second time, when their
// boxes are known, as the first time, and as recorded.
TEST_F(ElementDrawing, FacesWithNodesNotNumbersAreDrawnTheSameEveryTime) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    in_mesh();
    NODDST(0);  // the node search tree would refuse such positions
    const int plain = quad(1, 0.1f, 0.1f);
    const int first = element(24, 2, {node(20, nan, 0.5f), node(21, 0.5f, 0.5f), node(22, 0.5f, 0.7f),
                                      node(23, 0.3f, 0.7f)});
    const int later = element(24, 3, {node(30, 0.6f, 0.5f), node(31, 0.8f, nan), node(32, 0.8f, 0.7f),
                                      node(33, 0.6f, 0.7f, nan)});
    display({plain, first, later});
    expect_drawn_alike({
        {0, 18002774539024237974ull},
        {1, 18002774539024237974ull},
    });
}

// A display selection of more elements than its walk hands out at a time,
// listed member by member or as the whole element type: the wire drawing
// draws every element once, in the order they were made.
TEST_F(ElementDrawing, ManyElementsAreEachDrawnOnceInTheirOrder) {
    constexpr int side = 70;  // 4,900 shells
    constexpr float h = 0.9f / side;
    std::vector<int> nodes, shells;
    for (int j = 0; j <= side; ++j) {
        for (int i = 0; i <= side; ++i)
            nodes.push_back(
                node(j * (side + 1) + i + 1, 0.05f + h * static_cast<float>(i), 0.05f + h * static_cast<float>(j)));
    }
    const auto at = [&](int i, int j) { return nodes[static_cast<std::size_t>(j * (side + 1) + i)]; };
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i)
            shells.push_back(element(24, j * side + i + 1, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}));
    }
    for (const bool whole : {false, true}) {
        if (whole) {
            int set = NONE(), status = 0;
            CURAUX(1, status);
            NEWSET(set);
            ADTSET(set, 1, 0, 20, status);
            ADWSET(set, 1, 0, 20, status);
            change_display([&](DisplayState& d) { d.display_set = set; });
        } else {
            display(shells);
        }
        drawn().clear();
        DRWELS(0, 1);
        std::vector<std::array<float, 3>> moves;
        for (const testing_support::Drawn& d : drawn()) {
            if (d.kind == "M") moves.push_back(d.points.front());
        }
        EXPECT_EQ(kinds().size(), 5 * shells.size()) << "whole " << whole;
        ASSERT_EQ(moves.size(), shells.size()) << "whole " << whole;
        // Row by row, each row from left to right: every move after the one before.
        int out_of_order = 0;
        for (std::size_t k = 1; k < moves.size(); ++k) {
            const bool after =
                moves[k][1] > moves[k - 1][1] || (moves[k][1] == moves[k - 1][1] && moves[k][0] > moves[k - 1][0]);
            if (!after) ++out_of_order;
        }
        EXPECT_EQ(out_of_order, 0) << "whole " << whole;
    }
}

// Two superelements whose shells have the same node pointers at other places:
// every element is drawn at the nodes of its own superelement, in the walk's
// order (mode 0) and in the depth order (mode 2) that goes back and forth
// between the two.
TEST_F(ElementDrawing, ElementsOfTwoSuperelementsAreDrawnAtTheirOwnNodes) {
    const int a = quad(1, 0.1f, 0.1f, 0.3f), b = quad(2, 0.1f, 0.5f, 0.1f);
    in_second_superelement();
    const int c = square_here(1, 0.6f, 0.1f, 0.2f), d = square_here(2, 0.6f, 0.5f, 0.4f);
    ASSERT_EQ(c, a);
    ASSERT_EQ(d, b);
    display_in_both({a, b});
    // Depth is z.
    std::array<float, 16>& view = viewport(1, "test").view;
    view.fill(0.0f);
    for (std::size_t i = 0; i < 4; ++i) view[5 * i] = 1.0f;
    // The squares' lower left corners, in the order of the walk and of depth.
    const auto squares = [](const std::vector<std::array<float, 2>>& corners) {
        std::vector<Segment> all;
        for (const auto& [x, y] : corners) {
            all.insert(all.end(), {{x, y, x + 0.2f, y}, {x + 0.2f, y, x + 0.2f, y + 0.2f},
                                   {x + 0.2f, y + 0.2f, x, y + 0.2f}, {x, y + 0.2f, x, y}});
        }
        return all;
    };
    struct Case {
        int mode;
        std::vector<std::array<float, 2>> corners;
    };
    const Case cases[] = {
        {0, {{0.1f, 0.1f}, {0.1f, 0.5f}, {0.6f, 0.1f}, {0.6f, 0.5f}}},
        {2, {{0.1f, 0.5f}, {0.6f, 0.1f}, {0.1f, 0.1f}, {0.6f, 0.5f}}},
    };
    for (const Case& k : cases) {
        drawn().clear();
        DRWELS(k.mode, 1);
        const std::vector<Segment> got = segments();
        EXPECT_TRUE(same(got, squares(k.corners))) << "mode " << k.mode << ": " << text(got);
    }
}


// A beam along x with a box section (H 0.1, TY 0.01, TB 0.01, TT 0.01, BY
// 0.05) drawn with its section: the simple and full outlines stand at node 1
// (in the section plane, seen edge-on from the identity view: every point at
// x = 0.2), the solid section is a quadrilateral for each drawn outline side
// along the beam; a beam of no length gets the non-orthogonal-axes message
// and no section.
TEST_F(ElementDrawing, BeamSectionsStandAtTheNodes) {
    PBMLWD(3.0f);
    PUTPRR(19, 1.0f);
    const int box = beam_section(1, 6, {0.1f, 0.01f, 0.01f, 0.01f, 0.05f});
    const int beam = element(15, 1, {node(1, 0.2f, 0.5f), node(2, 0.6f, 0.5f)});
    on_nodes(beam, 8, {box, box});
    const int point = element(15, 2, {node(3, 0.3f, 0.3f), node(4, 0.3f, 0.3f)});
    on_nodes(point, 8, {box, box});
    struct Case {
        const char* what;
        int elem;
        int presentation;  // integer setting 178
        int section_draws;  // draws of the section outline at node 1 (-1: the solid's are along the beam)
        int polygons;
        bool message;
    };
    const Case cases[] = {
        {"simple outline", beam, 2, 4, 0, false},
        {"full outline", beam, 3, 8, 0, false},
        {"solid section", beam, 4, -1, 8, false},
        {"no length", point, 3, 0, 0, true},
    };
    for (const Case& c : cases) {
        PUTI(178, c.presentation);
        display({c.elem});
        const std::size_t from = log().size();
        const auto since = [&](const std::string& text) {
            const std::vector<std::string> lines = log();
            for (std::size_t k = from; k < lines.size(); ++k) {
                if (lines[k].find(text) != std::string::npos) return true;
            }
            return false;
        };
        drawn().clear();
        DRWELS(0, 1);
        int draws = 0, polygons = 0;
        bool at_node = true;
        for (const testing_support::Drawn& d : drawn()) {
            if (d.kind == "P") ++polygons;
            if (d.kind != "D" || d.width != 1.0f) continue;  // the beam itself is drawn 3 wide
            ++draws;
            at_node = at_node && std::fabs(d.points[0][0] - 0.2f) < 1e-5f;
        }
        if (c.section_draws >= 0) {
            EXPECT_EQ(draws, c.section_draws) << c.what << "\n" << recording();
            EXPECT_TRUE(at_node) << c.what << "\n" << recording();
        }
        EXPECT_EQ(polygons, c.polygons) << c.what;
        EXPECT_EQ(since("Element       2 has a non-orthogonal local coordinate system."), c.message) << c.what;
        EXPECT_EQ(since("LOCAL-COORDINATE-OFFSET option."), c.message) << c.what;
    }
}

// A shell in the plane y = 0.5 (its normal along -y) with thickness 0.1 on
// its nodes: SYMBOLIC draws it again 0.05 below and above its plane, NUMERIC
// writes the one value at its centre (its strokes start there), and ELEMENT-NORMAL draws the normal
// from node 1 along -y.
TEST_F(ElementDrawing, ShellThicknessAndNormals) {
    PUTPRR(19, 1.0f);
    PUTPRR(21, 50.0f);
    const int t = thickness(1, 0.1f);
    const int e = element(24, 1, {node(1, 0.2f, 0.5f, 0.2f), node(2, 0.4f, 0.5f, 0.2f), node(3, 0.4f, 0.5f, 0.4f),
                                  node(4, 0.2f, 0.5f, 0.4f)});
    on_nodes(e, 8, {t, t, t, t});
    display({e});
    struct Case {
        const char* what;
        int presentation;  // ELEMENT-THICKNESS
        int normal;        // ELEMENT-NORMAL
        std::vector<float> outline_ys;  // y of the outlines drawn, in order
        bool value_at_centre;
        bool normal_line;
    };
    const Case cases[] = {
        {"shell only", 0, 0, {0.5f}, false, false},
        {"symbolic", 2, 0, {0.5f, 0.55f, 0.45f}, false, false},
        {"numeric", 1, 0, {0.5f}, true, false},
        {"normal", 0, 1, {0.5f}, false, true},
    };
    for (const Case& c : cases) {
        change_display([&](DisplayState& s) {
            s.element_thickness = c.presentation;
            s.element_normal = c.normal;
        });
        drawn().clear();
        DRWELS(0, 1);
        std::vector<float> ys;
        bool centre = false, normal = false;
        std::array<float, 3> at{};
        for (const testing_support::Drawn& d : drawn()) {
            const std::array<float, 3>& p = d.points[0];
            if (d.kind == "M" && std::fabs(p[0] - 0.2f) < 1e-5f && std::fabs(p[2] - 0.2f) < 1e-3f &&
                (ys.empty() || std::fabs(ys.back() - p[1]) > 1e-4f))
                ys.push_back(p[1]);
            if (std::fabs(p[0] - 0.305f) < 0.005f && std::fabs(p[1] - 0.505f) < 0.005f &&
                std::fabs(p[2] - 0.3f) < 1e-5f)
                centre = true;
            if (d.kind == "D" && std::fabs(at[0] - 0.2f) < 1e-5f && std::fabs(at[1] - 0.5f) < 1e-5f &&
                std::fabs(p[0] - 0.2f) < 1e-5f && std::fabs(p[1] - 0.45f) < 1e-4f)
                normal = true;
            at = p;
        }
        ASSERT_EQ(ys.size(), c.outline_ys.size()) << c.what << "\n" << recording();
        for (std::size_t k = 0; k < ys.size(); ++k) EXPECT_NEAR(ys[k], c.outline_ys[k], 1e-4f) << c.what << " " << k;
        EXPECT_EQ(centre, c.value_at_centre) << c.what << "\n" << recording();
        EXPECT_EQ(normal, c.normal_line) << c.what << "\n" << recording();
    }
}


// Springs, dampers and masses with the names of the records behind them:
// each flag writes the names of its own element types only, in the colour of
// NODE-NUMBERS, and an element whose record has no name gets none.
TEST_F(ElementDrawing, SpringDamperAndMassNamesFollowTheirFlags) {
    SOFCHA(0);
    int status = 0;
    const auto behind = [&](int elem, const std::string& name) {
        CURAUX(1, status);
        int record = NONE(), flag = 0, sdm = NONE(), ierr = 0;
        if (!name.empty()) NEWNAM(name, static_cast<int>(name.size()), record, flag, status);
        NEWSDM(0, record, 1, NONE(), NONE(), sdm, ierr);
        EXPECT_EQ(ierr, 0) << name;
        in_mesh();
        PELMW2(elem, 210, sdm);
    };
    const int mass = element(11, 1, {node(1, 0.2f, 0.2f)});
    const int spring = element(16, 2, {node(2, 0.4f, 0.2f), node(3, 0.6f, 0.2f)});
    const int ground = element(18, 3, {node(4, 0.2f, 0.6f)});
    const int damper = element(17, 4, {node(5, 0.4f, 0.6f), node(6, 0.6f, 0.6f)});
    const int grounded_damper = element(19, 5, {node(7, 0.8f, 0.6f)});
    const int unnamed = element(16, 6, {node(8, 0.4f, 0.8f), node(9, 0.6f, 0.8f)});
    behind(mass, "M1");
    behind(spring, "S1");
    behind(ground, "S2");
    behind(damper, "D1");
    behind(grounded_damper, "D2");
    behind(unnamed, "");
    display({mass, spring, ground, damper, grounded_damper, unnamed});
    struct Case {
        int masses, springs, dampers;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {1, 0, 0, {"M1"}},
        {0, 1, 0, {"S1", "S2"}},
        {0, 0, 1, {"D1", "D2"}},
        {1, 1, 1, {"M1", "S1", "S2", "D1", "D2"}},
    };
    for (const Case& c : cases) {
        change_display([&](DisplayState& s) {
            s.mass_element_names = c.masses;
            s.spring_names = c.springs;
            s.damper_names = c.dampers;
        });
        drawn().clear();
        DRWELS(0, 1);
        std::vector<std::string> names;
        for (const testing_support::Drawn& d : drawn()) {
            if (d.kind != "T") continue;
            names.push_back(d.text.substr(0, d.text.find_last_not_of(' ') + 1));
            EXPECT_EQ(d.colour, index_of(GETPRI(9))) << d.text;
        }
        EXPECT_EQ(names, c.names) << c.masses << c.springs << c.dampers;
    }
}

}  // namespace
}  // namespace vantel
