// The surface boundary list: the boundary of a surface's mesh as a closed
// ring of sides, one per boundary line (or one point, for a collapsed side),
// each with its direction along the ring, its element count, the node
// numbers at which its nodes start, the cosine of the angle at its start
// corner and that corner's code.
//
// One record type (608, 28 words) serves as list head (words 0-12) and as
// list entry (words 13-27). A head owns two circular, doubly linked rings:
// list 1 is the boundary as built, list 2 starts as an identical copy and is
// the working list that the topology builders cut and renumber. Heads of one
// surface may be chained (head word 11).
//
// Corner codes: 1 mesh corner, -1 not a mesh corner, -2 special corner,
// -3 and -9 to -17 triangular corners, -4 to -6 cut corners; -7 and -8 in a
// surface's array mark a collapsed side, which the build turns into a side of
// one point with code 1 at both of its ends.
//
// The order flag (set when a head is made, non-zero for element types with
// mid-side nodes) makes a side of n elements take 2n node numbers.
//
// Programming and data errors stop the run with the system-error stop naming
// the routine; database failures return their status.
#pragma once

namespace vantel {

// --- Building a surface's list ------------------------------------------------------------
// Builds the boundary list of surface ISUR (its head field must be NONE)
// from start index word 34: IHEAD the new head, NLIN the number of lines.
// ISTAT 0; 1 after "TOO FEW MESH CORNERS WHEN DEGENERATED LINE USED."; else
// the failing database status (the head made so far stays in IHEAD).
void CRSTBL(int ISUR, int IORDER, int& IHEAD, int& NLIN, int& ISTAT);
// A new empty head (counters 0, references NONE); sets the order flag.
void NEWTBL(int& IHEAD, int IORDER, int& ISTAT);
// Appends one side (ITEM of record type ITYPE, direction +1 or -1, cosine
// COSANG at its start corner, NEL >= 1 elements, corner code ICORN) at the
// end of both rings: IENT1 its entry in list 1, IENT2 in list 2.
void EXTTBL(int IHEAD, int ITEM, int ITYPE, int IDIR, float COSANG, int NEL, int ICORN, int& IENT1, int& IENT2,
            int& ISTAT);
// Entry word 27, the side mark.
void PSMTBL(int IENTRY, int MARK);
// The side-mark array of surface ISUR (word 37; NONE when it has none).
void GSMSUR(int ISUR, int& IARR);

// --- Order flag -----------------------------------------------------------------------------
int boundary_list_order();
void set_boundary_list_order(int IORDER);

// --- Field readers and writers -----------------------------------------------------------------
// Head word 10, the number of boundary nodes.
void GNNTBL(int IHEAD, int& NNODES);
// Head words 5, 9, 4 and 8: elements and mesh corners of both lists.
void GCNTBL(int IHEAD, int& NEL1, int& NEL2, int& NCORN1, int& NCORN2);
// Head word 11, the next head of the chain.
void GNHTBL(int IHEAD, int& INEXT);
// The first entry of list 1 (ILIST 0) or list 2 (head word 2 or 6).
void GFETBL(int IHEAD, int ILIST, int& IENTRY);
// Recounts list 2 into head words 8 (entries of code 1) and 9 (elements).
void RCNTBL(int IHEAD);
// Entry words 27 (side mark), 24 (previous entry) and 20 (1 from geometry,
// -1 for the second copy of a cut edge).
void GSMTBL(int IENTRY, int& MARK);
void GPRTBL(int IENTRY, int& IPREV);
void GSDTBL(int IENTRY, int& IVAL);
// Entry word 23, the corner code (two equivalent writers).
void PCCTBL(int IENTRY, int ICODE);
void PCITBL(int IENTRY, int ICODE);
// The first entry of list 1 (ILIST 0) or list 2 whose code is not -1, and
// its code; NONE and -1 when there is none.
void GFCTBL(int IHEAD, int ILIST, int& IENTRY, int& ICODE);
// The same for the first entry whose code is neither 1 nor -1.
void GFSTBL(int IHEAD, int ILIST, int& IENTRY, int& ICODE);
// NEL the element count of IENTRY and of the entries after it up to, not
// including, INEXT, the next entry whose code is not -1 (ICODE its code).
// A ring without such an entry is walked once: INEXT NONE, ICODE -1 and NEL
// the ring's element total.
void GLCTBL(int IENTRY, int& NEL, int& INEXT, int& ICODE);
// The same up to the next entry whose code is neither 1 nor -1.
void GLSTBL(int IENTRY, int& NEL, int& INEXT);
// Node-number fields of an entry: start vertex and node (words 17, 16), first
// and last inner vertex, first and last inner node (0 when the side has none).
void GTBLIX(int IENTRY, int& IVSTRT, int& INSTRT, int& IV1, int& IV2, int& IN1, int& IN2);

// --- Start state ------------------------------------------------------------------------------------
void reset_boundary_lists();

}  // namespace vantel
