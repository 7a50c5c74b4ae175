// The builders of the DXF import: reuse of existing items, the element counts
// of new lines, and the mesh corners of loop surfaces.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "dxf/import/dxf_builders.h"
#include "dxf/import/dxf_converters.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

// Calls the DXF builders directly and checks both the result code and what the model then holds. A
// builder answers 0 when it made an item and dxf_existing when it hands back one already there.
// The helper at() accepts both, so a test can name the same corner twice by its coordinates, while
// elements() and marks_of() read lines and surfaces back through the kernel accessors. The arc
// test goes one step further out: it feeds whole entities to the converter and then uses
// dxf_make_point as a probe for the points that should have come out.
class DxfBuilders : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        CNMPUT(3, "SU", 2, 0);
    }
    static int at(float x, float y, float z = 0.0f) {
        int p = NONE();
        const int result = dxf_make_point(x, y, z, p);
        EXPECT_TRUE(result == 0 || result == dxf_existing);
        return p;
    }
    static int elements(int line) {
        int iw1 = 0, iname = 0, iw18 = 0, kind = 0, iw3 = 0, ips = 0, ipe = 0, nrefs = 0, iw10 = 0, nel = 0;
        std::array<int, 1> refs{};
        GLINDT(line, iw1, iname, iw18, kind, iw3, ips, ipe, refs, nrefs, iw10, nel);
        return nel;
    }
    // The mesh-corner marks of SURFACE and its corner count.
    static std::vector<int> marks_of(int surface, int& corners) {
        // The marks sit in a model array that must be fixed to a slot before it can be read and
        // released afterwards, so they are copied into a vector in between. GEIARR counts from 1,
        // the vector from 0. GSURLN supplies both the corner count and nlin, the number of edges
        // and so of marks.
        int lines = NONE(), vertices = NONE(), marks = NONE(), shape = NONE(), nlin = 0;
        GSURLN(surface, lines, vertices, marks, shape, corners, nlin);
        int slot = 0, status = 0;
        FIXARR(230, marks, slot, status);
        std::vector<int> out(static_cast<std::size_t>(nlin));
        for (int k = 1; k <= nlin; ++k) GEIARR(slot, k, out[static_cast<std::size_t>(k - 1)]);
        RELARR(marks, slot, status);
        return out;
    }
};

TEST_F(DxfBuilders, ExistingPointsLinesAndArcsAreHandedBack) {
    int p = NONE(), q = NONE();
    EXPECT_EQ(dxf_make_point(1.0f, 2.0f, 3.0f, p), 0);
    EXPECT_EQ(dxf_make_point(1.0f, 2.0f, 3.01f, q), dxf_existing);  // within the tolerance 0.1
    EXPECT_EQ(p, q);
    const int a = at(0, 0), b = at(10, 0), c = at(0, 10);
    int first = NONE(), second = NONE();
    EXPECT_EQ(dxf_make_line(a, b, first), 0);
    // The ends are swapped on purpose: a line counts as existing whichever way round it is drawn.
    EXPECT_EQ(dxf_make_line(b, a, second), dxf_existing);
    EXPECT_EQ(first, second);
    // A straight line between a and b is already there, yet the arc is new, so sharing both ends
    // is not enough for reuse. The variable first now holds the arc.
    EXPECT_EQ(dxf_make_arc(a, b, c, first), 0);
    EXPECT_EQ(dxf_make_arc(a, b, c, second), dxf_existing);
    EXPECT_EQ(first, second);
    const std::array<int, 3> through{b, at(5, 5), c};
    EXPECT_EQ(dxf_make_spline(through, 3, first), 0);
    EXPECT_EQ(dxf_make_spline(through, 3, second), dxf_existing);
    EXPECT_EQ(first, second);
    // Same three points as the spline, but another kind of line, so it is made new and must differ
    // from the spline still held in first.
    EXPECT_EQ(dxf_make_nodeline(through, 3, second), 0);
    EXPECT_NE(first, second);
}

TEST_F(DxfBuilders, ElementCountsOfNewLines) {
    struct Case {
        float length;
        int count;
        int straight, arc;
    };
    // 246 = element length, 147 = default count. A length of 3 on a line of
    // 10 gives 4 elements by the length rule.
    const Case cases[] = {{0.0f, 0, 4, 0}, {0.0f, 6, 6, 6}, {0.0f, -1, 4, 0}, {3.0f, 6, 4, 0}};
    float y = 0.0f;
    // Each pass moves up by 100 because the builders hand back existing items: on the same points
    // the second pass would get dxf_existing and stop at the ASSERT. In the last case the length 3
    // overrules the count 6: 10 / 3 = 3.33, and the line gets 4 elements.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PUTR(246, c.length);
        PUTI(147, c.count);
        const int s = at(0, y), e = at(10, y), t = at(0, y + 10);
        int line = NONE(), arc = NONE();
        ASSERT_EQ(dxf_make_line(s, e, line), 0);
        EXPECT_EQ(elements(line), c.straight);
        ASSERT_EQ(dxf_make_arc(s, e, t, arc), 0);
        // An arc value of 0 in the table means the count is not checked, not that 0 elements are
        // expected.
        if (c.arc > 0) {
            EXPECT_EQ(elements(arc), c.arc);
        }
        y += 100.0f;
    }
}

TEST(DxfMeshCorners, CornersFromTheAnglesOfTheLoop) {
    const float pi = 3.14159265f;
    const float c135 = std::cos(135.0f * pi / 180.0f);
    struct Case {
        const char* name;
        std::vector<float> cosines;
        std::vector<int> marks;
    };
    // Each entry is the cosine at one point of the loop: 0 is a right angle, -1 a point on a
    // straight side, 0.5 an angle of 60 degrees. A mark of 1 is a mesh corner, -1 is none. The L
    // shape shows the special case: its inner corner of 270 degrees also has the cosine 0, so six
    // equal right angles compete for four places and none is taken. Five angles of 60 degrees
    // instead keep the first four.
    const Case cases[] = {
        {"square", {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"octagon", std::vector<float>(8, c135), std::vector<int>(8, -1)},
        {"rectangle with a side point", {0, 0, -1, 0, 0}, {1, 1, -1, 1, 1}},
        {"L shape", std::vector<float>(6, 0.0f), std::vector<int>(6, -1)},
        {"triangle", {0.5f, 0.5f, 0.5f}, {1, 1, 1}},
        {"five sharp corners keep the first four", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {1, 1, 1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marks start as 0, which is neither of the two expected values, so an entry the
        // routine left unwritten would show up.
        std::vector<int> marks(c.cosines.size(), 0);
        const int corners = dxf_mesh_corners(c.cosines, marks, pi);
        EXPECT_EQ(marks, c.marks);
        int expected = 0;
        // Counts the marks equal to 1 rather than summing them: 1, 1, -1, 1, 1 has 4 corners, but
        // a sum of 3.
        for (const int m : c.marks) expected += m == 1 ? 1 : 0;
        EXPECT_EQ(corners, expected);
    }
}

TEST_F(DxfBuilders, LoopSurfacesTakeTheirCornersFromTheEdges) {
    // An L shape: six right-angled corners, so no mesh corner.
    const std::vector<int> l_shape{at(0, 0), at(20, 0), at(20, 10), at(10, 10), at(10, 20), at(0, 20), at(0, 0)};
    int surface = NONE(), corners = -1;
    // A loop repeats its first point at the end, so 7 points give 6 edges and 6 marks.
    ASSERT_EQ(dxf_make_surface(l_shape, 7, surface), 0);
    EXPECT_EQ(marks_of(surface, corners), std::vector<int>(6, -1));
    EXPECT_EQ(corners, 0);
    // A rectangle with a point in the middle of one side; an edge made before is reused.
    const int a = at(100, 0), b = at(110, 0), c = at(120, 0), d = at(120, 10), e = at(100, 10);
    int edge = NONE();
    ASSERT_EQ(dxf_make_line(a, b, edge), 0);
    const std::vector<int> rectangle{a, b, c, d, e, a};
    ASSERT_EQ(dxf_make_surface(rectangle, 6, surface), 0);
    // Marks follow the order of the loop's points: the second one, b at (110, 0), lies on the
    // straight side from a to c and gets the -1.
    EXPECT_EQ(marks_of(surface, corners), (std::vector<int>{1, -1, 1, 1, 1}));
    EXPECT_EQ(corners, 4);
    int lines = NONE(), vertices = NONE(), marks = NONE(), shape = NONE(), nlin = 0;
    GSURLN(surface, lines, vertices, marks, shape, corners, nlin);
    int slot = 0, status = 0, first = NONE();
    FIXARR(230, lines, slot, status);
    // The first line of the surface belongs to the first pair of the loop, a to b, and so has to
    // be the edge made beforehand.
    GEPARR(slot, 1, first);
    RELARR(lines, slot, status);
    EXPECT_EQ(first, edge);
    // Thickness.
    EXPECT_EQ(dxf_set_thickness(surface, 2.5f), 0);
    float thickness = 0.0f;
    int expression = 0;
    GSURTK(surface, thickness, expression);
    EXPECT_EQ(thickness, 2.5f);
    EXPECT_EQ(expression, NONE());
}

TEST_F(DxfBuilders, LoopOfTooManyEdgesMakesNothing) {
    std::vector<int> loop(502, NONE());
    int surface = 0;
    // The list holds NONE() in place of points, yet the answer is about the length: 502 entries
    // would be 501 edges.
    EXPECT_EQ(dxf_make_surface(loop, 502, surface), dxf_loop_too_long);
    EXPECT_EQ(surface, NONE());
}

TEST_F(DxfBuilders, FourLineSurfaceIsReused) {
    const std::array<int, 4> p{at(0, 0), at(10, 0), at(10, 10), at(0, 10)};
    std::array<int, 4> l{};
    // Line k runs from point k to the next, and the remainder closes the ring: for k = 3 it joins
    // p[3] to p[0].
    for (std::size_t k = 0; k < 4; ++k) ASSERT_EQ(dxf_make_line(p[k], p[(k + 1) % 4], l[k]), 0);
    int first = NONE(), second = NONE();
    EXPECT_EQ(dxf_make_surface4(l, p, first), 0);
    EXPECT_EQ(dxf_make_surface4(l, p, second), dxf_existing);
    EXPECT_EQ(first, second);
}

TEST_F(DxfBuilders, ArcConverterPlacesItsPointsInWorldCoordinates) {
    struct Case {
        const char* name;
        DxfPoint extrusion;
        double start_angle, end_angle;
        DxfPoint centre, start, end;
        int result;
        std::size_t arcs_at_end;
    };
    // Centre, start and end are the expected world coordinates, while the entity is given in
    // object coordinates with its centre at x 10 and radius 5. Extrusion (0, 0, -1) changes the
    // sign of x, so the start 10 + 5 = 15 is expected at -15. An extrusion of (0, 0, 0) leaves the
    // points where they are.
    const Case cases[] = {
        {"reversed extrusion", {0, 0, -1}, 0, 90, {-10, 0, 0}, {-15, 0, 0}, {-10, 5, 0}, 0, 1},
        {"no extrusion", {0, 0, 0}, 0, 90, {10, 0, 0}, {15, 0, 0}, {10, 5, 0}, 0, 1},
        // Three arcs of 120 degrees: the end point is the start of the first.
        {"full circle", {0, 0, 1}, 0, 360, {10, 0, 0}, {15, 0, 0}, {15, 0, 0}, 0, 2},
        {"start beyond a turn", {0, 0, 1}, 370, 90, {10, 0, 0}, {0, 0, 0}, {10, 5, 0}, 0, 1},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfEntity entity;
        entity.kind = 4;
        entity.edit_common().extrusion = c.extrusion;
        auto data = std::make_unique<DxfArcData>();
        data->centre = {10.0, 0.0, z};
        data->radius = 5.0;
        data->start_angle = c.start_angle;
        data->end_angle = c.end_angle;
        entity.data = std::move(data);
        EXPECT_EQ(dxf_convert_arc(entity), c.result);
        // Each point is there (found again within the tolerance).
        int p = NONE();
        const float zz = c.extrusion.z < 0 ? -z : z;
        // The call would answer 0 if it had to make the point, so dxf_existing proves that the
        // converter had already placed one here.
        EXPECT_EQ(dxf_make_point(static_cast<float>(c.centre.x), static_cast<float>(c.centre.y), zz, p), dxf_existing);
        // The case starting at 370 degrees really starts at 10 degrees. Its table entry for the
        // start is only filler, so it is not looked up.
        if (c.start_angle < 360.0) {
            EXPECT_EQ(dxf_make_point(static_cast<float>(c.start.x), static_cast<float>(c.start.y), zz, p), dxf_existing);
        }
        EXPECT_EQ(dxf_make_point(static_cast<float>(c.end.x), static_cast<float>(c.end.y), zz, p), dxf_existing);
        // Here p is the end point found just above. One arc ends there in the plain cases; in the
        // full circle the first arc starts and the third ends there, which makes 2.
        EXPECT_EQ(lines_of(p).size(), c.arcs_at_end);
        // A new height for each case keeps its points apart from those of earlier cases, which
        // share the same centre and radius and would otherwise be found in their place.
        z += 100.0f;
    }
    // No data or no radius: nothing, done.
    DxfEntity empty;
    EXPECT_EQ(dxf_convert_arc(empty), 0);
}

}  // namespace
}  // namespace vantel
