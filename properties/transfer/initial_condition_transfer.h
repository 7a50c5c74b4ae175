// Initial conditions and point masses onto the nodes of the mesh.
//
// An initial displacement or velocity lives on a point, line, surface or body
// as an initial-condition record (type 250: number, kind, six values, item 3
// the transformation they are given in) under item code 135 or 136. The XIC
// family copies the values onto every node of the item's mesh (key 1) with
// NODBCV, which keeps one record per node and item code: on a shared node the
// item transferred last wins. Values given in a transformation reach the nodes
// turned by its rotation; its translation is not applied. The DLIC family
// takes a code's records off the nodes again. Point masses are the six reals
// of a point record (flag word 18, words 19 to 24); PMSNOD writes them as the
// mass vector of the point's nodes.
//
// Every routine is entered and left with auxiliary 1 current and makes the
// mesh selection current only around its node reads and writes; a failing
// database call ends the routine without a message.
#pragma once

#include <span>

namespace vantel {

// --- Initial conditions onto the nodes -------------------------------------------------------------
// The item's initial displacement (135) and velocity (136) onto its nodes.
void XICPNT(int IPNT);
void XICLIN(int ILIN);
void XICSUR(int ISUR);
void XICBOD(int IBOD);

// --- Initial conditions off the nodes --------------------------------------------------------------
// Node item ICODE (135 or 136) := NONE on every node of the item's mesh, its record deleted.
void DLICPT(int IPNT, int ICODE);
void DLICLN(int ILIN, int ICODE);
void DLICSR(int ISUR, int ICODE);
void DLICBD(int IBOD, int ICODE);
// The names the initial-condition command uses for the same.
void RNAPNT(int IPNT, int ICODE);
void RNALIN(int ILIN, int ICODE);
void RNASUR(int ISUR, int ICODE);
void RNABOD(int IBOD, int ICODE);

// --- Users of an initial-condition record --------------------------------------------------------
// Enters (IITEM, IKIND) into the users (item 114) of record IREC, made on
// first use; nothing for IREC NONE (the same as ICOREF).
void ICOSEQ(int IREC, int IITEM, int IKIND);

// --- Point masses --------------------------------------------------------------------------------
// The point's masses as the mass vector of each of its nodes (key 1); nothing
// when its mass flag is not 1.
void PMSNOD(int IPNT);
// The same, under the names of the MESH pass and of the point-mass commands.
void XMSPNT(int IPNT);
void XFRPMS(int IPNT);
// Point IPNT: mass flag 1 and the six masses RMASS (the same as PUTPMS).
void PPNTMS(int IPNT, std::span<const float> RMASS);

}  // namespace vantel
