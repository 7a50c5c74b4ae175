// Tests of the containment tests and of set expansion on a small model: two
// bodies, the first bounded by a surface with nodes, shell elements and the
// first body's solid elements touching it, the second with a solid touching
// the same node; and of the item stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "geometry/commands/containment.h"
#include "geometry/commands/set_expansion.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {
namespace {

// The model is a ring of four lines through four points. The first surface is bounded by all four
// lines, the other only by the first; the first body has both surfaces, the other body just the
// second. So points[2] and points[3] can be reached from the first body but not from the other.
// The mesh is left to mesh(), since some tests need the bare geometry.
class SetExpansion : public testing_support::GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        // The item stack is kept outside the fixture, so entries left by an earlier test would
        // otherwise be popped here.
        reset_item_stacks();
        for (int& p : points) p = make(120);
        for (std::size_t i = 0; i < 4; ++i) {
            // The remainder closes the ring: the line with index 3 runs from points[3] back to
            // points[0].
            lines[i] = make_line(points[i], points[(i + 1) % 4]);
            set_word(130, lines[i], 9, 0);  // a straight line: no reference array
        }
        surface = make_surface({lines.begin(), lines.end()});
        other_surface = make_surface({lines[0]});
        body = make_body({surface, other_surface});
        other_body = make_body({other_surface});
    }
    void TearDown() override {
        ESTFRE();
        GeometryMeshFixture::TearDown();
    }

    // Meshes the surface: nodes 1-4 on it, node 5 off it; a shell of the
    // surface, a solid of the body and one of the other body on node 1.
    void mesh() {
        for (int k = 0; k < 5; ++k) nodes[k] = node_in_selection(k + 1, static_cast<float>(k), 0, 0, 0, NONE());
        shell = make_element({nodes[0], nodes[1], nodes[2], nodes[3]}, 140, surface);
        solid = make_element({nodes[0], nodes[1], nodes[2], nodes[4]}, 150, body);
        // This solid shares nodes[0] with the surface but belongs to the other body. It is there
        // to be left out: touching a node of the surface is not enough to be added.
        foreign_solid = make_element({nodes[0], nodes[4], nodes[4], nodes[4]}, 150, other_body);
        int ierr = -99;
        PNPSUR(surface, 1, array_of({nodes[0], nodes[1], nodes[2], nodes[3]}), 4, ierr);
        ASSERT_EQ(ierr, 0);
        // Both records hang on the surface and differ in their owner: the solid is listed under
        // the body, the shell under the surface itself. The expansion levels tell the two apart by
        // this.
        add_mesh_record(140, surface, 24, 1, 150, body, {solid});
        add_mesh_record(140, surface, 24, 1, 140, surface, {shell});
    }

    // Members of each kind of a new set after ACTION(set). The set has a
    // group for each kind, as the set expansion gives it before it expands.
    struct Members {
        std::vector<int> points, lines, surfaces, nodes, elements;
    };
    // Every call works on a new set, so nothing added by one level can show up in the result of
    // the next. The action runs while the set is open, and the members are read before it is
    // closed.
    Members expand(const std::function<void(int)>& action) {
        int set = NONE(), status = -99;
        NEWSET(set);
        for (const int type : {120, 130, 140}) ADTSET(set, 0, 0, type, status);
        for (const int type : {10, 20}) ADTSET(set, 1, 0, type, status);
        OPNSET(set, status);
        EXPECT_EQ(status, 0);
        action(set);
        Members m;
        const std::array<std::pair<int, std::vector<int>*>, 5> groups{
            {{120, &m.points}, {130, &m.lines}, {140, &m.surfaces}, {10, &m.nodes}, {20, &m.elements}}};
        for (const auto& [type, out] : groups) {
            // The set is positioned anew for each type before it is read up to NONE(). Members of
            // another type met on the way are dropped by the check on t.
            RWDSET(set, type);
            int aux = 0, sel = 0, t = 0, member = NONE();
            for (NXMSET(set, aux, sel, t, member); member != NONE(); NXMSET(set, aux, sel, t, member)) {
                if (t == type) out->push_back(member);
            }
            std::sort(out->begin(), out->end());
        }
        CLOSET(set);
        return m;
    }
    // Expected lists are sorted like the results of expand, because the order of record pointers
    // says nothing about the order in which a test names them.
    static std::vector<int> sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    std::array<int, 4> points{};
    std::array<int, 4> lines{};
    int surface = NONE(), other_surface = NONE(), body = NONE(), other_body = NONE();
    std::array<int, 5> nodes{};
    int shell = NONE(), solid = NONE(), foreign_solid = NONE();
};

TEST_F(SetExpansion, ContainmentReachesEndPointsButNotDefiningPoints) {
    const int centre = make(120);
    const int arc = make_line(points[0], points[1]);
    // Word 2 set to 2 makes the line an arc, and word 9 set to 1 says that it has a reference
    // array, where the straight lines of the fixture have 0.
    set_word(130, arc, 2, 2);
    set_word(130, arc, 9, 1);
    int status = -99;
    // An arc needs its reference array: remake it long enough for the centre.
    const int long_arc = NEWDAT(130, 43, status);
    for (int k = 0; k < 43; ++k) set_word(130, long_arc, k, word(130, arc, k));
    set_word(130, long_arc, 42, centre);
    int sdm = NONE();
    NEWSDM(NONE(), NONE(), 1, points[2], points[3], sdm, status);
    struct Case {
        const char* what;
        std::function<void(int&)> test;
        int expected;
    };
    // Containment passes down from body to surface to line to end point, and an item holds itself.
    // The centre is stored in the arc's record but is not one of its ends, so it is not held. The
    // other surface has only lines[0], which ends at points[0] and points[1], so points[3] is not
    // found there.
    const std::vector<Case> cases = {
        {"line holds its start", [&](int& f) { LINHAS(120, points[0], long_arc, f); }, 1},
        {"line holds its end", [&](int& f) { LINHAS(120, points[1], long_arc, f); }, 1},
        {"arc centre not held", [&](int& f) { LINHAS(120, centre, long_arc, f); }, 0},
        {"line holds itself", [&](int& f) { LINHAS(130, long_arc, long_arc, f); }, 1},
        {"line holds no surface", [&](int& f) { LINHAS(140, long_arc, long_arc, f); }, 0},
        {"surface holds a boundary line", [&](int& f) { SURHAS(130, lines[2], surface, f); }, 1},
        {"surface holds a line's point", [&](int& f) { SURHAS(120, points[3], surface, f); }, 1},
        {"other surface lacks point 3", [&](int& f) { SURHAS(120, points[3], other_surface, f); }, 0},
        {"body holds a point of a surface's line", [&](int& f) { BODHAS(120, points[2], body, f); }, 1},
        {"body holds its surface", [&](int& f) { BODHAS(140, other_surface, body, f); }, 1},
        {"other body lacks the surface", [&](int& f) { BODHAS(140, surface, other_body, f); }, 0},
        {"other body lacks point 3", [&](int& f) { BODHAS(120, points[3], other_body, f); }, 0},
        {"body holds itself", [&](int& f) { BODHAS(150, body, body, f); }, 1},
        {"spring holds an end point", [&](int& f) { SDMHAS(120, points[3], sdm, f); }, 1},
        {"spring lacks another point", [&](int& f) { SDMHAS(120, points[0], sdm, f); }, 0},
        {"spring holds itself", [&](int& f) { SDMHAS(210, sdm, sdm, f); }, 1},
    };
    for (const Case& c : cases) {
        int found = -1;
        c.test(found);
        EXPECT_EQ(found, c.expected) << c.what;
    }
}

TEST_F(SetExpansion, StackPopsInReverseOrderAndAnEmptyPopChangesNothing) {
    {
        int type = 150, item = 77, level = 4;
        // The first argument chooses the direction: 1 pushes the three values, 0 pops into the
        // same variables.
        ESTADD(1, type, item, level);
        ESTFRE();  // a stack that never grew beyond its top: nothing to free, the entry stays
        // The variables are cleared so that 77 and 4 can only have come from the stack.
        type = item = level = 0;
        ESTADD(0, type, item, level);
        EXPECT_EQ(item, 77);
        EXPECT_EQ(level, 4);
    }
    for (int k = 1; k <= 3; ++k) {
        int type = 100 + k, item = 200 + k, level = k;
        ESTADD(1, type, item, level);
    }
    for (int k = 3; k >= 1; --k) {
        int type = 0, item = 0, level = 0;
        ESTADD(0, type, item, level);
        EXPECT_EQ(type, 100 + k);
        EXPECT_EQ(item, 200 + k);
        EXPECT_EQ(level, k);
    }
    int type = -5, item = -6, level = -7;
    // The earlier pops emptied the stack. A pop from an empty stack leaves the arguments as they
    // were, so a caller can notice it only by presetting them to values that no entry holds.
    ESTADD(0, type, item, level);
    EXPECT_EQ(type, -5);
    EXPECT_EQ(item, -6);
    EXPECT_EQ(level, -7);

    // Freed arrays are made again by the next push that needs them.
    ESTFRE();
    std::vector<int> popped;
    for (int k = 0; k < 1000; ++k) {
        int t = 140, i = k, l = 1;
        ESTADD(1, t, i, l);
    }
    for (int k = 0; k < 1000; ++k) {
        int t = 0, i = 0, l = 0;
        ESTADD(0, t, i, l);
        popped.push_back(i);
    }
    EXPECT_EQ(popped.front(), 999);
    EXPECT_EQ(popped.back(), 0);
    // Read from the back the list must ascend, so the items came off from 999 down to 0, the
    // reverse of the order in which they were pushed.
    EXPECT_TRUE(std::is_sorted(popped.rbegin(), popped.rend()));
}

TEST_F(SetExpansion, SurfaceLevelsAddItsNodesElementsAndItsBodysAdjoiningSolids) {
    mesh();
    const std::vector<int> surface_nodes = sorted({nodes[0], nodes[1], nodes[2], nodes[3]});
    struct Case {
        int level;
        std::vector<int> nodes;
        std::vector<int> elements;
    };
    // Level 2 adds the surface's nodes and its own elements, 3 only the nodes, 4 only the
    // elements. Levels 5 and 7 also take the body's solid, 5 with the nodes and 7 without, while 6
    // and 8 add neither nodes nor elements. nodes[4] is never expected, although the solid uses
    // it, because it is not a node of the surface.
    const std::vector<Case> cases = {
        {2, surface_nodes, {shell}},
        {3, surface_nodes, {}},
        {4, {}, {shell}},
        {5, surface_nodes, sorted({shell, solid})},
        {6, {}, {}},
        {7, {}, sorted({shell, solid})},
        {8, {}, {}},
    };
    for (const Case& c : cases) {
        const Members m = expand([&](int set) { ESTSUR(set, surface, c.level); });
        EXPECT_EQ(m.nodes, c.nodes) << "level " << c.level;
        EXPECT_EQ(m.elements, c.elements) << "level " << c.level;
        EXPECT_TRUE(m.lines.empty()) << "level " << c.level;
    }
    // Level 1 is the one that adds the boundary lines; the loop above checks that the other levels
    // add none.
    const Members lines_of = expand([&](int set) { ESTSUR(set, surface, 1); });
    EXPECT_EQ(lines_of.lines, sorted({lines.begin(), lines.end()}));
}

TEST_F(SetExpansion, AnUnmeshedSurfaceAddsNothing) {
    // These are the levels that add nodes or elements once the surface is meshed. As mesh() is not
    // called, each must cope with a surface that has neither.
    for (const int level : {2, 3, 4, 5, 7}) {
        const Members m = expand([&](int set) { ESTSUR(set, surface, level); });
        EXPECT_TRUE(m.nodes.empty() && m.elements.empty()) << "level " << level;
    }
}

TEST_F(SetExpansion, BodyLinePointAndElementLevels) {
    mesh();
    int ierr = -99;
    PNPBOD(body, 1, array_of({nodes[4]}), 1, ierr);
    PNPLIN(lines[0], 1, array_of({nodes[0], nodes[1]}), 2, ierr);
    const std::array<int, 1> point_node{nodes[0]};
    PNAPNT(points[0], 1, 1, 1, point_node);
    add_mesh_record(150, body, 15, 1, 150, body, {solid});
    // An empty record ends the reading of the body's elements. Level 4 therefore gives the solid
    // from the record before it and not the foreign solid from the one after.
    add_mesh_record(150, body, 15, 1, 150, body, {});
    add_mesh_record(150, body, 15, 1, 150, body, {foreign_solid});  // after the empty record: not reached
    add_mesh_record(130, lines[0], 31, 1, 150, body, {solid});        // another owner: skipped
    add_mesh_record(130, lines[0], 31, 1, 130, lines[0], {shell});

    EXPECT_EQ(expand([&](int s) { ESTBOD(s, body, 1); }).surfaces, sorted({surface, other_surface}));
    EXPECT_EQ(expand([&](int s) { ESTBOD(s, body, 3); }).nodes, (std::vector<int>{nodes[4]}));
    EXPECT_EQ(expand([&](int s) { ESTBOD(s, body, 4); }).elements, (std::vector<int>{solid}));
    // The line carries two records. The first has the body as owner and is passed over without
    // ending the search, so the shell from the second, owned by the line, is the only element
    // added.
    const Members line_mesh = expand([&](int s) { ESTLIN(s, lines[0], 2); });
    EXPECT_EQ(line_mesh.nodes, sorted({nodes[0], nodes[1]}));
    EXPECT_EQ(line_mesh.elements, (std::vector<int>{shell}));
    EXPECT_EQ(expand([&](int s) { ESTLIN(s, lines[0], 1); }).points, sorted({points[0], points[1]}));
    EXPECT_EQ(expand([&](int s) { ESTPNT(s, points[0], 3); }).nodes, (std::vector<int>{nodes[0]}));
    // Only points[0] was given a node, so a point without one adds nothing.
    EXPECT_TRUE(expand([&](int s) { ESTPNT(s, points[1], 3); }).nodes.empty());
    EXPECT_EQ(expand([&](int s) { ESTELM(s, shell, 3); }).nodes, sorted({nodes[0], nodes[1], nodes[2], nodes[3]}));
}

TEST_F(SetExpansion, ANodeLinesSubItemsAreEveryPointOfItsPointArray) {
    int status = -99;
    const int line = NEWDAT(130, 43, status);
    // All words start as NONE(), so that the ones set below are the only data the expansion can
    // work from.
    for (int k = 0; k < 43; ++k) set_word(130, line, k, NONE());
    set_word(130, line, 2, 5);
    set_word(130, line, 4, points[0]);
    set_word(130, line, 5, points[3]);
    set_word(130, line, 9, 1);
    // Word 10 holds the number of points and word 42 the array with them. The use of word 42
    // depends on word 2: with 2 it is the centre of an arc, with 5 the point array.
    set_word(130, line, 10, 4);
    set_word(130, line, 42, array_of({points[0], points[1], points[2], points[3]}));
    set_word(130, line, 35, 0);
    // Words 4 and 5 name only the ends, points[0] and points[3]. The two points between them can
    // come only from the array, so an expansion that took just the ends would fail here.
    EXPECT_EQ(expand([&](int s) { ESTLIN(s, line, 1); }).points, sorted({points.begin(), points.end()}));
}

}  // namespace
}  // namespace vantel
