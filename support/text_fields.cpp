#include "support/text_fields.h"

#include <algorithm>
#include <string>

#include "platform/fortran_format.h"
#include "support/text.h"

namespace vantel {

namespace {

// Widest field the number writers accept; wider fields get asterisks.
constexpr int kMaxFieldWidth = 99;

// The field IFIRST..ILAST of TEXT as 0-based start and width. A field that
// does not lie wholly inside TEXT cannot show its number: the columns of it
// that do lie inside are filled with asterisks and false is returned, as for
// an empty field (ILAST before IFIRST), which writes nothing.
bool field_inside(std::string& text, int first, int last, std::size_t& start, int& width) {
    if (last < first) return false;
    const long long size = static_cast<long long>(text.size());
    if (first < 1 || last > size) {
        const long long from = std::max<long long>(first, 1);
        const long long to = std::min<long long>(last, size);
        for (long long col = from; col <= to; ++col) text[col - 1] = '*';
        return false;
    }
    start = static_cast<std::size_t>(first - 1);
    width = last - first + 1;
    return true;
}

void fill_stars(std::string& text, std::size_t start, int width) {
    text.replace(start, width, width, '*');
}

}  // namespace

int LENTRM(std::string_view TEXT) { return static_cast<int>(trimmed(TEXT).size()); }

int FSTNBL(std::string_view TEXT) {
    const std::string_view inner = stripped(TEXT);
    if (inner.empty()) return -1;
    return static_cast<int>(inner.data() - TEXT.data()) + 1;
}

void JOIN3T(std::string_view T1, std::string_view T2, std::string_view T3, std::string& OUT) {
    std::string joined(trimmed(T1));
    joined += trimmed(T2);
    joined += trimmed(T3);
    set_text(OUT, joined);
}

void ITXFLD(std::string& TEXT, int IFIRST, int ILAST, int IVAL) {
    std::size_t start = 0;
    int width = 0;
    if (!field_inside(TEXT, IFIRST, ILAST, start, width)) return;
    if (width > kMaxFieldWidth) {
        fill_stars(TEXT, start, width);
        return;
    }
    // The digits straight into the field from its right end, as the I edit
    // descriptor writes them; the magnitude of every int fits an unsigned one.
    const bool negative = IVAL < 0;
    unsigned a = negative ? 0u - static_cast<unsigned>(IVAL) : static_cast<unsigned>(IVAL);
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (n + (negative ? 1 : 0) > width) {
        fill_stars(TEXT, start, width);
        return;
    }
    char* const field = TEXT.data() + start;
    char* p = field + width;
    for (int k = 0; k < n; ++k) *--p = digits[k];
    if (negative) *--p = '-';
    while (p != field) *--p = ' ';
}

void RTXFLD(std::string& TEXT, int IFIRST, int ILAST, char FORM, int NDEC, float RVAL) {
    std::size_t start = 0;
    int width = 0;
    if (!field_inside(TEXT, IFIRST, ILAST, start, width)) return;
    const char letter = upper_letter(FORM);
    const bool digits_valid = width <= kMaxFieldWidth && NDEC >= 0 && NDEC <= kMaxFieldWidth;
    // Every form below writes all the columns of the field, asterisks when
    // the number does not fit; a later attempt overwrites an earlier one.
    char* const field = TEXT.data() + start;

    // Exponent form with one digit before the point (scale factor 1P); the
    // exponent is marked D for a D form, E for every other letter. True when
    // the number fits.
    auto exponent_form = [&](int decimals) {
        edit_E1P_float(field, RVAL, width, decimals);
        if (field[0] == '*') return false;
        if (letter == 'D') {
            for (int i = width - 1; i >= 0; --i) {
                if (field[i] == 'E') {
                    field[i] = 'D';
                    break;
                }
            }
        }
        return true;
    };

    if (digits_valid) {
        if (letter == 'F') {
            // A fixed-point value that does not fit shows asterisks, never an exponent.
            edit_F(field, RVAL, width, NDEC);
            return;
        }
        if (exponent_form(NDEC)) return;
    }
    // Fall back to as many decimals as the field holds beside "-d." and "E+xx".
    if (width > 6 && exponent_form(width - 7)) return;
    fill_stars(TEXT, start, width);
}

void UPCASE(std::string& TEXT) {
    TEXT = upper(TEXT);
}

char UPCHAR(char CH) { return upper_letter(CH); }

void CAPWRD(std::string& TEXT) {
    for (char c : TEXT) {
        if (c >= 'a' && c <= 'z') return;
    }
    for (std::size_t i = 1; i < TEXT.size(); ++i) {
        if (TEXT[i] >= 'A' && TEXT[i] <= 'Z' && TEXT[i - 1] != ' ') {
            TEXT[i] = static_cast<char>(TEXT[i] - 'A' + 'a');
        }
    }
}

}  // namespace vantel
