// Re-meshing after a change of the element counts of lines (MESH ADJUST,
// SET NUMBEROF-ELEMENTS, SET MAX-ELEMENT-LENGTH).
//
// The caller fills an adjustment tree (a memory B-tree with the key words
// kind and item, one data word, unique keys) with the surfaces next to the
// changed lines (MSHAFL) and hands it to REMESH. REMESH takes the surfaces
// out one by one, deletes their meshes and raises element counts on their
// boundaries until the mesh-topology check passes (ADJSUR); a line whose
// count it raised brings the other surfaces on it into the tree. When asked,
// it then deletes what depends on the adjusted lines and meshes it again.
// While it runs the messages of severity 0 to 2 are silenced; when the
// meshing left items unmeshed it says so once afterwards.
//
// The mesh deletions it uses (of a set, of the whole model) are in
// mesh/commands/delete_mesh.h.
#pragma once

namespace vantel {

// --- Re-meshing ------------------------------------------------------------------------------------
// Checks and adjusts the surfaces of TREE and deletes their meshes; with
// IFLAG not 0 re-meshes what depends on the adjusted lines (the whole model
// when the last selection was ALL-LINES-INCLUDED or ALL-SURFACES-INCLUDED).
void REMESH(int TREE, int IFLAG);
// Raises element counts on the boundary of surface ISUR, 2 at a time on the
// first line of its side with the fewest elements, until its mesh-topology
// check passes, the error is one more elements cannot cure, or as many
// passes as the surface had boundary elements (at least 10) were made.
// ICOUNT the number of lines newly entered in TREE (key 130, line); ISTAT
// the status of the last check (0 the surface can be meshed).
void ADJSUR(int ISUR, int TREE, int& ICOUNT, int& ISTAT);

// --- Filling the tree and the re-mesh set -----------------------------------------------------------
// Inserts (140, surface) into TREE for every surface in the referrer
// sequence of ILIN; ISTAT the number of new entries. Nothing for ILIN NONE.
void MSHAFL(int ILIN, int TREE, int& ISTAT);
// Adds the referrers of line IREF of the kinds point, line, surface, body
// and spring/damper (auxiliary 0) and node and element (auxiliary 1) to
// ISET. Nothing for IREF NONE.
void MSHMRK(int IREF, int ISET);

}  // namespace vantel
