// Surfaces swept by a profile curve along a path curve: the profile placed in
// the moving frame of the path, and the nearest point of the swept surface.
//
// The frame at a path point has its second axis against the normal of the
// surface SURF (a crack surface record) and its first across the path
// tangent; the placed profile is a new curve record. BSPCLP keeps no placed
// profile: every placement its search makes is deleted again.
#pragma once

#include <span>

namespace vantel {

// NEWC = PROFILE placed in the frame of PATH at parameter T; ISTAT the status
// of the surface normal or of the curve copy (NEWC NONE unless 0).
void BSPFRM(int PATH, int PROFILE, float T, int SURF, int& NEWC, int& ISTAT);
// The point FOOT of the surface swept by PROFILE along PATH nearest to P, at
// path parameter TP and distance DIST; ISTAT -1 when the search fails.
void BSPCLP(int SURF, int PATH, int PROFILE, std::span<const float> P, float TOL, float FLAT, float& TP,
            std::span<float> FOOT, float& DIST, int& ISTAT);
// The distance from the point BSPCLP locates to the profile placed at path
// parameter T; 0 with ISTAT not 0 when the placement or the location fails.
float BSPSWD(float T, int& ISTAT);

}  // namespace vantel
