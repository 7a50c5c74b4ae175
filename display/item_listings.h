// The set of the model items whose names match a mask, which the information
// on a picked item lists.
#pragma once

#include <span>
#include <string_view>

namespace vantel {

// --- Finding items by name -----------------------------------------------------------
// ISET a new closed set of the named items of the NTYPES record types ITYPES
// whose names match the first LEN characters of MASK ("&" one character, "*"
// the rest of the name, which must reach the "*"); NFOUND the number found.
// Nodes and elements are members of auxiliary 1, the others of 0. Nothing
// found (or NTYPES below 1): ISET NONE, no set kept. One "&" and no "*"
// costs 36 look-ups; every other mask walks the names once.
void MSKSET(std::string_view MASK, int LEN, std::span<const int> ITYPES, int NTYPES, int& ISET, int& NFOUND);

}  // namespace vantel
