// The meshing commands, as far as the main command loop dispatches to them
// before the meshing subsystem is built.
//
// Each routine has its final name; until the subsystem exists it answers
// " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- CHECK -----------------------------------------------------------------
// CHECK MESH-TOPOLOGY.
void CHKTOP();
// CHECK ELEMENT-SHAPE.
void CHKESH();
// CHECK NON-REGULAR-NODES.
void CHKNRN();
// CHECK CLUSTERED-POINTS.
void CHKCPT();
// CHECK CLUSTERED-NODES.
void CHKCND();

// --- DELETE ----------------------------------------------------------------
// DELETE GEOMETRY.
void DELGEO();

}  // namespace vantel
