// The two model references of the mesh generator and its three flags.
//
// The first reference is the head of the mesh generator's B-tree of record
// type 220, made when a new auxiliary is declared; the second is a record
// reference, NONE in a new model. The model open and close keep both in the
// model's program variables.
#pragma once

namespace vantel {

// --- References ---------------------------------------------------------------------
void set_mesh_references(int TREE, int RECORD);
void get_mesh_references(int& TREE, int& RECORD);

// --- Flags ----------------------------------------------------------------------------
void set_mesh_flags(int FLAG1, int FLAG2, int FLAG3);
void get_mesh_flags(int& FLAG1, int& FLAG2, int& FLAG3);

}  // namespace vantel
