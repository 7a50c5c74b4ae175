// Services of the meshing subsystem that the SET sub-commands on geometry and
// mesh call, as far as they exist before the re-mesh after a change of the
// divisions of lines is built.
//
// The re-mesh routines mesh nothing yet: each records its call (one line a
// call, e.g. "REMESH 1", "DMSSEL") so that the handlers' choice of road can
// be checked. MSHAFL and MSHMRK collect what they name. The whole-model and
// set meshers are in mesh/driver/mesh_command.h.
#pragma once

#include <string>
#include <vector>

namespace vantel {

// --- Re-mesh after a change of divisions ---------------------------------------------------
// Inserts (140, surface) into TREE (a memory B-tree of two key words and one
// data word) for every surface in the referrer sequence of ILIN; ISTAT the
// number of new entries. Nothing for ILIN NONE.
void MSHAFL(int ILIN, int TREE, int& ISTAT);
// Re-meshes the surfaces of TREE; IFLAG 1 when some changed line had nodes.
void REMESH(int TREE, int IFLAG);
// Adds the surfaces in the referrer sequence of line IREF to the set ISET.
void MSHMRK(int IREF, int ISET);
// Deletes every mesh of the current selection, kind by kind.
void DMSKND();
// Deletes the meshes of the items of ISET.
void DMSSEL(int ISET);

// --- Calls so far -----------------------------------------------------------------------------
const std::vector<std::string>& remesh_calls();
void reset_remesh_calls();

}  // namespace vantel
