// Boundary-list surgery for the cut-off topologies: splitting an entry of
// list 2 where an element count ends inside it, the entries of a new
// interior edge (one for each side of the edge, partners of each other),
// stepping a number of elements along a ring, dividing one ring into two
// along a new edge (the second ring under a new head chained after the
// first), and numbering the inner nodes and vertices of a new edge from the
// running counters so that both sides of the edge share them.
//
// An edge entry has item NONE and item type -1 from its callers; its node
// step (entry word 20) is +1 for direction +1 and -1 otherwise; it starts as
// a ring of its own and as its own partner.
//
// Misuse (an illegal corner code, a split outside the entry, an illegal
// direction) stops the run naming the routine; a failing record creation
// returns its status.
#pragma once

namespace vantel {

// --- Splitting and edge entries ----------------------------------------------------------------
// Splits entry IENTRY of list 2 of IHEAD after K elements (1 <= K < its
// count); INEW the new entry for the rest, starting with corner code ICODE
// (1 or -1).
void SPLTBL(int IHEAD, int IENTRY, int K, int ICODE, int& INEW, int& ISTAT);
// The same split, the new entry made as an edge entry; any code.
void SPETBL(int IHEAD, int IENTRY, int K, int ICODE, int& INEW, int& ISTAT);
// A new edge entry: item, item type, direction (+1 or -1), cosine, element
// count and corner code; its start and first inner numbers 0.
void EDGTBL(int& IENTRY, int ITEM, int ITYPE, int IDIR, float COSANG, int NEL, int ICORN, int& ISTAT);
// Makes A and B partners (entry word 26 of each the other).
void PRTTBL(int IA, int IB);
// IRESULT the entry that starts K elements backward (IFLAG 0) or forward
// (IFLAG not 0) from the start of IENTRY along its ring, splitting an entry
// (code -1) where the count ends inside it. ISTAT the split's status.
void STPTBL(int IHEAD, int IENTRY, int IFLAG, int IGNORE, int K, int& IRESULT, int& ISTAT);
// Divides the ring of list 2 of IHEAD in two, closed by the edge entries
// IC and ID: IHEAD keeps the ring from IB round to the entry before IA,
// closed by IC; the ring from IA to the entry before IB, closed by ID, goes
// to the new head IHEAD2 chained after IHEAD. The four entries get the
// given corner codes and both heads are recounted.
void DIVTBL(int IHEAD, int IA, int IB, int IC, int ID, int ICODEC, int ICODEA, int ICODEB, int ICODED, int& IHEAD2,
            int& ISTAT);
// A new empty head chained after IHEAD.
void NWHTBL(int IHEAD, int& IHEAD2, int& ISTAT);

// --- Readers and writers --------------------------------------------------------------------------
// Entry words 25 (next) and 24 (previous).
void GNBTBL(int IENTRY, int& INEXT, int& IPREV);
void PNBTBL(int IENTRY, int INEXT, int IPREV);
// With IFLAG not 0: list 2's first and last entry (head words 6 and 7).
void PL2TBL(int IHEAD, int IFLAG, int IFIRST, int ILAST);
// The start corner's node and vertex numbers (entry words 16 and 17).
void GSNTBL(int IENTRY, int& INODE, int& IVERT);
void PSNTBL(int IENTRY, int INODE, int IVERT);
// Head words 0 and 1, each raised to the topology module's running counter.
void GCTTBL(int IHEAD, int& NNODE, int& NVERT);
// Writes head words 0 and 1 and sets the running counters to them.
void PCTTBL(int IHEAD, int NNODE, int NVERT);

// --- Numbering -----------------------------------------------------------------------------------
// Numbers the inner nodes and vertices of edge entry IENTRY from the node
// counter NC and vertex counter NU: NC2 and NU2 the counters after it. An
// entry that numbers backward (step -1) takes the highest numbers first, so
// that the two entries of one edge, numbered from the same counters, share
// their numbers.
void NUMTBL(int IENTRY, int NC, int NU, int& NC2, int& NU2);

// --- Cutting along a new edge --------------------------------------------------------------------
// Cuts off the piece of list 2 of IHEAD from N1 elements before the start
// of entry IQ to N2 elements after it along a new edge of NEDGE elements:
// IHEAD keeps the rest, closed by the edge entry IE1 (direction +1, code
// ICODE3; the entry after it gets ICODE4); the piece becomes list 2 of the
// head IHEAD2 chained after IHEAD, closed by IE2 (direction -1, code ICODE2;
// its first entry gets ICODE1). Both edge entries share the edge's numbers.
void cut_along_edge(int IHEAD, int IQ, int N1, int N2, int NEDGE, int ICODE1, int ICODE2, int ICODE3, int ICODE4, int& IE1,
            int& IE2, int& IHEAD2, int& ISTAT);

}  // namespace vantel
