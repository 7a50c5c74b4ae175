// Tests of the topology object: its header at creation (surface and solid
// counts), opening and closing with the box array, the box chain, the node
// table and the boundary coordinates with their ranges and refusals.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "geometry/commands/modelling_fixture.h"
#include "mesh/mesh_record_layouts.h"
#include "mesh/production/cell_walk.h"
#include "mesh/surfaces/surface_boundary_nodes.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

// Tests drive the topology object routines through a small fixture that creates, opens and closes
// objects and reads their header words straight from the record. An object is created with NEWTPO
// and opened to get a buffer; boxes, nodes and boundary coordinates go through that buffer, and
// closing takes both object and buffer. Numbered header words are the main evidence, so
// expectations are written as pairs of word and value. The node, vertex and type counters are
// shared state outside the objects, which is why the fixture resets before and after a test.
// Refusals take two forms: a stopped run, or status 1 with a message.
class TopologyObjects : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_topology_objects();
    }
    void TearDown() override {
        // Undoes the set-up in reverse order: the topology state goes first, while the base
        // fixture is still up.
        reset_topology_objects();
        ModellingFixture::TearDown();
    }
    static int tpo(int record, int k) { return word(topology_object_type(), record, k); }
    // Reads header word k as a real; tpo reads the same kind of word as an integer, so the caller
    // has to know which type a word holds.
    static float tpo_float(int record, int k) {
        int a = 0, len = 0;
        float v = 0.0f;
        BUFDAT(topology_object_type(), record, a, len);
        GEREVA(a, k, len, v);
        return v;
    }
    // Creates a two-dimensional object without base or layers. The start value becomes the node
    // counter, so a start of 17 is read back as 17 nodes. The object is returned closed.
    static int surface_object(int type = 1, int start = 0) {
        int object = NONE(), status = -99;
        NEWTPO(type, 2, start, NONE(), 0, object, status);
        EXPECT_EQ(status, 0);
        return object;
    }
    // The returned buffer is what the box, node and coordinate routines take, and it must be
    // handed back to close together with its object.
    static int open(int object) {
        int buffer = 0, status = -99;
        OPNTPO(object, buffer, status);
        EXPECT_EQ(status, 0);
        return buffer;
    }
    static void close(int object, int buffer) {
        int status = -99;
        CLSTPO(object, buffer, status);
        EXPECT_EQ(status, 0);
    }
    // A closed base surface object with the given header words.
    int base_with(int nodes, int multiplier, int elements, int vertices, int boundary, int type) {
        const int base = surface_object(type);
        // Writes the counts straight into the header, so a solid can be derived from chosen
        // numbers without building any boxes. The pairs are word number and value.
        for (const auto& [k, v] : std::vector<std::pair<int, int>>{
                 {5, nodes}, {6, multiplier}, {3, elements}, {4, vertices}, {22, boundary}, {0, 2}})
            set_word(topology_object_type(), base, k, v);
        return base;
    }
};

TEST_F(TopologyObjects, SurfaceObjectStartsEmptyAndGetsItsBoxArrayWhenOpened) {
    const int object = surface_object(2, 17);
    // With no boxes, the count in word 18 is 0, while the first position (19) and the next free
    // position (20) are both 1. The array references in words 1, 13 and 15 are still NONE.
    const std::vector<std::pair<int, int>> header{{0, 0},  {1, NONE()}, {3, 0},  {4, 0},  {5, 0},  {6, 1},
                                                  {7, NONE()}, {9, 2},  {11, 5}, {12, 0}, {13, NONE()}, {15, NONE()},
                                                  {17, 2}, {18, 0},  {19, 1}, {20, 1}, {21, 0}, {22, 0}};
    for (const auto& [k, v] : header) EXPECT_EQ(tpo(object, k), v) << "word " << k;
    int nodes = 0, vertices = 0, type = 0;
    topology_counters(nodes, vertices, type);
    EXPECT_EQ(nodes, 17);
    EXPECT_EQ(vertices, 0);
    EXPECT_EQ(type, 2);

    const int buffer = open(object);
    int slot = 0;
    // Word 16 is read from the open buffer: it holds the slot of the fixed box array, whereas word
    // 15 holds the lasting reference checked after closing.
    GEI4VA(buffer, 16, topology_object_length(), slot);
    EXPECT_GT(slot, 0);
    // Starts at -1 so that the 0 expected below must come from the read itself.
    int size_probe = -1;
    GEIARR(slot, 500, size_probe);
    EXPECT_EQ(size_probe, 0) << "a box array of 500 words";
    close(object, buffer);
    EXPECT_NE(tpo(object, 15), NONE()) << "the box array's reference is kept when closed";
}

TEST_F(TopologyObjects, SolidObjectCountsFromItsBaseSurface) {
    // The expected pairs are header word and value of the solid; each case uses the same base of
    // 10 nodes, 4 elements and 8 boundary nodes.
    struct Case {
        const char* name;
        int solid_type, base_type, layers;
        std::vector<std::pair<int, int>> expected;
    };
    // In the linear case 3 layers have 4 levels, giving 10 * 4 = 40 nodes and 4 * 3 = 12 elements.
    // The boundary is two full end levels plus the rim of the two inner ones: 2 * 10 + 2 * 8 = 36.
    const std::vector<Case> cases{
        {"linear, 3 layers", 1, 1, 3,
         {{29, 10}, {5, 40}, {27, 40}, {22, 36}, {28, 36}, {3, 12}, {4, 0}, {26, 3}, {9, 3}, {11, 10}, {12, 3},
          {30, 0}, {0, 2}}},
        // Type 4 over a base of type 2 adds the base's element count to the nodes of a layer:
        // m = 10 + 4; x = y = m; c = d = b.
        {"type 4 over type 2", 4, 2, 2, {{29, 14}, {5, 3 * 14 + 2 * 14}, {27, 70}, {22, 8 + 28 + 16}, {28, 52}}},
        // Type 2: x = b/2 + v, y = m; c = b/2, d = b.
        {"type 2", 2, 2, 2, {{29, 10}, {5, 30 + 2 * 4}, {27, 30 + 20}, {22, 8 + 20 + 8}, {28, 8 + 20 + 16}}},
    };
    for (const Case& c : cases) {
        // The base has no vertices, so in the type 2 case x = 8/2 + 0 = 4. Word 5 is then 3 levels
        // of 10 plus 2 layers of 4, or 38, while the bound in word 27 takes 10 for each layer and
        // reaches 50.
        const int base = base_with(10, 1, 4, 0, 8, c.base_type);
        int solid = NONE(), status = -99;
        NEWTPO(c.solid_type, 3, 0, base, c.layers, solid, status);
        ASSERT_EQ(status, 0) << c.name;
        for (const auto& [k, v] : c.expected) EXPECT_EQ(tpo(solid, k), v) << c.name << ": word " << k;
        EXPECT_EQ(tpo(solid, 15), tpo(base, 15)) << c.name << ": the base's box array is shared";
    }
}

TEST_F(TopologyObjects, IllegalCreationsStopTheRun) {
    int object = NONE(), status = 0;
    // Types 5 and 0 lie on either side of the accepted range; the other arguments are those of a
    // legal surface.
    expect_stop([&] { NEWTPO(5, 2, 0, NONE(), 0, object, status); }, "NEWTPO", "ILLEGAL TOPOLOGY ELEMENT TYPE");
    expect_stop([&] { NEWTPO(0, 2, 0, NONE(), 0, object, status); }, "NEWTPO", "ILLEGAL TOPOLOGY ELEMENT TYPE");
    expect_stop([&] { NEWTPO(1, 1, 0, NONE(), 0, object, status); }, "NEWTPO", "ILLEGAL TOPOLOGY DIMENSION");
    // A real base is passed so that the layer count of 0 is the only thing wrong with the solid.
    const int base = surface_object();
    expect_stop([&] { NEWTPO(1, 3, 0, base, 0, object, status); }, "NEWTPO", "ILLEGAL THICKNESS OF SOLID TOPOLOGY");
}

TEST_F(TopologyObjects, BoxesAreChainedInOrderOfCreation) {
    const int object = surface_object();
    const int buffer = open(object);
    // Sets 12 nodes and 3 vertices by hand; the object's words 5 and 4 are expected to show these
    // values once the boxes are added.
    set_topology_counters(12, 3, 1);
    int box1 = 0, box2 = 0, status = -99;
    // The box spans i 0 to 2 and j 0 to 3 with k flat, so it has 2 * 3 = 6 cells; the second spans
    // 2 by 1 and adds 2.
    NWSTPO(buffer, box1, 0, 0, 0, 2, 3, 0, 1, 9, 1, 1, 1, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(tpo(object, 0), 0) << "one rectangular box: class stays 0";
    NWSTPO(buffer, box2, 2, 0, 0, 4, 1, 0, 0, 12, 1, 1, 1, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(box1, 1);
    EXPECT_EQ(box2, 2);
    EXPECT_EQ(tpo(object, 0), 2) << "a second rectangular box";
    EXPECT_EQ(tpo(object, 3), 6 + 2) << "cells of both boxes";
    EXPECT_EQ(tpo(object, 5), 12);
    EXPECT_EQ(tpo(object, 4), 3);
    EXPECT_EQ(tpo(object, 18), 2);
    EXPECT_EQ(tpo(object, 19), 1);
    // A box takes 4 chain words and 17 payload words, so after two boxes the next free position is
    // 1 + 2 * 21 = 43.
    EXPECT_EQ(tpo(object, 20), 1 + 2 * (4 + 17));

    int next = 0, number = 0, payload = 0, kind = 0;
    // The chain is walked by position: box 1 sits at 1 with its payload at 1 + 4 = 5, and its link
    // leads to 22, just past its 21 words.
    GBHTPO(buffer, 1, next, number, payload, kind);
    EXPECT_EQ(next, 22);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(payload, 5);
    EXPECT_EQ(kind, 0);
    // The link is both the position to read and the result, so it is overwritten here; 0 marks the
    // end of the chain.
    GBHTPO(buffer, next, next, number, payload, kind);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(number, 2);
    std::array<int, 17> words{};
    GRPTPO(buffer, payload, words);
    // The payload opens with the box number 2, then the corners (2,0,0) and (4,1,0), the start
    // numbers 0 and 12, a 0 and the three steps.
    EXPECT_EQ(words, (std::array<int, 17>{2, 2, 0, 0, 4, 1, 0, 0, 12, 0, 1, 1, 1, 0, 0, 0, 0}));
    close(object, buffer);
}

TEST_F(TopologyObjects, CopiedBoxesAreReadThroughTheTarget) {
    const int source = surface_object();
    const int sbuf = open(source);
    int box = 0, status = -99;
    NWSTPO(sbuf, box, 0, 0, 0, 2, 3, 0, 1, 9, 1, 1, 1, status);
    const int target = surface_object();
    const int tbuf = open(target);
    // The target is already open with a box array of its own, so the copy has to change the slot
    // in its buffer as well as the header words, or the read below would find no box.
    CPBTPO(tbuf, sbuf);
    for (const int k : {15, 18, 19, 20}) EXPECT_EQ(tpo(target, k), tpo(source, k)) << "word " << k;
    int next = 0, number = 0, payload = 0, kind = -1;
    GBHTPO(tbuf, 1, next, number, payload, kind);
    EXPECT_EQ(number, 1) << "the target's fixed box array is the source's";
    EXPECT_EQ(payload, 5);
    close(target, tbuf);
    close(source, sbuf);
}

TEST_F(TopologyObjects, IllegalBoxesStopTheRun) {
    const int object = surface_object();
    const int buffer = open(object);
    int box = 0, status = 0;
    struct Case {
        std::array<int, 11> args;  // i1 j1 k1 i2 j2 k2 V0 N0 di dj dk
        const char* text;
    };
    // The dimension cases have three extents, one extent and a negative corner; the numbering
    // cases have V0 = -1 and a step of 2. The last box does have two extents, but one runs along
    // k, which a two-dimensional object refuses.
    const std::vector<Case> cases{
        {{0, 0, 0, 2, 3, 1, 0, 1, 1, 1, 1}, "ILLEGAL DIMENSION FOR TPO SURFACE"},
        {{0, 0, 0, 2, 0, 0, 0, 1, 1, 1, 1}, "ILLEGAL DIMENSION FOR TPO SURFACE"},
        {{-1, 0, 0, 2, 3, 0, 0, 1, 1, 1, 1}, "ILLEGAL DIMENSION FOR TPO SURFACE"},
        {{0, 0, 0, 2, 3, 0, -1, 1, 1, 1, 1}, "ILLEGAL NUMBERING FOR TPO SURFACE"},
        {{0, 0, 0, 2, 3, 0, 0, 1, 2, 1, 1}, "ILLEGAL NUMBERING FOR TPO SURFACE"},
        {{0, 0, 0, 0, 3, 2, 0, 1, 1, 1, 1}, "ILLEGAL 2-D TPO SURFACE"},
    };
    for (const Case& c : cases) {
        const auto& a = c.args;
        expect_stop([&] { NWSTPO(buffer, box, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], status); },
                    "NWSTPO", c.text);
    }
    close(object, buffer);
}

TEST_F(TopologyObjects, NodeTableAndBoundaryCoordinatesKeepTheirRanges) {
    const int object = surface_object();
    // No box is created here, so the node count of 7 that bounds the node table is set by hand
    // before opening.
    set_word(topology_object_type(), object, 5, 7);
    const int buffer = open(object);
    int node = 0, status = -99;
    expect_stop([&] { GNOTPO(buffer, 1, node); }, "GNOTPO", "TPO BOUNDARY COORDINATES NOT INITIALIZED");
    const std::size_t before = mark();
    PNOTPO(buffer, 1, 42, status);
    EXPECT_EQ(status, 1) << "not initialised: reported, not stopped";
    EXPECT_TRUE(said_since(before, "TPO BOUNDARY COORDINATES NOT INITIALIZED"));

    // Asks for 2 coordinates for each of 4 boundary nodes; this also makes the node table usable,
    // with entries 1 to 7 starting as NONE.
    IBCTPO(buffer, 2, 4, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(tpo(object, 21), 1);
    EXPECT_EQ(tpo(object, 12), 2);
    EXPECT_EQ(tpo(object, 22), 4);
    EXPECT_FLOAT_EQ(tpo_float(object, 10), -1.0f);
    for (int i = 1; i <= 7; ++i) {
        GNOTPO(buffer, i, node);
        EXPECT_EQ(node, NONE()) << i;
    }
    PNOTPO(buffer, 7, 42, status);
    EXPECT_EQ(status, 0);
    GNOTPO(buffer, 7, node);
    EXPECT_EQ(node, 42);
    // 0 and 8 are the first numbers outside 1 to 7. A bad write is reported with status 1, while
    // the bad read after the loop stops the run.
    for (const int i : {0, 8}) {
        const std::size_t mark_i = mark();
        PNOTPO(buffer, i, 43, status);
        EXPECT_EQ(status, 1) << i;
        EXPECT_TRUE(said_since(mark_i, "ILLEGAL TPO NODE NUMBER")) << i;
    }
    expect_stop([&] { GNOTPO(buffer, 8, node); }, "GNOTPO", "ILLEGAL TPO NODE NUMBER");

    // The third value, 9.0, has no place in a table of two coordinates, so it must not come back.
    const std::array<float, 3> xy{1.5f, 2.5f, 9.0f};
    PBCTPO(buffer, 4, xy, status);
    EXPECT_EQ(status, 0);
    std::array<float, 3> got{-1, -1, -1};
    GBCTPO(buffer, 4, got);
    EXPECT_EQ(got, (std::array<float, 3>{1.5f, 2.5f, 0.0f})) << "two coordinates a node: the third is 0";
    // Boundary node 3 was never written and reads as zeros, unlike an unset node entry, which
    // reads as NONE.
    GBCTPO(buffer, 3, got);
    EXPECT_EQ(got, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    expect_stop([&] { GBCTPO(buffer, 5, got); }, "GBCTPO", "ILLEGAL TPO BOUNDARY NODE NUMBER");
    expect_stop([&] { PBCTPO(buffer, 0, xy, status); }, "PBCTPO", "ILLEGAL TPO BOUNDARY NODE NUMBER");
    close(object, buffer);

    // Reopened, the arrays are fixed again from their stored references.
    const int again = open(object);
    GNOTPO(again, 7, node);
    EXPECT_EQ(node, 42);
    GBCTPO(again, 4, got);
    EXPECT_FLOAT_EQ(got[1], 2.5f);
    close(object, again);
}

// The view of the cell loops answers as GNOTPO, GBCTPO and GNQTPO, checks
// as they and PNOTPO do, and what is written while the object is open is in
// its arrays once it is closed.
TEST_F(TopologyObjects, ViewOfTheCellLoopsAndTheArraysAtTheClosing) {
    const int object = surface_object();
    set_word(topology_object_type(), object, 5, 7);
    const int buffer = open(object);
    int status = -99;
    IBCTPO(buffer, 2, 4, status);
    ASSERT_EQ(status, 0);
    PNQTPO(buffer, 5);
    // Writes go both ways from here: node 3 is put through the view and read by GNOTPO, while node
    // 7 and boundary node 2 are put by the routines and read through the view.
    TopologyView view(buffer);
    view.put_node(3, 77, status);
    EXPECT_EQ(status, 0);
    PNOTPO(buffer, 7, 42, status);
    PBCTPO(buffer, 2, std::array<float, 3>{1.5f, -2.0f, 0.0f}, status);
    for (int i = 1; i <= 7; ++i) {
        int node = 0, flag = -1;
        GNOTPO(buffer, i, node);
        GNQTPO(buffer, i, flag);
        EXPECT_EQ(view.node(i), node) << i;
        EXPECT_EQ(view.quarter(i), flag) << i;
    }
    EXPECT_EQ(view.node(3), 77);
    EXPECT_EQ(view.quarter(5), 1);
    std::array<float, 3> got{-1, -1, -1};
    view.boundary(2, got);
    EXPECT_EQ(got, (std::array<float, 3>{1.5f, -2.0f, 0.0f}));

    int node = 0;
    // The view's refusals carry the name of the routine it stands in for, so the stop is expected
    // under GNOTPO and GBCTPO.
    expect_stop([&] { node = view.node(8); }, "GNOTPO", "ILLEGAL TPO NODE NUMBER");
    expect_stop([&] { view.boundary(5, got); }, "GBCTPO", "ILLEGAL TPO BOUNDARY NODE NUMBER");
    const std::size_t before = mark();
    view.put_node(0, 43, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(said_since(before, "ILLEGAL TPO NODE NUMBER"));
    close(object, buffer);

    // The stored arrays, read without the object.
    const auto array_word = [](int array, int index) {
        int slot = 0, status = -99, v = 0;
        FIXARR(-1, array, slot, status);
        GEIARR(slot, index, v);
        int ptr = 0;
        RELARR(ptr, slot, status);
        return v;
    };
    EXPECT_EQ(array_word(tpo(object, 1), 3), 77);
    EXPECT_EQ(array_word(tpo(object, 1), 7), 42);
    EXPECT_EQ(array_word(tpo(object, 1), 6), NONE());
    // Coordinates are stored node after node, two words each, so boundary node 2 begins at word (2
    // - 1) * 2 + 1 = 3. The words are read as integers and their bits turned back into reals.
    EXPECT_EQ(std::bit_cast<float>(array_word(tpo(object, 13), 3)), 1.5f);
    EXPECT_EQ(std::bit_cast<float>(array_word(tpo(object, 13), 4)), -2.0f);
}

TEST_F(TopologyObjects, SolidObjectNumbersRunToItsNodeBound) {
    const int base = base_with(10, 1, 4, 0, 8, 1);
    int solid = NONE(), status = -99;
    // One layer over 10 base nodes has two levels, so the node bound in word 27 is 10 * 2 = 20.
    NEWTPO(1, 3, 0, base, 1, solid, status);
    set_word(topology_object_type(), solid, 5, 5);  // a node count below the bound is not the range
    const int buffer = open(solid);
    // Both arguments are smaller than what the solid ends up with: 2 coordinates become 3, and
    // boundary node 20 is accepted below although only 3 were asked for.
    IBCTPO(buffer, 2, 3, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(tpo(solid, 12), 3) << "a solid keeps three coordinates a node";
    const std::array<float, 3> xyz{1, 2, 3};
    PBCTPO(buffer, 20, xyz, status);
    std::array<float, 3> got{};
    GBCTPO(buffer, 20, got);
    EXPECT_EQ(got, xyz);
    PNOTPO(buffer, 20, 99, status);
    EXPECT_EQ(status, 0) << "node numbers up to word 27 (20), not word 5";
    expect_stop([&] { GBCTPO(buffer, 21, got); }, "GBCTPO", "ILLEGAL TPO BOUNDARY NODE NUMBER");
    close(solid, buffer);
}

}  // namespace
}  // namespace vantel
