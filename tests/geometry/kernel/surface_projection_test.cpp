// Tests of the projection onto planes, cylinders and cones through crack
// surface records: the foot points, the offsets on either side, a point on a
// cylinder's axis, a cone given either way round, the normals and tangent
// directions, and a surface kind that is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input_state.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/swept_surfaces.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/instances.h"

namespace vantel {
namespace {

using testing_support::P3;

class SurfaceProjection : public testing_support::BsplineFixture {
protected:
    static int point(const P3& x) {
        int status = -99;
        const int p = NEWDAT(120, 25, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(120, p, a, len);
        for (int k = 0; k < 3; ++k) PUREVA(a, 2 + k, len, x[static_cast<std::size_t>(k)]);
        return p;
    }
    // A shape of KIND with the point records of POINTS as its first integers
    // and R1, R2 as its first reals.
    static int shape(int kind, const std::vector<P3>& points, float r1 = 0.0f, float r2 = 0.0f) {
        int status = -99;
        const int p = NEWDAT(160, 26, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(160, p, a, len);
        for (int k = 0; k < 16; ++k) PUINVA(a, k, len, NONE());
        PUINVA(a, 1, len, kind);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const int pt = point(points[k]);
            BUFDAT(160, p, a, len);
            PUINVA(a, 6 + static_cast<int>(k), len, pt);
        }
        BUFDAT(160, p, a, len);
        PUREVA(a, 16, len, r1);
        PUREVA(a, 17, len, r2);
        return p;
    }
    static int surface(int kind, int shp, int sign) {
        int status = -99;
        const int s = NEW510(kind, shp, NONE(), NONE(), NONE(), sign, status);
        EXPECT_EQ(status, 0);
        return s;
    }
    static P3 project(int srf, const P3& p, float dist) {
        P3 q{-99.0f, -99.0f, -99.0f};
        PROSRF(srf, p, dist, q);
        return q;
    }
    static int plane_xy() { return shape(1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}); }
    static int cylinder() { return shape(3, {{0, 0, 0}, {0, 0, 10}}, 2.0f); }
};

TEST_F(SurfaceProjection, PlaneFootAndOffsetsOnEitherSide) {
    const int plane = plane_xy();
    const int up = surface(1, plane, 1);
    const int down = surface(1, plane, -1);
    expect_near(project(up, {2, 3, 5}, 0.0f), {2, 3, 0}, 1e-6f, "foot");
    const P3 a = project(up, {2, 3, 5}, 1.0f);
    const P3 b = project(down, {2, 3, 5}, 1.0f);
    EXPECT_NEAR(std::fabs(a[2]), 1.0f, 1e-6f);
    EXPECT_NEAR(a[2], -b[2], 1e-6f);
    EXPECT_NEAR(a[0], 2.0f, 1e-6f);
    EXPECT_NEAR(b[1], 3.0f, 1e-6f);
    // The plane's normal is the shape's, without the sign; the offset goes along sign times it.
    P3 n{};
    int ierr = -1;
    SRFNRM(down, P3{2, 3, 5}, n, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(std::fabs(n[2]), 1.0f, 1e-6f);
    EXPECT_NEAR(a[2], n[2], 1e-6f);
}

TEST_F(SurfaceProjection, CylinderTable) {
    const int cyl = cylinder();
    struct Case {
        P3 p;
        float dist;
        int sign;
        P3 q;
    };
    const Case cases[] = {
        {{4, 0, 3}, 0.0f, 1, {2, 0, 3}},
        {{4, 0, 3}, 0.5f, 1, {2.5f, 0, 3}},
        {{4, 0, 3}, 0.5f, -1, {1.5f, 0, 3}},
        {{0, -1, 7}, 0.0f, 1, {0, -2, 7}},
        // On the axis: along (0, 1, 0) x (A - B) = (-10, 0, 0).
        {{0, 0, 4}, 0.0f, 1, {-2, 0, 4}},
        // Beyond the ends the axis line continues.
        {{3, 0, 12}, 0.0f, 1, {2, 0, 12}},
    };
    for (const Case& c : cases) {
        const int srf = surface(3, cyl, c.sign);
        expect_near(project(srf, c.p, c.dist), c.q, 1e-5f, "cylinder");
        P3 q{};
        int ierr = -1;
        PROCYL(cyl, c.p, c.dist, c.sign, q, ierr);
        EXPECT_EQ(ierr, 0);
        expect_near(q, c.q, 1e-5f, "PROCYL");
    }
    P3 n{};
    int ierr = 7;
    CONNRM(cyl, P3{0, 0, 4}, 0, n, ierr);
    expect_near(n, {0, 1, 0}, 0.0f, "normal on the axis");
    EXPECT_EQ(ierr, 7);
    CONNRM(cyl, P3{3, 4, 4}, 0, n, ierr);
    expect_near(n, {0.6f, 0.8f, 0}, 1e-6f, "normal off the axis");
}

TEST_F(SurfaceProjection, PointOnAnAxisAlongYReachesTheSurface) {
    // (0, 1, 0) gives no direction across an axis along y: the point still lands on the surface.
    const int cyl = shape(3, {{0, 0, 0}, {0, 5, 0}}, 2.0f);
    const P3 q = project(surface(3, cyl, 1), {0, 3, 0}, 0.0f);
    EXPECT_NEAR(std::hypot(q[0], q[2]), 2.0f, 1e-5f);
    EXPECT_NEAR(q[1], 3.0f, 1e-6f);
    P3 n{};
    int ierr = 0;
    CONNRM(cyl, P3{0, 3, 0}, 0, n, ierr);
    EXPECT_NEAR(std::hypot(n[0], n[2]), 1.0f, 1e-6f);
    EXPECT_NEAR(n[1], 0.0f, 1e-6f);
}

TEST_F(SurfaceProjection, ConeEitherWayRound) {
    const int forward = shape(4, {{0, 0, 0}, {0, 0, 10}}, 1.0f, 3.0f);
    const int backward = shape(4, {{0, 0, 10}, {0, 0, 0}}, 3.0f, 1.0f);
    const P3 expect{55.0f / 26.0f, 0.0f, 145.0f / 26.0f};
    for (const int cone : {forward, backward}) {
        expect_near(project(surface(4, cone, 1), {5, 0, 5}, 0.0f), expect, 1e-5f, "cone foot");
        // An offset moves along the cone's normal, perpendicular to its generator (2, 0, 10).
        const P3 q = project(surface(4, cone, 1), {5, 0, 5}, 1.0f);
        const float s = 1.0f / std::sqrt(104.0f);
        expect_near(q, {expect[0] + 10 * s, 0, expect[2] - 2 * s}, 1e-5f, "cone offset");
        P3 n{};
        int ierr = 0;
        CONNRM(cone, P3{5, 0, 5}, 0, n, ierr);
        expect_near(n, {10 * s, 0, -2 * s}, 1e-5f, "cone normal");
    }
}

TEST_F(SurfaceProjection, TangentDirectionsAcrossAnEdge) {
    // The plane z = 0 meets the cylinder of radius 2 about z: at (2, 0, 0) the
    // edge runs along y.
    const int plane = surface(1, plane_xy(), -1);  // the plane's normal is (0, 0, -1): side +z
    const int cyl = surface(3, cylinder(), 1);
    P3 t{0, 3, 0};
    P3 v1{}, v2{};
    SRFTNG(plane, cyl, P3{2, 0, 0}, t, v1, v2);
    expect_near(t, {0, 1, 0}, 0.0f, "edge direction normalised");
    expect_near(v1, {1, 0, 0}, 1e-6f, "in the plane");   // T x n1 = (0,1,0) x (0,0,1)
    expect_near(v2, {0, 0, 1}, 1e-6f, "on the cylinder");  // n2 x T = (1,0,0) x (0,1,0)
}

TEST_F(SurfaceProjection, SweptSurfaceOverAPlane) {
    // The plane z = 0 with its normal +z; the path runs along x and the profile,
    // drawn along local y, hangs against the normal: along -z.
    const int plane = shape(1, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    const int path = curve_through({{0, 0, 0}, {10, 0, 0}}, true, 2);
    const int profile = curve_through({{0, 0, 0}, {0, 3, 0}}, true, 2);
    int status = -99;
    const int line = NEWDAT(130, 46, status);
    ASSERT_EQ(status, 0);
    int a = 0, len = 0;
    BUFDAT(130, line, a, len);
    PUINVA(a, 13, len, profile);
    PUREVA(a, 14, len, 0.0f);
    PUREVA(a, 15, len, 3.0f);
    const int srf = NEW510(20, plane, path, NONE(), line, 0, status);
    ASSERT_EQ(status, 0);
    const auto records = [] {
        std::array<int, 3> n{};
        ANTDAT(kBsplineFitType, n[0]);
        ANTDAT(kBsplineCurveType, n[1]);
        ANTDAT(kBsplineListType, n[2]);
        return n;
    };
    const std::array<int, 3> before = records();
    // The search's tolerance is a tenth of the coordinate tolerance.
    PUTR(201, 0.001f);
    struct Case {
        P3 p;
        P3 q;
    };
    const Case cases[] = {{{4, 2, -1}, {4, 0, -1}}, {{7.5f, -1, -2.5f}, {7.5f, 0, -2.5f}}, {{4, 0, -1}, {4, 0, -1}}};
    for (const Case& c : cases) {
        for (float dist : {0.0f, 1.0f, -2.0f}) {
            const float kept = dist;
            P3 q{};
            PROSRF(srf, c.p, dist, q);
            expect_near(q, c.q, 1e-3f, "swept foot");
            EXPECT_EQ(dist, kept);
        }
    }
    EXPECT_EQ(records(), before);

    // The swept search directly: the path parameter and the distance.
    float tp = 0, d = 0;
    P3 foot{};
    int istat = -5;
    BSPCLP(srf, path, profile, P3{4, 2, -1}, 1e-4f, TOLZER(), tp, foot, d, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_NEAR(tp, 4.0f, 1e-3f);
    EXPECT_NEAR(d, 2.0f, 1e-3f);
    EXPECT_EQ(records(), before);
}

TEST_F(SurfaceProjection, ProfileFrameFollowsThePath) {
    const int plane = shape(1, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    const int path = curve_through({{0, 0, 0}, {0, 10, 0}}, true, 2);  // along y
    const int profile = curve_through({{0, 0, 0}, {1, 2, 3}}, true, 2);
    int status = -99;
    const int srf = NEW510(1, plane, NONE(), NONE(), NONE(), 1, status);
    int placed = NONE(), istat = -5;
    BSPFRM(path, profile, 5.0f, srf, placed, istat);
    ASSERT_EQ(istat, 0);
    ASSERT_NE(placed, NONE());
    // e2 = (0, 0, -1), e1 = e2 x (0, 1, 0) = (1, 0, 0), e3 = e1 x e2 = (0, 1, 0), origin (0, 5, 0).
    float t1 = 0, t2 = 0;
    BSPRNG(placed, t1, t2);
    expect_near(at(placed, t1), {0, 5, 0}, 1e-5f, "placed start");
    expect_near(at(placed, t2), {1, 8, -2}, 1e-5f, "placed end");
    BSPDEL(placed);
    // A swept surface without a shape has no normal: the status comes back and no curve is made.
    const int bare = NEW510(20, NONE(), path, NONE(), NONE(), 0, status);
    BSPFRM(path, profile, 5.0f, bare, placed, istat);
    EXPECT_NE(istat, 0);
    EXPECT_EQ(placed, NONE());
}

TEST_F(SurfaceProjection, SphereIsRefusedAndQKept) {
    const int sphere = shape(2, {{0, 0, 0}}, 1.0f);
    const int srf = surface(2, sphere, 1);
    // The refused field is to be read again.
    command_input().field_read = true;
    const P3 q = project(srf, {3, 0, 0}, 0.0f);
    EXPECT_FALSE(command_input().field_read);
    const std::vector<std::string> lines = log();
    expect_near(q, {-99, -99, -99}, 0.0f, "Q unchanged");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("SHAPE TYPE NOT YET IMPLEMENTED IN PROSRF") != std::string::npos;
    }));
}

}  // namespace
}  // namespace vantel
