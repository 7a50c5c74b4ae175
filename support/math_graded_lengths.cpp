// Graded element lengths (arithmetic, geometric and logarithmic series of N
// lengths adding up to L), and lines against circles, spheres and ellipses.
// The line-sphere routine accumulates in double precision.
#include <algorithm>
#include <cmath>

#include "support/mathlib.h"

namespace vantel {

void ARISER(int MODE, float& A, float L, int N, float TOL, float& D, int& IERR) {
    if (!(A > 0.0f) || !(TOL > 0.0f) || N <= 0) {
        IERR = -1;
        return;
    }
    IERR = 0;
    if (N == 1) {
        A = L;
        D = 0.0f;
        return;
    }
    const float n = static_cast<float>(N);
    if (MODE == 0) {
        D = 2.0f * (L - n * A) / (n * (n - 1.0f));
    } else {
        const float r = A;  // last length over first
        A = 2.0f * L / ((r + 1.0f) * n);
        D = (r * A - A) / (n - 1.0f);
    }
}

namespace {

float sign_of(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

// x^n for a whole exponent n >= 0, by repeated squaring.
float integer_power(float x, int n) {
    float result = 1.0f;
    for (; n > 0; n >>= 1) {
        if (n & 1) result = result * x;
        x = x * x;
    }
    return result;
}

// g(Q) = (Q^N - 1)/(Q - 1) - I, the sum of the geometric series of N terms
// less the wanted sum I. False when the quotient leaves the range ±lambda in
// logarithms; formed through logarithms when Q^N - 1 alone is out of range.
bool geometric_excess(float Q, int N, float I, float lambda, float& g) {
    if (Q == 1.0f) {  // the series of N equal terms
        g = static_cast<float>(N) - I;
        return true;
    }
    const float qn1 = integer_power(Q, N) - 1.0f;
    const float q1 = Q - 1.0f;
    const float log_top = std::log(std::fabs(qn1));
    const float log_bottom = std::log(std::fabs(q1));
    if (!(std::fabs(log_top - log_bottom) <= lambda)) return false;
    const float quotient = std::fabs(log_top) > lambda
                               ? sign_of(qn1) * sign_of(q1) * std::exp(log_top - log_bottom)
                               : qn1 / q1;
    g = quotient - I;
    return true;
}

}  // namespace

void GEOSER(int MODE, float& A, float L, int N, float TOL, float RTOL, float& Q, int& IERR) {
    IERR = -2;
    if (N < 1 || !(TOL > 0.0f) || !(RTOL > 0.0f)) return;
    const float n = static_cast<float>(N);
    const float width = std::max(TOL / n, RTOL);
    const float lambda = std::log(1.0f / RTOL);  // magnitudes beyond exp(±lambda) are out of range

    if (MODE != 0) {
        const float r = A;  // last length over first, Q^N
        if (!(r > 0.0f)) return;
        IERR = 0;
        if (std::fabs(r - 1.0f) < width) {
            A = L / n;
            Q = 1.0f;
            return;
        }
        if (N == 1) {
            A = L;
            Q = 1.0f;
            return;
        }
        Q = std::pow(r, 1.0f / n);
        const float log_product = std::log(std::fabs(L)) + std::log(std::fabs(Q - 1.0f));
        if (std::fabs(log_product) <= lambda) {
            A = L * (Q - 1.0f) / (r - 1.0f);
        } else {
            const float exponent = log_product - std::log(std::fabs(r - 1.0f));
            A = sign_of(L) * sign_of(Q - 1.0f) * sign_of(r - 1.0f) * std::exp(exponent);
            if (!(std::fabs(exponent) <= lambda)) IERR = -1;
        }
        return;
    }

    if (A * L <= 0.0f || (N > 1 && std::fabs(A) >= std::fabs(L)) || (N == 1 && A != L)) return;
    IERR = 0;
    if (std::fabs(n * A - L) < TOL) {
        Q = 1.0f;
        return;
    }
    IERR = -1;
    if (std::fabs(std::log(std::fabs(L)) - std::log(std::fabs(A))) > lambda) return;
    const float I = std::fabs(L) / std::fabs(A);

    // A start H whose N-th power is within range.
    float H = 1.7f;
    for (int J = 100;; --J) {
        if (J < 2) return;
        const float nlh = n * std::log(H);
        if (nlh >= lambda) {
            H = H / static_cast<float>(J);
        } else if (nlh > -lambda) {
            break;
        } else {
            H = H * static_cast<float>(J);
        }
    }
    // Bracket the factor between E (g <= 0) and H (g >= 0), then bisect.
    float g;
    for (;;) {
        if (!geometric_excess(H, N, I, lambda, g)) return;
        if (!(g < 0.0f)) break;
        H = 1.3f * H;
        if (n * std::fabs(std::log(H)) >= lambda) return;
    }
    float E = H / 3.0f;
    if (std::fabs(std::log(E)) >= lambda) return;
    for (;;) {
        if (!geometric_excess(E, N, I, lambda, g)) return;
        if (!(g > 0.0f)) break;
        E = E / 1.3f;
        if (std::fabs(std::log(E)) >= lambda) return;
    }
    float q = (E + H) / 2.0f;
    for (int step = 0; step < 50 && std::fabs(H - E) > width; ++step) {
        if (!geometric_excess(q, N, I, lambda, g)) return;
        if (std::fabs(g) <= TOL) break;
        if (g <= 0.0f) {
            E = q;
        } else {
            H = q;
        }
        q = (E + H) / 2.0f;
    }
    Q = q;
    IERR = 0;
}

void GEOAPX(int MODE, float& A, float L, int N, float TOL, float& Q, int& IERR) {
    if (!(A > 0.0f) || !(TOL > 0.0f) || N <= 0) {
        IERR = -1;
        return;
    }
    IERR = 0;
    const float n = static_cast<float>(N);
    // N! as a real product; past the single-precision range its logarithm is
    // summed instead, so long series still grade.
    float factorial = 1.0f;
    for (int k = 2; k <= N; ++k) factorial = factorial * static_cast<float>(k);
    const bool overflow = std::isinf(factorial);
    float log_factorial = 0.0f;
    if (overflow) {
        for (int k = 2; k <= N; ++k) log_factorial += std::log(static_cast<float>(k));
    } else {
        log_factorial = std::log(factorial);
    }

    if (MODE == 0) {
        if (std::fabs(L - n * A) <= TOL) {  // uniform: no grading needed
            Q = 0.0f;
            IERR = -1;
            return;
        }
        if (N == 1) {
            A = L;
            Q = 0.0f;
            return;
        }
        const float exponent = A / (L - n * A);
        const float power = overflow ? std::exp(exponent * log_factorial) : std::pow(factorial, exponent);
        Q = power / 2.7182817f;
        return;
    }
    const float r = A;  // last length over first
    if (std::fabs(1.0f - r) <= TOL) {
        A = L / n;
        Q = 0.0f;
        IERR = -1;
        return;
    }
    if (N == 1) {
        A = L;
        Q = 0.0f;
        return;
    }
    Q = std::pow(n, 1.0f / (r - 1.0f)) / 2.7182817f;
    const float lq = std::log(Q);
    A = L * (1.0f + lq) / (log_factorial + n * (1.0f + lq));
}

void LOGSER(int MODE, float& A, float L, int N, float TOL, float& G, int& IERR) {
    const bool valid = A > 0.0f && TOL > 0.0f && N > 0;
    const bool uniform_ratio = valid && MODE != 0 && std::fabs(1.0f - A) <= TOL;
    GEOAPX(MODE, A, L, N, TOL, G, IERR);
    if (uniform_ratio) IERR = 0;
}

void LINSPH(int N, std::span<const float> C, float RAD, std::span<const float> A, std::span<const float> B,
            int& NSOL, std::span<float> X1, std::span<float> X2, float& T1, float& T2) {
    double dd = 0.0, ff = 0.0, ef = 0.0;
    for (int i = 0; i < N; ++i) {
        const float e = B[i] - A[i];
        const float f = C[i] - A[i];
        dd += double(e) * e;
        ff += double(f) * f;
        ef += double(e) * f;
    }
    const double delta = ef * ef - (ff - double(RAD) * RAD) * dd;
    if (delta > 0.0) {
        NSOL = 2;
        T1 = float((ef - std::sqrt(delta)) / dd);
        T2 = float((ef + std::sqrt(delta)) / dd);
    } else {
        NSOL = delta == 0.0 ? 1 : 0;
        T1 = T2 = float(ef / dd);  // the foot of C on the line
    }
    for (int i = 0; i < N; ++i) {
        const float x1 = (1.0f - T1) * A[i] + T1 * B[i];
        const float x2 = (1.0f - T2) * A[i] + T2 * B[i];
        X1[i] = x1;
        X2[i] = x2;
    }
}

void SPHLIN(int N, std::span<const float> C, float RAD, std::span<const float> A, std::span<const float> B,
            int& NSOL, std::span<float> X1, std::span<float> X2) {
    float t1 = 0.0f, t2 = 0.0f;
    LINSPH(N, C, RAD, A, B, NSOL, X1, X2, t1, t2);
}

void SPHBIS(int N, std::span<const float> C, float RAD, std::span<const float> A, std::span<const float> B,
            int& NSOL, std::span<float> X1, std::span<float> X2) {
    NSOL = 0;
    if (N != 2 && N != 3) return;
    float d[3], m[3], e[3];
    for (int i = 0; i < N; ++i) {
        d[i] = B[i] - A[i];
        m[i] = A[i] + d[i] / 2.0f;
    }
    if (N == 2) {
        // A second point on the perpendicular bisector.
        e[0] = m[0] - d[1];
        e[1] = m[1] + d[0];
    } else {
        float plane[4];
        int iok;
        PLN3PT(A, B, C, 0.0f, 0.0f, iok, plane);
        if (iok == 0) return;
        // The line where that plane meets the bisector plane d·x = d·M:
        // eliminate the coordinate k of the largest |d|.
        int k = 0;
        for (int c = 1; c < 3; ++c) {
            if (std::fabs(d[c]) > std::fabs(d[k])) k = c;
        }
        if (d[k] == 0.0f) return;  // A = B: every point of the circle qualifies
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        float dm;
        VDOTN(d, m, 3, dm);
        const float a = plane[i] * d[k] - plane[k] * d[i];
        const float b = plane[j] * d[k] - plane[k] * d[j];
        const float h = plane[3] * d[k] - plane[k] * dm;
        if (std::fabs(b) <= std::fabs(a)) {
            e[j] = m[j] + 10.0f;
            e[i] = (h - b * e[j]) / a;
        } else {
            e[i] = m[i] + 10.0f;
            e[j] = (h - a * e[i]) / b;
        }
        e[k] = (dm - d[i] * e[i] - d[j] * e[j]) / d[k];
    }
    SPHLIN(N, C, RAD, m, e, NSOL, X1, X2);
}

void ELLTAN(float EA, float EB, float X, float Y, std::span<float> TAN) {
    const float f = X * X / (EA * EA);
    if (f >= 1.0f) {
        TAN[0] = 0.0f;
        TAN[1] = X <= 0.0f ? 1.0f : -1.0f;
        return;
    }
    const float s = -(X * EB) / (EA * EA * std::sqrt(1.0f - f));  // slope of the upper half
    const float r = std::sqrt(s * s + 1.0f);
    const float sigma = Y >= 0.0f ? 1.0f : -1.0f;
    TAN[0] = sigma / r;
    TAN[1] = s / r;
}

void LINELL(std::span<const float> C, std::span<const float> DIR, float EA, float EB,
            std::span<const float> Q1, std::span<const float> Q2, float TOL, float& T1, float& T2,
            std::span<float> X1, std::span<float> X2, int& NSOL) {
    // The ellipse's frame: x' = R·(x - C) with R = (c, s / -s, c).
    const float dir_length = std::sqrt(DIR[0] * DIR[0] + DIR[1] * DIR[1]);
    const float c = DIR[0] / dir_length, s = DIR[1] / dir_length;
    const float x = Q1[0] - C[0], y = Q1[1] - C[1];
    const float p1 = c * x + s * y;
    const float p2 = -s * x + c * y;
    const float line_length = VDISTN(2, Q2, Q1);
    const float u[2] = {(Q2[0] - Q1[0]) / line_length, (Q2[1] - Q1[1]) / line_length};
    const float w1 = c * u[0] + s * u[1];
    const float w2 = -s * u[0] + c * u[1];

    const float ea2 = EA * EA, eb2 = EB * EB;
    const float a = w1 * w1 / ea2 + w2 * w2 / eb2;
    const float p = -(w1 * p1 / ea2 + w2 * p2 / eb2);
    const float cross = w1 * p2 - w2 * p1;
    const float delta = a - cross * cross / (ea2 * eb2);
    if (std::fabs(delta) > TOL) {
        if (delta < 0.0f) {
            NSOL = 0;
            return;
        }
        NSOL = 2;
        T1 = (p - std::sqrt(delta)) / a;
        T2 = (p + std::sqrt(delta)) / a;
    } else {  // the line touches
        NSOL = 1;
        T1 = T2 = p / a;
    }
    // T1 and T2 are lengths along the line from Q1.
    for (int k = 0; k < 2; ++k) {
        const float x1 = Q1[k] + T1 * u[k];
        const float x2 = Q1[k] + T2 * u[k];
        X1[k] = x1;
        X2[k] = x2;
    }
}

}  // namespace vantel
