// Conversion of group values into the fields of the records, and the
// handing over of a file's reports to its data area.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "dxf/reader/dxf_reader_internal.h"
#include "support/text.h"

namespace vantel {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view without_leading_blanks(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && is_blank(value[i])) ++i;
    return value.substr(i);
}

// The number at the start of TEXT, as the C library's decimal conversion
// reads it; 0 when TEXT does not begin with one.
double leading_real(std::string_view text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) negative = *begin++ == '-';
    // One sign only: from_chars would take a second minus as the number's own.
    if (begin != end && (*begin == '+' || *begin == '-')) return 0.0;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error == std::errc::invalid_argument) return 0.0;
    if (error == std::errc::result_out_of_range) {
        // Overflow or underflow: the C conversion tells them apart (HUGE_VAL or a tiny value).
        const std::string copy(begin, stop);
        value = std::strtod(copy.c_str(), nullptr);
    }
    return negative ? -value : value;
}

}  // namespace

bool dxf_store_real(TgStream& file, std::string_view value, double& field) {
    if (value.empty()) return false;
    const double number = leading_real(without_leading_blanks(value));
    if (!std::isfinite(number)) {
        dxf_report(file, "BADVALUE", static_cast<int>(file.line), "tg_dxfi_read_entity");
        return false;
    }
    field = number;
    return true;
}

bool dxf_store_integer(TgStream& file, std::string_view value, std::int16_t& field) {
    if (value.empty()) return false;
    const std::string_view text = without_leading_blanks(value);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long number = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        number = number * 10 + (text[i] - '0');
        if (number > 32768) break;
    }
    if (negative) number = -number;
    if (number < -32768 || number > 32767) {
        dxf_report(file, "BADVALUE", static_cast<int>(file.line), "tg_dxfi_read_entity");
        return false;
    }
    field = static_cast<std::int16_t>(number);
    return true;
}

bool dxf_store_text(std::string_view value, std::string& field) {
    if (value.empty()) return false;
    std::optional<std::string> text = tg_create_char_array(static_cast<int>(value.size()));
    if (!text) return false;
    text->assign(value);
    field = std::move(*text);
    return true;
}

bool dxf_store_coordinate(TgStream& file, std::int16_t code, std::int16_t base, std::string_view value,
                          DxfPoint& point) {
    if (code == base) dxf_store_real(file, value, point.x);
    else if (code == base + 10) dxf_store_real(file, value, point.y);
    else if (code == base + 20) dxf_store_real(file, value, point.z);
    else return false;
    return true;
}

void dxf_keep_reports(TgStream& file, DxfDataArea& area) {
    // Only a bad group code is met again by a later section reader (the
    // section finders pass over it too); it ends the reading, so few are kept.
    for (DxfReport& report : file.reports) {
        const bool known = report.keyword == "BADGROUP" &&
                           std::any_of(area.reports.begin(), area.reports.end(), [&](const DxfReport& kept) {
                               return kept.keyword == report.keyword && kept.line == report.line;
                           });
        if (!known) area.reports.push_back(std::move(report));
    }
    file.reports.clear();
}

}  // namespace vantel
