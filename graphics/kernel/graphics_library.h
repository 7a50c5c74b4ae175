// The graphics library's start and its error printer, as far as the program
// frame needs them before the graphics kernel exists.
//
// TAVO brings the library back to its start; GERPRT writes the error block of
// one graphics error to the run log.
#pragma once

#include <span>

namespace vantel {

// --- Start ---------------------------------------------------------------------------
// Re-initialises the graphics library.
void TAVO();

// --- Errors -----------------------------------------------------------------------------
// Writes the error block of IERR (error number, routine number, argument
// number, severity, call number, value, library version) to the log unit.
void GERPRT(std::span<const int, 7> IERR);

}  // namespace vantel
