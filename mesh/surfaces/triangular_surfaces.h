// Triangular surfaces and line boxes: a boundary of three corners whose two
// short sides have one element each is meshed as a fan, one triangular box
// whose base is the long side and whose apex is the opposite corner; and the
// two box writers the surface builders share: the triangular box and the
// line box (a run of boundary nodes along one edge of a surface box, chained
// in order along that edge from its host box).
//
// Edges of a rectangular box (i1 j1 k1 to i2 j2 k2): 1 at i = i1, 2 at
// i = i2, 3 at j = j1, 4 at j = j2; a triangular box has its base as edge 3.
//
// Every inconsistency stops the run naming the routine (the builders make
// sure of the conditions before they call); database failures of the box
// array return their status.
#pragma once

namespace vantel {

// --- Fans -------------------------------------------------------------------------------------
// Lays out boundary list IHEAD (list 2, three corners, two sides of one
// element) as one fan into the open object IBUF.
void CTSTPO(int IHEAD, int IBUF, int& ISTAT);

// --- Box writers -------------------------------------------------------------------------------
// Appends a triangular box whose base runs from (I1, J1, K1) to (I2, J2, K2):
// IAPEX the apex node, IFIRST and ILAST the inner nodes of the first and the
// last spoke (0 without), ID, JD, KD the steps (+1 or -1).
void NSTTPO(int IBUF, int& IBOX, int I1, int J1, int K1, int I2, int J2, int K2, int IAPEX, int IFIRST, int ILAST,
            int ID, int JD, int KD, int& ISTAT);
// Appends a line box from (I1, J1, K1) to (I2, J2, K2) on an edge of box
// IHOST: end vertex and node numbers IVS, INS, IVE, INE, first interior
// numbers IV1, IN1, node steps ID, JD, KD, geometric item ITEM. The box is
// turned to run away from the host's start along its edge and linked into
// the edge's chain in order.
void NWLTPO(int IBUF, int IHOST, int I1, int J1, int K1, int I2, int J2, int K2, int IVS, int INS, int IVE, int INE,
            int IV1, int IN1, int ID, int JD, int KD, int ITEM, int& ISTAT);

}  // namespace vantel
