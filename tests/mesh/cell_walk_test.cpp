// Tests of the cell walk: every cell of a rectangular box numbered as the
// box's layout numbers its nodes (corner, edge and centre nodes, boxes that
// touch every edge, edges of two line boxes), triangular boxes with their
// spokes, and the layers of a solid.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/kernel/geometry_mesh_fixture.h"
#include "mesh/grid_box.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::Grid;

struct Cell {
    // Numbers of the unknowns at the corners, 0 where the value is known; a surface cell uses the
    // first four.
    std::array<int, 8> vert{};
    // Room for the largest cell; how many places are filled depends on MIDNOD and on the shape of
    // the cell.
    std::array<int, 27> node{};
    // 1 comes together with the last cell and not after it, so that cell still has to be used.
    int end = 0;
    // 0 for a four-sided cell, 1 for a triangular one.
    int kind = 0;
};

// Every cell of the open object, in walk order.
std::vector<Cell> walk_all(int buffer, int midnod) {
    std::vector<Cell> cells;
    Cell c;
    // GFETPO starts the walk and GNETPO goes on from the cell before, so this call has to come
    // first.
    GFETPO(buffer, midnod, c.vert, c.node, c.end, c.kind);
    cells.push_back(c);
    // The limit ends the loop if the end flag never comes; the size checks in the tests then fail.
    while (c.end == 0 && cells.size() < 10000) {
        // Cleared so that numbers of the previous cell cannot pass for ones written by this call.
        c = Cell{};
        GNETPO(buffer, midnod, c.vert, c.node, c.end, c.kind);
        cells.push_back(c);
    }
    return cells;
}

class CellWalk : public testing_support::GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        reset_topology_objects();
    }
    // The object stays open in BUFFER, ready to be walked or altered, and the test has to close
    // it. Grid points are given in half steps, so mid-side and centre nodes have whole-number
    // positions too.
    int grid(const Grid& g, int& buffer) {
        int status = -99;
        const int object = testing_support::make_grid_box(
            g, [](int I, int J) { return testing_support::GridPoint{float(I), float(J), 0.0f}; }, buffer, status);
        EXPECT_EQ(status, 0);
        return object;
    }
    static void close(int object, int buffer) {
        int status = -99;
        CLSTPO(object, buffer, status);
        EXPECT_EQ(status, 0);
    }
    // Word 16 of the open object holds the slot of the array in which its box and line box records
    // lie.
    static int box_slot(int buffer) {
        int slot = 0;
        GEI4VA(buffer, 16, topology_object_length(), slot);
        return slot;
    }
    // POSITION counts from the start of the box array, not of one box, so callers add the payload
    // or line box position themselves.
    static void put(int buffer, int position, int value) {
        int status = -99;
        PUIARR(box_slot(buffer), position, value, status);
        EXPECT_EQ(status, 0);
    }
};

// Cell (i, j) of a grid: the half-step positions of its cell nodes 1-9.
std::array<std::array<int, 2>, 9> cell_positions(int i, int j) {
    // Corners lie two half steps apart. Cell (2, 3) has I = 2 and J = 4, so its corner 1 is (2,
    // 4), corner 3 is (4, 6) and the centre node is (3, 5). Nodes 5 to 8 follow the corners round,
    // each between corner n and the next.
    const int I = 2 * (i - 1), J = 2 * (j - 1);
    return {{{I, J}, {I, J + 2}, {I + 2, J + 2}, {I + 2, J}, {I, J + 1}, {I + 1, J + 2}, {I + 2, J + 1}, {I + 1, J},
             {I + 1, J + 1}}};
}

TEST_F(CellWalk, EveryCellNumberedAsTheBoxLaysOutItsNodes) {
    struct Case {
        // MIDNOD may ask for fewer nodes than the type provides, as in the cases of type 2 with 1
        // and type 3 with 2.
        int type, rows, cols, midnod;
    };
    // One-cell boxes touch all four box edges; larger ones have cells on no edge.
    const std::vector<Case> cases{{1, 1, 1, 1}, {1, 3, 4, 1}, {2, 1, 1, 2}, {2, 2, 3, 2}, {2, 3, 3, 1},
                                  {3, 1, 1, 3}, {3, 3, 2, 3}, {3, 4, 4, 2}};
    for (const Case& c : cases) {
        const Grid g{c.rows, c.cols, c.type};
        const std::string name = "T " + std::to_string(c.type) + ", " + std::to_string(c.rows) + " x " +
                                 std::to_string(c.cols) + ", MIDNOD " + std::to_string(c.midnod);
        int buffer = 0;
        const int object = grid(g, buffer);
        const std::vector<Cell> cells = walk_all(buffer, c.midnod);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.rows * c.cols)) << name;
        // Four corners, then the four mid-side nodes, then the centre. Just these are compared,
        // since the rest of the array is not part of the result.
        const int nodes = c.midnod == 1 ? 4 : (c.midnod == 2 ? 8 : 9);
        // Runs along with i and j, which fixes the walk order as well: j moves fastest, then i.
        std::size_t k = 0;
        for (int i = 1; i <= c.rows; ++i) {
            for (int j = 1; j <= c.cols; ++j, ++k) {
                const Cell& cell = cells[k];
                const auto at = cell_positions(i, j);
                for (int n = 0; n < nodes; ++n) {
                    const auto [I, J] = at[static_cast<std::size_t>(n)];
                    EXPECT_EQ(cell.node[static_cast<std::size_t>(n)], g.node(I, J))
                        << name << ": cell (" << i << ", " << j << ") node " << n + 1;
                    // Unknown numbers belong to corners, so mid-side and centre nodes have none to
                    // compare.
                    if (n < 4) {
                        EXPECT_EQ(cell.vert[static_cast<std::size_t>(n)], g.vertex(I, J))
                            << name << ": cell (" << i << ", " << j << ") vertex of corner " << n + 1;
                    }
                }
                EXPECT_EQ(cell.kind, 0) << name;
                EXPECT_EQ(cell.end, k + 1 == cells.size() ? 1 : 0) << name << ": cell " << k;
            }
        }
        close(object, buffer);
    }
}

TEST_F(CellWalk, BoxEdgeOfTwoLineBoxes) {
    const Grid g{2, 3, 1};
    int buffer = 0;
    const int object = grid(g, buffer);
    // Edge 1 (i = 1, along j) split at j = 3: the first line box ends there and
    // a second one runs on from it.
    int next = 0, number = 0, payload = 0, kind = 0;
    GBHTPO(buffer, 1, next, number, payload, kind);
    int edge1 = 0;
    // Word 15 of the box payload gives the position of the line box on edge 1; word 16 does the
    // same for edge 2.
    GEIARR(box_slot(buffer), payload + 15, edge1);
    int status = 0;
    // Made before the first line box is altered, because its position is what the first one must
    // then point to.
    const int second = testing_support::put_line_box(buffer, 1, {1, 3}, {1, 4}, g.node(0, 4), g.node(0, 6),
                                                     0, 1, -1, 0, status);
    ASSERT_EQ(status, 0);
    put(buffer, edge1 + 5, 3);                 // end j
    put(buffer, edge1 + 10, g.node(0, 4));     // end node
    put(buffer, edge1 + 16, second);           // the next line box along the edge
    const std::vector<Cell> cells = walk_all(buffer, 1);
    ASSERT_EQ(cells.size(), 6U);
    // The first three cells form row i = 1, with nodes 1 and 2 on the split edge. Cells 1 and 2
    // lie on the first line box; cell 3 needs the second one to get its nodes at j = 3 and j = 4.
    for (int j = 1; j <= 3; ++j) {
        const Cell& cell = cells[static_cast<std::size_t>(j - 1)];
        EXPECT_EQ(cell.node[0], g.node(0, 2 * (j - 1))) << j;
        EXPECT_EQ(cell.node[1], g.node(0, 2 * j)) << j;
    }
    close(object, buffer);
}

TEST_F(CellWalk, TriangularBoxNumbersItsSpokes) {
    int object = NONE(), status = -99;
    NEWTPO(2, 2, 0, NONE(), 0, object, status);
    int buffer = 0;
    OPNTPO(object, buffer, status);
    ASSERT_EQ(status, 0);
    int box = 0, position = 0;
    NWBTPO(buffer, box, position, 1, status);
    ASSERT_EQ(status, 0);
    const int payload = position + 4;
    // The payload begins after the four leading words of the box, and the box has to be told where
    // it is.
    put(buffer, position + 2, payload);
    // Moves past the 17 words about to be filled, payload to payload + 16, before the line box is
    // added.
    PUI4VA(buffer, 20, topology_object_length(), payload + 17);
    // Base from i = 1 to 4 at j = 1, nodes 1 to 7 along it; apex 10; spoke
    // nodes: first 20, running from 21, last 23.
    const int base = testing_support::put_line_box(buffer, box, {1, 1}, {4, 1}, 1, 7, 2, 1, 1, 0, status);
    // Word 7 is the apex, word 8 the first of the running spoke nodes, word 13 the last spoke
    // node, word 14 the base line box and word 15 the first spoke node. The line box must
    // therefore exist before these words are written.
    const std::array<int, 17> words{box, 1, 1, 0, 4, 1, 0, 10, 21, 0, 1, 1, 1, 23, base, 20, 0};
    for (int k = 0; k < 17; ++k) put(buffer, payload + k, words[static_cast<std::size_t>(k)]);

    const std::vector<Cell> cells = walk_all(buffer, 2);
    ASSERT_EQ(cells.size(), 3U);
    // Order in a cell: base node, apex, next base node, then the nodes midway on the first spoke,
    // on the second spoke and on the base. Neighbours share a spoke, so 21 is the fifth node of
    // cell 1 and the fourth of cell 2.
    const std::vector<std::array<int, 6>> expected{{1, 10, 3, 20, 21, 2}, {3, 10, 5, 21, 22, 4}, {5, 10, 7, 22, 23, 6}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(cells[k].kind, 1);
        for (std::size_t n = 0; n < 6; ++n) EXPECT_EQ(cells[k].node[n], expected[k][n]) << "cell " << k << " node " << n + 1;
        EXPECT_EQ(cells[k].vert[1], 0) << "the apex is never an unknown";
    }
    close(object, buffer);
}

TEST_F(CellWalk, SolidWalksEveryBoxOnceALayer) {
    const Grid g{2, 2, 1};
    int buffer = 0;
    const int base = grid(g, buffer);
    // The base is closed before the solid that refers to it is created and opened in the same
    // buffer variable.
    close(base, buffer);
    int solid = NONE(), status = -99;
    // A three-dimensional object over the base with 2 layers, so the four base cells give 4 x 2 =
    // 8 cells.
    NEWTPO(1, 3, 0, base, 2, solid, status);
    ASSERT_EQ(status, 0);
    OPNTPO(solid, buffer, status);
    ASSERT_EQ(status, 0);
    const std::vector<Cell> cells = walk_all(buffer, 1);
    ASSERT_EQ(cells.size(), 8U);
    const int N = 9;  // nodes of a layer: 8 boundary + 1 interior
    const int V = 1;  // one interior vertex a layer
    // The walk finishes a layer before it goes up, so cell k + 4 stands on cell k.
    for (std::size_t k = 0; k < 4; ++k) {
        const Cell& bottom = cells[k];
        const Cell& top = cells[k + 4];
        for (std::size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(bottom.node[n + 4], bottom.node[n] + N) << k;
            EXPECT_EQ(top.node[n], bottom.node[n] + N) << "second layer from the first's top";
            EXPECT_EQ(top.node[n + 4], bottom.node[n] + 2 * N);
        }
        // Cell (2, 2) has the interior corner (2, 2) of the base as corner 1.
        const std::size_t interior = k == 0 ? 2 : (k == 1 ? 3 : (k == 2 ? 1 : 0));
        // The node planes at the bottom and top are known and so is the rim of the middle one,
        // which leaves a single unknown, number 1. It shows as a top corner of the first layer and
        // again as a bottom corner of the second.
        for (std::size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(bottom.vert[n], 0) << "layer 0: the bottom face is known";
            EXPECT_EQ(bottom.vert[n + 4], n == interior ? V : 0) << k;
            EXPECT_EQ(top.vert[n], n == interior ? V : 0) << k;
            EXPECT_EQ(top.vert[n + 4], 0) << "last layer: the top face is known";
        }
        EXPECT_EQ(bottom.end, 0);
    }
    EXPECT_EQ(cells.back().end, 1);
    int stop_buffer = buffer;
    // The object was made with corner nodes alone, so asking for mid-side nodes with MIDNOD 2 is
    // refused.
    expect_stop([&] {
        std::array<int, 8> v{};
        std::array<int, 27> n{};
        int end = 0, kind = 0;
        GNETPO(stop_buffer, 2, v, n, end, kind);
    }, "GNETPO", "MIDNOD PARAMETER INCONSISTENT WITH TPO");
    CLSTPO(solid, buffer, status);
}

TEST_F(CellWalk, IncompleteBoxesStopTheWalk) {
    const Grid g{1, 2, 1};
    int buffer = 0;
    const int object = grid(g, buffer);
    int next = 0, number = 0, payload = 0, kind = 0;
    GBHTPO(buffer, 1, next, number, payload, kind);
    // Position 0 stands for no line box, so the edge has nothing to take its nodes from.
    put(buffer, payload + 16, 0);  // edge 2 without its line box
    Cell c;
    // The stop comes with the first cell and is reported under I2DTPO, not under the GFETPO called
    // here.
    expect_stop([&] { GFETPO(buffer, 1, c.vert, c.node, c.end, c.kind); }, "I2DTPO", "TPO SURFACE BOUNDARY NOT COMPLETE");
    // The stopped walk leaves the object open, so it still has to be closed.
    close(object, buffer);
}

}  // namespace
}  // namespace vantel
