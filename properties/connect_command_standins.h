// The command CONNECT.
// Stand-ins with final names and arguments: each answers
// " COMMAND NOT YET IMPLEMENTED" and abandons the command until it is built.
#pragma once

namespace vantel {

// CONNECT.
void CONNECT();

}  // namespace vantel
