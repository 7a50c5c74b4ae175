// The intersection of two shapes: dispatched on the pair of shape kinds to
// the closed-form routines, the samplers and the tube tracer, and made into
// one or two curves.
#include <array>
#include <span>

#include "geometry/commands/line_constructions.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_intersections.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "geometry/kernel/tube_intersections.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace {

// The numeric order matters: INCRBS puts the lower kind first and its branches test only that
// order, so a sphere given before a plane arrives as kinds 1 and 2. Renumbering would leave pairs
// unmatched.
constexpr int kPlane = 1, kSphere = 2, kCylinder = 3, kCone = 4, kPointRows = 5;

struct Shape {
    int ref = 0;
    int kind = 0;
    std::array<float, 10> reals{};
    // The parameters from the third real on: plane (N, d), sphere (centre,
    // radius), tube (A, V, r0, k).
    std::span<const float> params() const { return std::span<const float>(reals).subspan(2); }
    bool tube() const { return kind == kCylinder || kind == kCone; }
};

Shape read_shape(int ref) {
    Shape s;
    s.ref = ref;
    int name = 0;
    std::array<int, 3> pts{};
    std::array<int, 10> ints{};
    GSHPP(ref, name, s.kind, pts, ints, s.reals);
    return s;
}

// Marked noreturn, so SYSERR must not come back: callers go on to use the result as though the
// status were zero, and the -3 case of the last switch has no return of its own.
[[noreturn]] void stop(const char* why) {
    MSGPUT(why);
    SYSERR("INCRBS");
}

// The straight curve over the line at X(AT..AT+5), a point and a direction,
// whose second point replaces the direction. False when the points are too
// close (KIND 8) or the builder failed.
bool straight(std::span<float> X, int at, int& curve, int& KIND, int& IERR) {
    const auto a = static_cast<std::size_t>(at);
    // Changes X in place, so run it once per line: point (1, 2, 0) with direction (0, 0, 1)
    // becomes the end points (1, 2, 0) and (1, 2, 1). The curve is as long as the direction
    // vector.
    for (std::size_t i = 0; i < 3; ++i) X[a + 3 + i] += X[a + i];
    float first = 0.0f, last = 0.0f;
    LINBSP(X.subspan(a, 3), X.subspan(a + 3, 3), curve, first, last, IERR);
    // Too short a line is reported as a result, not an error: KIND changes and IERR is cleared.
    // Any other failure keeps its IERR and leaves KIND as the caller set it.
    if (IERR == -1) {
        KIND = 8;
        IERR = 0;
        return false;
    }
    return IERR == 0;
}

bool circle(std::span<float> X, int at, int& curve, int& IERR) {
    float first = 0.0f, last = 0.0f;
    CIRBSP(X.subspan(static_cast<std::size_t>(at), 7), curve, first, last, IERR);
    return IERR == 0;
}

}  // namespace

// IOPEN1 and IOPEN2 are written only on paths that go on to build curves; after an early return
// they keep the caller's values, so look at KIND and the curve references first.
void INCRBS(int ISHP1, int ISHP2, int& KIND, int& IOPEN1, int& ICRV1, int& IOPEN2, int& ICRV2, std::span<float> X,
            int& IERR) {
    IERR = 0;
    KIND = 0;
    ICRV1 = NONE();
    ICRV2 = NONE();
    // Fourteen reals hold the largest result, two circles of seven each; X must be at least that
    // long.
    for (std::size_t i = 0; i < 14; ++i) X[i] = 0.0f;
    const float tols = TOLSHP();
    // Not const, because ISSPCO takes it by non-const reference.
    float tolr = TOLREL();
    Shape s1 = read_shape(ISHP1), s2 = read_shape(ISHP2);
    // The routines take the lower kind first.
    if (s2.kind < s1.kind) std::swap(s1, s2);
    int ires = 0, ierr = 0;

    if (s1.kind == kPlane && s2.kind == kPlane) {
        ISPLPL(s1.params(), s2.params(), tols, tolr, ires, X, ierr);
        if (ierr != 0) stop("Two planes without a usable normal.");
        if (ires == 2) KIND = 2;
        if (ires != 1) return;
        IOPEN1 = 1;
        // Set before the call, since straight may replace it with 8.
        KIND = 3;
        straight(X, 0, ICRV1, KIND, IERR);
        return;
    }
    if (s1.kind == kPlane && s2.kind == kSphere) {
        ISPLSP(s1.params(), s2.params().first(3), s2.params()[3], tols, ires, X, ierr);
        if (ierr != 0) stop("A plane and a sphere without a usable normal or radius.");
        if (ires == 2) KIND = 1;
        // With KIND 0, X need not be zero: for shapes that are apart it holds the foot of the
        // sphere's centre on the plane.
        if (ires != 1) return;
        KIND = 4;
        IOPEN1 = 0;
        circle(X, 0, ICRV1, IERR);
        return;
    }
    if (s1.kind == kSphere && s2.kind == kSphere) {
        ISSPSP(s1.params(), s2.params(), tols, ires, X, ierr);
        if (ierr != 0) stop("Two spheres without a usable radius.");
        if (ires == 2) KIND = 1;
        if (ires == 3) KIND = 2;  // coincident spheres, as coincident planes
        if (ires != 1) return;
        KIND = 4;
        IOPEN1 = 0;
        circle(X, 0, ICRV1, IERR);
        return;
    }
    if (s1.kind == kPlane && s2.tube()) {
        const std::span<const float> plane = s1.params(), tube = s2.params();
        ISPLCO(plane, tube, tols, tolr, s2.kind == kCone ? 1 : 0, ires, X, ierr);
        if (ierr != 0) stop("A plane and a tube that cannot be intersected.");
        switch (ires) {
            case 0: return;
            case 1:
                KIND = 4;
                IOPEN1 = 0;
                circle(X, 0, ICRV1, IERR);
                return;
            case 2:
            case 3:
                IOPEN1 = 1;
                KIND = 3;
                // When the first of two lines fails, the second is not tried: ICRV2 stays NONE and
                // X(7-12) still holds a point and a direction.
                if (!straight(X, 0, ICRV1, KIND, IERR) || ires == 2) return;
                IOPEN2 = 1;
                straight(X, 6, ICRV2, KIND, IERR);
                return;
            default:
                // Result 4 is closed, 5 and 6 are open. Result 5 has a single branch although both
                // flags are set, so ICRV2 tells whether there is a second curve.
                IOPEN1 = IOPEN2 = ires == 4 ? 0 : 1;
                PLCOBS(plane, tube, ires, X, ICRV1, ICRV2, IERR);
                KIND = 5;
                return;
        }
    }
    if (s1.kind == kSphere && s2.tube()) {
        const std::span<const float> sphere = s1.params(), tube = s2.params();
        // The tube goes first here, but SPCOBS below takes the sphere first.
        ISSPCO(tube, sphere, tols, tolr, ires, X, ierr);
        if (ierr != 0) stop("A sphere and a tube that cannot be intersected.");
        switch (ires) {
            case 0: return;
            case 1:
                KIND = 7;
                IOPEN1 = 0;
                if (!circle(X, 0, ICRV1, IERR)) return;
                IOPEN2 = 0;
                // The second circle starts at X[7], right after the seven reals of the first.
                circle(X, 7, ICRV2, IERR);
                return;
            case 2:
                KIND = 4;
                IOPEN1 = 0;
                circle(X, 0, ICRV1, IERR);
                return;
            case 3: KIND = 1; return;
            default:
                IOPEN1 = IOPEN2 = 0;
                SPCOBS(sphere, tube, ires, X, ICRV1, ICRV2, IERR);
                KIND = 5;
                return;
        }
    }
    const bool tubes = s1.tube() && s2.tube();
    const bool rows = s1.kind == kPlane && s2.kind == kPointRows;
    // A sphere with point rows, kinds 2 and 5, is one pair that ends here.
    if (!tubes && !rows) {
        // Shapes come from the user: a pair no routine can intersect is
        // refused, not taken for an inconsistency of the model.
        MSGPUT(" NO INTERSECTION CAN BE FOUND FOR THIS PAIR OF SHAPE KINDS");
        MSGUSE(1);
        IERR = kNoIntersectionForKinds;
        return;
    }
    int status = 0;
    if (tubes) COCOBS(ISHP1, ISHP2, ICRV1, ICRV2, status);
    else ISPLGR(ISHP1, ISHP2, ICRV1, status);
    IOPEN1 = IOPEN2 = 0;
    switch (status) {
        // Success without a curve, as when a plane meets fewer than two crossings of the point
        // rows, counts as no intersection.
        case 0: KIND = ICRV1 == NONE() ? 0 : 5; return;
        case -1: KIND = 0; return;
        case -2: KIND = 1; return;
        case -3: stop("The tube intersection found an inconsistency.");
        default: IERR = status; return;
    }
}

}  // namespace vantel
