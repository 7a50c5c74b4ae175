// The region steps of the crack mesh generator that are not built yet.
//
// Stand-ins with their final names and arguments: each answers " COMMAND NOT
// YET IMPLEMENTED" and fails with STATUS -1, so that MESH CRACK stops there
// and marks nothing as meshed. The box list is the four virtual integer
// arrays BOXLIST (fixed in SLOTS) with its count NBOX; CSYS the twelve reals
// of the superelement's coordinate system.
#pragma once

#include <span>

namespace vantel {


// --- Patches round the crack front --------------------------------------------------------------------
// N columns, M stations (through-thickness) or rows (surface crack), K
// crack-tip elements round the front; S, W, F the tip size, transition size
// and side-node position; H the patch half-width (out); D the opening
// direction; PROP the propagation surface record; PTOL the point tolerance.
void PACOTT(int CRK, int N, int M, int K, std::span<const int> OPEN, std::span<const int> FRONT, int SIDEA1,
            int SIDEB1, int SIDEA2, int SIDEB2, int D, int SEL, float S, float W, float& H, float F,
            std::span<const float> CSYS, int PROP, float PTOL, int& STATUS);

// --- Boundary surfaces -------------------------------------------------------------
// The boundary surfaces of a through-thickness crack and of a surface crack.
void BNDTTC(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int NREFL, std::span<const float> FRACS,
            std::span<const int> HCOUNT, float H, int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL,
            std::span<const float> CSYS, int& STATUS);
void BNDSFC(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int NREFL, std::span<const float> FRACS, float H,
            int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL, std::span<const float> CSYS,
            int& STATUS);

}  // namespace vantel
