// The cell walk of a topology object: the cells of all its boxes in a fixed
// order, each with its kind, its nodes' topology node numbers in cell-node
// order and the vertex numbers of its corners (0 for a corner whose position
// the object holds among its boundary coordinates). Also the writer of a
// rectangular surface box and the readers of the box array.
//
// Order: in 3-D layer by layer from layer 0; in each layer the boxes in chain
// order; in a rectangular box i runs from i1 in steps di up to i2 - di (outer)
// and j from j1 in steps dj up to j2 - dj (inner); in a triangular box i runs
// from i1 up to i2 - 1.
//
// Cell nodes: a quadrilateral has corners 1-4 ((i, j), (i, j + 1),
// (i + 1, j + 1), (i + 1, j)), edge nodes 5-8 on the edges 1-2, 2-3, 3-4, 4-1
// and centre 9; a triangle corners 1-3 (corner 2 the apex) and edge nodes
// 4-6; a hexahedron corners 1-8, edge nodes 9-20, face nodes 21-26 and centre
// 27; a wedge corners 1-6 and edge nodes 7-15. A box's edges: 1 at i = i1,
// 2 at i2, 3 at j = j1, 4 at j2; a cell on a box edge takes the numbers of
// that edge from the edge's line boxes (runs of boundary nodes).
//
// Every inconsistency of the object stops the run naming the routine.
#pragma once

#include <span>

namespace vantel {

// --- The walk (MIDNOD 1 corners only, 2 with edge nodes, 3 with face and centre nodes) --------
// Starts at the first box and returns the first cell: IVERT (4, or 8 in
// 3-D) vertex numbers, INODE (up to 27) cell nodes, IEND 1 when it is the
// last cell, IKIND 0 quadrilateral or hexahedron, 1 triangle or wedge.
void GFETPO(int IBUF, int MIDNOD, std::span<int> IVERT, std::span<int> INODE, int& IEND, int& IKIND);
// The next cell.
void GNETPO(int IBUF, int MIDNOD, std::span<int> IVERT, std::span<int> INODE, int& IEND, int& IKIND);

// --- Pieces of the walk ------------------------------------------------------------------------------
// Makes the box at IPOS current with the first line box of each edge.
void I2DTPO(int IBUF, int IPOS);
// The vertex and node numbers of the current cell on box edge IEDGE, written
// at the given cell-node positions (1-based): the first corner ICRN1, the
// edge node IMID (when MIDNOD is not 1) and the second corner ICRN2.
void G2DTPO(int IBUF, int IEDGE, std::span<int> IVERT, std::span<int> INODE, int MIDNOD, int ICRN1, int IMID,
            int ICRN2);
// Vertex and node number of the interior corner at offsets (IA, IB) from the
// current rectangular box's start corner.
void CCSTPO(int IA, int IB, int& IVERT, int& INODE);
// Node number of cell node IPOS (5 to 9) of the cell at offsets (IA, IB).
void CMSTPO(int IA, int IB, int IPOS, int& INODE);

// --- Boxes --------------------------------------------------------------------------------------------------
// Appends a rectangular surface box from (I1, J1, K1) to (I2, J2, K2) (one
// extent 0) with interior numbers from vertex IV0 and node IN0 and steps
// ID, JD, KD (+1 or -1); IBOX its number.
void NWSTPO(int IBUF, int& IBOX, int I1, int J1, int K1, int I2, int J2, int K2, int IV0, int IN0, int ID, int JD,
            int KD, int& ISTAT);
// The box header at IPOS: next box position (0 for the last), number, payload position, kind.
void GBHTPO(int IBUF, int IPOS, int& INEXT, int& IBOX, int& IPAY, int& KIND);
// Payload words 0-16 of a rectangular box, 0-15 of a triangular box, 0-17 of a line box.
void GRPTPO(int IBUF, int IPAY, std::span<int> WORDS);
void GTPTPO(int IBUF, int IPAY, std::span<int> WORDS);
void GLPTPO(int IBUF, int IPOS, std::span<int> WORDS);

}  // namespace vantel
