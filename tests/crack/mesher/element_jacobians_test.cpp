// Tests of the Jacobian check of the crack mesh and of the straightening of
// edges that turn an element inside out.
#include <gtest/gtest.h>

#include <array>

#include "crack/mesher/crack_block_fixture.h"
#include "crack/mesher/element_jacobians.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"

namespace vantel {
namespace {

using P = std::array<float, 3>;

class ElementJacobians : public testing_support::CrackBlockFixture {
protected:
    // Two bricks 10 x 10 x 10 (x -10 to 10) in selection 1, current.
    testing_support::BrickBlock bricks() {
        testing_support::BrickBlock b = block(1, 1, 1);
        int status = 0;
        CURSEL(1, 0, status);
        EXPECT_EQ(status, 0);
        return b;
    }
    static void move(int node, P to) {
        int status = -99;
        PNODXZ(node, to, status);
        ASSERT_EQ(status, 0);
    }
    static P at(int node) {
        P p{};
        GNODXZ(node, p);
        return p;
    }
    static int inverted() {
        int element = -99;
        float detj = 0.0f;
        inverted_crack_element(element, detj);
        return element;
    }
};

TEST_F(ElementJacobians, AMiddleNodeOffTheMiddleIsMovedThereAndAQuarterPointNodeStays) {
    const testing_support::BrickBlock b = bricks();
    ASSERT_EQ(inverted(), NONE());
    // The quarter point of the first brick's edge up from (-10, 0, 0), and
    // the middle node of its edge along y at z = 0 moved along the edge to 0.5 from its corner.
    const int quarter = b.at(0, 0, 1), bent = b.at(0, 1, 0);
    move(quarter, {-10.0f, 0.0f, 2.5f});
    ASSERT_EQ(inverted(), NONE()) << "a quarter-point side node alone turns nothing inside out";
    move(bent, {-10.0f, 0.5f, 0.0f});
    ASSERT_NE(inverted(), NONE());

    straighten_inverted_edges(0.25f);
    EXPECT_EQ(inverted(), NONE());
    EXPECT_EQ(at(bent), (P{-10.0f, 5.0f, 0.0f}));
    EXPECT_EQ(at(quarter), (P{-10.0f, 0.0f, 2.5f}));
}

TEST_F(ElementJacobians, NodesOfSoundElementsAndCornersStayWhereTheyAre) {
    const testing_support::BrickBlock b = bricks();
    // A middle node off its edge's line in a sound brick is the mesh's own shape.
    const int curved = b.at(0, 1, 0);
    move(curved, {-9.0f, 5.0f, 0.0f});
    straighten_inverted_edges(0.25f);
    EXPECT_EQ(at(curved), (P{-9.0f, 5.0f, 0.0f}));
    // A corner pushed through the brick, a middle node next to it off its
    // edge: no middle node mends the brick, and none is moved.
    const int corner = b.at(0, 0, 0), middle = b.at(1, 0, 0);
    move(corner, {5.0f, 5.0f, 5.0f});
    ASSERT_NE(inverted(), NONE());
    move(middle, {-5.0f, 0.0f, 1.0f});
    straighten_inverted_edges(0.25f);
    EXPECT_NE(inverted(), NONE());
    EXPECT_EQ(at(corner), (P{5.0f, 5.0f, 5.0f}));
    EXPECT_EQ(at(middle), (P{-5.0f, 0.0f, 1.0f})) << "a move that does not mend the brick is taken back";
}

}  // namespace
}  // namespace vantel
