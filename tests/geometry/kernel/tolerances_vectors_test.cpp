// Tests of the geometry tolerances and vector helpers: tables of cases in
// single precision, with the exact cases compared exactly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "frame/settings.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/elements.h"
#include "modeldb/nodes_fixture.h"

namespace vantel {
namespace {

using V3 = std::array<float, 3>;

// Checks the tolerance getters and the vector and coordinate helpers, mostly by running tables of
// cases and comparing with == wherever single precision gives the exact result. Output arguments
// are often filled beforehand with values no case expects, so an element left alone can be told
// from one that was written. SETDEF runs before and after each test of this fixture, so the
// expected tolerances don't depend on the order of the tests. The element length test needs a
// model with nodes and so has a fixture of its own.
class Tolerances : public ::testing::Test {
protected:
    void SetUp() override { SETDEF(); }
    void TearDown() override { SETDEF(); }
};

TEST_F(Tolerances, EachFunctionGivesItsSetting) {
    EXPECT_EQ(TOLZER(), 1.0e-36f);
    EXPECT_EQ(TOLREL(), 0.02f);
    EXPECT_EQ(TOLPIV(), 3.1415927f);
    // 2 to the power -24 is half the spacing of single precision numbers just above 1; ldexp gives
    // it exactly, so == is valid.
    EXPECT_EQ(EPSMCH(), std::ldexp(1.0f, -24));
}

TEST_F(Tolerances, UnitVectors) {
    struct Case {
        V3 v;
        int n;
        float tol;
        V3 u;
        int flag;
    };
    // The length must be greater than TOL, not equal to it. A vector that is too short gives zeros
    // and flag -1, whereas N = 0 gives -1 and writes nothing.
    const Case cases[] = {
        {{3, 0, 4}, 3, 0.001f, {0.6f, 0, 0.8f}, 0},
        {{0, 0, 0}, 3, 0.001f, {0, 0, 0}, -1},
        {{0.5f, 0, 0}, 3, 0.5f, {0, 0, 0}, -1},  // length exactly TOL
        {{0, -2, 9}, 2, 0.1f, {0, -1, 7}, 0},    // only the first N elements
        {{3, 0, 4}, 0, 0.1f, {7, 7, 7}, -1},     // nothing to normalise: U untouched
    };
    for (const Case& c : cases) {
        V3 u{7, 7, 7};
        int flag = 99;
        UNITVC(c.v, c.n, c.tol, u, flag);
        EXPECT_EQ(flag, c.flag) << c.v[0] << "," << c.v[1] << "," << c.v[2];
        for (std::size_t i = 0; i < 3; ++i) {
            // With N = 2 the third element must still hold the 7 set before the call.
            const float expected = c.n == 2 && i == 2 ? 7.0f : c.u[i];
            EXPECT_EQ(u[i], expected) << c.v[0] << "," << c.v[1] << "," << c.v[2] << " element " << i;
        }
    }
}

TEST_F(Tolerances, PerpendicularVectors) {
    struct Case {
        V3 v;
        V3 w;
    };
    // A component is large when its magnitude exceeds 0.1, so -0.1 in the last row is not. With
    // two large ones they are swapped and one negated: (3, 4, 0) gives (-4, 3, 0), dot product -12
    // + 12 = 0. With three, the largest is zeroed and the other two are swapped: (1, 2, 3) gives
    // (2, -1, 0). The results are not normalised, and the table fixes their signs too.
    const Case cases[] = {
        {{0, 5, 0}, {0, 0, 1}},          // one large: the higher of two equal small ones
        {{0, 5, 0.05f}, {1, 0, 0}},      // one large: the smaller small component
        {{3, 4, 0}, {-4, 3, 0}},         // two large
        {{3, 0.01f, 4}, {-4, 0, 3}},
        {{1, 2, 3}, {2, -1, 0}},         // three large, z the largest
        {{5, 2, 3}, {0, -3, 2}},         // x the largest
        {{2, 3, 3}, {-3, 0, 2}},         // y and z tie: the first
        {{0.05f, 0, -0.1f}, {0, 0, 0}},  // nothing large
    };
    for (const Case& c : cases) {
        V3 w{9, 9, 9};
        PRPVEC(c.v, 0.1f, w);
        EXPECT_EQ(w, c.w) << c.v[0] << "," << c.v[1] << "," << c.v[2];
    }
}

TEST_F(Tolerances, CylindricalCoordinates) {
    V3 rtz{};
    CARCYL(V3{0, -1, 2}, rtz);
    EXPECT_FLOAT_EQ(rtz[0], 1.0f);
    EXPECT_FLOAT_EQ(rtz[1], 270.0f);
    EXPECT_EQ(rtz[2], 2.0f);
    // The radius is about 0.07; the angle comes back as 0 instead of 45 degrees.
    CARCYL(V3{0.05f, 0.05f, 0}, rtz);  // radius within the coordinate tolerance
    EXPECT_EQ(rtz[1], 0.0f);
    CARCYL(V3{-3, 0, 1}, rtz);
    EXPECT_FLOAT_EQ(rtz[1], 180.0f);
    // The angle is about -6e-8 degrees. Adding 360 in single precision rounds to exactly 360, so a
    // plain shift of negative angles would break the upper bound.
    CARCYL(V3{1, -1.0e-9f, 0}, rtz);  // just below the axis: never a full turn
    EXPECT_GE(rtz[1], 0.0f);
    EXPECT_LT(rtz[1], 360.0f);

    struct Case {
        V3 rtz;
        V3 xyz;
    };
    // Quarter turns must give true zeros: a cosine computed for 90 degrees in single precision is
    // tiny but not 0, and == would fail.
    const Case exact[] = {
        {{2, 90, 0}, {0, 2, 0}},
        {{2, 0, 1}, {2, 0, 1}},
        {{2, 180, -1}, {-2, 0, -1}},
        {{2, 270, 5}, {0, -2, 5}},
    };
    for (const Case& c : exact) {
        V3 xyz{};
        CYLCAR(c.rtz, xyz);
        EXPECT_EQ(xyz, c.xyz) << c.rtz[1];
    }
    V3 xyz{};
    CYLCAR(V3{2, 45, 0}, xyz);
    EXPECT_NEAR(xyz[0], 1.4142f, 1.0e-4f);
    EXPECT_NEAR(xyz[1], 1.4142f, 1.0e-4f);
    CYLCAR(V3{2, 360, 0}, xyz);  // 360 is not an exact case
    EXPECT_NEAR(xyz[0], 2.0f, 1.0e-5f);
    EXPECT_NEAR(xyz[1], 0.0f, 1.0e-5f);
}

TEST_F(Tolerances, PointTransformations) {
    using S12 = std::array<float, 12>;
    // Three axes followed by the origin: local x points along global y, local y along -x, and the
    // origin is (1, 2, 3).
    const S12 turned{0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
    const S12 identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3};
    struct Case {
        const S12* s;
        V3 p;
        int ivec;
        int iinv;
        V3 q;
    };
    // IVEC = 1 treats P as a direction and leaves the origin out; IINV = 1 goes from global back
    // to local. The point (1, 0, 0) turns to (0, 1, 0) and then moves by the origin to (1, 3, 3);
    // the second row undoes this.
    const Case cases[] = {
        {&turned, {1, 0, 0}, 0, 0, {1, 3, 3}},
        {&turned, {1, 3, 3}, 0, 1, {1, 0, 0}},
        {&turned, {1, 0, 0}, 1, 0, {0, 1, 0}},
        {&turned, {0, 1, 0}, 1, 1, {1, 0, 0}},
        {&identity, {0, 0, 0}, 0, 0, {1, 2, 3}},
        {&identity, {0, 0, 0}, 0, 1, {-1, -2, -3}},
        {&identity, {0, 0, 0}, 1, 0, {0, 0, 0}},
        {&identity, {0, 0, 0}, 1, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        V3 q{};
        TRFPNT(c.p, *c.s, c.ivec, c.iinv, q);
        EXPECT_EQ(q, c.q) << "IVEC " << c.ivec << " IINV " << c.iinv << " P " << c.p[0] << "," << c.p[1];
    }
    V3 p{1, 0, 0};
    TRFPNT(p, turned, 0, 0, p);  // in place
    EXPECT_EQ(p, (V3{1, 3, 3}));
}

class ElementLength : public testing_support::NodesFixture {};

TEST_F(ElementLength, DistanceOfTheEndNodesOrZeroWhenThereAreNone) {
    new_nodes_model(50, true);
    // The ends differ by (3, 4, 0), which gives the exact length 5.
    const std::array<int, 2> nodes{make_node(1, 1, 1, 1), make_node(2, 4, 5, 1)};
    int beam = NONE();
    int status = -99;
    NEWELB(15, 1, 1, nodes, 2, beam, status);
    ASSERT_EQ(status, 0);
    float length = -1.0f;
    int ierr = 99;
    ELMLEN(beam, 2, length, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(length, 5.0f);
    // LENGTH still holds 5 from the call above, so the zero expected below must be written by the
    // failing call itself.
    ELMLEN(NONE(), 1, length, ierr);
    EXPECT_NE(ierr, 0);
    EXPECT_EQ(length, 0.0f);
}

}  // namespace
}  // namespace vantel
