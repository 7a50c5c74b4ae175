// The load store of the model database: loads grouped by load case, hung on
// load heads that chain to their targets (nodes, elements, geometry).
//
// Only the two routines that the deletion of a node or an element needs are
// here so far; the load store adds the rest of its routines to this header.
#pragma once

namespace vantel {

// --- Walking and deleting loads -------------------------------------------------------
// The first load data record of load head HEAD, NONE if none.
void GIPLDF(int HEAD, int& RECORD);
// Deletes one load data record and whatever becomes empty by it (its head,
// the head's index tree, the load case), writing a target's new first head back.
void DELLOD(int RECORD);

}  // namespace vantel
