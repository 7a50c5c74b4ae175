// EXTRUDE's joining items: the surface between a line and its copy, the body
// between a surface and its copy, the coordinate system of a surface swept
// by an arc, and the angles of a sweep about a cylinder axis.
#include "geometry/commands/extrude.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "display/drawing/display_state.h"
#include "frame/numbered_messages.h"
#include "frame/settings.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/line_commands.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/local_system_lines.h"
#include "geometry/commands/prisms.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;
using Vec = std::array<float, 3>;
using Matrix = std::array<float, 12>;

constexpr int kGlobal = 1;
constexpr int kCylindrical = 2;
constexpr int kMostSides = 50;
constexpr int kSystemItem = 3;
constexpr int kSurfaceMeshMethod = 3;  // the mesh method of a surface swept by a curved line
constexpr float kAlong = 0.99999f;

float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float norm(const Vec& a) { return std::sqrt(dot(a, a)); }
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec cross(const Vec& a, const Vec& b) {
    Vec c{};
    VCROSS(a, b, c);
    return c;
}
Vec scaled_to(const Vec& a, float length) {
    const float n = norm(a);
    return n > 0.0f ? Vec{a[0] * length / n, a[1] * length / n, a[2] * length / n} : a;
}

Vec coordinates(int point) {
    Vec xyz{};
    GPNTCO(point, xyz);
    return xyz;
}

int line_kind(int line) {
    int kind = 0, type = 0;
    GLINET(line, kind, type);
    return kind;
}

// The element count of new joining lines (SET DEFAULT NUMBER-OF-ELEMENTS).
int joining_elements() { return GETI(147); }

// Where point POINT goes by one step: the translation STEP (GLOBAL), or the
// increments STEP of the cylindrical coordinates in the system of MATRIX.
Vec image(int point, int kind, std::span<const float> matrix, std::span<const float> step) {
    const Vec p = coordinates(point);
    if (kind != kCylindrical) return {p[0] + step[0], p[1] + step[1], p[2] + step[2]};
    Vec local{}, rtz{}, q{};
    TRFPNT(p, matrix, 0, 1, local);
    CARCYL(local, rtz);
    for (std::size_t c = 0; c < 3; ++c) rtz[c] += step[c];
    CYLCAR(rtz, local);
    TRFPNT(local, matrix, 0, 0, q);
    return q;
}

// Of the points CANDIDATES, the one nearest to WHERE.
std::size_t nearest(const std::vector<int>& candidates, const Vec& where) {
    std::size_t best = 0;
    float least = -1.0f;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const float d = norm(minus(coordinates(candidates[k]), where));
        if (least < 0.0f || d < least) {
            least = d;
            best = k;
        }
    }
    return best;
}

// The end points A, B of LINE and the ends A2, B2 of its copy that are their
// copies (a line may run either way between its end points).
struct Ends {
    int a = NONE();
    int b = NONE();
    int a2 = NONE();
    int b2 = NONE();
};

Ends ends_of(int line, int copy, int kind, std::span<const float> matrix, std::span<const float> step) {
    Ends e;
    GEPLIN(line, e.a, e.b);
    int c1 = NONE(), c2 = NONE();
    GEPLIN(copy, c1, c2);
    const bool first = nearest({c1, c2}, image(e.a, kind, matrix, step)) == 0;
    e.a2 = first ? c1 : c2;
    e.b2 = first ? c2 : c1;
    return e;
}

// A new joining line gets the line defaults; an existing one keeps its own.
void defaults_if_new(int line, int existed) {
    if (line != NONE() && existed == 0) DFLLIN(line);
}

// The line between P and its copy P2 about the axis of the cylindrical
// system; EXISTED 1 when an existing line was taken.
int cylinder_line(int p, int p2, int system, std::span<const float> matrix, float angle, int reuse,
                  int& existed) {
    std::array<float, 3> l1{}, l2{};
    PNTCYL(p, matrix, l1);
    PNTCYL(p2, matrix, l2);
    sweep_angles(angle, p == p2, l1[1], l2[1]);
    std::string name(8, ' ');
    int nchar = 0, line = NONE(), status = 0;
    existed = 0;
    CRECLN(name, 8, nchar, p, p2, reuse, joining_elements(), line, existed, kCylindrical, l1, l2, matrix, system,
           status);
    if (status != 0 && status != 1) {
        existed = 0;
        return NONE();
    }
    defaults_if_new(line, existed);
    return line;
}

// The straight line between P and P2, an existing one when there is one; EXISTED 1 then.
int straight_line(int p, int p2, int& existed) {
    existed = 0;
    if (p == p2) return NONE();
    std::string name(8, ' ');
    int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
    CRESTL(name, 8, nchar, p, p2, 1, joining_elements(), line, f1, f2);
    if (line != NONE()) existed = f1;
    return line;
}

// Surface or body ITEM of TYPE joins the display set while automatic drawing is on.
void show(int type, int item) {
    if (item == NONE() || automatic_drawing() == 0) return;
    const int set = get_display_state().display_set;
    if (set == NONE()) return;
    int status = 0;
    OPNSET(set, status);
    if (status != 0) return;
    ADMSET(set, 0, 0, type, item, status);
    CLOSET(set);
}

// The lines of CHAIN (in order, a chain closing on itself) and the vertices
// at which each starts; a line that does not continue from the previous
// one's end is left out with a message. False (message -23) when the chain
// cannot be started.
bool chain(const std::vector<int>& lines, std::vector<int>& kept, std::vector<int>& starts) {
    kept.clear();
    starts.clear();
    if (lines.size() < 2) return false;
    int a = NONE(), b = NONE(), c = NONE(), d = NONE();
    GEPLIN(lines[0], a, b);
    GEPLIN(lines[1], c, d);
    int at = NONE();  // the end of the chain so far
    if (b == c || b == d) {
        starts.push_back(a);
        at = b;
    } else if (a == c || a == d) {
        starts.push_back(b);
        at = a;
    } else {
        MESMSG(-23);
        MSGUSE(0);
        return false;
    }
    kept.push_back(lines[0]);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        int s = NONE(), e = NONE();
        GEPLIN(lines[k], s, e);
        if (s != at && e != at) {
            MSGPUT("LINE NOT CONNECTED TO PREVIOUS");
            MSGUSE(0);
            continue;
        }
        kept.push_back(lines[k]);
        starts.push_back(at);
        at = s == at ? e : s;
    }
    return true;
}

// The surface between a line and its translated copy.
int global_surface(int line, int copy, std::span<const float> step) {
    const Matrix none{};
    const Ends e = ends_of(line, copy, kGlobal, none, step);
    if (e.a == e.b) return NONE();
    const std::array<int, 4> corners{e.a, e.b, e.a2, e.b2};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            if (corners[i] == corners[j]) return NONE();
    int system = NONE();
    SWPCSY(copy, step, system);
    int existed = 0;
    const int at_a = straight_line(e.a, e.a2, existed);
    const int at_b = straight_line(e.b, e.b2, existed);
    if (at_a == NONE() || at_b == NONE()) return NONE();
    std::vector<int> lines, starts;
    if (!chain({line, at_b, copy, at_a}, lines, starts) || lines.size() < 3 || lines.size() > 4) return NONE();
    std::array<int, 4> slots{NONE(), NONE(), NONE(), NONE()}, points{NONE(), NONE(), NONE(), NONE()};
    std::copy(lines.begin(), lines.end(), slots.begin());
    std::copy(starts.begin(), starts.end(), points.begin());
    std::string name(8, ' ');
    int nchar = 0, surface = NONE(), reused = 0, result = 0;
    MAKSUR(name, 8, nchar, slots, points, NONE(), 0, surface, reused, result, system);
    return surface;
}

// The surface between a line and its copy rotated about the system's axis.
// With SHARED an existing surface of the same lines is taken when the
// joining lines existed already (the side face of a neighbouring cell).
int cylinder_surface(int line, int copy, int system, std::span<const float> matrix, float angle,
                     bool shared = false) {
    const std::array<float, 3> step{0.0f, angle, 0.0f};
    const Ends e = ends_of(line, copy, kCylindrical, matrix, step);
    // Reuse is asked for a line between two points; a full turn of a point
    // onto itself is always a line of its own.
    int u_existed = 0, v_existed = 0;
    const int u = cylinder_line(e.a, e.a2, system, matrix, angle, e.a != e.a2 ? 1 : 0, u_existed);
    const int v = cylinder_line(e.b, e.b2, system, matrix, angle, e.b != e.b2 ? 1 : 0, v_existed);
    if (u == NONE() && v == NONE()) return NONE();
    const int reuse = shared && (u == NONE() || u_existed == 1) && (v == NONE() || v_existed == 1) ? 1 : 0;
    // L runs from B to A, U from A to A2, the copy from A2 to B2, V from B2 to B.
    const std::array<int, 4> lines{line, u, copy, v};
    const std::array<int, 4> points{e.b, e.a, e.a2, e.b2};
    std::string name(8, ' ');
    int nchar = 0, surface = NONE(), reused = 0, result = 0;
    MAKSUR(name, 8, nchar, lines, points, NONE(), reuse, surface, reused, result, system);
    if (surface != NONE() && result != 1 && (line_kind(line) != 1 || line_kind(copy) != 1))
        PSURMM(surface, kSurfaceMeshMethod);
    return surface;
}

// The boundary of a surface: its lines, each starting at the vertex of the same position.
struct Boundary {
    std::vector<int> lines;
    std::vector<int> vertices;
    int n() const { return static_cast<int>(lines.size()); }
};

Boundary boundary(int surface) {
    int lines = NONE(), vertices = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, nlin = 0;
    GSURLN(surface, lines, vertices, marks, shape, ncorn, nlin);
    return {array_items(lines, nlin), array_items(vertices, nlin)};
}

int wrap(int k, int n) { return ((k % n) + n) % n; }

// The copy's boundary in the order of the source's: vertex i of the result
// is the copy of the source's vertex i and side i runs from vertex i to
// vertex i + 1 (a copy found among existing surfaces may start elsewhere on
// its boundary or run the other way).
Boundary aligned(const Boundary& source, const Boundary& copy, int kind, std::span<const float> matrix,
                 std::span<const float> step) {
    const int n = copy.n();
    const int k = static_cast<int>(nearest(copy.vertices, image(source.vertices[0], kind, matrix, step)));
    int direction = 1;
    if (n > 2) {
        const Vec next = image(source.vertices[1], kind, matrix, step);
        const std::vector<int> around{copy.vertices[static_cast<std::size_t>(wrap(k + 1, n))],
                                      copy.vertices[static_cast<std::size_t>(wrap(k - 1, n))]};
        if (nearest(around, next) == 1) direction = -1;
    }
    Boundary out;
    for (int i = 0; i < n; ++i) {
        out.vertices.push_back(copy.vertices[static_cast<std::size_t>(wrap(k + direction * i, n))]);
        const int side = direction == 1 ? wrap(k + i, n) : wrap(k - i - 1, n);
        out.lines.push_back(copy.lines[static_cast<std::size_t>(side)]);
    }
    return out;
}

// The centre of the circular arc of line LINE (a line in local coordinates
// without a system of its own): the point of the arc's plane on the normals
// of the end tangents through the end points. False when the curve gives none.
bool arc_centre(int line, Vec& start, Vec& end, Vec& centre) {
    int curve = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f;
    GLINCV(line, curve, word, t1, t2);
    if (curve == NONE()) return false;
    Vec tangent{}, tangent2{};
    BSPVAL(curve, t1, 0, start);
    BSPVAL(curve, t2, 0, end);
    BSPVAL(curve, t1, 1, tangent);
    BSPVAL(curve, t2, 1, tangent2);
    const Vec chord = minus(end, start);
    Vec normal = cross(chord, tangent);
    if (norm(normal) <= TOLZER()) normal = cross(tangent, tangent2);
    if (norm(normal) <= TOLZER()) return false;
    // The centre lies on the normal of the start tangent in the arc's plane,
    // as far from the end point as from the start point.
    const Vec towards = cross(normal, tangent);
    const float across = dot(chord, towards);
    if (std::fabs(across) <= TOLZER() * norm(chord) * norm(towards)) return false;
    const float s = dot(chord, chord) / (2.0f * across);
    centre = {start[0] + s * towards[0], start[1] + s * towards[1], start[2] + s * towards[2]};
    return true;
}

bool along(const Vec& a, std::span<const float> step) {
    const Vec s{step[0], step[1], step[2]};
    const float na = norm(a), ns = norm(s);
    return na > 0.0f && ns > 0.0f && std::fabs(dot(a, s)) / (na * ns) >= kAlong;
}

// The cylindrical system of an arc from S to E about Q when the step runs along its axis.
int arc_system(const Vec& s, const Vec& e, const Vec& q, std::span<const float> step) {
    const float tol = 2.0f * GCOTOL();
    const Vec u = minus(s, q), v = minus(e, q);
    Vec n = cross(u, v);
    if (norm(n) < tol) n = scaled_to(n, tol);
    if (!along(n, step)) return NONE();
    Vec w = cross(u, n);
    if (norm(w) < tol) w = scaled_to(w, tol);
    const Vec pxy{q[0] + w[0], q[1] + w[1], q[2] + w[2]};
    Matrix global_to_local{}, matrix{};
    int ierr = 0;
    TRN3PT(q, s, pxy, 0.0f, global_to_local, ierr);
    if (ierr != 0) return NONE();
    TRNINV(global_to_local, matrix);
    int system = NONE(), number = 0;
    MTCTRN(matrix, 0, system, number);
    if (system != NONE()) return system;
    std::string name(8, ' ');
    int nchar = 0, status = 0;
    CRETRN(name, 8, nchar, matrix, system, number, 1, status);
    if (status != 0 || system == NONE()) return NONE();
    PTRNMX(system, number, matrix, status);
    PTRNW1(system, 0);
    return system;
}

}  // namespace

// --- Angles of a sweep --------------------------------------------------------------------------

void sweep_angles(float DPHI, bool SAME, float& PHI1, float& PHI2) {
    if (DPHI > 0.0f) {
        if (SAME && DPHI == 360.0f) PHI2 += 360.0f;
        if (PHI2 < PHI1) PHI2 += 360.0f;
        return;
    }
    // Both angles below 0; the whole turn of a point onto itself is taken
    // from the lowered start, so that a start at 0 ends at -360 too.
    if (PHI1 != 0.0f) PHI1 -= 360.0f;
    if (PHI2 != 0.0f) PHI2 -= 360.0f;
    if (SAME && DPHI == -360.0f) PHI2 = PHI1 - 360.0f;
    else if (PHI2 > PHI1) PHI2 -= 360.0f;
}

// --- Joining items ------------------------------------------------------------------------------

int extrude_point(int POINT, int COPY, int KIND, int SYSTEM, std::span<const float> MATRIX, float ANGLE) {
    if (POINT == NONE() || COPY == NONE()) return NONE();
    int existed = 0;
    if (KIND == kCylindrical) return cylinder_line(POINT, COPY, SYSTEM, MATRIX, ANGLE, 1, existed);
    if (POINT == COPY) return NONE();
    std::string name(8, ' ');
    int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
    CRESTL(name, 8, nchar, POINT, COPY, 0, joining_elements(), line, f1, f2);
    return line;
}

void EXTSUR(int LINE, int COPY, int& SURFACE, int KIND, int SYSTEM, std::span<const float> MATRIX,
            std::span<const float> STEP, float ANGLE) {
    SURFACE = NONE();
    if (LINE == NONE() || COPY == NONE()) return;
    SURFACE = KIND == kCylindrical ? cylinder_surface(LINE, COPY, SYSTEM, MATRIX, ANGLE)
                                   : global_surface(LINE, COPY, STEP);
    show(kSurfaceType, SURFACE);
}

void EXTBOD(int SURFACE, int COPY, int& BODY, int KIND, int SYSTEM, std::span<const float> MATRIX,
            std::span<const float> STEP, float ANGLE) {
    BODY = NONE();
    if (SURFACE == NONE() || COPY == NONE()) return;
    const Boundary bottom = boundary(SURFACE);
    const Boundary found = boundary(COPY);
    const int n = bottom.n();
    if (found.n() != n) {
        MSGPUT("NUMBER OF LINES ON TOP SURFACE MUST EQUAL NUMBER OF LINES");
        MSGPUT("ON THE BOTTOM SURFACE.");
        MSGUSE(1);
        return;
    }
    if (n > kMostSides) {
        MSGPUT("NUMBER OF LINES ON TOP SURFACE EXCEEDS ARRAY BOUNDS");
        MSGPUT("- MAXIMUM IS 50.");
        MSGUSE(1);
        return;
    }
    if (n < 1) return;
    const Boundary top = aligned(bottom, found, KIND, MATRIX, STEP);
    std::vector<int> faces{SURFACE, COPY};
    const auto side = [](const Boundary& b, int i) { return b.lines[static_cast<std::size_t>(wrap(i, b.n()))]; };
    const auto vertex = [](const Boundary& b, int i) { return b.vertices[static_cast<std::size_t>(wrap(i, b.n()))]; };
    if (KIND == kCylindrical) {
        for (int i = 0; i < n; ++i) {
            // The side shared with a neighbouring cell is one face of both bodies.
            const int face = cylinder_surface(side(bottom, i), side(top, i), SYSTEM, MATRIX, ANGLE, true);
            show(kSurfaceType, face);
            faces.push_back(face);
        }
    } else {
        int existed = 0;
        int joining = straight_line(vertex(bottom, 0), vertex(top, 0), existed);
        for (int i = 0; i < n; ++i) {
            int existed_next = 0;
            const int next = straight_line(vertex(bottom, i + 1), vertex(top, i + 1), existed_next);
            int face = NONE();
            if (joining != NONE() && next != NONE()) {
                const std::array<int, 4> lines{side(bottom, i), next, side(top, i), joining};
                const std::array<int, 4> points{vertex(bottom, i), vertex(bottom, i + 1), vertex(top, i + 1),
                                                vertex(top, i)};
                std::string name(8, ' ');
                int nchar = 0, reused = 0, result = 0;
                MAKSUR(name, 8, nchar, lines, points, NONE(), existed == 1 && existed_next == 1 ? 1 : 0, face,
                       reused, result, NONE());
            }
            faces.push_back(face);
            joining = next;
            existed = existed_next;
        }
        // A side that could not be made leaves the cell open: no body.
        if (std::find(faces.begin(), faces.end(), NONE()) != faces.end()) return;
    }
    std::string name(8, ' ');
    int nchar = 0, status = 0;
    MAKBOD(name, 8, nchar, faces, static_cast<int>(faces.size()), BODY, status,
           KIND == kCylindrical ? SYSTEM : NONE());
    show(kBodyType, BODY);
}

void SWPCSY(int LINE, std::span<const float> STEP, int& SYSTEM) {
    SYSTEM = NONE();
    int w1 = 0, name = NONE(), w18 = 0, kind = 0, w3 = 0, ips = NONE(), ipe = NONE(), npnt = 0, nel = 0;
    std::array<int, 4> items{};
    int nitems = static_cast<int>(items.size());
    GLINDT(LINE, w1, name, w18, kind, w3, ips, ipe, items, nitems, npnt, nel);
    if (kind == 2) {
        if (items[0] == NONE()) return;
        SYSTEM = arc_system(coordinates(ips), coordinates(ipe), coordinates(items[0]), STEP);
        return;
    }
    if (kind != 6 || !is_corner_arc(LINE)) return;
    int own = NONE();
    GIPLIN(LINE, kSystemItem, own);
    if (own != NONE()) {
        Matrix m{};
        int number = 0;
        GTRNMX(own, number, m);
        Vec origin{}, tip{};
        TRFPNT(Vec{0.0f, 0.0f, 0.0f}, m, 0, 0, origin);
        TRFPNT(Vec{0.0f, 0.0f, 1.0f}, m, 0, 0, tip);
        if (along(minus(tip, origin), STEP)) SYSTEM = own;
        return;
    }
    Vec s{}, e{}, q{};
    if (arc_centre(LINE, s, e, q)) SYSTEM = arc_system(s, e, q, STEP);
}

}  // namespace vantel
