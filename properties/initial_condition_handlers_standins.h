// The PROPERTY handler for initial conditions.
// Stand-ins with final names and arguments: each answers
// " COMMAND NOT YET IMPLEMENTED", which abandons the PROPERTY command without
// a journal line, until its dialogue is built.
#pragma once

namespace vantel {

void PRPICO(int& MODE, int KIND);  // INITIAL-DISPLACEMENT (KIND 1) and INITIAL-VELOCITY (2)

}  // namespace vantel
