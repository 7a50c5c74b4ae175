// Body records (record type 150) as far as the model database needs them:
// the load store sets a body's load chain through PBODIL.
//
// The body record's full layout belongs to the geometry layer; until it is
// built, the integer reference fields that PBODIL puts sit in the first words
// of the record's data, one word each in the order of their item codes.
#pragma once

namespace vantel {

// --- Body fields ------------------------------------------------------------------
// Puts integer reference field ITEM (3, 7, 64 the load chain, 100, 113, 135,
// 136, 137) of body BODY in the current database; another code stops the run
// with "ILLEGAL VALUE OF LIP".
void PBODIL(int BODY, int ITEM, int VALUE);

}  // namespace vantel
