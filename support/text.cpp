#include "support/text.h"

#include <algorithm>

namespace vantel {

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

bool same_text(std::string_view a, std::string_view b) { return trimmed(a) == trimmed(b); }

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper_letter(c);
    return out;
}

}  // namespace vantel
