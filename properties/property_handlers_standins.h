// The handlers of PROPERTY whose dialogues are not built yet. Each has its
// final name and arguments and answers " COMMAND NOT YET IMPLEMENTED", which
// abandons the PROPERTY command without a journal line.
#pragma once

namespace vantel {

// --- Transformations -----------------------------------------------------------------------------
void PRPTRN(int& MODE);  // TRANSFORMATION

// --- Supports and couplings ---------------------------------------------------------------------
void PRPBND(int& MODE);  // BOUNDARY-CONDITION
void PRPDEP(int& MODE);  // LINEAR-DEPENDENCY

// --- Loads, masses and initial conditions ---------------------------------------------------------
void PRPLOD(int& MODE);            // LOAD
void PRPPMS(int& MODE);            // POINT-MASS
void PRPICO(int& MODE, int KIND);  // INITIAL-DISPLACEMENT (KIND 1) and INITIAL-VELOCITY (2)

// --- Beam and shell orientation ---------------------------------------------------------------------
void PRPLCB(int& MODE);  // LOCAL-COORDINATE-BEAM
void PRPECC(int& MODE);  // ECCENTRICITY-BEAM
void PRPHNG(int& MODE);  // HINGE
void PRPLCS(int& MODE);  // LOCAL-COORDINATE-SURFACE

}  // namespace vantel
