// Node coordinates of a surface mesh: once the boundary of a topology object
// carries its nodes and their mesh coordinates, the positions of its
// interior vertices are placed: a rotation surface by the rotation mapping,
// a surface whose boundary is a rectangle in the mesh sense (four mesh
// corners, equal counts on opposite sides) by a Coons patch of its four
// sides, every other surface and every body by the mesh equations, solved to
// the tolerance the coordinate fineness (integer setting 166) chooses.
//
// The Coons patch has corners C1 (u, v) = (0, 0), C2 (1, 0), C3 (1, 1),
// C4 (0, 1) and sides 1 bottom C1-C2, 2 right C2-C3, 3 top C4-C3, 4 left
// C1-C4 (the box edges 3, 2, 4 and 1). Each boundary node gets a parameter
// along its side: with straight sides its arc length along the side's nodes,
// with curved sides its position along the side's curves. The positions go to
// the mesh-equation store, where node production takes them.
//
// Inconsistencies stop the run naming the routine; database failures return
// their status.
#pragma once

#include <span>

namespace vantel {

// --- Placing the interior ------------------------------------------------------------------------
// Places the interior of topology object ITPO built from boundary list
// IHEAD: NCOORD coordinates a node, the rectangle, rotation and all-straight
// flags; IFLAG is 0 from every caller.
void CCACON(int ITPO, int IHEAD, int NCOORD, int IRECT, int IROT, int ISTRT, int IFLAG, int& ISTAT);
// The Coons patch of the open object IBUF.
void CONPAT(int IBUF, int IHEAD, int NCOORD, int ISTRT, int& ISTAT);
// The solver tolerance of a coordinate fineness (1 fine, 2 normal, 3 coarse; others as 2).
float fineness_tolerance(int IFINE);

// --- Boundary parameter array -------------------------------------------------------------------
// One parameter per boundary node of the open object IBUF (all 0), for the
// Coons patch and the rotation mapping; DBPCON releases it.
void CBPCON(int IBUF, int& ISTAT);
float GBPCON(int node);
void PBPCON(int node, float value, int& ISTAT);
void DBPCON(int& ISTAT);

// --- The Coons formula -------------------------------------------------------------------------
// P(u, v) from the side points B, R, T, L and the corners C1-C4.
void XYZCON(std::span<const float> B, std::span<const float> R, std::span<const float> T, std::span<const float> L,
            std::span<const float> C1, std::span<const float> C2, std::span<const float> C3,
            std::span<const float> C4, float U, float V, std::span<float> P);

// --- The vertex walk of a one-box object ----------------------------------------------------------
// The first interior vertex IVERT with the boundary nodes of its column
// (bottom, top) and row (right, left) in INODE (b, r, t, l), their items in
// ITEMS; IEND 1 after the last.
void GFCTPO(int IBUF, int& IVERT, std::span<int> INODE, std::span<int> ITEMS, int& IEND);
void GNCTPO(int IBUF, int& IVERT, std::span<int> INODE, std::span<int> ITEMS, int& IEND);

// --- Header fields ---------------------------------------------------------------------------------
void GNVTPO(int IBUF, int& NVERT);
void GDITPO(int IBUF, int& NDIM);

}  // namespace vantel
