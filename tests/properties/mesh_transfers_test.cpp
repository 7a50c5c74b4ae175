// Tests of the transfers onto single nodes and elements: the merge of
// boundary codes into a node's record, the finite-element copies of
// transformations, node-local systems, and the local axes of beam elements.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/kernel/geometry_mesh_fixture.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/transfer/beam_element_axes.h"
#include "properties/transfer/boundary_transfer.h"

namespace vantel {
namespace {

using Codes = std::array<int, 6>;
using Vec = std::array<float, 3>;
using Trn = std::array<float, 12>;

// Geometry records are made in the current directory and mesh records inside in_selection. The
// helpers that read nodes and copies enter the selection themselves, so a test can call them from
// outside it.
class MeshTransfers : public testing_support::GeometryMeshFixture {
protected:
    static int boundary_of(int node) {
        int record = NONE();
        // Word 2 of the node holds its boundary record and word 3 its transformation.
        in_selection([&] { GNODIP(node, 1, 2, record); });
        return record;
    }
    static Codes codes_of(int node) {
        // The codes stay zero when the node has no record, which looks the same as a record of
        // zeros; boundary_of() tells the two apart.
        Codes codes{};
        in_selection([&] {
            int record = NONE(), number = 0, reference = NONE();
            GNODIP(node, 1, 2, record);
            if (record != NONE()) GBNDDT(record, number, codes, reference);
        });
        return codes;
    }
    // A transformation of the current directory numbered NUMBER.
    static int transformation(int number, const Trn& reals) {
        int made = NONE(), status = -99;
        NEWTRN(number, reals, made, status);
        EXPECT_EQ(status, 0) << number;
        return made;
    }
    static int number_of_transformation(int trn) {
        int number = 0;
        Trn reals{};
        // Looks the number up in the selection, so it fits copies on the mesh and not the
        // geometry's own transformations.
        in_selection([&] { GTRNMX(trn, number, reals); });
        return number;
    }
    static void expect_vec(const Vec& got, const Vec& want, const std::string& what) {
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-5) << what << " [" << k << "]";
    }
};

TEST_F(MeshTransfers, BoundaryCodesMergeIntoTheNodesRecord) {
    struct Case {
        const char* what;
        bool has_record;
        Codes stored;
        Codes given;
        Codes result;
    };
    // Each code is merged by itself. In the third case 3 and 101 survive the given 1, while 100
    // and the zeros become 1; in the fourth the same two survive a given 0. A stored -1 also stays
    // whatever is given.
    const std::vector<Case> cases{
        {"no record: all six from the condition", false, {}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
        {"rotations that do not exist stay", true, {0, 0, 0, -1, -1, -1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, -1, -1, -1}},
        {"dependent 3 and super 101 are kept, 100 is not", true, {3, 101, 100, 0, 0, 0}, {1, 1, 1, 1, 1, 1},
         {3, 101, 1, 1, 1, 1}},
        {"a reset to zero keeps them too", true, {3, 101, 1, 1, 1, 1}, {}, {3, 101, 0, 0, 0, 0}},
    };
    int number = 0;
    for (const Case& c : cases) {
        int node = NONE();
        in_selection([&] {
            ++number;
            // A fresh node for each case, so that no codes merged earlier can take part.
            node = make_node(number, static_cast<float>(number), 0, 0);
            if (c.has_record) {
                int record = NONE(), status = -99;
                NEWBND(0, c.stored, NONE(), record, status);
                ASSERT_EQ(status, 0);
                PNODIP(node, 1, 2, record);
            }
            // 77 only stands in the word so that there is something to clear; BNDNOD gets NONE as
            // the transformation and must overwrite it.
            PNODIP(node, 1, 3, 77);
            BNDNOD(node, NONE(), c.given);
            int trn = 0;
            GNODIP(node, 1, 3, trn);
            EXPECT_EQ(trn, NONE()) << c.what << ": the transformation is cleared";
        });
        EXPECT_NE(boundary_of(node), NONE()) << c.what;
        EXPECT_EQ(codes_of(node), c.result) << c.what;
    }
}

TEST_F(MeshTransfers, CopiesOfATransformationSkipNumbersInUseAndAreShared) {
    const Trn turn{0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 0, 0};
    // Number 7 belongs to the geometry's directory and is not carried over to the copy.
    const int geometry = transformation(7, turn);
    // The mesh has transformations 1 and 3: the count + 1 = 3 is in use, 4 is taken.
    in_selection([&] {
        transformation(1, turn);
        transformation(3, turn);
    });
    int copy = NONE();
    CPYPRP(geometry, copy);
    ASSERT_NE(copy, NONE());
    EXPECT_EQ(number_of_transformation(copy), 4);
    int again = NONE();
    // The second request finds the copy already made, so nodes under the same condition do not
    // each add a transformation.
    CPYPRP(geometry, again);
    EXPECT_EQ(again, copy) << "one copy for every node that names the transformation";
    int none = 0;
    CPYPRP(NONE(), none);
    EXPECT_EQ(none, NONE());
}

TEST_F(MeshTransfers, NodeLocalSystemsOfCylindricalAndSphericalConditions) {
    const Trn identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const int system = transformation(20, identity);  // kind 1: taken as spherical
    struct Case {
        const char* what;
        Vec at;
        Vec x;  // the node's local x axis
    };
    // The local x axis is the direction from the system's origin to the node, made unit length:
    // (0, 3, 0) / 3 = (0, 1, 0). At the origin that length is zero and there is nothing to divide
    // by.
    const std::vector<Case> cases{
        {"on the global x axis: radial x", {5, 0, 0}, {1, 0, 0}},
        {"on the global y axis", {0, 3, 0}, {0, 1, 0}},
        // No radial direction at the origin: the system's own axes.
        {"at the origin", {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Trn m{};
        // A start value that no axis can have, so a component of the x axis left unwritten fails
        // the comparison.
        m.fill(-9.0f);
        CSYTRN(c.at, NONE(), system, m);
        // Catches a division by a zero length in all twelve values, not just in the axis compared
        // below.
        for (const float v : m) EXPECT_TRUE(std::isfinite(v)) << c.what;
        expect_vec({m[0], m[1], m[2]}, c.x, c.what);
    }
    // Every node of a condition with a coordinate system gets its own
    // transformation, numbered from 10000.
    int node = NONE();
    in_selection([&] { node = make_node(1, 2, 0, 0); });
    int first = NONE(), second = NONE();
    // The axes depend on where the node lies, so these transformations are not shared as those of
    // CPYPRP are: even the same node asked twice gets two, 10000 and 10001.
    NODTRN(node, NONE(), system, first);
    NODTRN(node, NONE(), system, second);
    ASSERT_NE(first, NONE());
    EXPECT_NE(first, second);
    EXPECT_EQ(number_of_transformation(first), 10000);
    EXPECT_EQ(number_of_transformation(second), 10001);
}

TEST_F(MeshTransfers, BeamAxesFromGuideStoredVectorOrDefault) {
    struct Case {
        const char* what;
        Vec to;       // the second node; the first is at the origin
        Vec stored;   // orientation vector 1 before
        int mode;
        Vec guide;
        Vec y, z;
    };
    // With x along the element, y = z × x. For the vertical element x is (0, 0, 1) and z is (0, 1,
    // 0), which gives y = (1, 0, 0). The guide (0, 0, 2) fixes y in mode 1, so z = x × y = (0, -1,
    // 0); in mode 2 the same guide fixes z, and y becomes (0, 1, 0).
    const std::vector<Case> cases{
        {"vertical, no vector: z the global y made perpendicular", {0, 0, 5}, {}, 0, {}, {1, 0, 0}, {0, 1, 0}},
        {"a stored unit vector stays z as it is", {5, 0, 0}, {0, 0.6f, 0.8f}, 0, {}, {0, 0.8f, -0.6f},
         {0, 0.6f, 0.8f}},
        {"a stored vector along the element is absent", {5, 0, 0}, {1, 0, 0}, 0, {}, {0, 1, 0}, {0, 0, 1}},
        {"guide in the x-y plane", {5, 0, 0}, {}, 1, {0, 0, 2}, {0, 0, 1}, {0, -1, 0}},
        {"guide along the element gives the default", {5, 0, 0}, {}, 1, {3, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"guide in the z-x plane", {5, 0, 0}, {}, 2, {0, 0, 2}, {0, 1, 0}, {0, 0, 1}},
    };
    int number = 0;
    for (const Case& c : cases) {
        in_selection([&] {
            // The braces evaluate from left to right, so the first node gets the lower number; the
            // element then takes the number of the second node, which keeps element numbers
            // distinct as well.
            const std::array<int, 2> nodes{make_node(++number, 0, 0, 0), make_node(++number, c.to[0], c.to[1], c.to[2])};
            int element = NONE(), status = -99;
            NEWELB(15, number, 1, nodes, 2, element, status);
            ASSERT_EQ(status, 0);
            // The stored vector must be in place before GLCELM reads it; a vector of zeros means
            // that there is none.
            PELZVC(element, 1, c.stored);
            std::array<float, 27> axes{};
            Vec g = c.guide;
            int nsys = 0, novec = 0, result = -99;
            GLCELM(element, 0.001f, g, c.mode, axes, nsys, novec, result);
            ASSERT_EQ(result, 0) << c.what;
            EXPECT_EQ(nsys, 1) << c.what;
            // One system takes nine reals: y stands in 3 to 5 and z in 6 to 8.
            expect_vec({axes[3], axes[4], axes[5]}, c.y, std::string(c.what) + ": y");
            expect_vec({axes[6], axes[7], axes[8]}, c.z, std::string(c.what) + ": z");
        });
    }
    // Too short, and not a beam of two or three nodes.
    in_selection([&] {
        const std::array<int, 4> nodes{make_node(++number, 0, 0, 0), make_node(++number, 0.0001f, 0, 0),
                                       make_node(++number, 1, 1, 0), make_node(++number, 0, 1, 0)};
        int shortie = NONE(), quad = NONE(), status = -99;
        // Only the first two of the four nodes are used. They lie 0.0001 apart, below the
        // tolerance of 0.001 passed to GLCELM.
        NEWELB(15, 100, 1, nodes, 2, shortie, status);
        NEWELB(24, 101, 1, nodes, 4, quad, status);
        std::array<float, 27> axes{};
        Vec g{};
        int nsys = 0, novec = 0, result = 0;
        GLCELM(shortie, 0.001f, g, 0, axes, nsys, novec, result);
        EXPECT_EQ(result, -2);
        // The result still holds -2 from the call before, so -3 can only come from this one.
        GLCELM(quad, 0.001f, g, 0, axes, nsys, novec, result);
        EXPECT_EQ(result, -3);
    });
}

}  // namespace
}  // namespace vantel
