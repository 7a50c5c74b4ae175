// Listings that PRINT and the information on a picked item call, as far as
// the subsystems that print them are not built yet.
//
// Each routine has its final name and arguments; until its table is built it
// answers " COMMAND NOT YET IMPLEMENTED" and returns, so the PRINT command
// goes on with its menu (or with the next listing of PRINT ALL).
// Arguments common to the load listings: ISCR (0 the print file, else the
// screen), NLPAGE the caller's lines a page, FORM and NDEC the real format,
// ILC a load case (record on geometry, number on the mesh; NONE all).
#pragma once

#include <string_view>

namespace vantel {

// --- Information on picked items ------------------------------------------------------
// The line table with the angle to the line listed before it.
void INFLIN(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ISET);
// The point table with the distance to the point listed before it.
void INFPNT(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ICSYS, int ISET);

// --- Springs, dampers and masses, and connectors ----------------------------------------
void PRISDM(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ISET);
void PRICON(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO);

// --- Load listings on the mesh --------------------------------------------------------------
void PIMCON(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IGNORE, int ISET);
void PIMSPC(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IKIND, int ISET);
void PIMNPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
void PIMCPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
void PIMTMP(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
void PIMTND(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int IGNORE, int ISET);
void PIMHPR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
void PIMLIN(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET, int IKIND);
void PIMBCO(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ILC, int ISET);
// Inertia loads: ALLV 1, KIND 1 acceleration or 2 velocity, FILTER 0, ILCP a
// load case record or NONE, SE not used while FILTER is 0.
void PRILRI(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ALLV, int KIND, int FILTER, int ILCP,
            int SE);

// --- Transformations, composites and sets (NONE: all) --------------------------------------
// IFORM 1 decoded, 2 undecoded.
void PRITRN(int IFORM, int ISCR, std::string_view FORM, int NDEC, float TOL, float ANGTOL, int TRANSF, int NAMES);
// ICOMP NONE lists every composite (and is NONE again on return).
void PRIGSW(int ISCR, std::string_view FORM, int NDEC, int& ICOMP);
void PRISET(int ISCR, int ISET, int ITABLE);

}  // namespace vantel
