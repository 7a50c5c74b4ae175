// Local axes and end positions of beam elements.
//
// GLCELM gives the local coordinate systems of a two- or three-node beam
// element: x along the element (through the eccentric end points of a
// two-node element, along the tangent of the element's curve at each node of
// a three-node element), y and z from a guide vector, from the element's
// stored orientation vectors or from a default direction perpendicular to x.
// A system is three unit vectors x, y, z (a 3 x 3 matrix by columns); up to
// three systems follow one another in the 27-real result, and node i of the
// element uses system min(count, i). Guide mode 0 takes the stored vector, 1
// makes the guide the direction of y (z = x x g), 2 of z (y = g x x).
#pragma once

#include <span>

namespace vantel {

// --- Beam axes ------------------------------------------------------------------------------------
// AXES(27) the systems of element IEL, NSYS their count (1, or 1 or 3 for a
// three-node element), NOVEC 1 when the stored orientation vector 1 is not a
// unit vector within TOL. G is normalised in place. ISTAT 0, -1 no default
// direction, -2 a two-node element not longer than TOL, -3 not two or three
// nodes. IEL NONE, or eccentricities that cannot be read, stop the run.
// Selection current.
void GLCELM(int IEL, float TOL, std::span<float> G, int MODE, std::span<float> AXES, int& NSYS, int& NOVEC,
            int& ISTAT);
// X1, X2: the end positions of two-node element IPEL: IOPT 2 the nodes, 0 the
// nodes plus their eccentricities, 1 the nodes moved onto the line through
// the eccentric positions. IERR 0, -1 not an element of exactly two nodes,
// -2 an eccentricity not of kind 1, -3 another IOPT.
void ELMEND(int IPEL, int IOPT, std::span<float> X1, std::span<float> X2, int& IERR);
// D: a unit direction perpendicular to X (normalised in place): X x (A x X)
// with A the global z axis, or the global y axis when X is within TOL of z.
// ISTAT 0, or -1 when neither gives a direction.
void PRPDIR(std::span<float> X, float TOL, std::span<float> D, int& ISTAT);
// The default z axis of a line element along X: the same direction as PRPDIR.
void DEFZAX(std::span<float> X, float TOL, std::span<float> Z, int& ISTAT);

}  // namespace vantel
