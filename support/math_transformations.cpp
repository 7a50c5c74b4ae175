// Rigid transformations: built from three points, an axis and an angle, a
// coordinate axis, a local axis, a mirror or two congruent triangles;
// inverted, combined, and taken apart into three angles. A transformation is
// 12 floats, [R | t] with 3 rows, carrying x to R·x + t.
#include <algorithm>
#include <cmath>

#include "support/math_internal.h"
#include "support/mathlib.h"

namespace vantel {

using math::at;
using math::point;

namespace {

// The builders work on a 3 x 3 rotation, with or without its translation column.
bool transformation_size(int N, int M) { return N == 3 && (M == 3 || M == 4); }

// True when an N x M matrix fits in the caller's array; a wrong size is then
// still written as the caller asked, never past the end of the array.
bool fits(std::span<const float> T, int N, int M) {
    return N > 0 && M > 0 && static_cast<std::size_t>(N) * static_cast<std::size_t>(M) <= T.size();
}

float radians(float degrees) { return degrees * math::kPi / 180.0f; }

// y = R·x for the 3 x 3 rotation part of T.
void rotate(std::span<const float> T, std::span<const float> x, float y[3]) {
    for (int i = 1; i <= 3; ++i) {
        float s = 0.0f;
        for (int j = 1; j <= 3; ++j) s += at(T, 3, i, j) * x[j - 1];
        y[i - 1] = s;
    }
}

}  // namespace

void TRN3PT(std::span<const float> O, std::span<const float> PX, std::span<const float> PXY, float TOL,
            std::span<float> T, int& IERR) {
    IERR = -1;
    const std::span<float> x = T.subspan(0, 3), y = T.subspan(3, 3), z = T.subspan(6, 3);
    for (int c = 0; c < 3; ++c) {
        x[c] = PX[c] - O[c];
        y[c] = PXY[c] - O[c];
    }
    const float lx = VLENGN(3, x);
    const float ly = VLENGN(3, y);
    if (lx <= TOL || ly <= TOL) return;
    for (int c = 0; c < 3; ++c) {
        x[c] = x[c] / lx;
        y[c] = y[c] / ly;
    }
    VCROSS(x, y, z);
    const float lz = VLENGN(3, z);
    if (lz <= TOL) return;  // the two directions are parallel within TOL as a sine
    for (int c = 0; c < 3; ++c) z[c] = z[c] / lz;
    VCROSS(z, x, y);
    // Rows of R become the local axes, so R·p gives local coordinates.
    MTRANS(T, 3);
    float ro[3];
    rotate(T, O, ro);
    for (int c = 0; c < 3; ++c) T[9 + c] = -ro[c];
    IERR = 0;
}

void TRNINV(std::span<const float> T, std::span<float> TI) {
    float t[12];
    VCOPYN(T, 12, t);
    for (int i = 1; i <= 3; ++i) {
        float s = 0.0f;
        for (int j = 1; j <= 3; ++j) {
            at(TI, 3, i, j) = at(std::span<const float>(t), 3, j, i);
            s += at(std::span<const float>(t), 3, j, i) * t[9 + j - 1];
        }
        TI[9 + i - 1] = -s;
    }
}

void TRNCMB(std::span<const float> T1, std::span<const float> T2, std::span<float> T) {
    float t1[12], t2[12];
    VCOPYN(T1, 12, t1);
    VCOPYN(T2, 12, t2);
    MATMUL(t1, t2, T, 3, 3, 3);
    float r1t2[3];
    rotate(t1, std::span<const float>(t2).subspan(9, 3), r1t2);
    for (int c = 0; c < 3; ++c) T[9 + c] = r1t2[c] + t1[9 + c];
}

void ROTAXS(std::span<float> T, int N, int M, std::span<const float> P1, std::span<const float> P2,
            float TOL, float ANGLE, int& IERR) {
    IERR = 0;
    if (fits(T, N, M)) MZERO(T, N, M);
    if (!transformation_size(N, M)) {
        IERR = -1;
        return;
    }
    float u[3];
    for (int c = 0; c < 3; ++c) u[c] = P2[c] - P1[c];
    const float length = VLENGN(3, u);
    if (length < TOL) {
        IERR = -2;
        return;
    }
    for (int c = 0; c < 3; ++c) u[c] = u[c] / length;
    const float theta = radians(ANGLE);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // Cross-product matrix of u, by rows.
    const float w[3][3] = {{0.0f, -u[2], u[1]}, {u[2], 0.0f, -u[0]}, {-u[1], u[0], 0.0f}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const float unit = i == j ? 1.0f : 0.0f;
            at(T, 3, i, j) = unit + (c - 1.0f) * (unit - u[i - 1] * u[j - 1]) + s * w[i - 1][j - 1];
        }
    }
    if (M == 4) {
        float rp[3];
        rotate(T, P1, rp);
        for (int k = 0; k < 3; ++k) T[9 + k] = P1[k] - rp[k];
    }
}

void ROTCRD(std::span<float> T, int N, int M, int IAXIS, float ANGLE, int& IERR) {
    IERR = 0;
    if (fits(T, N, M)) RFILLN(N * M, 0.0f, T);
    if (!transformation_size(N, M)) {
        IERR = -1;
        return;
    }
    if (IAXIS < 1 || IAXIS > 3) {
        IERR = -2;
        return;
    }
    const float theta = radians(ANGLE);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // The two axes turned, in right-hand order: (y, z) about x, (z, x) about y, (x, y) about z.
    const int a = IAXIS % 3 + 1;
    const int b = a % 3 + 1;
    at(T, 3, IAXIS, IAXIS) = 1.0f;
    at(T, 3, a, a) = c;
    at(T, 3, a, b) = -s;
    at(T, 3, b, a) = s;
    at(T, 3, b, b) = c;
}

void ROTLOC(std::span<float> T, int N, int M, std::span<const float> TIN, float TOL, int IAXIS, float ANGLE,
            int& IERR) {
    IERR = 0;
    if (!transformation_size(N, M)) {
        IERR = -1;
        return;
    }
    if (IAXIS < 1 || IAXIS > 3) {
        IERR = -2;
        return;
    }
    int iok;
    ORTCHK(TIN, 3, TOL, iok);
    if (iok == 0) {
        IERR = -4;
        return;
    }
    // TIN is local-to-global: its columns are the local axes, its translation the local origin.
    float p1[3], p2[3];
    for (int k = 1; k <= 3; ++k) {
        p1[k - 1] = M == 4 ? at(TIN, 3, k, 4) : 0.0f;
        p2[k - 1] = M == 4 ? at(TIN, 3, k, 4) + at(TIN, 3, k, IAXIS) : at(TIN, 3, k, IAXIS);
    }
    int ierr;
    ROTAXS(T, N, M, p1, p2, 0.01f, ANGLE, ierr);
    if (ierr != 0) IERR = -3;
}

void MIRCRD(std::span<float> T, int N, int M, int IAXIS, int& IERR) {
    if (!transformation_size(N, M)) {
        IERR = -1;
        return;
    }
    if (IAXIS < 1 || IAXIS > 3) {
        IERR = -2;
        return;
    }
    IERR = 0;
    MZERO(T, N, M);
    at(T, 3, IAXIS, IAXIS) = -1.0f;
}

namespace {

// The orthonormal frame of three points X1, X2, X3 (9 floats): columns a/|a|,
// (n x a)/|n x a| and n/|n| with a = X2 - X1, b = X3 - X1, n = a x b. False
// when the triangle is degenerate within TOL.
bool triangle_frame(std::span<const float> X, float TOL, float F[9]) {
    float a[3], b[3], n[3], na[3];
    for (int c = 0; c < 3; ++c) {
        a[c] = X[3 + c] - X[c];
        b[c] = X[6 + c] - X[c];
    }
    VCROSS(a, b, n);
    const float la = VLENGN(3, a);
    const float lb = VLENGN(3, b);
    const float ln = VLENGN(3, n);
    if (la < TOL || lb < TOL || ln < la * lb * TOL / std::max(la, lb)) return false;
    VCROSS(n, a, na);
    const float lna = VLENGN(3, na);
    for (int c = 0; c < 3; ++c) {
        F[c] = a[c] / la;
        F[3 + c] = na[c] / lna;
        F[6 + c] = n[c] / ln;
    }
    return true;
}

}  // namespace

void TRNPTS(std::span<float> T, int N, int M, std::span<const float> P, std::span<const float> Q, float TOL,
            int& IERR) {
    IERR = 0;
    if (!transformation_size(N, M)) {
        IERR = -1;
        return;
    }
    float fp[9], fq[9];
    const bool p_ok = triangle_frame(P, TOL, fp);
    const bool q_ok = triangle_frame(Q, TOL, fq);
    if (!p_ok) IERR = -2;
    if (!q_ok) IERR = p_ok ? -3 : -4;
    if (IERR != 0) return;

    // R = F_Q·F_P^T carries the frame of P onto the frame of Q.
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= 3; ++k) {
                s += at(std::span<const float>(fq), 3, i, k) * at(std::span<const float>(fp), 3, j, k);
            }
            at(T, 3, i, j) = s;
        }
    }
    float t[3] = {0.0f, 0.0f, 0.0f};
    if (M == 4) {
        float rp[3];
        rotate(T, point(P, 1), rp);
        for (int c = 0; c < 3; ++c) {
            t[c] = Q[c] - rp[c];
            T[9 + c] = t[c];
        }
    }
    // The triangles must be congruent within TOL (and without translation for M = 3).
    for (int k = 1; k <= 3; ++k) {
        float y[3];
        rotate(T, point(P, k), y);
        if (M == 4) {
            for (int c = 0; c < 3; ++c) y[c] = y[c] + t[c];
        }
        if (VDISTN(3, y, point(Q, k)) > TOL) {
            IERR = M == 4 ? -5 : -6;
            return;
        }
    }
}

namespace {

// asin of `sine` in degrees, moved to the other half turn when `cosine` < 0,
// so the angle lies in [-180, 180]. Quotients are clamped before the arc sine.
float angle_from(float sine, float cosine) {
    const float v = std::clamp(sine, -1.0f, 1.0f);
    float angle = std::asin(v) * math::kRadiansToDegrees;
    if (cosine < 0.0f) {
        const float sigma = sine >= 0.0f ? 1.0f : -1.0f;
        angle = sigma * 180.0f - angle;
    }
    return angle;
}

// Conjugating a rotation with the quarter turns that bring order ISEQ back to
// the first order only renames and re-signs axes: axis a goes to axis
// kAxis[ISEQ][a] with sign kSign[ISEQ][a], and the conjugated matrix is
// M(axis(a), axis(b)) = sign(a)·sign(b)·R(a, b), exactly, without rounding.
constexpr int kAxis[7][3] = {{0, 0, 0}, {1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 3, 2}, {2, 1, 3}, {3, 2, 1}};
constexpr float kSign[7][3] = {{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, 1, 1}, {-1, 1, 1}};

}  // namespace

void EULANG(std::span<const float> T, int N, int M, int ISEQ, float TOL, float ANGTOL, int& IMIRR,
            float& A1, float& A2, float& A3, float& DET, int& IERR) {
    IERR = 0;
    IMIRR = 0;
    if (!transformation_size(N, M)) {
        IERR = -1;
        return;
    }
    int iok;
    ORTCHK(T, 3, TOL, iok);
    if (iok == 0) {
        IERR = -3;
        return;
    }
    float r[9], work[9];
    int ipiv[3];
    VCOPYN(T, 9, r);
    MATDET(r, 3, work, ipiv, DET);
    if (DET < 0.0f) {
        // A mirror in the xy plane followed by a rotation: decompose the rotation.
        IMIRR = 1;
        for (int c = 6; c < 9; ++c) r[c] = -r[c];
    }
    if (ISEQ < 1 || ISEQ > 6) {
        IERR = -4;
        return;
    }
    float m[9];
    const std::span<const float> rr(r);
    const std::span<float> mw(m);
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            at(mw, 3, kAxis[ISEQ][a - 1], kAxis[ISEQ][b - 1]) =
                kSign[ISEQ][a - 1] * kSign[ISEQ][b - 1] * at(rr, 3, a, b);
        }
    }

    // m = Rz(phi3)·Ry(phi2)·Rx(phi1).
    const std::span<const float> mm(m);
    const float s = std::clamp(-at(mm, 3, 3, 1), -1.0f, 1.0f);
    const float c = std::sqrt(1.0f - s * s);
    const float phi2 = std::asin(s) * math::kRadiansToDegrees;
    float phi1, phi3;
    if (c > ANGTOL * math::kDegreesToRadians) {
        phi1 = angle_from(at(mm, 3, 3, 2) / c, at(mm, 3, 3, 3) / c);
        phi3 = angle_from(at(mm, 3, 2, 1) / c, at(mm, 3, 1, 1) / c);
    } else {
        // The middle rotation is a quarter turn: only phi1 - phi3 is defined.
        phi3 = 0.0f;
        phi1 = angle_from(at(mm, 3, 1, 2) / s, at(mm, 3, 2, 2));
    }
    switch (ISEQ) {
        case 1: A1 = phi1, A2 = phi2, A3 = phi3; break;
        case 2: A1 = phi2, A2 = phi3, A3 = phi1; break;
        case 3: A1 = phi3, A2 = phi1, A3 = phi2; break;
        case 4: A1 = phi1, A2 = -phi3, A3 = phi2; break;
        case 5: A1 = -phi2, A2 = phi1, A3 = phi3; break;
        default: A1 = -phi3, A2 = phi2, A3 = phi1; break;
    }
}

void DECTRM(std::span<const float> T, int N, int M, int ISEQ, float TOL, float ANGTOL, int& IMIRR,
            float& A1, float& A2, float& A3, float& DET, int& IERR) {
    EULANG(T, N, M, ISEQ, TOL, ANGTOL, IMIRR, A1, A2, A3, DET, IERR);
}

void AXSMIR(std::span<float> T, int N, int M, int IAXIS, int& IERR) { MIRCRD(T, N, M, IAXIS, IERR); }

void FRMTRN(std::span<float> T, int N, int M, std::span<const float> P, std::span<const float> Q, float TOL,
            int& IERR) {
    TRNPTS(T, N, M, P, Q, TOL, IERR);
}

void ROTGAX(std::span<float> T, int N, int M, int IAXIS, float ANGLE, int& IERR) { ROTCRD(T, N, M, IAXIS, ANGLE, IERR); }

void ROTLAX(std::span<float> T, int N, int M, std::span<const float> TIN, float TOL, int IAXIS, float ANGLE,
            int& IERR) {
    ROTLOC(T, N, M, TIN, TOL, IAXIS, ANGLE, IERR);
}

}  // namespace vantel
