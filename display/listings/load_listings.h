// Load listings: the tables of PRINT LOAD, one per load kind, of the loads
// the user put on the geometry and of what the transfer made of them on the
// nodes and elements of the mesh.
//
// Every table follows one frame after INIPRI (display/listing_frame.h): a
// title block on the print file, a column heading block carrying the load
// case number (on the mesh also the superelement number) repeated on every
// page, a new page (or screen) before the first row group of each load
// case, and on the screen "CONTINUE or END" when a row group does not fit.
// A load case whose items carry none of the table's loads prints nothing,
// not even its headings; an empty table writes nothing to the print file
// and shows "... TABLE IS EMPTY" on the screen. END at a page break or an
// interrupt ends the table at once, the caller checks CMDABT.
//
// Common arguments, in this order: ISCR (0 the print file, else the screen),
// NLPAGE the caller's lines a page, FORM ("E") and NDEC the real format, ILC
// the load case (on geometry a load case record, on the mesh a load case
// number; NONE for every load case). The selection ISET is opened and
// closed by the table. On geometry, row groups come by load case, item kind
// (points, lines, surfaces, bodies), the set's order and the loads' order;
// on the mesh by member group (superelement), load case and the set's order,
// one row group a load, or the loads of a node or element summed when
// integer setting 171 (SET PRINT ACCUMULATION) is ON.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Loads on geometry -------------------------------------------------------------------
// "CONCENTRATED LOADS" on points, lines, surfaces and bodies (the integer
// before ISET is not used).
void PILCON(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IGNORE, int ISET);
// "NORMAL PRESSURE LOADS" on surfaces.
void PILNPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// "COMPONENT PRESSURE LOADS" on surfaces.
void PILCPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// "GRAVITY LOADS": the gravity of each load case, at most one line each.
void PILGRV(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC);
// The line loads of lines: IKIND 1 distributed, 2 concentrated on the line,
// 3 line moments, 4 part-line loads.
void PILLEX(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET, int IKIND);
// Prescribed displacements (IKIND 1) or accelerations (2) on points, lines,
// surfaces and bodies.
void PRISPC(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IKIND, int ISET);
// "TEMPERATURE LOAD" on lines, surfaces and bodies.
void PILTMP(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// "HYDRO PRESSURE LOADS" on surfaces.
void PILHPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// The coordinate-system and transformation columns of geometry load LOAD:
// both blanked, then filled with the names its coordinate reference gives.
void PILTRA(std::string& CSTEXT, std::string& TRTEXT, int LOAD);

}  // namespace vantel
