// Tests of the B-spline library: curves fitted through points (open and
// closed), their knots, parameters and evaluation with its cache, the
// parameter arithmetic of closed curves, copies and drawing.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "frame/startup.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/bspline_fixture.h"
#include "geometry/kernel/bspline_internal.h"
#include "modeldb/instances.h"
#include "support/registry.h"
#include "support/text.h"
#include "tests/geometry/kernel/model_lines_recorder.h"

namespace vantel {
namespace {

using P3 = std::array<float, 3>;

// Curves are handled throughout as integer handles: curve_through makes one from points, and at,
// knots and parameters read it back by handle, so a handle must not be used again once its curve
// has been deleted.
class BsplineCurves : public testing_support::BsplineFixture {};

// Order 4 is asked for, but two points only support order 2, so the fit lowers it. The parameter
// runs over the chord length: from (1, 1, 1) to (4, 5, 1) that is sqrt(9 + 16) = 5, which gives
// the knots 0, 0, 5, 5 and puts the midpoint at 2.5.
TEST_F(BsplineCurves, TwoPointsMakeAStraightSegmentOfOrderTwo) {
    const int curve = curve_through({{1, 1, 1}, {4, 5, 1}}, true, 4);
    int k = 0;
    BSPORD(curve, k);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(knots(curve), (std::vector<float>{0, 0, 5, 5}));
    float f = -1, l = -1;
    BSPRNG(curve, f, l);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(l, 5.0f);
    expect_near(at(curve, 2.5f), {2.5f, 3.0f, 1.0f}, 1e-6f, "midpoint");
}

TEST_F(BsplineCurves, OpenCubicIsTheNotAKnotSplineOnChordLengths) {
    const std::vector<P3> points{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}, {6, 0, 0}, {7, 2, 1}};
    const int curve = curve_through(points, true, 4);
    const std::vector<float> tau = parameters(curve);
    ASSERT_EQ(tau.size(), 6u);
    // Running sums of the distances between neighbouring points: sqrt(5), then sqrt(6), sqrt(6), 3
    // and sqrt(6). The second value is therefore 2.236 and the third 2.236 + 2.449 = 4.686.
    const double expected_tau[] = {0.0, 2.23606797749979, 4.685557720282968, 7.135047463066146,
                                   10.135047463066146, 12.584537205849323};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(tau[i], expected_tau[i], 1e-5) << "parameter " << i;
    const std::vector<float> t = knots(curve);
    // Six points at order 4 need 6 + 4 = 10 knots. Each end takes four of them, which leaves two
    // inside. These are tau[2] and tau[3]; tau[1] and tau[4] are passed over, and that is the
    // not-a-knot condition. The comparison is exact because the knots are the parameters
    // themselves, not values computed again.
    const std::vector<float> expected_knots{tau[0], tau[0], tau[0], tau[0], tau[2], tau[3],
                                            tau[5], tau[5], tau[5], tau[5]};
    EXPECT_EQ(t, expected_knots);
    for (std::size_t i = 0; i < 6; ++i) expect_near(at(curve, tau[i]), points[i], 1e-5f * 8.0f, "point " + std::to_string(i));
    // Reference values of the not-a-knot cubic spline at the interval midpoints,
    // computed once in double precision by an independent code.
    const struct {
        float t;
        P3 p;
    } midpoints[] = {
        {1.11803399f, {0.2406721f, 0.9497193f, -0.1181896f}}, {3.46081285f, {2.068982f, 2.86516f, 0.3801072f}},
        {5.91030259f, {3.538289f, 2.172241f, 1.728319f}},     {8.63504746f, {4.922802f, 0.07670465f, 1.159821f}},
        {11.3597923f, {6.702271f, 0.6468133f, -0.2263453f}},
    };
    for (const auto& m : midpoints) expect_near(at(curve, m.t), m.p, 1e-4f, "midpoint at " + std::to_string(m.t));
    // Beyond the last parameter: the last polynomial piece continued.
    const P3 end = at(curve, tau[5]);
    const P3 d1 = at(curve, tau[5], 1);
    // A step of 0.01 is short enough for the tangent line to predict the point within 1e-3, since
    // the neglected second-order term is scaled by 0.01 * 0.01 / 2 = 5e-5. A curve clamped at its
    // end would return the end point and miss the tangent term.
    const P3 beyond = at(curve, tau[5] + 0.01f);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(beyond[c], end[c] + 0.01f * d1[c], 1e-3f);
}

TEST_F(BsplineCurves, ClosedCurvesRunThroughTheirPointsAndJoinSmoothly) {
    // A perimeter of 0 means that no closed formula is checked and only the summed chords count.
    // The square inscribed in a circle of radius 5 has sides of 5 * sqrt(2), so its perimeter is
    // about 28.28.
    struct Case {
        int n;
        float perimeter;
    };
    const Case cases[] = {{17, 0.0f}, {4, 4.0f * std::sqrt(2.0f) * 5.0f}};
    for (const Case& c : cases) {
        const std::vector<P3> points = circle(c.n, 5.0f);
        const int curve = curve_through(points, false, 4);
        const std::vector<float> tau = parameters(curve);
        // A closed curve has one parameter more than it has points, because the first point comes
        // round again as the last. The last parameter is thus the whole perimeter, the closing
        // chord included.
        ASSERT_EQ(tau.size(), static_cast<std::size_t>(c.n + 1)) << c.n;
        float chord = 0.0f;
        for (int i = 0; i < c.n; ++i) {
            const P3& a = points[static_cast<std::size_t>(i)];
            // The remainder makes the last chord run from point n - 1 back to point 0. Without it
            // the sum would fall one side short of tau.back().
            const P3& b = points[static_cast<std::size_t>((i + 1) % c.n)];
            chord += std::hypot(b[0] - a[0], b[1] - a[1]);
        }
        EXPECT_NEAR(tau.back(), chord, 1e-4f * chord) << c.n;
        if (c.perimeter > 0.0f) {
            EXPECT_NEAR(tau.back(), c.perimeter, 1e-4f) << c.n;
        }
        for (int i = 0; i < c.n; ++i) {
            expect_near(at(curve, tau[static_cast<std::size_t>(i)]), points[static_cast<std::size_t>(i)], 1e-4f,
                        "closed " + std::to_string(c.n) + " point " + std::to_string(i));
        }
        float f = 0, l = 0;
        BSPRNG(curve, f, l);
        EXPECT_NEAR(l - f, tau.back(), 1e-4f);
        expect_near(at(curve, f), at(curve, l), 1e-4f, "closing point");
        // Equal end points alone would also allow a corner at the join. Equal first derivatives
        // rule that out, with a wider tolerance than the points get.
        expect_near(at(curve, f, 1), at(curve, l, 1), 1e-3f, "closing derivative");
        expect_near(at(curve, f + (l - f)), at(curve, f), 1e-4f, "one period on");
        // Only the dense polygon is held to the circle. A smooth periodic cubic through four
        // equally spaced points of radius 5 passes midway between them at a radius of about 4.86,
        // far outside the limit of 0.005 used here.
        if (c.n == 17) {
            for (int s = 0; s <= 200; ++s) {
                const P3 p = at(curve, f + (l - f) * static_cast<float>(s) / 200.0f);
                EXPECT_NEAR(std::hypot(p[0], p[1]), 5.0f, 1e-3f * 5.0f) << "sample " << s;
            }
        }
    }
}

TEST_F(BsplineCurves, CoincidentPointsStopAndControlPointsStayAsGiven) {
    const std::vector<P3> twice{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}};
    // The second and third points are equal, so their chord is 0 and two parameters coincide. Two
    // rows of the interpolation system then ask for the same thing, the matrix is singular, and
    // the stop comes from the factorisation rather than from a check of the points.
    expect_stop([&] { curve_through(twice, true, 4); }, "BNDFAC", "W MAY BE NON-INVERTIBLE");

    const std::vector<P3> polygon{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}};
    // The last argument 0 takes the points as control points instead of fitting a curve through
    // them. Four of them at order 4 make a single Bezier piece. Its midpoint has x = (0 + 3*1 +
    // 3*3 + 4) / 8 = 2 and z = (0 + 0 + 3 + 2) / 8 = 0.625.
    const int curve = curve_through(polygon, true, 4, 0);
    int i0, l1, l2, d, k, n;
    bool open;
    float f, l;
    BSPHDR(curve, i0, l1, l2, open, d, k, n, f, l);
    // The control polygon's ends are the curve's ends.
    expect_near(at(curve, f), polygon.front(), 1e-6f, "first");
    expect_near(at(curve, l), polygon.back(), 1e-6f, "last");
    // A cubic Bezier curve: its midpoint weighs the control points 1, 3, 3, 1.
    expect_near(at(curve, (f + l) / 2.0f), {2.0f, 2.0f, 0.625f}, 1e-5f, "midpoint");
    // Two points asked for order 4 come back as a straight segment, but a single point has no
    // chord to run along and is refused by NEWBSP itself.
    expect_stop([&] { curve_through({{1, 1, 1}}, true, 4); }, "NEWBSP", "LENGTH OR PAR. ARRAY < ORDER OF B-SPLINE");
}

TEST_F(BsplineCurves, ADimensionTheResultCannotHoldStopsBeforeAnythingIsWritten) {
    const int curve = curve_through({{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}}, true, 4);
    // Overwrites the dimension inside the stored record, past the functions that build curves. The
    // record's address is looked up on each call and not kept across the evaluations in between.
    const auto set_dimension = [curve](int d) {
        int a = 0, len = 0;
        BUFDAT(3, curve, a, len);
        PUINVA(a, bspline_layout().dimension, len, d);
    };
    // The result has room for three coordinates, so 4 is too many, while 0 and -3 are no dimension
    // at all. The loop leaves -3 in the record, and the copy below is tried with that value.
    for (const int d : {4, 0, -3}) {
        set_dimension(d);
        std::array<float, 3> result{};
        expect_stop([&] { BSPVAL(curve, 1.0f, 0, result); }, "BSPVAL", "WRONG POINT SPACE DIMENSION");
    }
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int copy = NONE(), status = 0;
    expect_stop([&] { BSPCPT(curve, identity, copy, status); }, "BSPCPT", "WRONG POINT SPACE DIMENSION");
    // The valid dimension has to be back before the next evaluation, which then shows that the
    // refused calls left the curve usable.
    set_dimension(3);
    expect_near(at(curve, 0.0f), {0, 0, 0}, 1e-6f, "restored");
}

TEST_F(BsplineCurves, DerivativesAndTheEvaluationCache) {
    const std::vector<P3> points{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}, {6, 0, 0}, {7, 2, 1}};
    const int curve = curve_through(points, true, 4);
    const std::vector<float> t = knots(curve);
    // A cubic's fourth derivative is zero everywhere, so asking for an order as high as the
    // curve's own gives exact zeros and does not stop.
    EXPECT_EQ(at(curve, 1.0f, 4), (P3{0, 0, 0}));
    // The third derivative of a cubic is constant over each interval.
    expect_near(at(curve, t[3] + 0.1f, 3), at(curve, t[4] - 0.1f, 3), 1e-3f, "third derivative");
    int interval = 0;
    at(curve, 0.5f);
    // BSPILF reports the knot interval that the latest evaluation left behind, so it has to follow
    // the evaluation it is about, with no other evaluation in between.
    BSPILF(curve, interval);
    const int first_interval = interval;
    // The first interval reaches from 0 to t[4] = 4.686, so 0.5 and 1.5 share it. The later
    // parameter t[5] + 0.5 = 7.635 lies in the third.
    at(curve, 1.5f);
    BSPILF(curve, interval);
    EXPECT_EQ(interval, first_interval) << "the same interval";
    at(curve, t[5] + 0.5f);
    BSPILF(curve, interval);
    EXPECT_NE(interval, first_interval) << "another interval";
    // Natural end conditions: the second derivative vanishes at both ends.
    const int natural = curve_through(points, true, 4, 1, 0);
    float f = 0, l = 0;
    BSPRNG(natural, f, l);
    expect_near(at(natural, f, 2), {0, 0, 0}, 1e-3f, "second derivative at the start");
    expect_near(at(natural, l, 2), {0, 0, 0}, 1e-3f, "second derivative at the end");
    for (std::size_t i = 0; i < points.size(); ++i) {
        float ti = 0;
        // BSPCPV counts from 1. The two natural end conditions take rows of their own beside the
        // six points, eight in all, so entries 2 and 7 are passed over: points 0 to 5 are found at
        // 1, 3, 4, 5, 6 and 8.
        BSPCPV(natural, i == 0 ? 1 : (i == 5 ? 8 : static_cast<int>(i) + 2), ti);
        expect_near(at(natural, ti), points[i], 1e-4f, "natural point " + std::to_string(i));
    }
}

TEST_F(BsplineCurves, APlaneCurveIsCopiedThroughASystemAsAPlaneCurve) {
    const std::vector<std::array<float, 2>> points{{0, 0}, {1, 2}, {3, 3}, {4, 1}};
    // A starting value that cannot be mistaken for success: if a call left status alone, the check
    // against 0 would fail.
    int status = -99;
    int hdr = BSPNHD(true, 2, status);
    int prev = hdr;
    // Each new point is hung behind the handle returned for the one before, starting from the
    // header, so the order of these calls is the order of the points along the curve.
    for (const auto& p : points) prev = BSPNDT(p, 2, 0, std::span<const int>(), prev, status);
    BSPNAU(hdr, static_cast<int>(points.size()), 0);
    const int curve = NEWBSP(hdr, 1, 4, 1, status);
    ASSERT_EQ(status, 0);
    // The chain of input points is no longer needed once NEWBSP has made the curve, which is
    // evaluated below without it.
    BSPDLC(hdr);
    // The identity turned by nothing and moved by (1, 1, 5): the third coordinate is dropped.
    const std::array<float, 12> system{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 5};
    int copy = NONE();
    BSPCPT(curve, system, copy, status);
    ASSERT_EQ(status, 0);
    int i0, l1, l2, d, k, n;
    bool open;
    float f, l;
    BSPHDR(copy, i0, l1, l2, open, d, k, n, f, l);
    EXPECT_EQ(d, 2);
    // The plane point (0, 0) moves to (1, 1) and (4, 1) moves to (5, 2). The 5 in the system's
    // third coordinate has no place in a plane curve, so the third value read back is 0 and not 5.
    expect_near(at(copy, f), {1, 1, 0}, 1e-5f, "first point");
    expect_near(at(copy, l), {5, 2, 0}, 1e-5f, "last point");
}

// Every fit takes its work tables from the fit before it. A table of fits of
// 2 to 8 points (open and closed, of orders 2 and 4, with natural ends and
// with a derivative row) is made twice, the second time in the reverse order
// so that each fit follows larger or different ones; each curve's knots,
// parameters and values at its parameters and between them must be the same
// bits both times and the same bits as recorded when the fit was first written.
TEST_F(BsplineCurves, FitsKeepTheirBitsWhicheverFitCameBefore) {
    // The ways in which a fit is fed: a flat coordinate array, a chain of points, a chain with
    // natural ends, a closed chain, and an open chain with a derivative at one point. Failure
    // messages print the way as its number, from 0 for Points to 4 for Tangent.
    enum class Way { Points, Chain, Natural, Closed, Tangent };
    struct Case {
        Way way;
        int n;
        int order;
        std::uint64_t bits;
    };
    // The entries for two points at order 2 and at order 4 carry the same bits, because the second
    // request is lowered to order 2 and must give the very same curve.
    const Case cases[] = {
        {Way::Points, 2, 2, 0x5425e29136867ae8ull},
        {Way::Points, 3, 2, 0x666d7687cd1bb9bbull},
        {Way::Points, 5, 2, 0xbc12fe5fe55ee31aull},
        {Way::Points, 8, 2, 0xf4a01b1134632af1ull},
        {Way::Points, 2, 4, 0x5425e29136867ae8ull},
        {Way::Points, 3, 4, 0x0feea8718b402f4aull},
        {Way::Points, 4, 4, 0x172fe994a3e2b4c6ull},
        {Way::Points, 6, 4, 0xaaf99afccb4c6d76ull},
        {Way::Points, 7, 4, 0xde20887dcb81b148ull},
        {Way::Points, 8, 4, 0xa6ea4e125e05786eull},
        {Way::Chain, 4, 3, 0x04839960a4203d07ull},
        {Way::Chain, 7, 3, 0x6504b33ac159e002ull},
        {Way::Natural, 4, 4, 0x6dd72b059b498785ull},
        {Way::Natural, 6, 4, 0x13b5fe44be77f1b2ull},
        {Way::Natural, 8, 4, 0x9816e13b674a6548ull},
        {Way::Closed, 3, 4, 0xd9e24902fcd7bb78ull},
        {Way::Closed, 5, 4, 0x1e61bbbf99f87659ull},
        {Way::Closed, 8, 4, 0xcec040dca668b74full},
        {Way::Closed, 6, 3, 0xe79e9b25ac539fc4ull},
        {Way::Tangent, 5, 4, 0x6d745a9cf0d99dacull},
    };
    // Points off any grid, so that every coefficient has a full mantissa.
    const auto point = [](int i) {
        // A point depends on its index alone, so a shorter fit uses the first points of a longer
        // one. Point 1, for instance, is about (1.37, 2.303, 0.16). The first coordinate grows
        // with the index, so neighbours never coincide.
        const float x = static_cast<float>(i);
        return P3{1.3f * x + 0.07f * x * x, 2.9f - 0.61f * x + 0.013f * x * x * x, 0.37f * x - 0.21f * (i % 3)};
    };
    const auto fit = [&](const Case& c) {
        std::vector<P3> points;
        for (int i = 0; i < c.n; ++i) points.push_back(point(i));
        int status = -99;
        int curve = NONE();
        switch (c.way) {
        case Way::Points: {
            std::vector<float> flat;
            for (const P3& p : points) flat.insert(flat.end(), p.begin(), p.end());
            curve = NEWBSP(flat, 3, c.order, status);
            EXPECT_EQ(status, 0);
            break;
        }
        case Way::Chain: curve = curve_through(points, true, c.order); break;
        case Way::Natural: curve = curve_through(points, true, c.order, 1, 0); break;
        case Way::Closed: curve = curve_through(points, false, c.order); break;
        case Way::Tangent: {
            // A first derivative at the middle point, as its own row of the system.
            int hdr = BSPNHD(true, 3, status);
            int prev = hdr;
            for (int i = 0; i < c.n; ++i) {
                const P3& p = points[static_cast<std::size_t>(i)];
                // With five points the middle is index 2. That point passes all six values, its
                // position and then its derivative, together with the order list {1}; the others
                // pass only the first three values and an empty list.
                const bool middle = i == c.n / 2;
                const std::array<float, 6> values{p[0], p[1], p[2], 0.8f, -0.45f, 0.3f};
                const std::array<int, 1> order{1};
                prev = BSPNDT(std::span<const float>(values).first(middle ? 6 : 3), 3, middle ? 1 : 0,
                              middle ? std::span<const int>(order) : std::span<const int>(), prev, status);
            }
            BSPNAU(hdr, c.n, 1);
            curve = NEWBSP(hdr, 1, c.order, 1, status);
            EXPECT_EQ(status, 0);
            BSPDLC(hdr);
            break;
        }
        }
        // FNV-1a over the bits of what the curve gives back.
        std::uint64_t h = 14695981039346656037ull;
        // Takes a whole 32-bit word per step and not single bytes, so the recorded values belong
        // to this form and to this order of mixing. Working on bits also tells +0 from -0, which
        // compare equal as floats.
        const auto mix = [&h](float v) {
            h = (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
        };
        for (float t : knots(curve)) mix(t);
        const std::vector<float> tau = parameters(curve);
        for (std::size_t i = 0; i < tau.size(); ++i) {
            mix(tau[i]);
            for (float v : at(curve, tau[i])) mix(v);
            // The last parameter has no successor, so there is one midpoint fewer than there are
            // parameters.
            if (i + 1 < tau.size()) {
                for (float v : at(curve, (tau[i] + tau[i + 1]) / 2.0f)) mix(v);
            }
        }
        return h;
    };
    const auto name = [](const Case& c) {
        return "way " + std::to_string(static_cast<int>(c.way)) + ", " + std::to_string(c.n) + " points, order " +
               std::to_string(c.order);
    };
    std::vector<std::uint64_t> first;
    for (const Case& c : cases) first.push_back(fit(c));
    // Counting down makes each fit follow the one that came after it in the first pass; the last
    // case is simply made twice in a row. Testing before the decrement keeps the unsigned index
    // from wrapping at 0.
    for (std::size_t i = std::size(cases); i-- > 0;) {
        const Case& c = cases[i];
        // The two checks separate two kinds of failure. A difference here means that an earlier
        // fit left something behind in the work tables; a difference only from the recorded bits
        // means that the arithmetic itself changed.
        EXPECT_EQ(fit(c), first[i]) << name(c) << " after the fits that follow it";
        EXPECT_EQ(first[i], c.bits) << name(c) << std::hex << ": 0x" << first[i];
    }
}

TEST_F(BsplineCurves, ParameterArithmeticOfOpenAndClosedCurves) {
    const int line = curve_through({{0, 0, 0}, {10, 0, 0}}, true, 2);
    // On an open curve BSPWR2 gives the distance without a sign, while BSPDPR and BSPWRP keep the
    // direction, so going from 5 to 2 is -3.
    EXPECT_EQ(BSPWR2(line, 5, 2), 3.0f);
    EXPECT_EQ(BSPDPR(line, 5, 2), -3.0f);
    EXPECT_EQ(BSPWRP(line, 5, 2), -3.0f);
    int in = -1;
    // The tolerance widens the range from 2 to 5 at its ends: 5.05 is 0.05 past the end and counts
    // as inside at 0.1, while 5.2 is 0.2 past it and does not.
    BSPINR(line, 2, 5, 5.05f, 0.1f, in);
    EXPECT_EQ(in, 1);
    BSPINR(line, 2, 5, 5.2f, 0.1f, in);
    EXPECT_EQ(in, 0);

    const int ring = curve_through(circle(8, 5.0f), false, 4);
    float f = 0, l = 0;
    BSPRNG(ring, f, l);
    const float p = l - f;
    const float t1 = 0.9f * l;
    const float t2 = f + 0.1f * p;
    // On a closed curve the distance runs forward and through the join. From 0.9 to 0.1 of the
    // period p it is 0.1p + 0.1p = 0.2p, not -0.8p, and the way back from t2 to t1 is the
    // remaining 0.8p.
    EXPECT_NEAR(BSPDPR(ring, t1, t2), (l - t1) + (t2 - f), 1e-4f);
    EXPECT_NEAR(BSPDPR(ring, t2, t1), t1 - t2, 1e-4f);
    // Equal parameters on a closed curve mean one full turn, not a distance of zero. DRAWBS
    // follows the same rule when it is given equal ends.
    EXPECT_EQ(BSPDPR(ring, t1, t1), p);
    struct Case {
        float t;
        int in;
    };
    // The range from t1 to t2 passes through the join, so parameters just after the start and just
    // before the end are inside it, while the one at half the period is outside, although it lies
    // between t2 and t1 as plain numbers.
    const Case round_the_end[] = {{f + 0.01f * p, 1}, {l - 0.01f * p, 1}, {f + 0.5f * p, 0}};
    for (const Case& c : round_the_end) {
        BSPINR(ring, t1, t2, c.t, 0.0f, in);
        EXPECT_EQ(in, c.in) << c.t;
    }
    int iend = 9;
    // The answer is 1 near t1, 2 near t2, 0 elsewhere inside the range and -1 outside it. The
    // start value 9 is none of these, so an answer that was never set would show.
    BSPEND(ring, t1, t2, t1 + 0.001f, 0.01f, iend);
    EXPECT_EQ(iend, 1);
    BSPEND(ring, t1, t2, t2 - 0.001f, 0.01f, iend);
    EXPECT_EQ(iend, 2);
    BSPEND(ring, t1, t2, f, 0.01f, iend);
    EXPECT_EQ(iend, 0);
    BSPEND(ring, t1, t2, f + 0.5f * p, 0.01f, iend);
    EXPECT_EQ(iend, -1);
}

TEST_F(BsplineCurves, CopiesDeletionAndMessages) {
    const int segment = curve_through({{1, 0, 0}, {1, 0, 5}}, true, 4);
    const std::array<float, 12> global{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int moved = NONE(), status = -99;
    // In a system of kind 2 the increment (0, 90, 0) is a turn of 90 degrees about the third axis:
    // (1, 0, 0) goes to (0, 1, 0), and the height 5 of the far end stays.
    BSPCPM(segment, std::array<float, 3>{0, 90, 0}, 2, global, moved, status);
    ASSERT_EQ(status, 0);
    float f = 0, l = 0;
    BSPRNG(moved, f, l);
    expect_near(at(moved, f), {0, 1, 0}, 1e-5f, "moved start");
    expect_near(at(moved, l), {0, 1, 5}, 1e-5f, "moved end");
    int spherical = NONE();
    BSPCPM(segment, std::array<float, 3>{0, 90, 0}, 3, global, spherical, status);
    ASSERT_EQ(status, 0);
    BSPRNG(spherical, f, l);
    expect_near(at(spherical, f), {0, 1, 0}, 1e-5f, "spherical start");
    expect_near(at(spherical, l), {0, 1, 5}, 1e-4f, "spherical end");
    BSPCPM(segment, std::array<float, 3>{0, 0, 0}, 4, global, moved, status);
    EXPECT_EQ(status, 1);
    // The handle held a good copy until now. A refused kind of system clears it to NONE(), so a
    // caller that needs the earlier copy must keep its handle elsewhere.
    EXPECT_EQ(moved, NONE());

    const int cubic = curve_through({{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}}, true, 4);
    // Three axes followed by an origin: a quarter turn about the third axis and a move to (1, 2,
    // 3). The cubic starts at (0, 0, 0), so its carried start is that origin.
    const std::array<float, 12> shift{0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
    int carried = NONE();
    BSPCPT(cubic, shift, carried, status);
    ASSERT_EQ(status, 0);
    int k = 0;
    BSPORD(carried, k);
    EXPECT_EQ(k, 4);
    expect_near(at(carried, 0.0f), {1, 2, 3}, 1e-5f, "carried start");
    int two = NONE();
    BSPCPT(segment, shift, two, status);
    BSPORD(two, k);
    EXPECT_EQ(k, 2);

    const int copy = BSPDUP(cubic);
    int list = NONE(), copy_list = NONE();
    BSPLNK(cubic, list);
    BSPLNK(copy, copy_list);
    // The duplicate owns a point list of its own. If the two shared one, deleting the copy would
    // take the original's data with it.
    EXPECT_NE(list, copy_list);
    EXPECT_EQ(parameters(copy), parameters(cubic));
    expect_near(at(copy, 2.0f), at(cubic, 2.0f), 0.0f, "copy");
    const int lists = count(kBsplineListType);
    int doomed = copy;
    // BSPDEL clears the handle it is given, which is why a variable that can change stands in for
    // the constant copy. The list count must drop by exactly one, the copy's own.
    BSPDEL(doomed);
    EXPECT_EQ(doomed, NONE());
    EXPECT_EQ(count(kBsplineListType), lists - 1);

    for (const int n : {-15, 0, 1}) {
        EXPECT_NE(stop_status([n] { BSPMSG(n); }), 0) << n;
        EXPECT_TRUE(log_contains("INVALID MESSAGE NUMBER")) << n;
    }
    // The lengths set here are the field widths, and the texts come back filled with blanks to
    // that width. The x characters would show up wherever a field was not written to its end.
    std::string name(8, 'x'), title(20, 'x'), version(8, 'x'), t4(2, 'x'), t5(2, 'x'), date(12, 'x');
    BSPBNR(name, title, version, t4, t5, date);
    EXPECT_EQ(name, "BSP     ");
    EXPECT_EQ(title, "B-spline library    ");
    EXPECT_EQ(version, "6.2-01  ");
    EXPECT_EQ(date, "10-FEB-2004 ");
    // Registered with the other libraries: after the model database's, before the command input's.
    REGLIB();
    std::string program(10, ' ');
    GETVRS("VERSION_3", "PROGRAM", program);
    EXPECT_EQ(program, padded("BSP", 10));
}

TEST_F(BsplineCurves, DrawingFollowsTheKnotsAndTheSegmentsPerSpan) {
    const testing_support::ModelLineRecorder lines;
    const int line = curve_through({{0, 0, 0}, {10, 0, 0}}, true, 4);
    DRAWBS(line, 0.0f, 10.0f, 1);
    EXPECT_EQ(lines.moves(), 1);
    EXPECT_EQ(lines.draws(), 1);

    const std::vector<P3> points{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}, {6, 0, 0}, {7, 2, 1}};
    const int cubic = curve_through(points, true, 4);
    float f = 0, l = 0;
    BSPRNG(cubic, f, l);
    struct Case {
        int segments;
        int draws;
    };
    // Two inner knots divide the cubic into three spans, so the draws are three times the segments
    // per span: 15, 24 and 3. The ends are passed in reverse, yet the last step is at x = 7, the
    // curve's last point: an open curve is drawn towards the larger parameter.
    for (const Case c : {Case{5, 15}, Case{8, 24}, Case{1, 3}}) {
        lines.clear();
        BSPSEG(c.segments);
        DRAWBS(cubic, l, f, 2);
        EXPECT_EQ(lines.moves(), 1) << c.segments;
        EXPECT_EQ(lines.draws(), c.draws) << c.segments;
        const testing_support::ModelLineStep& last = lines.steps().back();
        EXPECT_NEAR(last.x, 7.0f, 1e-4f);
        EXPECT_EQ(last.pen, 2);
    }

    // The setting stays in force until the next call. With one segment per span, the eight spans
    // of the ring give eight draws.
    BSPSEG(1);
    const int ring = curve_through(circle(8, 5.0f), false, 4);
    BSPRNG(ring, f, l);
    lines.clear();
    DRAWBS(ring, f + 1.0f, f + 1.0f, 1);
    EXPECT_EQ(lines.draws(), 8) << "the whole closed curve";
    lines.clear();
    const float p = l - f;
    DRAWBS(ring, f + 0.9f * p, f + 0.1f * p, 1);
    const std::vector<testing_support::ModelLineStep>& steps = lines.steps();
    ASSERT_GE(steps.size(), 2u);
    P3 end = at(ring, f + 0.1f * p);
    EXPECT_NEAR(steps.back().x, end[0], 1e-4f);
    EXPECT_NEAR(steps.back().y, end[1], 1e-4f);
    // The short way from 0.9 to 0.1 of the period stays on the side of positive x. The way through
    // half the period would cross to negative x, as would a single chord drawn across the ring to
    // its far side.
    for (const testing_support::ModelLineStep& s : steps) EXPECT_GT(s.x, 0.0f) << "round the end, never across";

    lines.clear();
    DRAWBS(cubic, 3.0f, 3.005f, 1);  // shorter than tolerance A
    // A stretch this short leaves no trace at all, not even the opening move.
    EXPECT_EQ(lines.steps().size(), 0u);
}

// A curve read once for drawing gives every point bit for bit as BSPVAL
// does, also where a drawing asks for one parameter twice in a row (the end
// of one piece and the start of the next) and after another curve was read
// into the same reader at that parameter.
TEST_F(BsplineCurves, CurveReadForDrawingGivesTheRecordsPointsAtRepeatedParameters) {
    const std::vector<P3> points{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}, {6, 0, 0}, {7, 2, 1}};
    const int cubic = curve_through(points, true, 4);
    const int line = curve_through({{0, 0, 0}, {10, 4, 2}}, true, 4);
    const int ring = curve_through(circle(8, 5.0f), false, 4);
    // These lie in different spans of the cubic, 1.5 in the first, which ends at 4.686, and 9.25
    // in the last, which begins at 7.135.
    const float a = 1.5f, b = 9.25f;
    struct Case {
        const char* name;
        int curve;
        std::vector<float> ts;
    };
    // Each curve starts at the parameter where the one before it ended, so a reader that
    // recognised a repeat by the parameter alone would return the previous curve's point. The
    // value 40 is past the ring's end, as a polygon inside a circle of radius 5 is shorter than 10
    // * pi, about 31.4.
    const std::vector<Case> cases{
        {"cubic, the same parameter twice, then across spans and back", cubic, {a, a, b, b, a}},
        {"straight line at the parameter the cubic ended on", line, {a, a, 0.0f, 0.0f}},
        {"closed curve at the parameter the line ended on, and beyond its end", ring, {0.0f, 0.0f, 40.0f, 40.0f}},
    };
    // One reader serves all the curves in turn. Declared inside the loop it would start fresh each
    // time, and nothing could carry over from one curve to the next.
    bspline::CurveReader reader;
    for (const Case& c : cases) {
        reader.load(c.curve);
        for (std::size_t i = 0; i < c.ts.size(); ++i) {
            const bspline::Point got = reader.point(c.ts[i]);
            std::array<float, 3> want{};
            BSPVAL(c.curve, c.ts[i], 0, want);
            // Comparing the bits is stricter than comparing floats, which would accept -0 for +0.
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(got[k]), std::bit_cast<std::uint32_t>(want[k]))
                    << c.name << ", parameter " << i << ", coordinate " << k;
        }
        reader.close();
    }
}

}  // namespace
}  // namespace vantel
