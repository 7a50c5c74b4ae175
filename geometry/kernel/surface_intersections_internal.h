// Shared by the intersection routines: the closed or open curve of order 4
// through sampled points.
#pragma once

#include <array>
#include <vector>

namespace vantel {

// CURVE the curve of order 4 through POINTS (untouched on failure); IERR the
// curve builder's status. The fit input is deleted in every case.
void fit_intersection_curve(const std::vector<std::array<float, 3>>& points, bool open, int& curve, int& IERR);

}  // namespace vantel
