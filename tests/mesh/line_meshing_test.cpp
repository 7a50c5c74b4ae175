// Tests of line meshing: where the nodes of a line fall for each division
// and middle-node kind, node-lines and two-row interface lines, shared point
// nodes, a second meshing of the same line, the numbers of new elements
// after a deletion, and the refusals of a line that cannot be meshed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/definitions/line_divisions.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/modelling_fixture.h"
#include "mesh/lines/line_meshing.h"
#include "mesh/mesh_numbering.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

// Fixture whose helpers build a line, mesh it and read the result back from the model. Calls that
// read nodes and elements by handle run inside in_selection, while lines, points and mesh records
// are reached directly. Mesh elements are found in two steps, from the line to its first mesh
// record and from there to the element array.
class LineMeshing : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        in_selection([] { NDKINI(); });
    }

    // A straight line from A to B of N elements and element TYPE.
    static int straight(int a, int b, int n, int type) {
        std::string name(8, ' ');
        int nchar = 0, made = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, a, b, 0, n, made, f1, f2);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_NE(made, NONE());
        PLINEL(made, type);
        return made;
    }
    // A node-line through POINTS of element TYPE.
    int node_line(const std::vector<int>& points, int type) {
        // POINTS must hold at least one point, since front() and back() are read before any check.
        // The line's ends are taken from the list itself, so its order is the order of the nodes
        // along the line.
        std::string name(8, ' ');
        int nchar = 0, ips = points.front(), ipe = points.back(), made = NONE(), iw1 = 0, status = 0;
        const std::array<int, 4> items{array_of(points), NONE(), NONE(), 0};
        const std::array<float, 12> system{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        const Vec none{};
        CRELIN(name, 8, nchar, ips, ipe, items, 4, static_cast<int>(points.size()), 5, 0, made, iw1, status, none,
               none, system, NONE());
        EXPECT_EQ(status, 0);
        PLINEL(made, type);
        return made;
    }
    // The line's nodes for key 1, row after row, and their rows.
    static std::vector<int> nodes_of(int line, int* rows = nullptr) {
        int array = NONE(), count = 0, r = 0;
        GLINNP(line, 1, array, count, r);
        if (rows != nullptr) *rows = r;
        return values_of(array, count);
    }
    static Vec xyz_of(int node) {
        Vec x{};
        in_selection([&] { GNODXZ(node, x); });
        return x;
    }
    // Gives an empty list for a line without a mesh record, which is how the refusal test sees
    // that nothing was made. Only the first record is read.
    static std::vector<int> elements_of(int line) {
        const int record = first_mesh_record(line);
        return record == NONE() ? std::vector<int>{} : elements_in(record);
    }
    // GMCLIN steps along the line's chain: NONE() as the start asks for the first record, and a
    // record as the start asks for the one after it.
    static int first_mesh_record(int line) {
        int r = NONE();
        GMCLIN(line, NONE(), r);
        return r;
    }
    static std::vector<int> elements_in(int record) {
        int array = NONE(), key = 0, kown = 0, own = NONE(), type = 0, n = 0;
        GMCREC(record, array, key, kown, own, type, n);
        return values_of(array, n);
    }
    static std::vector<int> element_nodes(int element) {
        // Room for six nodes, as many as the interface elements of type 55 have. The element's own
        // count is fetched first and passed to GELBIP, and the unused tail is cut off afterwards
        // so that lists compare equal.
        std::vector<int> nodes(6, NONE());
        int n = 0;
        in_selection([&] {
            GELIDT(element, 209, n);
            GELBIP(element, n, nodes, n);
        });
        nodes.resize(static_cast<std::size_t>(n));
        return nodes;
    }
    // The element's number in the model, which is not the handle that elements_of returns; the
    // numbering test compares these numbers.
    static int number_of(int element) {
        int number = 0;
        in_selection([&] { GELIDT(element, 206, number); });
        return number;
    }
    // Hands the status back unchecked, so that the same helper serves lines that must mesh and
    // lines that must be refused.
    static int mesh(int line) {
        int status = 0;
        ELMLIN(line, 1, status);
        return status;
    }
};

// With F = 2 each element is twice as long as the one before: lengths in the ratio 1 : 2 : 4 sum
// to 7, so a length of 14 gives 2, 4 and 8 and the inner nodes fall at 2 and 6. Code 3 takes the
// ratio of the last element to the first; over the two steps between three elements, F = 4 means a
// ratio of 2 from one to the next, hence the same nodes.
TEST_F(LineMeshing, DivisionsPlaceTheNodesAlongTheLine) {
    struct Case {
        const char* what;
        int code;
        float factor;
        std::vector<float> x;  // the nodes between the end points
    };
    // A line of length 14 in 3 elements.
    const std::vector<Case> cases{
        {"uniform", 0, 0.0f, {14.0f / 3, 28.0f / 3}},
        {"geometric F = 2: L/7, 2L/7, 4L/7", 2, 2.0f, {2, 6}},
        {"geometric F = 1 is uniform", 2, 1.0f, {14.0f / 3, 28.0f / 3}},
        {"last to first F = 4: ratio 2 as above", 3, 4.0f, {2, 6}},
        {"last to first F = 1 is uniform", 3, 1.0f, {14.0f / 3, 28.0f / 3}},
    };
    float y = 0;
    for (const Case& c : cases) {
        // Each case has its own y, so its line has no point in common with the line of an earlier
        // case.
        y += 5;
        const int l = straight(point(0, y, 0), point(14, y, 0), 3, 15);
        PLINMP(l, 3, c.code, c.factor, NONE(), 1);
        ASSERT_EQ(mesh(l), 0) << c.what;
        const std::vector<int> nodes = nodes_of(l);
        // Stops the test on a wrong count, because the checks below index the nodes up to
        // nodes[3].
        ASSERT_EQ(nodes.size(), 4u) << c.what;
        EXPECT_NEAR(xyz_of(nodes[0])[0], 0, 1e-4) << c.what;
        for (std::size_t k = 0; k < c.x.size(); ++k) EXPECT_NEAR(xyz_of(nodes[k + 1])[0], c.x[k], 1e-4) << c.what;
        EXPECT_NEAR(xyz_of(nodes[3])[0], 14, 1e-4) << c.what;
        EXPECT_EQ(elements_of(l).size(), 3u) << c.what;
    }
}

// Each element is 16 / 4 = 4 long, so a middle node normally lies 2 from its element's ends. Kind
// 2 moves the first one to 4 / 4 = 1 from the start, and kind 3 moves the last one to 16 - 1 = 15.
// The other middle nodes stay halfway.
TEST_F(LineMeshing, MiddleNodeKindsPutTheNodeAQuarterOfTheElementFromThePoint) {
    struct Case {
        int kind;
        std::vector<float> x;  // the nine nodes of a line of length 16 in 4 elements
    };
    const std::vector<Case> cases{
        {1, {0, 2, 4, 6, 8, 10, 12, 14, 16}},
        {2, {0, 1, 4, 6, 8, 10, 12, 14, 16}},
        {3, {0, 2, 4, 6, 8, 10, 12, 15, 16}},
    };
    float y = 0;
    for (const Case& c : cases) {
        y += 5;
        const int l = straight(point(0, y, 0), point(16, y, 0), 4, 23);
        // Four elements with middle nodes need 2 * 4 + 1 = 9 places for the nodes and for each
        // coordinate.
        std::vector<int> nodes(9, NONE());
        std::vector<float> x(9), yy(9), z(9);
        const std::array<int, 6> codes{};
        // The status starts at a value other than 0, so a call that never set it would fail the
        // check below.
        int nnew = 0, count = 0, straight_flag = 0, status = -99;
        CRNLMS(l, 0, codes, 1, nnew, 1, nodes, x, yy, z, NONE(), 1, count, straight_flag, c.kind, 0, status);
        ASSERT_EQ(status, 0) << c.kind;
        EXPECT_EQ(count, 9) << c.kind;
        EXPECT_EQ(nnew, 9) << c.kind;
        EXPECT_EQ(straight_flag, 1);
        for (std::size_t k = 0; k < 9; ++k) {
            EXPECT_NEAR(x[k], c.x[k], 1e-4) << "kind " << c.kind << " node " << k + 1;
            // The nodes handed back by the call must be the ones the line itself now refers to, in
            // the same order.
            EXPECT_EQ(nodes[k], nodes_of(l)[k]) << "kind " << c.kind << " node " << k + 1;
        }
    }
}

TEST_F(LineMeshing, NodeLinesAndInterfaceLines) {
    // A node-line of five points with three-node beams: two elements.
    std::vector<int> points;
    for (int k = 0; k < 5; ++k) points.push_back(point(static_cast<float>(k), 0, 0));
    // Three-node elements use two spacings each, so the four spacings between five points make two
    // elements, which share the middle node on_points[2].
    const int nl = node_line(points, 23);
    ASSERT_EQ(mesh(nl), 0);
    const std::vector<int> on_points = nodes_of(nl);
    ASSERT_EQ(on_points.size(), 5u);
    const std::vector<int> beams = elements_of(nl);
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(element_nodes(beams[0]), (std::vector<int>{on_points[0], on_points[1], on_points[2]}));
    EXPECT_EQ(element_nodes(beams[1]), (std::vector<int>{on_points[2], on_points[3], on_points[4]}));

    // An interface line: two coincident rows, six-node elements whose second
    // three nodes are row 2; the end points carry a node per row.
    const int a = point(0, 10, 0), b = point(4, 10, 0);
    // Two elements with middle nodes give 5 nodes a row and 10 in both, so both[k + 5] is the
    // partner of both[k].
    const int il = straight(a, b, 2, 55);
    ASSERT_EQ(mesh(il), 0);
    int rows = 0;
    const std::vector<int> both = nodes_of(il, &rows);
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(both.size(), 10u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NE(both[k], both[k + 5]);
        // Compared exactly, without a tolerance: the rows are distinct nodes at identical
        // coordinates.
        EXPECT_EQ(xyz_of(both[k]), xyz_of(both[k + 5])) << k;
    }
    const std::vector<int> interface = elements_of(il);
    ASSERT_EQ(interface.size(), 2u);
    // The second element starts at the shared node both[2]; its other row is the same three places
    // moved on by 5.
    EXPECT_EQ(element_nodes(interface[1]),
              (std::vector<int>{both[2], both[3], both[4], both[7], both[8], both[9]}));
    int count = 0;
    GNPPNT(a, 1, count);
    EXPECT_EQ(count, 2);
}

TEST_F(LineMeshing, LinesShareTheirPointsNodeAndAreMeshedOnce) {
    const int a = point(0, 0, 0), b = point(10, 0, 0), c = point(10, 10, 0);
    const int l1 = straight(a, b, 4, 15), l2 = straight(b, c, 4, 15);
    ASSERT_EQ(mesh(l1), 0);
    ASSERT_EQ(mesh(l2), 0);
    EXPECT_EQ(nodes_of(l1).back(), nodes_of(l2).front());
    int nodes = 0, ids = 0;
    in_selection([&] { NUMNOD(nodes, ids); });
    // Two lines of 5 nodes each, less the one they share at point b.
    EXPECT_EQ(nodes, 9);
    // Marked just before the second meshing, so that only its own messages are searched. Meshing
    // again is reported but is no failure: the status stays 0.
    const std::size_t from = mark();
    ASSERT_EQ(mesh(l1), 0);
    EXPECT_TRUE(said_since(from, " exist"));
    int again = 0;
    in_selection([&] { NUMNOD(again, ids); });
    EXPECT_EQ(again, 9);
    int second = NONE();
    GMCLIN(l1, first_mesh_record(l1), second);
    EXPECT_EQ(second, NONE()) << "no second mesh-chain record";
    // Owners: the end nodes belong to the points, the others to the line.
    const std::vector<int> on_l1 = nodes_of(l1);
    // The owner's kind comes with its handle: 120 goes with a point and 130 with a line.
    int kind = 0, owner = NONE();
    in_selection([&] { GNODW2(on_l1[0], kind, owner); });
    EXPECT_EQ(kind, 120);
    EXPECT_EQ(owner, a);
    in_selection([&] { GNODW2(on_l1[1], kind, owner); });
    EXPECT_EQ(kind, 130);
    EXPECT_EQ(owner, l1);
}

TEST_F(LineMeshing, ALineMeshedAfterADeletionTakesTheNextFreeNumbers) {
    const int a = point(0, 0, 0), b = point(10, 0, 0), c = point(10, 10, 0);
    const int l1 = straight(a, b, 4, 15), l2 = straight(b, c, 4, 15);
    ASSERT_EQ(mesh(l1), 0);
    std::vector<int> numbers;
    for (const int e : elements_of(l1)) numbers.push_back(number_of(e));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    // One element of the neighbour goes: the count is 3 and number 4 is in use.
    const int second = elements_of(l1)[1];
    in_selection([&] {
        int status = 0;
        DELEL(second, status);
        // A failed ASSERT here leaves only the lambda, not the test around it.
        ASSERT_EQ(status, 0);
    });
    ASSERT_EQ(mesh(l2), 0);
    numbers.clear();
    for (const int e : elements_of(l2)) numbers.push_back(number_of(e));
    // Elements 1, 3 and 4 are left. Numbering on from the count of 3 would give 4 a second time,
    // so the new numbers follow the highest in use, and the gap at 2 is not filled.
    EXPECT_EQ(numbers, (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(LineMeshing, RefusedLinesFailWithTheirMessage) {
    struct Case {
        const char* what;
        int type;
        int elements;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no element type of a line", 24, 2, " ILLEGAL ELEMENT TYPE ON LINE"},
        {"a division of no elements", 15, 0, " LINE HAS NO ELEMENTS IN ITS DIVISION"},
    };
    float y = 0;
    for (const Case& c : cases) {
        y += 5;
        const int l = straight(point(0, y, 0), point(5, y, 0), 2, c.type);
        // Overrides the two elements the line was made with; only the second case really changes
        // the number, to 0.
        PLINMP(l, c.elements, 0, 0.0f, NONE(), 0);
        const std::size_t from = mark();
        EXPECT_NE(mesh(l), 0) << c.what;
        EXPECT_TRUE(said_since(from, c.message)) << c.what;
        EXPECT_TRUE(said_since(from, " failed")) << c.what;
        EXPECT_TRUE(elements_of(l).empty()) << c.what;
    }
    // A node-line of an even number of points cannot carry middle nodes.
    std::vector<int> points;
    for (int k = 0; k < 4; ++k) points.push_back(point(static_cast<float>(k), 50, 0));
    // Elements with middle nodes need 2n + 1 nodes, such as 3 or 5; four points fit no n.
    const int nl = node_line(points, 23);
    const std::size_t from = mark();
    EXPECT_NE(mesh(nl), 0);
    EXPECT_TRUE(said_since(from, "ILLEGAL NUMBER OF NODES ON NODE-LINE FOR"));
    // A line without element type is passed over without a word.
    const int bare = straight(point(0, 60, 0), point(5, 60, 0), 2, 0);
    const std::size_t quiet = mark();
    EXPECT_EQ(mesh(bare), 0);
    // An unchanged mark shows that no message was written, although the status is 0 as for a
    // meshed line.
    EXPECT_EQ(mark(), quiet);
}

}  // namespace
}  // namespace vantel
