// DEFINE and CHANGE of lines, arcs, intersections, splines and node-lines:
// the dialogue of COMLIN (declared with the other commands in
// geometry_commands.h) and the services it rebuilds a changed line with.
//
// A changed line keeps its record, name, element type, properties and loads:
// only its definition words, its curve and the referrer sequences of its
// points and shapes change, and only once the new curve has been built.
#pragma once

#include <span>

namespace vantel {

// --- Changing a line ---------------------------------------------------------------------------
// IALLOW 1 when the end points of line ILIN may become IPS and IPE: always
// for a line nothing uses, else only for its own two end points in either order.
void CHKLEP(int ILIN, int IPS, int IPE, int& IALLOW);
// Rebuilds line ILIN as a line of KIND from ISLOTS (start point, end point,
// third point or point array, first shape, second shape) with NPNT points
// and NEL elements. A line of kind 6 or 7 changed as a straight line stays a
// line of its local system. When the new curve cannot be built (its message
// issued) the line and the referrer sequences stay as they were; ISTAT is
// then 0, or a failure of the curve library.
void CHALIN(int ILIN, int KIND, std::span<const int> ISLOTS, int NPNT, int NEL, int& ISTAT);
// Rewrites the definition words of line ILIN: words 1, 0, 18, 2, 3, 4, 5,
// the first NITEM entries from word 42, 9, 10 and 16. NITEM above 4 writes nothing.
void PLINDF(int ILIN, int IW1, int INAME, int IW18, int KIND, int ITYPE, int IPS, int IPE, std::span<const int> ITEMS,
            int NITEM, int NPNT, int NEL);

// --- Coordinates in a local system --------------------------------------------------------------
// The cylindrical (radius, angle in degrees, z) and spherical (radius and two
// angles in degrees) coordinates of point IPNT in the coordinate system
// SYSTEM (axes and origin, local to global), taken back into it.
void PNTCYL(int IPNT, std::span<const float> SYSTEM, std::span<float> RESULT);
void PNTSPH(int IPNT, std::span<const float> SYSTEM, std::span<float> RESULT);

// --- Comparing item lists ---------------------------------------------------------------------------
// Over positions IFIRST to IFIRST+N-1 (from 1): IOLDF 1 where the old entry
// is NONE or also among the new ones, INEWF 1 where the new entry is NONE or
// also among the old ones, else 0.
void CLR2IA(int IFIRST, int N, std::span<const int> IOLD, std::span<const int> INEW, std::span<int> IOLDF,
            std::span<int> INEWF);

}  // namespace vantel
