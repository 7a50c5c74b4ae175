// The Jacobian determinants of the solid elements of a crack mesh at the
// Gauss points an analysis integrates them at. Where one is not positive the
// element is turned inside out (or flat) there and no analysis can use the
// mesh, so the crack mesh generator looks at every element before it reports
// success.
#pragma once

namespace vantel {

// Of the bricks (20 and 8 nodes, 3 x 3 x 3 points) and prisms (15 and 6
// nodes, 7 triangle points x 3) of the current selection whose Jacobian
// determinant is not positive at every point, the one with the smallest:
// ELEMENT (NONE when there is none) and that determinant DETJ.
void inverted_crack_element(int& ELEMENT, float& DETJ);

}  // namespace vantel
