// Body meshing: a body (record type 150) meshed with solid elements between
// its bottom (surface 2) and its top (surface 1). The body's surfaces are
// meshed first where they have no mesh; the solid topology object is the
// bottom face's object extruded through the element layers, its boundary
// node table filled from the meshes of the bottom, the top, the side edges
// and the side surfaces, so that the body's mesh conforms with its
// neighbours; the inner nodes are placed by the mesh equations and produced
// with the elements.
//
// Solid numbering: the node above bottom face node b in (half) layer r has
// the solid number b + r x nb, nb the bottom face's node count; quadratic
// grids count half layers.
//
// Inconsistent topology stops the run naming the routine; database failures
// are returned.
#pragma once

#include <span>

#include "mesh/bodies/body_checks.h"

namespace vantel {

// --- The mesher -------------------------------------------------------------------------------------
// Meshes body IBOD into selection ISEL and reports "Mesh on <name>" with
// " created", " exist", " failed" or (eight blanks first) " has no element
// type". STATUS 0 also when the body was only reported; 1 for an element type
// outside the solid table; -1 for a bottom meshed as one triangular box under
// a type other than 30 and 32; else the first failing status.
void MSHBOD(int IBOD, int ISEL, int& STATUS);
// Fills the boundary nodes of the solid topology object ISOLID of body IBOD
// (N surfaces SURFACES, kind KIND) for LAYERS element layers of topology
// element type ITOPO, with its minimum element length and centre. IEXPND
// the expanded bottom face whose box array the solid took (type 4), for the
// caller to delete after the solid; NONE when there is none.
void CBNBOD(int IBOD, int ISOLID, int KIND, std::span<const int> SURFACES, int N, int LAYERS, int ITOPO,
            const BodyTables& TABLES, int ISEL, int& IEXPND, int& STATUS);
// The solid topology object of bottom face IFACE through LAYERS layers:
// ISOLID, its node count NNODES and element count NELEM.
void NBDTPO(int IFACE, int LAYERS, int ITOPO, int& ISOLID, int& NNODES, int& NELEM, int& STATUS);
// The body's boundary condition onto its nodes, then its material onto its elements.
void XFRBOD(int IBOD);

// --- Faces and sides ----------------------------------------------------------------------------------
// Copies the nodes of side surface ISIDE (position IPOS of the N surfaces
// SURFACES) over bottom line ILINE (entry IENTRY of the bottom list) into the
// open solid ISOLID, at their solid numbers; NB the bottom face's node count.
// The side of a stacked body (KIND 3) goes on on the side surface above it.
void CNCSID(int IBOD, int ISOLID, std::span<const int> SURFACES, int KIND, int ITOPO, int ISIDE, int ILINE,
            int IENTRY, int NB, int IPOS, int N, int LAYERS, int ISEL, int& STATUS);
// IANSW 1 when block K of the side-line table may serve as the side edge from
// bottom corner IPNT (top list ITOPL).
void CHKSST(int IPNT, int ITOPL, const BodyTables& TABLES, int K, int& IANSW);

}  // namespace vantel
