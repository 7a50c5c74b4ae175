// The boundary treatments that cut off the parts of a boundary a mapped grid
// cannot take (side-mark strips, cut corners, triangles at special corners
// and for an odd element count, one-element sides, the triangle method of
// three corners) and the rotation mapping of rotation surfaces, as far as the
// surface topology builder and the node placement call them before they are
// built.
//
// Stand-ins with final names and arguments: the four-corner adjustment
// changes nothing; every treatment that a boundary would need fails with
// status -1 (the surface then ends " failed"); a boundary that needs none
// passes unchanged.
#pragma once

namespace vantel {

// --- Boundary treatments of list 2 of IHEAD, laid out into the open object IBUF --------------
// Four-corner adjustment: ISTAT 1, nothing changed.
void ADJCNR(int IHEAD, int IBUF, int& ISTAT);
// The strip along a side with a side mark.
void CUTSMK(int IHEAD, int IBUF, int& ISTAT);
// The radial layout about a cut corner.
void CSPTPO(int IHEAD, int IBUF, int& ISTAT);
// Triangles at the special triangular corners; NTRI counts them. A list
// without such corners passes with ISTAT 0.
void CSTCNR(int IHEAD, int IBUF, int& NTRI, int& ISTAT);
// One triangle that makes the element count even.
void ADDTRI(int IHEAD, int IBUF, int& ISTAT);
// The sides of one element; ICUT 1 when one was cut.
void CUTONE(int IHEAD, int IBUF, int& ICUT, int& ISTAT);
// The four-sided piece between entries IQ and IR, laid out at once.
void CUTTOP(int IBUF, int IHEAD, int IQ, int IR, int ICODE1, int ICODE2, int ICODE3, int ICODE4, int NA, int NB,
            int NEDGE, int& INEW, int& ISTAT);
// A three-corner boundary split into a triangle at ICORN and the rest.
void CUTTRI(int IBUF, int IHEAD, int ICORN, int N1, int N2, int& ISTAT);

// --- Rotation surfaces ---------------------------------------------------------------------------
// The interior nodes of a rotation surface.
void CONROT(int IBUF, int IHEAD, int NCOORD, int& ISTAT);

}  // namespace vantel
