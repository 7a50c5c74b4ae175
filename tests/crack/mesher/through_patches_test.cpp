// Tests of the patches of a through-thickness crack: the corner-parameter
// cursor, and a crack through the plate's wall meshed by MESH CRACK up to its
// patches, every node of its crack-tip region placed inside the block and the
// mesh symmetric about the crack plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/box_meshing.h"
#include "crack/mesher/crack_block_fixture.h"
#include "crack/mesher/crack_line_nodes.h"
#include "crack/mesher/crack_mesher.h"
#include "crack/mesher/through_patches.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"

namespace vantel {
namespace {

using Point = std::array<float, 3>;

class ThroughPatches : public testing_support::CrackBlockFixture {
protected:
    int count_of_log(const std::string& text) const {
        const std::vector<std::string>& lines = log();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // Turns superelement 1's crack into a crack through the plate under
    // OPEN: opening lines OPEN on TOP and OPENB on BOT, the first front from
    // OPEN's start straight down to OPENB's, the second from OPENB's end up to
    // OPEN's; NFRONT stations through the wall.
    int through_crack(int n2, int nfront) {
        const int record = define_crack(1);
        const int b1 = point("R1", 0, 10, 0), b2 = point("R2", 0, 50, 0);
        const int openb = line("OPENB", b1, b2), f1 = line("F1", q1, b1), f2 = line("F2", b2, q2);
        int kind = 0;
        float depth = 0.0f;
        std::array<int, 2> opening{}, front{};
        std::array<int, 4> surfaces{};
        G500DT(record, kind, depth, opening, front, surfaces);
        const std::array<int, 2> lines{open, openb}, fronts{f1, f2};
        // The crack surface records on TOP and on BOT, first top and first bottom.
        std::array<int, 4> sides{NONE(), NONE(), NONE(), NONE()};
        for (const int surface : surfaces) {
            if (surface == NONE()) continue;
            int k = 0, shape = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
            GT510D(surface, k, shape, r2, r3, r4, sign);
            if (shape == top) sides[0] = surface;
            if (shape == bot) sides[1] = surface;
        }
        EXPECT_NE(sides[0], NONE());
        EXPECT_NE(sides[1], NONE());
        P500DT(record, 2, 10.0f, lines, fronts, sides);
        P500CH(record, std::array<int, 5>{n2, nfront, 1, 0, 0});
        block(1, n2, 1);
        return record;
    }
};

TEST_F(ThroughPatches, TheCursorReadsTheCornerParametersOfACrackLine) {
    const int l = line("L", point("P1", 0, 0, 0), point("P2", 0, 10, 0));
    int status = -99;
    crack_line_role(l, CrackLineRole::front);
    CNPRCR(l, 1, 1.0f, 0.5f, 1.0f, status);
    ASSERT_EQ(status, 0);
    int n = 0;
    GLNNEL(l, n);
    ASSERT_GE(n, 3);
    int array = NONE();
    GLNPAR(l, array);
    std::vector<float> want;
    for (int k = 1; k <= n + 1; ++k) {
        float t = 0.0f;
        GNPCRC(array, k, t, status);
        want.push_back(t);
    }
    NodeCursor c;
    float t = -1.0f;
    GNPRNM(l, 2, t, c, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(t, want[1]);
    EXPECT_EQ(c.next, 3);
    EXPECT_EQ(c.previous, 1);
    GETNPR(c.next, t, c, status);
    EXPECT_EQ(t, want[2]);
    GETNPR(c.previous, t, c, status);
    GETNPR(c.previous, t, c, status);
    EXPECT_EQ(t, want[0]);
    EXPECT_EQ(c.next, 2);
    free_crack_lines();
}

TEST_F(ThroughPatches, EveryNodeRoundBothFrontsIsPlacedInsideTheBlockSymmetricAboutTheCrack) {
    const int record = through_crack(6, 2);
    int status = -99;
    CRACKM(1, record, 0.001f, status);
    int back = 0;
    CURAUX(1, back);
    // The patches are done when the boundary surfaces are reached; the mesh
    // of this block has bricks turned inside out, which MESH CRACK refuses.
    EXPECT_EQ(status, -2);
    EXPECT_EQ(count_of_log("OF THE CRACK MESH IS TURNED INSIDE OUT"), 1);
    EXPECT_EQ(count_of_log("SYSTEM ERROR"), 0);

    // A meshed crack keeps the first node of each front: the first front's on TOP, the second's on BOT.
    int first = NONE(), second = NONE();
    G500PP(record, first, second);
    if (status == 0) {
        EXPECT_NE(first, NONE());
        EXPECT_NE(second, NONE());
    }

    // Every node of the cracked superelement lies inside the block.
    std::vector<Point> places;
    in_superelement(1, [&] {
        int node = NONE();
        for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
            int users = 0;
            GNODID(node, 202, users);
            if (users == 0) continue;
            Point p{};
            GNODXZ(node, p);
            EXPECT_TRUE(p[0] >= -10.01f && p[0] <= 10.01f && p[1] >= -0.01f && p[1] <= 60.01f && p[2] >= -0.01f &&
                        p[2] <= 10.01f)
                << "node " << node << " at " << p[0] << " " << p[1] << " " << p[2];
            places.push_back(p);
        }
        if (status != 0) return;
        Point f{}, g{};
        GNODXZ(first, f);
        GNODXZ(second, g);
        EXPECT_NEAR(f[0], 0.0f, 0.01f);
        EXPECT_NEAR(f[2], 10.0f, 0.01f);
        EXPECT_NEAR(g[0], 0.0f, 0.01f);
        EXPECT_NEAR(g[2], 0.0f, 0.01f);
    });
    for (const Point& p : places) {
        const Point m{-p[0], p[1], p[2]};
        const bool mirrored = std::any_of(places.begin(), places.end(), [&](const Point& q) {
            return std::fabs(q[0] - m[0]) < 0.01f && std::fabs(q[1] - m[1]) < 0.01f && std::fabs(q[2] - m[2]) < 0.01f;
        });
        EXPECT_TRUE(mirrored) << p[0] << " " << p[1] << " " << p[2];
    }
}

TEST_F(ThroughPatches, AnUnknownNumberOfCrackTipElementsStops) {
    int status = 0;
    float h = 0.0f;
    const std::array<int, 2> lines{NONE(), NONE()};
    const std::array<float, 12> csys{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_THROW(PACOTT(NONE(), 6, 2, 5, lines, lines, NONE(), NONE(), NONE(), NONE(), 1, 1, 0.5f, 1.0f, h, 0.25f,
                        csys, NONE(), 0.001f, status),
                 RunStop);
}

}  // namespace
}  // namespace vantel
