// The entity readers: the groups of every kind, text styles, POLYLINE widths,
// INSERT attributes, VIEWPORT extended data, and runs that end without SEQEND.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dxf/dxf_fixture.h"

namespace vantel {
namespace {

using testing_support::data_of;
using testing_support::dxf_text;
using testing_support::DxfFixture;
using testing_support::entities_section;
using testing_support::items;
using testing_support::write_file;
using Pairs = std::vector<std::pair<int, std::string>>;

// Turns short lists of group pairs into a DXF text, reads it through the fixture and checks the
// records that come out. The helper wraps the pairs in an ENTITIES section and expects a clean
// read, so a test using it only has to look at the entities. Every such read releases the previous
// data area first, which leaves entity pointers from an earlier read dangling. The last test works
// without the helper and calls the entity reader directly on a file, to check its return codes and
// the group it leaves for the next call.
class EntityReaders : public DxfFixture {
protected:
    // Reads the entities of PAIRS; expects them all read and nothing reported.
    void read_entities(const Pairs& pairs) {
        read(dxf_text(entities_section(pairs)));
        EXPECT_EQ(entities_result, 0);
        EXPECT_TRUE(area->reports.empty());
    }
};

// One entity of each kind is read in a single pass, so a group that leaked into its neighbour
// would show up as well. VERTEX and ATTRIB stand outside a POLYLINE or INSERT here and therefore
// become entities of their own.
TEST_F(EntityReaders, EveryKindStoresItsGroups) {
    read_entities({
        {0, "POINT"}, {5, "1A"}, {8, "P"}, {6, "DASHED"}, {38, "1.5"}, {39, "2"}, {62, "3"}, {67, "1"},
        {210, "0"}, {220, "0"}, {230, "-1"}, {10, "1"}, {20, "2"}, {30, "3"}, {50, "45"},
        {0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"},
        {0, "CIRCLE"}, {10, "5"}, {40, "2.5"},
        {0, "ARC"}, {10, "1"}, {40, "3"}, {50, "10"}, {51, "350"},
        {0, "TRACE"}, {13, "7"}, {33, "8"},
        {0, "SOLID"}, {12, "6"},
        {0, "TEXT"}, {10, "1"}, {40, "0.2"}, {1, "Hello"}, {50, "90"}, {41, "0.8"}, {51, "15"}, {72, "1"},
        {73, "2"}, {11, "4"},
        {0, "SHAPE"}, {2, "BOX"}, {40, "1.25"}, {41, "2"},
        {0, "ATTDEF"}, {1, "def"}, {3, "Prompt?"}, {2, "TAG"}, {70, "8"}, {73, "12"}, {74, "3"},
        {0, "ATTRIB"}, {1, "val"}, {2, "TAG"}, {7, "ROMANS"},
        {0, "VERTEX"}, {10, "9"}, {42, "0.5"}, {70, "32"}, {71, "1"}, {74, "-4"},
        {0, "3DLINE"}, {31, "5"},
        {0, "3DFACE"}, {10, "1"}, {11, "2"}, {12, "3"}, {13, "4"}, {70, "15"},
        {0, "DIMENSION"}, {1, "<>"}, {2, "*D1"}, {3, "STD"}, {13, "1"}, {14, "2"}, {15, "3"}, {16, "4"},
        {40, "0.1"}, {53, "30"}, {70, "1"},
        {0, "INSERT"}, {66, "0"}, {2, "B"}, {10, "1"}, {41, "2"}, {42, "3"}, {43, "4"}, {50, "30"}, {70, "2"},
        {71, "3"}, {44, "5"}, {45, "6"},
        {0, "VIEWPORT"}, {10, "1"}, {40, "100"}, {41, "50"}, {68, "1"}, {69, "2"},
        {0, "POLYLINE"}, {66, "1"}, {70, "16"}, {71, "3"}, {72, "4"}, {73, "5"}, {74, "6"}, {75, "8"},
        {0, "SEQEND"},
    });
    const std::vector<std::int16_t> expected = {
        dxf_kind::point,  dxf_kind::line,   dxf_kind::circle, dxf_kind::arc,       dxf_kind::trace,
        dxf_kind::solid,  dxf_kind::text,   dxf_kind::shape,  dxf_kind::attdef,    dxf_kind::attrib,
        dxf_kind::vertex, dxf_kind::line3d, dxf_kind::face3d, dxf_kind::dimension, dxf_kind::insert,
        dxf_kind::viewport, dxf_kind::polyline};
    // The checks below index the entities by position, so a wrong count or order has to stop the
    // test here. SEQEND closes the POLYLINE and adds no entity: 17 kinds are expected.
    ASSERT_EQ(kinds(), expected);
    const std::vector<DxfEntity*> e = entities();

    const DxfEntity& point = *e[0];
    EXPECT_EQ(point.common().handle, "1A");
    EXPECT_EQ(point.common().layer, "P");
    EXPECT_EQ(point.common().linetype, "DASHED");
    EXPECT_EQ(point.common().elevation, 1.5);
    EXPECT_EQ(point.common().thickness, 2.0);
    EXPECT_EQ(point.colour, 3);
    EXPECT_EQ(point.common().extrusion.z, -1.0);
    // The point has a location, yet its box minimum is still a huge number that does not come from
    // the file: reading an entity does not work out its box.
    EXPECT_EQ(point.common().box_minimum.x, 1.7e200);
    EXPECT_EQ(data_of<DxfPointData>(&point).location.z, 3.0);
    EXPECT_EQ(data_of<DxfPointData>(&point).angle, 45.0);
    // Defaults of an entity that sets none of the common groups.
    EXPECT_EQ(e[1]->common().layer, "0");
    EXPECT_EQ(e[1]->common().linetype, "BYLAYER");
    EXPECT_EQ(e[1]->colour, 256);
    EXPECT_EQ(e[1]->common().handle, "");

    const auto& line = data_of<DxfLineData>(e[1]);  // 30 empty, 31 missing: both z stay 0
    EXPECT_EQ(line.start.y, 2.0);
    EXPECT_EQ(line.end.y, 4.0);
    EXPECT_EQ(line.start.z, 0.0);
    EXPECT_EQ(line.end.z, 0.0);
    EXPECT_EQ(data_of<DxfCircleData>(e[2]).radius, 2.5);
    EXPECT_EQ(data_of<DxfArcData>(e[3]).end_angle, 350.0);
    // The last digit of the code picks the corner and the tens digit the axis: 13 is x of corner
    // 3, and 33 is z of the same corner.
    EXPECT_EQ(data_of<DxfTraceData>(e[4]).corners[3].x, 7.0);
    EXPECT_EQ(data_of<DxfTraceData>(e[4]).corners[3].z, 8.0);
    // SOLID uses the same data type as TRACE, so only the kind tells the two apart. 3DLINE shares
    // the type of LINE in the same way.
    EXPECT_EQ(data_of<DxfTraceData>(e[5]).corners[2].x, 6.0);

    const auto& text = data_of<DxfTextData>(e[6]);
    EXPECT_EQ(text.value, "Hello");
    EXPECT_EQ(text.height, 0.2);
    EXPECT_EQ(text.x_scale, 0.8);
    EXPECT_EQ(text.oblique, 15.0);
    // In TEXT the vertical alignment comes from group 73. ATTDEF reads 73 as the field length and
    // takes the vertical alignment from 74, so the two readers cannot share that case.
    EXPECT_EQ(text.vertical, 2);
    EXPECT_EQ(text.alignment.x, 4.0);
    EXPECT_EQ(text.style, "STANDARD");
    const auto& shape = data_of<DxfShapeData>(e[7]);
    EXPECT_EQ(shape.name, "BOX");
    EXPECT_EQ(shape.size, 1.25);
    const auto& attdef = data_of<DxfAttdefData>(e[8]);
    EXPECT_EQ(attdef.prompt, "Prompt?");
    EXPECT_EQ(attdef.field_length, 12);
    EXPECT_EQ(attdef.vertical, 3);
    EXPECT_EQ(attdef.x_scale, 1.0);
    // Without a group 7 an ATTDEF keeps an empty style, while the TEXT above got STANDARD. The
    // next test sets out these rules.
    EXPECT_EQ(attdef.style, "");
    EXPECT_EQ(data_of<DxfAttribData>(e[9]).style, "ROMANS");
    const auto& vertex = data_of<DxfVertexData>(e[10]);
    EXPECT_EQ(vertex.bulge, 0.5);
    EXPECT_EQ(vertex.flags, 32);
    // Groups 71 to 74 fill the four indices in order. Only 71 and 74 are given, so the middle two
    // stay 0, and the sign of -4 is kept.
    EXPECT_EQ(vertex.indices, (std::array<std::int16_t, 4>{1, 0, 0, -4}));
    EXPECT_EQ(data_of<DxfLineData>(e[11]).end.z, 5.0);
    EXPECT_EQ(data_of<Dxf3dfaceData>(e[12]).corners[2].x, 3.0);
    EXPECT_EQ(data_of<Dxf3dfaceData>(e[12]).invisible_edges, 15);
    const auto& dimension = data_of<DxfDimensionData>(e[13]);
    EXPECT_EQ(dimension.block_name, "*D1");
    // Group 15 goes into the third definition point, but 16 has a field of its own, the arc point.
    EXPECT_EQ(dimension.definition_points[2].x, 3.0);
    EXPECT_EQ(dimension.arc_point.x, 4.0);
    EXPECT_EQ(dimension.text_rotation, 30.0);
    const auto& insert = data_of<DxfInsertData>(e[14]);
    EXPECT_EQ(insert.z_scale, 4.0);
    EXPECT_EQ(insert.columns, 2);
    EXPECT_EQ(insert.rows, 3);
    EXPECT_EQ(insert.row_spacing, 6.0);
    // No ATTRIB follows this INSERT, so its list is not created at all. Code that walks attributes
    // has to accept null, and the same holds for the vertices of the POLYLINE at the end.
    EXPECT_EQ(insert.attributes, nullptr);
    const auto& viewport = data_of<DxfViewportData>(e[15]);
    EXPECT_EQ(viewport.width, 100.0);
    EXPECT_EQ(viewport.identifier, 2);
    const auto& polyline = data_of<DxfPolylineData>(e[16]);
    EXPECT_EQ(polyline.flags, 16);
    EXPECT_EQ(polyline.mesh_n, 4);
    EXPECT_EQ(polyline.smooth_type, 8);
    EXPECT_EQ(polyline.vertices, nullptr);
}

// A missing style and an empty one are different things. Without group 7, TEXT falls back to
// STANDARD and ATTRIB stays empty; an empty group 7 gives STANDARD in both. The last group 7
// counts, so ROMANS followed by an empty value ends as STANDARD.
TEST_F(EntityReaders, TextStyles) {
    read_entities({{0, "TEXT"}, {1, "a"},
                   {0, "ATTRIB"}, {1, "b"},
                   {0, "ATTRIB"}, {7, ""},
                   {0, "TEXT"}, {7, "ROMANS"}, {7, ""},
                   {0, "ATTDEF"}, {7, "ISO"}});
    ASSERT_EQ(entities().size(), 5u);
    EXPECT_EQ(data_of<DxfTextData>(entities()[0]).style, "STANDARD");
    EXPECT_EQ(data_of<DxfAttribData>(entities()[1]).style, "");
    EXPECT_EQ(data_of<DxfAttribData>(entities()[2]).style, "STANDARD");
    EXPECT_EQ(data_of<DxfTextData>(entities()[3]).style, "STANDARD");
    EXPECT_EQ(data_of<DxfAttdefData>(entities()[4]).style, "ISO");
}

// The attributes and the SEQEND carry layers and a handle too, and these must not overwrite those
// of the INSERT: it stays on INS with handle 2F, although T1, T2, A and handle 30 are read after
// it. The attributes are reached through the INSERT and are absent from the area's entity list.
TEST_F(EntityReaders, InsertWithAttributesKeepsItsOwnLayer) {
    read_entities({{0, "INSERT"}, {8, "INS"}, {5, "2F"}, {66, "1"}, {2, "TITLE"},
                   {0, "ATTRIB"}, {8, "T1"}, {1, "first"}, {2, "NAME"},
                   {0, "ATTRIB"}, {8, "T2"}, {1, "second"}, {2, "DATE"},
                   {0, "SEQEND"}, {5, "30"}, {8, "A"},
                   {0, "LINE"}, {8, "L"}});
    ASSERT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::insert, dxf_kind::line}));
    const DxfEntity* insert = entities()[0];
    EXPECT_EQ(insert->common().layer, "INS");
    EXPECT_EQ(insert->common().handle, "2F");
    const auto attributes = items(data_of<DxfInsertData>(insert).attributes);
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0]->kind, dxf_kind::attrib);
    EXPECT_EQ(attributes[0]->common().layer, "T1");
    EXPECT_EQ(data_of<DxfAttribData>(attributes[0]).value, "first");
    EXPECT_EQ(data_of<DxfAttribData>(attributes[1]).tag, "DATE");
    EXPECT_EQ(entities()[1]->common().layer, "L");
}

// A vertex or attribute run ends at its SEQEND, whose own groups are passed
// over; the next entity is read as usual.
TEST_F(EntityReaders, RunsEndAtTheirSeqend) {
    read_entities({{0, "POLYLINE"}, {8, "P"}, {0, "VERTEX"}, {10, "1"}, {0, "VERTEX"}, {10, "2"},
                   {0, "SEQEND"}, {8, "S"}, {0, "LINE"}, {8, "L"},
                   {0, "INSERT"}, {0, "ATTRIB"}, {1, "x"}, {0, "SEQEND"}, {8, "S"}, {0, "CIRCLE"}, {8, "C"}});
    ASSERT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::polyline, dxf_kind::line, dxf_kind::insert,
                                                   dxf_kind::circle}));
    const auto vertices = items(data_of<DxfPolylineData>(entities()[0]).vertices);
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(data_of<DxfVertexData>(vertices[1]).location.x, 2.0);
    EXPECT_EQ(entities()[0]->common().layer, "P");
    EXPECT_EQ(entities()[1]->common().layer, "L");
    // The INSERT has no layer of its own, so it keeps the default 0; layer S belongs to the SEQEND
    // and is dropped. It also collects its ATTRIB without a group 66.
    EXPECT_EQ(entities()[2]->common().layer, "0");
    EXPECT_EQ(items(data_of<DxfInsertData>(entities()[2]).attributes).size(), 1u);
    EXPECT_EQ(entities()[3]->common().layer, "C");
    // Each entity knows the line of its name: lines 5-6 hold the POLYLINE.
    EXPECT_EQ(entities()[0]->line, 6);
    EXPECT_EQ(vertices[1]->line, 14);
    EXPECT_EQ(entities()[1]->line, 22);
}

// A vertex keeps only what was read: one without its groups reads as the
// default vertex, with the common groups at their defaults unless given.
TEST_F(EntityReaders, VerticesKeepOnlyWhatWasRead) {
    read_entities({{0, "POLYLINE"}, {0, "VERTEX"}, {0, "VERTEX"}, {8, "V"}, {0, "VERTEX"}, {10, "2"}, {70, "1"},
                   {0, "SEQEND"}});
    ASSERT_EQ(entities().size(), 1u);
    const auto vertices = items(data_of<DxfPolylineData>(entities()[0]).vertices);
    ASSERT_EQ(vertices.size(), 3u);
    struct Expected {
        const char* layer;
        double x;
        std::int16_t flags;
    };
    // One row for each vertex: nothing given, only a common group given, and only vertex groups
    // given. In the last two, what is given must not disturb the defaults of the rest.
    const Expected expected[] = {{"0", 0.0, 0}, {"V", 0.0, 0}, {"0", 2.0, 1}};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& v = data_of<DxfVertexData>(vertices[i]);
        EXPECT_EQ(vertices[i]->kind, dxf_kind::vertex);
        EXPECT_EQ(vertices[i]->common().layer, expected[i].layer);
        EXPECT_EQ(vertices[i]->common().extrusion.z, 1.0);
        EXPECT_EQ(v.location.x, expected[i].x);
        EXPECT_EQ(v.location.y, 0.0);
        EXPECT_EQ(v.flags, expected[i].flags);
        EXPECT_EQ(v.start_width, 0.0);
        EXPECT_EQ(v.bulge, 0.0);
    }
    // Its data released, the empty vertex has none, as any other entity.
    tg_release_entity_data(*vertices[0]);
    // Until the release, data_of found a default record for this vertex although no groups were
    // read for it. Afterwards null must come back, so released data cannot be mistaken for a
    // vertex at the origin.
    EXPECT_EQ(tg_entity_data(vertices[0]), nullptr);

    // The same for VERTEX entities outside a polyline; an empty entity of
    // another kind still has its data record.
    read_entities({{0, "VERTEX"}, {0, "VERTEX"}, {10, "3"}, {0, "LINE"}});
    // The entities are fetched anew because the second read released the first area, together with
    // the vertices looked at above.
    const std::vector<DxfEntity*> e = entities();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(data_of<DxfVertexData>(e[0]).location.x, 0.0);
    EXPECT_EQ(data_of<DxfVertexData>(e[1]).location.x, 3.0);
    EXPECT_EQ(data_of<DxfLineData>(e[2]).end.x, 0.0);
}

// A vertex starts with the widths passed on by the one before it, and the first with those of the
// POLYLINE. A width given alone counts as both when it is passed on. For a lone 40 the vertex's
// own end width is also changed at that moment, so the last vertex, which passes nothing on, keeps
// the end it started with.
TEST_F(EntityReaders, PolylineWidthsPassFromVertexToVertex) {
    struct Vertex {
        double start, end;
    };
    struct Case {
        const char* name;
        Pairs pairs;
        double default_end;
        std::vector<Vertex> vertices;
    };
    // Take the fourth case: the POLYLINE gives 1 and 2, the first vertex adds nothing and passes 1
    // and 2 on, and the second sets its start to 3. No vertex follows, so it ends as 3 and 2. In
    // the third case a vertex does follow, and a lone 40 of 4 becomes 4 and 4.
    const std::vector<Case> cases = {
        {"default start width only",
         {{0, "POLYLINE"}, {40, "2"}, {0, "VERTEX"}, {0, "VERTEX"}, {0, "SEQEND"}},
         2.0, {{2, 2}, {2, 2}}},
        {"a vertex with only 41 passes it on as both widths",
         {{0, "POLYLINE"}, {0, "VERTEX"}, {41, "5"}, {0, "VERTEX"}, {0, "VERTEX"}, {0, "SEQEND"}},
         0.0, {{0, 5}, {5, 5}, {5, 5}}},
        {"a vertex with only 40 passes it on as both widths",
         {{0, "POLYLINE"}, {40, "1"}, {41, "2"}, {0, "VERTEX"}, {40, "4"}, {0, "VERTEX"}, {0, "SEQEND"}},
         2.0, {{4, 4}, {4, 4}}},
        {"the last vertex with only 40 keeps the end width it was made with",
         {{0, "POLYLINE"}, {40, "1"}, {41, "2"}, {0, "VERTEX"}, {0, "VERTEX"}, {40, "3"}, {0, "SEQEND"}},
         2.0, {{1, 2}, {3, 2}}},
        {"both widths given",
         {{0, "POLYLINE"}, {0, "VERTEX"}, {40, "1"}, {41, "7"}, {0, "VERTEX"}, {0, "SEQEND"}},
         0.0, {{1, 7}, {1, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read_entities(c.pairs);
        ASSERT_EQ(entities().size(), 1u);
        const auto& polyline = data_of<DxfPolylineData>(entities()[0]);
        // The widths of the POLYLINE follow a similar rule: a group 40 of 2 without a 41 makes its
        // end width 2 as well.
        EXPECT_EQ(polyline.end_width, c.default_end);
        const auto vertices = items(polyline.vertices);
        ASSERT_EQ(vertices.size(), c.vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_EQ(vertices[i]->kind, dxf_kind::vertex);
            EXPECT_EQ(data_of<DxfVertexData>(vertices[i]).start_width, c.vertices[i].start) << "vertex " << i;
            EXPECT_EQ(data_of<DxfVertexData>(vertices[i]).end_width, c.vertices[i].end) << "vertex " << i;
        }
    }
}

// Extended data repeats a few codes, so a value finds its field by how many of that code came
// before it. Extra values have to be dropped without a report, and ordinary groups after the
// closing brace must still reach the viewport.
TEST_F(EntityReaders, ViewportExtendedData) {
    Pairs pairs = {{0, "VIEWPORT"}, {69, "1"}, {1001, "ACADXYZ"}, {1000, "MVIEW"}, {1002, "{ and more"},
                   {1070, "16"}, {1010, "1"}, {1020, "2"}, {1030, "3"}, {1010, "4"}, {1020, "5"}, {1030, "6"},
                   {1010, "7"}};
    // Each value equals its position in the run, so a field's expected number says which 1040 it
    // takes: the back clip is the seventh.
    for (int i = 1; i <= 15; ++i) pairs.push_back({1040, std::to_string(i)});
    // Counting starts at 2 because the 1070 holding 16 was the first and went to the version. The
    // value 11 is therefore the eleventh, one too many.
    for (int i = 2; i <= 11; ++i) pairs.push_back({1070, std::to_string(i)});
    pairs.insert(pairs.end(), {{1002, "{"}, {1003, "L1"}, {1003, ""}, {1003, "L2"}, {1002, "}"}, {8, "VP"},
                               {0, "POINT"}});
    read_entities(pairs);
    ASSERT_EQ(kinds(), (std::vector<std::int16_t>{dxf_kind::viewport, dxf_kind::point}));
    EXPECT_EQ(entities()[0]->common().layer, "VP");
    const auto& v = data_of<DxfViewportData>(entities()[0]);
    // Only the first four characters of ACADXYZ are kept.
    EXPECT_EQ(v.application, "ACAD");
    EXPECT_EQ(v.brace, "}");
    EXPECT_EQ(v.version, 16);
    EXPECT_EQ(v.target.x, 1.0);
    EXPECT_EQ(v.target.z, 3.0);
    EXPECT_EQ(v.direction.x, 4.0);
    // The first 1010, 1020, 1030 triple is the target and the second the direction. The third
    // 1010, with 7, has no field left and must not overwrite either.
    EXPECT_EQ(v.direction.z, 6.0);
    EXPECT_EQ(v.twist, 1.0);
    EXPECT_EQ(v.back_clip, 7.0);
    EXPECT_EQ(v.snap_angle, 8.0);
    EXPECT_EQ(v.grid_spacing_y, 14.0);  // the fifteenth 1040 is dropped
    EXPECT_EQ(v.view_mode, 2);
    EXPECT_EQ(v.snap_isopair, 9);
    EXPECT_EQ(v.hidden_in_plot, 10);  // the eleventh 1070 is dropped
    std::vector<std::string> frozen;
    for (const std::string* name : items<std::string>(v.frozen_layers)) frozen.push_back(*name);
    // The empty layer name between L1 and L2 is skipped and leaves no blank entry.
    EXPECT_EQ(frozen, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(ll_current_type(*v.frozen_layers), dxf_item::frozen_layer);
}

TEST_F(EntityReaders, DispatcherResults) {
    write_file(scratch.path("d.dxf"), dxf_text({{0, "CIRCLE"}, {40, "2"}, {0, "HATCH"}, {2, "X"}, {0, "ARC"}}));
    TgStream* file = tg_dxf_open(scratch.path("d.dxf"), 0);
    ASSERT_NE(file, nullptr);
    // A code of -1 means that no group has been read ahead, so the first call fetches one itself.
    // Later calls begin with the group left in code and value, which is why both are passed on
    // unchanged.
    std::int16_t code = -1;
    std::string value;
    DxfEntity entity;
    EXPECT_EQ(tg_dxfi_read_entity(nullptr, &entity, code, value), -1);
    // A CIRCLE is complete only once the next entity's name has been read, so HATCH is already in
    // value when the call returns.
    EXPECT_EQ(tg_dxfi_read_entity(file, &entity, code, value), dxf_kind::circle);
    EXPECT_EQ(value, "HATCH");
    // HATCH is not a kind the reader knows: its groups are passed over up to the next name, and 0
    // reports that nothing was stored.
    EXPECT_EQ(tg_dxfi_read_entity(file, &entity, code, value), 0);
    EXPECT_EQ(value, "ARC");
    EXPECT_EQ(tg_dxfi_read_entity(file, &entity, code, value), -3);  // the file ends inside it
    EXPECT_EQ(tg_dxfi_read_line(*file, nullptr, code, value), -1);
    tg_release_entity_data(entity);
    EXPECT_EQ(tg_entity_data(&entity), nullptr);
    EXPECT_EQ(tg_entity_data(nullptr), nullptr);
    EXPECT_EQ(tg_dxfi_rewind(*file), 0);
    // After the rewind the group kept from before no longer matches the file position, so it has
    // to be discarded or the next call would start from it.
    code = -1;
    EXPECT_EQ(tg_dxfi_read_entity(file, &entity, code, value), dxf_kind::circle);
    EXPECT_EQ(tg_file_close(file), 0);

    write_file(scratch.path("empty.dxf"), "");
    file = tg_dxf_open(scratch.path("empty.dxf"), 0);
    code = -1;
    // An empty file has no group to begin an entity with and gives -2, unlike the -3 above for a
    // file that ends inside one.
    EXPECT_EQ(tg_dxfi_read_entity(file, &entity, code, value), -2);
    EXPECT_EQ(tg_file_close(file), 0);
}

}  // namespace
}  // namespace vantel
