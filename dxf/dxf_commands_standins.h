// The DXF import command, as far as the main command loop dispatches to it
// before the DXF import is built.
//
// Until the importer exists READ answers " COMMAND NOT YET IMPLEMENTED" and
// abandons the command.
#pragma once

namespace vantel {

// --- Commands --------------------------------------------------------------
// READ.
void COMREA();

}  // namespace vantel
