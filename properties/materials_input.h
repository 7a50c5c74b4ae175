// PROPERTY MATERIAL: the dialogues that define numbered, optionally named
// materials of every kind and change the values of a stored one.
//
// A material is a record of the model database (modeldb/materials.h): its
// number, its type, which fixes the meaning of its reals, and the reals. The
// kinds asked here are isotropic elastic, elasto-plastic with a curve of up to
// 29 stress-strain points, anisotropic membranes, layered shells (a chain of
// layer materials through item 116) and solids, springs, dampers, masses and
// contact; heat conduction, electromagnetic and acoustic materials are only
// reached by changing a stored one. A change also refreshes the material's
// copy in the finite-element model (properties/material_copies.h).
#pragma once

#include <string_view>

namespace vantel {

// --- Material types -------------------------------------------------------------------------
// The description of material type TYPE (1 to 35), as messages show it; blank
// for a type outside that range.
std::string_view material_type_text(int TYPE);

// --- Usable values ----------------------------------------------------------------------------
// Why VALUE cannot stand as value K (from 1) of an isotropic elastic material
// (type 1): a message line for a Young's modulus of 0 or less, a Poisson's
// ratio outside (-1, 0.5) or a negative density, ending in a colon that the
// value follows; empty when an analysis can use it.
std::string_view isotropic_value_refusal(int K, float VALUE);

// --- Kind dialogues ---------------------------------------------------------------------------
// Springs (KIND 1), dampers (2) and masses (3): MODE 1 asks the values and
// creates material NUMBER (MATERIAL out); MODE 2 changes MATERIAL.
void PRMSPR(int MODE, int& MATERIAL, int NUMBER, int KIND);

}  // namespace vantel
