// Tests of the superelement tree: the first superelement of a new model,
// moving and copying prototypes under a parent, deletion with the moves back
// to the top level, heights, walks, tags and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "modeldb/model_database.h"
#include "modeldb/model_database_fixture.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/superelement_tree.h"

namespace vantel {
namespace {

using testing_support::ModelDatabaseFixture;

class SuperelementTree : public ModelDatabaseFixture {
protected:
    // A new model as the program frame opens it, with superelement 1 at the top level.
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
        EXPECT_EQ(make(0, 1), 1);
    }

    static int make(int parent, int type) {
        int instance = 0;
        int status = -99;
        NEWASU(parent, type, instance, status);
        EXPECT_EQ(status, 0);
        return instance;
    }
    static int node(int type, int instance) {
        int p = 0;
        int status = -99;
        GIPASU(type, instance, p, status);
        EXPECT_EQ(status, 0);
        return p;
    }
    static int data(int p, int lidata) {
        int v = -99;
        int status = -99;
        GASUDT(p, lidata, v, status);
        return v;
    }
    static int parent(int p) {
        int q = 0;
        int status = -99;
        PARASU(p, q, status);
        return q;
    }
    static std::pair<int, int> id(int p) { return {data(p, 204), data(p, 205)}; }
    static int position(int p) { return data(p, 311); }
    static int height(int p) { return data(p, 312); }

    // (type, instance) of every node in preorder from the root.
    static std::vector<std::pair<int, int>> preorder() {
        std::vector<std::pair<int, int>> seen;
        int status = 0;
        for (int p = node(0, 1); p != NONE(); PREASU(p, p, status)) seen.push_back(id(p));
        return seen;
    }

    // Top level 1, 3, 4, 5, 6; then 5 moved under 3 and 7 moved under 5.
    void build_five_under_three() {
        for (int type : {3, 4, 5, 6, 7}) make(0, type);
        EXPECT_EQ(make(3, 5), 1);
        EXPECT_EQ(make(5, 7), 1);
    }
};

TEST_F(SuperelementTree, NewModelHoldsTypeOneUnderTheRoot) {
    const int root = node(0, 1);
    const int first = node(1, 1);
    ASSERT_NE(first, NONE());
    EXPECT_EQ(height(root), 2);
    EXPECT_EQ(position(first), 1);
    EXPECT_EQ(height(first), 1);
    EXPECT_EQ(parent(first), root);
    EXPECT_EQ(parent(root), NONE());
    EXPECT_EQ(node(1, 2), NONE());
    // The tree lives in the root directory; auxiliary 1 is current again.
    EXPECT_TRUE(declared(10));
}

TEST_F(SuperelementTree, UnderAParentATopLevelPrototypeMovesThere) {
    for (int type : {3, 4, 5, 6}) make(0, type);
    const int five = node(5, 1);
    EXPECT_EQ(position(node(6, 1)), 5);

    EXPECT_EQ(make(3, 5), 1);
    EXPECT_EQ(node(5, 1), five);
    EXPECT_EQ(parent(five), node(3, 1));
    EXPECT_EQ(position(five), 1);
    EXPECT_EQ(position(node(6, 1)), 4);
    EXPECT_EQ(position(node(4, 1)), 3);
    EXPECT_EQ(height(node(3, 1)), 2);
    EXPECT_EQ(height(node(0, 1)), 3);
    EXPECT_EQ(preorder(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {3, 1}, {5, 1}, {4, 1}, {6, 1}}));
}

TEST_F(SuperelementTree, APrototypeIncludedElsewhereIsCopiedWithFreshInstances) {
    build_five_under_three();
    int status = -99;
    PASUDT(node(5, 1), 313, 42, status);
    PASUTG(node(5, 1), 2, 8, status);

    EXPECT_EQ(make(4, 5), 2);
    const int copy = node(5, 2);
    ASSERT_NE(copy, NONE());
    EXPECT_NE(copy, node(5, 1));
    EXPECT_EQ(parent(copy), node(4, 1));
    EXPECT_EQ(position(copy), 1);
    EXPECT_EQ(data(copy, 313), 42);
    EXPECT_EQ(data(copy, 314), 0);
    EXPECT_EQ(parent(node(7, 2)), copy);
    EXPECT_EQ(height(copy), 2);
    EXPECT_EQ(height(node(4, 1)), 3);
    EXPECT_EQ(height(node(0, 1)), 4);
    EXPECT_EQ(preorder(), (std::vector<std::pair<int, int>>{
                              {0, 1}, {1, 1}, {3, 1}, {5, 1}, {7, 1}, {4, 1}, {5, 2}, {7, 2}, {6, 1}}));

    // A second copy under a new top-level parent takes the next instances.
    make(0, 8);
    EXPECT_EQ(make(8, 5), 3);
    EXPECT_NE(node(7, 3), NONE());
}

TEST_F(SuperelementTree, WalksSkipOrEnterTheSubtree) {
    build_five_under_three();
    int next = 0;
    int status = -99;
    SPRASU(node(3, 1), next, status);
    EXPECT_EQ(next, node(4, 1));
    SPRASU(node(7, 1), next, status);
    EXPECT_EQ(next, node(4, 1));
    PREASU(node(3, 1), next, status);
    EXPECT_EQ(next, node(5, 1));
    SPRASU(node(6, 1), next, status);
    EXPECT_EQ(next, NONE());
    GASUIP(node(5, 1), 301, next, status);
    EXPECT_EQ(next, node(3, 1));
    GASUIP(node(3, 1), 302, next, status);
    EXPECT_EQ(next, node(5, 1));
    GASUIP(node(3, 1), 303, next, status);
    EXPECT_EQ(next, node(4, 1));
}

TEST_F(SuperelementTree, DeletingAnIncludedPrototypeMovesItBack) {
    build_five_under_three();
    int moved = -1;
    int status = -99;
    DELASU(5, 1, moved, status);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(parent(node(5, 1)), node(0, 1));
    EXPECT_EQ(position(node(5, 1)), 5);
    EXPECT_EQ(parent(node(7, 1)), node(5, 1));
    EXPECT_EQ(height(node(3, 1)), 1);
    EXPECT_EQ(height(node(0, 1)), 3);
}

TEST_F(SuperelementTree, DeletingATopLevelPrototypeReleasesPrototypesAndDropsCopies) {
    build_five_under_three();
    make(4, 5);  // copies (5, 2) with (7, 2) under 4
    make(0, 9);
    EXPECT_EQ(make(3, 9), 1);  // 3 now holds 5 and 9
    make(0, 10);
    EXPECT_EQ(make(10, 5), 3);  // copy (5, 3) with (7, 3)
    int moved = -1;
    int status = -99;

    DELASU(5, 2, moved, status);  // a copy goes with its subtree
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(node(5, 2), NONE());
    EXPECT_EQ(node(7, 2), NONE());
    EXPECT_EQ(height(node(4, 1)), 1);

    DELASU(3, 1, moved, status);  // its prototype children go back to the top level
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(node(3, 1), NONE());
    EXPECT_EQ(preorder(), (std::vector<std::pair<int, int>>{
                              {0, 1}, {1, 1}, {4, 1}, {6, 1}, {10, 1}, {5, 3}, {7, 3}, {5, 1}, {7, 1}, {9, 1}}));
    for (int type : {4, 6, 10, 5, 9}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(parent(node(type, 1)), node(0, 1));
    }
    std::vector<int> positions;
    for (int type : {1, 4, 6, 10, 5, 9}) positions.push_back(position(node(type, 1)));
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(height(node(0, 1)), 4);
}

TEST_F(SuperelementTree, TagsAreDigitsOfTheTagWord) {
    const int p = node(1, 1);
    int status = -99;
    PASUDT(p, 314, 1234, status);
    PASUTG(p, 3, 7, status);
    EXPECT_EQ(data(p, 314), 1734);
    int tag = -1;
    GASUTG(p, 3, tag, status);
    EXPECT_EQ(tag, 7);
    GASUTG(p, 4, tag, status);
    EXPECT_EQ(tag, 1);
    PASUTG(p, 1, 0, status);
    EXPECT_EQ(data(p, 314), 1730);
}

// Each refusal in a model of its own: the stop runs the emergency save.
struct Refusal {
    const char* routine;
    const char* text;
    std::function<void(int p)> call;  // P: the node of type 1
};

class SuperelementTreeRefusal : public SuperelementTree, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SuperelementTreeRefusal, StopsNamingTheRoutine) {
    build_five_under_three();
    const Refusal& r = GetParam();
    expect_stop([&] { r.call(node(1, 1)); }, r.routine, "");
    EXPECT_TRUE(log_contains(r.text));
}

int instance = 0;
int status = 0;
int value = 0;

INSTANTIATE_TEST_SUITE_P(
    Cases, SuperelementTreeRefusal,
    ::testing::Values(
        Refusal{"NEWASU", "SUPER ELEMENT ALREADY EXISTS", [](int) { NEWASU(0, 5, instance, status); }},
        Refusal{"NEWASU", "SUPER ELEMENT DONOT EXIST", [](int) { NEWASU(2, 5, instance, status); }},
        Refusal{"NEWASU", "ISUTP =       11 , ISUIN =        1", [](int) { NEWASU(3, 11, instance, status); }},
        // A parent inside the prototype's own subtree would make the tree cyclic.
        Refusal{"NEWASU", "ILLEGAL INPUT", [](int) { NEWASU(7, 5, instance, status); }},
        Refusal{"NEWASU", "ILLEGAL INPUT", [](int) { NEWASU(5, 5, instance, status); }},
        Refusal{"DELASU", "ILLEGAL TO DELETE ROOT OF ASU TREE", [](int) { DELASU(0, 1, value, status); }},
        Refusal{"DELASU", "SUPER ELEMENT DONOT EXIST", [](int) { DELASU(5, 4, value, status); }},
        Refusal{"GASUDT", "ILLEGAL VALUE OF LIDATA", [](int p) { GASUDT(p, 300, value, status); }},
        Refusal{"PASUDT", "ILLEGAL VALUE OF LIDATA", [](int p) { PASUDT(p, 311, 1, status); }},
        Refusal{"GASUIP", "ILLEGAL VALUE OF LIP", [](int p) { GASUIP(p, 304, value, status); }},
        Refusal{"PASUTG", "ILLEGAL VALUE OF ITAGNO", [](int p) { PASUTG(p, 5, 1, status); }},
        Refusal{"PASUTG", "ILLEGAL VALUE OF ITAGA", [](int p) { PASUTG(p, 1, 10, status); }},
        Refusal{"GASUTG", "ILLEGAL VALUE OF ITAGNO", [](int p) { GASUTG(p, 0, value, status); }}));

TEST_F(SuperelementTree, AParentIncludedTwiceIsRefused) {
    build_five_under_three();
    make(4, 5);  // (5, 2) and (7, 2): type 7 is now included twice
    int instance = 0;
    int status = 0;
    make(0, 12);
    expect_stop([&] { NEWASU(7, 12, instance, status); }, "NEWASU", "INCLUDED MORE THAN ONCE PLACE");
}

// A copy that runs out of room in the model file: the nodes made so far are
// deleted and the parent's link and the tree are exactly as they were.
TEST_F(SuperelementTree, ACopyThatCannotBeMadeLeavesTheParentAsItWas) {
    build_five_under_three();
    // Fill the root directory page: descriptors first, then slots of pages.
    pg::make_root_current("TEST");
    int status = 0;
    int type = 5000;
    for (status = 0; status == 0; ++type) NEWTYP(type, 1, 1, 0, 0, 0, 0, 0, status);
    status = 0;
    for (int t = 5000; t < type - 1 && status == 0; ++t) static_cast<void>(NEWDAT(t, 1, status));
    ASSERT_EQ(status, -12);
    pg::restore_current_directory("TEST");
    // Top-level superelements until the tree's pages are full too; then one
    // node's room is given back, so the copy's first node fits and its second does not.
    int spare = 100;
    for (status = 0; status == 0; ++spare) {
        int instance = 0;
        NEWASU(0, spare, instance, status);
    }
    ASSERT_EQ(status, -12);
    int moved = -1;
    DELASU(spare - 2, 1, moved, status);
    ASSERT_EQ(status, 0);

    const int four = node(4, 1);
    const int nodes_before = [] {
        int n = 0;
        pg::make_root_current("TEST");
        ANTDAT(pg::type::kSuperelement, n);
        pg::restore_current_directory("TEST");
        return n;
    }();
    const std::vector<std::pair<int, int>> before = preorder();
    int instance = -99;
    NEWASU(4, 5, instance, status);
    EXPECT_EQ(status, -12);
    int child = 0;
    GASUIP(four, 302, child, status);
    EXPECT_EQ(child, NONE());
    EXPECT_EQ(height(four), 1);
    EXPECT_EQ(preorder(), before);
    EXPECT_EQ(node(5, 2), NONE());
    EXPECT_EQ(node(7, 2), NONE());
    int nodes_after = 0;
    pg::make_root_current("TEST");
    ANTDAT(pg::type::kSuperelement, nodes_after);
    pg::restore_current_directory("TEST");
    EXPECT_EQ(nodes_after, nodes_before);
}

TEST_F(SuperelementTree, TheTreeSurvivesAReopen) {
    build_five_under_three();
    make(4, 5);
    const auto before = preorder();
    close_file();
    ASSERT_EQ(reopen(), 0);
    EXPECT_EQ(preorder(), before);
    EXPECT_EQ(height(node(0, 1)), 4);
}

}  // namespace
}  // namespace vantel
