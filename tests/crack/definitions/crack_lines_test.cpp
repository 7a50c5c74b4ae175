// Tests of the crack line builders: the half-elliptical front (on its ellipse,
// through both ends of the opening, in equal or logarithmically graded steps),
// the plane propagation curve and the sub-points of a connector opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/definitions/crack_fixture.h"
#include "crack/definitions/crack_lines.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "support/run_stop.h"
#include "modeldb/crack_records.h"

namespace vantel {
namespace {

using testing_support::expect_point;
using testing_support::Vec3;

class CrackLines : public testing_support::CrackFixture {
protected:
    // The interpolation points of CURVE, in order.
    static std::vector<Vec3> fitted_points(int curve) {
        int list = NONE(), m = 0;
        BSPLNK(curve, list);
        BSPNPL(list, m);
        std::vector<Vec3> points;
        for (int i = 1; i <= m; ++i) {
            float t = 0;
            BSPPLV(list, i, t);
            Vec3 p{};
            BSPVAL(curve, t, 0, p);
            points.push_back(p);
        }
        return points;
    }
};

// The front below OPEN (a = 20 about y = 30) on TOP, whose material lies below
// (sign -1): depth d is z = 10 - d. The deep front walks in equal steps, the
// shallow one (b / 2 below the target step) in logarithmically graded ones.
// The curve runs on past both ends of the opening, over the ellipse's other
// half, and is symmetric about the middle of the opening: its points mirrored
// in y = 30 are its points in the reverse order.
TEST_F(CrackLines, HalfEllipticalFrontsLieOnTheirEllipse) {
    plate();
    int status = -99;
    const int s1 = NEW510(1, top, NONE(), NONE(), NONE(), -1, status);
    const std::array<int, 4> surfaces{s1, NONE(), NONE(), NONE()};
    for (const float b : {4.0f, 1.0f}) {
        const int curve = NEWELC(open, surfaces, NONE(), b, 30, 11, status);
        ASSERT_EQ(status, 0) << b;
        ASSERT_NE(curve, NONE()) << b;
        const std::vector<Vec3> points = fitted_points(curve);
        const auto holds = [&](const Vec3& q) {
            return std::any_of(points.begin(), points.end(), [&](const Vec3& p) {
                return std::fabs(p[0] - q[0]) < 1e-4f && std::fabs(p[1] - q[1]) < 1e-4f && std::fabs(p[2] - q[2]) < 1e-4f;
            });
        };
        for (const Vec3& p : points) {
            const float u = (10.0f - p[2]) / b, v = (p[1] - 30.0f) / 20.0f;
            EXPECT_NEAR(p[0], 0.0f, 1e-4f) << b;
            EXPECT_NEAR(std::sqrt(u * u + v * v), 1.0f, 1e-3f) << b << " at y " << p[1] << " z " << p[2];
        }
        EXPECT_TRUE(holds({0, 10, 10})) << b << ": the start of the opening";
        EXPECT_TRUE(holds({0, 50, 10})) << b << ": the end of the opening";
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Vec3& p = points[k];
            const Vec3& q = points[points.size() - 1 - k];
            EXPECT_NEAR(p[1] - 30.0f, 30.0f - q[1], 1e-4f) << b << " point " << k;
            EXPECT_NEAR(p[2], q[2], 1e-4f) << b << " point " << k;
        }
        // The middle of the walk lies at the depth given, under the middle of the opening.
        const Vec3& middle = points[points.size() / 2];
        EXPECT_NEAR(middle[1], 30.0f, 1e-4f) << b;
        EXPECT_NEAR(std::fabs(middle[2] - 10.0f), b, 1e-4f) << b;

        int c = curve;
        BSPDEL(c);
    }
}

// The front is built from the start of the opening carried into the crack
// coordinate system: in a moved and turned system the front is the same, and
// an opening line without a curve, or a system that carries its start to no
// finite point, stops the run naming DFFRCR before anything is asked or made.
TEST_F(CrackLines, TheFrontStartsFromTheOpeningInTheCrackSystem) {
    plate();
    int status = -99;
    const int s1 = NEW510(1, top, NONE(), NONE(), NONE(), -1, status);
    const std::array<int, 4> surfaces{s1, NONE(), NONE(), NONE()};
    const auto define = [&](std::span<const float> system, int& front) {
        float depth = -1.0f, depout = 0.0f;
        int front2 = NONE();
        front = NONE();
        input({"HALF-ELLIPTICAL", "4"});
        DFFRCR(surfaces, NONE(), open, NONE(), NONE(), depth, 1, system, 1, depout, front, front2, status);
    };
    // A quarter turn about z with its origin at (1, 2, 3).
    const std::array<float, 12> turned{0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
    int front = NONE();
    define(turned, front);
    EXPECT_EQ(status, 0);
    ASSERT_NE(front, NONE());
    EXPECT_EQ(front, find("CFRO1"));
    expect_point(line_at(front, false), {0, 10, 10}, "front start", 1e-3f);
    expect_point(line_at(front, true), {0, 50, 10}, "front end", 1e-3f);

    const auto menu_prompts = [&] {
        const std::vector<std::string> lines = prompts();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("Half Elliptical") != std::string::npos; });
    };
    EXPECT_EQ(menu_prompts(), 1);
    struct Case {
        const char* what;
        bool curve;
        float origin_x;
    };
    const Case cases[] = {
        {"a system that is not a number", true, std::nanf("")},
        {"an opening line without a curve", false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<float, 12> system = turned;
        system[9] = c.origin_x;
        if (!c.curve) set_word(130, open, geometry_words::kLineCurve, NONE());
        const int lines = count(130);
        const auto asked = menu_prompts();
        EXPECT_THROW(define(system, front), RunStop);
        EXPECT_TRUE(log_holds("SYSTEM ERROR IN ROUTINE: DFFRCR"));
        EXPECT_EQ(count(130), lines);
        EXPECT_EQ(menu_prompts(), asked);
    }
}

TEST_F(CrackLines, StraightPropagationsLieBetweenThirtyAndHundredSixtyDegrees) {
    input({"30", "160", "90"});
    int status = -99;
    const int curve = PRPCRV(2, 10.0f, status);
    EXPECT_EQ(status, 0);
    ASSERT_NE(curve, NONE());
    EXPECT_TRUE(log_holds("THE ANGLE MUST LIE BETWEEN 30 AND 160 DEGREES"));
    float t1 = 0, t2 = 0;
    BSPRNG(curve, t1, t2);
    Vec3 end{};
    BSPVAL(curve, t2, 0, end);
    expect_point(end, {0, 10, 0}, "perpendicular", 1e-4f);

    input({"1", "0", "2", "END"});
    const int curved = PRPCRV(3, 10.0f, status);
    EXPECT_EQ(status, 0);
    ASSERT_NE(curved, NONE());
    EXPECT_TRUE(log_holds("Y-VALUE MUST BE GREATER THAN 0"));
    BSPRNG(curved, t1, t2);
    BSPVAL(curved, t2, 0, end);
    expect_point(end, {1, 2, 0}, "curved end", 1e-4f);
}

// One span of 95 degrees about the axis of the crack system: int(9.5) + 1 = 10
// sub-points, more than the 8 that two points get at least; five points over
// 20 degrees get 8 div 4 = 2 per span.
TEST_F(CrackLines, OpeningSpansGetSubPointsByTheirAngle) {
    const int axis0 = point("", 0, 0, 0), axis1 = point("", 0, 0, 10);
    std::string name = padded("CYL", 8);
    int nchar = 3, equal = 0, cylinder = NONE(), status = -99;
    const std::array<int, 3> iw3{0, 0, 0};
    std::array<int, 10> items{};
    items.fill(NONE());
    items[0] = axis0;
    items[1] = axis1;
    std::array<float, 10> pars{};
    pars[0] = pars[1] = 5.0f;
    CRESHP(name, 8, nchar, 3, iw3, items, pars, equal, cylinder, status);
    ASSERT_EQ(status, 0);
    const int srf = NEW510(3, cylinder, NONE(), NONE(), NONE(), 1, status);
    const std::array<float, 12> system{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const float r95 = 95.0f * 3.1415927f / 180.0f;
    std::vector<float> two{5, 0, 5, 5 * std::cos(r95), 5 * std::sin(r95), 5};
    const int curve = NEWCOB(two, srf, 10, system, status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(curve, NONE());
    const std::vector<Vec3> points = fitted_points(curve);
    EXPECT_EQ(points.size(), 12u);
    for (const Vec3& p : points) EXPECT_NEAR(std::hypot(p[0], p[1]), 5.0f, 1e-3f);
    EXPECT_TRUE(two.empty());

    std::vector<float> five;
    for (int k = 0; k < 5; ++k) {
        const float r = static_cast<float>(5 * k) * 3.1415927f / 180.0f;
        five.insert(five.end(), {5 * std::cos(r), 5 * std::sin(r), 5});
    }
    const int fine = NEWCOB(five, srf, 10, system, status);
    ASSERT_NE(fine, NONE());
    EXPECT_EQ(fitted_points(fine).size(), 5u + 4u * 2u);
}

}  // namespace
}  // namespace vantel
