/*
 * Lays out a title page in a memory grid of lines and columns, then writes it line by line to a
 * unit. BANNER turns the option into three switches, has one of two fill functions draw the framed
 * top part, and places the rest below it, where each block's line is worked out from the one
 * before. Because of that chain, a shift in an early block moves the later ones too. Nothing is
 * written until the page is complete, so blocks can be placed by coordinates, and the cut to the
 * page width and the upper-casing happen only in the final loop.
 */
#include "support/banner_page.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/units.h"
#include "support/configuration.h"
#include "support/dates_timers.h"
#include "support/file_units.h"
#include "support/system_identification.h"
#include "support/system_info.h"
#include "support/text.h"
#include "support/text_buffers.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

constexpr int kPageLines = 70;
constexpr int kPageColumns = 131;
// The buffer is 131 columns wide for both page kinds; this width is applied only when the lines
// are written.
constexpr int kNarrowColumns = 79;

// The family's name in block letters: the narrow page draws it from column 7,
// the wide page, letters set further apart, from column 32.
constexpr std::array<std::string_view, 10> kNarrowArt{
    "  ******      *********     *********     **********    **      **",
    " ********     **********    **********    **********    **     **",
    "***    ***    **      **    **      **        **        **    **",
    "**      **    **      **    **     **         **        **   **",
    "**      **    **********    ********          **        *******",
    "**      **    *********     *********         **        *******",
    "**      **    **    **      **      **        **        **   **",
    "***    ***    **     **     **      **        **        **    **",
    " ********     **      **    **********    **********    **     **",
    "  ******      **      **    *********     **********    **      **",
};
// Both drawings need all ten rows: a row left out would still compile, as an empty view, and leave
// a gap in the letters.
constexpr std::array<std::string_view, 10> kWideArt{
    "  ******       *********      *********      **********     **      **",
    " ********      **********     **********     **********     **     **",
    "***    ***     **      **     **      **         **         **    **",
    "**      **     **      **     **     **          **         **   **",
    "**      **     **********     ********           **         *******",
    "**      **     *********      *********          **         *******",
    "**      **     **    **       **      **         **         **   **",
    "***    ***     **     **      **      **         **         **    **",
    " ********      **      **     **********     **********     **     **",
    "  ******       **      **     *********      **********     **      **",
};
// The small variants spell the name instead.
constexpr std::string_view kFamilySpelled = "O  R  B  I  K";

// The two fixed lines of the issuing organisation (37 and 66 characters).
constexpr std::string_view kOrganisationLine = "The ORBIK family of analysis programs";
constexpr std::string_view kClosingLine =
    "Questions about this program go to your local ORBIK support office";

// What the banner option chooses.
struct Switches {
    bool form_feed;  // "1" in column 1 of the first line
    bool wide;       // 131 columns instead of 79
    bool small;      // the spelled family name instead of the drawing
};

// The comparison is exact, so a lower-case or misspelled option falls through to the last line,
// the only place where the batch mark counts. The wide page always comes with the form-feed mark
// and never with the small name.
Switches switches_for(std::string_view option, int batch) {
    if (option == "SHORT") return {false, false, false};
    if (option == "SHORT/SMALL") return {false, false, true};
    if (option == "NARROW") return {true, false, false};
    if (option == "NARROW/SMALL") return {true, false, true};
    if (option == "LONG" || option == "WIDE") return {true, true, false};
    return batch == 1 ? Switches{true, true, false} : Switches{false, false, false};
}

// Lines of the narrow page's upper part, by option (0: not on the page).
struct NarrowRows {
    int art;  // first of the 10 art lines
    int top;
    int spelled;
    int name;
    int title;
    int bottom;
};

NarrowRows narrow_rows(const Switches& sw) {
    if (sw.small) return sw.form_feed ? NarrowRows{0, 3, 6, 9, 12, 15} : NarrowRows{0, 3, 5, 7, 9, 11};
    return sw.form_feed ? NarrowRows{4, 20, 0, 22, 24, 26} : NarrowRows{4, 16, 0, 18, 20, 22};
}

// The page buffer: 70 lines of 131 columns, both counted from 1; what falls
// outside is dropped.
class PageBuffer {
public:
    PageBuffer() : lines_(kPageLines, std::string(kPageColumns, ' ')) {}

    void put(int line, int column, std::string_view text) {
        if (line < 1 || line > kPageLines) return;
        // Text starting left of the page loses its leading characters and keeps its position: at
        // column -2 the first three are dropped and the fourth lands in column 1.
        if (column < 1) {
            const std::size_t skip = static_cast<std::size_t>(1 - column);
            if (skip >= text.size()) return;
            text.remove_prefix(skip);
            column = 1;
        }
        put_text(row(line), static_cast<std::size_t>(column), text);
    }

    // Fills columns first..last of a line with asterisks.
    void fill(int line, int first, int last) {
        for (int column = first; column <= last; ++column) put(line, column, "*");
    }

    // Does no range check of its own: put tests the line first, and BANNER limits its output loop
    // to the page's lines.
    std::string& row(int line) { return lines_[static_cast<std::size_t>(line - 1)]; }

private:
    std::vector<std::string> lines_;
};

// Characters first..last (1-based) of TEXT without trailing blanks.
std::string_view title_part(std::string_view text, std::size_t first, std::size_t last) {
    // A short title must stop here, since substr throws when its start lies beyond the end, as for
    // part 81 to 160 of a 70-character title.
    if (text.size() < first) return {};
    return trimmed(text.substr(first - 1, last - first + 1));
}

// The host number in 10 columns with leading zeros (a minus sign and nine
// digits when negative); asterisks when it does not fit.
std::string host_number_text(int host) {
    const bool negative = host < 0;
    // Widened before the sign is changed, because the smallest int has no positive counterpart in
    // int.
    const long long magnitude = negative ? -static_cast<long long>(host) : host;
    const std::size_t digits = negative ? 9 : 10;
    std::string number = std::to_string(magnitude);
    // 42 gives "0000000042" and -42 gives "-000000042"; -1234567890 has ten digits where nine fit,
    // so it becomes asterisks.
    if (number.size() > digits) return std::string(10, '*');
    return (negative ? "-" : "") + std::string(digits - number.size(), '0') + number;
}

// Signed, so that centring sums such as 40 - n can fall below 1 instead of wrapping round to a
// huge value.
int length_of(std::string_view text) { return static_cast<int>(text.size()); }

// Art, program name, title and single frame of the narrow page; returns the box-bottom line.
int fill_narrow_top(PageBuffer& page, const Switches& sw, std::string_view name,
                    std::string_view title) {
    const NarrowRows rows = narrow_rows(sw);
    if (rows.art > 0) {
        for (int r = 0; r < 10; ++r) page.put(rows.art + r, 7, kNarrowArt[static_cast<std::size_t>(r)]);
    }
    if (rows.spelled > 0) page.put(rows.spelled, 33, kFamilySpelled);

    const int n = length_of(name);
    std::string spaced;
    for (char letter : name) {
        spaced += letter;
        spaced += ' ';
    }
    // The spaced name takes two columns a letter, so going back n columns centres it: three
    // letters start at column 37 and stand in 37, 39 and 41.
    const int s = 40 - n;
    page.put(rows.name, s, spaced);

    const int t_len = length_of(title);
    const int t = 40 - t_len / 2;
    page.put(rows.title, t, title);

    // Starting extent of the frame. With the small name it already encloses the spelled text in
    // columns 33 to 45; otherwise it is a single column that the program name always widens, as
    // its right edge comes to 44 + n.
    int left = sw.small ? 28 : 40;
    int right = sw.small ? 51 : 40;
    if (s + 2 * n + 4 > right) {
        left = s - 5;
        right = s + 2 * n + 4;
    }
    // The wider of name and title sets the frame: an 8-letter name asks for columns 27 to 52, and
    // a 20-character title, starting at 30, widens that to 25 to 55.
    if (t + t_len + 5 > right) {
        left = t - 5;
        right = t + t_len + 5;
    }
    // A frame that would begin left of column 1 is left out whole, while name and title stay. A
    // 70-character title starts at column 5, which puts the left edge at 0.
    if (left >= 1) {
        page.fill(rows.top, left, right);
        page.fill(rows.bottom, left, right);
        for (int line = rows.top + 1; line < rows.bottom; ++line) {
            page.put(line, left, "*");
            page.put(line, right, "*");
        }
    }
    return rows.bottom;
}

// Art, program name in block letters, title and double frame of the wide page.
void fill_wide_top(PageBuffer& page, std::string_view name, std::string_view title) {
    for (int r = 0; r < 10; ++r) page.put(7 + r, 32, kWideArt[static_cast<std::size_t>(r)]);

    std::array<std::string, 7> letters;
    letters.fill(std::string(kPageColumns, ' '));
    int n = 0;
    BLKTXT(name, '*', letters, n);
    // n is now the width of the block letters in columns, not the number of letters in the name.
    const int s = 65 - n / 2;
    // Only the drawing position is held at column 1. The frame below is reckoned from s itself, so
    // a name too wide for a frame still gives a left edge under 1 and suppresses it.
    const int start = s > 1 ? s : 1;
    for (int r = 0; r < 7; ++r)
        page.put(24 + r, start, std::string_view(letters[static_cast<std::size_t>(r)]).substr(0, static_cast<std::size_t>(n)));

    const int t_len = length_of(title);
    const int t = 65 - t_len / 2;
    page.put(33, t, title);

    int left = s - 7;
    int right = s + n + 7;
    // With block letters 50 columns wide the frame is 33 to 97; a 60-character title starts at 35,
    // and 35 + 60 + 6 = 101 exceeds 97, so the frame becomes 28 to 102.
    if (t + t_len + 6 > right) {
        left = t - 7;
        right = t + t_len + 7;
    }
    if (left >= 1) {
        for (int line : {20, 21, 36, 37}) page.fill(line, left, right);
        for (int line = 20; line <= 37; ++line) {
            for (int column : {left, left + 1, right - 1, right}) page.put(line, column, "*");
        }
    }
}

}  // namespace

void BANNER(int IUNIT, std::string_view PRGNAM, std::string_view TITLE, std::string_view VERSIO,
            std::string_view TEXT4, std::string_view TEXT5, std::string_view PRGDAT,
            std::string_view HEADER) {
    const std::string_view option = trimmed(HEADER);
    // Leaves before any user, system or configuration call is made.
    if (option == "NONE") return;

    std::string user(20, ' ');
    std::string account(20, ' ');
    int batch = 0;
    USRINF(user, account, batch);
    const Switches sw = switches_for(option, batch);

    PageBuffer page;
    if (sw.form_feed) page.put(1, 1, "1");

    const std::string_view name = trimmed(PRGNAM);
    // The title carries three texts at fixed positions: the first goes into the frame, the second
    // below it, and the third takes the place of the closing line.
    const std::string_view title1 = title_part(TITLE, 1, 80);
    const std::string_view title2 = title_part(TITLE, 81, 160);
    const std::string_view title3 = title_part(TITLE, 161, 255);

    // The identification block and what follows hang from line Q and centre column K.
    int q = 40;
    if (sw.wide) {
        fill_wide_top(page, name, title1);
    } else {
        q = fill_narrow_top(page, sw, name, title1) + 2 + (sw.form_feed ? 2 : 0);
    }
    const int k = sw.wide ? 65 : 40;

    std::string date(11, ' ');
    DATTXT(date);
    std::string time(8, ' ');
    TIMTXT(time);
    std::string installation(25, ' ');
    std::string processor(25, ' ');
    std::string system(25, ' ');
    int host = 0;
    int letter_case = 0;
    SYSIDT(installation, processor, system, host, letter_case);

    int x = q;
    if (!title2.empty()) {
        page.put(q, k - length_of(title2) / 2, title2);
        // A second title line pushes the organisation line, and with it everything further down,
        // by two lines, or three on a narrow page with the form-feed mark.
        x = q + 2 + (!sw.wide && sw.form_feed ? 1 : 0);
    }
    page.put(x, k - 18, kOrganisationLine);

    const int l0 = x + 2 + (sw.form_feed ? 2 : 0);
    // Start columns of the two halves: 3 and 43 on the narrow page (k = 40), 16 and 80 on the wide
    // one (k = 65, k / 2 = 32).
    const int c1 = k - k / 2 - 17;
    const int c2 = k + k / 2 - 17;
    page.put(l0, c1, "Program id   : " + std::string(trimmed(VERSIO)));
    // Values in the right half start 19 columns after c2, at column 62 on the narrow page, which
    // leaves 18 columns before the cut at 79.
    page.put(l0, c2, "Computer         : " + std::string(trimmed(processor)));
    page.put(l0 + 1, c1, "Release date : " + std::string(trimmed(PRGDAT)));
    page.put(l0 + 1, c2, "Impl. update     : " + std::string(trimmed(TEXT4)));
    page.put(l0 + 2, c1, "Access time  : " + date + " " + time);
    page.put(l0 + 2, c2, "Operating system : " + std::string(trimmed(system)));
    // A blank user or account only leaves its place empty; the lines below do not move up.
    if (!trimmed(user).empty()) page.put(l0 + 3, c1, "User id      : " + std::string(trimmed(user)));
    page.put(l0 + 3, c2, "CPU id           : ");
    page.put(l0 + 3, c2 + 19, host_number_text(host));
    if (!trimmed(account).empty()) page.put(l0 + 4, c1, "Account      : " + std::string(trimmed(account)));
    page.put(l0 + 4, c2, "Installation     : " + std::string(trimmed(installation)));

    int last_notes = l0 + 4;
    const int notes_length = LENTRM(TEXT5);
    if (notes_length > 0) {
        const int heading = l0 + 6 + (sw.form_feed ? 1 : 0);
        page.put(heading, c1, "Special notes for this program version :");
        // Rounds up to pieces of 50 characters, cut without regard to words: 120 characters give
        // 169 / 50 = 3 pieces, of 50, 50 and 20.
        const int pieces = (notes_length + 49) / 50;
        for (int i = 0; i < pieces; ++i) {
            const std::size_t first = static_cast<std::size_t>(50 * i);
            const std::size_t count = static_cast<std::size_t>(std::min(50, notes_length - 50 * i));
            page.put(heading + 1 + i, c1 + 3, TEXT5.substr(first, count));
        }
        last_notes = heading + pieces;
    }

    const int closing = last_notes + 2 + (sw.form_feed ? 1 : 0);
    page.put(closing, c1, title3.empty() ? kClosingLine : title3);

    std::array<std::string, 5> addresses;
    addresses.fill(std::string(50, ' '));
    int address_count = 0;
    // The 5 passed here is the size of the array above; the two must change together.
    CFGVAL("GET", "LOCAL-ADDRESSES", addresses, 5, address_count);
    for (int i = 0; i < address_count; ++i)
        page.put(closing + 1 + i, c1 + 3, trimmed(addresses[static_cast<std::size_t>(i)]));

    // Ends two blank lines after the last address, but never beyond the buffer, because row does
    // not check its argument.
    const int end = std::min(closing + address_count + 2, kPageLines);

    const int log = log_unit();
    const std::size_t columns = sw.wide ? kPageColumns : kNarrowColumns;
    for (int line = 1; line <= end; ++line) {
        // A copy, so upper-casing leaves the page buffer as it was.
        std::string text(trimmed(std::string_view(page.row(line)).substr(0, columns)));
        // An empty line goes out as one blank, so neither writer is handed an empty text.
        if (text.empty()) text = " ";
        if (letter_case != 0) UPCASE(text);
        if (IUNIT == log) {
            LOGLIN(0, text);
        } else {
            write_line(IUNIT, text);
        }
    }
}

}  // namespace vantel
