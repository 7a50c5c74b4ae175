// The geometry tolerances and the small vector routines that every geometric
// computation shares.
//
// The tolerances are numbered real settings kept with the model (226 the zero
// test of lengths and divisors, 228 the relative tolerance, 229 the value of
// pi, 230 the machine epsilon; the coordinate tolerance 201 is read through
// GCOTOL). Each function reads its setting at every call, since SET TOLERANCE
// may change it at any time. All arithmetic is single precision; angles of
// cylindrical coordinates are in degrees in [0, 360).
//
// A coordinate system is 12 reals: reals 1-3, 4-6 and 7-9 are the rows of a
// 3 by 3 matrix M (the local unit axes in global coordinates), 10-12 the origin O.
#pragma once

#include <span>

namespace vantel {

// --- Tolerances ---------------------------------------------------------------------------
float TOLZER();  // setting 226: zero test of lengths, norms and divisors
float TOLREL();  // setting 228: relative tolerance
float TOLPIV();  // setting 229: the value of pi of every angle conversion
float EPSMCH();  // setting 230: the single-precision machine epsilon

// --- Vectors ---------------------------------------------------------------------------------
// U = V(1..N) / |V| with IFLAG 0 when |V| is above TOL; else U = 0 and IFLAG -1
// (N below 1: U untouched, IFLAG -1).
void UNITVC(std::span<const float> V, int N, float TOL, std::span<float> U, int& IFLAG);
// W = a vector perpendicular to the 3-vector V, not normalised; components
// not above TOL in size count as small.
void PRPVEC(std::span<const float> V, float TOL, std::span<float> W);

// --- Coordinates --------------------------------------------------------------------------------
// Cartesian to cylindrical about the z axis: (r, angle in degrees, z); the angle
// is 0 when r is not above the coordinate tolerance.
void CARCYL(std::span<const float> XYZ, std::span<float> RTZ);
// Cylindrical (r, angle in degrees, z) to cartesian, exact at 0, 90, 180 and 270.
void CYLCAR(std::span<const float> RTZ, std::span<float> XYZ);
// Q = P transformed with the coordinate system S: IINV 0 local to global
// (transpose(M) P + O), else global to local (M (P - O)); IVEC not 0 leaves
// the origin out (a direction).
void TRFPNT(std::span<const float> P, std::span<const float> S, int IVEC, int IINV, std::span<float> Q);

// --- Elements ---------------------------------------------------------------------------------------
// Length of the two-node element IPEL between its end points (with its
// eccentricities unless IOPT is 2); ELEN 0 when they cannot be formed (IERR not 0).
void ELMLEN(int IPEL, int IOPT, float& ELEN, int& IERR);

}  // namespace vantel
