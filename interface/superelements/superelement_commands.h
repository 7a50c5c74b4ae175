// The superelement commands of the main command loop: CREATE SUPERELEMENT
// makes a new, empty superelement; CHANGE SUPERELEMENT moves basic elements
// that the user selects into a destination superelement
// (interface/superelements/superelement_move.h).
//
// A superelement is a selection of the model database addressed by its number
// with sub-index 0, with an actual-superelement record in the superelement
// tree. Which superelements exist is read from those records; the largest
// number a new one may take is integer setting 118.
#pragma once

namespace vantel {

// --- Commands --------------------------------------------------------------------------
// CREATE SUPERELEMENT (MODE 1) and CHANGE SUPERELEMENT (MODE 0). ISTAT the
// status of the last model-database call, 0 on success; a non-zero status
// ends the command. The pre-processor's model (auxiliary 1) is current after it.
void CHSUEL(int MODE, int& ISTAT);

}  // namespace vantel
