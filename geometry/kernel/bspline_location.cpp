// Location of points on curves: the nearest point of a whole curve or of a
// piece, found by a scan over the knot spans and a parabolic minimisation of
// the squared distance around the best sample; the critical points of a new
// intersection curve; the point equally far from two points; and the
// coincidence test of two curve pieces.
//
// The scans use that a chord-length curve's parameter is close to arc
// length: a distance along a chord is added to a parameter.
#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace bspline {

Point point_at(int curve, float t, int ideriv) {
    Point p{};
    BSPVAL(curve, t, ideriv, p);
    return p;
}

float CurveHeader::wrap(float t) const {
    return open ? t : RWRAP(t, first, last);
}

CurveHeader header_of(int curve) {
    CurveHeader c;
    c.id = curve;
    int i0 = 0, l1 = 0, l2 = 0;
    BSPHDR(curve, i0, l1, l2, c.open, c.d, c.k, c.nw, c.first, c.last);
    c.d = std::clamp(c.d, 1, 3);
    return c;
}

float knot_at(int curve, int i) {
    float t = 0.0f;
    BSPKNT(curve, i, t);
    return t;
}

}  // namespace bspline

using namespace bspline;

namespace {

// The searches' run-wide work block: the curve and the points their distance
// functions measure from. The searches are not re-entrant.
struct SearchBlock {
    int curve = 0;
    int d = 3;
    Point point{};  // the point located (BSPSQD)
    Point a{};      // the two points BSPEQD keeps equally far
    Point b{};
};

SearchBlock search;

float distance(const Point& p, const Point& q, int d) {
    return VDISTN(d, p, q);
}

// Foot of P on the chord A-B, clamped to the chord.
Point chord_foot(const Point& p, const Point& a, const Point& b, int d) {
    Point foot{};
    int status = 0;
    VPRJMD(3, d, p, a, b, foot, status);
    if (status == -1) foot = a;
    return foot;
}

// Minimises BSPSQD over [LO, HI]; false when the search fails.
bool minimise(float lo, float hi, float tol, float flat, float& t) {
    float x = hi;
    float fx = 0.0f;
    int ierr = 0;
    FNROOT(BSPSQD, lo, x, fx, tol, flat, 1, ierr);
    if (ierr != 0) return false;
    t = x;
    return true;
}

float equal_distance_gap(float t) {
    const Point p = point_at(search.curve, t);
    return distance(p, search.a, search.d) - distance(p, search.b, search.d);
}

}  // namespace

float BSPSQD(float T, int& ISTAT) {
    ISTAT = 0;
    const Point p = point_at(search.curve, T);
    float s = 0.0f;
    for (int c = 0; c < search.d; ++c) {
        const float v = p[static_cast<std::size_t>(c)] - search.point[static_cast<std::size_t>(c)];
        s += v * v;
    }
    return s;
}

void BSPLOC(int CURVE, std::span<const float> P, float TOL, float FLAT, float& T, float& DIST, int& ISTAT) {
    ISTAT = 0;
    const CurveHeader s = header_of(CURVE);
    search.curve = CURVE;
    search.d = s.d;
    search.point = to_point(P, s.d);
    // A sample within TOL of P is the answer.
    const auto close = [&](float t, const Point& p) {
        DIST = distance(p, search.point, s.d);
        T = s.wrap(t);
        return DIST <= TOL;
    };
    float ta = knot_at(CURVE, s.first_knot());
    Point pa = point_at(CURVE, ta);
    if (close(ta, pa)) return;
    float db = DIST;
    float tb = ta;
    for (int i = s.first_knot(); i < s.last_knot(); ++i) {
        const float tend = knot_at(CURVE, i + 1);
        const float tm = (ta + tend) / 2.0f;
        const Point pm = point_at(CURVE, tm);
        if (close(tm, pm)) return;
        const Point pb = point_at(CURVE, tend);
        if (close(tend, pb)) return;
        for (const auto& [from, to] : {std::pair{pa, pm}, std::pair{pm, pb}}) {
            const Point foot = chord_foot(search.point, from, to, s.d);
            const float df = distance(foot, search.point, s.d);
            if (df < db) {
                db = df;
                tb = ta + distance(foot, pa, s.d);
            }
        }
        ta = tend;
        pa = pb;
    }
    const float h = (s.last - s.first) / (2.0f * static_cast<float>(std::max(s.nw, 1)));
    float t = tb;
    if (!minimise(tb - h, tb + h, TOL, FLAT, t)) {
        ISTAT = -1;
        return;
    }
    int status = 0;
    DIST = std::sqrt(BSPSQD(t, status));
    T = s.wrap(t);
}

void BSPLC2(int CURVE, std::span<const float> P, float T1, float T2, float TOL, float FLAT, float& T, float& DIST,
            int& ISTAT) {
    ISTAT = 0;
    const CurveHeader s = header_of(CURVE);
    search.curve = CURVE;
    search.d = s.d;
    search.point = to_point(P, s.d);
    const float half = TOL / 2.0f;
    const auto inside = [&](float t, float tol) {
        int in = 0;
        BSPINR(CURVE, T1, T2, t, tol, in);
        return in != 0;
    };
    const auto dist_at = [&](float t) { return distance(point_at(CURVE, t), search.point, s.d); };
    const auto answer = [&](float t, float d) {
        T = s.wrap(t);
        DIST = d;
    };
    float ta = knot_at(CURVE, s.first_knot());
    float best = inside(ta, half) ? ta : T1;
    float db = dist_at(best);
    if (db <= TOL) return answer(best, db);
    for (int i = s.first_knot(); i < s.last_knot(); ++i) {
        const float tend = knot_at(CURVE, i + 1);
        for (const float t : {(ta + tend) / 2.0f, tend}) {
            if (!inside(t, half)) continue;
            const float d = dist_at(t);
            if (d <= TOL) return answer(t, d);
            if (d < db) {
                db = d;
                best = t;
            }
        }
        ta = tend;
    }
    const float d2 = dist_at(T2);
    if (d2 <= TOL) return answer(T2, d2);

    const float h = (s.last - s.first) / (2.0f * static_cast<float>(std::max(s.nw, 1)));
    int iend = 0;
    BSPEND(CURVE, T1, T2, best, half, iend);
    float lo = iend == 1 ? best : best - h;
    float hi = iend == 2 ? best : best + h;
    BSPEND(CURVE, T1, T2, lo, half, iend);
    if (iend == -1) lo = T1;
    BSPEND(CURVE, T1, T2, hi, half, iend);
    if (iend == -1) hi = T2;
    // A bracket round the end of a closed curve is kept in one piece.
    if (!s.open && hi < lo) lo -= s.last - s.first;
    float t = best;
    if (minimise(lo, hi, TOL, FLAT, t)) {
        int status = 0;
        DIST = std::sqrt(BSPSQD(t, status));
    } else {
        t = best;
        DIST = dist_at(best);
    }
    if (!inside(t, 0.0f)) {
        const float to_first = std::fabs(BSPDPR(CURVE, t, T1));
        const float to_second = std::fabs(BSPDPR(CURVE, T2, t));
        t = to_first < to_second ? T1 : T2;
        DIST = dist_at(t);
    }
    T = s.wrap(t);
}

void BSPCRT(int HDR, int& CURVE) {
    int n = 0;
    Point c1{}, c2{};
    BSPGCR(HDR, n, c1, c2);
    const auto refuse = [&CURVE](int message) {
        BSPMSG(message);
        MSGPUT("Unable to calculate intersection line");
        MSGUSE(-1);
        // Nothing may be left in the model that no one points at.
        BSPDEL(CURVE);
    };
    if (n == 0) {
        BSPSCP(CURVE, 0, 0.0f, 0.0f);
        return;
    }
    if (n != 1 && n != 2) return refuse(-14);
    const BsplineTolerances& tolerances = bspline_tolerances();
    std::array<float, 2> t{};
    for (int i = 0; i < n; ++i) {
        float dist = 0.0f;
        int status = 0;
        BSPLOC(CURVE, i == 0 ? c1 : c2, tolerances.b, TOLZER(), t[static_cast<std::size_t>(i)], dist, status);
        if (status != 0 || dist > tolerances.a) return refuse(-13);
    }
    if (n == 2 && t[1] < t[0]) std::swap(t[0], t[1]);
    BSPSCP(CURVE, n, t[0], t[1]);
}

void BSPEQD(std::span<const float> A, std::span<const float> B, int CURVE, float H, float TOL, float& T,
            int& ISTAT) {
    ISTAT = 0;
    const CurveHeader s = header_of(CURVE);
    search.curve = CURVE;
    search.d = s.d;
    search.a = to_point(A, s.d);
    search.b = to_point(B, s.d);
    const float g = equal_distance_gap(T);
    if (std::fabs(g) <= TOL) return;
    const float second = g > 0.0f ? T + H / 4.0f : T - H / 4.0f;
    float root = T;
    FNZERO(equal_distance_gap, T, second, TOL, root, ISTAT);
    T = root;
}

void BSPCOI(int C1, std::span<const float> T1, int C2, std::span<const float> T2, float TOL, int NS, int& IRES) {
    IRES = 2;
    if (NS < 2) return;
    const float l1 = std::fabs(BSPDPR(C1, T1[0], T1[1]));
    const float l2 = std::fabs(BSPDPR(C2, T2[0], T2[1]));
    // Pieces of different lengths do not coincide, whichever is the longer.
    if (std::fabs(l1 - l2) > TOL) return;
    const float h = l1 / static_cast<float>(NS - 1);
    const auto step_of = [h](int curve, std::span<const float> t) {
        bool open = true;
        BSPOPN(curve, open);
        return open && t[0] > t[1] ? -h : h;
    };
    const float h1 = step_of(C1, T1);
    float h2 = step_of(C2, T2);
    const int d = header_of(C1).d;
    const auto apart = [&](float t1, float t2) {
        return distance(point_at(C1, t1), point_at(C2, t2), d) > TOL;
    };
    const bool closed_piece = distance(point_at(C1, T1[0]), point_at(C1, T1[1]), d) <= TOL;
    const bool backwards = closed_piece ? apart(T1[0] + h1, T2[0] + h2) : apart(T1[0], T2[0]);
    float start2 = T2[0];
    if (backwards) {
        start2 = T2[1];
        h2 = -h2;
    }
    for (int k = 0; k < NS; ++k) {
        const float kf = static_cast<float>(k);
        if (apart(T1[0] + kf * h1, start2 + kf * h2)) return;
    }
    IRES = backwards ? 1 : 0;
}

void BSPCMP(int C1, std::span<const float> T1, int C2, std::span<const float> T2, float TOL, int NS, int& IRES) {
    BSPCOI(C1, T1, C2, T2, TOL, NS, IRES);
}

}  // namespace vantel
