// The transfers of single geometry loads onto the nodes and elements of the
// mesh, called by the load transfer (properties/load_transfer.h), and the
// clearing of a load case's loads on the mesh.
//
// Stand-ins with final names and arguments: each does nothing (and reports no
// load converted into a mass) until the transfers onto the mesh are built.
// Arguments: the item and its record type, the geometry load, the load-case
// number; CONV is set to 1 when the load was converted into masses.
#pragma once

namespace vantel {

// --- Points, lines, surfaces and bodies ----------------------------------------------------
// Beam-concentrated, line (and line-moment) and part-line loads on a line.
void XLLCBM(int ILIN, int LOAD, int LC, int& CONV);
void XLLLEX(int ILIN, int LOAD, int LC, int& CONV);
void XLLPLN(int ILIN, int LOAD, int LC, int& CONV);

}  // namespace vantel
