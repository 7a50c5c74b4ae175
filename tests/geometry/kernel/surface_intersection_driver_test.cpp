// Tests of the intersection of two shape records: each pair of kinds as a
// table of cases with the result kind, the analytic result and the curves,
// every curve checked against both shapes; and the section of a plane with
// a shape of point rows.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace vantel::surface_intersection_driver_test {
namespace {

using P3 = std::array<float, 3>;
using X14 = std::array<float, 14>;

float dist(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// A shape as its kind and ten reals, as the shape builder stores them.
struct ShapeSpec {
    int kind;
    std::array<float, 10> r;
    // Distance of P from the shape.
    float off(const P3& p) const {
        switch (kind) {
            case 1: return std::fabs(r[2] * p[0] + r[3] * p[1] + r[4] * p[2] - r[5]);
            case 2: return std::fabs(dist(p, {r[2], r[3], r[4]}) - r[5]);
            default: {
                const P3 a{r[2], r[3], r[4]}, v{r[5], r[6], r[7]};
                const float vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
                const float s = ((p[0] - a[0]) * v[0] + (p[1] - a[1]) * v[1] + (p[2] - a[2]) * v[2]) / vv;
                const P3 f{a[0] + s * v[0], a[1] + s * v[1], a[2] + s * v[2]};
                return std::fabs(dist(p, f) - std::fabs(r[8] + s * r[9]));
            }
        }
    }
};
ShapeSpec plane(float a, float b, float c, float d) { return {1, {0, 0, a, b, c, d, 0, 0, 0, 0}}; }
ShapeSpec sphere(P3 c, float radius) { return {2, {radius, 0, c[0], c[1], c[2], radius, 0, 0, 0, 0}}; }
ShapeSpec cylinder(P3 a, P3 v, float radius) {
    return {3, {radius, 0, a[0], a[1], a[2], v[0], v[1], v[2], radius, 0}};
}
ShapeSpec cone(P3 a, P3 v, float r0, float k) { return {4, {r0, r0 + k, a[0], a[1], a[2], v[0], v[1], v[2], r0, k}}; }

class SurfaceIntersectionDriver : public testing_support::BsplineFixture {
protected:
    static int shape(const ShapeSpec& s, std::array<int, 3> points = {NONE(), NONE(), NONE()},
                     std::array<int, 10> ints = {}) {
        int status = -99;
        const int p = NEWDAT(160, 26, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(160, p, a, len);
        for (int k = 0; k < 16; ++k) PUINVA(a, k, len, NONE());
        PUINVA(a, 1, len, s.kind);
        for (int k = 0; k < 3; ++k) PUINVA(a, 3 + k, len, points[static_cast<std::size_t>(k)]);
        for (int k = 0; k < 10; ++k) PUINVA(a, 6 + k, len, ints[static_cast<std::size_t>(k)]);
        for (int k = 0; k < 10; ++k) PUREVA(a, 16 + k, len, s.r[static_cast<std::size_t>(k)]);
        return p;
    }
    // The curve's fitted points lie on both shapes within 1e-3 times SCALE;
    // with EVERYWHERE also 200 samples between them.
    void expect_on(int curve, const ShapeSpec& a, const ShapeSpec& b, float scale, bool everywhere,
                   const std::string& what) {
        ASSERT_NE(curve, NONE()) << what;
        for (const float t : parameters(curve)) {
            const P3 p = at(curve, t);
            EXPECT_LE(std::max(a.off(p), b.off(p)), 1e-3f * scale) << what << " fitted point " << t;
        }
        if (!everywhere) return;
        float f = 0, l = 0;
        BSPRNG(curve, f, l);
        for (int s = 0; s <= 200; ++s) {
            const P3 p = at(curve, f + (l - f) * static_cast<float>(s) / 200.0f);
            EXPECT_LE(std::max(a.off(p), b.off(p)), 1e-3f * scale) << what << " sample " << s;
        }
    }
};

struct Case {
    std::string what;
    ShapeSpec a, b;
    int kind;
    std::vector<int> open;    // the open flags of the curves made (their count)
    std::vector<float> x;     // the leading values of X, compared when given
    float scale = 1.0f;       // the size the "on" tolerance is relative to
    bool everywhere = false;  // circles and ellipses are checked between the fitted points too
};

TEST_F(SurfaceIntersectionDriver, PairsOfShapes) {
    const float r3 = std::sqrt(3.0f), t30 = std::tan(static_cast<float>(M_PI) / 6.0f);
    const float cz = 1.0f / std::sqrt(1.0f + t30 * t30);
    const ShapeSpec cyl1 = cylinder({0, 0, 0}, {0, 0, 1}, 1.0f);
    const std::vector<Case> cases = {
        {"planes z = 0, x = 0", plane(0, 0, 1, 0), plane(1, 0, 0, 0), 3, {1}, {0, 0, 0, 0, 1, 0}},
        {"planes z = 0, z = 5", plane(0, 0, 1, 0), plane(0, 0, 1, 5), 0, {}, {}},
        {"plane z = 0 twice", plane(0, 0, 1, 0), plane(0, 0, 1, 0), 2, {}, {}},
        {"plane z = 0, sphere", plane(0, 0, 1, 0), sphere({0, 0, 3}, 5), 4, {0}, {0, 0, 0, 0, 0, 1, 4}, 4, true},
        {"sphere, plane z = 0", sphere({0, 0, 3}, 5), plane(0, 0, 1, 0), 4, {0}, {0, 0, 0, 0, 0, 1, 4}, 4, true},
        {"plane z = 8, sphere", plane(0, 0, 1, 8), sphere({0, 0, 3}, 5), 1, {}, {0, 0, 8}},
        {"spheres 6 apart", sphere({0, 0, 0}, 5), sphere({6, 0, 0}, 5), 4, {0}, {3, 0, 0, 1, 0, 0, 4}, 4, true},
        {"spheres touching", sphere({0, 0, 0}, 2), sphere({5, 0, 0}, 3), 1, {}, {2, 0, 0}},
        {"tilted spheres", sphere({0, 0, 0}, 5), sphere({0.5f, 0.5f, 5}, 5), 4, {0}, {}, 5, true},
        {"coincident spheres", sphere({1, 1, 1}, 5), sphere({1, 1, 1}, 5), 2, {}, {}},
        {"cylinder, z = 2", cyl1, plane(0, 0, 1, 2), 4, {0}, {0, 0, 2, 0, 0, 1, 1}, 1, true},
        {"cylinder, x = 0.5", plane(1, 0, 0, 0.5f), cyl1, 3, {1, 1}, {}, 1, true},
        {"cylinder, x = 1", plane(1, 0, 0, 1), cyl1, 3, {1}, {1, 0, 0}, 1, true},
        {"cylinder, x = 2", plane(1, 0, 0, 2), cyl1, 0, {}, {}},
        {"cylinder, oblique", plane(-t30 * cz, 0, cz, 0), cyl1, 5, {0}, {}, 1, true},
        {"cone, x = 2", cone({0, 0, 0}, {0, 0, 10}, 1, 2), plane(1, 0, 0, 2), 5, {1, 1}, {}},
        {"sphere on the axis", sphere({0, 0, 0}, 2), cyl1, 7, {0, 0}, {0, 0, -r3, 0, 0, 1, 1, 0, 0, r3, 0, 0, 1, 1}, 1,
         true},
        {"sphere of the radius", cyl1, sphere({0, 0, 0}, 1), 4, {0}, {0, 0, 0, 0, 0, 1, 1}, 1, true},
        {"sphere on the wall", cylinder({0, 0, 0}, {0, 0, 1}, 5), sphere({5, 0, 0}, 2), 5, {0}, {}, 2},
        {"sphere apart", cyl1, sphere({4, 0, 0}, 2), 0, {}, {}},
        {"two cylinders", cylinder({0, 0, 0}, {1, 0, 0}, 1), cylinder({0, 0, 0}, {0, 0, 1}, 2), 5, {0, 0}, {}},
        {"parallel cylinders", cyl1, cylinder({3, 0, 0}, {0, 0, 1}, 1), 0, {}, {}},
    };
    for (const Case& c : cases) {
        int kind = -9, open1 = -9, open2 = -9, c1 = -9, c2 = -9, ierr = -9;
        X14 x{};
        x.fill(9.0f);
        INCRBS(shape(c.a), shape(c.b), kind, open1, c1, open2, c2, x, ierr);
        EXPECT_EQ(ierr, 0) << c.what;
        EXPECT_EQ(kind, c.kind) << c.what;
        for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(x[i], c.x[i], 2e-3f) << c.what << " X " << i + 1;
        const std::array<int, 2> curves{c1, c2}, opens{open1, open2};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string what = c.what + " curve " + std::to_string(i + 1);
            if (i >= c.open.size()) {
                EXPECT_EQ(curves[i], NONE()) << what;
                continue;
            }
            ASSERT_NE(curves[i], NONE()) << what;
            EXPECT_EQ(opens[i], c.open[i]) << what;
            bool open = false;
            BSPOPN(curves[i], open);
            EXPECT_EQ(open ? 1 : 0, c.open[i]) << what;
            expect_on(curves[i], c.a, c.b, c.scale, c.everywhere, what);
        }
    }
}

TEST_F(SurfaceIntersectionDriver, PairsNoRoutineIntersectsAreRefusedWithoutEndingTheRun) {
    const ShapeSpec rows{5, {}};
    const std::vector<std::pair<ShapeSpec, ShapeSpec>> pairs{
        {sphere({0, 0, 0}, 2), rows}, {rows, cylinder({0, 0, 0}, {0, 0, 1}, 1)}, {rows, rows}};
    for (const auto& [a, b] : pairs) {
        int kind = -9, open1 = -9, open2 = -9, c1 = -9, c2 = -9, ierr = -9;
        X14 x{};
        INCRBS(shape(a), shape(b), kind, open1, c1, open2, c2, x, ierr);
        EXPECT_EQ(ierr, kNoIntersectionForKinds) << a.kind << " " << b.kind;
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(c1, NONE());
        EXPECT_EQ(c2, NONE());
    }
}

TEST_F(SurfaceIntersectionDriver, StraightCurvesRunOverOneDirection) {
    int kind = -9, open1 = -9, open2 = -9, c1 = -9, c2 = -9, ierr = -9;
    X14 x{};
    INCRBS(shape(plane(0, 0, 1, 0)), shape(plane(1, 0, 0, 0)), kind, open1, c1, open2, c2, x, ierr);
    ASSERT_EQ(kind, 3);
    float f = 0, l = 0;
    BSPRNG(c1, f, l);
    EXPECT_LT(dist(at(c1, f), {0, 0, 0}), 1e-5f);
    EXPECT_LT(dist(at(c1, l), {0, 1, 0}), 1e-5f);
    int order = 0;
    BSPORD(c1, order);
    EXPECT_EQ(order, 2);

    // The two lines of a plane parallel to a cylinder's axis lie either side.
    INCRBS(shape(plane(1, 0, 0, 0.5f)), shape(cylinder({0, 0, 0}, {0, 0, 1}, 1.0f)), kind, open1, c1, open2, c2, x,
           ierr);
    ASSERT_EQ(kind, 3);
    EXPECT_NEAR(at(c1, 0.0f)[1] * at(c2, 0.0f)[1], -0.75f, 1e-3f);
}

TEST_F(SurfaceIntersectionDriver, PlaneAgainstPointRows) {
    // Rows of a strip from y = 0 to y = 1: row 1 at x = 0, the next at x = 1,
    // 2 and 3, each a pair of points (6 values a row after the first).
    const int m = 6;
    std::vector<float> values(13 + 3 * m, 0.0f);
    values[2] = static_cast<float>(m);
    const auto set = [&values](int first, P3 p) {
        for (int i = 0; i < 3; ++i) values[static_cast<std::size_t>(first - 1 + i)] = p[static_cast<std::size_t>(i)];
    };
    set(4, {0, 0, 0});
    set(7, {0, 1, 0});
    for (int r = 2; r <= 4; ++r) {
        const float xr = static_cast<float>(r - 1);
        set(11 + (r - 2) * m, {xr, 0, xr * 0.1f});
        set(14 + (r - 2) * m, {xr, 1, xr * 0.2f});
    }
    int array = NONE(), status = -99;
    NWRARR(230, array, static_cast<int>(values.size()), 0.0f, status);
    ASSERT_EQ(status, 0);
    int slot = 0;
    FIXARR(230, array, slot, status);
    for (std::size_t i = 0; i < values.size(); ++i) PURARR(slot, static_cast<int>(i) + 1, values[i], status);
    RELARR(array, slot, status);
    const int count = 11 + 2 * m;  // the values up to the last full row, per the shape's third reference
    std::array<int, 10> ints{};
    ints[2] = array;
    const int rows = shape({5, {}}, {NONE(), NONE(), count}, ints);

    // The plane x = 1.5 crosses the two rails between rows 2 and 3 (the rows
    // at x = 1 and 2): the walk ends at the second rail.
    int kind = -9, open1 = -9, open2 = -9, c1 = -9, c2 = -9, ierr = -9;
    X14 x{};
    INCRBS(shape(plane(1, 0, 0, 1.5f)), rows, kind, open1, c1, open2, c2, x, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(kind, 5);
    EXPECT_EQ(c2, NONE());
    const std::vector<float> tau = parameters(c1);
    ASSERT_GE(tau.size(), 2u);
    EXPECT_LT(dist(at(c1, tau[0]), {1.5f, 0, 0.15f}), 1e-4f);
    EXPECT_LT(dist(at(c1, tau[1]), {1.5f, 1, 0.3f}), 1e-4f);
    // The plane z = 0 holds the first rung: both its ends, and the walk ends.
    INCRBS(shape(plane(0, 0, 1, 0)), rows, kind, open1, c1, open2, c2, x, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(kind, 5);
    EXPECT_LT(dist(at(c1, parameters(c1)[1]), {0, 1, 0}), 1e-4f);
    // A plane that misses the strip: nothing.
    INCRBS(rows, shape(plane(1, 0, 0, 9)), kind, open1, c1, open2, c2, x, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(c1, NONE());
}

}  // namespace
}  // namespace vantel::surface_intersection_driver_test
