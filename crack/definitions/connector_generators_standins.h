// The connector generators that CREATE CONNECTOR calls, as far as it calls
// them before they are built: the 3D points, lines, surfaces and bodies of a
// pin or box, the end tubes, and the axisymmetric model.
//
// Each has its final name and arguments. Until it is built a generator makes
// nothing (CG3LIN gives no placed profile curves: all NONE) and COMCAX
// answers " COMMAND NOT YET IMPLEMENTED".
#pragma once

#include <span>

namespace vantel {

// --- 3D pin and box ------------------------------------------------------------------------------
// The points of the central part from the five marked profile points K1..K5
// (connector coordinates), the cut choice and the system matrix.
void CG3PNT(std::span<const float> K1, std::span<const float> K2, std::span<const float> K3,
            std::span<const float> K4, std::span<const float> K5, int CUT, std::span<const float> MATRIX);
// Every line of the part; PLACED (30) receives the placed profile curves.
void CG3LIN(std::span<const int> CURVES, int N, std::span<const int> KEYS, std::span<const float> FRAME,
            float SCALE, int PART, int CUT, std::span<const float> MATRIX, int CSYS, float RATIO,
            std::span<int> PLACED);
// The surfaces of the central part, the thread start and the thread end.
void CG3SU1(int CUT, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS);
void CG3SU2(int CUT, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS);
void CG3SU3(int CUT, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS);
// The bodies of the central part, the thread start and the thread end.
void CG3BO1(int CUT, int PARTSET, int CSYS);
void CG3BO2(int PARTSET, int CSYS);
void CG3BO3(int PARTSET, int CSYS);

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
