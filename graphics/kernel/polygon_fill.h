// Internal to the graphics kernel: how a polygon's interior reaches the device.
//
// POLCOR decides per polygon whether the device fills it (the outline goes
// between a begin-fill and an end-fill order) or the kernel does: hatch lines
// as moves and draws, patterns as rows of pixel cells or pixel spans. The
// kernel fills in window coordinates (software-fill mode 1) or in the plane
// of a 3-D polygon (mode 2), so that a hatch in a tilted face tilts with it.
// Hatch and pattern definitions are sent to each device once before their
// first use there. Failures go through the error routine; after one the fill
// stops and what was already sent stays.
#pragma once

#include <span>

namespace vantel {

// --- Polygon output --------------------------------------------------------------------------
// The polygon routine behind POLY (routine 134, Z unused) and POLY3 (132).
void POLCOR(int ROUTINE, std::span<const float> X, std::span<const float> Y, std::span<const float> Z, int N,
            int CODE);
// Sends the hatch (KIND 1) or pattern (KIND 2) definition of the kernel's
// style STYLE (3 to 10) to the current device and marks it sent there.
void FILDEF(int KIND, int STYLE);

// --- Fills by the kernel (vertices in user coordinates; the arrays are worked in) --------------
// Hatch and pattern fill of the polygon of N vertices in the current style;
// THREE_D for a polygon of POLY3 (its own plane in mode 2).
void HATPOL(std::span<float> X, std::span<float> Y, std::span<float> Z, int N, bool THREE_D);
void PATPOL(std::span<float> X, std::span<float> Y, std::span<float> Z, int N, bool THREE_D);
// Scan conversion, KIND 1 hatch lines, 2 pattern rows, of the polygon in scan
// coordinates (hatches: window or plane coordinates, patterns: device pixels);
// THREE_D as for HATPOL.
void SCANPL(int KIND, std::span<float> X, std::span<float> Y, std::span<float> Z, int N, bool THREE_D);
// The plane frame of the polygon (kept for the fill); KIND 1 also builds the
// pattern plane matrix from device pixels to the plane (to user coordinates
// for a 2-D polygon). 0 done, 1 the polygon is degenerate, 2 the pixel space
// cannot be inverted (reported).
int POLPLN(int KIND, bool THREE_D, std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
           int N);
// FRAME := the frame whose third axis is the normal (NX, NY, NZ): p * FRAME
// gives the in-plane coordinates and the height above the plane. False after
// reporting a normal too short to use.
bool NRMFRM(float NX, float NY, float NZ, std::span<float, 16> FRAME);
// M := the map from window coordinates to the current device's pixels.
void PATSPC(std::span<float, 16> M);
// Paints the pattern over pixels X1..X2 of pixel row Y; Z1 and Z2 the depth
// at the span's ends (used in the polygon's plane).
void PATSPN(float X1, float Y, float X2, float Z1, float Z2);

}  // namespace vantel
