// The mesh division of a line as the crack and connector generators and the
// SET sub-commands store it: the number of elements, and with it the
// distribution of their lengths (kind, factor and array of relative lengths).
#pragma once

namespace vantel {

// --- Divisions of lines -------------------------------------------------------------------------
// The number of elements of line ILIN (word 16) becomes N; with IALL not 0 its
// distribution kind (word 32) KIND, its factor (word 34) FACTOR and its array
// of relative lengths (word 33) LENGTHS as well.
void PLINMP(int ILIN, int N, int KIND, float FACTOR, int LENGTHS, int IALL);

}  // namespace vantel
