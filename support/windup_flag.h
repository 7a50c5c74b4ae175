// The wind-up flag: guards the emergency save against running again while a
// save is under way.
//
// The flag is 0 while no emergency save runs. The program's emergency save
// reads it and sets it before it saves; finding it already set means a save
// under way has failed, and the run then stops instead of saving again. It is
// cleared first thing in every run.
#pragma once

namespace vantel {

// IFLAG receives the wind-up flag (0 or 1).
void GETWDF(int& IFLAG);
// Sets the flag to 1.
void SETWDF();
// Sets the flag to 0.
void CLRWDF();

}  // namespace vantel
