// Boundary conditions: PROPERTY BOUNDARY-CONDITION, and the item operations
// that put a condition on a point, line, surface or body and spread it down
// to the sub-items (a body to its surfaces, a surface to its boundary lines,
// a line to its points), which DELETE PROPERTY and COPY use as well.
//
// On geometry a condition is a property record of type code 2 at the head of
// the item's property chain, with 9 integers: the named coordinate system,
// the transformation (both transformation records, or NONE), NONE, and the
// codes of TX, TY, TZ, RX, RY, RZ: 0 free, 1 fixed, 2 prescribed (the load
// decides displacement or acceleration), 4 supernode. While the record refers
// to the coordinate system and the transformation, the item is among their
// users (referrer sequences), so that neither is changed or deleted under
// it. Every item that is meshed passes its condition to its nodes at once;
// nodes selected directly receive the codes themselves.
//
// A point that is an independent point of a two-point dependency accepts
// only SUPERNODE in all six degrees of freedom; a point with any other
// linear dependency accepts none ("ILLEGAL BOUNDARY CONDITION FOR" the
// point, "DUE TO LINEAR DEPENDENCY"): it keeps its old condition, and the
// line, surface or body it was reached through still takes the new one.
#pragma once

#include <span>

namespace vantel {

// --- The command ---------------------------------------------------------------------------
// BOUNDARY-CONDITION handler of PROPERTY and CHANGE PROPERTY (both run the
// same dialogue): selections of nodes, points, lines, surfaces and bodies,
// each followed by the six conditions (each default the answer before) and
// the coordinate system, until END.
void PRPBND(int& MODE);

// --- Items ---------------------------------------------------------------------------------------
// Put the condition of the six CODES in coordinate system ICSYS and
// transformation ITRN on the item (of record type ITYPE) and its sub-items,
// and transfer it to their meshes. Entered and left with auxiliary 1 current.
void BNDPNT(int IPNT, int ITYPE, std::span<const int> CODES, int ICSYS, int ITRN);
void BNDLIN(int ILIN, int ITYPE, std::span<const int> CODES, int ICSYS, int ITRN);
void BNDSUR(int ISUR, int ITYPE, std::span<const int> CODES, int ICSYS, int ITRN);
void BNDBOD(int IBOD, int ITYPE, std::span<const int> CODES, int ICSYS, int ITRN);
// Merges the CODES into node NODE's boundary record in selection 1, with the
// copy of ICSYS as its coordinate system when ITRN is NONE, else none.
void BNDNDS(int NODE, int ITYPE, std::span<const int> CODES, int ICSYS, int ITRN);

// --- The condition record --------------------------------------------------------------------
// Replaces the condition record of ITEM (record type ITYPE, 120 to 150) by
// one of CODES, ICSYS and ITRN, moving the item from the users of the old
// references to those of the new; nothing spreads and nothing is transferred.
// IERR the database's status when the record could not be made (the item is
// then left without a condition).
void replace_boundary_record(int ITEM, int ITYPE, std::span<const int> CODES, int ICSYS, int ITRN, int& IERR);
// The coordinate system and transformation of ITEM's condition record; false
// (both NONE) when it has none.
bool boundary_references(int ITEM, int ITYPE, int& ICSYS, int& ITRN);

}  // namespace vantel
