#include "dxf/import/dxf_insert.h"

#include <cmath>
#include <string>

#include "dxf/import/dxf_converters.h"
#include "dxf/import/dxf_import.h"

namespace vantel {

namespace {

using Matrix3 = std::array<double, 9>;  // row by row

constexpr double kDegree = 0.017453292519943295;
constexpr Matrix3 kIdentity{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

DxfPoint times(const Matrix3& m, const DxfPoint& p) {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
            m[6] * p.x + m[7] * p.y + m[8] * p.z};
}

Matrix3 times(const Matrix3& a, const Matrix3& b) {
    Matrix3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[3 * i + j] += a[3 * i + k] * b[3 * k + j];
    return c;
}

DxfPoint minus(const DxfPoint& a, const DxfPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
DxfPoint plus(const DxfPoint& a, const DxfPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double dot(const DxfPoint& a, const DxfPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
DxfPoint cross(const DxfPoint& a, const DxfPoint& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The object-to-world matrix of ENTITY's object coordinate system, as the
// converters apply it: the identity for the world system.
Matrix3 object_to_world(const DxfEntity& entity) {
    DxfOcs ocs;
    if (!dxf_object_system(entity, ocs)) return kIdentity;
    const DxfMatrix& m = ocs.m1;
    return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
}

// Cosine and sine of DEGREES, exact at the multiples of 90 degrees, so that a
// quarter turn moves a point onto whole coordinates.
void cos_sin(double degrees, double& c, double& s) {
    const double turn = std::fmod(degrees, 360.0);
    const double quarters = turn / 90.0;
    if (quarters == std::floor(quarters)) {
        static constexpr double kCos[] = {1.0, 0.0, -1.0, 0.0};
        static constexpr double kSin[] = {0.0, 1.0, 0.0, -1.0};
        const int q = (static_cast<int>(quarters) % 4 + 4) % 4;
        c = kCos[q];
        s = kSin[q];
        return;
    }
    c = std::cos(degrees * kDegree);
    s = std::sin(degrees * kDegree);
}

template <class Data>
std::unique_ptr<DxfEntity> copy_of(const DxfEntity& entity, std::unique_ptr<Data> data) {
    auto copy = std::make_unique<DxfEntity>();
    copy->kind = entity.kind;
    copy->line = entity.line;
    copy->copy_common(entity);
    copy->colour = entity.colour;
    copy->data = std::move(data);
    return copy;
}

// An ARC placed: the image of its circle must be a circle, which it is when
// the placement takes the two axes of the arc's plane to two perpendicular
// vectors of one length. The placed arc lies in the plane of those vectors,
// turning the same way as their order.
int placed_arc(const DxfEntity& entity, const DxfArcData& arc, const DxfPlacement& placement,
               std::unique_ptr<DxfEntity>& placed) {
    const Matrix3 o = object_to_world(entity);
    const DxfPoint ax{o[0], o[3], o[6]}, ay{o[1], o[4], o[7]};
    const DxfPoint u = times(placement.linear, ax), v = times(placement.linear, ay);
    const double lu = std::sqrt(dot(u, u)), lv = std::sqrt(dot(v, v));
    const double tolerance = 1e-9 * std::max(lu, lv);
    if (std::fabs(lu - lv) > tolerance || std::fabs(dot(u, v)) > tolerance * std::max(lu, lv)) return 3;
    auto data = std::make_unique<DxfArcData>(arc);
    DxfPoint centre;
    dxf_place_point(placement, times(o, arc.centre), centre);
    DxfArcData& out = *data;
    placed = copy_of(entity, std::move(data));
    if (lu == 0.0) {  // every point placed on one: an arc of radius 0, which makes nothing
        out.centre = centre;
        out.radius = 0.0;
        return 0;
    }
    const DxfPoint normal = cross(u, v);
    const double ln = std::sqrt(dot(normal, normal));
    placed->edit_common().extrusion = {normal.x / ln, normal.y / ln, normal.z / ln};
    const Matrix3 o2 = object_to_world(*placed);
    if (o2 == kIdentity) placed->edit_common().extrusion = {0.0, 0.0, 1.0};
    const DxfPoint ax2{o2[0], o2[3], o2[6]}, ay2{o2[1], o2[4], o2[7]}, az2{o2[2], o2[5], o2[8]};
    // The new object coordinates of the centre; the new axes are orthonormal,
    // so the transpose maps world into object coordinates.
    out.centre = {dot(centre, ax2), dot(centre, ay2), dot(centre, az2)};
    out.radius = arc.radius * lu;
    // The angle of the old x axis's image in the new plane shifts both angles.
    const double shift = std::atan2(dot(u, ay2), dot(u, ax2)) / kDegree;
    out.start_angle = arc.start_angle + shift;
    out.end_angle = arc.end_angle + shift;
    return 0;
}

// A POLYLINE placed vertex by vertex. The vertices of a 2D polyline are in
// its object coordinates; placed, they are world points, so the copy's
// extrusion is the world's z axis.
int placed_polyline(const DxfEntity& entity, const DxfPolylineData& polyline, const DxfPlacement& placement,
                    std::unique_ptr<DxfEntity>& placed) {
    constexpr int kWorldVertices = 8 | 16 | 64;  // 3D polyline, polygon mesh, polyface mesh
    const bool planar = (polyline.flags & kWorldVertices) == 0;
    const Matrix3 o = planar ? object_to_world(entity) : kIdentity;
    auto data = std::make_unique<DxfPolylineData>();
    data->vertices_follow = polyline.vertices_follow;
    data->elevation = polyline.elevation;
    data->flags = polyline.flags;
    data->start_width = polyline.start_width;
    data->end_width = polyline.end_width;
    data->mesh_m = polyline.mesh_m;
    data->mesh_n = polyline.mesh_n;
    data->smooth_m = polyline.smooth_m;
    data->smooth_n = polyline.smooth_n;
    data->smooth_type = polyline.smooth_type;
    if (polyline.vertices != nullptr) {
        data->vertices = ll_create_list();
        if (data->vertices == nullptr) return dxf_insert_no_memory;
        LlList& list = *polyline.vertices;
        const std::int32_t count = ll_item_count(list);
        for (std::int32_t n = 0; n < count; ++n) {
            ll_move(list, n == 0 ? 0 : 2);
            const auto* vertex = static_cast<const DxfEntity*>(ll_current_item(list));
            if (vertex == nullptr) continue;
            std::unique_ptr<DxfVertexData> vertex_data;
            if (const auto* v = dynamic_cast<const DxfVertexData*>(tg_entity_data(vertex))) {
                vertex_data = std::make_unique<DxfVertexData>(*v);
                dxf_place_point(placement, times(o, v->location), vertex_data->location);
            }
            auto copy = copy_of(*vertex, std::move(vertex_data));
            if (ll_add_list_item(*data->vertices, 1, copy.get(), ll_current_type(list)) != 1)
                return dxf_insert_no_memory;
            copy.release();  // the vertex list owns it now
        }
    }
    placed = copy_of(entity, std::move(data));
    if (planar) placed->edit_common().extrusion = {0.0, 0.0, 1.0};
    return 0;
}

// The log lines one INSERT has written already: each matter is logged once,
// however many copies meet it.
struct LogNotes {
    bool nested = false;
    bool distorted = false;
};

// Converts ENTITY (of KIND) of BLOCK with the table's call-back of its kind,
// placed by PLACEMENT unless that is the IDENTITY, and counts it. The result.

int convert_block_entity(const DxfCallbacks& table, DxfEntity& entity, int kind, DxfDataArea* area,
                         const DxfPlacement& placement, bool identity, const std::string& block, LogNotes& notes) {
    if (kind == dxf_kind::insert) {
        if (!notes.nested) dxf_log_line("This DXF interface has no support for nested insert.");
        notes.nested = true;
        dxf_stats_count(dxf_kind::insert, 0, dxf_class::done);
        dxf_skip("AN INSERT INSIDE A BLOCK IS NOT SUPPORTED");
        dxf_tally(kind, 0);
        return 0;
    }
    const int index = dxf_callback_index(kind);
    if (index < 0) {
        dxf_stats_count(kind, 0, dxf_class::done);
        dxf_tally(kind, 0);
        return 0;
    }
    std::unique_ptr<DxfEntity> placed;
    int result = identity ? 0 : dxf_placed_entity(entity, placement, placed);
    if (result == 3) {
        if (!notes.distorted)
            dxf_log_line("ARC of block " + block + " not converted: the INSERT's scale factors make it no circle.");
        notes.distorted = true;
        dxf_skip("THE INSERT'S UNEQUAL SCALES MAKE THE ARC NO CIRCLE");
    } else if (result == 0) {
        result = table.geometry[static_cast<std::size_t>(index)](placed ? *placed : entity, area);
    }
    int flag = 0;
    if (kind == dxf_kind::polyline) {
        if (const auto* polyline = dynamic_cast<const DxfPolylineData*>(tg_entity_data(&entity)))
            flag = polyline->flags;
    }
    // Within a block every positive result counts as a warning, 3 included.
    dxf_stats_count(kind, flag, result == 0 ? dxf_class::done : result > 0 ? dxf_class::warning : dxf_class::error);
    dxf_tally(kind, result);
    return result;
}

}  // namespace

// --- Placement -----------------------------------------------------------------------

DxfPlacement dxf_insert_placement(const DxfEntity& entity, const DxfInsertData& data, const DxfPoint& base,
                                  int column, int row) {
    double c = 1.0, s = 0.0;
    cos_sin(data.rotation, c, s);
    const Matrix3 rotation{c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0};
    const Matrix3 scale{data.x_scale, 0.0, 0.0, 0.0, data.y_scale, 0.0, 0.0, 0.0, data.z_scale};
    const Matrix3 o = object_to_world(entity);
    DxfPlacement placement;
    placement.linear = times(o, times(rotation, scale));
    const DxfPoint grid{column * data.column_spacing, row * data.row_spacing, 0.0};
    const DxfPoint at = plus(data.insertion, times(rotation, grid));
    placement.offset = minus(times(o, at), times(placement.linear, base));
    return placement;
}

void dxf_place_point(const DxfPlacement& placement, const DxfPoint& p, DxfPoint& out) {
    out = plus(times(placement.linear, p), placement.offset);
}

bool dxf_placement_is_identity(const DxfPlacement& placement) {
    const DxfPlacement identity;
    return placement.linear == identity.linear && placement.offset.x == 0.0 && placement.offset.y == 0.0 &&
           placement.offset.z == 0.0;
}

int dxf_placed_entity(const DxfEntity& entity, const DxfPlacement& placement, std::unique_ptr<DxfEntity>& placed) {
    placed.reset();
    const DxfEntityData* data = tg_entity_data(&entity);
    if (data == nullptr) return 0;
    switch (entity.kind) {
        case dxf_kind::point: {
            const auto* d = dynamic_cast<const DxfPointData*>(data);
            if (d == nullptr) return 0;
            auto copy = std::make_unique<DxfPointData>(*d);
            dxf_place_point(placement, copy->location, copy->location);
            placed = copy_of(entity, std::move(copy));
            return 0;
        }
        case dxf_kind::line:
        case dxf_kind::line3d: {
            const auto* d = dynamic_cast<const DxfLineData*>(data);
            if (d == nullptr) return 0;
            auto copy = std::make_unique<DxfLineData>(*d);
            dxf_place_point(placement, copy->start, copy->start);
            dxf_place_point(placement, copy->end, copy->end);
            placed = copy_of(entity, std::move(copy));
            return 0;
        }
        case dxf_kind::face3d: {
            const auto* d = dynamic_cast<const Dxf3dfaceData*>(data);
            if (d == nullptr) return 0;
            auto copy = std::make_unique<Dxf3dfaceData>(*d);
            for (DxfPoint& corner : copy->corners) dxf_place_point(placement, corner, corner);
            placed = copy_of(entity, std::move(copy));
            return 0;
        }
        case dxf_kind::arc: {
            const auto* d = dynamic_cast<const DxfArcData*>(data);
            return d != nullptr ? placed_arc(entity, *d, placement, placed) : 0;
        }
        case dxf_kind::polyline: {
            const auto* d = dynamic_cast<const DxfPolylineData*>(data);
            return d != nullptr ? placed_polyline(entity, *d, placement, placed) : 0;
        }
        default: return 0;
    }
}

// --- Converter -------------------------------------------------------------------------

int dxf_convert_insert(DxfEntity& entity, DxfDataArea* area) {
    const DxfCallbacks table = dxf_callbacks_get();
    if (table.status != 0) return table.status;
    if (area == nullptr) return -2;
    if (area->blocks == nullptr) return -3;
    const auto* data = dynamic_cast<const DxfInsertData*>(tg_entity_data(&entity));
    if (data == nullptr) return -2;
    if (data->block_name.empty()) return dxf_refuse(entity, "IT NAMES NO BLOCK (GROUP 2)");
    const std::string& name = data->block_name;
    // A count below 1 is taken as 1: the INSERT places its block once.
    const long columns = std::max<long>(data->columns, 1), rows = std::max<long>(data->rows, 1);
    if (columns * rows > dxf_insert_max_copies) {
        return dxf_refuse(entity, "TOO MANY COPIES OF BLOCK " + name + ", " + std::to_string(columns * rows) +
                                      " ASKED, AT MOST " + std::to_string(dxf_insert_max_copies));
    }
    // A failure inside the block makes the INSERT fail too, so that the import
    // does not report success; the failing entity is counted as well.
    int first_error = 0;
    bool found = false;
    LogNotes notes;
    LlList& blocks = *area->blocks;
    const std::int32_t block_count = ll_item_count(blocks);
    for (std::int32_t b = 0; b < block_count; ++b) {
        ll_move(blocks, b == 0 ? 0 : 2);
        const auto* block = static_cast<const DxfBlock*>(ll_current_item(blocks));
        if (block == nullptr || block->name != name) continue;
        found = true;
        // The block's entities of kinds not read are lost with every copy.
        dxf_tally_unknown(block->passed_over, columns * rows);
        if (block->entities == nullptr) continue;
        LlList& list = *block->entities;
        const std::int32_t count = ll_item_count(list);
        for (long row = 0; row < rows; ++row) {
            for (long column = 0; column < columns; ++column) {
                const DxfPlacement placement = dxf_insert_placement(entity, *data, block->base,
                                                                    static_cast<int>(column), static_cast<int>(row));
                const bool identity = dxf_placement_is_identity(placement);
                for (std::int32_t n = 0; n < count; ++n) {
                    ll_move(list, n == 0 ? 0 : 2);
                    auto* item = static_cast<DxfEntity*>(ll_current_item(list));
                    if (item == nullptr) continue;
                    const int result = convert_block_entity(table, *item, ll_current_type(list), area, placement,
                                                            identity, name, notes);
                    if (result < 0 && first_error == 0) first_error = result;
                }
            }
        }
    }
    if (!found) {
        dxf_log_line("INSERT of block " + name + ": no block of that name in the BLOCKS section.");
        dxf_skip("NO BLOCK OF ITS NAME IN THE DRAWING");
    }
    return first_error;
}

}  // namespace vantel
