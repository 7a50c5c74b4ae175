// Tests of the surface pressures and the temperatures carried onto the
// elements of the mesh.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/commands/copy.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "properties/loads_on_mesh_fixture.h"
#include "properties/transfer/surface_loads.h"

namespace vantel {
namespace {

using testing_support::LoadsOnMeshFixture;

// Builds small meshed surfaces and bodies, puts a load on the geometry, runs one transfer routine
// and compares the load records found on the elements. Expected values follow from node order and
// side indicators, not from element shape, since the helper places its nodes on one straight line.
class SurfaceLoadTransfer : public LoadsOnMeshFixture {
protected:
    // Chain numbers handed to add_mesh_record, one for meshes of bodies and one for meshes of
    // surfaces.
    static constexpr int kBodyChain = 15;
    static constexpr int kSurfaceChain = 24;

    // NUMBER nodes along X from number FIRST, owned by (KOWN, OWNER).
    static std::vector<int> nodes(int first, int number, int kown, int owner) {
        // Number and X coordinate are the same, so nodes(100, 8, ...) gives nodes 100 to 107 at x
        // = 100 to 107.
        std::vector<int> made;
        for (int k = 0; k < number; ++k)
            made.push_back(node_in_selection(first + k, static_cast<float>(first + k), 0, 0, kown, owner));
        return made;
    }
    // A surface meshed with one four-node shell (type 24) of its own, with side indicator SIDE.
    struct Shell {
        // The nodes are kept in element order, which is the order of the values in a load record.
        int surface = NONE(), element = NONE();
        std::vector<int> nodes;
    };
    // The nodes must exist before the element, and the element before the mesh record that lists
    // it. Other values of type and count give other elements, such as the membrane of type 9.
    Shell shell(int side, int type = 24, int count = 4) {
        Shell s;
        s.surface = make_surface({});
        PSISUR(s.surface, side);
        s.nodes = nodes(next_node_, count, 140, s.surface);
        // Moves past the numbers just used: the first shell takes 1 to 4 and the second 5 to 8.
        next_node_ += count;
        s.element = element(type, s.nodes, 140, s.surface);
        surface_nodes(s.surface, s.nodes);
        add_mesh_record(140, s.surface, kSurfaceChain, 1, 140, s.surface, {s.element});
        return s;
    }
    // Temperatures are read with the same 4; the key of the record tells them apart, 1 for a
    // normal pressure and 5 for a temperature.
    static std::vector<MeshLoad> pressures(int lc, int element) { return mesh_loads(lc, 4, element); }
    // Static, so numbering runs on from one test to the next. The eight shells made in a single
    // run use 1 to 32, clear of the blocks that start at 100, 200 and 300.
    static inline int next_node_ = 1;
};

TEST_F(SurfaceLoadTransfer, ANormalPressurePushesAgainstTheOutsideOfAShell) {
    struct Case {
        int side;
        std::vector<float> stored;  // empty: nothing stored, the message given
        int face;
    };
    // A pressure of 10 is stored as -10 with face code 3 for side 1, and as +10 with face code 1
    // for side -1. Side 0 has no outside to push against, so nothing is stored.
    const std::vector<Case> cases{{1, {-10, -10, -10, -10}, 3}, {-1, {10, 10, 10, 10}, 1}, {0, {}, 0}};
    int lc = 0;
    for (const Case& c : cases) {
        const Shell s = shell(c.side);
        // Each case gets its own load case, so a record from an earlier side cannot be counted
        // here.
        const int load = store(++lc, 4, s.surface, 140, {0, 1, 7}, {10, 0});
        XFRNPR(s.surface, load, lc);
        const std::vector<MeshLoad> got = pressures(lc, s.element);
        if (c.stored.empty()) {
            EXPECT_TRUE(got.empty());
            EXPECT_TRUE(log_holds("NORMAL PRESSURE ON SURFACE WITHOUT ANY"));
            EXPECT_TRUE(log_holds("DEFINITION OF INSIDE/OUTSIDE IGNORED"));
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << c.side;
        EXPECT_EQ(got[0].key, 1);
        // The 4 is the number of values, one per node, and the 7 is carried over from the third
        // integer of the stored load.
        EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1, 4, 0, 7, c.face})) << c.side;
        expect_reals(got[0].reals, c.stored, "side " + std::to_string(c.side));
    }
    // Each transfer adds a record.
    const Shell s = shell(1);
    const int load = store(9, 4, s.surface, 140, {0, 1, 0}, {10, 0});
    XFRNPR(s.surface, load, 9);
    XFRNPR(s.surface, load, 9);
    // Pressures add up as separate records, unlike temperatures, which keep one record per element
    // and load case.
    EXPECT_EQ(pressures(9, s.element).size(), 2u);
}

TEST_F(SurfaceLoadTransfer, AComponentPressureArrivesRotatedWithItsImaginaryPart) {
    const Shell s = shell(0);
    // The first three numbers are the image of X and the next three the image of Y. The real part
    // (1, 0, 0) therefore becomes (0, 1, 0), and the imaginary part (0, 2, 0) becomes 2 * (-1, 0,
    // 0) = (-2, 0, 0).
    const std::array<float, 12> turn{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};
    int trn = NONE(), status = -99;
    NEWTRN(1, turn, trn, status);
    ASSERT_EQ(status, 0);
    const int load = store(1, 6, s.surface, 140, {1, 0, 0}, {1, 0, 0, 0, 2, 0}, {}, NONE(), trn);
    PLODIT(load, 3, NONE(), trn);
    XFRCPR(s.surface, load, 1);
    EXPECT_FALSE(log_holds("WITHOUT ANY")) << "a component pressure needs no outside";
    const std::vector<MeshLoad> got = pressures(1, s.element);
    ASSERT_EQ(got.size(), 1u);
    // The leading 1 marks an imaginary part. The 12 counts one part, 4 nodes with 3 components, so
    // the record holds 24 reals.
    EXPECT_EQ(got[0].ints, (std::vector<int>{1, 2, 12, 0, 0, 2}));
    std::vector<float> want;
    for (int k = 0; k < 4; ++k) want.insert(want.end(), {0, 1, 0});
    for (int k = 0; k < 4; ++k) want.insert(want.end(), {-2, 0, 0});
    expect_reals(got[0].reals, want, "real then imaginary, each turned");
}

TEST_F(SurfaceLoadTransfer, MembranesTakeOnlyHydroPressureAndOtherTypesAreCounted) {
    const Shell membrane = shell(1, 9);
    const int hydro = store(1, 8, membrane.surface, 140, {0, 1, 0}, {-1});
    XFRHPR(membrane.surface, hydro, 1);
    const std::vector<MeshLoad> got = pressures(1, membrane.element);
    ASSERT_EQ(got.size(), 1u);
    // The hydro form stores one value for the whole element, hence the count 1. The sign turns as
    // for a normal pressure on side 1, from -1 to 1.
    EXPECT_EQ(got[0].ints, (std::vector<int>{0, 3, 1, 0, 0, 3}));
    expect_reals(got[0].reals, {1}, "one hydro value");

    const int normal = store(2, 4, membrane.surface, 140, {0, 1, 0}, {10, 0});
    XFRNPR(membrane.surface, normal, 2);
    EXPECT_TRUE(pressures(2, membrane.element).empty());
    // The count is right-aligned, so its leading blanks belong to the text searched for.
    EXPECT_TRUE(log_holds("     1 ELEMENTS OF TYPE WHERE PRESSURE"));
    EXPECT_TRUE(log_holds("LOAD COULD NOT BE APPLIED"));
}

TEST_F(SurfaceLoadTransfer, APressureOnABodysSurfaceReachesTheSolidFaceOnIt) {
    const int surface = make_surface({});
    const int body = make_body({surface});
    const std::vector<int> hexa = nodes(100, 8, 150, body);
    const int solid = element(21, hexa, 150, body);
    add_mesh_record(150, body, kBodyChain, 1, 150, body, {solid});
    // These are four of the solid's own nodes, listed as 1 4 3 2; sharing them is what ties the
    // surface to one face of the solid.
    surface_nodes(surface, {hexa[0], hexa[3], hexa[2], hexa[1]});
    // The surface's mesh record names the body as owner and lists no element, so the solid has to
    // be found through the body.
    add_mesh_record(140, surface, kSurfaceChain, 1, 150, body, {});
    // The surface has no outside of its own: the body's side is taken.
    const int load = store(1, 4, surface, 140, {0, 1, 0}, {10, 0});
    XFRNPR(surface, load, 1);
    const std::vector<MeshLoad> got = pressures(1, solid);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1, 4, 0, 0, 1})) << "face 6: code 1";
    expect_reals(got[0].reals, {10, 10, 10, 10}, "face nodes 1 4 3 2");
}

TEST_F(SurfaceLoadTransfer, TemperaturesKeepOneRecordPerElementAndReportChanges) {
    const int body = make_body({});
    const std::vector<int> hexa = nodes(200, 8, 150, body);
    const int solid = element(21, hexa, 150, body);
    add_mesh_record(150, body, kBodyChain, 1, 150, body, {solid});
    const int load = store(1, 9, body, 150, {0, 1, 1, 0}, {20, 0});
    XFRTMB(body, load, 1);
    std::vector<MeshLoad> got = mesh_loads(1, 4, solid);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, 5);
    // The 8 is the node count, but the final 1 marks a uniform temperature, stored as one real.
    // Records with a value for each node end in 2.
    EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1, 8, 0, 1}));
    expect_reals(got[0].reals, {20}, "uniform");

    struct Case {
        float value;
        int messages;
    };
    // The step from 20 to 20.05 is too small to report. The step from 20.05 to 25 gives one
    // message for the element, not one for each of its eight nodes.
    for (const Case c : {Case{20.05F, 0}, Case{25, 1}}) {
        // The load is stored under load case 2 but transferred into load case 1, where it meets
        // the record already there.
        const int again = store(2, 9, body, 150, {0, 1, 1, 0}, {c.value, 0});
        XFRTMB(body, again, 1);
        got = mesh_loads(1, 4, solid);
        ASSERT_EQ(got.size(), 1u) << "one record per element and load case";
        expect_reals(got[0].reals, {c.value}, "the new value wins");
        EXPECT_EQ(log_count("TEMPERATURE VALUE CALCULATED FOR NODE IS"), c.messages) << c.value;
    }
}

TEST_F(SurfaceLoadTransfer, TwoShellTemperaturesSwapUnlessTheOutsideIsTheFirstSide) {
    for (const int side : {1, -1}) {
        const Shell s = shell(side);
        const int load = store(side == 1 ? 1 : 2, 9, s.surface, 140, {0, 2, 1, 0}, {5, 7});
        XFRTMS(s.surface, load, side == 1 ? 1 : 2);
        const std::vector<MeshLoad> got = mesh_loads(side == 1 ? 1 : 2, 4, s.element);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].ints, (std::vector<int>{0, 2, 4, 0, 2}));
        // All nodes of one side come first and then those of the other, so 2 temperatures at 4
        // nodes make 8 reals.
        const std::vector<float> want = side == 1 ? std::vector<float>{5, 5, 5, 5, 7, 7, 7, 7}
                                                  : std::vector<float>{7, 7, 7, 7, 5, 5, 5, 5};
        expect_reals(got[0].reals, want, "side " + std::to_string(side));
    }
}

TEST_F(SurfaceLoadTransfer, TheNeighbouringFormSetsTheEntriesAtTheItemsNodes) {
    // Two shells side by side; the line between them carries the temperature.
    const int p1 = point("PA", 0, 0, 0), p2 = point("PB", 1, 0, 0);
    const int l1 = line("LA", p1, p2);
    const int surface = make_surface({l1});
    const std::vector<int> n = nodes(300, 6, 140, surface);
    const int left = element(24, {n[0], n[1], n[2], n[3]}, 140, surface);
    // Shares n[1] and n[2] with the left shell, but as its first and fourth nodes instead of the
    // second and third. The same line temperature must therefore land in different entries of the
    // two records.
    const int right = element(24, {n[1], n[4], n[5], n[2]}, 140, surface);
    line_nodes(l1, {n[1], n[2]});
    const int load = store(1, 9, l1, 130, {0, 3, 2, 0}, {40, 0});
    XFRTML(l1, load, 1);
    std::vector<MeshLoad> got = mesh_loads(1, 4, left);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1, 4, 0, 2}));
    // Entries for nodes off the line are 0.
    expect_reals(got[0].reals, {0, 40, 40, 0}, "left");
    got = mesh_loads(1, 4, right);
    ASSERT_EQ(got.size(), 1u);
    expect_reals(got[0].reals, {40, 0, 0, 40}, "right");
}

}  // namespace
}  // namespace vantel
