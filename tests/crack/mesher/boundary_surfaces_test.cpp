// Tests of the boundary surfaces of the crack region: the Coons patch, the
// boundary curves of one segment, the walk over the refinement ring's
// layers, and the placement of the crack plane's and the over layers' nodes.
// The boxes are those of a surface-crack run in the crack block fixture's
// plate that stopped before the patches; the nodes the patches would place
// are put in by hand on the crack plane x = 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "crack/mesher/boundary_surfaces.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/box_region_fixture.h"
#include "crack/mesher/crack_region.h"
#include "crack/mesher/crack_tip_region.h"
#include "crack/mesher/refinement_region.h"
#include "crack/mesher/crack_block_fixture.h"
#include "geometry/kernel/bspline_curves.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "support/messages.h"

namespace vantel {
namespace {

using P = BoundaryPoint;
constexpr float kTol = 1.0e-4f;

class BoundarySurfaces : public testing_support::CrackBlockFixture {
protected:
    static constexpr int kSel = 1;

    // The boxes of a surface crack (NTIP 6) in a 2 x 6 x 1 block of the
    // plate with the counts NFRONT, NOVER and NUNDER, laid out and meshed as
    // the driver does before the patches: the block's kept side nodes at
    // their places (bricks 10 x 10 x 10, x from -10 to 10), every other node
    // without coordinates.
    void boxes(int nfront, int nover, int nunder) {
        define_crack(1);
        int record = NONE();
        FND500(1, record);
        int kind = 0;
        float depth = 0.0f;
        std::array<int, 2> open2{}, front{};
        std::array<int, 4> surf{};
        G500DT(record, kind, depth, open2, front, surf);
        top_ = surf[0];
        bot_ = surf[1];
        int status = -99, exists = 0;
        EXSSEL(kSel, 0, exists, status);
        if (exists == 0) NEWSEL(kSel, 0, status);
        CURSEL(kSel, 0, status);
        ASSERT_EQ(status, 0);
        std::array<int, 4> lists{}, slots{};
        for (std::size_t k = 0; k < 4; ++k) {
            NWNARR(230, lists[k], 100, 0, status);
            FIXARR(230, lists[k], slots[k], status);
        }
        constexpr int n2 = 6;
        for (int z = 1; z <= 3; ++z)
            for (int y = 1; y <= 2 * n2 + 1; ++y)
                for (int x = 1; x <= 5; ++x) {
                    if (x != 1 && x != 5 && y != 1 && y != 2 * n2 + 1) continue;
                    if ((x % 2 == 0) + (y % 2 == 0) + (z % 2 == 0) > 1) continue;
                    const std::array<int, 3> ident{x, y, z};
                    const P xyz{5.0f * static_cast<float>(x - 3), 5.0f * static_cast<float>(y - 1),
                                5.0f * static_cast<float>(z - 1)};
                    int n = NONE();
                    NEWNOD(ident, xyz, n, status);
                    ASSERT_EQ(status, 0);
                    PNODTG(n, 3, 2);
                }
        const int ncr = nfront - 2 * nover;
        std::vector<int> hcount(100, 0), arr988(988, 0);
        std::array<int, 9> pattern{};
        int nbox = 0, nrefl = 0;
        CTOPRF(lists, slots, nbox, n2, ncr, 0, kSel, hcount, nover, nunder, pattern, arr988, nrefl, bot_, bot_, top_,
               top_, status);
        ASSERT_EQ(status, 0);
        RFBNOD(n2, 1, kSel, status);
        CMSHRF(n2, nrefl, hcount, kSel, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        CRGBOX(lists, slots, nbox, ncr, 6, nunder, nover, bot_, bot_, top_, top_, status);
        ASSERT_EQ(status, 0);
        CNRFCR(n2, nrefl, pattern, ncr, nunder, nover, 6);
        CMSHCR(ncr, nover + nunder + 2, nover, 2, kSel, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        CTPBOX(lists, slots, nbox, ncr, nover, nunder, 6, 1, bot_, bot_, top_, top_, status);
        ASSERT_EQ(status, 0);
        CMSHCT(ncr, nover, 6, kTipPrisms, 1, kSel, NONE(), NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        for (std::size_t k = 0; k < 4; ++k) RELARR(lists[k], slots[k], status);
    }

    static int box(int region, int part, int i, int j) {
        const std::array<int, 4> key{region, part, i, j};
        int b = NONE();
        GIPACB(key, b);
        EXPECT_NE(b, NONE()) << region << " " << part << " " << i << " " << j;
        return b;
    }
    static std::vector<int> nodes(int b) {
        std::vector<int> n(70, NONE());
        int nn = 0;
        GCBARR(b, std::span<int>(n).subspan(1), nn);
        n.resize(static_cast<std::size_t>(nn) + 1);
        return n;
    }
    static int node(int region, int part, int i, int j, int local) {
        return nodes(box(region, part, i, j))[static_cast<std::size_t>(local)];
    }
    static void put(int n, P xyz, int state = 2) {
        int status = -99;
        PNODXZ(n, xyz, status);
        ASSERT_EQ(status, 0);
        PNODTG(n, 3, state);
    }
    static P at(int n) {
        P p{};
        GNODXZ(n, p);
        return p;
    }
    static int state(int n) {
        int s = 0;
        GNODTG(n, 3, s);
        return s;
    }
    static void expect_near(const P& a, const P& b, const char* what) {
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], kTol) << what << " coordinate " << k;
    }
    // The points through which curve K was made.
    static std::vector<P> points_of(int curve) {
        int status = 0;
        CURAUX(1, status);
        int list = NONE(), m = 0;
        BSPLNK(curve, list);
        BSPNPL(list, m);
        std::vector<P> pts;
        for (int i = 1; i <= m; ++i) {
            float t = 0.0f;
            BSPCPV(curve, i, t);
            P p{};
            BSPVAL(curve, t, 0, p);
            pts.push_back(p);
        }
        CURSEL(kSel, 0, status);
        return pts;
    }

    // The crack-plane nodes of a middle column A (surface crack, NTIP 6) at
    // y = Y: the tube's node at z = 4, the crack-face nodes above it at 6,
    // 8 (and 10 with one over row) and the bottom node at z = 0.
    void middle_column(int a, float y, int nover, int nunder) {
        const int over_top = nover + 2;
        for (int j = over_top; j >= 2; --j)
            put(node(3, 2, a, j, 15), {0.0f, y, 10.0f - 2.0f * static_cast<float>(over_top - j)});
        put(node(3, 2, a, 2, 13), {0.0f, y, 10.0f - 2.0f * static_cast<float>(nover + 1)});
        put(node(3, 2, a, 1, 55), {0.0f, y, 4.0f});
        put(node(2, 2, a, 1, nunder == 0 ? 24 : 13), {0.0f, y, 0.0f});
    }

    struct Segment {
        std::array<int, 4> curves{NONE(), NONE(), NONE(), NONE()};
        std::array<float, 8> ranges{};
        std::vector<float> bpar;
        std::vector<P> given1, given2;
    };
    void cobdry(Segment& g, int s, int a, int nover, int nunder, int layers, int sidea2 = -2) {
        int status = -99;
        COBDRY(s, 6, a, 8, 6, nover, nunder, layers, 0, fracs_, g.curves, g.ranges, g.bpar, g.given2, g.given1,
               top_, top_, sidea2 == -2 ? bot_ : sidea2, bot_, csys_, kSel, open, status);
        ASSERT_EQ(status, 0);
    }
    void coobox(Segment& g, int pos, int nmode, int cmode) {
        int status = -99;
        COOBOX(3, pos, g.curves, g.ranges, g.bpar, fracs_, g.given2, g.given1, nmode, cmode, kSel, csys_, status);
        ASSERT_EQ(status, 0);
    }

    int top_ = NONE(), bot_ = NONE();
    std::array<float, 12> csys_{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::vector<float> fracs_{0.75f, 0.5f, 0.25f};
};

// Four curved polylines with shared corners P0 (0,0,0), P1 (1,0,0), P3 (1,1,0), Q0 (0,1,0).
TEST_F(BoundarySurfaces, CoonsGivesTheCornersExactlyAndTheBoundaryCurvesAlongTheEdges) {
    int status = -99;
    CURAUX(1, status);
    const auto polyline = [](std::vector<P> pts) {
        int istat = 0;
        int hdr = BSPNHD(true, 3, istat);
        int prev = hdr;
        for (const P& p : pts) prev = BSPNDT(p, 3, 0, std::span<const int>(), prev, istat);
        BSPNAU(hdr, static_cast<int>(pts.size()), 0);
        const int c = NEWBSP(hdr, 1, 2, 1, istat);
        BSPDLC(hdr);
        return c;
    };
    const std::array<int, 4> curves{polyline({{0, 0, 0}, {0.5f, -0.2f, 0.1f}, {1, 0, 0}}),
                                    polyline({{1, 0, 0}, {1.3f, 0.4f, 0}, {1.1f, 0.7f, 0.2f}, {1, 1, 0}}),
                                    polyline({{0, 1, 0}, {0.4f, 1.2f, -0.1f}, {1, 1, 0}}),
                                    polyline({{0, 0, 0}, {-0.2f, 0.5f, 0.3f}, {0, 1, 0}})};
    std::array<float, 8> ranges{};
    for (std::size_t k = 0; k < 4; ++k) BSPRNG(curves[k], ranges[2 * k], ranges[2 * k + 1]);
    const auto coons = [&](float s, float t) {
        P x{};
        int st = -99;
        COONS(s, t, curves, ranges, x, kSel, st);
        EXPECT_EQ(st, 0);
        CURAUX(1, st);
        return x;
    };
    const auto on = [&](int k, float u) {
        const float a = ranges[2 * k], b = ranges[2 * k + 1];
        P p{};
        BSPVAL(curves[static_cast<std::size_t>(k)], u == 1.0f ? b : a + u * (b - a), 0, p);
        return p;
    };
    EXPECT_EQ(coons(0, 0), on(0, 0));
    EXPECT_EQ(coons(1, 0), on(0, 1));
    EXPECT_EQ(coons(1, 1), on(2, 1));
    EXPECT_EQ(coons(0, 1), on(2, 0));
    expect_near(coons(1, 1), {1, 1, 0}, "corner P3");
    for (const float u : {0.1f, 0.3f, 0.5f, 0.77f}) {
        expect_near(coons(u, 0), on(0, u), "C1 along t = 0");
        expect_near(coons(1, u), on(1, u), "C2 along s = 1");
        expect_near(coons(u, 1), on(2, u), "C3 along t = 1");
        expect_near(coons(0, u), on(3, u), "C4 along s = 0");
    }
    // Inside, the patch blends the four sides.
    const P mid = coons(0.5f, 0.5f);
    EXPECT_GT(mid[0], 0.3f);
    EXPECT_LT(mid[0], 0.8f);
    P x{};
    EXPECT_THROW(COONS(1.01f, 0.5f, curves, ranges, x, kSel, status), RunStop);
    EXPECT_THROW(COONS(0.5f, -0.01f, curves, ranges, x, kSel, status), RunStop);
    EXPECT_TRUE(log_holds("SYSTEM ERROR IN ROUTINE: COONS"));
}

// NFRONT 10 with one over and two under rows: NCR 8 > N2 6, so the ring has
// three layers (kind 4; kinds 2, 2, 1; the along-crack layer) and FRACS 0.75, 0.5, 0.25.
TEST_F(BoundarySurfaces, TheCurvesOfOneSegmentRunThroughTheUnderLayersAndTheSidePointsOfTheLayers) {
    boxes(10, 1, 2);
    middle_column(3, 20.0f, 1, 2);
    Segment g;
    cobdry(g, 4, 3, 1, 2, 3);
    // C4: P0, the two under-layer nodes at 1/3 and 2/3 of the way to the
    // tube, the tube's node, the crack-face nodes, Q0.
    const std::vector<P> c4 = points_of(g.curves[3]);
    ASSERT_EQ(c4.size(), 7U);
    const std::array<float, 7> z{0.0f, 4.0f / 3.0f, 8.0f / 3.0f, 4.0f, 6.0f, 8.0f, 10.0f};
    for (std::size_t k = 0; k < c4.size(); ++k) expect_near(c4[k], {0.0f, 20.0f, z[k]}, "C4");
    for (int k = 1; k <= 2; ++k) {
        const int under = node(2, 2, 3, k, 15);
        EXPECT_EQ(state(under), 2);
        expect_near(at(under), {0.0f, 20.0f, 4.0f * static_cast<float>(k) / 3.0f}, "under-layer node");
    }
    // The row boundaries: the under layers, the tube, and the over row's bottom; not the tube's top.
    ASSERT_EQ(g.bpar.size(), 4U);
    const std::array<float, 4> rows{0.4f / 3.0f, 0.8f / 3.0f, 0.4f, 0.8f};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(g.bpar[k], rows[k], 1.0e-5f) << k;
    // C1 from P0 to the block's kept node (10, 20, 0) through the side
    // points at 0.25, 0.5 and 0.75 of the way; C3 likewise on the first surface.
    const std::vector<P> c1 = points_of(g.curves[0]);
    ASSERT_EQ(c1.size(), 5U);
    for (std::size_t k = 0; k < 5; ++k) expect_near(c1[k], {2.5f * static_cast<float>(k), 20.0f, 0.0f}, "C1");
    expect_near(g.given1[0], {7.5f, 20.0f, 0.0f}, "side point of the outermost layer");
    expect_near(g.given2[2], {2.5f, 20.0f, 10.0f}, "side point of the innermost layer on the first surface");
    const std::vector<P> c2 = points_of(g.curves[1]);
    ASSERT_EQ(c2.size(), 3U);
    expect_near(c2[1], {10.0f, 20.0f, 5.0f}, "C2 through the ring box's kept nodes");

    // The mirrored segment on the A side keeps C4 and builds the others anew.
    const int c4_handle = g.curves[3];
    const std::vector<float> bpar = g.bpar;
    int status = -99;
    CURAUX(1, status);
    for (std::size_t k = 0; k < 3; ++k) BSPDEL(g.curves[k]);
    cobdry(g, 2 * 6 - 3 + 5, 3, 1, 2, 3);
    EXPECT_EQ(g.curves[3], c4_handle);
    EXPECT_EQ(g.bpar, bpar);
    const std::vector<P> a1 = points_of(g.curves[0]);
    ASSERT_EQ(a1.size(), 5U);
    expect_near(a1.back(), {-10.0f, 20.0f, 0.0f}, "C1 of the mirror ends at the A side's kept node");
}

TEST_F(BoundarySurfaces, WithoutUnderLayersTheCurveStartsAtTheCrackRegionsOwnNodeOnTheSecondSurface) {
    boxes(10, 1, 0);
    middle_column(4, 30.0f, 1, 0);
    Segment g;
    cobdry(g, 5, 4, 1, 0, 3);
    const std::vector<P> c4 = points_of(g.curves[3]);
    ASSERT_EQ(c4.size(), 5U);
    expect_near(c4[0], at(node(2, 2, 4, 1, 24)), "P0 is node 24 of the lowest crack-region box");
    expect_near(c4[1], {0.0f, 30.0f, 4.0f}, "then the tube's node");
    ASSERT_EQ(g.bpar.size(), 2U);
    EXPECT_NEAR(g.bpar[0], 0.4f, 1.0e-5f);
    EXPECT_NEAR(g.bpar[1], 0.8f, 1.0e-5f);

    // A bottom node without final coordinates is an inconsistency.
    int status = -99;
    CURAUX(1, status);
    for (int& c : g.curves)
        if (c != NONE()) BSPDEL(c);
    CURSEL(kSel, 0, status);
    put(node(2, 2, 4, 1, 24), {0.0f, 30.0f, 0.0f}, 1);
    EXPECT_THROW(COBDRY(5, 6, 4, 8, 6, 1, 0, 3, 0, fracs_, g.curves, g.ranges, g.bpar, g.given2, g.given1, top_,
                        top_, bot_, bot_, csys_, kSel, open, status),
                 RunStop);
    EXPECT_TRUE(log_holds("SYSTEM ERROR IN ROUTINE: COBDRY"));
}

// The walk puts the nodes of the segment's face level by level at the
// layers' distances from the crack plane, and completes the boxes of a
// position once both its segments are placed.
TEST_F(BoundarySurfaces, TheWalkPlacesTheSegmentFaceLayerByLayerAndCompletesThePosition) {
    boxes(10, 1, 2);
    middle_column(3, 20.0f, 1, 2);
    middle_column(5, 30.0f, 1, 2);
    // The kinds through the wall at ring position 4: 4; 2, 2, 1; and five along-crack boxes.
    const auto ring_nodes = [&] {
        std::set<int> all;
        for (const auto& [layer, count] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 5}})
            for (int m = 1; m <= count; ++m)
                for (const int n : nodes(box(1, layer, 4, m)))
                    if (n != NONE()) all.insert(n);
        return all;
    };
    Segment g;
    cobdry(g, 4, 3, 1, 2, 3);
    coobox(g, 4, 0, 0);
    std::map<float, std::vector<float>> by_layer;  // x of the layer -> z of its nodes
    for (const int n : ring_nodes()) {
        if (state(n) != 2) continue;
        const P p = at(n);
        if (p[0] > 9.99f) continue;  // the block's kept nodes
        EXPECT_NEAR(p[1], 20.0f, kTol) << "node " << n << " off the segment's face";
        by_layer[std::round(p[0] * 100.0f) / 100.0f].push_back(p[2]);
    }
    // Layer 1 (x = 7.5) divides the wall in three, layer 2 in five, the along-crack layer in five.
    const std::map<float, std::size_t> counts{{7.5f, 4U}, {5.0f, 6U}, {2.5f, 6U}};
    ASSERT_EQ(by_layer.size(), 3U);
    for (auto& [x, zs] : by_layer) {
        EXPECT_EQ(zs.size(), counts.at(x)) << "x = " << x;
        std::sort(zs.begin(), zs.end());
        EXPECT_NEAR(zs.front(), 0.0f, kTol) << "x = " << x;
        EXPECT_NEAR(zs.back(), 10.0f, kTol) << "x = " << x;
        EXPECT_TRUE(std::adjacent_find(zs.begin(), zs.end(), [](float a, float b) { return b - a < 0.5f; }) ==
                    zs.end())
            << "x = " << x;
    }
    // The innermost layer's nodes lie over the crack region's row boundaries
    // as far as the blend from the layer above allows.
    EXPECT_NEAR(by_layer.at(2.5f)[3], 10.0f * 0.4f, 1.0f);

    int status = -99;
    CURAUX(1, status);
    for (std::size_t k = 0; k < 4; ++k) BSPDEL(g.curves[k]);
    cobdry(g, 5, 5, 1, 2, 3);
    coobox(g, 4, 2, 1);
    for (const int n : ring_nodes()) {
        EXPECT_EQ(state(n), 2) << "node " << n;
        const P p = at(n);
        EXPECT_GE(p[1], 20.0f - kTol);
        EXPECT_LE(p[1], 30.0f + kTol);
        EXPECT_GE(p[0], 2.5f - kTol);
    }
}

TEST_F(BoundarySurfaces, UnderLayersLieOnStraightLinesAtEveryColumnBoundary) {
    boxes(10, 1, 2);
    // A middle column and the last one, whose tube node is the start of the
    // second end's lowest box and whose crack-region column is NCR - 1.
    middle_column(3, 20.0f, 1, 2);
    put(node(3, 1, 8, 2, 53), {0.0f, 50.0f, 3.0f});
    put(node(2, 1, 7, 1, 13), {0.0f, 50.0f, 0.0f});
    int status = -99;
    UNDLIN(3, 8, 6, 2, kSel, status);
    ASSERT_EQ(status, 0);
    UNDLIN(8, 8, 6, 2, kSel, status);
    ASSERT_EQ(status, 0);
    for (int k = 1; k <= 2; ++k) {
        const float f = static_cast<float>(k) / 3.0f;
        expect_near(at(node(2, 2, 3, k, 15)), {0.0f, 20.0f, 4.0f * f}, "column 3");
        expect_near(at(node(2, 1, 7, k, 15)), {0.0f, 50.0f, 3.0f * f}, "last column");
        EXPECT_EQ(state(node(2, 1, 7, k, 15)), 2);
    }
}

// NTIP 6: the over rows of a middle column hold two boxes a side; the node
// column between them goes halfway between the crack faces and the ring.
TEST_F(BoundarySurfaces, OverLayersAreSpreadBetweenTheCrackFacesAndTheRing) {
    boxes(10, 1, 2);
    const int row = 5;  // NUNDER + 3, the only over row
    // A side: far box part 2 (inner slots 1 and 3), near box part 1 (outer slots 6 and 8).
    put(node(2, 2, 4, row, 1), {-1.0f, 25.0f, 6.0f});
    put(node(2, 2, 4, row, 3), {-1.0f, 25.0f, 10.0f});
    put(node(2, 1, 4, row, 6), {-9.0f, 25.0f, 5.0f});
    put(node(2, 1, 4, row, 8), {-9.0f, 25.0f, 10.0f});
    int status = -99;
    BNDPRJ(8, 4, 1, 2, 6, 1, 0, top_, kSel, csys_, status);
    ASSERT_EQ(status, 0);
    expect_near(at(node(2, 1, 4, row, 3)), {-5.0f, 25.0f, 10.0f}, "top node on the first surface");
    expect_near(at(node(2, 1, 4, row, 1)), {-5.0f, 25.0f, 5.5f}, "bottom node by the steps of both columns");
    EXPECT_EQ(state(node(2, 1, 4, row, 1)), 2);
    // The end columns are left alone.
    const P before = at(node(2, 1, 2, row, 3));
    BNDPRJ(8, 2, 1, 2, 6, 1, 0, top_, kSel, csys_, status);
    EXPECT_EQ(at(node(2, 1, 2, row, 3)), before);
}

TEST_F(BoundarySurfaces, TheCracksSurfaceNodeBeyondItsEndGoesOntoTheOpeningLineExtended) {
    boxes(10, 1, 2);
    const int q0 = node(3, 2, 1, 3, 55);
    put(q0, {0.3f, 4.0f, 10.4f}, 1);
    int status = -99;
    CSRFUC(q0, top_, open, csys_, kSel, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(state(q0), 2);
    expect_near(at(q0), {0.0f, 4.0f, 10.0f}, "on OPEN's line beyond its start");
}

// At the crack plane's segments the first surface's side points lie on the
// opening line when the sides' first surfaces differ; the second surface's
// side points stay on the side's own second surface.
TEST_F(BoundarySurfaces, SidePointsAtTheCrackPlaneSegmentsStayOnTheirOwnSurfaces) {
    boxes(10, 1, 2);
    // Column 1: the tube's nodes up the first end of the front, and P0 of column 2.
    put(node(3, 2, 1, 3, 55), {0.0f, 6.0f, 10.0f});
    put(node(3, 2, 1, 2, 55), {0.0f, 6.0f, 7.0f});
    put(node(3, 2, 1, 2, 53), {0.0f, 6.0f, 4.0f});
    put(node(2, 2, 2, 1, 13), {0.0f, 6.0f, 0.0f});
    Segment g;
    int status = -99;
    COBDRY(1, 6, 1, 8, 6, 1, 2, 3, 0, fracs_, g.curves, g.ranges, g.bpar, g.given2, g.given1, top_, bot_, top_, bot_,
           csys_, kSel, open, status);
    ASSERT_EQ(status, 0);
    for (std::size_t k = 0; k < 3; ++k) {
        const float y = 6.0f * (1.0f - fracs_[k]);
        expect_near(g.given1[k], {0.0f, y, 0.0f}, "second surface");
        expect_near(g.given2[k], {0.0f, y, 10.0f}, "opening line");
    }
}

// A through-thickness crack: C4 runs up the crack-tip boxes of one column,
// from node v of the lowest box through node u of every box.
class ThroughCrackCurve : public testing_support::BoxRegionFixture {};

TEST_F(ThroughCrackCurve, TheCurveFollowsTheTipOrCrackFaceBoxesOfItsColumn) {
    // Six columns of tip and crack-face boxes, three rows, six tip elements.
    int status = -99;
    TTPBOX(boxes_, slots_, nbox_, 6, 3, 6, kSideA2, kSideB2, kSideA1, kSideB1, status);
    ASSERT_EQ(status, 0);
    CMSHTT(6, 3, 2, kContactElements, kSel, NONE(), NONE(), NONE(), status);
    ASSERT_EQ(status, 0);
    struct Case {
        const char* what;
        int a, part, column, u, v;
    };
    const Case cases[] = {
        {"first front", 1, 2, 1, 45, 43},
        {"beyond the second front", 7, 1, 6, 45, 43},
        {"the second front's own column, whose B boxes are numbered downwards", 6, 2, 6, 53, 55},
        {"a crack-face column", 3, 2, 3, 15, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto node_at = [](int part, int column, int j, int local) {
            std::vector<int> n(70, NONE());
            int nn = 0;
            GCBARR(box({3, part, column, j}), std::span<int>(n).subspan(1), nn);
            return n[static_cast<std::size_t>(local)];
        };
        std::vector<BoundaryPoint> expected;
        const auto put = [&](int node, BoundaryPoint p) {
            int st = -99;
            PNODXZ(node, p, st);
            ASSERT_EQ(st, 0);
            PNODTG(node, 3, 2);
            expected.push_back(p);
        };
        const float y = static_cast<float>(10 * c.a);
        put(node_at(c.part, c.column, 1, c.v), {0.0f, y, 0.0f});
        for (int j = 1; j <= 3; ++j)
            put(node_at(c.part, c.column, j, c.u), {0.0f, y, 1.0f + 3.0f * static_cast<float>(j)});
        std::array<int, 4> curves{NONE(), NONE(), NONE(), NONE()};
        std::array<float, 8> ranges{};
        std::vector<float> bpar;
        BoundaryPoint p0{}, q0{};
        BNDCRV(c.a, 6, 6, 0, 1, curves, ranges, bpar, p0, q0, kSel, status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(p0, expected.front());
        EXPECT_EQ(q0, expected.back());
        // Every inner row boundary has its parameter: the rows end at z = 4 and 7 of 0 to 10.
        ASSERT_EQ(bpar.size(), 2U);
        EXPECT_NEAR(bpar[0], 0.4f, 1.0e-5f);
        EXPECT_NEAR(bpar[1], 0.7f, 1.0e-5f);
        CURAUX(1, status);
        BSPDEL(curves[3]);
        CURSEL(kSel, 0, status);
    }
}

}  // namespace
}  // namespace vantel
