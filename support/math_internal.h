// Helpers shared by the mathematical library's own files: the one place where
// the library's 1-based matrix elements and node points meet 0-based storage.
#pragma once

#include <span>

namespace vantel::math {

// Element (i, j), both counted from 1, of a matrix stored by columns with `rows` rows.
inline float& at(std::span<float> a, int rows, int i, int j) { return a[(i - 1) + (j - 1) * rows]; }
inline float at(std::span<const float> a, int rows, int i, int j) { return a[(i - 1) + (j - 1) * rows]; }

// Entry k (counted from 1) of a list such as a pivot order or a solution.
template <class T>
T& entry(std::span<T> v, int k) {
    return v[k - 1];
}

// The 3 coordinates of point k (counted from 1) of an array of points in space.
inline std::span<const float> point(std::span<const float> x, int k) { return x.subspan(3 * (k - 1), 3); }
inline std::span<float> point(std::span<float> x, int k) { return x.subspan(3 * (k - 1), 3); }

// Degrees to radians and back, as the library has always converted.
constexpr float kPi = 3.1415927f;
constexpr float kRadiansToDegrees = 57.295776f;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace vantel::math
