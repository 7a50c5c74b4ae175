// The graphical cutting tool of CUT: a cut line dragged across the graphics
// window. The picture module reports the drag as ten reals (in line mode the
// user types them): two points P1, P2 on the eye ray through the start of the
// drag, the drag D as an offset in model coordinates and the graphical
// resolution (the model length of one screen unit). A drag makes a cutting
// plane through the eye ray and the drag; a click (a drag shorter than the
// resolution) picks a line with the eye ray. With the snap tolerance (real
// setting 248) above 0.0 the plane is moved onto nearby points of the
// selection and the display set, and lines are cut before surfaces;
// otherwise items are cut in order of record pointer.
//
// The input points are 12 reals: P1, P2, D and P3 = P1 + D. The capture
// distance of the searches is 0.0 with snap off and above 0.0 with snap on,
// which also selects their snap-on rules.
#pragma once

#include <span>

namespace vantel {

// --- One pass ------------------------------------------------------------------------------
// Reads one drag or click and cuts line, surface or set ITEM (ITYPE 130, 140
// or 170) with it; the pieces of a set's items take their place in the set.
// ICODE 1 when the user answered END; ISTAT 0 or 1 normally (1: nothing
// done), 2 when a list of a cut overflowed (what was found is cut), else the
// status of a failed creation or cut.
void CUTGRF(int ITYPE, int ITEM, int& ICODE, int& ISTAT);
// CUTGRF with the pieces taking the place of the cut items in set ISET (NONE:
// no set), also when one line or surface is cut: CUT keeps its selection up
// to date for the next pass.
void cut_graphics_pass(int ITYPE, int ITEM, int ISET, int& ICODE, int& ISTAT);

// --- Input ----------------------------------------------------------------------------------
// Reads P1, P2 and D into PNTS(1..9) and the resolution RESOL: NPNT 3 when
// read, 0 on END (ICODE 1) or an interrupt. ISTAT 0.
void GRFINP(std::span<float> PNTS, int& NPNT, float& RESOL, int& ICODE, int& ISTAT);
// GRFINP, then NPNT lowered by one for |P2 - P1| and one for |D| below the
// resolution (3 a drag, 2 a click); P1 and P2 moved onto the eye ray before
// and behind the middle of the model extents, P3 = P1 + D. ISTAT 1 when
// nothing usable was read, or the status of the placing.
void GRFLIN(std::span<float> PNTS, int& NPNT, float& RESOL, int& ICODE, int& ISTAT);

// --- Picks and crossings --------------------------------------------------------------------
// The eye ray P1-P2 picks line ILIN: IPNT a new point (automatic name) at the
// point of the line nearest the ray when it lies within CAPT of the ray and
// farther than CAPT (in parameter) from the line's ends; IFOUND 1 then.
// TOL is the coordinate tolerance, TOL10 its tenth, ZERO the zero test.
void GRFPKL(int ILIN, std::span<const float> PNTS, float TOL, float TOL10, float ZERO, float CAPT, int& IPNT,
            int& IFOUND, int& ISTAT);
// GRFPKL for a straight line of two control points.
void GRFPKS(int ILIN, std::span<const float> PNTS, float TOL, float TOL10, float ZERO, float CAPT, int& IPNT,
            int& IFOUND, int& ISTAT);
// The crossings of line ILIN with PLANE (unit normal and value) that lie
// within the dragged segment, in order along the line from its start: a point
// at each (an existing one reused), IPNTS and IEXIST (1 when it existed
// before), NPNT of them, IFOUND 1 when there is one. ISTAT 2 (the points
// found kept) when there were more than MAXPNT.
void GRFPLL(int ILIN, std::span<const float> PLANE, std::span<const float> PNTS, float TOL, float RTOL, float ZERO,
            float CAPT, std::span<int> IPNTS, std::span<int> IEXIST, int& NPNT, int MAXPNT, int& IFOUND,
            int& ISTAT);
// IFOUND 1 when PLANE crosses the boundary of surface ISUR at least twice
// within the dragged segment (never for a surface of a body). With snap on,
// SNAP (3 x 3 reals) receives the end points of the boundary lines within
// CAPT of a crossing, NSNAP of them (at most 3).
void GRFPLS(int ISUR, std::span<const float> PLANE, std::span<const float> PNTS, float TOL, float RTOL, float ZERO,
            float CAPT, std::span<float> SNAP, int& NSNAP, int& IFOUND, int& ISTAT);

}  // namespace vantel
