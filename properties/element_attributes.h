// CHANGE ELEMENT-ATTRIBUTE: chosen finite elements get another thickness or
// material than their geometry item carries. The user selects geometry,
// cuts elements out of its mesh with a polygon seen along a line of sight,
// and sets the attribute on those elements only. The member list of a set,
// sorted by record type and item, serves COPY and EXTRUDE as well.
#pragma once

#include <span>

namespace vantel {

// --- The command --------------------------------------------------------------------------------
void CHELAT();

// --- Its steps ------------------------------------------------------------------------------------
// Reads the polygon into PTS (3 reals a point, at most MAXPTS points): the
// two points of the line of sight, then the increments from corner to
// corner. COUNT the points kept (0 on END or an interrupt); ANSWER 1 for END.
void ELMPLY(std::span<float> PTS, int MAXPTS, int& COUNT, int& ANSWER, int& STATUS);
// RESULT a new set of the elements of ISEL whose nodes all lie inside the
// polygon, or NONE; STATUS 0, 10 when they are of more than one element type.
void ELMINP(int ISEL, std::span<const float> PTS, int COUNT, int& RESULT, int& STATUS);
// The thickness or material dialogue on the elements of IELSET; ANSWER -1
// when the user chose END.
void ELMATR(int IELSET, int& ANSWER, int& STATUS);

// --- Member lists ---------------------------------------------------------------------------------
// LIST a new in-memory tree of the members of closed set ISET, keyed by
// (record type, item), unique; the types in the order 170, 150, 140, 130,
// 120, 160, 70, 20. The caller frees it (BTMFRE).
void SETLST(int& LIST, int ISET);

}  // namespace vantel
