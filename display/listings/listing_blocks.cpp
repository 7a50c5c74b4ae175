// Blocks of the material and section listings.
#include "display/listings/listing_blocks.h"

#include <algorithm>

#include "display/listing_frame.h"
#include "display/listings/model_table.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/print_pages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

std::string& ListingBlock::add() {
    lines.push_back(Line{std::string(kListingWidth, ' '), true});
    return lines.back().text;
}

std::string& ListingBlock::add(std::string_view LABEL) {
    std::string& line = add();
    put_text(line, 1, LABEL);
    return line;
}

int ListingBlock::count() const {
    int n = 0;
    for (const Line& line : lines) n += line.write ? 1 : 0;
    return n;
}

bool ListingBlock::write(ModelTable& TABLE) {
    TABLE.start();
    // A block longer than a screen page asks only for a whole page: asking
    // for more would put "CONTINUE or END" before every such block, even on
    // an empty page.
    int room = count();
    if (TABLE.destination() != 0) room = std::min(room, std::max(PAGLEN() - 2, 1));
    if (!TABLE.room(room)) return false;
    for (Line& line : lines) {
        if (line.write && !TABLE.line(line.text)) return false;
    }
    return true;
}

void add_name_lines(ListingBlock& BLOCK, const std::string_view (&LABELS)[3], int NAME, int NUMBER,
                    std::string_view TYPE_TEXT, int LAST) {
    constexpr int kDescriptionWidth = 79;
    BLOCK.add();
    std::string& name_line = BLOCK.add(LABELS[0]);
    if (NAME != NONE()) {
        std::string text(8, ' ');
        int nchar = 8;
        GDANAM(NAME, text, nchar);
        put_field(name_line, 20, 27, text);
    }
    std::string& number_line = BLOCK.add(LABELS[1]);
    ITXFLD(number_line, 20, 30, NUMBER);
    put_field(BLOCK.add(LABELS[2]), 20, LAST, TYPE_TEXT);
    if (NAME == NONE()) return;
    int desc = NONE();
    GNMDES(NAME, desc);
    if (desc == NONE()) return;
    BLOCK.add("DESCRIPTION :");
    // The chain of description records ends at NONE; each record is visited once.
    while (desc != NONE()) {
        std::string text(kDescriptionWidth, ' ');
        int nchar = kDescriptionWidth, next = NONE();
        GDADES(desc, text, nchar, next);
        BLOCK.add() = padded(text, kListingWidth);
        desc = next;
    }
}

}  // namespace vantel
