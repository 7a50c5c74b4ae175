// The DXF reading library: an ASCII DXF drawing becomes lists of entity
// records in a DXF data area, or reports of what could not be read. It never
// stops the run: a file that is truncated, malformed or hostile gives the
// entities read up to the trouble and the reports about it.
//
// A DXF file is a sequence of group pairs, two lines each: a group code (a
// whole number within 16 bits) and a value (kept to its first 255
// characters). Names are recognised on group 0 only, by the whole value
// (trailing blanks ignored): SEQEND, ENDBLK, ENDSEC and EOF; a section
// starts at group 0 SECTION followed by group 2 with the section's name. An
// entity name is recognised by its beginning: a group-0 value that begins
// with one of the seventeen names (LINE, POINT, CIRCLE, ARC, TRACE, SOLID,
// TEXT, SHAPE, INSERT, ATTDEF, ATTRIB, POLYLINE, VERTEX, 3DLINE, 3DFACE,
// DIMENSION, VIEWPORT, tried in that order) is read as that kind, so ARCADE
// is an ARC. The pairs of an entity of another kind are passed over up to the
// next group 0, and its name, as read, is counted (DxfNameCount) where the
// entity stood: in the data area or in its block. A group-0 value that is
// empty or a number names nothing and is a fault of its line ("BADNAME"),
// so that a damaged group never cuts short the entity before it unnoticed.
// A POLYLINE or INSERT ends at its SEQEND, whose own
// groups are passed over. After the ENTITIES section the file must go on to
// group 0 EOF.
//
// The first fault of the file ends the reading of the section it is in: a
// code line that is not a group code, a line longer than 255 characters, a
// value that is not a number its group can hold (a real that does not parse
// or is not finite, an integer that is not whole or beyond 16 bits), and the
// file ending, or another section, block or entity starting, where ENDSEC,
// ENDBLK, SEQEND or EOF is due. It is reported with its line and the text of
// what was wrong ("BADGROUP", "LONGLINE", "BADVALUE", "BADNAME", "NOEND"); the entity or
// block it was found in is not kept, what was read before it is. A group with
// an empty value leaves its field as it was. The section readers keep the
// reports of their file in the data area, each fault once.
//
// The importer's order: tg_dxf_start, tg_create_data_area, tg_dxf_open (type
// 0), tg_dxfi_read_blocks_section, tg_dxfi_read_entities_section, then, after
// converting the entities, tg_file_close and tg_release_data_area. Each
// section reader starts from the beginning of the file. Files are reached
// through numbered units of the platform's unit layer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/reader/dxf_lists.h"

namespace vantel {

// --- Streams ------------------------------------------------------------------------
// An open file of the library: its unit, the number of lines read since the
// start, whether the reading has ended (end of file, or a fault), and whether
// a fault ended it.
struct TgStream {
    int unit = 0;
    long line = 0;
    bool ended = false;
    bool faulted = false;
    std::string code_line;              // work buffer of the group reader
    std::vector<DxfReport> reports;     // reading problems not yet handed to a data area
};

// --- Records ------------------------------------------------------------------------
// Entities of kinds the library does not read: each name as read (trailing
// blanks dropped) and how many entities had it, in the order first met.
struct DxfNameCount {
    std::string name;
    long count = 0;
};
// Counts one more entity named NAME in NAMES.
void dxf_count_name(std::vector<DxfNameCount>& names, std::string_view name);

struct DxfPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Entity kinds: the entity record's kind and its item type in every entity list.
namespace dxf_kind {
inline constexpr std::int16_t point = 1, line = 2, circle = 3, arc = 4, trace = 5, solid = 6, text = 7,
                              shape = 8, attdef = 11, attrib = 12, polyline = 13, vertex = 14, line3d = 16,
                              face3d = 17, dimension = 18, insert = 23, viewport = 26;
}
// Item types of the other lists.
namespace dxf_item {
inline constexpr std::int16_t vport = 3, ltype = 4, layer = 5, style = 6, view = 7, ucs = 8, block = 9,
                              appid = 11, dimstyle = 12, real = 81, frozen_layer = 101;
}

// The data record of an entity; its type follows the entity's kind (listed
// with each record below). A text that is absent is empty: no reader stores
// an empty value.
struct DxfEntityData {
    virtual ~DxfEntityData() = default;
};

// The groups every entity may have (5, 8, 6, 38, 39, 210/220/230) with
// their defaults, and the box and the extra values that no reader fills.
struct DxfCommonGroups {
    std::string handle;
    std::string layer = "0";
    std::string linetype = "BYLAYER";
    DxfPoint box_minimum{1.7e200, 1.7e200, 1.7e200};
    DxfPoint box_maximum{-1.7e200, -1.7e200, -1.7e200};
    double elevation = 0.0;
    double thickness = 0.0;
    DxfPoint extrusion{0.0, 0.0, 1.0};
    LlList* extra_values = nullptr;  // reals (item type 81), owned

    DxfCommonGroups() = default;
    // A copy takes every group but the extra values.
    DxfCommonGroups(const DxfCommonGroups& other);
    DxfCommonGroups& operator=(const DxfCommonGroups&) = delete;
    ~DxfCommonGroups();
};

// DXF entity record: its kind, colour (62) and line, the common groups and
// its data record, attached when the entity's closing group 0 was reached.
// A drawing may hold millions of entities that give no common group (the
// vertices of a mesh, or a damaged file's empty VERTEX entities), so the
// common groups are kept out of line and made only when one is read: an
// entity without them reads every one at its default.
struct DxfEntity {
    std::int16_t kind = 0;
    std::int16_t colour = 256;  // by layer
    // No data record is kept because every one of its fields is at its
    // default (a VERTEX that gives none of its groups): tg_entity_data gives
    // the default record of the kind.
    bool default_data = false;
    long line = 0;  // the file's line holding the entity's name (0 for one made otherwise)
    std::unique_ptr<DxfEntityData> data;

    DxfEntity() = default;
    DxfEntity(const DxfEntity&) = delete;
    DxfEntity& operator=(const DxfEntity&) = delete;
    ~DxfEntity();

    // The common groups (the defaults when none was read), and the same to
    // change them, made on first use.
    const DxfCommonGroups& common() const;
    DxfCommonGroups& edit_common();
    // Takes the common groups of OTHER (not its extra values); none are made
    // when OTHER has none.
    void copy_common(const DxfEntity& other);

private:
    std::unique_ptr<DxfCommonGroups> common_;
};

struct DxfPointData : DxfEntityData {  // POINT
    DxfPoint location;
    double angle = 0.0;  // 50, of the x axis
};
struct DxfLineData : DxfEntityData {  // LINE and 3DLINE
    DxfPoint start, end;
};
struct DxfCircleData : DxfEntityData {  // CIRCLE
    DxfPoint centre;
    double radius = 0.0;
};
struct DxfArcData : DxfEntityData {  // ARC; angles in degrees as in the file
    DxfPoint centre;
    double radius = 0.0;
    double start_angle = 0.0;
    double end_angle = 0.0;
};
struct DxfTraceData : DxfEntityData {  // TRACE and SOLID
    std::array<DxfPoint, 4> corners;
};
struct Dxf3dfaceData : DxfEntityData {  // 3DFACE
    std::array<DxfPoint, 4> corners;
    std::int16_t invisible_edges = 0;
};
struct DxfTextData : DxfEntityData {  // TEXT
    DxfPoint insertion;
    double height = 0.0;
    std::string value;
    double rotation = 0.0;
    double x_scale = 1.0;
    double oblique = 0.0;
    std::string style = "STANDARD";
    std::int16_t generation = 0;
    std::int16_t horizontal = 0;
    std::int16_t vertical = 0;
    DxfPoint alignment;
};
struct DxfShapeData : DxfEntityData {  // SHAPE
    DxfPoint insertion;
    double size = 0.0;
    std::string name;
    double rotation = 0.0;
    double x_scale = 1.0;
    double oblique = 0.0;
};
struct DxfAttribData : DxfEntityData {  // ATTRIB
    DxfPoint start;
    double height = 0.0;
    std::string value;
    std::string tag;
    std::int16_t flags = 0;
    std::int16_t field_length = 0;
    double rotation = 0.0;
    double x_scale = 1.0;
    double oblique = 0.0;
    std::string style;
    std::int16_t generation = 0;
    std::int16_t horizontal = 0;
    std::int16_t vertical = 0;
    DxfPoint alignment;
};
struct DxfAttdefData : DxfAttribData {  // ATTDEF: the ATTRIB fields and the prompt
    std::string prompt;
};
struct DxfInsertData : DxfEntityData {  // INSERT
    std::int16_t attributes_follow = 0;
    std::string block_name;
    DxfPoint insertion;
    double x_scale = 1.0, y_scale = 1.0, z_scale = 1.0;
    double rotation = 0.0;
    std::int16_t columns = 1;
    std::int16_t rows = 1;
    double column_spacing = 0.0;
    double row_spacing = 0.0;
    LlList* attributes = nullptr;  // ATTRIB entity records (item type 12), owned

    ~DxfInsertData() override;
};
struct DxfPolylineData : DxfEntityData {  // POLYLINE
    std::int16_t vertices_follow = 0;
    DxfPoint elevation;
    std::int16_t flags = 0;
    double start_width = 0.0;
    double end_width = 0.0;
    std::int16_t mesh_m = 0;
    std::int16_t mesh_n = 0;
    std::int16_t smooth_m = 0;
    std::int16_t smooth_n = 0;
    std::int16_t smooth_type = 0;
    LlList* vertices = nullptr;  // VERTEX entity records (item type 14), owned

    ~DxfPolylineData() override;
};
struct DxfVertexData : DxfEntityData {  // VERTEX
    DxfPoint location;
    double start_width = 0.0;
    double end_width = 0.0;
    double bulge = 0.0;
    std::int16_t flags = 0;
    double tangent = 0.0;
    std::array<std::int16_t, 4> indices{};  // 71 to 74
};
struct DxfDimensionData : DxfEntityData {  // DIMENSION
    std::string text;
    std::string block_name;
    std::string style_name;
    DxfPoint definition;         // 10
    DxfPoint text_middle;        // 11
    DxfPoint clone_insertion;    // 12
    std::array<DxfPoint, 3> definition_points;  // 13, 14, 15
    DxfPoint arc_point;          // 16
    double leader_length = 0.0;
    double rotation = 0.0;
    double horizontal_direction = 0.0;
    double oblique = 0.0;
    double text_rotation = 0.0;
    std::int16_t type = 0;
};
// VIEWPORT: the entity's groups and the viewport values of its extended data.
struct DxfViewportData : DxfEntityData {
    DxfPoint centre;
    double width = 0.0;
    double height = 0.0;
    std::int16_t status = 0;
    std::int16_t identifier = 0;
    std::string application;  // first four characters of 1001
    std::string brace;        // first five characters of the latest 1002
    std::int16_t version = 0;  // first 1070
    DxfPoint target;           // first 1010/1020/1030
    DxfPoint direction;        // second 1010/1020/1030
    // 1040 values 1 to 7
    double twist = 0.0, view_height = 0.0, view_centre_x = 0.0, view_centre_y = 0.0, lens_length = 0.0,
           front_clip = 0.0, back_clip = 0.0;
    // 1070 values 2 to 9
    std::int16_t view_mode = 0, circle_zoom = 0, fast_zoom = 0, ucs_icon = 0, snap_on = 0, grid_on = 0,
                 snap_style = 0, snap_isopair = 0;
    // 1040 values 8 to 14
    double snap_angle = 0.0, snap_base_x = 0.0, snap_base_y = 0.0, snap_spacing_x = 0.0, snap_spacing_y = 0.0,
           grid_spacing_x = 0.0, grid_spacing_y = 0.0;
    std::int16_t hidden_in_plot = 0;  // 1070 value 10
    LlList* frozen_layers = nullptr;   // names (std::string, item type 101), owned

    ~DxfViewportData() override;
};

// DXF block record of the BLOCKS section.
struct DxfBlock {
    std::string group1;  // 1
    std::string name;    // 2
    std::string name2;   // 3
    std::string layer;   // 8
    std::int16_t flags = 0;
    DxfPoint base;
    LlList* entities = nullptr;  // entity records (item type = kind), owned; none before the first
    std::vector<DxfNameCount> passed_over;  // its entities of kinds not read

    DxfBlock() = default;
    DxfBlock(const DxfBlock&) = delete;
    DxfBlock& operator=(const DxfBlock&) = delete;
    ~DxfBlock();
};

// --- The data area --------------------------------------------------------------------
// Table records: the default layer, linetypes and viewport (nothing reads the
// TABLES section).
struct DxfTableRecord {
    std::string name;
    explicit DxfTableRecord(std::string_view default_name) : name(default_name) {}
    virtual ~DxfTableRecord() = default;
};
struct DxfLayerTable : DxfTableRecord {
    DxfLayerTable() : DxfTableRecord("0") {}
    std::int16_t flags = 0;
    std::int16_t colour = 7;
    std::string linetype = "CONTINUOUS";
};
struct DxfLtypeTable : DxfTableRecord {
    DxfLtypeTable() : DxfTableRecord("CONTINUOUS") {}
    std::int16_t flags = 64;
    std::string description = "Solid Line";
    std::int16_t alignment = 65;  // the letter A
    std::int16_t element_count = 0;
    double total_length = 0.0;
    LlList* elements = nullptr;  // reals (item type 81): dash > 0, gap < 0, dot 0; owned

    ~DxfLtypeTable() override;
};
struct DxfVportTable : DxfTableRecord {
    DxfVportTable() : DxfTableRecord("*ACTIVE") {}
    bool active = false;
};

// The drawing's header variables (nothing reads the HEADER section).
struct DxfHeader {
    std::string version = "AC1009";
    DxfPoint insertion_base;
    DxfPoint extents_minimum;
    DxfPoint extents_maximum;
};

struct DxfDataArea;
inline constexpr int dxf_ltype_slots = 64;
struct DxfContext {
    DxfDataArea* area = nullptr;
    std::array<DxfLtypeTable*, dxf_ltype_slots> ltype_slots{};  // records of the LTYPE list
    std::int16_t ltype_slots_used = 0;
    DxfVportTable* viewport = nullptr;  // the current viewport
    DxfLayerTable* layer = nullptr;     // the current layer
    std::array<LlList*, 260> shape_lists{};  // shape tables: empty in this system
    std::array<std::string, 260> shape_names;
};

// Everything read from one DXF file, owned by the area.
struct DxfDataArea {
    std::unique_ptr<DxfHeader> header;
    LlList* appids = nullptr;      // item type 11
    LlList* dimstyles = nullptr;   // 12
    LlList* styles = nullptr;      // 6
    LlList* ltypes = nullptr;      // 4
    LlList* layers = nullptr;      // 5
    LlList* views = nullptr;       // 7
    LlList* ucss = nullptr;        // 8
    LlList* vports = nullptr;      // 3
    LlList* blocks = nullptr;      // DxfBlock, 9
    LlList* entities = nullptr;    // DxfEntity, the entity kind
    std::vector<DxfNameCount> passed_over;  // the ENTITIES section's entities of kinds not read
    std::unique_ptr<DxfContext> context;
    std::vector<DxfReport> reports;  // the file's reading problems, for the import log
};

// --- Files --------------------------------------------------------------------------
// The library's start hook: nothing to do.
void tg_dxf_start();
// Opens PATH with TYPE 0 "rt", 1 "wt", 2 "at", 3 "r+t", 4 "w+t", 5 "a+t";
// another type opens nothing. A file that cannot be opened is reported as
// "NOFILE" (1, "tg_dxf_open"); none is returned.
TgStream* tg_dxf_open(std::string_view path, int type);
// Opens PATH with MODE ("rt", "wt", "at", "r+t", "w+t", "a+t", with or
// without the t); none when it cannot be opened.
TgStream* tg_file_open(std::string_view path, std::string_view mode);
// Closes and releases STREAM; 0, or the unit layer's status of the close.
int tg_file_close(TgStream* stream);
// Flushes STREAM and positions it; a unit moves by records, so only the
// start (OFFSET 0, ORIGIN 0) can be reached: 0 done, -1 refused.
int tg_file_seek(TgStream& stream, long offset, int origin);
// Opens the message file NAME in the TGLINK folder for reading; none when it cannot be.
TgStream* tg_open_msg_file(std::string_view name);

// --- Group pairs and sections -----------------------------------------------------
// Reads the next group pair: 0, or 1 when the reading has ended (end of file,
// or a fault: a code line that is no group code, "BADGROUP", or a line
// longer than 255 characters, "LONGLINE", each with its line number).
int tg_dxfi_read_group(TgStream& file, std::int16_t& code, std::string& value);
// Sets FILE back to its start for a new reading: 0, else the unit layer's status.
int tg_dxfi_rewind(TgStream& file);
// Finds the section: 0 found (the pair after it is next), 1 no file or the
// rewind failed, 2 not found. KEEP_POSITION non-zero searches on from where
// the file stands instead of from its start. A file that ends before the
// section is found and without its EOF is at fault ("NOEND").
int tg_dxfi_find_entities(TgStream* file, int keep_position);
int tg_dxfi_find_blocks(TgStream* file, int keep_position);
int tg_dxfi_find_tables(TgStream* file, int keep_position);
int tg_dxfi_find_header(TgStream* file, int keep_position);
// Appends the blocks of the BLOCKS section to the area's block list: 0 when
// at least one block was read and ENDSEC reached; 1 no file, no block, or the
// reading ended first (the unfinished block is not kept; a fault when the
// file ended, or ENDBLK or ENDSEC was due); 2 no BLOCKS section.
int tg_dxfi_read_blocks_section(TgStream* file, DxfDataArea& area);
// Appends the entities of the ENTITIES section to the area's entity list and
// reads on to the file's EOF: 0 when ENDSEC and EOF were reached; 1 no file,
// or the reading ended first (the unfinished entity is not kept, "UNKENTITY";
// a fault when the file ended, or ENDSEC or EOF was due); 2 no ENTITIES
// section ("NOENTITIES").
int tg_dxfi_read_entities_section(TgStream* file, DxfDataArea& area);
// Reads one block whose group-0 BLOCK pair is current and appends it to
// BLOCKS (item type 9): 0 at its ENDBLK (left current), or 1 when the reading
// ended inside it, or another block or section began (not kept).
int tg_dxfi_read_block(TgStream& file, LlList& blocks, std::int16_t& code, std::string& value);

// --- Entities ---------------------------------------------------------------------
// Reads the entity whose name the current pair (CODE, VALUE) holds into ENTITY:
// its kind when read; 0 when the pair names no entity of the seventeen (its
// pairs up to the next group 0 are passed over); -1 no file; -2 CODE negative
// and no first pair; -3 the reading ended inside the entity, or the group-0
// value is empty or a number (a fault). CODE -1 reads the first pair. Leaves
// the next group-0 pair current.
int tg_dxfi_read_entity(TgStream* file, DxfEntity* entity, std::int16_t& code, std::string& value);
// The readers of the seventeen kinds, called with the entity's group-0 pair
// current: 0 read to the next group 0; -1 no entity record; -2 the reading
// ended first (nothing attached); -3 the data record could not be made.
int tg_dxfi_read_pnt_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_line(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_circle_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_arc(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_trace_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_solid_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_text(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_shape_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_attdef_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_attrib_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_polyline_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_vertex_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_3dline(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_3dface(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_dim_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_insert_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
int tg_dxfi_read_viewport_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value);
// The VERTEX run of a POLYLINE whose first group-0 VERTEX pair is current,
// into its vertex list: 0 at the SEQEND that ends it (left current), -2 when
// the reading ended first or another group 0 came where SEQEND was due.
int tg_dxfi_read_vertices(TgStream& file, DxfPolylineData& polyline, std::int16_t& code, std::string& value);
// The ATTRIB run of an INSERT, likewise, into its attribute list.
int tg_dxfi_read_insert_attribs(TgStream& file, DxfInsertData& insert, std::int16_t& code, std::string& value);
// Appends the value of the current 1003 group and of each directly following
// 1003 group to the frozen layer list; the first other pair is left current.
// 0, or -2 when the reading ended.
int tg_dxfi_read_frozen_layers(TgStream& file, DxfViewportData& viewport, std::int16_t& code, std::string& value);
// Stores CODE's VALUE when it is one of the groups every entity has (5, 6, 8,
// 38, 39, 62, 67 ignored, 210, 220, 230); false for any other group.
bool tg_dxfi_read_common_group(TgStream& file, DxfEntity& entity, std::int16_t code, std::string_view value);

// --- Entity records ---------------------------------------------------------------
// Each returns a new record with its initial values, or none after the memory
// error with its own name.
DxfEntity* tg_create_entity();
DxfBlock* tg_create_block_ent();
DxfPointData* tg_create_pnt_ent();
DxfLineData* tg_create_line();
DxfCircleData* tg_create_circle_ent();
DxfArcData* tg_create_arc();
DxfTraceData* tg_create_trace_ent();
DxfTraceData* tg_create_solid_ent();
DxfTextData* tg_create_text();
DxfShapeData* tg_create_shape_ent();
DxfAttdefData* tg_create_attdef_ent();
DxfAttribData* tg_create_attrib_ent();
DxfPolylineData* tg_create_polyline_ent();
DxfVertexData* tg_create_vertex_ent();
DxfLineData* tg_create_3dline();
Dxf3dfaceData* tg_create_3dface();
DxfDimensionData* tg_create_dim_ent();
DxfInsertData* tg_create_insert_ent();
DxfViewportData* tg_create_viewport_ent();
// The entity's data record (the kind's default record when the entity
// keeps none for being at the defaults); none when the entity or its data is absent.
const DxfEntityData* tg_entity_data(const DxfEntity* entity);
// Releases the entity's data record (with the vertices, attributes or names it owns).
void tg_release_entity_data(DxfEntity& entity);
// Releases an entity record with everything it owns.
void tg_release_entity(DxfEntity* entity);
// Releases every entity record of LIST, then the list.
void tg_release_entity_list(LlList* list);
// Releases every block record of LIST with its entities, then the list.
void tg_release_block_list(LlList* list);

// --- Data area ----------------------------------------------------------------------
// A new data area: empty lists, the layer "0", the viewport "*ACTIVE" and the
// fifteen default linetypes in slots 0 to 14; none after the memory error.
DxfDataArea* tg_create_data_area();
// Releases the data area and everything it holds; 0.
int tg_release_data_area(DxfDataArea* area);
// Linetype slots. MODE 0: RECORD takes the next free slot and joins the LTYPE
// list; the new number in use. MODE 1: the slot's record is released and
// RECORD takes its place; SLOT. MODE 2: the slot's record is released and the
// slot emptied; SLOT. Other modes: 0. -1 when the slot is out of range or all
// are in use (RECORD stays the caller's).
int tg_set_ltype_slot(DxfDataArea& area, int mode, int slot, DxfLtypeTable* record);
// Makes an LTYPE record of NAME, DESCRIPTION and the pattern ELEMENTS (total
// length the sum of their absolute values) and gives it the next free slot;
// the number in use, or -1.
int tg_add_ltype(DxfDataArea& area, std::string_view name, std::string_view description,
                 std::span<const double> elements, int count);

}  // namespace vantel
