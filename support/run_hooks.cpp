/*
 * Ends a run by exception and supplies small helpers for integer cells.
 */
#include "support/run_hooks.h"

#include "support/run_stop.h"

namespace vantel {

void EXIRUN(int ISTAT) { throw RunStop{ISTAT}; }

void CHKHOK() {}

void ICOPY(int I, int& J) { J = I; }

int IUNDEF() { return kUndefinedInteger; }

}  // namespace vantel
