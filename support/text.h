// Blank-padded fixed-length texts.
//
// Throughout the system a text argument "with its length" is a std::string
// whose size is that length; an output text keeps the size its caller gave it
// and is padded with blanks. Trailing blanks and NUL characters are padding
// and never count. These few helpers are the one place that pads, trims and
// compares such texts; every subsystem uses them instead of its own loops.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantel {

// A text of exactly `length` characters: `value` cut or blank-padded.
std::string padded(std::string_view value, std::size_t length);

// Overwrites the whole of the fixed-length field `field` with `value`, cut at
// the field's size or blank-padded to it. The field's size never changes.
void set_text(std::string& field, std::string_view value);

// Writes `value` into `field` from 1-based column `first` on, cut at the end
// of the field; the columns outside are left as they are.
void put_text(std::string& field, std::size_t first, std::string_view value);

// `text` without its trailing blanks and NUL characters.
constexpr std::string_view trimmed(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return text.substr(0, n);
}

// `text` without its leading and trailing blanks and NUL characters.
inline std::string_view stripped(std::string_view text) {
    text = trimmed(text);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\0')) ++i;
    return text.substr(i);
}

// True when the two texts are equal once both are blank-padded to the same
// length (trailing blanks and NULs do not count).
bool same_text(std::string_view a, std::string_view b);

// Upper-cases the letters a to z only; every other character is unchanged.
// The character helpers are inline: the readers call them for every
// character of every input line.
inline char upper_letter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
std::string upper(std::string_view text);
// Lower-cases the letters A to Z only; every other character is unchanged.
inline char lower_letter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The ASCII digits 0 to 9 and letters A to Z, a to z, whatever the locale.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace vantel
