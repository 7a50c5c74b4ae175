// The crack mesh generator's reader of the model's coordinate tolerance.
//
// The coordinate tolerance is the distance below which two points count as
// one: the node search tree files nodes in cells of that size and the
// point-in-polygon test takes its ray length and tolerances from it.
#pragma once

#include <span>

namespace vantel {

// The model's coordinate tolerance (the real setting 201).
float GCOTOL();

// The placement of superelement ISUP in the global system (twelve reals: the
// rotation by columns, then the origin). Every superelement lies in the
// global system, so it is the identity; ISUP is not looked at and ISTAT is
// left as it is.
void CPYT12(int ISUP, std::span<float> SYSTEM, int& ISTAT);

}  // namespace vantel
