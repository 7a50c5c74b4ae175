#include "dxf/import/dxf_converters.h"

#include <cmath>

#include "dxf/import/dxf_builders.h"
#include "dxf/import/dxf_journal.h"
#include "dxf/import/read_command.h"

namespace vantel {

bool dxf_take_point(const DxfPoint& p, int& point, int& result, int& failure) {
    const auto x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
    result = dxf_make_point(x, y, z, point);
    if (result == dxf_existing) return true;
    if (result != 0) {
        failure = result;
        return false;
    }
    if (DXFOPT().journalling) {
        if (const int written = dxf_journal_point(x, y, z, point); written != 0) {
            failure = written;
            return false;
        }
    }
    return true;
}

bool dxf_object_system(const DxfEntity& entity, DxfOcs& ocs) {
    const DxfPoint& e = entity.extrusion;
    if (std::fabs(e.x) <= 1e-7 && std::fabs(e.y) <= 1e-7 && e.z > 0.0) return false;
    tg_ocs_matrices({0.0, 0.0, 0.0}, {e.x, e.y, e.z}, ocs);
    return true;
}

int dxf_not_supported(DxfEntity& /*entity*/) { return 3; }

int dxf_convert_point(DxfEntity& entity) {
    const auto* data = dynamic_cast<const DxfPointData*>(tg_entity_data(&entity));
    if (data == nullptr) return 0;
    const auto x = static_cast<float>(data->location.x), y = static_cast<float>(data->location.y),
               z = static_cast<float>(data->location.z);
    int point = 0;
    const int result = dxf_make_point(x, y, z, point);
    // A POINT on an existing point answers 99, which counts as a warning.
    if (result != 0 || !DXFOPT().journalling) return result;
    return dxf_journal_point(x, y, z, point);
}

int dxf_convert_line(DxfEntity& entity) {
    const auto* data = dynamic_cast<const DxfLineData*>(tg_entity_data(&entity));
    if (data == nullptr) return 0;
    int start = 0, end = 0, first = 0, result = 0, failure = 0;
    if (!dxf_take_point(data->start, start, first, failure)) return failure;
    if (!dxf_take_point(data->end, end, result, failure)) return failure;
    // Both ends one point: that point is all the entity makes, and it counts
    // as the start point's making does (done when it was new).
    if (start == end) return first;
    int line = 0;
    result = dxf_make_line(start, end, line);
    if (result != 0 || !DXFOPT().journalling) return result;
    return dxf_journal_line(start, end, line);
}

int dxf_convert_arc(DxfEntity& entity) {
    DxfOcs ocs;
    const bool world = !dxf_object_system(entity, ocs);
    const auto* data = dynamic_cast<const DxfArcData*>(tg_entity_data(&entity));
    if (data == nullptr || data->radius <= 0.0) return 0;
    constexpr double degree = 0.017453292519943295;
    DxfPoint centre = data->centre, start, end;
    dxf_arc_point(centre, data->radius, data->start_angle * degree, start);
    dxf_arc_point(centre, data->radius, data->end_angle * degree, end);
    if (!world) {
        const DxfPoint c = centre, s = start, t = end;
        dxf_ocs_to_world(ocs, c, centre);
        dxf_ocs_to_world(ocs, s, start);
        dxf_ocs_to_world(ocs, t, end);
    }
    int ic = 0, is = 0, ie = 0, result = 0, failure = 0;
    if (!dxf_take_point(centre, ic, result, failure)) return failure;
    if (!dxf_take_point(start, is, result, failure)) return failure;
    if (!dxf_take_point(end, ie, result, failure)) return failure;
    if (ic == is || ic == ie || is == ie) return result;
    int line = 0;
    result = dxf_make_arc(ic, is, ie, line);
    if (result != 0 || !DXFOPT().journalling) return result;
    return dxf_journal_arc(ic, is, ie, line);
}

void dxf_arc_point(const DxfPoint& centre, double radius, double angle, DxfPoint& point) {
    constexpr double two_pi = 6.283185307179586;
    // Subtracting whole turns one at a time would take forever on a huge
    // angle; fmod removes the same whole turns at once.
    const double limit = two_pi + (two_pi + 1.0) * 1e-7;
    if (angle > limit) {
        angle = std::fmod(angle, two_pi);
        if (angle + two_pi <= limit) angle += two_pi;
    }
    point.x = centre.x + radius * std::cos(angle);
    point.y = centre.y + radius * std::sin(angle);
    point.z = centre.z;
    if (std::fabs(point.x) <= 1e-7) point.x = 0.0;
    if (std::fabs(point.y) <= 1e-7) point.y = 0.0;
}

void dxf_ocs_to_world(const DxfOcs& ocs, const DxfPoint& point, DxfPoint& world) {
    const DxfMatrix& m = ocs.m1;
    const double x = point.x, y = point.y, z = point.z;
    world.x = m[0] * x + m[1] * y + m[2] * z + m[3];
    world.y = m[4] * x + m[5] * y + m[6] * z + m[7];
    world.z = m[8] * x + m[9] * y + m[10] * z + m[11];
}

}  // namespace vantel
