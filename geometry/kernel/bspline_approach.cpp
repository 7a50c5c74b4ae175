// Closest approach of a curve piece to a straight line and to another curve
// piece, for cutting lines with lines: a walk over the piece's knot spans,
// one chord per span, then interval halving around the best places.
//
// A piece is taken as the drawing takes it: an open piece shorter than
// tolerance A is empty, a closed curve's piece whose ends coincide is the
// whole curve, and a piece going round the end of a closed curve is walked
// on past the last parameter (parameters beyond it are wrapped on evaluation).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_internal.h"
#include "geometry/kernel/bspline_types.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using namespace bspline;

namespace {

// The header of CURVE; an empty parameter range stops the run.
CurveHeader checked_curve(int curve) {
    const CurveHeader c = header_of(curve);
    if (c.first == c.last) {
        BSPMSG(-11);
        SYSERR("DRAWBS");
    }
    return c;
}

// The chord ends of the piece T1..T2: its start, the knots inside it in
// walking order and its end (one parameter only for an empty piece).
std::vector<float> piece_stops(int curve, const CurveHeader& c, float T1, float T2) {
    const float tol = bspline_tolerances().a;
    // A range shorter than tolerance A is one chord.
    if (std::fabs(c.last - c.first) < tol) return {c.first, c.last};
    float a = 0.0f;
    float b = 0.0f;
    if (c.open) {
        if (std::fabs(T1 - T2) <= tol) return {T1};
        a = std::min(T1, T2);
        b = std::max(T1, T2);
    } else {
        a = RWRAP(T1, c.first, c.last);
        b = RWRAP(T2, c.first, c.last);
        if (std::fabs(a - b) <= tol && BSPDPR(curve, T1, T2) > tol) {
            a = c.first;
            b = c.last;
        } else {
            b = a + BSPDPR(curve, T1, T2);
        }
    }
    std::vector<float> stops{a};
    const float period = c.period();
    for (int i = c.k; i <= c.last_knot(); ++i) {
        const float t = knot_at(curve, i);
        for (const float u : {t, t + period}) {
            if (u > a && u < b) stops.push_back(u);
            if (c.open) break;
        }
    }
    std::sort(stops.begin() + 1, stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    stops.push_back(b);
    return stops;
}

struct Line {
    Point a;
    Point b;
    // Distance of the point of CURVE at T to the line, and its foot.
    float distance(int curve, float t, Point* foot = nullptr) const {
        const Point p = point_at(curve, t);
        Point f{};
        float dist = 0.0f, s = 0.0f;
        VPRJLN(p, a, b, 3, f, dist, s);
        if (foot != nullptr) *foot = f;
        return dist;
    }
};

struct Best {
    float t;
    float d;
    void take(float tt, float dd) {
        if (dd < d) {
            t = tt;
            d = dd;
        }
    }
};

// A place along the first curve where the distance to the second stops falling.
struct Candidate {
    float t;
    float d;
    float step;
};

constexpr std::size_t kCandidates = 20;

// Keeps the 20 candidates of the smallest distances.
void record(std::vector<Candidate>& list, const Candidate& c) {
    if (list.size() < kCandidates) {
        list.push_back(c);
        return;
    }
    auto worst = std::max_element(list.begin(), list.end(),
                                  [](const Candidate& x, const Candidate& y) { return x.d < y.d; });
    if (c.d < worst->d) *worst = c;
}

}  // namespace

void DRAWB2(int CURVE, float T1, float T2, std::span<const float> A, std::span<const float> B, float TOL, float& T,
            std::span<float> FOOT) {
    const CurveHeader c = checked_curve(CURVE);
    const std::vector<float> stops = piece_stops(CURVE, c, T1, T2);
    const Line line{to_point(A, c.d), to_point(B, c.d)};
    const float tol_a = bspline_tolerances().a;
    Best best{stops.front(), line.distance(CURVE, stops.front())};
    Point p = point_at(CURVE, stops.front());
    for (std::size_t j = 1; j < stops.size(); ++j) {
        const float tp = stops[j - 1];
        const float tq = stops[j];
        const Point q = point_at(CURVE, tq);
        best.take(tq, line.distance(CURVE, tq));
        Point x1{}, x2{};
        float dist = 0.0f;
        int inside = 0, ierr = 0;
        QUADIN(line.a, line.b, p, q, 3, tol_a, 0.01f, x1, x2, dist, inside, ierr);
        const float chord = VDISTN(3, p, q);
        if (ierr == 0 && inside == 1 && chord > 0.0f) {
            const float t = tp + VDISTN(3, x2, p) / chord * (tq - tp);
            best.take(t, line.distance(CURVE, t));
        }
        p = q;
    }
    if (stops.size() >= 2) {
        // Halving around the best place, within the piece.
        const float h = std::min(best.d, stops[1] - stops[0]);
        float lo = std::max(best.t - h, stops.front());
        float hi = std::min(best.t + h, stops.back());
        float dlo = line.distance(CURVE, lo);
        float dhi = line.distance(CURVE, hi);
        best.take(lo, dlo);
        best.take(hi, dhi);
        float half = (hi - lo) / 2.0f;
        float mid = lo + half;
        float dmid = line.distance(CURVE, mid);
        best.take(mid, dmid);
        for (int round = 0; round < 100 && half >= TOL && best.d >= TOL && half > 0.0f; ++round) {
            if (dlo > dhi) {
                lo = mid;
                dlo = dmid;
            } else {
                hi = mid;
                dhi = dmid;
            }
            half = (hi - lo) / 2.0f;
            mid = lo + half;
            dmid = line.distance(CURVE, mid);
            best.take(mid, dmid);
        }
    }
    Point foot{};
    line.distance(CURVE, best.t, &foot);
    T = c.wrap(best.t);
    const auto n = std::min(FOOT.size(), static_cast<std::size_t>(std::clamp(c.d, 1, 3)));
    for (std::size_t i = 0; i < n; ++i) FOOT[i] = foot[i];
}

void DRAWB3(int C1, float T1, float T2, int C2, float U1, float U2, float TOL, float FLAT, float& T, float& U) {
    const CurveHeader c1 = checked_curve(C1);
    checked_curve(C2);
    const std::vector<float> stops = piece_stops(C1, c1, T1, T2);
    // Distance from the point of C1 at T to C2's piece; U its place there.
    const auto locate = [&](float t, float& u) {
        const Point p = point_at(C1, t);
        float dist = 0.0f;
        int status = 0;
        BSPLC2(C2, p, U1, U2, TOL, FLAT, u, dist, status);
        return dist;
    };
    float u = U1;
    Best best{stops.front(), locate(stops.front(), u)};
    Candidate previous{stops.front(), best.d, 0.0f};
    bool falling = false;
    std::vector<Candidate> candidates;
    const auto visit = [&](float t, float d, float step) {
        if (d < previous.d) {
            falling = true;
        } else if (d > previous.d) {
            if (falling) record(candidates, previous);
            falling = false;
        }
        previous = {t, d, step};
        best.take(t, d);
    };
    for (std::size_t j = 1; j < stops.size(); ++j) {
        const float tp = stops[j - 1];
        const float tq = stops[j];
        const Point p = point_at(C1, tp);
        const Point q = point_at(C1, tq);
        float u2 = U1;
        Point foot{};
        DRAWB2(C2, U1, U2, p, q, TOL, u2, foot);
        const Point x2 = point_at(C2, u2);
        Point on_chord{};
        float dist = 0.0f, s = 0.0f;
        VPRJLN(x2, p, q, 3, on_chord, dist, s);
        if (s > 0.0f && s < 1.0f) {
            const float t = tp + s * (tq - tp);
            visit(t, VDISTN(3, point_at(C1, t), x2), tq - tp);
        }
        visit(tq, locate(tq, u), tq - tp);
    }
    if (falling) record(candidates, previous);

    if (best.d > TOL) {
        for (const Candidate& cand : candidates) {
            Best local{cand.t, cand.d};
            float w = cand.step / 2.0f;
            for (int round = 0; round < 100 && local.d >= TOL && w >= 0.1f * TOL; ++round) {
                const float centre = local.t;
                for (const float off : {-w, w, -w / 2.0f, w / 2.0f}) {
                    const float t = std::clamp(centre + off, stops.front(), stops.back());
                    local.take(t, locate(t, u));
                }
                w /= 2.0f;
            }
            best.take(local.t, local.d);
        }
    }
    T = c1.wrap(best.t);
    locate(best.t, U);
}

}  // namespace vantel
