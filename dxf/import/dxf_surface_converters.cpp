/*
 * Turns a face's corners, or a closed list of existing points, into a surface with an optional
 * thickness. Corners are range-checked, taken as points, stripped of repeats and closed into a
 * loop; the loop step builds the surface and hands its result to the thickness step. Only a result
 * of 0 is journalled, and the surface is journalled before its thickness, whose command names it.
 */
#include "dxf/import/dxf_surface_converters.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dxf/import/dxf_builders.h"
#include "dxf/import/dxf_converters.h"
#include "dxf/import/dxf_import.h"
#include "dxf/import/dxf_journal.h"
#include "dxf/import/read_command.h"

namespace vantel {

namespace {

// The number of distinct points of the loop, its closing entry not counted.
std::size_t distinct_points(std::span<const int> loop) {
    // The loop must not be empty, since its last entry is cut off here. Sorting brings equal
    // points together for unique: 5, 7, 5, 9, 5 becomes 5, 5, 7, 9 and counts 3.
    std::vector<int> points(loop.begin(), loop.end() - 1);
    std::sort(points.begin(), points.end());
    return static_cast<std::size_t>(std::unique(points.begin(), points.end()) - points.begin());
}

}  // namespace

int dxf_convert_3dface(DxfEntity& entity) {
    const auto* data = dynamic_cast<const Dxf3dfaceData*>(tg_entity_data(&entity));
    if (data == nullptr) return 0;
    for (const DxfPoint& corner : data->corners)
        if (!dxf_in_model_range(corner)) return dxf_refuse(entity, dxf_beyond_range);
    if (!dxf_thickness_in_range(entity)) return dxf_refuse(entity, dxf_beyond_range);
    // Room for four corners and the closing entry.
    std::array<int, 5> loop{};
    int taken = 0, result = 0, failure = 0;
    for (const DxfPoint& corner : data->corners) {
        int point = 0;
        if (!dxf_take_point(corner, point, result, failure)) return failure;
        const auto end = loop.begin() + taken;
        // Only the filled part is searched. Corners on points 4, 6, 8, 8 leave taken at 3, and the
        // closed loop is 4, 6, 8, 4.
        if (std::find(loop.begin(), end, point) == end) loop[static_cast<std::size_t>(taken++)] = point;
    }
    if (taken < 3) {
        dxf_skip("FEWER THAN 3 DISTINCT CORNERS, NO SURFACE");
        return dxf_too_few_corners;
    }
    loop[static_cast<std::size_t>(taken++)] = loop[0];
    return dxf_loop_surface(entity, loop, taken);
}

int dxf_loop_surface(const DxfEntity& entity, std::span<const int> points, int count) {
    // The count tests come first because first() and distinct_points need a valid, non-empty
    // range.
    if (count < 2 || static_cast<std::size_t>(count) > points.size() ||
        distinct_points(points.first(static_cast<std::size_t>(count))) < 3) {
        dxf_skip("FEWER THAN 3 DISTINCT CORNERS, NO SURFACE");
        return dxf_too_few_corners;
    }
    const std::span<const int> loop = points.first(static_cast<std::size_t>(count));
    int surface = 0;
    const int result = dxf_make_surface(loop, count, surface);
    if (result == dxf_loop_too_long) {
        return dxf_refuse(entity, "A CLOSED LOOP OF " + std::to_string(count - 1) + " EDGES, A SURFACE TAKES AT MOST " +
                                      std::to_string(dxf_loop_max_edges) + "; ITS POINTS " +
                                      (dxf_polyline_mode() == 1 ? "AND LINES " : "") + "MADE STAY");
    }
    // A surface that already exists goes on to receive the thickness.
    if (result != 0 && result != dxf_existing) return result;
    if (result == 0 && DXFOPT().journalling) {
        if (const int written = dxf_journal_surface(loop, count, surface); written != 0) return written;
    }
    return dxf_surface_thickness(entity, surface, result);
}

int dxf_surface_thickness(const DxfEntity& entity, int surface, int result) {
    // The negated test also turns away a thickness that is NaN.
    if (!DXFOPT().include_thickness || !(entity.common().thickness > 0.0)) return result;
    const auto thickness = static_cast<float>(entity.common().thickness);
    result = dxf_set_thickness(surface, thickness);
    if (result == 0 && DXFOPT().journalling) result = dxf_journal_thickness(surface, thickness);
    return result;
}

}  // namespace vantel
