#include "support/print_pages.h"

#include <algorithm>
#include <array>

#include "platform/units.h"
#include "support/arguments.h"
#include "support/dates_timers.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"
#include "support/text_fields.h"
#include "support/text_windows.h"

namespace vantel {

namespace {

constexpr int kMaxLineWidth = 132;
constexpr int kMaxMainLines = 5;
constexpr int kMaxSubLines = 5;
constexpr int kMaxTableLines = 15;
constexpr std::size_t kHeadingLength = 132;
constexpr std::size_t kTableHeadingLength = 1310;
// A page length that no listing reaches: no page break occurs in practice.
constexpr int kEndlessPage = 100000;
// The print file keeps column 1 for the printer control; 131 columns of text follow.
constexpr int kPrintFileColumns = 131;
// An 80-column page: narrower heading rooms and no date and time labels.
constexpr int kNarrowWidth = 79;

constexpr char kAsciiFormFeed = '\f';
constexpr char kFortranFormFeed = '1';

struct PageState {
    int clear_flag = 1;
    int unit = 0;  // 0 until the start-up sets it: not set
    int page_length = 60;
    int line_width = kMaxLineWidth;
    int line_feeds = 1;
    int current_line = kEndlessPage;
    int page_number = 0;
    int sub_page_number = 0;
    int main_count = 0;
    int sub_count = 0;
    int table_count = 0;
    int heading_size = 0;
    char form_feed = kAsciiFormFeed;
    std::array<std::string, kMaxMainLines> main;
    std::array<std::string, kMaxSubLines> sub;
    std::array<std::string, kMaxTableLines> table;
};

PageState& page() {
    static PageState state;
    return state;
}

// The line width as a count of characters (a width below 1 shows nothing).
std::size_t width_chars() { return static_cast<std::size_t>(std::max(page().line_width, 0)); }

bool narrow_page() { return page().line_width == kNarrowWidth; }

// Writes `text` into `line` from 1-based column `column`, dropping what falls
// before column 1 or beyond the line's end.
void place(std::string& line, int column, std::string_view text) {
    if (column < 1) {
        const std::size_t skip = static_cast<std::size_t>(1 - column);
        if (skip >= text.size()) return;
        text.remove_prefix(skip);
        column = 1;
    }
    put_text(line, static_cast<std::size_t>(column), text);
}

void check_print_unit(std::string_view routine) {
    const int unit = page().unit;
    if (unit < 1 || unit > 99) PRTMIS(routine, "IMPERMISSIBLE FORTRAN UNIT NO.", unit);
}

// Replaces one heading kind's line count `count` by `new_count`, also in the
// heading size, which must stay below the page length.
void replace_heading_count(std::string_view routine, int& count, int new_count) {
    PageState& s = page();
    s.heading_size += new_count - count;
    count = new_count;
    if (s.heading_size >= s.page_length)
        PRTMIS(routine, "PAGE SIZE LESS THAN HEADING SIZE", s.heading_size);
}

// A heading line on the print file: the printer-control blank and the first
// min(W, 131) columns of the stored line.
void write_heading_line(const std::string& line) {
    const std::size_t columns = std::min<std::size_t>(width_chars(), kPrintFileColumns);
    // One record text for the run: no allocation per heading line.
    static std::string record;
    record.assign(1, ' ');
    record += std::string_view(line).substr(0, std::min(columns, line.size()));
    write_line_held(page().unit, record);
}

// A line for the print window: its first `columns` characters without
// trailing blanks, at least one character.
std::string window_text(std::string_view text, std::size_t columns) {
    std::string_view shown = trimmed(text.substr(0, std::min(columns, text.size())));
    return shown.empty() ? std::string(" ") : std::string(shown);
}

// Checks a heading's line count against its maximum and against the lines the
// caller actually passed.
void check_line_count(std::string_view routine, std::string_view too_many, int nlines, int maximum,
                      std::span<const std::string> text) {
    if (nlines < 0 || nlines > maximum || static_cast<std::size_t>(nlines) > text.size())
        PRTMIS(routine, too_many, nlines);
}

// Blanks a main or sub heading store and places the caller's NLINES lines in
// it, each from column 36 (19 on an 80-column page) and at most `room`
// characters long; `count` is that heading's line count.
void set_heading(std::string_view routine, std::string_view too_many, std::string_view too_long,
                 std::span<std::string> store, int& count, std::span<const std::string> text, int nlines,
                 int room) {
    for (std::string& line : store) line.assign(kHeadingLength, ' ');
    check_line_count(routine, too_many, nlines, static_cast<int>(store.size()), text);
    replace_heading_count(routine, count, nlines);
    const int first = narrow_page() ? 19 : 36;
    for (int i = 0; i < nlines; ++i) {
        const std::string_view line = trimmed(text[static_cast<std::size_t>(i)]);
        const int length = static_cast<int>(line.size());
        if (length > room) PRTMIS(routine, too_long, length);
        place(store[static_cast<std::size_t>(i)], first, line);
    }
}

}  // namespace

// --- Start and identification -------------------------------------------------

void PRTINI() {
    PageState& s = page();
    s = PageState{};
    s.unit = 6;
    for (std::string& line : s.main) line.assign(kHeadingLength, ' ');
    for (std::string& line : s.sub) line.assign(kHeadingLength, ' ');
    for (std::string& line : s.table) line.assign(kTableHeadingLength, ' ');

    int length = 0;
    int status = 0;
    ARGINT("PRINT-PAGESIZE", length, status);
    if (status == arg_found) s.page_length = length < 1 ? kEndlessPage : length;

    std::string form_feed(10, ' ');
    ARGTXT("PRINT-FORMFEED", form_feed, status);
    if (status == arg_found) {
        const std::string value = upper(trimmed(form_feed));
        if (value == "FORTRAN") s.form_feed = kFortranFormFeed;
        if (value == "ASCII") s.form_feed = kAsciiFormFeed;
    }
    s.clear_flag = 1;
}

void PRMIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"LORPEX", "ORBIK low-level print module", "5.3-03", "", "", "27-AUG-2004"});
}

// --- Layout -------------------------------------------------------------------

void INIPAG(int NLPAGE, int NCHAR, int NLF, int ICLEAR) {
    PageState& s = page();
    check_print_unit("INIPAG");
    if (s.heading_size >= NLPAGE) PRTMIS("INIPAG", "PAGE SIZE LESS THAN HEADING SIZE", NLPAGE);
    s.page_length = NLPAGE;
    if (NCHAR > kMaxLineWidth) PRTMIS("INIPAG", "TOO MANY CHARACTERS PER LINE", NCHAR);
    s.line_width = NCHAR;
    if (NLF < 1 || NLF > NLPAGE - s.heading_size - 1)
        PRTMIS("INIPAG", "IMPERMISSIBLE NO. OF LINFEEDS", NLF);
    s.line_feeds = NLF;
    s.clear_flag = ICLEAR;
}

void INIUNI(int IUNIT) {
    if (IUNIT < 1 || IUNIT > 99) PRTMIS("INIUNI", "IMPERMISSIBLE FORTRAN UNIT NO.", IUNIT);
    page().unit = IUNIT;
}

// --- Headings -----------------------------------------------------------------

void MAIHDG(std::span<const std::string> TEXT, int NLINES, int IRESET) {
    PageState& s = page();
    const int width = s.line_width;
    set_heading("MAIHDG", "TOO MANY LINES IN MAIN HEADING", "MAIN HEADING LINE TOO LONG", s.main,
                s.main_count, TEXT, NLINES, narrow_page() ? 48 : width - 50);
    if (NLINES > 0) {
        place(s.main[0], width - 11, "PAGE: ");
        if (!narrow_page()) {
            place(s.main[0], 1, "DATE: ");
            place(s.main[0], 19, "TIME: ");
        }
    }
    if (IRESET != 0) s.page_number = 0;
}

void SUBHDG(std::span<const std::string> TEXT, int NLINES, int IRESET) {
    PageState& s = page();
    const int width = s.line_width;
    set_heading("SUBHDG", "TOO MANY LINES IN SUB HEADING", "SUB HEADING LINE IS TOO LONG", s.sub,
                s.sub_count, TEXT, NLINES, narrow_page() ? 44 : width - 54);
    if (NLINES > 0) place(s.sub[static_cast<std::size_t>(NLINES - 1)], width - 15, "SUB PAGE: ");
    if (IRESET != 0) s.sub_page_number = 0;
}

void TABHDG(std::span<const std::string> TEXT, int NLINES) {
    PageState& s = page();
    for (std::string& line : s.table) line.assign(kTableHeadingLength, ' ');
    check_line_count("TABHDG", "TOO MANY LINES IN TABLE HEADING", NLINES, kMaxTableLines, TEXT);
    replace_heading_count("TABHDG", s.table_count, NLINES);
    for (int i = 0; i < NLINES; ++i) {
        const std::string_view line = trimmed(TEXT[static_cast<std::size_t>(i)]);
        const int length = static_cast<int>(line.size());
        if (length > s.line_width) PRTMIS("TABHDG", "TABLE HEADING LINE TOO LONG", length);
        set_text(s.table[static_cast<std::size_t>(i)], line);
    }
}

// --- Pages and lines ----------------------------------------------------------

void CHGPAG(int NLINES) {
    PageState& s = page();
    if (NLINES != 0 && s.current_line + NLINES * s.line_feeds < s.page_length) return;
    check_print_unit("CHGPAG");

    s.current_line = 0;
    // The form feed and the headings go to the file with the page's first
    // line: a page change costs no system call of its own.
    write_line_held(s.unit, std::string(1, s.form_feed));

    const int width = s.line_width;
    if (s.main_count > 0) {
        ++s.page_number;
        std::string& first = s.main[0];
        // An 80-column page has its heading text where the time would go, so
        // line 1 of such a page carries no date and time.
        if (!narrow_page()) {
            std::string date(11, ' ');
            DATTXT(date);
            place(first, 7, date);
            std::string time(8, ' ');
            TIMTXT(time);
            place(first, 25, time);
        }
        ITXFLD(first, width - 6, width - 1, s.page_number);
        for (int i = 0; i < s.main_count; ++i) {
            write_heading_line(s.main[static_cast<std::size_t>(i)]);
            ++s.current_line;
        }
    }
    if (s.sub_count > 0) {
        ++s.sub_page_number;
        ITXFLD(s.sub[static_cast<std::size_t>(s.sub_count - 1)], width - 6, width - 1, s.sub_page_number);
        for (int i = 0; i < s.sub_count; ++i) {
            write_heading_line(s.sub[static_cast<std::size_t>(i)]);
            ++s.current_line;
        }
    }
    for (int i = 0; i < s.table_count; ++i) {
        write_heading_line(s.table[static_cast<std::size_t>(i)]);
        ++s.current_line;
    }
}

void CHGSCR(int NLINES) {
    PageState& s = page();
    if (NLINES != 0 && s.current_line + NLINES * s.line_feeds < s.page_length) return;
    s.current_line = 0;
    for (int i = 0; i < s.table_count; ++i) {
        wiprtline(window_text(s.table[static_cast<std::size_t>(i)], kHeadingLength));
        ++s.current_line;
    }
}

void WRSCR(std::string& TEXT) {
    PageState& s = page();
    if (static_cast<std::size_t>(LENTRM(TEXT)) > width_chars()) {
        CHGSCR(5);
        s.current_line += 5;
        wiprtline("** Print WARNING: Next line truncated");
    }
    if (s.current_line >= s.page_length) CHGSCR(0);
    ++s.current_line;
    wiprtline(window_text(TEXT, width_chars()));
    if (s.clear_flag != 0) set_text(TEXT, "");
    for (int i = 1; i < s.line_feeds; ++i) {
        ++s.current_line;
        wiprtline(" ");
    }
}

void CHGLIN(int LINE) {
    PageState& s = page();
    check_print_unit("CHGLIN");
    if (LINE > 0) {
        for (int i = 0; i < LINE; ++i) {
            if (s.current_line >= s.page_length) CHGPAG(0);
            ++s.current_line;
            write_line(s.unit, " ");
        }
        return;
    }
    if (LINE < 0) {
        const long long target = -static_cast<long long>(LINE);
        if (target > s.page_length)
            PRTMIS("CHGLIN", "LINE NUMBER EXCEEDS NLPAGE", static_cast<int>(std::min<long long>(target, 2147483647)));
        const int wanted = static_cast<int>(target);
        if (wanted <= s.heading_size) PRTMIS("CHGLIN", "LINE NUMBER WITHIN HEADING", wanted);
        if (s.current_line >= wanted) CHGPAG(0);
        while (s.current_line < wanted - 1) {
            ++s.current_line;
            write_line(s.unit, " ");
        }
    }
}

int CURLIN() { return page().current_line; }

int PAGLEN() { return page().page_length; }

// --- Page state for the print-file line writer of the listings -----------------

PrintLayout print_layout() {
    const PageState& s = page();
    return PrintLayout{s.unit, s.page_length, s.line_width, s.line_feeds, s.clear_flag, s.current_line};
}

void count_print_lines(int NLINES) { page().current_line += NLINES; }

}  // namespace vantel
