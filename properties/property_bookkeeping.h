// Bookkeeping of property records: the deletion of records from an item's
// property chain, the release of one user's reference to a shared record
// (section, material, boundary condition, transformation, initial
// condition), the fixed fields of bodies and surfaces the element-type and
// plane-state settings use, the unit normal of two vectors, and the addition
// of a list of items to a set.
#pragma once

#include <span>

namespace vantel {

// --- Property chains ---------------------------------------------------------------------------
// ICODE -1 deletes every record of the chain from IHEAD and sets IHEAD to
// NONE; another code deletes the first record of that code and links the
// chain past it (IHEAD changes when it was the first). Nothing for NONE.
void DELGPR(int& IHEAD, int ICODE);
// The head of the property chain (item 137) of ITEM, a point, line, surface
// or body of record type ITYPE (120 to 150), and its rewrite; another ITYPE
// stops the run.
int property_chain(int ITEM, int ITYPE);
void set_property_chain(int ITEM, int ITYPE, int IHEAD);
// Makes a record of code ICODE (NEWGPR) at the head of ITEM's chain; IERR the
// database's status (a full model file: nothing made, the chain unchanged).
void add_property_record(int ITEM, int ITYPE, int ICODE, std::span<const float> RVALS, int NR,
                         std::span<const int> IVALS, int NI, int& IERR);

// --- References to property records -----------------------------------------------------------
// Takes item IITEM of record type IKIND out of the users (item 114) of IREF, a
// record of type ITYPE (30 section, 40 material, 50 boundary condition, 70
// transformation, 250 initial condition). An initial condition left without
// users leaves its transformation's users and is deleted (IREF NONE); records
// of the other types stay. Nothing for IREF NONE; another ITYPE stops the run
// naming "FREPRP".
void FREPRP(int& IREF, int ITYPE, int IITEM, int IKIND);

// --- Surfaces and bodies ----------------------------------------------------------------------
// Word 26 of surface ISUR becomes the plane state IVAL (0 plane strain, 1 plane
// stress); another value is an inconsistency: message -12 with "ISTRA" and the
// value, then the system-error stop naming "PSSSUR".
void PSSSUR(int ISUR, int IVAL);
// Words 2 and 3 of body IBOD; IVAL3 is its element type.
void GBODNS(int IBOD, int& IVAL2, int& IVAL3);

// --- Vectors and sets --------------------------------------------------------------------------
// N = unit(unit(A) x unit(B)); IOK 1 when |unit(A) x unit(B)| >= TOL, else 0
// with N the cross product of the unit vectors unnormalised. A or B of zero
// length: IOK 0, N untouched.
void UNTCRS(std::span<const float> A, std::span<const float> B, float TOL, std::span<float> N, int& IOK);
// Adds ITEMS(1..N) as members (ITYPE, auxiliary 0, ISEL) of set ISET.
void SETADD(int ISET, int ITYPE, int ISEL, std::span<const int> ITEMS, int N);

}  // namespace vantel
