// Numbers as text: CHARI, CHARF and CHARE format their number right-justified
// in a field of the requested width with the kernel's own formatters and draw
// the field through the text routine, where escape characters are text. A
// number that does not fit fills the field with "*".
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/text_output.h"

namespace vantel {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr int kLongestField = 30;
// The single-precision 0.1 the formatter steps by, as the double it is.
constexpr double kTenth = static_cast<double>(0.1f);

int stars(std::string& field, int width) {
    field.assign(static_cast<std::size_t>(std::max(width, 0)), '*');
    return -1;
}

// The field through the text routine as a formatted number.
void draw_field(const std::string& field) {
    TXTOUT({}, 0, field, static_cast<int>(field.size()), kFormNumber);
}

// CHARF and CHARE: the entry check of ROUTINE, the width's range check, the field drawn.
void draw_real(int routine, float x, int width, int decimals, char format) {
    if (entry_check(routine, 0) == 0) return;
    int checked_width = width;
    if (!checked(checked_width, 2, 1, kLongestField)) return;
    std::string field;
    RFMTXT(x, format, decimals, field, checked_width);
    draw_field(field);
}

}  // namespace

int IFMTXT(int N, int BASE, std::string& FIELD, int WIDTH) {
    if (BASE < 2 || BASE > 16) return -2;
    const int width = std::max(WIDTH, 0);
    FIELD.assign(static_cast<std::size_t>(width), ' ');
    int n = N;
    int at = width;  // the position left of the last character written
    do {
        if (at == 0) return stars(FIELD, width);
        FIELD[static_cast<std::size_t>(--at)] = kDigits[static_cast<std::size_t>(std::abs(n % BASE))];
        n /= BASE;
    } while (n != 0);
    if (N < 0) {
        if (at == 0) return stars(FIELD, width);
        FIELD[static_cast<std::size_t>(--at)] = '-';
    }
    return at;
}

int RFMTXT(float X, char FORMAT, int DECIMALS, std::string& FIELD, int WIDTH) {
    const int width = std::max(WIDTH, 0);
    FIELD.assign(static_cast<std::size_t>(width), ' ');
    // An infinity has no exponent the loop below would reach, a NaN no digits.
    if (!std::isfinite(X)) return stars(FIELD, width);
    const int decimals = std::max(DECIMALS, 0);
    const bool fixed = FORMAT == 'F';
    const int negative = X < 0.0f ? 1 : 0;
    double v = std::fabs(static_cast<double>(X));
    const bool zero = v <= 1.0e-30;

    // Mantissa v in [1, 10) and decimal exponent e, rounded at the last digit written.
    int e = 0;
    if (!zero) {
        while (v >= 10.0) {
            v *= kTenth;
            ++e;
        }
        while (v < 1.0) {
            v *= 10.0;
            --e;
        }
        const int k = fixed ? decimals + e : decimals;
        double r = 0.5000001192092896;
        for (int i = 0; i < k; ++i) r *= kTenth;
        for (int i = 0; i < -k; ++i) r *= 10.0;
        v += r;
        if (v >= 10.0) {
            v *= kTenth;
            ++e;
        }
    }
    const auto digit = [&v]() {
        const int d = std::clamp(static_cast<int>(v), 0, 9);
        v = (v - d) * 10.0;
        return kDigits[static_cast<std::size_t>(d)];
    };

    std::string text;
    int blanks = 0;
    if (fixed) {
        if (zero) e = -1;
        if (e >= 0) {
            blanks = width - decimals - e - negative - 2;
            if (blanks < 0) return stars(FIELD, width);
            for (int i = 0; i <= e; ++i) text.push_back(digit());
            text.push_back('.');
            for (int i = 0; i < decimals; ++i) text.push_back(digit());
        } else {
            blanks = width - decimals - negative - 1;
            if (blanks < 0) return stars(FIELD, width);
            if (blanks > 0) {
                --blanks;
                text.push_back('0');
            }
            text.push_back('.');
            const int zeros = e + decimals < 0 ? decimals : std::min(-e - 1, decimals);
            text.append(static_cast<std::size_t>(zeros), '0');
            for (int i = zeros; i < decimals; ++i) text.push_back(digit());
        }
    } else {
        blanks = width - decimals - negative - 6;
        if (blanks + negative < 0) return stars(FIELD, width);
        const bool fraction = blanks == -1;  // only the sign does not fit
        if (fraction) {
            ++e;
            blanks = 0;
        } else {
            text.push_back(digit());
        }
        text.push_back('.');
        for (int i = 0; i < decimals; ++i) text.push_back(digit());
        text.push_back(FORMAT);
        text.push_back(e < 0 ? '-' : '+');
        text.push_back(kDigits[static_cast<std::size_t>(std::abs(e) / 10 % 10)]);
        text.push_back(kDigits[static_cast<std::size_t>(std::abs(e) % 10)]);
    }
    if (negative != 0) text.insert(text.begin(), '-');
    FIELD.replace(static_cast<std::size_t>(blanks), text.size(), text);
    return blanks;
}

void CHARI(int N, int WIDTH) {
    if (entry_check(142, 0) == 0) return;
    int width = WIDTH;
    if (!checked(width, 2, 1, kLongestField)) return;
    std::string field;
    IFMTXT(N, 10, field, width);
    draw_field(field);
}

void CHARF(float X, int WIDTH, int DECIMALS) { draw_real(144, X, WIDTH, DECIMALS, 'F'); }

void CHARE(float X, int WIDTH, int DECIMALS) { draw_real(143, X, WIDTH, DECIMALS, 'E'); }

}  // namespace vantel
