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

// --- Loads on the mesh --------------------------------------------------------------------
// "CONCENTRATED LOADS ON NODES" (the integer before ISET is not used).
void PIMCON(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IGNORE, int ISET);
// Prescribed displacements (IKIND 1) or accelerations (3) of nodes.
void PIMSPC(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IKIND, int ISET);
// "NORMAL PRESSURE LOADS ON MESH": the pressure at the nodes of each loaded side.
void PIMNPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// "COMPONENT PRESSURE LOADS ON MESH": the pressure vector at the nodes of each loaded side.
void PIMCPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// "TEMPERATURE LOADS ON MESH": constant, per node, or per node with a difference.
void PIMTMP(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// "TEMPERATURE LOADS ON NODES": the temperature of each node of the set
// taken from the solid elements around it, "#" where they differ.
void PIMTND(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IGNORE, int ISET);
// "HYDRO PRESSURE LOADS ON MESH": which sides carry hydro pressure, and on which side of the wall.
void PIMHPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// "LINE LOADS ON MESH" of the elements whose line loads the listing words of
// the display state ask for (IKIND 4: part-line distances on two-node beams).
void PIMLIN(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET, int IKIND);
// "CONCENTRATED LOADS ON BEAM" with their distance from the start node.
void PIMBCO(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// "INERTIA LOADS": the rigid-body acceleration (KIND 1) or velocity (2) of
// load case record ILCP (NONE every load case). ALLV 1, FILTER 0 and SE are
// kept for the caller's call; nothing else is built.
void PRILRI(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ALLV, int KIND, int FILTER, int ILCP,
            int SE);

// --- Node-load walker ------------------------------------------------------------------------
// The prescribed motions of sub-kind SUB (1 displacement, 3 acceleration) of
// NODE in load case number LC: with R 0 all of them summed (IDX their
// count), with R > 0 the first at index R or later (IDX its index). VAL
// the six real sums and, when CPLX is 1, the six imaginary sums. STATUS 0
// when a load was taken, -1 when none.
void NODPRM(int LC, int NODE, int R, int SUB, int& IDX, int& CPLX, std::span<float, 12> VAL, int& STATUS);

}  // namespace vantel
