#include "dxf/import/dxf_polyline_converters.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "dxf/import/dxf_builders.h"
#include "dxf/import/dxf_converters.h"
#include "dxf/import/dxf_import.h"
#include "dxf/import/dxf_journal.h"
#include "dxf/import/dxf_surface_converters.h"
#include "dxf/import/read_command.h"

namespace vantel {

namespace {

const DxfPolylineData* polyline_data(const DxfEntity& entity) {
    return dynamic_cast<const DxfPolylineData*>(tg_entity_data(&entity));
}

// Gives VISIT the VERTEX data of each of the polyline's vertices in list
// order (none for a vertex without data); stops at the first VISIT that
// answers false, and answers false then. A polyline may hold millions of
// vertices: they are walked in place, never copied.
template <class Visit>
bool each_vertex_entry(const DxfPolylineData& polyline, Visit visit) {
    LlList& list = *polyline.vertices;
    const std::int32_t count = ll_item_count(list);
    for (std::int32_t n = 0; n < count; ++n) {
        ll_move(list, n == 0 ? 0 : 2);
        const auto* vertex = static_cast<const DxfEntity*>(ll_current_item(list));
        if (!visit(vertex == nullptr ? nullptr : dynamic_cast<const DxfVertexData*>(tg_entity_data(vertex))))
            return false;
    }
    return true;
}

// As each_vertex_entry, passing over the vertices without data.
template <class Visit>
bool each_vertex(const DxfPolylineData& polyline, Visit visit) {
    return each_vertex_entry(polyline, [&](const DxfVertexData* data) { return data == nullptr || visit(*data); });
}

// The VERTEX data of the polyline's vertices in list order; none for a
// vertex without data.
std::vector<const DxfVertexData*> vertex_data(const DxfPolylineData& polyline) {
    std::vector<const DxfVertexData*> out;
    out.reserve(static_cast<std::size_t>(ll_item_count(*polyline.vertices)));
    each_vertex_entry(polyline, [&](const DxfVertexData* data) {
        out.push_back(data);
        return true;
    });
    return out;
}

// Makes the points of the vertices into LIST by the list rule; with LINES
// also a straight line from each point to the next different one. RESULT the
// last step's result; false when the converter must end with RESULT.
// Nothing is made when a vertex or the thickness is beyond the model's range:
// every vertex is checked before the first point is made.
bool collect_points(const DxfEntity& entity, const DxfPolylineData& polyline, bool two_d, bool lines,
                    std::vector<int>& list, int& result) {
    DxfOcs ocs;
    const bool transform = two_d && dxf_object_system(entity, ocs);
    const auto place = [&](const DxfVertexData& vertex) {
        DxfPoint p = vertex.location;
        if (transform) dxf_ocs_to_world(ocs, vertex.location, p);
        return p;
    };
    if (!each_vertex(polyline, [&](const DxfVertexData& vertex) { return dxf_in_model_range(place(vertex)); }) ||
        !dxf_thickness_in_range(entity)) {
        result = dxf_refuse(entity, dxf_beyond_range);
        return false;
    }
    return each_vertex(polyline, [&](const DxfVertexData& vertex) {
        int point = 0, failure = 0;
        if (!dxf_take_point(place(vertex), point, result, failure)) {
            result = failure;
            return false;
        }
        if (!list.empty() && list.back() == point) return true;
        if (lines && !list.empty()) {
            const int start = list.back();
            int line = 0;
            result = dxf_make_line(start, point, line);
            if (result == 0 && DXFOPT().journalling) result = dxf_journal_line(start, point, line);
            if (result != 0 && result != dxf_existing) return false;
        }
        list.push_back(point);
        return true;
    });
}

// True when POLYLINE has a vertex list; the summary names one without.
bool has_vertices(const DxfPolylineData& polyline) {
    if (polyline.vertices != nullptr) return true;
    dxf_skip("NO VERTICES");
    return false;
}

bool closes(const std::vector<int>& list) { return !list.empty() && list.front() == list.back(); }

using CurveBuilder = int (*)(std::span<const int>, int, int&);
using CurveJournal = int (*)(std::span<const int>, int, int);

// The curve through the POINTS (two or more) made by MAKE and journalled by
// JOURNAL when it is new. Through two points it is the straight line between
// them, made as one: DEFINE SPLINE and DEFINE NODE-LINE take three points or
// more, so a two-point curve could not be journalled to be made again.
int curve_through(std::span<const int> points, CurveBuilder make, CurveJournal journal, int& line) {
    const auto count = static_cast<int>(points.size());
    int result = 0;
    if (count == 2) {
        result = dxf_make_line(points[0], points[1], line);
        if (result == 0 && DXFOPT().journalling) return dxf_journal_line(points[0], points[1], line);
        return result;
    }
    result = make(points, count, line);
    if (result == 0 && DXFOPT().journalling) return journal(points, count, line);
    return result;
}

// The node-line and spline converters, which differ in their builder and
// journal writer, and in the name and the most points of their curve.
int polyline_curve(const DxfEntity& entity, bool two_d, CurveBuilder make, CurveJournal journal,
                   std::string_view curve, int most) {
    const DxfPolylineData* polyline = polyline_data(entity);
    if (polyline == nullptr) return 0;
    if (!has_vertices(*polyline)) return 0;
    // A curve through more points than the model holds in one curve: refused
    // before anything is made, unless it may yet close into a surface.
    const auto too_many = [&](std::size_t points) {
        return dxf_refuse(entity, "TOO MANY VERTICES FOR ONE " + std::string(curve) +
                                      ", " + std::to_string(points) + ", AT MOST " + std::to_string(most));
    };
    if (!DXFOPT().closed_to_surface) {
        // A vertex where the one before it is makes no entry of its own.
        std::size_t count = 0;
        const DxfVertexData* before = nullptr;
        each_vertex(*polyline, [&](const DxfVertexData& vertex) {
            const DxfPoint& p = vertex.location;
            if (before == nullptr || p.x != before->location.x || p.y != before->location.y ||
                p.z != before->location.z)
                ++count;
            before = &vertex;
            return true;
        });
        if (count > static_cast<std::size_t>(most)) return too_many(count);
    }
    std::vector<int> list;
    int result = 0;
    if (!collect_points(entity, *polyline, two_d, false, list, result)) return result;
    if (DXFOPT().closed_to_surface && closes(list))
        return dxf_loop_surface(entity, list, static_cast<int>(list.size()));
    // One point has no curve through it.
    if (list.size() < 2) return result;
    if (list.size() > static_cast<std::size_t>(most)) return too_many(list.size());
    int line = 0;
    return curve_through(list, make, journal, line);
}

// Counts what of POLYLINE its conversion does not use: bulges (the segments
// are made straight), widths, the elevation of a 2D polyline, curve-fit
// vertices and tangents.
void note_left_out(const DxfPolylineData& polyline, bool two_d) {
    bool bulges = false, widths = polyline.start_width != 0.0 || polyline.end_width != 0.0, curve_fit = false;
    if (polyline.vertices != nullptr) {
        each_vertex(polyline, [&](const DxfVertexData& vertex) {
            bulges = bulges || vertex.bulge != 0.0;
            widths = widths || vertex.start_width != 0.0 || vertex.end_width != 0.0;
            // Flag 1: a vertex made by curve fitting; 2: a curve-fit tangent.
            curve_fit = curve_fit || (vertex.flags & 3) != 0 || vertex.tangent != 0.0;
            return true;
        });
    }
    if (bulges) dxf_stats_note(dxf_note::bulges);
    if (widths) dxf_stats_note(dxf_note::widths);
    if (two_d && polyline.elevation.z != 0.0) dxf_stats_note(dxf_note::elevation);
    if (curve_fit) dxf_stats_note(dxf_note::curve_fit);
}

// The words of the summary for a POLYLINE of FLAGS, which no converter takes:
// the flags and what each of their bits means.
std::string flags_not_supported(int flags) {
    static constexpr std::array<const char*, 8> kBits{"CLOSED",   "CURVE-FIT",      "SPLINE-FIT", "3D",
                                                      "MESH",     "CLOSED IN N",    "POLYFACE",   "LINETYPE PATTERN"};
    std::string words;
    for (std::size_t bit = 0; bit < kBits.size(); ++bit) {
        if ((flags & (1 << bit)) == 0) continue;
        if (!words.empty()) words += ", ";
        words += kBits[bit];
    }
    return "FLAGS " + std::to_string(flags) + (words.empty() ? "" : " (" + words + ")") + " NOT SUPPORTED";
}

}  // namespace

int dxf_convert_polyline(DxfEntity& entity) {
    const DxfPolylineData* polyline = polyline_data(entity);
    if (polyline == nullptr) return 0;
    if (polyline->flags != 0 && polyline->flags != 8 && polyline->flags != 16)
        dxf_skip(flags_not_supported(polyline->flags));
    switch (polyline->flags) {
        case 0:
        case 8: {
            const bool two_d = polyline->flags == 0;
            note_left_out(*polyline, two_d);
            switch (dxf_polyline_mode()) {
                case 1: return dxf_polyline_lines(entity, two_d);
                case 2: return dxf_polyline_spline(entity, two_d);
                default: return dxf_polyline_nodeline(entity, two_d);
            }
        }
        case 16: return dxf_convert_mesh(entity);
        case 1:
        case 2:
        case 4:
        case 32:
        case 64:
        case 128: return 3;
        default: return 0;
    }
}

int dxf_polyline_lines(DxfEntity& entity, bool two_d) {
    const DxfPolylineData* polyline = polyline_data(entity);
    if (polyline == nullptr || !has_vertices(*polyline)) return 0;
    std::vector<int> list;
    int result = 0;
    if (!collect_points(entity, *polyline, two_d, true, list, result)) return result;
    if (DXFOPT().closed_to_surface && closes(list))
        return dxf_loop_surface(entity, list, static_cast<int>(list.size()));
    return result;
}

int dxf_polyline_nodeline(DxfEntity& entity, bool two_d) {
    return polyline_curve(entity, two_d, dxf_make_nodeline, dxf_journal_nodeline, "NODE-LINE", dxf_nodeline_max_points);
}

int dxf_polyline_spline(DxfEntity& entity, bool two_d) {
    return polyline_curve(entity, two_d, dxf_make_spline, dxf_journal_spline, "SPLINE", dxf_spline_max_points);
}

int dxf_convert_mesh(DxfEntity& entity) {
    const DxfPolylineData* polyline = polyline_data(entity);
    if (polyline == nullptr) return 0;
    if (polyline->smooth_type == 6) return dxf_mesh_surface(entity);
    dxf_skip("A MESH OF SMOOTH SURFACE TYPE " + std::to_string(polyline->smooth_type) + ", ONLY TYPE 6 IS CONVERTED");
    return 0;
}

int dxf_mesh_surface(DxfEntity& entity) {
    const DxfPolylineData* polyline = polyline_data(entity);
    if (polyline == nullptr || polyline->vertices == nullptr) return 0;
    const int m = polyline->smooth_m, n = polyline->smooth_n;
    const std::string size = std::to_string(m) + " X " + std::to_string(n);
    if (m < 2 || n < 2) {
        return dxf_refuse(entity, "A MESH OF " + size + " VERTICES (GROUPS 73 AND 74), BOTH MUST BE 2 OR MORE");
    }
    if (std::max(m, n) > dxf_spline_max_points) {
        return dxf_refuse(entity, "A MESH OF " + size + " VERTICES (GROUPS 73 AND 74), AN EDGE TAKES AT MOST " +
                                      std::to_string(dxf_spline_max_points));
    }
    const std::vector<const DxfVertexData*> vertices = vertex_data(*polyline);
    if (vertices.size() < static_cast<std::size_t>(m) * static_cast<std::size_t>(n)) {
        return dxf_refuse(entity, "A MESH OF " + size + " VERTICES (GROUPS 73 AND 74) HOLDS " +
                                      std::to_string(vertices.size()));
    }
    // The grid's edge vertices, row by row: (i, j) is vertex i * N + j.
    const auto edge_columns = [n](int i, int m_rows) {
        std::vector<int> columns;
        if (i == 0 || i == m_rows - 1) {
            for (int j = 0; j < n; ++j) columns.push_back(j);
        } else {
            columns = {0, n - 1};
        }
        return columns;
    };
    const auto vertex = [&](int i, int j) {
        return vertices[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)];
    };
    for (int i = 0; i < m; ++i)
        for (const int j : edge_columns(i, m))
            if (vertex(i, j) == nullptr)
                return dxf_refuse(entity, "A MESH OF " + size + " VERTICES WITH AN EDGE VERTEX WITHOUT DATA");
    for (int i = 0; i < m; ++i)
        for (const int j : edge_columns(i, m))
            if (!dxf_in_model_range(vertex(i, j)->location)) return dxf_refuse(entity, dxf_beyond_range);
    if (!dxf_thickness_in_range(entity)) return dxf_refuse(entity, dxf_beyond_range);

    // E1 runs (0,0) to (M-1,0), E2 (M-1,0) to (M-1,N-1), E3 (M-1,N-1) to
    // (0,N-1) and E4 (0,N-1) to (0,0). A corner vertex is taken twice, the
    // second time as the existing point.
    const auto rows = static_cast<std::size_t>(m), columns = static_cast<std::size_t>(n);
    std::array<std::vector<int>, 4> edges{std::vector<int>(rows), std::vector<int>(columns), std::vector<int>(rows),
                                          std::vector<int>(columns)};
    int result = 0, failure = 0;
    for (int i = 0; i < m; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        for (const int j : edge_columns(i, m)) {
            const auto uj = static_cast<std::size_t>(j);
            const DxfPoint& p = vertex(i, j)->location;
            if (j == 0 || j == n - 1) {
                int& point = j == 0 ? edges[0][ui] : edges[2][rows - 1 - ui];
                if (!dxf_take_point(p, point, result, failure)) return failure;
            }
            if (i == 0 || i == m - 1) {
                int& point = i == 0 ? edges[3][columns - 1 - uj] : edges[1][uj];
                if (!dxf_take_point(p, point, result, failure)) return failure;
            }
        }
    }
    // An edge of two points (a density of 2) is a straight line.
    std::array<int, 4> splines{};
    for (std::size_t k = 0; k < edges.size(); ++k) {
        result = curve_through(edges[k], dxf_make_spline, dxf_journal_spline, splines[k]);
        if (result != 0 && result != dxf_existing) return result;
    }
    const std::array<int, 4> corners{edges[0][0], edges[1][0], edges[2][0], edges[3][0]};
    int surface = 0;
    result = dxf_make_surface4(splines, corners, surface);
    if (result == 0 && DXFOPT().journalling) {
        if (const int written = dxf_journal_surface4(splines, corners, surface); written != 0) return written;
    } else if (result != 0 && result != dxf_existing) {
        return result;
    }
    return dxf_surface_thickness(entity, surface, result);
}

}  // namespace vantel
