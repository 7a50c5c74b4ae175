// DELETE CONNECTOR, as far as the main command loop dispatches to it before
// it is built.
//
// It has its final name and arguments; until it is built it answers
// " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- Connectors ------------------------------------------------------------
// DELETE CONNECTOR.
void DLMGEO();

}  // namespace vantel
