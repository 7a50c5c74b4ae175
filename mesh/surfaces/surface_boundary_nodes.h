// Boundary nodes of a surface topology object: before the interior of a
// surface mesh is placed, its topology object must hold every boundary node
// (the node record at each boundary node number) and its mesh coordinates.
// CBNSUR meshes the surface's boundary lines (and collapsed corners) in
// boundary order, turns the nodes' positions into mesh coordinates and stores
// nodes and coordinates at the node numbers of the boundary list, with the
// quarter-point marks, the minimum element length and the boundary centre.
//
// Element groups (as the surface element types give them): 1 plane and 4
// two-layer interface elements make boundary records with free translations
// and no rotations (group 4 in two coincident node rows), 2 axisymmetric
// elements the same with the second translation suppressed, 3 shells none.
//
// Inconsistencies stop the run naming the routine; database failures return
// their status.
#pragma once

#include <span>

namespace vantel {

// --- A surface's boundary -----------------------------------------------------------------------
// Fills the boundary of topology object ITPO of surface ISUR from boundary
// list IHEAD for selection KEY: IRECT cleared when the interior must go to the
// mesh equations, ISTRT 1 when every boundary line is straight (or the shape
// is an interpolation shape), NCOORD the mesh coordinates a node. IGROUP the
// element group, IQUAD 1 for mid-side nodes. ISTAT -19 when the boundary
// lines do not suit the element type ("NODES ON BOUNDARY LINES DOES NOT
// MATCH").
void CBNSUR(int ISUR, int IHEAD, int ITPO, int& IRECT, int IROT, int KEY, int& ISTRT, int IGROUP, int& NCOORD,
            int IQUAD, int& ISTAT);
// The nodes of a collapsed corner at point IPNT: NEL + 1 (2 NEL + 1 with
// IQUAD) coincident nodes, made once per selection and found again later,
// into NODES and X, Y, Z from position 1. NCOUNT the nodes, NNEW those made
// (-1 when all existed).
void CRPMSH(int IPNT, int IBND, std::span<const int> CODES, int KEY, std::span<int> NODES, std::span<float> X,
            std::span<float> Y, std::span<float> Z, int NEL, int NROWS, int IQUAD, int& NCOUNT, int& NNEW, int& ISTAT);

// --- Storing the boundary into the object ------------------------------------------------------
// Opens ITPO and makes its node table and boundary coordinates (NCOORD a node).
void IPBTPO(int IHEAD, int ITPO, int NCOORD, int& ISTAT);
// Stores the N nodes (NROWS rows of NPER nodes each in the object) of side
// ITEM (record type ITYPE, 130 line or 120 point) with their mesh
// coordinates; IQUART 1 marks them as quarter-point nodes.
void PBSTPO(int ITEM, int ITYPE, int N, int IQUART, int NROWS, int NPER, std::span<const int> NODES,
            std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int& ISTAT);
// Stores the centre of the boundary and closes the object.
void EPBTPO(int IHEAD, int ITPO, int& ISTAT);

// --- Fields --------------------------------------------------------------------------------------
// Marks topology node K of the open object IBUF as a quarter-point node.
void PNQTPO(int IBUF, int K);
// Sets the node-count multiplier (the rows) of the open object IBUF.
void PMUTPO(int IBUF, int MULT);
// The origin of plain mesh coordinates.
void PCNMCS(std::span<const float> POINT);

}  // namespace vantel
