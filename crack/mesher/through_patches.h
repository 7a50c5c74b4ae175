// The patches round the fronts of a through-thickness crack: the crack-tip
// boxes of the two fronts (outer columns 1 and N) get their ring nodes station
// by station from the geometry of the front and of the two opening lines, the
// crack-face boxes between the fronts (inner columns) get the nodes of their
// edges on the opening lines and between them, and the box coordinate step
// places every other node of the region's boxes.
//
// Opening line A lies on the first surfaces (SIDEA1/SIDEB1), B on the second
// (SIDEA2/SIDEB2); the fronts run through the wall between them. All points
// and vectors are in the crack coordinate system CSYS. The corner parameters
// of a crack line are read through a cursor that knows the next node forwards
// and backwards.
#pragma once

#include <array>
#include <span>

#include "crack/mesher/patch_nodes.h"

namespace vantel {

// Places the nodes of the patch boxes of a through-thickness crack: CRK the
// crack description, N the box columns across the crack, M the stations along
// each front, K the crack-tip elements round a front (4, 6 or 8; another stops
// the run), OPEN the opening lines A and B, FRONT the front lines, SIDEA1 to
// SIDEB2 the side surfaces, D the opening direction (1 or 2), SEL the mesh
// selection, S, W and F the tip size, transition size and side-node position,
// H (out) the patch half-width, CSYS the crack coordinate system, PROP the
// crack's own crack surface record (its inner columns are placed as without
// one), PTOL the point tolerance. The first front node of each front is kept
// in words 29 and 30 of the crack description. STATUS 0 or the status of a
// failing switch, box look-up, node generator or box completion.
void PACOTT(int CRK, int N, int M, int K, std::span<const int> OPEN, std::span<const int> FRONT, int SIDEA1,
            int SIDEB1, int SIDEA2, int SIDEB2, int D, int SEL, float S, float W, float& H, float F,
            std::span<const float> CSYS, int PROP, float PTOL, int& STATUS);

// The station frame of station K of M on front SIDE (1 or 2): OPP the
// opposition flag of the front to the opening lines, FIRST the first-station
// flag, SURF1 and SURF2 the side surfaces either side of the crack at opening
// line A. FRAME the twelve vectors in the generators' order (middle point, its
// in-plane direction and normal; end point, in-plane direction and normal;
// anchor, the opening line's middle and far points there, the two side
// directions, the middle tangent).
void COMCTT(std::span<const int> OPEN, int OPP, std::span<const int> FRONT, int D, std::span<const float> CSYS, int M,
            int K, int SIDE, int FIRST, int SURF1, int SURF2, PatchFrame& FRAME);

// The geometry of inner column J on the opening lines: POINTS the points on B
// and on A at the column's first node and halfway to its second, DIRS the
// directions across the crack in the side surfaces SURF1 (at A) and SURF2 (at
// B) there, in the same order.
void COMGTT(std::span<const int> OPEN, int OPP, int SURF1, int SURF2, int J, int D, std::span<const float> CSYS,
            std::array<std::array<float, 3>, 4>& POINTS, std::array<std::array<float, 3>, 4>& DIRS);

// The cursor of the corner-parameter reader: the line's parameter array and
// the numbers of the nodes after and before the one last read.
struct NodeCursor {
    int array = -1;
    int next = 0, previous = 0;
};
// T = the curve parameter of node K of crack line LN (its corner parameters
// of this run), CURSOR set on node K; STATUS 0 or the array status.
void GNPRNM(int LN, int K, float& T, NodeCursor& CURSOR, int& STATUS);
// T = the parameter of node K (one of the cursor's neighbours) of the
// cursor's line; the cursor moves to node K.
void GETNPR(int K, float& T, NodeCursor& CURSOR, int& STATUS);

}  // namespace vantel
