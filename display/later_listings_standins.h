// Listings that PRINT and the information on a picked item call, as far as
// the subsystems that print them are not built yet.
//
// Each routine has its final name and arguments; until its table is built it
// answers " COMMAND NOT YET IMPLEMENTED" and returns, so the PRINT command
// goes on with its menu (or with the next listing of PRINT ALL).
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

// --- Transformations, composites and sets (NONE: all) --------------------------------------
// IFORM 1 decoded, 2 undecoded.
void PRITRN(int IFORM, int ISCR, std::string_view FORM, int NDEC, float TOL, float ANGTOL, int TRANSF, int NAMES);
// ICOMP NONE lists every composite (and is NONE again on return).
void PRIGSW(int ISCR, std::string_view FORM, int NDEC, int& ICOMP);
void PRISET(int ISCR, int ISET, int ITABLE);

}  // namespace vantel
