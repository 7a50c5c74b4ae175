// The orientation of four points.
#include "crack/mesher/volume_sign.h"

namespace vantel {

// Takes the sign of the triple product of the edges from A, with no tolerance: A at the origin
// with B, C and D at unit x, y and z gives volume 1.
void VOLSGN(std::span<const float> A, std::span<const float> B, std::span<const float> C,
            std::span<const float> D, int& ISIGN) {
    const float u0 = B[0] - A[0], u1 = B[1] - A[1], u2 = B[2] - A[2];
    const float v0 = C[0] - A[0], v1 = C[1] - A[1], v2 = C[2] - A[2];
    const float w0 = D[0] - A[0], w1 = D[1] - A[1], w2 = D[2] - A[2];
    const float volume = (u1 * v2 - u2 * v1) * w0 + (u2 * v0 - u0 * v2) * w1 + (u0 * v1 - u1 * v0) * w2;
    ISIGN = volume > 0.0f ? 1 : (volume < 0.0f ? -1 : 0);
}

}  // namespace vantel
