// What the element, outline, section and node drawing share inside display/drawing.
#pragma once

#include <array>

namespace vantel {

// The 3 x 4 unit matrix by columns: a transformation that changes nothing.
inline constexpr std::array<float, 12> kUnitTransformation{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Element item codes (index 0: the element, 1..n: its nodes).
inline constexpr int kTransformationItem = 3;
inline constexpr int kMaterialItem = 7;
inline constexpr int kSectionItem = 8;
inline constexpr int kEccentricityItem = 9;
inline constexpr int kCompositeItem = 138;

// The digits of a positive number as labels write it: trunc(log10(n + 0.5)) + 1.
int digit_count(int n);

}  // namespace vantel
