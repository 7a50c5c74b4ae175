// Points, lines and planes: the plane through three points, feet of points on
// planes and lines, line-plane and line-line meetings, and the point-in-polygon
// test. The line-pair routines accumulate in double precision; everything
// else in single precision. Differences are formed component by component
// just before they are used, so an output may share storage with an input.
#include <algorithm>
#include <array>
#include <cmath>

#include "crack/mesher/coordinate_tolerance.h"
#include "support/math_internal.h"
#include "support/mathlib.h"

namespace vantel {

using math::point;

// TOLD is the shortest edge accepted and TOLN the smallest sine of the angle between two edges.
// PLANE receives a unit normal and, in PLANE[3], the constant of n·x = PLANE[3]. With P1 =
// (0,0,0), P2 = (1,0,0), P3 = (0,1,0) the normal is (0,0,-1), so points that run counterclockwise
// get a normal facing away from the viewer.
void PLN3PT(std::span<const float> P1, std::span<const float> P2, std::span<const float> P3, float TOLD,
            float TOLN, int& IOK, std::span<float> PLANE) {
    // Failure is set first, so each early return below leaves IOK 0 and a zero plane.
    IOK = 0;
    for (int k = 0; k < 4; ++k) PLANE[k] = 0.0f;

    // e1 = P3 - P2, e2 = P3 - P1, e3 = P2 - P1; every pair gives a normal
    // along (P3 - P1) x (P2 - P1).
    float e[3][3];
    for (int c = 0; c < 3; ++c) {
        e[0][c] = P3[c] - P2[c];
        e[1][c] = P3[c] - P1[c];
        e[2][c] = P2[c] - P1[c];
    }
    float length[3];
    for (int k = 0; k < 3; ++k) length[k] = VLENGN(3, e[k]);

    // Two edges of at least TOLD are needed. The pair (i, j) is taken in the order (e1, e2), (e1,
    // e3), (e2, e3), and the index order keeps the sign of the normal the same whichever pair is
    // used.
    int i, j;
    if (length[0] < TOLD) {
        if (length[1] >= TOLD && length[2] >= TOLD) {
            i = 1;
            j = 2;
        } else {
            return;
        }
    } else if (length[1] >= TOLD) {
        i = 0;
        j = 1;
    } else if (length[2] >= TOLD) {
        i = 0;
        j = 2;
    } else {
        return;
    }
    // With both edges at unit length, the length of their cross product is the sine of the angle
    // between them, so TOLN does not depend on the size of the triangle.
    for (int c = 0; c < 3; ++c) e[i][c] = e[i][c] / length[i];
    for (int c = 0; c < 3; ++c) e[j][c] = e[j][c] / length[j];

    // Only a start with (e1, e2) retries, first with (e1, e3), then (e2, e3).
    const bool may_retry = i == 0 && j == 1 && length[2] >= TOLD;
    float n[3];
    float normal_length;
    for (int attempt = 0;; ++attempt) {
        VCROSS(e[i], e[j], n);
        normal_length = VLENGN(3, n);
        // A zero normal is no plane even when TOLN is 0.
        if (normal_length >= TOLN && normal_length > 0.0f) break;
        if (!may_retry || attempt == 2) return;
        if (attempt == 0) {
            // e3 was not part of the first pair, so it is still unscaled. It is normalised once
            // here and the last attempt reuses it.
            for (int c = 0; c < 3; ++c) e[2][c] = e[2][c] / length[2];
            i = 0;
            j = 2;
        } else {
            i = 1;
            j = 2;
        }
    }
    IOK = 1;
    for (int c = 0; c < 3; ++c) PLANE[c] = n[c] / normal_length;
    VDOTN(PLANE, P1, 3, PLANE[3]);
}

// The plane is PLANE[0..N-1]·x = PLANE[N]. The normal need not be of unit length but must not be
// zero. For the plane (0,0,2 | 4) and P = (1,1,5), t = (4 - 10) / 4 = -1.5, the foot is (1,1,2),
// DIST is 1.5 * 2 = 3 and SIDE is 1.
void VPRJPL(std::span<const float> P, std::span<const float> PLANE, int N, std::span<float> FOOT,
            float& DIST, float& SIDE) {
    float aa, ap;
    VDOTN(PLANE, PLANE, N, aa);
    VDOTN(PLANE, P, N, ap);
    const float t = (PLANE[N] - ap) / aa;
    for (int i = 0; i < N; ++i) FOOT[i] = P[i] + t * PLANE[i];
    DIST = std::fabs(t) * std::sqrt(aa);
    // A negative t means that P lies on the side the normal points to. A point on the plane also
    // gets +1.
    SIDE = t <= 0.0f ? 1.0f : -1.0f;
}

// The foot lies on the unbounded line: T is 0 at A and 1 at B, and may fall outside that range.
void VPRJLN(std::span<const float> P, std::span<const float> A, std::span<const float> B, int N,
            std::span<float> FOOT, float& DIST, float& T) {
    float ee = 0.0f, ep = 0.0f;
    for (int i = 0; i < N; ++i) {
        const float e = B[i] - A[i];
        ee += e * e;
        ep += e * (P[i] - A[i]);
    }
    // When A and B coincide the foot becomes A, and DIST is the distance to that point.
    const float t = ee > 0.0f ? ep / ee : 0.0f;
    float s = 0.0f;
    for (int i = 0; i < N; ++i) {
        // This weighted form gives exactly A at t = 0 and exactly B at t = 1.
        const float f = t * B[i] + (1.0f - t) * A[i];
        const float d = f - P[i];
        s += d * d;
        FOOT[i] = f;
    }
    T = t;
    DIST = std::sqrt(s);
}

// MODE 3 limits the foot to the segment from A to B, with ISTAT 1 when it stops at A, 2 when it
// stops at B and 0 in between. Other modes use the unbounded line.
void VPRJMD(int MODE, int N, std::span<const float> P, std::span<const float> A, std::span<const float> B,
            std::span<float> FOOT, int& ISTAT) {
    // The direction is B itself for MODE 2, else B - A.
    const bool along_b = MODE == 2;
    float dd = 0.0f, dp = 0.0f, da = 0.0f;
    for (int i = 0; i < N; ++i) {
        const float d = along_b ? B[i] : B[i] - A[i];
        dd += d * d;
        dp += d * P[i];
        da += d * A[i];
    }
    // Without a direction there is no foot. FOOT then holds the difference B - A, or keeps its old
    // content for MODE 2, so ISTAT must be checked before FOOT is used as a point.
    if (dd == 0.0f) {
        ISTAT = -1;
        if (!along_b) {
            for (int i = 0; i < N; ++i) FOOT[i] = B[i] - A[i];
        }
        return;
    }
    const float t = (dp - da) / dd;
    if (MODE == 3 && t <= 0.0f) {
        for (int i = 0; i < N; ++i) FOOT[i] = A[i];
        ISTAT = 1;
        return;
    }
    if (MODE == 3 && t >= 1.0f) {
        for (int i = 0; i < N; ++i) FOOT[i] = B[i];
        ISTAT = 2;
        return;
    }
    for (int i = 0; i < N; ++i) {
        const float d = along_b ? B[i] : B[i] - A[i];
        FOOT[i] = A[i] + t * d;
    }
    ISTAT = 0;
}

// V is the point at distance D from B towards A, and DIST is what remains from there to A,
// negative when D goes past A. For A = (5,0), B = (0,0), D = 2, V is (2,0) and DIST is 3.
void VDIFUN(std::span<const float> A, std::span<const float> B, float D, int N, float TOL,
            std::span<float> V, float& DIST, int& IERR) {
    const float length = VDISTN(N, A, B);
    DIST = length;
    // Points this close give no usable direction, so V returns the plain difference A - B and DIST
    // the full distance.
    if (length <= TOL) {
        IERR = -1;
        for (int i = 0; i < N; ++i) V[i] = A[i] - B[i];
        return;
    }
    IERR = 0;
    for (int i = 0; i < N; ++i) {
        const float v = A[i] - B[i];
        V[i] = B[i] + D * v / length;
    }
    DIST = length - D;
}

// Moves the foot of P on the line by D towards P, and returns the distance still left to P. VPRJLN
// supplies both the foot and the length used to scale the step.
void VOFFLN(std::span<const float> P, std::span<const float> A, std::span<const float> B, float D, int N,
            float TOL, std::span<float> FOOT, float& DIST, int& IERR) {
    float t;
    VPRJLN(P, A, B, N, FOOT, DIST, t);
    // P is practically on the line, so there is no direction to move in. FOOT and DIST stay as
    // VPRJLN left them.
    if (DIST <= TOL) {
        IERR = -1;
        return;
    }
    IERR = 0;
    for (int i = 0; i < N; ++i) FOOT[i] = FOOT[i] + D * (P[i] - FOOT[i]) / DIST;
    DIST = DIST - D;
}

// IRES is 1 for a single meeting point, 2 for a line lying in the plane and 0 for a parallel line
// off it. T is the fraction of the way from P1 to P2 and is not limited to 0..1.
void LINPLN(std::span<const float> PLANE, std::span<const float> P1, std::span<const float> P2, float TOLD,
            float TOLA, int& IRES, std::span<float> X, float& T) {
    float d[3];
    for (int c = 0; c < 3; ++c) d[c] = P2[c] - P1[c];
    float dn, np;
    VDOTN(d, PLANE, 3, dn);
    VDOTN(PLANE, P1, 3, np);
    // The cosine between line and normal is the sine of the angle between line and plane, so TOLA
    // is independent of both lengths. If P1 equals P2 this is 0/0, and the NaN fails the
    // comparison and goes on to the parallel case.
    const float cosine = dn / (VLENGN(3, d) * VLENGN(3, PLANE));
    if (std::fabs(cosine) > TOLA) {
        IRES = 1;
        const float t = (PLANE[3] - np) / dn;
        for (int c = 0; c < 3; ++c) X[c] = P1[c] + t * d[c];
        T = t;
        return;
    }
    for (int c = 0; c < 3; ++c) X[c] = 0.0f;
    T = 0.0f;
    // The difference is not divided by the normal's length, so TOLD is a true distance only for a
    // unit normal.
    IRES = std::fabs(np - PLANE[3]) <= TOLD ? 2 : 0;
}

void LINHPL(std::span<const float> P, std::span<const float> D, std::span<const float> PLANE, int N,
            float TOL, int& IOK, float& T, std::span<float> X) {
    float s, ap;
    VDOTN(PLANE, D, N, s);
    VDOTN(PLANE, P, N, ap);
    // The constant follows the N coefficients (the fourth element in space).
    const float r = PLANE[N] - ap;
    // The dot product is compared unscaled, so the effect of TOL grows with the lengths of D and
    // the normal. T and X are left untouched here.
    if (std::fabs(s) <= TOL) {
        IOK = 0;
        return;
    }
    const float t = r / s;
    for (int i = 0; i < N; ++i) X[i] = P[i] + t * D[i];
    T = t;
    IOK = 1;
}

void VLNPLN(std::span<const float> P, std::span<const float> U, std::span<const float> PLANE, int N, float CTOL,
            int& IRES, float& S, std::span<float> X) {
    LINHPL(P, U, PLANE, N, CTOL, IRES, S, X);
}

// X needs room for 6 values, because a segment lying in the plane is returned whole with INPLN 1.
// A single meeting point fills only the first 3.
void SEGPLN(int MODE, std::span<const float> PLANE, std::span<const float> SEG, std::span<float> X,
            int& INPLN, int& IOK) {
    const std::span<const float> p1 = SEG.subspan(0, 3);
    const std::span<const float> p2 = SEG.subspan(3, 3);
    float d[3];
    for (int c = 0; c < 3; ++c) d[c] = p2[c] - p1[c];
    float s, np;
    VDOTN(PLANE, d, 3, s);
    VDOTN(PLANE, p1, 3, np);
    const float r = np - PLANE[3];
    if (s == 0.0f) {
        if (r == 0.0f) {
            for (int k = 0; k < 6; ++k) X[k] = SEG[k];
            INPLN = 1;
            IOK = 1;
        } else {
            INPLN = 0;
            IOK = 0;
        }
        return;
    }
    float t = -r / s;
    // MODE 1 accepts only meetings on the segment, with a little slack for rounding. In other
    // modes the clamp below moves an outside meeting to the nearer end. For z running from 1 to 3
    // and the plane z = 0, t = -0.5: MODE 1 reports none, the others return the first end.
    if (MODE == 1 && (t > 1.00001f || t < -1e-05f)) {
        IOK = 0;
        INPLN = 0;
        return;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) X[c] = p1[c] + t * d[c];
    IOK = 1;
    INPLN = 0;
}

namespace {

// Lengths of two lines and the cosine between them, in double precision;
// status as LINPAR reports it (-1 / -2 / -3 first / second / both too short).
struct LinePair {
    // The cosine and unit directions are filled in only when status is 0.
    double length1 = 0.0, length2 = 0.0, cosine = 0.0;
    int status = 0;
    // The unit directions the cosine was summed from (lines of up to 3 coordinates).
    static constexpr int kKept = 3;
    std::array<double, kKept> unit1{}, unit2{};
};

// N is the coordinate count; a FIXED count above 0 replaces it at compile time.
template <int FIXED>
LinePair line_pair(const float* A1, const float* A2, const float* B1, const float* B2, int N, float TOLD) {
    if constexpr (FIXED > 0) N = FIXED;
    LinePair pair;
    double s1 = 0.0, s2 = 0.0;
    // The coordinates are widened before they are subtracted, so the differences of nearly equal
    // values are not rounded to single precision.
    for (int i = 0; i < N; ++i) {
        const double a = double(A2[i]) - double(A1[i]);
        const double b = double(B2[i]) - double(B1[i]);
        s1 += a * a;
        s2 += b * b;
    }
    pair.length1 = std::sqrt(s1);
    pair.length2 = std::sqrt(s2);
    if (pair.length1 <= TOLD) pair.status = -1;
    if (pair.length2 <= TOLD) pair.status = pair.status == -1 ? -3 : -2;
    if (pair.status != 0) return pair;
    double c = 0.0;
    for (int i = 0; i < N; ++i) {
        const double u1 = (double(A2[i]) - double(A1[i])) / pair.length1;
        const double u2 = (double(B2[i]) - double(B1[i])) / pair.length2;
        if (i < LinePair::kKept) {
            pair.unit1[static_cast<std::size_t>(i)] = u1;
            pair.unit2[static_cast<std::size_t>(i)] = u2;
        }
        c += u1 * u2;
    }
    pair.cosine = c;
    return pair;
}

bool parallel(const LinePair& pair, float TOLA) {
    // Lines at least 60 degrees apart are not parallel within an angle below
    // one radian: acos of a cosine up to 0.5 is above 1.047.
    if (std::fabs(pair.cosine) <= 0.5 && double(TOLA) < 1.0) return false;
    // The absolute value makes opposite directions count as parallel. Rounding can lift the cosine
    // slightly above 1, where acos would return NaN, hence the limit. TOLA is in radians.
    return std::acos(std::min(std::fabs(pair.cosine), 1.0)) <= double(TOLA);
}

}  // namespace

// The result is also false when a line is too short to have a direction. IERR tells that case from
// lines that are really not parallel.
bool LINPAR(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLD, float TOLA, int& IERR) {
    const LinePair pair = line_pair<0>(A1.data(), A2.data(), B1.data(), B2.data(), N, TOLD);
    IERR = pair.status;
    return pair.status == 0 && parallel(pair, TOLA);
}

namespace {

// LINLIN's work; a FIXED count above 0 replaces N at compile time.
template <int FIXED>
void lines_crossing(const float* A1, const float* A2, const float* B1, const float* B2, int N, float TOLD,
                    float TOLA, float& T, float& S, int& IERR) {
    if constexpr (FIXED > 0) N = FIXED;
    const LinePair pair = line_pair<FIXED>(A1, A2, B1, B2, N, TOLD);
    if (pair.status != 0) {
        // Shifted by one because -1 is taken by parallel lines: -2 means the first line is too
        // short, -3 the second and -4 both. T and S are not written on failure.
        IERR = pair.status - 1;
        return;
    }
    if (parallel(pair, TOLA)) {
        IERR = -1;
        return;
    }
    // The shortest connection is perpendicular to both lines. With w = B1 - A1, p = u1·w and q =
    // u2·w this gives t - c*s = p and c*t - s = q, solved below.
    double p = 0.0, q = 0.0;
    for (int i = 0; i < N; ++i) {
        const bool kept = i < LinePair::kKept;
        const double u1 = kept ? pair.unit1[static_cast<std::size_t>(i)] : (double(A2[i]) - double(A1[i])) / pair.length1;
        const double u2 = kept ? pair.unit2[static_cast<std::size_t>(i)] : (double(B2[i]) - double(B1[i])) / pair.length2;
        const double w = double(B1[i]) - double(A1[i]);
        p += u1 * w;
        q += w * u2;
    }
    const double c = pair.cosine;
    const double den = 1.0 - c * c;
    // A negative TOLA makes parallel() refuse every pair, so a cosine of exactly 1 or -1 has to be
    // caught before the division.
    if (den == 0.0) {
        IERR = -1;
        return;
    }
    // Dividing by the lengths turns distances into fractions of each line. For (0,0)-(2,0) and
    // (1,-1)-(1,3), p = 1, q = -1 and c = 0, so T = 1/2 and S = 1/4, both at the point (1,0).
    T = float((p - c * q) / (den * pair.length1));
    S = float((c * p - q) / (den * pair.length2));
    IERR = 0;
}

}  // namespace

void LINLIN(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLD, float TOLA, float& T, float& S, int& IERR) {
    lines_crossing<0>(A1.data(), A2.data(), B1.data(), B2.data(), N, TOLD, TOLA, T, S, IERR);
}

// The same calculation and IERR codes as LINLIN, with the coordinate count set to 2 at compile
// time.
void closest_approach_2d(const std::array<float, 2>& A1, const std::array<float, 2>& A2, const std::array<float, 2>& B1,
             const std::array<float, 2>& B2, float TOLD, float TOLA, float& T, float& S, int& IERR) {
    lines_crossing<2>(A1.data(), A2.data(), B1.data(), B2.data(), 2, TOLD, TOLA, T, S, IERR);
}

// X1 and X2 are the closest points of the two unbounded lines and DIST is the gap between them.
// They are not pulled back to the segments; INSIDE is 1 only when both lie within their segments.
// On a negative IERR the other outputs keep their old values.
void QUADIN(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLD, float TOLA, std::span<float> X1,
            std::span<float> X2, float& DIST, int& INSIDE, int& IERR) {
    float t, s;
    LINLIN(A1, A2, B1, B2, N, TOLD, TOLA, t, s, IERR);
    if (IERR < 0) return;
    INSIDE = (t >= 0.0f && t <= 1.0f && s >= 0.0f && s <= 1.0f) ? 1 : 0;
    for (int i = 0; i < N; ++i) {
        X1[i] = A1[i] + t * (A2[i] - A1[i]);
        X2[i] = B1[i] + s * (B2[i] - B1[i]);
    }
    DIST = VDISTN(N, X2, X1);
}

void QUADIW(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLA, std::span<float> X1, std::span<float> X2,
            float& DIST, int& INSIDE, int& IERR) {
    // With a length tolerance of 0 only lines of zero length are reported as too short.
    QUADIN(A1, A2, B1, B2, N, 0.0f, TOLA, X1, X2, DIST, INSIDE, IERR);
}

void QUADUV(std::span<const float> A1, std::span<const float> A2, std::span<const float> B1,
            std::span<const float> B2, int N, float TOLA, float& T, float& S, int& IERR) {
    LINLIN(A1, A2, B1, B2, N, 0.0f, TOLA, T, S, IERR);
}

// Counts the edges that the ray crosses; an odd count means inside. PTS must repeat its first
// point at the end, since no closing edge is added. For the ring (2,0), (4,2), (2,4), (0,2), (2,0)
// and P = (1,2), the vertex at x = 4 is met by two edges but counted once, and those at x = 0 lie
// behind P, so the count is 1.
bool PNTPLG(std::span<const float> P, std::span<const float> PTS, int NPT) {
    const float tol = GCOTOL();
    const float eps = std::min(0.01f * tol, 0.1f);
    // A ray from P in the +x direction.
    const float q[3] = {P[0] + 100.0f * tol, P[1], P[2]};
    // Far below ordinary coordinates, so that the first crossing is not mistaken for a repeated
    // one.
    float previous = -999999.0f;
    int count = 0;
    for (int k = 1; k < NPT; ++k) {
        const std::span<const float> from = point(PTS, k);
        const std::span<const float> to = point(PTS, k + 1);
        float t, s;
        int ierr;
        LINLIN(P, q, from, to, 3, tol, 0.001f, t, s, ierr);
        // Edges nearly parallel to the ray or not longer than the tolerance are skipped and leave
        // the previous crossing unchanged. Both ends of an edge are included, which is why a
        // shared vertex can turn up twice.
        if (ierr != 0 || s < 0.0f || s > 1.0f) continue;
        const float x = from[0] + s * (to[0] - from[0]);
        // A crossing through the vertex shared with the previous edge counts once.
        if (std::fabs(previous - x) > eps && x >= P[0]) ++count;
        // Stored for crossings behind P as well, so the comparison is with the last edge that met
        // the line, counted or not.
        previous = x;
    }
    return count % 2 == 1;
}

int PNTPLY(std::span<const float> P, std::span<const float> PTS, int NPT) { return PNTPLG(P, PTS, NPT) ? 1 : 0; }

}  // namespace vantel
