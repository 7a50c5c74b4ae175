// The constants of the cone and cylinder intersection library: the angle and
// length tolerances with which it traces the intersection of two tubes.
//
// The table is set at start-up (TOLICC with the zero tolerance, then TOLACC)
// and two of its length tolerances are scaled to each pair of tubes (TOLSCC).
// Entries are numbered 1 to 14 as the library reads them.
#pragma once

namespace vantel {

// --- Start-up -------------------------------------------------------------------
// Sets the 14 constants to their start values, entry 14 (the zero test of
// divisors and roots) to TZERO.
void TOLICC(float TZERO);
// Multiplies entry 13 (relative tolerance of a negative discriminant) by 100.
void TOLACC();

// --- Per pair of tubes ------------------------------------------------------------
// Scales the length tolerances to the pair: entry 2 = entry 1 x S, entry 4 = entry 3 x S.
void TOLSCC(float S);

// --- Reading ----------------------------------------------------------------------
// Entry N (1 to 14) of the table.
float tube_tolerance(int N);

}  // namespace vantel
