#include "properties/orientation_transfer_standins.h"

namespace vantel {

void XFRHNG(int /*ILIN*/) {}
void XFRLCS(int /*ISUR*/) {}
void XFRPMS(int /*IPNT*/) {}

}  // namespace vantel
