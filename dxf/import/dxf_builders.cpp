/*
 * Creates points, lines, arcs, splines, node lines and surfaces in the model database from
 * coordinates and item numbers. The curve and arc builders look for a matching line before they
 * create one, and dxf_existing tells the caller that an item was already there. New lines and
 * surfaces receive the default settings, while existing ones are returned as they are. A surface
 * from a point loop is built in stages: edges, angles between neighbouring edges, mesh corner
 * marks, boundary arrays and then the surface itself.
 */
#include "dxf/import/dxf_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/settings.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/prisms.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_record_words.h"
#include "mesh/line_points.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"

namespace vantel {

namespace {

using geometry_words::kArrayType;
constexpr int kArc = 2, kSpline = 4, kNodeLine = 5;

// Elements of a new straight line or spline: 4 when the element length of
// the line defaults will set them, else the default count (4 when none).
int straight_elements() {
    // An element length takes priority over the count: with a length of 0.5 and setting 147 at 10
    // the result is 4, to be replaced by length_rule; with length 0 it is 10.
    if (GETR(246) > 0.0f) return 4;
    const int count = GETI(147);
    return count > 0 ? count : 4;
}

// The element count from the element length of the line defaults, when one is set.
void length_rule(int line) {
    // Runs on a line that already exists in the database, and is called for new lines only, so a
    // reused line keeps its element division.
    const float length = GETR(246);
    if (length > 0.0f) LINNEL(line, length, NONE());
}

// A new pointer array of the COUNT first items of POINTS.
int point_array(std::span<const int> points, int count, int& array) {
    int slot = 0, status = 0;
    array = NONE();
    FIXARR(kArrayType, NONE(), slot, status);
    if (status != 0) return status;
    PARARR(slot, 1, points, count, status);
    int release = 0;
    // RELARR both frees the slot and gives the array's number, so it must run even after PARARR
    // has failed; only then can the unfinished array be deleted.
    RELARR(array, slot, release);
    if (status != 0) {
        DELARR(kArrayType, array);
        array = NONE();
        return status;
    }
    return release;
}

// The status of a creation that left no item: its own, or -1 when it gave none.
int failed(int status) { return status < 0 ? status : -1; }

// The point array belongs to this function until CRELIN has made a line from it. It is deleted
// when a matching line is found or the creation fails, and kept once the new line refers to it.
int curve_through(int kind, std::span<const int> points, int count, int& line) {
    line = NONE();
    if (count < 2 || static_cast<std::size_t>(count) > points.size()) return -1;
    int array = NONE();
    if (const int status = point_array(points, count, array); status != 0) return status;
    int ips = points[0], ipe = points[static_cast<std::size_t>(count) - 1];
    const std::array<int, 4> items{array, NONE(), NONE(), 0};
    const std::array<float, 3> none{};
    MTCLIN(ips, ipe, items, kind, count, line, none, NONE());
    if (line != NONE()) {
        DELARR(kArrayType, array);
        return dxf_existing;
    }
    std::string name(8, ' ');
    int nchar = 0, iw1 = 0, status = 0;
    const std::array<float, 12> system{};
    // A node line is passed 0 elements and skips the length rule below.
    const int elements = kind == kSpline ? straight_elements() : 0;
    CRELIN(name, 8, nchar, ips, ipe, items, 4, count, kind, elements, line, iw1, status, none, none, system, NONE());
    if (line == NONE()) {
        DELARR(kArrayType, array);
        // A status of 0 or more becomes -1 here, so a missing line cannot be taken for success; -3
        // stays -3.
        return failed(status);
    }
    DFLLIN(line);
    // The length rule follows the defaults so that its element count is set last.
    if (kind == kSpline) length_rule(line);
    return status;
}

}  // namespace

int dxf_make_point(float x, float y, float z, int& point) {
    std::string name(8, ' ');
    int nchar = 0, aux = 0, exists = 0, status = 0;
    const std::array<float, 3> xyz{x, y, z};
    point = NONE();
    CREPNT(name, 8, nchar, xyz, 0, point, aux, exists, status);
    // This test comes first: for an existing point the status is not passed on.
    if (exists != 0) return dxf_existing;
    return status;
}

int dxf_make_line(int start, int end, int& line) {
    std::string name(8, ' ');
    int nchar = 0, reused = 0, reused2 = 0;
    line = NONE();
    // CRESTL gives a new line the line defaults itself.
    CRESTL(name, 8, nchar, start, end, 1, straight_elements(), line, reused, reused2);
    if (line == NONE()) return -1;
    // Returning before the length rule keeps the division of a line that other geometry may
    // already use.
    if (reused != 0) return dxf_existing;
    length_rule(line);
    return 0;
}

int dxf_make_spline(std::span<const int> points, int count, int& line) {
    return curve_through(kSpline, points, count, line);
}

int dxf_make_nodeline(std::span<const int> points, int count, int& line) {
    return curve_through(kNodeLine, points, count, line);
}

int dxf_make_arc(int centre, int start, int end, int& line) {
    const std::array<int, 4> items{centre, NONE(), NONE(), 0};
    const std::array<float, 3> none{};
    MTCLIN(start, end, items, kArc, 0, line, none, NONE());
    if (line != NONE()) return dxf_existing;
    int elements = 0;
    // Unlike straight_elements there is no fallback to 4: setting 147 at 6 gives 6, at -2 gives 0,
    // and a set element length also gives 0.
    if (GETR(246) <= 0.0f) elements = std::max(GETI(147), 0);
    std::string name(8, ' ');
    int nchar = 0, iw1 = 0, status = 0, ips = start, ipe = end;
    const std::array<float, 12> system{};
    CRELIN(name, 8, nchar, ips, ipe, items, 4, 0, kArc, elements, line, iw1, status, none, none, system, NONE());
    if (line == NONE()) return failed(status);
    DFLLIN(line);
    return status;
}

int dxf_make_surface4(std::span<const int> lines, std::span<const int> points, int& surface) {
    std::string name(8, ' ');
    int nchar = 0, reused = 0, result = 0;
    // MAKSUR gives a new surface the surface defaults itself.
    MAKSUR(name, 8, nchar, lines, points, NONE(), 1, surface, reused, result, NONE());
    if (reused != 0 && surface != NONE()) return dxf_existing;
    if (surface == NONE()) return result < 0 ? result : -1;
    return 0;
}

// Marks corner k with 1 when its edges meet at 120 degrees or less, else -1, and returns the
// number of 1s. A rectangle has four cosines of 0, all above -0.5, so it gets 4. A regular
// pentagon (108 degrees, cosine about -0.31) has five candidates, none under 80 degrees, so it
// gets 0. MARKS must be at least as long as COSINES.
int dxf_mesh_corners(std::span<const float> cosines, std::span<int> marks, float pi) {
    const auto c80 = static_cast<float>(std::cos(80.0f * pi / 180.0f));
    const auto c120 = static_cast<float>(std::cos(120.0f * pi / 180.0f));
    const std::size_t n = cosines.size();
    std::size_t candidates = 0;
    for (std::size_t k = 0; k < n; ++k) {
        marks[k] = cosines[k] >= c120 ? 1 : -1;
        if (marks[k] == 1) ++candidates;
    }
    // More than four candidates: keep the first four sharp ones (edges
    // meeting at less than 80 degrees) in loop order.
    if (candidates > 4) {
        int kept = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (marks[k] != 1) continue;
            if (kept < 4 && cosines[k] > c80)
                ++kept;
            else
                marks[k] = -1;
        }
    }
    return static_cast<int>(std::count(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(n), 1));
}

int dxf_make_surface(std::span<const int> points, int count, int& surface) {
    surface = NONE();
    if (count < 2 || static_cast<std::size_t>(count) > points.size()) return -1;
    // The last point must repeat the first to close the loop: 5 points give 4 edges and 4
    // vertices. Edge k runs from point k to point k + 1.
    const auto n = static_cast<std::size_t>(count - 1);
    if (n > static_cast<std::size_t>(dxf_loop_max_edges)) return dxf_loop_too_long;
    std::vector<int> lines(n), vertices(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t k = 0; k < n; ++k) {
        // An existing straight line between the two points serves as the edge.
        const int result = dxf_make_line(points[k], points[k + 1], lines[k]);
        if (result != 0 && result != dxf_existing) return result;
    }
    std::vector<float> cosines(n, 0.0f);
    for (std::size_t k = 0; k < n; ++k) {
        // Corner k lies between the edge before it and edge k; corner 0 takes the last edge, which
        // ends there because the loop is closed.
        const int before = lines[k == 0 ? n - 1 : k - 1];
        std::array<float, 3> a{}, b{};
        LINPTS(before, points[k], a);
        LINPTS(lines[k], points[k], b);
        // A zero vector cannot be made a unit vector. The cosine stays 0, as for a right angle, so
        // the corner is a candidate but not a sharp one.
        if (VLENGN(3, a) == 0.0f || VLENGN(3, b) == 0.0f) continue;
        std::array<float, 3> ua{}, ub{};
        VUNITN(a, 3, ua);
        VUNITN(b, 3, ub);
        float dot = 0.0f;
        VDOTN(ua, ub, 3, dot);
        // Rounding can take the product of two unit vectors slightly outside -1 to 1.
        cosines[k] = std::clamp(dot, -1.0f, 1.0f);
    }
    std::vector<int> marks(n, -1);
    const int corners = dxf_mesh_corners(cosines, marks, GETR(229));
    int iplins = NONE(), ipnts = NONE(), imarks = NONE();
    if (!make_boundary_arrays(lines, vertices, marks, iplins, ipnts, imarks)) return -1;
    std::string name(8, ' ');
    int nchar = 0, status = 0;
    CRESUR(name, 8, nchar, iplins, ipnts, imarks, NONE(), corners, static_cast<int>(n), surface, 0, status);
    if (surface == NONE()) return failed(status);
    // CRESUR is followed by the defaults here, whereas MAKSUR in dxf_make_surface4 sets them
    // itself.
    DFLSUR(surface);
    return status;
}

// The result is 0 in every case, so it tells the caller nothing about PSURTK.
int dxf_set_thickness(int surface, float thickness) {
    PSURTK(surface, thickness, NONE());
    return 0;
}

}  // namespace vantel
