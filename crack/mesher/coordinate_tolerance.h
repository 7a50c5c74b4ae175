// The crack mesh generator's reader of the model's coordinate tolerance.
//
// The coordinate tolerance is the distance below which two points count as
// one: the node search tree files nodes in cells of that size and the
// point-in-polygon test takes its ray length and tolerances from it.
#pragma once

namespace vantel {

// The model's coordinate tolerance (the real setting 201).
float GCOTOL();

}  // namespace vantel
