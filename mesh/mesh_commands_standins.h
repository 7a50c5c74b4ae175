// The meshing commands, as far as the main command loop dispatches to them
// before the meshing subsystem is built.
//
// Each routine has its final name; until the subsystem exists it answers
// " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- DELETE ----------------------------------------------------------------
// DELETE GEOMETRY.
void DELGEO();

}  // namespace vantel
