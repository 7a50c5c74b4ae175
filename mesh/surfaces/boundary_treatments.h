// Boundary treatments and cut-off topologies: before the surface topology
// builder lays out a boundary as one mapped grid, the parts a mapped grid
// cannot take are cut off and laid out on their own into the same topology
// object: a strip along a side with a side mark, the rings about a cut
// corner, a triangle at every special triangular corner, one triangle that
// makes the element count even, and the sides of one element; a
// three-cornered boundary can be split for the triangle method.
//
// A cut takes a piece of list 2 of the boundary list, closes it with a new
// interior edge, lays the piece out at once (or leaves it as the next list of
// the head chain) and leaves list 2 as the rest with the edge in place of the
// piece. The edge's inner nodes take fresh numbers from the topology
// module's counters; both sides of the edge carry the same numbers.
//
// Corner codes of a cut: the first goes to the piece's corner where the cut
// begins, the second to its corner where the cut ends; the third and fourth
// to the same two points on the rest of the boundary.
//
// The treatments report through severity -1 messages and status -1 (the
// builder then deletes the topology); the argument checks of CTRTBL and
// ctqtbl stop the run. A database failure returns its status.
#pragma once

namespace vantel {

// --- Cuts ------------------------------------------------------------------------------------------
// Cuts off the four-sided piece from NA elements before entry IQ through IQ
// up to entry IR and on for NB elements, closed by a new edge of NEDGE
// elements, and lays it out. INEW the entry of list 2 after the new edge.
void CUTTOP(int IBUF, int IHEAD, int IQ, int IR, int ICODE1, int ICODE2, int ICODE3, int ICODE4, int NA, int NB,
            int NEDGE, int& INEW, int& ISTAT);
// Cuts off the triangle at the start corner of entry ICORN with N1 elements
// before it and N2 after it and lays it out. INEW the new edge's entry of list 2.
void CTRTBL(int IBUF, int IHEAD, int ICORN, int ICODE1, int ICODE2, int ICODE3, int ICODE4, int N1, int N2, int NEDGE,
            int& INEW, int& ISTAT);
// The same cut with edge entries, leaving the triangle as the next list of
// the head chain for the caller to lay out.
void ctqtbl(int IBUF, int IHEAD, int ICORN, int ICODE1, int ICODE2, int ICODE3, int ICODE4, int N1, int N2, int NEDGE,
            int& INEW, int& ISTAT);
// Splits a three-corner boundary into the four-sided piece at ICORN (N1
// elements before it, N2 after it) and the rest, along an edge of N1 + N2
// elements with a corner where its two parts meet; both stay in the chain.
void CUTTRI(int IBUF, int IHEAD, int ICORN, int N1, int N2, int& ISTAT);

// --- The treatments of list 2 of IHEAD, in the order the builder applies them ------------------------
// The four-corner adjustment of mesh version 2: corner codes changed where
// a four-sided boundary cannot be laid out as it stands. ISTAT is always 1.
void ADJCNR(int IHEAD, int IBUF, int& ISTAT);
// The strip along the first side with a side mark, as deep as the mark.
void CUTSMK(int IHEAD, int IBUF, int& ISTAT);
// The radial layout about a cut corner; the whole boundary is laid out.
void CSPTPO(int IHEAD, int IBUF, int& ISTAT);
// Triangles at the special triangular corners; NTRI counts them.
void CSTCNR(int IHEAD, int IBUF, int& NTRI, int& ISTAT);
// One triangle that makes the element count even.
void ADDTRI(int IHEAD, int IBUF, int& ISTAT);
// Cuts off the sides of one element; ICUT 1 when one was cut. ISTAT 1 at
// once while MESH ADJUST runs with mesh version 2.
void CUTONE(int IHEAD, int IBUF, int& ICUT, int& ISTAT);

}  // namespace vantel
