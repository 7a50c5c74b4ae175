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

// Mends the quadratic elements of the current selection whose Jacobian
// determinant is not positive at every point by moving middle nodes of their
// edges to the middle of the edge's corners: a move is tried where it makes
// the element better and turns no other element of the node inside out, and
// an element's moves are kept only when together they mend it. Side nodes at
// the fraction F of their edge (the crack-tip elements' side nodes) and nodes
// that share their place with another node (crack faces) stay where they are.
void straighten_inverted_edges(float F);

}  // namespace vantel
