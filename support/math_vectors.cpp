// Vector and matrix primitives of the mathematical library, its scalar
// helpers and its identification. Plain counted loops over contiguous
// storage, accumulated in single precision.
#include <cmath>

#include "support/math_internal.h"
#include "support/mathlib.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

using math::at;

// --- Vectors ------------------------------------------------------------------

void VDOTN(std::span<const float> A, std::span<const float> B, int N, float& S) {
    // The sum is built in a local and stored once at the end, so S may even be an element of A or
    // B.
    float s = 0.0f;
    for (int i = 0; i < N; ++i) s += A[i] * B[i];
    S = s;
}

void VDOTN2(int N, std::span<const float> A, std::span<const float> B, float& S) { VDOTN(A, B, N, S); }

float VLENGN(int N, std::span<const float> A) {
    // The squares are summed unscaled, so components beyond about 1.8e19 overflow to infinity
    // although the length itself would fit in a float.
    float s = 0.0f;
    for (int i = 0; i < N; ++i) s += A[i] * A[i];
    return std::sqrt(s);
}

float VDISTN(int N, std::span<const float> A, std::span<const float> B) {
    float s = 0.0f;
    for (int i = 0; i < N; ++i) {
        const float d = A[i] - B[i];
        s += d * d;
    }
    return std::sqrt(s);
}

void VSUBN(std::span<const float> A, std::span<const float> B, int N, std::span<float> C) {
    for (int i = 0; i < N; ++i) C[i] = A[i] - B[i];
}

void VADDN(std::span<const float> A, std::span<const float> B, int N, std::span<float> C) {
    for (int i = 0; i < N; ++i) C[i] = A[i] + B[i];
}

void VCOPYN(std::span<const float> A, int N, std::span<float> B) {
    // Copying runs upwards, so with overlapping arrays B may start below A but not inside it
    // further up.
    for (int i = 0; i < N; ++i) B[i] = A[i];
}

void VCOPYN(std::span<const int> A, int N, std::span<int> B) {
    for (int i = 0; i < N; ++i) B[i] = A[i];
}

void IFILLN(int N, int IVAL, std::span<int> IA) {
    for (int i = 0; i < N; ++i) IA[i] = IVAL;
}

void RFILLN(int N, float RVAL, std::span<float> RA) {
    for (int i = 0; i < N; ++i) RA[i] = RVAL;
}

void VCROS3(std::span<const float> A, std::span<const float> B, std::span<float> C) { VCROSS(A, B, C); }

// --- Matrices -------------------------------------------------------------------

void MATMUL(std::span<const float> A, std::span<const float> B, std::span<float> C, int M, int K, int N) {
    // Each element of C is stored as soon as its sum is done, while later sums still read A and B;
    // TRNCMB therefore copies its inputs first. With K = N = 3 a 12-float transformation works as
    // its rotation alone, since the translation column is never reached.
    for (int j = 1; j <= N; ++j) {
        for (int i = 1; i <= M; ++i) {
            float s = 0.0f;
            for (int l = 1; l <= K; ++l) s += at(A, M, i, l) * at(B, K, l, j);
            at(C, M, i, j) = s;
        }
    }
}

// For 3 x 4 this is the identity transformation with zero translation. MIRCRD then only flips one
// diagonal term, and ROTAXS leaves this result in T when its axis is too short.
void MZERO(std::span<float> A, int M, int N) {
    if (M <= 0 || N <= 0) return;
    for (int k = 0; k < M * N; ++k) A[k] = 0.0f;
    const int diagonal = M < N ? M : N;
    for (int i = 1; i <= diagonal; ++i) at(A, M, i, i) = 1.0f;
}

void MCOPY(std::span<const float> A, std::span<float> B, int M, int N) {
    if (M <= 0 || N <= 0) return;
    for (int k = 0; k < M * N; ++k) B[k] = A[k];
}

void MTRANS(std::span<float> A, int N) {
    for (int j = 2; j <= N; ++j) {
        // Stopping below the diagonal swaps each pair once; a full loop would swap it back.
        for (int i = 1; i < j; ++i) {
            const float t = at(A, N, i, j);
            at(A, N, i, j) = at(A, N, j, i);
            at(A, N, j, i) = t;
        }
    }
}

void MSCALE(float S, std::span<const float> A, int M, int N, std::span<float> B) {
    if (M <= 0 || N <= 0) return;
    for (int k = 0; k < M * N; ++k) B[k] = S * A[k];
}

// Only the first N·N floats are read, so a 12-float transformation can be passed with N = 3.
// Handedness is not tested: a mirror passes, and EULANG tells it apart by the determinant.
void ORTCHK(std::span<const float> A, int N, float TOL, int& IOK) {
    IOK = 1;
    for (int i = 1; i <= N; ++i) {
        float s;
        VDOTN(A.subspan((i - 1) * N), A.subspan((i - 1) * N), N, s);
        // s is the squared length, so a TOL of 0.01 admits lengths from about 0.995 to 1.005.
        if (std::fabs(s - 1.0f) > TOL) {
            IOK = 0;
            return;
        }
    }
    for (int i = 1; i <= N; ++i) {
        for (int j = i + 1; j <= N; ++j) {
            float s;
            VDOTN(A.subspan((i - 1) * N), A.subspan((j - 1) * N), N, s);
            if (std::fabs(s) > TOL) {
                IOK = 0;
                return;
            }
        }
    }
}

// --- Scalar helpers -----------------------------------------------------------------

void POLAR2(std::span<const float> V, float TOL, float& ANGLE, float& R) {
    const float x = V[0], y = V[1];
    R = std::sqrt(x * x + y * y);
    if (R <= TOL) {
        ANGLE = 0.0f;
        return;
    }
    ANGLE = std::atan2(y, x);
    // atan2 gives -π to π; a full turn moves the lower half plane up, so (0, -1) goes from -1.571
    // to 4.712.
    if (ANGLE < 0.0f) ANGLE += 6.2831855f;
}

float RWRAP(float X, float A, float B) {
    const float d = X - A;
    const float p = B - A;
    if (p == 0.0f) return A;  // an empty period has only its start
    const float r = std::fmod(d, p);  // sign of the dividend
    if (d >= 0.0f) return A + r;
    // With the period [0, 360), X = -30 leaves r = -30 and gives 330.
    float s = r + p;
    // X = -360 leaves no remainder, so s equals p, the excluded end; a tiny negative remainder can
    // also round to p. Both go to the start.
    if (s == p) s = 0.0f;
    return A + s;
}

int IWRAP(int I, int IA, int IB) {
    const int d = I - IA;
    const int p = IB - IA;
    if (p == 0) return IA;  // an empty range has only its start
    const int r = d % p;    // sign of the dividend
    if (d >= 0) return IA + r;
    // For the range 1 to 3 (IA = 1, IB = 4), I = 0 gives r = -1, s = 2 and the result 3, while I =
    // -2 gives s = p and so 1.
    int s = r + p;
    if (s == p) s = 0;
    return IA + s;
}

void RNDNIC(float X, float& Y) {
    static constexpr float kSteps[15] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.5f, 3.0f, 4.0f,
                                         5.0f, 6.0f,  7.0f, 7.5f,  8.0f, 9.0f, 10.0f};
    // Written as a negation so that NaN also takes this exit.
    if (!(X >= 1.0f)) {
        Y = -1.0f;
        return;
    }
    // Infinity must leave here, because its logarithm cannot be converted to int.
    if (std::isinf(X)) {
        Y = X;
        return;
    }
    // X is at least 1, so truncation rounds down: 230 gives k = 2, p = 100, f = 2.3, step 2.5 and
    // Y = 250.
    const int k = static_cast<int>(std::log10(X));
    float p = static_cast<float>(std::pow(10.0, k));
    float f = X / p;
    if (f > 10.0f) {  // log10 rounded below a power of ten
        p = p * 10.0f;
        f = X / p;
    }
    float t = kSteps[14];
    // The steps must stay in ascending order, since the first one not below f is taken.
    for (float step : kSteps) {
        if (f <= step) {
            t = step;
            break;
        }
    }
    Y = p * t;
}

void PRFNUM(float X, float& Y) { RNDNIC(X, Y); }

void MATIDN(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"MATLIB", "ZORS Mathematical Library", "5.3-09", "", "", "10-FEB-2004"});
}

}  // namespace vantel
