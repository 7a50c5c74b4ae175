// Line loads onto the mesh: a line force or line moment of a line reaches the
// elements with an edge on the line, beams meshed on the line, the shell,
// membrane or layered elements of a surface it bounds, or the solids of a
// body.
//
// The element kind of the load chooses the line's mesh chain; each element
// of the chain is matched with two consecutive nodes of the line through the
// edge table of its type. Every element but a two-node beam gets one record
// (key 2) of the values at its edge nodes; a two-node beam (type 15) gets the
// beam form (key 4): the distances a and b of the loaded segment from its
// ends and the values at the segment's start and end, one record per
// segment, an expression's break points cutting the element. Entered and
// left with auxiliary 1 current.
#pragma once

namespace vantel {

// Line load LOAD (stored code 10 or 16) of line LINE in load case LC. MASSED
// becomes 1 when a conversion into masses is due, then the result of LODMAS.
void XLLLEX(int LINE, int LOAD, int LC, int& MASSED);
// Fills the empty mesh chain CHAIN of LINE owned by a surface with the
// elements of the surface's own chain that hold two or more of the line's
// nodes; any other chain is left as it is.
void LINELM(int LINE, int CHAIN);

}  // namespace vantel
