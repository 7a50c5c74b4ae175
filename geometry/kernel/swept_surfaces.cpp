// The nearest point of a swept surface: an outer search over the path
// parameter (FNEXT2) whose function places the profile and locates the point
// on it (BSPLC2, which runs FNROOT). Each placement is a temporary curve,
// deleted when the next is made and at the end of the search.
#include "geometry/kernel/swept_surfaces.h"

#include <algorithm>
#include <array>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/surface_projection.h"
#include "modeldb/record_files.h"
#include "support/mathlib.h"

namespace vantel {

using namespace bspline;

namespace {

// The swept-surface search's own work block, apart from the curve searches'.
struct SweptBlock {
    int surf = 0;
    int path = 0;
    int profile = 0;
    Point point{};
    float tol = 0.0f;
    float flat = 0.0f;
    int placed = -1;        // the last placed profile, NONE when none
    float on_profile = 0.0f;  // the parameter found on it
};

SweptBlock swept;

void drop_placement() {
    if (swept.placed != NONE()) BSPDEL(swept.placed);
    swept.placed = NONE();
}

}  // namespace

void BSPFRM(int PATH, int PROFILE, float T, int SURF, int& NEWC, int& ISTAT) {
    NEWC = NONE();
    const Point origin = point_at(PATH, T);
    Point tangent{};
    VUNITN(point_at(PATH, T, 1), 3, tangent);
    std::array<float, 3> n{};
    SRFNRM(SURF, origin, n, ISTAT);
    if (ISTAT != 0) return;
    const Point e2{-n[0], -n[1], -n[2]};
    Point e1{};
    VCROSS(e2, tangent, e1);
    VUNITN(e1, 3, e1);
    Point e3{};
    VCROSS(e1, e2, e3);
    const std::array<float, 12> system{e1[0], e1[1], e1[2], e2[0], e2[1], e2[2],
                                       e3[0], e3[1], e3[2], origin[0], origin[1], origin[2]};
    BSPCPT(PROFILE, system, NEWC, ISTAT);
    if (ISTAT != 0 && NEWC != NONE()) BSPDEL(NEWC);
}

float BSPSWD(float T, int& ISTAT) {
    int placed = NONE();
    BSPFRM(swept.path, swept.profile, T, swept.surf, placed, ISTAT);
    drop_placement();
    if (ISTAT != 0) return 0.0f;
    swept.placed = placed;
    float t1 = 0.0f, t2 = 0.0f;
    BSPRNG(placed, t1, t2);
    float t = t1, dist = 0.0f;
    BSPLC2(placed, swept.point, t1, t2, swept.tol, swept.flat, t, dist, ISTAT);
    if (ISTAT != 0) return 0.0f;
    swept.on_profile = t;
    return dist;
}

void BSPCLP(int SURF, int PATH, int PROFILE, std::span<const float> P, float TOL, float FLAT, float& TP,
            std::span<float> FOOT, float& DIST, int& ISTAT) {
    ISTAT = 0;
    drop_placement();
    swept.surf = SURF;
    swept.path = PATH;
    swept.profile = PROFILE;
    swept.point = to_point(P, 3);
    swept.tol = TOL;
    swept.flat = FLAT;
    const CurveHeader h = header_of(PATH);

    // The placement of the answer stays until its foot point is read.
    const auto finish = [&](float t) {
        TP = h.wrap(t);
        const Point foot = point_at(swept.placed, swept.on_profile);
        for (std::size_t c = 0; c < 3; ++c) FOOT[c] = foot[c];
        drop_placement();
    };
    const auto fail = [&](int status) {
        ISTAT = status;
        drop_placement();
    };

    float ta = knot_at(PATH, h.first_knot());
    DIST = BSPSWD(ta, ISTAT);
    if (ISTAT != 0) return fail(ISTAT);
    if (DIST <= TOL) return finish(ta);
    float best = ta;
    float fbest = DIST;
    float width = 0.0f;
    for (int i = h.first_knot(); i < h.last_knot(); ++i) {
        const float tend = knot_at(PATH, i + 1);
        width = std::max(width, tend - ta);
        for (const float t : {(ta + tend) / 2.0f, tend}) {
            DIST = BSPSWD(t, ISTAT);
            if (ISTAT != 0) return fail(ISTAT);
            if (DIST <= TOL) return finish(t);
            if (DIST < fbest) {
                fbest = DIST;
                best = t;
            }
        }
        ta = tend;
    }
    float t = best + width / 2.0f;
    float ft = 0.0f;
    int ierr = 0;
    FNEXT2(BSPSWD, best - width / 2.0f, t, ft, TOL, FLAT, 1, ierr);
    if (ierr != 0) return fail(-1);
    DIST = BSPSWD(t, ISTAT);
    if (ISTAT != 0) return fail(ISTAT);
    finish(t);
}

}  // namespace vantel
