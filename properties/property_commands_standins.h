// The properties and loads commands, as far as the main command loop
// dispatches to them before the properties subsystem is built.
//
// Each routine has its final name and arguments; until the subsystem exists
// it answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- DELETE ----------------------------------------------------------------
// DELETE SHAPE.
void DLHSHP();
// DELETE TRANSFORMATION.
void DLHTRN();
// DELETE PROPERTY.
void DLHPRP();

}  // namespace vantel
