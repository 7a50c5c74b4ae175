// INSERT: where the placement puts a block's points, arcs and polylines, and
// what importing the INSERT drawings of tests/dxf/fixtures makes and logs.
#include "dxf/import/dxf_insert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "dxf/import/drawing_fixture.h"
#include "dxf/import/dxf_converters.h"
#include "dxf/import/dxf_import.h"

namespace vantel::insert_test {
namespace {

// Pi / 180. DXF angles are in degrees, while std::cos and dxf_arc_point take radians.
constexpr double kDegree = 0.017453292519943295;

void expect_near(const DxfPoint& p, const DxfPoint& q, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tolerance);
    EXPECT_NEAR(p.y, q.y, tolerance);
    EXPECT_NEAR(p.z, q.z, tolerance);
}

DxfInsertData insert_data(DxfPoint at, double sx, double sy, double sz, double rotation) {
    DxfInsertData d;
    d.insertion = at;
    d.x_scale = sx;
    d.y_scale = sy;
    d.z_scale = sz;
    d.rotation = rotation;
    return d;
}

TEST(DxfInsertPlacement, PointsOfTheBlockGoWhereTheInsertPutsThem) {
    struct Case {
        const char* name;
        DxfInsertData data;
        DxfPoint extrusion, base;
        int column, row;
        DxfPoint p, placed;
    };
    DxfInsertData grid = insert_data({10, 20, 0}, 1, 1, 1, 90);
    grid.column_spacing = 5;
    grid.row_spacing = 7;
    // The steps are: less the base, scaled, turned, moved to the insertion point. End of the line:
    // (5, 0, 0) less (1, 0, 0) is (4, 0, 0), times 2 is (8, 0, 0), turned by 90 degrees is (0, 8,
    // 0), moved is (100, 8, 0). With a reversed extrusion the insertion point is in object
    // coordinates too: (5000, 0, 0) plus (1, 2, 3) is (5001, 2, 3), which is (-5001, 2, -3) in the
    // world.
    const Case cases[] = {
        // The example: scale 2, a quarter turn, base (1, 0, 0).
        {"start of the line", insert_data({100, 0, 0}, 2, 2, 2, 90), {0, 0, 1}, {1, 0, 0}, 0, 0, {0, 0, 0}, {100, -2, 0}},
        {"end of the line", insert_data({100, 0, 0}, 2, 2, 2, 90), {0, 0, 1}, {1, 0, 0}, 0, 0, {5, 0, 0}, {100, 8, 0}},
        {"scales apart", insert_data({0, 0, 0}, 2, 3, 4, 0), {0, 0, 1}, {0, 0, 0}, 0, 0, {1, 1, 1}, {2, 3, 4}},
        {"half turn", insert_data({0, 0, 0}, 1, 1, 1, 180), {0, 0, 1}, {0, 0, 0}, 0, 0, {1, 2, 3}, {-1, -2, 3}},
        {"-90 degrees", insert_data({0, 0, 0}, 1, 1, 1, -90), {0, 0, 1}, {0, 0, 0}, 0, 0, {1, 0, 0}, {0, -1, 0}},
        {"30 degrees",
         insert_data({0, 0, 0}, 1, 1, 1, 30),
         {0, 0, 1},
         {0, 0, 0},
         0,
         0,
         {1, 0, 0},
         {std::cos(30 * kDegree), std::sin(30 * kDegree), 0}},
        // Copy (2, 1): offset (10, 7) in the rotated frame, i.e. (-7, 10).
        {"grid copy", grid, {0, 0, 1}, {0, 0, 0}, 2, 1, {0, 0, 0}, {3, 30, 0}},
        // Extrusion (0, 0, -1): object x and z are world -x and -z.
        {"reversed extrusion", insert_data({5000, 0, 0}, 1, 1, 1, 0), {0, 0, -1}, {0, 0, 0}, 0, 0, {1, 2, 3},
         {-5001, 2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfEntity insert;
        insert.kind = dxf_kind::insert;
        insert.edit_common().extrusion = c.extrusion;
        const DxfPlacement placement = dxf_insert_placement(insert, c.data, c.base, c.column, c.row);
        DxfPoint out;
        dxf_place_point(placement, c.p, out);
        // The library's object coordinate system is exact to about 1e-7.
        expect_near(out, c.placed, c.extrusion.z > 0 ? 1e-12 : 1e-6);
    }
    // A quarter turn is exact: the placed points have whole coordinates.
    DxfEntity insert;
    const DxfPlacement placement = dxf_insert_placement(insert, insert_data({100, 0, 0}, 2, 2, 2, 90), {1, 0, 0}, 0, 0);
    DxfPoint out;
    dxf_place_point(placement, {5, 0, 0}, out);
    EXPECT_EQ(out.x, 100.0);
    EXPECT_EQ(out.y, 8.0);
    EXPECT_EQ(out.z, 0.0);
    EXPECT_FALSE(dxf_placement_is_identity(placement));
    // A turn of 360 degrees has to count as none: with unit scales and zero insertion point and
    // base the placement is the identity, although the rotation given is not 0.
    EXPECT_TRUE(dxf_placement_is_identity(dxf_insert_placement(insert, insert_data({0, 0, 0}, 1, 1, 1, 360), {}, 0, 0)));
}

// The world points the ARC converter makes of ARC: centre, start, end.
std::vector<DxfPoint> arc_points(const DxfEntity& arc) {
    const auto& d = *dynamic_cast<const DxfArcData*>(arc.data.get());
    DxfPoint c = d.centre, s, e;
    // Start and end are worked out in the arc's own object coordinates first; the change to world
    // coordinates below then has to take the centre and both ends together.
    dxf_arc_point(c, d.radius, d.start_angle * kDegree, s);
    dxf_arc_point(c, d.radius, d.end_angle * kDegree, e);
    const DxfPoint& x = arc.common().extrusion;
    // An extrusion along +z, within 1e-7, means that object and world coordinates are the same.
    // The test on z matters: (0, 0, -1) has x and y of 0 as well, but it mirrors the points and
    // has to go through the matrices.
    if (!(std::fabs(x.x) <= 1e-7 && std::fabs(x.y) <= 1e-7 && x.z > 0.0)) {
        DxfOcs ocs;
        tg_ocs_matrices({0, 0, 0}, {x.x, x.y, x.z}, ocs);
        const DxfPoint c0 = c, s0 = s, e0 = e;
        dxf_ocs_to_world(ocs, c0, c);
        dxf_ocs_to_world(ocs, s0, s);
        dxf_ocs_to_world(ocs, e0, e);
    }
    return {c, s, e};
}

std::unique_ptr<DxfEntity> arc_entity(DxfPoint extrusion, DxfPoint centre, double radius, double a0, double a1) {
    auto arc = std::make_unique<DxfEntity>();
    arc->kind = dxf_kind::arc;
    arc->edit_common().extrusion = extrusion;
    auto data = std::make_unique<DxfArcData>();
    data->centre = centre;
    data->radius = radius;
    data->start_angle = a0;
    data->end_angle = a1;
    arc->data = std::move(data);
    return arc;
}

TEST(DxfInsertPlacement, ArcsStayArcsThroughTheirPlacedPointsOrAreRefused) {
    // DISTORTED says that the placement turns the arc's circle into an ellipse, which an ARC
    // cannot hold.
    struct Case {
        const char* name;
        DxfInsertData data;
        DxfPoint insert_extrusion, arc_extrusion;
        bool distorted;
    };
    // What counts is the size of the scales within the arc's plane. A z scale of 7 does no harm to
    // an arc parallel to the xy plane, and -3 with 3 just mirrors it. Scales of 2 and 1 in x and y
    // would stretch the radius 2.5 to half-axes of 5 and 2.5, and a tilted arc also feels a z
    // scale that differs.
    const Case cases[] = {
        {"scale and turn", insert_data({100, 0, 0}, 2, 2, 2, 90), {0, 0, 1}, {0, 0, 1}, false},
        {"mirrored in x", insert_data({2000, 0, 0}, -3, 3, 3, 0), {0, 0, 1}, {0, 0, 1}, false},
        {"reversed arc, 30 degrees", insert_data({1, 2, 3}, 1.5, 1.5, 7, 30), {0, 0, 1}, {0, 0, -1}, false},
        {"tilted insert", insert_data({1, 2, 3}, 2, 2, 2, 45), {0.3, -0.4, 0.866}, {0, 0, 1}, false},
        {"tilted arc", insert_data({0, 0, 0}, 2, 2, 2, 10), {0, 0, 1}, {0.6, 0.0, 0.8}, false},
        {"x and y scales apart", insert_data({0, 0, 0}, 2, 1, 1, 0), {0, 0, 1}, {0, 0, 1}, true},
        {"tilted arc, z scale apart", insert_data({0, 0, 0}, 2, 2, 1, 0), {0, 0, 1}, {0.6, 0.0, 0.8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfEntity insert;
        insert.edit_common().extrusion = c.insert_extrusion;
        const DxfPlacement placement = dxf_insert_placement(insert, c.data, {1, 1, 0}, 0, 0);
        const auto arc = arc_entity(c.arc_extrusion, {3, 4, 5}, 2.5, 20, 110);
        std::unique_ptr<DxfEntity> placed;
        EXPECT_EQ(dxf_placed_entity(*arc, placement, placed), c.distorted ? 3 : 0);
        if (c.distorted) {
            EXPECT_EQ(placed, nullptr);
            continue;
        }
        ASSERT_NE(placed, nullptr);
        // Centre, start and end of the placed arc are the placed points of the arc.
        const std::vector<DxfPoint> before = arc_points(*arc), after = arc_points(*placed);
        for (std::size_t k = 0; k < 3; ++k) {
            DxfPoint expected;
            dxf_place_point(placement, before[k], expected);
            expect_near(after[k], expected);
        }
        // And a point halfway along it.
        auto half = arc_entity(c.arc_extrusion, {3, 4, 5}, 2.5, 65, 65);
        // The arc runs from 20 to 110 degrees, so 65 is its middle, 45 past the start. Adding 45
        // to the placed start angle reaches the placed middle only if the placed arc runs the same
        // way about its own extrusion; start and end alone would not show an arc that goes round
        // the other side. The end angle 0 does not matter, since just the start point, index 1, is
        // read.
        auto half_placed = arc_entity(placed->common().extrusion, dynamic_cast<const DxfArcData&>(*placed->data).centre,
                                      dynamic_cast<const DxfArcData&>(*placed->data).radius,
                                      dynamic_cast<const DxfArcData&>(*placed->data).start_angle + 45, 0);
        DxfPoint expected;
        dxf_place_point(placement, arc_points(*half)[1], expected);
        expect_near(arc_points(*half_placed)[1], expected);
    }
}

TEST(DxfInsertPlacement, KindsWithoutGeometryAndEntitiesWithoutDataAreTakenAsTheyAre) {
    DxfEntity insert;
    const DxfPlacement placement = dxf_insert_placement(insert, insert_data({10, 0, 0}, 2, 2, 2, 0), {}, 0, 0);
    DxfEntity circle;
    circle.kind = dxf_kind::circle;
    circle.data = std::make_unique<DxfCircleData>();
    DxfEntity line;
    line.kind = dxf_kind::line;
    // Result 0 with no entity made is not a refusal, which gives 3: the entity is to be used as it
    // was. The CIRCLE has data but its kind is not placed, the LINE has no data to place.
    for (const DxfEntity* entity : {&circle, &line}) {
        std::unique_ptr<DxfEntity> placed;
        EXPECT_EQ(dxf_placed_entity(*entity, placement, placed), 0);
        EXPECT_EQ(placed, nullptr);
    }
}

TEST(DxfInsertPlacement, PolylineVerticesArePlacedAsWorldPoints) {
    struct Case {
        const char* name;
        std::int16_t flags;
        DxfPoint extrusion, vertex, placed;
    };
    // The INSERT moves by (10, 0, 0): a 2D polyline's vertex is first taken
    // from its object coordinates, a 3D polyline's and a mesh's are world points.
    const Case cases[] = {
        {"2D, reversed extrusion", 0, {0, 0, -1}, {5, 2, 0}, {5, 2, 0}},
        {"2D, world", 0, {0, 0, 1}, {5, 2, 1}, {15, 2, 1}},
        {"3D", 8, {0, 0, -1}, {5, 2, 1}, {15, 2, 1}},
        {"mesh", 16, {0, 0, -1}, {5, 2, 1}, {15, 2, 1}},
    };
    // The reversed 2D case step by step: (5, 2, 0) with extrusion (0, 0, -1) is (-5, 2, 0) in the
    // world, and the move by 10 gives (5, 2, 0) again. For flags 8 and 16 the same extrusion
    // changes nothing: (5, 2, 1) goes to (15, 2, 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfEntity polyline;
        polyline.kind = dxf_kind::polyline;
        polyline.edit_common().extrusion = c.extrusion;
        polyline.edit_common().thickness = 2.0;
        auto data = std::make_unique<DxfPolylineData>();
        data->flags = c.flags;
        data->smooth_m = 3;
        data->vertices = ll_create_list();
        auto* vertex = new DxfEntity;
        vertex->kind = dxf_kind::vertex;
        auto vertex_data = std::make_unique<DxfVertexData>();
        vertex_data->location = c.vertex;
        vertex->data = std::move(vertex_data);
        ll_add_list_item(*data->vertices, 1, vertex, dxf_kind::vertex);
        ll_add_list_item(*data->vertices, 1, new DxfEntity{}, dxf_kind::vertex);  // a vertex without data
        polyline.data = std::move(data);
        DxfEntity insert;
        const DxfPlacement placement = dxf_insert_placement(insert, insert_data({10, 0, 0}, 1, 1, 1, 0), {}, 0, 0);
        std::unique_ptr<DxfEntity> placed;
        EXPECT_EQ(dxf_placed_entity(polyline, placement, placed), 0);
        ASSERT_NE(placed, nullptr);
        const auto& out = dynamic_cast<const DxfPolylineData&>(*placed->data);
        EXPECT_EQ(out.flags, c.flags);
        EXPECT_EQ(out.smooth_m, 3);
        EXPECT_EQ(placed->common().thickness, 2.0);
        // The vertex without data is kept in the copy, so the vertex count, on which a mesh's grid
        // depends, does not change.
        ASSERT_EQ(ll_item_count(*out.vertices), 2);
        ll_move(*out.vertices, 0);
        const auto* first = static_cast<const DxfEntity*>(ll_current_item(*out.vertices));
        expect_near(dynamic_cast<const DxfVertexData&>(*first->data).location, c.placed);
        // The placed vertices are world points now, so a 2D polyline must carry the extrusion +z.
        // With (0, 0, -1) left in place, taking them from object coordinates once more would
        // mirror (5, 2, 0) to (-5, 2, 0).
        if (c.flags == 0) {
            EXPECT_EQ(placed->common().extrusion.z, 1.0);
        }
        ll_move(*out.vertices, 2);
        EXPECT_EQ(static_cast<const DxfEntity*>(ll_current_item(*out.vertices))->data, nullptr);
    }
}

using DxfInsertImport = testing_support::DxfDrawingImport;

TEST_F(DxfInsertImport, BlockLinePlacedByScaleTurnAndBasePoint) {
    import("insert_placed");
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(joined({100, -2, 0}, {100, 8, 0}));
    EXPECT_EQ(found(0, 0, 0), NONE());
    EXPECT_EQ(found(5, 0, 0), NONE());
    // The 41 is the column in which the count of a total line ends; the lines with warning or
    // error use 35. The LINE inside the block is counted like one of the drawing.
    EXPECT_TRUE(logged(count("Total number of LINEs read:", 1, 41)));
    EXPECT_TRUE(logged(count("Total number of INSERTs read:", 1, 41)));
    EXPECT_FALSE(logged("This DXF interface has no support for insertion point."));
}

TEST_F(DxfInsertImport, CopiesMirrorsRefusedArcsNestedAndMissingBlocks) {
    import("insert_cases");
    // Warnings (the refused ARC) but no error.
    EXPECT_EQ(result, 0);
    // GRID: six copies of its point, the grid turned a quarter.
    for (const float x : {1000.0f, 980.0f})
        for (const float y : {0.0f, 10.0f, 20.0f}) {
            // A quarter turn takes an offset (a, b) to (-b, a): columns 10 apart run along y and
            // rows 20 apart along -x, which gives the x of 1000 and 980.
            SCOPED_TRACE(testing::Message() << x << " " << y);
            EXPECT_NE(found(x, y, 0), NONE());
        }
    // HOLE mirrored: the arc from (1997, 0) to (2000, 3) about (2000, 0).
    EXPECT_TRUE(joined({1997, 0, 0}, {2000, 3, 0}));
    EXPECT_NE(found(2000, 0, 0), NONE());
    // OVAL: no arc; its line stretched.
    EXPECT_TRUE(joined({3000, 0, 0}, {3004, 0, 0}));
    EXPECT_EQ(found(3002, 0, 0), NONE());
    EXPECT_TRUE(logged("ARC of block OVAL not converted: the INSERT's scale factors make it no circle."));
    // OUTER: its line, not the inner INSERT of GRID.
    EXPECT_TRUE(joined({4000, 0, 0}, {4001, 1, 0}));
    EXPECT_EQ(found(4000, 10, 0), NONE());
    EXPECT_TRUE(logged("This DXF interface has no support for nested insert."));
    EXPECT_TRUE(logged("INSERT of block MISSING: no block of that name in the BLOCKS section."));
    // FLIPPED: extrusion (0, 0, -1).
    EXPECT_TRUE(joined({-5000, 0, 0}, {-5001, 2, -3}));
    // Counted: 6 INSERTs of the drawing and 1 nested one; 6 POINTs; the HOLE
    // ARC done and the OVAL ARC with warning; three LINEs.
    EXPECT_TRUE(logged(count("Total number of POINTs read:", 6, 41)));
    EXPECT_TRUE(logged(count("Total number of ARCs read:", 2, 41)));
    EXPECT_TRUE(logged(count("Total number of LINEs read:", 3, 41)));
    EXPECT_TRUE(logged(count("Total number of INSERTs read:", 7, 41)));
    EXPECT_TRUE(logged(count("Number of ARCs with warning:", 1, 35)));
}

TEST_F(DxfInsertImport, FacesAndPolylinesOfABlockArePlacedPointByPoint) {
    import("insert_faces");
    EXPECT_EQ(result, 0);
    struct Case {
        const char* name;
        std::array<float, 3> at;
    };
    // Scaled by 2, turned by 90 degrees and moved by (100, 0, 0), a point (-5, 2, 0) lands on (96,
    // -10, 0), which is vertex 1.
    const Case cases[] = {
        {"face corner 1", {100, 0, 0}},     {"face corner 2", {100, 2, 0}},  {"face corner 3", {98, 2, 0}},
        {"face corner 4", {98, 0, 0}},      {"vertex 1", {96, -10, 0}},      {"vertex 2", {96, -12, 0}},
        {"vertex 3", {94, -12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(found(c.at[0], c.at[1], c.at[2]), NONE());
    }
    EXPECT_TRUE(joined({100, 0, 0}, {100, 2, 0}));  // a face edge
    // A point here would be a vertex made without the placement, either as read or merely taken
    // from object to world coordinates, where (5, 2, 0) becomes (-5, 2, 0) for a reversed
    // extrusion.
    EXPECT_EQ(found(5, 2, 0), NONE());
    EXPECT_EQ(found(-5, 2, 0), NONE());
    EXPECT_TRUE(logged(count("Total number of 3DFACEs read:", 1, 41)));
    EXPECT_TRUE(logged(count("      2D-POLYLINEs:", 1, 41)));
}

TEST_F(DxfInsertImport, AnErrorInsideTheBlockFailsTheInsertAndTheImport) {
    import("insert_failing");
    EXPECT_EQ(result, dxf_import_result::geometry_error);
    EXPECT_TRUE(logged("Error when building the geometry model from the ENTITY-list."));
    // One failure shows on three levels: the mesh in the block is counted with error, so is the
    // INSERT that holds it, and the import gives geometry_error.
    EXPECT_TRUE(logged(count("Number of POLYLINEs with error:", 1, 35)));
    EXPECT_TRUE(logged(count("     3D-POLYGON-MESHs:", 1, 35)));
    EXPECT_TRUE(logged(count("Number of INSERTs with error:", 1, 35)));
    // What could be made was made: the block's LINE and the LINE after the INSERT.
    EXPECT_TRUE(joined({1000, 0, 0}, {1005, 0, 0}));
    EXPECT_TRUE(joined({0, 50, 0}, {5, 50, 0}));
}

TEST_F(DxfInsertImport, TooManyCopiesMakeNothingAndTheNextEntityIsMade) {
    import("insert_too_many");
    EXPECT_EQ(result, dxf_import_result::geometry_error);
    EXPECT_TRUE(logged("INSERT AT LINE 1050 NOT MADE: TOO MANY COPIES OF BLOCK DOT, 10100 ASKED, AT MOST 10000"));
    EXPECT_TRUE(logged("Error when building the geometry model from the ENTITY-list."));
    EXPECT_TRUE(logged(count("Number of INSERTs with error:", 1, 35)));
    // The number of copies is checked before the first is made, so not even the copies within the
    // limit of 10000 are in the model.
    EXPECT_EQ(found(0, 1, 0), NONE());
    EXPECT_TRUE(joined({0, 0, 0}, {10, 0, 0}));
}

TEST_F(DxfInsertImport, ConverterRefusesWhatItCannotPlace) {
    ASSERT_EQ(dxf_callbacks_init(1), 0);
    DxfEntity insert;
    insert.kind = dxf_kind::insert;
    DxfDataArea* area = tg_create_data_area();
    EXPECT_EQ(dxf_convert_insert(insert, nullptr), -2);
    LlList* blocks = area->blocks;
    // The list is taken out for one call and put back below, so that the area is whole again when
    // it is released. INSERT has no data yet, so -3 shows that the block list is checked before
    // the data.
    area->blocks = nullptr;
    EXPECT_EQ(dxf_convert_insert(insert, area), -3);
    area->blocks = blocks != nullptr ? blocks : ll_create_list();
    EXPECT_EQ(dxf_convert_insert(insert, area), -2);  // no INSERT data
    // Fresh DxfInsertData has an empty block name. That gives dxf_refused, a refusal of this
    // entity, and not the -2 of a missing area or missing data.
    insert.data = std::make_unique<DxfInsertData>();
    EXPECT_EQ(dxf_convert_insert(insert, area), dxf_refused);  // no block name
    tg_release_data_area(area);
}

}  // namespace
}  // namespace vantel::insert_test
