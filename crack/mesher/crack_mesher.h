// The crack mesh generator: turns one uncracked superelement, a regular block
// of twenty-node bricks, into a cracked solid superelement.
//
// The driver decides and sequences only: it proves the block regular (or
// refuses it before anything is changed), fits the element counts of the
// crack description to the block and writes them back, indexes the nodes of
// the block and then calls the region steps in a fixed order. Its working
// values live for one call; the corner parameters of the crack lines and the
// box list are freed when the call ends.
#pragma once

namespace vantel {

// --- Crack mesh --------------------------------------------------------------------------------
// Meshes the crack of superelement SEL (crack description CRK) with the crack
// tolerance CRTOL. STATUS 0 on success, -1 when the block or the counts are
// refused (the message issued, nothing made), -2 when the mesh made has an
// element turned inside out (the message issued; the mesh and the materials
// its elements use stay), else the status of the step that failed.
void CRACKM(int SEL, int CRK, float CRTOL, int& STATUS);

}  // namespace vantel
