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
// Concentrated load onto the item's nodes.
void XFRCON(int ITEM, int ITYPE, int LOAD, int LC, int& CONV);
// Normal, component and hydro pressure on a surface.
void XFRNPR(int ISUR, int LOAD, int LC);
void XFRCPR(int ISUR, int LOAD, int LC);
void XFRHPR(int ISUR, int LOAD, int LC);
// The pressure of kind KIND (1 normal, 2 component, 3 hydro) onto the shell
// elements or the solid faces of a surface.
void XSLPRS(int ISUR, int LOAD, int LC, int KIND);
// Temperature on a body, surface, line.
void XFRTMB(int IBOD, int LOAD, int LC);
void XFRTMS(int ISUR, int LOAD, int LC);
void XFRTML(int ILIN, int LOAD, int LC);
// Prescribed displacement (KIND 1) or acceleration (KIND 3).
void XFRPRS(int ITEM, int ITYPE, int LOAD, int LC, int KIND);
// Beam-concentrated, line (and line-moment) and part-line loads on a line.
void XLLCBM(int ILIN, int LOAD, int LC, int& CONV);
void XLLLEX(int ILIN, int LOAD, int LC, int& CONV);
void XLLPLN(int ILIN, int LOAD, int LC, int& CONV);

// --- Load-case loads --------------------------------------------------------------------------
// Gravity; rigid-body acceleration (KIND 1) or velocity (KIND 2).
void XFRGRV(int LOAD, int LC);
void XFRRGD(int LOAD, int LC, int KIND);

// --- Clearing ---------------------------------------------------------------------------------
// Deletes the load-case, node and element loads of load case LC from the mesh.
void LDCLRX(int LC);

}  // namespace vantel
