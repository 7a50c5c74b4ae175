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


// --- Boundary surfaces -------------------------------------------------------------
// The boundary surfaces of a through-thickness crack and of a surface crack.
void BNDTTC(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int NREFL, std::span<const float> FRACS,
            std::span<const int> HCOUNT, float H, int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL,
            std::span<const float> CSYS, int& STATUS);
void BNDSFC(int N2, int NCR, int NOVER, int NUNDER, int NTIP, int NREFL, std::span<const float> FRACS, float H,
            int SIDEA1, int SIDEB1, int SIDEA2, int SIDEB2, int OPEN1, int SEL, std::span<const float> CSYS,
            int& STATUS);

}  // namespace vantel
