// The identification store, the program name, the run log and the input file.
//
// The identification store keeps up to 100 named texts (key and value of 90
// characters each) for the whole run, so that any module can learn the
// installation text or a file name by key; a key never put reads as blank.
// The run log (<program>.MLG in the current directory, or the file named by
// OUTNAME) and the optional input file (INPNAME) are opened at start-up on
// the run's log and input units. A file that cannot be opened is named in an
// Error message box, the reason follows in a second box unless the run is a
// batch run, and the run stops with status 1.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Identification store ----------------------------------------------------------
// VERB "PUT" stores VALUE under KEY (a new key is dropped when 100 are
// stored); "GET" fills VALUE with the stored value, blank when none.
void IDSTOR(std::string_view VERB, std::string_view KEY, std::string& VALUE);

// --- Program name ------------------------------------------------------------------
// VERB beginning with "P"/"p" stores NAME unless it is blank; otherwise NAME
// receives the stored program name.
void NAMPRG(std::string_view VERB, std::string& NAME);

// --- Run log and input file -----------------------------------------------------------
// Opens the run log on IUNIT: OUTNAME, or PRGNAM + ".MLG"; "NOOPEN" opens
// nothing, nor does a name already open. Stops the run when the open fails.
void OPNLOG(std::string_view PRGNAM, int IUNIT);
// Opens the file named by INPNAME for reading on IUNIT when one is named.
// Stops the run when the open fails.
void OPNINP(std::string_view PRGNAM, int IUNIT);

// --- Start state ---------------------------------------------------------------------
// Empties the identification store and forgets the program name.
void reset_run_log();

}  // namespace vantel
