// The connector generators that CREATE CONNECTOR calls, as far as it calls
// them before they are built: the end tubes and the axisymmetric model.
//
// Each has its final name and arguments. Until it is built a generator makes
// nothing and COMCAX answers " COMMAND NOT YET IMPLEMENTED".
#pragma once

#include <span>

namespace vantel {

// --- End tubes ---------------------------------------------------------------------------------
// The end tubes of pin or box IPCON (part code IPART, extension side IEXT).
void DF3TUB(int IPCON, int IPART, int IEXT, int ICSYS, std::span<int> AXIS, int UNUSED);
// The points of the tube loaded into the generation block (dimension NDIM).
void CTBPNT(std::span<const float> R1, std::span<const float> R2, float ZSTART, float ZEND, int M1, int M2,
            std::span<const float> MATRIX, int NDIM);
// The lines, surfaces and bodies of that tube in the 3D model.
void CT3LIN(int M1, int M2, std::span<const int> COUNTS1, std::span<const int> COUNTS2, int NCIRC, int NAXIAL,
            std::span<const float> MATRIX, int CSYS);
void CT3SUR(int M1, int M2, int SHAPE1, int SHAPE2, int PARTSET, int CSYS);
void CT3BOD(int M1, int M2, int PARTSET, int CSYS);

// --- Axisymmetric model ----------------------------------------------------------------------------
// CREATE CONNECTOR of the axisymmetric model.
void COMCAX();

}  // namespace vantel
