// Services of the meshing subsystem that the SET sub-commands on geometry and
// mesh call, as far as they exist before that subsystem is built: the
// surface fields of SET MESH, and the re-mesh after a change of the
// divisions of lines.
//
// The re-mesh routines mesh nothing yet: each records its call (one line a
// call, e.g. "REMESH 1", "MSHSEL") so that the handlers' choice of road can
// be checked. MSHAFL and MSHMRK collect what they name.
#pragma once

#include <string>
#include <vector>

namespace vantel {

// --- Surface fields of SET MESH ---------------------------------------------------------------
// (The mesh method, PSURMM, is put with the surface record's other words:
// geometry/kernel/geometry_accessors.h.)
// The entry of boundary line ILIN in the per-edge array of ISUR (word 37; made
// with a 0 per boundary line when missing) becomes N, the number of elements
// in width for rectangular meshing. Nothing when ILIN is not a boundary line
// of ISUR or an array cannot be fixed or made.
void SURNPR(int ISUR, int ILIN, int N);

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
// Meshes the whole model.
void MSHALL();
// Deletes the meshes of the items of ISET.
void DMSSEL(int ISET);
// Meshes the lines and surfaces of ISET and deletes the set (ISET NONE).
void MSHSEL(int& ISET);

// --- Calls so far -----------------------------------------------------------------------------
const std::vector<std::string>& remesh_calls();
void reset_remesh_calls();

}  // namespace vantel
