// Tests of the crack-tip region: the tube of crack-tip boxes along the front
// path of a surface crack with the crack-face boxes behind it, the two stacks
// of crack-tip boxes of a through-thickness crack joined to the refinement
// ring, and meshes whose boxes fit together with their crack-face elements.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_region_fixture.h"
#include "crack/mesher/crack_region.h"
#include "crack/mesher/box_meshing.h"
#include "crack/mesher/crack_tip_region.h"
#include "crack/mesher/refinement_region.h"
#include "support/messages.h"

namespace vantel {
namespace {



constexpr int kHexahedra = 2;

using Position = std::pair<int, int>;

class CrackTipRegion : public testing_support::BoxRegionFixture {
protected:
    static int box(int region, int part, int i, int j) { return BoxRegionFixture::box({region, part, i, j}); }
    static int kind(int region, int part, int i, int j) { return BoxRegionFixture::kind({region, part, i, j}); }
    // The key of box number I (1-based) of the box list.
    std::array<int, 4> listed(int i) const {
        std::array<int, 4> key{};
        for (std::size_t k = 0; k < 4; ++k) GEIARR(slots_[k], i, key[k]);
        return key;
    }
    // Elements of TYPE in the current selection.
    static int elements_of_type(int type) {
        int n = 0;
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
            int t = 0;
            GELIDT(e, 207, t);
            n += t == type ? 1 : 0;
        }
        return n;
    }
    static int surface(int part, int i, int j, int face) { return BoxRegionFixture::surface({3, part, i, j}, face); }
};

TEST_F(CrackTipRegion, TheTubeFollowsTheFrontPathBehindTheCrackFaceBoxes) {
    struct Case {
        const char* what;
        int n2, ncr, nover, nunder, ntip;
        std::vector<Position> path;
        int tips, tip_kind, tip_elements;  // crack-tip boxes per position, their kind, elements each
        std::array<int, 2> f;              // faces F1, F2 of the first pair along the path
    };
    const Case cases[] = {
        {"no layers over the front", 5, 5, 0, 0, 6, {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}, 2, 10, 6, {4, 2}},
        {"one layer over, eight tip elements", 6, 6, 1, 0, 8,
         {{1, 3}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {6, 3}}, 2, 11, 8, {4, 2}},
        {"four tip elements, one layer over and under", 5, 5, 1, 1, 4,
         {{1, 3}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {5, 3}}, 4, 2, 3, {3, 5}},
        {"an along-crack layer, two layers over", 5, 7, 2, 0, 6,
         {{1, 4}, {1, 3}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {7, 3}, {7, 4}}, 2, 10, 6, {4, 2}},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(++sel);
        crack_region(c.n2, c.ncr, c.nover, c.nunder, c.ntip);
        const int before = element_count(), base = nbox_;
        int status = -99;
        CTPBOX(boxes_, slots_, nbox_, c.ncr, c.nover, c.nunder, c.ntip, 1, kSideA2, kSideB2, kSideA1, kSideB1,
               status);
        ASSERT_EQ(status, 0);
        // The crack-face boxes come first, from the first surface down; then
        // the crack-tip boxes position by position along the front.
        const int faces = 2 * (c.ncr - 2) * (c.nover + 1);
        ASSERT_EQ(nbox_ - base, faces + c.tips * static_cast<int>(c.path.size()));
        EXPECT_EQ(listed(base + 1), (std::array<int, 4>{3, 1, 2, c.nover + 2}));
        std::vector<Position> path;
        for (int k = base + faces + 1; k <= nbox_; k += c.tips) {
            const std::array<int, 4> key = listed(k);
            path.emplace_back(key[2], key[3]);
            for (int part = 1; part <= c.tips; ++part)
                EXPECT_EQ(listed(k + part - 1), (std::array<int, 4>{3, part, key[2], key[3]}));
            EXPECT_EQ(kind(3, 1, key[2], key[3]), c.tip_kind);
        }
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(box(3, 1, 1, 1), NONE()) << "corner";
        EXPECT_EQ(box(3, 1, c.ncr, 1), NONE()) << "corner";
        for (int j = 2; j <= c.nover + 2; ++j)
            for (int i = 2; i <= c.ncr - 1; ++i) EXPECT_EQ(kind(3, 2, i, j), 1) << i << "," << j;
        // The tube starts and ends on the first surfaces, as do the crack faces' top boxes.
        const Position first = c.path.front(), last = c.path.back();
        EXPECT_EQ(surface(1, first.first, first.second, c.f[0]), kSideA1);
        EXPECT_EQ(surface(2, first.first, first.second, c.f[1]), kSideB1);
        EXPECT_EQ(surface(1, last.first, last.second, c.f[1]), kSideA1);
        EXPECT_EQ(surface(2, last.first, last.second, c.f[0]), kSideB1);
        EXPECT_EQ(surface(1, 2, c.nover + 2, 2), kSideA1);
        EXPECT_EQ(surface(2, c.ncr - 1, c.nover + 2, 2), kSideB1);
        // Meshed, every shared node agreeing, and fit-checked against the crack region.
        CMSHCT(c.ncr, c.nover, c.ntip, kHexahedra, kContactElements, sel, NONE(), NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        const int positions = static_cast<int>(c.path.size()), behind = (c.ncr - 2) * (c.nover + 1);
        EXPECT_EQ(element_count() - before,
                  positions * (c.tips * c.tip_elements + 2) + behind * (2 + 1));
        EXPECT_EQ(elements_of_type(kCrackFaceElementType), 2 * positions + behind);
        expect_conforming();
    }
}

TEST_F(CrackTipRegion, NeighbouringTipBoxesShareTheChainsOfTheirFrontNodes) {
    // Two positions of kind-10 pairs share the corner front node between
    // them: one chain of 13 coincident nodes, and 7 at each middle node.
    crack_region(5, 5, 0, 0, 6);
    int status = -99;
    CTPBOX(boxes_, slots_, nbox_, 5, 0, 0, 6, 1, kSideA2, kSideB2, kSideA1, kSideB1, status);
    ASSERT_EQ(status, 0);
    CMSHCT(5, 0, 6, 1, 0, kSel, NONE(), NONE(), NONE(), status);
    ASSERT_EQ(status, 0);
    const auto local = [](int i, int j, int part, int n) {
        std::vector<int> list(69);
        int nn = 0;
        GCBARR(box(3, part, i, j), list, nn);
        return list[static_cast<std::size_t>(n - 1)];
    };
    const auto chain = [](int node) {
        int length = 1;
        for (int next = NONE(); GNODIP(node, 0, 120, next), next != NONE(); node = next) ++length;
        return length;
    };
    // Position (2, 1) ends where (3, 1) begins.
    EXPECT_EQ(local(2, 1, 1, 45), local(3, 1, 1, 43));
    EXPECT_EQ(chain(local(3, 1, 1, 43)), 13);
    EXPECT_EQ(chain(local(3, 1, 1, 44)), 7);
    EXPECT_EQ(local(2, 1, 1, 44), local(2, 1, 2, 44)) << "the pair's first box holds the chain";
}

TEST_F(CrackTipRegion, AThroughThicknessCrackIsJoinedToTheRefinementRing) {
    struct Case {
        const char* what;
        int n2, ncr, nfront, ntip;
        int boxes, e, tip_kind, tip_elements;
    };
    const Case cases[] = {
        {"six tip elements", 6, 6, 3, 6, 36, 6, 10, 6},
        {"six tip elements and an along-crack layer", 5, 7, 2, 6, 28, 7, 10, 6},
        {"six tip elements, beyond twice N2 along the crack", 5, 11, 2, 6, 44, 11, 10, 6},
        {"eight tip elements", 6, 8, 3, 8, 36, 6, 11, 8},
        {"eight tip elements, beyond twice N2 along the crack", 5, 13, 2, 8, 44, 11, 11, 8},
        {"eight tip elements, one row", 5, 7, 1, 8, 10, 5, 11, 8},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(++sel);
        std::vector<int> hcount(100, 0), arr988(988, 0);
        std::array<int, kPatternLength> pattern{};
        hcount[0] = c.nfront;
        int nover = 0, nunder = 0, nrefl = 0, status = -99;
        CTOPRF(boxes_, slots_, nbox_, c.n2, c.ncr, 1, sel, hcount, nover, nunder, pattern, arr988, nrefl, kSideA2,
               kSideB2, kSideA1, kSideB1, status);
        ASSERT_EQ(status, 0);
        CMSHRF(c.n2, nrefl, hcount, sel, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        const int ring = nbox_, before = element_count();

        TTPBOX(boxes_, slots_, nbox_, c.ncr, c.nfront, c.ntip, kSideA2, kSideB2, kSideA1, kSideB1, status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(nbox_ - ring, c.boxes);
        for (int j = 1; j <= c.nfront; ++j) {
            for (int i = 1; i <= c.e; ++i) {
                const int k = i == 1 || i == c.e ? c.tip_kind : 1;
                EXPECT_EQ(kind(3, 1, i, j), k) << i << "," << j;
                EXPECT_EQ(kind(3, 2, i, j), k) << i << "," << j;
            }
            EXPECT_EQ(box(3, 1, c.e + 1, j), NONE());
        }
        EXPECT_EQ(surface(1, 1, 1, 2), kSideA2);
        EXPECT_EQ(surface(2, c.e, c.nfront, 4), kSideB1);
        EXPECT_EQ(surface(2, 2, 1, 4), kSideB2);
        EXPECT_EQ(surface(1, c.e - 1, c.nfront, 2), kSideA1);

        CNRFTT(c.n2, nrefl, pattern, c.ncr, c.nfront, c.ntip);
        CMSHTT(c.e, c.nfront, kHexahedra, kContactElements, sel, NONE(), NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        const int tips = 2 * c.nfront, behind = (c.e - 2) * c.nfront;
        EXPECT_EQ(element_count() - before, tips * (2 * c.tip_elements + 2) + behind * 3);
        EXPECT_EQ(elements_of_type(kCrackFaceElementType), 2 * tips + behind);
        expect_conforming();
    }
}

TEST_F(CrackTipRegion, CountsNoLayoutKnowsStop) {
    crack_region(5, 5, 0, 0, 6);
    int status = 0;
    EXPECT_THROW(CMSHCT(5, 0, 5, kHexahedra, 0, kSel, NONE(), NONE(), NONE(), status), RunStop);
    EXPECT_THROW(CTPBOX(boxes_, slots_, nbox_, 5, 0, 0, 5, 1, kSideA2, kSideB2, kSideA1, kSideB1, status), RunStop);
    EXPECT_THROW(TTPBOX(boxes_, slots_, nbox_, 6, 3, 4, kSideA2, kSideB2, kSideA1, kSideB1, status), RunStop);
    // A crack region laid out for other crack-tip boxes does not fit the tube.
    select(kSel + 1);
    crack_region(5, 5, 0, 0, 8);
    EXPECT_THROW(CTPBOX(boxes_, slots_, nbox_, 5, 0, 0, 6, 1, kSideA2, kSideB2, kSideA1, kSideB1, status), RunStop);
}

}  // namespace
}  // namespace vantel
