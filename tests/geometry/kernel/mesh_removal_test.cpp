// Tests of mesh removal on a small model: a body of one surface bounded by
// four lines between four points, meshed in selection 1. An element leaves
// its owner's lists down to the lines; a node leaves the items it lies on,
// travelling up from a point; a surface's last node takes its whole mesh
// bookkeeping with it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "geometry/kernel/geometry_mesh_fixture.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/mesh_record_layouts.h"

namespace vantel {
namespace {

// Hands REMMSH one element or node of a small model and checks what the item and its neighbours
// still list. An element, passed with 20, is taken out downwards from its owner through surfaces
// to lines; a node, passed with 10, is taken out upwards from a point through lines and surfaces
// to the body. The tests fill the items' lists by hand, separately from the nodes and elements
// made in the selection, so both must be set up before a removal. SELNPN, DMCSRF and DELTBL are
// also called directly.
class MeshRemoval : public testing_support::GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        for (int& p : points) p = make(120);
        for (std::size_t i = 0; i < 4; ++i) lines[i] = make_line(points[i], points[(i + 1) % 4]);
        surface = make_surface({lines.begin(), lines.end()});
        body = make_body({surface});
    }

    // Types other than 150 and 140 are read as lines. A point's nodes need GNAPNT instead, since
    // they are reached by index.
    std::vector<int> entry_nodes(int type, int ip, int key = 1) {
        int array = NONE(), n = 0;
        switch (type) {
        case 150: GNPBOD(ip, key, array, n); break;
        case 140: GNPSUR(ip, key, array, n); break;
        default: GNPLIN(ip, key, array, n); break;
        }
        return values_of(array, n);
    }
    // Stores under key 1 only. A failed ASSERT leaves just this helper, and the calling test runs
    // on.
    void store(int type, int ip, const std::vector<int>& nodes) {
        int ierr = -99;
        const int array = array_of(nodes);
        const int n = static_cast<int>(nodes.size());
        switch (type) {
        case 150: PNPBOD(ip, 1, array, n, ierr); break;
        case 140: PNPSUR(ip, 1, array, n, ierr); break;
        default: PNPLIN(ip, 1, array, n, ierr); break;
        }
        ASSERT_EQ(ierr, 0);
    }

    // A node that no element uses and that lies on no item, for the SELNPN case where nothing
    // holds the node.
    int far_node() { return node_in_selection(99, 9, 9, 9, 0, NONE()); }

    std::array<int, 4> points{};
    std::array<int, 4> lines{};  // line i from point i to point i + 1
    int surface = NONE();
    int body = NONE();
};

TEST_F(MeshRemoval, ABodyElementLeavesTheBodyItsSurfacesAndTheirLines) {
    const int e = 501, f = 502, g = 503;  // elements are only compared here
    const int b1 = add_mesh_record(150, body, 15, 1, 150, body, {e, f});
    const int s1 = add_mesh_record(140, surface, 24, 1, 150, body, {e});
    // Same surface and same key as the record before it, but owned by the surface itself. The
    // owner, not only the element, must decide which record is changed.
    const int s_own = add_mesh_record(140, surface, 24, 1, 140, surface, {e, g});
    const int l0 = add_mesh_record(130, lines[0], 31, 1, 150, body, {e});
    const int l1 = add_mesh_record(130, lines[1], 31, 1, 150, body, {f, e, g});
    const int l2 = add_mesh_record(130, lines[2], 31, 2, 150, body, {g, e});  // the body's mesh in selection 2
    // Taken after all records exist, so that the later difference counts only what the removal
    // releases.
    const int before = count(230);

    REMMSH(150, body, 1, 20, e);

    EXPECT_EQ(mesh_elements(b1), (std::vector<int>{f}));
    EXPECT_EQ(mesh_records(140, surface, 24), (std::vector<int>{s_own})) << "emptied record " << s1 << " goes";
    EXPECT_EQ(mesh_elements(s_own), (std::vector<int>{e, g})) << "another owner's record keeps the element";
    EXPECT_EQ(word(130, lines[0], 31), NONE()) << "record " << l0 << " was the only one";
    EXPECT_EQ(mesh_elements(l1), (std::vector<int>{f, g}));
    EXPECT_EQ(mesh_elements(l2), (std::vector<int>{g}));
    int array = 0, key = 0, kown = 0, ipown = 0, n2 = 0, n = 0;
    GMCREC(l2, array, key, kown, ipown, n2, n);
    EXPECT_EQ(key, 2) << "a record keeps its own key";
    GMCREC(l1, array, key, kown, ipown, n2, n);
    EXPECT_EQ(key, 1);
    // The emptied records are s1 and l0, each with one array, which makes four. The lists of b1,
    // l1 and l2 get shorter but keep their arrays, so they do not change the count.
    EXPECT_EQ(count(230), before - 4) << "two emptied records with their element arrays";

    // An element that is not there leaves the counts as they are.
    REMMSH(130, lines[1], 1, 20, 999);
    EXPECT_EQ(mesh_elements(l1), (std::vector<int>{f, g}));
    REMMSH(120, points[0], 1, 20, f);  // points keep no element lists
    // NONE() as the item or as the element makes the call do nothing; the list of b1 is checked
    // afterwards.
    REMMSH(150, NONE(), 1, 20, f);
    REMMSH(150, body, 1, 20, NONE());
    EXPECT_EQ(mesh_elements(b1), (std::vector<int>{f}));
}

TEST_F(MeshRemoval, APointNodeWithElementsStaysOnThePointButLeavesItsLinesSurfacesAndBodies) {
    // A spring from point 0 carries an element on the point's node: the node
    // stays on the point, but no line, surface or body contains the spring.
    const int spring = make(210);
    set_word(210, spring, 6, points[0]);
    set_word(210, spring, 7, points[2]);
    const int n0 = node_in_selection(1, 0, 0, 0, 120, points[0]);
    const int n1 = node_in_selection(2, 1, 0, 0, 120, points[1]);
    const int n3 = node_in_selection(4, 0, 1, 0, 120, points[3]);
    const int mid = node_in_selection(5, 0.5f, 0, 0, 130, lines[0]);
    const int inner = node_in_selection(6, 0.5f, 0.5f, 0, 140, surface);
    const int far = node_in_selection(7, 9, 9, 9, 0, NONE());
    // This element is what ties n0 to the spring. Without it n0 would leave the point as well, as
    // lone does further down.
    make_element({n0, far}, 210, spring);

    PNAPNT(points[0], 1, 1, 1, std::vector<int>{n0});
    store(130, lines[0], {n0, mid, n1});
    store(130, lines[3], {n3, n0});  // line 3 runs from point 3 to point 0
    store(140, surface, {n0, n1, mid, n3, inner});
    store(150, body, {n0, inner});

    REMMSH(120, points[0], 1, 10, n0);

    int n = 0;
    GNPPNT(points[0], 1, n);
    EXPECT_EQ(n, 1) << "the point keeps its node";
    EXPECT_EQ(entry_nodes(130, lines[0]), (std::vector<int>{n1, mid})) << "the last node moves into its place";
    EXPECT_EQ(word(130, lines[3], 30), NONE()) << "left with its end point's node only, the line loses its entry";
    // The fifth node, inner, fills the first place and the rest stay put. Removal does not keep
    // the order of these lists, so nothing may rely on it.
    EXPECT_EQ(entry_nodes(140, surface), (std::vector<int>{inner, n1, mid, n3}));
    EXPECT_EQ(entry_nodes(150, body), (std::vector<int>{inner}));

    // Without elements the node leaves the point too, whose entry then goes.
    const int lone = node_in_selection(8, 5, 5, 5, 120, points[1]);
    PNAPNT(points[1], 1, 1, 2, std::vector<int>{lone, n1});
    REMMSH(120, points[1], 1, 10, lone);
    std::vector<int> nodes(2, 0);
    GNAPNT(points[1], 1, 1, 2, nodes);
    // Unlike the other lists, a point's nodes keep their index: place 1 becomes NONE() and n1
    // stays at 2. The entry goes only when its last node does.
    EXPECT_EQ(nodes, (std::vector<int>{NONE(), n1}));
    REMMSH(120, points[1], 1, 10, n1);
    GNPPNT(points[1], 1, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(word(120, points[1], 16), NONE());
}

TEST_F(MeshRemoval, ANodeStaysOnAnItemThatAnOwnerOfOneOfItsElementsContains) {
    const int a = node_in_selection(1, 0, 0, 0, 130, lines[1]);
    const int b = node_in_selection(2, 1, 0, 0, 130, lines[1]);
    const int c = node_in_selection(3, 2, 0, 0, 130, lines[1]);
    const int d = node_in_selection(4, 3, 0, 0, 150, body);
    make_element({a, b}, 130, lines[1]);
    make_element({c, d}, 150, body);
    store(130, lines[1], {a, b, c});
    // Node a belongs to an element owned by this very line, so the call has to leave the list as
    // it was, order included.
    REMMSH(130, lines[1], 1, 10, a);
    EXPECT_EQ(entry_nodes(130, lines[1]), (std::vector<int>{a, b, c}));

    struct Case {
        int kind;
        int ip;
        int node;
        int iok;
        const char* why;
    };
    const Case cases[] = {
        {130, lines[1], b, 0, "the line owns the element"},
        {140, surface, b, 1, "a line does not contain its surface"},
        {130, lines[2], b, 1, "another line"},
        {130, lines[1], c, 0, "the body contains the line"},
        {120, points[2], c, 0, "a point's node with any element"},
        {150, body, c, 0, "the body owns the element"},
        {150, body, a, 1, "a body is only its own owner"},
        {130, lines[1], far_node(), 1, "no element on the node"},
    };
    for (const Case& k : cases) {
        int iok = -1;
        SELNPN(k.kind, k.ip, 1, k.node, iok);
        EXPECT_EQ(iok, k.iok) << k.why;
        int status = -99, sel = 0, sub = 0;
        // SELNPN is told which selection to look in, and must leave the one that was current
        // before the call current again.
        WHCSEL(sel, sub, status);
        EXPECT_EQ(sel, -1) << "auxiliary 1 is current again: " << k.why;
    }
}

TEST_F(MeshRemoval, ASurfacesLastNodeTakesItsWholeMeshBookkeeping) {
    const int tbl = boundary_list_type();
    const int tpo = topology_object_type();
    // A lambda that returns a value cannot use ASSERT, which needs a void function, so a failed
    // creation is only recorded here.
    const auto make_record = [](int type, int length) {
        int status = -99;
        const int p = NEWDAT(type, length, status);
        EXPECT_EQ(status, 0);
        return p;
    };
    // Two boundary-list heads in a chain: the first with a ring of three
    // entries in list 1 and one in list 2, the second with one in list 1.
    const int head1 = make_record(tbl, 28);
    const int head2 = make_record(tbl, 28);
    std::vector<int> ring;
    for (int i = 0; i < 3; ++i) ring.push_back(make_record(tbl, 28));
    // Word 25 links to the next entry and the last points back to the first. Such a list has no
    // NONE() at its end, so a walk must stop when it comes round; an entry alone in its list
    // points to itself.
    for (int i = 0; i < 3; ++i) set_word(tbl, ring[static_cast<std::size_t>(i)], 25, ring[static_cast<std::size_t>((i + 1) % 3)]);
    const int single = make_record(tbl, 28);
    set_word(tbl, single, 25, single);
    const int second = make_record(tbl, 28);
    set_word(tbl, second, 25, second);
    // Word 2 of a head leads into list 1, word 6 into list 2 and word 11 to the next head. The
    // first head enters its ring at ring[1], so deletion may not depend on starting at the entry
    // made first.
    for (const auto& [h, first1, first2, next] :
         std::vector<std::array<int, 4>>{{head1, ring[1], single, head2}, {head2, second, NONE(), NONE()}}) {
        set_word(tbl, h, 2, first1);
        set_word(tbl, h, 6, first2);
        set_word(tbl, h, 11, next);
    }
    const int topology = make_record(tpo, 31);
    int grid = NONE(), coordinates = NONE(), status = -99;
    NWIARR(230, grid, 500, 0, status);
    NWRARR(230, coordinates, 30, 0.0f, status);
    set_word(tpo, topology, 9, 2);
    set_word(tpo, topology, 15, grid);
    set_word(tpo, topology, 21, 1);
    set_word(tpo, topology, 13, coordinates);
    PTBSUR(surface, head1, topology, -3);
    add_mesh_record(140, surface, 24, 1, 140, surface, {501});
    // This record has key 2 and belongs to the body, yet it must go too, although the removal
    // below names selection 1.
    add_mesh_record(140, surface, 24, 2, 150, body, {502});
    const int node = node_in_selection(1, 0, 0, 0, 140, surface);
    store(140, surface, {node});
    // Two heads, three entries in the ring, and the two entries that are alone in their lists.
    ASSERT_EQ(count(tbl), 7);
    const int arrays_before = count(230);

    REMMSH(140, surface, 1, 10, node);

    int h = 0, t = 0, n = 0;
    GTBSUR(surface, h, t, n);
    // Both pointers are reset, while the third value, -3, stays as it was stored.
    EXPECT_EQ((std::array<int, 3>{h, t, n}), (std::array<int, 3>{NONE(), NONE(), -3}));
    EXPECT_EQ(count(tbl), 0);
    EXPECT_EQ(count(tpo), 0);
    EXPECT_EQ(word(140, surface, 23), NONE());
    EXPECT_EQ(word(140, surface, 24), NONE());
    EXPECT_LT(count(230), arrays_before);
    int array = 0;
    GNPSUR(surface, 1, array, n);
    EXPECT_EQ(n, 0);
}

TEST_F(MeshRemoval, SurfaceMeshRecordsOfOneKeyGoAndTheChainIsRelinked) {
    std::vector<int> records;
    for (const int key : {2, 1, 2, 3}) records.push_back(add_mesh_record(140, surface, 24, key, 140, surface, {key}));
    // Records 0 and 2 carry key 2, so one call has to take out the head of the chain and one from
    // its middle, then join records 1 and 3.
    DMCSRF(surface, 2, 0);
    EXPECT_EQ(mesh_records(140, surface, 24), (std::vector<int>{records[1], records[3]}));
    // With 1 as the last argument the key does not limit the deletion: no record has key 0, and
    // still those of keys 1 and 3 go.
    DMCSRF(surface, 0, 1);
    EXPECT_EQ(word(140, surface, 24), NONE());
}

TEST_F(MeshRemoval, WhatRemovalCannotHandleStopsTheRun) {
    // The first call passes 30, which is neither the 20 of an element nor the 10 of a node; the
    // second passes 160, a type that keeps no mesh lists here. Both must stop the run, unlike a
    // NONE() item, which is passed over.
    expect_stop([&] { REMMSH(150, body, 1, 30, 5); }, "REMMSH", "");
    expect_stop([&] { REMMSH(160, body, 1, 10, 5); }, "REMMSH", "");
    int ierr = 0;
    expect_stop([&] { DELTBL(NONE(), ierr); }, "DELTBL", "BOUNDARY LIST HEAD IS NONE");
}

}  // namespace
}  // namespace vantel
