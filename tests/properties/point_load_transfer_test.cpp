// Tests of the point loads, prescribed motions, gravity and rigid-body loads
// carried onto the mesh, and of the conversion of a load into masses.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/model_open_close.h"
#include "frame/settings.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "properties/load_transfer.h"
#include "properties/loads_on_mesh_fixture.h"
#include "properties/transfer/point_loads.h"

namespace vantel {
namespace {

using testing_support::LoadsOnMeshFixture;
using Trn = std::array<float, 12>;

// A quarter turn about Z: X goes to Y.
constexpr Trn kQuarterTurn{0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7};

// Adds gravity, nodal masses and boundary records directly on the mesh, so a transfer can be
// tested without first running the commands that would normally put them there.
class PointLoadTransfer : public LoadsOnMeshFixture {
protected:
    // A gravity of load case LC on the mesh with vector G.
    static void mesh_gravity(int lc, std::array<float, 3> g) {
        // An ASSERT that fails in here leaves only the lambda. The test would go on with the
        // gravity unset, so later failures may follow from this one.
        in_selection([&] {
            const std::array<int, 1> key{1};
            const std::array<int, 2> ints{};
            int load = NONE(), status = -99;
            // The record is made with room for two integers and three reals, and PLODAR must
            // follow with the same counts to fill them.
            NEWLOD(lc, 1, NONE(), 2, key, 2, 3, load, status);
            ASSERT_EQ(status, 0);
            PLODAR(load, 2, ints, 3, g);
        });
    }
    static std::array<float, 6> masses(int node) {
        std::array<float, 6> v{};
        in_selection([&] { GNODXY(node, v); });
        return v;
    }
    // Makes a new record on each call without looking for an existing one, so it is meant to be
    // called once per node. In these tests code 2 marks a degree of freedom with a prescribed
    // motion.
    static void boundary(int node, std::array<int, 6> codes) {
        in_selection([&] {
            int record = NONE(), status = -99;
            NEWBND(0, codes, NONE(), record, status);
            ASSERT_EQ(status, 0);
            PNODIP(node, 1, 2, record);
        });
    }
};

TEST_F(PointLoadTransfer, LoadsBecomeMassesOnlyWhenParallelToGravity) {
    struct Case {
        const char* what;
        std::array<float, 3> force;
        int complex;
        bool gravity;
        int done;
        float mass;
        const char* message;
    };
    // The force must point the same way as gravity. With g = (0, 0, -9.81), a force of -10 along Z
    // gives the ratio 1.019 and is converted, while +10 gives -1.019 and is refused.
    const std::vector<Case> cases{
        {"parallel: F/g on each translational mass", {0, 0, -10}, 0, true, 1, 10.0F / 9.81F, nullptr},
        {"a component across gravity", {1, 0, -10}, 0, true, 0, 0, "BECAUSE FORCE AND GRAVITY IS NOT PARALLEL"},
        {"against gravity: a negative ratio", {0, 0, 10}, 0, true, 0, 0, "LOAD ON NODE NOT CHANGED TO MASS"},
        {"complex", {0, 0, -10}, 1, true, 0, 0, "COMPLEX LOAD IS NOT CONVERTED TO MASS"},
        {"no gravity in the load case", {0, 0, -10}, 0, false, 0, 0, "NO GRAVITY EXIST"},
    };
    mesh_gravity(1, {0, 0, -9.81F});
    int number = 0;
    for (const Case& c : cases) {
        // A fresh node for each case keeps the mass of an earlier conversion out of the next
        // comparison.
        const int node = mesh_node(++number, 0, 0, 0);
        // Twelve values leave room for six real and six imaginary components; only the first three
        // are set here.
        std::array<float, 12> v{};
        std::copy(c.force.begin(), c.force.end(), v.begin());
        const std::array<int, 2> desc{c.complex, 0};
        // The count is taken before the call, so the check below sees just the message this case
        // adds to the log.
        const int before = c.message != nullptr ? log_count(c.message) : 0;
        int done = -1;
        // Gravity was stored for load case 1 only, so asking for load case 7 gives the case
        // without gravity. Starting done at -1 shows that the routine really reports 0 or 1.
        in_selection([&] { LODMAS(c.gravity ? 1 : 7, node, 2, desc, 12, v, 3, 0, 1, done); });
        EXPECT_EQ(done, c.done) << c.what;
        const auto m = masses(node);
        // The mass goes on all three translations although the force acts along Z alone. Refused
        // cases expect zero, so a partly applied conversion would fail too.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(m[k], c.mass, 1e-4) << c.what;
        EXPECT_NEAR(m[3], 0.0F, 1e-6) << c.what << ": rotations get no mass";
        if (c.message != nullptr) {
            EXPECT_EQ(log_count(c.message), before + 1) << c.what;
        }
    }
    EXPECT_NEAR(10.0F / 9.81F, 1.019F, 1e-3);
}

// Directions are turned but not moved: the 5, 6, 7 that end the transformation must not show up in
// any result.
TEST_F(PointLoadTransfer, GravityAndRigidBodyLoadsArriveInTheGlobalSystem) {
    int trn = NONE(), status = -99;
    NEWTRN(1, kQuarterTurn, trn, status);
    ASSERT_EQ(status, 0);
    // The gravity, given in the transformation's system, as PROPERTY LOAD GRAVITY stores it.
    const std::array<int, 1> key{1};
    int gravity = NONE();
    NEWLOD(1, 1, NONE(), 2, key, 2, 3, gravity, status);
    ASSERT_EQ(status, 0);
    // In the transformation's system the gravity lies along negative X. The quarter turn takes X
    // to Y, so (-9.81, 0, 0) should arrive as (0, -9.81, 0).
    PLODAR(gravity, 2, std::array<int, 2>{0, 1}, 3, std::array<float, 3>{-9.81F, 0, 0});
    // This ties the transformation to the load and has to precede the transfer, which turns the
    // vector by it.
    PLODIT(gravity, 3, NONE(), trn);
    XFRGRV(gravity, 1);
    std::vector<MeshLoad> got = mesh_loads(1, 1, NONE());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, 1);
    EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1}));
    expect_reals(got[0].reals, {0, -9.81F, 0}, "rotated, not moved");
    // Again: the one record is rewritten.
    XFRGRV(gravity, 1);
    EXPECT_EQ(mesh_loads(1, 1, NONE()).size(), 1u);

    // A complex rigid-body acceleration keeps 15 values, a plain one 9; the
    // last three are not turned.
    const std::array<int, 1> acceleration_key{2};
    int rigid = NONE();
    NEWLOD(1, 1, NONE(), 2, acceleration_key, 2, 15, rigid, status);
    ASSERT_EQ(status, 0);
    // Read in threes: (1, 0, 0) becomes (0, 1, 0), (0, 1, 0) becomes (-1, 0, 0), (0, 0, 2) is
    // unchanged, (3, 0, 0) becomes (0, 3, 0), and (7, 8, 9) passes through as it is.
    std::array<float, 15> values{1, 0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 0, 7, 8, 9};
    PLODAR(rigid, 2, std::array<int, 2>{1, 0}, 15, values);
    PLODIT(rigid, 3, NONE(), trn);
    XFRRGD(rigid, 1, 1);
    EXPECT_EQ(log_count("RIGID-BODY-ACCELERATION and RIGID-BODY-VELOCITY"), 1);
    got = mesh_loads(1, 1, NONE());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].key, 2);
    expect_reals(got[1].reals, {0, 1, 0, -1, 0, 0, 0, 0, 2, 0, 3, 0, 7, 8, 9}, "complex acceleration");
    // Clearing the first integer makes the load plain while it still carries 15 values, so the
    // shorter result comes from the flag and not from the source's length.
    PLODAR(rigid, 2, std::array<int, 2>{0, 0}, 15, values);
    XFRRIG(rigid, 1, 1);
    got = mesh_loads(1, 1, NONE());
    // Still two loads, the gravity and the rigid-body one: the 15-value record was replaced by one
    // of 9 values rather than joined by it.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].reals.size(), 9u) << "made again with the plain count";

    // Deleting the load case's loads on the mesh leaves no load case there.
    XFRDEL(1);
    EXPECT_TRUE(mesh_loads(1, 1, NONE()).empty());
}

TEST_F(PointLoadTransfer, ConcentratedLoadsReachTheNodesOfTheirItems) {
    PUTR(201, 0.5F);
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0), p3 = point("P3", 20, 0, 0);
    const int p9 = point("P9", 5.2F, 0, 0);
    const int l1 = line("L1", p1, p2);
    const int n1 = mesh_node(1, 0, 0, 0), n2 = mesh_node(2, 5, 0, 0), n3 = mesh_node(3, 10, 0, 0);
    const int n4 = mesh_node(4, 5.1F, 0, 0);
    point_node(p1, n1);
    line_nodes(l1, {n1, n2, n3});

    const int on_point = store(1, 1, p1, 120, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0});
    store(1, 1, p1, 120, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // An arbitrary start value that a transfer without conversion must leave untouched.
    int massed = -5;
    XFRCON(p1, 120, on_point, 1, massed);
    // Fetches the second load stored on P1. The bounds-checked access throws if the two loads had
    // been merged when stored.
    XFRCON(p1, 120, loads_on(1, 10, p1, 1).at(1), 1, massed);
    EXPECT_EQ(massed, -5) << "no conversion: the flag is left alone";
    std::vector<MeshLoad> got = mesh_loads(1, 2, n1);
    // Concentrated loads on a node add up as separate records, unlike prescribed motions, where a
    // later one takes the place of the earlier.
    ASSERT_EQ(got.size(), 2u) << "two loads on one point, two records";
    EXPECT_EQ(got[0].key, 3);
    EXPECT_EQ(got[0].ints, std::vector<int>{0});
    expect_reals(got[0].reals, {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}, "first force");

    // A line's load reaches every node of its mesh.
    const int on_line = store(1, 1, l1, 130, {0, 0, 0, 0, 0}, {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    XFRCON(l1, 130, on_line, 1, massed);
    EXPECT_EQ(mesh_loads(1, 2, n2).size(), 1u);
    EXPECT_EQ(mesh_loads(1, 2, n3).size(), 1u);

    // A point without a node of its own: the first node in storage order
    // within the tolerance (n2, though n4 is nearer); none near: the message.
    const int near = store(2, 1, p9, 120, {0, 0, 0, 0, 0}, {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // P9 at 5.2 is 0.2 from n2 and 0.1 from n4. Choosing n2 shows that the search stops at the
    // first node close enough and does not look for the closest.
    XFRCON(p9, 120, near, 2, massed);
    EXPECT_EQ(mesh_loads(2, 2, n2).size(), 1u);
    EXPECT_TRUE(mesh_loads(2, 2, n4).empty());
    // P3 lies at 20 and the last node of the line at 10, so no node is near and the load is
    // reported instead of transferred.
    const int far = store(2, 1, p3, 120, {0, 0, 0, 0, 0}, {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    XFRCON(p3, 120, far, 2, massed);
    EXPECT_TRUE(log_holds("CONCENTRATED LOAD ON P3 NOT NEAR ANY NODE"));
    EXPECT_TRUE(log_holds("NOT TRANSFERRED TO FEM MODEL"));
}

TEST_F(PointLoadTransfer, ALoadMarkedForMassesIsConvertedOnce) {
    const int p1 = point("P1", 0, 0, 0);
    const int n1 = mesh_node(1, 0, 0, 0);
    point_node(p1, n1);
    mesh_gravity(2, {0, 0, -9.81F});
    // Marked: state 1, the gravity of load case 2, converted in load case 1.
    const int load = store(1, 1, p1, 120, {0, 0, 1, 2, 1}, {0, 0, -10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    CURLCS(1, 0);
    XFRLOD(1, 0);
    // The force of 10 divided by the gravity of load case 2 gives 1.019, although the load itself
    // belongs to load case 1.
    EXPECT_NEAR(masses(n1)[2], 10.0F / 9.81F, 1e-4);
    EXPECT_TRUE(mesh_loads(1, 2, n1).empty()) << "no force record for a converted load";
    // The conversion moves the state from 1 to 2 in the stored load. That is what lets a later
    // transfer know that the mass is already on the node.
    EXPECT_EQ(stored(load).ints[2], 2);
    CURLCS(1, 0);
    XFRLOD(1, 0);
    // A repeated conversion would give about 2.039 here. The converted load must not fall back to
    // being a force either, which the next line checks.
    EXPECT_NEAR(masses(n1)[2], 10.0F / 9.81F, 1e-4) << "not added again";
    EXPECT_TRUE(mesh_loads(1, 2, n1).empty());
}

TEST_F(PointLoadTransfer, PrescribedMotionsGoOnlyWherePrescribed) {
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0);
    const int l1 = line("L1", p1, p2);
    const int n1 = mesh_node(1, 0, 0, 0), n2 = mesh_node(2, 5, 0, 0), n3 = mesh_node(3, 10, 0, 0);
    line_nodes(l1, {n1, n2, n3});
    // Node 1 has only X prescribed and node 3 has X and Y. The first motion acts in X and suits
    // both; the second also acts in Y and suits node 3 alone.
    boundary(n1, {2, 0, 0, 0, 0, 0});
    boundary(n3, {2, 2, 0, 0, 0, 0});
    // n2 has no boundary record: no degree of freedom prescribed there.
    const int load = store(1, 14, l1, 130, {0, 0}, {0.01F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    XFRPRS(l1, 130, load, 1, 1);
    EXPECT_EQ(log_count("PRESCRIBED-DISPLACEMENT GIVEN IN LOAD CASE     1"), 1);
    EXPECT_EQ(log_count("DOES NOT CORRESPOND WITH BOUNDARYCONDITION."), 1);
    EXPECT_EQ(log_count("LOAD IS SKIPPED FOR NODE     2"), 1);
    EXPECT_TRUE(mesh_loads(1, 2, n2).empty());
    std::vector<MeshLoad> got = mesh_loads(1, 2, n3);
    ASSERT_EQ(got.size(), 1u) << "the node after the skipped one is loaded";
    EXPECT_EQ(got[0].key, 1);
    // The first integer is 0 for a plain motion and 1 for a complex one; the second repeats the
    // kind passed to the transfer, 1 for displacement and 3 for acceleration.
    EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1}));
    expect_reals(got[0].reals, {0.01F, 0, 0, 0, 0, 0}, "plain: six values");
    ASSERT_EQ(mesh_loads(1, 2, n1).size(), 1u);

    // A second motion on the node in the load case replaces the first; a
    // complex one is made again with twelve values.
    const int second = store(1, 15, l1, 130, {1, 0}, {0, 0.5F, 0, 0, 0, 0, 0.25F, 0, 0, 0, 0, 0});
    XFRPRS(l1, 130, second, 1, 3);
    got = mesh_loads(1, 2, n3);
    // The count stays at one even though the values grow from six to twelve, so the old record has
    // been replaced and not left beside the new one.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ints, (std::vector<int>{1, 3}));
    expect_reals(got[0].reals, {0, 0.5F, 0, 0, 0, 0, 0.25F, 0, 0, 0, 0, 0}, "complex acceleration");
    EXPECT_EQ(log_count("PRESCRIBED-ACCELERATION GIVEN IN LOAD CASE"), 2) << "n1 (Y) and n2";
    // A refused motion must not remove what the node already has, so the replacement may happen
    // only after the boundary codes have been checked.
    EXPECT_EQ(mesh_loads(1, 2, n1).at(0).ints, (std::vector<int>{0, 1})) << "n1 keeps the displacement";
}

}  // namespace
}  // namespace vantel
