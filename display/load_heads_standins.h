// The load walker of the model display that the load commands call before
// the load listings are built: complete as far as it goes (it only looks a
// head up), until its owner builds it with the walkers it belongs to.
#pragma once

namespace vantel {

// --- Load heads of items ---------------------------------------------------------------
// HEAD the load head of item IP of record type ITYPE (10 node, 20 element,
// 120 point, 130 line, 140 surface, 150 body) in load case number LC; NONE
// when the load case does not exist, IP is NONE or the item has no loads there.
void GITLOD(int LC, int ITYPE, int IP, int& HEAD);

}  // namespace vantel
