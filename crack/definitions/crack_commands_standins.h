// The connector commands, as far as the main command loop dispatches to them
// before the connector generator is built.
//
// Each routine has its final name and arguments; until the generator exists
// it answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- Connectors ------------------------------------------------------------
// CREATE CONNECTOR.
void COMCNC();
// DELETE CONNECTOR.
void DLMGEO();

}  // namespace vantel
