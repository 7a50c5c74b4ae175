/*
 * Runs searches for a zero and for an extremum on small functions whose answers can be worked out
 * by hand, and checks the point, value and status they return. Some of the functions count their
 * evaluations in a shared counter, which the fixture clears before each test and a test clears
 * again where a later count matters. For the extremum searches x carries one end of the start
 * interval in and the result out, so it is set anew before each such call.
 */
#include <gtest/gtest.h>

#include "support/mathlib.h"

using namespace vantel;

namespace {

int calls = 0;

float square_less_two(float x) {
    ++calls;
    return x * x - 2.0f;
}
float less_two(float x) {
    ++calls;
    return x - 2.0f;
}
// Jumps from -1 to 1 at 0.3 without ever being zero, so a search can only close in on the jump.
float step_at(float x) { return x < 0.3f ? -1.0f : 1.0f; }

float bowl(float x, int&) {
    ++calls;
    return (x - 1.0f) * (x - 1.0f);
}
float cap(float x, int&) { return -(x - 1.0f) * (x - 1.0f); }
float bowl_at_five(float x, int&) {
    ++calls;
    return (x - 5.0f) * (x - 5.0f);
}
float line(float x, int&) { return 3.0f * x + 1.0f; }
// Raises status 7 on exactly the second evaluation, so the counter must be zero when a search
// starts.
float stops_at_second_call(float x, int& status) {
    if (++calls == 2) status = 7;
    return x * x;
}

class MathSearches : public ::testing::Test {
protected:
    void SetUp() override { calls = 0; }
};

}  // namespace

TEST_F(MathSearches, ZeroOfAFunction) {
    float x = 0;
    int ierr = 9;
    FNZERO(square_less_two, 0.0f, 2.0f, 1e-6f, x, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(x, 1.4142135f, 1e-6f);

    calls = 0;
    FNZERO(less_two, 0.0f, 2.0f, 1e-6f, x, ierr);  // zero at an end: no search
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(calls, 2);

    FNZERO(step_at, 0.0f, 1.0f, -1.0f, x, ierr);  // a tolerance never met
    EXPECT_EQ(ierr, -1);
    EXPECT_NEAR(x, 0.3f, 1e-6f);
}

TEST_F(MathSearches, ExtremumBySuccessiveParabolas) {
    float x = 3, fx = -1;
    int ismin = 9, ierr = 9;
    FNEXTR(bowl, 0.0f, x, fx, 1e-5f, 1e-12f, ismin, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(fx, 0.0f);
    EXPECT_EQ(ismin, 1);
    EXPECT_EQ(calls, 7);  // three start values, then two steps

    x = 3;
    FNEXTR(cap, 0.0f, x, fx, 1e-5f, 1e-12f, ismin, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    EXPECT_EQ(ismin, 0);

    calls = 0;
    // Both ends of the start interval are 2; the call must be refused before any evaluation.
    x = 2;
    FNEXTR(bowl, 2.0f, x, fx, 1e-5f, 1e-12f, ismin, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(calls, 0);

    calls = 0;
    x = 3;
    FNEXTR(stops_at_second_call, 0.0f, x, fx, 1e-5f, 1e-12f, ismin, ierr);
    EXPECT_EQ(ierr, 7);

    // A straight line has no curvature, so a parabola through its points has no vertex to step to.
    x = 3;
    FNEXTR(line, 0.0f, x, fx, 1e-5f, 1e-6f, ismin, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST_F(MathSearches, OptimumOfAChosenKind) {
    float x = 1, fx = -1;
    int ierr = 9;
    FNOPTM(bowl_at_five, 0.0f, x, fx, 1e-5f, 1e-12f, 1, ierr);  // minimum outside the start interval
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(fx, 0.0f);

    x = 1;
    FNROOT(bowl_at_five, 0.0f, x, fx, 1e-5f, 1e-12f, 0, ierr);  // no maximum: moves left until it gives up
    EXPECT_EQ(ierr, -2);

    x = 1;
    FNOPTM(line, 0.0f, x, fx, 1e-5f, 1e-6f, 1, ierr);
    EXPECT_EQ(ierr, -1);

    // Here the start interval has no length, hence -2 instead of the -1 above.
    x = 0;
    FNOPTM(line, 0.0f, x, fx, 1e-5f, 1e-6f, 1, ierr);
    EXPECT_EQ(ierr, -2);

    calls = 0;
    x = 1;
    FNOPTM(stops_at_second_call, 0.0f, x, fx, 1e-5f, 1e-12f, 1, ierr);
    EXPECT_EQ(ierr, 7);

    // The maximum of a cap found from an interval on one side of it.
    x = 4;
    FNOPTM(cap, 3.0f, x, fx, 1e-5f, 1e-12f, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(x, 1.0f, 1e-5f);
}
