// The transfer of the geometry loads onto the mesh, as far as PRINT needs it
// before the loads subsystem is built.
//
// The routine has its final name and arguments; until the transfer is built
// it answers " COMMAND NOT YET IMPLEMENTED" and returns.
#pragma once

namespace vantel {

// --- Load transfer -----------------------------------------------------------------------
// Transfers the geometry loads of load case ILC (IALL not 0: of every load
// case) onto the nodes and elements of the mesh.
void XFRLOD(int ILC, int IALL);

}  // namespace vantel
