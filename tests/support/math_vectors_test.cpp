/*
 * Checks the elementary vector, matrix and scalar routines on small inputs worked out by hand.
 * Results that are exact in single precision are mostly compared with ==, and rounded ones with a
 * few units of tolerance. Outputs are often filled with other values beforehand, so an element
 * that is not written, or one written beyond the count, shows up. Matrices are stored by columns,
 * and several routines are called with an input array as the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/mathlib.h"

using namespace vantel;

TEST(MathVectors, DotLengthDistanceAndEmptyVectors) {
    const float a[3] = {1, 2, 3}, b[3] = {4, -5, 6};
    float s = -1;
    VDOTN(a, b, 3, s);
    // 4 - 10 + 18 = 12; the two dot products differ only in the order of their arguments.
    EXPECT_EQ(s, 12.0f);
    VDOTN2(3, a, b, s);
    EXPECT_EQ(s, 12.0f);
    // A count of 0 must still write the result, replacing the 12 left by the previous call.
    VDOTN(a, b, 0, s);
    EXPECT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(VLENGN(3, a), std::sqrt(14.0f));
    EXPECT_FLOAT_EQ(VDISTN(3, a, b), std::sqrt(9.0f + 49.0f + 9.0f));
    EXPECT_EQ(VLENGN(0, a), 0.0f);
    EXPECT_EQ(VDISTN(0, a, b), 0.0f);
}

TEST(MathVectors, ElementwiseOperationsWorkInPlace) {
    float a[3] = {1, 2, 3};
    const float b[3] = {1, 1, 1};
    // Each step works on the result of the one before: doubled, less one, plus one.
    VSCALE(a, 2.0f, 3, a);
    EXPECT_EQ(std::vector<float>(a, a + 3), (std::vector<float>{2, 4, 6}));
    VSUBN(a, b, 3, a);
    EXPECT_EQ(std::vector<float>(a, a + 3), (std::vector<float>{1, 3, 5}));
    VADDN(a, b, 3, a);
    EXPECT_EQ(std::vector<float>(a, a + 3), (std::vector<float>{2, 4, 6}));

    // The fourth element lies beyond the count and must keep its 9.
    float r[4] = {9, 9, 9, 9};
    RFILLN(3, 0.5f, r);
    EXPECT_EQ(std::vector<float>(r, r + 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 9}));
    int ia[3] = {0, 0, 0}, ib[3] = {7, 7, 7};
    IFILLN(2, -4, ia);
    VCOPYN(std::span<const int>(ia), 3, ib);
    EXPECT_EQ(std::vector<int>(ib, ib + 3), (std::vector<int>{-4, -4, 0}));
    float fb[2] = {0, 0};
    VCOPYN(std::span<const float>(a), 2, fb);
    EXPECT_EQ(fb[1], 4.0f);
}

TEST(MathVectors, UnitVectorCopiesAZeroVector) {
    float v[3] = {3, 0, 4};
    // The length is 5. In place, it must be known before the first element is overwritten.
    VUNITN(v, 3, v);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[2], 0.8f);
    const float zero[3] = {0, 0, 0};
    float out[3] = {5, 5, 5};
    // Dividing by the zero length would give NaN; the zeros are copied over the fives instead.
    VUNITN(zero, 3, out);
    EXPECT_EQ(std::vector<float>(out, out + 3), (std::vector<float>{0, 0, 0}));
}

TEST(MathVectors, CrossProductUnderBothNamesAndInPlace) {
    float x[3] = {1, 0, 0};
    const float y[3] = {0, 1, 0};
    float z[3];
    VCROS3(x, y, z);
    EXPECT_EQ(std::vector<float>(z, z + 3), (std::vector<float>{0, 0, 1}));
    // Storing each component as it is computed would clear x[0] first, and the last one, x[0]·y[1]
    // - x[1]·y[0], would become 0 instead of 1.
    VCROSS(x, y, x);  // output is the first input
    EXPECT_EQ(std::vector<float>(x, x + 3), (std::vector<float>{0, 0, 1}));
}

TEST(MathMatrices, UnitMatrixOfAnyShape) {
    float t[12];
    RFILLN(12, 7.0f, t);
    // Despite the name, this writes ones on the diagonal. The 3 by 4 result is the identity
    // transformation with a zero translation.
    MZERO(t, 3, 4);
    EXPECT_EQ(std::vector<float>(t, t + 12), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
    float m[6];
    RFILLN(6, 7.0f, m);
    MZERO(m, 2, 3);
    EXPECT_EQ(std::vector<float>(m, m + 6), (std::vector<float>{1, 0, 0, 1, 0, 0}));
}

TEST(MathMatrices, ProductCopyTransposeAndScale) {
    // A = (1 2 3 / 4 5 6) by columns; B = (1 0 / 0 1 / 1 1).
    const float a[6] = {1, 4, 2, 5, 3, 6};
    const float b[6] = {1, 0, 1, 0, 1, 1};
    float c[4];
    MATMUL(a, b, c, 2, 3, 2);
    // The first column of B picks columns 1 and 3 of A: (1 + 3, 4 + 6) = (4, 10). The second picks
    // 2 and 3: (5, 11).
    EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{4, 10, 5, 11}));

    float m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    MTRANS(m, 3);
    EXPECT_EQ(std::vector<float>(m, m + 9), (std::vector<float>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
    float copy[9];
    MCOPY(m, copy, 3, 3);
    MSCALE(2.0f, copy, 3, 3, copy);
    EXPECT_EQ(copy[8], 18.0f);
    // Element 1 is 4 after the transposition, hence 8.
    EXPECT_EQ(copy[1], 8.0f);
}

TEST(MathMatrices, OrthonormalityCheck) {
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    float r[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    int iok = -1;
    ORTCHK(r, 3, 1e-6f, iok);
    EXPECT_EQ(iok, 1);
    // Columns of length 1.01 fail a tolerance of 0.001 but pass one of 0.05.
    MSCALE(1.01f, r, 3, 3, r);
    ORTCHK(r, 3, 0.001f, iok);
    EXPECT_EQ(iok, 0);
    ORTCHK(r, 3, 0.05f, iok);
    EXPECT_EQ(iok, 1);
    const float skew[9] = {1, 0, 0, 0.1f, std::sqrt(0.99f), 0, 0, 0, 1};  // unit columns, not orthogonal
    ORTCHK(skew, 3, 0.01f, iok);
    EXPECT_EQ(iok, 0);
}

TEST(MathScalars, PolarForm) {
    float angle = -1, r = -1;
    const float down[2] = {0, -1};
    POLAR2(down, 1e-6f, angle, r);
    // The angle of (0, -1) is three quarters of a turn, not minus a quarter.
    EXPECT_FLOAT_EQ(angle, 4.712389f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    const float tiny[2] = {1e-7f, -1e-7f};
    POLAR2(tiny, 1e-6f, angle, r);
    // Both components are below the tolerance, so the angle is set to 0 rather than computed from
    // noise.
    EXPECT_EQ(angle, 0.0f);
    const float diagonal[2] = {1, 1};
    POLAR2(diagonal, 1e-6f, angle, r);
    EXPECT_FLOAT_EQ(angle, 0.78539819f);
}

TEST(MathScalars, PeriodicWrapping) {
    struct Case {
        float x, a, b, expected;
    };
    // The range includes A but not B, and whole periods are added or taken off: 11 - 2 · 4 = 3.
    const Case cases[] = {
        {2.0f - 0.25f * 4.0f, 2.0f, 6.0f, 6.0f - 0.25f * 4.0f},  // a quarter period below A
        {6.0f, 2.0f, 6.0f, 2.0f},                                 // B itself gives A
        {2.0f - 4.0f, 2.0f, 6.0f, 2.0f},                          // a whole period below A
        {11.0f, 2.0f, 6.0f, 3.0f},
        {3.5f, 2.0f, 6.0f, 3.5f},
        {7.0f, 2.0f, 2.0f, 2.0f},  // an empty period does not divide by zero
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RWRAP(c.x, c.a, c.b), c.expected) << c.x;

    // A C++ remainder keeps the sign of the dividend: (0 - 1) % 4 is -1, so a period must be added
    // to reach 4.
    EXPECT_EQ(IWRAP(0, 1, 5), 4);  // IA - 1 gives IB - 1
    EXPECT_EQ(IWRAP(5, 1, 5), 1);  // IB gives IA
    EXPECT_EQ(IWRAP(-7, 1, 5), 1);
    EXPECT_EQ(IWRAP(10, 1, 5), 2);
    EXPECT_EQ(IWRAP(3, 1, 5), 3);
    EXPECT_EQ(IWRAP(4, 2, 2), 2);  // an empty range does not divide by zero
}

TEST(MathScalars, RoundUpToTheStepSeries) {
    struct Case {
        float x, y;
    };
    // A value already on a step stays, others go up to the next one, such as 26 to 30. Anything
    // below 1 gives -1, and so does NaN, which a plain x < 1 test would let through.
    const Case cases[] = {{0.5f, -1.0f}, {1.0f, 1.0f},      {1.1f, 1.25f},    {26.0f, 30.0f},
                          {740.0f, 750.0f}, {1000.0f, 1000.0f}, {0.0f, -1.0f}, {9.5f, 10.0f},
                          {3.2e5f, 4e5f},   {NAN, -1.0f}};
    for (const Case& c : cases) {
        float y = 0;
        RNDNIC(c.x, y);
        EXPECT_FLOAT_EQ(y, c.y) << c.x;
    }
}

TEST(MathScalars, IdentificationTexts) {
    // The question marks show that each text is padded with blanks to the full size its caller
    // provides.
    std::string name(10, '?'), title(100, '?'), version(10, '?'), t4(10, '?'), t5(50, '?'), date(11, '?');
    MATIDN(name, title, version, t4, t5, date);
    EXPECT_EQ(name, "MATLIB    ");
    EXPECT_EQ(title.substr(0, 26), "ZORS Mathematical Library ");
    EXPECT_EQ(title.size(), 100u);
    EXPECT_EQ(version, "5.3-09    ");
    EXPECT_EQ(t4, std::string(10, ' '));
    EXPECT_EQ(t5, std::string(50, ' '));
    EXPECT_EQ(date, "10-FEB-2004");
}
