// Tests of the point-in-surface test and of the inside test of an
// intersection piece: a quarter of a cylinder bounded by two generators and
// two arcs, points inside, outside and on its boundary.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/surface_intersections.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using P3 = std::array<float, 3>;

class PointsInSurfaces : public testing_support::BsplineFixture {
protected:
    static int record(int type, int words) {
        int status = -99;
        const int p = NEWDAT(type, words, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(type, p, a, len);
        for (int k = 0; k < len; ++k) PUINVA(a, k, len, NONE());
        return p;
    }
    static void set_int(int type, int p, int k, int v) {
        int a = 0, len = 0;
        BUFDAT(type, p, a, len);
        PUINVA(a, k, len, v);
    }
    static void set_real(int type, int p, int k, float v) {
        int a = 0, len = 0;
        BUFDAT(type, p, a, len);
        PUREVA(a, k, len, v);
    }
    static int point(const P3& c) {
        const int p = record(120, 25);
        for (int i = 0; i < 3; ++i) set_real(120, p, 2 + i, c[static_cast<std::size_t>(i)]);
        return p;
    }
    // A line on a curve through POINTS over its whole range.
    int line(const std::vector<P3>& points, int order) {
        const int curve = curve_through(points, true, order);
        float f = 0, l = 0;
        BSPRNG(curve, f, l);
        const int p = record(130, 46);
        set_int(130, p, 13, curve);
        set_real(130, p, 14, f);
        set_real(130, p, 15, l);
        return p;
    }
    // The quarter of the cylinder of radius 1 along z between the generators
    // at 0 and 90 degrees and the arcs at z = 0 and 2.
    int quarter() {
        std::vector<P3> arc0, arc2;
        for (int i = 0; i <= 8; ++i) {
            const float a = static_cast<float>(M_PI) / 2.0f * static_cast<float>(i) / 8.0f;
            arc0.push_back({std::cos(a), std::sin(a), 0});
            arc2.push_back({std::cos(a), std::sin(a), 2});
        }
        const std::vector<int> lines = {line(arc0, 4), line({{0, 1, 0}, {0, 1, 2}}, 2), line(arc2, 4),
                                        line({{1, 0, 0}, {1, 0, 2}}, 2)};
        int array = NONE(), status = -99;
        NWPARR(230, array, 4, lines, status);
        EXPECT_EQ(status, 0);
        const int shape = record(160, 26);
        set_int(160, shape, 1, 3);
        const float reals[10] = {1, 0, 0, 0, 0, 0, 0, 1, 1, 0};
        for (int k = 0; k < 10; ++k) set_real(160, shape, 16 + k, reals[k]);
        const int surface = record(140, 38);
        set_int(140, surface, 2, 4);
        set_int(140, surface, 16, shape);
        set_int(140, surface, 29, array);
        return surface;
    }
};

TEST_F(PointsInSurfaces, InsideOutsideAndOnTheBoundary) {
    const int surface = quarter();
    const float s = std::sqrt(0.5f);
    struct Case {
        P3 p;
        int inside;
    };
    const std::vector<Case> cases = {
        {{s, s, 1}, 1}, {{s, s, 0.2f}, 1}, {{-1, 0, 1}, -1}, {{0, -1, 1}, -1}, {{s, s, 3}, -1},
        {{1, 0, 1}, 0}, {{s, s, 2}, 0},
    };
    for (const Case& c : cases) {
        int inside = -9, ibound = -9, ierr = -9;
        INSURF(surface, c.p, 0.1f, inside, ibound, ierr);
        EXPECT_EQ(ierr, 0) << c.p[0] << " " << c.p[1] << " " << c.p[2];
        EXPECT_EQ(inside, c.inside) << c.p[0] << " " << c.p[1] << " " << c.p[2];
        EXPECT_EQ(ibound == NONE(), c.inside == 0);
    }
    int inside = -9, ibound = -9, ierr = -9;
    INSURF(NONE(), P3{0, 0, 0}, 0.1f, inside, ibound, ierr);
    EXPECT_EQ(ierr, -1);
    // Neither projection shape nor coordinate system.
    const int bare = record(140, 38);
    INSURF(bare, P3{0, 0, 0}, 0.1f, inside, ibound, ierr);
    EXPECT_EQ(ierr, -10);
}

TEST_F(PointsInSurfaces, MiddleOfAnIntersectionPiece) {
    const int surface = quarter();
    const float s = std::sqrt(0.5f);
    // A straight piece: the midpoint of its ends, not located on the curve
    // (the curve here runs elsewhere).
    const int elsewhere = curve_through({{5, 5, 5}, {6, 5, 5}}, true, 2);
    int inside = -9, ierr = -9;
    SRFINT(surface, elsewhere, 3, point({s, s, 0.5f}), point({s, s, 1.5f}), inside, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(inside, 1);
    SRFINT(surface, elsewhere, 3, point({-s, s, 0.5f}), point({-s, s, 1.5f}), inside, ierr);
    EXPECT_EQ(inside, 0);
    // A curve piece: the circle z = 1 between 10 and 80 degrees has its middle inside.
    std::vector<P3> circle;
    for (int i = 0; i < 17; ++i) {
        const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / 17.0f;
        circle.push_back({std::cos(a), std::sin(a), 1});
    }
    const int closed = curve_through(circle, false, 4);
    const float a1 = 10.0f * static_cast<float>(M_PI) / 180.0f, a2 = 80.0f * static_cast<float>(M_PI) / 180.0f;
    SRFINT(surface, closed, 5, point({std::cos(a1), std::sin(a1), 1}), point({std::cos(a2), std::sin(a2), 1}), inside,
           ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(inside, 1);
    // The other way round the circle the middle lies at 225 degrees: outside.
    SRFINT(surface, closed, 5, point({std::cos(a2), std::sin(a2), 1}), point({std::cos(a1), std::sin(a1), 1}), inside,
           ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(inside, 0);
    // An end point off the curve: the message, and not inside.
    SRFINT(surface, closed, 5, point({0, 0, 1}), point({std::cos(a2), std::sin(a2), 1}), inside, ierr);
    EXPECT_EQ(inside, 0);
    SRFINT(surface, NONE(), 5, point({0, 0, 1}), point({0, 0, 1}), inside, ierr);
    EXPECT_EQ(ierr, -1);
}

}  // namespace
}  // namespace vantel
