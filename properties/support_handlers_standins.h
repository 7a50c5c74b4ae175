// The PROPERTY handlers for supports and couplings.
// Stand-ins with final names and arguments: each answers
// " COMMAND NOT YET IMPLEMENTED", which abandons the PROPERTY command without
// a journal line, until its dialogue is built.
#pragma once

namespace vantel {

void PRPBND(int& MODE);  // BOUNDARY-CONDITION
void PRPDEP(int& MODE);  // LINEAR-DEPENDENCY

}  // namespace vantel
