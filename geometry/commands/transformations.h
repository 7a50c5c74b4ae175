// Transformations: named affine maps of space, each a transformation record
// (type 70) holding a 3 x 4 matrix stored column by column (reals 1-9 the
// matrix A, reals 10-12 the translation t; a point x maps to A x + t), a kind
// word and a mirror word. The same records are the local coordinate systems
// of points, lines and generation (kind 2 cylindrical, 3 spherical; 1 reads
// as cartesian) and the maps of COPY, EXTRUDE and the corners.
//
// DEFINE and CHANGE TRANSFORMATION build the matrix as a chain of steps
// (identity, mirror, rotation, translation, scaling), each applied after the
// ones before it. The kind word is 1 for a plain transformation and 2 after a
// TRANSLATE or SCALE step; stored models and the search for an equal
// transformation compare it as it is, so its values never change meaning.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- The dialogue (DEFINE and CHANGE TRANSFORMATION, COMTRN, are in geometry_commands.h) -----------
// The step dialogue on the working MATRIX (12 reals) and KIND, both read and
// written: menu -701 after every step until END. ISTAT 1 when the definition
// is abandoned (END at a point or line question, or an interrupt), else 0;
// MIRROR set to 1 when a MIRROR step was applied (never cleared here).
void DFTRNF(std::span<float> MATRIX, int& KIND, int& ISTAT, int& MIRROR);

// --- Records -------------------------------------------------------------------------------------
// A new named transformation: NAME holds LEN characters, NCHAR used (0 or
// less: the next automatic name of item kind 6, written back, with its
// automatic external name). IGIVEN 0 sets MATRIX to the unit matrix first.
// The number is the highest in use plus one (1 for the first). ISTAT 0, or
// -1 for a name that already names an item, or the status of the failed name
// or record creation, with ITRN NONE and nothing left behind.
void CRETRN(std::string& NAME, int LEN, int& NCHAR, std::span<float> MATRIX, int& ITRN, int& NUMBER, int IGIVEN,
            int& ISTAT);
// The lowest-numbered transformation whose twelve values agree with MATRIX
// (the matrix within the relative tolerance, the translation within the
// coordinate tolerance): ITRN and NUMBER when its kind word is KIND, else
// ITRN NONE. Numbers without a record (deleted transformations) are skipped.
void MTCTRN(std::span<const float> MATRIX, int KIND, int& ITRN, int& NUMBER);

// --- Matrices ------------------------------------------------------------------------------------
// T (N = 3 rows, M = 4 columns) = the reflection in the plane through PM
// perpendicular to P - PM.
void MIRAPL(std::span<float> T, int N, int M, std::span<const float> P, std::span<const float> PM);
// T = the rotation through the origin that turns the direction of A onto the
// direction of B; the unit matrix when they are parallel or opposite within
// the relative tolerance.
void ROTVEC(std::span<float> T, std::span<const float> A, std::span<const float> B);
// T = the axisymmetric frame: origin O, first column towards the axis point A,
// third column towards the radial point R (not made perpendicular to the
// first), second their cross product. A or R within the coordinate tolerance
// of O stops the run naming "AXITRN".
void AXITRN(std::span<const float> O, std::span<const float> A, std::span<const float> R, std::span<float> T);

}  // namespace vantel
