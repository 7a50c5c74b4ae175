// Fortran-style edit descriptors (see fortran_format.h).
//
// Digits come from std::to_chars with a precision, which gives the correctly
// rounded decimal digits of the exact binary value (ties to even), the same
// digits gfortran takes from the C library; reading goes through
// std::from_chars, which rounds the decimal value once to the target type.
#include "platform/fortran_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "support/text.h"

namespace vantel {

namespace {

std::string stars(int w) { return std::string(w > 0 ? static_cast<std::size_t>(w) : 0, '*'); }

// `body` right-adjusted in w columns, or '*' when it does not fit.
std::string right_adjust(const std::string& body, int w) {
    if (static_cast<int>(body.size()) > w) return stars(w);
    return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

// Infinity and NaN as gfortran writes them in a numeric field: "Infinity"
// when there is room, else "Inf"; a minus sign for negative infinity (no
// plus sign); w = 0 gives the short form.
std::string special_value(double v, int w) {
    std::string body;
    if (std::isnan(v)) {
        body = "NaN";
    } else {
        const bool neg = std::signbit(v);
        const int room = w - (neg ? 1 : 0);
        body = std::string(neg ? "-" : "") + (room >= 8 ? "Infinity" : "Inf");
    }
    if (w == 0) return body;
    return right_adjust(body, w);
}

// `a` (finite, >= 0) rounded to n >= 1 significant digits: the n digits and
// the decimal exponent x of the first one (a ~ d1.d2d3... * 10^x).
void significant_digits(double a, int n, std::string& digits, int& x) {
    std::string buf(static_cast<std::size_t>(n) + 32, '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a,
                             std::chars_format::scientific, n - 1);
    std::string_view s(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    digits.clear();
    std::size_t i = 0;
    for (; i < s.size() && s[i] != 'e'; ++i)
        if (s[i] != '.') digits += s[i];
    x = 0;
    std::from_chars(s.data() + i + (s[i + 1] == '+' ? 2 : 1), s.data() + s.size(), x);
}

// `a` (finite, >= 0) rounded to d >= 0 decimals: its integer digits (no
// leading zeros, "0" for none) and its d decimals.
void fixed_digits(double a, int d, std::string& int_part, std::string& frac) {
    std::string buf(static_cast<std::size_t>(d) + 360, '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a,
                             std::chars_format::fixed, d);
    std::string_view s(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const std::size_t point = s.find('.');
    int_part = std::string(s.substr(0, point));
    frac = point == std::string_view::npos ? std::string() : std::string(s.substr(point + 1));
}

// Sign, optional leading zero and the rest: the shortest form that fits w
// (w = 0: the shortest form of all), or '*'.
// TEXT after one LEAD character, or TEXT alone when LEAD is '\0'. Built by
// appending: GCC 12 warns falsely (-Wrestrict) about operator+ on short texts.
std::string after(char lead, std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    if (lead != '\0') out += lead;
    out += text;
    return out;
}

std::string fit(bool neg, bool optional_zero, const std::string& body, int w) {
    const char sign = neg ? '-' : '\0';
    std::string full = after(sign, body);
    if (w == 0) return optional_zero ? after(sign, std::string_view(body).substr(1)) : full;
    if (static_cast<int>(full.size()) <= w) return right_adjust(full, w);
    if (optional_zero && static_cast<int>(full.size()) - 1 <= w)
        return right_adjust(after(sign, std::string_view(body).substr(1)), w);
    return stars(w);
}

// The exponent part for an exponent value `ex`: "E+dd" (a third digit takes
// the letter's place above 99) when e is 0, else "E+" and e digits; empty
// when it cannot be written.
std::string exponent_text(int ex, int e) {
    const int ae = ex < 0 ? -ex : ex;
    const char sign = ex < 0 ? '-' : '+';
    std::string digits = std::to_string(ae);
    if (e == 0) {
        if (ae <= 99) return std::string("E") + sign + (ae < 10 ? "0" : "") + digits;
        if (ae <= 999) return std::string(1, sign) + digits;
        return {};
    }
    if (static_cast<int>(digits.size()) > e) return {};
    return std::string("E") + sign + std::string(static_cast<std::size_t>(e) - digits.size(), '0') + digits;
}

// The F form of a G edit: F(w-n).(d-s) followed by n blanks; all of the w
// columns are '*' when the number does not fit.
std::string g_fixed(double v, int w, int n, int decimals) {
    if (w - n <= 0) return stars(w);
    std::string f = format_F(v, w - n, decimals);
    if (f[0] == '*') return stars(w);
    return f + std::string(static_cast<std::size_t>(n), ' ');
}

// List-directed real: G editing with `sig` significant digits in `width`
// columns, exponent of `e` digits, E form with one digit before the point.
std::string list_real(double v, int width, int sig, int e) {
    if (!std::isfinite(v)) return after(' ', special_value(v, width));
    const int n = e + 2;
    int s = 1;
    if (v != 0) {
        std::string digits;
        int x = 0;
        significant_digits(std::fabs(v), sig, digits, x);
        s = x + 1;
    }
    if (s >= 0 && s <= sig) return after(' ', g_fixed(v, width, n, sig - s));
    return after(' ', format_E(v, width, sig - 1, e, 1));
}

// Non-blank characters of a field (blanks are ignored in numeric input).
std::string without_blanks(std::string_view field) {
    std::string s;
    for (char c : field)
        if (c != ' ' && c != '\t') s += c;
    return s;
}

bool same_word(std::string_view a, std::string_view upper_b) {
    if (a.size() != upper_b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_letter(a[i]) != upper_b[i]) return false;
    return true;
}

// Parses a real number text (blanks already removed) into a canonical decimal
// "digits e exponent" text, or a special value. Returns false for a bad text.
struct ParsedReal {
    bool neg = false;
    bool special = false;  // infinity or NaN, in `special_value`
    double special_value = 0;
    std::string digits;    // mantissa digits, no point
    long long exp10 = 0;   // value = digits * 10^exp10
};

bool parse_real(std::string_view s, int d, int scale, ParsedReal& out) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out.neg = s[i++] == '-';
    const std::string_view rest = s.substr(i);
    if (same_word(rest, "INF") || same_word(rest, "INFINITY")) {
        out.special = true;
        out.special_value = out.neg ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
        return true;
    }
    if (same_word(rest, "NAN")) {
        out.special = true;
        out.special_value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool point = false;
    long long after_point = 0;
    std::size_t mantissa_chars = 0;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i])) {
            out.digits += s[i];
            if (point) ++after_point;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++mantissa_chars;
    }
    bool has_exponent = false;
    long long ex = 0;
    if (i < s.size()) {
        const char c = upper_letter(s[i]);
        if (c == 'E' || c == 'D' || c == 'Q') {
            ++i;
        } else if (c != '+' && c != '-') {
            return false;
        }
        bool ex_neg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ex_neg = s[i++] == '-';
        if (i >= s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!is_digit(s[i])) return false;
            if (ex < 100000) ex = ex * 10 + (s[i] - '0');
        }
        if (ex_neg) ex = -ex;
        has_exponent = true;
        if (mantissa_chars == 0) return false;
    }
    out.exp10 = ex - (point ? after_point : d) - (has_exponent ? 0 : scale);
    if (out.digits.empty()) out.neg = false;  // "-" or "." alone: plus zero
    return true;
}

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// MANTISSA x 10^EXP10, negated when NEG, rounded once to T. Gives false,
// leaving VALUE alone, wherever the result could differ from the general
// path below by one bit; that path then reads the field.
//
// With MANTISSA below 2^53 and |EXP10| at most 22, both MANTISSA and
// 10^|EXP10| are exact doubles and one multiplication or division rounds the
// value once: the correctly rounded double. For a double that is the result.
// For a float it rounds once more, which equals rounding the exact value
// straight to float unless the double lies exactly halfway between two
// floats; that case, and any value outside the normal float range, goes to
// the general path.
template <typename T>
bool rounded_once(std::uint64_t mantissa, long long exp10, bool neg, T& value) {
    if (mantissa == 0) {
        value = neg ? -T(0) : T(0);
        return true;
    }
    if (exp10 < -22 || exp10 > 22 || mantissa > (std::uint64_t{1} << 53)) return false;
    const double power = kExactPowersOfTen[static_cast<std::size_t>(exp10 < 0 ? -exp10 : exp10)];
    const double magnitude = exp10 < 0 ? static_cast<double>(mantissa) / power : static_cast<double>(mantissa) * power;
    if constexpr (std::is_same_v<T, float>) {
        if (!(magnitude >= static_cast<double>(std::numeric_limits<float>::min()) &&
              magnitude <= static_cast<double>(std::numeric_limits<float>::max())))
            return false;
        // Both normal: the 29 fraction bits of the double below the float's
        // 23 say where it lies between two floats.
        constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;
        constexpr std::uint64_t kHalfway = std::uint64_t{1} << 28;
        if ((std::bit_cast<std::uint64_t>(magnitude) & kBelowFloat) == kHalfway) return false;
        const float rounded = static_cast<float>(magnitude);
        value = neg ? -rounded : rounded;
    } else {
        value = neg ? -magnitude : magnitude;
    }
    return true;
}

constexpr bool digit_at(std::string_view field, std::size_t i) { return field[i] >= '0' && field[i] <= '9'; }
constexpr std::uint64_t digit_value(std::string_view field, std::size_t i) {
    return static_cast<std::uint64_t>(field[i] - '0');
}

// A field exactly as 1PE16.8 writes a finite value, " [ -]d.ddddddddE[+-]dd",
// checked column by column: the fields of an interface file, millions of
// them. False for any other text.
template <typename T>
bool read_E16_8_shape(std::string_view field, T& value) {
    if (field.size() != 16 || field[0] != ' ' || (field[1] != ' ' && field[1] != '-') || field[3] != '.' ||
        field[12] != 'E' || (field[13] != '+' && field[13] != '-'))
        return false;
    bool digits = digit_at(field, 2) && digit_at(field, 14) && digit_at(field, 15);
    std::uint64_t mantissa = digit_value(field, 2);
    for (std::size_t i = 4; i < 12; ++i) {
        digits = digits && digit_at(field, i);
        mantissa = mantissa * 10 + digit_value(field, i);
    }
    if (!digits) return false;
    const long long exponent = static_cast<long long>(digit_value(field, 14) * 10 + digit_value(field, 15));
    return rounded_once(mantissa, (field[13] == '-' ? -exponent : exponent) - 8, field[1] == '-', value);
}

// The common field (sign, at most 19 significant digits, a point, an
// exponent of at most four digits) read in one pass without a text of its
// own. False, leaving VALUE alone, for anything else and where rounded_once
// leaves it to the general path.
template <typename T>
bool read_real_direct(std::string_view field, int d, int scale, T& value) {
    if (read_E16_8_shape(field, value)) return true;
    const std::size_t n = field.size();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    while (i < n && blank(field[i])) ++i;
    bool neg = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) neg = field[i++] == '-';
    std::uint64_t mantissa = 0;
    int significant = 0;
    bool any_digit = false, point = false;
    long long after_point = 0;
    for (; i < n; ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9') {
            any_digit = true;
            if (point) ++after_point;
            if (significant == 0 && c == '0') continue;  // a leading zero
            if (significant == 19) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++significant;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!blank(c)) {
            break;
        }
    }
    if (!any_digit) return false;
    bool has_exponent = false;
    long long exponent = 0;
    if (i < n) {
        const char c = field[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') {
            ++i;
        } else if (c != '+' && c != '-') {
            return false;
        }
        while (i < n && blank(field[i])) ++i;
        bool exponent_neg = false;
        if (i < n && (field[i] == '+' || field[i] == '-')) exponent_neg = field[i++] == '-';
        int exponent_digits = 0;
        for (; i < n; ++i) {
            const char e = field[i];
            if (e >= '0' && e <= '9') {
                if (++exponent_digits > 4) return false;
                exponent = exponent * 10 + (e - '0');
            } else if (!blank(e)) {
                return false;
            }
        }
        if (exponent_digits == 0) return false;
        if (exponent_neg) exponent = -exponent;
        has_exponent = true;
    }
    const long long exp10 = exponent - (point ? after_point : d) - (has_exponent ? 0 : scale);
    return rounded_once(mantissa, exp10, neg, value);
}

template <typename T>
int read_real(std::string_view field, int d, T& value, int scale) {
    if (read_real_direct(field, d, scale, value)) return 0;
    ParsedReal p;
    if (!parse_real(without_blanks(field), d, scale, p)) return format_input_error;
    if (p.special) {
        value = static_cast<T>(p.special_value);
        return 0;
    }
    // Drop leading zeros so that the magnitude check below is meaningful.
    std::size_t first = p.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        value = p.neg ? -T(0) : T(0);
        return 0;
    }
    std::string text = p.digits.substr(first) + "e" + std::to_string(p.exp10);
    T v{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::scientific);
    if (res.ec == std::errc::result_out_of_range) {
        const long long magnitude = static_cast<long long>(p.digits.size() - first) + p.exp10;
        if (magnitude > 0) return format_input_error;
        v = T(0);  // below the smallest subnormal
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return format_input_error;
    }
    value = p.neg ? -v : v;
    return 0;
}

}  // namespace

// --- Output edit descriptors ---

std::string format_I(long long v, int w, int m) {
    if (w < 0) return {};
    const bool neg = v < 0;
    const unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    // The digits (none for zero under m = 0), zeros before them up to m, and
    // the sign: the body, put right-adjusted into the field in one string.
    std::array<char, std::numeric_limits<unsigned long long>::digits10 + 1> digits{};
    const std::size_t count =
        (m == 0 && a == 0)
            ? 0
            : static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + digits.size(), a).ptr - digits.data());
    const std::size_t zeros = m > 0 && static_cast<std::size_t>(m) > count ? static_cast<std::size_t>(m) - count : 0;
    const std::size_t size = (neg ? 1 : 0) + zeros + count;
    if (w == 0 && size == 0) return " ";
    const std::size_t width = w == 0 ? size : static_cast<std::size_t>(w);
    if (size > width) return stars(w);
    std::string out(width, ' ');
    char* at = out.data() + (width - size);
    if (neg) *at++ = '-';
    at = std::fill_n(at, zeros, '0');
    std::copy_n(digits.data(), count, at);
    return out;
}

std::string format_F(double v, int w, int d, int scale) {
    if (w < 0 || d < 0) return stars(w);
    if (!std::isfinite(v)) return special_value(v, w);
    const bool neg = std::signbit(v);
    double a = std::fabs(v);
    std::string int_part, frac;
    if (scale == 0 || d + scale < 0) {
        if (scale != 0) a *= std::pow(10.0, scale);
        fixed_digits(a, d, int_part, frac);
    } else {
        // Rounding a*10^k to d decimals is rounding a to d+k decimals and
        // moving the point k places, done on the digits to stay exact.
        fixed_digits(a, d + scale, int_part, frac);
        std::string all = int_part + frac;
        long long p = static_cast<long long>(int_part.size()) + scale;
        if (p < 1) {
            all.insert(0, static_cast<std::size_t>(1 - p), '0');
            p = 1;
        }
        int_part = all.substr(0, static_cast<std::size_t>(p));
        frac = all.substr(static_cast<std::size_t>(p));
        const std::size_t nz = int_part.find_first_not_of('0');
        int_part = nz == std::string::npos ? "0" : int_part.substr(nz);
    }
    const bool optional_zero = int_part == "0" && d > 0;
    return fit(neg, optional_zero, int_part + "." + frac, w);
}

std::string format_E(double v, int w, int d, int e, int scale) {
    if (w <= 0 || d < 0 || e < 0) return stars(w);
    if (d == 0 && scale == 0) scale = 1;  // gfortran writes Ew.0 as 1PEw.0
    if (!((-d < scale && scale <= 0) || (0 < scale && scale < d + 2))) return stars(w);
    if (!std::isfinite(v)) return special_value(v, w);
    const bool neg = std::signbit(v);
    const double a = std::fabs(v);
    const int nsig = scale <= 0 ? d + scale : d + 1;
    std::string digits;
    int x = 0;
    significant_digits(a, nsig, digits, x);
    const int ex = a == 0 ? 0 : x + 1 - scale;
    const std::string expo = exponent_text(ex, e);
    if (expo.empty()) return stars(w);
    std::string body;
    if (scale <= 0) {
        body = "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    } else {
        body = digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
    }
    return fit(neg, scale <= 0, body + expo, w);
}

std::string format_G(double v, int w, int d, int e, int scale) {
    if (w <= 0 || d < 0 || e < 0) return stars(w);
    if (!std::isfinite(v)) return special_value(v, w);
    if (d == 0) return format_E(v, w, d, e, scale);
    const int n = e == 0 ? 4 : e + 2;
    if (v == 0) return g_fixed(v, w, n, d - 1);
    std::string digits;
    int x = 0;
    significant_digits(std::fabs(v), d, digits, x);
    const int s = x + 1;
    if (s >= 0 && s <= d) return g_fixed(v, w, n, d - s);
    return format_E(v, w, d, e, scale);
}

std::string format_A(std::string_view text, int w) {
    if (w <= 0) return std::string(text);
    if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + std::string(text);
}

std::string format_L(bool v, int w) {
    const std::size_t blanks = w > 1 ? static_cast<std::size_t>(w - 1) : 0;
    return std::string(blanks, ' ') + (v ? "T" : "F");
}

// --- Fixed-width output into a buffer ---

namespace {

using u128 = unsigned __int128;

// 10^0 .. 10^38, all that an unsigned 128-bit integer holds.
constexpr std::array<u128, 39> kPow10 = [] {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

constexpr int kMaxFastDigits = 19;  // 10^19 still fits in 64 bits

// 10^-30 .. 10^30 as doubles, near enough (only a first guess of a value's
// decade is taken from them).
constexpr int kNearPowers = 30;
constexpr std::array<double, 2 * kNearPowers + 1> kPowers = [] {
    std::array<double, 2 * kNearPowers + 1> p{};
    p[kNearPowers] = 1.0;
    for (std::size_t i = 1; i <= kNearPowers; ++i) {
        p[kNearPowers + i] = p[kNearPowers + i - 1] * 10.0;
        p[kNearPowers - i] = p[kNearPowers - i + 1] / 10.0;
    }
    return p;
}();

// 10^0 .. 10^19 in 64 bits, and their bit lengths, for the common case.
constexpr std::array<std::uint64_t, 20> kPow10u64 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();
constexpr std::array<int, 20> kPow10Bits = [] {
    std::array<int, 20> b{};
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = 64 - std::countl_zero(kPow10u64[i]);
    return b;
}();

int bit_length(u128 v) {
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    if (hi != 0) return 128 - std::countl_zero(hi);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// A finite value a > 0 as m * 2^k exactly, m odd, of `bits` bits.
struct Binary {
    std::uint64_t m = 0;
    int k = 0;
    int bits = 0;
};

Binary binary_of(double a) {
    const auto word = std::bit_cast<std::uint64_t>(a);
    const int field = static_cast<int>(word >> 52) & 0x7ff;
    Binary b;
    b.m = word & ((std::uint64_t{1} << 52) - 1);
    b.k = -1074;  // subnormal
    if (field != 0) {
        b.m |= std::uint64_t{1} << 52;
        b.k = field - 1075;
    }
    const int tz = std::countr_zero(b.m);
    b.m >>= tz;
    b.k += tz;
    b.bits = 64 - std::countl_zero(b.m);
    return b;
}

// The common case of scaled_round, in 64 bits: m * 10^s / 2^-k. False
// (nothing written) when it does not fit.
inline bool scaled_round64(const Binary& a, int s, std::uint64_t& truncated, std::uint64_t& q) {
    const int k = a.k;
    if (s < 0 || s >= kMaxFastDigits || k >= 0 || k <= -64 || a.bits + kPow10Bits[static_cast<std::size_t>(s)] > 63)
        return false;
    const std::uint64_t n = a.m * kPow10u64[static_cast<std::size_t>(s)];
    const std::uint64_t den = std::uint64_t{1} << -k;
    const std::uint64_t t = n >> -k;
    const std::uint64_t half_num = (n & (den - 1)) * 2;
    truncated = t;
    q = t + ((half_num > den || (half_num == den && (t & 1) != 0)) ? 1 : 0);
    return true;
}

// a * 10^s rounded to an integer, an exact tie to even, as `q`; `truncated`
// is the product before rounding. Both are exact: false when the product or
// its divisor does not fit in 128 bits.
bool scaled_round(const Binary& a, int s, u128& truncated, u128& q) {
    const std::uint64_t m = a.m;
    const int k = a.k;
    if (std::uint64_t t = 0, r = 0; scaled_round64(a, s, t, r)) {
        truncated = t;
        q = r;
        return true;
    }
    u128 rem = 0, den = 0;  // rounding: compare 2 * rem with den
    if (s >= 0) {
        if (s >= static_cast<int>(kPow10.size())) return false;
        const u128 p = kPow10[static_cast<std::size_t>(s)];
        if (a.bits + bit_length(p) > 127) return false;
        const u128 n = static_cast<u128>(m) * p;
        if (k >= 0) {
            if (bit_length(n) + k > 127) return false;
            truncated = q = n << k;
            return true;
        }
        if (-k > 126) return false;
        den = static_cast<u128>(1) << -k;
        truncated = n >> -k;
        rem = n & (den - 1);
    } else {
        if (-s >= static_cast<int>(kPow10.size())) return false;
        const u128 p = kPow10[static_cast<std::size_t>(-s)];
        u128 n = m;
        den = p;
        if (k >= 0) {
            if (a.bits + k > 127) return false;
            n <<= k;
        } else {
            if (bit_length(p) - k > 126) return false;
            den <<= -k;
        }
        truncated = n / den;
        rem = n % den;
    }
    const u128 half_num = rem * 2;
    q = truncated + ((half_num > den || (half_num == den && (truncated & 1) != 0)) ? 1 : 0);
    return true;
}

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// The decimal digits of v, `count` of them with leading zeros, at out.
template <typename U>
void put_digit_pairs(char* out, U v, int count) {
    int i = count;
    // Four digits a division, split in two pairs beside the next division;
    // each pair stored at once.
    while (i >= 4) {
        const U next = v / 10000;
        const auto four = static_cast<std::uint32_t>(v - next * 10000);
        v = next;
        i -= 4;
        const std::uint32_t high = four / 100;
        std::memcpy(out + i, &kDigitPairs[static_cast<std::size_t>(high) * 2], 2);
        std::memcpy(out + i + 2, &kDigitPairs[static_cast<std::size_t>(four - high * 100) * 2], 2);
    }
    if (i >= 2) {
        const U next = v / 100;
        i -= 2;
        std::memcpy(out + i, &kDigitPairs[static_cast<std::size_t>(v - next * 100) * 2], 2);
        v = next;
    }
    if (i == 1) out[0] = static_cast<char>('0' + v % 10);
}

void put_digits(char* out, std::uint64_t v, int count) {
    // 32-bit division by the constant is the cheaper multiplication.
    if (v <= 0xffffffffU) put_digit_pairs(out, static_cast<std::uint32_t>(v), count);
    else put_digit_pairs(out, v, count);
}

int digit_count(std::uint64_t v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// `body` (len characters) right-adjusted in the w columns at out, or '*'.
void place(char* out, int w, const char* body, int len) {
    if (len > w) {
        std::memset(out, '*', static_cast<std::size_t>(w));
        return;
    }
    std::memset(out, ' ', static_cast<std::size_t>(w - len));
    std::memcpy(out + (w - len), body, static_cast<std::size_t>(len));
}

void copy_text(char* out, const std::string& text, int w) {
    std::memcpy(out, text.data(), std::min(text.size(), static_cast<std::size_t>(w)));
}

// a (finite, >= 0) rounded to n significant digits (1 <= n <= 19): the digits
// as an integer and the decimal exponent x of the first (a ~ d1.d2... 10^x);
// zero gives 0 and 0. False when the integer arithmetic cannot hold it.
bool fast_significant(double a, int n, std::uint64_t& digits, int& x) {
    if (a == 0) {
        digits = 0;
        x = 0;
        return true;
    }
    const Binary b = binary_of(a);
    // floor(log10(a)) from 2^e <= a < 2^(e+1), near enough: corrected below
    // from exact arithmetic.
    // (78913 / 2^18 is log10(2) closely enough for every double exponent;
    // the shift of a negative product rounds down.)
    x = ((b.k + b.bits - 1) * 78913) >> 18;
    if (x >= -kNearPowers && x < kNearPowers && a >= kPowers[static_cast<std::size_t>(x + 1 + kNearPowers)]) ++x;
    const u128 low = kPow10[static_cast<std::size_t>(n - 1)];
    const u128 high = kPow10[static_cast<std::size_t>(n)];
    for (int attempt = 0; attempt < 4; ++attempt) {
        u128 truncated = 0, q = 0;
        if (std::uint64_t t = 0, r = 0; scaled_round64(b, n - 1 - x, t, r)) {
            truncated = t;
            q = r;
        } else if (!scaled_round(b, n - 1 - x, truncated, q)) {
            return false;
        }
        if (truncated >= high) {
            ++x;
        } else if (truncated < low) {
            --x;
        } else {
            if (q == high) {  // rounded up to the next power of ten
                q = low;
                ++x;
            }
            digits = static_cast<std::uint64_t>(q);
            return true;
        }
    }
    return false;
}


// The significant digits of a number rounded to n of them (digits, with the
// decimal exponent x of the first) as 1PEw.(n-1): "-d.ddd" then "E+xx", or
// "+xxx" above 99, right-adjusted in the w columns at out; '*' when it does
// not fit. U: an unsigned type that holds the digits (32 bits for a float's);
// Count: int, or a std::integral_constant for a count known when compiling.
template <typename U, typename Count>
void put_E1P(char* out, int w, bool neg, U digits, Count n, int x) {
    const int ae = x < 0 ? -x : x;
    const int len = (neg ? 1 : 0) + n + 1 + 4;
    if (len > w || ae > 999) {
        std::memset(out, '*', static_cast<std::size_t>(w));
        return;
    }
    // The blanks in front: eight at once (the number overwrites those it
    // needs), the rest of a wide field after them.
    if (w >= 8) {
        std::memcpy(out, "        ", 8);
        if (w - len > 8) std::memset(out + 8, ' ', static_cast<std::size_t>(w - len - 8));
    } else {
        std::memset(out, ' ', static_cast<std::size_t>(w - len));
    }
    char* p = out + (w - len);
    if (neg) *p++ = '-';
    put_digit_pairs(p + 1, digits, n);  // the first digit moves before the point
    p[0] = p[1];
    p[1] = '.';
    p += n + 1;
    const char sign = x < 0 ? '-' : '+';
    if (ae <= 99) {
        p[0] = 'E';
        p[1] = sign;
        p[2] = kDigitPairs[static_cast<std::size_t>(2 * ae)];
        p[3] = kDigitPairs[static_cast<std::size_t>(2 * ae + 1)];
    } else {
        p[0] = sign;
        put_digit_pairs(p + 1, static_cast<std::uint32_t>(ae), 3);
    }
}

// A float's significand (below 2^24) times 5^17 stays below 2^64, so a
// float times 10^s for s in 0..17 is one exact 64-bit product and a shift.
constexpr int kMaxFloatScale = 17;
constexpr int kMaxFloatDigits = 9;
constexpr std::array<std::uint64_t, kMaxFloatScale + 1> kPow5 = [] {
    std::array<std::uint64_t, kMaxFloatScale + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

// m * 2^e / 10^-s for s < 0 (m below 2^24) as float_scaled gives it.
bool float_divided(std::uint64_t m, int e, int s, std::uint64_t& truncated, std::uint64_t& q) {
    // Twice the remainder must fit as well.
    if (-s > 18) return false;
    std::uint64_t num = m;
    std::uint64_t den = kPow10u64[static_cast<std::size_t>(-s)];
    if (e >= 0) {
        if (e >= std::countl_zero(m)) return false;
        num <<= e;
    } else {
        if (kPow10Bits[static_cast<std::size_t>(-s)] - e > 62) return false;
        den <<= -e;
    }
    const std::uint64_t t = num / den;
    const std::uint64_t rem2 = (num % den) * 2;
    truncated = t;
    q = t + ((rem2 > den || (rem2 == den && (t & 1) != 0)) ? 1 : 0);
    return true;
}

// m * 2^e * 10^s (m below 2^24) as `truncated` and rounded to an integer,
// an exact tie to even, as `q`, both exact; false when 64 bits cannot hold
// the arithmetic. The common case, s >= 0, is a product and a shift.
inline bool float_scaled(std::uint64_t m, int e, int s, std::uint64_t& truncated, std::uint64_t& q) {
    if (s < 0) return float_divided(m, e, s, truncated, q);
    if (s > kMaxFloatScale) return false;
    const std::uint64_t p = m * kPow5[static_cast<std::size_t>(s)];  // times 2^(e+s)
    const int shift = -(e + s);
    if (shift <= 0) {
        if (-shift >= std::countl_zero(p)) return false;
        truncated = q = p << -shift;
        return true;
    }
    if (shift >= 64) return false;
    const std::uint64_t t = p >> shift;
    const std::uint64_t rem = p & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    truncated = t;
    q = t + ((rem > half || (rem == half && (t & 1) != 0)) ? 1 : 0);
    return true;
}

// fast_significant for a float a (finite, > 0; 1 <= n <= 9) in 64-bit
// integer arithmetic on its significand and exponent; false when that
// cannot hold a's digits (far ends of the float range).
template <typename Count>
bool float_significant(float a, Count n, std::uint32_t& digits, int& x) {
    // A whole number of at most n digits (node and element numbers, types,
    // counts): its digits followed by zeros, nothing to round.
    if (a < 16777216.0f) {
        const auto whole = static_cast<std::uint32_t>(a);
        if (static_cast<float>(whole) == a) {
            int k = 1;
            while (k < 8 && whole >= kPow10u64[static_cast<std::size_t>(k)]) ++k;
            if (k <= n) {
                digits = whole * static_cast<std::uint32_t>(kPow10u64[static_cast<std::size_t>(n - k)]);
                x = k - 1;
                return true;
            }
        }
    }
    const auto bits = std::bit_cast<std::uint32_t>(a);
    const int field = static_cast<int>(bits >> 23);
    std::uint64_t m = bits & 0x7fffffU;
    int e = -149;  // a = m * 2^e
    int log2 = 0;  // floor(log2(a))
    if (field == 0) {
        log2 = e + 63 - std::countl_zero(m);
    } else {
        m |= 0x800000U;
        e = field - 150;
        log2 = field - 127;
    }
    // floor(log10(a)) or one less, corrected below from the digits.
    x = (log2 * 78913) >> 18;
    const std::uint64_t low = kPow10u64[static_cast<std::size_t>(n - 1)];
    const std::uint64_t high = kPow10u64[static_cast<std::size_t>(n)];
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::uint64_t t = 0, q = 0;
        if (!float_scaled(m, e, n - 1 - x, t, q)) return false;
        if (t >= high) {
            ++x;
        } else if (t < low) {
            --x;
        } else {
            if (q == high) {  // rounded up to the next power of ten
                q = low;
                ++x;
            }
            digits = static_cast<std::uint32_t>(q);  // below 10^9
            return true;
        }
    }
    return false;
}

}  // namespace

void edit_E1P(char* out, double v, int w, int d) {
    if (w >= 1 && d >= 0 && d + 1 <= kMaxFastDigits && std::isfinite(v)) {
        std::uint64_t digits = 0;
        int x = 0;
        if (fast_significant(std::fabs(v), d + 1, digits, x)) {
            if (digits <= 0xffffffffU) put_E1P(out, w, std::signbit(v), static_cast<std::uint32_t>(digits), d + 1, x);
            else put_E1P(out, w, std::signbit(v), digits, d + 1, x);
            return;
        }
    }
    copy_text(out, format_E(v, w, d, 0, 1), w);
}

namespace {

// edit_E1P_float with n significant digits on the integer path (v finite);
// false when that path cannot serve. Count as for put_E1P.
template <typename Count>
bool edit_float_digits(char* out, float v, int w, Count n) {
    const float a = std::fabs(v);
    std::uint32_t digits = 0;
    int x = 0;
    if (a != 0.0f && !float_significant(a, n, digits, x)) return false;
    put_E1P(out, w, std::signbit(v), digits, n, x);
    return true;
}

}  // namespace

namespace {

// edit_E1P_float of a whole number from 1 to 2^24 - 1 (either sign) with
// eight decimals (the interface file's 1PE16.8, whose fields are mostly
// node, element and property numbers), in a field of at least 15 columns:
// its at most eight digits, then zeros, and an exponent of one digit.
// False, nothing written, for any other value.
bool edit_whole_E1P8(char* out, float v, int w) {
    const float a = std::fabs(v);
    if (!(a >= 1.0f && a < 16777216.0f)) return false;
    const auto whole = static_cast<std::uint32_t>(a);
    if (static_cast<float>(whole) != a) return false;
    // The eight digits with leading zeros, then eight zeros.
    char digits[16];
    const std::uint32_t high = whole / 10000;
    const std::uint32_t low = whole - high * 10000;
    std::memcpy(digits, &kDigitPairs[static_cast<std::size_t>(high / 100) * 2], 2);
    std::memcpy(digits + 2, &kDigitPairs[static_cast<std::size_t>(high % 100) * 2], 2);
    std::memcpy(digits + 4, &kDigitPairs[static_cast<std::size_t>(low / 100) * 2], 2);
    std::memcpy(digits + 6, &kDigitPairs[static_cast<std::size_t>(low % 100) * 2], 2);
    std::memcpy(digits + 8, "00000000", 8);
    // The leading zeros: the first digit that is not '0' ('0' is 0x30).
    std::uint64_t head = 0;
    std::memcpy(&head, digits, 8);
    head ^= 0x3030303030303030u;
    const int lead = std::endian::native == std::endian::little ? std::countr_zero(head) / 8 : std::countl_zero(head) / 8;
    const int len = (std::signbit(v) ? 1 : 0) + 9 + 1 + 4;
    // The blanks in front: eight at once (the number overwrites those it
    // needs), the rest of a wide field after them.
    std::memcpy(out, "        ", 8);
    if (w - len > 8) std::memset(out + 8, ' ', static_cast<std::size_t>(w - len - 8));
    char* p = out + (w - len);
    if (std::signbit(v)) *p++ = '-';
    p[0] = digits[lead];
    p[1] = '.';
    std::memcpy(p + 2, digits + lead + 1, 8);
    p[10] = 'E';
    p[11] = '+';
    p[12] = '0';
    p[13] = static_cast<char>('0' + (7 - lead));
    return true;
}


// edit_E1P_float of any value but those of edit_whole_E1P8.
void edit_E1P_float_other(char* out, float v, int w, int d) {
    if (w >= 1 && d >= 0 && d + 1 <= kMaxFloatDigits && std::isfinite(v)) {
        // Five decimals, the listings' form, and eight, the interface
        // file's, with code of their own for their six and nine digits.
        const bool edited = d == 5   ? edit_float_digits(out, v, w, std::integral_constant<int, 6>{})
                            : d == 8 ? edit_float_digits(out, v, w, std::integral_constant<int, 9>{})
                                     : edit_float_digits(out, v, w, d + 1);
        if (edited) return;
    }
    edit_E1P(out, v, w, d);
}

}  // namespace

void edit_E1P_float(char* out, float v, int w, int d) {
    if (d == 8 && w >= 15 && edit_whole_E1P8(out, v, w)) return;
    edit_E1P_float_other(out, v, w, d);
}

void edit_F(char* out, double v, int w, int d) {
    if (w >= 1 && d >= 0 && d <= kMaxFastDigits && std::isfinite(v)) {
        const double a = std::fabs(v);
        u128 truncated = 0, q = 0;
        if (a == 0 || (scaled_round(binary_of(a), d, truncated, q) && q < kPow10[kMaxFastDigits])) {
            const auto all = static_cast<std::uint64_t>(q);
            const auto scale = static_cast<std::uint64_t>(kPow10[static_cast<std::size_t>(d)]);
            const std::uint64_t whole = all / scale;
            char body[2 * kMaxFastDigits + 4];
            int len = 0;
            if (std::signbit(v)) body[len++] = '-';
            const int lead = len;
            const int nint = digit_count(whole);
            put_digits(body + len, whole, nint);
            len += nint;
            body[len++] = '.';
            put_digits(body + len, all % scale, d);
            len += d;
            if (len > w && whole == 0 && d > 0 && len - 1 <= w) {
                // Only dropping the optional leading zero makes it fit.
                std::memmove(body + lead, body + lead + 1, static_cast<std::size_t>(len - lead - 1));
                --len;
            }
            place(out, w, body, len);
            return;
        }
    }
    copy_text(out, format_F(v, w, d), w);
}

// --- List-directed output ---

std::string format_list(int v) { return after(' ', format_I(v, 11)); }
std::string format_list(float v) { return list_real(v, 16, 9, 2); }
std::string format_list(double v) { return list_real(v, 25, 17, 3); }
std::string format_list(bool v) { return v ? " T" : " F"; }

ListRecord& ListRecord::add(int v) {
    text_ += format_list(v);
    after_text_ = false;
    return *this;
}
ListRecord& ListRecord::add(float v) {
    text_ += format_list(v);
    after_text_ = false;
    return *this;
}
ListRecord& ListRecord::add(double v) {
    text_ += format_list(v);
    after_text_ = false;
    return *this;
}
ListRecord& ListRecord::add(bool v) {
    text_ += format_list(v);
    after_text_ = false;
    return *this;
}
ListRecord& ListRecord::add(std::string_view text) {
    if (!after_text_) text_ += ' ';
    text_ += text;
    after_text_ = true;
    return *this;
}

// --- Formatted input ---

int read_I(std::string_view field, int& value) {
    const std::string s = without_blanks(field);
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) return format_input_error;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return format_input_error;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return format_input_error;
    value = static_cast<int>(v);
    return 0;
}

int read_F(std::string_view field, int d, double& value, int scale) {
    return read_real(field, d, value, scale);
}

int read_F(std::string_view field, int d, float& value, int scale) {
    return read_real(field, d, value, scale);
}

// --- List-directed input ---

int split_list_record(std::string_view record, std::vector<ListValue>& values, bool& ended) {
    ended = false;
    std::size_t pos = 0;
    const std::size_t n = record.size();
    auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
    auto skip_blanks = [&] {
        while (pos < n && is_blank(record[pos])) ++pos;
    };
    bool expect_value = true;  // no value since the last comma (or the start)
    while (true) {
        skip_blanks();
        if (pos >= n) break;
        const char c = record[pos];
        if (c == '/') {
            ended = true;
            break;
        }
        if (c == ',') {
            if (expect_value) values.push_back(ListValue{true, false, {}});
            expect_value = true;
            ++pos;
            continue;
        }
        // One value: an optional repeat count "r*", then a constant up to the
        // next separator; a quoted text may hold separators.
        std::size_t start = pos;
        while (pos < n && is_digit(record[pos])) ++pos;
        long long repeat = 1;
        if (pos < n && record[pos] == '*' && pos > start) {
            repeat = 0;
            for (std::size_t k = start; k < pos; ++k) {
                repeat = repeat * 10 + (record[k] - '0');
                if (repeat > 1000000) return list_syntax_error;
            }
            if (repeat == 0) return list_syntax_error;
            ++pos;
            start = pos;
        } else {
            pos = start;
        }
        ListValue value;
        if (pos < n && (record[pos] == '\'' || record[pos] == '"') && (start == pos)) {
            const char q = record[pos++];
            value.quoted = true;
            bool closed = false;
            while (pos < n) {
                if (record[pos] == q) {
                    if (pos + 1 < n && record[pos + 1] == q) {
                        value.text += q;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                value.text += record[pos++];
            }
            if (!closed) return list_syntax_error;
        } else {
            while (pos < n && !is_blank(record[pos]) && record[pos] != ',' && record[pos] != '/') ++pos;
            value.text = std::string(record.substr(start, pos - start));
            value.null = value.text.empty();  // "r*" alone: r null values
        }
        values.insert(values.end(), static_cast<std::size_t>(repeat), value);
        expect_value = false;
        skip_blanks();
        if (pos < n && record[pos] == ',') {
            ++pos;
            expect_value = true;
        }
    }
    return 0;
}

int read_list(std::string_view item, int& value) {
    for (char c : item)
        if (c == ' ') return format_input_error;
    if (item.empty()) return format_input_error;
    return read_I(item, value);
}

int read_list(std::string_view item, double& value) {
    for (char c : item)
        if (c == ' ') return format_input_error;
    if (item.empty()) return format_input_error;
    return read_F(item, 0, value);
}

int read_list(std::string_view item, float& value) {
    for (char c : item)
        if (c == ' ') return format_input_error;
    if (item.empty()) return format_input_error;
    return read_F(item, 0, value);
}

}  // namespace vantel
