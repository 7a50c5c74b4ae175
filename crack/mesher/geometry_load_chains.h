// The crack mesh generator's readers of one reference of a geometric item by
// item code, which the load store uses to find the head of the loads on a
// point, line, surface or body (the load-chain codes 60 to 64).
//
// Each forwards to the geometry kernel's getter of its record type and accepts
// that getter's codes.
#pragma once

namespace vantel {

// --- Getting references by item code -------------------------------------------------
// Body BODY: the codes of GBODIP (64 the load chain).
void LDGBOD(int BODY, int ITEM, int& VALUE);
// Line LINE: the codes of GIPLIN (62 the load chain).
void LDGLIN(int LINE, int ITEM, int& VALUE);
// Point POINT: the codes of GPNTIP (60 and 61 the load chains).
void LDGPNT(int POINT, int ITEM, int& VALUE);
// Surface SURFACE: the codes of GSURIP (63 the load chain).
void LDGSUR(int SURFACE, int ITEM, int& VALUE);

}  // namespace vantel
