// Stand-ins for the drivers not built yet: each accepts every call, answers
// nothing (so the kernel reads success and device kind 0) and draws nothing.
#include "graphics/drivers/drivers.h"

namespace vantel {

void DRVH04(int&) {}
void DRVCMF(int&) {}
void DRVH09(int&) {}
void DRVNEU(int&) {}
void DRVH18(int&) {}
void DRVH80(int&) {}
void DRVH83(int&) {}
void DRVCGM(int&) {}
void DRVWPR(int&) {}
void DRVWSC(int&) {}

}  // namespace vantel
