// The crack mesh generator's readers of the load chains of geometric records
// (points 120, lines 130, surfaces 140, bodies 150): the load store reads the
// first load head of a geometric item through them.
//
// They read the fields where the geometric records' setters (PPNTIP, SLINIP,
// PSURIL, PBODIL) put them, with the same item codes.
#pragma once

namespace vantel {

// --- Getting reference fields ------------------------------------------------------
// Body BODY: the codes of PBODIL (64 the load chain).
void LDGBOD(int BODY, int ITEM, int& VALUE);
// Line LINE: the codes of SLINIP (62 the load chain).
void LDGLIN(int LINE, int ITEM, int& VALUE);
// Point POINT: the codes of PPNTIP (60 and 61 the load chains).
void LDGPNT(int POINT, int ITEM, int& VALUE);
// Surface SURFACE: the codes of PSURIL (63 the load chain).
void LDGSUR(int SURFACE, int ITEM, int& VALUE);

}  // namespace vantel
