// Tests of the curve queries: points located on curves, the critical points of
// a new curve, equal distances, coincident pieces, plane sections and the
// closest approach of a curve to a line and to another curve. S is the
// straight curve (0,0,0)-(10,0,0); C the closed cubic through 17 points of the
// circle of radius 5 about the z axis, from (5,0,0) (parameter 0)
// counter-clockwise; its range starts at the second point.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/bspline_types.h"
#include "support/mathlib.h"

namespace vantel {
namespace {

using P3 = std::array<float, 3>;
using Plane = std::array<float, 4>;

constexpr float kFlat = 1e-6f;

// Adds the curves S and C to the fixture's model. Both are held as numbers of curves in that
// model, so they are valid within one test and are built again for the next.
class BsplineQueries : public testing_support::BsplineFixture {
protected:
    void SetUp() override {
        BsplineFixture::SetUp();
        // Order 4 through two points still gives a straight curve, and its parameter is the
        // distance from the start: the tests expect x = 3 at parameter 3.
        s_ = curve_through({{0, 0, 0}, {10, 0, 0}}, true, 4);
        c_ = curve_through(circle(17, 5.0f), false, 4);
        BSPRNG(c_, first_, last_);
        tol_b_ = bspline_tolerances().b;
    }
    // Parameter length of one full turn of C. A quarter of it is the parameter of (0, 5, 0),
    // because parameter 0 is at (5, 0, 0), a quarter turn earlier.
    float period() const { return last_ - first_; }
    int s_ = 0;
    int c_ = 0;
    float first_ = 0.0f;
    float last_ = 0.0f;
    float tol_b_ = 0.0f;
};

TEST_F(BsplineQueries, PointsAreLocatedOnWholeCurvesAndOnPieces) {
    float t = -1.0f, dist = -1.0f;
    int status = -9;
    BSPLOC(s_, P3{3, 4, 0}, tol_b_, kFlat, t, dist, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(t, 3.0f, tol_b_);
    EXPECT_NEAR(dist, 4.0f, tol_b_);

    // The piece [5, 8] (either way round) misses the nearest point: its nearer end.
    for (const auto& [t1, t2] : {std::pair{5.0f, 8.0f}, std::pair{8.0f, 5.0f}}) {
        BSPLC2(s_, P3{3, 4, 0}, t1, t2, tol_b_, kFlat, t, dist, status);
        EXPECT_EQ(status, 0);
        // The foot of the point is at x = 3, outside the piece, so the result is the end itself
        // and can be compared exactly. The distance from (5, 0, 0) to (3, 4, 0) is the root of 2 *
        // 2 + 4 * 4, about 4.47.
        EXPECT_EQ(t, 5.0f) << t1 << ".." << t2;
        EXPECT_NEAR(dist, std::hypot(2.0f, 4.0f), 1e-5f);
    }

    // A point of C at a knot is found at that knot exactly.
    for (const int i : {5, 9, 14}) {
        float k = 0.0f;
        BSPKNT(c_, i, k);
        BSPLOC(c_, at(c_, k), tol_b_, kFlat, t, dist, status);
        EXPECT_EQ(t, k) << "knot " << i;
    }

    // Near the start and end of C: parameters within [first, last).
    struct Case {
        P3 p;
        P3 nearest;
        float dist;
        const char* what;
        float near = 5e-3f;  // the nearest point's accuracy
    };
    const P3 before_start = at(c_, last_ - 0.01f);
    // The first nearest point has parameter 0, below the range of C, so the query has to report it
    // one period later. The last case needs a looser accuracy because its point is near the
    // centre: moving 0.05 along the circle changes the distance by only about 0.00003, which fixes
    // the nearest point poorly.
    const Case cases[] = {
        {{10, 0, 0}, {5, 0, 0}, 5.0f, "outside the start"},
        {before_start, before_start, 0.0f, "just before the start"},
        {{0, 0.5f, 0}, {0, 5, 0}, 4.5f, "inside, at the top", 0.05f},
    };
    for (const Case& c : cases) {
        BSPLOC(c_, c.p, tol_b_, kFlat, t, dist, status);
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_NEAR(dist, c.dist, 5e-3f) << c.what;
        EXPECT_GE(t, first_) << c.what;
        EXPECT_LT(t, last_) << c.what;
        expect_near(at(c_, t), c.nearest, c.near, c.what);
    }

    // A piece of C round the end: a point beside it, and one whose nearest point lies outside it.
    const float t1 = last_ - 2.0f, t2 = first_ + 2.0f;
    const P3 beside = at(c_, last_ - 0.5f);
    // Scaling by 1.1 moves the point outward from radius 5 to 5.5, which leaves the nearest
    // parameter as it was and makes the distance 0.5.
    BSPLC2(c_, P3{beside[0] * 1.1f, beside[1] * 1.1f, 0}, t1, t2, tol_b_, kFlat, t, dist, status);
    EXPECT_NEAR(t, last_ - 0.5f, 1e-3f);
    EXPECT_NEAR(dist, 0.5f, 1e-3f);
    BSPLC2(c_, P3{0, 5, 0}, t1, t2, tol_b_, kFlat, t, dist, status);
    EXPECT_EQ(t, t2) << "the nearer end, going forward";
}

TEST_F(BsplineQueries, EqualDistancesAndCoincidentPieces) {
    float t = 3.5f;
    int status = -9;
    // The two points are equally far from S where (x - 6) squared + 1 equals (x - 2) squared + 1,
    // that is at x = 4. The search starts from the value already in t, 3.5.
    BSPEQD(P3{6, -1, 0}, P3{2, 1, 0}, s_, 4.0f, 1e-4f, t, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(t, 4.0f, 1e-4f);

    const int reversed = curve_through({{10, 0, 0}, {0, 0, 0}}, true, 4);
    const int bent = curve_through({{0, 0, 0}, {5, 1, 0}, {10, 0, 0}}, true, 4);
    struct Case {
        int c1;
        std::array<float, 2> t1;
        int c2;
        std::array<float, 2> t2;
        int ns;
        int ires;
        const char* what;
    };
    // The expected result is 0 for pieces that coincide in the same direction, 1 for pieces that
    // coincide in opposite directions and 2 otherwise. A single sample gives 2 even for a curve
    // with itself, and equal limits on the closed curve stand for all of it.
    const Case cases[] = {
        {s_, {0, 10}, s_, {0, 10}, 5, 0, "itself"},
        {s_, {0, 10}, s_, {10, 0}, 5, 1, "its reverse"},
        {s_, {0, 10}, reversed, {0, 10}, 5, 1, "the reversed curve"},
        {s_, {0, 5}, s_, {5, 10}, 5, 2, "another piece"},
        {s_, {0, 10}, bent, {0, 10}, 5, 2, "a bent curve"},
        {s_, {0, 10}, s_, {0, 10}, 1, 2, "one sample"},
        {s_, {0, 5}, s_, {0, 10}, 5, 2, "a shorter piece"},
        {s_, {0, 10}, s_, {0, 5}, 5, 2, "a longer piece"},
        {c_, {first_, first_}, c_, {first_, first_}, 9, 0, "a closed curve with itself"},
    };
    for (const Case& c : cases) {
        int ires = -9;
        BSPCOI(c.c1, c.t1, c.c2, c.t2, 1e-3f, c.ns, ires);
        EXPECT_EQ(ires, c.ires) << c.what;
        // BSPCMP has to agree with BSPCOI in each case; the reset keeps the answer of the first
        // call from passing for that of the second.
        ires = -9;
        BSPCMP(c.c1, c.t1, c.c2, c.t2, 1e-3f, c.ns, ires);
        EXPECT_EQ(ires, c.ires) << "BSPCMP: " << c.what;
    }
}

TEST_F(BsplineQueries, CriticalPointsOfANewCurve) {
    const std::vector<P3> points{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}, {6, 0, 0}};
    // A new curve through POINTS whose fit input names N critical points.
    const auto make = [&](int n, const P3& c1, const P3& c2, int& hdr) {
        int status = -99;
        hdr = BSPNHD(true, 3, status);
        int prev = hdr;
        for (const P3& p : points) prev = BSPNDT(p, 3, 0, std::span<const int>(), prev, status);
        BSPNAU(hdr, static_cast<int>(points.size()), 0);
        BSPPCR(hdr, n, c1, c2);
        return NEWBSP(hdr, 1, 4, 1, status);
    };
    int hdr = NONE();
    // The critical points are named in reverse order, fourth point before second, but BSPGCP is
    // expected to give their parameters in ascending order: tau[1], then tau[3].
    int curve = make(2, points[3], points[1], hdr);
    BSPCRT(hdr, curve);
    BSPDLC(hdr);
    ASSERT_NE(curve, NONE());
    const std::vector<float> tau = parameters(curve);
    int n = -1;
    float t1 = -1, t2 = -1;
    BSPGCP(curve, n, t1, t2);
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(t1, tau[1], 1e-3f);
    EXPECT_NEAR(t2, tau[3], 1e-3f);

    struct Case {
        int n;
        P3 c1;
        const char* message;
    };
    const Case refused[] = {
        {3, points[1], "MORE THAN 2 CRITICAL POINTS ON CURVE."},
        {1, {20, 20, 20}, "PARAMETER VALUE NOT FOUND"},
    };
    for (const Case& c : refused) {
        // Counted before the curve is made, so that equal counts afterwards show that the refusal
        // removed both the new curve and its parameter list, not just the curve number.
        const int curves = count(kBsplineCurveType);
        const int lists = count(kBsplineListType);
        curve = make(c.n, c.c1, c.c1, hdr);
        BSPCRT(hdr, curve);
        BSPDLC(hdr);
        EXPECT_EQ(curve, NONE()) << c.n;
        EXPECT_EQ(count(kBsplineCurveType), curves) << c.n;
        EXPECT_EQ(count(kBsplineListType), lists) << c.n;
        EXPECT_TRUE(log_contains(c.message)) << c.n;
        EXPECT_TRUE(log_contains("Unable to calculate intersection line")) << c.n;
    }
}

TEST_F(BsplineQueries, PlaneSectionsFindTheFirstMeetingPoint) {
    const std::vector<P3> arc_points{{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {4, 1, 0}};
    const int arc = curve_through(arc_points, true, 4);
    const int rising = curve_through({{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}}, true, 4);
    // A polyline of order 2 is not straight: it is walked like any other curve.
    const int polyline = curve_through({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, true, 2);
    float polyline_first = 0, polyline_last = 0;
    BSPRNG(polyline, polyline_first, polyline_last);
    float arc_first = 0, arc_last = 0, rising_last = 0;
    BSPRNG(arc, arc_first, arc_last);
    BSPRNG(rising, arc_first, rising_last);
    const float quarter = period() / 4.0f;  // (0, 5, 0)
    // A plane {a, b, c, d} holds the points with ax + by + cz = d. IRES is 0 for no meeting, 1 for
    // a meeting point and 2 for a curve lying in the plane, where T is the start of the walk.
    struct Case {
        int curve;
        Plane plane;
        float t1, t2;
        int ires;
        float t;        // expected parameter (NAN: not checked)
        float x_plane;  // the plane's constant the point must meet (with IRES 1)
        const char* what;
    };
    const float any = NAN;
    // The order of the limits gives the direction: on an open curve T1 > T2 walks backwards, while
    // on C it walks forward through the end, and equal limits take the whole of C. From 1.2 to 3
    // quarters C runs from 108 to 270 degrees, where x is never positive, so x = 3 is not met.
    const Case cases[] = {
        {s_, {1, 0, 0, 3}, 0, 10, 1, 3.0f, 3, "S across x = 3"},
        {s_, {1, 0, 0, 12}, 0, 10, 0, any, 0, "S short of x = 12"},
        {s_, {1, 0, 0, 7}, 0, 5, 0, any, 0, "x = 7 outside the piece"},
        {s_, {0, 0, 1, 0}, 2, 8, 2, 2.0f, 0, "S in z = 0"},
        {arc, {0, 0, 1, 0}, 0.5f, arc_last, 2, 0.5f, 0, "an arc in z = 0"},
        {rising, {1, 0, 0, 0}, 0, rising_last, 1, 0.0f, 0, "leaving the plane at its start"},
        {rising, {1, 0, 0, 2}, rising_last, 0, 1, any, 2, "walking backwards"},
        {c_, {1, 0, 0, 3}, first_, first_, 1, any, 3, "C, the whole curve"},
        {polyline, {1, 0, 0, 7}, polyline_first, polyline_last, 1, any, 7, "a polyline"},
        {c_, {1, 0, 0, 3}, 1.2f * quarter, 3.0f * quarter, 0, any, 0, "C on one side"},
        {c_, {0, 1, 0, 0}, last_ - 2.0f, first_ + 4.0f, 1, any, 0, "C round the end"},
    };
    for (const Case& c : cases) {
        P3 p{-99, -99, -99};
        float t = -99.0f;
        int ires = -9;
        PLNBSL(c.curve, c.plane, 3, c.t1, c.t2, 1e-3f, 1e-4f, kFlat, p, ires, t);
        ASSERT_EQ(ires, c.ires) << c.what;
        if (!std::isnan(c.t)) {
            EXPECT_NEAR(t, c.t, 1e-3f) << c.what;
        }
        if (ires == 1) {
            float along = 0.0f;
            VDOTN(c.plane, p, 3, along);
            EXPECT_NEAR(along, c.x_plane, 2e-3f) << c.what;
            expect_near(at(c.curve, t), p, 2e-3f, c.what);
        }
    }
    // The whole of C from its start meets x = 3 first at (3, 4, 0).
    P3 p{};
    float t = 0.0f;
    int ires = 0;
    // C crosses x = 3 at (3, 4, 0) and (3, -4, 0), about 53 and 307 degrees from the x axis. Going
    // counter-clockwise from the second point, at about 21 degrees, the upper one comes first.
    PLNBSL(c_, Plane{1, 0, 0, 3}, 3, first_, first_, 1e-3f, 1e-4f, kFlat, p, ires, t);
    expect_near(p, {3, 4, 0}, 5e-3f, "first meeting point of C");
    PLNBSL(c_, Plane{0, 1, 0, 0}, 3, last_ - 2.0f, first_ + 4.0f, 1e-3f, 1e-4f, kFlat, p, ires, t);
    expect_near(p, {5, 0, 0}, 5e-3f, "round the end");
    EXPECT_GE(t, first_);
    EXPECT_LT(t, last_);
}

// A single cubic span through (0,0), (1,3), (2,-3), (3,0.5) zigzags across
// y = 0.2 three times. Its crossings, found by dense sampling, are met in
// order from whichever end the walk starts, and a window that starts just
// above the plane finds the crossing right after it, though the curve is back
// on the start's side at the window's end.
TEST_F(BsplineQueries, PlaneSectionsOfOneCubicSpanFindEveryCrossingInOrder) {
    const int zigzag = curve_through({{0, 0, 0}, {1, 3, 0}, {2, -3, 0}, {3, 0.5f, 0}}, true, 4);
    ASSERT_EQ(knots(zigzag).size(), 8u);  // no interior knot
    float first = 0, last = 0;
    BSPRNG(zigzag, first, last);
    // The height is taken relative to the plane, so a crossing shows as a change of sign between
    // neighbouring samples.
    const float level = 0.2f;
    const auto y = [&](float t) { return at(zigzag, t)[1] - level; };
    std::vector<float> crossings;
    constexpr int kSamples = 20000;
    float before = first;
    for (int i = 1; i <= kSamples; ++i) {
        const float t = first + (last - first) * static_cast<float>(i) / kSamples;
        if ((y(before) < 0.0f) != (y(t) < 0.0f)) {
            float a = before, b = t;
            // Bisection: the midpoint replaces whichever end has its sign, so a and b stay on
            // opposite sides of the crossing. Forty halvings bring them down to the resolution of
            // a float.
            for (int k = 0; k < 40; ++k) {
                const float m = 0.5f * (a + b);
                ((y(m) < 0.0f) == (y(a) < 0.0f) ? a : b) = m;
            }
            crossings.push_back(0.5f * (a + b));
        }
        before = t;
    }
    ASSERT_EQ(crossings.size(), 3u);
    // Just above the plane, before the second crossing.
    float near_start = crossings[1];
    while (y(near_start) < 0.01f) near_start -= 1e-4f;
    ASSERT_GT(near_start, crossings[0]);

    const Plane plane{0, 1, 0, level};
    const float tol = 1e-3f;
    struct Case {
        float t1, t2, expected;
        const char* what;
    };
    const Case cases[] = {
        {first, last, crossings[0], "from the start: the first crossing"},
        {last, first, crossings[2], "from the end: the last crossing"},
        {crossings[0] + 0.01f, last, crossings[1], "past the first: the second"},
        {near_start, last, crossings[1], "from just above the plane"},
        {crossings[2] - 0.01f, first, crossings[1], "backwards from before the last: the second"},
    };
    for (const Case& c : cases) {
        P3 p{};
        float t = -99.0f;
        int ires = -9;
        PLNBSL(zigzag, plane, 3, c.t1, c.t2, tol, 1e-4f, kFlat, p, ires, t);
        ASSERT_EQ(ires, 1) << c.what;
        EXPECT_NEAR(p[1], level, tol) << c.what;
        EXPECT_NEAR(t, c.expected, 1e-2f) << c.what;
        expect_near(at(zigzag, t), p, 2e-3f, c.what);
    }
    // Between the second and third crossings the window stays below the plane.
    P3 p{};
    float t = 0.0f;
    int ires = -9;
    // Both ends are moved 0.01 inside the crossings, since a start on the plane would be reported
    // as a meeting point.
    PLNBSL(zigzag, plane, 3, crossings[1] + 0.01f, crossings[2] - 0.01f, tol, 1e-4f, kFlat, p, ires, t);
    EXPECT_EQ(ires, 0);
}

TEST_F(BsplineQueries, TangentStepsAndSidesOfAPlane) {
    float t = -1.0f;
    int ires = -9;
    BSPXPL(s_, Plane{1, 0, 0, 7}, 0.0f, 1e-4f, 1e-4f, ires, t);
    EXPECT_EQ(ires, 1);
    EXPECT_NEAR(t, 7.0f, 1e-4f);
    // The step starts within 0.5 of the end of C's range. Its result must still be a parameter of
    // that range, so the limits are checked as well as the point.
    BSPXPL(c_, Plane{0, 1, 0, 0}, last_ - 0.5f, 1e-4f, 1e-4f, ires, t);
    EXPECT_EQ(ires, 1);
    EXPECT_GE(t, first_);
    EXPECT_LT(t, last_);
    expect_near(at(c_, t), {5, 0, 0}, 2e-3f, "C onto y = 0");
    BSPXPL(s_, Plane{0, 1, 0, 0}, 0.0f, 1e-4f, 1e-4f, ires, t);  // lying in the plane
    EXPECT_EQ(ires, -1);

    const float top = period() / 4.0f;  // (0, 5, 0)
    struct Case {
        int curve;
        Plane plane;
        float t, h;
        int isame;
        float tn;
        const char* what;
    };
    // ISAME is 1 when the curve is on the same side of the plane before T and at TN, and 0 when it
    // has changed sides. TN is the first step beyond T that is farther than 0.01 from the plane.
    // From 5.0 in steps of 0.004, 5.004 and 5.008 are still too close and 5.012 is taken; from
    // 4.99 in steps of 0.012, 5.002 is too close and 5.014 is taken.
    const Case cases[] = {
        {c_, {1, 0, 0, 0}, top, 0.5f, 0, top + 0.5f, "C across x = 0"},
        {c_, {0, 1, 0, 5}, top, 0.5f, 1, top + 0.5f, "C touching y = 5"},
        {s_, {1, 0, 0, 5}, 5.0f, 0.004f, 1, 5.012f, "stepping off the plane (T - H on it)"},
        {s_, {1, 0, 0, 5}, 4.99f, 0.012f, 0, 5.014f, "stepping over the plane"},
        {s_, {0, 0, 1, 0}, 5.0f, 0.5f, 1, 10.0f, "S in the plane: to its end"},
        {c_, {0, 0, 1, 0}, top, 0.5f, 1, NAN, "C in the plane: one period"},
    };
    for (const Case& c : cases) {
        float tn = -1.0f;
        int isame = -9;
        BSPPSD(c.plane, c.curve, c.t, c.h, 1e-2f, tn, isame);
        EXPECT_EQ(isame, c.isame) << c.what;
        if (!std::isnan(c.tn)) {
            EXPECT_NEAR(tn, c.tn, 1e-4f) << c.what;
        }
    }
}

TEST_F(BsplineQueries, ClosestApproachToALineAndToACurve) {
    float t = -1.0f, u = -1.0f;
    P3 foot{};
    // The two points define an unbounded line: they span y = 2 to 5, yet the expected foot is at y
    // = 0.
    DRAWB2(s_, 0, 10, P3{3, 2, 0}, P3{3, 5, 0}, 1e-4f, t, foot);
    EXPECT_NEAR(t, 3.0f, 1e-3f);
    expect_near(foot, {3, 0, 0}, 1e-3f, "foot on the line");

    struct Case {
        std::vector<P3> second;
        int c1;
        float t1, t2;
        float t, u;
        const char* what;
    };
    const float top = period() / 4.0f;
    // The expected u is the distance along the second curve from its first point. The line from
    // (-10, 7, 0) is nearest to C above (0, 5, 0), after 10 of its 20 units.
    const Case cases[] = {
        {{{5, -5, 0}, {5, 5, 0}}, s_, 0, 10, 5.0f, 5.0f, "crossing"},
        {{{5, -5, 1}, {5, 5, 1}}, s_, 0, 10, 5.0f, 5.0f, "passing above"},
        {{{-10, 7, 0}, {10, 7, 0}}, c_, first_, first_, top, 10.0f, "C beside a line"},
        {{{9, 5, 0}, {9, -5, 0}}, c_, last_ - 3.0f, first_ + 3.0f, 0.0f, 5.0f, "C round the end"},
    };
    for (const Case& c : cases) {
        const int second = curve_through(c.second, true, 4);
        float u1 = 0, u2 = 0;
        BSPRNG(second, u1, u2);
        DRAWB3(c.c1, c.t1, c.t2, second, u1, u2, 1e-4f, kFlat, t, u);
        if (c.c1 == c_) {
            // On the closed curve the answer may lie either side of the joint.
            const P3 expected = at(c_, c.t);
            // Positions are compared because parameters one period apart give the same point: the
            // expected parameter 0 is itself below the range of C.
            expect_near(at(c_, t), expected, 5e-3f, c.what);
        } else {
            EXPECT_NEAR(t, c.t, 1e-3f) << c.what;
        }
        EXPECT_NEAR(u, c.u, 5e-3f) << c.what;
    }
}

TEST_F(BsplineQueries, AnEmptyParameterRangeStops) {
    const int flat = curve_through({{0, 0, 0}, {10, 0, 0}}, true, 4);
    float f = 0, l = 0;
    BSPRNG(flat, f, l);
    const bspline::CurveRecord r(flat);
    // Writing the first parameter over the last one in the record empties the range. A curve of
    // its own is used for this, so that S stays usable as the first curve of the DRAWB3 call.
    r.put_real(bspline_layout().last_parameter, f);
    float t = 0.0f, u = 0.0f;
    P3 foot{};
    // The limits passed are still 0 and 10, so the stop comes from the range in the record. Both
    // routines report it under the name DRAWBS, and DRAWB3 detects it on its second curve too.
    expect_stop([&] { DRAWB2(flat, 0, 10, P3{3, 2, 0}, P3{3, 5, 0}, 1e-4f, t, foot); }, "DRAWBS",
                "LOWER AND HIGHEST VALUE OF B-SPLINE COINCIDENCE");
    expect_stop([&] { DRAWB3(s_, 0, 10, flat, 0, 10, 1e-4f, kFlat, t, u); }, "DRAWBS",
                "LOWER AND HIGHEST VALUE OF B-SPLINE COINCIDENCE");
}

}  // namespace
}  // namespace vantel
