// The sub-commands of SET that change what the mesh generator reads besides
// the shape of the geometry: tolerances and projection shapes, element types
// and plane states, the divisions of lines, mesh corners, mesh parameters and
// options, and the sides of surfaces.
//
// Every handler is called by the SET command with the arguments below, reads
// its answers through menus, prompts, the name input and the selection input,
// runs the interrupt check after each read and returns at once on an
// interrupt, keeping what it stored before. Refused values are reported and
// asked again. Selections a handler makes are deleted before it returns.
#pragma once

namespace vantel {

// --- Tolerances and projection shapes ---------------------------------------------------------
// TOLERANCE: COORDINATES (setting 201, real program variable 1, the B-spline
// tolerances, the point keys and the node search tree), LOAD-DIFFERENCE (240),
// UNIT-VECTOR (202, in [0, 0.5)) and SNAP (248, not negative).
void COSTOL();
// The coordinate tolerance VALUE where SET TOLERANCE COORDINATES keeps it
// first: setting 201, the model file, the B-spline tolerances and the point
// keys. False when the model file does not take it (setting 201 holds it all
// the same).
bool take_coordinate_tolerance(float VALUE);
// The nodes filed again in the node search tree under the coordinate
// tolerance now set (nothing when there is no tree); false when the tree
// cannot be built and there are nodes to find in it. STATUS the status of the
// last selection call (0 when there is no tree).
bool refile_nodes(int& STATUS);
// PROJECTION: the projection shape (item 102) of selected surfaces, or NONE,
// kept in step with the shapes' referrer sequences.
void CSTPRJ();

// --- Element types and plane states -----------------------------------------------------------
// ELEMENT-TYPE of selected lines, surfaces or bodies; meshed items keep theirs.
void CSTETY();
// PLANE-STRAIN (ISTRN 1) and PLANE-STRESS (ISTRN 0) of membrane surfaces.
void CSTPLS(int ISTRN);

// --- Divisions of lines -----------------------------------------------------------------------
// ELEMENT-LENGTH-RATIO: equal lengths, an arithmetic sequence or given relative lengths.
void CSTELR();
// NUMBEROF-ELEMENTS, then the re-mesh of what depended on meshed lines.
void CSTNEL();
// MAX-ELEMENT-LENGTH: element counts from a largest length, then the re-mesh.
void CSTMEL();

// --- Mesh corners, parameters and options -----------------------------------------------------
// MESH-CORNER (ICORN 1) and NOT-MESH-CORNER (ICORN 0) of boundary points of surfaces.
void CSTMCR(int ICORN);
// MESH-PARAMETERS: settings 167, 236, 238, 166 and 247.
void CSTMPR();
// MESH: COORDINATE-SYSTEM, CORNER-TYPE, METHOD, EDGE and VERSION (setting 194).
void CSTMSH();

// --- Sides of surfaces ------------------------------------------------------------------------
// OUTSIDE (IOUT 1) and INSIDE (IOUT 0): the side indicator of selected surfaces
// from a direction.
void CSTOUT(int IOUT);

}  // namespace vantel
