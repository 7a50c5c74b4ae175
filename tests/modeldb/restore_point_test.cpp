// Tests of the restore point: a model brought back to it is the model as it
// was, record for record, however much was made, moved and deleted since
// and however many of its pages reached the file meanwhile.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "modeldb/nodes.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "modeldb/restore_point.h"

namespace vantel {
namespace {

class RestorePoint : public testing_support::NodesFixture {
protected:
    static constexpr int kKept = 300;
    static std::array<float, 3> place(int number) {
        return {static_cast<float>(number % 17), static_cast<float>(number / 17), static_cast<float>(number % 5) * 0.5f};
    }
    void make_nodes(int first, int last) {
        for (int n = first; n <= last; ++n) {
            const std::array<float, 3> p = place(n);
            make_node(n, p[0], p[1], p[2]);
        }
    }
    // The nodes 1..kKept are there at their places and no other node is.
    void expect_kept_nodes() {
        int n = 0, highest = 0;
        NUMNOD(n, highest);
        EXPECT_EQ(n, kKept);
        EXPECT_EQ(highest, kKept);
        for (int number = 1; number <= kKept; ++number) {
            int node = NONE();
            GIPNOD(number, node);
            ASSERT_NE(node, NONE()) << number;
            std::array<float, 3> xyz{};
            GNODXZ(node, xyz);
            EXPECT_EQ(xyz, place(number)) << number;
            const std::array<float, 3> p = place(number);
            EXPECT_EQ(find_node(p[0], p[1], p[2]), node) << number;
        }
    }
    // Many nodes made, some of the kept ones moved and deleted, through a pool
    // of 50 pages: pages leave the pool for the file and the file grows.
    void change_much() {
        make_nodes(kKept + 1, 40000);
        for (int number = 1; number <= kKept; number += 3) {
            int node = NONE(), status = 0;
            GIPNOD(number, node);
            if (number % 2 == 0) {
                DELNOD(node, status);
            } else {
                const std::array<float, 3> far{1000.0f, static_cast<float>(number), 0.0f};
                PNODXZ(node, far, status);
            }
            ASSERT_EQ(status, 0) << number;
        }
    }
};

TEST_F(RestorePoint, TheModelGoesBackRecordForRecordAndWorksOn) {
    new_nodes_model(50, true);
    make_nodes(1, kKept);
    ASSERT_TRUE(take_restore_point());
    // Taken, the point has the model on the file: its records as they are.
    const auto length = model_size();
    const int records = static_cast<int>(length / filsys::kPageBytes);
    std::vector<std::vector<std::int32_t>> pages;
    for (int record = 1; record <= records; ++record) pages.push_back(file_page(record));
    change_much();
    EXPECT_GT(model_size(), length);
    ASSERT_TRUE(return_to_restore_point());
    EXPECT_FALSE(return_to_restore_point()) << "the point is let go";
    EXPECT_EQ(model_size(), length);
    for (int record = 1; record <= records; ++record) {
        EXPECT_EQ(file_page(record), pages[static_cast<std::size_t>(record - 1)]) << "record " << record;
    }
    expect_kept_nodes();

    // The model works on from there and is saved and read again as such.
    make_nodes(kKept + 1, kKept + 10);
    int node = NONE(), status = 0;
    GIPNOD(kKept + 10, node);
    DELNOD(node, status);
    ASSERT_EQ(status, 0);
    save_and_reopen(true);
    int n = 0, highest = 0;
    NUMNOD(n, highest);
    EXPECT_EQ(n, kKept + 9);
    const std::array<float, 3> p = place(kKept + 9);
    EXPECT_NE(find_node(p[0], p[1], p[2]), NONE());
}

TEST_F(RestorePoint, ALetGoPointKeepsTheChanges) {
    new_nodes_model(50, true);
    make_nodes(1, kKept);
    ASSERT_TRUE(take_restore_point());
    make_nodes(kKept + 1, kKept + 500);
    drop_restore_point();
    EXPECT_FALSE(return_to_restore_point());
    int n = 0, highest = 0;
    NUMNOD(n, highest);
    EXPECT_EQ(n, kKept + 500);
}

// An inner point gone back to leaves the outer one whole: going back to the
// outer one then undoes what came before the inner one too.
TEST_F(RestorePoint, InnerPointsNest) {
    new_nodes_model(50, true);
    make_nodes(1, kKept);
    const auto length = model_size();
    ASSERT_TRUE(take_restore_point());
    make_nodes(40001, 41000);
    ASSERT_TRUE(take_restore_point());
    change_much();
    ASSERT_TRUE(return_to_restore_point());
    int n = 0, highest = 0;
    NUMNOD(n, highest);
    EXPECT_EQ(n, kKept + 1000);
    ASSERT_TRUE(return_to_restore_point());
    EXPECT_FALSE(return_to_restore_point());
    EXPECT_EQ(model_size(), length);
    expect_kept_nodes();
}

// A caller stopped part-way leaves buffers fixed: the point is gone back to
// only when the caller says it was stopped.
TEST_F(RestorePoint, FixedBuffersKeepTheModelUnlessTheirHolderWasStopped) {
    new_nodes_model(50, true);
    make_nodes(1, kKept);
    int made = kKept;
    for (const bool stopped : {false, true}) {
        ASSERT_TRUE(take_restore_point());
        make_nodes(made + 1, made + 100);
        filsys::FileSystem& s = filsys::state();
        int fixed = 0;
        for (int b = 1; b <= s.pages && fixed == 0; ++b) {
            if (filsys::entry(b).record > 0 && b != s.current_buffer) fixed = b;
        }
        ASSERT_NE(fixed, 0);
        filsys::entry(fixed).fixes += 1;
        EXPECT_EQ(return_to_restore_point(stopped), stopped);
        if (!stopped) filsys::entry(fixed).fixes -= 1;
        if (!stopped) made += 100;
        int n = 0, highest = 0;
        NUMNOD(n, highest);
        EXPECT_EQ(n, made) << (stopped ? "stopped" : "not stopped");
    }
    EXPECT_FALSE(return_to_restore_point());
}

}  // namespace
}  // namespace vantel
