// Rotation surfaces (surface mesh method 3, made by EXTRUDE and the
// connector generator): a surface swept by turning a generating line about
// the z axis. Its interior nodes are not solved for: each row of them lies on
// a copy of the generating curve moved, in cylindrical coordinates, to a node
// of the side along which the sweep runs, at the curve parameters of the
// generating side's own nodes, so that they lie exactly on the swept surface.
//
// Boundary numbering assumed (the one the boundary list and the topology
// builder give a rotation surface): boundary node 1 is the first mesh corner,
// the generating side's nodes follow it, and the sweep side's nodes end the
// boundary, the last one next to the first corner.
#pragma once

#include <span>

namespace vantel {

// Makes the interior nodes of the rotation surface laid out in the open
// object IBUF from boundary list IHEAD and stores them in its node table.
// NCOORD the coordinates per node of the mesh-equation store.
void CONROT(int IBUF, int IHEAD, int NCOORD, int& ISTAT);
// The preparation: the generating curve ICURVE, the first corner's boundary
// coordinates P1, the element counts A of the generating side and B of the
// side after it, and the parameter of every generating-side node on the curve.
// ISTAT 1 after "ILLEGAL ROTATION SURFACE" (a generating side of more than one
// line); the status of a node that cannot be located on the curve.
void INICRS(int IHEAD, int IBUF, int& ICURVE, std::span<float> P1, int& A, int& B, int& ISTAT);

}  // namespace vantel
