// The pressure side of a surface that bounds a meshed body: on the surface's
// mesh chain, the record that stands for the body's mesh gets a side list,
// every solid element of the body with a face on the surface and a face code
// (bit k set for face k + 1) telling which face, so that a pressure on the
// surface reaches those faces.
#pragma once

namespace vantel {

// --- Side list -------------------------------------------------------------------------------
// Builds the side list of body-mesh record MCREC (owner kind 150, count below
// 1) on the mesh chain of surface SURF; any other record is left alone. A
// failing database call leaves MCREC as it was.
void SURBSD(int SURF, int MCREC);

// --- Face codes of a mesh-chain record (item 7) -----------------------------------------------
// VALUE the virtual integer array of face codes of MCREC; NONE for MCREC NONE.
void GMCRI7(int MCREC, int& VALUE);
// Stores VALUE as that array; nothing for MCREC NONE.
void MCRPI7(int MCREC, int VALUE);

}  // namespace vantel
