// Tests of the boundary-list surgery of the cut-off topologies: splitting an
// entry (node numbers with and without mid-side nodes, the last entry, the
// corner count, illegal splits), stepping along a ring, and the numbering
// shared by the two entries of a new edge when a ring is divided along it.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/commands/modelling_fixture.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/surfaces/boundary_list.h"
#include "mesh/surfaces/edge_tables.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

class EdgeTables : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_boundary_lists();
        reset_topology_objects();
    }
    void TearDown() override {
        reset_boundary_lists();
        reset_topology_objects();
        ModellingFixture::TearDown();
    }
    static int tbl(int record, int k) { return word(boundary_list_type(), record, k); }
    static void put(int record, int k, int v) { set_word(boundary_list_type(), record, k, v); }
    // A head whose list 2 holds one side of each count in NEL (codes CODES);
    // ENTRIES the list-2 entries.
    static int ring(const std::vector<int>& nel, const std::vector<int>& codes, int order, std::vector<int>& entries) {
        int head = NONE(), status = 0;
        NEWTBL(head, order, status);
        EXPECT_EQ(status, 0);
        entries.clear();
        for (std::size_t k = 0; k < nel.size(); ++k) {
            int e1 = NONE(), e2 = NONE();
            EXTTBL(head, 1000 + static_cast<int>(k), 130, 1, 0.0f, nel[k], codes[k], e1, e2, status);
            EXPECT_EQ(status, 0);
            entries.push_back(e2);
        }
        return head;
    }
    // The element counts of list 2 of HEAD in ring order, checking the back links.
    static std::vector<int> counts(int head) {
        std::vector<int> out;
        const int first = tbl(head, 6);
        int e = first;
        do {
            out.push_back(tbl(e, 22));
            EXPECT_EQ(tbl(tbl(e, 25), 24), e);
            e = tbl(e, 25);
        } while (e != first && out.size() < 50);
        EXPECT_EQ(tbl(tbl(head, 7), 25), first) << "the last entry closes the ring";
        return out;
    }
};

TEST_F(EdgeTables, SplitNumbersTheNewEntryFromTheSplitEntry) {
    struct Case {
        const char* what;
        int order, k, code;
        int kept_first, start, first, corners_added;
    };
    const std::vector<Case> cases{
        {"linear after 2", 0, 2, -1, 20, 21, 22, 0},
        {"mid-side nodes after 2", 1, 2, 1, 20, 23, 24, 1},
        {"linear after 4 leaves one element", 0, 4, -1, 20, 23, 0, 0},
        {"linear after 1", 0, 1, -1, 0, 20, 21, 0},
        {"mid-side nodes after 1 keeps the inner node", 1, 1, -1, 20, 21, 22, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> e;
        const int head = ring({5, 3}, {1, 1}, c.order, e);
        put(e[0], 16, 10);
        put(e[0], 18, 20);
        put(e[0], 19, 30);
        const int corners = tbl(head, 8);
        int made = NONE(), status = -9;
        SPLTBL(head, e[0], c.k, c.code, made, status);
        ASSERT_EQ(status, 0) << c.what;
        EXPECT_EQ(tbl(e[0], 22), c.k) << c.what;
        EXPECT_EQ(tbl(e[0], 18), c.kept_first) << c.what;
        EXPECT_EQ(tbl(made, 22), 5 - c.k) << c.what;
        EXPECT_EQ(tbl(made, 16), c.start) << c.what;
        EXPECT_EQ(tbl(made, 18), c.first) << c.what;
        EXPECT_EQ(tbl(made, 23), c.code) << c.what;
        EXPECT_EQ(tbl(made, 13), 1000) << c.what;
        EXPECT_EQ(tbl(head, 8), corners + c.corners_added) << c.what;
        EXPECT_EQ(counts(head), (std::vector<int>{c.k, 5 - c.k, 3})) << c.what;
    }
}

TEST_F(EdgeTables, SplitOfTheLastEntryMakesTheNewEntryLast) {
    std::vector<int> e;
    const int head = ring({2, 4}, {1, 1}, 0, e);
    int made = NONE(), status = 0;
    SPETBL(head, e[1], 3, -1, made, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(tbl(head, 7), made);
    EXPECT_EQ(tbl(made, 26), made) << "an edge entry is its own partner";
    EXPECT_EQ(counts(head), (std::vector<int>{2, 3, 1}));
}

TEST_F(EdgeTables, SplitOutsideTheEntryOrWithASpecialCodeStops) {
    std::vector<int> e;
    const int head = ring({5, 3}, {1, 1}, 0, e);
    int made = NONE(), status = 0;
    for (const int k : {0, 5}) {
        const std::size_t at = mark();
        EXPECT_THROW(SPLTBL(head, e[0], k, 1, made, status), RunStop) << k;
        EXPECT_TRUE(said_since(at, "NUMBER OF ELEMENTS NOT MATCHING")) << k;
        EXPECT_THROW(SPETBL(head, e[0], k, 1, made, status), RunStop) << k;
    }
    const std::size_t at = mark();
    EXPECT_THROW(SPLTBL(head, e[0], 2, -9, made, status), RunStop);
    EXPECT_TRUE(said_since(at, "ILLEGAL CORNER TYPE"));
}

TEST_F(EdgeTables, StepsAlongTheRingSplitOnlyInsideAnEntry) {
    std::vector<int> e;
    const int head = ring({3, 4, 2}, {1, 1, 1}, 0, e);
    int got = NONE(), status = 0;
    STPTBL(head, e[1], 1, 0, 4, got, status);
    EXPECT_EQ(got, e[2]) << "forward by the entry's own count: the next entry";
    STPTBL(head, e[1], 0, 0, 3, got, status);
    EXPECT_EQ(got, e[0]) << "backward by the previous entry's count";
    STPTBL(head, e[1], 1, 0, 5, got, status);
    EXPECT_EQ(tbl(got, 22), 1);
    EXPECT_EQ(tbl(got, 23), -1);
    EXPECT_EQ(counts(head), (std::vector<int>{3, 4, 1, 1}));
    STPTBL(head, e[0], 0, 0, 1, got, status);
    EXPECT_EQ(counts(head), (std::vector<int>{3, 4, 1, 1}));
    EXPECT_EQ(got, tbl(head, 7)) << "the last entry, one element, starts 1 before the first";
}

TEST_F(EdgeTables, BothSidesOfANewEdgeShareItsNumbers) {
    // A ring of 6 + 6 + 4 linear elements; an edge of 4 elements cuts off 2
    // before and 3 after the start of the second entry, with the node
    // counter at 50 and the vertex counter at 20.
    std::vector<int> e;
    const int head = ring({6, 6, 4}, {1, 1, 1}, 0, e);
    set_topology_counters(50, 20, 1);
    int e1 = NONE(), e2 = NONE(), head2 = NONE(), status = 0;
    cut_along_edge(head, e[1], 2, 3, 4, 1, 1, -1, 1, e1, e2, head2, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(tbl(e1, 26), e2);
    EXPECT_EQ(tbl(e2, 26), e1);
    EXPECT_EQ(tbl(e1, 18), 51);
    EXPECT_EQ(tbl(e1, 19), 21);
    EXPECT_EQ(tbl(e2, 18), 53);
    EXPECT_EQ(tbl(e2, 19), 23);
    EXPECT_EQ(tbl(e1, 20), 1);
    EXPECT_EQ(tbl(e2, 20), -1);
    EXPECT_EQ(tbl(head, 0), 53);
    EXPECT_EQ(tbl(head, 1), 23);
    int nodes = 0, vertices = 0, type = 0;
    topology_counters(nodes, vertices, type);
    EXPECT_EQ(nodes, 53);
    EXPECT_EQ(vertices, 23);

    // The rest keeps 4 + 3 + 4 and the edge; the piece 2 + 3 and the edge.
    EXPECT_EQ(counts(head), (std::vector<int>{3, 4, 4, 4}));
    EXPECT_EQ(tbl(head, 11), head2);
    EXPECT_EQ(counts(head2), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(tbl(head, 9), 15);
    EXPECT_EQ(tbl(head2, 9), 9);
    // The piece's start corner and the edge's ends.
    const int x1 = tbl(head2, 6);
    EXPECT_EQ(tbl(x1, 23), 1);
    EXPECT_EQ(tbl(e1, 23), -1);
    EXPECT_EQ(tbl(e1, 16), tbl(x1, 16));
    EXPECT_EQ(tbl(e2, 16), tbl(tbl(e1, 25), 16));
}

}  // namespace
}  // namespace vantel
