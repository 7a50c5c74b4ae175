// Lines on the intersection curves of shapes, for the commands that cut
// surfaces carried by a cylinder or a sphere: the auxiliary cylinder or
// sphere of a surface that only has a cylindrical or spherical coordinate
// system, and the line that follows an intersection curve between two
// points, kept in a local coordinate system fitted to the shape.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- Auxiliary shapes ------------------------------------------------------------------------------
// The cylinder (ITRN of kind 2, cylindrical) or sphere (kind 3, spherical)
// of the system ITRN that passes through point IPNT: its axis points are the
// system's origin and, for a cylinder, the origin plus the local z axis
// (lengthened to ten coordinate tolerances when it is not longer), made as
// points "9KCJ1" and "9KCJ2" with automatic drawing off. ISHP the shape with
// an automatic name, or the equal existing shape with IFLAG 1 (then the
// auxiliary points made for it are deleted again). IERR -1 for a system of
// another kind, else the status of the point or shape creation (ISHP NONE,
// the auxiliary points made for it deleted again).
void CYSPSH(int ITRN, int IPNT, int& ISHP, int& IFLAG, int& IERR);

// --- Lines on intersection curves --------------------------------------------------------------------
// The line from point IP1 to IP2 along the curve IGEOM(1) (both points
// within a tenth of the coordinate tolerance of it), in a local system:
// ISYS 2 the transformation IGEOM(2), 3 a system fitted to the sphere or
// cylinder IGEOM(3) (origin the foot of IP1 on its axis, x towards IP1,
// z along the axis), any other value the global system read cylindrically.
// An existing line from IP1 to IP2 along the same piece of curve is returned
// as it is (the curve then stays the caller's). Otherwise NAME (its size the room, NUMBER characters used; 0 or
// less the next automatic line name, written back) names a new line of kind
// 6 (7 in a spherical system) that keeps the curve itself between the two
// points' parameters and, as its local span, the difference of the points'
// local coordinates, PHI taken the way round the curve runs (a system fitted
// to the shape is turned so that this is the way of increasing PHI). A new
// line is added to the set ISET (given a group of lines when it has none)
// unless ISET is NONE. IERR 0, or -1 with
// LINE NONE when the shape is no sphere or cylinder, a point is not on the
// curve or the name already names an item, or the status of the failed name,
// record or system creation with nothing left behind.
void LINSRI(std::string& NAME, int& NUMBER, int IP1, int IP2, std::span<const int> IGEOM, int ISYS, int& LINE,
            int ISET, int& IERR);

}  // namespace vantel
