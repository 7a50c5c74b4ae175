// The MESH command and the meshing driver.
//
// MESH reads, in a loop, a keyword of menu -214 (ALL, PART, CRACK, ADJUST,
// END) or the name of a line, surface, body, spring/damper or set, and meshes
// what was chosen: lines, then surfaces (a surface without element type that
// belongs to a body is meshed with its body), then bodies, then
// springs/dampers, each kind in record order. Every item mesher closes with
// its own "Mesh on <name> ..." line; the driver counts the failures. When the
// command ends normally the boundary-condition pass XBNALL puts the supports,
// initial conditions, linear dependencies and point masses of the geometry
// onto the nodes; an abandoned command skips it and says so.
//
// Every meshing run restarts the node-key generator (mesh/mesh_numbering.h).
// Nodes and elements go into selection 1, the mesh selection; geometry is
// read with auxiliary 1 current, which is current again when a routine ends.
#pragma once

#include <functional>

namespace vantel {

// --- Commands and meshing runs -------------------------------------------------------------------
// The MESH command.
void COMMSH();
// Meshes the whole model and runs XBNALL (unless abandoned).
void MSHALL();
// Meshes the lines and surfaces of ISET, deletes the set (ISET NONE) and runs
// XBNALL unless the command is being abandoned.
void MSHSEL(int& ISET);
// Runs BODY, a command that makes or remakes a mesh, so that a model file
// that fills part-way stops it: all BODY did is taken back (what it deleted
// too), the model as before it, one message says so and what to do, and a
// command file stops there (the run then ends with status 1). Inside another
// such run the stop goes on to that one. False when the full model file
// stopped BODY.
bool taken_back_when_full(const std::function<void()>& body);
// The number of items the last MSHALL or MSHSEL run could not mesh.
int meshing_failures();

// --- Driver services ------------------------------------------------------------------------------
// Draws the new mesh of item IREF (record type KIND) while SET GRAPHICS AUTOMATIC is on.
void SHWMSH(int KIND, int IREF);
// The boundary-condition pass: every node's codes reset, then bodies,
// surfaces, lines and points transfer their supports, initial conditions,
// dependencies and masses, so that the lowest-dimension item wins on a node.
void XBNALL();
// The per-edge value N of boundary line ILIN of surface ISUR (word 37; the
// array made with a 0 per boundary line when missing). Nothing when ILIN is
// not a boundary line of ISUR or an array cannot be fixed or made.
void SURNPR(int ISUR, int ILIN, int N);

}  // namespace vantel
