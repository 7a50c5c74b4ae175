// CHECK and its first sub-command MESH-TOPOLOGY: before meshing, whether the
// chosen surfaces and bodies can take a mapped mesh and how many nodes and
// elements they would get.
//
// The check builds, for each surface, the boundary list and topology object
// that meshing would build, and for each body the body test and its solid
// topology object, reports the counts and throws everything it built away:
// the model is the same afterwards (the surfaces keep no list and no object).
// The re-meshing of changed element counts uses the surface check to find
// out whether raising counts has cured a surface.
#pragma once

namespace vantel {

// --- Commands ---------------------------------------------------------------------------------
// CHECK MESH-TOPOLOGY.
void CHKTOP();

// --- Checks of one item ---------------------------------------------------------------------------
// Checks surface ISUR: IALONE 1 on its own (its element type from the
// record), 0 as a face of a body (element type ITYPE). IKEEP 1 hands the
// topology object built back in IOBJ (else it is deleted and IOBJ is NONE).
// ISTAT 0 fine (also for a surface only reported: meshed, without or with
// an unknown element type), -1 a triangle template under a type that cannot
// take one, 1 a topology error (IERR its code), else a database status.
// NNODES and NELEM the counts a mesh would have.
void CHMSUR(int ISUR, int IALONE, int IKEEP, int ITYPE, int& IOBJ, int& ISTAT, int& IERR, int& NNODES, int& NELEM);
// Checks body IBOD for the mesh of KEY: the body test, its faces and its
// solid counts. ISTAT not 0 when it cannot be meshed.
void CHKBMS(int IBOD, int KEY, int& ISTAT);

}  // namespace vantel
