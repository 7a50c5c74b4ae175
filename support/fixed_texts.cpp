// Fixed-length text routines and number texts (see fixed_texts.h).
#include "support/fixed_texts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/fortran_format.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

namespace {

// Blank and NUL both count as padding; a tab does not, so it is part of the text.
bool is_padding(char c) { return c == ' ' || c == '\0'; }

bool has_lower_case(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// 0-based first and one-past-last index of the text between its padding;
// first == last for a text of padding only.
void extent(std::string_view text, std::size_t& first, std::size_t& last) {
    last = static_cast<std::size_t>(ITXLEN(text));
    first = static_cast<std::size_t>(IFNBLK(text)) - 1;
    // For padding only, IFNBLK gives the size plus 1 while ITXLEN gives 0; without this line last
    // - first would wrap round to a huge count.
    if (first > last) first = last;
}

// Places `body` into TEXT (blank-padded) after the blanks of the adjustment
// ADJUST asks for in NWIDTH columns; returns the length that counts.
int adjust_into(std::string& TEXT, std::string_view body, std::string_view ADJUST, int nwidth) {
    const int len = static_cast<int>(body.size());
    const char how = ADJUST.empty() ? ' ' : ADJUST[0];
    int lead = 0;
    // An odd spare column goes to the right: 3 characters in 8 columns get (8 - 3) / 2 = 2 blanks
    // before them.
    if (how == 'C') lead = std::max(0, (nwidth - len) / 2);
    if (how == 'R') lead = std::max(0, nwidth - len);
    set_text(TEXT, std::string(static_cast<std::size_t>(lead), ' ') + std::string(body));
    return (how == 'C' || how == 'R') ? std::max(nwidth, len) : len;
}

// nwidth must not be negative, since it becomes an unsigned count; the callers pass a clamped
// width or the text's own size.
void fill_stars(std::string& TEXT, int nwidth, int& LEN) {
    set_text(TEXT, std::string(static_cast<std::size_t>(nwidth), '*'));
    LEN = nwidth;
}

// "Pretty" real text before adjustment: a generalised real edit with D
// significant digits and one digit before the point in exponent form, then
// tidied. Empty when the write fails or the number does not fit.
std::string pretty_real(float RVAL, int NDIG, int text_len) {
    int d = NDIG == 0 ? 6 : NDIG;
    d = std::min(d, 35);
    const float x = RVAL;
    const float a = std::fabs(x);
    auto power = [](int n) { return static_cast<float>(std::pow(10.0, n)); };
    int w = 0;
    // Zero and magnitudes from 0.1 to 10^d are sized for fixed-point form, the rest for exponent
    // form.
    bool exponent_sizing = a > 0 && (a < 0.1f || a > power(d));
    if (!exponent_sizing) {
        const int k = x < 0 ? 5 : 4;
        // In fixed-point form a G edit ends in four blanks where the exponent would stand. They
        // are cut off below, so the write may be wider than the text itself.
        w = std::min(text_len + k, 24);
        if (d > w - k) {
            d = w - k;
            // Fewer digits lower the limit, so the value is tested again. With NDIG 9 and a text
            // of 7, 50000000 is within 10^9, but d falls to 7, 10^7 is too small, and exponent
            // form follows with w = 7 and d = 1.
            if (a > power(d)) exponent_sizing = true;
        }
    }
    if (exponent_sizing) {
        w = std::min(text_len, 24);
        // Besides its d decimals the number needs six columns: the first digit, the point and four
        // for an exponent such as E+07. A minus sign takes a seventh.
        d = std::min(d, x < 0 ? w - 7 : w - 6);
    }
    if (d <= 0 || w <= 0) return {};
    const std::string written = format_G(x, w, d, 0, 1);
    if (written.find('*') != std::string::npos) return {};

    // Mantissa: from the first non-blank to the first E or blank after it.
    const std::size_t m0 = written.find_first_not_of(' ');
    if (m0 == std::string::npos) return {};
    std::size_t m1 = written.find_first_of("E ", m0);
    if (m1 == std::string::npos) m1 = written.size();
    std::string mantissa = written.substr(m0, m1 - m0);
    std::string exponent(trimmed(std::string_view(written).substr(m1)));
    if (m1 <= 21 && exponent == "E+00") exponent.clear();
    // Trailing zeros go, but one digit stays after the point: 2.50000 becomes 2.5 and 3.00000
    // becomes 3.0.
    const std::size_t point = mantissa.find('.');
    if (point != std::string::npos) {
        std::size_t end = mantissa.size();
        while (end > point + 2 && mantissa[end - 1] == '0') --end;
        mantissa.resize(end);
    }
    return mantissa + exponent;
}

// Applies an edit format "(kPFw.d)", "(Ew.dEe)", "(Gw.d)", "(Dw.d)" to RVAL;
// empty when the format cannot be understood.
std::string edited_real(float RVAL, std::string_view STYLE) {
    std::string f;
    for (char c : STYLE)
        if (c != ' ') f += upper_letter(c);
    if (f.size() < 3 || f.front() != '(') return {};
    const std::size_t close = f.find(')');
    if (close == std::string::npos) return {};
    f = f.substr(1, close - 1);
    std::size_t i = 0;
    // Reads an optional sign and digits at i; without a digit it puts i back and returns false.
    // Reading stops once the value reaches 1000, so it cannot overflow, and digits left over make
    // a later test refuse the format.
    auto number = [&](int& out) {
        const std::size_t start = i;
        bool neg = false;
        if (i < f.size() && (f[i] == '-' || f[i] == '+')) neg = f[i++] == '-';
        long long v = 0;
        const std::size_t digits = i;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9' && v < 1000) v = v * 10 + (f[i++] - '0');
        if (i == digits) {
            i = start;
            return false;
        }
        out = static_cast<int>(neg ? -v : v);
        return true;
    };
    int scale = 0;
    if (const std::size_t p = f.find('P'); p != std::string::npos) {
        // The scale must fill everything before the P, so "1PE12.4" gives scale 1; a comma after
        // the P is allowed.
        if (!number(scale) || i != p) return {};
        i = p + 1;
        if (i < f.size() && f[i] == ',') ++i;
    }
    if (i >= f.size()) return {};
    const char letter = f[i++];
    int w = 0, d = 0, e = 0;
    if (!number(w) || w < 0 || w > 200) return {};
    if (i < f.size() && f[i] == '.') {
        ++i;
        if (!number(d) || d < 0) return {};
    } else {
        return {};
    }
    if (i < f.size() && f[i] == 'E') {
        ++i;
        if (!number(e) || e <= 0 || e > 9) return {};
    }
    if (i != f.size()) return {};
    switch (letter) {
    case 'F': return format_F(RVAL, w, d, scale);
    case 'E': return format_E(RVAL, w, d, e, scale);
    case 'G': return format_G(RVAL, w, d, e, scale);
    case 'D': {
        // A D edit is the E edit with its exponent letter changed: 0.1234E+02 becomes 0.1234D+02.
        std::string s = format_E(RVAL, w, d, e, scale);
        if (const std::size_t p = s.find('E'); p != std::string::npos) s[p] = 'D';
        return s;
    }
    default: return {};
    }
}

// Characters that separate the words of a label.
bool is_separator(char c) { return c == ' ' || c == '-'; }

}  // namespace

// --- Identification ---

void TXTIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"TXTLIB", "Text handling routines", "2.5-01", " ", " ", "10-FEB-2004"});
}

// --- Lengths and positions ---

int IFNBLK(std::string_view TEXT) {
    for (std::size_t i = 0; i < TEXT.size(); ++i)
        if (!is_padding(TEXT[i])) return static_cast<int>(i) + 1;
    // An empty text therefore gives 1.
    return static_cast<int>(TEXT.size()) + 1;
}

// --- Case, justification and character clean-up ---

void CASCNV(std::string& TEXT, std::string_view OPTION) {
    // Padding to two characters lets the tests below work for an option of one letter or none; an
    // option that matches no branch leaves TEXT as it is.
    const std::string opt = upper(padded(OPTION.substr(0, std::min<std::size_t>(2, OPTION.size())), 2));
    std::size_t first = 0, last = 0;
    extent(TEXT, first, last);

    if (opt[0] == 'U') {
        for (char& c : TEXT) c = upper_letter(c);
    } else if (opt == "LO") {
        for (char& c : TEXT) c = lower_letter(c);
    } else if (opt[0] == 'I') {
        if (has_lower_case(TEXT)) return;
        // A letter stays a capital only at the start or after a blank, so PUMP T-JOINT becomes
        // Pump T-joint.
        for (std::size_t i = 1; i < TEXT.size(); ++i)
            if (TEXT[i - 1] != ' ') TEXT[i] = lower_letter(TEXT[i]);
    } else if (opt == "LE") {
        set_text(TEXT, std::string(TEXT.substr(first, last - first)));
    } else if (opt[0] == 'R') {
        // Leading blanks belong to the body here and move along with it; only the trailing padding
        // is taken to the front.
        const std::string body = TEXT.substr(0, last);
        set_text(TEXT, std::string(TEXT.size() - body.size(), ' ') + body);
    } else if (opt[0] == 'C') {
        if (first == last) return;
        const std::string body = TEXT.substr(first, last - first);
        const std::size_t spare = TEXT.size() - body.size();
        std::size_t start = spare / 2;
        // "AB" in 7 columns has 5 spare: 2 go before it and 3 after, or 3 and 2 when the L is
        // given.
        if (spare % 2 == 1 && OPTION.size() >= 7 && (OPTION[6] == 'L' || OPTION[6] == 'l')) ++start;
        set_text(TEXT, std::string(start, ' ') + body);
    } else if (opt == "+H") {
        // Only blanks between the first and last character change, so the padding stays padding
        // and the length that counts is kept.
        for (std::size_t i = first; i < last; ++i)
            if (TEXT[i] == ' ') TEXT[i] = '-';
    } else if (opt == "-H") {
        for (std::size_t i = first; i < last; ++i)
            if (TEXT[i] == '-') TEXT[i] = ' ';
    } else if (opt == "X:") {
        // opt equals "X:" only when OPTION holds both characters, so substr(2) cannot go out of
        // range.
        const std::string_view remove = OPTION.substr(2);
        std::string kept;
        for (char c : TEXT)
            if (remove.find(c) == std::string_view::npos) kept += c;
        set_text(TEXT, kept);
    } else if (opt == "-T") {
        for (std::size_t i = first; i < last; ++i)
            if (TEXT[i] == '\t') TEXT[i] = ' ';
    }
}

// --- Byte order ---

std::int32_t SWAPB4(std::int32_t I) {
    // Unsigned shifts bring in zeros, where a negative signed value would bring in copies of its
    // sign. 0x01020304 becomes 0x04030201.
    const auto u = static_cast<std::uint32_t>(I);
    return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0x0000FF00u) | ((u << 8) & 0x00FF0000u) | (u << 24));
}

// The shifts work on the value and not on its layout in memory, so the bytes come out alike on any
// machine: 258 gives 0, 0, 1, 2.
void PUTBE4(std::int32_t I, std::span<unsigned char, 4> BYTES) {
    const auto u = static_cast<std::uint32_t>(I);
    BYTES[0] = static_cast<unsigned char>(u >> 24);
    BYTES[1] = static_cast<unsigned char>(u >> 16);
    BYTES[2] = static_cast<unsigned char>(u >> 8);
    BYTES[3] = static_cast<unsigned char>(u);
}

// --- Numbers as texts ---

void INTTXT(int IVAL, std::string_view ADJUST, std::string& TEXT, int NWIDTH, int& LEN) {
    const int size = static_cast<int>(TEXT.size());
    // A number wider than NWIDTH but not wider than TEXT is still written whole: 12345 with NWIDTH
    // 3 gives LEN 5.
    const int nwidth = std::clamp(NWIDTH, 0, size);
    const std::string number = std::to_string(IVAL);
    if (static_cast<int>(number.size()) > size) {  // cannot be shown: no wrong digits
        fill_stars(TEXT, size, LEN);
        return;
    }
    if (!ADJUST.empty() && ADJUST[0] == 'Z') {
        const bool neg = IVAL < 0;
        // The sign is cut from the text because negating IVAL would overflow for the smallest int.
        const std::string digits = neg ? number.substr(1) : number;
        // The sign takes a column: -42 in 6 columns has 3 characters, gets 3 zeros and becomes
        // -00042.
        const int zeros = std::max(0, nwidth - static_cast<int>(number.size()));
        std::string text(neg ? 1 : 0, '-');
        text.append(static_cast<std::size_t>(zeros), '0');
        text += digits;
        set_text(TEXT, text);
        LEN = std::max(nwidth, static_cast<int>(number.size()));
        return;
    }
    LEN = adjust_into(TEXT, number, ADJUST, nwidth);
}

// The style produces a body first and the adjustment comes last. An unknown style leaves the body
// empty, which ends in stars just like an unreadable format or a number too wide for TEXT. NDIG
// matters to the Pretty style only.
void REAFMT(float RVAL, std::string_view ADJUST, std::string_view STYLE, int NDIG, std::string& TEXT,
            int NWIDTH, int& LEN) {
    const int size = static_cast<int>(TEXT.size());
    const int nwidth = std::clamp(NWIDTH, 0, size);
    std::string body;
    if (!STYLE.empty() && upper_letter(STYLE[0]) == 'P') {
        body = pretty_real(RVAL, NDIG, size);
    } else if (!STYLE.empty() && STYLE[0] == '(') {
        body = std::string(stripped(edited_real(RVAL, STYLE)));
    }
    if (body.empty() || static_cast<int>(body.size()) > size) {
        fill_stars(TEXT, nwidth, LEN);
        return;
    }
    LEN = adjust_into(TEXT, body, ADJUST, nwidth);
}

// --- Building lines ---

void TXTPUT(std::string& LINE, int& IPOS, int NSKIP, std::string_view TEXT, int NADD) {
    // IPOS is clamped for the blanking only, so that replace cannot throw. As many blanks go in as
    // characters come out, which keeps the line's length.
    const std::size_t from = static_cast<std::size_t>(std::clamp(IPOS, 0, static_cast<int>(LINE.size())));
    LINE.replace(from, LINE.size() - from, LINE.size() - from, ' ');
    const long long first = static_cast<long long>(IPOS) + NSKIP + 1;
    if (first >= 1) put_text(LINE, static_cast<std::size_t>(first), TEXT);
    // IPOS advances even when nothing was written. From IPOS 5 with NSKIP 1 and NADD 3, the text
    // starts in column 7 and IPOS becomes 9.
    IPOS = IPOS + NSKIP + NADD;
}

void TXTQUO(std::string_view TEXT, std::string& OUT) {
    const std::size_t len = static_cast<std::size_t>(ITXLEN(TEXT));
    const std::string_view body = TEXT.substr(0, len);
    const std::size_t first = static_cast<std::size_t>(IFNBLK(TEXT)) - 1;
    // A text counts as quoted when its first and last characters that are not padding are
    // apostrophes; the quotes inside are not looked at.
    if (len > 0 && body[len - 1] == '\'' && first < len && body[first] == '\'') {
        set_text(OUT, TEXT);
    } else if (body.find(' ') != std::string_view::npos) {
        // The closing quote follows the last character that counts, so trailing padding stays
        // outside: it's on becomes 'it''s on'.
        std::string quoted = "'";
        for (char c : body) {
            quoted += c;
            if (c == '\'') quoted += '\'';
        }
        quoted += '\'';
        set_text(OUT, quoted);
    } else {
        set_text(OUT, TEXT);
    }
}

// Notes the place and length of up to ten words, lowers the lengths of the longest ones step by
// step, and then builds the result from the original characters. TEXT must stay unchanged until
// the end, because the words refer to it by position.
void ABBREV(std::string& TEXT, int NMAX) {
    long long len = ITXLEN(TEXT);
    if (len <= NMAX) return;

    struct Word {
        std::size_t start;
        int length;     // current length, cut at the end
        char separator; // the separator just before it
    };
    std::vector<Word> words;
    std::size_t i = 0;
    const std::size_t n = static_cast<std::size_t>(len);
    while (i < n) {
        while (i < n && is_separator(TEXT[i])) ++i;
        if (i >= n) break;
        // Of a run of separators only the last one, next to the word, is kept.
        const char separator = i > 0 ? TEXT[i - 1] : ' ';
        const std::size_t start = i;
        if (words.size() == 9) {
            i = n;  // the tenth word runs to the end
        } else {
            while (i < n && !is_separator(TEXT[i])) ++i;
        }
        words.push_back({start, static_cast<int>(i - start), separator});
    }
    if (words.size() < 2) return;

    // These pointers refer into words, which must not grow from here on.
    std::vector<Word*> list;
    for (Word& w : words)
        if (w.length > 4) list.push_back(&w);
    std::stable_sort(list.begin(), list.end(), [](const Word* a, const Word* b) { return a->length > b->length; });

    while (!list.empty() && len > NMAX) {
        // The g words that share the greatest length come down together to the next length, or to
        // 4, which keeps the list sorted.
        std::size_t g = 1;
        while (g < list.size() && list[g]->length >= list[0]->length) ++g;
        const int h = g < list.size() ? std::max(list[g]->length, 4) : 4;
        const int f = list[0]->length - h;
        const long long excess = len - NMAX;
        // The last step takes only what is still needed, the odd characters from the later words.
        // STRUCTURAL DAMPING (18) for NMAX 12 first goes to lengths 7 and 7 (15 in all); the
        // excess of 3 then gives m = 1 and extra = 1, so STRUCT DAMPI.
        if (len - static_cast<long long>(g) * f <= NMAX) {
            const int m = static_cast<int>(excess / static_cast<long long>(g));
            const std::size_t extra = static_cast<std::size_t>(excess % static_cast<long long>(g));
            for (std::size_t k = 0; k < g; ++k) list[k]->length -= m + (k >= g - extra ? 1 : 0);
            break;
        }
        // Every word in the list is down to 4 characters, so the text may stay longer than NMAX.
        if (f < 1) break;
        for (std::size_t k = 0; k < g; ++k) list[k]->length -= f;
        len -= static_cast<long long>(g) * f;
    }

    std::string out = TEXT.substr(0, words[0].start);
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k > 0) out += words[k].separator;
        out += TEXT.substr(words[k].start, static_cast<std::size_t>(words[k].length));
    }
    set_text(TEXT, out);
}

// --- Keywords and names ---

int KEYIDX(std::string_view WORD, std::span<const std::string> LIST, int NLIST) {
    const std::string word = upper(trimmed(WORD));
    const int count = std::clamp(NLIST, 0, static_cast<int>(LIST.size()));
    int matches = 0, last_match = 0;
    for (int k = 0; k < count; ++k) {
        const std::string entry = upper(trimmed(LIST[static_cast<std::size_t>(k)]));
        // An exact match wins at once, even when WORD also abbreviates earlier entries.
        if (entry == word) return k + 1;
        std::size_t j = 0;
        bool match = true;
        // S-D matches STRESS-DATA: S agrees, the hyphen skips TRESS and the entry's own hyphen,
        // and D agrees. A hyphen cannot skip past a blank.
        for (std::size_t i = 0; i < word.size() && match; ++i) {
            if (j < entry.size() && entry[j] == word[i]) {
                ++j;
            } else if (word[i] == '-') {
                while (j < entry.size() && entry[j] != '-' && entry[j] != ' ') ++j;
                if (j < entry.size() && entry[j] == '-') {
                    ++j;
                } else {
                    match = false;
                }
            } else {
                match = false;
            }
        }
        // The rest of the entry need not match, so an empty WORD abbreviates every entry that it
        // does not equal.
        if (match) {
            ++matches;
            last_match = k + 1;
        }
    }
    if (matches == 1) return last_match;
    return matches == 0 ? 0 : -matches;
}

void HSHTXT(std::string_view TEXT, int N, std::int32_t& IHASH) {
    std::uint32_t hash = 0;
    // Rounds up to whole groups of four: N = 5 gives 2. With N zero or negative there are no
    // groups and the hash is 0.
    const int groups = N > 0 ? (N + 3) / 4 : 0;
    for (int k = 0; k < groups; ++k) {
        std::uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            const int pos = 4 * k + b;
            // Beyond the first N characters (or the text) the group is blank-padded.
            const char c = (pos < N && pos < static_cast<int>(TEXT.size())) ? TEXT[static_cast<std::size_t>(pos)] : ' ';
            // The unsigned cast keeps codes above 127 from spreading sign bits over the word. "ab"
            // with N = 2 gives 0x41422020.
            word = (word << 8) | static_cast<unsigned char>(upper_letter(c));
        }
        // Rotating each group by its number makes the order of the groups count. Zero is handled
        // apart because a shift by 32 is undefined.
        const int r = k % 32;
        hash ^= r == 0 ? word : (word << r) | (word >> (32 - r));
    }
    IHASH = static_cast<std::int32_t>(hash);
}

}  // namespace vantel
