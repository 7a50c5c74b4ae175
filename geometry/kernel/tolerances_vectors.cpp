/*
 * Turns the model's real settings into tolerances and does the small vector, frame and angle
 * arithmetic that needs them. The routines hold no state of their own; results go into storage
 * that the caller must have sized. CARCYL and CYLCAR share TOLPIV, so degrees convert back with
 * the same pi that made them, and both read all their input before writing, which lets input and
 * output be the same storage.
 */
#include "geometry/kernel/tolerances_vectors.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/settings.h"
#include "properties/transfer/beam_element_axes.h"

namespace vantel {

// --- Tolerances -----------------------------------------------------------------------------

float TOLZER() { return GETR(226); }
float TOLREL() { return GETR(228); }
float TOLPIV() { return GETR(229); }
float EPSMCH() { return GETR(230); }

// --- Vectors ----------------------------------------------------------------------------------

void UNITVC(std::span<const float> V, int N, float TOL, std::span<float> U, int& IFLAG) {
    IFLAG = -1;
    if (N <= 0) return;
    const auto n = static_cast<std::size_t>(N);
    float s = 0.0f;
    for (std::size_t i = 0; i < n; ++i) s += V[i] * V[i];
    // The squares are compared, so the root is taken only for a usable vector. The strict test
    // also turns away a zero vector when TOL is 0, which would otherwise lead to a division by
    // zero.
    if (s > TOL * TOL) {
        const float length = std::sqrt(s);
        for (std::size_t i = 0; i < n; ++i) U[i] = V[i] / length;
        IFLAG = 0;
    } else {
        for (std::size_t i = 0; i < n; ++i) U[i] = 0.0f;
    }
}

void PRPVEC(std::span<const float> V, float TOL, std::span<float> W) {
    std::array<bool, 3> large{};
    int count = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        large[i] = std::fabs(V[i]) > TOL;
        if (large[i]) ++count;
    }
    const float v1 = V[0];
    const float v2 = V[1];
    const float v3 = V[2];
    // W is cleared before cases 1 and 2 read V again, so W and V must not share storage.
    W[0] = 0.0f;
    W[1] = 0.0f;
    W[2] = 0.0f;
    switch (count) {
    case 0:
        return;
    case 1: {
        // The axis of the smaller small component; on a tie the higher index.
        std::size_t first = 3;
        std::size_t second = 3;
        for (std::size_t i = 0; i < 3; ++i) {
            if (large[i]) continue;
            if (first == 3) first = i;
            else second = i;
        }
        // For (5, 0, 0) the small components tie and W becomes (0, 0, 1). The dot product with V
        // is the chosen small component itself, so W is perpendicular only to within TOL.
        W[std::fabs(V[first]) < std::fabs(V[second]) ? first : second] = 1.0f;
        return;
    }
    case 2: {
        std::size_t i = 3;
        std::size_t j = 3;
        for (std::size_t k = 0; k < 3; ++k) {
            if (!large[k]) continue;
            if (i == 3) i = k;
            else j = k;
        }
        // Swapping the two large components with one sign changed makes the dot product cancel:
        // (3, 4, 0) gives (-4, 3, 0).
        W[i] = -V[j];
        W[j] = V[i];
        return;
    }
    default: {
        std::size_t m = 0;
        for (std::size_t k = 1; k < 3; ++k) {
            if (std::fabs(V[k]) > std::fabs(V[m])) m = k;
        }
        // The largest component is left out and the other two are swapped with one sign changed:
        // (5, 1, 2) gives (0, -2, 1).
        if (m == 0) {
            W[1] = -v3;
            W[2] = v2;
        } else if (m == 1) {
            W[0] = -v3;
            W[2] = v1;
        } else {
            W[0] = v2;
            W[1] = -v1;
        }
        return;
    }
    }
}

// --- Coordinates ------------------------------------------------------------------------------------

void CARCYL(std::span<const float> XYZ, std::span<float> RTZ) {
    const float x = XYZ[0];
    const float y = XYZ[1];
    const float z = XYZ[2];
    const float pi = TOLPIV();
    const float r = std::sqrt(x * x + y * y);
    float angle = 0.0f;
    if (r > GCOTOL()) {
        angle = std::atan2(y, x);
        // atan2 answers between -pi and pi; the point (0, -2, z) gives -90 degrees, which becomes
        // 270.
        if (angle < 0.0f) angle += 2.0f * pi;
    }
    float degrees = angle * 180.0f / pi;
    // A tiny negative angle rounds up to a full turn; the range stays [0, 360).
    if (degrees >= 360.0f) degrees -= 360.0f;
    RTZ[0] = r;
    RTZ[1] = degrees;
    RTZ[2] = z;
}

void CYLCAR(std::span<const float> RTZ, std::span<float> XYZ) {
    const float r = RTZ[0];
    const float angle = RTZ[1];
    const float z = RTZ[2];
    const float radians = angle * TOLPIV() / 180.0f;
    float x = 0.0f;
    float y = 0.0f;
    // The quarter turns are matched exactly because the cosine of a rounded pi/2 is not zero.
    // Other angles, such as -90 or 360, go through cos and sin.
    if (angle == 90.0f || angle == 270.0f) x = 0.0f;
    else if (angle == 0.0f) x = r;
    else if (angle == 180.0f) x = -r;
    else x = r * std::cos(radians);
    if (angle == 0.0f || angle == 180.0f) y = 0.0f;
    else if (angle == 90.0f) y = r;
    else if (angle == 270.0f) y = -r;
    else y = r * std::sin(radians);
    XYZ[0] = x;
    XYZ[1] = y;
    XYZ[2] = z;
}

void TRFPNT(std::span<const float> P, std::span<const float> S, int IVEC, int IINV, std::span<float> Q) {
    // M(i, j): row i, column j of the matrix, both from 0.
    const auto m = [&S](std::size_t i, std::size_t j) { return S[3 * i + j]; };
    std::array<float, 3> q{};
    if (IVEC == 0) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (IINV == 0) {
                q[i] = S[9 + i];
            } else {
                float mo = 0.0f;
                for (std::size_t j = 0; j < 3; ++j) mo += m(i, j) * S[9 + j];
                // M (P - O) is built as -(M O) plus M P, the second part added by the loop that
                // serves both directions.
                q[i] = -mo;
            }
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) q[i] += (IINV == 0 ? m(j, i) : m(i, j)) * P[j];
    }
    // Q may be P itself.
    for (std::size_t i = 0; i < 3; ++i) Q[i] = q[i];
}

// --- Elements -------------------------------------------------------------------------------------------

void ELMLEN(int IPEL, int IOPT, float& ELEN, int& IERR) {
    std::array<float, 3> x1{};
    std::array<float, 3> x2{};
    IERR = 0;
    ELMEND(IPEL, IOPT, x1, x2, IERR);
    if (IERR != 0) {
        ELEN = 0.0f;
        return;
    }
    const float dx = x2[0] - x1[0];
    const float dy = x2[1] - x1[1];
    const float dz = x2[2] - x1[2];
    ELEN = std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace vantel
