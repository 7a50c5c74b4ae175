// The plot file's prefix and name (SET PLOT FILE), and the release of an open
// hardcopy device when the plot settings change.
//
// PLOT keeps its plot file open from one plot to the next (integer setting
// 164 is 1 while it is open); a change of the file's name or of the hardcopy
// device releases that device and closes the file, so that the next PLOT
// opens the file now named.
#pragma once

namespace vantel {

// --- Plot file ---------------------------------------------------------------------
// Reads the plot-file prefix and name (40 characters each; defaults text
// settings 32 and 33; a longer answer gives "TOO MANY CHARACTERS" and the
// field is read again). When either differs from the stored one (EQUTXT) both
// are stored and an open hardcopy device is released.
void CSTPLF();

// --- Hardcopy device ------------------------------------------------------------------
// Releases the open hardcopy device 100 x setting 168 + setting 111 in the
// picture module, closes its plot file (device setting 111, unit setting 168)
// and clears setting 164.
void release_hardcopy_device();

}  // namespace vantel
