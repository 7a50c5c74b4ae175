// The connector generators that CREATE CONNECTOR calls: the points, lines,
// surfaces and bodies of a 3D pin or box, and the end tubes of a part (their
// definition dialogue and their geometry in both models).
//
// A pin or box is a regular structure of T threads, Nk stations (angular
// positions 360 / T degrees apart) and 61 slots per thread and station;
// every item is recorded in the connector work grid at (thread, slot,
// station) and named from the part letter, its item letter and those three
// numbers (crack/definitions/connector_generation.h). An end tube uses the
// same grid indexed by face, radial position, station and item kind. Each
// generator takes over an existing item at the same place (a point near the
// position, a line between the same points, a surface on the same lines),
// always makes bodies anew, polls the interrupt check after each item and
// closes with the counts of what it made and took over (severity 0).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- 3D pin and box: points ------------------------------------------------------------------------
// The points of the central part from the five marked profile points K1..K5
// (connector coordinates in the half plane of angle 0), the cut choice (2
// CUT: no top point) and the system matrix: slots 1 to 7 of every thread at
// every station whose pitch position lies in 0 .. n (slots 1 and 2 only at
// the thread end).
void CG3PNT(std::span<const float> K1, std::span<const float> K2, std::span<const float> K3,
            std::span<const float> K4, std::span<const float> K5, int CUT, std::span<const float> MATRIX);
// The point of thread T, slot J, station M under NAME (NAMELEN characters; 0
// an automatic name); an existing point there is taken with FOUND 1.
void CG3PTG(int T, int J, int M, std::string& NAME, int LENGTH, int NAMELEN, int& POINT, int& FOUND,
            std::span<const float> K1, std::span<const float> K2, std::span<const float> K3,
            std::span<const float> K4, std::span<const float> K5, std::span<const float> MATRIX);

// --- 3D pin and box: lines ----------------------------------------------------------------------------
// The placed profile curves: the thread record's N curves scaled by SCALE,
// mapped by the thread-flank FRAME and the system MATRIX, one copy per
// thread of a pin (PART 1) and one more for a box (PART 2), copy after copy
// into PLACED. STATUS the first failed curve creation (the rest unchanged).
void CG3PRF(std::span<const int> CURVES, int N, int PART, std::span<const float> FRAME, float SCALE,
            std::span<const float> MATRIX, std::span<int> PLACED, int& STATUS);
// Every line of the part; PLACED (30) receives the placed profile curves.
void CG3LIN(std::span<const int> CURVES, int N, std::span<const int> KEYS, std::span<const float> FRAME,
            float SCALE, int PART, int CUT, std::span<const float> MATRIX, int CSYS, float RATIO,
            std::span<int> PLACED);

// --- 3D pin and box: surfaces -------------------------------------------------------------------------
// The surfaces of the central part, the thread start and the thread end.
// SHAPES: the radius-A cone and the radius-B cone. Their boundary points and
// lines go into PARTSET; the central flank surfaces found existing (the
// pin's, when the box is made) into CONTACTSET.
void CG3SU1(int CUT, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS);
void CG3SU2(int CUT, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS);
void CG3SU3(int CUT, std::span<const int> SHAPES, int PARTSET, int CONTACTSET, int CSYS);

// --- 3D pin and box: bodies ------------------------------------------------------------------------------
// The bodies of the central part (two per step), the thread start and the
// thread end (one per thread); faces and bodies go into PARTSET.
void CG3BO1(int CUT, int PARTSET, int CSYS);
void CG3BO2(int PARTSET, int CSYS);
void CG3BO3(int PARTSET, int CSYS);
// One body of KIND from the N surfaces of SURFACES (2 N entries for kind 3:
// the faces, then for each face the face before it on the same side of the
// body, or NONE), named NAME (NAMELEN 0: automatic), with coordinate system
// CSYS. RESULT 0 made, 10 refused (a NONE face, or the creation failed).
void CG3MKB(std::string& NAME, int LENGTH, int NAMELEN, std::span<const int> SURFACES, int N, int KIND, int& BODY,
            int& RESULT, int CSYS);

// --- Axisymmetric pin and box ------------------------------------------------------------------------
// The plane model of a part in the X-Y plane (X the radius, Y the axis), one
// thread of n whole turns, turn k at (1, slot, k) of the work grid (turn n + 1
// only its slots 1, 2 and 11). Each closes with its counts (severity 0).
// The points of slots 1 to 7 of every turn from the marked points S1..S4
// and TOP (no top point with CUT 2); IPART and NDIM are not used.
void CG2PNT(std::span<const float> S1, std::span<const float> S2, std::span<const float> TOP,
            std::span<const float> S3, std::span<const float> S4, int CUT, int IPART,
            std::span<const float> MATRIX, int NDIM);
// The side, radial, profile, split and top lines of every turn and the last
// radial line; PLACED (30) receives the placed profile curves.
void CG2LIN(std::span<const int> CURVES, int N, std::span<const int> KEYS, std::span<const float> FRAME,
            float SCALE, int IPART, int CUT, std::span<const float> MATRIX, int CSYS, std::span<int> PLACED,
            int NDIM);
// The root surface "G" (1, 40, k) and tooth surface "P" (1, 41, k) of every
// turn (a box's boundaries run the other way), with their points and lines,
// into PARTSET.
void CG2SUR(int N, int CUT, int PARTSET, int IPART, int NDIM);

// --- End tubes: definition ------------------------------------------------------------------------------
// The end tubes of pin or box IPCON (part code IPART, extension side IEXT)
// of the 3D model: the automatic tubes of the start extension and the end
// remainder, then user tubes until END.
void DF3TUB(int IPCON, int IPART, int IEXT, int ICSYS, std::span<int> AXIS, int UNUSED);
// The same for the axisymmetric model (NDIM 2).
void DF2TUB(int IPCON, int IPART, int IEXT, int ICSYS, int NDIM, std::span<int> AXIS, int UNUSED);
// RESULT for tube identity letter X (LENGTH characters) in model kind MODEL:
// 0 free, 1 reserved for the pin, 2 for the box, 3 for cracks, 4 used by a
// tube of the model.
void COIDCH(std::string_view X, int LENGTH, int MODEL, int& RESULT);
// The radial division where face 1 [R1I, R1O] of N1 elements meets face 2
// [R2I, R2O] of N2: interval counts M1, M2, radii and element counts of
// each. STATUS 0, 1 the faces do not overlap, 2 the counts cannot be matched.
void TUBJNT(float R1I, float R1O, int N1, float R2I, float R2O, int N2, int& M1, int& M2, std::span<float> RADII1,
            std::span<float> RADII2, std::span<int> COUNTS1, std::span<int> COUNTS2, int& STATUS);

// --- End tubes: geometry ---------------------------------------------------------------------------------
// The points of the tube loaded into the generation block (dimension NDIM).
void CTBPNT(std::span<const float> R1, std::span<const float> R2, float ZSTART, float ZEND, int M1, int M2,
            std::span<const float> MATRIX, int NDIM);
// The point of face IFACE, radial position J, station K.
void CTBPTG(int IFACE, int J, int K, std::string& NAME, int LENGTH, int& NAMELEN, int& POINT, int& FOUND,
            std::span<const float> R1, std::span<const float> R2, float ZSTART, float ZEND,
            std::span<const float> MATRIX, int NDIM);
// The lines and surface of that tube in the axisymmetric model.
void CT2LIN(int M1, int M2, std::span<const int> COUNTS1, std::span<const int> COUNTS2, int NCIRC, int NAXIAL);
void CT2SUR(int M1, int M2, int PARTSET, int NDIM);
// The lines, surfaces and bodies of that tube in the 3D model.
void CT3LIN(int M1, int M2, std::span<const int> COUNTS1, std::span<const int> COUNTS2, int NCIRC, int NAXIAL,
            std::span<const float> MATRIX, int CSYS);
void CT3SUR(int M1, int M2, int SHAPE1, int SHAPE2, int PARTSET, int CSYS);
void CT3BOD(int M1, int M2, int PARTSET, int CSYS);

}  // namespace vantel
