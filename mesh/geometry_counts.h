// The mesh generator's counts of the geometric records of the current
// database: the meshing driver sizes its progress display with them, and the
// load store uses them to choose the shorter list when it looks for the head
// of a load on a line, a surface or a body.
#pragma once

namespace vantel {

// --- Counts ---------------------------------------------------------------------------
// The number of body records (type 150), in COUNT and as result.
int ANTBOD(int& COUNT);
// The number of line records (type 130).
void ANTLIN(int& COUNT);
// The number of surface records (type 140).
void ANTSUR(int& COUNT);
// The number of spring/damper/mass records (type 210).
void ANTSDM(int& COUNT);

}  // namespace vantel
