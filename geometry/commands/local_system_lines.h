// Lines in local coordinate systems: the line between two points whose
// positions are also known in the coordinates of a local cylindrical or
// spherical system (geometry/commands/coordinate_systems.h). Ends that differ
// in an angle give a curve that follows the local coordinates (a circular arc
// about the axis for a pure change of PHI); otherwise the line is straight.
// GENERATE, EXTRUDE, the corner commands and the connector and crack
// generators make their lines here.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- Lines in a local system ---------------------------------------------------------------------
// The line from point IP1 to IP2, whose local coordinates are L1 and L2 in the
// system ISYS (KIND 1 cartesian, 3 spherical, any other cylindrical; MATRIX
// its local-to-global matrix). Ends that differ in an angle make a line of
// kind 6 (cylindrical) or 7 (spherical) that follows the local coordinates,
// whose intermediate points are taken into the model extents; otherwise the
// line is straight. IREUSE not 0 first looks for an equal existing line.
// NAME holds LEN characters, NCHAR used (0 or less: an automatic name); NEL
// its elements. ISTAT 0 a new line (IEXIST 0), 1 an existing line used
// (IEXIST 1), 2 the two ends are one point on the axis, a pole or the centre
// (no line); another value is the failed creation's status. ILIN NONE with
// IEXIST 0 when no line results. The line keeps ISYS as its item 3.
void CRECLN(std::string& NAME, int LEN, int& NCHAR, int IP1, int IP2, int IREUSE, int NEL, int& ILIN, int& IEXIST,
            int KIND, std::span<const float> L1, std::span<const float> L2, std::span<const float> MATRIX, int ISYS,
            int& ISTAT);

}  // namespace vantel
