// Tests of the node keys and element numbers every mesher takes: numbers in
// use are skipped, other refusals end the creation, and the element-number
// limit is never passed to the element store.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "mesh/mesh_numbering.h"
#include "modeldb/elements.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/record_files.h"
#include "properties/transfer/boundary_transfer.h"

namespace vantel {
namespace {

class MeshNumbering : public testing_support::NodesFixture {
protected:
    void SetUp() override {
        NodesFixture::SetUp();
        new_nodes_model(50, true);
    }
    static int number_of(int node) {
        for (int k = 1; k < 100; ++k) {
            int n = NONE();
            GIPNOD(k, n);
            if (n == node) return k;
        }
        return 0;
    }
    int element(int number, int a, int b) {
        const std::array<int, 2> nodes{a, b};
        int e = NONE(), status = -99;
        NEWELB(15, number, 1, nodes, 2, e, status);
        EXPECT_EQ(status, 0) << number;
        return e;
    }
};

TEST_F(MeshNumbering, NodeKeysSkipNumbersInUseAndRunOnOverTheRun) {
    make_node(1, 0, 0, 0);
    make_node(3, 5, 0, 0);
    NDKINI();  // two nodes: the run starts at 3, which is in use
    const std::array<float, 3> xyz{1, 1, 1};
    int node = NONE(), status = -99;
    create_mesh_node(xyz, node, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(number_of(node), 4);
    const std::array<float, 3> xyz2{2, 2, 2};
    create_mesh_node(xyz2, node, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(number_of(node), 5);
}

TEST_F(MeshNumbering, ANodeRefusedForAnotherReasonEndsTheCreation) {
    NDKINI();
    // Too far from the search tree's reference point to be filed under the
    // tolerance: NEWNOD refuses, and no further key can help.
    const std::array<float, 3> far{3.0e37f, 0, 0};
    int node = 0, status = 0;
    create_mesh_node(far, node, status);
    EXPECT_EQ(status, kNodeOutOfReach);
    EXPECT_EQ(node, NONE());
    std::array<int, 3> key{};
    NDKNXT(key);
    EXPECT_EQ(key, (std::array<int, 3>{0, 0, 2})) << "one key taken, not a loop";
}

TEST_F(MeshNumbering, ElementNumbersInUseAreSkipped) {
    const int a = make_node(1, 0, 0, 0);
    const int b = make_node(2, 1, 0, 0);
    element(1, a, b);
    element(2, a, b);
    element(4, a, b);
    struct Case {
        int first;
        int got;
    };
    for (const Case& c : std::vector<Case>{{3, 3}, {1, 5}, {7, 7}}) {
        int number = c.first, e = NONE(), status = -99;
        const std::array<int, 2> nodes{a, b};
        create_mesh_element(15, number, nodes, 2, e, status);
        ASSERT_EQ(status, 0) << c.first;
        EXPECT_EQ(number, c.got) << c.first;
        int stored = 0;
        GELIDT(e, 206, stored);
        EXPECT_EQ(stored, c.got) << c.first;
    }
}

TEST_F(MeshNumbering, TheElementNumberLimitIsNeverPassedOn) {
    const int a = make_node(1, 0, 0, 0);
    const int b = make_node(2, 1, 0, 0);
    element(1999999, a, b);  // the last number below the limit 2,000,000
    int before = 0;
    NUMELM(before);
    int number = 1999999, e = 0, status = 0;
    const std::array<int, 2> nodes{a, b};
    create_mesh_element(15, number, nodes, 2, e, status);
    EXPECT_EQ(status, kElementNumberLimit);
    EXPECT_EQ(e, NONE());
    int after = 0;
    NUMELM(after);
    EXPECT_EQ(after, before);
    int named = 0;
    for (const std::string& record : log()) named += record.find("LIMIT  2000000 REACHED") != std::string::npos;
    EXPECT_EQ(named, 1);
}

// The nodes the boundary pass may pass by: those made in the run holding the
// record made with them, with codes the pass (BNDNOD with the codes 0) leaves
// as they are, in the order made; none at all once the mesh holds other nodes
// than the run's start and those it made.
TEST_F(MeshNumbering, BoundaryRecordsAsMadeAreThoseThePassLeaves) {
    struct Case {
        const char* what;
        std::array<int, 6> codes;
        bool changed;  // by a mesher after it was made
    };
    const std::vector<Case> cases{
        {"solid", {0, 0, 0, -1, -1, -1}, false},
        {"shell", {0, 0, 0, 0, 0, 0}, false},
        {"second plane (the pass fills its second code)", {0, -1, 0, -1, -1, -1}, false},
        {"a dependent code the pass keeps", {3, 0, 0, -1, -1, -1}, false},
        {"a code 5, which the pass replaces", {0, 0, 0, 0, 5, -1}, false},
        {"solid, changed after", {0, 0, 0, -1, -1, -1}, true},
    };
    make_node(1, 9, 9, 9);
    NDKINI();
    std::vector<int> nodes, records;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::array<float, 3> xyz{static_cast<float>(k), 0, 0};
        int node = NONE(), status = -99;
        create_mesh_node(xyz, node, status);
        ASSERT_EQ(status, 0) << cases[k].what;
        add_node_boundary(node, cases[k].codes, status);
        ASSERT_EQ(status, 0) << cases[k].what;
        if (cases[k].changed) boundary_record_changed(node);
        nodes.push_back(node);
    }
    int count = 0, identifications = 0;
    NUMNOD(count, identifications);
    const std::vector<int> as_made = boundary_records_as_made(count);
    EXPECT_TRUE(boundary_records_as_made(count).empty()) << "the notes are taken once";
    std::vector<int> left;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        int record = NONE(), number = 0, reference = NONE();
        GNODIP(nodes[k], 1, 2, record);
        std::array<int, 6> before{}, after{};
        GBNDDT(record, number, before, reference);
        BNDNOD(nodes[k], NONE(), std::array<int, 6>{});
        GBNDDT(record, number, after, reference);
        if (after == before && !cases[k].changed) left.push_back(nodes[k]);
        EXPECT_EQ(before, cases[k].codes) << cases[k].what;
    }
    EXPECT_EQ(as_made, left);
    EXPECT_EQ(as_made.size(), 3U);

    // A node deleted, or made other than by create_mesh_node, in the run.
    for (const bool deleted : {true, false}) {
        NDKINI();
        int node = NONE(), status = -99;
        create_mesh_node(std::array<float, 3>{0, 5, 0}, node, status);
        add_node_boundary(node, cases[0].codes, status);
        ASSERT_EQ(status, 0);
        if (deleted) DELNOD(nodes[0], status);
        else make_node(99, 0, 7, 0);
        ASSERT_EQ(status, 0);
        NUMNOD(count, identifications);
        EXPECT_TRUE(boundary_records_as_made(count).empty()) << (deleted ? "deleted" : "made otherwise");
    }
}

}  // namespace
}  // namespace vantel
