// Integer reference fields of the geometric records (points 120, lines 130,
// surfaces 140) as far as the model database needs them: the load store sets
// the load chains of points, lines and surfaces through these routines.
//
// The full layouts of the geometric records belong to the geometry kernel;
// until they are built, the fields these routines put sit in the first words
// of the record's data, one word each in the order of their item codes.
#pragma once

namespace vantel {

// --- Putting reference fields ------------------------------------------------------
// Line LINE: items 2, 3, 7, 8, 9, 10, 62 (the load chain), 100, 113, 114, 135, 136.
void SLINIP(int LINE, int ITEM, int VALUE);
// Surface SURFACE: items 3, 7, 8, 9, 10, 63 (the load chain), 100, 102, 113, 114, 135, 136, 137.
void PSURIL(int SURFACE, int ITEM, int VALUE);
// Point POINT: items 3, 5, 60 and 61 (the load chains), 100, 113, 114, 115, 134, 135, 136, 137.
void PPNTIP(int POINT, int ITEM, int VALUE);
// Any other code stops the run with "ILLEGAL VALUE OF LIP".

}  // namespace vantel
