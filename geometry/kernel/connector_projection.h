// Projection onto the surfaces of a threaded pipe connector: the thread
// surface, swept helically turn by turn, and the axisymmetric parts (pin, box,
// tubes). Both are described by profile curves in the connector's (radius,
// axial) half-plane; the projection copies them to the turn of the point,
// takes the nearest and checks the thread's run-in and run-out zones. The
// copies are temporary curves, deleted before return.
#pragma once

#include <span>

namespace vantel {

// Q = P projected onto the axisymmetric part IPCON of connector kind KIND;
// ICURVE the part's profile curve of the result and T the parameter on its
// copy at the point's turn. IERR 1 when there is no record or the result
// lies outside the zone the end-zone test accepts.
void PROTAX(int IPCON, int KIND, std::span<const float> P, int& ICURVE, float& T, std::span<float> Q, int& IERR);
// Q = P projected onto the thread surface of crack surface record ISRF;
// NSTART, NPROF and NSEG the start, profile-curve and segment numbers of the
// result (the numbers in the names of the generated thread lines), ICURVE
// and T as for PROTAX; IERR 1 as for PROTAX.
void PROSTH(int ISRF, std::span<const float> P, int& NSTART, int& NPROF, int& NSEG, int& ICURVE, float& T,
            std::span<float> Q, int& IERR);
// Q = P projected onto the connector surface ISRF and N the cross product of
// the surface's second direction and the profile tangent there (not
// normalised); N is not set when IERR is not 0.
void NRMCNC(int ISRF, std::span<const float> P, std::span<float> Q, std::span<float> N, int& IERR);

}  // namespace vantel
