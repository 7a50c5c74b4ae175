// Small three-vector arithmetic of the patch steps round the crack front
// (single precision, as the patches compute).
#pragma once

#include <array>

#include "support/mathlib.h"

namespace vantel::patch_vectors {

using Vec = std::array<float, 3>;

inline Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec scale(float f, const Vec& a) { return {f * a[0], f * a[1], f * a[2]}; }
inline float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec cross(const Vec& a, const Vec& b) {
    Vec c{};
    VCROSS(a, b, c);
    return c;
}
// A made unit (A itself when its length is 0).
inline Vec unit(const Vec& a) {
    Vec b{};
    VUNITN(a, 3, b);
    return b;
}
// A + F B.
inline Vec along(const Vec& a, float f, const Vec& b) { return add(a, scale(f, b)); }
// The part of A perpendicular to the unit vector T.
inline Vec across(const Vec& a, const Vec& t) { return sub(a, scale(dot(a, t), t)); }

}  // namespace vantel::patch_vectors
