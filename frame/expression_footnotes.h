// Expression footnotes of printed tables: a value that is a stored
// expression shows "/n/" in its column, and the expression's text is printed
// below the table (or at the page's foot) once per expression, numbered in
// the order of first use.
//
// One footnote list serves the table being printed: up to 99 expressions,
// their count and a read position (1 after a reset, 0 while rows register
// expressions). PRTROW fills one column of a row and registers the
// expression; PRTEXL prints the list through EXPLST and resets it. A row
// that does not fit on the page, or whose footnote would not, is refused
// with IFULL 1: the caller prints the footnotes, starts a new page and
// prints the row again. A 100th expression on one page is refused the same
// way, so a page never holds more footnotes than the list.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Rows ------------------------------------------------------------------------------
// Fills columns IFIRST..ILAST of LINE: RVAL in format FORM with NDEC
// decimals when IEXP is NONE, else the footnote number of expression IEXP
// ("***" in a column narrower than 5). ILASTX the last column of the
// footnote lines; IROOM (in and out) the last usable line of the page,
// lowered by the lines of a newly registered footnote; IFULL 1 when the row
// does not fit (nothing written), else 0.
void PRTROW(std::string& LINE, int IFIRST, int ILAST, std::string_view FORM, int NDEC, float RVAL, int IEXP,
            int ILASTX, int& IROOM, int& IFULL);
// NLINES = the lines the text of expression IEXP needs between columns
// IFIRST and ILAST; 0 for NONE.
void EXPNLN(int IEXP, int IFIRST, int ILAST, int& NLINES);

// --- Footnote lines ------------------------------------------------------------------
// Prints the footnote list with LINE (columns IFIRST..ILAST) to the print
// file (IDEST 0) or the print window, then resets the list. IABORT 1 when
// the user answered END at a page break of the window or an interrupt came.
void PRTEXL(int IDEST, std::string& LINE, int IFIRST, int ILAST, int& IABORT);
// Writes the next footnote line into columns IFIRST..ILAST of LINE; NUSED
// its used length, 0 when the list is exhausted (and then reset).
void EXPLST(std::string& LINE, int IFIRST, int ILAST, int& NUSED);
// Empties the footnote list (count 0, read position 1) for a new table.
void SETPRF();

}  // namespace vantel
