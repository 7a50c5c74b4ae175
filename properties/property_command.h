// The PROPERTY command: the door to every property and load of the model.
//
// COMPRP asks for the kind of property in menu -301 (or, after CHANGE and for
// CHANGE PROPERTY, in menu -302), hands the dialogue of that kind to its
// handler with the level it was chosen at (1 define, 2 change), journals each
// finished sub-command and asks again until END at the level the command
// started from. The handlers store thicknesses and beam coordinates in the
// geometry records, sections, materials and transformations as numbered
// records the items refer to, and the rest as property records in the items'
// property chains.
#pragma once

namespace vantel {

// --- The command -------------------------------------------------------------------------------
// PROPERTY (MODE 1) and CHANGE PROPERTY (MODE 2).
void COMPRP(int MODE);

// --- Handlers built so far -------------------------------------------------------------------------
// THICKNESS: a constant or varying shell thickness on selected surfaces.
void PRPTHK(int& MODE);
// MATERIAL: defines (MODE 1) or changes (MODE 2) numbered, optionally named materials.
void PRPMAT(int& MODE);

}  // namespace vantel
