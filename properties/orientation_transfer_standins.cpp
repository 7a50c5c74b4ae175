#include "properties/orientation_transfer_standins.h"

namespace vantel {

void XFRPMS(int /*IPNT*/) {}

}  // namespace vantel
