// The model table frame: headings with the superelement line, the first
// page, the paging and interrupt check before every line, the writers of the
// two destinations and the empty-table message.
#include "display/listings/model_table.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "cmdinput/command_input.h"
#include "display/listing_frame.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/superelement_tree.h"
#include "support/messages.h"
#include "support/print_pages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// Item number that headings() hands to GASUDT to read the superelement's level.
constexpr int kLevelItem = 312;

}  // namespace

// --- Columns of a listing line ----------------------------------------------------------

void put_field(std::string& LINE, int FIRST, int LAST, std::string_view TEXT) {
    // FIRST is tested before the cast because a negative value would turn into a huge unsigned
    // offset. A start outside LINE leaves it untouched.
    if (FIRST < 1 || static_cast<std::size_t>(FIRST) > LINE.size()) return;
    // The text, then blanks to the field's end, cut at the line's end.
    const auto start = static_cast<std::size_t>(FIRST - 1);
    // A reversed range gives width 0. With a 79-character LINE, FIRST 75 and LAST 90 ask for 16
    // columns but get 79 - 74 = 5.
    const std::size_t width = std::min(static_cast<std::size_t>(std::max(LAST - FIRST + 1, 0)), LINE.size() - start);
    const std::size_t n = std::min(width, TEXT.size());
    // move, unlike copy, stays correct if TEXT is a view into LINE itself.
    std::char_traits<char>::move(LINE.data() + start, TEXT.data(), n);
    std::fill_n(LINE.begin() + static_cast<std::ptrdiff_t>(start + n), width - n, ' ');
}

void put_real_field(std::string& LINE, int FIRST, int LAST, std::string_view FORM, int NDEC, float RVAL) {
    // An empty FORM becomes a blank, which is not 'F', so the exponent retry below is not taken.
    put_real_field(LINE, FIRST, LAST, FORM.empty() ? ' ' : FORM[0], NDEC, RVAL);
}

void put_real_field(std::string& LINE, int FIRST, int LAST, char FORM, int NDEC, float RVAL) {
    const char form = upper_letter(FORM);
    RTXFLD(LINE, FIRST, LAST, form, NDEC, RVAL);
    // A fixed-point value that does not fit fills its whole field with asterisks.
    if (form != 'F' || FIRST < 1 || LAST > static_cast<int>(LINE.size()) || LAST < FIRST) return;
    // The range test above makes this index valid. Looking at the first column is enough because
    // an overflow fills the whole field.
    if (LINE[static_cast<std::size_t>(FIRST - 1)] == '*') RTXFLD(LINE, FIRST, LAST, 'E', NDEC, RVAL);
}

std::string heading_pieces(std::string_view LEFT, std::string_view RIGHT) {
    return padded(LEFT, 40) + padded(RIGHT, static_cast<std::size_t>(kListingWidth - 40));
}

// --- One table ------------------------------------------------------------------------------

TableHeadings table_headings(std::string_view LINE3, std::string_view LINE4, std::string_view LINE5,
                             std::string_view LINE6) {
    return {std::string(), std::string(), std::string(LINE3), std::string(LINE4), std::string(LINE5),
            std::string(LINE6)};
}

int printed_node_number(int NODE) {
    // Starts at zero, so 0 is returned if GNODEX leaves the array unfilled.
    std::array<int, 3> ident{};
    GNODEX(NODE, ident);
    return ident[2];
}

// UNDERLINE and WIDTH must not be negative, since both are cast to unsigned lengths.
ModelTable::ModelTable(int ISCR, std::string_view TITLE, int UNDERLINE, int WIDTH) : iscr_(ISCR) {
    if (ISCR == 0) {
        const std::size_t width = static_cast<std::size_t>(WIDTH);
        const std::array<std::string, 3> block{std::string(width, ' '), padded(TITLE, width),
                                               padded(std::string(static_cast<std::size_t>(UNDERLINE), '='), width)};
        SUBHDG(block, 3, 1);
    } else {
        SUBHDG({}, 0, 0);
    }
}

// All lookups come before the first change to HEADINGS, so a false return leaves the caller's
// lines as they were.
bool ModelTable::headings(TableHeadings& HEADINGS) {
    int type = -1, index = -1, status = 0;
    WHCSEL(type, index, status);
    if (status != 0) return false;
    int superelement = NONE();
    GIPASU(type, 1, superelement, status);
    // Without a superelement of that type there is no level to read.
    if (status != 0 || superelement == NONE()) return false;
    int level = 0;
    GASUDT(superelement, kLevelItem, level, status);
    if (status != 0) return false;
    std::string& line = HEADINGS[1];
    line.assign(kListingWidth, ' ');
    put_text(line, 1, "SUPER ELEMENT TYPE:");
    ITXFLD(line, 21, 28, type);
    put_text(line, 31, "LEVEL:");
    ITXFLD(line, 38, 45, level);
    for (std::string& heading : HEADINGS) heading = padded(heading, kListingWidth);
    TABHDG(HEADINGS, static_cast<int>(HEADINGS.size()));
    return true;
}

void ModelTable::no_headings() { TABHDG({}, 0); }

void ModelTable::start() {
    if (started_) return;
    // Also records that the table is not empty, which empty_on_screen() and finish() rely on.
    started_ = true;
    if (iscr_ == 0) CHGPAG(0);
    else CHGSCR(0);
}

bool ModelTable::room(int NLINES) {
    int iend = 0;
    PRPAGE(iscr_, NLINES, iend);
    // CMDABT is asked only when the paging check did not end the table.
    return iend == 0 && CMDABT() == 0;
}

bool ModelTable::line(std::string& LINE) {
    start();
    // start() has already run, so a table stopped here no longer counts as empty. LINE keeps its
    // text.
    if (!room(1)) return false;
    write(LINE);
    return true;
}

void ModelTable::write(std::string& LINE) {
    if (iscr_ == 0) WRLINE(LINE);
    else WRSCR(LINE);
    // Restores full width and clears old columns, so the caller can fill the next line in the same
    // string.
    LINE.assign(kListingWidth, ' ');
}

void ModelTable::finish(int MESSAGE) const {
    if (!empty_on_screen()) return;
    // The number goes out negated, so callers must pass it positive.
    PRIMSG(-MESSAGE);
    MSGUSE(0);
}

}  // namespace vantel
