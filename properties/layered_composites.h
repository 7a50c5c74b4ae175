// Layered composites of shell surfaces. DEFINE LAYERED (COMPOSITE is its old
// keyword) builds a named stack of plate and stiffener layers, each with its
// material, its thickness or beam section, its shear factor and its
// eccentricity; DELETE LAYERED removes one with its layers and their
// separations.
//
// The data are composite records (modeldb/composites.h) found in the
// composite tree by their two keys: the composite (kind 2) lists the numbers
// of its layers in the order they were defined; plates (3) and stiffeners (4)
// share one number range; a stiffener names its separation (5), the distance
// between stiffeners of an infinite plate. A layer's eccentricity is an
// eccentricity record of kind 4 (DX, DY, DZ); the offsets of a stack are
// counted downward from the first layer's mid-plane. The free numbers and the
// default material and section are kept for the whole run.
#pragma once

namespace vantel {

// --- The commands ---------------------------------------------------------------------------
// DEFINE LAYERED: MODE 2 runs the dialogue (the main loop's mode); MODE 1 does
// nothing; any other MODE ends the run with the system error.
void COMGSW(int MODE);
// DELETE LAYERED: one composite by name, with its layers and their
// separations; a composite that a surface holds is refused and the name asked again.
void DELGSW();

// --- Services -------------------------------------------------------------------------------
// MODE 0: deletes the plate or stiffener numbered KEY2 and a stiffener's
// separation. A layer that is not there ends the run with the system error; a
// missing separation is reported and passed over. Other modes do nothing.
void DLLGSW(int MODE, int KEY2);
// OUT = the eccentricity of the finite-element model SEL (selection type SEL)
// that copies the pre-processor's eccentricity ECC: the one of ECC's number
// when it is equal, else a new one of that number (an unequal one moved to
// the first free number above the count). OUT NONE when the model cannot be
// reached or the copy not made. Auxiliary 1 is current after.
void GSWECC(int ECC, int& OUT, int SEL);

// True when a plate or stiffener uses material (ITYPE 40) or section (ITYPE
// 30) IREF; a material or section so used must not be deleted.
bool used_by_composite_layer(int ITYPE, int IREF);
// Forgets the default material (ITYPE 40) or section (ITYPE 30) offered for
// the next layer when it is the one numbered NUMBER (before it is deleted).
void forget_composite_default(int ITYPE, int NUMBER);

// --- Start state ----------------------------------------------------------------------------
// The free layer, separation and composite numbers back to 1, no default material or section.
void reset_layered_composites();

}  // namespace vantel
