// The listing frame: how every printed listing of the model (geometry,
// properties, loads, finite-element tables, model status) starts, writes its
// lines, pages and reports an empty table.
//
// A listing goes to the print file (destination flag ISCR 0) or to the
// screen, that is the print window (ISCR not 0). INIPRI sets the page layout,
// the print unit and the main heading of the destination in the print module
// (support/print_pages.h), which keeps pages, headings and line counts for
// the whole run. A table then follows one shape, which ListingTable carries:
// its title block (print file only) and column headings, a new page before
// the first row, PRPAGE before each row (on the screen it asks "CONTINUE or
// END" when the page is full), WRLINE or the screen writer for each line, and
// message 508 with the title when nothing was listed on the screen; on the
// print file an empty table writes nothing at all.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Starting a listing --------------------------------------------------------------
// Page layout, print unit and main heading of destination ISCR (0 the print
// file: settings 139, 140 and 103 and the main heading line, page count
// restarted; else the screen: settings 137, 138 and 102, no main heading).
void INIPRI(int ISCR);
// Identification texts of the listing library, each blank-padded to its caller's size.
void LSTIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE);

// --- Lines and pages ---------------------------------------------------------------------
// Writes TEXT (its size is its length) as one record of the print unit: cut to
// the page width and 131 columns, with a warning before a line that is too
// long; changes page when the page is full; blanks TEXT when the print
// module's clear flag is set.
void WRLINE(std::string& TEXT);
// Paging check before a row of NLINES lines. IEND 0, or -1 when the user
// answered END; the caller also stops on a pending interrupt (CMDABT).
void PRPAGE(int ISCR, int NLINES, int& IEND);

// --- Messages and the paging alternatives ---------------------------------------------------
// Puts the lines of listing message -I (I negative) into the message buffer.
void PRIMSG(int I);
// Fills alternative set -IASET (only 119: "CONTINUE OR END"): PROMPT, the
// alternatives ALTS (room MALT), their count NALT and the default IDFLA.
void PRSNXA(int IASET, int MALT, int& IDFLA, std::string& PROMPT, std::span<std::string> ALTS, int& NALT);

// --- The shape of a table ---------------------------------------------------------------------
// Width of a listing line.
inline constexpr int kListingWidth = 79;

// One table of a listing: built with its destination, title block and column
// headings (set in the print module at once), it starts the page before the
// first row, pages and writes rows, and reports an empty table when done.
class ListingTable {
public:
    // TITLE and UNDERLINE ("=" of that length) in a title block of WIDTH
    // characters; HEADINGS the column heading lines (any count up to 15).
    // EMPTY_TEXT the table title for message 508 (the title when empty).
    ListingTable(int ISCR, std::string_view TITLE, int UNDERLINE, int WIDTH,
                 std::span<const std::string> HEADINGS, std::string_view EMPTY_TEXT = {});
    // A new 79-character line, blank.
    static std::string blank_line() { return std::string(kListingWidth, ' '); }
    // Starts the first page unless a row was written already.
    void start();
    // PRPAGE with the count of LINES, then writes them; false (nothing
    // written) when the user ended the listing or an interrupt is pending.
    bool row(std::span<std::string> LINES);
    bool row(std::string& LINE) { return row(std::span<std::string>(&LINE, 1)); }
    // Writes LINE without a paging check.
    void write(std::string& LINE);
    // Message 508 when no row was written on the screen.
    void finish() const;
    int destination() const { return iscr_; }
    bool started() const { return started_; }

private:
    int iscr_;
    std::string empty_text_;
    bool started_ = false;
};

// Title of message 508 ("... TABLE IS EMPTY") issued with severity 0.
void report_empty_table(std::string_view TITLE);

}  // namespace vantel
