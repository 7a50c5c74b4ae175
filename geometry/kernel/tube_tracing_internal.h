// The tracing steps of the cone and cylinder intersection library (geometry
// kernel only). T is a tube number, 1 or 2; the other tube is 3 - T. A tube's
// local point at angle PHI and axial coordinate Z is (rho cos PHI, rho sin PHI,
// Z) with rho = slope Z + radius. Systems: 0 global, 1 and 2 the tubes.
#pragma once

#include <span>

namespace vantel {

// Frames of both tubes and the systems between them.
void SETTCC(int ISHP1, int ISHP2);
// Slope and radius of tube T from the tube data block.
void GEOMCC(int ISHP, int T);
// Slope and radius of tube T.
void EDGE(int T, float& SLOPE, float& RADIUS);
// The 12 reals of tube T's system into the other tube's (IREL not 0) or into global ones.
void BASIS(int T, int IREL, std::span<float> SYS);
// P (a point, IVEC 0, or a vector, IVEC 1) from system FROM to system TO.
void TRANS(int FROM, int TO, int IVEC, std::span<const float> P, std::span<float> Q);
// Local point P of tube T at (PHI, Z); with IOTHER not 0 also the other tube's angle PHIO and axial ZO.
void TRNCYL(int T, float PHI, float Z, int IOTHER, std::span<float> P, float& PHIO, float& ZO);
// The axial coordinates Z1, Z2 of the points of tube T at angle PHI on the other
// tube: N roots, or -1 when the equation degenerates.
void ZROOCC(float PHI, int T, float TOL, float& Z1, float& Z2, int& N);
// Tangent TAN (d/dPHI, in tube T's system) of the curve at angle PHI of tube T
// on the root nearest Z; IFAIL 1 at a double root.
void TANGCC(float PHI, float Z, int T, std::span<float> TAN, int& IFAIL);
// Cosine between the surface normals at the curve point of angle PHI of the
// search tube; ISTAT -10 when that angle has no curve point.
float FUNNCC(float PHI, int& ISTAT);
// The start angle PHI on tube T; IFAIL 1 when there is none.
void SPNTCC(int T, float& PHI, int& IFAIL);
// Angle, axial coordinate and axis distance of the global point P in tube T's system.
void GPNTCC(int T, std::span<const float> P, float& PHI, float& Z, float& R);
// The tube whose angle drives the next step.
void CHTBCC(int& T);
// Searches a critical point ahead of the previous point (T becomes the search tube).
void CRTPCC(int& T, int IFIRST, int& ICRIT, int& ISING, int& IERR);
// The angle PHINEW of tube T a step of length STEP on from (PHI, Z), forward or (IDIR 0) backward.
void NXANCC(int T, float STEP, float PHI, float Z, int IDIR, float& PHINEW);
// The next point, the step driven by tube T.
void NXTPCC(int T, float& STEP, int ICRIT, int ISING, int& IPAST, int& IATCR, int& IERR);
// Appends the current point to the fit input IHDR after the record IPREV (INEW the new record).
void PUCSTP(int& IPREV, int IHDR, int T, int IATCR, int ISING, int& INEW, int& IERR);

}  // namespace vantel
