// Points of the threaded pipe connector's profile: where a thread starts on
// the connector's wall or thread line, how a point advances along the thread
// helix, and the creation of a named profile point in the connector's own
// coordinate system (or in the plane of an axisymmetric model).
//
// The routines read the thread data block (geometry/kernel/connector_records.h)
// that the connector generator fills before it calls them. Positions along the
// thread are cylindrical (radius, angle in degrees, axial z); the radius
// lines are tapered cones, whose taper is taken as 0 for a threaded tube of
// no axial length.
#pragma once

#include <span>
#include <string>

namespace vantel {

// POS = (R, PHI, Z) of the start point of thread I at thread station K on the
// wall line (ILINE 1) or the thread line (any other ILINE). The threads start
// at whole-degree angles 360 (K - n - 1) / n about the axis (n the number of
// threads; angle 0 for a count outside 1 to 9).
void THRPNT(int I, int ILINE, int K, std::span<float> POS);
// OUT = the cylindrical position POS advanced along the thread helix by ANGLE
// degrees: a full turn moves n thread profiles along the axis, the radius
// following the thread line's taper.
void THRADV(std::span<const float> POS, float ANGLE, std::span<float> OUT);
// The named point of slot IPART of thread turn K: slots 1 and 2 the start
// points of thread I (K + 1) on the wall and thread line, slots 3 to 7 (any
// higher slot is 7) the profile positions S1, S2, TOP, S3, S4 (radius as x,
// axial as z) moved to turn K. The position goes through the connector's
// coordinate system SYSTEM (a 3 x 3 rotation and an origin); with MODEL 2
// (axisymmetric) its z becomes y and z is 0. The point is made or found by
// CREPNT (NAME holds NCAP characters, NCHAR used); IPNT the point, NONE when
// the creation failed; IEXIST 1 when it existed.
void CREPRP(int I, int IPART, int K, std::string& NAME, int NCAP, int& NCHAR, int& IPNT, int& IEXIST,
            std::span<const float> S1, std::span<const float> S2, std::span<const float> TOP,
            std::span<const float> S3, std::span<const float> S4, std::span<const float> SYSTEM, int MODEL);

}  // namespace vantel
