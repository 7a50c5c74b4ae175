// Tests of the node drawing: node symbols by boundary-condition class and
// symbol code, the symbols of fixed degrees of freedom, node numbers, and
// the direction symbols and arrows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "display/drawing/mesh_drawing.h"
#include "display/drawing/node_symbols.h"
#include "picture/core/picture_core.h"
#include "picture/core/draw3d.h"
#include "tests/display/mesh_drawing_fixture.h"
#include "tests/support/run_stops.h"

namespace vantel {
namespace {

using Strokes = std::vector<std::array<float, 3>>;
constexpr std::array<float, 12> kUnitMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
// The node stands away from the picture's origin, so strokes drawn without its offset would not
// match.
constexpr std::array<float, 3> kAt{0.5f, 0.5f, 0.0f};

// The node symbols as their stroke tables give them.
const Strokes& node_symbol(int s) {
    // A stroke is x, y and a pen flag: 1 draws to the point, 0 moves there. The pen starts at the
    // node, so a table whose first flag is 1 also has a line from the centre to the top. That line
    // is what tells shape 4 from the diamond 3 and shape 6 from the triangle 1. Entry 0 is empty
    // and stands for no symbol.
    static const std::array<Strokes, 8> table{{
        {},
        {{0, 0.6667f, 0}, {0.5774f, -0.3333f, 1}, {-0.5774f, -0.3333f, 1}, {0, 0.6667f, 1}},
        {{0.5f, 0.5f, 0}, {0.5f, -0.5f, 1}, {-0.5f, -0.5f, 1}, {-0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}},
        {{0, 0.5f, 0}, {0.5f, 0, 1}, {0, -0.5f, 1}, {-0.5f, 0, 1}, {0, 0.5f, 1}},
        {{0, 0.5f, 1}, {0.5f, 0, 1}, {0, -0.5f, 1}, {-0.5f, 0, 1}, {0, 0.5f, 1}},
        {{0, 0.5f, 1}, {0.1667f, 0.5f, 1}, {0.5f, 0.1667f, 1}, {0.5f, -0.1667f, 1}, {0.1667f, -0.5f, 1},
         {-0.1667f, -0.5f, 1}, {-0.5f, -0.1667f, 1}, {-0.5f, 0.1667f, 1}, {-0.1667f, 0.5f, 1}, {0, 0.5f, 1}},
        {{0, 0.6667f, 1}, {0.5774f, -0.3333f, 1}, {-0.5774f, -0.3333f, 1}, {0, 0.6667f, 1}},
        {{0, -0.5f, 0}, {0, 0.5f, 1}, {-0.5f, 0, 0}, {0.5f, 0, 1}},
    }};
    // The index is not checked; s must lie between 0 and 7.
    return table[static_cast<std::size_t>(s)];
}

// The drawing routines leave their strokes in drawn(). The tests read them back relative to the
// node and in symbol units, which makes them directly comparable with the stroke tables.
class NodeSymbols : public testing_support::MeshDrawingFixture {
protected:
    // One symbol unit of S millimetres in picture units (one picture unit is a metre).
    static float unit(float s) { return s * 0.001f; }
    // Rotated strokes: x along (C, S).
    static Strokes turned(const Strokes& strokes, float c, float s) {
        // A plain rotation of x and y with the pen flag carried over. With (0, 1) the point (1, 0)
        // goes to (0, 1), with (0, -1) to (0, -1).
        Strokes out;
        for (const auto& k : strokes) out.push_back({c * k[0] - s * k[1], s * k[0] + c * k[1], k[2]});
        return out;
    }
};

TEST_F(NodeSymbols, TheBoundaryClassAndTheCodeChooseShapeAndColour) {
    struct Case {
        const char* what;
        bool record;
        std::array<int, 6> codes;
        int code;    // symbol code of the node drawing
        int shape;   // 0 nothing drawn
        int colour;  // colour number; negative: picture setting -colour
    };
    // A node without a record, or with six codes of -1, counts as free. Otherwise the codes are
    // scanned and zeros do not decide: in {0, 2, 0, ...} the 2 makes the node prescribed. In {3,
    // 4, 1, ...} the 4 wins over the dependent 3 before it and the 1 after it, giving shape 5. The
    // symbol code then filters: 1 takes each class, 4 free nodes, 10 fixed ones, and 0 draws
    // nothing.
    const Case cases[] = {
        {"no record, every node", false, {}, 1, 4, -8},
        {"no record, free nodes", false, {}, 4, 4, -8},
        {"no record, fixed nodes", false, {}, 10, 0, 0},
        {"no record, no code", false, {}, 0, 0, 0},
        {"fixed, every node", true, {1, 1, 1, 0, 0, 0}, 1, 3, -1},
        {"fixed, fixed nodes", true, {1, 1, 1, 0, 0, 0}, 10, 3, -1},
        {"fixed, free nodes", true, {1, 1, 1, 0, 0, 0}, 4, 0, 0},
        {"prescribed, every node", true, {0, 2, 0, 0, 0, 0}, 1, 1, 19},
        {"prescribed, prescribed nodes", true, {0, 2, 0, 0, 0, 0}, 9, 1, 19},
        {"dependent, dependent nodes", true, {3, 0, 0, 0, 0, 0}, 3, 6, -12},
        {"dependent, every node", true, {0, 0, 0, 0, 0, 3}, 1, 6, -12},
        {"retained 150, every node", true, {0, 150, 0, 0, 0, 0}, 1, 5, -10},
        {"retained 150, super nodes", true, {0, 150, 0, 0, 0, 0}, 2, 5, -10},
        {"the scan ends at the 4", true, {3, 4, 1, 0, 0, 0}, 1, 5, -10},
        {"six codes -1, every node", true, {-1, -1, -1, -1, -1, -1}, 1, 4, -8},
        {"six codes -1, free nodes", true, {-1, -1, -1, -1, -1, -1}, 4, 4, -8},
        {"six codes -1, fixed nodes", true, {-1, -1, -1, -1, -1, -1}, 10, 0, 0},
    };
    int number = 0;
    for (const Case& c : cases) {
        ++number;
        // Each case gets its own node, and the counter also numbers its boundary record, so no
        // case inherits codes from an earlier one.
        const int n = node(number, kAt[0], kAt[1]);
        if (c.record) PNODIP(n, 0, 2, boundary(number, c.codes));
        // Cleared right before the call, so that the strokes belong to this node alone.
        drawn().clear();
        DRWNSM(kUnitMatrix, n, c.code, 10.0f, 0, 1.0f, 0, 3.0f);
        const auto expected = c.shape == 0 ? std::vector<Segment>{} : stroke_segments(node_symbol(c.shape));
        const auto got = segments(kAt, unit(10.0f));
        EXPECT_TRUE(same(got, expected)) << c.what << ": " << text(got);
        // Without strokes there is no colour to compare, and front() on an empty list would be
        // undefined.
        if (c.shape == 0 || drawn().empty()) continue;
        const int colour = c.colour < 0 ? GETPRI(-c.colour) : c.colour;
        EXPECT_EQ(drawn().front().colour, index_of(colour)) << c.what;
    }
}

TEST_F(NodeSymbols, FixedFreedomsStandAlongTheNodeAxes) {
    // The node's axes: x, then y and z turned a quarter about x (z' points to -y).
    const std::array<float, 12> axes{1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};
    int t = NONE(), status = 0;
    NEWTRN(1, axes, t, status);
    ASSERT_EQ(status, 0);
    const int n = node(1, kAt[0], kAt[1]);
    // Fixed are the translations along x and z and the rotation about z. With the axes above, z
    // points to -y in the picture, so both z symbols hang downwards from the node.
    PNODIP(n, 0, 2, boundary(1, {1, 0, 1, 0, 0, 1}));
    PNODIP(n, 0, 3, t);
    // Symbol code 0 suppresses the node symbol, leaving just the freedom symbols, drawn with a
    // unit of 20 mm.
    DRWNSM(kUnitMatrix, n, 0, 10.0f, 1, 20.0f, 0, 3.0f);
    const Strokes translation{{0.4f, 0, 1}, {0.4f, 0.15f, 0}, {0.4f, -0.15f, 1}};
    // The line to 1 gets a cross bar at its end and two arrow heads, with their tips at 1 and 0.8.
    const Strokes rotation{{1, 0, 1}, {1, 0.1f, 0}, {1, -0.1f, 1}, {0.8f, -0.1f, 0}, {1, 0, 1},
                           {0.8f, 0.1f, 1}, {0.6f, 0.1f, 0}, {0.8f, 0, 1}, {0.6f, -0.1f, 1}};
    std::vector<Segment> expected = stroke_segments(translation);
    // A quarter turn clockwise lays the x-directed table along -y, the node's z axis.
    for (const auto& s : stroke_segments(turned(translation, 0, -1))) expected.push_back(s);
    for (const auto& s : stroke_segments(turned(rotation, 0, -1))) expected.push_back(s);
    const auto got = segments(kAt, unit(20.0f));
    EXPECT_TRUE(same(got, expected)) << text(got);
    EXPECT_EQ(drawn().front().colour, index_of(GETPRI(12)));

    // Without a boundary-condition record nothing stands at the node.
    drawn().clear();
    // The freedom symbols are switched on here as well, so it is the lacking record that keeps the
    // picture empty.
    DRWNSM(kUnitMatrix, node(2, 0.2f, 0.2f), 0, 10.0f, 1, 20.0f, 0, 3.0f);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(NodeSymbols, NodeNumbersTakeTheirDigitsAfterAPointMark) {
    // The text size must be set before the character width is read, and it is the same size that
    // DRWNSM receives below.
    TXTSIZ(GETPRR(1));
    const float w = GCRSIZ(2);
    // One digit and five digits, to show that the text takes just the room it needs.
    for (const int number : {7, 10000}) {
        const int n = node(number, 0.3f, 0.4f);
        drawn().clear();
        DRWNSM(kUnitMatrix, n, 0, 10.0f, 0, 1.0f, 8, GETPRR(1));
        ASSERT_GE(drawn().size(), 2u) << number;
        EXPECT_EQ(kinds().substr(0, 2), "MD") << number;
        EXPECT_EQ(drawn().front().colour, index_of(GETPRI(9))) << number;
        std::array<float, 3> pen{};
        viewport_pen(1, pen);
        const float digits = number == 7 ? 1.0f : 5.0f;
        // The pen ends one character width per digit to the right of the node: 0.3 + w for 7 and
        // 0.3 + 5w for 10000. Padding blanks would push it further.
        EXPECT_NEAR(pen[0], 0.3f + digits * w, 1e-5f) << number;
    }
}

TEST_F(NodeSymbols, ArrowsAndDirectionSymbolsFollowTheirTables) {
    const std::array<float, 3> origin = kAt;
    const std::array<float, 3> along_x{1, 0, 0};
    const std::array<float, 3> along_y{0, 1, 0};
    const Strokes shaft{{1, 0, 1}};
    struct Case {
        const char* what;
        int kind, sense;
        Strokes strokes;
    };
    // The tables are written for an arrow along x. Sense 1 puts the heads at the start, -1 at the
    // end; kind 2 has one head and kind 3 two. A head at the end needs no move first, because the
    // shaft leaves the pen at its tip.
    const Case cases[] = {
        {"plain line", 1, 1, shaft},
        {"head at the start", 2, 1, {{1, 0, 1}, {0, 0, 0}, {0.2f, 0.1f, 1}, {0, 0, 0}, {0.2f, -0.1f, 1}}},
        {"head at the end", 2, -1, {{1, 0, 1}, {0.8f, 0.1f, 1}, {1, 0, 0}, {0.8f, -0.1f, 1}}},
        {"two heads at the start", 3, 1,
         {{1, 0, 1}, {0, 0, 0}, {0.2f, 0.1f, 1}, {0, 0, 0}, {0.2f, -0.1f, 1}, {0.2f, 0, 0}, {0.4f, 0.1f, 1},
          {0.2f, 0, 0}, {0.4f, -0.1f, 1}}},
        {"two heads at the end", 3, -1,
         {{1, 0, 1}, {0.8f, 0.1f, 1}, {1, 0, 0}, {0.8f, -0.1f, 1}, {0.8f, 0, 0}, {0.6f, 0.1f, 1}, {0.8f, 0, 0},
          {0.6f, -0.1f, 1}}},
    };
    for (const Case& c : cases) {
        drawn().clear();
        // The arrow points along y, so the tables have to be turned a quarter before comparing.
        // This also shows that the heads follow the direction.
        DRWARW(origin, along_y, 1, 30.0f, c.sense, c.kind);
        const auto got = segments(origin, unit(30.0f));
        EXPECT_TRUE(same(got, stroke_segments(turned(c.strokes, 0, 1)))) << c.what << ": " << text(got);
    }
    drawn().clear();
    // With sense 1 and kind 2 this arrow would be drawn; the 0 in the third argument is what
    // suppresses it.
    DRWARW(origin, along_y, 0, 30.0f, 1, 2);
    EXPECT_TRUE(drawn().empty()) << "no arrow";

    // A zigzag between 0.4 and 0.8, a short line to 0.9 and three cross bars that shrink from 0.1
    // to 0.05 in half-length.
    const Strokes spring{{0.4f, 0, 1}, {0.45f, -0.1f, 1}, {0.55f, 0.1f, 1}, {0.65f, -0.1f, 1}, {0.75f, 0.1f, 1},
                         {0.8f, 0, 1}, {0.9f, 0, 1}, {0.9f, 0.1f, 0}, {0.9f, -0.1f, 1}, {0.95f, -0.075f, 0},
                         {0.95f, 0.075f, 1}, {1, 0.05f, 0}, {1, -0.05f, 1}};
    drawn().clear();
    DISYMB(107, 8.5f, 0.0f, origin, along_x);
    const auto got = segments(origin, unit(8.5f));
    EXPECT_TRUE(same(got, stroke_segments(spring))) << text(got);

    // Runs a call that must stop the program, and expects stop status 1 and a message naming the
    // routine.
    const auto stops = [&](const std::function<void()>& action, const std::string& routine) {
        EXPECT_EQ(testing_support::stop_status(action), 1) << routine;
        EXPECT_TRUE(log_mentions("SYSTEM ERROR IN ROUTINE: " + routine)) << routine;
        CLRWDF();
        MSGCLR();
    };
    // Kind 2 was accepted above, so it is the sense of 0 that leads to the stop.
    stops([&] { DRWARW(origin, along_x, 1, 30.0f, 0, 2); }, "DRWARW");
    // One past shape 7, the last in the symbol table.
    stops([&] { NDSYMB(8, 10.0f, origin); }, "NDSYMB");
    stops([&] { DISYMB(113, 10.0f, 0.0f, origin, along_x); }, "DISYMB");
}

}  // namespace
}  // namespace vantel
