// The set listing: a table of the named sets, each row its name, its write
// mode and its description, 64 characters a line.
#include <array>
#include <string>

#include "display/listing_frame.h"
#include "display/listings/listing_blocks.h"
#include "display/listings/model_table.h"
#include "display/listings/model_tables.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/print_pages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Prints one block for each named set, either the one set asked for or the whole sequence of sets.
// The entry routine sets the heading and picks the sets; for each, a helper gathers name, write
// mode and description lines into a block and hands it to the table in one write. A false result
// from that write ends the walk over the sets.
constexpr int kDescriptionWidth = 64;

// The write-mode word as the table shows it.
std::string_view write_mode(int mode) {
    switch (mode) {
    case 0: return "BOTH";
    case 1: return "NODE";
    case 2: return "ELEM";
    default: return "NONE";
    }
}

// Lists SET; false when the listing was stopped.
bool list_set(ModelTable& table, int set) {
    table.start();
    std::string text(8, ' ');
    int nchar = 0;
    DMGNAM(set, text, nchar);
    int mode = 0;
    GSETW3(set, mode);
    int name = NONE(), flag = 0;
    if (nchar > 0) GPENAM(text, nchar, name, flag);
    // A set without a name is passed over; true lets the walk go on to the next set.
    if (name == NONE()) return true;
    ListingBlock row;
    std::string& first = row.add();
    put_field(first, 1, 8, text);
    put_field(first, 10, 14, write_mode(mode));
    int desc = NONE();
    GNMDES(name, desc);
    for (bool on_first = true; desc != NONE(); on_first = false) {
        std::string line(kDescriptionWidth, ' ');
        // next starts as NONE, so the loop ends unless GDADES supplies a further record.
        int n = kDescriptionWidth, next = NONE();
        GDADES(desc, line, n, next);
        // Columns 15 to 78 hold exactly the 64 characters of a line; the first shares the row with
        // name and mode.
        put_field(on_first ? first : row.add(), 15, 78, line);
        desc = next;
    }
    row.add();
    return row.write(table);
}

}  // namespace

void PRISET(int ISCR, int ISET, int /*ITABLE*/) {
    ModelTable table(ISCR, "SETS", 5, 25);
    std::array<std::string, 3> heading{std::string(), "  NAME   WRIT", "-------- ----"};
    heading[1] = padded(heading[1], 39) + "DESCRIPTION";
    // The dashes start in column 15, where the description field begins.
    heading[2] = padded(heading[2], 14) + std::string(kListingWidth - 14, '-');
    for (std::string& line : heading) line = padded(line, kListingWidth);
    TABHDG(heading, 3);
    if (ISET != NONE()) {
        list_set(table, ISET);
    } else {
        int count = 0;
        // Passing NONE starts the sequence; this pass only counts, and the count bounds the
        // listing pass below.
        for (int set = NONE();;) {
            GNXSQR(set);
            if (set == NONE()) break;
            ++count;
        }
        int set = NONE();
        for (int n = 1; n <= count; ++n) {
            GNXSQR(set);
            if (set == NONE() || !list_set(table, set)) break;
        }
    }
    if (table.empty_on_screen()) report_empty_table("SETS");
}

}  // namespace vantel
