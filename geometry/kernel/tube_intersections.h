// The cone and cylinder intersection library: the curve where two tubes meet,
// as at a welded tubular joint, traced point by point and made into closed
// cubic curves.
//
// COCOBS finds the common perpendicular of the two axes, fills the tube data
// block and traces each of the two branches that a thinner tube passing
// through a thicker one produces (INTSCC, once with the axes as given and
// once with them reversed), exchanging the two tubes once when neither pass
// finds a curve. A trace walks in the cylindrical coordinates (angle, axial
// coordinate) of the two tubes with an adaptive step, lets the tube whose
// generators the curve crosses more steeply drive the walk, stops at the
// critical points where the surfaces become tangent and ends when it has gone
// round once. The tube data block stays readable after the call: the crack
// mesh generator takes the frames and radii of the last pair from it. The
// library's constants are in geometry/kernel/tube_tolerances.h.
#pragma once

#include <span>
#include <string>

namespace vantel {

// The tube data block: per tube (index 0 the first, 1 the second of the
// current attempt) its shape, the foot of the common perpendicular on its
// axis, its slope (change of radius per unit length, 0 for a cylinder), its
// radius at the foot and that radius again.
struct TUBAXS {
    int pass = 1;  // 1 in the first pass, 0 in the second (the axes reversed)
    int shape[2] = {0, 0};
    float foot[2][3] = {{0, 0, 0}, {0, 0, 0}};
    float slope[2] = {0, 0};
    float radius[2] = {0, 0};
    float radius2[2] = {0, 0};
};
// The block as the last COCOBS call left it.
const TUBAXS& tube_axes();

// --- Front end -----------------------------------------------------------------------------
// The curves of the two branches of the shapes ISHP1 and ISHP2 (cylinders or
// cones); NONE for a branch without one (ICRV1 takes ICRV2's curve when only
// the second gave one). IERR 0; -1 when no curve was made or the axes are
// almost parallel; the status of a failed trace (-4, -6, -7, -999 or 1) when
// no curve was made and a pass failed so.
void COCOBS(int ISHP1, int ISHP2, int& ICRV1, int& ICRV2, int& IERR);
// Traces the branch that the pass flag selects: IAUTO 1 finds the start
// angle itself, 0 starts at the angle of the global point PSTART. IHDR the
// fit input made; IERR 0 or the failure status (ICHK has no effect).
void INTSCC(int ISHP1, int ISHP2, int IAUTO, std::span<const float> PSTART, int ICHK, int& IHDR, int& IERR);

// --- Messages and identification -----------------------------------------------------------
// Puts the text of library message N (-2001 to -2018) into the message buffer.
void CONMSG(int N);
// The library's identification texts, each blank-padded to its caller's size.
void SHPIDN(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4, std::string& TEXT5,
            std::string& DATE);

}  // namespace vantel
