/*
 * Works on texts that may be null, and on arrays and linked lists of them: comparison, keyword and
 * wildcard matching, number and date conversion, splitting, joining, sorting. The comparisons and
 * matchers report a null text as no match, while the ordering puts it first, and the array and
 * list routines are built on them. The txdouble family and the date reader return 1 and set their
 * outputs only on success, while RDDBL and txtoint return a value along with a status. The formats
 * for writing numbers are shared by the whole run and stay as last set. A list is owned from its
 * head through the next pointers, with prev as a plain back pointer.
 */
#include "support/nul_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/fortran_format.h"
#include "support/dates_timers.h"
#include "support/text.h"

namespace vantel {

namespace {

bool same_letter(char a, char b) { return upper_letter(a) == upper_letter(b); }

// Integers are accepted strictly inside these bounds.
constexpr double int_bound = 2147483647.0;
// Single-precision numbers are accepted below this magnitude.
constexpr double float_bound = 3.4028235e38;

int index_result(std::size_t i) { return static_cast<int>(i); }

// The keyword-list search over any sequence of texts: `at(i)` gives entry i.
template <class At>
int keylist_search(std::size_t n, At at, TextRef WORD) {
    // An empty word also ends as -2, because txkeymatch gives 0 for it against every entry.
    if (!WORD || n < 1) return -2;
    // Both results start at -2, nothing found, take the index of the first hit and turn to -1 at a
    // second one. They are kept apart so that a full match beats abbreviations: with LINE and
    // LINEAR in the list, LINE gives 0 although it also abbreviates LINEAR, while LIN fits both
    // and gives -1.
    int exact = -2;
    int abbreviated = -2;
    for (std::size_t i = 0; i < n; ++i) {
        const int m = txkeymatch(at(i), WORD);
        if (m == -1) {
            exact = (exact == -2) ? index_result(i) : -1;
        } else if (m > 0) {
            abbreviated = (abbreviated == -2) ? index_result(i) : -1;
        }
    }
    return exact != -2 ? exact : abbreviated;
}

}  // namespace

// --- Comparison -------------------------------------------------------------------

int txequal(TextRef A, TextRef B) { return (A && B && *A == *B) ? 1 : 0; }

// Texts shorter than N are compared whole, so AB and ABC are equal for N = 2 but not for N = 3.
// With N of 0 or less two empty pieces are compared, and any two texts that are not null are
// equal.
int txnequal(TextRef A, TextRef B, int N) {
    if (!A || !B) return 0;
    const std::size_t n = static_cast<std::size_t>(std::max(N, 0));
    return A->substr(0, n) == B->substr(0, n) ? 1 : 0;
}

int txequalnc(TextRef A, TextRef B) {
    // The sizes must be compared first, since std::equal below reads as many characters of B as A
    // has.
    if (!A || !B || A->size() != B->size()) return 0;
    return std::equal(A->begin(), A->end(), B->begin(), same_letter) ? 1 : 0;
}

int txnequalnc(TextRef A, TextRef B, int N) {
    if (!A || !B) return 0;
    const std::size_t n = static_cast<std::size_t>(std::max(N, 0));
    return txequalnc(A->substr(0, n), B->substr(0, n));
}

int txfind(TextRef PATTERN, TextRef TEXT) {
    if (!PATTERN || !TEXT) return -1;
    // An empty pattern is found at position 0 of any text, even an empty one.
    const std::size_t at = TEXT->find(*PATTERN);
    return at == std::string_view::npos ? -1 : index_result(at);
}

int txfindnc(TextRef PATTERN, TextRef TEXT) {
    if (!PATTERN || !TEXT) return -1;
    // The upper-case copies are temporaries that live until txfind has returned, which is long
    // enough because it hands back only a position.
    return txfind(upper(*PATTERN), upper(*TEXT));
}

int txcompare(TextRef A, TextRef B) {
    // A null text sorts before any other, and two nulls are equal.
    if (!A || !B) return (A ? 1 : 0) - (B ? 1 : 0);
    std::string a = upper(*A);
    std::string b = upper(*B);
    // Only texts of different length that both end in a digit are aligned, so that NODE9 sorts
    // before NODE10. Their digit runs are 1 and 2 long, NODE9 becomes "NODE 9", and the blank
    // sorts before the 1.
    if (a.size() != b.size() && !a.empty() && !b.empty() && is_digit(a.back()) &&
        is_digit(b.back())) {
        auto digit_run = [](const std::string& s) {
            std::size_t n = 0;
            while (n < s.size() && is_digit(s[s.size() - 1 - n])) ++n;
            return n;
        };
        const std::size_t da = digit_run(a);
        const std::size_t db = digit_run(b);
        // Right-align the digit runs with blanks, which sort before every digit.
        if (da < db) a.insert(a.size() - da, db - da, ' ');
        // The run lengths were taken before any insertion, so at most one of the two texts is
        // padded.
        if (db < da) b.insert(b.size() - db, da - db, ' ');
    }
    const int c = a.compare(b);
    // Reduces the result to -1, 0 or 1, as compare promises no more than a sign.
    return (c > 0) - (c < 0);
}

// --- Matching ---------------------------------------------------------------------

int txhaswild(TextRef TEXT) {
    if (!TEXT) return 0;
    return TEXT->find_first_of("*&") != std::string_view::npos ? 1 : 0;
}

// A star stands for any run of characters, also an empty one, and & for exactly one. The whole
// text must be used up, not just a part of it. EXACT other than 0 makes letter case count.
int txwildmatch(TextRef PATTERN, TextRef TEXT, int EXACT) {
    if (!PATTERN || !TEXT) return 0;
    const std::string_view p = *PATTERN;
    const std::string_view t = *TEXT;
    auto equal = [EXACT](char a, char b) { return EXACT ? a == b : same_letter(a, b); };
    // Greedy walk that falls back to the last star: linear in practice, never exponential.
    std::size_t pi = 0, ti = 0;
    // The position of the last star in the pattern, and the place in the text from which the
    // pattern after that star is being tried.
    std::size_t star = std::string_view::npos, mark = 0;
    while (ti < t.size()) {
        // A star in the pattern is kept out of this branch, otherwise a star in the text would
        // match it literally and lose its wildcard meaning.
        if (pi < p.size() && p[pi] != '*' && (p[pi] == '&' || equal(p[pi], t[ti]))) {
            ++pi;
            ++ti;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ti;
        } else if (star != std::string_view::npos) {
            // Lets the last star take one more character and tries again behind it. For *AB
            // against AAB the first try fails at the second A, mark moves from 0 to 1, and AB then
            // fits. Earlier stars need no second try, since the last one can take up any further
            // text.
            pi = star + 1;
            ti = ++mark;
        } else {
            return 0;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // The text is used up here, so what is left of the pattern may hold only stars, skipped just
    // above.
    return pi == p.size() ? 1 : 0;
}

// Returns -1 when WORD is the full keyword, the keyword's length when it is an abbreviation, and 0
// when it does not fit, regardless of case. Callers must therefore test for other than 0, not for
// above 0. Hyphens let each part be shortened: L-A fits LIST-ALL and gives 8.
int txkeymatch(TextRef KEYWORD, TextRef WORD) {
    if (!WORD || WORD->empty() || !KEYWORD) return 0;
    const std::string key = upper(*KEYWORD);
    const std::string_view word = *WORD;
    const bool key_has_blank = key.find(' ') != std::string::npos;
    std::size_t k = 0, w = 0;
    while (w < word.size()) {
        if (k < key.size() && key[k] == upper_letter(word[w])) {
            ++k;
            ++w;
            continue;
        }
        // Reached only when the hyphen does not match the keyword's character directly. A leading
        // hyphen has no part to shorten, and a keyword with a blank in it is not taken as
        // hyphenated parts.
        if (word[w] == '-' && w != 0 && !key_has_blank) {
            // A hyphen in the word skips the rest of the keyword's current part.
            while (k < key.size() && key[k] != '-') ++k;
            // The keyword has no further part for this hyphen; the word is then not used up and
            // the test after the loop returns 0.
            if (k == key.size()) break;
            ++k;
            ++w;
            continue;
        }
        return 0;
    }
    if (w < word.size()) return 0;
    // Each character of the word uses up at least one of the keyword, so equal lengths mean that
    // nothing was skipped and the match is complete.
    if (key.size() == word.size()) return -1;
    // EXIT has to be written in full; EXI does not count as an abbreviation of it.
    if (key == "EXIT") return 0;
    return static_cast<int>(key.size());
}

// Without wildcards PATTERN is taken as an abbreviation of TEXT, so the arguments change roles:
// TEXT is the keyword and PATTERN the word.
int txmatch(TextRef TEXT, TextRef PATTERN) {
    if (txhaswild(PATTERN)) return txwildmatch(PATTERN, TEXT, 0);
    return txkeymatch(TEXT, PATTERN) != 0 ? 1 : 0;
}

int txkeylist(std::span<const OwnedText> LIST, TextRef WORD) {
    return keylist_search(
        LIST.size(), [&](std::size_t i) { return TextRef(LIST[i]); }, WORD);
}

int txkeylist(std::span<const std::string> LIST, TextRef WORD) {
    return keylist_search(
        LIST.size(), [&](std::size_t i) { return TextRef(LIST[i]); }, WORD);
}

int txkeylist(std::span<const std::string_view> LIST, TextRef WORD) {
    return keylist_search(
        LIST.size(), [&](std::size_t i) { return TextRef(LIST[i]); }, WORD);
}

// --- Numbers ----------------------------------------------------------------------

int txdouble(TextRef TEXT, double& X) {
    if (!TEXT || auxblank(TEXT) || TEXT->empty()) return 0;
    const char first = TEXT->front();
    // A leading blank is refused here, as are words such as inf and nan, which from_chars would
    // read.
    if (!is_digit(first) && first != '.' && first != '+' && first != '-') return 0;
    std::string copy(*TEXT);
    for (char& c : copy) {
        // Fortran double-precision exponents are written with D, which from_chars does not know:
        // 1.5D3 is read as 1.5e3.
        if (c == 'd' || c == 'D') c = 'e';
    }
    const char* begin = copy.data();
    const char* end = copy.data() + copy.size();
    // The decimal conversion takes no plus sign of its own.
    if (*begin == '+') {
        ++begin;
        // With the plus skipped, from_chars would still accept a minus, and +-5 would read as -5.
        if (begin == end || *begin == '+' || *begin == '-') return 0;
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc{}) return 0;
    // Only white space may follow the number, so 12 with trailing blanks is read and 12X is not.
    if (!std::all_of(stop, end, is_white)) return 0;
    // Catches a signed infinity or nan, which passes the first-character test by its sign.
    if (!std::isfinite(value)) return 0;
    X = value;
    return 1;
}

int txfloat(TextRef TEXT, float& X) {
    double value = 0.0;
    if (!txdouble(TEXT, value) || std::fabs(value) >= float_bound) return 0;
    X = static_cast<float>(value);
    return 1;
}

// Reads through txdouble, so any spelling of a whole number is accepted: 12.0 and 1e3 give 12 and
// 1000, while 2.5 fails. Both bounds are themselves refused, and the range test must come before
// the cast, which is undefined for values an int cannot hold.
int txint(TextRef TEXT, int& I) {
    double value = 0.0;
    if (!txdouble(TEXT, value)) return 0;
    if (value != std::trunc(value) || value <= -int_bound || value >= int_bound) return 0;
    I = static_cast<int>(value);
    return 1;
}

// A blank text counts as 0 with status 0. A text without any digit gives status -3 before read_F
// is tried; otherwise the status is the one read_F returns, and the value is 0 whenever that is
// not 0.
double RDDBL(std::string_view TEXT, int& ISTAT) {
    const std::string_view t = trimmed(TEXT);
    ISTAT = 0;
    if (t.empty()) return 0.0;
    if (std::none_of(t.begin(), t.end(), is_digit)) {
        ISTAT = -3;
        return 0.0;
    }
    double value = 0.0;
    ISTAT = read_F(t, 0, value);
    return ISTAT == 0 ? value : 0.0;
}

int txtoint(std::string_view TEXT, int& ISTAT) {
    const double value = RDDBL(TEXT, ISTAT);
    if (ISTAT != 0) return 0;
    // Unlike txint this accepts the bound itself and cuts larger values to it: 3000000000 gives
    // 2147483647 with status -1.
    if (std::fabs(value) > int_bound) {
        ISTAT = -1;
        return value < 0 ? -2147483647 : 2147483647;
    }
    const double whole = std::trunc(value);
    // A fraction is cut off but reported: 2.7 gives 2 with status -2, so the value is usable
    // although the status is not 0.
    if (whole != value) ISTAT = -2;
    return static_cast<int>(whole);
}

namespace {

// The number of decimal digits a type carries: how often 1 can be divided by
// 10 before adding it to 1 makes no difference, less one.
template <class T>
int significant_digits() {
    int count = 0;
    T x = 1;
    for (;;) {
        // The volatile store rounds the sum to T. Held in a wider register it could stay above 1
        // for longer and give too many digits. With IEEE numbers the result is 7 for float and 15
        // for double.
        volatile T sum = static_cast<T>(T(1) + x);
        if (sum == T(1)) break;
        x /= 10;
        ++count;
    }
    return count > 1 ? count - 1 : count;
}

std::string default_format(int digits) { return "%." + std::to_string(digits) + "g"; }

// The formats used by txftoa and txdtoa, each replaced separately by txfloatfmt and txdblfmt. The
// initial values are the same as those a null format brings back.
struct NumberFormats {
    std::string single = default_format(significant_digits<float>());
    std::string twice = default_format(significant_digits<double>());
};
NumberFormats formats;

// A format of one floating conversion only: %, flags, width, precision, e/f/g.
// Anything else could read arguments that are not there.
bool safe_number_format(std::string_view f) {
    std::size_t i = 0;
    if (i >= f.size() || f[i++] != '%') return false;
    while (i < f.size() && std::string_view("-+ #0").find(f[i]) != std::string_view::npos) ++i;
    std::size_t start = i;
    while (i < f.size() && is_digit(f[i])) ++i;
    // At most two digits of width, and below of precision, which bounds the length of the text
    // that snprintf can produce.
    if (i - start > 2) return false;
    if (i < f.size() && f[i] == '.') {
        start = ++i;
        while (i < f.size() && is_digit(f[i])) ++i;
        if (i - start > 2) return false;
    }
    // Exactly one character may be left, the conversion letter. That shuts out length modifiers, a
    // star for the width and a second conversion. The length is tested first, so f[i] is read only
    // when it exists.
    return i + 1 == f.size() && std::string_view("eEfFgG").find(f[i]) != std::string_view::npos;
}

int set_format(std::string& format, TextRef FORMAT, int default_digits) {
    // A null format restores the default; a refused one returns 0 and leaves the present format in
    // force.
    if (!FORMAT) {
        format = default_format(default_digits);
        return 1;
    }
    if (!safe_number_format(*FORMAT)) return 0;
    format = std::string(*FORMAT);
    return 1;
}

std::string format_number(const std::string& format, double x) {
    // The first call only measures. Its count leaves out the closing zero byte, hence the one
    // extra character in the buffer.
    const int n = std::snprintf(nullptr, 0, format.c_str(), x);
    if (n < 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), x);
    // Dereferencing is sound because txtidynum returns null only for a null text.
    return *txtidynum(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}

}  // namespace

int txfloatfmt(TextRef FORMAT) {
    return set_format(formats.single, FORMAT, significant_digits<float>());
}

int txdblfmt(TextRef FORMAT) {
    return set_format(formats.twice, FORMAT, significant_digits<double>());
}

std::string txftoa(float X) { return format_number(formats.single, X); }

std::string txdtoa(double X) { return format_number(formats.twice, X); }

OwnedText txtidynum(TextRef TEXT) {
    if (!TEXT) return std::nullopt;
    const std::string_view t = *TEXT;
    // Only a plain number text is tidied: sign, digits with a point, exponent.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool point = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        if (is_digit(t[i])) {
            ++digits;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::string(t);
    std::string mantissa(t.substr(0, i));
    std::string exponent;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') return std::string(t);
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        if (j == t.size() || !std::all_of(t.begin() + j, t.end(), is_digit)) return std::string(t);
        // The exponent is kept only if it has a digit other than zero; e+00 is dropped.
        if (t.find_first_of("123456789", j) != std::string_view::npos) exponent = t.substr(i);
    }
    // Trailing zeros may go only when there is a point, otherwise 100 would become 1. The point
    // also ends the loop, and a mantissa left ending in it gets one zero back, so 0.000 becomes
    // 0.0.
    if (point) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa += '0';
    } else {
        mantissa += ".0";
    }
    return mantissa + exponent;
}

std::string txitoa(int I) { return std::to_string(I); }

namespace {

// FLAGS(i) = 1 where LIST(i) reads, by `read`, as the number TEXT reads as.
template <class Number, class Read>
int equal_numbers(TextRef TEXT, std::span<const OwnedText> LIST, std::span<int> FLAGS, Read read) {
    // All flags are cleared first, also those beyond the end of LIST, so they are valid even when
    // TEXT is no number.
    std::fill(FLAGS.begin(), FLAGS.end(), 0);
    Number x{};
    if (!read(TEXT, x)) return 0;
    int count = 0;
    for (std::size_t i = 0; i < std::min(LIST.size(), FLAGS.size()); ++i) {
        Number y{};
        // The values are compared after conversion, not the spellings, so 1.0 equals 1e0. In
        // single precision 0.1 and 0.10000000001 are equal too, in double precision they are not.
        if (read(LIST[i], y) && y == x) {
            FLAGS[i] = 1;
            ++count;
        }
    }
    return count;
}

}  // namespace

int txrealeq(TextRef TEXT, std::span<const OwnedText> LIST, std::span<int> FLAGS) {
    return equal_numbers<float>(TEXT, LIST, FLAGS,
                                [](TextRef t, float& x) { return txfloat(t, x); });
}

int txdbleq(TextRef TEXT, std::span<const OwnedText> LIST, std::span<int> FLAGS) {
    return equal_numbers<double>(TEXT, LIST, FLAGS,
                                 [](TextRef t, double& x) { return txdouble(t, x); });
}

// --- Dates ------------------------------------------------------------------------

namespace {

struct MonthName {
    std::string_view name;
    int month;
};
// English and Norwegian names; an abbreviation goes to the first name it fits.
constexpr MonthName month_names[] = {
    {"JANUARY", 1},   {"FEBRUARY", 2},  {"MARCH", 3},     {"MARTS", 3},    {"APRIL", 4},
    {"MAY", 5},       {"MAJ", 5},       {"JUNE", 6},      {"JUNI", 6},     {"JULY", 7},
    {"JULI", 7},      {"AUGUST", 8},    {"SEPTEMBER", 9}, {"OCTOBER", 10}, {"OKTOBER", 10},
    {"NOVEMBER", 11}, {"DECEMBER", 12},
};

// Reads a run of at most nine digits at i into value.
bool read_digits(std::string_view s, std::size_t& i, int& value) {
    // Nine digits are at most 999999999, which fits an int, so the sum below cannot overflow. A
    // longer run fails instead of being cut. On success i stands just behind the digits.
    const std::size_t start = i;
    value = 0;
    while (i < s.size() && is_digit(s[i])) {
        if (i - start == 9) return false;
        value = value * 10 + (s[i++] - '0');
    }
    return i > start;
}

// Any one character other than a letter or digit separates the parts; the end of the text does
// not.
bool is_separator(std::string_view s, std::size_t i) {
    return i < s.size() && !is_digit(s[i]) && !is_letter(s[i]);
}

}  // namespace

// Reads day, month and year in that order, the month as a number or as a name that may be
// shortened: 5-mar-1990 gives 5, 3 and 1990. Only the month is held to a range here. The outputs
// are set together at the end, so a failed call leaves them alone.
int txdateparse(TextRef TEXT, int& DAY, int& MONTH, int& YEAR) {
    const OwnedText trimmed_text = auxtrim(TEXT);
    if (!trimmed_text) return 0;
    const std::string s = upper(*trimmed_text);
    std::size_t i = 0;
    int day = 0, year = 0, month = 0;
    if (!read_digits(s, i, day) || !is_separator(s, i)) return 0;
    const std::size_t month_start = ++i;
    while (i < s.size() && (is_digit(s[i]) || is_letter(s[i]))) ++i;
    const std::string_view month_text = std::string_view(s).substr(month_start, i - month_start);
    // An empty month would pass the all-digits test below, which is true for an empty range. It
    // arises when two separators stand together.
    if (month_text.empty()) return 0;
    if (std::all_of(month_text.begin(), month_text.end(), is_digit)) {
        std::size_t j = 0;
        if (!read_digits(month_text, j, month) || month < 1 || month > 12) return 0;
    } else {
        for (const MonthName& m : month_names) {
            // The name is cut to the length of the given text, so the order of the table decides
            // between names: MA gives March, not May.
            if (m.name.substr(0, month_text.size()) == month_text) {
                month = m.month;
                break;
            }
        }
        if (month == 0) return 0;
    }
    if (!is_separator(s, i)) return 0;
    ++i;
    if (!read_digits(s, i, year)) return 0;
    DAY = day;
    MONTH = month;
    YEAR = year;
    return 1;
}

// Writes the day with two digits, so 5 becomes 05, and returns null when a part is out of range.
OwnedText txdatefmt(int DAY, int MONTH, int YEAR) {
    if (DAY < 1 || DAY > 31 || MONTH < 1 || MONTH > 12 || YEAR < 1) return std::nullopt;
    std::string out;
    out += static_cast<char>('0' + DAY / 10);
    out += static_cast<char>('0' + DAY % 10);
    out += '-';
    out += month_abbreviation(MONTH);
    out += '-';
    out += std::to_string(YEAR);
    return out;
}

// --- Text arrays ------------------------------------------------------------------

TextArray txarrnew(int N) { return TextArray(static_cast<std::size_t>(std::max(N, 0))); }

void txarrfree(TextArray& ARRAY) {
    // Clearing alone keeps the storage; shrink_to_fit asks for it to be given back.
    ARRAY.clear();
    ARRAY.shrink_to_fit();
}

TextArray txarrdup(std::span<const OwnedText> ARRAY) {
    return TextArray(ARRAY.begin(), ARRAY.end());
}

int txarrmaxlen(std::span<const OwnedText> ARRAY) {
    int longest = 0;
    for (const OwnedText& t : ARRAY) longest = std::max(longest, auxlen(t));
    return longest;
}

// Cuts a line into columns of the given widths with GAP characters between them. With widths 3 and
// 2 and a gap of 1, ABC DE gives ABC and DE. The pieces keep their blanks, and text behind the
// last column is dropped.
TextArray txsplit(TextRef TEXT, std::span<const int> WIDTHS, int GAP) {
    if (!TEXT) return {};
    const std::size_t gap = static_cast<std::size_t>(std::max(GAP, 0));
    std::size_t total = 0;
    for (int w : WIDTHS) total += static_cast<std::size_t>(std::max(w, 0)) + gap;
    // Padding to the full width keeps each column start inside the line; substr throws when it
    // starts beyond the end.
    const std::string line = padded(*TEXT, std::max(total, TEXT->size()));
    TextArray out;
    std::size_t column = 0;
    for (int w : WIDTHS) {
        const std::size_t width = static_cast<std::size_t>(std::max(w, 0));
        out.emplace_back(line.substr(column, width));
        column += width + gap;
    }
    return out;
}

// The reverse of txsplit. A null or absent entry leaves its column blank, and an entry wider than
// its column makes the whole result null instead of being cut. The gap also follows the last
// column, so widths 3 and 2 with a gap of 1 give 7 characters.
OwnedText txjoin(std::span<const OwnedText> ARRAY, std::span<const int> WIDTHS, int GAP) {
    const std::size_t gap = static_cast<std::size_t>(std::max(GAP, 0));
    std::size_t total = 0;
    for (int w : WIDTHS) total += static_cast<std::size_t>(std::max(w, 0)) + gap;
    std::string line(total, ' ');
    std::size_t column = 0;
    for (std::size_t i = 0; i < WIDTHS.size(); ++i) {
        const std::size_t width = static_cast<std::size_t>(std::max(WIDTHS[i], 0));
        if (i < ARRAY.size() && ARRAY[i]) {
            if (ARRAY[i]->size() > width) return std::nullopt;
            line.replace(column, ARRAY[i]->size(), *ARRAY[i]);
        }
        column += width + gap;
    }
    return line;
}

// Returns the first position, or -1. Null entries are passed over, even when TEXT is null, since
// txequal does not count two nulls as equal.
int txarrfind(TextRef TEXT, std::span<const OwnedText> ARRAY) {
    for (std::size_t i = 0; i < ARRAY.size(); ++i) {
        if (txequal(TEXT, ARRAY[i])) return index_result(i);
    }
    return -1;
}

int txarrfindnc(TextRef TEXT, std::span<const OwnedText> ARRAY) {
    for (std::size_t i = 0; i < ARRAY.size(); ++i) {
        if (txequalnc(TEXT, ARRAY[i])) return index_result(i);
    }
    return -1;
}

int txarrwild(TextRef TEXT, std::span<const OwnedText> PATTERNS, std::span<int> FLAGS, int EXACT) {
    int count = 0;
    for (std::size_t i = 0; i < std::min(PATTERNS.size(), FLAGS.size()); ++i) {
        // Only flags that have a pattern are written; any beyond them keep their values.
        FLAGS[i] = txwildmatch(PATTERNS[i], TEXT, EXACT);
        count += FLAGS[i];
    }
    return count;
}

// A Shell sort in the order of txcompare, so null entries come first. It is not stable: entries
// that differ only in case may change places.
void txarrsort(std::span<OwnedText> ARRAY) {
    const std::size_t n = ARRAY.size();
    if (n < 2) return;
    std::size_t k = 0;
    while ((std::size_t{2} << k) <= n) ++k;  // k = floor(log2 n)
    // The gaps are one less than powers of two and halve down to 1. For n = 10, k is 3 and they
    // are 15, 7, 3 and 1; the first exceeds the array and moves nothing. The pass with gap 1
    // completes the order, and 1 / 2 = 0 ends the loop.
    for (std::size_t gap = (std::size_t{2} << k) - 1; gap >= 1; gap /= 2) {
        for (std::size_t i = gap; i < n; ++i) {
            OwnedText moving = std::move(ARRAY[i]);
            std::size_t j = i;
            while (j >= gap && txcompare(ARRAY[j - gap], moving) > 0) {
                ARRAY[j] = std::move(ARRAY[j - gap]);
                j -= gap;
            }
            ARRAY[j] = std::move(moving);
        }
    }
}

// --- Text lists -------------------------------------------------------------------

TextNode::~TextNode() {
    // Frees the followers in a loop. Left to the unique pointers, each node would destroy the next
    // from within its own destructor, and a long list could exhaust the stack. Destroying a node
    // thus frees everything behind it.
    std::unique_ptr<TextNode> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

namespace {

bool same_entry(TextRef a, TextRef b, int exact) { return exact ? txequal(a, b) : txequalnc(a, b); }

// Takes NODE out of LIST and hands over its ownership.
std::unique_ptr<TextNode> unlink(TextList& LIST, TextNode* node) {
    // The pointer that owns the node is the next of its predecessor or, for the first node, LIST
    // itself. The node must therefore belong to LIST.
    std::unique_ptr<TextNode>& owner = node->prev ? node->prev->next : LIST;
    std::unique_ptr<TextNode> taken = std::move(owner);
    // The rest of the list must be moved out before the node is dropped, or its destructor would
    // free that as well.
    owner = std::move(taken->next);
    if (owner) owner->prev = taken->prev;
    taken->prev = nullptr;
    return taken;
}

}  // namespace

TextList txlnew(TextRef TEXT) {
    auto node = std::make_unique<TextNode>();
    node->text = auxdup(TEXT);
    return node;
}

TextNode* txlinsafter(TextNode* NODE, TextRef TEXT) {
    if (!NODE) return nullptr;
    TextList added = txlnew(TEXT);
    added->prev = NODE;
    // The followers go to the new node before NODE->next is overwritten; the other way round they
    // would be freed.
    added->next = std::move(NODE->next);
    if (added->next) added->next->prev = added.get();
    NODE->next = std::move(added);
    return NODE->next.get();
}

TextNode* txlinsbefore(TextList& LIST, TextNode* NODE, TextRef TEXT) {
    // Without a node to stand before, the text can only start an empty list; with a list that has
    // entries the call returns null and changes nothing.
    if (!NODE) {
        if (LIST) return nullptr;
        LIST = txlnew(TEXT);
        return LIST.get();
    }
    // Only an insertion before the first node changes LIST; any other is an insertion after the
    // predecessor.
    if (NODE->prev) return txlinsafter(NODE->prev, TEXT);
    TextList added = txlnew(TEXT);
    added->next = std::move(LIST);
    added->next->prev = added.get();
    LIST = std::move(added);
    return LIST.get();
}

// Keeps the list free of duplicates of TEXT, compared as EXACT says. The result is the head of the
// list, not the new node, and ADDED tells whether anything was added.
TextNode* txladd(TextList& LIST, TextRef TEXT, int EXACT, int& ADDED) {
    ADDED = 0;
    if (!TEXT) return LIST.get();
    if (!LIST) {
        LIST = txlnew(TEXT);
        ADDED = 1;
        return LIST.get();
    }
    if (txlfind(LIST.get(), TEXT, EXACT)) return LIST.get();
    txlinsafter(txllast(LIST.get()), TEXT);
    ADDED = 1;
    return LIST.get();
}

TextNode* txldel(TextList& LIST, TextRef TEXT, int EXACT, int& DELETED) {
    DELETED = 0;
    if (TextNode* node = txlfind(LIST.get(), TEXT, EXACT)) {
        // The returned ownership is dropped at once, which frees the node. Only the first match
        // goes, and LIST may get a new head or become null.
        unlink(LIST, node);
        DELETED = 1;
    }
    return LIST.get();
}

TextNode* txlfind(TextNode* LIST, TextRef TEXT, int EXACT) {
    if (!TEXT) return nullptr;
    for (TextNode* n = LIST; n; n = n->next.get()) {
        if (same_entry(n->text, TEXT, EXACT)) return n;
    }
    return nullptr;
}

// Looks for PATTERN inside the texts, whereas txlfind wants the whole text. POS is the position
// within the text found, or -1; null texts are passed over.
TextNode* txlsearch(TextNode* LIST, TextRef PATTERN, int EXACT, int& POS) {
    POS = -1;
    for (TextNode* n = LIST; n; n = n->next.get()) {
        const int at = EXACT ? txfind(PATTERN, n->text) : txfindnc(PATTERN, n->text);
        if (at >= 0) {
            POS = at;
            return n;
        }
    }
    return nullptr;
}

TextNode* txlfirst(TextNode* NODE) {
    while (NODE && NODE->prev) NODE = NODE->prev;
    return NODE;
}

TextNode* txllast(TextNode* NODE) {
    while (NODE && NODE->next) NODE = NODE->next.get();
    return NODE;
}

OwnedText txlnth(const TextNode* NODE, int K) {
    // K counts from NODE: 0 is the node itself, 1 the next, -1 the one before. A positive K ends
    // at 0, so the second loop runs only for a negative one. Stepping off either end gives null,
    // just as a node with a null text does.
    for (; NODE && K > 0; --K) NODE = NODE->next.get();
    for (; NODE && K < 0; ++K) NODE = NODE->prev;
    return NODE ? NODE->text : std::nullopt;
}

int txlcount(const TextNode* LIST) {
    int count = 0;
    for (; LIST; LIST = LIST->next.get()) ++count;
    return count;
}

TextList txlcopy(const TextNode* LIST) {
    TextList copy;
    // Remembering the last node spares a walk through the copy for each entry.
    TextNode* last = nullptr;
    for (; LIST; LIST = LIST->next.get()) {
        if (!last) {
            copy = txlnew(LIST->text);
            last = copy.get();
        } else {
            last = txlinsafter(last, LIST->text);
        }
    }
    return copy;
}

TextArray txltoarr(const TextNode* LIST, int& N) {
    TextArray out;
    for (; LIST; LIST = LIST->next.get()) out.push_back(LIST->text);
    N = static_cast<int>(out.size());
    return out;
}

void txlfreeall(TextList& LIST) { LIST.reset(); }

void txlfree(TextList& LIST, TextNode* NODE) {
    // NODE must belong to LIST. The node is freed here while its neighbours are joined.
    if (NODE) unlink(LIST, NODE);
}

int txlkeylist(const TextNode* LIST, TextRef WORD) {
    int n = 0;
    // The array holds copies of the texts, so the search follows the same rules as txkeylist, and
    // the index counts from 0 at LIST.
    const TextArray texts = txltoarr(LIST, n);
    return txkeylist(std::span<const OwnedText>(texts), WORD);
}

int txlwild(TextRef TEXT, const TextNode* LIST, std::span<int> FLAGS, int EXACT) {
    int count = 0;
    std::size_t i = 0;
    // Stops at the shorter of list and flags; flags beyond the list keep their values.
    for (; LIST && i < FLAGS.size(); LIST = LIST->next.get(), ++i) {
        FLAGS[i] = txwildmatch(LIST->text, TEXT, EXACT);
        count += FLAGS[i];
    }
    return count;
}

}  // namespace vantel
