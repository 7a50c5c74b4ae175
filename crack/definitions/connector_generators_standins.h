// The part of CREATE CONNECTOR not built yet: the axisymmetric model, whose
// command answers " COMMAND NOT YET IMPLEMENTED".
#pragma once

namespace vantel {

// --- Axisymmetric model ----------------------------------------------------------------------------
// CREATE CONNECTOR of the axisymmetric model.
void COMCAX();

}  // namespace vantel
