// Integer reference fields of the geometric records (points 120, lines 130,
// surfaces 140, bodies 150) as far as the model database needs them: the load
// store sets and reads the load chains of the geometric records through these routines.
//
// The full layouts of the geometric records belong to the geometry kernel;
// until they are built, the fields these routines put sit in the first words
// of the record's data, one word each in the order of their item codes.
#pragma once

#include <string_view>

namespace vantel {

// --- Where a field sits ----------------------------------------------------------------
// Word (from 0) of field ITEM in a record of TYPE (120, 130, 140 or 150); an item
// the record does not carry stops the run naming ROUTINE with "ILLEGAL VALUE OF LIP".
int geometry_field_word(int TYPE, int ITEM, std::string_view ROUTINE);

// --- Putting reference fields ------------------------------------------------------
// Line LINE: items 2, 3, 7, 8, 9, 10, 62 (the load chain), 100, 113, 114, 135, 136.
void SLINIP(int LINE, int ITEM, int VALUE);
// Surface SURFACE: items 3, 7, 8, 9, 10, 63 (the load chain), 100, 102, 113, 114, 135, 136, 137.
void PSURIL(int SURFACE, int ITEM, int VALUE);
// Point POINT: items 3, 5, 60 and 61 (the load chains), 100, 113, 114, 115, 134, 135, 136, 137.
void PPNTIP(int POINT, int ITEM, int VALUE);
// Any other code stops the run with "ILLEGAL VALUE OF LIP".

}  // namespace vantel
