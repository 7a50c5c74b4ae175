// The frame the load listings share (display/listings/load_listings.h): the
// title block, the column headings with the numbers of the load case (and
// superelement) being listed, the page changes before the first row group
// and at each new load case, the paging check before each row group, the
// expression footnotes of values given by stored expressions, and the
// empty-table message.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

class LoadTableFrame {
public:
    // On the print file TITLE over UNDERLINE "=" in a title block of WIDTH
    // characters (its first line blank); on the screen no sub heading.
    // EMPTY_TEXT fills message 508 when nothing was listed on the screen.
    LoadTableFrame(int ISCR, int NLPAGE, std::string_view TITLE, int UNDERLINE, int WIDTH,
                   std::string_view EMPTY_TEXT);

    // The column heading lines, 79 characters each.
    std::vector<std::string> headings;
    // Writes NUMBER right-adjusted into columns FIRST..LAST of heading line LINE (from 1).
    void put_number(int LINE, int FIRST, int LAST, int NUMBER);
    // Hands the heading lines to the print module and marks the start of a
    // load case: from the second on, its first row group changes page.
    void start_case();
    // Before a row group of NLINES lines: the page change due at the first
    // group of the listing or of a load case, then on the screen (on both
    // destinations with BOTH) the paging check for the group. False when
    // the user answered END or an interrupt is pending: the listing ends.
    bool group(int NLINES, bool BOTH = false);
    // Changes page without a paging check of the group (a footnote-full page):
    // a new page on the print file, PRPAGE with SCREEN_LINES on the screen.
    bool change_page(int SCREEN_LINES);
    // Writes LINE to the print file (WRLINE) or the print window (WRSCR).
    void write(std::string& LINE);
    void write(std::span<std::string> LINES);
    // A blank listing line (the row-group separator of some tables).
    void blank_line();
    // Message 508 when nothing was listed on the screen.
    void finish() const;

    int destination() const { return iscr_; }
    int page_lines() const { return nlpage_; }
    bool printed() const { return printed_; }
    // True when the last group() started a new page or screen.
    bool paged() const { return paged_; }

private:
    int iscr_, nlpage_;
    std::string empty_text_;
    bool first_ = true, new_case_ = false, printed_ = false, paged_ = false;
    int cases_ = 0;
};

// --- Expression footnotes ----------------------------------------------------------------
// Prints the footnotes queued so far; false when the user ended the listing
// at a page break of the print window or an interrupt came.
bool print_load_footnotes(int ISCR);

// A row built by BUILD(ROOM), which fills its values through PRTROW and
// returns true when one did not fit the footnote line budget ROOM. The row
// that does not fit is built again after the queued footnotes were printed
// and the page changed (SCREEN_LINES for PRPAGE on the screen; ROOM reset to
// RESET). False when the listing was ended on the way.
template <typename Build>
bool fit_row(LoadTableFrame& FRAME, int& ROOM, int RESET, int SCREEN_LINES, Build&& BUILD) {
    if (!BUILD(ROOM)) return true;
    if (!print_load_footnotes(FRAME.destination())) return false;
    if (!FRAME.change_page(SCREEN_LINES)) return false;
    ROOM = RESET;
    // A footnote too long for a whole page leaves its column as PRTROW left it.
    BUILD(ROOM);
    return true;
}

// --- Columns ------------------------------------------------------------------------------
// The text of the name record NAME cut or padded to 8 characters; blank for NONE.
std::string load_name_text(int NAME);
// The 8-character name of geometry item IP of record type TYPE (120, 130, 140 or 150).
std::string load_item_name(int TYPE, int IP);

}  // namespace vantel
