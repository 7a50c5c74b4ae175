// Services that the mesh generator and the crack and connector generators
// call on records that the geometry produces: readers of a surface's boundary
// list (the rings of boundary entries the mesher builds before meshing a
// surface), the two boundary lines of a surface that meet at a point, the
// release of an element's eccentricity records before it is deleted, and the
// replacement of a run of entries of a virtual pointer array (a boundary line
// replaced by its pieces).
//
// The boundary-list readers only hand on the fields of the mesher's record
// (type 608); they never write it.
#pragma once

#include <span>

namespace vantel {

// --- Boundary lists ----------------------------------------------------------------------
// ICORN the first entry with corner flag 1 of list 1 (ILIST 0) or list 2 (any
// other ILIST) of the boundary list IPHEAD; NONE when the list has none.
void GTBLCR(int IPHEAD, int ILIST, int& ICORN);
// NEL the element counts of IENTRY and of the entries after it up to the
// next entry with corner flag 1, which is ICORN. The walk ends when it comes
// back to IENTRY: a ring whose only corner is IENTRY gives the whole ring's
// count and IENTRY; a ring without a corner gives its count and NONE.
void GTBLLN(int IENTRY, int& NEL, int& ICORN);
// The fields of one entry: its item and the item's record type (130 line, 120
// point), the real value stored with it, its element count, its corner flag
// and its direction (1 or -1) along the ring.
void GTBLEN(int IENTRY, int& ITEM, int& ITYPE, float& VALUE, int& NEL, int& ICORN, int& IDIR);
// INEXT the entry after IENTRY in its ring.
void GTBLNX(int IENTRY, int& INEXT);

// --- Surfaces ----------------------------------------------------------------------------
// ILIN1 the boundary line of surface ISUR before the boundary point IPNT and
// ILIN2 the one after it, in the order of the surface's line array (the last
// line comes before the first); both NONE when no boundary line ends at IPNT.
void SURLNP(int ISUR, int IPNT, int& ILIN1, int& ILIN2);

// --- Elements ----------------------------------------------------------------------------
// Deletes the eccentricity records that element IPEL refers to at its node
// positions and clears those references; ISTAT 0, or -1 for IPEL NONE.
void RELELR(int IPEL, int& ISTAT);

// --- Virtual pointer arrays --------------------------------------------------------------
// Replaces entries K to K + M - 1 of the pointer array IPARR (N entries) by
// the NNEW items INEW; M counts only when IEXP is not NONE, and entry K must
// then be IEXP (otherwise two severity-0 lines, ISTAT 1 and nothing changed).
// With IEXP NONE the items are inserted before entry K. IPARR becomes the new
// array; the old one is deleted. Inconsistent lengths and database failures
// stop the run naming "CHAIAR".
void CHAIAR(int& IPARR, int N, int K, int IEXP, int M, std::span<const int> INEW, int NNEW, int& ISTAT);

}  // namespace vantel
