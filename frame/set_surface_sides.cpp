// SET OUTSIDE and SET INSIDE: the side indicator of selected surfaces, the
// sign that tells whether the side towards a given direction is the outside
// or the inside. The surface normal comes from the tangents of its boundary
// lines at a boundary point.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/set_geometry.h"
#include "frame/set_geometry_internal.h"
#include "geometry/commands/meshing_services.h"
#include "geometry/commands/set_geometry_services_standins.h"
#include "geometry/commands/surface_orientation.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

constexpr int kPoint = 120, kSurface = 140, kArray = 230;
// Codes of menu -203.
constexpr int kTowardsPoint = 1, kCoordinates = 2, kEnd = -1;

float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// The order of the operands matters: swapping them reverses the result, and with it the sign that
// side() returns.
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// V divided by its length when its squared length exceeds the tiny number.
Vec normalised(Vec v) {
    // A vector too short to divide by its length comes back as it was. In side() a zero tangent or
    // direction then makes the triple product 0, so it ends as "no sign" rather than as a division
    // by zero.
    const float q = dot(v, v);
    if (q > TOLZER()) {
        const float l = std::sqrt(q);
        for (float& c : v) c /= l;
    }
    return v;
}
Vec coordinates(int point) {
    Vec xyz{};
    GPNTCO(point, xyz);
    return xyz;
}

// The sign (+1 or -1) of the side towards D from tangents T1 and T2; nothing
// when the tangents are parallel or D lies in their plane.
std::optional<int> side(const Vec& t1, const Vec& t2, const Vec& d) {
    const float tol = TOLREL();
    // Both tangents are expected at unit length, so their dot product is the cosine of the angle
    // between them. The absolute value catches tangents that point opposite ways as well as the
    // same way.
    if (1.0f - std::fabs(dot(t2, t1)) < tol) return std::nullopt;
    // With T1 = (1,0,0) and T2 = (0,1,0) the cross product is (0,0,-1), so D = (0,0,1) gives s =
    // -1 and the answer -1.
    const float s = dot(cross(t2, t1), d);
    if (std::fabs(s) < tol) return std::nullopt;
    return s > 0.0f ? 1 : -1;
}

// The tangent of LINE at POINT, normalised.
Vec tangent(int line, int point) {
    Vec t{};
    LINTAN(line, point, t);
    return normalised(t);
}

// The test at boundary point P from its two boundary lines.
std::optional<int> side_at(int surface, int point, const Vec& d) {
    int l1 = NONE(), l2 = NONE();
    // The order in which the two lines come back decides the sign, so l1 must stay the first
    // tangent and l2 the second.
    SURLNP(surface, point, l1, l2);
    return side(tangent(l1, point), tangent(l2, point), d);
}

// The fall-back: each boundary point in turn from the one after FIRST, the
// tangent of its first boundary line against the chords to the other points.
std::optional<int> side_from_chords(int surface, const std::vector<int>& points, std::size_t first, const Vec& d) {
    const std::size_t n = points.size();
    // Counting from 1 to n leaves FIRST itself until last: with n = 4 and first = 0 the points
    // tried are 1, 2, 3, 0.
    for (std::size_t step = 1; step <= n; ++step) {
        const int p = points[(first + step) % n];
        int l1 = NONE(), l2 = NONE();
        SURLNP(surface, p, l1, l2);
        const Vec t1 = tangent(l1, p);
        const Vec at = coordinates(p);
        for (const int q : points) {
            if (q == p) continue;
            // The chord stands in for the second tangent, and the first pair that gives a sign
            // settles it. D stays the direction passed in, whichever point is being tried.
            if (const auto sign = side(t1, normalised(minus(coordinates(q), at)), d)) return sign;
        }
    }
    return std::nullopt;
}

// The boundary points of SURFACE.
std::vector<int> boundary_points(int surface) {
    int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), corners = 0, n = 0;
    GSURLN(surface, lines, points, marks, shape, corners, n);
    std::vector<int> found;
    if (points == NONE() || n < 1) return found;
    int slot = 0, status = 0;
    FIXARR(kArray, points, slot, status);
    if (status != 0) return found;
    // The vector gets its full length before the read, which fills it in place.
    found.assign(static_cast<std::size_t>(n), NONE());
    GAPARR(slot, 1, found, n, status);
    int released = 0;
    // The array is released before the read status is looked at, so a failed read does not leave
    // it fixed. The caller sees any failure as an empty list.
    RELARR(points, slot, released);
    if (status != 0) found.clear();
    return found;
}

void unable() {
    MESMSG(-16);
    MSGUSE(0);
}

// Deletes the selection set unless it has a name, so a named set outlives the command. Each way
// out of a round after surfaces were found has to pass through here, or an unnamed set would stay
// behind.
void finish(int set) {
    std::string name(8, ' ');
    int nchar = 0;
    DMGNAM(set, name, nchar);
    if (nchar == 0) DMDEL(set);
}

}  // namespace

void CSTOUT(int IOUT) {
    const std::array<int, 1> point_types{kPoint};
    // Any IOUT other than 1 means inside.
    const int outside = IOUT == 1 ? 1 : -1;
    for (;;) {
        int set = NONE();
        PF3GEO(2060, -281, 1, set, 0);
        if (CMDABT() != 0 || set == NONE()) return;
        const std::vector<int> surfaces = set_geometry::members(set, kSurface);
        if (surfaces.empty()) {
            set_geometry::say("No surfaces in selection", 1);
            finish(set);
            return;
        }
        Vec p0{};
        int given = NONE();
        int choice = 0;
        std::string name(20, ' ');
        int nchar = 0, iref = NONE(), itype = 0, icode = 0;
        // A boundary point can be named only for a single surface. The same question also takes
        // the menu codes: icode 0 means a point was named and the direction is still to be asked,
        // while another code than END is already the direction and skips the next menu.
        if (surfaces.size() == 1) {
            PFMNAM(name, nchar, iref, itype, icode, -203, -1, -283, 3, point_types, 1);
            if (CMDABT() != 0) {
                finish(set);
                return;
            }
            if (icode == kEnd) {
                finish(set);
                continue;
            }
            if (icode != 0) {
                choice = icode;
            } else {
                given = iref;
                p0 = coordinates(iref);
            }
        }
        if (choice == 0) {
            choice = kTowardsPoint;
            MENSEL(choice, -203, -284, -1);
            if (CMDABT() != 0) {
                finish(set);
                return;
            }
            if (choice == kEnd) {
                finish(set);
                continue;
            }
        }
        Vec target{};
        Vec d{};
        if (choice == kCoordinates) {
            for (std::size_t i = 0; i < 3; ++i) {
                ASKREA(target[i], 0.0f, -286 - static_cast<int>(i));
                if (CMDABT() != 0) {
                    finish(set);
                    return;
                }
            }
        } else if (choice == kTowardsPoint) {
            set_text(name, "");
            PFMNAM(name, nchar, iref, itype, icode, -204, -1, -285, 3, point_types, 1);
            if (CMDABT() != 0) {
                finish(set);
                return;
            }
            if (icode != 0) {
                finish(set);
                continue;
            }
            target = coordinates(iref);
        } else {
            // Codes 3, 4, 5 are +X, +Y, +Z and 6, 7, 8 the negative axes: 7 gives axis (7 - 3) % 3
            // = 1 and -1, which is -Y.
            const int axis = (choice - 3) % 3;
            d[static_cast<std::size_t>(axis)] = choice <= 5 ? 1.0f : -1.0f;
        }
        const bool towards = choice == kTowardsPoint || choice == kCoordinates;
        if (towards) d = normalised(minus(target, p0));

        bool again = false;
        for (const int surface : surfaces) {
            const std::vector<int> points = boundary_points(surface);
            if (points.empty()) {
                unable();
                continue;
            }
            const int p = given != NONE() ? given : points.front();
            Vec dir = d;
            // Seen from different surfaces the target lies in different directions, so each one
            // measures from its own point.
            if (towards && surfaces.size() > 1) dir = normalised(minus(target, coordinates(p)));
            std::optional<int> sign = side_at(surface, p, dir);
            // A point the user named is not replaced by the fall-back: the round ends and the
            // selection is asked again.
            if (!sign && given != NONE()) {
                unable();
                NEWTRY(3);
                again = true;
                break;
            }
            // Index 0 matches points.front(), the point that has just failed, so the search goes
            // on from the next one.
            if (!sign) sign = side_from_chords(surface, points, 0, dir);
            if (!sign) {
                unable();
                continue;
            }
            // For inside the sign is reversed: a side found as +1 is stored as -1.
            PSISUR(surface, outside * *sign);
        }
        finish(set);
        // A round that is to be repeated goes back before WRILOG is called.
        if (again) continue;
        WRILOG();
    }
}

}  // namespace vantel
