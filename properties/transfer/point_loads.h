// Point loads, prescribed motions, gravity and rigid-body loads onto the mesh,
// and the helpers the surface and line load transfers share with them.
//
// The geometry loads of a load case live in auxiliary 1; their copies on the
// mesh (the load-case loads of kind 1, the nodal loads of kind 2) live in the
// mesh selection (1, 0), the finite-element load store. Every routine is
// entered and left with auxiliary 1 current (LODTRN and FNDGLD work in the
// current directory) and ends at the first directory switch that fails.
//
// Load system codes (LODTRN, on each triple of values): 3 given in the system
// of transformation B (its rotation applied), -1 global values wanted in B's
// system (the rotation of B's inverse), 4 given in a local system at the
// load's position (coordinate system A and transformation B), any other code
// global (nothing done). Records on the mesh hold global values.
#pragma once

#include <span>

namespace vantel {

// --- The load case's loads on the mesh ---------------------------------------------------
// Deletes every load of load case LC from the mesh (its load-case, nodal and element loads).
void XFRDEL(int LC);
// Gravity LOAD of load case LC onto the mesh (the load-case load of key 1),
// turned into the global system; nothing while the model has no mesh selection.
void XFRGRV(int LOAD, int LC);
// Rigid-body acceleration (WHICH 1, key 2) or velocity (WHICH 2, key 3).
void XFRRIG(int LOAD, int LC, int WHICH);

// --- Item loads onto nodes ------------------------------------------------------------------
// Concentrated LOAD of item ITEM of record type KIND (120 to 150) onto its
// nodes (a point without a node of its own: the first node within the
// coordinate tolerance). One nodal-force record per node and transfer, or
// masses when the load is marked for conversion in LC: then MASSED becomes
// 1 and then the result of LODMAS for each node; else MASSED is unchanged.
void XFRCON(int ITEM, int KIND, int LOAD, int LC, int& MASSED);
// Prescribed displacement (MOTION 1) or acceleration (MOTION 3) LOAD onto the
// item's nodes whose boundary codes prescribe each non-zero degree of
// freedom; one record per node and load case, overwritten by a later one.
void XFRPRS(int ITEM, int KIND, int LOAD, int LC, int MOTION);

// --- Helpers --------------------------------------------------------------------------------
// Turns the N values V (N a multiple of 3) triple by triple by load system
// CODE with coordinate system A and transformation B; POS the position for code 4.
void LODTRN(int CODE, int A, int B, std::span<const float> POS, int N, std::span<float> V);
// LOAD = the first load-case load of load case LC with key KEY in the current
// directory; NONE when there is none or no such load case.
void FNDGLD(int& LOAD, int LC, int KEY);
// Adds the load values V on TARGET (a node when ISNODE is not 0, else a
// two-node beam element) as masses, divided by the gravity of load case GLC,
// when load and gravity are parallel. DESC: complex flag, element load type
// (1 line force, 2 concentrated beam force, 3 line moment), ..., word 7 the
// length type (NINT >= 7). ISCONC 1: a force at distance V(1) from the
// element's first node; 0: a nodal force, or an element trapezoid from V(1)
// after the first node to V(2) before the second with intensities V(3..5)
// and V(6..8). DONE 1 when masses were added. NVAL and NPOS are not used.
// Runs in the current directory (the mesh selection).
void LODMAS(int GLC, int TARGET, int NINT, std::span<const int> DESC, int NVAL, std::span<const float> V,
            int NPOS, int ISCONC, int ISNODE, int& DONE);

// --- The names the load transfer uses for the same routines ------------------------------
void XFRRGD(int LOAD, int LC, int KIND);
void LDCLRX(int LC);

}  // namespace vantel
