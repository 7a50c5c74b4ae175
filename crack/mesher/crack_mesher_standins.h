// The crack mesh generator, as far as MESH CRACK calls it before it is built.
//
// Stand-in with its final name and arguments: it answers " COMMAND NOT YET
// IMPLEMENTED" and fails, so that MESH CRACK marks nothing as meshed.
#pragma once

namespace vantel {

// --- Crack mesh ------------------------------------------------------------------------------------
// Meshes the crack of superelement ISUP (crack record IREC) into its
// selection with the point tolerance TOL; STATUS 0 on success.
void CRACKM(int ISUP, int IREC, float TOL, int& STATUS);

}  // namespace vantel
