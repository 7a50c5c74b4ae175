// The PROPERTY handlers that orient and attach: named transformations, the
// beam axes, eccentricities and hinges of lines, the masses of points and the
// coordinate systems of layered shells on surfaces. Each stores its data on
// the geometry item and carries it at once onto the item's mesh.
//
// A transformation is 12 reals by columns: the local x, y and z axes, then the
// origin. Supports, loads, hinges and shell coordinate systems refer to
// transformations by name, and every item that does is entered into the
// transformation's referrer sequence; a transformation referred to cannot be
// changed.
#pragma once

#include <span>

namespace vantel {

// --- The handlers of PROPERTY (MODE 1) and CHANGE PROPERTY (MODE 2) ----------------------------
// TRANSFORMATION: MODE 1 makes a new transformation (the identity until its
// definition is stored); MODE 2 rebuilds an existing plain one nothing refers
// to. One transformation per call; an interrupt stores nothing further.
void PRPTRN(int& MODE);
void PRPPMS(int& MODE);  // POINT-MASS
void PRPLCB(int& MODE);  // LOCAL-COORDINATE-BEAM
void PRPECC(int& MODE);  // ECCENTRICITY-BEAM
void PRPHNG(int& MODE);  // HINGE
void PRPLCS(int& MODE);  // LOCAL-COORDINATE-SURFACE

// --- Vectors -----------------------------------------------------------------------------------
// C := unit(unit(A) x unit(B)) and IOK 1; IOK 0 (C untouched) when A or B has
// length 0 or when |unit(A) x unit(B)| is below TOL.
void VCRSUN(std::span<const float> A, std::span<const float> B, float TOL, std::span<float> C, int& IOK);

}  // namespace vantel
