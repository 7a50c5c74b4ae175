// Joining bodies and merging surfaces: JOIN makes one body of two that touch
// along a common face, and the surface merge gives a surface the outline of
// its union with a neighbour across the boundary lines they share.
//
// Two bodies side by side (sharing side faces, or one's top or bottom being a
// side of the other) become one ordinary body (kind 1): its top and bottom
// absorb the other body's top and bottom, and its ring of sides is rebuilt
// from its own unshared sides followed by the other body's. Two bodies
// stacked on a face that is the top or bottom of each become one stacked
// body (kind 3) whose surface list holds a partner block behind its count.
// The body named second, the faces merged away and the lines that became
// interior are deleted, each with its message. Everything a join changes is
// worked out first: a join that cannot be completed is refused with both
// bodies as they were.
#pragma once

namespace vantel {

// --- The command ----------------------------------------------------------------------------------
// JOIN: pairs of bodies ("Join body", "Join with") until END or an interrupt.
void JOICOM();

// --- Joining two bodies -----------------------------------------------------------------------------
// Joins body IBOD2 into body IBOD1. A side join whose shared face is the
// first body's top or bottom exchanges the roles, and the two variables come
// back exchanged. ISTAT 0: joined, or refused with its message already
// issued; 1 no shared face; 2 several shared faces, not all of them sides of
// both; 3 a stacked body (kind 3) involved; 4 the bodies cannot be merged
// (no side of the first body at an edge of the stacked face, no top or
// bottom partner, an outline that cannot be merged, a side ring that does
// not close). Any other status is a database failure. Only status 0 after
// a completed join changes anything.
void JOIBOD(int& IBOD1, int& IBOD2, int& ISTAT);

// --- Merging two surfaces ---------------------------------------------------------------------------
// Merges surface ISUR2 into ISUR1 across their shared boundary lines: ISUR1
// gets the outline of the union, walked once around, with the mesh-corner
// flags of the two junction vertices merged; ISUR2 is not changed. IPLINS
// the new pointer array (type 230) of the shared lines in ISUR1's order,
// ended by NONE, for the caller to delete. ISTAT 0; -1 no shared line and -2
// no sound outline (every line of ISUR1 shared, the shared lines not one
// unbroken run in both surfaces, or the pieces not closing into one outline),
// both with IPLINS NONE and nothing changed; another status a database
// failure (IPLINS NONE, nothing changed).
void JOISUR(int ISUR1, int ISUR2, int& IPLINS, int& ISTAT);

}  // namespace vantel
