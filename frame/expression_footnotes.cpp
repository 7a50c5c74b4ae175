// Expression footnotes of printed tables: the footnote list, the row
// printer and the footnote lines.
#include "frame/expression_footnotes.h"

#include <algorithm>
#include <array>

#include "cmdinput/command_input.h"
#include "display/listing_frame.h"
#include "frame/expression_input.h"
#include "frame/expression_store.h"
#include "modeldb/record_files.h"
#include "support/print_pages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

constexpr int kMaxFootnotes = 99;
// The footnote head " /nnn/    " takes the first ten columns of a line.
constexpr int kHeadWidth = 10;
constexpr int kNarrowestLine = 20;

struct FootnoteList {
    std::array<int, kMaxFootnotes> expressions{};
    int count = 0;
    int read = 1;          // the footnote being printed; 0 while rows register
    bool printing = false; // an expression is open for its text
};

FootnoteList& footnotes() {
    static FootnoteList list;
    return list;
}

void close_printing() {
    FootnoteList& f = footnotes();
    if (f.printing) CLREXP();
    f.printing = false;
}

}  // namespace

// --- Rows ------------------------------------------------------------------------------

void PRTROW(std::string& LINE, int IFIRST, int ILAST, std::string_view FORM, int NDEC, float RVAL, int IEXP,
            int ILASTX, int& IROOM, int& IFULL) {
    IFULL = 0;
    if (CURLIN() > IROOM - 2) {
        IFULL = 1;
        return;
    }
    if (IEXP == NONE()) {
        RTXFLD(LINE, IFIRST, ILAST, FORM.empty() ? ' ' : FORM[0], NDEC, RVAL);
        return;
    }
    FootnoteList& f = footnotes();
    const auto end = f.expressions.begin() + f.count;
    int number = static_cast<int>(std::find(f.expressions.begin(), end, IEXP) - f.expressions.begin()) + 1;
    if (number > f.count) {
        int lines = 0;
        EXPNLN(IEXP, kHeadWidth + 1, ILASTX, lines);
        IROOM -= lines;
        // The list is full: the page is treated as full, so its footnotes are
        // printed and the row starts the next page with an empty list.
        if (CURLIN() > IROOM - 2 || f.count == kMaxFootnotes) {
            IFULL = 1;
            return;
        }
        f.expressions[static_cast<std::size_t>(f.count)] = IEXP;
        number = ++f.count;
    }
    f.read = 0;
    for (int col = IFIRST; col <= ILAST && col <= static_cast<int>(LINE.size()); ++col)
        LINE[static_cast<std::size_t>(col - 1)] = ' ';
    const int gap = (ILAST - IFIRST - 4) / 2;
    if (gap <= 0) {
        put_text(LINE, static_cast<std::size_t>(IFIRST), "***");
        return;
    }
    put_text(LINE, static_cast<std::size_t>(IFIRST + gap), "/");
    ITXFLD(LINE, IFIRST + gap + 1, IFIRST + gap + 3, number);
    put_text(LINE, static_cast<std::size_t>(IFIRST + gap + 4), "/");
}

void EXPNLN(int IEXP, int IFIRST, int ILAST, int& NLINES) {
    NLINES = 0;
    if (IEXP == NONE()) return;
    // The lines TXTEXP fills in the room, a word never split over two.
    const int room = std::max(ILAST - IFIRST + 1, 1);
    BEGEXP(IEXP);
    std::string text(static_cast<std::size_t>(room), ' ');
    for (;;) {
        int used = room;
        TXTEXP(text, used);
        if (used == 0) break;
        ++NLINES;
    }
    CLREXP();
}

// --- Footnote lines ------------------------------------------------------------------

void EXPLST(std::string& LINE, int IFIRST, int ILAST, int& NUSED) {
    NUSED = 0;
    FootnoteList& f = footnotes();
    if (f.read > f.count) return;
    const int last = std::min(ILAST, static_cast<int>(LINE.size()));
    for (int col = IFIRST; col <= last; ++col) LINE[static_cast<std::size_t>(col - 1)] = ' ';
    if (last - IFIRST + 1 < kNarrowestLine) {
        // No room for the texts: one line says so and the list is done with,
        // so that a caller taking lines until 0 comes to an end.
        put_text(LINE, static_cast<std::size_t>(IFIRST), "ERROR LINELENGTH");
        NUSED = 16;
        SETPRF();
        return;
    }
    for (;;) {
        if (!f.printing) {
            if (f.read + 1 > f.count) {
                SETPRF();
                return;
            }
            ++f.read;
            BEGEXP(f.expressions[static_cast<std::size_t>(f.read - 1)]);
            f.printing = true;
            put_text(LINE, static_cast<std::size_t>(IFIRST), " /");
            ITXFLD(LINE, IFIRST + 2, IFIRST + 4, f.read);
            put_text(LINE, static_cast<std::size_t>(IFIRST + 5), "/    ");
        }
        // The text follows the ten head columns, on continuation lines too.
        const int first = IFIRST + kHeadWidth;
        std::string text(static_cast<std::size_t>(last - first + 1), ' ');
        int used = static_cast<int>(text.size());
        TXTEXP(text, used);
        if (used > 0) {
            put_text(LINE, static_cast<std::size_t>(first), std::string_view(text).substr(0, static_cast<std::size_t>(used)));
            NUSED = used + kHeadWidth;
            return;
        }
        close_printing();
        for (int col = IFIRST; col <= last; ++col) LINE[static_cast<std::size_t>(col - 1)] = ' ';
    }
}

void PRTEXL(int IDEST, std::string& LINE, int IFIRST, int ILAST, int& IABORT) {
    IABORT = 0;
    set_text(LINE, "");
    int used = 0;
    for (EXPLST(LINE, IFIRST, ILAST, used); used != 0; EXPLST(LINE, IFIRST, ILAST, used)) {
        if (IDEST == 0) {
            WRLINE(LINE);
        } else {
            int iend = 0;
            PRPAGE(IDEST, 1, iend);
            if (iend != 0 || CMDABT() != 0) {
                IABORT = 1;
                break;
            }
            WRSCR(LINE);
        }
        set_text(LINE, "");
    }
    SETPRF();
}

void SETPRF() {
    close_printing();
    FootnoteList& f = footnotes();
    f.count = 0;
    f.read = 1;
}

}  // namespace vantel
