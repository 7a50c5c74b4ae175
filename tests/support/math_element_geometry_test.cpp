/*
 * Checks ELSNRM, ELANGL and MIDELM on small elements whose normals, angles and centres can be
 * worked out by hand. The first two learn about element types through kTypes, a set of functions
 * that look up rows of a small static table, so the expected results depend on that table as well
 * as on the coordinates. Coordinates and normals are flat arrays of three floats per node, and
 * node() picks one out by its number, counted from 1. Many outputs are prefilled with values such
 * as 9 or -1, so that an entry left unwritten, or wrongly written, is noticed. The MIDELM tests
 * need no table, but run in a fixture whose log shows the refused calls.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/mathlib.h"
#include "support/run_log_fixture.h"

using namespace vantel;

namespace {

// A few rows of the element-type definitions, enough for the element
// geometry: the 4- and 8-node quadrilaterals (9, 8), the 8-node hexahedron
// (21), and a test solid whose face repeats a collapsed corner (90).
struct StencilEntry {
    int node, side, q[4], kind;
};
// Each list in sides gives the node numbers around one side, and its position plus one is the side
// number. In node_kinds, 0 marks a corner and 1 a mid-side node.
struct TypeRow {
    int type, dim, nnodes;
    std::vector<std::vector<int>> sides;
    std::vector<int> node_kinds;
    std::vector<StencilEntry> stencils;
};

// The order of the nodes fixes the sign of a normal. On side 6 of type 21, node 1 has neighbours 4
// and 2, and the cross product of the edges to them points down, out of the solid. Swapping a pair
// would turn the normal inward.
const std::vector<TypeRow>& rows() {
    static const std::vector<TypeRow> table = {
        {9, 2, 4, {{1, 2, 3, 4}}, {0, 0, 0, 0},
         {{1, 0, {2, 4}, 1}, {2, 0, {3, 1}, 1}, {3, 0, {4, 2}, 1}, {4, 0, {1, 3}, 1}}},
        {8, 2, 8, {{1, 2, 3, 4, 5, 6, 7, 8}}, {0, 0, 0, 0, 1, 1, 1, 1},
         {{1, 0, {5, 2, 8, 4}, 3}, {2, 0, {6, 3, 5, 1}, 3}, {3, 0, {7, 4, 6, 2}, 3}, {4, 0, {8, 1, 7, 3}, 3},
          {5, 0, {1, 2}, 2}, {6, 0, {2, 3}, 2}, {7, 0, {3, 4}, 2}, {8, 0, {4, 1}, 2}}},
        {21, 3, 8, {{5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {1, 4, 3, 2}},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {{1, 6, {4, 2}, 1}, {1, 5, {5, 4}, 1}, {1, 2, {2, 5}, 1}, {2, 2, {6, 1}, 1}, {2, 3, {3, 6}, 1},
          {2, 6, {1, 3}, 1}, {3, 3, {7, 2}, 1}, {3, 4, {4, 7}, 1}, {3, 6, {2, 4}, 1}, {4, 4, {8, 3}, 1},
          {4, 5, {1, 8}, 1}, {4, 6, {3, 1}, 1}, {5, 1, {6, 8}, 1}, {5, 5, {8, 1}, 1}, {5, 2, {1, 6}, 1},
          {6, 1, {7, 5}, 1}, {6, 2, {5, 2}, 1}, {6, 3, {2, 7}, 1}, {7, 1, {8, 6}, 1}, {7, 3, {6, 3}, 1},
          {7, 4, {3, 8}, 1}, {8, 1, {5, 7}, 1}, {8, 4, {7, 4}, 1}, {8, 5, {4, 5}, 1}}},
        {90, 3, 3, {{1, 2, 3, 3}}, {0, 0, 0}, {{1, 1, {2, 3}, 1}, {2, 1, {3, 1}, 1}, {3, 1, {1, 2}, 1}}},
    };
    return table;
}

// Returns null for a type without a row. The table is a function-local static, so the pointer
// stays valid after the call.
const TypeRow* row(int type) {
    for (const TypeRow& r : rows()) {
        if (r.type == type) return &r;
    }
    return nullptr;
}

void dimension(int type, int& dim, int& status) {
    const TypeRow* r = row(type);
    dim = r ? r->dim : 0;
    status = r ? 0 : -1;
}
void node_count(int type, int& nnod, int& status) {
    const TypeRow* r = row(type);
    nnod = r ? r->nnodes : 0;
    status = r ? 0 : -1;
}
void side_count(int type, int& nside, int& status) {
    const TypeRow* r = row(type);
    nside = r ? static_cast<int>(r->sides.size()) : 0;
    status = r ? (nside > 0 ? 0 : -2) : -1;
}
// Fills nn and nodes only on success; an unknown type gives -1 and a side out of range -3, with
// both left as they were. The caller's span must have room for the whole side, eight numbers for
// type 8.
void side_nodes(int type, int iside, int& nn, std::span<int> nodes, int& status) {
    const TypeRow* r = row(type);
    if (!r) {
        status = -1;
        return;
    }
    // A plane element has a single side in the table, so whatever side number is passed counts as
    // 1.
    if (r->dim == 2) iside = 1;
    if (iside < 1 || iside > static_cast<int>(r->sides.size())) {
        status = -3;
        return;
    }
    const std::vector<int>& side = r->sides[iside - 1];
    nn = static_cast<int>(side.size());
    for (int k = 0; k < nn; ++k) nodes[k] = side[k];
    status = 0;
}
// One result carries both answer and failure: 0 or 1 is the kind of the node, -1 an unknown type,
// -2 a node number out of range.
void node_kind(int type, int inode, int& result) {
    const TypeRow* r = row(type);
    result = !r ? -1 : (inode < 1 || inode > r->nnodes) ? -2 : r->node_kinds[inode - 1];
}
// Status starts at 1 and becomes 0 on a match, so an unknown type and a node that is not on the
// side both end with 1 and leave nodes and kind alone. A match copies all four places, zeros
// included, so the span must hold four even for a kind that uses two.
void stencil(int type, int iside, int inode, std::span<int> nodes, int& kind, int& status) {
    status = 1;
    const TypeRow* r = row(type);
    if (!r) return;
    for (const StencilEntry& e : r->stencils) {
        if (e.node == inode && (e.side == iside || e.side == 0)) {
            for (int k = 0; k < 4; ++k) nodes[k] = e.q[k];
            kind = e.kind;
            status = 0;
            return;
        }
    }
}

// The order matters: the first three functions have the same signature, so swapping them would
// still compile and give wrong answers.
const ElementTypeAnswers kTypes = {dimension, node_count, side_count, side_nodes, node_kind, stencil};

// The unit-free cube of side 2: nodes 1 to 4 at z = 0 counter-clockwise seen
// from above, 5 to 8 above them at z = 2.
std::vector<float> cube_corners() {
    return {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 0, 0, 2, 2, 0, 2, 2, 2, 2, 0, 2, 2};
}

// Node k starts at entry 3 * (k - 1), so node 2 is entries 3 to 5.
std::vector<float> node(const std::vector<float>& x, int k) { return {x[3 * (k - 1)], x[3 * (k - 1) + 1], x[3 * (k - 1) + 2]}; }

void expect_vector(const std::vector<float>& actual, const std::vector<float>& expected, float tol = 1e-6f) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tol) << "coordinate " << c;
}

}  // namespace

TEST(MathElementNormals, FlatQuadrilateralNormalsScaled) {
    const std::vector<float> x = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const std::vector<float> scale(4, 2.0f);
    std::vector<float> xn(12, 9.0f);
    // At node 1 the edges (1, 0, 0) and (0, 1, 0) give the unit normal (0, 0, 1), which the scale
    // factor stretches to length 2.
    ELSNRM(kTypes, 9, 1, x, scale, xn);
    for (int k = 1; k <= 4; ++k) expect_vector(node(xn, k), {0, 0, 2});
}

// The corner normals of a 4-node quadrilateral to the bit: the cross product
// of the differences to the two neighbours over its length, as VCROSS and
// VUNITN take them one coordinate after another, on warped corners where a
// sum taken in another order rounds differently, a collapsed corner (no
// length: the cross product itself) and a corner that is not a number.
TEST(MathElementNormals, CornerNormalsHaveTheBitsOfTheCrossProductOverItsLength) {
    const float nan = std::nanf("");
    const std::vector<std::vector<float>> cases = {
        {0.1f, 0.2f, 0.3f, 1.7f, -0.3f, 0.45f, 2.1f, 1.3f, -0.7f, -0.2f, 0.9f, 0.33f},
        {1e-3f, 7.25f, -3.1f, 0.917f, 6.02f, 4.4f, 3.3f, -1.1f, 0.07f, -5.5f, 2.2f, 1.9f},
        {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.5f, 0.25f, 0.75f, 0.1f, 0.9f, 0.3f},
        {nan, 0, 0, 1, 0.2f, 0, 1, 1, 0.1f, 0, 1, 0.3f},
    };
    // These pairs must match the stencils of type 9 in order as well, since swapping the two edges
    // flips the sign of the cross product.
    const int neighbours[4][2] = {{2, 4}, {3, 1}, {4, 2}, {1, 3}};
    // A factor of 1 leaves the bits of the unit normal unchanged, so the scaling cannot disturb
    // the comparison.
    const std::vector<float> scale(4, 1.0f);
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const std::vector<float>& x = cases[c];
        std::vector<float> xn(12, 9.0f);
        ELSNRM(kTypes, 9, 1, x, scale, xn);
        for (int k = 1; k <= 4; ++k) {
            const std::vector<float> x0 = node(x, k), xa = node(x, neighbours[k - 1][0]), xb = node(x, neighbours[k - 1][1]);
            const std::vector<float> t1 = {xa[0] - x0[0], xa[1] - x0[1], xa[2] - x0[2]};
            const std::vector<float> t2 = {xb[0] - x0[0], xb[1] - x0[1], xb[2] - x0[2]};
            std::vector<float> n(3), want(3);
            VCROSS(t1, t2, n);
            VUNITN(n, 3, want);
            const std::vector<float> got = node(xn, k);
            // Comparing bit patterns tells -0 from +0 and lets a NaN match a NaN with the same
            // bits, which a floating-point comparison would not.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i]))
                    << "case " << c << ", node " << k << ", coordinate " << i;
        }
    }
}

TEST(MathElementNormals, MidSideNormalsAreTheMeansOfTheirCorners) {
    // A warped 8-node quadrilateral with straight edges.
    std::vector<float> x = {0, 0, 0, 1, 0, 0, 1, 1, 0.3f, 0, 1, 0};
    // The order gives the mid-side nodes their numbers: 5 lies between 1 and 2, and 8 between 4
    // and 1.
    const int ends[4][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
    for (const auto& e : ends) {
        for (int c = 0; c < 3; ++c) x.push_back((x[3 * (e[0] - 1) + c] + x[3 * (e[1] - 1) + c]) / 2);
    }
    const std::vector<float> scale(8, 1.0f);
    std::vector<float> xn(24, 9.0f);
    ELSNRM(kTypes, 8, 1, x, scale, xn);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(VLENGN(3, node(xn, k)), 1.0f, 1e-6f);
        EXPECT_GT(node(xn, k)[2], 0.9f);
    }
    // Corner 1 has the normal (0, 0, 1) and corner 3 about (-0.28, -0.28, 0.92). Were the corners
    // alike, the check of the means below would prove little.
    EXPECT_GT(std::fabs(node(xn, 1)[0] - node(xn, 3)[0]), 0.1f);  // the corners' normals differ
    for (int m = 0; m < 4; ++m) {
        std::vector<float> mean(3);
        // The mean is not brought back to unit length. Between corners 1 and 2 it is about 0.99
        // long, so a normalised result would fail.
        for (int c = 0; c < 3; ++c) mean[c] = (node(xn, ends[m][0])[c] + node(xn, ends[m][1])[c]) / 2;
        expect_vector(node(xn, 5 + m), mean);
    }
}

TEST(MathElementNormals, FaceOfASolidPointsOutwardAndOthersKeepTheirValues) {
    const std::vector<float> x = cube_corners();
    // Different factors show that scaling goes by node number and not by position on the face:
    // node 4 comes second on side 6 but must get length 4.
    std::vector<float> scale = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<float> xn(24, 9.0f);
    ELSNRM(kTypes, 21, 6, x, scale, xn);  // the bottom face 1-4-3-2
    for (int k = 1; k <= 4; ++k) expect_vector(node(xn, k), {0, 0, -float(k)});
    for (int k = 5; k <= 8; ++k) expect_vector(node(xn, k), {9, 9, 9});
    ELSNRM(kTypes, 21, 1, x, scale, xn);  // the top face 5-6-7-8
    for (int k = 5; k <= 8; ++k) expect_vector(node(xn, k), {0, 0, float(k)});
    // Node 7 got (0, 0, 7) from the top face; this call must replace that value, not add to it.
    ELSNRM(kTypes, 21, 3, x, scale, xn);  // the face 2-3-7-6 at x = 2
    expect_vector(node(xn, 7), {7, 0, 0});
}

TEST(MathElementNormals, CollapsedCornerIsScaledOnceAndUnknownTypesAreLeftAlone) {
    const std::vector<float> x = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<float> scale(3, 2.0f);
    std::vector<float> xn(9, 0.0f);
    // Node 3 appears twice in the side's list. Scaling it at each appearance would give length 4
    // instead of 2.
    ELSNRM(kTypes, 90, 1, x, scale, xn);  // face 1-2-3-3
    for (int k = 1; k <= 3; ++k) expect_vector(node(xn, k), {0, 0, 2});

    std::vector<float> untouched(9, 9.0f);
    // Type 4 has no row, so the lookups report failure and the normals must keep their values.
    ELSNRM(kTypes, 4, 1, x, scale, untouched);
    EXPECT_EQ(untouched, std::vector<float>(9, 9.0f));
}

TEST(MathElementAngles, SquareQuadrilateralsAndCube) {
    std::vector<float> ang(30, -1.0f);
    int nang = -1;
    const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    ELANGL(kTypes, 9, square, ang, nang);
    ASSERT_EQ(nang, 4);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ang[k], 90.0f, 1e-4f);

    // The 8-node element has angles at its corners only.
    std::vector<float> quadratic = square;
    for (float m : {0.5f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f}) quadratic.push_back(m);
    ELANGL(kTypes, 8, quadratic, ang, nang);
    ASSERT_EQ(nang, 4);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ang[k], 90.0f, 1e-4f);

    ELANGL(kTypes, 21, cube_corners(), ang, nang);
    // Six faces with four corners each give 24 angles.
    ASSERT_EQ(nang, 24);
    for (int k = 0; k < 24; ++k) EXPECT_NEAR(ang[k], 90.0f, 1e-4f) << k;

    // The odd starting value shows that an unknown type leaves the count unwritten, rather than
    // setting it to zero.
    nang = -5;
    ELANGL(kTypes, 4, square, ang, nang);
    EXPECT_EQ(nang, -5);
}

TEST(MathElementAngles, ReentrantCornerWhicheverCornerIsFirst) {
    // Corner C is pushed inside the triangle of the other three.
    const float corners[4][3] = {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {0, 4, 0}};
    // The angles of a plane quadrilateral add up to 360 degrees. The corner at the origin has 90,
    // and its two neighbours have atan(1/3), about 18.43 degrees, each. That leaves about 233.13
    // for corner C; 57.29578 converts radians to degrees.
    const float reentrant = 360.0f - 90.0f - 2.0f * std::atan(1.0f / 3.0f) * 57.29578f;
    for (int first = 0; first < 4; ++first) {
        std::vector<float> x;
        for (int k = 0; k < 4; ++k) {
            for (float c : corners[(first + k) % 4]) x.push_back(c);
        }
        std::vector<float> ang(4);
        int nang = 0;
        ELANGL(kTypes, 9, x, ang, nang);
        ASSERT_EQ(nang, 4);
        // C has index 2 in corners, so starting at index 3 puts it last, at (2 - 3 + 4) % 4 = 3.
        // Adding 4 keeps the remainder from going negative.
        const int c_position = (2 - first + 4) % 4;
        EXPECT_NEAR(ang[c_position], reentrant, 1e-3f) << "first corner " << first;
        // Taking the smaller angle at C, about 126.87, would bring the sum down to about 253.74.
        EXPECT_NEAR(ang[0] + ang[1] + ang[2] + ang[3], 360.0f, 1e-3f);
    }
}

namespace {

class MathCentreNodes : public vantel::testing_support::RunLogFixture {};

}  // namespace

TEST_F(MathCentreNodes, CentreOfAnEightNodeQuadrilateral) {
    // Corners of a square of side 2 at z = 0, mid-side nodes lifted to z = 1.
    const std::vector<float> x = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 1, 0, 1, 2, 1, 1, 1, 2, 1, 0, 1, 1};
    std::vector<float> mid(3, 9.0f);
    int ierr = 9;
    MIDELM(1, x, 8, mid, 1, ierr);
    EXPECT_EQ(ierr, 0);
    // The result fits half the sum of the mid-side nodes minus a quarter of the sum of the
    // corners: z is 4 / 2 - 0 = 2, whereas a plain mean of the eight nodes would give 0.5.
    expect_vector(mid, {1, 1, 2});
}

TEST_F(MathCentreNodes, FaceAndBodyCentresOfATwentyNodeHexahedron) {
    std::vector<float> x = cube_corners();
    // The order fixes the numbers of the mid-side nodes: 9 to 12 around the bottom, 13 to 16 on
    // the uprights, 17 to 20 around the top.
    const int edges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 6},
                              {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}};
    for (const auto& e : edges) {
        for (int c = 0; c < 3; ++c) x.push_back((x[3 * (e[0] - 1) + c] + x[3 * (e[1] - 1) + c]) / 2);
    }
    std::vector<float> mid(21, 9.0f);
    int ierr = 9;
    MIDELM(2, x, 20, mid, 7, ierr);
    EXPECT_EQ(ierr, 0);
    // Rows go by pairs of opposite faces, z = 0 and 2, x = 0 and 2, y = 0 and 2, with the body
    // centre last. This is not the side order of type 21 in the table.
    const std::vector<std::vector<float>> expected = {{1, 1, 0}, {1, 1, 2}, {0, 1, 1}, {2, 1, 1},
                                                      {1, 0, 1}, {1, 2, 1}, {1, 1, 1}};
    for (int k = 0; k < 7; ++k) expect_vector(node(mid, k + 1), expected[k]);

    // There is room for exactly two centres, so writing a third would run past the end.
    std::vector<float> first(6, 9.0f);
    MIDELM(2, x, 20, first, 2, ierr);  // fewer centres: the first rows only
    expect_vector(node(first, 2), {1, 1, 2});
}

TEST_F(MathCentreNodes, ImpossibleKindOrCountIsASystemError) {
    const std::vector<float> x(60, 0.0f);
    std::vector<float> mid(30, 0.0f);
    struct Case {
        int kind, nnode, ncent;
    };
    // Each row breaks a combination that the tests above accept: too many centres for kind 1, an
    // unknown kind, a wrong node count for each kind, and an eighth centre for kind 2.
    const Case cases[] = {{1, 8, 2}, {3, 20, 1}, {1, 7, 1}, {2, 19, 7}, {2, 20, 8}};
    int stops = 0;
    for (const Case& c : cases) {
        int ierr = 9;
        EXPECT_EQ(stop_status([&] { MIDELM(c.kind, x, c.nnode, mid, c.ncent, ierr); }), 1);
        ++stops;
        int headers = 0;
        // The log keeps the records of earlier cases, so the headers are counted over all of it
        // and must equal the stops so far, such as 3 after the third case.
        for (const std::string& record : log()) headers += record == " ***** SYSTEM ERROR IN ROUTINE: MIDELM *****";
        EXPECT_EQ(headers, stops) << c.kind << " " << c.nnode << " " << c.ncent;
    }
    // A refused call must stop before it stores any centre.
    EXPECT_EQ(mid, std::vector<float>(30, 0.0f));
}
