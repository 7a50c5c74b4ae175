// Run hooks: the end of the process, the empty hook of the interrupt check
// and the marker of an integer cell that holds nothing.
//
// The process ends in one place: EXIRUN throws RunStop, which main() catches
// and returns as the exit status, so units are flushed and tests can check a
// stop without ending.
#pragma once

namespace vantel {

// The contents of an integer cell that holds nothing: one more than the most
// negative 32-bit integer (hexadecimal 80000001). Stored in files; cannot be
// changed without a compatibility break.
inline constexpr int kUndefinedInteger = -2147483647;

// --- Ending the run -----------------------------------------------------------
// Ends the process with exit status ISTAT (throws RunStop). Does not return.
[[noreturn]] void EXIRUN(int ISTAT);

// --- Hooks ------------------------------------------------------------------------
// Called by the interrupt check on every poll; does nothing.
void CHKHOK();

// --- Integer cells ----------------------------------------------------------------
// J = I.
void ICOPY(int I, int& J);
// The undefined integer marker.
int IUNDEF();

}  // namespace vantel
