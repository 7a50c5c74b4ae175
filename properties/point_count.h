// Counts of the geometric records that the properties and loads commands
// work on, as far as the model database needs them: the load store counts
// the points that loads of kinds 10 and 11 may sit on.
#pragma once

namespace vantel {

// --- Counts ---------------------------------------------------------------------------
// The number of point records (type 120) of the current database, in COUNT and as result.
int CNTPNT(int& COUNT);

}  // namespace vantel
