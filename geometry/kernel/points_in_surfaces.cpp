// Whether a point, or the middle of a piece of an intersection curve, lies
// inside the boundary of a surface: crossings of the surface's boundary
// curves are counted along a ray from the point in the direction of the
// surface's axis, within the plane through the point and the axis.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/item_names.h"
#include "geometry/commands/mesh_coordinates.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_intersections.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {
namespace {

using V3 = std::array<float, 3>;

float dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float length(const V3& a) { return std::sqrt(dot(a, a)); }

// The boundary lines of the surface.
std::vector<int> boundary_lines(int ISUR) {
    int w1 = 0, name = 0, w10 = 0, nlin = 0, w3 = 0, lines = NONE(), proj = NONE();
    GSURDT(ISUR, w1, name, w10, nlin, w3, lines, proj);
    std::vector<int> out(static_cast<std::size_t>(std::max(nlin, 0)), NONE());
    if (nlin < 1 || lines == NONE()) return out;
    int slot = 0, status = 0;
    FIXARR(230, lines, slot, status);
    if (status != 0) return {};
    GAPARR(slot, 1, out, nlin, status);
    RELARR(lines, slot, status);
    return out;
}

}  // namespace

void INSURF(int ISUR, std::span<const float> P, float TOL, int& INSIDE, int& IBOUND, int& IERR) {
    IERR = 0;
    INSIDE = 0;
    IBOUND = ISUR;
    if (ISUR == NONE()) {
        IERR = -1;
        return;
    }
    const V3 p{P[0], P[1], P[2]};
    int w1 = 0, name = 0, w10 = 0, nlin = 0, w3 = 0, lines = NONE(), proj = NONE();
    GSURDT(ISUR, w1, name, w10, nlin, w3, lines, proj);

    // The axis through A1 and A2.
    V3 a1{}, a2{};
    if (proj != NONE()) {
        int kind = 0, ndim = 0;
        float r1 = 0.0f, r2 = 0.0f;
        INISHP(proj, 0, ndim);
        shape_axis(kind, a1, a2, r1, r2);
        if (kind == 2) {
            a2 = {a1[0], a1[1], a1[2] + std::max(10.0f * TOL, 10.0f)};
        } else if (kind != 3) {
            IERR = -1;
            return;
        }
    } else {
        int trn = NONE();
        GSURIP(ISUR, 3, trn);
        if (trn == NONE()) {
            IERR = -10;
            return;
        }
        int kind = 0, number = 0;
        GTRNW1(trn, kind);
        if (kind != 2 && kind != 3) {
            IERR = -2;
            return;
        }
        std::array<float, 12> sys{};
        GTRNMX(trn, number, sys);
        V3 local{};
        TRFPNT(p, sys, 0, 1, local);
        const V3 l1{0, 0, local[2]}, l2{0, 0, local[2] + std::max(10.0f * TOL, 10.0f)};
        TRFPNT(l1, sys, 0, 0, a1);
        TRFPNT(l2, sys, 0, 0, a2);
    }

    // The frame: origin F (the foot of P on the axis), x towards P, z along the axis.
    V3 z = sub(a2, a1);
    const float lz = length(z);
    if (lz <= 0.0f) {
        IERR = -1;
        return;
    }
    for (float& c : z) c /= lz;
    const float along = dot(sub(p, a1), z);
    const V3 f{a1[0] + along * z[0], a1[1] + along * z[1], a1[2] + along * z[2]};
    V3 x = sub(p, f);
    if (length(x) <= TOL) PRPVEC(z, 0.0f, x);
    const float lx = length(x);
    for (float& c : x) c /= lx;
    const V3 y = cross(z, x);
    // The test plane through P, F and the axis direction.
    const std::array<float, 4> plane{y[0], y[1], y[2], dot(y, p)};

    const float flat = bspline_tolerances().flatness;
    // Meeting points are found to the location accuracy of points on curves,
    // far inside TOL, so that one crossing is not found again a step later.
    const float section_tol = std::min(bspline_tolerances().b, 0.001f * TOL);
    std::vector<V3> counted;
    for (const int line : boundary_lines(ISUR)) {
        int curve = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(line, curve, word, t1, t2);
        if (curve == NONE()) continue;
        bool open = true;
        BSPOPN(curve, open);
        float first = 0.0f, last = 0.0f;
        BSPRNG(curve, first, last);
        if (!open) {
            // The range of a closed curve wrapped into the curve's own range.
            const float period = last - first;
            for (float* t : {&t1, &t2}) {
                while (*t < first) *t += period;
                while (*t > last) *t -= period;
            }
        }
        // A small parameter step past a crossing.
        const float step = std::max(std::fabs(BSPWR2(curve, t1, t2)) * 1e-3f, bspline_tolerances().a);
        float from = t1;
        for (int guard = 0; guard < 1000; ++guard) {
            V3 pt{};
            int ires = 0;
            float t = 0.0f;
            PLNBSL(curve, plane, 3, from, t2, section_tol, 1e-4f, flat, pt, ires, t);
            if (ires == -1) {
                IERR = -1;
                return;
            }
            if (ires == 0) break;
            if (ires == 2) {
                // The curve lies in the test plane: P on it means on the boundary.
                float tp = 0.0f, d = 0.0f;
                int istat = 0;
                BSPLC2(curve, p, t1, t2, 0.1f * TOL, flat, tp, d, istat);
                if (istat == 0 && d <= TOL) {
                    INSIDE = 0;
                    IBOUND = NONE();
                    return;
                }
                break;
            }
            if (length(sub(pt, p)) <= TOL) {
                INSIDE = 0;
                IBOUND = NONE();
                return;
            }
            const V3 rel = sub(pt, f);
            if (dot(rel, x) >= 0.0f && dot(rel, z) >= 0.0f) {
                const bool again = std::any_of(counted.begin(), counted.end(),
                                               [&](const V3& c) { return length(sub(c, pt)) <= TOL; });
                if (!again) counted.push_back(pt);
            }
            // On beyond the crossing; a crossing at the end of the range ends the line.
            if (std::fabs(BSPWR2(curve, t, t2)) <= step) break;
            from = t + step;
            if (!open && from > last) from -= last - first;
        }
    }
    INSIDE = counted.size() % 2 == 1 ? 1 : -1;
}

void SRFINT(int ISUR, int ICRV, int LKIND, int IP1, int IP2, int& INSIDE, int& IERR) {
    IERR = 0;
    INSIDE = 0;
    if (ISUR == NONE() || ICRV == NONE() || IP1 == NONE() || IP2 == NONE()) {
        IERR = -1;
        return;
    }
    const float ctol = GCOTOL();
    V3 p1{}, p2{}, mid{};
    GPNTCO(IP1, p1);
    GPNTCO(IP2, p2);
    if (LKIND == 3) {
        for (std::size_t i = 0; i < 3; ++i) mid[i] = 0.5f * (p1[i] + p2[i]);
    } else {
        const float flat = bspline_tolerances().flatness;
        float t1 = 0.0f, t2 = 0.0f, d1 = 0.0f, d2 = 0.0f;
        BSPLOC(ICRV, p1, 0.1f * ctol, flat, t1, d1, IERR);
        if (IERR == 0) BSPLOC(ICRV, p2, 0.1f * ctol, flat, t2, d2, IERR);
        if (IERR != 0) return;
        if (d1 >= ctol || d2 >= ctol) {
            std::string name;
            int nchar = 0;
            GSURNM(ISUR, name, nchar);
            MSGPUT("Could not calculate intersection on surface $$$$$$$$.");
            MSGTXT(name.substr(0, static_cast<std::size_t>(std::max(nchar, 0))));
            MSGUSE(1);
            MSGPUT("Increase of coordinate tolerance might help.");
            MSGUSE(1);
            return;
        }
        float tm = t1 + 0.5f * BSPDPR(ICRV, t1, t2);
        float first = 0.0f, last = 0.0f;
        BSPRNG(ICRV, first, last);
        if (tm > last) tm -= last - first;
        BSPVAL(ICRV, tm, 0, mid);
    }
    int inside = 0, ibound = NONE();
    INSURF(ISUR, mid, ctol, inside, ibound, IERR);
    INSIDE = IERR == 0 && inside > 0 ? 1 : 0;
}

}  // namespace vantel
