// Listings of model items on the screen: the tables that the information on a
// picked item prints, and the set of items whose names match a mask.
//
// Until the display subsystem prints, each listing records its call (one line
// a call: routine name and arguments) and the mask search finds nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// --- Finding items by name -----------------------------------------------------------
// ISET a new set of the items of the NTYPES record types TYPES whose names
// match MASK (NCHAR characters; "*" and "&" mask characters); IFOUND 1 when at
// least one matched, else 0 (ISET NONE).
void MSKSET(std::string_view MASK, int NCHAR, std::span<const int> TYPES, int NTYPES, int& ISET,
            int& IFOUND);

// --- Listings ------------------------------------------------------------------------------
// Sets up a listing: IDEST 1 the screen, NLINES lines a page.
void INIPRI(int IDEST, int NLINES);
// Tables of the items of ISET with format letter FMT and WIDTH; IPART 1 the
// geometry part, 2 the property part.
void PRIBOD(int ISET, char FMT, int WIDTH, int IPART);
void PRILIN(int ISET, char FMT, int WIDTH, int IPART);
void PRISUR(int ISET, char FMT, int WIDTH, int IPART);
// Point coordinates in coordinate system ICSYS (integer setting 163).
void PRIPNT(int ISET, char FMT, int WIDTH, int ICSYS);
// Point masses.
void PRIPMS(int ISET, char FMT, int WIDTH);
// The second information tables of lines and points (points: distances in ICSYS).
void INFLIN(int ISET);
void INFPNT(int ISET, int ICSYS);

// --- Calls so far ------------------------------------------------------------------------
const std::vector<std::string>& listing_calls();
void reset_item_listings();

}  // namespace vantel
