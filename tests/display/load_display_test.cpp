// Tests of the load display: the load kinds DISPLAY LOAD finds and offers,
// the load symbols, and the loads of nodes and elements as the model drawing
// draws them (picture points are model points, one picture unit a metre, so
// an arrow of L millimetres is L / 1000 long).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "display/drawing/load_display.h"
#include "display/drawing/load_walkers.h"
#include "frame/load_drawing.h"
#include "frame/menus.h"
#include "frame/settings.h"
#include "geometry/commands/set_expansion.h"
#include "modeldb/element_types.h"
#include "modeldb/load_store.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "platform/units.h"
#include "support/registry.h"
#include "support/run_stop.h"
#include "tests/display/mesh_drawing_fixture.h"

namespace vantel::load_display_test {
namespace {

using testing_support::MeshDrawingFixture;

constexpr int kLC = 1;
constexpr int kBeam = 15, kShell = 24, kSolid = 21;
constexpr float kMm = 0.001F;  // one millimetre in picture units

class LoadDisplay : public MeshDrawingFixture {
protected:
    void SetUp() override {
        MeshDrawingFixture::SetUp();
        reset_menu_state();
        PUTI(176, 2);
        PUTPRR(20, 15.0F);
        PUTPRR(19, 1.0F);
    }

    // A load record of mesh load kind KIND on element (TCODE 4) or node (2) TARGET.
    static void load(int tcode, int target, int kind, const std::vector<int>& ints, const std::vector<float>& reals) {
        in_mesh();
        const std::array<int, 1> key{kind};
        int record = NONE(), status = -99;
        NEWLOD(kLC, tcode, target, 2, key, static_cast<int>(ints.size()), static_cast<int>(reals.size()), record,
               status);
        ASSERT_EQ(status, 0);
        PLODAR(record, static_cast<int>(ints.size()), ints, static_cast<int>(reals.size()), reals);
    }
    static void pressure(int elem, int side, const std::vector<float>& values) {
        load(4, elem, 1, {0, 1, 0, 0, 0, side, 0}, values);
    }
    static void force(int node, const std::vector<float>& six) { load(2, node, 3, {0, 0, 0, 0, 0, 0, 0}, six); }

    // The display set shows load selection SEL of the load case.
    static void show(int sel, int part_line = 0, int line = 0) {
        change_display([&](DisplayState& s) {
            s.load_options = {sel, 1, 1, 1};
            s.load_case_shown = kLC;
            s.part_line = part_line;
            s.line = line;
        });
    }

    // The segments drawn with their 3-D end points.
    struct Segment3 {
        std::array<float, 3> from, to;
    };
    static std::vector<Segment3> segments3() {
        std::vector<Segment3> list;
        std::array<float, 3> at{};
        for (const auto& d : drawn()) {
            if (d.kind != "M" && d.kind != "D") continue;
            if (d.kind == "D") list.push_back({at, d.points.front()});
            at = d.points.front();
        }
        return list;
    }
    // True when a segment joins (X0, Y0) and (X1, Y1), drawn either way (within TOL).
    static bool has_segment(const std::vector<Segment>& list, float x0, float y0, float x1, float y1,
                            float tol = 2e-5F) {
        const auto near = [&](float a, float b) { return std::fabs(a - b) <= tol; };
        return std::any_of(list.begin(), list.end(), [&](const Segment& s) {
            return (near(s.x0, x0) && near(s.y0, y0) && near(s.x1, x1) && near(s.y1, y1)) ||
                   (near(s.x0, x1) && near(s.y0, y1) && near(s.x1, x0) && near(s.y1, y0));
        });
    }
};

// --- Load symbols ----------------------------------------------------------------------------------

TEST_F(LoadDisplay, ArrowHeadAtThePointOrAtTheFarEnd) {
    const std::array<float, 3> p{0.5F, 0.25F, 0.0F};
    const std::array<float, 3> along_x{1.0F, 0.0F, 0.0F};
    struct Case {
        int head;
        std::vector<Segment> want;  // symbol units from the point
    };
    for (const Case& c : {Case{1, {{0, 0, 1, 0}, {0, 0, 0.2F, 0.1F}, {0, 0, 0.2F, -0.1F}}},
                          Case{-1, {{0, 0, 1, 0}, {1, 0, 0.8F, 0.1F}, {1, 0, 0.8F, -0.1F}}}}) {
        drawn().clear();
        DRWLAR(p, along_x, 10.0F, c.head);
        EXPECT_TRUE(same(segments(p, 10.0F * kMm), c.want, 1e-3F))
            << "head " << c.head << ": " << text(segments(p, 10.0F * kMm));
    }
    // A negative length turns the arrow round.
    drawn().clear();
    DRWLAR(p, along_x, -10.0F, 1);
    EXPECT_TRUE(has_segment(segments(p, 10.0F * kMm), 0, 0, -1, 0, 1e-3F)) << text(segments(p, 10.0F * kMm));
    EXPECT_THROW(DRWLAR(p, along_x, 10.0F, 0), RunStop);
}

TEST_F(LoadDisplay, RowsOfArrowsWithJoinedTipsAndHeads) {
    // The view runs along z (the picture's depth direction), so the barbs of
    // an arrow along x lie in the picture plane; one along z turns them into
    // the plane of the x axis: their offset is along D x (1, 0, 0) = y.
    struct Case {
        const char* what;
        std::vector<float> points, directions, lengths;
        int head, mode;
        int draws;
        std::vector<Segment3> some;  // segments that must be among those drawn
    };
    const float L = 10.0F * kMm;
    for (const Case& c : std::vector<Case>{
             {"mode 2, one point: a double head at the tip, no closing line",
              {0, 0, 0}, {2, 0, 0}, {10}, -1, 2, 5,
              {{{0, 0, 0}, {L, 0, 0}}, {{L, 0, 0}, {0.8F * L, 0.1F * L, 0}}, {{0.8F * L, 0, 0}, {0.6F * L, -0.1F * L, 0}}}},
             {"mode 3, two points: heads at the points, tips joined and closed",
              {0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0}, {10, 20}, 1, 3, 8,
              {{{0, 0, 0}, {0, L, 0}}, {{1, 0, 0}, {1, 2 * L, 0}}, {{1, 2 * L, 0}, {0, L, 0}}, {{1, 2 * L, 0}, {0, L, 0}}}},
             {"a direction along the view",
              {0, 0, 0}, {0, 0, 3}, {10}, 1, 3, 4,
              {{{0, 0, 0}, {0, 0, L}}, {{0, 0, 0}, {0, 0.1F * L, 0.2F * L}}, {{0, 0, 0}, {0, -0.1F * L, 0.2F * L}}}}}) {
        drawn().clear();
        DRWLPG(c.points, c.directions, c.lengths, static_cast<int>(c.lengths.size()), c.head, c.mode);
        const std::vector<Segment3> got = segments3();
        EXPECT_EQ(static_cast<int>(got.size()), c.draws) << c.what;
        for (const Segment3& s : c.some) {
            const auto joins = [](const std::array<float, 3>& a, const std::array<float, 3>& b) {
                for (std::size_t j = 0; j < 3; ++j)
                    if (std::fabs(a[j] - b[j]) > 1e-6F) return false;
                return true;
            };
            // Either way round.
            const bool found = std::any_of(got.begin(), got.end(), [&](const Segment3& g) {
                return (joins(g.from, s.from) && joins(g.to, s.to)) || (joins(g.from, s.to) && joins(g.to, s.from));
            });
            EXPECT_TRUE(found) << c.what << ": (" << s.from[0] << "," << s.from[1] << "," << s.from[2] << ")-("
                               << s.to[0] << "," << s.to[1] << "," << s.to[2] << ")";
        }
    }
}

// A row's points widen the picture extent by each point drawn, also over a
// row longer than one run of strokes. (Points whose coordinates are not all
// finite and non-zero reach the device other than as drawn, through the
// view: the draw3d tests widen by such points.)
TEST_F(LoadDisplay, ARowWidensThePictureExtentByEveryPointItDraws) {
    struct Case {
        const char* what;
        std::vector<float> points, directions;
        int mode;
    };
    std::vector<float> many_points, many_directions;
    for (int i = 0; i < 12; ++i) {
        const float t = static_cast<float>(i + 1);
        many_points.insert(many_points.end(), {0.1F * t, -0.05F * t, 0.02F * t});
        many_directions.insert(many_directions.end(), {0.3F, 1.0F - 0.1F * t, 0.2F});
    }
    // Joined and double-headed, an arrow makes the most strokes (9): over
    // many runs its strokes meet every place in a run, the last nine too.
    std::vector<float> longest_points, longest_directions;
    for (int i = 0; i < 60; ++i) {
        const float t = static_cast<float>(i + 1);
        longest_points.insert(longest_points.end(), {0.05F * t, 0.01F * t * t, -0.03F * t});
        longest_directions.insert(longest_directions.end(), {1.0F, 0.5F - 0.02F * t, 0.1F * t});
    }
    const std::vector<Case> cases{
        {"three arrows", {0.2F, 0.1F, 0.3F, 0.5F, -0.3F, 0.1F, 0.9F, 0.4F, -0.2F}, {0.1F, 1, 0.2F, 1, 1, 0.3F, 0.2F, 0.4F, 1}, 4},
        {"longer than one run of strokes", many_points, many_directions, 2},
        {"joined and double-headed over many runs", longest_points, longest_directions, 4},
    };
    const auto bits = [](const std::array<float, 3>& a, const std::array<float, 3>& b) {
        std::vector<std::uint32_t> w;
        for (const float x : a) w.push_back(std::bit_cast<std::uint32_t>(x));
        for (const float x : b) w.push_back(std::bit_cast<std::uint32_t>(x));
        return w;
    };
    for (const Case& c : cases) {
        drawn().clear();
        clear_picture_extent();
        const std::vector<float> lengths(c.points.size() / 3, 10.0F);
        DRWLPG(c.points, c.directions, lengths, static_cast<int>(lengths.size()), 1, c.mode);
        std::array<float, 3> largest{}, smallest{};
        ASSERT_TRUE(picture_extent(largest, smallest)) << c.what;
        // EXTPNT's way over every point the device was given, in turn.
        std::array<float, 3> hi{}, lo{};
        bool first = true;
        for (const auto& d : drawn()) {
            if (d.kind != "M" && d.kind != "D") continue;
            const std::array<float, 3>& p = d.points.front();
            for (std::size_t j = 0; j < 3; ++j) {
                hi[j] = first ? p[j] : std::max(hi[j], p[j]);
                lo[j] = first ? p[j] : std::min(lo[j], p[j]);
            }
            first = false;
        }
        EXPECT_EQ(bits(largest, smallest), bits(hi, lo)) << c.what;
    }
}

// --- Node loads -------------------------------------------------------------------------------------

TEST_F(LoadDisplay, NodeForceEndsAtTheNodeAndItsMomentPointsAwayScaledByItsOwnReference) {
    const int n1 = node(1, 0.25F, 0.5F), n2 = node(2, 0.75F, 0.5F);
    force(n1, {0, 10, 0, 5, 0, 0});
    force(n2, {0, 20, 0, 0, 0, 0});
    display({}, {n1, n2});
    show(103);
    // Presentations 3 and 4 draw node loads as arrows (2).
    std::vector<Segment> first;
    for (const int presentation : {2, 3, 4}) {
        PUTI(176, presentation);
        drawn().clear();
        DRWLD2();
        const std::vector<Segment> got = segments({0.25F, 0.5F, 0}, kMm);
        // The forces come from below and end at their nodes, 15 mm for the largest.
        EXPECT_TRUE(has_segment(got, 0, 0, 0, -7.5F, 1e-2F)) << presentation << ": " << text(got);
        EXPECT_TRUE(has_segment(got, 500, 0, 500, -15, 1e-2F)) << presentation << ": " << text(got);
        // The moment is the largest moment: 15 mm from the node with two heads at its far end.
        EXPECT_TRUE(has_segment(got, 0, 0, 15, 0, 1e-2F)) << presentation << ": " << text(got);
        EXPECT_TRUE(has_segment(got, 15, 0, 12, 1.5F, 1e-2F)) << presentation << ": " << text(got);
        EXPECT_TRUE(has_segment(got, 12, 0, 9, 1.5F, 1e-2F)) << presentation << ": " << text(got);
        if (first.empty()) first = got;
        else EXPECT_TRUE(same(got, first)) << presentation;
    }
}

// --- Element loads ----------------------------------------------------------------------------------

// A four-node shell standing in the x-z plane at y = 0.5 from X0: its normal
// is -y, in the picture plane.
class ElementLoads : public LoadDisplay {
protected:
    int upright_shell(int first, float x0) {
        const int a = node(first, x0, 0.5F, 0), b = node(first + 1, x0 + 0.2F, 0.5F, 0),
                  c = node(first + 2, x0 + 0.2F, 0.5F, 0.2F), d = node(first + 3, x0, 0.5F, 0.2F);
        return element(kShell, first, {a, b, c, d});
    }
    // A hexahedron NUMBER of edge 0.1 from (X0, Y0, 0), its nodes numbered from FIRST.
    int cube(int first, int number, float x0, float y0) {
        std::vector<int> corners;
        for (int k = 0; k < 8; ++k)
            corners.push_back(node(first + k, x0 + 0.1F * static_cast<float>(((k + 1) / 2) % 2),
                                   y0 + 0.1F * static_cast<float>((k / 2) % 2), 0.1F * static_cast<float>(k / 4)));
        return element(kSolid, number, corners);
    }
};

TEST_F(ElementLoads, ShellPressureOffByHalfTheThicknessOnItsFace) {
    struct Case {
        const char* what;
        int thickness_on;
        float p;
        float y0, y1;  // the arrow at node 1, millimetres: from its head to its tail
    };
    const int shell = upright_shell(1, 0.25F);
    on_nodes(shell, 8, {thickness(1, 0.2F), NONE(), NONE(), NONE()});  // later nodes take node 1's thickness
    // The head lies half a thickness from the node along the normal (-y);
    // a positive pressure points along the normal, a negative one against it.
    for (const Case& c : {Case{"positive", 1, 10, -100, -85}, Case{"negative", 1, -10, -100, -115},
                          Case{"thickness off", 0, 10, 0, 15}}) {
        drawn().clear();
        in_mesh();
        pressure(shell, 3, {c.p, c.p, c.p, c.p});
        DRWLDE(shell, 2, 1, kLC, 10.0F, 15.0F, 0.0F, 1.0F, 0, c.thickness_on, 2, 2, 0.0F);
        const std::vector<Segment> got = segments({0.25F, 0.5F, 0}, kMm);
        EXPECT_TRUE(has_segment(got, 0, c.y0, 0, c.y1, 1e-2F)) << c.what << ": " << text(got);
        // The head's barbs are at the head's end.
        EXPECT_TRUE(has_segment(got, 0, c.y0, 0.1F * (c.y1 - c.y0), c.y0 + 0.2F * (c.y1 - c.y0), 1e-2F) ||
                    has_segment(got, 0, c.y0, -0.1F * (c.y1 - c.y0), c.y0 + 0.2F * (c.y1 - c.y0), 1e-2F))
            << c.what << ": " << text(got);
        int head = NONE();
        GITLOD(kLC, 20, shell, head);
        std::vector<int> records;
        int r = NONE();
        for (GIPLDF(head, r); r != NONE(); GLDLNK(r, r)) records.push_back(r);
        for (const int record : records) DELLOD(record);
    }
}

TEST_F(ElementLoads, HydroPressureArrowsHaveTheFullLength) {
    const int s1 = upright_shell(1, 0.25F), s2 = upright_shell(5, 0.6F);
    load(4, s1, 1, {0, 3, 0, 0, 0, 2, 0}, {-5});
    load(4, s2, 1, {0, 3, 0, 0, 0, 2, 0}, {100});
    display({s1, s2});
    show(8);
    DRWLD1();
    const std::vector<Segment> got = segments({0.25F, 0.5F, 0}, kMm);
    // The reference is 1.0 and each side's sign is its value: 15 mm either way.
    EXPECT_TRUE(has_segment(got, 0, 0, 0, -15, 1e-2F)) << text(got);
    EXPECT_TRUE(has_segment(got, 350, 0, 350, 15, 1e-2F)) << text(got);
}

// Two superelements whose shells have the same element and node pointers at
// other places: each element's arrows start at the nodes of its own
// superelement, though the drawing keeps the node positions it has read.
TEST_F(ElementLoads, ElementsOfTwoSuperelementsCarryTheirArrowsAtTheirOwnNodes) {
    const auto shell = [&](int number, float x, float y) {
        const int e = square_here(number, x, y, 0);
        int status = 0;
        const std::array<int, 1> key{1};
        const std::vector<int> ints{0, 1, 0, 0, 0, 3, 0};
        const std::vector<float> values{2, 2, 2, 2};
        int record = NONE();
        NEWLOD(kLC, 4, e, 2, key, 7, 4, record, status);
        EXPECT_EQ(status, 0);
        PLODAR(record, 7, ints, 4, values);
        return e;
    };
    in_mesh();
    const int a = shell(1, 0.1F, 0.1F);
    in_second_superelement();
    ASSERT_EQ(shell(1, 0.6F, 0.5F), a);
    display_in_both({a});
    PUTI(176, 3);
    show(1);
    DRWLD1();
    // Each arrow starts with a move to its node.
    std::vector<std::array<float, 2>> starts;
    for (const auto& d : drawn())
        if (d.kind == "M") starts.push_back({d.points.front()[0], d.points.front()[1]});
    for (const auto& [x, y] : std::vector<std::array<float, 2>>{{0.1F, 0.1F}, {0.3F, 0.3F}, {0.6F, 0.5F}, {0.8F, 0.7F}}) {
        const bool found = std::any_of(starts.begin(), starts.end(), [&, x = x, y = y](const std::array<float, 2>& p) {
            return std::fabs(p[0] - x) < 1e-6F && std::fabs(p[1] - y) < 1e-6F;
        });
        EXPECT_TRUE(found) << x << ", " << y;
    }
}

// A walk over the kept groups meets what a second walk over the set meets:
// each member with its own group's selection current and one walker a group,
// in the same order; a walk ended early is not kept whole.
TEST_F(ElementLoads, KeptGroupsAreWalkedAsTheSetIsWalkedAgain) {
    in_mesh();
    const int a = square_here(1, 0.1F, 0.1F, 0), b = square_here(2, 0.4F, 0.1F, 0);
    in_second_superelement();
    // The same pointers in the second superelement.
    ASSERT_EQ(square_here(1, 0.6F, 0.5F, 0), a);
    ASSERT_EQ(square_here(2, 0.3F, 0.5F, 0), b);
    display_in_both({a, b});
    const int set = get_display_state().display_set;
    struct Met {
        int member, aux, sel;
        std::uint64_t walker;
        bool operator==(const Met&) const = default;
    };
    const auto recorder = [](std::vector<Met>& met, std::vector<std::uint64_t>& walkers) {
        return [&met, &walkers](int member, MeshLoadWalker& w) {
            int aux = 0, sel = 0, status = 0;
            WHCSEL(aux, sel, status);
            if (walkers.empty() || walkers.back() != w.serial()) walkers.push_back(w.serial());
            met.push_back({member, aux, sel, walkers.size()});
            return true;
        };
    };
    KeptGroups groups;
    std::vector<Met> first, again, kept;
    std::vector<std::uint64_t> w1, w2, w3;
    EXPECT_TRUE(walk_load_members(set, 20, kLC, recorder(first, w1), &groups));
    ASSERT_TRUE(groups.whole());
    const auto current = [] {
        std::array<int, 3> now{};
        WHCSEL(now[0], now[1], now[2]);
        return now;
    };
    EXPECT_TRUE(walk_load_members(set, 20, kLC, recorder(again, w2)));
    const std::array<int, 3> after_walk = current();
    EXPECT_TRUE(walk_kept_members(groups, kLC, recorder(kept, w3)));
    EXPECT_EQ(current(), after_walk) << "the database current afterwards";
    EXPECT_EQ(first.size(), 4U);
    EXPECT_EQ(w1.size(), 2U) << "one walker a group";
    EXPECT_EQ(again, first);
    EXPECT_EQ(kept, again);
    // Ended at the first member: not whole.
    walk_load_members(set, 20, kLC, [](int, MeshLoadWalker&) { return false; }, &groups);
    EXPECT_FALSE(groups.whole());
}

TEST_F(ElementLoads, PartLineLoadsAloneDrawOnlyTheElementsThatCarryThem) {
    const int s1 = upright_shell(1, 0.25F), s2 = upright_shell(5, 0.6F);
    // Edge 1 (from node 1 to node 2) of each: a part-line load on s1, a whole-line load on s2.
    load(4, s1, 2, {0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 0, 0, 1, 0});
    load(4, s2, 2, {0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0});
    display({s1, s2});
    struct Case {
        const char* what;
        int part, line;
        bool first, second;
    };
    for (const Case& c : {Case{"part-line", 1, 0, true, false}, Case{"line", 0, 1, false, true},
                          Case{"both", 1, 1, true, true}}) {
        drawn().clear();
        show(9, c.part, c.line);
        DRWLD1();
        const std::vector<Segment> got = segments({0.25F, 0.5F, 0}, kMm);
        EXPECT_EQ(has_segment(got, 0, 0, 0, -15, 1e-2F), c.first) << c.what << ": " << text(got);
        EXPECT_EQ(has_segment(got, 350, 0, 350, -15, 1e-2F), c.second) << c.what << ": " << text(got);
    }
}

TEST_F(ElementLoads, BeamPointLoadsAtTheirDistancesMovedByAnEccentricEnd) {
    const int a = node(1, 0.1F, 0.3F), b = node(2, 0.9F, 0.3F);
    const int beam = element(kBeam, 1, {a, b});
    load(4, beam, 4, {0, 2, 0, 0, 0, 0, 0}, {0.16F, 0, 0, -10, 0, 0, -10, 0});
    load(4, beam, 4, {0, 2, 0, 0, 0, 0, 0}, {0.56F, 0, 0, -5, 0, 0, -5, 0});
    on_nodes(beam, 9, {eccentricity(1, 0, 0.1F, 0), NONE()});
    struct Case {
        const char* what;
        int beam_on;
        float dy;
    };
    for (const Case& c : {Case{"beam presentation off", 0, 0}, Case{"beam presentation on", 1, 100}}) {
        drawn().clear();
        in_mesh();
        DRWLDE(beam, 4, 4, kLC, 10.0F, 15.0F, 0.0F, 1.0F, c.beam_on, 0, 2, 2, 0.0F);
        const std::vector<Segment> got = segments({0.1F, 0.3F, 0}, kMm);
        // Each arrow ends at its load point, from above; every presentation draws single arrows.
        EXPECT_TRUE(has_segment(got, 160, c.dy, 160, c.dy + 15, 1e-2F)) << c.what << ": " << text(got);
        EXPECT_TRUE(has_segment(got, 560, c.dy, 560, c.dy + 7.5F, 1e-2F)) << c.what << ": " << text(got);
        EXPECT_EQ(got.size(), 6U) << c.what << ": " << text(got);
    }
}

TEST_F(ElementLoads, SolidSideLoadsEndAtTheSideNodesPointingInwards) {
    // A cube from 0.2 to 0.4; a side whose normal lies in the picture plane.
    std::vector<int> nodes;
    int nnod = 0, st = 0;
    DTDNNO(kSolid, nnod, st);
    ASSERT_EQ(nnod, 8);
    const std::array<std::array<float, 3>, 8> corners{{{0.2F, 0.2F, 0.2F}, {0.4F, 0.2F, 0.2F}, {0.4F, 0.4F, 0.2F},
                                                       {0.2F, 0.4F, 0.2F}, {0.2F, 0.2F, 0.4F}, {0.4F, 0.2F, 0.4F},
                                                       {0.4F, 0.4F, 0.4F}, {0.2F, 0.4F, 0.4F}}};
    for (int k = 0; k < 8; ++k) {
        const auto& c = corners[static_cast<std::size_t>(k)];
        nodes.push_back(node(k + 1, c[0], c[1], c[2]));
    }
    const int solid = element(kSolid, 1, nodes);
    int side = 0, nn = 0;
    std::array<int, 27> side_nodes{};
    std::array<float, 3> outward{};
    for (int s = 1; s <= 6 && side == 0; ++s) {
        DTDSND(kSolid, s, nn, side_nodes, st);
        std::array<float, 3> mid{};
        for (int k = 0; k < nn; ++k)
            for (std::size_t j = 0; j < 3; ++j) mid[j] += corners[static_cast<std::size_t>(side_nodes[static_cast<std::size_t>(k)] - 1)][j] / static_cast<float>(nn);
        if (std::fabs(mid[2] - 0.3F) > 1e-4F) continue;
        side = s;
        for (std::size_t j = 0; j < 3; ++j) outward[j] = (mid[j] - 0.3F) / 0.1F;
    }
    ASSERT_NE(side, 0);
    int code = 1;
    for (int k = side; k < 6; ++k) code *= 10;
    pressure(solid, code, {10, 10, 10, 10});
    DRWLDE(solid, 2, 1, kLC, 10.0F, 15.0F, 0.0F, 1.0F, 0, 0, 2, 2, 0.0F);
    const std::vector<Segment> got = segments({}, kMm);
    // Each arrow's head is at a side node; its shaft lies outside, 15 mm along the outward normal.
    for (int k = 0; k < nn; ++k) {
        const auto& c = corners[static_cast<std::size_t>(side_nodes[static_cast<std::size_t>(k)] - 1)];
        EXPECT_TRUE(has_segment(got, c[0] * 1000, c[1] * 1000, c[0] * 1000 + 15 * outward[0],
                                c[1] * 1000 + 15 * outward[1], 1e-2F))
            << "side " << side << " node " << k + 1 << ": " << text(got);
    }
}

TEST_F(ElementLoads, ValuesOnShrunkNodesAndOneTemperatureAtTheCentre) {
    SOFCHA(0);
    const int a = node(1, 0.2F, 0.2F), b = node(2, 0.4F, 0.2F), c = node(3, 0.4F, 0.4F), d = node(4, 0.2F, 0.4F);
    const int shell = element(kShell, 1, {a, b, c, d});
    pressure(shell, 2, {1, 2, 3, 4});
    load(4, shell, 5, {0, 0, 0, 0, 1, 0, 0}, {20});
    struct Label {
        float x, y;
        std::string text;
    };
    struct Case {
        const char* what;
        int selection, presentation;
        float shrink;
        std::vector<Label> want;
    };
    // Presentation 1 shrinks the outline by 0.7 towards its centre (0.3,
    // 0.3), after the shrink setting when that lies between 0 and 1.
    for (const Case& k : std::vector<Case>{
             {"values", 1, 1, 0.0F, {{0.23F, 0.23F, "1.00"}, {0.37F, 0.23F, "2.00"}, {0.37F, 0.37F, "3.00"}, {0.23F, 0.37F, "4.00"}}},
             {"values after a shrink of 0.5", 1, 1, 0.5F, {{0.265F, 0.265F, "1.00"}, {0.335F, 0.335F, "3.00"}}},
             {"one temperature", 5, 2, 0.0F, {{0.3F, 0.3F, "20.00"}}}}) {
        drawn().clear();
        DRWLDE(shell, k.presentation, k.selection, kLC, 4.0F, 15.0F, k.shrink, 1.0F, 0, 0, 2, 2, 0.0F);
        std::vector<Label> got;
        const auto& list = drawn();
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            if (list[i].kind == "M" && list[i + 1].kind == "T")
                got.push_back({list[i].points.front()[0], list[i].points.front()[1], list[i + 1].text});
        for (const Label& w : k.want) {
            const bool found = std::any_of(got.begin(), got.end(), [&](const Label& g) {
                return std::fabs(g.x - w.x) < 1e-5F && std::fabs(g.y - w.y) < 1e-5F && g.text == w.text;
            });
            EXPECT_TRUE(found) << k.what << ": " << w.text << " at " << w.x << ", " << w.y;
        }
        if (k.selection == 5) {
            EXPECT_EQ(got.size(), 1U) << k.what;
        }
    }
}

// Every load kind on a few elements and nodes, seen from (1, 1, 1), with the
// thickness and beam presentations on, drawn by the model drawing in each
// presentation: what the screen receives is pinned to the bit by the
// digests of the recordings, taken when the drawing read every element's
// loads in both its passes and drew each arrow point by point.
TEST_F(ElementLoads, EveryKindAndPresentationDrawsThePinnedRecording) {
    const float c = 0.7071068F, s = 0.4082483F, r = 0.5773503F;
    const std::array<float, 16> view{c, -s, r, 0, -c, -s, r, 0, 0, 2 * s, r, 0, 0.5F, 0.6F, 0, 1};
    PUTTRN(1, view);
    PUTCVP(1);
    const int n1 = node(1, 0.2F, 0.2F), n2 = node(2, 0.4F, 0.2F), n3 = node(3, 0.45F, 0.4F), n4 = node(4, 0.2F, 0.4F);
    const int flat = element(kShell, 1, {n1, n2, n3, n4});
    on_nodes(flat, 8, {thickness(1, 0.05F), NONE(), thickness(2, 0.08F), NONE()});
    const int upright = upright_shell(5, 0.6F);
    const int solid = cube(20, 3, 0.7F, 0.2F);
    const int b1 = node(30, 0.1F, 0.7F), b2 = node(31, 0.9F, 0.75F, 0.1F);
    const int beam = element(kBeam, 4, {b1, b2});
    on_nodes(beam, 9, {eccentricity(1, 0, 0.05F, 0), NONE()});

    pressure(flat, 3, {1, 2, 3, 4});
    load(4, flat, 1, {0, 2, 0, 0, 0, 3, 0}, {1, 0, 0.5F, 0, 1, 0.5F, -1, 0, 0.5F, 0, -1, 1});
    load(4, flat, 5, {0, 1, 0, 0, 0, 0, 0}, {10, 20, 30, 40});
    load(4, flat, 2, {0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0});
    load(4, flat, 2, {0, 1, 0, 0, 2, 0, 0, 1}, {0, 0, 2, 0, 0, 1});
    load(4, flat, 2, {0, 3, 0, 0, 3, 0, 0, 0}, {1, 0, 0, 1, 0, 0});
    pressure(upright, 3, {-5, -5, -5, -2});
    load(4, upright, 1, {0, 3, 0, 0, 0, 2, 0}, {-5});
    load(4, upright, 5, {0, 0, 0, 0, 1, 0, 0}, {20});
    pressure(solid, 1000, {6, 7, 8, 9});
    load(4, beam, 4, {0, 2, 0, 0, 0, 0, 0}, {0.16F, 0, 0, -10, 0, 0, -10, 0});
    load(4, beam, 4, {0, 2, 0, 0, 0, 0, 0}, {0.56F, 0, 0, -5, 0, 0, -5, 0});
    load(4, beam, 4, {0, 1, 0, 0, 0, 0, 0, 0}, {0.1F, 0.2F, 0, 0, -3, 0, 0, -6});
    force(n1, {0, 10, 0, 5, 0, 0});
    force(n3, {3, 0, -4, 0, 0, 0});
    load(2, n2, 1, {0, 1, 0, 0, 0, 0, 0}, {0, 0, 0.01F, 0, 0, 0});
    display({flat, upright, solid, beam}, {n1, n2, n3, n4});
    change_display([](DisplayState& d) {
        d.element_thickness = 1;
        d.beam_element = 1;
    });

    struct Case {
        int selection;
        std::uint64_t digest;  // of the recordings of presentations 1 to 4 in turn
    };
    const Case cases[] = {
        {1, 10704311147847692598ULL},  {4, 12221238865762326453ULL},   {5, 12177625386652436019ULL},
        {6, 7309115378206405748ULL},   {7, 170088620476094923ULL},   {8, 18002643868163802977ULL},
        {9, 12045094829613751748ULL},  {101, 18106956851445056874ULL}, {103, 2496434548667374453ULL},
    };
    // The recordings of selection SELECTION in presentations 1 to 4 in turn.
    const auto recordings = [&](int selection) {
        std::string all;
        for (int presentation = 1; presentation <= 4; ++presentation) {
            PUTI(176, presentation);
            show(selection, 1, 1);
            drawn().clear();
            if (selection > 100) DRWLD2();
            else DRWLD1();
            EXPECT_FALSE(drawn().empty()) << "selection " << selection << ", presentation " << presentation;
            all += "presentation " + std::to_string(presentation) + "\n" + recording(true);
        }
        return all;
    };
    for (const Case& k : cases) {
        const std::string all = recordings(k.selection);
        EXPECT_EQ(digest(all), k.digest) << "selection " << k.selection << ":\n" << all;
    }
    // With the thickness presentation off the side loads are drawn on the
    // type and nodes the reference pass kept with each element's pressures
    // (hydro pressures, which have no such pass, read them): the same pinned
    // recordings as when every element was read again.
    change_display([](DisplayState& d) { d.element_thickness = 0; });
    const Case unthick[] = {{1, 3507516165743430332ULL}, {6, 9624346170989926796ULL}, {8, 18002643868163802977ULL}};
    for (const Case& k : unthick) {
        const std::string all = recordings(k.selection);
        EXPECT_EQ(digest(all), k.digest) << "thickness off, selection " << k.selection << ":\n" << all;
    }
}

// An element with fewer nodes than its type (nothing checks the count when
// it is made) is drawn on zeros past its nodes: its normals read them. It is
// drawn after a whole element, which leaves its own positions where the
// drawing of the next looks. The digests were taken when the drawing cleared
// every position and normal of an element before drawing it.
TEST_F(ElementLoads, AnElementWithFewerNodesThanItsTypeDrawsOnZerosPastItsNodes) {
    const float c = 0.7071068F, s = 0.4082483F, r = 0.5773503F;
    const std::array<float, 16> view{c, -s, r, 0, -c, -s, r, 0, 0, 2 * s, r, 0, 0.5F, 0.6F, 0, 1};
    PUTTRN(1, view);
    PUTCVP(1);
    const int whole = upright_shell(1, 0.25F);
    const int a = node(10, 0.6F, 0.3F, 0.1F), b = node(11, 0.8F, 0.35F, 0.05F), d = node(12, 0.7F, 0.55F, 0.2F);
    const int short_shell = element(kShell, 10, {a, b, d});
    pressure(whole, 3, {1, 2, 3, 4});
    pressure(short_shell, 3, {5, 6, 7, 8});
    pressure(short_shell, 1, {2, 2, 2, 2});
    display({whole, short_shell});
    struct Case {
        int presentation, thickness;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {3, 0, 14736076756700610877ULL}, {4, 0, 15245117270352925149ULL}, {4, 1, 15245117270352925149ULL}};
    for (const Case& k : cases) {
        change_display([&](DisplayState& d) { d.element_thickness = k.thickness; });
        PUTI(176, k.presentation);
        show(1);
        drawn().clear();
        DRWLD1();
        const std::string all = recording(true);
        EXPECT_EQ(digest(all), k.digest) << "presentation " << k.presentation << ", thickness " << k.thickness << ":\n"
                                         << all;
    }
}

// The pressures the reference pass keeps come back to the drawing as the
// walker gives them: the counts of the loaded sides (as 1), the real parts
// of their nodes' values, nothing else; the largest load kept is the
// element's magnitude. Only the next element kept is given.
TEST_F(ElementLoads, KeptPressuresComeBackAsTheWalkerGivesThem) {
    const int shell = upright_shell(1, 0.25F), other = upright_shell(5, 0.6F), bare = upright_shell(9, 0.9F);
    const int solid = cube(20, 4, 0.7F, 0.2F);
    pressure(shell, 3, {1, -2, 3, 4});
    pressure(shell, 3, {10, 10, 10, 10});  // summed with the one before
    load(4, shell, 1, {1, 2, 0, 0, 0, 3, 0},
         {1, 0, 0.5F, 0, 1, 0.5F, -1, 0, 0.5F, 0, -1, 1, /*imaginary*/ 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    pressure(solid, 1000, {6, 7, 8, 9});
    pressure(solid, 100000, {-1, -2, -3, -40});
    load(4, solid, 1, {0, 2, 0, 0, 0, 10, 0}, {0, 0, 3, 0, 0, 3, 0, 4, 0, 0, 4, 0});
    load(4, other, 5, {0, 0, 0, 0, 1, 0, 0}, {20});  // loads, but no pressure
    // Signed zeros summed, and a record with fewer values than its side has nodes.
    const int zeros = upright_shell(13, 1.2F);
    pressure(zeros, 3, {-0.0F, 5});
    pressure(zeros, 3, {-0.0F, -0.0F, -0.0F, -0.0F});
    pressure(zeros, 1, {-0.0F, -2, -0.0F});
    in_mesh();
    const std::vector<int> order{shell, solid, zeros, other, bare};
    struct Case {
        int selection, comps;
        std::vector<float> magnitudes;  // of the elements in order
    };
    for (const Case& c : {Case{1, 1, {14, 40, 5, 0, 0}}, Case{6, 3, {std::sqrt(2.0F), 4, 0, 0, 0}}}) {
        MeshLoadWalker walker(kLC);
        // The walker's answer for ELEM.
        const auto walk = [&](int elem, int& status, std::array<int, kSides>& counts, std::vector<float>& values) {
            int index = 0, complex = 0, type = 0;
            GELIDT(elem, 207, type);
            values.assign(kSideVectors, -99.0F);
            counts.fill(-99);
            status = -99;
            if (c.comps == 1)
                walker.normal_pressures(elem, type, 0, index, complex, counts,
                                        std::span<float>(values).first<kSideValues>(), status);
            else walker.component_pressures(elem, type, 0, index, complex, counts,
                                            std::span<float>(values).first<kSideVectors>(), status);
            return type;
        };
        // Normal pressures are also kept as read in place, record by record.
        KeptSideLoads kept, loaded_only, in_place;
        for (std::size_t i = 0; i < order.size(); ++i) {
            int status = 0;
            std::array<int, kSides> counts{};
            std::vector<float> values;
            const int type = walk(order[i], status, counts, values);
            EXPECT_FLOAT_EQ(kept.keep(order[i], type, status, counts, values, c.comps), c.magnitudes[i])
                << c.selection << ": element " << order[i];
            if (c.comps == 1) {
                EXPECT_FLOAT_EQ(in_place.keep_normal_pressures(walker, order[i], type), c.magnitudes[i])
                    << "in place: element " << order[i];
            }
            loaded_only.keep(order[i], type, status, counts, values, c.comps);
            EXPECT_FLOAT_EQ(element_load_magnitude(walker, order[i], c.selection), c.magnitudes[i])
                << c.selection << ": element " << order[i];
        }
        std::array<int, kSides> got_counts{};
        std::vector<float> got(kSideVectors, 0.0F);
        int got_status = 0;
        EXPECT_FALSE(kept.take(solid, got_status, got_counts, got, c.comps)) << c.selection << ": not the next";
        for (const int elem : order) {
            int status = 0;
            std::array<int, kSides> counts{};
            std::vector<float> values;
            walk(elem, status, counts, values);
            got.assign(kSideVectors, -99.0F);
            got_counts.fill(-99);
            got_status = -99;
            ASSERT_TRUE(kept.take(elem, got_status, got_counts, std::span<float>(got).first(values.size()), c.comps))
                << c.selection << ": element " << elem;
            EXPECT_EQ(got_status == 0, status == 0) << c.selection << ": element " << elem;
            if (c.comps == 1) {
                // Read in place: the same status, sides and bits as kept from the summed arrays.
                std::vector<float> same(kSideVectors, -99.0F);
                std::array<int, kSides> same_counts{};
                same_counts.fill(-99);
                int same_status = -99;
                ASSERT_TRUE(in_place.take(elem, same_status, same_counts, std::span<float>(same).first(values.size()),
                                          c.comps))
                    << "in place: element " << elem;
                EXPECT_EQ(same_status, got_status) << "in place: element " << elem;
                EXPECT_EQ(same_counts, got_counts) << "in place: element " << elem;
                for (std::size_t k = 0; k < values.size(); ++k)
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(same[k]), std::bit_cast<std::uint32_t>(got[k]))
                        << "in place: element " << elem << " word " << k;
            }
            if (status != 0) continue;
            for (std::size_t s = 0; s < kSides; ++s)
                EXPECT_EQ(got_counts[s] != 0, counts[s] != 0) << c.selection << ": element " << elem << " side " << s + 1;
            const std::size_t used = static_cast<std::size_t>(kSides * kSideNodes * 2 * c.comps);
            for (std::size_t k = 0; k < used; ++k) {
                const bool real = k % static_cast<std::size_t>(2 * c.comps) < static_cast<std::size_t>(c.comps);
                EXPECT_EQ(got[k], real ? values[k] : 0.0F) << c.selection << ": element " << elem << " word " << k;
            }
            // Loaded only: the real parts of the loaded sides' nodes, every other word as it was.
            std::vector<float> part(kSideVectors, -99.0F);
            std::array<int, kSides> part_counts{};
            int part_status = -99;
            ASSERT_TRUE(loaded_only.take(elem, part_status, part_counts, std::span<float>(part).first(values.size()),
                                         c.comps, true));
            EXPECT_EQ(part_status, got_status) << c.selection << ": element " << elem;
            EXPECT_EQ(part_counts, got_counts) << c.selection << ": element " << elem;
            int type = 0;
            GELIDT(elem, 207, type);
            for (std::size_t k = 0; k < used; ++k) {
                const std::size_t node_words = static_cast<std::size_t>(2 * c.comps);
                const std::size_t side = k / (kSideNodes * node_words), node = k / node_words % kSideNodes;
                int nn = 0, st = 0;
                DTDEDG(type, static_cast<int>(side + 1), nn, st);
                const bool written = counts[side] != 0 && node < static_cast<std::size_t>(nn) &&
                                     k % node_words < static_cast<std::size_t>(c.comps);
                EXPECT_EQ(part[k], written ? values[k] : -99.0F)
                    << c.selection << ": element " << elem << " word " << k << " (loaded only)";
            }
        }
        EXPECT_FALSE(kept.take(bare, got_status, got_counts, got, c.comps)) << c.selection << ": all given";
    }
}

// The type and nodes kept with an element's loads come back for that element
// only while it is the next to be taken, whatever elements without them lie
// between; an element kept without them gives none.
TEST(KeptSideLoadsShapes, EachElementGivesBackItsOwnTypeAndNodesWhenNext) {
    struct Kept {
        int elem, type;
        bool shaped;
        std::vector<int> nodes;
    };
    const std::vector<Kept> kept_elements{{101, 27, true, {1, 2, 3, 4}},
                                          {102, 27, false, {}},
                                          {103, 29, false, {}},
                                          {104, 31, true, {5, 6, 7, 8, 9, 10, 11, 12}},
                                          {105, 15, true, {}},
                                          {106, 15, true, {13, 14}}};
    KeptSideLoads kept;
    const std::array<int, kSides> none{};
    const std::vector<float> values(kSideValues, 0.0F);
    // Kept twice: a drawing after clear() keeps afresh.
    for (int drawing = 0; drawing < 2; ++drawing) {
        kept.clear();
        for (const Kept& k : kept_elements)
            kept.keep(k.elem, k.type, -1, none, values, 1, k.nodes, k.shaped);
        for (const Kept& k : kept_elements) {
            int type = -5;
            std::span<const int> nodes;
            EXPECT_FALSE(kept.shape(k.elem + 1, type, nodes)) << k.elem << ": another element";
            ASSERT_EQ(kept.shape(k.elem, type, nodes), k.shaped) << k.elem;
            if (k.shaped) {
                EXPECT_EQ(type, k.type) << k.elem;
                EXPECT_EQ(std::vector<int>(nodes.begin(), nodes.end()), k.nodes) << k.elem;
            }
            // Asking leaves it the next; taking its loads moves on.
            EXPECT_EQ(kept.shape(k.elem, type, nodes), k.shaped) << k.elem << ": asked again";
            int status = 0;
            std::array<int, kSides> counts{};
            std::vector<float> got(kSideValues, 0.0F);
            ASSERT_TRUE(kept.take(k.elem, status, counts, got, 1)) << k.elem;
            EXPECT_EQ(status, -1) << k.elem;
        }
        int type = 0;
        std::span<const int> nodes;
        EXPECT_FALSE(kept.shape(106, type, nodes)) << "all taken";
    }
}

// --- The command -------------------------------------------------------------------------------------

// DISPLAY LOAD read from a primary input file.
class LoadCommand : public LoadDisplay {
protected:
    static constexpr int kInput = 15;
    static constexpr int kTerminal = 16;

    void SetUp() override {
        LoadDisplay::SetUp();
        CMDINI(3, 2147483647, kInput, kTerminal);
        open_file(kTerminal, "terminal.txt", UnitStatus::Replace);
        regreset();
        start_readers();
        reset_menu_state();
    }
    void TearDown() override {
        ESTFRE();
        regreset();
        reset_menu_state();
        LoadDisplay::TearDown();
    }
    void open_file(int unit, const std::string& name, UnitStatus status) {
        UnitSpec spec;
        spec.file = (dir_ / name).string();
        spec.status = status;
        ASSERT_EQ(open_unit(unit, spec), 0) << name;
    }
    void input(const std::vector<std::string>& lines) {
        {
            std::ofstream out(dir_ / "input.txt", std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines) out << line << '\n';
        }
        open_file(kInput, "input.txt", UnitStatus::Old);
        command_input().read_mode = cmdin::kNewLine;
        command_input().status_ok = true;
    }
    // DISPLAY LOAD of load case 1 on the displayed ELEMS, the kind asked
    // answered with the default. The load case lives in the first
    // superelement alone, so its loads are drawn as they are (no transfer).
    void display_load(const std::vector<int>& elems) {
        display(elems);
        int status = 0;
        CURAUX(1, status);
        input({"1", ""});
        DSPLOD(1, 0);
        ASSERT_EQ(CMDABT(), 0);
    }
};

TEST_F(LoadCommand, TheKindsFoundAreOfferedAndTheLastFoundIsTheDefault) {
    // Menu switches: 13 normal pressure, 26 beam concentrated, 18 temperature,
    // 14 component pressure, 22 line moment, 15 hydro pressure, 17 line load,
    // 19 and 20 prescribed motions, 16 concentrated, 27 part-line load, 28 all.
    struct Case {
        const char* what;
        std::vector<int> ints;
        std::vector<float> reals;
        int kind;
        std::vector<int> offered;  // the switches at 0; every other one of the rows at 1
        int selection, part_line, line;
    };
    for (const Case& c : std::vector<Case>{
             {"normal pressure only", {0, 1, 0, 0, 0, 2, 0}, {1, 2, 3, 4}, 1, {13, 28}, 1, 0, 0},
             {"part-line loads", {0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 0, 0, 1, 0}, 2, {17, 27, 28}, 9, 1, 0},
             {"whole-line loads", {0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0}, 2, {17, 28}, 9, 0, 1}}) {
        reset_menu_state();
        const int a = node(1, 0.2F, 0.2F), b = node(2, 0.4F, 0.2F), d = node(3, 0.4F, 0.4F), e = node(4, 0.2F, 0.4F);
        const int shell = element(kShell, 1, {a, b, d, e});
        load(4, shell, c.kind, c.ints, c.reals);
        display_load({shell});
        for (const int sw : {13, 26, 18, 14, 22, 15, 17, 19, 20, 16, 27, 28}) {
            const bool offered = std::find(c.offered.begin(), c.offered.end(), sw) != c.offered.end();
            EXPECT_EQ(menu_switch(sw), offered ? 0 : 1) << c.what << ": switch " << sw;
        }
        const DisplayState& s = get_display_state();
        EXPECT_EQ(s.load_options[0], c.selection) << c.what;
        EXPECT_EQ(s.load_case_shown, kLC) << c.what;
        EXPECT_EQ(s.part_line, c.part_line) << c.what;
        EXPECT_EQ(s.line, c.line) << c.what;
        in_mesh();
        int status = 0;
        DELEL(shell, status);
        for (const int n : {a, b, d, e}) DELNOD(n, status);
    }
}

}  // namespace
}  // namespace vantel::load_display_test
