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
// POINT-MASS: six masses added to those the selected points have ("MASS
// ACCUMULATED ON POINT" for a point that had one).
void PRPPMS(int& MODE);
// LOCAL-COORDINATE-BEAM: the guiding plane and direction of the selected
// lines (a global axis, a vector, or towards or from a fixed point, taken
// from the line's nearest curve point); the beam axes and eccentricities of
// their elements are computed again.
void PRPLCB(int& MODE);
// ECCENTRICITY-BEAM: a new eccentricity record (type code 1) at the head of
// each selected line's chain; ONE-END-OFFSET only on lines that have the
// named point, or the point a name pattern gives from the line's name, at an end.
void PRPECC(int& MODE);
// HINGE: a new hinge record (type code 4) on each selected line that has the
// named point at an end, with its coordinate system and six fixation factors
// or stiffnesses (-1 infinite).
void PRPHNG(int& MODE);
// LOCAL-COORDINATE-SURFACE: the coordinate system of the layered shells of
// the selected surfaces (several in MODE 1, one in MODE 2).
void PRPLCS(int& MODE);

// --- Stores on the geometry items -------------------------------------------------------------
// Point IPNT: mass flag 1 (word 18) and the six masses RMASS (words 19-24).
void PUTPMS(int IPNT, std::span<const float> RMASS);
// Surface ISUR: the named coordinate system (word 35) and the transformation
// (word 36), either NONE. The caller keeps the referrer sequences.
void PSURCS(int ISUR, int ICSYS, int ITRN);
void surface_coordinate_system(int ISUR, int& ICSYS, int& ITRN);

// --- Vectors -----------------------------------------------------------------------------------
// C := unit(unit(A) x unit(B)) and IOK 1; IOK 0 (C untouched) when A or B has
// length 0 or when |unit(A) x unit(B)| is below TOL.
void VCRSUN(std::span<const float> A, std::span<const float> B, float TOL, std::span<float> C, int& IOK);

}  // namespace vantel
