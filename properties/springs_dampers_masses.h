// Springs, dampers and mass elements: the discrete elements a user puts on
// points. A spring or damper joins two points (AXIAL) or ties one point to
// the ground (TO-GROUND); a mass element sits on one point (ONE-NODED) and may
// be eccentric. Each is a named record of type 210 whose word 2 holds the
// element type code: the kind's base (spring 0, damper 3, mass element 6)
// plus the connection (1 one point, 2 two points).
#pragma once

namespace vantel {

// --- Commands -------------------------------------------------------------------------------------
// DEFINE (MODE 1) or CHANGE (2) of springs (KIND 1), dampers (2) or mass
// elements (3).
void DEFSDM(int MODE, int KIND);
// DELETE SPRING (KIND 1), DAMPER (2) or MASS-ELEMENT (3).
void DLHSDM(int KIND);

// --- Records ---------------------------------------------------------------------------------------
// Rewrites element SDM with type code TYPE, points START and END (NONE for
// one point), material MAT and transformation TRN: the points' element
// references (item 134), the material's and the transformation's users move
// with the change. STATUS 0.
void CHASDM(int SDM, int TYPE, int START, int END, int MAT, int TRN, int& STATUS);
// Deletes element SDM: its material, transformation and property records are
// released, its points forget it, its name and record go. STATUS 0.
void DLMSDM(int SDM, int& STATUS);

}  // namespace vantel
