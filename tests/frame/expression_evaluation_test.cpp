// Tests of the evaluation of stored expressions: arithmetic and its domain
// errors, the geometric variation functions at points, the bands on a point
// and on a segment, chained records evaluated again, and damaged lists.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/expression_evaluation.h"
#include "frame/expression_fixture.h"
#include "frame/expression_store.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

// One entry of an evaluation list: a number, a point, or a bare code.
struct Entry {
    // Code 1 takes its number from v[0] and code 2 its point from all three; for other codes
    // store() ignores v.
    int code;
    std::array<float, 3> v{};
};
Entry num(float v) { return {1, {v, 0.0F, 0.0F}}; }
Entry pnt(float x, float y, float z) { return {2, {x, y, z}}; }
Entry op(int code) { return {code, {}}; }

using P3 = std::array<float, 3>;
constexpr float kPi = 3.14159265F;
const std::string kDomain = "ERROR occured in calculation of an expression";

// Lists are written in postfix order, operands before their operator: 1, 2, 3, 10, 8 multiplies 2
// by 3 and then adds 1. Each test stores such a list as a real expression record and evaluates
// that record.
class ExpressionEvaluation : public testing_support::ExpressionFixture<testing_support::GeometryMeshFixture> {
protected:

    // The evaluation list ENTRIES stored as an expression, opened for evaluation.
    static int store(const std::vector<Entry>& entries) {
        // Each code is put first and its number or point directly after it, so the two stay
        // together in the stored list.
        INIEXP(NONE());
        for (const Entry& e : entries) {
            int code = 0;
            NXOEXP(code);
            PEOEXP(e.code);
            if (e.code == 1) PEREXP(e.v[0]);
            if (e.code == 2) PEPEXP(e.v);
        }
        // A number alone is not stored: a code 7 keeps even that as a record.
        if (entries.size() <= 1) {
            int code = 0;
            NXOEXP(code);
            PEOEXP(7);
        }
        int rec = NONE();
        float value = 0.0F;
        ENDEXP(rec, value);
        EXPECT_NE(rec, NONE());
        // The record is left open for the caller, which can evaluate it repeatedly; at() closes it
        // with CLREXP.
        BEGEXP(rec);
        return rec;
    }

    struct Value {
        float result;
        int ok;
        bool domain;
    };
    // X defaults to the origin, which suits the arithmetic lists, as they do not depend on the
    // point.
    Value at(const std::vector<Entry>& entries, std::array<float, 3> x = {}) {
        store(entries);
        // The log also holds the messages of earlier cases; only those printed from here on count
        // for this evaluation.
        const std::size_t from = log().size();
        // Start values that no case expects, so a result or flag that CPTEXP leaves unset shows up
        // as a failure.
        Value v{-99.0F, -1, false};
        CPTEXP(x, 1, v.result, v.ok);
        v.domain = printed_since(from, kDomain);
        CLREXP();
        return v;
    }
};

TEST_F(ExpressionEvaluation, ArithmeticAndItsDomainErrors) {
    // A domain error gives the result 0 and a message, but the ok flag stays 1. Left-associative
    // powers make 2 ** 3 ** 2 equal 8 ** 2 = 64, not 512. In the last case code 15 stops before
    // the addition, and the result is 4, the first number of the list, not 9.
    struct Case {
        const char* name;
        std::vector<Entry> list;
        float result;
        bool domain;
    };
    const std::vector<Case> cases{
        {"( 1 + 2 * 3 )", {num(1), num(2), num(3), op(10), op(8)}, 7.0F, false},
        {"( 2 ** 3 ** 2 ), left-associative", {num(2), num(3), op(12), num(2), op(12)}, 64.0F, false},
        {"( 7 - 2 - 1 )", {num(7), num(2), op(9), num(1), op(9)}, 4.0F, false},
        {"( 8 / 4 / 2 )", {num(8), num(4), op(11), num(2), op(11)}, 1.0F, false},
        {"( -2 ** 3 )", {num(-2), num(3), op(12)}, -8.0F, false},
        {"( -2 ** 0.5 )", {num(-2), num(0.5F), op(12)}, 0.0F, true},
        {"( 4 ** 0.5 )", {num(4), num(0.5F), op(12)}, 2.0F, false},
        {"( 2 ** -2 )", {num(2), num(-2), op(12)}, 0.25F, false},
        {"( 0 ** -1 )", {num(0), num(-1), op(12)}, 0.0F, true},
        {"( 0 ** -0.5 )", {num(0), num(-0.5F), op(12)}, 0.0F, true},
        {"( 0 ** 0 )", {num(0), num(0), op(12)}, 1.0F, false},
        {"( 1 ** 1E30 ), a huge whole exponent", {num(1), num(1e30F), op(12)}, 1.0F, false},
        {"( -1 ** 1E30 )", {num(-1), num(1e30F), op(12)}, 1.0F, false},
        {"( 1 / 0 )", {num(1), num(0), op(11)}, 0.0F, true},
        {"SIGN 0", {num(0), op(26)}, 1.0F, false},
        {"SIGN -3", {num(-3), op(26)}, -1.0F, false},
        {"SQRT 9", {num(9), op(30)}, 3.0F, false},
        {"SQRT 0", {num(0), op(30)}, 0.0F, false},
        {"SQRT -4", {num(-4), op(30)}, 0.0F, true},
        {"LN 1", {num(1), op(28)}, 0.0F, false},
        {"LN 0", {num(0), op(28)}, 0.0F, true},
        {"EXP 0", {num(0), op(27)}, 1.0F, false},
        {"ABS -2.5", {num(-2.5F), op(25)}, 2.5F, false},
        {"MIN 3 -1", {num(3), num(-1), op(17)}, -1.0F, false},
        {"MAX 3 -1", {num(3), num(-1), op(18)}, 3.0F, false},
        {"DIM 5 3", {num(5), num(3), op(29)}, 2.0F, false},
        {"DIM 3 5", {num(3), num(5), op(29)}, 0.0F, false},
        {"SIN PI/2", {num(kPi / 2), op(19)}, 1.0F, false},
        {"COS 0", {num(0), op(20)}, 1.0F, false},
        {"code 15 ends the list", {num(4), num(5), op(15), op(8)}, 4.0F, false},
    };
    for (const Case& c : cases) {
        const Value v = at(c.list);
        EXPECT_FLOAT_EQ(v.result, c.result) << c.name;
        EXPECT_EQ(v.ok, 1) << c.name;
        EXPECT_EQ(v.domain, c.domain) << c.name;
    }
}

TEST_F(ExpressionEvaluation, VariationFunctionsAtPoints) {
    struct Case {
        const char* name;
        std::vector<Entry> list;
        std::array<float, 3> x;
        float result;
    };
    // The value runs from 10 at x = 0 to 20 at x = 2, 5 per unit: x = 3 gives 25. A point off the
    // line counts by its position along it, so (1, 5, -2) gives 15.
    const std::vector<Entry> lin2{pnt(0, 0, 0), num(10), pnt(2, 0, 0), num(20), op(13)};
    // The three values fix the plane 1 + x + 2y, so (0.5, 0.5) gives 2.5 whatever z is.
    const std::vector<Entry> lin3{pnt(0, 0, 0), num(1), pnt(1, 0, 0), num(2), pnt(0, 1, 0), num(3), op(14)};
    // Radius 1 has value 10 and radius 3 value 30, so r = 2 gives 20 and the centre extrapolates
    // to 0.
    const std::vector<Entry> radius{pnt(0, 0, 0), num(1), num(10), num(3), num(30), op(16)};
    // Two points give the axis, here along z; only the distance from it counts. (0, 1.5, 5) is 1.5
    // away, halfway between 10 and 20.
    const std::vector<Entry> cylinder{pnt(0, 0, 0), pnt(0, 0, 2), num(1), num(10), num(2), num(20), op(21)};
    // The third point marks angle zero. Angles are given in radians, and as 0 to pi/2 maps to 0 to
    // 90, the result reads as degrees. On the axis, where no angle exists, the expected value is
    // 0.
    const std::vector<Entry> angle{pnt(0, 0, 0), pnt(0, 0, 2), pnt(1, 0, 0), num(0), num(kPi / 2), num(90), op(22)};
    const std::vector<Case> cases{
        {"LIN-2P-V beyond B extrapolates", lin2, {3, 0, 0}, 25.0F},
        {"LIN-2P-V off the line", lin2, {1, 5, -2}, 15.0F},
        {"LIN-3P-V", lin3, {0.5F, 0.5F, 7}, 2.5F},
        {"LIN-RAD-V at the centre", radius, {0, 0, 0}, 10.0F - 20.0F * 1.0F / 2.0F},
        {"LIN-RAD-V at r = 2", radius, {0, 2, 0}, 20.0F},
        {"CYL-RAD-VAR", cylinder, {0, 1.5F, 5}, 15.0F},
        {"CYL-ANG-VAR at 90 degrees", angle, {0, 2, 3}, 90.0F},
        {"CYL-ANG-VAR at 45 degrees", angle, {1, 1, 0}, 45.0F},
        {"CYL-ANG-VAR on the axis", angle, {0, 0, 4}, 0.0F},
        {"a function inside arithmetic", {num(1), pnt(0, 0, 0), num(10), pnt(2, 0, 0), num(20), op(13), op(8)},
         {1, 0, 0}, 16.0F},
    };
    for (const Case& c : cases) {
        const Value v = at(c.list, c.x);
        EXPECT_NEAR(v.result, c.result, 1e-4F) << c.name;
        EXPECT_EQ(v.ok, 1) << c.name;
        EXPECT_FALSE(v.domain) << c.name;
    }
}

TEST_F(ExpressionEvaluation, BandsAtAPointUseTheCoordinateToleranceOrTheMachineEpsilon) {
    // The band from (0,0,0) to (10,0,0), value 5; the coordinate tolerance is 0.1.
    const std::vector<Entry> only{pnt(0, 0, 0), pnt(10, 0, 0), num(5), op(23)};
    // Codes 23 and 24 treat a point outside the band differently: 23 (ONLY-BETWEEN) clears the ok
    // flag, 24 (VALUE-BETWEEN) keeps it at 1 and gives 0.
    const std::vector<Entry> value{pnt(0, 0, 0), pnt(10, 0, 0), num(5), op(24)};
    // The point is 0.05 past the end, within the tolerance of 0.1, and y = 3 does not matter, as
    // only the position along the band counts.
    Value v = at(only, {10.05F, 3, 0});
    EXPECT_EQ(v.ok, 1);
    EXPECT_EQ(v.result, 5.0F);
    v = at(only, {10.5F, 0, 0});
    EXPECT_EQ(v.ok, 0);
    v = at(only, {-0.05F, 0, 0});
    EXPECT_EQ(v.ok, 1);
    // The same 0.05 overshoot is outside for VALUE-BETWEEN, which does not use the coordinate
    // tolerance.
    v = at(value, {10.05F, 0, 0});
    EXPECT_EQ(v.ok, 1);
    EXPECT_EQ(v.result, 0.0F);
    v = at(value, {5, 2, 0});
    EXPECT_EQ(v.result, 5.0F);
    // Outside ONLY-BETWEEN the evaluation ends at once: nothing after it runs.
    v = at({pnt(0, 0, 0), pnt(10, 0, 0), num(5), op(23), num(0), op(11)}, {20, 0, 0});
    EXPECT_EQ(v.ok, 0);
    // Had the list run on, the 0 and the division after the band would have printed a domain
    // error.
    EXPECT_FALSE(v.domain);
}

TEST_F(ExpressionEvaluation, BandsOnASegment) {
    // VALUE-BETWEEN from (2,1,0) to (5,1,0), value 7, against segments along x.
    const std::vector<Entry> value{pnt(2, 1, 0), pnt(3, 0, 0), num(7), op(24)};
    // The second point is an offset from the first, not an end point: 2 + 3 puts the band's end at
    // x = 5.
    const std::vector<Entry> only{pnt(2, 1, 0), pnt(3, 0, 0), num(7), op(23)};
    struct Case {
        const char* name;
        std::array<float, 3> p1, p2;
        int cut;
        std::array<float, 3> cut_point;
        int ok;
    };
    // Without a cut the cut point is the segment's own end. With one it lies on the segment, at y
    // = 0, although the band's start has y = 1.
    const std::vector<Case> cases{
        {"band ahead: cut at its start", {0, 0, 0}, {10, 0, 0}, 1, {2, 0, 0}, 1},
        {"inside the band: cut at its end", {3, 0, 0}, {10, 0, 0}, 1, {5, 0, 0}, 1},
        {"band behind: no cut", {6, 0, 0}, {10, 0, 0}, 0, {10, 0, 0}, 1},
        {"band beyond the end: no cut", {0, 0, 0}, {1, 0, 0}, 0, {1, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        store(value);
        std::array<float, 3> cut_point{-1, -1, -1};
        int cut = -1, ok = -1;
        CWHEXP(c.p1, c.p2, cut_point, cut, ok);
        EXPECT_EQ(cut, c.cut) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(cut_point[k], c.cut_point[k], 1e-5F) << c.name;
        CLREXP();
    }
    // ONLY-BETWEEN: the band flag of the segment is the ok flag.
    std::array<float, 3> cut_point{};
    // The segment from 0 to 10 that VALUE-BETWEEN cuts at x = 2 is left uncut by ONLY-BETWEEN; the
    // one starting at 6, past the band, only clears the ok flag.
    int cut = -1, ok = -1;
    store(only);
    CWHEXP(P3{0, 0, 0}, P3{10, 0, 0}, cut_point, cut, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cut, 0);
    CWHEXP(P3{6, 0, 0}, P3{10, 0, 0}, cut_point, cut, ok);
    EXPECT_EQ(ok, 0);
    CLREXP();

    // CPIEXP: the value on the piece, the band flag of the last code.
    float result = -1.0F;
    int band = -1;
    store(only);
    // X = 1 lies outside the band from 2 to 5, yet the value is 7: the band is judged by the
    // segment from the first point to the second, not by X.
    CPIEXP(P3{0, 0, 0}, P3{10, 0, 0}, P3{1, 0, 0}, result, ok, band);
    EXPECT_EQ(result, 7.0F);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(band, 1);
    CPIEXP(P3{6, 0, 0}, P3{10, 0, 0}, P3{7, 0, 0}, result, ok, band);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(band, 0);
    CLREXP();
    store(value);
    // The band flag runs the opposite way for the two codes: past the band it is 1 for
    // VALUE-BETWEEN and 0 for ONLY-BETWEEN.
    CPIEXP(P3{6, 0, 0}, P3{10, 0, 0}, P3{7, 0, 0}, result, ok, band);
    EXPECT_EQ(result, 0.0F);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(band, 1);
    // Inside its band VALUE-BETWEEN keeps its value and leaves band 0: the
    // line load of that piece is written.
    CPIEXP(P3{0, 0, 0}, P3{10, 0, 0}, P3{1, 0, 0}, result, ok, band);
    EXPECT_EQ(result, 7.0F);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(band, 0);
    CLREXP();
    // Any other code last: band 0; the other functions work at X.
    store({pnt(0, 0, 0), pnt(10, 0, 0), num(5), op(24), num(2), op(10)});
    // The band still yields its 5, which the multiplication doubles; only the flag goes back to 0,
    // because the last code is 10.
    CPIEXP(P3{0, 0, 0}, P3{10, 0, 0}, P3{1, 0, 0}, result, ok, band);
    EXPECT_EQ(result, 10.0F);
    EXPECT_EQ(band, 0);
    CLREXP();
}

TEST_F(ExpressionEvaluation, AChainedExpressionIsEvaluatedAgainFromItsFirstRecord) {
    // 1 + 2 + ... + 120: 239 codes over three records.
    std::vector<Entry> list{num(1)};
    // Adding after each number keeps the stack at two entries at most, so the length of the list
    // is tested and not the stack's depth.
    for (int k = 2; k <= 120; ++k) {
        list.push_back(num(static_cast<float>(k)));
        list.push_back(op(8));
    }
    store(list);
    // The sum is 120 * 121 / 2 = 7260. All partial sums are whole numbers that a float holds
    // exactly, so the test can ask for equality. A pass that did not start at the first record
    // again would give another sum.
    for (int pass = 0; pass < 3; ++pass) {
        float result = 0.0F;
        int ok = -1;
        CPTEXP(std::array<float, 3>{}, 1, result, ok);
        EXPECT_EQ(result, 7260.0F) << pass;
        EXPECT_EQ(ok, 1);
    }
    CLREXP();
}

TEST_F(ExpressionEvaluation, WithoutAnOpenExpressionOrWithADamagedListTheRunStops) {
    const std::array<float, 3> x{};
    float result = 0.0F;
    int ok = 0, cut = 0, band = 0;
    std::array<float, 3> cut_point{};
    // These calls come before the first store() of the test, while no expression is open.
    expect_stop_with([&] { CPTEXP(x, 1, result, ok); }, "CPTEXP", "NO EXPRESSION CURRENT");
    expect_stop_with([&] { CWHEXP(x, x, cut_point, cut, ok); }, "CWHEXP", "NO EXPRESSION CURRENT");
    expect_stop_with([&] { CPIEXP(x, x, x, result, ok, band); }, "CPIEXP", "NO EXPRESSION CURRENT");
    // INIEXP only begins a new expression; without BEGEXP on a stored record, evaluating it stops
    // the run too.
    expect_stop_with([&] { INIEXP(NONE()); CPTEXP(x, 1, result, ok); }, "CPTEXP", "EXPRESSION CURRENT");
    // 101 numbers would overrun the stack; an operator without operands underruns it.
    std::vector<Entry> deep;
    // No operator comes between the numbers, so each one stays on the stack.
    for (int k = 0; k < 101; ++k) deep.push_back(num(1));
    store(deep);
    expect_stop_with([&] { CPTEXP(x, 1, result, ok); }, "CPTEXP", "STORED EXPRESSION RECORD");
    // Storing accepts this list although the addition lacks its second operand; the stop comes
    // only at the evaluation.
    store({num(1), op(8)});
    expect_stop_with([&] { CPIEXP(x, x, x, result, ok, band); }, "CPIEXP", "STORED EXPRESSION RECORD");
}

}  // namespace
}  // namespace vantel
