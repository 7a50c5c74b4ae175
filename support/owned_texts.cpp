/*
 * Implements length, copy, trim, case, quoting and token routines on texts that may be missing,
 * and the conversions to and from blank-padded fixed-length texts. The routines keep no state
 * between calls; a scan's progress lives in the caller's POS. Tokens are read by skipping white
 * space and then either passing a quoted token to the unquoting routine or cutting at the next
 * white space. The array conversions repeat the single-text ones entry by entry.
 */
#include "support/owned_texts.h"

#include <algorithm>

#include "support/text.h"

namespace vantel {

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int auxlen(TextRef S) { return S ? static_cast<int>(S->size()) : 0; }

OwnedText auxdup(TextRef S) {
    if (!S) return std::nullopt;
    return std::string(*S);
}

OwnedText auxndup(TextRef S, int N) {
    if (!S) return std::nullopt;
    // A negative N counts as 0 and gives an empty text, not a missing one.
    return std::string(S->substr(0, static_cast<std::size_t>(std::max(N, 0))));
}

int auxblank(TextRef S) {
    if (!S) return 0;
    // An empty text has no character that fails the test, so it counts as blank.
    return std::all_of(S->begin(), S->end(), is_white) ? 1 : 0;
}

int auxempty(TextRef S) { return (!S || S->empty()) ? 1 : 0; }

OwnedText auxcat(TextRef A, TextRef B) {
    if (!A) return auxdup(B);
    if (!B) return auxdup(A);
    std::string out(*A);
    out += *B;
    return out;
}

// Unlike auxcat, a missing PA stays missing and B is dropped.
void auxappend(OwnedText& PA, TextRef B) {
    if (!PA || !B) return;
    *PA += *B;
}

void auxfree(OwnedText& PA) { PA.reset(); }

void auxreplace(OwnedText& PA, OwnedText B) { PA = std::move(B); }

OwnedText auxtrim(TextRef S) {
    if (!S) return std::nullopt;
    std::size_t first = 0;
    std::size_t last = S->size();
    while (first < last && is_white((*S)[first])) ++first;
    while (last > first && is_white((*S)[last - 1])) --last;
    // Nothing but white space gives a missing text, so callers never get an empty one from here.
    if (first == last) return std::nullopt;
    return std::string(S->substr(first, last - first));
}

int auxcase(OwnedText& PA, char LETTER) {
    if (!PA || PA->empty()) return 0;
    if (LETTER == 'U' || LETTER == 'u') {
        *PA = upper(*PA);
    } else if (LETTER == 'L' || LETTER == 'l') {
        for (char& c : *PA) c = lower_letter(c);
    } else {
        return 0;
    }
    return static_cast<int>(PA->size());
}

OwnedText auxupper(TextRef S) {
    if (!S) return std::nullopt;
    return upper(*S);
}

OwnedText auxlower(TextRef S) {
    OwnedText out = auxdup(S);
    auxcase(out, 'L');
    return out;
}

// POS is written only on success. With Q an apostrophe, 'a''b' read from POS 0 gives a'b and
// leaves POS at 6.
OwnedText auxunquote(TextRef S, char Q, int& POS) {
    if (!S || POS < 0) return std::nullopt;
    const std::string_view s = *S;
    std::size_t i = static_cast<std::size_t>(POS);
    if (i >= s.size() || s[i] != Q) return std::nullopt;
    std::string out;
    for (++i; i < s.size(); ++i) {
        if (s[i] != Q) {
            out += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == Q) {
            out += Q;
            ++i;
        } else {
            POS = static_cast<int>(i + 1);
            // An empty pair of quotes reads as one blank, matching what auxquote writes for an
            // empty text.
            if (out.empty()) out.assign(1, ' ');
            return out;
        }
    }
    return std::nullopt;
}

OwnedText auxquote(TextRef S, char Q) {
    if (!S) return std::nullopt;
    const std::string_view s = *S;
    // A lone quote character is not a quoted text: it would come back unbalanced.
    if (s.size() >= 2 && s.front() == Q && s.back() == Q) return std::string(s);
    if (s.empty()) return std::string{Q, ' ', Q};
    std::string out(1, Q);
    for (char c : s) {
        out += c;
        if (c == Q) out += Q;
    }
    out += Q;
    return out;
}

OwnedText auxquoteif(TextRef S, char Q) {
    if (!S) return std::nullopt;
    if (S->empty() || S->find(' ') != std::string_view::npos) return auxquote(S, Q);
    return std::string(*S);
}

// From POS 0 the text "  ab c" gives "ab" and POS 4, the blank that ended the token. At the end
// POS becomes the text's length, so further calls keep giving a missing text.
OwnedText auxtoken(TextRef S, char Q, int& POS) {
    if (!S || POS < 0) return std::nullopt;
    const std::string_view s = *S;
    std::size_t i = static_cast<std::size_t>(POS);
    while (i < s.size() && is_white(s[i])) ++i;
    if (i >= s.size()) {
        POS = static_cast<int>(s.size());
        return std::nullopt;
    }
    if (Q != '\0' && s[i] == Q) {
        // The scan runs on a copy, so an unclosed quote leaves POS where it was, before the
        // skipped white space; a loop must stop on a missing token.
        int at = static_cast<int>(i);
        OwnedText token = auxunquote(S, Q, at);
        if (token) POS = at;
        return token;
    }
    const std::size_t start = i;
    while (i < s.size() && !is_white(s[i])) ++i;
    POS = static_cast<int>(i);
    return std::string(s.substr(start, i - start));
}

std::string f2cstr(std::string_view TEXT) {
    // The minimum of one character keeps a single blank from a text of blanks, while an empty TEXT
    // stays empty.
    const std::size_t n = std::max<std::size_t>(trimmed(TEXT).size(), TEXT.empty() ? 0 : 1);
    return std::string(TEXT.substr(0, n));
}

int c2fstr(TextRef STR, std::string& TEXT) {
    const std::string_view value = STR ? *STR : std::string_view{};
    set_text(TEXT, value);
    // Relies on TEXT keeping its size through set_text. Trailing blanks of STR beyond that size
    // also count as cut.
    return value.size() > TEXT.size() ? 1 : 0;
}

TextArray f2carr(std::span<const std::string> TEXTS) {
    TextArray out;
    out.reserve(TEXTS.size());
    for (const std::string& t : TEXTS) out.emplace_back(f2cstr(t));
    return out;
}

int c2farr(std::span<const OwnedText> STRS, std::span<std::string> TEXTS) {
    // Entries beyond the shorter span are neither changed nor counted.
    const std::size_t n = std::min(STRS.size(), TEXTS.size());
    int cut = 0;
    for (std::size_t i = 0; i < n; ++i) cut += c2fstr(STRS[i], TEXTS[i]);
    return cut;
}

std::string c2fblk(std::span<const OwnedText> STRS, int LEN) {
    const std::size_t len = static_cast<std::size_t>(std::max(LEN, 0));
    std::string block(STRS.size() * len, ' ');
    for (std::size_t i = 0; i < STRS.size(); ++i) {
        // The padded text must be exactly len characters, or later entries would shift; with LEN
        // 4, entry 2 starts at 8. Missing entries keep the block's blanks.
        if (STRS[i]) block.replace(i * len, len, padded(*STRS[i], len));
    }
    return block;
}

void f2carrnul(std::span<const std::string> TEXTS, TextArray& ARRAY) {
    // Clears every old entry first, so those skipped below as blank end up missing.
    ARRAY.assign(TEXTS.size(), std::nullopt);
    for (std::size_t i = 0; i < TEXTS.size(); ++i) {
        if (!trimmed(TEXTS[i]).empty()) ARRAY[i] = f2cstr(TEXTS[i]);
    }
}

int cstrlen(TextRef STR) { return auxlen(STR); }

void cstrtrim(std::string& BUF) {
    std::size_t n = BUF.size();
    while (n > 0 && is_white(BUF[n - 1])) --n;
    BUF.resize(n);
}

}  // namespace vantel
