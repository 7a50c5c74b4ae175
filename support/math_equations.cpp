// Small dense linear systems: LU factorisation with partial pivoting, the
// solve, the inverse and the determinant. Rows are never moved: IPIV(k) names
// the k-th pivot row, and the solve leaves solution component k in X(IPIV(k)).
#include <cmath>

#include "support/math_internal.h"
#include "support/mathlib.h"

namespace vantel {

using math::at;
using math::entry;

void LUFACT(std::span<float> A, std::span<int> IPIV, int N, int& IERR) {
    IERR = -1;
    if (N <= 0) return;
    for (int k = 1; k <= N; ++k) entry(IPIV, k) = k;
    IERR = -2;
    for (int k = 1; k <= N; ++k) {
        // Largest magnitude in column k; of equal ones the first in pivot order.
        int best = k;
        float largest = std::fabs(at(A, N, entry(IPIV, k), k));
        for (int i = k + 1; i <= N; ++i) {
            const float v = std::fabs(at(A, N, entry(IPIV, i), k));
            if (v > largest) {
                largest = v;
                best = i;
            }
        }
        const int swapped = entry(IPIV, best);
        entry(IPIV, best) = entry(IPIV, k);
        entry(IPIV, k) = swapped;

        const int pivot_row = entry(IPIV, k);
        const float pivot = at(A, N, pivot_row, k);
        if (pivot == 0.0f) return;
        for (int i = k + 1; i <= N; ++i) {
            const int r = entry(IPIV, i);
            const float l = at(A, N, r, k) / pivot;
            at(A, N, r, k) = l;
            for (int j = k + 1; j <= N; ++j) at(A, N, r, j) = at(A, N, r, j) - l * at(A, N, pivot_row, j);
        }
    }
    IERR = 0;
}

void LUSOLV(std::span<const float> A, std::span<const int> IPIV, int N, std::span<float> X,
            std::span<const float> B, int& IERR) {
    IERR = -1;
    if (N <= 0) return;
    IERR = -2;
    for (int k = 1; k <= N; ++k) {
        const int r = entry(IPIV, k);
        float s = 0.0f;
        for (int i = 1; i < k; ++i) s += at(A, N, r, i) * entry(X, entry(IPIV, i));
        entry(X, r) = entry(B, r) - s;
    }
    for (int k = N; k >= 1; --k) {
        const int r = entry(IPIV, k);
        float s = 0.0f;
        for (int j = k + 1; j <= N; ++j) s += at(A, N, r, j) * entry(X, entry(IPIV, j));
        const float v = entry(X, r) - s;
        const float diagonal = at(A, N, r, k);
        if (diagonal == 0.0f) return;
        entry(X, r) = v / diagonal;
    }
    IERR = 0;
}

void MATINV(std::span<const float> A, int N, std::span<float> AINV, std::span<float> WORK,
            std::span<int> IPIV, int& IERR) {
    MCOPY(A, WORK, N, N);
    LUFACT(WORK, IPIV, N, IERR);
    if (IERR != 0) return;
    // Column N + 1 receives each solution, column N + 2 holds the unit right-hand side.
    const std::span<float> x = WORK.subspan(static_cast<std::size_t>(N) * N, N);
    const std::span<float> b = WORK.subspan(static_cast<std::size_t>(N) * (N + 1), N);
    for (int j = 1; j <= N; ++j) {
        for (int i = 0; i < N; ++i) b[i] = 0.0f;
        b[j - 1] = 1.0f;
        LUSOLV(WORK, IPIV, N, x, b, IERR);
        if (IERR != 0) return;
        for (int k = 1; k <= N; ++k) at(AINV, N, k, j) = entry(x, entry(IPIV, k));
    }
}

void MATDET(std::span<const float> A, int N, std::span<float> WORK, std::span<int> IPIV, float& DET) {
    MCOPY(A, WORK, N, N);
    int ierr;
    LUFACT(WORK, IPIV, N, ierr);
    if (ierr != 0) {
        DET = 0.0f;
        return;
    }
    float det = 1.0f;
    for (int k = 1; k <= N; ++k) det = det * at(WORK, N, entry(IPIV, k), k);
    // One sign change for every exchange that sorts the pivot order back.
    for (int i = 1; i < N; ++i) {
        if (entry(IPIV, i) == i) continue;
        for (int j = i + 1; j <= N; ++j) {
            if (entry(IPIV, j) == i) {
                entry(IPIV, j) = entry(IPIV, i);
                entry(IPIV, i) = i;
                det = -det;
                break;
            }
        }
    }
    DET = det;
}

}  // namespace vantel
