// The coordinate-system question of the properties that may be given in a
// coordinate system of their own (supports, loads, hinges, the coordinate
// system of layered shells): GLOBAL, a named coordinate system with an
// optional transformation in it, or a transformation in global coordinates.
// Both references name transformation records (type 70); NONE stands for the
// global system and for no transformation.
#pragma once

namespace vantel {

// --- Coordinate-system question ---------------------------------------------------------
// Menu -422: GLOBAL (the default) and END give ICSYS and ITRN NONE;
// LOCAL-COORDINATE-SYSTEM asks the system's name (END there steps the input
// back and asks the menu again), then a transformation in it or UNTRANSFORMED;
// TRANSFORMED asks a transformation in global coordinates (ICSYS NONE). ITRN
// is NONE unless a transformation was named. The caller runs CMDABT after it.
void ASKCSY(int& ICSYS, int& ITRN);
// The hinge variant: menu -426, which adds LOCAL-BEAM-COORDINATE-SYSTEM
// (both references NONE and LOCBM 1); LOCBM is 0 for every other answer.
void ASKHCS(int& ICSYS, int& ITRN, int& LOCBM);

}  // namespace vantel
