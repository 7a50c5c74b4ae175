#include "properties/load_transfer_standins.h"

namespace vantel {

void XLLLEX(int /*ILIN*/, int /*LOAD*/, int /*LC*/, int& CONV) { CONV = 0; }
void XLLCBM(int /*ILIN*/, int /*LOAD*/, int /*LC*/, int& CONV) { CONV = 0; }
void XLLPLN(int /*ILIN*/, int /*LOAD*/, int /*LC*/, int& CONV) { CONV = 0; }

}  // namespace vantel
