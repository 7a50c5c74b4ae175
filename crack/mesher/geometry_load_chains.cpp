/*
 * Passes each call unchanged to the geometry kernel's getter for that record type; no item code is
 * checked or translated here.
 */
#include "crack/mesher/geometry_load_chains.h"

#include "geometry/kernel/geometry_records.h"

namespace vantel {

void LDGBOD(int BODY, int ITEM, int& VALUE) { GBODIP(BODY, ITEM, VALUE); }

void LDGLIN(int LINE, int ITEM, int& VALUE) { GIPLIN(LINE, ITEM, VALUE); }

void LDGPNT(int POINT, int ITEM, int& VALUE) { GPNTIP(POINT, ITEM, VALUE); }

void LDGSUR(int SURFACE, int ITEM, int& VALUE) { GSURIP(SURFACE, ITEM, VALUE); }

}  // namespace vantel
