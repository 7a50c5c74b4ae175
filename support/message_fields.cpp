// "$" fields of buffered message texts: finding them and filling them with
// texts, integers and reals.
//
// A field is a run of "$" (an integer or text field), or a run of "$", one of
// the letters ".", "F", "E", "G" and a second run (a real field whose letter
// gives the edit form), or a letter directly followed by a run. Fields are
// found from the buffer's field search position on, so the fields of a
// message are filled in the order in which they stand.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/fortran_format.h"
#include "support/fixed_texts.h"
#include "support/message_state.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

using namespace message_internal;

namespace {

bool is_format_letter(char c) { return c == '.' || c == 'F' || c == 'E' || c == 'G'; }

// Number of "$" from buffer position `from` on.
int dollar_run(MessageBuffer& b, int from) {
    int p = from;
    while (p <= kBufferSize && b.at(p) == '$') ++p;
    return p - from;
}

// Where the field found by FINDLC starts in the buffer.
int field_start(int line, int column) { return kLineLength * (line - 1) + column; }

// Writes `value` (exactly `width` characters) into the buffer at the field.
void fill_field(int line, int column, const std::string& value) {
    MessageBuffer& b = buffer();
    const int first = field_start(line, column);
    const int width = std::min(static_cast<int>(value.size()), kBufferSize - first + 1);
    if (width > 0) b.text.replace(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width), value, 0, static_cast<std::size_t>(width));
}

}  // namespace

void FINDLC(int& LINE, int& ICOL, int& LEN, int& NDEC, char& FMT) {
    MessageBuffer& b = buffer();
    int p = std::max(1, b.field_position);
    bool found = false;
    for (; p <= kBufferSize; ++p) {
        const char c = b.at(p);
        if (c == '$') {
            found = true;
            break;
        }
        if (is_format_letter(c)) {
            if (p == kBufferSize) break;  // a letter at the very end starts nothing
            if (b.at(p + 1) == '$') {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        b.field_position = p;
        FMT = ' ';
        report_continuing("FINDLC", "$$ FIELD NOT FOUND, J=", p);
        return;
    }

    LINE = (p - 1) / kLineLength + 1;
    ICOL = (p - 1) % kLineLength + 1;
    int first_run = 0;
    int letter_position = p;
    if (b.at(p) == '$') {
        first_run = dollar_run(b, p);
        letter_position = p + first_run;
        if (letter_position > kBufferSize || !is_format_letter(b.at(letter_position))) {
            LEN = first_run;
            NDEC = 0;
            FMT = 'I';
            b.field_position = letter_position;
            return;
        }
    }
    const char letter = b.at(letter_position);
    FMT = letter == '.' ? 'F' : letter;
    const int end = letter_position + 1 + dollar_run(b, letter_position + 1);
    // The width counts buffer positions, so a field that ends in column 80
    // keeps its true width.
    LEN = end - p;
    NDEC = LEN - first_run - 1;
    if (end <= kBufferSize && is_format_letter(b.at(end))) {
        MSGMIS("FINDLC", "$$ FIELD MAY NOT END WITH . E F G", 0);
        return;
    }
    b.field_position = end;
}

void MSGTXT(std::string_view TEXT) {
    int line = 0, column = 0, width = 0, decimals = 0;
    char letter = ' ';
    FINDLC(line, column, width, decimals, letter);
    if (letter == ' ') {
        MSGAPP(1, TEXT);
        return;
    }
    const std::string_view text = trimmed(TEXT);
    if (static_cast<int>(text.size()) > width) {
        fill_field(line, column, std::string(static_cast<std::size_t>(width), '*'));
    } else {
        fill_field(line, column, padded(text, static_cast<std::size_t>(width)));
    }
}

void MSGINT(int IVAL) { MSGIWD(IVAL); }

namespace {

// An integer into the next field (appended when there is none). Too narrow
// a field, or one of 100 columns or more, shows stars; with WIDEN a field
// too narrow is widened instead, the rest of its line moved right (what
// passes the line's end, its trailing blanks, is dropped).
void put_integer(int IVAL, bool WIDEN) {
    int line = 0, column = 0, width = 0, decimals = 0;
    char letter = ' ';
    FINDLC(line, column, width, decimals, letter);
    if (letter == ' ') {
        MSGIAP(1, IVAL);
        return;
    }
    const int first = field_start(line, column);
    const std::string digits = std::to_string(IVAL);
    const int extra = static_cast<int>(digits.size()) - width;
    // A field that runs past its line's end is not widened either.
    if (!WIDEN || extra <= 0 || first + width - 1 > kLineLength * line) {
        // Iw whatever the letter.
        ITXFLD(buffer().text, first, std::min(first + width - 1, kBufferSize), IVAL);
        return;
    }
    MessageBuffer& b = buffer();
    const auto from = static_cast<std::size_t>(first - 1);
    const auto line_end = static_cast<std::size_t>(kLineLength * line);
    const auto rest = from + static_cast<std::size_t>(width);
    std::string widened = digits + b.text.substr(rest, line_end - rest);
    widened.resize(line_end - from, ' ');
    b.text.replace(from, widened.size(), widened);
    b.field_position += extra;
}

}  // namespace

void MSGIWD(int IVAL) { put_integer(IVAL, false); }

void MSGCNT(int COUNT) { put_integer(COUNT, true); }

void MSGREA(float RVAL) {
    int line = 0, column = 0, width = 0, decimals = 0;
    char letter = ' ';
    FINDLC(line, column, width, decimals, letter);
    if (letter == ' ') {
        MSGRAP(1, RVAL, "Pretty", 0);
        return;
    }
    std::string value;
    switch (letter) {
        case 'E': value = format_E(RVAL, width, decimals, 0, 1); break;
        case 'F': value = format_F(RVAL, width, decimals); break;
        case 'G': value = format_G(RVAL, width, decimals); break;
        default:
            // A plain "$" run holding a real: the value rounded to a whole
            // number, as Iw would show it.
            if (std::isfinite(RVAL) && std::fabs(RVAL) < 2.0e9f) {
                value = format_I(std::lround(RVAL), width);
            }
            break;
    }
    if (static_cast<int>(value.size()) != width) value.assign(static_cast<std::size_t>(std::max(width, 0)), '*');
    fill_field(line, column, value);
}

void MSGIAP(int NBLANK, int IVAL) {
    MSGICK(1);
    MSGAPP(NBLANK, std::to_string(IVAL));
}

void MSGRAP(int NBLANK, float RVAL, std::string_view STYLE, int NDIG) {
    MSGICK(1);
    std::string text(30, ' ');
    int length = 0;
    REAFMT(RVAL, "Left", STYLE, NDIG, text, 30, length);
    MSGAPP(NBLANK, std::string_view(text).substr(0, static_cast<std::size_t>(std::clamp(length, 0, 30))));
}

}  // namespace vantel
