// Text fields: small services on fixed-length, blank-padded texts.
//
// Lengths without trailing padding, file names joined from their parts,
// letters turned to upper case or words capitalised, and integers and reals
// written right-adjusted into given columns of a print line. Columns are
// numbered from 1. A number that does not fit its columns fills them with
// asterisks, as a print line always shows; nothing is ever written outside
// the text.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Lengths ------------------------------------------------------------------
// Position of the last character that is neither blank nor NUL; 0 when none.
int LENTRM(std::string_view TEXT);
// Position of the first character that is neither blank nor NUL; -1 when none.
int FSTNBL(std::string_view TEXT);

// --- Joining --------------------------------------------------------------------
// OUT = T1, T2 and T3, each without trailing padding, joined, cut and padded.
void JOIN3T(std::string_view T1, std::string_view T2, std::string_view T3, std::string& OUT);

// --- Numbers into columns ---------------------------------------------------------
// Writes IVAL right-adjusted into columns IFIRST..ILAST of TEXT.
void ITXFLD(std::string& TEXT, int IFIRST, int ILAST, int IVAL);
// Writes RVAL into columns IFIRST..ILAST of TEXT: FORM 'F' fixed-point with
// NDEC decimals, any other letter exponent form with NDEC decimals.
void RTXFLD(std::string& TEXT, int IFIRST, int ILAST, char FORM, int NDEC, float RVAL);

// --- Letter case ------------------------------------------------------------------
// Turns the letters a-z of TEXT into A-Z in place.
void UPCASE(std::string& TEXT);
// CH in upper case when it is one of a-z, else CH.
char UPCHAR(char CH);
// A text without lower-case letters keeps only the first letter of each
// blank-separated word in upper case; a text with any is left unchanged.
void CAPWRD(std::string& TEXT);

}  // namespace vantel
