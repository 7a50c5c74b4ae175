// Surface orientation: reversal, CHANGE ROTATION-OF-SURFACE and
// NORMAL-OF-SURFACE, and the tangent, angle and normal services.
#include "geometry/commands/surface_orientation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;
using Vec = std::array<float, 3>;

constexpr int kSurfaceWord31 = 31;
constexpr int kGuideMenu = -313;
constexpr int kPromptRotation = -139;
constexpr int kPromptNormal = -289;
constexpr int kPromptGuide = -1042;
constexpr std::array<int, 3> kPromptRelative{-1043, -1044, -1045};
constexpr std::array<int, 3> kPromptFixed{-1047, -1048, -1049};
// Codes 7 to 9 are named because CHANRS treats each differently; codes 1 to 6 are the signed
// coordinate axes, which it works out by arithmetic.
constexpr int kRelativeVector = 7;
constexpr int kTowardsPoint = 8;
constexpr int kFromPoint = 9;
constexpr float kRadiansToDegrees = 57.29578F;

float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec coordinates(int point) {
    Vec p{};
    GPNTCO(point, p);
    return p;
}
Vec tangent(int line, int point) {
    Vec t{};
    LINTAN(line, point, t);
    return t;
}

// The boundary of a surface: lines, vertices and mesh-corner flags.
struct Boundary {
    // References of the stored arrays; line_items and vertex_items hold their contents. Entry k of
    // the lines leaves vertex k, and the last line closes the loop back to vertex 0. marks may be
    // NONE.
    int lines = NONE();
    int points = NONE();
    int marks = NONE();
    // shape and corners are only carried along, so that REVSUR can hand them back to PSURNO
    // unchanged.
    int shape = NONE();
    int corners = 0;
    int n = 0;
    std::vector<int> line_items;
    std::vector<int> vertex_items;
};

Boundary boundary_of(int surface) {
    Boundary b;
    GSURLN(surface, b.lines, b.points, b.marks, b.shape, b.corners, b.n);
    b.line_items = array_items(b.lines, b.n);
    b.vertex_items = array_items(b.points, b.n);
    return b;
}

// The position k (0-based) of vertex POINT, -1 when it is none.
int vertex_position(const Boundary& b, int point) {
    const auto at = std::find(b.vertex_items.begin(), b.vertex_items.end(), point);
    return at == b.vertex_items.end() ? -1 : static_cast<int>(at - b.vertex_items.begin());
}

// The lines before and after vertex k: line k-1 (line n before vertex 1) and line k.
std::pair<int, int> lines_at(const Boundary& b, int k) {
    const std::size_t n = b.line_items.size();
    const std::size_t at = static_cast<std::size_t>(k);
    if (n == 0 || at >= n) return {NONE(), NONE()};
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: with n = 4
    // and k = 0 the line before is entry 3.
    return {b.line_items[(at + n - 1) % n], b.line_items[at]};
}

// A new array of VALUES; NONE when the model file refused it.
int new_array(const std::vector<int>& values) {
    int slot = 0, status = 0, array = NONE();
    FIXARR(kArrayType, NONE(), slot, status);
    if (status != 0) return NONE();
    PARARR(slot, 1, values, static_cast<int>(values.size()), status);
    int released = 0;
    // Called even after a failed fill, so that the slot is given back; an array that exists in
    // spite of a failure is deleted below, and the caller sees either a complete array or NONE.
    RELARR(array, slot, released);
    if (status != 0 || released != 0) {
        if (array != NONE()) DELARR(kArrayType, array);
        return NONE();
    }
    return array;
}

// Entry 1 kept, the others in reverse order.
std::vector<int> first_kept_reversed(const std::vector<int>& v) {
    std::vector<int> out;
    if (v.empty()) return out;
    out.push_back(v.front());
    // Stopping at k = 1 leaves out the entry already copied and keeps the unsigned counter from
    // wrapping. Four entries 1 2 3 4 become 1 4 3 2; a single entry stays as it is.
    for (std::size_t k = v.size() - 1; k >= 1; --k) out.push_back(v[k]);
    return out;
}

// The surfaces of a new selection with prompt PROMPT; empty on END or an interrupt.
std::vector<int> selected_surfaces(int prompt) {
    int set = NONE();
    PF3GEO(4, prompt, 1, set, 0);
    if (set == NONE()) return {};
    // The members are copied out first, because the temporary set is deleted before the caller
    // works on the surfaces.
    std::vector<int> surfaces = set_members(set, kSurfaceType);
    DMDEL(set);
    return surfaces;
}

// The vertex CHANGE NORMAL-OF-SURFACE measures a surface at: the first with
// an opening between 20 and 160 degrees, else the first vertex.
int reference_vertex(int surface) {
    const Boundary b = boundary_of(surface);
    if (b.vertex_items.empty()) return NONE();
    for (const int vertex : b.vertex_items) {
        float angle = 0.0F;
        int flag = 0;
        CRNNRM(surface, vertex, angle, flag);
        if (flag == -1) break;
        // Near 0 or 180 degrees the two tangents are almost parallel and their cross product says
        // little about the normal. With openings of 170, 90 and 100 degrees the second vertex is
        // taken. A vertex with a zero tangent (flag 1) is passed over.
        if (flag == 0 && angle >= 20.0F && angle <= 160.0F) return vertex;
    }
    return b.vertex_items.front();
}

}  // namespace

// --- Surfaces ---------------------------------------------------------------------------------

void GSURNO(int ISUR, int& NCORN, int& NLIN, int& IMARKS, int& IPNTS, int& IPLINS, int& IW31, int& INAME) {
    // GSURLN delivers the shape as well; it has no output argument here and is dropped.
    int shape = NONE();
    GSURLN(ISUR, IPLINS, IPNTS, IMARKS, shape, NCORN, NLIN);
    IW31 = get_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceWord31);
    INAME = get_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceName);
}

// Turns the boundary round by replacing its arrays; the line records themselves are not touched.
// Lines are fully reversed but vertices keep their first entry, so that line k still leaves vertex
// k: lines L1 L2 L3 L4 with vertices V1 V2 V3 V4 become L4 L3 L2 L1 with V1 V4 V3 V2, and L4 does
// join V1 and V4. The marks follow the vertices.
void REVSUR(int ISUR) {
    const Boundary b = boundary_of(ISUR);
    if (b.n < 1) return;
    std::vector<int> lines(b.line_items.rbegin(), b.line_items.rend());
    const std::vector<int> marks_old = array_items(b.marks, b.n);
    const int new_lines = new_array(lines);
    const int new_points = new_lines == NONE() ? NONE() : new_array(first_kept_reversed(b.vertex_items));
    // NONE is a proper result when the surface has no marks, so the failure test below looks at
    // b.marks too.
    const int new_marks = b.marks == NONE() || new_points == NONE() ? NONE() : new_array(first_kept_reversed(marks_old));
    if (new_lines == NONE() || new_points == NONE() || (b.marks != NONE() && new_marks == NONE())) {
        // Nothing of the surface has changed: what was made goes again.
        for (const int made : {new_lines, new_points, new_marks}) {
            if (made != NONE()) DELARR(kArrayType, made);
        }
        return;
    }
    // The surface is pointed at the new arrays before the old ones are deleted, so it never refers
    // to a deleted array.
    PSURNO(ISUR, new_lines, new_points, new_marks, b.shape, b.corners, b.n);
    for (const int old : {b.lines, b.points, b.marks}) {
        if (old != NONE()) DELARR(kArrayType, old);
    }
}

// Measures the opening between the two lines meeting at the vertex. Both tangents point away from
// the vertex, so a square corner gives 90 degrees and a straight run through the vertex 180. IFLAG
// is -1 when IPNT is no vertex and 1 when a tangent is zero; ANGLE is then 0.
void CRNNRM(int ISUR, int IPNT, float& ANGLE, int& IFLAG) {
    ANGLE = 0.0F;
    IFLAG = 0;
    const Boundary b = boundary_of(ISUR);
    const int k = vertex_position(b, IPNT);
    if (k < 0) {
        IFLAG = -1;
        return;
    }
    const auto [before, after] = lines_at(b, k);
    const Vec a = tangent(before, IPNT);
    const Vec c = tangent(after, IPNT);
    const float la = std::sqrt(dot(a, a)), lc = std::sqrt(dot(c, c));
    if (la == 0.0F || lc == 0.0F) {
        IFLAG = 1;
        return;
    }
    // Rounding may carry the quotient just past 1 or -1, where arccos gives no number.
    const float cosine = std::clamp(dot(a, c) / (la * lc), -1.0F, 1.0F);
    ANGLE = std::acos(cosine) * kRadiansToDegrees;
}

// Crosses the tangent of the line after the vertex with that of the line before, which gives +z
// for a boundary running counterclockwise in the xy plane. When these are nearly parallel, other
// directions replace the first factor in turn: further vertices, tangents inside the lines, then a
// shifted tangent. The tangent of the line before stays the second factor throughout; if it is
// zero, RNORM is zero.
void NRMSUR(int ISUR, int IPNT, std::span<float> RNORM) {
    const float e = GETR(230);
    const Boundary b = boundary_of(ISUR);
    const int k = vertex_position(b, IPNT);
    if (k < 0) SYSERR("NRMSUR");
    const std::size_t n = b.vertex_items.size();
    const auto [before, after] = lines_at(b, k);
    const Vec a = tangent(before, IPNT);
    Vec normal = cross(tangent(after, IPNT), a);
    // Here e limits the squared length of the cross product; in the vertex walk below it also
    // limits a plain distance.
    bool found = dot(normal, normal) >= e;

    // The vectors to the further vertices.
    std::size_t stop = static_cast<std::size_t>(k);
    if (!found) {
        const Vec p = coordinates(IPNT);
        // Example: at the vertex (1,0) between (0,0) and (2,0) the tangents are opposite. The next
        // vertex (2,0) is also in line, but the following one (1,2) gives the direction (0,1),
        // which crossed with (-1,0) yields +z. A vertex coinciding with IPNT ends the walk.
        for (std::size_t step = 1; step < n; ++step) {
            stop = (static_cast<std::size_t>(k) + step) % n;
            Vec to = minus(coordinates(b.vertex_items[stop]), p);
            const float length = std::sqrt(dot(to, to));
            if (length < e) break;
            for (float& c : to) c /= length;
            normal = cross(to, a);
            if (dot(normal, normal) >= e) {
                found = true;
                break;
            }
        }
    }
    // The tangents inside the lines from the vertex where that walk stopped.
    if (!found && n > 0) {
        for (std::size_t step = 0; step < n && !found; ++step) {
            const std::size_t at = (stop + step) % n;
            // Ends the round on coming back to the corner, while step 0 may start there. After a
            // full vertex walk, stop is the vertex before the corner, so only the line between the
            // two is sampled.
            if (step > 0 && at == static_cast<std::size_t>(k)) break;
            const int line = b.line_items[at];
            const int vertex = b.vertex_items[at];
            for (int tenth = 1; tenth < 10; ++tenth) {
                Vec t{};
                LINTAF(line, vertex, 0.1F * static_cast<float>(tenth), t);
                normal = cross(t, a);
                if (dot(normal, normal) >= e) {
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            // Last resort: a fixed offset tilts the tangent out of line with the other one, so the
            // outcome is repeatable although the geometry does not determine it.
            Vec moved = tangent(after, IPNT);
            moved[0] += 10.0F;
            moved[1] += 50.0F;
            moved[2] += 100.0F;
            normal = cross(moved, a);
        }
    }
    const float length = std::sqrt(dot(normal, normal));
    for (std::size_t i = 0; i < 3; ++i) RNORM[i] = length > 0.0F ? normal[i] / length : 0.0F;
}

// --- Lines ------------------------------------------------------------------------------------

void LINTAN(int ILIN, int IPNT, std::span<float> T) { LINTAF(ILIN, IPNT, 0.0F, T); }

// Gives the curve derivative at the fraction FRAC of the line's parameter span, counted from the
// end IPNT and directed into the line. T stays zero when there is no line or curve or when IPNT is
// neither end; CRNNRM reports that as IFLAG 1.
void LINTAF(int ILIN, int IPNT, float FRAC, std::span<float> T) {
    for (std::size_t i = 0; i < 3; ++i) T[i] = 0.0F;
    if (ILIN == NONE()) return;
    int ips = NONE(), ipe = NONE();
    GEPLIN(ILIN, ips, ipe);
    if (IPNT != ips && IPNT != ipe) return;
    int curve = NONE(), word = 0;
    float t1 = 0.0F, t2 = 0.0F;
    GLINCV(ILIN, curve, word, t1, t2);
    if (curve == NONE()) return;
    // A line that starts and ends at the same point is taken from its start.
    const bool from_start = IPNT == ips;
    float t = from_start ? t1 : t2;
    if (FRAC != 0.0F) {
        const float span = BSPWR2(curve, t1, t2);
        // With a span of 2 starting at t1 = 0, the fraction 0.1 is t = 0.2 from the start and 1.8
        // from the end.
        t = from_start ? t + FRAC * span : t - FRAC * span;
        bool open = true;
        BSPOPN(curve, open);
        if (!open) {
            float first = 0.0F, last = 0.0F;
            BSPRNG(curve, first, last);
            const float period = last - first;
            // On a closed curve the step may cross the seam, so t is brought back by whole
            // periods: in the range 0 to 1, 1.16 becomes 0.16 and -0.16 becomes 0.84. A zero
            // period would keep these loops from ending.
            if (period > 0.0F) {
                while (t > last) t -= period;
                while (t < first) t += period;
            }
        }
    }
    std::array<float, 3> d{};
    BSPVAL(curve, t, 1, d);
    // The derivative at the end runs out of the line; reversing it makes both ends give a vector
    // leaving the vertex into the line.
    const float sign = from_start ? 1.0F : -1.0F;
    for (std::size_t i = 0; i < 3; ++i) T[i] = sign * d[i];
}

// --- Points -----------------------------------------------------------------------------------

void PTOWRD(std::span<const float> A, std::span<const float> B, int N, float D, std::span<float> P, int& IFLAG) {
    const std::size_t n = static_cast<std::size_t>(std::max(N, 0));
    float length = 0.0F;
    for (std::size_t i = 0; i < n; ++i) length += (B[i] - A[i]) * (B[i] - A[i]);
    length = std::sqrt(length);
    if (length < 0.00001F) {
        IFLAG = 1;
        return;
    }
    IFLAG = 0;
    for (std::size_t i = 0; i < n; ++i) P[i] = A[i] + D * (B[i] - A[i]) / length;
}

// --- Commands ---------------------------------------------------------------------------------

void CHAROS() {
    const std::vector<int> surfaces = selected_surfaces(kPromptRotation);
    // An interrupt during the selection leaves before anything is reversed or logged.
    if (CMDABT() != 0) return;
    for (const int surface : surfaces) REVSUR(surface);
    WRILOG();
}

// Reverses those selected surfaces whose normal points against a guide: a fixed direction, or the
// direction towards or away from a given point. The guide is settled before the selection, and
// each surface is judged at its own reference vertex.
void CHANRS() {
    Vec guide{};
    Vec fixed{};
    int code = 0;
    NODFLT();
    MENSEL(code, kGuideMenu, kPromptGuide, 0);
    if (CMDABT() != 0 || code < 1 || code > kFromPoint) return;
    if (code <= 6) {
        // Odd codes are the positive directions: code 3 gives axis 1 with +1, code 4 the same axis
        // with -1.
        const std::size_t axis = static_cast<std::size_t>((code - 1) / 2);
        guide[axis] = code % 2 == 1 ? 1.0F : -1.0F;
    } else if (code == kRelativeVector) {
        for (;;) {
            for (std::size_t i = 0; i < 3; ++i) {
                // Z defaults to 1 only while x and y are both 0, so accepting all defaults gives
                // (0,0,1). A zero vector must be typed, and it is asked for again.
                const float fallback = i == 2 && guide[0] == 0.0F && guide[1] == 0.0F ? 1.0F : 0.0F;
                guide[i] = fallback;
                ASKREA(guide[i], fallback, kPromptRelative[i]);
                if (CMDABT() != 0) return;
            }
            if (dot(guide, guide) > 0.0F) break;
            MSGPUT("INCORRECT GUIDING DIRECTION");
            MSGUSE(1);
            NEWTRY(3);
        }
    } else {
        for (std::size_t i = 0; i < 3; ++i) {
            ASKREA(fixed[i], 0.0F, kPromptFixed[i]);
            if (CMDABT() != 0) return;
        }
    }

    const std::vector<int> surfaces = selected_surfaces(kPromptNormal);
    if (CMDABT() != 0) return;
    for (const int surface : surfaces) {
        const int vertex = reference_vertex(surface);
        if (vertex == NONE()) continue;
        const Vec p = coordinates(vertex);
        Vec normal{};
        NRMSUR(surface, vertex, normal);
        Vec g{};
        for (std::size_t i = 0; i < 3; ++i) {
            if (code == kTowardsPoint) g[i] = fixed[i];
            else if (code == kFromPoint) g[i] = 2.0F * p[i] - fixed[i];
            else g[i] = p[i] + guide[i];
        }
        // The projection of P + N onto the line from P (t = 0) to G (t = 1).
        const Vec pg = minus(g, p);
        const float length2 = dot(pg, pg);
        // Only the sign decides. In the mirrored case above, a normal (1,0,0) gives t = -3/9 and
        // the surface is reversed. A normal square to the guide, a zero normal or a G equal to P
        // gives 0 and leaves the surface alone.
        const float t = length2 > 0.0F ? dot(normal, pg) / length2 : 0.0F;
        if (t < 0.0F) REVSUR(surface);
    }
    WRILOG();
}

}  // namespace vantel
