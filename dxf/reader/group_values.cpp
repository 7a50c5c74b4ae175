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

// VALUE without the blanks around it.
std::string_view without_blanks(std::string_view value) {
    std::size_t i = 0, end = value.size();
    while (i < end && is_blank(value[i])) ++i;
    while (end > i && is_blank(value[end - 1])) --end;
    return value.substr(i, end - i);
}

// The decimal number that TEXT is, whole: a sign, digits with at most one
// decimal point (at least one digit), and an exponent of E or e, a sign and
// digits. False for anything else (names such as "nan" and "inf" included).
bool decimal_number(std::string_view text, double& number) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && is_digit(text[i])) ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    if (i != text.size()) return false;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) {
        // Beyond the range or below it: the C conversion tells them apart
        // (HUGE_VAL, or a tiny or zero value).
        const std::string copy(text);
        number = std::strtod(copy.c_str(), nullptr);
    }
    if (negative) number = -number;
    return true;
}

std::string group_text(std::int16_t code) { return "GROUP " + std::to_string(code); }

}  // namespace

bool dxf_store_real(TgStream& file, std::int16_t code, std::string_view value, double& field) {
    double number = 0.0;
    if (!decimal_number(without_blanks(value), number)) {
        dxf_fault(file, "BADVALUE", file.line, "NUMBER EXPECTED FOR " + group_text(code));
        return false;
    }
    if (!std::isfinite(number)) {
        dxf_fault(file, "BADVALUE", file.line, "NUMBER OF " + group_text(code) + " TOO LARGE");
        return false;
    }
    field = number;
    return true;
}

bool dxf_is_number(std::string_view value) {
    double number = 0.0;
    return decimal_number(without_blanks(value), number);
}

bool dxf_store_integer(TgStream& file, std::int16_t code, std::string_view value, std::int16_t& field) {
    const std::string_view text = without_blanks(value);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) {
        dxf_fault(file, "BADVALUE", file.line, "WHOLE NUMBER EXPECTED FOR " + group_text(code));
        return false;
    }
    long number = 0;
    for (; i < text.size(); ++i) {
        if (!is_digit(text[i])) {
            dxf_fault(file, "BADVALUE", file.line, "WHOLE NUMBER EXPECTED FOR " + group_text(code));
            return false;
        }
        // Past 32768 the value is out of range whatever digits follow.
        if (number <= 32768) number = number * 10 + (text[i] - '0');
    }
    if (negative) number = -number;
    if (number < -32768 || number > 32767) {
        dxf_fault(file, "BADVALUE", file.line, group_text(code) + " OUT OF RANGE -32768 TO 32767");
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
    if (code == base) dxf_store_real(file, code, value, point.x);
    else if (code == base + 10) dxf_store_real(file, code, value, point.y);
    else if (code == base + 20) dxf_store_real(file, code, value, point.z);
    else return false;
    return true;
}

void dxf_keep_reports(TgStream& file, DxfDataArea& area) {
    // A fault that one section reader met may be met again by the next,
    // which reads the file from its start: one fault is kept for a line.
    // Where the first reader only knew that the file ends without its EOF
    // (looking for its section), the next one's account replaces it.
    const auto finder_only = [](const DxfReport& r) { return r.text == "FILE ENDS, EOF EXPECTED"; };
    for (DxfReport& report : file.reports) {
        const auto kept = report.text.empty() ? area.reports.end()
                                              : std::find_if(area.reports.begin(), area.reports.end(),
                                                             [&](const DxfReport& r) {
                                                                 return !r.text.empty() && r.line == report.line;
                                                             });
        if (kept == area.reports.end()) area.reports.push_back(std::move(report));
        else if (finder_only(*kept) && !finder_only(report)) *kept = std::move(report);
    }
    file.reports.clear();
}

}  // namespace vantel
