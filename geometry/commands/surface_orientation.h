// The orientation of surfaces: a surface's normal follows the order of its
// boundary (walked in stored order, the boundary is seen counter-clockwise
// from the side the normal points to), so reversing the boundary flips the
// normal. CHANGE ROTATION-OF-SURFACE reverses surfaces, CHANGE
// NORMAL-OF-SURFACE reverses those whose normal points away from a guide;
// the services around it give tangents of lines at their ends, the opening
// angle and the normal of a surface at a boundary vertex, and a point at a
// distance along a direction.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- Commands ---------------------------------------------------------------------------------
// CHANGE ROTATION-OF-SURFACE.
void CHAROS();
// CHANGE NORMAL-OF-SURFACE.
void CHANRS();

// --- Surfaces ---------------------------------------------------------------------------------
// Reverses the boundary of ISUR: the lines in reverse order, the vertices
// and mesh-corner flags with the first kept and the others reversed. A
// failure of the model file leaves the surface as it was.
void REVSUR(int ISUR);
// The orientation items of ISUR: the number of mesh corners, the number of
// boundary lines, the arrays of mesh-corner flags, vertices and lines, word
// 31 and the name record.
void GSURNO(int ISUR, int& NCORN, int& NLIN, int& IMARKS, int& IPNTS, int& IPLINS, int& IW31, int& INAME);
// ANGLE the opening in degrees of ISUR at its boundary vertex IPNT (between
// the tangents of the two boundary lines there); IFLAG 0, 1 when a tangent
// has zero length, -1 when IPNT is no vertex of ISUR.
void CRNNRM(int ISUR, int IPNT, float& ANGLE, int& IFLAG);
// RNORM (3) the unit normal of ISUR at its boundary vertex IPNT. A point that
// is no vertex stops the run naming "NRMSUR".
void NRMSUR(int ISUR, int IPNT, std::span<float> RNORM);

// --- Lines ------------------------------------------------------------------------------------
// T (3 reals) the tangent of ILIN at its end point IPNT, pointing from the
// point into the line: the curve's first derivative at the start, its
// negative at the end; zero when IPNT is neither end or ILIN is NONE.
void LINTAN(int ILIN, int IPNT, std::span<float> T);
// As LINTAN at the parameter moved from the end IPNT into the line by FRAC
// times the line's parameter span.
void LINTAF(int ILIN, int IPNT, float FRAC, std::span<float> T);

// --- Points -----------------------------------------------------------------------------------
// P (N reals) = A + D (B - A) / |B - A|, IFLAG 0; IFLAG 1 and P untouched
// when |B - A| < 0.00001.
void PTOWRD(std::span<const float> A, std::span<const float> B, int N, float D, std::span<float> P, int& IFLAG);

}  // namespace vantel
