// The program's device table: the display devices and the hardcopy devices
// that a user can choose by name, with the default of each list.
//
// The lists keep their order for the whole run; only the defaults change.
// Names are given blank-padded to the caller's element length.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Device lists -----------------------------------------------------------------
// KEYWORD "DISPLAY-LIST" / "HARDCOPY-LIST": N = up to NMAX names and numbers of
// the list, IDEF the position of the default (1 when it is not among them, -1
// when NMAX is smaller than the list). "DISPLAY-DEFAULT" / "HARDCOPY-DEFAULT":
// NUMBERS[0] (0 or below: the current default) becomes the default; NAMES[0]
// its name and IDEF 0, or "UNKNOWN" and IDEF -2 when it is not in the list.
// Any other keyword: IDEF -99.
void DEVLST(std::string_view KEYWORD, std::span<std::string> NAMES, std::span<int> NUMBERS,
            int NMAX, int& N, int& IDEF);

// --- Start state --------------------------------------------------------------------
// The defaults back to the first entry of each list (for test scenarios).
void reset_device_table();

}  // namespace vantel
