// The numbered settings: the run-wide options, units, tolerances, file names
// and defaults of the pre-processor, read and written by number.
//
// There are three kinds: integer settings 101 to 198, real settings 201 to 249
// (single precision) and text settings 1 to 35 (blank-padded fields of fixed
// lengths). SETDEF gives every setting its start-up default; the model open
// then brings the kept ones back from the model file. Each kind accepts a
// fixed set of numbers, and some numbers can be read but not written; any
// other number is a programming error and ends the run with message -413 and
// the system-error stop under the routine's own name.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Defaults -----------------------------------------------------------------
// Sets every setting to its start-up default (the first step of the library start-up).
void SETDEF();

// --- Integer settings (GETI 101-119, 125-133, 137-198; PUTI 108, 110, 111,
//     137-140, 144-167, 169-198) --------------------------------------------------
// IVAL receives integer setting KEY.
void GETI(int KEY, int& IVAL);
// The same as a function, for callers that pass a setting straight on.
int GETI(int KEY);
// Integer setting KEY becomes IVAL.
void PUTI(int KEY, int IVAL);

// --- Real settings (GETR 201-249; PUTR 201-225, 232-238, 240-249) ---------------
// RVAL receives real setting KEY.
void GETR(int KEY, float& RVAL);
// The same as a function.
float GETR(int KEY);
// Real setting KEY becomes RVAL; 217 sets 217 to 222 together.
void PUTR(int KEY, float RVAL);

// --- Text settings (PUTC 1, 2, 4-8, 13-17, 21, 23, 25-27, 31-33, 35; GETC
//     also 18, 28-30, 34) -----------------------------------------------------------
// TEXT receives text setting KEY, cut or blank-padded to TEXT's own size.
void GETC(int KEY, std::string& TEXT);
// Text setting KEY becomes TEXT, cut or blank-padded to the setting's length.
void PUTC(int KEY, std::string_view TEXT);

}  // namespace vantel
