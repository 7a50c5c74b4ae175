// Texts of input/output errors.
//
// Every open, close, read and write of the unit layer returns an
// input/output status; IOEMSG turns such a status into the line of text a
// user is shown: the status right-adjusted in six columns, a colon and the
// description of the error table, or a fallback text with the number for a
// status the table does not hold. It never fails.
#pragma once

#include <string>

namespace vantel {

// --- Error texts ---
// TEXT (blanked first, size kept) receives the error table's entry for IERR,
// e.g. "    29:FILE NOT FOUND", or "OPERATING SYSTEM MESSAGE NO.:" with IERR
// right-adjusted in columns 31-36 (when TEXT has 36 columns).
void IOEMSG(int IERR, std::string& TEXT);

}  // namespace vantel
