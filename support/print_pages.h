// Paged print output: turns listings into pages of a fixed number of lines,
// each opened by a form-feed line and repeating up to three headings.
//
// One page state serves both the print file (a formatted file on the print
// unit) and the print window, so a listing's line count and page length are
// kept in one place. A main heading carries the date, the time and the page
// number, a sub heading the sub-page number, a table heading the caller's
// lines as they are. A page change happens when a block of lines would not
// fit. Every wrong call (a unit out of range, too many heading lines, a text
// too long for its room) is a programming error of the caller and stops the
// run through the print module's misuse stop.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Start and identification -------------------------------------------------
// Sets the page state to its start values (print unit 6, 60 lines a page, 132
// characters a line) and reads PRINT-PAGESIZE and PRINT-FORMFEED.
void PRTINI();
// Identification texts of the print module, each blank-padded to its caller's size.
void PRMIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Layout -------------------------------------------------------------------
// Sets page length, line width (at most 132), line feeds a line and clear flag.
void INIPAG(int NLPAGE, int NCHAR, int NLF, int ICLEAR);
// Sets the print unit (1 to 99).
void INIUNI(int IUNIT);

// --- Headings -----------------------------------------------------------------
// Main heading of NLINES (0 to 5) lines of TEXT; IRESET non-zero restarts the page numbers.
void MAIHDG(std::span<const std::string> TEXT, int NLINES, int IRESET);
// Sub heading of NLINES (0 to 5) lines; IRESET non-zero restarts the sub-page numbers.
void SUBHDG(std::span<const std::string> TEXT, int NLINES, int IRESET);
// Table heading of NLINES (0 to 15) lines, written as they are.
void TABHDG(std::span<const std::string> TEXT, int NLINES);

// --- Pages and lines ----------------------------------------------------------
// Print file: starts a new page unless NLINES more lines fit (NLINES 0: always).
void CHGPAG(int NLINES);
// Print window: the same, with only the table heading on a new screen page.
void CHGSCR(int NLINES);
// Writes one line to the print window; TEXT is blanked after it when the clear flag is set.
void WRSCR(std::string& TEXT);
// Print file: LINE > 0 writes LINE blank lines; LINE < 0 moves to line -LINE of the page.
void CHGLIN(int LINE);
// The current line of the page and the page length.
int CURLIN();
int PAGLEN();

// --- Page state for the print-file line writer of the listings -----------------
struct PrintLayout {
    int unit;          // print unit
    int page_length;   // lines a page
    int line_width;    // characters a line
    int line_feeds;    // lines each written line counts
    int clear_flag;    // non-zero: the writer blanks the caller's line after writing it
    int current_line;  // lines used on the current page
};
// The current layout and position.
PrintLayout print_layout();
// Counts NLINES more lines used on the current page.
void count_print_lines(int NLINES);

}  // namespace vantel
