// Tests of the crack region of a surface crack: its boxes by column and row
// class, the stacks of boxes beside the crack faces, its joins to the
// refinement ring (through the wall and along the crack), the kept nodes of a
// thicker block in its outer faces, and meshes whose boxes fit together.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "crack/mesher/box_region_fixture.h"
#include "crack/mesher/crack_region.h"
#include "crack/mesher/refinement_region.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace {

class CrackRegion : public testing_support::BoxRegionFixture {
protected:
    static int kind(int part, int c, int r) { return BoxRegionFixture::kind({2, part, c, r}); }
    static int surface(int part, int c, int r, int face) { return BoxRegionFixture::surface({2, part, c, r}, face); }
    // The kinds of one row, part 1 (A) and part 2 (B), column by column.
    static std::vector<int> row(int part, int r, int ncr) {
        std::vector<int> kinds;
        for (int c = 1; c <= ncr; ++c) kinds.push_back(kind(part, c, r));
        return kinds;
    }
    void boxes(int ncr, int ntip, int nunder, int nover) {
        int status = -99;
        CRGBOX(boxes_, slots_, nbox_, ncr, ntip, nunder, nover, kSideA2, kSideB2, kSideA1, kSideB1, status);
        ASSERT_EQ(status, 0);
    }
    void mesh(int ncr, int ntip, int nunder, int nover) {
        int status = -99;
        CMSHCR(ncr, nunder + nover + 2, nover, ntip == 6 ? 2 : 3, sel_, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
    }
    // The node list of a crack-region box.
    static std::vector<int> nodes_of(int part, int c, int r) {
        std::vector<int> list(69);
        int nn = 0;
        GCBARR(BoxRegionFixture::box({2, part, c, r}), list, nn);
        list.resize(static_cast<std::size_t>(nn));
        return list;
    }
    // The numbers of the nodes the mesher made for a box (kept nodes left out).
    static std::vector<int> made_numbers(int part, int c, int r) {
        std::vector<int> numbers;
        for (const int node : nodes_of(part, c, r)) {
            std::array<int, 3> ident{};
            GNODEX(node, ident);
            if (ident[0] == 0) numbers.push_back(ident[2]);
        }
        return numbers;
    }

    // The corner nodes, edges, faces and bricks of the mesh give the Euler
    // characteristic of the meshed body (1 for a ball), and every brick is
    // reached from the first through shared nodes.
    static void expect_one_solid_ball() {
        std::set<int> corners;
        std::set<std::pair<int, int>> edges;
        std::set<std::set<int>> faces;
        std::map<int, int> parent;
        const auto root = [&](int n) {
            while (parent[n] != n) n = parent[n] = parent[parent[n]];
            return n;
        };
        int bricks = 0;
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
            std::array<int, 20> n{};
            int nn = 0;
            GELBIP(e, 20, n, nn);
            ++bricks;
            // Corners of the two end faces, in order round each.
            const std::array<int, 8> c{n[0], n[2], n[4], n[6], n[12], n[14], n[16], n[18]};
            for (const int k : c) {
                corners.insert(k);
                parent.emplace(k, k);
            }
            for (const int k : c) parent[root(k)] = root(c[0]);
            const auto edge = [&](int a, int b) { edges.insert({std::min(a, b), std::max(a, b)}); };
            for (std::size_t k = 0; k < 4; ++k) {
                edge(c[k], c[(k + 1) % 4]);
                edge(c[4 + k], c[4 + (k + 1) % 4]);
                edge(c[k], c[4 + k]);
                faces.insert({c[k], c[(k + 1) % 4], c[4 + k], c[4 + (k + 1) % 4]});
            }
            faces.insert({c[0], c[1], c[2], c[3]});
            faces.insert({c[4], c[5], c[6], c[7]});
        }
        ASSERT_GT(bricks, 0);
        const long euler = static_cast<long>(corners.size()) - static_cast<long>(edges.size()) +
                           static_cast<long>(faces.size()) - bricks;
        EXPECT_EQ(euler, 1);
        std::set<int> roots;
        for (const int k : corners) roots.insert(root(k));
        EXPECT_EQ(roots.size(), 1U) << "the mesh falls apart";
    }
};

TEST_F(CrackRegion, KindsFollowColumnAndRowClassAndEveryBoxFits) {
    struct Case {
        const char* what;
        int ncr, ntip, nunder, nover;
        std::vector<std::vector<int>> rows;  // kinds of parts 1 and 2, row by row
        int parts;                           // boxes a side in the middle columns over the front
        int nbox, elements;
    };
    const Case cases[] = {
        {"five columns, no extra layers", 5, 6, 0, 0, {{3, 2, 2, 2, 3}, {2, 3, 2, 3, 2}}, 0, 20, 68},
        {"eight tip elements, a row under and over", 6, 8, 1, 1,
         {{1, 1, 1, 1, 1, 1}, {3, 2, 2, 2, 2, 3}, {2, 7, 6, 6, 7, 2}, {2, 6, 1, 1, 6, 2}}, 3, 56, 156},
        {"six tip elements after eight", 7, 6, 2, 2,
         {{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {3, 2, 2, 2, 2, 2, 3}, {2, 3, 2, 2, 2, 3, 2},
          {2, 2, 1, 1, 1, 2, 2}, {2, 2, 1, 1, 1, 2, 2}},
         2, 96, 192},
        {"four tip elements, two rows over", 5, 4, 0, 2,
         {{3, 2, 2, 2, 3}, {2, 7, 6, 7, 2}, {2, 6, 1, 6, 2}, {2, 6, 1, 6, 2}}, 3, 48, 160},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(++sel);
        boxes(c.ncr, c.ntip, c.nunder, c.nover);
        EXPECT_EQ(nbox_, c.nbox);
        const int t = c.nunder + c.nover + 2;
        for (int r = 1; r <= t; ++r) {
            EXPECT_EQ(row(1, r, c.ncr), c.rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
            EXPECT_EQ(row(2, r, c.ncr), c.rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
        }
        // Over the front each side holds its stack: A parts 1 to P, B parts 2P to P + 1.
        for (int r = c.nunder + 3; r <= t; ++r) {
            for (int col = 3; col <= c.ncr - 2; ++col) {
                for (int part = 1; part <= 2 * c.parts; ++part) EXPECT_EQ(kind(part, col, r), 1) << part;
                EXPECT_EQ(kind(2 * c.parts + 1, col, r), 0);
                EXPECT_EQ(kind(3, 2, r), 0) << "no stack beside the end columns";
            }
        }
        // The first row stands on the second surfaces, the last under the first.
        EXPECT_EQ(surface(1, 1, 1, 4), kSideA2);
        EXPECT_EQ(surface(2, 3, 1, 4), kSideB2);
        EXPECT_EQ(surface(1, 1, t, 3), kSideA1);
        EXPECT_EQ(surface(2, 1, t, 5), kSideB1);
        EXPECT_EQ(surface(2, c.ncr, t, 3), kSideB1);
        EXPECT_EQ(surface(1, 3, t, 2), kSideA1);
        EXPECT_EQ(surface(c.parts > 0 ? 2 * c.parts : 2, 3, t, 2), kSideB1);

        mesh(c.ncr, c.ntip, c.nunder, c.nover);
        EXPECT_EQ(element_count(), c.elements);
        expect_conforming();
        expect_one_solid_ball();
    }
}

TEST_F(CrackRegion, TheBoxListTakesTheOverRowsEndsFirst) {
    // Five columns, six tip elements, a row over the front: the row under
    // the tip boxes and the one beside them column by column, then the over
    // row's columns 1, 2, 5 and 4, then the middle stack, each A box before
    // its partner.
    boxes(5, 6, 0, 1);
    ASSERT_EQ(nbox_, 32);
    std::vector<std::array<int, 2>> over;  // (part, column) of row 3
    for (int i = 1; i <= nbox_; ++i) {
        std::array<int, 4> key{};
        for (std::size_t k = 0; k < 4; ++k) GEIARR(slots_[k], i, key[k]);
        EXPECT_EQ(key[0], 2);
        if (i <= 20) {
            // (part, column, row) of the first two rows.
            const int r = (i - 1) / 10 + 1, c = (i - 1) % 10 / 2 + 1, part = (i - 1) % 2 + 1;
            EXPECT_EQ(key[1], part) << i;
            EXPECT_EQ(key[2], c) << i;
            EXPECT_EQ(key[3], r) << i;
        } else {
            EXPECT_EQ(key[3], 3) << i;
            over.push_back({key[1], key[2]});
        }
    }
    const std::vector<std::array<int, 2>> expected{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 5}, {2, 5},
                                                   {1, 4}, {2, 4}, {1, 3}, {4, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(over, expected);
}

TEST_F(CrackRegion, BoxesAreMeshedRowByRowThenTheStacksOverTheFront) {
    // Six tip elements, two rows over the front: every box makes its own
    // nodes after those of the boxes meshed before it.
    const int ncr = 5, nover = 2, t = 4;
    boxes(ncr, 6, 0, nover);
    mesh(ncr, 6, 0, nover);
    // The first box makes nodes 1 to 43 (kind 3).
    std::vector<int> first = made_numbers(1, 1, 1);
    std::sort(first.begin(), first.end());
    std::vector<int> expected(43);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(first, expected);
    // The highest number a box holds is the last node it made.
    const auto last = [](int part, int c, int r) {
        const std::vector<int> v = made_numbers(part, c, r);
        return *std::max_element(v.begin(), v.end());
    };
    // In a row all A boxes before the B boxes; a row before the next.
    EXPECT_LT(last(1, ncr, 1), last(2, 1, 1));
    EXPECT_LT(last(2, ncr, 1), last(1, 1, 2));
    // The inner boxes of the stacks come after the last row's outer boxes,
    // row by row, part by part.
    EXPECT_LT(last(2, ncr, t), last(3, 3, 3));
    EXPECT_LT(last(3, 3, 3), last(4, 3, 3));
    EXPECT_LT(last(4, 3, 3), last(3, 3, 4));
}

TEST_F(CrackRegion, JoinsTheInnermostRingLayer) {
    struct Case {
        const char* what;
        int n2, ncr, ntip, nunder, nover;
    };
    const Case cases[] = {
        {"the plate crack of a 2 x 6 x 1 block", 6, 6, 6, 0, 0},
        {"a kind-2 pair per ring position", 5, 5, 6, 1, 1},
        {"three rows over the front, eight tip elements", 5, 5, 8, 0, 2},
        {"a kind-4 box at the top of the position", 5, 5, 4, 2, 3},
        {"seven rows, more under", 6, 6, 6, 3, 2},
        {"two columns more along the crack", 6, 8, 6, 0, 0},
        {"along the crack, a row under and over", 6, 8, 8, 1, 1},
        {"along the crack beyond twice N2", 6, 14, 6, 0, 0},
        {"along the crack, twice N2: kind-2 boxes only", 6, 12, 6, 0, 0},
        {"along the crack, three times N2", 5, 15, 4, 0, 1},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(++sel);
        const Layout l = layout(c.n2, c.ncr, c.nover, c.nunder);
        const int ring_boxes = nbox_;
        boxes(c.ncr, c.ntip, c.nunder, c.nover);
        EXPECT_GT(nbox_, ring_boxes);
        CNRFCR(c.n2, l.nrefl, l.pattern, c.ncr, c.nunder, c.nover, c.ntip);
        int status = -99;
        CMSHRF(c.n2, l.nrefl, l.hcount, sel, NONE(), NONE(), status);
        ASSERT_EQ(status, 0);
        const int ring = element_count();
        mesh(c.ncr, c.ntip, c.nunder, c.nover);
        EXPECT_GT(element_count(), ring);
        expect_conforming();
        // Ring and crack region make one body.
        expect_one_solid_ball();
    }
}

TEST_F(CrackRegion, KeptNodesOfAThickerBlockFillTheOuterFaces) {
    struct Case {
        const char* what;
        int n2, n3, ntip, nunder, nover;
        int nbox;
    };
    const Case cases[] = {
        {"2 x 5 x 2, no extra layers", 5, 2, 6, 0, 0, 20},
        {"2 x 5 x 3, a row over", 5, 3, 6, 0, 1, 32},
        {"2 x 6 x 4, eight tip elements", 6, 4, 8, 1, 1, 56},
        {"2 x 5 x 3, four tip elements, a row under", 5, 3, 4, 1, 0, 30},
    };
    int sel = kSel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(++sel);
        kept_nodes(c.n2, c.n3);
        int kept = 0, ids = 0;
        NUMNOD(kept, ids);
        boxes(c.n2, c.ntip, c.nunder, c.nover);
        EXPECT_EQ(nbox_, c.nbox);
        int status = -99;
        CRGNOD(sel, c.n2, c.nunder, c.nover, c.ntip, status);
        ASSERT_EQ(status, 0);
        if (c.n3 == 2) {
            // The A box of the first column looks at x, y, z = 1 to 3 and
            // takes the kept ones; the inner ones wait for the mesher.
            const std::vector<int> list = nodes_of(1, 1, 1);
            std::set<int> taken(list.begin(), list.end());
            taken.erase(NONE());
            std::set<int> expected;
            for (int x = 1; x <= 3; ++x)
                for (int y = 1; y <= 3; ++y)
                    for (int z = 1; z <= 3; ++z) {
                        const std::array<int, 3> ident{x, y, z};
                        int node = NONE();
                        GNODXT(ident, node);
                        if (node != NONE()) expected.insert(node);
                    }
            EXPECT_EQ(taken, expected);
            EXPECT_EQ(expected.size(), 13U) << "the block's edge y = 1 at x = 1 to 3";
        }
        mesh(c.n2, c.ntip, c.nunder, c.nover);
        expect_conforming();
        expect_one_solid_ball();
        // Every kept node is in the mesh, and each edge through kept nodes
        // has its mid-side node half-way: the nodes stand where the block had them.
        int node = NONE();
        for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
            std::array<int, 3> ident{};
            GNODEX(node, ident);
            if (ident[0] == 0) continue;
            int users = 0;
            GNODID(node, 202, users);
            EXPECT_GT(users, 0) << ident[0] << " " << ident[1] << " " << ident[2];
        }
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
            std::array<int, 20> n{};
            int nn = 0;
            GELBIP(e, 20, n, nn);
            const auto kept_at = [&](int i, std::array<float, 3>& xyz) {
                std::array<int, 3> ident{};
                GNODEX(n[static_cast<std::size_t>(i)], ident);
                if (ident[0] == 0) return false;
                GNODXZ(n[static_cast<std::size_t>(i)], xyz);
                return true;
            };
            const auto edge = [&](int a, int mid, int b) {
                std::array<float, 3> pa{}, pm{}, pb{};
                if (!kept_at(a, pa) || !kept_at(mid, pm) || !kept_at(b, pb)) return;
                for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(pm[k], (pa[k] + pb[k]) / 2) << "element " << e;
            };
            for (int k = 0; k < 4; ++k) {
                edge(2 * k, 2 * k + 1, (2 * k + 2) % 8);
                edge(12 + 2 * k, 12 + 2 * k + 1, 12 + (2 * k + 2) % 8);
                edge(2 * k, 8 + k, 12 + 2 * k);
            }
        }
        (void)kept;
    }
}

TEST_F(CrackRegion, LocalNodesOfTheBrickLatticeByClass) {
    struct Case {
        int part, cclass, rclass, ntip;
        std::array<int, 3> pos;
        int local;
    };
    const Case cases[] = {
        {1, 3, 1, 6, {1, 1, 1}, 6},   // kind 1, as it stands
        {2, 3, 1, 6, {1, 1, 1}, 13},  // kind 1 of B, turned in a and b
        {1, 1, 2, 6, {1, 3, 3}, 43},  // kind 3 of A at the first column
        {2, 1, 2, 6, {1, 1, 1}, 1},   // its B twin, the mirror table
        {2, 5, 2, 6, {3, 3, 1}, 6},   // kind 3 of B at the last column, turned in a and b
        {2, 1, 3, 6, {3, 1, 3}, 37},  // kind 2 of B at the first column, turned in a and c
        {1, 2, 3, 8, {1, 3, 1}, 64},   // kind 7 at the second column
        {1, 3, 3, 8, {1, 1, 1}, 22},  // kind 6 in the middle
        {2, 4, 4, 8, {3, 3, 3}, 22},  // kind 6 of B over the front, turned in a and b
        {1, 3, 2, 6, {2, 2, 2}, 0},   // no node at the centre
    };
    for (const Case& c : cases) {
        int local = -1;
        CRLNOD(c.part, c.cclass, c.rclass, c.pos, c.ntip, local);
        EXPECT_EQ(local, c.local) << c.part << " " << c.cclass << " " << c.rclass;
    }
}

TEST_F(CrackRegion, MissingBoxesAndImpossibleCountsStop) {
    int status = -99;
    // Meshing before the boxes exist.
    EXPECT_THROW(CMSHCR(5, 2, 0, 2, sel_, NONE(), NONE(), status), RunStop);
    // Fewer than five columns.
    EXPECT_THROW(CRGBOX(boxes_, slots_, nbox_, 4, 6, 0, 0, kSideA2, kSideB2, kSideA1, kSideB1, status), RunStop);
    // A lattice position outside the brick.
    int local = 0;
    const std::array<int, 3> outside{0, 1, 1};
    EXPECT_THROW(CRLNOD(1, 3, 1, outside, 6, local), RunStop);
}

}  // namespace
}  // namespace vantel
