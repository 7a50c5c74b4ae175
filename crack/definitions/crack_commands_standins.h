// The crack and connector commands, as far as the main command loop
// dispatches to them before the crack subsystem is built.
//
// Each routine has its final name and arguments; until the subsystem exists
// it answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- Cracks ----------------------------------------------------------------
// CHANGE CRACK (MODE 0) and CREATE CRACK (MODE 1).
void COMCRC(int MODE);
// DELETE CRACK; ISTAT the status word shared with the superelement commands.
void DELCRA(int& ISTAT);

// --- Connectors ------------------------------------------------------------
// CREATE CONNECTOR.
void COMCNC();
// DELETE CONNECTOR.
void DLMGEO();

}  // namespace vantel
