// The section of a plane with a shape of point rows: the curve through the
// crossings of the plane with the rungs and rails between the rows.
#include <array>
#include <cmath>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_intersections.h"
#include "geometry/kernel/surface_intersections_internal.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using V3 = std::array<float, 3>;

// Only crosses comes with a point; in_plane means both ends lie within the tolerance, and the
// caller takes the ends themselves.
enum class Edge { apart, crosses, in_plane };

// The segment A-B against the plane: a crossing within the segment (with a
// margin of 0.00001 of its length at each end) at P.
Edge segment_test(std::span<const float> PLANE, const V3& a, const V3& b, float tol, V3& p) {
    const float da = PLANE[0] * a[0] + PLANE[1] * a[1] + PLANE[2] * a[2] - PLANE[3];
    const float db = PLANE[0] * b[0] + PLANE[1] * b[1] + PLANE[2] * b[2] - PLANE[3];
    // This test comes first because two distances that are both near zero would give a meaningless
    // t.
    if (std::fabs(da) <= tol && std::fabs(db) <= tol) return Edge::in_plane;
    // Equal distances mean a segment parallel to the plane, and would make the divisor below zero.
    if (da == db) return Edge::apart;
    // The distances change linearly along the segment: da = 3 and db = -1 give t = 0.75.
    const float t = da / (da - db);
    if (t < -1e-5f || t > 1.0f + 1e-5f) return Edge::apart;
    for (std::size_t i = 0; i < 3; ++i) p[i] = a[i] + t * (b[i] - a[i]);
    return Edge::crosses;
}

}  // namespace

void ISPLGR(int ISHP1, int ISHP2, int& ICRV, int& IERR) {
    ICRV = NONE();
    IERR = 0;
    int name = 0, kind = 0;
    std::array<int, 3> pts{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
    GSHPP(ISHP1, name, kind, pts, ints, reals);
    int grid = ISHP2, plane_shape = ISHP1;
    // Kind 5 is the shape of point rows, so the two shapes may come in either order.
    if (kind == 5) std::swap(grid, plane_shape);
    // The arrays still hold the data of ISHP1, so the plane is read again after a possible swap.
    GSHPP(plane_shape, name, kind, pts, ints, reals);
    PLGRBS(std::span<const float>(reals).subspan(2, 4), grid, ICRV, IERR);
}

// Walks from row to row, testing the two rails and the far rung of each cell. Fewer than two
// crossings leave ICRV at NONE with IERR 0.
void PLGRBS(std::span<const float> PLANE, int ISHP, int& ICRV, int& IERR) {
    ICRV = NONE();
    IERR = 0;
    if (ISHP == NONE()) return;
    int name = 0, kind = 0;
    std::array<int, 3> pts{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
    GSHPP(ISHP, name, kind, pts, ints, reals);
    int array = ints[2];
    const int count = pts[2];
    int slot = 0;
    FIXARR(230, array, slot, IERR);
    if (IERR != 0) return;
    const auto value = [slot](int index) {
        float v = 0.0f;
        GERARR(slot, index, v);
        return v;
    };
    const auto point = [&value](int first) { return V3{value(first), value(first + 1), value(first + 2)}; };
    float per_row = 0.0f;
    per_row = value(3);
    const int m = static_cast<int>(std::lround(per_row));
    // Word 3 holds the number of words per row as a real. A count of 21 with 7 per row gives 4
    // rows; a zero or negative value leaves only the first row.
    const int rows = m > 0 ? count / m + 1 : 1;
    const float tol = GCOTOL();

    std::vector<V3> found;
    // A crossing near one of the last five found is the same crossing.
    const auto is_new = [&found, tol](const V3& p) {
        const std::size_t from = found.size() > 5 ? found.size() - 5 : 0;
        for (std::size_t i = from; i < found.size(); ++i)
            if (std::hypot(p[0] - found[i][0], p[1] - found[i][1], p[2] - found[i][2]) <= tol) return false;
        return true;
    };
    V3 pprev = point(4), qprev = point(7), x{};
    bool done = false;
    // The near rung is tested just once, here; later cells have it already tested as the far rung
    // of the cell before. If it lies in the plane, it is the whole section.
    switch (segment_test(PLANE, pprev, qprev, tol, x)) {
        case Edge::crosses: found.push_back(x); break;
        case Edge::in_plane:
            found.push_back(pprev);
            found.push_back(qprev);
            done = true;
            break;
        case Edge::apart: break;
    }
    for (int r = 2; r <= rows && !done && IERR == 0; ++r) {
        // Row 2 starts at word 11 and later rows follow m words apart, so with m = 7 row 3 starts
        // at word 18.
        const int first = 11 + (r - 2) * m;
        const V3 p = point(first), q = point(first + 3);
        // The rails must stay ahead of the rung, as the test on e below tells them apart by
        // position.
        const std::array<std::pair<V3, V3>, 3> edges = {{{pprev, p}, {q, qprev}, {p, q}}};
        for (std::size_t e = 0; e < edges.size() && !done; ++e) {
            const Edge result = segment_test(PLANE, edges[e].first, edges[e].second, tol, x);
            if (result == Edge::in_plane) {
                if (!found.empty()) {
                    // An edge lying in the plane is accepted only as the first find; after earlier
                    // crossings the section is given up with IERR 1 and no curve.
                    IERR = 1;
                    break;
                }
                found.push_back(edges[e].first);
                found.push_back(edges[e].second);
                done = true;
            } else if (result == Edge::crosses && is_new(x)) {
                found.push_back(x);
                // Leaving through a rail closes the section.
                if (e < 2 && found.size() >= 2) done = true;
            }
        }
        pprev = p;
        qprev = q;
    }
    if (IERR == 0 && found.size() >= 2) fit_intersection_curve(found, false, ICRV, IERR);
    int status = 0;
    // The array fixed above is released on failure too, which is why the loops end through done
    // and IERR and do not return. An earlier error takes precedence over the release status.
    RELARR(array, slot, status);
    if (IERR == 0) IERR = status;
}

}  // namespace vantel
