// Tests of the uncracked block: the counts and corner bricks the check finds
// or the refusals it issues, the index triples and coordinate states of the
// walk over bricks however they are oriented, and the removal of the triples.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "crack/mesher/block_check.h"
#include "crack/mesher/crack_block_fixture.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"

namespace vantel {
namespace {

using testing_support::BrickBlock;

// Builds blocks two bricks wide, one per superelement, and follows them through the mesher's three
// steps: the check, which yields counts and corner bricks, the walk, which needs those results and
// swaps the bricks for index triples, and the removal of the triples. Each helper ends by making
// the auxiliary area current again, so the tests enter a superelement explicitly whenever they
// read from it. The lattice test at the end needs no model and turns a plain array of 27
// positions.
class BlockCheck : public testing_support::CrackBlockFixture {
protected:
    // The starting values of ok and status are ones no test expects, so a check that leaves them
    // unset cannot pass.
    struct Result {
        int n1 = 0, n2 = 0, n3 = 0, ok = -1, status = -99;
        std::array<int, 8> corner{};
    };
    static Result check(int sel) {
        Result r;
        CHKCSE(sel, r.corner, r.n1, r.n2, r.n3, r.ok, r.status);
        int status = 0;
        CURAUX(1, status);
        return r;
    }
    // Unused corner slots hold NONE, so the count tells a block of one layer (4) from a thicker
    // one (8).
    static int corners_of(const Result& r) {
        return static_cast<int>(std::count_if(r.corner.begin(), r.corner.end(), [](int e) { return e != NONE(); }));
    }
    // CHKCSE and CAVLCR on the block of SEL with the crack of superelement 1.
    Result index(int sel) {
        // The walk takes its corner bricks and counts from this check, so the check has to come
        // first.
        const Result r = check(sel);
        EXPECT_EQ(r.ok, 1);
        int record = NONE();
        FND500(1, record);
        const Record c = crack_of(1);
        std::array<float, 12> csys{};
        G500RA(record, csys);
        int status = -99;
        // The second surface goes in ahead of the first, and the tests accordingly expect index 1
        // of direction 3 at z = 0.
        CAVLCR(sel, c.surfaces[1], c.surfaces[0], csys, r.corner, r.n1, r.n2, r.n3, status);
        EXPECT_EQ(status, 0);
        CURAUX(1, status);
        return r;
    }
};

TEST_F(BlockCheck, RegularBlocksGiveTheirCountsAndCornerBricks) {
    struct Case {
        int n2, n3;
        bool turned;
        int corners;
    };
    // A square block is regular too; the larger count is always N2.
    const Case cases[] = {{6, 1, false, 4}, {6, 1, true, 4}, {5, 3, true, 8}, {5, 5, false, 8}, {4, 3, false, 8}};
    // Each case gets a superelement of its own, so no block meets the bricks of the one before.
    int sel = 2;
    for (const Case& c : cases) {
        block(sel, c.n2, c.n3, c.turned);
        const Result r = check(sel);
        const std::string what = std::to_string(c.n2) + " x " + std::to_string(c.n3);
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.ok, 1) << what;
        EXPECT_EQ(r.n1, 2) << what;
        EXPECT_EQ(r.n2, c.n2) << what;
        EXPECT_EQ(r.n3, c.n3) << what;
        EXPECT_EQ(corners_of(r), c.corners) << what;
        ++sel;
    }
    // One look at the log after the loop covers all five cases.
    EXPECT_FALSE(log_holds("THE MESH IS NOT RECTANGULAR"));
}

TEST_F(BlockCheck, IrregularBlocksAreRefusedUntouched) {
    // One node more, off every brick.
    block(2, 6, 1);
    in_superelement(2, [] { make_node(999, 50, 50, 50); });
    Result r = check(2);
    EXPECT_EQ(r.ok, 0);
    EXPECT_TRUE(log_holds("     1 NODES ARE NOT CONNECTED TO ANY ELEMENT."));

    // A brick of another type.
    const BrickBlock b = block(3, 6, 1);
    in_superelement(3, [&] { PELIDT(b.elements[4], 207, 21); });
    r = check(3);
    EXPECT_EQ(r.ok, 0);
    EXPECT_TRUE(log_holds("ILLEGAL ELEMENT TYPE. CRACK SUPERELEMENT"));

    // An odd number of bricks, and too few.
    const BrickBlock odd = block(4, 6, 1);
    in_superelement(4, [&] {
        int status = -99;
        DELEL(odd.elements.back(), status);
    });
    r = check(4);
    EXPECT_EQ(r.ok, 0);
    EXPECT_TRUE(log_holds("THE SUPRELEMENT MUST HAVE AN EVEN NUMBER OF ELEMENTS."));
    int status = -99;
    // A new superelement holds no bricks, and zero is even, so the refusal here is about too few
    // elements and not about an odd number.
    NEWSEL(5, 0, status);
    r = check(5);
    EXPECT_EQ(r.ok, 0);
    EXPECT_TRUE(log_holds("THE CRACK SUPER ELEMENT CONTAINS TOO FEW ELEMENTS."));

    int elements = 0;
    in_superelement(2, [&] { NUMELM(elements); });
    // Two by six by one bricks make 12.
    EXPECT_EQ(elements, 12) << "a refused block keeps its bricks";
}

TEST_F(BlockCheck, TheWalkIndexesTheSideNodesAndTakesTheRestAway) {
    define_crack();
    for (const bool turned : {false, true}) {
        const int sel = turned ? 3 : 2;
        const BrickBlock b = block(sel, 6, 1, turned);
        index(sel);
        int elements = -1, nodes = 0, highest = 0;
        in_superelement(sel, [&] {
            NUMELM(elements);
            NUMNOD(nodes, highest);
        });
        EXPECT_EQ(elements, 0) << turned;

        // The walk starts at a block corner on the bottom: the triple maps onto the grid.
        const int start = indexed(sel, {1, 1, 1});
        ASSERT_NE(start, NONE());
        // Both permitted starts lie on the bottom, half a turn apart, so x and y are either both
        // reversed or both kept, while z keeps its direction. From the far start, grid point (4,
        // 12, 0) has the triple (1, 1, 1) and (0, 0, 2) has (5, 13, 3).
        const bool forward = start == b.at(0, 0, 0);
        EXPECT_TRUE(forward || start == b.at(4, 12, 0)) << turned;
        int kept = 0;
        for (int z = 0; z <= 2; ++z)
            for (int y = 0; y <= 12; ++y)
                for (int x = 0; x <= 4; ++x) {
                    const int node = b.at(x, y, z);
                    // Not every grid position carries a node; the empty ones have nothing to look
                    // up.
                    if (node == NONE()) continue;
                    const int tx = forward ? x + 1 : 5 - x;
                    const int ty = forward ? y + 1 : 13 - y;
                    // Only the four upright sides count. A node inside the top or bottom face,
                    // such as triple (3, 5, 1), must be gone too.
                    const bool side = tx == 1 || tx == 5 || ty == 1 || ty == 13;
                    const int found = indexed(sel, {tx, ty, z + 1});
                    if (!side) {
                        EXPECT_EQ(found, NONE()) << x << " " << y << " " << z;
                        continue;
                    }
                    ++kept;
                    EXPECT_EQ(found, node) << x << " " << y << " " << z << " turned " << turned;
                    int state = -1;
                    in_superelement(sel, [&] { GNODTG(node, 3, state); });
                    EXPECT_EQ(state, 2);
                }
        // Matching totals show that no node without a triple was left behind.
        EXPECT_EQ(nodes, kept) << "only the side nodes stay";
    }
}

TEST_F(BlockCheck, AThickBlockIsWalkedFromTheBottomAndTheTriplesGoAgain) {
    define_crack();
    const BrickBlock b = block(2, 5, 3, true);
    index(2);
    // Direction 3 runs from BOT (z = 0) to TOP; direction 1 crosses x = 0.
    const int start = indexed(2, {1, 1, 1});
    EXPECT_TRUE(start == b.at(0, 0, 0) || start == b.at(4, 10, 0));
    // Three layers give 2 * 3 + 1 = 7 indices in direction 3, so index 7 lies straight above the
    // start, at z = 6.
    EXPECT_EQ(indexed(2, {1, 1, 7}), start == b.at(0, 0, 0) ? b.at(0, 0, 6) : b.at(4, 10, 6));
    EXPECT_NE(indexed(2, {5, 11, 7}), NONE());
    EXPECT_EQ(indexed(2, {3, 5, 3}), NONE()) << "an inner node is gone";

    // Counted after the walk, so the comparison below concerns only what removing the triples
    // does.
    int before = 0, after = 0, highest = 0;
    in_superelement(2, [&] { NUMNOD(before, highest); });
    int status = -99;
    DAVLCR(2, status);
    EXPECT_EQ(status, 0);
    CURAUX(1, status);
    EXPECT_EQ(indexed(2, {1, 1, 1}), NONE());
    EXPECT_EQ(indexed(2, {5, 11, 7}), NONE());
    in_superelement(2, [&] { NUMNOD(after, highest); });
    EXPECT_EQ(after, before) << "the nodes stay";
}

TEST(BrickLattice, TurnsBringAFaceAndACornerWhereTheyAreAsked) {
    BrickLattice lattice{};
    // Every position holds its own number, so after a turn the value in a slot tells which
    // position was moved there.
    for (int p = 0; p < 27; ++p) lattice[static_cast<std::size_t>(p)] = p;
    struct Case {
        int from_face, to_face, corner;
    };
    // Each corner lies on its old face, and each new face contains position 0, where the corner
    // has to land. For the case 6, 1, 20 the turned lattice holds 20 in slot 0 and 22, the centre
    // of face 6, in slot 4, the centre of face 1.
    const Case cases[] = {{4, 4, 0}, {3, 4, 0}, {5, 4, 26}, {6, 1, 20}, {2, 3, 8}, {1, 4, 6}};
    for (const Case& c : cases) {
        int rot = -1;
        FACROT(c.from_face, c.to_face, c.corner, rot);
        ASSERT_GE(rot, 0) << c.from_face << " " << c.corner;
        // A fresh copy keeps the turns of successive cases from adding up.
        BrickLattice turned = lattice;
        RTNDCR(turned, rot);
        EXPECT_EQ(turned[0], c.corner);
        // The position of the old face's centre is now the new face's centre.
        static constexpr std::array<int, 6> kCentres{4, 16, 12, 10, 14, 22};
        EXPECT_EQ(turned[static_cast<std::size_t>(kCentres[static_cast<std::size_t>(c.to_face - 1)])],
                  kCentres[static_cast<std::size_t>(c.from_face - 1)]);
    }
    int rot = 0;
    // Position 13 is the middle of the 27, so no turn can bring it to a corner, and the answer is
    // -1 in place of a rotation number.
    FACROT(4, 4, 13, rot);
    EXPECT_EQ(rot, -1) << "the centre is no corner";
}

}  // namespace
}  // namespace vantel
