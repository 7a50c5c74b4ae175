#include "support/text_fields.h"

#include <algorithm>
#include <string>

#include "support/text.h"

namespace vantel {

namespace {

bool is_padding(char c) { return c == ' ' || c == '\0'; }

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

// Puts `value` right-adjusted into the field, or asterisks when it is longer.
void put_right_adjusted(std::string& text, std::size_t start, int width, std::string_view value) {
    if (value.size() > static_cast<std::size_t>(width)) {
        fill_stars(text, start, width);
        return;
    }
    const std::size_t lead = width - value.size();
    text.replace(start, lead, lead, ' ');
    text.replace(start + lead, value.size(), value);
}

}  // namespace

int LENTRM(std::string_view TEXT) { return static_cast<int>(trimmed(TEXT).size()); }

int FSTNBL(std::string_view TEXT) {
    for (std::size_t i = 0; i < TEXT.size(); ++i) {
        if (!is_padding(TEXT[i])) return static_cast<int>(i) + 1;
    }
    return -1;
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
    put_right_adjusted(TEXT, start, width, std::to_string(IVAL));
}

void RTXFLD(std::string& TEXT, int IFIRST, int ILAST, char FORM, int NDEC, float RVAL) {
    std::size_t start = 0;
    int width = 0;
    if (!field_inside(TEXT, IFIRST, ILAST, start, width)) return;
    (void)FORM;
    (void)NDEC;
    (void)RVAL;
    fill_stars(TEXT, start, width);
}

void UPCASE(std::string& TEXT) {
    for (char& c : TEXT) c = upper_letter(c);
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
