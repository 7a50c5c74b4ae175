// Tests of the box node coordinates: the placement rules one by one, the
// rule lists of every kind against the other box tables, and whole boxes
// placed in stages, with quarter-point side nodes and moved onto a face's
// crack surface.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "crack/mesher/box_coordinates.h"
#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/crack_block_fixture.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using Point = std::array<float, 3>;

float distance(const Point& a, const Point& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(BoxRules, EachCodePlacesItsTarget) {
    struct Case {
        std::vector<int> rule;
        Point expected;
    };
    const float s = 0.5f, w = 1.0f, f = 0.25f;
    const float h = std::sqrt(0.5f);
    // A at 1, B at 2, D at 3; the target is node 9.
    const Case cases[] = {
        {{1, 2, 3, 9}, {1, 1, 0}},
        {{1, 2, 9, kRuleThird}, {1, 0, 0}},
        {{7, 1, 2, 9, kRuleThird}, {1, 0, 0}},  // five entries: the first is not used
        {{1, 2, 9, kRuleStep}, {0.5f, 0, 0}},
        {{1, 2, 9, kRuleFraction}, {0.75f, 0, 0}},
        {{1, 2, 3, 9, kRuleParallel}, {3, 3, 0}},
        // On the bisector of B1 and B2 at S + W from M, on the side of B1.
        {{1, 2, 3, 9, kRuleArcB}, {1.5f * h, 1.5f * h, 0}},
        {{1, 4, 3, 9, kRuleArcB}, {-1.5f * h, 1.5f * h, 0}},
        {{1, 2, 3, 9, kRuleArcA}, {(s * 1.4142135f + w) * h, (s * 1.4142135f + w) * h, 0}},
        {{1, 2, 3, 9, kRuleArcC}, {s * 1.4142135f * h, s * 1.4142135f * h, 0}},
        {{1, 2, 9, -8}, {7, 7, 7}},  // an unknown code places nothing
    };
    for (const Case& c : cases) {
        std::vector<Point> xyz(70, Point{7, 7, 7});
        xyz[1] = {0, 0, 0};
        xyz[2] = {3, 0, 0};
        xyz[3] = {0, 3, 0};
        xyz[4] = {-3, 0, 0};
        CMCOCB(s, w, f, xyz, static_cast<int>(c.rule.size()), c.rule);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(xyz[9][k], c.expected[k], 1e-5f) << c.rule.back() << " " << k;
    }
}

TEST(BoxRules, TheRuleListsNameEveryNodeOfTheirKind) {
    // Every node of a kind is a corner, a front node or the target of a rule;
    // a rule uses only nodes of its kind, the corners of a face lie on the face,
    // and every rule of a face 1 to 6 places a node of that face.
    for (const int kind : {1, 2, 3, 4, 5, 6, 7, 10, 11}) {
        const int s = box_nodes(kind);
        for (const float f : {0.0f, 0.25f}) {
            std::set<int> placed;
            for (const BoxFrontPosition& p : box_front_positions(kind)) placed.insert(p.local);
            for (int face = 1; face <= 7; ++face) {
                std::set<int> on_face;
                if (face <= 6) {
                    std::array<int, 32> list{};
                    int count = 0;
                    GINSCB(kind, face, 0, list, count);
                    on_face.insert(list.begin(), list.begin() + count);
                }
                for (const int corner : box_face_corners(kind, face)) {
                    placed.insert(corner);
                    EXPECT_TRUE(on_face.count(corner) == 1) << kind << " face " << face << " corner " << corner;
                }
                for (const BoxRule& r : box_face_rules(kind, face, f)) {
                    placed.insert(r.target());
                    for (int i = 0; i < r.n; ++i) {
                        const int e = r.entries[static_cast<std::size_t>(i)];
                        if (e > 0) {
                            EXPECT_LE(e, s) << kind << " face " << face;
                        }
                    }
                    if (face <= 6) {
                        EXPECT_TRUE(on_face.count(r.target()) == 1)
                            << "kind " << kind << " face " << face << " places " << r.target();
                    }
                }
            }
            EXPECT_EQ(static_cast<int>(placed.size()), s) << "kind " << kind;
            EXPECT_EQ(*placed.rbegin(), s) << "kind " << kind;
        }
    }
}

class BoxCoordinates : public testing_support::CrackBlockFixture {
protected:
    static constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

    void SetUp() override {
        CrackBlockFixture::SetUp();
        int status = -99, exists = 0;
        EXSSEL(1, 0, exists, status);
        if (exists == 0) NEWSEL(1, 0, status);
        CURSEL(1, 0, status);
        ASSERT_EQ(status, 0);
    }
    // A box of KIND meshed on its own: nodes at the origin, state 0.
    static std::vector<int> meshed_box(int kind, int j, int& b) {
        const std::array<int, 4> key{3, 1, 1, j};
        int status = -99;
        NEWCBX(key, kind, box_element_faces(kind), box_nodes(kind), status);
        EXPECT_EQ(status, 0);
        GIPACB(key, b);
        CMSHCB(b, 1, -1, NONE(), 1, NONE(), status);
        EXPECT_EQ(status, 0);
        std::vector<int> list(69);
        int nn = 0;
        GCBARR(b, list, nn);
        list.resize(static_cast<std::size_t>(nn));
        return list;
    }
    static void place(const std::vector<int>& nodes, int local, Point xyz, int state) {
        const int node = nodes[static_cast<std::size_t>(local - 1)];
        int status = -99;
        PNODXZ(node, xyz, status);
        ASSERT_EQ(status, 0);
        PNODTG(node, 3, state);
    }
    static Point at(const std::vector<int>& nodes, int local) {
        Point p{};
        GNODXZ(nodes[static_cast<std::size_t>(local - 1)], p);
        return p;
    }
    static int state(const std::vector<int>& nodes, int local) {
        int v = -1;
        GNODTG(nodes[static_cast<std::size_t>(local - 1)], 3, v);
        return v;
    }
    static void run(int b, float f, int p = 2) {
        int status = -99;
        CCOCBX(b, 1, 0.5f, 1.0f, f, p, kIdentity, status);
        ASSERT_EQ(status, 0);
        CURSEL(1, 0, status);
    }
};

TEST_F(BoxCoordinates, QuarterPointSideNodesOfACrackTipBox) {
    // A kind-10 box 4 x 4 x 4, its front along y at x = 4, z = 2.
    struct Case {
        float f, side;
    };
    int j = 0;
    for (const Case c : {Case{0.25f, 0.125f}, Case{0.5f, 0.25f}}) {
        SCOPED_TRACE(c.f);
        int b = NONE();
        const std::vector<int> n = meshed_box(10, ++j, b);
        const std::array<std::pair<int, Point>, 11> fixed{{{6, {0, 0, 0}},
                                                           {8, {0, 4, 0}},
                                                           {3, {0, 4, 4}},
                                                           {1, {0, 0, 4}},
                                                           {53, {4, 0, 0}},
                                                           {55, {4, 4, 0}},
                                                           {35, {4, 4, 4}},
                                                           {33, {4, 0, 4}},
                                                           {43, {4, 0, 2}},
                                                           {44, {4, 2, 2}},
                                                           {45, {4, 4, 2}}}};
        for (const auto& [local, xyz] : fixed) place(n, local, xyz, 2);
        run(b, c.f);
        const Point p45 = at(n, 45), p40 = at(n, 40), p42 = at(n, 42);
        EXPECT_NEAR(distance(p45, p40), 0.5f, 1e-5f);
        EXPECT_NEAR(distance(p45, p42), c.side, 1e-5f);
        EXPECT_NEAR(distance(p45, p42) + distance(p42, p40), 0.5f, 1e-5f) << "on the segment";
        for (int local = 1; local <= 55; ++local) EXPECT_EQ(state(n, local), 2) << local;

        // A box whose nodes are all final is left as it is.
        run(b, 0.1f);
        EXPECT_EQ(at(n, 42), p42);
    }
}

TEST_F(BoxCoordinates, KindTwoTakesTheQuarterPointRulesOnlyWithAFraction) {
    struct Case {
        float f;
        Point node11;
    };
    int j = 10;
    for (const Case c : {Case{0.0f, {0, 4, 2}}, Case{0.25f, {0, 4, 3.5f}}}) {
        SCOPED_TRACE(c.f);
        int b = NONE();
        const std::vector<int> n = meshed_box(2, ++j, b);
        const std::array<std::pair<int, Point>, 9> fixed{{{14, {0, 0, 0}},
                                                          {16, {0, 4, 0}},
                                                          {5, {0, 4, 4}},
                                                          {1, {0, 0, 4}},
                                                          {37, {4, 0, 0}},
                                                          {39, {4, 4, 0}},
                                                          {28, {4, 4, 4}},
                                                          {24, {4, 0, 4}},
                                                          {19, {2, 4, 4}}}};
        for (const auto& [local, xyz] : fixed) place(n, local, xyz, 2);
        run(b, c.f);
        const Point p = at(n, 11);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.node11[k], 1e-5f);
    }
}

TEST_F(BoxCoordinates, ConstructionPointsOfARuleListArePlacedAgain) {
    // Kind 5 builds nodes 15 and 20 from the centres of faces 6 and 1 held in
    // nodes 9 and 11, which then become the mid-side nodes of 1-15 and 6-20.
    int b = NONE();
    const std::vector<int> n = meshed_box(5, 40, b);
    const std::array<std::pair<int, Point>, 8> fixed{{{6, {0, 0, 0}},
                                                      {8, {0, 4, 0}},
                                                      {3, {0, 4, 4}},
                                                      {1, {0, 0, 4}},
                                                      {45, {4, 0, 0}},
                                                      {47, {4, 4, 0}},
                                                      {31, {4, 4, 4}},
                                                      {29, {4, 0, 4}}}};
    for (const auto& [local, xyz] : fixed) place(n, local, xyz, 2);
    run(b, 0.0f);
    const Point p1 = at(n, 1), p15 = at(n, 15), p9 = at(n, 9), p6 = at(n, 6), p20 = at(n, 20), p11 = at(n, 11);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(p9[k], (p1[k] + p15[k]) / 2, 1e-5f) << k;
        EXPECT_NEAR(p11[k], (p6[k] + p20[k]) / 2, 1e-5f) << k;
    }
    EXPECT_NEAR(p15[2], 8.0f / 3.0f, 1e-5f) << "a third of the way from the centre of face 6";
}

TEST_F(BoxCoordinates, NodesOfAFaceOnACrackSurfaceAreMovedOntoIt) {
    int status = -99;
    CURAUX(1, status);
    const int plane = NEW510(1, bot, NONE(), NONE(), NONE(), 1, status);
    ASSERT_EQ(status, 0);
    CURSEL(1, 0, status);
    int b = NONE();
    const std::vector<int> n = meshed_box(1, 20, b);
    // Face 1 (z = 0) on the plane, its corners still provisional and off it.
    PCBPTR(b, 1, plane);
    const std::array<std::pair<int, Point>, 8> corners{{{6, {0, 0, 0.3f}},
                                                        {8, {0, 4, 0.3f}},
                                                        {18, {4, 0, 0.3f}},
                                                        {20, {4, 4, 0.3f}},
                                                        {1, {0, 0, 4}},
                                                        {3, {0, 4, 4}},
                                                        {13, {4, 0, 4}},
                                                        {15, {4, 4, 4}}}};
    for (const auto& [local, xyz] : corners) place(n, local, xyz, xyz[2] < 1 ? 1 : 2);
    run(b, 0.0f);
    for (const int local : {6, 8, 18, 20, 11}) {
        EXPECT_NEAR(at(n, local)[2], 0.0f, 1e-5f) << local;
        EXPECT_EQ(state(n, local), 2) << local;
    }
    // Node 4 between 6 and 1 is placed by the first face that reaches it, after 6 was moved.
    EXPECT_NEAR(at(n, 4)[2], 2.0f, 1e-5f);
    // Faces without a surface move nothing: the final corners stay.
    EXPECT_EQ(at(n, 13), (Point{4, 0, 4}));
}

TEST_F(BoxCoordinates, AFaceCornerWithoutCoordinatesStops) {
    int status = -99;
    CURAUX(1, status);
    const int plane = NEW510(1, bot, NONE(), NONE(), NONE(), 1, status);
    CURSEL(1, 0, status);
    int b = NONE();
    meshed_box(1, 30, b);
    PCBPTR(b, 1, plane);
    EXPECT_EQ(stop_status([&] { run(b, 0.0f); }), 1);
    EXPECT_TRUE(log_contains("SYSTEM ERROR IN ROUTINE: CCOCBX"));
}

}  // namespace
}  // namespace vantel
