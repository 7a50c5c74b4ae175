// The geometry kernel's name look-up, as far as the command input and the
// program frame need it before the geometric records exist.
//
// FNDNAM will find a model item by its name in the model database's name
// index; until the geometric records are built it finds nothing, so every
// name reads as not defined.
#pragma once

#include <string_view>

namespace vantel {

// --- Names ------------------------------------------------------------------------
// The model item named by the first NCH characters of NAME: IP its record and
// ITYPE its record type; IP = NONE and ITYPE = -1 when the name is not defined.
void FNDNAM(std::string_view NAME, int NCH, int& IP, int& ITYPE);

}  // namespace vantel
