// DEFINE PARAMETER, which gives a real number a name that every real question
// then accepts in its place, and CHANGE NODE, which moves finite-element
// nodes one by one by their external numbers.
//
// A parameter is a record of type 180 (4 words: its name record, the integer
// 1, the value, a reference word NONE) that its name record points at.
// CHANGE NODE works in the finite-element model of selection 1; a node that
// was made on a line has that line's beam axes computed again.
#pragma once

namespace vantel {

// --- Commands -----------------------------------------------------------------------------
// DEFINE PARAMETER (MODE 1; any other mode stops the run naming "CMDPAR").
void CMDPAR(int MODE);
// CHANGE NODE. Ends with auxiliary 1 current and integer setting 151 at 2.
void CHANOD(int MODE);

// --- Parameter records ----------------------------------------------------------------------
// A parameter record for name record INAME with the integer IVAL and VALUE;
// ISTAT -12 (IPAR NONE) for a full model file, other failures stop the run
// naming "NEWPAR".
void NEWPAR(int INAME, int IVAL, float VALUE, int& IPAR, int& ISTAT);

}  // namespace vantel
