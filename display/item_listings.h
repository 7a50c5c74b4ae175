// Listings of model items on the screen: the tables that the information on a
// picked item prints, and the set of items whose names match a mask.
//
// Until the display subsystem prints, each listing records its call (one line
// a call: routine name and arguments).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// --- Finding items by name -----------------------------------------------------------
// ISET a new closed set of the named items of the NTYPES record types ITYPES
// whose names match the first LEN characters of MASK ("&" one character, "*"
// the rest of the name, which must reach the "*"); NFOUND the number found.
// Nodes and elements are members of auxiliary 1, the others of 0. Nothing
// found (or NTYPES below 1): ISET NONE, no set kept. One "&" and no "*"
// costs 36 look-ups; every other mask walks the names once.
void MSKSET(std::string_view MASK, int LEN, std::span<const int> ITYPES, int NTYPES, int& ISET, int& NFOUND);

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
