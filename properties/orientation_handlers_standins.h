// The PROPERTY handlers for transformations, point masses and beam and
// shell orientation.
// Stand-ins with final names and arguments: each answers
// " COMMAND NOT YET IMPLEMENTED", which abandons the PROPERTY command without
// a journal line, until its dialogue is built.
#pragma once

namespace vantel {

void PRPTRN(int& MODE);  // TRANSFORMATION
void PRPPMS(int& MODE);  // POINT-MASS
void PRPLCB(int& MODE);  // LOCAL-COORDINATE-BEAM
void PRPECC(int& MODE);  // ECCENTRICITY-BEAM
void PRPHNG(int& MODE);  // HINGE
void PRPLCS(int& MODE);  // LOCAL-COORDINATE-SURFACE

}  // namespace vantel
