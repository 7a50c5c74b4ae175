// The crack mesh generator's tolerances: four single-precision values set once
// at start-up; the crack routines compare positions against the fourth.
#pragma once

namespace vantel {

// --- Tolerances -------------------------------------------------------------------
// Sets the four tolerances: 1.0E-5, 1.0E-5, 1.0E-4, 1.0E-4.
void CRCTOL();
// Tolerance N (1 to 4); 0 before CRCTOL has run.
float crack_tolerance(int N);

}  // namespace vantel
