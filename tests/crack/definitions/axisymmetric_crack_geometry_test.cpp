// Tests of the builders of the axisymmetric crack and connector geometry:
// the radial placement of a point, the reordering of boundary lists, the
// surface found or made on boundary lists, the replacement of a line by a
// chain in the surfaces that use it, and the marking of a generated set.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/definitions/crack_fixture.h"
#include "crack/definitions/geometry_set.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/sets.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

using testing_support::Vec3;

class AxisymmetricCrackGeometry : public testing_support::CrackFixture {
protected:
    // The square P1 (0,0) P2 (10,0) P3 (10,10) P4 (0,10) with lines L1 .. L4
    // (L1 from P1 to P2 and so on) and the surface SQ on them.
    void square() {
        p = {point("P1", 0, 0, 0), point("P2", 10, 0, 0), point("P3", 10, 10, 0), point("P4", 0, 10, 0)};
        for (std::size_t k = 0; k < 4; ++k) l[k] = line("L" + std::to_string(k + 1), p[k], p[(k + 1) % 4]);
        const std::array<int, 4> flags{1, 1, 1, 1};
        std::string name = padded("SQ", 8);
        int nchar = 2, found = -9, status = -9;
        CRESFL(name, 8, nchar, l, 4, p, flags, NONE(), sq, found, status, NONE());
        ASSERT_NE(sq, NONE());
        EXPECT_EQ(found, 0);
        EXPECT_EQ(status, 0);
    }
    struct Boundary {
        std::vector<int> lines, points, flags;
    };
    static Boundary boundary(int surface) {
        int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(surface, lines, points, marks, shape, ncorn, n);
        Boundary b{geometry_words::array_items(lines, n), geometry_words::array_items(points, n), {}};
        int slot = 0, status = 0;
        FIXARR(-1, marks, slot, status);
        EXPECT_EQ(status, 0);
        for (int k = 1; k <= n; ++k) {
            int v = 0;
            GEIARR(slot, k, v);
            b.flags.push_back(v);
        }
        RELARR(marks, slot, status);
        return b;
    }
    // Whether ITEM's referrer sequence (HEAD) holds USER of type TYPE.
    static bool refers(int head, int user, int type) {
        int member = NONE(), found = 0;
        FNDSQM(head, type, user, member, found);
        return found == 1;
    }
    bool logged(std::size_t from, const std::string& text) const {
        const std::vector<std::string> lines = log();
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].find(text) != std::string::npos) return true;
        return false;
    }

    std::array<int, 4> p{}, l{};
    int sq = NONE();
};

TEST_F(AxisymmetricCrackGeometry, RadialPlacementOntoTheCone) {
    struct Case {
        Vec3 point;
        int dimension;
        int status;
        Vec3 foot;
        float dist;
    };
    const Vec3 unset{99, 99, 99};
    const Case cases[] = {
        {{3, 4, 5}, 3, 0, {9, 12, 5}, 5.0f},        // radius 15 halfway between 10 and 20
        {{0, 0, 5}, 3, -1, unset, 0.0f},            // on the axis: nothing placed
        {{0.05f, 0, 5}, 3, -1, unset, 0.05f},       // within the tolerance of the axis
        {{3, 4, 5}, 4, -2, unset, -1.0f},           // a fourth dimension: nothing done
    };
    for (const Case& c : cases) {
        Vec3 foot = unset;
        float dist = -1.0f;
        int status = 7;
        PNTRAD(c.point, Vec3{0, 0, 0}, Vec3{0, 0, 10}, 10.0f, 20.0f, c.dimension, 0.1f, foot, dist, status);
        EXPECT_EQ(status, c.status) << c.point[0];
        testing_support::expect_point(foot, c.foot, "foot");
        EXPECT_NEAR(dist, c.dist, 1.0e-5f);
    }
}

TEST_F(AxisymmetricCrackGeometry, PermutationMovesEntriesAndKeepsTheIndexList) {
    std::vector<int> x{10, 20, 30, 40, 50};
    std::vector<int> q{3, 1, 2, 5, 4};
    PERMIA(x, q, 5);
    EXPECT_EQ(x, (std::vector<int>{30, 10, 20, 50, 40}));
    EXPECT_EQ(q, (std::vector<int>{3, 1, 2, 5, 4}));
    // Reversal as the crack surfaces use it: the first entry kept.
    std::vector<int> y{1, 2, 3, 4};
    std::vector<int> keep{1, 4, 3, 2};
    PERMIA(y, keep, 4);
    EXPECT_EQ(y, (std::vector<int>{1, 4, 3, 2}));
}

// A surface on the same lines is found whatever their order; a new one gets
// its boundary lists and item 3.
TEST_F(AxisymmetricCrackGeometry, SurfaceOnBoundaryListsIsFoundOrMade) {
    square();
    const Boundary b = boundary(sq);
    EXPECT_EQ(b.lines, std::vector<int>(l.begin(), l.end()));
    EXPECT_EQ(b.points, std::vector<int>(p.begin(), p.end()));
    EXPECT_EQ(b.flags, (std::vector<int>{1, 1, 1, 1}));
    int item3 = 0;
    GSURIP(sq, 3, item3);
    EXPECT_EQ(item3, NONE());

    const std::array<int, 4> shuffled{l[2], l[0], l[3], l[1]};
    const std::array<int, 4> points{p[2], p[0], p[3], p[1]};
    const std::array<int, 4> flags{1, 1, 1, 1};
    std::string name(8, ' ');
    int nchar = 0, surface = NONE(), found = 0, status = 0;
    CRESFL(name, 8, nchar, shuffled, 4, points, flags, NONE(), surface, found, status, NONE());
    EXPECT_EQ(surface, sq);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(status, 1);
    FNDSFL(shuffled, 3, surface);
    EXPECT_EQ(surface, NONE());  // three of its four lines bound no surface
}

// The chain replaces the old line in the surface (given from either end), its
// inner point an edge point, and the old line goes.
TEST_F(AxisymmetricCrackGeometry, LineReplacedByAMatchingChain) {
    square();
    const int m = point("M", 5, 0, 0);
    const int a = line("A", p[0], m), b = line("B", m, p[1]);
    int status = 77;
    REPLIN(l[0], std::array<int, 2>{b, a}, 2, status);
    EXPECT_EQ(status, 0);
    const Boundary r = boundary(sq);
    EXPECT_EQ(r.lines, (std::vector<int>{a, b, l[1], l[2], l[3]}));
    EXPECT_EQ(r.points, (std::vector<int>{p[0], m, p[1], p[2], p[3]}));
    EXPECT_EQ(r.flags, (std::vector<int>{1, -1, 1, 1, 1}));
    EXPECT_EQ(find("L1"), NONE());
    for (const int n : {a, b}) {
        int head = NONE();
        GIPLIN(n, 114, head);
        EXPECT_TRUE(refers(head, sq, 140));
    }
}

TEST_F(AxisymmetricCrackGeometry, ChainNotMeetingTheOldEndsChangesNothing) {
    square();
    const int far = point("FAR", 20, 20, 0);
    const int c = line("C", p[0], far);
    const std::size_t from = log().size();
    int status = 77;
    REPLIN(l[0], std::array<int, 1>{c}, 1, status);
    EXPECT_EQ(status, 77);
    EXPECT_TRUE(logged(from, "END OF LINES TO BE CHANGED DOES NOT CORRESPOND"));
    EXPECT_EQ(boundary(sq).lines, std::vector<int>(l.begin(), l.end()));
    EXPECT_EQ(find("L1"), l[0]);
}

TEST_F(AxisymmetricCrackGeometry, SurfaceExtendedByAtMostTwentyLines) {
    square();
    // Chains along L2 from P2 (10,0) to P3 (10,10).
    const auto chain = [&](int n) {
        std::vector<int> lines;
        int from = p[1];
        for (int k = 1; k <= n; ++k) {
            const int to = k == n ? p[2] : point("", 10, 10.0f * static_cast<float>(k) / static_cast<float>(n), 0);
            lines.push_back(line("", from, to));
            from = to;
        }
        return lines;
    };
    const std::vector<int> too_many = chain(21);
    std::size_t from = log().size();
    int status = 0;
    SUREXT(sq, l[1], too_many, 21, status);
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(logged(from, "TOO MANY LINES TO EXTEND SURFACE"));
    EXPECT_EQ(boundary(sq).lines.size(), 4u);

    from = log().size();
    SUREXT(sq, too_many[0], too_many, 2, status);  // a line the surface does not hold
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(logged(from, "ARRAY TO BE EXTENDED DOES NOT CONTAIN"));

    const std::vector<int> twenty = chain(20);
    SUREXT(sq, l[1], twenty, 20, status);
    EXPECT_EQ(status, 0);
    const Boundary r = boundary(sq);
    ASSERT_EQ(r.lines.size(), 23u);
    EXPECT_EQ(r.lines[1], twenty.front());
    EXPECT_EQ(r.lines[20], twenty.back());
    EXPECT_EQ(r.flags[1], 1);
    EXPECT_EQ(r.flags[2], -1);
    EXPECT_EQ(r.points[21], p[2]);
}

// The crack-tip region about a crack line in the x-z plane: circles of
// n + 1 points (the first and last in one place, one on each crack face), the
// ring and crack-face lines, and the two surfaces with their corner flags.
class CrackTipRegion : public AxisymmetricCrackGeometry {
protected:
    static constexpr int kS = 1, kN = 4, kLayers = 2;
    void SetUp() override {
        AxisymmetricCrackGeometry::SetUp();
        set_generated_name_layout("C", 3, std::array<int, 3>{3, 4, 6}, std::array<int, 3>{3, 5, 6});
        set_generation_grid(3, std::array<int, 3>{kS, 40, 3});
        ConnectorGeneration& g = connector_generation();
        int status = 0;
        NWIARR(-1, g.items, 4 * kS * 40 * 3, NONE(), status);
        ASSERT_EQ(status, 0);
        FIXARR(-1, g.items, g.item_slot, status);
        ASSERT_EQ(status, 0);
        // The crack line from (50, 0, 10) to its tip (55, 0, 10).
        const int a = point("CA", 50, 0, 10), b = point("CB", 55, 0, 10);
        int istat = 0;
        curve = crack_lines::curve_through({50, 0, 10, 52, 0, 10, 55, 0, 10}, 3, 4, istat);
        ASSERT_EQ(istat, 0);
        std::string name = padded("CRACK", 8);
        NEWCRL(name, 8, 5, a, b, curve, crack, istat);
        ASSERT_EQ(istat, 0);
    }
    void TearDown() override {
        ConnectorGeneration& g = connector_generation();
        int status = 0;
        if (g.item_slot != 0) RELARR(g.items, g.item_slot, status);
        DELARR(-1, g.items);
        reset_connector_generation();
        reset_generation_grid();
        AxisymmetricCrackGeometry::TearDown();
    }
    static int item(int j, int k, int kind) {
        int index = 0, value = NONE();
        GENIDX(kS, j, k, kind, index);
        GEPARR(connector_generation().item_slot, index, value);
        return value;
    }
    static Vec3 at(int pnt) {
        Vec3 x{};
        GPNTCO(pnt, x);
        return x;
    }
    int curve = NONE(), crack = NONE();
};

TEST_F(CrackTipRegion, CirclesLinesAndSurfacesOfTheTip) {
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    AXCRPT(crack, identity, kN, 0.1f, 0.1f, kLayers, kS, 1);
    int ps = NONE(), pe = NONE();
    GEPLIN(crack, ps, pe);
    EXPECT_EQ(item(1, 1, 1), pe);
    struct Circle {
        int k;
        float radius;
    };
    for (const Circle c : {Circle{2, 0.5f}, Circle{3, 1.5f}}) {
        std::vector<int> points;
        for (int j = 1; j <= kN + 1; ++j) {
            const int q = item(j, c.k, 1);
            ASSERT_NE(q, NONE()) << j;
            points.push_back(q);
            const Vec3 x = at(q);
            EXPECT_NEAR(x[1], 0.0f, 1.0e-4f) << "the circle stays in the plane of the crack";
            EXPECT_NEAR(std::hypot(x[0] - 55.0f, x[2] - 10.0f), c.radius, 1.0e-3f) << c.k << " " << j;
        }
        // The first and last points lie in one place on the crack line, as two points.
        EXPECT_NE(points.front(), points.back());
        testing_support::expect_point(at(points.front()), at(points.back()), "crack faces");
        testing_support::expect_point(at(points.front()), Vec3{55.0f - c.radius, 0, 10}, "on the crack line");
    }

    AXCRLI(curve, kN, kLayers, kS);
    for (int k = 2; k <= 3; ++k)
        for (int j = 1; j <= kN; ++j) EXPECT_NE(item(j, k, 2), NONE()) << j << " " << k;
    for (const std::array<int, 2> face : {std::array<int, 2>{1, 1}, {kN + 1, 1}, {2, 1}, {kN + 1, 2}})
        EXPECT_NE(item(face[0], face[1], 2), NONE());
    EXPECT_NE(item(1, 1, 2), item(kN + 1, 1, 2));

    AXCRSU(kN, kS, 1);
    const int tip = item(1, 1, 3), transition = item(1, 2, 3);
    ASSERT_NE(tip, NONE());
    ASSERT_NE(transition, NONE());
    const Boundary t = boundary(tip);
    ASSERT_EQ(t.lines.size(), static_cast<std::size_t>(kN + 2));
    EXPECT_EQ(t.points.front(), pe);
    EXPECT_EQ(t.flags.front(), -7);
    EXPECT_EQ(std::count(t.flags.begin(), t.flags.end(), 1), 2);
    const Boundary r = boundary(transition);
    ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(2 * kN + 2));
    EXPECT_EQ(std::count(r.flags.begin(), r.flags.end(), 1), 4);
    // Each point is the start of its line in the boundary.
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
        int s = NONE(), e = NONE();
        GEPLIN(r.lines[k], s, e);
        const int next = r.points[(k + 1) % r.points.size()];
        EXPECT_TRUE((s == r.points[k] && e == next) || (e == r.points[k] && s == next)) << k;
    }
}

TEST_F(CrackTipRegion, MidsideTipIsFlaggedMinusEight) {
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    AXCRPT(crack, identity, kN, 0.1f, 0.1f, kLayers, kS, 1);
    AXCRLI(curve, kN, kLayers, kS);
    AXCRSU(kN, kS, 0);
    EXPECT_EQ(boundary(item(1, 1, 3)).flags.front(), -8);
}

class GeneratedSet : public AxisymmetricCrackGeometry {
protected:
    // A set holding the square's points and lines, the surface SQ and the
    // shape of the plate fixture.
    int make_set() {
        square();
        int set = NONE(), status = 0;
        NEWSET(set);
        for (const int type : {120, 130, 140, 160}) ADTSET(set, 0, 0, type, status);
        for (std::size_t k = 0; k < 4; ++k) {
            ADMSET(set, 0, 0, 120, p[k], status);
            ADMSET(set, 0, 0, 130, l[k], status);
        }
        ADMSET(set, 0, 0, 140, sq, status);
        plate();
        ADMSET(set, 0, 0, 160, top, status);
        return set;
    }
    bool marked_point(int set) const {
        int head = NONE();
        GPNTIP(p[0], 114, head);
        return refers(head, set, 170);
    }
    bool marked_line(int set) const {
        int head = NONE();
        GIPLIN(l[0], 114, head);
        return refers(head, set, 170);
    }
    bool marked_surface(int set) const {
        int head = NONE();
        GSURIP(sq, 114, head);
        return refers(head, set, 170);
    }
};

TEST_F(GeneratedSet, MembersOfTheListedTypesRecordTheSet) {
    const int set = make_set();
    struct Case {
        std::vector<int> types;
        int count;
        const char* message;  // nullptr: none
        bool point, line, surface;
    };
    const std::vector<Case> cases = {
        {{120, 130, 140, 150, 120}, 5, "TOO MANY GEOMETRY TYPES TO BE MARKED", false, false, false},
        {{120, 130}, 0, nullptr, false, false, false},
        {{150, 130}, 2, nullptr, false, true, false},  // no bodies in the set: nothing for 150
        {{120, 130, 140, 150}, 4, nullptr, true, true, true},
    };
    for (const Case& c : cases) {
        const std::size_t from = log().size();
        GEOSET(set, c.types, c.count);
        if (c.message != nullptr) {
            EXPECT_TRUE(logged(from, c.message)) << c.count;
        }
        EXPECT_EQ(marked_point(set), c.point) << c.count;
        EXPECT_EQ(marked_line(set), c.line) << c.count;
        EXPECT_EQ(marked_surface(set), c.surface) << c.count;
    }
    const std::size_t from = log().size();
    GEOSET(NONE(), std::array<int, 1>{120}, 1);
    EXPECT_TRUE(logged(from, "SET DOES NOT EXIST"));
}

TEST_F(GeneratedSet, MemberOfAnotherTypeStops) {
    const int set = make_set();
    EXPECT_THROW(GEOSET(set, std::array<int, 1>{160}, 1), RunStop);
}

}  // namespace
}  // namespace vantel
