// Tests of the boundary records foretold while a meshing run makes its nodes:
// each node made holds the pointer the end-of-mesh pass's record gets, reads
// as having no record until then, and every way the forecast is given up
// leaves the nodes' words as they are without it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modeldb/record_forecasts.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/one_at_a_time.h"

namespace vantel {
namespace {

using testing_support::NodesFixture;

constexpr int kBoundaryType = 50;
const std::array<int, 6> kZeros{};

class BoundaryForecast : public NodesFixture {
protected:
    void TearDown() override {
        boundary_forecast().close();
        node_owner_forecast().close();
        set_one_at_a_time(-1);
        NodesFixture::TearDown();
    }

    // COUNT nodes numbered from FIRST in a row, made with the forecast open.
    std::vector<int> make_row(int first, int count) {
        std::vector<int> nodes;
        for (int k = 0; k < count; ++k)
            nodes.push_back(make_node(first + k, static_cast<float>(first + k), 1.0f, 0.0f));
        return nodes;
    }

    static int record_of(int node) {
        int record = -99;
        GNODIP(node, 1, 2, record);
        return record;
    }

    static int new_record() {
        int record = NONE(), status = -99;
        NEWBND(0, kZeros, NONE(), record, status);
        EXPECT_EQ(status, 0);
        return record;
    }
};

// The pointers foretold are those NEWBND hands out in node order, also where
// the boundary records run over page ends, after records made before.
TEST_F(BoundaryForecast, ForetoldPointersAreTheRecordsMadeInNodeOrder) {
    new_nodes_model(50, true);
    new_record();
    const int before = make_node(1, 0.0f, 0.0f, 0.0f);
    boundary_forecast().open();
    const std::vector<int> nodes = make_row(2, 3000);
    EXPECT_EQ(record_of(before), NONE());
    for (const int node : nodes) ASSERT_EQ(record_of(node), NONE()) << node;

    ForecastRun taken = boundary_forecast().take(false);
    ASSERT_EQ(taken.count, 3000);
    for (std::size_t k = 0; k < nodes.size(); ++k, taken.next()) {
        ASSERT_EQ(taken.holder, nodes[k]) << k;
        // The word now reads as stored: the pointer of the record made next.
        const int foretold = record_of(nodes[k]);
        ASSERT_EQ(foretold, taken.record) << k;
        ASSERT_EQ(new_record(), foretold) << k;
    }
    // Nothing more is foretold in the run, and nothing is settled at the close.
    EXPECT_EQ(record_of(make_node(9000, 0.0f, 9.0f, 0.0f)), NONE());
    boundary_forecast().close();
    EXPECT_NE(record_of(nodes.back()), NONE());
}

// Every way the forecast is given up, or never made, leaves the words of the
// nodes as they are without it.
TEST_F(BoundaryForecast, GivenUpForecastLeavesTheWordsOfTheOneAtATimePath) {
    struct Case {
        std::string name;
        std::function<void()> before;                       // ahead of the opening
        std::function<void()> opened;                       // right after it
        std::function<void(std::vector<int>&)> meanwhile;  // after the nodes are made
        int held;         // nodes take() still gives
        int written = 0;  // node (by position) whose word the case wrote, -1 none
    };
    const auto none = [] {};
    const auto kept = [](std::vector<int>&) {};
    const std::vector<Case> cases = {
        {"closed without the pass", none, none, [](std::vector<int>&) { boundary_forecast().close(); }, 0, -1},
        {"a node deleted", none, none,
         [](std::vector<int>& nodes) {
             int status = -99;
             DELNOD(nodes[10], status);
             ASSERT_EQ(status, 0);
             nodes.erase(nodes.begin() + 10);
         },
         0, -1},
        {"a transformation word written", none, none, [](std::vector<int>& nodes) { PNODIP(nodes[7], 1, 3, 55); }, 0, -1},
        {"the last node given its record at once", none, none,
         [](std::vector<int>& nodes) {
             const int record = new_record();
             PNODIP(nodes.back(), 1, 2, record);
         },
         39, 39},
        {"a deleted boundary block to reuse",
         [] { DELDAT(kBoundaryType, new_record()); }, none, kept, 0, -1},
        {"one at a time", [] { set_one_at_a_time(1); }, none, kept, 0, -1},
        {"nodes made in another database", none,
         [] {
             int status = -99;
             CURAUX(1, status);
             ASSERT_EQ(status, 0);
             NTRBLD(status);
             ASSERT_EQ(status, 0);
         },
         kept, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        new_nodes_model(50, true);
        new_record();
        c.before();
        boundary_forecast().open();
        c.opened();
        std::vector<int> nodes = make_row(1, 40);
        c.meanwhile(nodes);
        const ForecastRun taken = boundary_forecast().take(false);
        EXPECT_EQ(taken.count, c.held);
        if (taken.count > 0) {
            EXPECT_EQ(taken.holder, nodes.front());
        }
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const int word = record_of(nodes[k]);
            if (static_cast<int>(k) == c.written) EXPECT_NE(word, NONE()) << k;
            else if (static_cast<int>(k) < c.held) EXPECT_NE(word, NONE()) << k;  // the pass's to make
            else EXPECT_EQ(word, NONE()) << k;
        }
        boundary_forecast().close();
        set_one_at_a_time(-1);
        close_file();
    }
}

// The owner words: the nodes made while values are asked for hold them, read
// as not written until the pass takes them, are found among the run by their
// pointers (over page ends), and a run of other values goes back when the
// next run starts.
TEST_F(BoundaryForecast, OwnerWordsOfTheNodesMadeAreForetold) {
    new_nodes_model(50, true);
    RecordForecast& owners = node_owner_forecast();
    owners.open();
    const auto owner_of = [](int node) {
        int kind = -99, owner = -99;
        GNODW2(node, kind, owner);
        return std::array<int, 2>{kind, owner};
    };
    const std::array<int, 2> unwritten{0, NONE()};
    owners.accept_values(140, 7);
    const std::vector<int> other = make_row(1, 5);
    owners.accept_values(140, 8);
    const std::vector<int> nodes = make_row(10, 3000);
    owners.accept(false);
    const int after = make_node(9000, 0.0f, 9.0f, 0.0f);
    for (const int node : nodes) ASSERT_EQ(owner_of(node), unwritten);

    ForecastRun run = owners.take(true);
    ASSERT_EQ(run.count, 3000);
    EXPECT_EQ(run.index_of(after), -1);
    EXPECT_EQ(run.index_of(nodes.front() + 1), -1);
    EXPECT_EQ(run.index_of(other.back()), -1);
    for (std::size_t k = 0; k < nodes.size(); ++k) ASSERT_EQ(run.index_of(nodes[k]), static_cast<int>(k));
    // The run of other values went back as the second started.
    for (const int node : other) EXPECT_EQ(owner_of(node), unwritten);
    for (const int node : nodes) ASSERT_EQ(owner_of(node), (std::array<int, 2>{140, 8}));
    owners.put_back(nodes[17]);
    EXPECT_EQ(owner_of(nodes[17]), unwritten);
    EXPECT_EQ(owner_of(after), unwritten);
    owners.close();
}

// Blocks are placed one after the other from the high-water mark, the first
// after the bookkeeping instance, and a block that would cross a page's end
// starts the next page.
TEST(ForecastBlocks, BlocksFollowTheHighWaterMarkAndNeverCrossAPageEnd) {
    struct Case {
        int size, hw, expected;
    };
    const Case cases[] = {
        {10, 0, 6},                 // the first block of a new space
        {10, 100, 101},
        {10, 16374, 16375},         // ends on the page's last word
        {10, 16375, 16385},         // would cross: the next page's first word
        {10, 16384, 16385},         // the page is full
        {1, 16383, 16384},
        {16384, 0, 16385},          // a page-sized block after the bookkeeping instance
        {16384, 16384, 16385},
        {3, 32767, 32769},
        {7, 5 * 16384 - 3, 5 * 16384 + 1},
    };
    for (const Case& c : cases) {
        const ForecastBlocks blocks{.size = c.size};
        EXPECT_EQ(blocks.after(c.hw), c.expected) << c.size << " " << c.hw;
        if (c.hw >= c.size) {
            EXPECT_EQ(blocks.next(c.hw - c.size + 1), c.expected) << c.size << " " << c.hw;
        }
    }
}

}  // namespace
}  // namespace vantel
