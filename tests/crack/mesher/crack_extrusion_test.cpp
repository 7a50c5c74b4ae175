// Tests of the transition layers of the crack-tip boxes: the hexahedra round
// the crack-tip elements are cut into layers whose nodes lie at equal steps
// between the outer and inner faces, are made once for every face that boxes
// share, leave no node without an element, and carry the crack-face elements
// and the links across the crack with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "crack/mesher/box_meshing.h"
#include "crack/mesher/box_region_fixture.h"
#include "crack/mesher/crack_extrusion.h"
#include "crack/mesher/crack_region.h"
#include "crack/mesher/crack_tip_region.h"
#include "crack/mesher/refinement_region.h"
#include "modeldb/elements.h"
#include "modeldb/nodes.h"

namespace vantel {
namespace {

constexpr int kHexahedra = 2;
// A 3 by 3 unit matrix followed by three zeros.
constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

using Point = std::array<float, 3>;

// Builds the mesh up to the point where CREXTR runs and offers the counts that the tests compare
// before and after it. The order is fixed: mesh with surface_crack or through_crack, take the
// surfaces off the crack-tip boxes, scatter the nodes, count, then cut the layers.
class CrackExtrusion : public testing_support::BoxRegionFixture {
protected:
    static int type_of(int e) {
        int t = 0;
        GELIDT(e, 207, t);
        return t;
    }
    static int count_of_type(int type) {
        int n = 0;
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) n += type_of(e) == type ? 1 : 0;
        return n;
    }
    // The list is cut to the number of nodes GELBIP reports, so comparing it with a list of twenty
    // nodes also rules out elements with fewer.
    static std::vector<int> nodes_of(int e) {
        std::vector<int> n(20);
        int nn = 0;
        GELBIP(e, 20, n, nn);
        n.resize(static_cast<std::size_t>(nn));
        return n;
    }
    static Point at(int node) {
        Point p{};
        GNODXZ(node, p);
        return p;
    }
    static int users(int node) {
        int n = 0;
        GNODID(node, 202, n);
        return n;
    }
    // Counts the nodes that no element uses. The tests compare it with its own earlier value, not
    // with zero, so nodes left over from meshing do not matter.
    static int orphans() {
        int n = 0;
        int node = NONE();
        for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) n += users(node) == 0 ? 1 : 0;
        return n;
    }
    // Every node of the selection at its own made-up place, so that a node
    // made twice for one place shows as two nodes at one place.
    static void scatter() {
        // The seed is fixed, so each run places the nodes alike and a failure can be repeated. The
        // unsigned arithmetic wraps round by definition.
        std::uint32_t seed = 12345;
        const auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            // Dropping the low eight bits leaves 24, which a float holds exactly; the result runs
            // from 0 to just under 100.
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 100.0f;
        };
        int node = NONE();
        for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
            // Braces evaluate their items from left to right, so x, y and z take successive draws
            // in that order.
            const Point p{next(), next(), next()};
            int status = -99;
            PNODXZ(node, p, status);
            ASSERT_EQ(status, 0);
        }
    }
    // Places are compared exactly, without a tolerance. Nodes that coincide are counted once, so a
    // result below the node count means that two nodes share a place.
    static int places() {
        std::set<Point> seen;
        int node = NONE();
        for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) seen.insert(at(node));
        return static_cast<int>(seen.size());
    }
    // The crack-tip boxes' faces lie on no surface here.
    void no_surfaces() {
        for (int i = 1; i <= nbox_; ++i) {
            std::array<int, 4> key{};
            for (std::size_t k = 0; k < 4; ++k) GEIARR(slots_[k], i, key[k]);
            // A box's key is spread over four parallel arrays, one part in each, all at the same
            // index i, which counts from 1.
            if (key[0] != 3) continue;
            for (int f = 1; f <= 6; ++f) PCBPTR(box(key), f, NONE());
        }
    }
    // CTPBOX adds the crack-tip boxes to the list that crack_region has already begun, and CMSHCT
    // then meshes them, so the refinement ring and the crack region must be there first.
    void surface_crack(int n2, int ncr, int nover, int nunder, int ntip) {
        crack_region(n2, ncr, nover, nunder, ntip);
        int status = -99;
        CTPBOX(boxes_, slots_, nbox_, ncr, nover, nunder, ntip, 1, kSideA2, kSideB2, kSideA1, kSideB1, status);
        ASSERT_EQ(status, 0);
        CMSHCT(ncr, nover, ntip, kHexahedra, kContactElements, sel_, NONE(), NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
    }
    // Lays out, boxes and meshes in one go, with nfront handed to CTOPRF as the first entry of
    // hcount. The pattern that CTOPRF fills is used again by CNRFTT, which runs after the boxes
    // are made and before they are meshed.
    void through_crack(int n2, int ncr, int nfront, int ntip) {
        std::vector<int> hcount(100, 0), arr988(988, 0);
        std::array<int, kPatternLength> pattern{};
        hcount[0] = nfront;
        int nover = 0, nunder = 0, nrefl = 0, status = -99;
        CTOPRF(boxes_, slots_, nbox_, n2, ncr, 1, sel_, hcount, nover, nunder, pattern, arr988, nrefl, kSideA2,
               kSideB2, kSideA1, kSideB1, status);
        ASSERT_EQ(status, 0);
        CMSHRF(n2, nrefl, hcount, sel_, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        TTPBOX(boxes_, slots_, nbox_, ncr, nfront, ntip, kSideA2, kSideB2, kSideA1, kSideB1, status);
        ASSERT_EQ(status, 0);
        CNRFTT(n2, nrefl, pattern, ncr, nfront, ntip);
        // With eight tip elements the count along the crack is two less, so ncr = 8 gives 6 here.
        // The call to CREXTR in the layer test must use the same reduced count.
        CMSHTT(ncr - (ntip == 8 ? 2 : 0), nfront, kHexahedra, kContactElements, sel_, NONE(), NONE(), NONE(),
               status);
        ASSERT_EQ(status, 0);
    }
};

// Runs each case in a selection of its own and compares the mesh before and after the cut: element
// counts, unused nodes, doubled places, the fit of neighbouring bricks and the crack-face
// elements.
TEST_F(CrackExtrusion, EveryHexahedronRoundTheFrontIsCutIntoLayersThatFitTogether) {
    struct Case {
        const char* what;
        // For a through-thickness crack, nover carries the front count that through_crack takes as
        // nfront, and nunder is not used.
        bool through;
        int n2, ncr, nover, nunder, ntip, layers;
        int stations, boxes, hexahedra;  // stations, crack-tip boxes and hexahedra of each
    };
    const Case cases[] = {
        {"surface crack, six tip elements, two layers", false, 5, 5, 0, 0, 6, 2, 5, 2, 3},
        {"surface crack, eight tip elements, three layers", false, 6, 6, 1, 0, 8, 3, 8, 2, 4},
        {"surface crack, four tip elements, two layers", false, 5, 5, 1, 1, 4, 2, 7, 4, 2},
        {"through-thickness crack, six tip elements, two layers", true, 6, 6, 3, 0, 6, 2, 6, 2, 3},
        {"through-thickness crack, eight tip elements, two layers", true, 6, 8, 2, 0, 8, 2, 4, 2, 4},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts below walk the current selection, so a fresh one keeps the elements of
        // earlier cases out. The first case gets selection 2.
        select(++sel);
        if (c.through) through_crack(c.n2, c.ncr, c.nover, c.ntip);
        else surface_crack(c.n2, c.ncr, c.nover, c.nunder, c.ntip);
        no_surfaces();
        scatter();
        int nodes = 0, ids = 0;
        NUMNOD(nodes, ids);
        const int bricks = count_of_type(20), faces = count_of_type(kCrackFaceElementType), lonely = orphans();
        std::set<int> old_faces;
        int g = NONE();
        // Remembers the crack-face elements that exist before the cut, so that the last loop looks
        // only at those CREXTR adds.
        for (GFSELM(g); g != NONE(); GNXELM(g, g))
            if (type_of(g) == kCrackFaceElementType) old_faces.insert(g);
        // The scattered places must all differ to begin with; otherwise the same comparison after
        // the cut would prove nothing about shared faces.
        ASSERT_EQ(places(), nodes);

        const int e = c.through ? c.ncr - (c.ntip == 8 ? 2 : 0) : c.ncr;
        int status = -99;
        CREXTR(sel, c.layers, c.through ? 2 : 1, e, c.nover, c.ntip, NONE(), kSideA1, kSideB1, kSideA2, kSideB2,
               c.nover, NONE(), kContactElements, kIdentity, 0.001f, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);

        // Each hexahedron cut into L layers adds L - 1 bricks. The second case has 8 x 2 x 4 = 64
        // hexahedra and three layers, so 128 bricks are added, and 2 x 8 = 16 crack-face elements.
        const int layered = c.stations * c.boxes * c.hexahedra;
        EXPECT_EQ(count_of_type(20), bricks + (c.layers - 1) * layered);
        // One crack-face element of each station lies on a hexahedron.
        EXPECT_EQ(count_of_type(kCrackFaceElementType), faces + (c.layers - 1) * c.stations);
        // A half-way node of a cut hexahedron that no layer took over would be left without an
        // element and raise this count.
        EXPECT_EQ(orphans(), lonely);
        int now = 0;
        NUMNOD(now, ids);
        // Without this check, the comparison of places would also pass if no node had been made.
        EXPECT_GT(now, nodes);
        EXPECT_EQ(places(), now) << "a place with two nodes: a shared face was layered twice";
        expect_conforming();
        // Both sides of every new crack-face element are distinct nodes of the mesh's solids.
        int f = NONE();
        for (GFSELM(f); f != NONE(); GNXELM(f, f)) {
            if (type_of(f) != kCrackFaceElementType || old_faces.count(f) != 0) continue;
            std::vector<int> n(16);
            int nn = 0;
            GELBIP(f, 16, n, nn);
            for (std::size_t i = 0; i < 8; ++i) {
                EXPECT_NE(n[i], n[i + 8]);
                // Asking for more than one user means that the crack-face element alone is not
                // enough; something else must hold the node as well.
                EXPECT_GT(users(n[i + 8]), 1) << "element " << f;
            }
        }
    }
}

TEST_F(CrackExtrusion, LayerNodesLieAtEqualStepsBetweenTheOuterAndInnerFaces) {
    // The first hexahedron of a kind-11 box is stored as it is seen from
    // outside: nodes 1 to 8 on the box's face 1, 13 to 20 next to the crack-tip elements.
    surface_crack(6, 6, 1, 0, 8);
    no_surfaces();
    scatter();
    // Positions in the box's node list, counted from 1, hence the - 1 below. The highest is 69,
    // which sets the length of the list.
    constexpr std::array<int, 20> kFirst{11, 35, 67, 68, 69, 36, 13, 12, 18, 65, 66, 19,
                                         32, 45, 62, 63, 64, 46, 34, 33};
    std::vector<int> list(69);
    int nn = 0;
    GCBARR(box({3, 1, 1, 2}), list, nn);
    std::array<int, 20> before{};
    for (std::size_t q = 0; q < 20; ++q) before[q] = list[static_cast<std::size_t>(kFirst[q] - 1)];
    // Its half-way nodes where a meshed box has them: between their corners.
    for (std::size_t c = 0; c < 4; ++c) {
        // Corners sit at the even places round a face, so half-way node 8 + c lies between corners
        // 2c and 12 + 2c; for c = 1 that is node 9 between 2 and 14. It has to be put back after
        // the scatter, because it becomes a corner of the middle face and is expected exactly half
        // way.
        const Point a = at(before[2 * c]), b = at(before[12 + 2 * c]);
        const Point m{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
        int status = -99;
        PNODXZ(before[8 + c], m, status);
    }
    int first = NONE();
    // Looks for the element by its whole node list in order; if none matches, the walk ends with
    // NONE and the next assertion fails.
    for (GFSELM(first); first != NONE(); GNXELM(first, first))
        if (nodes_of(first) == std::vector<int>(before.begin(), before.end())) break;
    ASSERT_NE(first, NONE());
    const int count = count_of_type(20);

    int status = -99;
    CREXTR(kSel, 2, 1, 6, 0, 8, NONE(), kSideA1, kSideB1, kSideA2, kSideB2, 1, NONE(), 1, kIdentity, 0.001f, NONE(),
           NONE(), status);
    ASSERT_EQ(status, 0);
    // One more layer for each of two boxes at eight stations with four hexahedra each, 64 bricks
    // in all.
    ASSERT_EQ(count_of_type(20), count + 2 * 8 * 4);

    // The element is now the outer layer; the inner layer is a new element.
    const std::vector<int> outer = nodes_of(first);
    ASSERT_EQ(outer.size(), 20U);
    int second = NONE();
    for (GFSELM(second); second != NONE(); GNXELM(second, second)) {
        const std::vector<int> n = nodes_of(second);
        // The size is tested first so that elements with fewer nodes are not read past their end.
        // The inner layer starts with the outer layer's last eight nodes, in the same order, and
        // ends on the old inner face.
        if (n.size() == 20 && std::equal(n.begin(), n.begin() + 8, outer.begin() + 12) &&
            std::equal(n.begin() + 12, n.end(), before.begin() + 12))
            break;
    }
    ASSERT_NE(second, NONE()) << "no inner layer on the outer layer's inner face";
    const std::vector<int> inner = nodes_of(second);
    // Two layers make four half-layer steps from the outer to the inner face, so m counts
    // quarters. Between coordinates 10 and 50, m = 1 gives 20, m = 2 gives 30 and m = 3 gives 40.
    const auto expect_at = [&](int node, std::size_t j, float m, const char* what) {
        const Point a = at(before[j]), b = at(before[12 + j]), p = at(node);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(p[k], a[k] + m * (b[k] - a[k]) / 4.0f, 1e-3f) << what << " " << j;
    };
    for (std::size_t j = 0; j < 8; ++j) {
        EXPECT_EQ(outer[j], before[j]) << "outer face kept";
        expect_at(outer[12 + j], j, 2.0f, "middle face");
        EXPECT_EQ(inner[12 + j], before[12 + j]) << "inner face kept";
    }
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(outer[12 + 2 * c], before[8 + c]) << "the half-way node is the middle face's corner";
        expect_at(outer[8 + c], 2 * c, 1.0f, "outer layer's half-way row");
        expect_at(inner[8 + c], 2 * c, 3.0f, "inner layer's half-way row");
    }
}

// The counter in ident is carried from call to call. From 39 it passes 40 and 41 and stops at 42,
// then passes 43 and stops at 44, then gives 45.
TEST_F(CrackExtrusion, NewNodeNumbersPassOverNumbersInUse) {
    // EXTNOD raises the counter first and again past every number in use.
    std::array<int, 3> ident{0, 0, 39};
    const std::array<float, 24> bottom{}, step{};
    for (int n : {40, 41, 43}) {
        int node = NONE(), status = -99;
        const std::array<int, 3> used{0, 0, n};
        NEWNOD(used, std::array<float, 3>{}, node, status);
        ASSERT_EQ(status, 0);
    }
    std::vector<int> made;
    for (int k = 0; k < 3; ++k) {
        Point xyz{};
        int node = NONE(), status = -99;
        EXTNOD(1, 1, 13, ident, bottom, step, NONE(), 1, xyz, node, status);
        ASSERT_EQ(status, 0);
        std::array<int, 3> id{};
        GNODEX(node, id);
        made.push_back(id[2]);
        int state = -1;
        GNODTG(node, 3, state);
        EXPECT_EQ(state, 2);
    }
    EXPECT_EQ(made, (std::vector<int>{42, 44, 45}));
}

TEST_F(CrackExtrusion, PlacesAlongTheRadialLine) {
    // Position j of a layer: m = 2l - 2 on the outer face, 2l - 1 half way, 2l on the inner face.
    std::array<float, 24> bottom{}, step{};
    // Every entry of bottom is different, so a coordinate read from the wrong face position shows
    // up in the result.
    for (std::size_t k = 0; k < 24; ++k) {
        bottom[k] = static_cast<float>(k);
        step[k] = 0.5f;
    }
    std::array<int, 3> ident{0, 0, 0};
    struct Case {
        int layer, j, q;
        float m;
    };
    // Here q, counted from 1 in the brick's twenty nodes, selects the row: 1 to 8 outer, 9 to 12
    // half way, 13 to 20 inner. Layer 3 with j = 8 and q = 20 has m = 6 and offset 21, so the
    // place is (24, 25, 26).
    for (const Case& c : {Case{1, 1, 1, 0}, Case{2, 3, 4, 2}, Case{2, 1, 9, 3}, Case{3, 8, 20, 6}, Case{1, 5, 11, 1}}) {
        Point xyz{};
        int node = -7, status = -99;
        EXTNOD(c.layer, c.j, c.q, ident, bottom, step, NONE(), 0, xyz, node, status);
        EXPECT_EQ(node, NONE());
        const std::size_t b = static_cast<std::size_t>(3 * (c.j - 1));
        for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(xyz[k], bottom[b + k] + 0.5f * c.m) << c.q;
    }
    // With the flag before xyz at 0, EXTNOD works out only the place: it returns no node and
    // leaves the number counter alone.
    EXPECT_EQ(ident[2], 0);
}

// Both calls run on the bare selection from SetUp. Five is not among the tip counts 4, 6 and 8
// used above; six is, so the second call has to stop for want of boxes.
TEST_F(CrackExtrusion, UnknownTipCountsAndMissingBoxesStop) {
    int status = 0;
    EXPECT_THROW(CREXTR(kSel, 2, 1, 5, 0, 5, NONE(), kSideA1, kSideB1, kSideA2, kSideB2, 0, NONE(), 0, kIdentity, 0.001f,
                        NONE(), NONE(), status),
                 RunStop);
    // No crack-tip boxes at all.
    EXPECT_THROW(CREXTR(kSel, 2, 1, 5, 0, 6, NONE(), kSideA1, kSideB1, kSideA2, kSideB2, 0, NONE(), 0, kIdentity, 0.001f,
                        NONE(), NONE(), status),
                 RunStop);
}

}  // namespace
}  // namespace vantel
