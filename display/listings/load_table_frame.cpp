// The frame of the load listings.
#include "display/listings/load_table_frame.h"

#include <array>

#include "cmdinput/command_input.h"
#include "display/listing_frame.h"
#include "frame/expression_footnotes.h"
#include "frame/item_names.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/print_pages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

// On the screen the empty SUBHDG call stands in for the title block. UNDERLINE is given apart from
// the title's length, and both padded() calls bring their line to WIDTH, so the three lines come
// out equally long.
LoadTableFrame::LoadTableFrame(int ISCR, int NLPAGE, std::string_view TITLE, int UNDERLINE, int WIDTH,
                               std::string_view EMPTY_TEXT)
    : iscr_(ISCR), nlpage_(NLPAGE), empty_text_(EMPTY_TEXT) {
    if (ISCR == 0) {
        const auto width = static_cast<std::size_t>(WIDTH);
        const std::array<std::string, 3> block{std::string(width, ' '), padded(TITLE, width),
                                               padded(std::string(static_cast<std::size_t>(UNDERLINE), '='), width)};
        SUBHDG(block, 3, 1);
    } else {
        SUBHDG({}, 0, 0);
    }
}

// LINE counts from 1 and is not checked, so headings must already hold that line; call this before
// start_case(), which passes the headings on.
void LoadTableFrame::put_number(int LINE, int FIRST, int LAST, int NUMBER) {
    ITXFLD(headings[static_cast<std::size_t>(LINE - 1)], FIRST, LAST, NUMBER);
}

void LoadTableFrame::start_case() {
    TABHDG(headings, static_cast<int>(headings.size()));
    // The first case sets no flag because first_ already forces its page change. A case that lists
    // no group leaves the flag set, and the next case shares that one page change.
    if (++cases_ > 1) new_case_ = true;
}

bool LoadTableFrame::group(int NLINES, bool BOTH) {
    paged_ = false;
    int iend = 0;
    if (first_ || new_case_) {
        if (iscr_ == 0) {
            CHGPAG(0);
        } else if (first_) {
            CHGSCR(0);
        } else {
            // Asking for a whole page instead of NLINES is what moves a new load case to a fresh
            // screen.
            PRPAGE(iscr_, nlpage_, iend);
            if (iend != 0 || CMDABT() != 0) return false;
        }
        first_ = new_case_ = false;
        // Only this line sets printed_, so headings handed over without any row group still count
        // as an empty table in finish().
        printed_ = paged_ = true;
    }
    if (iscr_ != 0 || BOTH) {
        PRPAGE(iscr_, NLINES, iend);
        if (iend != 0) return false;
    }
    return CMDABT() == 0;
}

bool LoadTableFrame::change_page(int SCREEN_LINES) {
    if (iscr_ == 0) {
        CHGPAG(0);
        return CMDABT() == 0;
    }
    int iend = 0;
    PRPAGE(iscr_, SCREEN_LINES, iend);
    return iend == 0 && CMDABT() == 0;
}

void LoadTableFrame::write(std::string& LINE) {
    if (iscr_ == 0) WRLINE(LINE);
    else WRSCR(LINE);
}

// There is no paging check between the lines: the group() call before must have asked for all of
// them.
void LoadTableFrame::write(std::span<std::string> LINES) {
    for (std::string& line : LINES) write(line);
}

void LoadTableFrame::blank_line() {
    std::string line(kListingWidth, ' ');
    write(line);
}

void LoadTableFrame::finish() const {
    if (!printed_ && iscr_ != 0) report_empty_table(empty_text_);
}

bool print_load_footnotes(int ISCR) {
    std::string line(kListingWidth, ' ');
    int abort = 0;
    PRTEXL(ISCR, line, 1, kListingWidth, abort);
    return abort == 0;
}

std::string load_name_text(int NAME) {
    std::string text(8, ' ');
    if (NAME == NONE()) return text;
    int n = 8;
    GDANAM(NAME, text, n);
    return padded(text, 8);
}

std::string load_item_name(int TYPE, int IP) {
    std::string name(8, ' ');
    int n = 0;
    switch (TYPE) {
    case 120: GPNTNM(IP, name, n); break;
    case 130: GLINNM(IP, name, n); break;
    case 140: GSURNM(IP, name, n); break;
    case 150: GBODNM(IP, name, n); break;
    // Any other type, shapes (160) included, yields eight blanks.
    default: break;
    }
    return padded(name, 8);
}

}  // namespace vantel
