// The curves that lines lie on: every line of the model is a piece of a
// B-spline curve of the geometry kernel, built here from the line's
// definition: a straight segment, an arc about a centre, a cubic spline or a
// polyline through points, a line straight in the coordinates of a local
// cylindrical or spherical system, or the intersection of two shapes.
//
// LINGEO dispatches on the line kind (1 straight, 2 arc, 3 intersection,
// 4 spline, 5 node-line, 6 cylindrical, 7 spherical, 8 on a given curve,
// rebuilt straight) and returns the curve with the line's first and last
// parameter on it, a representation code (5: a usable curve; 8 points too
// close; 6 an arc too close to 180 degrees or a point that could not be
// located; otherwise the kind of an intersection without a usable curve)
// and a same-direction flag (0 when the line runs from the end point to the
// start point). A construction that fails has issued its message and leaves
// no curve behind. Coordinates are single precision; a coordinate system is
// 12 reals, the three axes and the origin, taking local cartesian coordinates
// to global ones.
#pragma once

#include <span>

namespace vantel {

// --- The dispatcher -----------------------------------------------------------------------------------
// The curve of a line of KIND from point IPS to point IPE. ITEMS the line's
// item list (kind 2: the centre; 3: point near the intersection, first and
// second shape; 4, 5: the point array of NPNT points, ends included); A, B
// the local coordinates of the ends and SYSTEM the coordinate system (kinds
// 6, 7). ISTAT 0, or a failure of the curve library (no curve then).
void LINGEO(int KIND, int IPS, int IPE, std::span<const int> ITEMS, int NPNT, int& IREP, int& ICRV, float& TFIRST,
            float& TLAST, int& ISAME, int& ISTAT, std::span<const float> A, std::span<const float> B,
            std::span<const float> SYSTEM);

// --- Constructions ------------------------------------------------------------------------------------
// The straight open curve (order 2) from P1 to P2 and its parameter range.
// Points within the coordinate tolerance: message -504 at severity 1,
// ICRV NONE and IERR -1; otherwise IERR is the curve builder's status.
void LINBSP(std::span<const float> P1, std::span<const float> P2, int& ICRV, float& TFIRST, float& TLAST, int& IERR);
// The arc from P1 to P2 about the centre PC, the shorter way round, the
// radius going linearly from the start's to the end's; extra points beyond
// both ends (fewer, with "ODD ARC CREATED", when the radius would pass 0).
// A centre within the shape tolerance of the chord: message -501, IERR -1.
void ARCBSP(std::span<const float> P1, std::span<const float> P2, std::span<const float> PC, int& ICRV,
            float& TFIRST, float& TLAST, int& IERR);
// The curve through P1, the interior points 2 to NPNT-1 of the point array
// IPARR and P2: cubic for KIND 4 (spline), order 2 for KIND 5 (node-line).
void SPLBSP(std::span<const float> P1, std::span<const float> P2, int IPARR, int NPNT, int KIND, int& ICRV,
            float& TFIRST, float& TLAST, int& IERR);
// The curve straight in the local coordinates from A to B of SYSTEM:
// cylindrical (KIND 6: radius, angle in degrees, z) or spherical (KIND 7:
// radius and two angles in degrees), with four extra points beyond each end.
void LCLBSP(int KIND, int& ICRV, float& TFIRST, float& TLAST, int& IERR, std::span<const float> A,
            std::span<const float> B, std::span<const float> SYSTEM);
// The intersection line of the shapes ITEMS(2) and ITEMS(3) from P1 to P2
// near the point ITEMS(1); IREP 5 when usable, else as told above.
void INTSBS(std::span<const float> P1, std::span<const float> P2, std::span<const int> ITEMS, int& IREP, int& ICRV,
            float& TFIRST, float& TLAST, int& ISAME, int& IERR);

// --- Placing a line on an intersection curve -----------------------------------------------------------
// P1 and P2 located on ICRV (location tolerance TOL / 10). On a closed curve
// (IOPEN 0) the line takes the arc that holds PN: when that is the other
// one, the parameters are exchanged and ISAME is 0.
void INTLOC(int ICRV, int IOPEN, std::span<const float> P1, std::span<const float> P2, std::span<const float> PN,
            float TOL, float& TFIRST, float& TLAST, int& ISAME, int& IERR);
// Chooses of two curves the one the line lies on (the one taking both end
// points; of two, the one nearer to PN when both fit within TOL) and places
// the line on it with INTLOC. IERR -1 when neither curve takes both points.
void INTTWO(int ICRV1, int IOPEN1, int ICRV2, int IOPEN2, std::span<const float> P1, std::span<const float> P2,
            std::span<const float> PN, float TOL, int& ICRV, float& TFIRST, float& TLAST, int& ISAME, int& IERR);
// IRES 1 when P1 and P2 lie on the same side of the diameter of the circle
// (CENAX: centre, then axis) perpendicular to PN's direction, within TOL.
void CHKCIR(std::span<const float> CENAX, std::span<const float> P1, std::span<const float> P2,
            std::span<const float> PN, float TOL, int& IRES);

}  // namespace vantel
