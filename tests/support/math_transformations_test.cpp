/*
 * Checks the routines that build, combine, invert and analyse spatial transformations. A
 * transformation is twelve floats: the rotation column by column, then the translation. Products
 * of single-axis rotations serve as inputs with known answers, and the local apply helper
 * evaluates results without using the library. Failures are checked by their negative codes and,
 * for some routines, by what is left in the output array.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/mathlib.h"

using namespace vantel;

namespace {

// Copies into a vector so that whole arrays can be compared with == and printed on failure.
std::vector<float> v(std::span<const float> x) { return {x.begin(), x.end()}; }

void expect_near(std::span<const float> actual, std::vector<float> expected, float tol = 1e-5f) {
    // The actual array may be longer, as only the expected elements are compared. The assertion
    // leaves this helper before it could read past the end.
    ASSERT_GE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "element " << i;
}

// y = R·x + t for a 12-float transformation.
std::vector<float> apply(std::span<const float> t, std::vector<float> x) {
    std::vector<float> y(3);
    // Column j of the rotation starts at element 3 * j, so row i steps through i, 3 + i and 6 + i.
    for (int i = 0; i < 3; ++i) y[i] = t[i] * x[0] + t[3 + i] * x[1] + t[6 + i] * x[2] + t[9 + i];
    return y;
}

// The rotation about one coordinate axis, with a zero translation.
std::vector<float> axis_rotation(int axis, float degrees) {
    std::vector<float> t(12);
    int ierr = 9;
    ROTCRD(t, 3, 4, axis, degrees, ierr);
    EXPECT_EQ(ierr, 0);
    return t;
}

// The result applies t2 first and t1 second, as in the matrix product t1·t2.
std::vector<float> combine(std::span<const float> t1, std::span<const float> t2) {
    std::vector<float> t(12);
    TRNCMB(t1, t2, t);
    return t;
}

const std::vector<float> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

}  // namespace

TEST(MathTransformations, GlobalToLocalFromThreePoints) {
    const float o[3] = {1, 2, 3}, px[3] = {2, 2, 3}, pxy[3] = {1, 3, 3};
    float t[12];
    int ierr = 9;
    TRN3PT(o, px, pxy, 1e-5f, t, ierr);
    EXPECT_EQ(ierr, 0);
    // The axes are unturned, so only the origin moves: the translation is minus o.
    expect_near(t, {1, 0, 0, 0, 1, 0, 0, 0, 1, -1, -2, -3});

    // A turned system: local coordinates of the local axes' points.
    const float px2[3] = {1, 3, 3}, pxy2[3] = {0, 2, 3};
    TRN3PT(o, px2, pxy2, 1e-5f, t, ierr);
    EXPECT_EQ(ierr, 0);
    // Here local x is global y and local y is global -x. The point (1, 4, 3) lies two units from o
    // along global y, so its local coordinates are (2, 0, 0).
    expect_near(apply(t, {1, 4, 3}), {2, 0, 0});
    expect_near(apply(t, {-1, 2, 3}), {0, 2, 0});
    expect_near(apply(t, {1, 2, 5}), {0, 0, 2});

    const float on_line[3] = {3, 2, 3};
    // A third point on the x axis leaves the plane undefined, and an x point equal to the origin
    // leaves the axis undefined. Both give -1.
    TRN3PT(o, px, on_line, 1e-5f, t, ierr);
    EXPECT_EQ(ierr, -1);
    TRN3PT(o, o, pxy, 1e-5f, t, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(MathTransformations, InverseComposesToIdentity) {
    float t[12], ti[12];
    // An oblique axis that misses the origin, so the inverse must handle both the rotation and the
    // translation.
    const float p1[3] = {1, -2, 0.5f}, p2[3] = {2, 1, 3};
    int ierr;
    ROTAXS(t, 3, 4, p1, p2, 1e-5f, 37.0f, ierr);
    ASSERT_EQ(ierr, 0);
    TRNINV(t, ti);
    expect_near(combine(t, ti), kIdentity);
    expect_near(combine(ti, t), kIdentity);
    // Output in place of an input.
    float same[12];
    VCOPYN(std::span<const float>(t), 12, same);
    TRNINV(same, same);
    // Zero tolerance: working in place must give exactly the values obtained with separate arrays.
    expect_near(same, v(ti), 0.0f);
    TRNCMB(same, t, same);
    expect_near(same, kIdentity);
}

TEST(MathTransformations, CombinationAppliesTheSecondFirst) {
    const std::vector<float> rz = axis_rotation(3, 90);
    std::vector<float> shift = kIdentity;
    shift[9] = 1;  // move by (1, 0, 0)
    // Shift first, then turn: (1, 0, 0) -> (2, 0, 0) -> (0, 2, 0).
    expect_near(apply(combine(rz, shift), {1, 0, 0}), {0, 2, 0});
    // Turn first, then shift: (1, 0, 0) -> (0, 1, 0) -> (1, 1, 0).
    expect_near(apply(combine(shift, rz), {1, 0, 0}), {1, 1, 0});
}

TEST(MathTransformations, RotationAboutAnAxis) {
    float t[12];
    int ierr = 9;
    const float origin[3] = {0, 0, 0}, up[3] = {0, 0, 2};
    ROTAXS(t, 3, 3, origin, up, 1e-5f, 90.0f, ierr);
    EXPECT_EQ(ierr, 0);
    // The 3 by 3 form has no translation, so a zero one is added for apply. The axis has length 2,
    // and its length must not scale the result.
    expect_near(apply(std::vector<float>{t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], 0, 0, 0}, {1, 0, 0}),
                {0, 1, 0});
    const float q1[3] = {1, 0, 0}, q2[3] = {1, 0, 1};
    ROTAXS(t, 3, 4, q1, q2, 1e-5f, 90.0f, ierr);
    EXPECT_EQ(ierr, 0);
    // The axis passes through (1, 0, 0) parallel to z. The point is one unit from it along x and
    // ends one unit from it along y.
    expect_near(apply(t, {2, 0, 0}), {1, 1, 0});

    // Filling with 5 proves that the identity expected after the zero-length axis is really
    // written by the failing call.
    RFILLN(12, 5.0f, t);
    ROTAXS(t, 3, 4, q1, q1, 1e-5f, 90.0f, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(v(t), kIdentity);
    ROTAXS(t, 2, 4, q1, q2, 1e-5f, 90.0f, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(MathTransformations, CoordinateRotationsAndMirrors) {
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    expect_near(axis_rotation(1, 30), {1, 0, 0, 0, c, s, 0, -s, c, 0, 0, 0});
    expect_near(axis_rotation(2, 30), {c, 0, -s, 0, 1, 0, s, 0, c, 0, 0, 0});
    expect_near(axis_rotation(3, 30), {c, s, 0, -s, c, 0, 0, 0, 1, 0, 0, 0});

    float t[12];
    RFILLN(12, 5.0f, t);
    int ierr = 9;
    ROTCRD(t, 3, 4, 4, 30.0f, ierr);
    EXPECT_EQ(ierr, -2);
    // An unknown axis number leaves zeros here, whereas ROTAXS leaves the identity for an axis
    // without length.
    EXPECT_EQ(v(t), std::vector<float>(12, 0.0f));
    ROTCRD(t, 3, 5, 1, 30.0f, ierr);
    EXPECT_EQ(ierr, -1);

    MIRCRD(t, 3, 4, 2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(v(t), (std::vector<float>{1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}));
    RFILLN(12, 5.0f, t);
    MIRCRD(t, 3, 2, 2, ierr);
    EXPECT_EQ(ierr, -1);
    MIRCRD(t, 3, 4, 0, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(v(t), std::vector<float>(12, 5.0f));  // untouched on failure
}

TEST(MathTransformations, RotationAboutALocalAxis) {
    // Local system: origin (1, 1, 0), axes y, -x, z (a quarter turn about z).
    const float tin[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 1, 0};
    float t[12];
    int ierr = 9;
    ROTLOC(t, 3, 4, tin, 1e-5f, 1, 90.0f, ierr);  // about the local x axis, the global y through (1, 1, 0)
    EXPECT_EQ(ierr, 0);
    // (1, 1, 1) is one unit above the axis; a quarter turn about y carries z into x, hence (2, 1,
    // 0).
    expect_near(apply(t, {1, 1, 1}), {2, 1, 0});
    // The first column is neither of unit length nor orthogonal to the second, well beyond the
    // tolerance of 1e-3.
    const float bent[12] = {1, 0.2f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    ROTLOC(t, 3, 4, bent, 1e-3f, 1, 90.0f, ierr);
    EXPECT_EQ(ierr, -4);
    ROTLOC(t, 3, 4, tin, 1e-5f, 0, 90.0f, ierr);
    EXPECT_EQ(ierr, -2);
    ROTLOC(t, 4, 4, tin, 1e-5f, 1, 90.0f, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(MathTransformations, TransformationOfThreePointsOntoThree) {
    const float p[9] = {0, 0, 0, 1, 0, 0, 0, 2, 0};
    const float moved[9] = {5, 0, 0, 6, 0, 0, 5, 2, 0};
    float t[12];
    int ierr = 9;
    TRNPTS(t, 3, 4, p, moved, 1e-4f, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near(t, {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0});
    // Nine floats cannot hold the shift by 5 along x, so the 3 by 3 form is refused.
    TRNPTS(t, 3, 3, p, moved, 1e-4f, ierr);
    EXPECT_EQ(ierr, -6);

    // A turned copy: Rz(90) then (1, 2, 3).
    const float turned[9] = {1, 2, 3, 1, 3, 3, -1, 2, 3};
    TRNPTS(t, 3, 4, p, turned, 1e-4f, ierr);
    EXPECT_EQ(ierr, 0);
    // This point is off the plane of the three given ones, so it also checks the third axis: (0,
    // 0, 1) keeps its direction and moves by (1, 2, 3).
    expect_near(apply(t, {0, 0, 1}), {1, 2, 4});

    // The first side grows from 1 to 2, which no rigid motion can do.
    const float stretched[9] = {5, 0, 0, 7, 0, 0, 5, 2, 0};
    TRNPTS(t, 3, 4, p, stretched, 1e-4f, ierr);
    EXPECT_EQ(ierr, -5);
    // Points on one line fix no orientation: -2 if the first set is so, -3 for the second, -4 for
    // both.
    const float line[9] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    TRNPTS(t, 3, 4, line, moved, 1e-4f, ierr);
    EXPECT_EQ(ierr, -2);
    TRNPTS(t, 3, 4, moved, line, 1e-4f, ierr);
    EXPECT_EQ(ierr, -3);
    TRNPTS(t, 3, 4, line, line, 1e-4f, ierr);
    EXPECT_EQ(ierr, -4);
    TRNPTS(t, 3, 2, p, moved, 1e-4f, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(MathTransformations, AnglesOfARotationInEverySequence) {
    const float a1 = 10, a2 = 20, a3 = 30;
    const std::vector<float> rx = axis_rotation(1, a1), ry = axis_rotation(2, a2), rz = axis_rotation(3, a3);
    // ISEQ and the product it describes, the first factor acting last.
    const std::vector<float> products[7] = {
        {},
        combine(rz, combine(ry, rx)),
        combine(ry, combine(rx, rz)),
        combine(rx, combine(rz, ry)),
        combine(ry, combine(rz, rx)),
        combine(rz, combine(rx, ry)),
        combine(rx, combine(ry, rz)),
    };
    // Starts at 1 because entry 0 is an empty placeholder that lets the sequence number index the
    // table directly.
    for (int iseq = 1; iseq <= 6; ++iseq) {
        int imirr = 9, ierr = 9;
        float b1 = 0, b2 = 0, b3 = 0, det = 0;
        EULANG(products[iseq], 3, 4, iseq, 1e-4f, 0.01f, imirr, b1, b2, b3, det, ierr);
        EXPECT_EQ(ierr, 0) << iseq;
        EXPECT_EQ(imirr, 0);
        EXPECT_NEAR(det, 1.0f, 1e-5f);
        // The angles belong to the x, y and z axes whatever the order of the turns, so the same
        // three values come back for each sequence.
        EXPECT_NEAR(b1, a1, 1e-3f) << iseq;
        EXPECT_NEAR(b2, a2, 1e-3f) << iseq;
        EXPECT_NEAR(b3, a3, 1e-3f) << iseq;
    }
}

TEST(MathTransformations, AnglesAtAQuarterTurnAndOfAMirror) {
    int imirr, ierr;
    float b1, b2, b3, det;
    // Rz(30)·Ry(90)·Rx(10): only 10 - 30 is defined; A3 = 0 takes it all.
    const std::vector<float> gimbal =
        combine(axis_rotation(3, 30), combine(axis_rotation(2, 90), axis_rotation(1, 10)));
    EULANG(gimbal, 3, 4, 1, 1e-4f, 0.01f, imirr, b1, b2, b3, det, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(b3, 0.0f);
    // Near 90 degrees a small rounding error in the matrix shifts the angle much more, hence the
    // wider tolerance.
    EXPECT_NEAR(b2, 90.0f, 0.05f);
    EXPECT_NEAR(b1, -20.0f, 0.05f);

    // Large angles beyond the quarter turns come back in [-180, 180].
    const std::vector<float> wide =
        combine(axis_rotation(3, -150), combine(axis_rotation(2, 40), axis_rotation(1, 170)));
    EULANG(wide, 3, 4, 1, 1e-4f, 0.01f, imirr, b1, b2, b3, det, ierr);
    // The angles (-10, 140, 30) describe the same rotation; the expected answer is the one whose
    // middle angle lies within a quarter turn.
    EXPECT_NEAR(b1, 170.0f, 1e-3f);
    EXPECT_NEAR(b2, 40.0f, 1e-3f);
    EXPECT_NEAR(b3, -150.0f, 1e-3f);

    float mirror[12];
    MIRCRD(mirror, 3, 4, 3, ierr);
    EULANG(mirror, 3, 4, 1, 1e-4f, 0.01f, imirr, b1, b2, b3, det, ierr);
    EXPECT_EQ(ierr, 0);
    // The reflection is reported by the flag and the determinant, and the angles describe what
    // remains, here no turn at all.
    EXPECT_EQ(imirr, 1);
    EXPECT_EQ(det, -1.0f);
    EXPECT_NEAR(b1, 0.0f, 1e-5f);
    EXPECT_NEAR(b2, 0.0f, 1e-5f);
    EXPECT_NEAR(b3, 0.0f, 1e-5f);

    // The first two columns have a dot product of 0.1, far above the tolerance of 1e-4.
    const float skewed[12] = {1, 0.1f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EULANG(skewed, 3, 4, 1, 1e-4f, 0.01f, imirr, b1, b2, b3, det, ierr);
    EXPECT_EQ(ierr, -3);
    EULANG(kIdentity, 3, 4, 7, 1e-4f, 0.01f, imirr, b1, b2, b3, det, ierr);
    EXPECT_EQ(ierr, -4);
    EULANG(kIdentity, 2, 4, 1, 1e-4f, 0.01f, imirr, b1, b2, b3, det, ierr);
    EXPECT_EQ(ierr, -1);
}
