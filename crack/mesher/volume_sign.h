// The orientation of four points: whether D lies on the side of the plane
// through A, B and C that the right-hand rule of (B - A) x (C - A) points to.
// The solid mesh generators use it to order the corners of their elements.
#pragma once

#include <span>

namespace vantel {

// ISIGN +1, -1 or 0: the sign of ((B - A) x (C - A)) . (D - A), three reals each.
void VOLSGN(std::span<const float> A, std::span<const float> B, std::span<const float> C,
            std::span<const float> D, int& ISIGN);

}  // namespace vantel
