// Tests of node and element production: nodes shared by neighbouring cells,
// element types and templates (split cells and their diagonal, two node
// layers, face-centre nodes of type 100), boundary records of new nodes,
// meshing without elements, and the edge-node position rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/mesh_coordinates.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "mesh/grid_box.h"
#include "mesh/mesh_numbering.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/production/mesh_equations.h"
#include "mesh/production/node_element_production.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::Grid;
using testing_support::GridPoint;
using Point = std::array<float, 3>;

// An element as read back from the model: nodes holds the node records in the element's own order,
// cut to the number stored, so its size is checked as well as its contents.
struct Element {
    int type = 0;
    std::vector<int> nodes;
};

// The results of one MSHPRD call. The lists start as NONE() and the status as -99, so an output
// the call leaves alone differs from a successful one. The counts are needed to read the lists
// with values_of.
struct Production {
    int nodes = 0, elements = 0, twins = 0;
    int element_list = NONE(), node_list = NONE();
    int status = -99;
};

// Each test builds a topology object, closes it, runs produce on it and reads the model back.
// Equations, production state, coordinates and node keys live outside the fixture, so SetUp resets
// them, and starts the key run with NDKINI before a node is made. Reads of the model go through
// in_selection.
class NodeElementProduction : public testing_support::GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        SETDEF();
        reset_topology_objects();
        reset_mesh_equations();
        reset_node_element_production();
        reset_mesh_coordinates();
        in_selection([] { NDKINI(); });
    }
    void TearDown() override {
        reset_node_element_production();
        reset_mesh_equations();
        GeometryMeshFixture::TearDown();
    }
    // A closed grid object of unit cells in z = 0 with its interior solved.
    int grid(const Grid& g) {
        int buffer = 0, status = -99;
        const int object = testing_support::make_grid_box(
            g, [](int I, int J) { return GridPoint{0.5f * float(I), 0.5f * float(J), 0.0f}; }, buffer, status);
        EXPECT_EQ(status, 0);
        // A grid one cell wide has no interior corner: 1 x 2 gives 0 x 1 = 0 unknowns, so there is
        // nothing to solve. For 2 x 3 there are two, and their solved positions stay in the
        // equation store for MSHPRD to use.
        if ((g.rows - 1) * (g.cols - 1) > 0) {
            EQUGEN(buffer, 3, 1, 0.0f, 0.0f);
            EQUSOL(1, 1.0e-6f);
        }
        // The object is closed here because produce hands MSHPRD the object, not the buffer.
        CLSTPO(object, buffer, status);
        EXPECT_EQ(status, 0);
        return object;
    }
    static Production produce(int object, int type, int make_elements = 1, int kind = 0) {
        Production p;
        MSHPRD(object, type, 1, make_elements, kind, p.nodes, p.elements, p.twins, p.element_list, p.node_list, NONE(),
               p.status);
        return p;
    }
    static std::vector<Element> elements_of(const Production& p) {
        std::vector<Element> out;
        // The list is copied out first; each element then gets its own visit to the model. 27 is
        // the largest node count an element can have here, and n tells how many were filled in.
        for (const int e : values_of(p.element_list, p.elements)) {
            Element el;
            in_selection([&] {
                int n = 0;
                GELIDT(e, 207, el.type);
                std::array<int, 27> nodes{};
                GELBIP(e, 27, nodes, n);
                el.nodes.assign(nodes.begin(), nodes.begin() + n);
            });
            out.push_back(el);
        }
        return out;
    }
    static Point where(int node) {
        Point p{};
        in_selection([&] { GNODXZ(node, p); });
        return p;
    }
    static int node_count() {
        int n = 0, m = 0;
        in_selection([&] { NUMNOD(n, m); });
        return n;
    }
};

// A cell fills and clears only the positions 1 to cell_nodes of each of its
// layers: every template's entries, for each diagonal a split cell may take
// (solids take the first), must lie among them and inside the 30-entry
// template, and the corner, edge and face nodes it places among the cell's.
TEST(CellTemplates, EveryTemplateReadsOnlyItsCellsNodes) {
    const std::vector<int> solids{20, 21, 30, 32, 100};
    const std::vector<int> types{3,  6,  8,  9,  41, 42, 43, 44, 24, 25, 26, 27, 28, 29,
                                 34, 35, 59, 60, 61, 20, 21, 30, 32, 100, 56, 57, 58};
    for (const int type : types) {
        const std::vector<CellTemplate> templates = cell_templates(type);
        EXPECT_FALSE(templates.empty()) << type;
        const bool solid = std::find(solids.begin(), solids.end(), type) != solids.end();
        for (const CellTemplate& t : templates) {
            const std::string at = "type " + std::to_string(type) + " kind " + std::to_string(t.cell_kind);
            EXPECT_LE(t.corners + t.edges + t.faces, t.cell_nodes) << at;
            EXPECT_LE(t.cell_nodes, 27) << at;
            EXPECT_LE(t.per_element * t.layers, 27) << at;
            EXPECT_TRUE(t.layers == 1 || t.layers == 2) << at;
            EXPECT_TRUE(t.reversed.empty() || t.reversed.size() == t.entries.size()) << at;
            // Solids take the first diagonal even when their cell is split, so the second set of
            // entries is tried for the other split types alone.
            const int diagonals = t.split && !solid ? 2 : 1;
            for (const std::vector<int>* entries : {&t.entries, &t.reversed}) {
                if (entries->empty()) continue;
                for (int diagonal = 1; diagonal <= diagonals; ++diagonal) {
                    // Each diagonal owns two elements' worth of entries. For three-node triangles
                    // the first diagonal reads entries 1 to 6 and the second starts at offset (2 x
                    // 2 - 2) x 3 = 6, reading entries 7 to 12.
                    const int first = t.split ? (2 * diagonal - 2) * t.per_element : 0;
                    const int read = t.elements * t.per_element * t.layers;
                    // This has to be an ASSERT: the loop below indexes the vector up to first +
                    // read, and going on after a failure would read past its end.
                    ASSERT_LE(first + read, static_cast<int>(entries->size())) << at;
                    ASSERT_LE(first + read, 30) << at;
                    for (int k = first; k < first + read; ++k) {
                        const int e = (*entries)[static_cast<std::size_t>(k)];
                        // Entries count from 1, and those of the second layer follow the first:
                        // with 4 cell nodes and 2 layers they run from 1 to 8. A 0 would mean a
                        // position that was never filled.
                        EXPECT_TRUE(e >= 1 && e <= t.cell_nodes * t.layers) << at << " entry " << k + 1 << ": " << e;
                    }
                }
            }
        }
    }
}

TEST_F(NodeElementProduction, NeighbouringCellsShareTheirNodes) {
    const Grid g{2, 3, 1};
    const int object = grid(g);
    const Production p = produce(object, 24);
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.nodes, 12) << "3 x 4 corners, each made once";
    EXPECT_EQ(node_count(), 12);
    EXPECT_EQ(p.elements, 6);
    EXPECT_EQ(p.twins, 0);
    const std::vector<int> table = values_of(p.node_list, 12);
    // The table is indexed by topology node number less one. A set of 12 shows that no two
    // topology nodes were given the same node record.
    EXPECT_EQ(std::set<int>(table.begin(), table.end()).size(), 12U) << "one node record a topology node";
    const std::vector<Element> els = elements_of(p);
    // Cells (1, 1) and (1, 2) share their edge 2-3 / 1-4: nodes (I, J) = (0, 2) and (2, 2).
    ASSERT_EQ(els.size(), 6U);
    EXPECT_EQ(els[0].type, 24);
    // Both elements list the shared edge, but in opposite directions: it is the second and third
    // node of the first and the first and fourth of the second. Equal records here mean the nodes
    // were reused, not made twice at one place.
    EXPECT_EQ(els[0].nodes[1], els[1].nodes[0]);
    EXPECT_EQ(els[0].nodes[2], els[1].nodes[3]);
    // Positions: interior corner (I, J) = (2, 2) at (1, 1).
    EXPECT_EQ(where(table[static_cast<std::size_t>(g.node(2, 2) - 1)]), (Point{1, 1, 0}));
    // Shell nodes carry no boundary record.
    int record = 0;
    in_selection([&] { GNODIP(table[0], 0, 2, record); });
    EXPECT_EQ(record, NONE());
}

TEST_F(NodeElementProduction, TriangleCellsOfAQuadrilateralTypeGetItsTwin) {
    // One rectangular cell, nodes 1 (1, 1), 2 (2, 1), 3 (2, 2), 4 (1, 2), and
    // below its edge j = 1 a triangular box of one cell with apex node 5.
    int object = NONE(), status = -99, buffer = 0;
    // The object is put together by hand because make_grid_box makes rectangular cells. The
    // rectangle's box and its four sides come first, then the triangular box on side j = 1, and
    // last the cell count and the positions.
    NEWTPO(1, 2, 4, NONE(), 0, object, status);
    OPNTPO(object, buffer, status);
    set_topology_counters(5, 0, 1);
    int box = 0;
    NWSTPO(buffer, box, 1, 1, 0, 2, 2, 0, 0, 5, 1, 1, 1, status);
    ASSERT_EQ(status, 0);
    // Positions count within the object's integer array, whose slot is read from word 16 on every
    // write.
    const auto put = [&](int position, int value) {
        int slot = 0;
        GEI4VA(buffer, 16, topology_object_length(), slot);
        PUIARR(slot, position, value, status);
    };
    using testing_support::put_line_box;
    const int e3 = put_line_box(buffer, 1, {1, 1}, {2, 1}, 1, 2, 0, 1, 1, 0, status);
    const int e4 = put_line_box(buffer, 1, {1, 2}, {2, 2}, 4, 3, 0, -1, 1, 0, status);
    const int e1 = put_line_box(buffer, 1, {1, 1}, {1, 2}, 1, 4, 0, 1, -1, 0, status);
    const int e2 = put_line_box(buffer, 1, {2, 1}, {2, 2}, 2, 3, 0, 1, 1, 0, status);
    // The four sides are linked into the rectangle's box at positions 18 to 21, in the order j =
    // 1, j = 2, i = 1, i = 2; for k = 13 the position is 5 + 13 = 18.
    for (const auto& [k, lb] : std::vector<std::pair<int, int>>{{13, e3}, {14, e4}, {15, e1}, {16, e2}}) put(5 + k, lb);
    int triangle = 0, position = 0;
    NWBTPO(buffer, triangle, position, 1, status);
    ASSERT_EQ(status, 0);
    // The triangle's own data go to the free position kept in word 20. That word is moved on by 17
    // before the next line box is put, so the place stays reserved for the words written below.
    int free = 0;
    GEI4VA(buffer, 20, topology_object_length(), free);
    put(position + 2, free);
    PUI4VA(buffer, 20, topology_object_length(), free + 17);
    const int base = put_line_box(buffer, triangle, {1, 1}, {2, 1}, 1, 2, 0, 1, 1, 0, status);
    // The base runs from (1, 1) to (2, 1) and the apex is node 5. The line box made just above is
    // linked in as the last word but one, so it has to exist before this list is built.
    const std::array<int, 16> words{triangle, 1, 1, 0, 2, 1, 0, 5, 0, 0, 1, 1, 1, 0, base, 0};
    for (int k = 0; k < 16; ++k) put(free + k, words[static_cast<std::size_t>(k)]);
    PUI4VA(buffer, 3, topology_object_length(), 2);  // two cells
    // IBCTPO makes room for the positions of 5 nodes and so comes before the PBCTPO calls that
    // fill them.
    IBCTPO(buffer, 3, 5, status);
    const std::array<Point, 5> at{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, -1, 0}}};
    for (int k = 0; k < 5; ++k) PBCTPO(buffer, k + 1, at[static_cast<std::size_t>(k)], status);
    CLSTPO(object, buffer, status);
    ASSERT_EQ(status, 0);

    const Production p = produce(object, 24);
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.twins, 1);
    EXPECT_EQ(p.nodes, 5);
    const std::vector<Element> els = elements_of(p);
    ASSERT_EQ(els.size(), 2U);
    EXPECT_EQ(els[0].type, 24);
    EXPECT_EQ(els[1].type, 25) << "the triangle twin of type 24";
    const std::vector<int> table = values_of(p.node_list, 5);
    // Nodes 1, 5, 2 go round the triangle the same way as 1, 2, 3, 4 go round the rectangle: with
    // the apex below the base both are counter-clockwise. The shared edge is therefore passed from
    // 1 to 2 in one element and from 2 to 1 in the other.
    EXPECT_EQ(els[1].nodes, (std::vector<int>{table[0], table[4], table[1]}));
    EXPECT_EQ(where(table[4]), (Point{0.5f, -1, 0}));
}

TEST_F(NodeElementProduction, NodesOfPlaneElementsGetTheirBoundaryRecord) {
    const int object = grid(Grid{1, 1, 1});
    const Production p = produce(object, 9);
    ASSERT_EQ(p.status, 0);
    const std::vector<Element> els = elements_of(p);
    ASSERT_EQ(els.size(), 1U);
    EXPECT_EQ(els[0].type, 9);
    // The table follows the ring of boundary nodes, which runs the other way round than the cell
    // corners: corners 1, 2, 3, 4 are ring nodes 1, 4, 3, 2. Corners 3 4 1 2 are thus table
    // entries 3, 2, 1, 4.
    const std::vector<int> table = values_of(p.node_list, 4);
    // Type 9 lists the cell from corner 3: 3 4 1 2.
    EXPECT_EQ(els[0].nodes, (std::vector<int>{table[2], table[1], table[0], table[3]}));
    int record = NONE(), number = -1, dependency = 0;
    std::array<int, 6> codes{};
    in_selection([&] {
        GNODIP(table[0], 0, 2, record);
        GBNDDT(record, number, codes, dependency);
    });
    EXPECT_EQ(number, 0);
    // The first three codes are 0 and the last three -1, unlike the shell nodes of type 24, which
    // have no record at all.
    EXPECT_EQ(codes, (std::array<int, 6>{0, 0, 0, -1, -1, -1}));
}

TEST_F(NodeElementProduction, SplitCellsTakeTheChosenDiagonal) {
    struct Case {
        int setting;
        std::vector<std::array<int, 3>> corners;  // cell corners of the two triangles
    };
    // Setting 1 cuts the cell from corner 1 to corner 3, and setting 2 from corner 2 to corner 4.
    // Setting 3 gives the cut 1-3 here, in a unit square whose two diagonals are equally long.
    for (const Case& c : {Case{1, {{1, 2, 3}, {1, 3, 4}}}, Case{2, {{1, 2, 4}, {2, 3, 4}}},
                          Case{3, {{1, 2, 3}, {1, 3, 4}}}}) {
        PUTI(167, c.setting);
        const int object = grid(Grid{1, 1, 1});
        const Production p = produce(object, 3);
        ASSERT_EQ(p.status, 0) << c.setting;
        const std::vector<int> table = values_of(p.node_list, 4);
        // Cell corners 1-4 are the ring nodes 1, 4, 3, 2.
        const std::array<int, 4> corner{table[0], table[3], table[2], table[1]};
        const std::vector<Element> els = elements_of(p);
        ASSERT_EQ(els.size(), 2U) << c.setting;
        for (std::size_t e = 0; e < 2; ++e) {
            std::vector<int> expected;
            for (const int k : c.corners[e]) expected.push_back(corner[static_cast<std::size_t>(k - 1)]);
            EXPECT_EQ(els[e].nodes, expected) << "setting 167 = " << c.setting << ", element " << e;
            EXPECT_EQ(els[e].type, 3);
        }
    }
}

TEST_F(NodeElementProduction, WithoutElementsOnlyNodesAreMade) {
    // The value 7 is none of the three that the diagonal test uses. With no elements asked for it
    // must not stop the production, and the 3 x 3 corner nodes are still made.
    PUTI(167, 7);
    const int object = grid(Grid{2, 2, 1});
    const Production p = produce(object, 3, 0);
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.nodes, 9);
    EXPECT_EQ(p.elements, 0);
    EXPECT_EQ(p.element_list, NONE());
    int n = -1;
    in_selection([&] { NUMELM(n); });
    EXPECT_EQ(n, 0);
}

TEST_F(NodeElementProduction, EightNodeCellsMakeEdgeNodesAtTheMiddle) {
    const Grid g{1, 2, 2};
    const int object = grid(g);
    const Production p = produce(object, 28);
    ASSERT_EQ(p.status, 0);
    // The 7 edge nodes are 2 x 2 along the two long sides and 3 across, the middle one belonging
    // to both cells. Making it twice would give 14 nodes.
    EXPECT_EQ(p.nodes, 13) << "2 x 3 corners and 7 edge nodes, shared edge made once";
    const std::vector<Element> els = elements_of(p);
    ASSERT_EQ(els.size(), 2U);
    // Type 28 lists 1 5 2 6 3 7 4 8: its second node is on the edge 1-2.
    EXPECT_EQ(where(els[1].nodes[1]), (Point{0, 1.5f, 0}));
    // In the order 1 5 2 6 3 7 4 8 the fourth place is the edge 2-3 of the first cell and the
    // eighth the edge 4-1 of the second, which are the same edge.
    EXPECT_EQ(els[0].nodes[3], els[1].nodes[7]) << "the edge node between the cells is shared";
}

TEST_F(NodeElementProduction, TwoLayerElementsRepeatTheirNodesInTheSecondLayer) {
    Grid g{1, 1, 1};
    g.layers = 2;
    const int object = grid(g);
    const Production p = produce(object, 56);
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.nodes, 8);
    const std::vector<Element> els = elements_of(p);
    ASSERT_EQ(els.size(), 1U);
    ASSERT_EQ(els[0].nodes.size(), 8U);
    // Node k of the first layer pairs with node k + 4 of the second. The two lie at the same point
    // but must be separate records, so merging nodes by position would break this element.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NE(els[0].nodes[k], els[0].nodes[k + 4]);
        EXPECT_EQ(where(els[0].nodes[k]), where(els[0].nodes[k + 4])) << k;
    }
}

TEST_F(NodeElementProduction, EdgeNodePositions) {
    struct Case {
        int flag_a, flag_b;
        float expected;
    };
    // From 0 to 4 an unflagged edge has its node at the middle, 2. One flagged end draws it to a
    // quarter of the length from that end, 1 or 3, and with both ends flagged it is back at 2. The
    // second coordinate is twice the first.
    for (const Case& c : {Case{0, 0, 2.0f}, Case{1, 0, 1.0f}, Case{0, 1, 3.0f}, Case{1, 1, 2.0f}}) {
        Point r{};
        MSDNOD(Point{0, 0, 0}, c.flag_a, Point{4, 8, 0}, c.flag_b, r);
        EXPECT_FLOAT_EQ(r[0], c.expected) << c.flag_a << c.flag_b;
        EXPECT_FLOAT_EQ(r[1], 2.0f * c.expected) << c.flag_a << c.flag_b;
    }
}

TEST_F(NodeElementProduction, FaceNodesOfType100AddTheirBits) {
    struct Case {
        std::vector<int> present;  // element positions 21-26 whose nodes exist
        int type;
        int count;
    };
    // Position k adds 2 to the power k - 21 to the type: 21 adds 1, 23 adds 4 and 26 adds 32, so
    // {23, 26} gives 136. The count is the 20 corner and edge nodes, the face nodes present and
    // the centre.
    for (const Case& c : {Case{{}, 100, 21}, Case{{21}, 101, 22}, Case{{23, 26}, 100 + 4 + 32, 23}}) {
        std::array<int, 27> nodes{}, present{};
        for (int k = 0; k < 27; ++k) {
            nodes[static_cast<std::size_t>(k)] = 1000 + k + 1;
            present[static_cast<std::size_t>(k)] = k < 20 || k == 26 ? 1 : 0;
        }
        for (const int k : c.present) present[static_cast<std::size_t>(k - 1)] = 1;
        int count = 27, type = 0;
        CPRELB(100, type, nodes, present, count);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(count, c.count);
        std::vector<int> tail(nodes.begin() + 20, nodes.begin() + count);
        std::vector<int> expected;
        for (const int k : c.present) expected.push_back(1000 + k);
        expected.push_back(1027);
        // The node list is closed up in place: the face nodes that exist follow position 20
        // without gaps, in rising order, and the centre, position 27, comes after them. For {23,
        // 26} the tail is 1023, 1026, 1027.
        EXPECT_EQ(tail, expected);
    }
    int type = 0, count = 26;
    std::array<int, 27> nodes{}, present{};
    CPRELB(20, type, nodes, present, count);
    EXPECT_EQ(type, 20);
    EXPECT_EQ(count, 26) << "other types are stored as they are";
    // Type 100 needs all 27 positions to be offered, even those marked as absent; a count of 26
    // stops the run, while type 20 above takes the same count.
    expect_stop([&] { CPRELB(100, type, nodes, present, count); }, "CPRELB", "");
}

// A one-cell solid of topology element type 4 over a base of type 3, its 27
// nodes at the corners, edges, faces and centre of the unit cube.
class SolidProduction : public NodeElementProduction {
protected:
    // RIGHT_HANDED: corners 1, 2 and 4 of the cell at (0,0,0), (1,0,0),
    // (0,1,0), corner 5 above corner 1; otherwise x and y exchanged.
    int cube(int& buffer, bool right_handed) {
        // The solid refers to the base object, so the base is made first. The solid is returned
        // open: the caller may still add nodes through the buffer and must close it before calling
        // produce.
        const int base = grid(Grid{1, 1, 3});
        int solid = NONE(), status = -99;
        NEWTPO(4, 3, 0, base, 1, solid, status);
        EXPECT_EQ(status, 0);
        OPNTPO(solid, buffer, status);
        IBCTPO(buffer, 3, 0, status);
        EXPECT_EQ(status, 0);
        // Base nodes: the ring 1-8 from (0, 0) along J = 0, the centre 9.
        const std::array<std::array<float, 2>, 9> base_xy{
            {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}, {0.5f, 0.5f}}};
        for (int layer = 0; layer < 3; ++layer) {
            for (int k = 0; k < 9; ++k) {
                const auto& xy = base_xy[static_cast<std::size_t>(k)];
                // Cell corner 2 is ring node 7, base point (0, 1), and corner 4 is ring node 3,
                // base point (1, 0). Exchanging the coordinates puts corner 2 at (1, 0, 0), which
                // makes the cell right-handed; left as they are, the corners form its mirror
                // image.
                const Point xyz{right_handed ? xy[1] : xy[0], right_handed ? xy[0] : xy[1], 0.5f * float(layer)};
                // Nodes are numbered layer by layer, nine to each: layer 1 with ring node 8 (k =
                // 7) is 1 x 9 + 7 + 1 = 17.
                PBCTPO(buffer, layer * 9 + k + 1, xyz, status);
            }
        }
        return solid;
    }
};

TEST_F(SolidProduction, Type100TakesTheFaceNodesThatExist) {
    struct Case {
        bool face_node;
        int type;
        int count;
    };
    for (const Case& c : {Case{false, 100, 21}, Case{true, 101, 22}}) {
        int buffer = 0, status = -99;
        const int solid = cube(buffer, true);
        if (c.face_node) {
            // Cell node 23, the centre of the side face through the corners 1
            // and 2: topology node 8 + 9 = 17, at (0.5, 0, 0.5).
            int node = NONE();
            // The node is made in the model first and then entered in the open object, so
            // production finds topology node 17 already present. A face centre without a node is
            // left out of the element.
            in_selection([&] { create_mesh_node(Point{0.5f, 0, 0.5f}, node, status); });
            PNOTPO(buffer, 17, node, status);
        }
        CLSTPO(solid, buffer, status);
        const Production p = produce(solid, 100);
        ASSERT_EQ(p.status, 0);
        const std::vector<Element> els = elements_of(p);
        ASSERT_EQ(els.size(), 1U);
        EXPECT_EQ(els[0].type, c.type);
        EXPECT_EQ(els[0].nodes.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(where(els[0].nodes.back()), (Point{0.5f, 0.5f, 0.5f})) << "the centre node last";
        // Without the face node there are 8 corners, 12 edge nodes and the centre, 21 in all. The
        // node made beforehand counts too, although production did not make it.
        EXPECT_EQ(p.nodes, c.face_node ? 22 : 21) << "the compacted node list: the nodes of the cell";
    }
}

TEST_F(SolidProduction, LeftHandedCellGetsTheReversedTemplate) {
    int buffer = 0, status = -99;
    const int solid = cube(buffer, false);
    CLSTPO(solid, buffer, status);
    // Corners 1, 2 and 4 of the cell at (0,0,0), (0,1,0), (1,0,0), with
    // corner 5 above corner 1: a left-handed set.
    const Production p = produce(solid, 21);
    ASSERT_EQ(p.status, 0);
    const std::vector<Element> els = elements_of(p);
    ASSERT_EQ(els.size(), 1U);
    ASSERT_EQ(els[0].nodes.size(), 8U);
    // The second place takes cell corner 4, at (1, 0, 0), and the fourth takes corner 2, at (0, 1,
    // 0). The element's nodes 1, 2, 4 and 5 then form a right-handed set again; the unreversed
    // order would have the two exchanged.
    EXPECT_EQ(where(els[0].nodes[1]), (Point{1, 0, 0})) << "reversed: 1 4 3 2 5 8 7 6";
    EXPECT_EQ(where(els[0].nodes[3]), (Point{0, 1, 0}));
    EXPECT_EQ(where(els[0].nodes[4]), (Point{0, 0, 1}));
}

}  // namespace
}  // namespace vantel
