// The crack geometry of an axisymmetric connector model, as far as the crack
// command calls it before the axisymmetric connector generator is built.
#pragma once

#include <span>

namespace vantel {

// Cuts the crack along propagation line IPRLIN into the plane geometry of
// connector part ICON. Until it is built: " COMMAND NOT YET IMPLEMENTED" and
// ISTAT 1 (the crack command offers its menu again).
void AXCRGE(int ICON, int IPRLIN, std::span<const int> ISRF, int NTIP, float TIPSIZ, int NLAYER, float TRSIZE,
            int NOVER, int NUNDER, int ISUP, int IQUART, int IAX, int& ISTAT);

}  // namespace vantel
