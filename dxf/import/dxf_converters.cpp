#include "dxf/import/dxf_converters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "dxf/import/dxf_builders.h"
#include "dxf/import/dxf_import.h"
#include "dxf/import/dxf_journal.h"
#include "dxf/import/read_command.h"
#include "frame/settings.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"

namespace vantel {

namespace {

// V as the shortest text that reads back as its single-precision value, in
// capitals (0.12, 1E-12).
std::string real_text(double v) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), static_cast<float>(v));
    if (error != std::errc()) return "?";
    std::string out(text.data(), end);
    for (char& c : out) c = c == 'e' ? 'E' : c;
    return out;
}

}  // namespace

bool dxf_in_model_range(double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }

bool dxf_in_model_range(const DxfPoint& p) {
    if (!dxf_in_model_range(p.x) || !dxf_in_model_range(p.y) || !dxf_in_model_range(p.z)) return false;
    const std::array<float, 3> xyz{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    return within_coordinate_limit(xyz);
}

bool dxf_thickness_in_range(const DxfEntity& entity) {
    return !DXFOPT().include_thickness || dxf_in_model_range(entity.common().thickness);
}

bool dxf_take_point(const DxfPoint& p, int& point, int& result, int& failure) {
    // The converters refuse their entity before this; a point beyond the
    // model's range must never be made or journalled all the same.
    if (!dxf_in_model_range(p)) {
        failure = dxf_refused;
        return false;
    }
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
    const DxfPoint& e = entity.common().extrusion;
    if (std::fabs(e.x) <= 1e-7 && std::fabs(e.y) <= 1e-7 && e.z > 0.0) return false;
    tg_ocs_matrices({0.0, 0.0, 0.0}, {e.x, e.y, e.z}, ocs);
    return true;
}

int dxf_not_supported(DxfEntity& /*entity*/) { return 3; }

int dxf_convert_point(DxfEntity& entity) {
    const auto* data = dynamic_cast<const DxfPointData*>(tg_entity_data(&entity));
    if (data == nullptr) return 0;
    if (!dxf_in_model_range(data->location)) return dxf_refuse(entity, dxf_beyond_range);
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
    if (!dxf_in_model_range(data->start) || !dxf_in_model_range(data->end))
        return dxf_refuse(entity, dxf_beyond_range);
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
    if (data == nullptr) return 0;
    if (data->radius <= 0.0) {
        dxf_skip("RADIUS 0 OR LESS");
        return 0;
    }
    constexpr double degree = 0.017453292519943295;
    // The sweep, counter-clockwise from the start angle to the end angle:
    // more than 0 and at most one turn (equal angles are a whole circle).
    double sweep = std::fmod(data->end_angle - data->start_angle, 360.0);
    if (!(sweep > 0.0)) sweep += 360.0;
    // The fewest equal parts the model's arc takes: each below 180 degrees,
    // its chord farther from the centre than the shape tolerance, with room
    // for the rounding of the points to single precision. Four parts are each
    // below 90 degrees; an arc too small even for them meets the model's
    // refusal.
    const double rounding = 8.0 * std::numeric_limits<float>::epsilon() *
                            (std::max({std::fabs(data->centre.x), std::fabs(data->centre.y),
                                       std::fabs(data->centre.z)}) + data->radius);
    const auto fits = [&](int parts) {
        return sweep / parts < 180.0 && data->radius * std::cos(sweep / parts / 2.0 * degree) > TOLSHP() + rounding;
    };
    int parts = 1;
    while (parts < 4 && !fits(parts)) ++parts;
    if (!fits(parts)) {
        return dxf_refuse(entity, "AN ARC OF RADIUS " + real_text(data->radius) + " IS TOO SMALL FOR THE SHAPE TOLERANCE " +
                                      real_text(TOLSHP()));
    }
    // Centre, start point, split points and end point, in world coordinates.
    std::array<DxfPoint, 6> at{};
    const auto n = static_cast<std::size_t>(parts);
    at[0] = data->centre;
    dxf_arc_point(data->centre, data->radius, data->start_angle * degree, at[1]);
    for (std::size_t k = 1; k < n; ++k)
        dxf_arc_point(data->centre, data->radius, (data->start_angle + sweep * static_cast<double>(k) / parts) * degree,
                      at[k + 1]);
    dxf_arc_point(data->centre, data->radius, data->end_angle * degree, at[n + 1]);
    if (!world) {
        for (std::size_t k = 0; k < n + 2; ++k) {
            const DxfPoint p = at[k];
            dxf_ocs_to_world(ocs, p, at[k]);
        }
    }
    for (std::size_t k = 0; k < n + 2; ++k)
        if (!dxf_in_model_range(at[k])) return dxf_refuse(entity, dxf_beyond_range);
    // The model takes points within the coordinate tolerance of each other as
    // one: an arc whose own points would merge so turns into a point or into
    // another arc than the one drawn, and is refused before anything is made.
    const float tolerance = GETR(201);
    const auto merge = [&](const DxfPoint& a, const DxfPoint& b) {
        const std::array<float, 3> d{static_cast<float>(a.x) - static_cast<float>(b.x),
                                     static_cast<float>(a.y) - static_cast<float>(b.y),
                                     static_cast<float>(a.z) - static_cast<float>(b.z)};
        return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) <= tolerance;
    };
    for (std::size_t k = 1; k <= n; ++k) {
        if (!merge(at[0], at[k]) && !merge(at[k], at[k + 1]) && !merge(at[0], at[k + 1])) continue;
        // Without the rule that sets a coordinate within 1e-7 of zero to
        // zero, the arc's points may stand apart: then that rule merged them.
        std::array<DxfPoint, 2> raw{};
        const double angles[2] = {data->start_angle + sweep * static_cast<double>(k - 1) / parts,
                                  data->start_angle + sweep * static_cast<double>(k) / parts};
        for (std::size_t e = 0; e < 2; ++e) {
            const DxfPoint p{data->centre.x + data->radius * std::cos(angles[e] * degree),
                             data->centre.y + data->radius * std::sin(angles[e] * degree), data->centre.z};
            if (world) raw[e] = p;
            else dxf_ocs_to_world(ocs, p, raw[e]);
        }
        if (!merge(at[0], raw[0]) && !merge(raw[0], raw[1]) && !merge(at[0], raw[1])) {
            return dxf_refuse(entity, "SETTING ITS COORDINATES WITHIN 1E-7 OF ZERO TO ZERO MERGES ITS POINTS");
        }
        return dxf_refuse(entity, "AN ARC OF RADIUS " + real_text(data->radius) +
                                      " IS TOO SMALL FOR THE COORDINATE TOLERANCE " + real_text(tolerance) +
                                      ": ITS POINTS MERGE");
    }
    if (parts > 1) dxf_stats_note(dxf_note::arc_in_parts);

    std::array<int, 6> point{};
    int result = 0, failure = 0;
    for (std::size_t k = 0; k < n + 2; ++k)
        if (!dxf_take_point(at[k], point[k], result, failure)) return failure;
    const int centre = point[0];
    for (std::size_t k = 1; k <= n; ++k) {
        const int start = point[k], end = point[k + 1];
        // An arc needs three distinct points.
        if (centre == start || centre == end || start == end) continue;
        int line = 0;
        result = dxf_make_arc(centre, start, end, line);
        // An existing arc (99) is taken as it is; the last step's result stands.
        if (result == dxf_existing) continue;
        if (result == 0 && DXFOPT().journalling) result = dxf_journal_arc(centre, start, end, line);
        if (result != 0) return result;
    }
    return result;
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
