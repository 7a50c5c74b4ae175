// Intersections of the analytic shapes that carry surfaces: planes, spheres,
// cylinders and cones.
//
// A plane is passed as (a, b, c, d) with unit normal N = (a, b, c) and
// N . x = d; a sphere as (centre, radius); a cylinder or cone ("tube") as
// (A, V, r0, k): axis point A, axis vector V (not unit), radius r0 at A and
// the change of radius k along V (0 for a cylinder). These are the shape
// record's reals from the third on. TOLS is the shape tolerance (TOLSHP),
// TOLR the relative tolerance (TOLREL).
//
// Vectors written into a result follow the sign rule of the shape parameters:
// reversed when the third component is negative, or when that is zero and
// the first is, or when both are zero and the second is.
#pragma once

#include <span>

namespace vantel {

// --- Planes, spheres and lines ---------------------------------------------------------------
// Line through Q with direction V against PLANE. IRES 1: PT = Q + T V;
// 2: the line lies in the plane; 0: parallel and apart (PT = 0, T = 0).
void ISLNPL(std::span<const float> PLANE, std::span<const float> Q, std::span<const float> V, float TOLS, float TOLR,
            int& IRES, std::span<float> PT, float& T);
// Line through Q with direction V against the sphere (CEN, R). IRES 0: no
// point; 1: two points, P1 at the smaller line parameter; 2: tangent at P1.
// IERR -1 (IRES unchanged) when V . V or R is not above TOL.
void ISLNSP(std::span<const float> Q, std::span<const float> V, std::span<const float> CEN, float R, float TOL,
            int& IRES, std::span<float> P1, std::span<float> P2, int& IERR);
// Two planes. IRES 1: X(1-3) the point of the line nearest the origin, X(4-6)
// its unit direction; 2: coincident; 0: parallel. IERR -1 for a degenerate normal.
void ISPLPL(std::span<const float> PLANE1, std::span<const float> PLANE2, float TOLS, float TOLR, int& IRES,
            std::span<float> X, int& IERR);
// Plane and sphere (CEN, R). IRES 1: circle X(1-3) centre, X(4-6) unit axis,
// X(7) radius; 2: touching point X(1-3); 0: apart (X(1-3) the foot of the centre).
void ISPLSP(std::span<const float> PLANE, std::span<const float> CEN, float R, float TOLS, int& IRES,
            std::span<float> X, int& IERR);
// Two spheres (centre, radius). IRES 1: circle as for ISPLSP; 2: touching
// point X(1-3), X(4-6) the unit vector between the centres; 3: coincident
// spheres; 0: no intersection (apart, or one inside the other).
void ISSPSP(std::span<const float> SPHERE1, std::span<const float> SPHERE2, float TOLS, int& IRES,
            std::span<float> X, int& IERR);
// The closed order-4 curve through 17 points of the circle X(1-7) and its
// parameter range; IERR the status of the curve builder.
void CIRBSP(std::span<const float> X, int& CURVE, float& TFIRST, float& TLAST, int& IERR);

// --- Planes and spheres with cylinders and cones ----------------------------------------------
// Plane and tube (ICONE 1 for a cone, 0 for a cylinder). IRES 0: none;
// 1: circle X(1-3) centre, X(4-6) normal, X(7) radius; 2: one line X(1-3)
// point, X(4-6) direction; 3: two lines (X(7-12) the second); 4: a closed
// curve, X(1-3) W and X(4-6) M the sampling frame; 5: one open branch, X(7)
// the limiting angle; 6: two open branches, X(7) and X(8) their limits.
void ISPLCO(std::span<const float> PLANE, std::span<const float> TUBE, float TOLS, float TOLR, int ICONE, int& IRES,
            std::span<float> X, int& IERR);
// The curves of ISPLCO's results 4, 5 and 6: one closed curve through 21
// generator crossings, or one or two open branches through 20 each.
void PLCOBS(std::span<const float> PLANE, std::span<const float> TUBE, int IRES, std::span<const float> X, int& ICRV1,
            int& ICRV2, int& IERR);
// Tube and sphere. IRES 0: none; 1: two circles X(1-7), X(8-14); 2: one
// circle; 3: touching point X(1-3); 4: two closed curves, X(1-3) e and
// X(4-6) n the sampling frame; 5: one closed curve, X(7) its half-angle.
// IERR -1 for a degenerate generator or sphere.
void ISSPCO(std::span<const float> TUBE, std::span<const float> SPHERE, float TOLS, float& TOLR, int& IRES,
            std::span<float> X, int& IERR);
// The curves of ISSPCO's results 4 and 5.
void SPCOBS(std::span<const float> SPHERE, std::span<const float> TUBE, int IRES, std::span<const float> X, int& ICRV1,
            int& ICRV2, int& IERR);
// A plane against a shape of kind 5 (point rows), in either order: ICRV the
// curve through the crossings, NONE when there are fewer than two.
void ISPLGR(int ISHP1, int ISHP2, int& ICRV, int& IERR);
// The curve through the crossings of PLANE with the point rows of ISHP; IERR
// 1 when an edge lies in the plane after crossings were found, else the
// status of the curve builder or of the array access.
void PLGRBS(std::span<const float> PLANE, int ISHP, int& ICRV, int& IERR);

// --- The driver ----------------------------------------------------------------------------------
// The intersection of the shapes ISHP1 and ISHP2. KIND 0 none, 1 a touching
// point, 2 coincident planes or spheres, 3 one or two straight lines, 4 one
// circle, 5 one or two general curves, 7 two circles, 8 a straight line too
// short to make. IOPEN1/IOPEN2 1 for an open curve, 0 for a closed one;
// ICRV1/ICRV2 the curves (NONE when not made); X (14 reals) the analytic
// result: lines as two points each, circles as centre, axis and radius.
// A pair of kinds no routine intersects (an interpolation shape with anything
// but a plane) gives KIND 0, IERR kNoIntersectionForKinds and a message.
inline constexpr int kNoIntersectionForKinds = -30;
void INCRBS(int ISHP1, int ISHP2, int& KIND, int& IOPEN1, int& ICRV1, int& IOPEN2, int& ICRV2, std::span<float> X,
            int& IERR);

// --- Points in surfaces ----------------------------------------------------------------------------
// INSIDE 1 when the middle of the piece of the curve ICRV between the points
// IP1 and IP2 lies inside the surface ISUR, else 0 (for LKIND 3, a straight
// line, the midpoint of the end points). IERR -1 when an argument is NONE,
// else the status of INSURF or of the location on the curve.
void SRFINT(int ISUR, int ICRV, int LKIND, int IP1, int IP2, int& INSIDE, int& IERR);
// Whether P lies inside the boundary of the surface ISUR, counted along a ray
// from P in the direction of the axis of its projection shape (sphere or
// cylinder) or of its cylindrical or spherical coordinate system: INSIDE 1
// inside, -1 outside, 0 on the boundary within TOL (IBOUND then NONE, else
// ISUR). IERR -1 for ISUR NONE, another projection shape or a failed section
// of a boundary curve, -2 for a coordinate system of another kind, -10 when
// the surface has neither.
void INSURF(int ISUR, std::span<const float> P, float TOL, int& INSIDE, int& IBOUND, int& IERR);
}  // namespace vantel
