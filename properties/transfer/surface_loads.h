// Surface pressures and temperatures onto the mesh.
//
// A pressure on a surface reaches the shell elements of the surface's own
// mesh, or the faces of the solid elements of a body that lie on the surface
// (the side list of the body's record on the surface's mesh chain). Every
// transfer adds one element record (key 1) per element: the values per face
// node (normal: one, component: X, Y, Z), or one hydro value, for the real
// and, for a complex load, the imaginary pass, with the face code (shells 2 +
// side word x side indicator; solids 100000 face 1 ... 1 face 6).
//
// A temperature keeps one record (key 5) per element and load case: one
// value (uniform) or one per element node, for one or two temperatures; a
// new value that differs from the one there by more than 0.1 is reported and
// wins. The neighbouring-element form sets the entries of the item's nodes
// in per-node records of every element at those nodes that belongs to the item.
//
// Every routine is entered and left with auxiliary 1 current.
#pragma once

#include <vector>

namespace vantel {

// --- Pressures ----------------------------------------------------------------------------------
// Normal, component and hydro pressure LOAD of surface SURF in load case LC.
void XFRNPR(int SURF, int LOAD, int LC);
void XFRCPR(int SURF, int LOAD, int LC);
void XFRHPR(int SURF, int LOAD, int LC);
// The pressure of KIND (1 normal, 2 component, 3 hydro) onto the element faces of SURF's mesh.
void XSLPRS(int SURF, int LOAD, int LC, int KIND);

// LOCAL = the element-local nodes of the face of a solid element of TYPE
// whose face bits are BITS (one face), in order round the face; false for a
// type that takes no pressure on a face.
bool solid_face_nodes(int type, int bits, std::vector<int>& local);

// --- Temperatures --------------------------------------------------------------------------------
// Temperature LOAD of a body, surface or line onto the elements of its mesh.
void XFRTMB(int BODY, int LOAD, int LC);
void XFRTMS(int SURF, int LOAD, int LC);
void XFRTML(int LINE, int LOAD, int LC);
// Temperature LOAD onto element ELEM; SIDE 1 keeps two temperatures in
// order, 0 swaps them.
void XTMELM(int ELEM, int LOAD, int LC, int SIDE);
// The neighbouring-element form of LOAD at NODE of item ITEM of record type
// IKIND; SEL the mesh selection (1).
void XTMNOD(int IKIND, int ITEM, int SEL, int NODE, int LOAD, int LC);

}  // namespace vantel
