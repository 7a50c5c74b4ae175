// Tests of the mesh equations: interior positions of a grid solved from its
// boundary, the starting guesses, components with a zero right-hand side,
// iteration limits, the database part of large stores and the store's refusals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "mesh/grid_box.h"
#include "mesh/production/cell_walk.h"
#include "mesh/production/mesh_equations.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::Grid;
using testing_support::GridPoint;

// The equation store is reached without a handle, so every call here works on the same one. A test
// has to fill it (EQUGEN, or INIEQU and the single-entry calls), then solve, then read positions
// by unknown number. SetUp and TearDown reset it so that nothing passes from one test to the next.
class MeshEquations : public testing_support::GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        reset_topology_objects();
        reset_mesh_equations();
    }
    void TearDown() override {
        reset_mesh_equations();
        GeometryMeshFixture::TearDown();
    }
    // A grid of unit cells in the plane z = 0 (half steps of 0.5).
    int flat_grid(const Grid& g, int& buffer) {
        int status = -99;
        const int object = testing_support::make_grid_box(
            g, [](int I, int J) { return GridPoint{0.5f * float(I), 0.5f * float(J), 0.0f}; }, buffer, status);
        EXPECT_EQ(status, 0);
        return object;
    }
    static GridPoint solved(int unknown) {
        GridPoint p{-1, -1, -1};
        GSOEQU(unknown, p);
        return p;
    }
    static void expect_uniform(const Grid& g, float tolerance, const std::string& name) {
        for (int I = 2; I < 2 * g.rows; I += 2) {
            for (int J = 2; J < 2 * g.cols; J += 2) {
                const GridPoint p = solved(g.vertex(I, J));
                EXPECT_NEAR(p[0], 0.5f * float(I), tolerance) << name << " at " << I << ", " << J;
                EXPECT_NEAR(p[1], 0.5f * float(J), tolerance) << name << " at " << I << ", " << J;
            }
        }
    }
};

TEST_F(MeshEquations, SquareWithUniformBoundaryGivesUniformInterior) {
    struct Case {
        int rows, cols, m;
        float tolerance;
    };
    // A 2 x 2 grid is the smallest with an interior: its one unknown has known neighbours all
    // round, so its row holds just the diagonal.
    for (const Case& c : {Case{4, 5, 2, 1.0e-5f}, Case{6, 6, 3, 1.0e-5f}, Case{2, 2, 2, 1.0e-5f}}) {
        const Grid g{c.rows, c.cols, 1};
        const std::string name = std::to_string(c.rows) + " x " + std::to_string(c.cols) + ", m " + std::to_string(c.m);
        int buffer = 0;
        const int object = flat_grid(g, buffer);
        EQUGEN(buffer, c.m, 1, 0.0f, 0.0f);
        EXPECT_EQ(equation_unknowns(), (c.rows - 1) * (c.cols - 1)) << name;
        EQUSOL(1, c.tolerance);
        expect_uniform(g, 0.01f, name);
        // With m = 3 every boundary z is 0, so that component has a zero right-hand side. Dividing
        // a residual by its norm would give NaN, which fails this exact comparison.
        EXPECT_EQ(solved(1)[2], 0.0f) << name << ": the flat component stays (and never divides by a zero norm)";
        int status = -99;
        DELEQU(status);
        EXPECT_EQ(status, 0);
        CLSTPO(object, buffer, status);
    }
}

TEST_F(MeshEquations, StartingGuessesAreTheMeansOfKnownNeighboursOrTheCentre) {
    const Grid g{4, 4, 1};
    int buffer = 0;
    const int object = flat_grid(g, buffer);
    const GridPoint centre{7, 8, 9};
    // The centre has to be set before EQUGEN, which makes the starting guesses. EQUSOL is not
    // called, so the positions read below are the guesses themselves; (7, 8, 9) lies off the grid
    // and cannot be mistaken for a mean.
    PCNTPO(buffer, centre);
    EQUGEN(buffer, 3, 1, GETR(236), 0.0f);
    // The middle vertex has no known neighbour in any of its cells.
    EXPECT_EQ(solved(g.vertex(4, 4)), centre);
    // Vertex (2, 2): the known corners of its cells, counted once a cell:
    // (0,0), (0,1), (1,0); (0,1), (0,2); (1,0), (2,0).
    const GridPoint first = solved(g.vertex(2, 2));
    // The seven first indices 0, 0, 1, 0, 0, 1 and 2 add up to 4, hence 4 / 7. Counting each
    // distinct neighbour once would give 3 / 5.
    EXPECT_FLOAT_EQ(first[0], 4.0f / 7.0f);
    EXPECT_FLOAT_EQ(first[1], 4.0f / 7.0f);
    int status = -99;
    CLSTPO(object, buffer, status);
}

TEST_F(MeshEquations, NotConvergedAfterTheLimitKeepsTheLastIterate) {
    const Grid g{5, 5, 1};
    int buffer = 0, status = -99;
    // A boundary of uneven positions, so that no residual comes out exactly 0.
    const int object = testing_support::make_grid_box(
        g,
        [](int I, int J) {
            return GridPoint{0.5f * float(I) + 0.01f * std::sin(float(I * J + 1)), 0.5f * float(J), 0.0f};
        },
        buffer, status);
    const std::size_t before = log().size();
    EQUGEN(buffer, 2, 1, 0.0f, 0.0f);
    // This tolerance is out of reach, so the solver runs to its limit: 5 x 5 cells have 4 x 4 = 16
    // unknowns.
    EQUSOL(1, 1.0e-30f);
    EXPECT_EQ(equation_iterations(), 16) << "the limit is the number of unknowns";
    // The boundary x is off the uniform one by at most 0.01, so 0.05 covers that shift and the
    // error left after 16 iterations.
    expect_uniform(g, 0.05f, "past the limit");
    EXPECT_EQ(log().size(), before) << "no message";
    CLSTPO(object, buffer, status);
}

// The generator against the same equations added one call at a time in the
// order of the cell walk, then packed (each vertex from the mean of its known
// neighbours): the solved positions are the same to the bit, for a grid of
// uneven cells, above 17000 unknowns too, and for a small grid generated
// right after a larger one in the same store.
TEST_F(MeshEquations, GeneratorGivesTheEquationsOfTheCellWalkAddedOneByOne) {
    const auto uneven = [](int I, int J) {
        return GridPoint{0.5f * float(I) + 0.07f * std::sin(float(3 * I + J)),
                         0.5f * float(J) + 0.05f * std::cos(float(I * J + 2)), 0.01f * float(I + J)};
    };
    const auto positions = [](int n) {
        std::vector<GridPoint> p(static_cast<std::size_t>(n));
        for (int u = 1; u <= n; ++u) GSOEQU(u, p[static_cast<std::size_t>(u - 1)]);
        return p;
    };
    // The stencil of the generator for a quadrilateral with element parameter C.
    const auto stencil = [](float c, int k, int j) {
        // Corners are numbered round the cell: apart is 0 for the vertex itself, 2 for the
        // opposite corner, 1 or 3 along an edge. A row adds up to (2 - c) - 1 + c - 1 = 0, so
        // equal positions at all four corners satisfy it.
        const int apart = (j - k + 4) % 4;
        return apart == 0 ? 2.0f - c : apart == 2 ? c : -1.0f;
    };
    const float c = GETR(236);
    // The order matters. 9 x 7 has 48 unknowns, 140 x 131 has 139 x 130 = 18070, and 5 x 4 has 12,
    // run last so that values left over from the larger store would show.
    for (const Grid& g : {Grid{9, 7, 1}, Grid{140, 131, 1}, Grid{5, 4, 1}}) {
        const std::string name = std::to_string(g.rows) + " x " + std::to_string(g.cols);
        int buffer = 0, status = -99;
        const int object = testing_support::make_grid_box(g, uneven, buffer, status);
        ASSERT_EQ(status, 0);
        EQUGEN(buffer, 3, 1, c, 0.0f);
        const int n = equation_unknowns(), entries = equation_entries();
        EQUSOL(1, 1.0e-6f);
        const std::vector<GridPoint> generated = positions(n);
        DELEQU(status);

        // Eleven entries a row are enough: a vertex of this grid meets at most itself and 8
        // neighbours. The third argument is the number of components.
        INIEQU(n, 11, 3, status);
        ASSERT_EQ(status, 0);
        std::array<int, 8> vert{};
        std::array<int, 27> node{};
        int end = 0, kind = 0;
        // The last cell arrives with end already set, so the test for it stands at the foot of the
        // loop; in the loop head it would drop that cell.
        for (GFETPO(buffer, 1, vert, node, end, kind);; GNETPO(buffer, 1, vert, node, end, kind)) {
            for (int k = 0; k < 4 && kind == 0; ++k) {
                const int row = vert[static_cast<std::size_t>(k)];
                if (row == 0) continue;
                for (int j = 0; j < 4; ++j) {
                    const auto jj = static_cast<std::size_t>(j);
                    if (vert[jj] != 0) {
                        ACOEQU(row, vert[jj], stencil(c, k, j));
                        continue;
                    }
                    // Vertex number 0 marks a known corner. Its term moves to the right-hand side
                    // with the sign changed, so a coefficient of -1 adds the position itself.
                    // ASOEQU also sums the position for the starting guess, once for each cell
                    // where it meets this row.
                    std::array<float, 3> known{};
                    GBCTPO(buffer, node[jj], known);
                    for (int m = 1; m <= 3; ++m)
                        ARSEQU(m, row, -stencil(c, k, j) * known[static_cast<std::size_t>(m - 1)]);
                    ASOEQU(row, known);
                }
            }
            if (end != 0) break;
        }
        std::array<float, 3> centre{};
        GCNTPO(buffer, centre);
        // IAPEQU turns the sums into means and gives the centre to rows without a known neighbour.
        // Both solutions must start from the same guesses, since the iterated results are compared
        // exactly.
        IAPEQU(centre, status);
        PCKEQU(status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(equation_entries(), entries) << name;
        EQUSOL(1, 1.0e-6f);
        // Float sums depend on the order of their terms, so this equality also fails if the
        // generator adds them in another order than the walk.
        EXPECT_EQ(positions(n), generated) << name;
        DELEQU(status);
        delete_equation_positions(status);
        CLSTPO(object, buffer, status);
    }
}

TEST_F(MeshEquations, LargeStoreSpillsToTheDatabaseAndSolvesAcrossIt) {
    // 131 x 131 unknowns: above 17000 unknowns and 100000 coefficient slots.
    const Grid g{132, 132, 1};
    int buffer = 0;
    const int object = flat_grid(g, buffer);
    EQUGEN(buffer, 2, 1, GETR(236), 0.0f);
    EXPECT_EQ(equation_unknowns(), 131 * 131);
    // With opposite corners coupled (c not 0) the rows hold 391 x 391 = 152881 entries in all;
    // without them there would be 85281, too few for this test.
    EXPECT_GT(equation_entries(), 100000);
    EXPECT_NE(equation_position_slot(), 0);
    EQUSOL(1, 1.0e-6f);
    for (const auto& [I, J] : std::vector<std::array<int, 2>>{{2, 2}, {132, 132}, {262, 262}, {262, 2}}) {
        const GridPoint p = solved(g.vertex(I, J));
        EXPECT_NEAR(p[0], 0.5f * float(I), 0.05f) << I << ", " << J;
        EXPECT_NEAR(p[1], 0.5f * float(J), 0.05f) << I << ", " << J;
    }
    int status = -99;
    DELEQU(status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(equation_position_slot(), 0) << "the positions stay for node production";
    delete_equation_positions(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(equation_position_slot(), 0);
    CLSTPO(object, buffer, status);
}

TEST_F(MeshEquations, UnknownAbove17000IsReadFromTheDatabaseArray) {
    int status = -99;
    INIEQU(17001, 5, 3, status);
    ASSERT_EQ(status, 0);
    // ASOEQU adds to a sum and a count, so the two calls for 17001 average to (2, 3, 4). Unknown
    // 17000 is the last one kept in memory and 17001 the first in the database array.
    ASOEQU(17001, std::array<float, 3>{1, 2, 3});
    ASOEQU(17001, std::array<float, 3>{3, 4, 5});
    ASOEQU(17000, std::array<float, 3>{6, 6, 6});
    IAPEQU(std::array<float, 3>{-1, -2, -3}, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(solved(17001), (GridPoint{2, 3, 4}));
    EXPECT_EQ(solved(17000), (GridPoint{6, 6, 6}));
    EXPECT_EQ(solved(1), (GridPoint{-1, -2, -3})) << "no neighbour: the default point";
    const int slot = equation_position_slot();
    ASSERT_NE(slot, 0);
    std::array<float, 3> stored{};
    for (int c = 0; c < 3; ++c) GERARR(slot, c + 1, stored[static_cast<std::size_t>(c)]);
    EXPECT_EQ(stored, (std::array<float, 3>{2, 3, 4})) << "unknown 17001 at position 1 of the database array";
}

// Positions above 17000 held in memory answer as the database array does,
// reach it at the release, and never reach an array made after them.
TEST_F(MeshEquations, HeldPositionsReachTheDatabaseArrayAtTheRelease) {
    const auto stored = [](int index) {
        float v = -9.0f;
        GERARR(equation_position_slot(), index, v);
        return v;
    };
    // Both passes expect the same answers: holding changes where positions are kept until the
    // release, not what is read. A release without a hold must succeed too.
    for (const bool held : {false, true}) {
        int status = -99;
        ISOEQU(17003, 3, status);
        ASSERT_EQ(status, 0);
        if (held) hold_equation_positions(status);
        EXPECT_EQ(status, 0);
        PSOEQU(17003, std::array<float, 3>{7, 8, 9});
        PSOEQU(17001, std::array<float, 3>{1, 2, 3});
        PSOEQU(17000, std::array<float, 3>{4, 4, 4});
        EXPECT_EQ(solved(17001), (GridPoint{1, 2, 3})) << held;
        EXPECT_EQ(solved(17002), (GridPoint{0, 0, 0})) << held;
        release_equation_positions(status);
        EXPECT_EQ(status, 0);
        // Component c of unknown u lies at 3 (u - 17001) + c: position 2 is the second component
        // of 17001, 9 the third of 17003, and 5 below the second of 17002.
        EXPECT_EQ(stored(2), 2.0f) << held;
        EXPECT_EQ(stored(9), 9.0f) << held;
        PSOEQU(17002, std::array<float, 3>{5, 6, 7});
        EXPECT_EQ(stored(5), 6.0f) << "after the release a write goes to the array; " << held;
        EXPECT_EQ(solved(17003), (GridPoint{7, 8, 9})) << held;
    }
    // A new store's array starts from zeros, whatever the last one held.
    int status = -99;
    // This hold is not released before the next ISOEQU, so the value 1 must be dropped and not
    // written into the new array.
    hold_equation_positions(status);
    PSOEQU(17001, std::array<float, 3>{1, 1, 1});
    ISOEQU(17002, 3, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(solved(17001), (GridPoint{0, 0, 0}));
    EXPECT_EQ(stored(1), 0.0f);
}

TEST_F(MeshEquations, RefusalsStopTheRunWithTheStoresMessages) {
    int status = -99;
    INIEQU(3, 2, 2, status);
    ACOEQU(1, 1, 1.0f);
    ACOEQU(1, 2, 1.0f);
    ACOEQU(1, 2, 1.0f);
    ACOEQU(1, 3, 0.0f);
    // Row 1 already has its two entries: the repeated call for (1, 2) added to the existing one,
    // and the zero coefficient for (1, 3) took no place. A nonzero one needs a third entry.
    expect_stop([] { ACOEQU(1, 3, 1.0f); }, "ACOEQU", "TOO MANY ENTRIES PR.ROW");
    expect_stop([] { ACOEQU(0, 1, 1.0f); }, "ACOEQU", "ILLEGAL SUBSCRIPTS IN");
    expect_stop([] { ARSEQU(3, 1, 1.0f); }, "ARSEQU", "ACCESS TO MSH EQUATIONS");
    expect_stop([] { solved(4); }, "GSOEQU", "ILLEGAL SUBSCRIPTS IN");
    expect_stop([&] { PCKEQU(status); }, "PCKEQU", "ERROR IN PACKING OF");
    expect_stop([&] { INIEQU(3, 2, 4, status); }, "INIEQU", "ERROR IN INIT. OF");
    expect_stop([] { EQUSOL(1, 0.0f); }, "EQUSOL", "EQUATION SOLVER");
    expect_stop([] { EQUSOL(2, 0.001f); }, "EQUSOL", "ATTEMPT TO ACCESS SOR-ITERATION DURING MESH");
    expect_stop([] { EQUERR(9, "CALLER"); }, "CALLER", "ERROR IN ERROR HANDLING");

    const Grid g{2, 2, 1};
    int buffer = 0;
    const int object = flat_grid(g, buffer);
    // These two calls differ from the accepted ones in one argument each: the third is 7 where the
    // other tests pass 1, and then 4 components are asked for where a position has 3.
    expect_stop([&] { EQUGEN(buffer, 2, 7, 1.0f, 2.0f); }, "EQUGEN", "EQUATION GENERATOR");
    expect_stop([&] { EQUGEN(buffer, 4, 1, 1.0f, 2.0f); }, "EQUGEN", "ERROR IN MSH");
    CLSTPO(object, buffer, status);
}

TEST_F(MeshEquations, MinimumLengthIsDoubledForCellsWithEdgeNodes) {
    // Type 1 cells have corner nodes alone; types 2 and 3 have edge nodes as well, so the 0.25 put
    // in is read back as 0.5.
    for (const int type : {1, 2, 3}) {
        int object = NONE(), status = -99, buffer = 0;
        NEWTPO(type, 2, 0, NONE(), 0, object, status);
        OPNTPO(object, buffer, status);
        PMLTPO(buffer, 0.25f);
        float length = 0.0f;
        GMLTPO(buffer, length);
        EXPECT_FLOAT_EQ(length, type == 1 ? 0.25f : 0.5f) << type;
        CLSTPO(object, buffer, status);
    }
}

}  // namespace
}  // namespace vantel
