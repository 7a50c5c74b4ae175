// The model table frame: how the tables of the finite-element model (nodes,
// elements) and of its materials and sections build their headings, start
// their first page, page, write their lines, stop on END or an interrupt and
// report an empty table.
//
// A table goes to the print file (ISCR 0) or to the print window (ISCR not
// 0), after INIPRI (display/listing_frame.h). On the print file it carries a
// three-line title block as its sub heading; its six column heading lines
// (line 2 the superelement line: type and level of the current superelement)
// are repeated on every page. The first line listed starts a new page; every
// line then asks the paging check for its room and runs the interrupt check
// before it is written, so END at "CONTINUE or END" or an interrupt stops the
// table before the pending line. On the print file an empty table writes
// nothing, not even its headings; on the screen its message is shown.
//
// Lines are 79 characters, columns counted from 1. Integers are written
// right-adjusted with ITXFLD, reals with RTXFLD in the caller's format; a
// real too large for its fixed-point field is shown in exponent form in the
// same columns rather than as asterisks.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Columns of a listing line ----------------------------------------------------------
// TEXT copied into columns FIRST..LAST of LINE, cut to the range.
void put_field(std::string& LINE, int FIRST, int LAST, std::string_view TEXT);
// RVAL into columns FIRST..LAST in format FORM ("E" or "F") with NDEC decimals.
void put_real_field(std::string& LINE, int FIRST, int LAST, std::string_view FORM, int NDEC, float RVAL);
void put_real_field(std::string& LINE, int FIRST, int LAST, char FORM, int NDEC, float RVAL);
// A 40-character piece (columns 1-40) and the rest from column 41, as one line.
std::string heading_pieces(std::string_view LEFT, std::string_view RIGHT);

// --- One table ------------------------------------------------------------------------------
// The six column heading lines of a table; line 2 is filled by the frame.
using TableHeadings = std::array<std::string, 6>;
// Headings of lines 3 to 6 (lines 1 and 2 blank until the frame fills line 2).
TableHeadings table_headings(std::string_view LINE3, std::string_view LINE4, std::string_view LINE5,
                             std::string_view LINE6);
// The number the tables print for NODE: its external number, else its own.
int printed_node_number(int NODE);

class ModelTable {
public:
    // Sets the sub heading: on the print file TITLE over UNDERLINE "=" in
    // lines of WIDTH characters (sub-page numbers restarted); on the screen none.
    ModelTable(int ISCR, std::string_view TITLE, int UNDERLINE, int WIDTH);
    // Fills the superelement line (line 2) of HEADINGS and sets them as the
    // table heading. False, with nothing set, when the current superelement
    // cannot be read: the table then ends without a line.
    bool headings(TableHeadings& HEADINGS);
    // No table heading (the material and section listings).
    void no_headings();
    // Starts the first page unless it was started already.
    void start();
    // Asks the paging check for room for NLINES lines, then runs the interrupt
    // check; false when the user answered END or an interrupt is pending.
    bool room(int NLINES);
    // room(1), then LINE written (and blanked); false when it was not written.
    bool line(std::string& LINE);
    // Writes LINE (and blanks it) without a paging check.
    void write(std::string& LINE);
    // True when the table is empty and the output is the screen: the caller's
    // empty-table message is due.
    bool empty_on_screen() const { return !started_ && iscr_ != 0; }
    // Listing message MESSAGE (its number, positive) with severity 0 when
    // empty_on_screen().
    void finish(int MESSAGE) const;
    int destination() const { return iscr_; }

private:
    int iscr_;
    bool started_ = false;
};

}  // namespace vantel
