#include "properties/mass_transfer_standins.h"

namespace vantel {

void XMSPNT(int /*IPNT*/) {}

}  // namespace vantel
