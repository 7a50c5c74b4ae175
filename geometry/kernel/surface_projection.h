// Projection of points onto the surfaces of a crack or connector model: a
// point is moved onto a surface (and lifted off it by a signed distance along
// the surface normal), the surface normal is formed at a point, and the
// in-surface directions across the common edge of two surfaces.
//
// A surface is given by its crack surface record (type 510): its kind (1 plane,
// 3 cylinder, 4 cone, 7 connector surface, 20 swept surface), its shape record
// (type 160) and the orientation sign (+1 or -1) that turns the shape's normal
// into the surface's side. A plane is the plane through the shape's first
// three integers (point records); a cylinder or cone runs between the points
// of the shape's first two integers with the radii of its first two reals.
// Points and vectors are three reals.
#pragma once

#include <span>

namespace vantel {

// Q = the point of surface ISRF nearest to P, moved DIST along the surface
// normal on the surface's side. A swept surface takes no offset; a connector
// surface without a normal there leaves Q at the projected point. A kind this
// routine does not handle is reported, the command field is given again and Q
// is left as it was.
void PROSRF(int ISRF, std::span<const float> P, float DIST, std::span<float> Q);
// N = the normal of the surface's shape at (the projection of) P, without the
// orientation sign: a unit vector for planes, cylinders and cones; for a
// connector surface the cross product of its two tangents; for a swept surface
// the normal of the record's shape, IERR 1 when it has none. IERR 0 otherwise.
void SRFNRM(int ISRF, std::span<const float> P, std::span<float> N, int& IERR);
// For P on the common edge of surfaces ISRF1 and ISRF2 with edge direction T
// (normalised in place): V1 and V2 the unit directions in surface 1 and
// surface 2 perpendicular to T.
void SRFTNG(int ISRF1, int ISRF2, std::span<const float> P, std::span<float> T, std::span<float> V1,
            std::span<float> V2);
// Q = projection of P onto the cylinder or cone shape ISHP, moved DIST times
// ISIGN along its outward normal; IERR 0.
void PROCYL(int ISHP, std::span<const float> P, float DIST, int ISIGN, std::span<float> Q, int& IERR);
// N = the unit outward normal of the cylinder or cone shape ISHP at P; IDUM
// is not used and IERR is left as the caller set it.
void CONNRM(int ISHP, std::span<const float> P, int IDUM, std::span<float> N, int& IERR);

}  // namespace vantel
