// The command RE-COMPUTE.
// Stand-ins with final names and arguments: each answers
// " COMMAND NOT YET IMPLEMENTED" and abandons the command until it is built.
#pragma once

namespace vantel {

// RE-COMPUTE.
void COMRCP();

}  // namespace vantel
