#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/mathlib.h"

using namespace vantel;

namespace {

std::vector<float> inverse(std::vector<float> a, int n, int& ierr) {
    std::vector<float> ainv(a.size(), -7.0f), work(n * (n + 2));
    std::vector<int> ipiv(n);
    MATINV(a, n, ainv, work, ipiv, ierr);
    return ainv;
}

float determinant(std::vector<float> a, int n) {
    std::vector<float> work(n * n);
    std::vector<int> ipiv(n);
    float det = 99;
    MATDET(a, n, work, ipiv, det);
    return det;
}

}  // namespace

TEST(MathEquations, InverseOfSmallMatrices) {
    int ierr = 9;
    EXPECT_EQ(inverse({2, 0, 0, 4}, 2, ierr), (std::vector<float>{0.5f, 0, 0, 0.25f}));
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(inverse({0, 1, 1, 0}, 2, ierr), (std::vector<float>{0, 1, 1, 0}));  // needs a row exchange
    EXPECT_EQ(ierr, 0);

    // A general 3 x 3 matrix times its inverse is the unit matrix.
    const std::vector<float> a = {2, -1, 0, 1, 3, 2, 4, 0, 1};
    const std::vector<float> ai = inverse(a, 3, ierr);
    ASSERT_EQ(ierr, 0);
    float product[9];
    MATMUL(a, ai, product, 3, 3, 3);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(product[k], k % 4 == 0 ? 1.0f : 0.0f, 1e-6f) << k;

    // The inverse may be written over the matrix itself.
    std::vector<float> in_place = a, work(15);
    std::vector<int> ipiv(3);
    MATINV(in_place, 3, in_place, work, ipiv, ierr);
    EXPECT_EQ(in_place, ai);
}

TEST(MathEquations, SingularMatrixLeavesTheInverseUntouched) {
    int ierr = 9;
    // Two equal rows.
    EXPECT_EQ(inverse({1, 1, 0, 2, 2, 0, 3, 3, 1}, 3, ierr), std::vector<float>(9, -7.0f));
    EXPECT_EQ(ierr, -2);
    inverse({}, 0, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(MathEquations, FactorisationPivotsAndStatuses) {
    // Column 1 holds -3 and 3: equal magnitudes, the first in pivot order wins.
    std::vector<float> a = {1, -3, 3, 0, 1, 0, 0, 0, 1};
    std::vector<int> ipiv(3, 0);
    int ierr = 9;
    LUFACT(a, ipiv, 3, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ipiv[0], 2);

    std::vector<float> untouched = {5};
    std::vector<int> p = {42};
    LUFACT(untouched, p, 0, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(p[0], 42);
    EXPECT_EQ(untouched[0], 5.0f);

    // The solve leaves component k in X(IPIV(k)).
    std::vector<float> m = {0, 1, 2, 0};  // (0 2 / 1 0)
    std::vector<int> piv(2);
    LUFACT(m, piv, 2, ierr);
    ASSERT_EQ(ierr, 0);
    const float b[2] = {4, 3};
    float x[2];
    LUSOLV(m, piv, 2, x, b, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x[piv[0] - 1], 3.0f);  // x1 = 3
    EXPECT_EQ(x[piv[1] - 1], 2.0f);  // x2 = 2
    LUSOLV(m, piv, 0, x, b, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(MathEquations, Determinant) {
    EXPECT_EQ(determinant({0, 1, 1, 0}, 2), -1.0f);
    EXPECT_EQ(determinant({1, 0, 0, 0, 1, 0, 0, 0, -1}, 3), -1.0f);
    EXPECT_EQ(determinant({1, 1, 2, 2}, 2), 0.0f);
    const float c = std::cos(0.7f), s = std::sin(0.7f);
    EXPECT_NEAR(determinant({c, s, 0, -s, c, 0, 0, 0, 1}, 3), 1.0f, 1e-6f);
    // A permutation of three rows needing two exchanges keeps the sign.
    EXPECT_EQ(determinant({0, 0, 3, 2, 0, 0, 0, 5, 0}, 3), 30.0f);
    EXPECT_EQ(determinant({4, 2, 1, 3}, 2), 10.0f);
}
