// The model status listing: the model and log file names and the counts of
// elements, nodes, geometry, sections, materials and load cases.
#pragma once

#include <string_view>

namespace vantel {

// --- Model status -----------------------------------------------------------------------
// The status report to destination ISCR (0 the print file, else the screen):
// ILEVEL 2 the full report, 1 only the file names with their blank lines.
// Count lines whose count is 0 are left out. NLPAGE, FORM and NDEC are the
// common listing arguments (no real is printed).
void PRSTAT(int ILEVEL, int ISCR, int NLPAGE, std::string_view FORM, int NDEC);

}  // namespace vantel
