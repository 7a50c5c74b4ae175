// Services of the crack definitions that the SET sub-commands on geometry and
// mesh call, as far as they exist before that subsystem is built: the mesh
// division of a line.
#pragma once

namespace vantel {

// --- Divisions of lines -------------------------------------------------------------------------
// The number of elements of line ILIN (word 16) becomes N; with IALL 1 its
// distribution kind (word 32) KIND, its factor (word 34) FACTOR and its array
// of relative lengths (word 33) LENGTHS as well.
void PLINMP(int ILIN, int N, int KIND, float FACTOR, int LENGTHS, int IALL);

}  // namespace vantel
