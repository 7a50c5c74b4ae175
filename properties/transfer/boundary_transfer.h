// Boundary conditions onto the nodes of the mesh.
//
// A boundary condition lives on a point, line, surface or body as a property
// record of type code 2 (coordinate system, transformation, -, six codes).
// The XBN family writes its six codes into the boundary record of every node
// of the item's mesh (key 1) and gives each node a transformation: the
// finite-element copy of the condition's transformation, or, for a condition
// in a cylindrical or spherical coordinate system, a node-local
// transformation of its own (numbered from 10000). Afterwards each member
// re-applies the conditions of the item's sub-items (body: surfaces;
// surface: lines; line: end points), so that the lowest-dimension item wins
// on a shared node. Codes 3 (dependent) and above 100 (super degrees of
// freedom of linear dependencies) are never replaced.
//
// Geometry transformations are copied into the finite-element model once:
// the transformation-copy tree (record type 220, kept as program variable
// 37) maps each to its copy. Every routine is entered and left with
// auxiliary 1 current, except BNDNOD, which works in selection 1; a failing
// database call ends the routine without a message.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace vantel {

// --- Nodes of an item ----------------------------------------------------------------------------
// The nodes of the mesh (key 1) of point, line, surface or body ITEM of record
// type TYPE (120, 130, 140, 150), in the order of its node array.
std::vector<int> item_mesh_nodes(int type, int item);

// --- Nodes -----------------------------------------------------------------------------------------
// Sets NODE's transformation (item 3, also NONE) and merges six CODES into its
// boundary record, made with six codes -1 when missing: of the first n
// positions (n the codes not -1, or 6 for a new record) every code but 3 and
// those above 100 takes the given one. Selection 1 current.
void BNDNOD(int NODE, int ITRN, std::span<const int> CODES);
// The six codes of a boundary record holding HELD once BNDNOD has merged
// CODES into it.
std::array<int, 6> merged_boundary_codes(std::span<const int> HELD, std::span<const int> CODES);

// --- Items -----------------------------------------------------------------------------------------
// The item's condition onto the nodes of its mesh, then its sub-items' own.
void XBNPNT(int IPNT);
void XBNLIN(int ILIN);
void XBNSUR(int ISUR);
void XBNBOD(int IBOD);

// --- Transformations ---------------------------------------------------------------------------
// IRES: the transformation NODE takes for a condition with transformation ITRN
// and coordinate system ICSYS (either NONE): the copy of ITRN without a
// coordinate system, else a new node-local transformation numbered above the
// last one and at least 10000 (NONE when it cannot be made).
void NODTRN(int NODE, int ITRN, int ICSYS, int& IRES);
// M (12 reals): the node-local transformation at position X of coordinate
// system ICSYS (kind 2 cylindrical, else spherical) followed by ITRN. With
// ICSYS NONE: ITRN's reals, or M unchanged when ITRN is NONE too. A position
// on the axis or at the origin of the system keeps the system's own axes.
void CSYTRN(std::span<const float> X, int ITRN, int ICSYS, std::span<float> M);
// ICOPY: the finite-element copy of geometry transformation ITRN (NONE for
// NONE), made at the first call (numbered the transformation count + 1, or
// the next number free) and found again through the copy tree.
void CPYPRP(int ITRN, int& ICOPY);
// The head of the transformation-copy tree; with ICREATE 1 made when the
// model has none. NONE when there is none (or it cannot be made).
int transformation_copy_tree(int ICREATE);

}  // namespace vantel
