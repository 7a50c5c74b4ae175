// Tests of the linear dependencies that reach the nodes of a real mesh: the
// rigid link of two nodes, the linear-dependency mode's super codes, a point
// between two points, a line on a line, and rigid items.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "properties/linear_dependencies.h"
#include "properties/meshed_model_fixture.h"
#include "properties/transfer/dependency_transfer.h"

namespace vantel {
namespace {

class DependencyTransfer : public testing_support::MeshedModelFixture {
protected:
    void TearDown() override {
        PUTI(192, 0);
        MeshedModelFixture::TearDown();
    }
    int log_count(const std::string& text) const {
        int n = 0;
        for (const std::string& record : log()) n += record.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    static bool is_dependent(int node) {
        for (const int c : codes_of(node))
            if (c == 3) return true;
        return false;
    }
};

TEST_F(DependencyTransfer, RigidLinkCoefficientsAndTheFlags) {
    int d = NONE(), i = NONE();
    in_selection([&] {
        d = make_node(1, 1, 2, 3);
        i = make_node(2, 4, 6, 8);
    });
    // D's rotation about x is a support (code 1): flag 1 leaves it, -1 takes
    // it (rotation about y); rotation about z does not exist.
    set_codes(d, {0, 0, 0, 1, 1, -1});
    int status = -99;
    in_selection([&] { RIGDEP(d, i, std::array<int, 6>{1, 1, 1, 1, -1, 1}, 2, status); });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(codes_of(d), (Codes{3, 3, 3, 1, 3, -1}));
    EXPECT_EQ(codes_of(i), (Codes{101, 101, 101, -1, 101, -1})) << "a new record of I raised where used";
    // The offset from I to D is (-3, -4, -5): translation = u + rotation x offset.
    struct Coefficient {
        int i, j;
        float value;
    };
    for (const Coefficient& c : std::vector<Coefficient>{{1, 1, 1}, {1, 6, 4}, {1, 5, -5}, {2, 2, 1}, {2, 4, 5},
                                                         {2, 6, -3}, {3, 3, 1}, {3, 5, 3}, {3, 4, -4}, {5, 5, 1},
                                                         {1, 4, 0}, {4, 4, 0}, {6, 6, 0}})
        EXPECT_FLOAT_EQ(factor(d, i, c.i, c.j), c.value) << "(" << c.i << ", " << c.j << ")";
}

struct ModeCase {
    int mode;
    std::array<int, 6> independent;
};

class DependencyModes : public DependencyTransfer, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DependencyModes, OnlyTheSuperModeRaisesTheIndependentCodes) {
    const ModeCase& c = GetParam();
    PUTI(192, c.mode);
    const int pi = point("PI", 0, 0), pa = point("PA", 0, 5), pb = point("PB", 0, -5);
    line("L1", pa, pi, 1);
    line("L2", pi, pb, 1);
    // PA and PB depend rigidly on PI: two uses of each of its degrees of freedom.
    command({"( PA PB ) PI ALL"});
    RIGLDP();
    mesh({"ALL"});
    EXPECT_EQ(codes_of(node_of(pi)), c.independent) << "mode " << c.mode;
    for (const int p : {pa, pb}) EXPECT_EQ(codes_of(node_of(p)), (Codes{3, 3, 3, 3, 3, 3})) << "mode " << c.mode;
}

INSTANTIATE_TEST_SUITE_P(Modes, DependencyModes,
                         ::testing::Values(ModeCase{0, {0, 0, 0, 0, 0, 0}}, ModeCase{2, {0, 0, 0, 0, 0, 0}},
                                           ModeCase{1, {102, 102, 102, 102, 102, 102}}));

TEST_F(DependencyTransfer, TwoPointByProjectionSharesByDistanceAndMessagesForMissingNodes) {
    const int p1 = point("P1", 0, 0), p2 = point("P2", 10, 0);
    line("L1", p1, p2, 2);
    const int mid = point("PM", 5, 3), at = point("PA", 0, 3), far = point("PF", 20, 0);
    line("L2", mid, at, 1);
    for (const std::string dependent : {"PM", "PA"}) {
        command({dependent + " P1 P2 BY-RELATIVE-DISTANCE", "END"});
        TWPLDP(1);
    }
    mesh({"ALL"});
    const int n1 = node_of(p1), n2 = node_of(p2);
    struct Case {
        int point;
        float on_a, on_b;
    };
    for (const Case& c : {Case{mid, 0.5f, 0.5f}, Case{at, 1.0f, 0.0f}}) {
        const int np = node_of(c.point);
        EXPECT_EQ(codes_of(np), (Codes{3, 3, 3, 3, 3, 3}));
        for (int k = 1; k <= 6; ++k) {
            EXPECT_FLOAT_EQ(factor(np, n1, k, k), c.on_a) << k;
            EXPECT_FLOAT_EQ(factor(np, n2, k, k), c.on_b) << k;
        }
    }
    EXPECT_EQ(codes_of(n1), (Codes{0, 0, 0, 0, 0, 0})) << "not the super mode";

    // An independent point without a node: the dependency is not made.
    line("L3", far, point("PG", 20, 5), 1);
    point("PH", 30, 0);
    command({"PF P1 PH BY-RELATIVE-DISTANCE", "END"});
    TWPLDP(1);
    const int before = log_count("ATTEMPT TO MAKE DEPENDENT ON POINT WITHOUT NODE");
    mesh({"ALL"});
    EXPECT_EQ(log_count("ATTEMPT TO MAKE DEPENDENT ON POINT WITHOUT NODE") - before, 1);
    EXPECT_FLOAT_EQ(factor(node_of(far), node_of(p1), 1, 1), -99.0f);
}

TEST_F(DependencyTransfer, ALineOnALineStoresNoCoefficientBelowTheTolerance) {
    PUTI(192, 1);
    // Independent L1 with nodes at x = 0, 5, 10; the dependent line 0.05 beside it.
    const int p1 = point("P1", 0, 0), p2 = point("P2", 10, 0);
    const int l1 = line("L1", p1, p2, 2);
    // Its points are made with a finer tolerance, so as not to be taken for P1 and P2.
    PUTR(201, 0.01f);
    const int q1 = point("Q1", 0, 0.05f), q2 = point("Q2", 10, 0.05f);
    PUTR(201, 0.1f);
    ASSERT_NE(q1, p1);
    const int l2 = line("L2", q1, q2, 4);
    command({"( L2 ) ( L1 ) ALL"});
    LINLDP();
    mesh({"ALL"});
    const std::vector<int> ind = line_nodes(l1), dep = line_nodes(l2);
    ASSERT_EQ(ind.size(), 3U);
    ASSERT_EQ(dep.size(), 5U);
    // Across from x = 0: 0.99 on the first node, 0.01 (below 0.1) not stored.
    EXPECT_NEAR(factor(dep[0], ind[0], 1, 1), 0.99f, 1e-4);
    EXPECT_FLOAT_EQ(factor(dep[0], ind[1], 1, 1), -99.0f) << "no record for the far node";
    // Between the nodes: shared by distance.
    EXPECT_NEAR(factor(dep[1], ind[0], 2, 2), 0.5f, 1e-3);
    EXPECT_NEAR(factor(dep[1], ind[1], 2, 2), 0.5f, 1e-3);
    // Across from x = 5, where two windows meet: on the middle node alone.
    EXPECT_FLOAT_EQ(factor(dep[2], ind[0], 1, 1), -99.0f);
    EXPECT_FLOAT_EQ(factor(dep[2], ind[2], 1, 1), -99.0f);
    EXPECT_GT(factor(dep[2], ind[1], 1, 1), 0.98f);
    for (const int node : dep) EXPECT_EQ(codes_of(node), (Codes{3, 3, 3, 3, 3, 3}));
    // Every dependent node of a window counts as a use of both its nodes,
    // stored coefficient or not; a node where windows meet counts once.
    EXPECT_EQ(codes_of(ind[1])[0], 105);
}

TEST_F(DependencyTransfer, ALineHoldingAnIndependentNodeLeavesItIndependent) {
    PUTI(192, 1);
    // L2 starts at P1 of the independent line L1 and leaves it at a right angle.
    const int p1 = point("P1", 0, 0);
    line("L1", p1, point("P2", 10, 0), 2);
    line("L2", p1, point("P3", 0, 10), 2);
    // A rigid line on its own end point: that node is passed over.
    const int l3 = line("L3", point("R1", 0, -5), point("R2", 10, -5), 2);
    command({"( L2 ) ( L1 ) ALL"});
    LINLDP();
    command({"( L3 ) R1 ALL"});
    RIGLDP();
    mesh({"ALL"});
    const int shared = node_of(p1);
    EXPECT_FALSE(is_dependent(shared));
    EXPECT_EQ(codes_of(shared), (Codes{101, 101, 101, 101, 101, 101})) << "its own codes become super";
    for (const int node : line_nodes(l3)) EXPECT_EQ(is_dependent(node), node != line_nodes(l3).front());
    EXPECT_EQ(codes_of(line_nodes(l3).front())[0], 102) << "used by two nodes";
}

}  // namespace
}  // namespace vantel
