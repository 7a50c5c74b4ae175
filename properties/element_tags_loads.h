// Services of the superelement commands on the finite-element model: tags on
// the elements and nodes of a set, and the element loads and mesh references
// of elements that move from one superelement to another or are copied.
//
// A superelement is a selection of the model database, addressed by its
// number SEL with sub-index 0. Each routine makes the selection it works on
// current and the pre-processor's model (auxiliary 1) current again before it
// returns.
#pragma once

namespace vantel {

// --- Tags ----------------------------------------------------------------------------------
// With DOELEMS not 0: every element member of SET gets tag TAG = VALUE in its
// selection, and the actual superelement of each selection holding such
// members gets tag TAG = 2. With DONODES not 0: every node member gets tag
// TAG = VALUE. A selection that cannot be made current stops the run naming
// "TAGSET".
void TAGSET(int SET, int DONODES, int DOELEMS, int TAG, int VALUE);

// --- Element loads ---------------------------------------------------------------------
// Every element of superelement SEL carrying tag TAG (every element when ALL
// is not 0) loses its element loads and leaves the mesh of the geometry item
// that owns it. OUT 0; STATUS 0 or that of a failed switch of database.
void DLLSEL(int SEL, int TAG, int ALL, int& OUT, int& STATUS);
// NEWELEM of superelement TOSEL gets the owner words and the element loads of
// ELEM of superelement FROMSEL: each load, with its index, integers and reals
// whatever their counts, in the load case of the same number. OUT 0; STATUS 0
// or that of a failed switch or load creation, which ends the copy.
void CPLELM(int FROMSEL, int TOSEL, int ELEM, int NEWELEM, int& OUT, int& STATUS);

}  // namespace vantel
