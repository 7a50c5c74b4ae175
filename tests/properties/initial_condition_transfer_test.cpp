// Tests of the initial conditions and point masses that reach the nodes of a
// real mesh: through the pass at the end of MESH and at once from the
// initial-condition command on meshed items.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/commands/transformations.h"
#include "geometry/kernel/geometry_accessors.h"
#include "properties/initial_conditions.h"
#include "properties/meshed_model_fixture.h"
#include "properties/orientation_properties.h"
#include "properties/transfer/initial_condition_transfer.h"

namespace vantel {
namespace {

class InitialConditionTransfer : public testing_support::MeshedModelFixture {
protected:
    void SetUp() override {
        MeshedModelFixture::SetUp();
        p1_ = point("P1", 0, 0);
        p2_ = point("P2", 10, 0);
        l1_ = line("L1", p1_, p2_, 2);
    }
    // PROPERTY INITIAL-DISPLACEMENT (KIND 1) or INITIAL-VELOCITY (2) on the input LINES.
    void give(int kind, const std::vector<std::string>& lines) {
        command(lines);
        int mode = 1;
        PRPICO(mode, kind);
    }
    int p1_ = NONE(), p2_ = NONE(), l1_ = NONE();
};

TEST_F(InitialConditionTransfer, TheMeshPassGivesEveryNodeItsItemsValuesAndThePointWins) {
    give(2, {"L1 1 2 3 4 5 6", "GLOBAL"});
    give(2, {"P1 9 8 7 6 5 4", "GLOBAL"});
    mesh({"ALL"});
    const std::vector<int> nodes = line_nodes(l1_);
    ASSERT_EQ(nodes.size(), 3U);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const Initial velocity = initial_of(nodes[k], 136);
        ASSERT_TRUE(velocity.found) << "node " << k;
        EXPECT_EQ(velocity.kind, 2) << "node " << k;
        const Six want = nodes[k] == node_of(p1_) ? Six{9, 8, 7, 6, 5, 4} : Six{1, 2, 3, 4, 5, 6};
        EXPECT_EQ(velocity.values, want) << "node " << k << ": the shared node ends with the point's values";
        EXPECT_FALSE(initial_of(nodes[k], 135).found) << "node " << k << ": no displacement was given";
    }
}

TEST_F(InitialConditionTransfer, ValuesInATransformationArriveRotatedWithoutItsTranslation) {
    // A quarter turn about z (x goes to y) with a shift of 5 along x.
    std::string name = "T1      ";
    int nchar = 2, made = NONE(), number = 0, status = -99;
    std::array<float, 12> turn{0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 0, 0};
    CRETRN(name, 8, nchar, turn, made, number, 1, status);
    ASSERT_EQ(status, 0);
    mesh({"ALL"});
    // Given on a meshed item, the values go to its nodes at once.
    give(1, {"L1 1 0 0 0 2 0", "TRANSFORMED T1"});
    for (const int node : line_nodes(l1_)) {
        const Initial shift = initial_of(node, 135);
        ASSERT_TRUE(shift.found);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(shift.values[k], (Six{0, 1, 0, -2, 0, 0})[k], 1e-6) << "value " << k;
    }
    // Taken off the line, they leave its nodes.
    command({"L1"});
    int mode = 5;
    PRPICO(mode, 1);
    for (const int node : line_nodes(l1_)) EXPECT_FALSE(initial_of(node, 135).found);
}

TEST_F(InitialConditionTransfer, PointMassesReachTheNodeOnlyWithTheFlagAndZerosKeepIt) {
    const int lone = point("P3", 0, 5);
    mesh({"ALL"});
    const Six masses{1, 2, 3, 0.5f, 0.25f, 0.125f};
    PPNTMS(p1_, masses);
    XMSPNT(p1_);
    EXPECT_EQ(mass_of(node_of(p1_)), masses);

    // A point without the flag changes nothing.
    const Six before = mass_of(node_of(p2_));
    PMSNOD(p2_);
    EXPECT_EQ(mass_of(node_of(p2_)), before);
    PMSNOD(lone);  // a point outside every mesh has no node: nothing to do

    // Zero masses keep the flag and the node gets six zeros.
    PUTPMS(p1_, Six{});
    XFRPMS(p1_);
    Six stored{};
    int flag = 0;
    GPNTMS(p1_, stored, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(mass_of(node_of(p1_)), Six{});
}

}  // namespace
}  // namespace vantel
