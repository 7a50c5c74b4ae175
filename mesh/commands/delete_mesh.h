// DELETE MESH: the whole mesh of the model (ALL) or the mesh of chosen
// geometry (PART) taken away, with what hangs on the removed nodes and
// elements: their loads, their membership of named sets, the node pointers
// and mesh-chain records kept on the geometry, the surfaces' boundary lists
// and topology objects, and the nodes and elements of the display set.
//
// The per-item helpers are also used by the re-meshing of changed element
// counts. Every routine is entered and left with auxiliary 1 current.
#pragma once

namespace vantel {

// --- The command ---------------------------------------------------------------------------
// DELETE MESH: menu -604 (ALL, PART, END).
void DELMSH();

// --- Meshes of a set and of the whole model -----------------------------------------------------
// The meshes of the items of the expanded set ISET: its elements (with their
// loads and the records their node positions refer to), its nodes that no
// element outside uses, and the mesh bookkeeping of its geometry; named sets
// are left alone. A failing database call ends it.
void DMSSEL(int ISET);
// Every mesh of the model: the named sets lose their nodes and elements, the
// geometry its mesh bookkeeping, the crack its mesh references (it can be
// meshed again), the mesh selection is made again empty and the
// transformation-copy tree emptied with it.
void DMSKND();

// --- Named sets -------------------------------------------------------------------------------
// Every named set of the model loses the members of set REMOVED (nodes and
// elements about to be deleted, which no set may keep).
void remove_from_named_sets(int REMOVED);

// --- Loads of one node or element -------------------------------------------------------------
// Deletes every load under every load head of element IEL (selection 1
// current). ISTAT -1 for a NONE element (nothing deleted), else 0.
void DLELOD(int IEL, int& ISTAT);
// The same for node INOD: the heads of its chains 52 and then 53.
void DLNLOD(int INOD, int& ISTAT);

// --- Mesh bookkeeping of one geometry item ------------------------------------------------------
// Body IBOD: its node-pointer entry of the mesh and every mesh-chain record.
void DMSBOD(int IBOD);
// Line ILIN: the same.
void DMSLIN(int ILIN);
// Point IPNT: its node pointer of the mesh, unless one of its nodes is still
// used by an element.
void DMSPNT(int IPNT);
// Spring/damper/mass ISDM: its node-pointer entry and mesh-chain records of the mesh.
void DMSSDM(int ISDM);

// --- Display ----------------------------------------------------------------------------------------
// With a picture on the screen, the display set loses every node and element.
void RMSDSP();

}  // namespace vantel
