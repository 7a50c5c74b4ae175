/*
 * Keeps short lines of text in one shared pool and hands them back by name, draws words as large
 * letters built from '#' patterns, and sends single lines to the log unit. TXTBUF works on the
 * pool through one filter, selected(), so clearing, fetching and printing agree on which entries a
 * name covers. BLKTXT is independent of the pool: it looks up each character's glyph and stamps it
 * into lines the caller owns. The pool lives as long as the program and is emptied by a CLEAR with
 * a blank name or by reset_text_buffers().
 */
#include "support/text_buffers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/units.h"
#include "support/file_units.h"
#include "support/text.h"

namespace vantel {

namespace {

// Room for all names together: one name that fills the pool leaves none for the others until
// entries are cleared.
constexpr std::size_t kPoolSize = 120;
constexpr std::size_t kNameLength = 8;
constexpr std::size_t kLineLength = 132;

// Both texts are cut or padded to their fixed sizes when APPEND stores them, so names can be
// compared with a plain ==.
struct BufferEntry {
    std::string name;  // kNameLength characters
    std::string line;  // kLineLength characters
};

// One pool for all names, in the order of appending.
struct TextBufferPool {
    std::vector<BufferEntry> entries;
};
TextBufferPool pool;

// True when the entry belongs to NAME, every entry when NAME is blank.
bool selected(const BufferEntry& entry, std::string_view name) {
    // The stored name is already eight characters long, so NAME gets the same treatment before
    // comparing: "CFGFIL" becomes "CFGFIL" and two blanks, and a longer name is matched by its
    // first eight characters. Case counts.
    return trimmed(name).empty() || entry.name == padded(name, kNameLength);
}

// One glyph of the block-letter font: its width and seven rows, '#' for ink.
struct Glyph {
    // Each row must hold at least `width` characters, because BLKTXT indexes the row up to width -
    // 1.
    char character;
    int width;
    std::array<const char*, 7> rows;
};

// The 42 places of the font: the letters, the digits, the full stop and the
// blank. Widths are 7 columns, except 5 for the full stop and the digit 1
// and 6 for the letter K.
constexpr Glyph kFont[] = {
    {'A', 7, {"   #   ", "  # #  ", " #   # ", "#     #", "#######", "#     #", "#     #"}},
    {'B', 7, {"###### ", "#     #", "#     #", "###### ", "#     #", "#     #", "###### "}},
    {'C', 7, {" ##### ", "#     #", "#      ", "#      ", "#      ", "#     #", " ##### "}},
    {'D', 7, {"###### ", "#     #", "#     #", "#     #", "#     #", "#     #", "###### "}},
    {'E', 7, {"#######", "#      ", "#      ", "#####  ", "#      ", "#      ", "#######"}},
    {'F', 7, {"#######", "#      ", "#      ", "#####  ", "#      ", "#      ", "#      "}},
    {'G', 7, {" ##### ", "#     #", "#      ", "#  ####", "#     #", "#     #", " ##### "}},
    {'H', 7, {"#     #", "#     #", "#     #", "#######", "#     #", "#     #", "#     #"}},
    {'I', 7, {"  ###  ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "  ###  "}},
    {'J', 7, {"    ###", "     # ", "     # ", "     # ", "#    # ", "#    # ", " ####  "}},
    {'K', 6, {"#    #", "#   # ", "#  #  ", "###   ", "#  #  ", "#   # ", "#    #"}},
    {'L', 7, {"#      ", "#      ", "#      ", "#      ", "#      ", "#      ", "#######"}},
    {'M', 7, {"#     #", "##   ##", "# # # #", "#  #  #", "#     #", "#     #", "#     #"}},
    {'N', 7, {"#     #", "##    #", "# #   #", "#  #  #", "#   # #", "#    ##", "#     #"}},
    {'O', 7, {" ##### ", "#     #", "#     #", "#     #", "#     #", "#     #", " ##### "}},
    {'P', 7, {"###### ", "#     #", "#     #", "###### ", "#      ", "#      ", "#      "}},
    {'Q', 7, {" ##### ", "#     #", "#     #", "#     #", "#   # #", "#    # ", " #### #"}},
    {'R', 7, {"###### ", "#     #", "#     #", "###### ", "#   #  ", "#    # ", "#     #"}},
    {'S', 7, {" ##### ", "#     #", "#      ", " ##### ", "      #", "#     #", " ##### "}},
    {'T', 7, {"#######", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   "}},
    {'U', 7, {"#     #", "#     #", "#     #", "#     #", "#     #", "#     #", " ##### "}},
    {'V', 7, {"#     #", "#     #", "#     #", "#     #", " #   # ", "  # #  ", "   #   "}},
    {'W', 7, {"#     #", "#     #", "#     #", "#  #  #", "# # # #", "##   ##", "#     #"}},
    {'X', 7, {"#     #", " #   # ", "  # #  ", "   #   ", "  # #  ", " #   # ", "#     #"}},
    {'Y', 7, {"#     #", " #   # ", "  # #  ", "   #   ", "   #   ", "   #   ", "   #   "}},
    {'Z', 7, {"#######", "     # ", "    #  ", "   #   ", "  #    ", " #     ", "#######"}},
    {'0', 7, {" ##### ", "#    ##", "#   # #", "#  #  #", "# #   #", "##    #", " ##### "}},
    {'1', 5, {"  #  ", " ##  ", "# #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'2', 7, {" ##### ", "#     #", "      #", " ##### ", "#      ", "#      ", "#######"}},
    {'3', 7, {" ##### ", "#     #", "      #", "  #### ", "      #", "#     #", " ##### "}},
    {'4', 7, {"#      ", "#    # ", "#    # ", "#######", "     # ", "     # ", "     # "}},
    {'5', 7, {"#######", "#      ", "#      ", "###### ", "      #", "#     #", " ##### "}},
    {'6', 7, {" ##### ", "#      ", "#      ", "###### ", "#     #", "#     #", " ##### "}},
    {'7', 7, {"#######", "#    # ", "    #  ", "   #   ", "  #    ", "  #    ", "  #    "}},
    {'8', 7, {" ##### ", "#     #", "#     #", " ##### ", "#     #", "#     #", " ##### "}},
    {'9', 7, {" ##### ", "#     #", "#     #", " ######", "      #", "      #", " ##### "}},
    {'.', 5, {"     ", "     ", "     ", "     ", "     ", " ### ", " ### "}},
    {' ', 7, {"       ", "       ", "       ", "       ", "       ", "       ", "       "}},
};

// The table holds capitals only, so the caller has to raise the letter first. A null result means
// that the character has no glyph.
const Glyph* glyph_of(char c) {
    for (const Glyph& glyph : kFont)
        if (glyph.character == c) return &glyph;
    return nullptr;
}

}  // namespace

// --- Named text buffers -------------------------------------------------------------

void TXTBUF(std::string_view VERB, std::string_view NAME, std::span<std::string> LINES, int NIN,
            int& NOUT, int& ISTAT) {
    ISTAT = 0;
    // Only the first ten characters count, in either case and without trailing padding. The outer
    // std::string copies the trimmed view while the temporary from upper() still exists; keeping
    // the view alone would leave it dangling.
    const std::string verb = std::string(trimmed(upper(VERB.substr(0, std::min<std::size_t>(VERB.size(), 10)))));
    // Never read or write beyond the lines the caller passed.
    const std::size_t count = std::min<std::size_t>(std::max(NIN, 0), LINES.size());

    // A verb that matches none of the four does nothing and leaves ISTAT at 0.
    if (verb == "CLEAR") {
        std::erase_if(pool.entries, [&](const BufferEntry& entry) { return selected(entry, NAME); });
    } else if (verb == "APPEND") {
        for (std::size_t i = 0; i < count; ++i) {
            // Tested before each line, so the lines that still fit are kept: with 118 entries in
            // the pool and three lines to add, two are stored, the third is dropped and ISTAT
            // becomes -1.
            if (pool.entries.size() >= kPoolSize) {
                ISTAT = -1;
                break;
            }
            pool.entries.push_back({padded(NAME, kNameLength), padded(LINES[i], kLineLength)});
        }
    } else if (verb == "GET") {
        std::size_t found = 0;
        for (const BufferEntry& entry : pool.entries) {
            if (!selected(entry, NAME)) continue;
            // Tested only once a further matching entry turns up, so a caller whose array is
            // filled exactly gets ISTAT 0, and -1 means that at least one line was left behind.
            if (found == count) {
                ISTAT = -1;
                break;
            }
            // The caller's line keeps its own size: a stored line is cut when that is below 132
            // and padded when above.
            set_text(LINES[found++], entry.line);
        }
        // NOUT is written by GET alone; the other verbs leave the caller's value as it was.
        NOUT = static_cast<int>(found);
    } else if (verb == "PRINT") {
        const int unit = log_unit();
        for (const BufferEntry& entry : pool.entries) {
            if (!selected(entry, NAME)) continue;
            const std::string_view line = trimmed(entry.line);
            // An entry of nothing but padding is written as one blank, so it still takes its place
            // in the listing.
            write_line(unit, line.empty() ? std::string_view(" ") : line);
        }
    }
}

// --- Block letters ------------------------------------------------------------------

void BLKTXT(std::string_view TEXT, char INK, std::span<std::string> LINES, int& NCOL) {
    // With fewer than seven lines only the upper rows of the letters are drawn; lines after the
    // seventh are not touched.
    const std::size_t rows = std::min<std::size_t>(LINES.size(), 7);
    std::size_t length = rows == 0 ? 0 : LINES[0].size();
    for (std::size_t r = 0; r < rows; ++r) {
        set_text(LINES[r], "");
        // The shortest line sets the drawing width, which keeps the column index inside every row
        // written below. With no lines at all the width is 0 and nothing is drawn.
        length = std::min(length, LINES[r].size());
    }
    const int width_available = static_cast<int>(length);

    // Starts two columns to the left so that the gap added before each glyph puts the first one at
    // column 0. For "AB", A takes columns 0 to 6, B takes 9 to 15, and NCOL is 16.
    int ncol = -2;
    for (char c : trimmed(TEXT)) {
        const Glyph* glyph = glyph_of(upper_letter(c));
        // A character without a glyph takes no columns and no gap, whereas a blank inside the text
        // has a glyph and takes seven.
        if (glyph == nullptr) continue;
        // The gap only counts once a glyph is drawn after it.
        if (ncol + 2 + glyph->width > width_available) break;
        // Reached only when the whole glyph fits. "AB" needs 16 columns, so in lines of 15 the
        // drawing ends after A; letters are not cut, and no narrower one further on is tried.
        ncol += 2;
        // Only the inked places are written; the rest are blank already from the set_text above.
        for (std::size_t r = 0; r < rows; ++r)
            for (int k = 0; k < glyph->width; ++k)
                if (glyph->rows[r][k] != ' ') LINES[r][ncol + k] = INK;
        ncol += glyph->width;
    }
    // When nothing was drawn ncol is still -2, which is reported as 0.
    NCOL = std::max(ncol, 0);
}

// --- Log lines ----------------------------------------------------------------------

void LOGLIN(int IFLAG, std::string_view TEXT) {
    // TEXT is passed on as it stands, trailing blanks included.
    if (IFLAG == 0) write_line(log_unit(), TEXT);
}

// --- Start state ----------------------------------------------------------------------

void reset_text_buffers() { pool = TextBufferPool{}; }

}  // namespace vantel
