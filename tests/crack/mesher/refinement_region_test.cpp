// Tests of the refinement region: the layers of boxes by the element rows
// through the wall, the along-crack layer, the kept side-face nodes in the
// outer layer, and meshes whose boxes fit together.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "crack/mesher/box_region_fixture.h"
#include "crack/mesher/refinement_region.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace {

class RefinementRegion : public testing_support::BoxRegionFixture {
protected:
    static int box(int layer, int position, int j) { return BoxRegionFixture::box({1, layer, position, j}); }
    static int kind(int layer, int position, int j) { return BoxRegionFixture::kind({1, layer, position, j}); }
    // The kinds of the boxes of one position, box 1 first.
    static std::vector<int> kinds(int layer, int position) {
        std::vector<int> all;
        for (int j = 1; kind(layer, position, j) != 0; ++j) all.push_back(kind(layer, position, j));
        return all;
    }
    static int surface(int layer, int position, int j, int face) {
        return BoxRegionFixture::surface({1, layer, position, j}, face);
    }
};

TEST_F(RefinementRegion, LayersFollowTheElementRowsThroughTheWall) {
    struct Case {
        const char* what;
        int n2, nover, nunder, h;
        int nrefl;
        std::vector<int> layer1, layer2;       // kinds of one position
        std::vector<int> orient2;              // orientations of layer 2
        int sum;                               // rows of the last through-wall layer
    };
    const Case cases[] = {
        {"no extra layers", 6, 0, 0, 0, 1, {2}, {}, {}, 2},
        {"one over one under", 5, 1, 1, 0, 2, {2}, {2, 2}, {5, 3}, 4},
        {"two over none under", 5, 2, 0, 0, 2, {4}, {1, 1, 2}, {5, 5, 5}, 4},
        {"none over two under", 5, 0, 2, 0, 2, {4}, {2, 1, 1}, {3, 5, 5}, 4},
        {"T = 3", 5, 1, 0, 0, 1, {4}, {}, {}, 3},
        {"T = 6", 5, 2, 2, 0, 2, {4}, {2, 2, 2}, {3, 5, 3}, 6},
        {"T = 7, more over", 5, 3, 2, 0, 2, {4}, {2, 2, 4}, {5, 3, 5}, 7},
        {"T = 7, more under", 5, 2, 3, 0, 2, {4}, {4, 2, 2}, {5, 5, 3}, 7},
        {"T = 8, more over", 5, 4, 2, 0, 2, {4}, {2, 4, 4}, {3, 5, 5}, 8},
        {"through-thickness, 4 along the front", 5, 9, 9, 4, 2, {2}, {2, 2}, {5, 3}, 4},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int status = -99;
        select(++sel);
        const Layout l = layout(c.n2, c.n2, c.nover, c.nunder, c.h);
        EXPECT_EQ(l.nrefl, c.nrefl);
        EXPECT_EQ(l.nover + l.nunder + 2, c.sum);
        for (int pos : {1, c.n2 + 2, 2 * c.n2 + 4}) {
            EXPECT_EQ(kinds(1, pos), c.layer1);
            EXPECT_EQ(kinds(2, pos), c.layer2);
        }
        EXPECT_EQ(kinds(1, 2 * c.n2 + 5), std::vector<int>{}) << "no position past the ring";
        EXPECT_EQ(l.hcount[0], 1);
        if (c.nrefl == 2) {
            EXPECT_EQ(l.hcount[1], static_cast<int>(c.layer2.size()));
        }
        for (std::size_t m = 0; m < c.orient2.size(); ++m) {
            EXPECT_EQ(l.pattern[3 * m], c.layer2[m]);
            EXPECT_EQ(l.pattern[3 * m + 1], c.orient2[m]);
        }
        const std::vector<int>& last = c.layer2.empty() ? c.layer1 : c.layer2;
        EXPECT_EQ(l.sums[last.size() - 1], c.sum);
        // Box 1 stands on the second surface of its side, the last box under the first.
        const int top = static_cast<int>(last.size());
        const int layer = c.layer2.empty() ? 1 : 2;
        const int o1 = l.pattern[1], on = l.pattern[3 * (top - 1) + 1];
        const auto wrap = [](int f) { return f > 5 ? f - 4 : (f < 2 ? f + 4 : f); };
        EXPECT_EQ(surface(layer, 1, 1, wrap(o1 - 1)), kSideB2);
        EXPECT_EQ(surface(layer, 2 * c.n2 + 4, top, wrap(on + 1)), kSideA1);

        // The boxes fit together: each box takes the nodes its meshed
        // neighbours have on the shared faces.
        CMSHRF(c.n2, l.nrefl, l.hcount, sel, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        expect_conforming();
    }
}

TEST_F(RefinementRegion, TheAlongCrackLayerRefinesTheMiddleOfEachSide) {
    struct Case {
        const char* what;
        int n2, ncr, nover, nunder;
        std::vector<int> side;  // kinds of positions 2 to N2 + 1, one box row
        int elements;
    };
    // N2 = 6, T = 2: 16 kind-2 boxes (48 bricks), then the along-crack layer
    // of 2 boxes per position, 4 corners of kind 1 and the sides.
    const Case cases[] = {
        {"two columns more", 6, 8, 0, 0, {1, 1, 2, 2, 1, 1}, 48 + 2 * (4 + 2 * (4 + 2 * 3))},
        {"an odd number outside the band", 5, 7, 0, 0, {1, 1, 2, 2, 1}, 42 + 2 * (4 + 2 * (3 + 2 * 3))},
        {"beyond twice N2", 6, 14, 0, 0, {4, 2, 2, 2, 2, 4}, 48 + 2 * (4 + 2 * (2 * 4 + 4 * 3))},
        {"three times N2", 6, 18, 0, 0, {4, 4, 4, 4, 4, 4}, 48 + 2 * (4 + 2 * 6 * 4)},
        {"under two rows through the wall", 6, 8, 1, 1, {1, 1, 2, 2, 1, 1}, 48 + 16 * 2 * 3 + 4 * (4 + 2 * (4 + 2 * 3))},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(++sel);
        const Layout l = layout(c.n2, c.ncr, c.nover, c.nunder);
        const int t = c.nover + c.nunder + 2, last = l.nrefl;
        EXPECT_EQ(l.hcount[static_cast<std::size_t>(last - 1)], t);
        std::vector<int> bside, aside;
        for (int s = 2; s <= c.n2 + 1; ++s) {
            bside.push_back(kind(last, s, 1));
            aside.push_back(kind(last, 2 * c.n2 + 5 - s, t));
        }
        EXPECT_EQ(bside, c.side);
        EXPECT_EQ(aside, c.side);
        for (const int corner : {1, c.n2 + 2, c.n2 + 3, 2 * c.n2 + 4}) EXPECT_EQ(kinds(last, corner), std::vector<int>(t, 1));
        // Kind-2 columns come in pairs: the first of a pair (in the ring's
        // order, on both sides) stands with face 3 on the second surface,
        // the second turned over with face 5 there.
        int run = 0;
        for (int pos = 1; pos <= 2 * c.n2 + 4; ++pos) {
            run = kind(last, pos, 1) == 2 ? run + 1 : 0;
            if (run == 0) continue;
            EXPECT_EQ(surface(last, pos, 1, run % 2 == 1 ? 3 : 5), pos <= c.n2 + 2 ? kSideB2 : kSideA2) << pos;
        }
        int status = -99;
        CMSHRF(c.n2, l.nrefl, l.hcount, sel, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(element_count(), c.elements);
        expect_conforming();
    }
}

TEST_F(RefinementRegion, KeptSideNodesLieOnTheOuterFaceOfTheFirstLayer) {
    // A 2 x 6 x 1 block, three rows through the wall and 8 columns along the
    // crack: the outer kind-4 boxes take the 80 side nodes, and the ring is
    // meshed round them.
    kept_nodes(6);
    int kept = 0, ids = 0;
    NUMNOD(kept, ids);
    ASSERT_EQ(kept, 80);
    const Layout l = layout(6, 8, 1, 0);
    int status = -99;
    RFBNOD(6, 1, kSel, status);
    ASSERT_EQ(status, 0);
    const auto node_at = [](int layer, int pos, int local) {
        std::vector<int> list(69);
        int nn = 0;
        GCBARR(box(layer, pos, 1), list, nn);
        return list[static_cast<std::size_t>(local - 1)];
    };
    const auto indexed = [](int x, int y, int z) {
        const std::array<int, 3> t{x, y, z};
        int node = NONE();
        GNODXT(t, node);
        return node;
    };
    // Row 1 of position 2 is the edge y = 1 at x = 5; row 3 of the last position the edge at x = 3.
    EXPECT_EQ(node_at(1, 2, 44), indexed(5, 1, 1));
    EXPECT_EQ(node_at(1, 2, 46), indexed(5, 1, 3));
    EXPECT_EQ(node_at(1, 2, 27), indexed(5, 2, 3));
    EXPECT_EQ(node_at(1, 16, 17), indexed(3, 1, 1));
    EXPECT_EQ(node_at(1, 9, 26), indexed(2, 13, 1));
    EXPECT_EQ(node_at(1, 2, 2), NONE()) << "inner nodes wait for the mesher";

    CMSHRF(6, l.nrefl, l.hcount, kSel, NONE(), NONE(), status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(element_count(), 136);
    expect_conforming();
    // Every side node is used by the ring.
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        int users = 0;
        GNODID(node, 202, users);
        EXPECT_GT(users, 0) << "node " << node;
    }
}

TEST_F(RefinementRegion, CountsTheKindsCannotMakeStop) {
    struct Case {
        const char* what;
        int n2, ncr, nover, nunder;
    };
    const Case cases[] = {
        {"more than three times N2 along the crack", 6, 19, 0, 0},
        {"an odd number of columns more", 6, 9, 0, 0},
        {"more than nine rows through the wall", 6, 6, 5, 4},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(++sel);
        std::vector<int> hcount(100, 0), arr988(988, 0);
        std::array<int, kPatternLength> pattern{};
        int nover = c.nover, nunder = c.nunder, nrefl = 0, status = 0;
        EXPECT_THROW(CTOPRF(boxes_, slots_, nbox_, c.n2, c.ncr, 0, sel_, hcount, nover, nunder, pattern, arr988,
                            nrefl, kSideA2, kSideB2, kSideA1, kSideB1, status),
                     RunStop);
    }
}

// Every layout the ring can take, through the wall and along the crack, makes
// only joins the box tables allow: a refused join would stop the program.
TEST_F(RefinementRegion, EveryLayoutMakesOnlyAllowedJoins) {
    int sel = kSel + 500;
    for (int n2 = 1; n2 <= 4; ++n2) {
        for (int ncr = n2; ncr <= 3 * n2; ncr += 2) {
            for (int nover = 0; nover <= 7; ++nover) {
                for (int nunder = 0; nover + nunder <= 7; ++nunder) {
                    SCOPED_TRACE(testing::Message() << n2 << " " << ncr << " " << nover << " " << nunder);
                    select(++sel);
                    layout(n2, ncr, nover, nunder);
                }
            }
        }
    }
}

// Where the layers of the ring sit between the crack plane (0) and the block
// boundary (1). Narrow blocks keep the even split they meshed soundly with;
// a block many ring widths wide brings its levels in towards the ring.
TEST(RefinementLevels, EvenWhereTheRoomIsSmallGeometricWhereItIsLarge) {
    // The even split as the driver has always made it: each boundary a step
    // below the one before (1 - j / (levels + 1) differs in the last bit at
    // 2, 4, 5 and 6 levels).
    const auto even = [](int levels) {
        std::vector<float> f;
        const float step = 1.0f / static_cast<float>(levels + 1);
        for (float v = 1.0f; static_cast<int>(f.size()) < levels;) f.push_back(v -= step);
        return f;
    };
    struct Case {
        const char* what;
        float ring, room;
    };
    // Rooms of at most about eight ring half-widths, and rooms not measured.
    for (const Case& c : {Case{"block 10 wide, 8 crack-tip elements", 0.8485f, 5.0f},
                          Case{"block 10 wide, 6 crack-tip elements", 1.0392f, 5.0f},
                          Case{"room of eight ring half-widths", 1.0f, 8.0f},
                          Case{"no room measured", 0.85f, 0.0f},
                          Case{"room not finite", 0.85f, HUGE_VALF},
                          Case{"no ring", 0.0f, 40.0f}})
        for (int levels = 1; levels <= 6; ++levels) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << levels << " levels");
            EXPECT_EQ(level_fractions(levels, c.ring, c.room), even(levels));
        }
    // Rooms of many ring half-widths: the levels step in towards the ring,
    // outermost first, never beyond the even split and never onto the crack
    // plane or the block boundary.
    for (const Case& c : {Case{"block 80 wide, 8 crack-tip elements", 0.8485f, 40.0f},
                          Case{"block 80 wide, 4 crack-tip elements", 0.9657f, 40.0f},
                          Case{"chord wall patch", 1.2f, 20.0f}})
        for (int levels = 1; levels <= 3; ++levels) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << levels << " levels");
            const std::vector<float> f = level_fractions(levels, c.ring, c.room);
            const std::vector<float> e = even(levels);
            ASSERT_EQ(f.size(), e.size());
            EXPECT_LT(f.front(), e.front());
            for (std::size_t j = 0; j < f.size(); ++j) {
                EXPECT_GT(f[j], 0.0f);
                EXPECT_LE(f[j], e[j]);
                if (j > 0) {
                    EXPECT_LT(f[j], f[j - 1]);
                }
            }
            // The innermost level stays more than three ring half-widths out.
            EXPECT_GT(f.back() * c.room, 3.0f * c.ring);
        }
    // One level on the block 80 wide: about a quarter of the way out, where
    // the bricks under the front and the ring boxes beside them both keep a
    // Jacobian ratio of 0.2 (at 0.15 the ring boxes fall to 0.17, at the
    // half the bricks under the front to 0.15).
    const std::vector<float> one = level_fractions(1, 0.8485f, 40.0f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_GT(one[0], 0.2f);
    EXPECT_LT(one[0], 0.3f);
}

}  // namespace
}  // namespace vantel
