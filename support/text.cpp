#include "support/text.h"

#include <algorithm>

namespace vantel {

namespace {
bool is_padding(char c) { return c == ' ' || c == '\0'; }
}  // namespace

std::string padded(std::string_view value, std::size_t length) {
    std::string out(value.substr(0, length));
    out.resize(length, ' ');
    return out;
}

void set_text(std::string& field, std::string_view value) {
    // In place: the size stays, and a value taken from the field itself is
    // copied as it stood.
    const std::size_t n = std::min(field.size(), value.size());
    std::char_traits<char>::move(field.data(), value.data(), n);
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

void put_text(std::string& field, std::size_t first, std::string_view value) {
    if (first < 1 || first > field.size()) return;
    const std::size_t start = first - 1;
    const std::size_t n = std::min(field.size() - start, value.size());
    // The same characters as replacing them, without the general replace
    // (the length does not change); a value taken from the field itself is
    // copied as it stood.
    std::char_traits<char>::move(field.data() + start, value.data(), n);
}

std::string_view trimmed(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && is_padding(text[n - 1])) --n;
    return text.substr(0, n);
}

std::string_view stripped(std::string_view text) {
    text = trimmed(text);
    std::size_t i = 0;
    while (i < text.size() && is_padding(text[i])) ++i;
    return text.substr(i);
}

bool same_text(std::string_view a, std::string_view b) { return trimmed(a) == trimmed(b); }

char upper_letter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper_letter(c);
    return out;
}

char lower_letter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace vantel
