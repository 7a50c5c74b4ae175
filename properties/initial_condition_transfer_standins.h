// The carrying of geometry items' initial conditions onto the nodes of their
// meshes, and their removal from those nodes, as the initial-condition
// command (properties/initial_conditions.h) calls them.
//
// Stand-ins with final names and arguments: each does nothing to the mesh
// until the transfers onto the mesh are built; they keep a list of the calls
// made, so that tests can see which road a caller took.
#pragma once

#include <string>
#include <vector>

namespace vantel {

// --- Onto the nodes ----------------------------------------------------------------------------
// The item's initial displacement and velocity (items 135 and 136) onto the nodes of its mesh.
void XICPNT(int IPNT);
void XICLIN(int ILIN);
void XICSUR(int ISUR);
void XICBOD(int IBOD);

// --- Off the nodes -----------------------------------------------------------------------------
// Node item ICODE := NONE on every node of the item's mesh, its record deleted.
void RNAPNT(int IPNT, int ICODE);
void RNALIN(int ILIN, int ICODE);
void RNASUR(int ISUR, int ICODE);
void RNABOD(int IBOD, int ICODE);

// --- For tests ---------------------------------------------------------------------------------
// One entry per call since the last clear: the routine's name, the item and
// the item code (0 for the XIC routines); the first 100000 calls are kept.
struct InitialConditionTransferCall {
    std::string routine;
    int item = 0;
    int code = 0;
    bool operator==(const InitialConditionTransferCall&) const = default;
};
std::vector<InitialConditionTransferCall>& initial_condition_transfer_calls();

}  // namespace vantel
