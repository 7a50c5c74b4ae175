// Tests of the re-meshing after a change of element counts: the surface
// adjustment (which line it raises, when it stops), the neighbours a raised
// line brings in, MESH ADJUST under the two mesh versions, and the mesh
// deletion of a set that keeps nodes still used outside it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_removal.h"
#include "mesh/commands/check_topology.h"
#include "mesh/commands/delete_mesh.h"
#include "mesh/driver/mesh_command.h"
#include "mesh/driver/remesh.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "properties/meshed_model_fixture.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {
namespace {

class Remesh : public testing_support::MeshedModelFixture {
protected:
    void SetUp() override {
        MeshedModelFixture::SetUp();
        PUTI(184, 24);      // four-node shells on new surfaces
        PUTR(247, 150.0f);  // the largest angle at a mesh corner
    }
    // A surface named NAME bounded by LINES, every end point a mesh corner
    // unless NOT_CORNERS names points that are not.
    int surface(const std::string& name, const std::vector<std::string>& lines) {
        std::string text = name;
        for (const std::string& l : lines) text += " " + l;
        input({text, "END"});
        COMSUR(1);
        EXPECT_EQ(CMDABT(), 0) << name;
        int s = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), s, type);
        EXPECT_EQ(type, 140) << name;
        return s;
    }
    // A node-line named TEXT through POINTS: its element count is fixed by
    // its points, whatever count is written on the line.
    static int node_line(const std::string& text, const std::vector<int>& points) {
        std::string name = text + std::string(8 - text.size(), ' ');
        int nchar = static_cast<int>(text.size()), ips = points.front(), ipe = points.back();
        int made = NONE(), iw1 = 0, status = -99;
        const std::array<int, 4> items{array_of(points), NONE(), NONE(), 0};
        const std::array<float, 12> system{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        const std::array<float, 3> none{};
        CRELIN(name, 8, nchar, ips, ipe, items, 4, static_cast<int>(points.size()), 5, 0, made, iw1, status, none,
               none, system, NONE());
        EXPECT_EQ(status, 0) << text;
        return made;
    }
    // The records of the run log holding TEXT.
    std::size_t said(const std::string& text) const {
        std::size_t n = 0;
        for (const std::string& l : log()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    static int line_named(const std::string& name) {
        int l = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), l, type);
        return l;
    }
    static int elements_of(int line) {
        int n = 0, kind = 0, array = NONE();
        float factor = 0.0f;
        GDVLIN(line, n, kind, factor, array);
        return n;
    }
    static bool meshed(int s) {
        int record = NONE();
        GMCSUR(s, NONE(), record);
        return record != NONE();
    }
    static int node_count() {
        int n = 0, ids = 0;
        in_selection([&] { NUMNOD(n, ids); });
        return n;
    }
    // The keys of TREE in order.
    static std::vector<std::array<int, 2>> keys(int tree) {
        std::vector<std::array<int, 2>> found;
        std::array<int, 2> key{};
        std::array<int, 1> data{};
        int sequence = 0, any = 0;
        for (BTMFST(tree, key, sequence, data, any); any != 0; BTMNXT(tree, key, sequence, data, any))
            found.push_back(key);
        return found;
    }
};

TEST_F(Remesh, AdjustmentRaisesTheShortestSideUntilTheCheckPasses) {
    enum class Kind { lines, one_corner, node_line };  // node_line: L1 a node-line through 3 points
    struct Case {
        const char* what;
        std::array<int, 4> counts;  // of the lines in ring order
        Kind kind;
        std::array<int, 4> after;
        int entered;                // lines entered in the tree
        int status;                 // of the last check
        std::size_t checks;         // of the surface, the first one included
    };
    const std::vector<Case> cases{
        {"a meshable rectangle is left alone", {4, 4, 4, 4}, Kind::lines, {4, 4, 4, 4}, 0, 0, 1},
        // 12 against 2 + 4 + 2: the first of the shortest sides rises each
        // pass (L1, L4, then L1 and L3 at 4), each line entered once.
        {"too many on one side", {2, 12, 4, 2}, Kind::lines, {6, 12, 6, 4}, 3, 0, 5},
        {"too few around one mesh corner", {1, 1, 1, 1}, Kind::one_corner, {3, 1, 1, 1}, 1, 0, 2},
        // 30 against 2 + 4 + 4 with the 2 on a node-line, whose count its
        // points fix: raising it changes nothing, so the adjustment stops
        // after as many passes as the boundary has elements (40) and leaves
        // the surface with its error.
        {"a shortest side that cannot rise", {2, 30, 4, 4}, Kind::node_line, {2, 30, 4, 4}, 1, 1, 41},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string tag = "C" + std::to_string(++k);
        const float y = 10.0f * static_cast<float>(k);
        const int p1 = point(tag + "P1", 0, y, 0), p2 = point(tag + "P2", 10, y, 0);
        const int p3 = point(tag + "P3", 10, y + 5, 0), p4 = point(tag + "P4", 0, y + 5, 0);
        const int l1 = c.kind == Kind::node_line ? node_line(tag + "L1", {p1, point(tag + "PM", 5, y, 0), p2})
                                                 : line(tag + "L1", p1, p2, c.counts[0], 0);
        const std::array<int, 4> l{l1, line(tag + "L2", p2, p3, c.counts[1], 0), line(tag + "L3", p3, p4, c.counts[2], 0),
                                   line(tag + "L4", p4, p1, c.counts[3], 0)};
        const int s = c.kind == Kind::one_corner
                          ? surface(tag + "S", {tag + "P1 NOT-MESH-CORNERS " + tag + "P2 " + tag + "P3 " + tag + "P4 END"})
                          : surface(tag + "S", {tag + "L1", tag + "L2", tag + "L3", tag + "L4"});
        ASSERT_EQ(elements_of(l1), c.counts[0]) << c.what;
        int tree = 0;
        ASSERT_EQ(BTMNEW(tree, 2, 1, 1, 0), 0);
        int entered = -1, status = -99;
        const std::size_t checks = said("CHECK MESH SURFACE");
        ADJSUR(s, tree, entered, status);
        EXPECT_EQ(said("CHECK MESH SURFACE") - checks, c.checks) << c.what;
        std::array<int, 4> after{};
        for (std::size_t i = 0; i < 4; ++i) after[i] = elements_of(l[i]);
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(entered, c.entered) << c.what;
        for (const auto& key : keys(tree)) EXPECT_EQ(key[0], 130) << c.what;
        EXPECT_EQ(static_cast<int>(keys(tree).size()), c.entered) << c.what;
        int head = NONE(), object = NONE(), start = 0;
        GTBSUR(s, head, object, start);
        EXPECT_EQ(head, NONE()) << c.what << ": a boundary list left on the surface";
        EXPECT_EQ(object, NONE()) << c.what;
        BTMFRE(tree);
    }
}

TEST_F(Remesh, ARaisedLineBringsTheSurfaceOnItsOtherSideIn) {
    // A (2, 12, 4, 2) beside B, sharing A's fourth line: A's adjustment
    // raises the shared line, and B is checked and adjusted after it.
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0), p3 = point("P3", 10, 5, 0);
    const int p4 = point("P4", 0, 5, 0), p5 = point("P5", -5, 5, 0), p6 = point("P6", -5, 0, 0);
    line("L1", p1, p2, 2, 0);
    line("L2", p2, p3, 12, 0);
    line("L3", p3, p4, 4, 0);
    const int shared = line("L4", p4, p1, 2, 0);
    line("M1", p4, p5, 7, 0);
    line("M2", p5, p6, 2, 0);
    line("M3", p6, p1, 7, 0);
    const int a = surface("A", {"L1", "L2", "L3", "L4"});
    const int b = surface("B", {"L4", "M1", "M2", "M3"});
    int err = 0, object = NONE(), status = -99, nodes = 0, elements = 0;
    CHMSUR(b, 1, 0, 0, object, status, err, nodes, elements);
    ASSERT_EQ(status, 0) << "B is meshable before";
    int tree = 0;
    ASSERT_EQ(BTMNEW(tree, 2, 1, 1, 0), 0);
    int added = 0;
    MSHAFL(NONE(), tree, added);
    EXPECT_EQ(added, 0);
    MSHAFL(line_named("L2"), tree, added);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(keys(tree), (std::vector<std::array<int, 2>>{{140, a}}));
    const std::size_t lines = log().size();
    REMESH(tree, 0);
    EXPECT_EQ(log().size(), lines) << "the checks are silent while the re-mesh runs";
    MSGPUT("AFTER THE RE-MESH");
    MSGUSE(0);
    EXPECT_TRUE(log_holds("AFTER THE RE-MESH")) << "messages are on again";
    EXPECT_TRUE(keys(tree).empty());
    EXPECT_GT(elements_of(shared), 2);
    for (const int s : {a, b}) {
        CHMSUR(s, 1, 0, 0, object, status, err, nodes, elements);
        EXPECT_EQ(status, 0) << (s == a ? "A" : "B") << " cannot be meshed after the re-mesh";
    }
    BTMFRE(tree);
}

TEST_F(Remesh, ASurfaceGivenUpIsNotAdjustedAgainAndIsReportedUnmeshed) {
    // A cannot be cured: its shortest side is a node-line of 2 elements
    // against 30. Its adjustment gives up, yet enters the node-line, which
    // brings A back into the tree; A is not adjusted a second time (its
    // counts would be raised again and again). B, sharing L3 with A, is a
    // plain 4 x 4 square. MESH ADJUST under mesh version 1 meshes B, leaves
    // A unmeshed and says so once, after the silenced checks.
    PUTI(194, 1);
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0), p3 = point("P3", 10, 5, 0);
    const int p4 = point("P4", 0, 5, 0), p5 = point("P5", 0, 10, 0), p6 = point("P6", 10, 10, 0);
    const int nl = node_line("N1", {p1, point("PM", 5, 0, 0), p2});
    const std::array<int, 3> rest{line("L2", p2, p3, 30, 0), line("L3", p3, p4, 4, 0), line("L4", p4, p1, 4, 0)};
    line("M1", p4, p5, 4, 0);
    line("M2", p5, p6, 4, 0);
    line("M3", p6, p3, 4, 0);
    const int a = surface("A", {"N1", "L2", "L3", "L4"});
    const int b = surface("B", {"L3", "M1", "M2", "M3"});
    const std::size_t checks = said("CHECK MESH SURFACE");
    mesh({"ADJUST", "A", "END", "END"});
    EXPECT_EQ(said("CHECK MESH SURFACE"), checks) << "the checks are silent while the re-mesh runs";
    EXPECT_EQ(elements_of(nl), 2);
    std::array<int, 3> after{};
    for (std::size_t i = 0; i < 3; ++i) after[i] = elements_of(rest[i]);
    EXPECT_EQ(after, (std::array<int, 3>{30, 4, 4})) << "A's lines raised";
    EXPECT_FALSE(meshed(a));
    EXPECT_TRUE(meshed(b));
    EXPECT_EQ(said("MESH NOT CREATED FOR"), 1u);
    EXPECT_TRUE(log_holds("MESH NOT CREATED FOR    1 GEOMETRIES."));
    EXPECT_EQ(GETI(195), 0);
}

TEST_F(Remesh, MeshAdjustRemeshesUnderVersionOneAndOnlyAdjustsUnderVersionTwo) {
    struct Case {
        int version;
        bool meshed;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        const std::string tag = "V" + std::to_string(c.version);
        const float y = 10.0f * static_cast<float>(c.version);
        const int p1 = point(tag + "P1", 0, y, 0), p2 = point(tag + "P2", 10, y, 0);
        const int p3 = point(tag + "P3", 10, y + 5, 0), p4 = point(tag + "P4", 0, y + 5, 0);
        const int l1 = line(tag + "L1", p1, p2, 2, 0);
        line(tag + "L2", p2, p3, 12, 0);
        line(tag + "L3", p3, p4, 4, 0);
        line(tag + "L4", p4, p1, 2, 0);
        const int s = surface(tag + "S", {tag + "L1", tag + "L2", tag + "L3", tag + "L4"});
        PUTI(194, c.version);
        mesh({"ADJUST", tag + "S", "END", "END"});
        EXPECT_GT(elements_of(l1), 2) << "version " << c.version;
        EXPECT_EQ(meshed(s), c.meshed) << "version " << c.version;
        EXPECT_EQ(GETI(195), 0) << "version " << c.version;
    }
}

TEST_F(Remesh, SetMeshDeletionKeepsTheNodesUsedOutsideTheSet) {
    // Two 2 x 2 squares sharing a line: 15 nodes. The left one's mesh goes;
    // the 9 nodes of the right one stay, the shared line's three among them.
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0), p3 = point("P3", 10, 10, 0);
    const int p4 = point("P4", 0, 10, 0), p5 = point("P5", 20, 0, 0), p6 = point("P6", 20, 10, 0);
    line("L1", p1, p2, 2, 0);
    line("L2", p2, p3, 2, 0);
    line("L3", p3, p4, 2, 0);
    line("L4", p4, p1, 2, 0);
    line("R1", p2, p5, 2, 0);
    line("R2", p5, p6, 2, 0);
    line("R3", p6, p3, 2, 0);
    const int left = surface("SL", {"L1", "L2", "L3", "L4"});
    const int right = surface("SR", {"R1", "R2", "R3", "L2"});
    mesh({"ALL"});
    ASSERT_EQ(node_count(), 15);
    int set = NONE(), status = 0;
    NEWSET(set);
    ADTSET(set, 0, 0, 140, status);
    ADMSET(set, 0, 0, 140, left, status);
    ASSERT_EQ(status, 0);
    EXPSET(set, 2047, 1, 1, 2, 1, 0);
    DMSSEL(set);
    DMDEL(set);
    EXPECT_EQ(node_count(), 9);
    EXPECT_FALSE(meshed(left));
    EXPECT_TRUE(meshed(right));
    int elements = 0;
    in_selection([&] { NUMELM(elements); });
    EXPECT_EQ(elements, 4);
}

}  // namespace
}  // namespace vantel
