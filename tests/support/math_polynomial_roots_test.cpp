#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <vector>

#include "support/mathlib.h"

using namespace vantel;

namespace {

using Complex = std::complex<double>;

Complex root(const float r[2]) { return {r[0], r[1]}; }

// Value of the monic polynomial with coefficients c (x^0 up) at z.
Complex value(const std::vector<double>& c, Complex z) {
    Complex v = 1.0;
    for (std::size_t k = c.size(); k-- > 0;) v = v * z + c[k];
    return v;
}

void expect_root(const float r[2], double re, double im, double tol = 1e-5) {
    EXPECT_NEAR(r[0], re, tol);
    EXPECT_NEAR(r[1], im, tol);
}

}  // namespace

TEST(MathPolynomials, HornerEvaluation) {
    const float c[2] = {2, -3};  // x² - 3x + 2
    EXPECT_EQ(POLYEV(2, c, 4.0f), 6.0f);
    EXPECT_EQ(POLYEV(0, c, 4.0f), 1.0f);
}

TEST(MathPolynomials, Quadratics) {
    float r1[2], r2[2];
    POLY2R(-3, 2, r1, r2);
    expect_root(r1, 2, 0);
    expect_root(r2, 1, 0);
    POLY2R(0, 1, r1, r2);
    expect_root(r1, 0, 1);
    expect_root(r2, 0, -1);

    // (x - (1 + i))·(x - (2 - i)) = x² - 3x + (3 + i).
    const float b[2] = {-3, 0}, c[2] = {3, 1};
    CQUADR(b, c, r1, r2);
    const std::vector<Complex> found = {root(r1), root(r2)};
    for (const Complex z : {Complex(1, 1), Complex(2, -1)}) {
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](Complex f) { return std::abs(f - z) < 1e-5; }))
            << z;
    }
    // A negative real radicand and a zero one.
    const float b0[2] = {0, 0}, c4[2] = {4, 0}, c0[2] = {0, 0};
    CQUADR(b0, c4, r1, r2);
    expect_root(r1, 0, 2);
    expect_root(r2, 0, -2);
    CQUADR(b0, c0, r1, r2);
    expect_root(r1, 0, 0);
}

TEST(MathPolynomials, CubicsInTheirFixedOrder) {
    float r1[2], r2[2], r3[2];
    POLY3R(-6, 11, -6, r1, r2, r3);  // trigonometric case: 2ρ·cos first
    expect_root(r1, 3, 0);
    expect_root(r2, 1, 0);
    expect_root(r3, 2, 0);
    POLY3R(0, 0, -1, r1, r2, r3);
    expect_root(r1, 1, 0);
    expect_root(r2, -0.5, 0.8660254);
    expect_root(r3, -0.5, -0.8660254);
    POLY3R(0, 0, 0, r1, r2, r3);
    for (const float* r : {r1, r2, r3}) {
        EXPECT_EQ(r[0], 0.0f);
        EXPECT_EQ(r[1], 0.0f);
    }
}

TEST(MathPolynomials, Quartics) {
    float r[4][2];
    POLY4R(0, -5, 0, 4, r[0], r[1], r[2], r[3]);
    std::vector<float> re;
    for (const auto& z : r) {
        EXPECT_EQ(z[1], 0.0f);
        re.push_back(z[0]);
    }
    std::sort(re.begin(), re.end());
    const float expected[4] = {-2, -1, 1, 2};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(re[k], expected[k], 1e-5f);

    POLY4R(0, 0, 0, 1, r[0], r[1], r[2], r[3]);  // x⁴ + 1
    for (const auto& z : r) {
        EXPECT_NE(z[1], 0.0f);
        EXPECT_NEAR(std::abs(root(z)), 1.0, 1e-5);
        EXPECT_NEAR(std::abs(value({1, 0, 0, 0}, root(z))), 0.0, 1e-5);
    }
}

TEST(MathPolynomials, QuarticsThroughEveryBranchFindTheirRoots) {
    // Real and complex pairs, a zero q, mixed signs. Ferrari's method in
    // single precision loses about half the digits where its terms nearly
    // cancel (a symmetric depressed quartic), hence the loose tolerance.
    const std::vector<std::vector<Complex>> cases = {
        {{0, 1}, {0, -1}, {0, 2}, {0, -2}},
        {1, 2, {-1, 2}, {-1, -2}},
        {1, 2, 3, 4},
        {1, -1, {0, 1.4142135}, {0, -1.4142135}},
        {-3, 0.5, {2, 1}, {2, -1}},
        {{1, 1}, {1, -1}, {-2, 0.5}, {-2, -0.5}},
    };
    for (const std::vector<Complex>& expected : cases) {
        // Coefficients of (x - z1)(x - z2)(x - z3)(x - z4), x^0 up.
        std::vector<Complex> c = {1};
        for (const Complex z : expected) {
            std::vector<Complex> next(c.size() + 1, 0.0);
            for (std::size_t k = 0; k < c.size(); ++k) {
                next[k + 1] += c[k];
                next[k] -= z * c[k];
            }
            c = next;
        }
        float r[4][2];
        POLY4R(float(c[3].real()), float(c[2].real()), float(c[1].real()), float(c[0].real()), r[0], r[1], r[2],
               r[3]);
        for (const Complex z : expected) {
            double nearest = 1e30;
            for (const auto& found : r) nearest = std::min(nearest, std::abs(root(found) - z));
            EXPECT_LT(nearest, 1e-3 * std::max(1.0, std::abs(z))) << z;
        }
    }
}

TEST(MathPolynomials, QuinticsRealRootsFirstInAscendingOrder) {
    int nreal = 0;
    float roots[10];
    // (x - 1)(x - 2)(x - 3)(x - 4)(x - 5)
    const float c5[5] = {-120, 274, -225, 85, -15};
    POLY5R(c5, nreal, roots);
    EXPECT_EQ(nreal, 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(roots[2 * k], k + 1, 1e-3f);
        EXPECT_EQ(roots[2 * k + 1], 0.0f);
    }
    // The shared block holds the scaled polynomial, whose roots are x / 15.
    EXPECT_NEAR(POLYEF(1.0f / 15.0f), 0.0f, 1e-6f);

    const float unity[5] = {-1, 0, 0, 0, 0};  // x⁵ - 1
    POLY5R(unity, nreal, roots);
    EXPECT_EQ(nreal, 1);
    EXPECT_NEAR(roots[0], 1.0f, 1e-6f);
    EXPECT_EQ(roots[1], 0.0f);
    for (int k = 1; k < 5; ++k) {
        EXPECT_NE(roots[2 * k + 1], 0.0f);
        EXPECT_NEAR(std::abs(root(&roots[2 * k])), 1.0, 1e-5);
    }

    // x⁵ + x + 1 has no real critical point; its real root is bracketed from 0 to the left.
    const float monotonic[5] = {1, 1, 0, 0, 0};
    POLY5R(monotonic, nreal, roots);
    EXPECT_EQ(nreal, 1);
    EXPECT_NEAR(roots[0], -0.7548777f, 1e-5f);
    for (int k = 1; k < 5; ++k) {
        EXPECT_NEAR(std::abs(value({1, 1, 0, 0, 0}, root(&roots[2 * k]))), 0.0, 1e-4);
    }

    const float zero[5] = {0, 0, 0, 0, 0};
    POLY5R(zero, nreal, roots);
    EXPECT_EQ(nreal, 5);
    EXPECT_EQ(std::vector<float>(roots, roots + 10), std::vector<float>(10, 0.0f));
}
