// The surface meshing driver: one call meshes one surface from end to end.
// The element type chooses the element family (topology element type,
// element group, triangle twin, one or two node rows); then come the boundary
// list, the topology object, the boundary nodes (which mesh the boundary
// lines), the interior positions, the nodes and elements, and the
// bookkeeping on the surface: its node-pointer record, its mesh-chain record
// and one on each boundary line, the owners of the new nodes and elements,
// and the transfer of the surface's supports and properties.
//
// Mode 1 (MESH) reads the element type from the surface, makes elements and
// ends with the report line "Mesh on <name>" and " created", " exist",
// " failed" or " has no element type". Mode 0 (the body mesher) makes only
// the nodes and the topology object with the given element type.
//
// Nodes and elements are made with the mesh selection current; auxiliary 1
// is current again afterwards.
#pragma once

namespace vantel {

// --- One surface ----------------------------------------------------------------------------------
// Meshes surface ISUR in MODE for selection KEY (ITYPE the element type in
// mode 0; IFLAG not read). STATUS 0 (also for a surface only reported), 1 an
// element type that is no surface type, -1 no topology in mode 1 (or type 57
// asked for triangles), -5 no topology in mode 0, -19 boundary lines that do
// not suit the element type, else a database status.
void ELMSUR(int ISUR, int MODE, int& ITYPE, int& IFLAG, int KEY, int& STATUS);
// The mesh method (surface word 17): 1 normal, 3001 alternative, 3 rotation surface.
void GSURMM(int ISUR, int& METHOD);
// The supports, thickness, material, composite layers and local system of
// ISUR onto its new mesh.
void XFRSUR(int ISUR);

// --- The element-type table ---------------------------------------------------------------------------
// Topology element type, element group and triangle twin (0 none) of surface
// element type ITYPE; false for a type that is no surface type.
bool surface_element_type(int ITYPE, int& ITOPO, int& IGROUP, int& ITWIN);

}  // namespace vantel
