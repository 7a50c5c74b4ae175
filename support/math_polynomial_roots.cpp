// Roots of monic polynomials up to degree five: closed forms with scaling for
// degrees two to four (Cardano, Ferrari), and for degree five one bracketed
// real root followed by deflation to a quartic. A complex root is two floats
// (real, imaginary); a root is real when its imaginary part is exactly 0.
#include <algorithm>
#include <cmath>

#include "support/mathlib.h"

namespace vantel {

namespace {

// The quintic solver's coefficient block: the degree, then the five scaled
// coefficients of x^0 to x^4. POLYEF evaluates it so that the root search can
// take it as a function of x alone. Rewritten by every POLY5R call.
struct QuinticBlock {
    float degree = 5.0f;
    float c[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
};
QuinticBlock quintic;

void set_root(std::span<float> r, float re, float im) {
    r[0] = re;
    r[1] = im;
}

}  // namespace

float POLYEV(int N, std::span<const float> C, float X) {
    float v = 1.0f;
    for (int k = N; k >= 1; --k) v = v * X + C[k - 1];
    return v;
}

float POLYEF(float X) { return POLYEV(static_cast<int>(quintic.degree), quintic.c, X); }

void POLY2R(float B, float C, std::span<float> R1, std::span<float> R2) {
    const float h = B / 2.0f;
    const float q = h * h - C;
    const float s = std::sqrt(std::fabs(q));
    if (q >= 0.0f) {
        set_root(R1, s - h, 0.0f);
        set_root(R2, -(h + s), 0.0f);
    } else {
        set_root(R1, -h, s);
        set_root(R2, -h, -s);
    }
}

void CQUADR(std::span<const float> B, std::span<const float> C, std::span<float> R1, std::span<float> R2) {
    const float br = B[0], bi = B[1];
    // The radicand B²/4 - C = (x, y); w is its principal square root.
    const float x = (br * br - bi * bi) / 4.0f - C[0];
    const float y = br * bi / 2.0f - C[1];
    float wr, wi;
    if (y != 0.0f) {
        const float m = std::sqrt(x * x + y * y);
        wr = std::sqrt(std::max(x + m, 0.0f) / 2.0f);
        wi = std::sqrt(std::max(m - x, 0.0f) / 2.0f);
        if (y < 0.0f) wi = -wi;
    } else if (x > 0.0f) {
        wr = std::sqrt(x);
        wi = 0.0f;
    } else if (x < 0.0f) {
        wr = 0.0f;
        wi = std::sqrt(-x);
    } else {
        wr = 0.0f;
        wi = 0.0f;
    }
    const float hr = br / 2.0f, hi = bi / 2.0f;
    set_root(R1, wr - hr, wi - hi);
    set_root(R2, -wr - hr, -wi - hi);
}

void POLY3R(float A, float B, float C, std::span<float> R1, std::span<float> R2, std::span<float> R3) {
    const float S = std::max({std::cbrt(std::fabs(C)), std::sqrt(std::fabs(B)), std::fabs(A)});
    if (S == 0.0f) {
        set_root(R1, 0.0f, 0.0f);
        set_root(R2, 0.0f, 0.0f);
        set_root(R3, 0.0f, 0.0f);
        return;
    }
    const float a = A / S;
    const float b = B / (S * S);
    const float c = C / (S * S * S);
    const float p = b - a * a / 3.0f;
    const float q = (2.0f / 27.0f) * a * a * a - a * b / 3.0f + c;
    const float D = (q / 2.0f) * (q / 2.0f) + (p / 3.0f) * (p / 3.0f) * (p / 3.0f);
    float re[3], im[3] = {0.0f, 0.0f, 0.0f};
    if (D > 0.0f) {
        const float sd = std::sqrt(D);
        const float u = std::cbrt(sd - q / 2.0f);
        const float v = std::cbrt(-(sd + q / 2.0f));
        re[0] = u + v;
        re[1] = -(u + v) / 2.0f;
        re[2] = -(u + v) / 2.0f;
        im[1] = 0.8660254f * (u - v);
        im[2] = -0.8660254f * (u - v);
    } else if (D == 0.0f) {
        if (p == 0.0f) {
            re[0] = re[1] = re[2] = 0.0f;
        } else {
            re[0] = 3.0f * q / p;
            re[1] = re[2] = -1.5f * q / p;
        }
    } else {
        const float rho = std::sqrt(std::fabs(p) / 3.0f);
        const float g = std::clamp(-q / (2.0f * rho * rho * rho), -1.0f, 1.0f);
        const float phi = std::acos(g);
        const float cs = std::cos(phi / 3.0f);
        const float sn = std::sqrt(1.0f - cs * cs);
        re[0] = 2.0f * rho * cs;
        re[1] = -(cs + 1.7320508f * sn) * rho;
        re[2] = (1.7320508f * sn - cs) * rho;
    }
    const std::span<float> roots[3] = {R1, R2, R3};
    for (int k = 0; k < 3; ++k) set_root(roots[k], (re[k] - a / 3.0f) * S, im[k] * S);
}

void POLY4R(float A, float B, float C, float D, std::span<float> R1, std::span<float> R2,
            std::span<float> R3, std::span<float> R4) {
    const float S = std::max({std::sqrt(std::sqrt(std::fabs(D))), std::cbrt(std::fabs(C)),
                              std::sqrt(std::fabs(B)), std::fabs(A)});
    const std::span<float> roots[4] = {R1, R2, R3, R4};
    if (S == 0.0f) {
        for (const std::span<float>& r : roots) set_root(r, 0.0f, 0.0f);
        return;
    }
    const float a = A / S;
    const float b = B / (S * S);
    const float c = C / (S * S * S);
    const float d = D / (S * S * S * S);
    // The depressed quartic x⁴ + p·x² + q·x + r.
    const float p = b - 0.375f * a * a;
    const float q = a * a * a / 8.0f - a * b / 2.0f + c;
    const float r = b * a * a / 16.0f - 0.01171875f * a * a * a * a - a * c / 4.0f + d;

    // Its resolvent cubic; the first root is always real.
    float z1[2], z2[2], z3[2];
    POLY3R(-p / 2.0f, -r, (p * r - q * q / 4.0f) / 2.0f, z1, z2, z3);
    const float y = z1[0];

    float alpha = 2.0f * y - p;
    float beta = y * y - r;
    if (alpha * beta < 0.0f) {
        if (std::fabs(alpha) < std::fabs(beta)) {
            alpha = 0.0f;
        } else {
            beta = 0.0f;
        }
    }
    const float sigma = q <= 0.0f ? 1.0f : -1.0f;
    const float tau = q >= 0.0f ? 1.0f : -1.0f;
    if (alpha > 0.0f && beta > 0.0f) {
        const float sa = std::sqrt(alpha), sb = std::sqrt(beta);
        POLY2R(sa, y + sigma * sb, R1, R2);
        POLY2R(-sa, y - sigma * sb, R3, R4);
    } else if (alpha < 0.0f && beta < 0.0f) {
        const float sa = std::sqrt(std::fabs(alpha)), sb = std::sqrt(std::fabs(beta));
        const float b1[2] = {0.0f, sa}, c1[2] = {y, tau * sb};
        const float b2[2] = {0.0f, -sa}, c2[2] = {y, -tau * sb};
        CQUADR(b1, c1, R1, R2);
        CQUADR(b2, c2, R3, R4);
    } else if (alpha == 0.0f) {
        if (beta < 0.0f) {
            const float sb = std::sqrt(std::fabs(beta));
            const float zero[2] = {0.0f, 0.0f}, c1[2] = {y, sb}, c2[2] = {y, -sb};
            CQUADR(zero, c1, R1, R2);
            CQUADR(zero, c2, R3, R4);
        } else {
            const float sb = std::sqrt(beta);
            POLY2R(0.0f, y + sb, R1, R2);
            POLY2R(0.0f, y - sb, R3, R4);
        }
    } else {  // beta == 0, alpha != 0
        const float sa = std::sqrt(std::fabs(alpha));
        if (alpha < 0.0f) {
            const float b1[2] = {0.0f, sa}, b2[2] = {0.0f, -sa}, c0[2] = {y, 0.0f};
            CQUADR(b1, c0, R1, R2);
            CQUADR(b2, c0, R3, R4);
        } else {
            POLY2R(sa, y, R1, R2);
            POLY2R(-sa, y, R3, R4);
        }
    }
    for (const std::span<float>& root : roots) {
        root[0] = (root[0] - a / 4.0f) * S;
        root[1] = root[1] * S;
    }
}

void POLY5R(std::span<const float> C, int& NREAL, std::span<float> ROOTS) {
    const float S = std::max({std::pow(std::fabs(C[0]), 0.2f), std::sqrt(std::sqrt(std::fabs(C[1]))),
                              std::cbrt(std::fabs(C[2])), std::sqrt(std::fabs(C[3])), std::fabs(C[4])});
    if (S == 0.0f) {  // x⁵: five zero roots
        for (int k = 0; k < 10; ++k) ROOTS[k] = 0.0f;
        NREAL = 5;
        return;
    }
    // The scaled polynomial's roots are the true roots divided by S.
    const float s2 = S * S, s3 = s2 * S, s4 = s3 * S, s5 = s4 * S;
    quintic.degree = 5.0f;
    quintic.c[0] = C[0] / s5;
    quintic.c[1] = C[1] / s4;
    quintic.c[2] = C[2] / s3;
    quintic.c[3] = C[3] / s2;
    quintic.c[4] = C[4] / S;
    const float* c = quintic.c;

    // Real critical points, ascending: roots of the derivative divided by five.
    float cr[4][2];
    POLY4R(0.8f * c[4], 0.6f * c[3], 0.4f * c[2], 0.2f * c[1], cr[0], cr[1], cr[2], cr[3]);
    float critical[4];
    int ncritical = 0;
    for (const auto& z : cr) {
        if (z[1] != 0.0f) continue;
        int k = ncritical++;
        for (; k > 0 && critical[k - 1] > z[0]; --k) critical[k] = critical[k - 1];
        critical[k] = z[0];
    }

    // Bracket one real root between a critical point where the polynomial is
    // negative and the next one where it is positive.
    float lower = 0.0f, upper = 0.0f, r1 = 0.0f;
    bool have_lower = false, have_upper = false, exact = false;
    if (ncritical == 0) {
        // Monotonic: its value at 0 puts 0 below or above the root.
        if (c[0] <= 0.0f) {
            have_lower = true;
        } else {
            have_upper = true;
        }
    }
    for (int k = 0; k < ncritical; ++k) {
        const float f = POLYEF(critical[k]);
        if (f == 0.0f) {
            r1 = critical[k];
            exact = true;
            break;
        }
        if (f > 0.0f) {
            upper = critical[k];
            have_upper = true;
            break;
        }
        lower = critical[k];
        have_lower = true;
    }
    if (!exact) {
        // A missing bound is found outward from the root bound of the scaled coefficients.
        const float bound = std::max({std::fabs(c[4]), std::sqrt(std::fabs(c[3])), std::cbrt(std::fabs(c[2])),
                                      std::sqrt(std::sqrt(std::fabs(c[1]))), std::pow(std::fabs(c[0]), 0.2f)});
        if (!have_upper) {
            upper = bound;
            for (int k = 0; k < 200 && !(POLYEF(upper) > 0.0f); ++k) upper = upper * 2.0f;
        }
        if (!have_lower) {
            float b = bound;
            for (int k = 0; k < 200 && !(POLYEF(-b) < 0.0f); ++k) b = b * 2.0f;
            lower = -b;
        }
        int ierr;
        FNZERO(POLYEF, lower, upper, 1e-10f, r1, ierr);
    }

    // Deflate to a quartic for roots 2 to 5.
    const float q3 = r1 + c[4];
    const float q2 = r1 * q3 + c[3];
    const float q1 = r1 * q2 + c[2];
    const float q0 = r1 * q1 + c[1];
    ROOTS[0] = r1;
    ROOTS[1] = 0.0f;
    POLY4R(q3, q2, q1, q0, ROOTS.subspan(2, 2), ROOTS.subspan(4, 2), ROOTS.subspan(6, 2),
           ROOTS.subspan(8, 2));

    // Real roots first, then sorted ascending by an exchange sort.
    NREAL = 1;
    for (int k = 1; k < 5; ++k) {
        if (ROOTS[2 * k + 1] != 0.0f) continue;
        std::swap(ROOTS[2 * k], ROOTS[2 * NREAL]);
        std::swap(ROOTS[2 * k + 1], ROOTS[2 * NREAL + 1]);
        ++NREAL;
    }
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int k = 0; k + 1 < NREAL; ++k) {
            if (ROOTS[2 * k] > ROOTS[2 * (k + 1)]) {
                std::swap(ROOTS[2 * k], ROOTS[2 * (k + 1)]);
                exchanged = true;
            }
        }
    }
    for (int k = 0; k < 10; ++k) ROOTS[k] = ROOTS[k] * S;
}

}  // namespace vantel
