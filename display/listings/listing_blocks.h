// Blocks of the material and section listings: the lines that name one
// record (its name, number, type and description) and its property lines,
// built in full before any is written, so that the room for the whole block
// can be asked at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantel {

class ModelTable;

// The lines of one block; a line whose flag is cleared is built but not written.
struct ListingBlock {
    struct Line {
        std::string text;
        bool write = true;
    };
    std::vector<Line> lines;

    // A new blank line of 79 characters, returned for filling.
    std::string& add();
    // A line holding LABEL from column 1.
    std::string& add(std::string_view LABEL);
    // The number of lines to be written.
    int count() const;
    // Asks the room for the whole block, then writes each flagged line with its
    // own paging and interrupt check; false when the listing was stopped.
    bool write(ModelTable& TABLE);
};

// The header lines of a named record: a blank line, then LABELS[0] with the
// 8-character name of NAME (blank for NONE) from column 20, LABELS[1] with
// NUMBER right-adjusted in columns 20-30, LABELS[2] with TYPE_TEXT from
// column 20 to column LAST, and "DESCRIPTION :" with the name's description
// lines when it has any.
void add_name_lines(ListingBlock& BLOCK, const std::string_view (&LABELS)[3], int NAME, int NUMBER,
                    std::string_view TYPE_TEXT, int LAST);

}  // namespace vantel
