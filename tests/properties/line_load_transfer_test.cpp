// Tests of the line loads, concentrated beam loads and part-line loads
// carried onto the elements along a line.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/expression_store.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "properties/loads_on_mesh_fixture.h"
#include "properties/transfer/line_load_transfer.h"
#include "properties/transfer/part_line_loads.h"

namespace vantel {
namespace {

using testing_support::LoadsOnMeshFixture;

// Builds lines with elements on them and the mesh records that tie the two together. A test stores
// a load on the line, runs one of the transfer routines for a load case, and reads the element
// loads back with mesh_loads.
class LineLoadTransfer : public LoadsOnMeshFixture {
protected:
    static constexpr int kLineChain = 31;

    // Line L1 from (0,0,0) to (LENGTH,0,0) with COUNT elements of TYPE (15
    // two-node, 23 three-node beams) on evenly spaced nodes.
    struct Beams {
        int line = NONE();
        std::vector<int> nodes, elements;
        // The range of the curve's parameter. Part-line and concentrated loads give their ends as
        // distances in this parameter, so tests derive them as fractions of the range.
        float t1 = 0, t2 = 0;
    };
    Beams beams(int count, int type, float length = 30.0F, const std::string& name = "L1") {
        Beams b;
        const int p1 = point(name + "A", 0, 0, 0), p2 = point(name + "B", length, 0, 0);
        b.line = line(name, p1, p2);
        // A three-node beam advances two nodes and shares its end node with the next one. Two of
        // them need 5 nodes and take 0 1 2 and 2 3 4.
        const int per = type == 23 ? 2 : 1;
        for (int k = 0; k <= count * per; ++k)
            b.nodes.push_back(mesh_node(next_node_++, length * static_cast<float>(k) / static_cast<float>(count * per),
                                        0, 0));
        line_nodes(b.line, b.nodes);
        for (int e = 0; e < count; ++e) {
            std::vector<int> list(b.nodes.begin() + e * per, b.nodes.begin() + e * per + per + 1);
            b.elements.push_back(element(type, list, 130, b.line));
        }
        // The mesh record lists the line's elements, and their type is written into it afterwards
        // by set_type.
        const int record = add_mesh_record(130, b.line, kLineChain, 1, 130, b.line, b.elements);
        set_type(record, type);
        int curve = NONE(), word = 0;
        GLINCV(b.line, curve, word, b.t1, b.t2);
        return b;
    }
    // PMCREC writes the whole record, so the present values are read first and put back, with the
    // type taking the place of n2 alone.
    static void set_type(int record, int type) {
        int array = NONE(), key = 0, kown = 0, owner = NONE(), n2 = 0, n = 0;
        GMCREC(record, array, key, kown, owner, n2, n);
        PMCREC(record, array, key, kown, owner, type, n);
    }
    // A line force of element kind KIND with components V (reals 1 to 3).
    static int line_force(int lc, int line, int kind, std::array<float, 3> v, std::array<int, 3> refs = {-1, -1, -1}) {
        return store(lc, 10, line, 130, {0, kind, 0, 1, 0, 0, 0, 0}, {v[0], v[1], v[2], 0, 0, 0, 0, 0, 0, 0, 0, 0},
                     {refs[0], refs[1], refs[2]});
    }
    // VALUE-BETWEEN the band from (X0, 1, 0) along X for LENGTH, value VALUE.
    static int band(float x0, float length, float value) {
        // The expression is built between INIEXP and ENDEXP with the operands first and the
        // operation that uses them last, so the order of the calls is part of its meaning.
        INIEXP(NONE());
        // An operand takes three steps: move to the next place, say what kind it is, then enter
        // its value.
        const auto put_point = [](float x, float y, float z) {
            int code = 0;
            NXOEXP(code);
            PEOEXP(2);
            PEPEXP(std::array<float, 3>{x, y, z});
        };
        put_point(x0, 1, 0);
        // This is a vector from the first point, not an end point: band(2, 3, 7) runs from x = 2
        // to x = 5.
        put_point(length, 0, 0);
        int code = 0;
        NXOEXP(code);
        PEOEXP(1);
        PEREXP(value);
        NXOEXP(code);
        PEOEXP(24);
        int record = NONE();
        float plain = 0;
        ENDEXP(record, plain);
        // The load refers to the expression by its record, so a result without one would be of no
        // use here.
        EXPECT_NE(record, NONE());
        return record;
    }
    // Shared by all the tests and not reset, so the nodes of two lines built in one test get
    // different numbers.
    static inline int next_node_ = 1;
};

TEST_F(LineLoadTransfer, BeamsGetEdgeValuesOrTheBeamForm) {
    const Beams quadratic = beams(2, 23, 20.0F, "LQ");
    // An odd starting value that must still be there after both transfers: a load not marked for
    // masses leaves the flag alone.
    int massed = -5;
    XLLLEX(quadratic.line, line_force(1, quadratic.line, 4, {0, 0, -1}), 1, massed);
    for (const int e : quadratic.elements) {
        const std::vector<MeshLoad> got = mesh_loads(1, 4, e);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].key, 2);
        // The third integer counts the component values, three for each node, so 9 here and 6 for
        // the two-node beams below, where the distances a and b are not counted.
        EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1, 9, 0, 1, 4, 0, 0}));
        expect_reals(got[0].reals, {0, 0, -1, 0, 0, -1, 0, 0, -1}, "three triples");
    }
    const Beams linear = beams(3, 15);
    XLLLEX(linear.line, line_force(2, linear.line, 4, {0, 0, -2}), 2, massed);
    EXPECT_EQ(massed, -5);
    for (const int e : linear.elements) {
        const std::vector<MeshLoad> got = mesh_loads(2, 4, e);
        ASSERT_EQ(got.size(), 1u);
        // Two-node beams get the beam form: the distances a and b from the element's ends to the
        // load's ends, then one triple of components for each end of the load.
        EXPECT_EQ(got[0].key, 4);
        EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1, 6, 0, 0, 0, 1, 0}));
        expect_reals(got[0].reals, {0, 0, 0, 0, -2, 0, 0, -2}, "a = b = 0");
    }
}

TEST_F(LineLoadTransfer, ABreakPointCutsATwoNodeBeamIntoTwoRecords) {
    // One beam from 3 to 10; the band runs from 2 to 5: cut at 5.
    const int p1 = point("PA", 3, 0, 0), p2 = point("PB", 10, 0, 0);
    const int l1 = line("L1", p1, p2);
    const int n1 = mesh_node(1, 3, 0, 0), n2 = mesh_node(2, 10, 0, 0);
    line_nodes(l1, {n1, n2});
    const int e = element(15, {n1, n2}, 130, l1);
    set_type(add_mesh_record(130, l1, kLineChain, 1, 130, l1, {e}), 15);
    const int z = band(2, 3, 7);
    int massed = 0;
    XLLLEX(l1, line_force(1, l1, 4, {0, 0, 1}, {-1, -1, z}), 1, massed);
    const std::vector<MeshLoad> got = mesh_loads(1, 4, e);
    ASSERT_EQ(got.size(), 2u);
    // The beam runs from 3 to 10 and the band ends at 5, so the load starts at the first end, a =
    // 0, and stops 10 - 5 = 5 short of the second.
    expect_reals(got[0].reals, {0, 5, 0, 0, 7, 0, 0, 7}, "inside the band, ending at the break point", 1e-4F);
    // The rest begins 5 - 3 = 2 from the first end. Its value is 0, yet it still gets a record of
    // its own.
    expect_reals(got[1].reals, {2, 0, 0, 0, 0, 0, 0, 0}, "beyond it", 1e-4F);
}

TEST_F(LineLoadTransfer, ALoadWithoutElementsOfItsKindIsReportedWithTheLine) {
    const Beams b = beams(2, 15);
    int massed = 0;
    // The line does have a mesh, but of beams that take kind 4. Kind 6 finds none of its own, and
    // the load is reported instead of being put on the wrong elements.
    XLLLEX(b.line, line_force(1, b.line, 6, {0, 0, -1}), 1, massed);
    EXPECT_TRUE(log_holds("LINE LOAD IGNORED"));
    EXPECT_TRUE(log_holds("NO ELEMENTS OF CORRECT TYPE / NO MESH ON LINE AVAIABLE"));
    EXPECT_TRUE(log_holds("LOAD APPLIED TO LINE L1"));
    for (const int e : b.elements) EXPECT_TRUE(mesh_loads(1, 4, e).empty());
}

TEST_F(LineLoadTransfer, AShellEdgeOnTheLineIsFoundInEitherDirection) {
    // Two quadrilaterals along the line, the second one numbered against it.
    const Beams b = beams(2, 15, 20.0F);
    const int surface = make_surface({b.line});
    const int u1 = mesh_node(50, 0, 5, 0), u2 = mesh_node(51, 10, 5, 0), u3 = mesh_node(52, 20, 5, 0);
    const int forward = element(24, {b.nodes[0], b.nodes[1], u2, u1}, 140, surface);
    // The nodes on the line come third and fourth and run from the far one to the near one, so the
    // shared edge is edge 3 in the opposite direction.
    const int backward = element(24, {u2, u3, b.nodes[2], b.nodes[1]}, 140, surface);
    // The shells are listed under the surface, which is the place the transfer has to go to when
    // the line's own record has none.
    set_type(add_mesh_record(140, surface, 24, 1, 140, surface, {forward, backward}), 24);
    // The line's record for the surface is empty: filled from the surface's own.
    set_type(add_mesh_record(130, b.line, kLineChain, 1, 140, surface, {}), 24);
    int massed = 0;
    XLLLEX(b.line, line_force(1, b.line, 10, {1, 0, 0}), 1, massed);
    std::vector<MeshLoad> got = mesh_loads(1, 4, forward);
    ASSERT_EQ(got.size(), 1u);
    // The fifth integer is the number of the loaded edge within the element and the sixth the
    // element kind, 10 as in the load.
    EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1, 6, 0, 1, 10, 0, 0})) << "edge 1 (1 2)";
    got = mesh_loads(1, 4, backward);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ints[4], 3) << "edge 3 (3 4), against the line";
}

TEST_F(LineLoadTransfer, APartLineLoadOnBeamsLoadsTheStretchBetweenItsEnds) {
    const Beams b = beams(3, 15);
    const float third = (b.t2 - b.t1) / 3.0F, half = third / 2.0F;
    // The last two reals are the distances of the load's ends from the two ends of the line. Half
    // an element at each end leaves the load from 5 to 25 on a line of 30.
    const int load = store(1, 17, b.line, 130, {0, 4, 0, 1, 0, 0, 0, 0},
                           {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, half, half});
    int massed = 0;
    XLLPLN(b.line, load, 1, massed);
    // Just the outer beams are partly loaded: the first one starts late, so it has a, and the last
    // one ends early, so it has b.
    const std::vector<std::array<float, 2>> ab{{half, 0}, {0, 0}, {0, half}};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::vector<MeshLoad> got = mesh_loads(1, 4, b.elements[k]);
        ASSERT_EQ(got.size(), 1u) << k;
        EXPECT_EQ(got[0].ints, (std::vector<int>{0, 1, 6, 0, 0, 0, 1, 1}));
        ASSERT_EQ(got[0].reals.size(), 14u);
        EXPECT_NEAR(got[0].reals[0], ab[k][0], 1e-3) << "a of element " << k;
        EXPECT_NEAR(got[0].reals[1], ab[k][1], 1e-3) << "b of element " << k;
        // After a and b come the triples of the two load ends, so 4 and 7 are their z components.
        EXPECT_NEAR(got[0].reals[4], -1, 1e-6);
        EXPECT_NEAR(got[0].reals[7], -1, 1e-6);
    }
}

TEST_F(LineLoadTransfer, AConcentratedBeamLoadGoesToTheElementThatHoldsIt) {
    const Beams b = beams(3, 15);
    const float third = (b.t2 - b.t1) / 3.0F;
    // In the middle of the second element.
    const int middle = store(1, 5, b.line, 130, {0, 4, 0, 2, 0, 0, 0, 0},
                             {0, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.5F * third, 1.5F * third});
    int massed = 0;
    XLLCBM(b.line, middle, 1, massed);
    std::vector<MeshLoad> got = mesh_loads(1, 4, b.elements[1]);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, 4);
    EXPECT_EQ(got[0].ints, (std::vector<int>{0, 2, 6, 0, 0, 0, 1, 0}));
    // a and b add up to the whole element, which is how a load at one point is written in the beam
    // form.
    EXPECT_NEAR(got[0].reals[0], third / 2, 1e-3);
    EXPECT_NEAR(got[0].reals[1], third / 2, 1e-3);
    EXPECT_NEAR(got[0].reals[3], -5, 1e-6);

    // On the node between the first and the second element: moved into the
    // first by half a percent of its length plus 0.0001, for good.
    const int on_node = store(2, 5, b.line, 130, {0, 4, 0, 2, 0, 0, 0, 0},
                              {0, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, third, 2 * third});
    XLLCBM(b.line, on_node, 2, massed);
    // With elements of 10 this gives 10 - 0.05 - 0.0001 = 9.9499, clearly inside the first beam.
    const float moved = third - 0.005F * third - 0.0001F;
    EXPECT_NEAR(stored(on_node).reals[12], moved, 1e-4);
    got = mesh_loads(2, 4, b.elements[0]);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].reals[0], moved, 1e-3);
    // The neighbour that shares the node must stay empty, otherwise the load would count twice.
    EXPECT_TRUE(mesh_loads(2, 4, b.elements[1]).empty());

    // Three-node beams do not take a concentrated beam load, so it is reported with the name of
    // the line.
    const Beams quadratic = beams(1, 23, 10.0F, "LQ");
    const int refused = store(3, 5, quadratic.line, 130, {0, 4, 0, 2, 0, 0, 0, 0},
                              {0, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1});
    XLLCBM(quadratic.line, refused, 3, massed);
    EXPECT_TRUE(log_holds("CONCENTRATED-BEAM LOAD IGNORED"));
    EXPECT_TRUE(log_holds("LOAD APPLIED TO LINE LQ"));
}

TEST_F(LineLoadTransfer, APartLineLoadOnShellsLoadsWholeElementsRescaled) {
    // Four shells along the line, each 10 long.
    const Beams b = beams(4, 15, 40.0F);
    const int surface = make_surface({b.line});
    std::vector<int> upper, shells;
    for (int k = 0; k <= 4; ++k) upper.push_back(mesh_node(80 + k, 10.0F * static_cast<float>(k), 5, 0));
    for (std::size_t k = 0; k < 4; ++k)
        shells.push_back(element(24, {b.nodes[k], b.nodes[k + 1], upper[k + 1], upper[k]}, 140, surface));
    // Here the line's record for the surface lists the shells itself.
    set_type(add_mesh_record(130, b.line, kLineChain, 1, 140, surface, shells), 24);
    // Turns a length along the line into the curve's parameter, in which the load's distances are
    // stored.
    const float unit = (b.t2 - b.t1) / 40.0F;
    struct Case {
        const char* what;
        float d1, d2;                // parameter distances from the line's ends, in lengths
        std::vector<float> factor;   // per element, 0: no record
    };
    // d2 is measured back from the far end at 40, so 20, 27 and 12 put the load's end at 20, 13
    // and 28. In the last case the factor 0.8 over two whole elements keeps the total: 0.8 * 20 =
    // 16, the length from 12 to 28.
    const std::vector<Case> cases{
        {"exactly the second element: unscaled", 10, 20, {0, 1, 0, 0}},
        {"from a node into the first half of the next: nothing", 10, 27, {0, 0, 0, 0}},
        // Start 12 (first half of element 2, s = 2), end 28 (second half of element 3, e = 2):
        // T = 2 + 16 + 2, both elements loaded at 1 - 4/20.
        {"first half to second half: both whole, lowered", 12, 12, {0, 0.8F, 0.8F, 0}},
    };
    int lc = 0;
    for (const Case& c : cases) {
        // Each case gets its own load case, so records left by an earlier one are not read again.
        ++lc;
        const int load = store(lc, 17, b.line, 130, {0, 2, 0, 1, 0, 0, 0, 0},
                               {0, 0, -10, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.d1 * unit, c.d2 * unit});
        int massed = 0;
        XLLPLN(b.line, load, lc, massed);
        for (std::size_t k = 0; k < 4; ++k) {
            const std::vector<MeshLoad> got = mesh_loads(lc, 4, shells[k]);
            if (c.factor[k] == 0) {
                EXPECT_TRUE(got.empty()) << c.what << ": element " << k;
                continue;
            }
            ASSERT_EQ(got.size(), 1u) << c.what << ": element " << k;
            EXPECT_EQ(got[0].key, 2);
            EXPECT_EQ(got[0].ints[7], 1);
            // A shell edge load has no a and b in front, so the z component of the first triple is
            // at 2.
            EXPECT_NEAR(got[0].reals[2], -10 * c.factor[k], 1e-3) << c.what << ": element " << k;
        }
    }
}

TEST_F(LineLoadTransfer, ALineLoadMarkedForMassesSpreadsOverTheBeamsNodesOnce) {
    const Beams b = beams(1, 15, 10.0F);
    // The gravity load is put into the finite-element model, where the node masses are also read
    // below.
    in_selection([&] {
        const std::array<int, 1> key{1};
        int gravity = NONE(), status = -99;
        NEWLOD(2, 1, NONE(), 2, key, 2, 3, gravity, status);
        ASSERT_EQ(status, 0);
        PLODAR(gravity, 2, std::array<int, 2>{}, 3, std::array<float, 3>{0, 0, -10});
    });
    // Marked: state 1, the gravity of load case 2, converted in load case 1.
    const int load = store(1, 10, b.line, 130, {0, 4, 0, 1, 0, 1, 2, 1}, {0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The first round converts the load and moves its state from 1 to 2. The second finds state 2
    // and must leave both the flag and the masses as they are.
    for (int round = 0; round < 2; ++round) {
        int massed = 0;
        XLLLEX(b.line, load, 1, massed);
        EXPECT_EQ(massed, round == 0 ? 1 : 0) << round;
        EXPECT_TRUE(mesh_loads(1, 4, b.elements[0]).empty()) << "no record for a converted load";
        EXPECT_EQ(stored(load).ints[5], 2);
        // The load of 2 per length over 10 is 20, which a gravity of 10 turns into a mass of 2, or
        // 1 at each node. A second conversion would show up here as 2.
        for (const int node : b.nodes) {
            std::array<float, 6> m{};
            in_selection([&] { GNODXY(node, m); });
            EXPECT_NEAR(m[2], 1.0F, 1e-4) << "20 of load over g = 10, half at each end, once";
        }
    }
}

}  // namespace
}  // namespace vantel
