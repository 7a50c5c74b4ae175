// Tests of the line constructions: the point counts and ends of arcs and of
// lines in local systems, the refusals of straight lines and arcs, node-lines
// as polylines, and intersection lines on straight and circular curves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/line_constructions.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/commands/modelling_fixture.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/text.h"

namespace vantel {
namespace {


class LineConstructions : public testing_support::ModellingFixture {
protected:
    static int point_count(int curve) {
        int list = NONE(), m = 0;
        BSPLNK(curve, list);
        BSPNPL(list, m);
        return m;
    }
    static Vec at(int curve, float t) {
        Vec p{};
        BSPVAL(curve, t, 0, p);
        return p;
    }
    static void expect_near(const Vec& p, const Vec& q, float tol = 1.0e-3f) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(p[i], q[i], tol) << "component " << i;
    }
};

TEST_F(LineConstructions, ArcsAndTheirPointCounts) {
    struct Case {
        const char* what;
        Vec start, end, centre;
        int status;
        int points;     // interpolation points, extra points included
        bool odd;
    };
    const std::vector<Case> cases{
        // trunc(90 / 360 x 36) + 1 = 10 points and 4 extra at each end.
        {"quarter arc", {10, 0, 0}, {0, 10, 0}, {0, 0, 0}, 0, 18, false},
        // 175 degrees: trunc(17.5) + 1 = 18 points.
        {"wide arc", {10, 0, 0}, {-9.961947f, 0.871557f, 0}, {0, 0, 0}, 0, 26, false},
        // The start radius 1 is passed after one step of 1: no extra point before the start.
        {"odd arc", {1, 0, 0}, {0, 10, 0}, {0, 0, 0}, 0, 14, true},
        {"half turn", {10, 0, 0}, {-10, 0, 0}, {0, 0.05f, 0}, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t from = mark();
        int curve = -7, status = 99;
        float t1 = 0, t2 = 0;
        ARCBSP(c.start, c.end, c.centre, curve, t1, t2, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(said_since(from, "ODD ARC CREATED"), c.odd);
        if (c.status != 0) {
            EXPECT_EQ(curve, NONE());
            EXPECT_TRUE(said_since(from, " ARC IS TOO CLOSE TO 180 DEGREES."));
            continue;
        }
        EXPECT_EQ(point_count(curve), c.points);
        expect_near(at(curve, t1), c.start);
        expect_near(at(curve, t2), c.end, 2.0e-3f);
        BSPDEL(curve);
    }
}

TEST_F(LineConstructions, LinesInLocalSystemsAndStraightPieces) {
    // A cylindrical system turned 90 degrees about z and moved to (1, 2, 3).
    const std::array<float, 12> system{0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
    struct Case {
        const char* what;
        int kind;
        Vec a, b;
        int points;
        Vec start, end;
    };
    const std::vector<Case> cases{
        // trunc(90 / 360 x 17) + 1 = 5 points, with 4 extra at each end.
        {"quarter turn", 6, {10, 0, 0}, {10, 90, 5}, 13, {1, 12, 3}, {-9, 2, 8}},
        {"z only", 6, {10, 0, 0}, {10, 0, 5}, 11, {1, 12, 3}, {1, 12, 8}},
        {"spherical", 7, {10, 0, 0}, {10, 0, 90}, 13, {1, 12, 3}, {1, 2, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int curve = NONE(), status = 99;
        float t1 = 0, t2 = 0;
        LCLBSP(c.kind, curve, t1, t2, status, c.a, c.b, system);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(point_count(curve), c.points);
        expect_near(at(curve, t1), c.start);
        expect_near(at(curve, t2), c.end);
        BSPDEL(curve);
    }

    // Straight lines: points within the coordinate tolerance are refused.
    const std::size_t from = mark();
    int curve = NONE(), status = 0;
    float t1 = 0, t2 = 0;
    LINBSP(Vec{0, 0, 0}, Vec{0.05f, 0, 0}, curve, t1, t2, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(curve, NONE());
    EXPECT_TRUE(said_since(from, " POINTS TOO CLOSE TO DEFINE LINE"));
    int rep = 0, same = 0;
    const int p = point(0, 0, 0), q = point(0.05f, 0, 0);
    const std::array<int, 4> none{NONE(), NONE(), NONE(), NONE()};
    const Vec zero{};
    LINGEO(1, p, q, none, 0, rep, curve, t1, t2, same, status, zero, zero, system);
    EXPECT_EQ(rep, 8);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(curve, NONE());

    // A node-line through five points is a polyline through them.
    const std::vector<Vec> xyz{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    std::vector<int> points;
    for (const Vec& v : xyz) points.push_back(point(v[0], v[1], v[2]));
    const int array = array_of(points);
    SPLBSP(xyz.front(), xyz.back(), array, 5, 5, curve, t1, t2, status);
    ASSERT_EQ(status, 0);
    int order = 0;
    BSPORD(curve, order);
    EXPECT_EQ(order, 2);
    EXPECT_EQ(point_count(curve), 5);
    int list = NONE();
    BSPLNK(curve, list);
    for (int k = 1; k <= 5; ++k) {
        float t = 0;
        BSPPLV(list, k, t);
        expect_near(at(curve, t), xyz[static_cast<std::size_t>(k - 1)]);
    }
    BSPDEL(curve);
    SPLBSP(xyz.front(), xyz.back(), array, 5, 4, curve, t1, t2, status);
    BSPORD(curve, order);
    EXPECT_EQ(order, 4);
}

TEST_F(LineConstructions, IntersectionLines) {
    const int o = point(0, 0, 0), x = point(1, 0, 0), y = point(0, 1, 0), z = point(0, 0, 1);
    const int zx = point(1, 0, 1), zy = point(0, 1, 1);
    const int ground = shape(1, items({o, x, y}), 0);     // z = 0
    const int wall = shape(1, items({o, x, z}), 0);       // y = 0
    const int lid = shape(1, items({z, zx, zy}), 0);      // z = 1
    const int ball = shape(2, items({o}), 10.0f);
    const Vec zero{};
    const std::array<float, 12> system{};
    int rep = 0, curve = NONE(), same = 0, status = 0;
    float t1 = 0, t2 = 0;

    // Two planes: a straight line, the end points on it at its two parameters.
    const int a = point(-5, 0, 0), b = point(5, 0, 0);
    LINGEO(3, a, b, std::array<int, 4>{o, ground, wall, 0}, 0, rep, curve, t1, t2, same, status, zero, zero, system);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(rep, 5);
    EXPECT_EQ(same, 1);
    expect_near(at(curve, t1), {-5, 0, 0});
    expect_near(at(curve, t2), {5, 0, 0});
    BSPDEL(curve);

    // Parallel planes.
    std::size_t from = mark();
    LINGEO(3, a, b, std::array<int, 4>{o, ground, lid, 0}, 0, rep, curve, t1, t2, same, status, zero, zero, system);
    EXPECT_EQ(status, 0);
    EXPECT_NE(rep, 5);
    EXPECT_EQ(curve, NONE());
    EXPECT_TRUE(said_since(from, " SHAPES DO NOT INTERSECT"));

    // On the circle of the ball in the ground plane the near point chooses the
    // arc: the piece running forward from the first to the last parameter
    // passes the near point's direction.
    const int s = point(10, 0, 0), e = point(0, 10, 0);
    for (const Vec& n : {Vec{7.07f, 7.07f, 0}, Vec{-7.07f, -7.07f, 0}}) {
        SCOPED_TRACE(n[0]);
        const int near = point(n[0], n[1], n[2]);
        LINGEO(3, s, e, std::array<int, 4>{near, ground, ball, 0}, 0, rep, curve, t1, t2, same, status, zero, zero,
               system);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(rep, 5);
        const float mid = t1 + 0.5f * BSPWRP(curve, t1, t2);
        const Vec m = at(curve, mid);
        EXPECT_GT(m[0] * n[0] + m[1] * n[1], 0.0f);
        expect_near(at(curve, same == 1 ? t1 : t2), {10, 0, 0}, 5.0e-3f);
        BSPDEL(curve);
    }

    // An end point off the intersection: no line.
    from = mark();
    const int off = point(10, 0, 3);
    LINGEO(3, s, off, std::array<int, 4>{s, ground, ball, 0}, 0, rep, curve, t1, t2, same, status, zero, zero,
           system);
    EXPECT_EQ(status, 0);
    EXPECT_NE(rep, 5);
    EXPECT_EQ(curve, NONE());
    EXPECT_TRUE(said_since(from, " FAR FROM INTERSECTION LINE."));

    // A near point beside the diameter between the ends: the line must be a circle.
    from = mark();
    const int beside = point(7.07f, -7.07f, 0);
    LINGEO(3, s, e, std::array<int, 4>{beside, ground, ball, 0}, 0, rep, curve, t1, t2, same, status, zero, zero,
           system);
    EXPECT_EQ(status, 0);
    EXPECT_NE(rep, 5);
    EXPECT_EQ(curve, NONE());
    EXPECT_TRUE(said_since(from, " INTERSECTION MUST BE DEFINED AS CIRCLE"));
}

TEST_F(LineConstructions, CircleCheckTable) {
    const std::array<float, 6> cenax{0, 0, 0, 0, 0, 1};
    struct Case {
        Vec p1, p2, near;
        int result;
    };
    const std::vector<Case> cases{
        {{1, 0, 0}, {0, 1, 0}, {1, 1, 5}, 1},     // heights play no part
        {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}, 1},
        {{1, 0, 0}, {0, 1, 0}, {1, -1, 0}, 0},
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 1},    // on the diameter: within the tolerance
    };
    for (const Case& c : cases) {
        int res = -1;
        CHKCIR(cenax, c.p1, c.p2, c.near, 0.01f, res);
        EXPECT_EQ(res, c.result) << c.near[0] << " " << c.near[1];
    }
}

}  // namespace
}  // namespace vantel
