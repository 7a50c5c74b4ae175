// The entity dispatcher and the readers of the seventeen entity kinds.
//
// A reader is called with its entity's group-0 pair current. It reads the
// pairs that follow into a new data record until the next group 0, attaches
// the record to the entity and leaves that group-0 pair current for its
// caller. When the reading ends first, nothing is attached.
#include <memory>
#include <string>

#include "dxf/reader/dxf_reader_internal.h"
#include "support/text.h"

namespace vantel {
namespace {

// Reads the next pair; false when the reading has ended.
bool next(TgStream& file, std::int16_t& code, std::string& value) {
    return tg_dxfi_read_group(file, code, value) == 0;
}

// Passes over the current pair and the following ones up to the next group 0;
// false when the reading ended first.
bool skip_to_group0(TgStream& file, std::int16_t& code, std::string& value) {
    do {
        if (!next(file, code, value)) return false;
    } while (code != 0);
    return true;
}

bool is_group0(std::int16_t code, std::string_view value, std::string_view name) {
    return code == 0 && dxf_is_name(value, name);
}

// --- The groups of each data record --------------------------------------------

void store(TgStream& f, DxfPointData& d, std::int16_t code, std::string_view v) {
    if (!dxf_store_coordinate(f, code, 10, v, d.location) && code == 50) dxf_store_real(f, code, v, d.angle);
}

void store(TgStream& f, DxfLineData& d, std::int16_t code, std::string_view v) {
    if (!dxf_store_coordinate(f, code, 10, v, d.start)) dxf_store_coordinate(f, code, 11, v, d.end);
}

void store(TgStream& f, DxfCircleData& d, std::int16_t code, std::string_view v) {
    if (!dxf_store_coordinate(f, code, 10, v, d.centre) && code == 40) dxf_store_real(f, code, v, d.radius);
}

void store(TgStream& f, DxfArcData& d, std::int16_t code, std::string_view v) {
    if (dxf_store_coordinate(f, code, 10, v, d.centre)) return;
    if (code == 40) dxf_store_real(f, code, v, d.radius);
    else if (code == 50) dxf_store_real(f, code, v, d.start_angle);
    else if (code == 51) dxf_store_real(f, code, v, d.end_angle);
}

void store_corners(TgStream& f, std::array<DxfPoint, 4>& corners, std::int16_t code, std::string_view v) {
    for (std::int16_t k = 0; k < 4; ++k) {
        if (dxf_store_coordinate(f, code, static_cast<std::int16_t>(10 + k), v, corners[k])) return;
    }
}

void store(TgStream& f, DxfTraceData& d, std::int16_t code, std::string_view v) { store_corners(f, d.corners, code, v); }

void store(TgStream& f, Dxf3dfaceData& d, std::int16_t code, std::string_view v) {
    if (code == 70) dxf_store_integer(f, code, v, d.invisible_edges);
    else store_corners(f, d.corners, code, v);
}

// Group 7 of TEXT, ATTRIB and ATTDEF: an empty value names the style "STANDARD".
void store_style(std::string_view v, std::string& style) {
    if (v.empty()) style = "STANDARD";
    else dxf_store_text(v, style);
}

// The groups TEXT, ATTRIB and ATTDEF name alike; false for another code.
template <class Data>
bool store_text_fields(TgStream& f, Data& d, std::int16_t code, std::string_view v) {
    switch (code) {
    case 40: dxf_store_real(f, code, v, d.height); break;
    case 1: dxf_store_text(v, d.value); break;
    case 50: dxf_store_real(f, code, v, d.rotation); break;
    case 41: dxf_store_real(f, code, v, d.x_scale); break;
    case 51: dxf_store_real(f, code, v, d.oblique); break;
    case 7: store_style(v, d.style); break;
    case 71: dxf_store_integer(f, code, v, d.generation); break;
    case 72: dxf_store_integer(f, code, v, d.horizontal); break;
    default: return dxf_store_coordinate(f, code, 11, v, d.alignment);
    }
    return true;
}

void store(TgStream& f, DxfTextData& d, std::int16_t code, std::string_view v) {
    if (dxf_store_coordinate(f, code, 10, v, d.insertion) || store_text_fields(f, d, code, v)) return;
    if (code == 73) dxf_store_integer(f, code, v, d.vertical);
}

void store(TgStream& f, DxfShapeData& d, std::int16_t code, std::string_view v) {
    if (dxf_store_coordinate(f, code, 10, v, d.insertion)) return;
    switch (code) {
    case 40: dxf_store_real(f, code, v, d.size); break;
    case 2: dxf_store_text(v, d.name); break;
    case 50: dxf_store_real(f, code, v, d.rotation); break;
    case 41: dxf_store_real(f, code, v, d.x_scale); break;
    case 51: dxf_store_real(f, code, v, d.oblique); break;
    default: break;
    }
}

void store(TgStream& f, DxfAttribData& d, std::int16_t code, std::string_view v) {
    if (dxf_store_coordinate(f, code, 10, v, d.start) || store_text_fields(f, d, code, v)) return;
    switch (code) {
    case 2: dxf_store_text(v, d.tag); break;
    case 70: dxf_store_integer(f, code, v, d.flags); break;
    case 73: dxf_store_integer(f, code, v, d.field_length); break;
    case 74: dxf_store_integer(f, code, v, d.vertical); break;
    default: break;
    }
}

void store(TgStream& f, DxfAttdefData& d, std::int16_t code, std::string_view v) {
    if (code == 3) dxf_store_text(v, d.prompt);
    else store(f, static_cast<DxfAttribData&>(d), code, v);
}

void store(TgStream& f, DxfInsertData& d, std::int16_t code, std::string_view v) {
    if (dxf_store_coordinate(f, code, 10, v, d.insertion)) return;
    switch (code) {
    case 66: dxf_store_integer(f, code, v, d.attributes_follow); break;
    case 2: dxf_store_text(v, d.block_name); break;
    case 41: dxf_store_real(f, code, v, d.x_scale); break;
    case 42: dxf_store_real(f, code, v, d.y_scale); break;
    case 43: dxf_store_real(f, code, v, d.z_scale); break;
    case 50: dxf_store_real(f, code, v, d.rotation); break;
    case 70: dxf_store_integer(f, code, v, d.columns); break;
    case 71: dxf_store_integer(f, code, v, d.rows); break;
    case 44: dxf_store_real(f, code, v, d.column_spacing); break;
    case 45: dxf_store_real(f, code, v, d.row_spacing); break;
    default: break;
    }
}

// POLYLINE groups; SEEN40 and SEEN41 note a default start and end width stored.
void store(TgStream& f, DxfPolylineData& d, std::int16_t code, std::string_view v, bool& seen40, bool& seen41) {
    if (dxf_store_coordinate(f, code, 10, v, d.elevation)) return;
    switch (code) {
    case 66: dxf_store_integer(f, code, v, d.vertices_follow); break;
    case 70: dxf_store_integer(f, code, v, d.flags); break;
    case 40: seen40 = dxf_store_real(f, code, v, d.start_width) || seen40; break;
    case 41: seen41 = dxf_store_real(f, code, v, d.end_width) || seen41; break;
    case 71: dxf_store_integer(f, code, v, d.mesh_m); break;
    case 72: dxf_store_integer(f, code, v, d.mesh_n); break;
    case 73: dxf_store_integer(f, code, v, d.smooth_m); break;
    case 74: dxf_store_integer(f, code, v, d.smooth_n); break;
    case 75: dxf_store_integer(f, code, v, d.smooth_type); break;
    default: break;
    }
}

// VERTEX groups other than the widths.
void store(TgStream& f, DxfVertexData& d, std::int16_t code, std::string_view v) {
    if (dxf_store_coordinate(f, code, 10, v, d.location)) return;
    switch (code) {
    case 40: dxf_store_real(f, code, v, d.start_width); break;
    case 41: dxf_store_real(f, code, v, d.end_width); break;
    case 42: dxf_store_real(f, code, v, d.bulge); break;
    case 70: dxf_store_integer(f, code, v, d.flags); break;
    case 50: dxf_store_real(f, code, v, d.tangent); break;
    case 71: case 72: case 73: case 74: dxf_store_integer(f, code, v, d.indices[code - 71]); break;
    default: break;
    }
}

void store(TgStream& f, DxfDimensionData& d, std::int16_t code, std::string_view v) {
    if (dxf_store_coordinate(f, code, 10, v, d.definition) || dxf_store_coordinate(f, code, 11, v, d.text_middle) ||
        dxf_store_coordinate(f, code, 12, v, d.clone_insertion) ||
        dxf_store_coordinate(f, code, 13, v, d.definition_points[0]) ||
        dxf_store_coordinate(f, code, 14, v, d.definition_points[1]) ||
        dxf_store_coordinate(f, code, 15, v, d.definition_points[2]) ||
        dxf_store_coordinate(f, code, 16, v, d.arc_point)) {
        return;
    }
    switch (code) {
    case 1: dxf_store_text(v, d.text); break;
    case 2: dxf_store_text(v, d.block_name); break;
    case 3: dxf_store_text(v, d.style_name); break;
    case 40: dxf_store_real(f, code, v, d.leader_length); break;
    case 50: dxf_store_real(f, code, v, d.rotation); break;
    case 51: dxf_store_real(f, code, v, d.horizontal_direction); break;
    case 52: dxf_store_real(f, code, v, d.oblique); break;
    case 53: dxf_store_real(f, code, v, d.text_rotation); break;
    case 70: dxf_store_integer(f, code, v, d.type); break;
    default: break;
    }
}

// The reading of a kind whose groups are its data record's and nothing else.
template <class Data>
int read_simple(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value, std::int16_t kind,
                Data* (*create)()) {
    if (entity == nullptr) return -1;
    if (!next(file, code, value)) return -2;
    entity->kind = kind;
    // The data record is made for the first of its groups; a VERTEX that
    // gives none keeps none and reads as the default vertex (tg_entity_data).
    std::unique_ptr<Data> data;
    while (code != 0) {
        if (!tg_dxfi_read_common_group(file, *entity, code, value)) {
            if (!data) data.reset(create());
            if (!data) return -3;
            store(file, *data, code, value);
        }
        if (!next(file, code, value)) return -2;
    }
    if (!data && kind != dxf_kind::vertex) {
        data.reset(create());
        if (!data) return -3;
    }
    entity->default_data = !data;
    entity->data = std::move(data);
    return 0;
}

// A new entity record of KIND with a new data record; none when either cannot be made.
template <class Data>
std::unique_ptr<DxfEntity> new_entity(std::int16_t kind, Data* (*create)(), Data*& data) {
    std::unique_ptr<DxfEntity> entity(tg_create_entity());
    if (!entity) return nullptr;
    std::unique_ptr<Data> made(create());
    if (!made) return nullptr;
    entity->kind = kind;
    data = made.get();
    entity->data = std::move(made);
    return entity;
}

// Appends ENTITY to LIST (made when absent) with its kind as item type; the
// list takes it. False when it could not be kept (it is released).
bool append(LlList*& list, std::unique_ptr<DxfEntity> entity) {
    if (list == nullptr) list = ll_create_list();
    if (list == nullptr || ll_add_list_item(*list, 1, entity.get(), entity->kind) == 0) return false;
    entity.release();
    return true;
}

// Reads the next pair of a vertex or attribute run; when the reading ends,
// the run's SEQEND was due.
bool next_in_run(TgStream& file, std::int16_t& code, std::string& value) {
    if (next(file, code, value)) return true;
    dxf_end_due(file, "SEQEND");
    return false;
}

// How a run of NAME items goes on at the group-0 VALUE after an item.
enum class Run { More, Ends, Fault };
Run run_after_item(TgStream& file, std::string_view value, std::string_view name) {
    if (dxf_is_name(value, name)) return Run::More;
    if (dxf_is_name(value, "SEQEND")) return Run::Ends;
    dxf_name_due(file, "SEQEND");
    return Run::Fault;
}

// Passes over the groups of the SEQEND that ends a run, up to the next group
// 0; the entity before it stays complete even when the reading ends here.
void skip_seqend(TgStream& file, std::int16_t& code, std::string& value) {
    if (is_group0(code, value, "SEQEND")) skip_to_group0(file, code, value);
}

// One VIEWPORT extended-data group; the counts number each code's occurrences.
struct ViewportCounts {
    int x = 0, y = 0, z = 0, reals = 0, integers = 0;
};

constexpr double DxfViewportData::* kViewportReals[] = {
    &DxfViewportData::twist,          &DxfViewportData::view_height,    &DxfViewportData::view_centre_x,
    &DxfViewportData::view_centre_y,  &DxfViewportData::lens_length,    &DxfViewportData::front_clip,
    &DxfViewportData::back_clip,      &DxfViewportData::snap_angle,     &DxfViewportData::snap_base_x,
    &DxfViewportData::snap_base_y,    &DxfViewportData::snap_spacing_x, &DxfViewportData::snap_spacing_y,
    &DxfViewportData::grid_spacing_x, &DxfViewportData::grid_spacing_y,
};
constexpr std::int16_t DxfViewportData::* kViewportIntegers[] = {
    &DxfViewportData::version,  &DxfViewportData::view_mode,    &DxfViewportData::circle_zoom,
    &DxfViewportData::fast_zoom, &DxfViewportData::ucs_icon,    &DxfViewportData::snap_on,
    &DxfViewportData::grid_on,  &DxfViewportData::snap_style,   &DxfViewportData::snap_isopair,
    &DxfViewportData::hidden_in_plot,
};

// The first value of a 1010/1020/1030 coordinate goes to the view target, the
// second to the view direction; later ones are dropped.
void store_view_coordinate(TgStream& f, std::int16_t code, std::string_view v, int& count, double& target,
                           double& direction) {
    if (count == 0) dxf_store_real(f, code, v, target);
    else if (count == 1) dxf_store_real(f, code, v, direction);
    ++count;
}

void store(TgStream& f, DxfViewportData& d, std::int16_t code, std::string_view v, ViewportCounts& n) {
    if (dxf_store_coordinate(f, code, 10, v, d.centre)) return;
    switch (code) {
    case 40: dxf_store_real(f, code, v, d.width); break;
    case 41: dxf_store_real(f, code, v, d.height); break;
    case 68: dxf_store_integer(f, code, v, d.status); break;
    case 69: dxf_store_integer(f, code, v, d.identifier); break;
    case 1001: dxf_store_text(v.substr(0, 4), d.application); break;
    case 1002: dxf_store_text(v.substr(0, 5), d.brace); break;
    case 1010: store_view_coordinate(f, code, v, n.x, d.target.x, d.direction.x); break;
    case 1020: store_view_coordinate(f, code, v, n.y, d.target.y, d.direction.y); break;
    case 1030: store_view_coordinate(f, code, v, n.z, d.target.z, d.direction.z); break;
    case 1040:
        if (n.reals < static_cast<int>(std::size(kViewportReals))) dxf_store_real(f, code, v, d.*kViewportReals[n.reals]);
        ++n.reals;
        break;
    case 1070:
        if (n.integers < static_cast<int>(std::size(kViewportIntegers))) {
            dxf_store_integer(f, code, v, d.*kViewportIntegers[n.integers]);
        }
        ++n.integers;
        break;
    default: break;
    }
}

}  // namespace

bool tg_dxfi_read_common_group(TgStream& file, DxfEntity& entity, std::int16_t code, std::string_view value) {
    switch (code) {
    case 5: dxf_store_text(value, entity.edit_common().handle); break;
    case 8: dxf_store_text(value, entity.edit_common().layer); break;
    case 6: dxf_store_text(value, entity.edit_common().linetype); break;
    case 38: dxf_store_real(file, code, value, entity.edit_common().elevation); break;
    case 39: dxf_store_real(file, code, value, entity.edit_common().thickness); break;
    case 62: dxf_store_integer(file, code, value, entity.colour); break;
    case 67: break;
    case 210: dxf_store_real(file, code, value, entity.edit_common().extrusion.x); break;
    case 220: dxf_store_real(file, code, value, entity.edit_common().extrusion.y); break;
    case 230: dxf_store_real(file, code, value, entity.edit_common().extrusion.z); break;
    default: return false;
    }
    return true;
}

int tg_dxfi_read_pnt_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::point, tg_create_pnt_ent);
}
int tg_dxfi_read_line(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::line, tg_create_line);
}
int tg_dxfi_read_circle_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::circle, tg_create_circle_ent);
}
int tg_dxfi_read_arc(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::arc, tg_create_arc);
}
int tg_dxfi_read_trace_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::trace, tg_create_trace_ent);
}
int tg_dxfi_read_solid_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::solid, tg_create_solid_ent);
}
int tg_dxfi_read_text(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::text, tg_create_text);
}
int tg_dxfi_read_shape_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::shape, tg_create_shape_ent);
}
int tg_dxfi_read_attdef_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::attdef, tg_create_attdef_ent);
}
int tg_dxfi_read_attrib_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::attrib, tg_create_attrib_ent);
}
int tg_dxfi_read_vertex_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::vertex, tg_create_vertex_ent);
}
int tg_dxfi_read_3dline(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::line3d, tg_create_3dline);
}
int tg_dxfi_read_3dface(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::face3d, tg_create_3dface);
}
int tg_dxfi_read_dim_ent(TgStream& f, DxfEntity* e, std::int16_t& c, std::string& v) {
    return read_simple(f, e, c, v, dxf_kind::dimension, tg_create_dim_ent);
}

int tg_dxfi_read_polyline_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value) {
    if (entity == nullptr) return -1;
    if (!next(file, code, value)) return -2;
    std::unique_ptr<DxfPolylineData> data(tg_create_polyline_ent());
    if (!data) return -3;
    entity->kind = dxf_kind::polyline;
    bool seen40 = false;
    bool seen41 = false;
    while (code != 0) {
        if (!tg_dxfi_read_common_group(file, *entity, code, value)) store(file, *data, code, value, seen40, seen41);
        if (!next(file, code, value)) return -2;
    }
    if (is_group0(code, value, "VERTEX")) {
        if (seen40 && !seen41) data->end_width = data->start_width;
        if (tg_dxfi_read_vertices(file, *data, code, value) != 0) return -2;
        skip_seqend(file, code, value);
    }
    entity->data = std::move(data);
    return 0;
}

int tg_dxfi_read_vertices(TgStream& file, DxfPolylineData& polyline, std::int16_t& code, std::string& value) {
    // The widths a vertex without 40 or 41 takes: those of the vertices before it.
    double running_start = polyline.start_width;
    double running_end = polyline.end_width;
    for (;;) {
        // CODE and VALUE are the group-0 VERTEX pair of the next vertex.
        const long line = file.line;
        if (!next_in_run(file, code, value)) return -2;
        std::unique_ptr<DxfEntity> vertex(tg_create_entity());
        if (!vertex) return -2;
        vertex->kind = dxf_kind::vertex;
        vertex->line = line;
        // The data record is made for the first of its groups, or for widths
        // taken from the vertices before: a vertex with neither keeps none and
        // reads as the default vertex (tg_entity_data).
        std::unique_ptr<DxfVertexData> made;
        const auto data = [&]() -> DxfVertexData* {
            if (!made) {
                made.reset(tg_create_vertex_ent());
                if (made) {
                    made->start_width = running_start;
                    made->end_width = running_end;
                }
            }
            return made.get();
        };
        if ((running_start != 0.0 || running_end != 0.0) && data() == nullptr) return -2;
        bool seen40 = false;
        bool seen41 = false;
        while (code != 0) {
            if (!tg_dxfi_read_common_group(file, *vertex, code, value)) {
                DxfVertexData* d = data();
                if (d == nullptr) return -2;
                if (code == 40 && dxf_store_real(file, code, value, d->start_width)) {
                    seen40 = true;
                    running_start = d->start_width;
                } else if (code == 41 && dxf_store_real(file, code, value, d->end_width)) {
                    seen41 = true;
                    running_end = d->end_width;
                } else if (code != 40 && code != 41) {
                    store(file, *d, code, value);
                }
            }
            if (!next_in_run(file, code, value)) return -2;
        }
        const Run run = run_after_item(file, value, "VERTEX");
        if (run == Run::Fault) return -2;
        const bool more = run == Run::More;
        if (more && made) {
            // A vertex with one width passes it on as the other one too.
            if (seen40 && !seen41) running_end = made->end_width = made->start_width;
            if (seen41 && !seen40) running_start = made->end_width;
        }
        vertex->default_data = !made;
        vertex->data = std::move(made);
        append(polyline.vertices, std::move(vertex));
        if (!more) return 0;
    }
}

int tg_dxfi_read_insert_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value) {
    if (entity == nullptr) return -1;
    if (!next(file, code, value)) return -2;
    std::unique_ptr<DxfInsertData> data(tg_create_insert_ent());
    if (!data) return -3;
    entity->kind = dxf_kind::insert;
    while (code != 0) {
        if (!tg_dxfi_read_common_group(file, *entity, code, value)) store(file, *data, code, value);
        if (!next(file, code, value)) return -2;
    }
    if (is_group0(code, value, "ATTRIB")) {
        if (tg_dxfi_read_insert_attribs(file, *data, code, value) != 0) return -2;
        skip_seqend(file, code, value);
    }
    entity->data = std::move(data);
    return 0;
}

int tg_dxfi_read_insert_attribs(TgStream& file, DxfInsertData& insert, std::int16_t& code, std::string& value) {
    for (;;) {
        // CODE and VALUE are the group-0 ATTRIB pair of the next attribute.
        const long line = file.line;
        if (!next_in_run(file, code, value)) return -2;
        DxfAttribData* data = nullptr;
        std::unique_ptr<DxfEntity> attribute = new_entity(dxf_kind::attrib, tg_create_attrib_ent, data);
        if (!attribute) return -2;
        attribute->line = line;
        while (code != 0) {
            if (!tg_dxfi_read_common_group(file, *attribute, code, value)) store(file, *data, code, value);
            if (!next_in_run(file, code, value)) return -2;
        }
        const Run run = run_after_item(file, value, "ATTRIB");
        if (run == Run::Fault) return -2;
        append(insert.attributes, std::move(attribute));
        if (run == Run::Ends) return 0;
    }
}

int tg_dxfi_read_viewport_ent(TgStream& file, DxfEntity* entity, std::int16_t& code, std::string& value) {
    if (entity == nullptr) return -1;
    if (!next(file, code, value)) return -2;
    std::unique_ptr<DxfViewportData> data(tg_create_viewport_ent());
    if (!data) return -3;
    entity->kind = dxf_kind::viewport;
    ViewportCounts counts;
    while (code != 0) {
        if (code == 1003) {
            // The run of frozen layer names leaves its first other pair current.
            if (tg_dxfi_read_frozen_layers(file, *data, code, value) != 0) return -2;
            continue;
        }
        if (!tg_dxfi_read_common_group(file, *entity, code, value)) store(file, *data, code, value, counts);
        if (!next(file, code, value)) return -2;
    }
    entity->data = std::move(data);
    return 0;
}

int tg_dxfi_read_frozen_layers(TgStream& file, DxfViewportData& viewport, std::int16_t& code, std::string& value) {
    while (code == 1003) {
        // An empty name names no layer and is not kept.
        if (!value.empty()) {
            if (viewport.frozen_layers == nullptr) viewport.frozen_layers = ll_create_list();
            auto name = std::make_unique<std::string>(value);
            if (viewport.frozen_layers != nullptr &&
                ll_add_list_item(*viewport.frozen_layers, 1, name.get(), dxf_item::frozen_layer) != 0) {
                name.release();
            }
        }
        if (!next(file, code, value)) return -2;
    }
    return 0;
}

int tg_dxfi_read_entity(TgStream* file, DxfEntity* entity, std::int16_t& code, std::string& value) {
    using Reader = int (*)(TgStream&, DxfEntity*, std::int16_t&, std::string&);
    struct Kind {
        std::string_view name;
        std::int16_t kind;
        Reader reader;
    };
    static constexpr Kind kinds[] = {
        {"LINE", dxf_kind::line, tg_dxfi_read_line},
        {"POINT", dxf_kind::point, tg_dxfi_read_pnt_ent},
        {"CIRCLE", dxf_kind::circle, tg_dxfi_read_circle_ent},
        {"ARC", dxf_kind::arc, tg_dxfi_read_arc},
        {"TRACE", dxf_kind::trace, tg_dxfi_read_trace_ent},
        {"SOLID", dxf_kind::solid, tg_dxfi_read_solid_ent},
        {"TEXT", dxf_kind::text, tg_dxfi_read_text},
        {"SHAPE", dxf_kind::shape, tg_dxfi_read_shape_ent},
        {"INSERT", dxf_kind::insert, tg_dxfi_read_insert_ent},
        {"ATTDEF", dxf_kind::attdef, tg_dxfi_read_attdef_ent},
        {"ATTRIB", dxf_kind::attrib, tg_dxfi_read_attrib_ent},
        {"POLYLINE", dxf_kind::polyline, tg_dxfi_read_polyline_ent},
        {"VERTEX", dxf_kind::vertex, tg_dxfi_read_vertex_ent},
        {"3DLINE", dxf_kind::line3d, tg_dxfi_read_3dline},
        {"3DFACE", dxf_kind::face3d, tg_dxfi_read_3dface},
        {"DIMENSION", dxf_kind::dimension, tg_dxfi_read_dim_ent},
        {"VIEWPORT", dxf_kind::viewport, tg_dxfi_read_viewport_ent},
    };
    if (file == nullptr) return -1;
    if (code < 0 && !next(*file, code, value)) return -2;
    if (code == 0) {
        // A name line that holds a number or nothing is a damaged group,
        // most likely a code line that lost its digits: read on as a name,
        // it would end the entity before it short of its groups.
        if (trimmed(value).empty() || dxf_is_number(value)) {
            dxf_fault(*file, "BADNAME", file->line,
                      trimmed(value).empty() ? std::string("ENTITY NAME EXPECTED FOR GROUP 0, FOUND NOTHING")
                                             : "ENTITY NAME EXPECTED FOR GROUP 0, FOUND " + std::string(trimmed(value)));
            return -3;
        }
        for (const Kind& k : kinds) {
            if (!value.starts_with(k.name)) continue;
            if (entity != nullptr) entity->line = file->line;
            return k.reader(*file, entity, code, value) == 0 ? k.kind : -3;
        }
    }
    // No entity of the seventeen: its pairs are passed over.
    return skip_to_group0(*file, code, value) ? 0 : -3;
}

}  // namespace vantel
