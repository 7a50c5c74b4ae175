// Mesh connection checks: which of two coincident node rows belongs to an item.
//
// Interface elements put two coincident rows of nodes along a line (line
// element type 55: two rows of three nodes) or over a surface (types 56, 57
// and 58: two layers of 4, 8 or 9 nodes); an interface element's node list
// holds row 1 first and row 2 second. The items on the two sides of an
// interface are meshed onto different rows. When a mesher meets a point,
// line or surface that carries two rows and needs one, these checks tell on
// which row the item it meshes lies, from the orientation of the items round
// the node (LINSID, BSISUR) and from whether two items are joined without
// crossing an interface (CTCSUR, CTCBOD: 1 joined, 2 not joined, 3 undecided).
//
// A model these checks cannot make sense of (an element of the item itself
// at the node, an interface element with no line or surface owner, two items
// with nothing in common) stops the run naming the check. Entered and left
// with auxiliary 1 current.
#pragma once

namespace vantel {

// --- Row of an item at a node --------------------------------------------------------------------
// IANS 1 when row-1 node NODE (of selection KEY) lies on surface ISUR's side, else 0.
void CLYSUR(int ISUR, int KEY, int NODE, int& IANS);
// The same for body IBOD.
void CLYBOD(int IBOD, int KEY, int NODE, int& IANS);
// The answer of CLYSUR for the first surface that refers to line ILIN; 0 when none does.
void CLYLIN(int ILIN, int KEY, int NODE, int& IANS);

// --- Orientation --------------------------------------------------------------------------------
// IANS 1 or 0: the side of line ILIN on which surface ISUR lies.
void LINSID(int ILIN, int ISUR, int& IANS);
// IANS 1 or 0: the side of surface ISUR on which body IBOD lies.
void BSISUR(int ISUR, int IBOD, int& IANS);

// --- Connectivity -------------------------------------------------------------------------------
// IANS 1 when surfaces ISUR1 and ISUR2 are joined round a common point
// without crossing an interface line, 2 when not, 3 undecided.
void CTCSUR(int ISUR1, int ISUR2, int& IANS);
// The same for bodies IBOD1 and IBOD2 (through surfaces of no interface type).
void CTCBOD(int IBOD1, int IBOD2, int& IANS);
// IARR (a new pointer array, the caller's to delete) and N: the boundary
// lines of every surface of body IBOD, surface by surface, repeats included.
void GBODLN(int IBOD, int& IARR, int& N);

}  // namespace vantel
