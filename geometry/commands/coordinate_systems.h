// Local coordinate systems: named cylindrical and spherical systems, each a
// transformation record (geometry/commands/transformations.h) whose twelve
// reals are the matrix from local cartesian to global coordinates (columns
// 1-3 the local x, y and z axes, column 4 the origin) and whose kind word says
// how local coordinates are read: 2 cylindrical (R, PHI, Z), 3 spherical
// (R, PHI, THETA), angles in degrees. Local x points to PHI = 0, local z is
// the cylinder or polar axis. An equal system (same matrix and kind) is never
// stored twice: the existing one is used.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- Systems from three points --------------------------------------------------------------------
// Asks the origin, a point on the local Z axis and a point defining PHI = 0
// (its component perpendicular to Z counts); a Z point at the origin, or a
// PHI = 0 point on the Z axis, is refused and asked again. KIND 3 makes a
// spherical system, any other a cylindrical one. MATRIX the local-to-global
// matrix; SYSTEM the existing equal system with ISTAT -1, or the new system
// named by NAME (LEN characters, NCHAR used; 0 or less an automatic name)
// with ISTAT 0, or the creation's non-zero status with SYSTEM NONE. On an
// interrupt nothing is made: SYSTEM NONE, ISTAT 1.
void DEFLCS(int KIND, std::string& NAME, int LEN, int& NCHAR, int& ISYS, std::span<float> MATRIX, int& ISTAT);

}  // namespace vantel
