// Edit descriptors against the texts gfortran writes for the same values.
#include "platform/fortran_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace vantel {
namespace {

const float kInf = std::numeric_limits<float>::infinity();

struct IntCase {
    long long v;
    int w, m;
    const char* expected;
};

TEST(FortranFormatTest, IntegerEditing) {
    const IntCase cases[] = {
        {7, 5, 3, "  007"},     {0, 5, 0, "     "},    {-100, 3, -1, "***"},
        {-100, 0, -1, "-100"},  {-1, 1, -1, "*"},      {-1, 2, 2, "**"},
        {-1, 3, 2, "-01"},      {5, 0, 3, "005"},      {0, 0, 0, " "},
        {42, 6, -1, "    42"},  {-2147483648LL, 11, -1, "-2147483648"},
        // The whole range, a wide field, and more zeros than any value has digits.
        {-9223372036854775807LL - 1, 21, -1, " -9223372036854775808"},
        {18, 24, -1, "                      18"}, {-3, 0, 22, "-0000000000000000000003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_I(c.v, c.w, c.m), c.expected) << c.v << " I" << c.w << "." << c.m;
}

struct RealCase {
    char kind;  // 'F', 'E' or 'G'
    double v;
    int w, d, e, scale;
    const char* expected;
};

std::string edit(const RealCase& c) {
    switch (c.kind) {
    case 'F': return format_F(c.v, c.w, c.d, c.scale);
    case 'E': return format_E(c.v, c.w, c.d, c.e, c.scale);
    default: return format_G(c.v, c.w, c.d, c.e, c.scale);
    }
}

TEST(FortranFormatTest, FixedPointEditing) {
    const RealCase cases[] = {
        // Exact ties of the binary value round to even; others by their value.
        {'F', 0.125f, 5, 2, 0, 0, " 0.12"},  {'F', 2.5f, 3, 0, 0, 0, " 2."},
        {'F', 3.5f, 3, 0, 0, 0, " 4."},      {'F', 0.05f, 5, 1, 0, 0, "  0.1"},
        {'F', 0.25f, 5, 1, 0, 0, "  0.2"},   {'F', 0.35f, 5, 1, 0, 0, "  0.3"},
        // Negative values rounding to zero keep their sign.
        {'F', -0.001f, 5, 2, 0, 0, "-0.00"}, {'F', -0.0f, 6, 2, 0, 0, " -0.00"},
        {'F', -0.04f, 4, 1, 0, 0, "-0.0"},
        // The leading zero goes only when that makes the number fit.
        {'F', 0.5f, 3, 1, 0, 0, "0.5"},      {'F', -0.5f, 3, 1, 0, 0, "-.5"},
        {'F', -0.5f, 4, 1, 0, 0, "-0.5"},    {'F', 0.5f, 2, 1, 0, 0, ".5"},
        {'F', 0.4f, 5, 0, 0, 0, "   0."},    {'F', 0.4f, 1, 0, 0, 0, "*"},
        // Shortest form (F0.d).
        {'F', -0.5f, 0, 3, 0, 0, "-.500"},   {'F', 0.0f, 0, 0, 0, 0, "0."},
        {'F', 123.456f, 0, 2, 0, 0, "123.46"}, {'F', 0.0f, 0, 2, 0, 0, ".00"},
        // Scale factor multiplies the value.
        {'F', 1234.5f, 12, 4, 0, 1, "  12345.0000"}, {'F', 1234.5f, 12, 4, 0, -2, "     12.3450"},
        // All digits of the binary value, float and double.
        {'F', 1.1f, 20, 15, 0, 0, "   1.100000023841858"}, {'F', 1.1, 20, 15, 0, 0, "   1.100000000000000"},
        {'F', 3.4028234663852886e38, 50, 3, 0, 0, "       340282346638528859811704183484516925440.000"},
        {'F', 3.4028234663852886e38, 10, 3, 0, 0, "**********"},
    };
    for (const auto& c : cases) EXPECT_EQ(edit(c), c.expected) << c.v << " F" << c.w << "." << c.d;
}

TEST(FortranFormatTest, ExponentEditing) {
    const RealCase cases[] = {
        {'E', 1234.4f, 10, 3, 0, 0, " 0.123E+04"},  {'E', 1234.4f, 9, 3, 0, 0, "0.123E+04"},
        {'E', 1234.4f, 8, 3, 0, 0, ".123E+04"},     {'E', 1234.4f, 10, 3, 0, 1, " 1.234E+03"},
        {'E', 1234.56789f, 15, 8, 0, 1, " 1.23456787E+03"},
        {'E', 0.0f, 12, 4, 0, 0, "  0.0000E+00"},   {'E', 0.0f, 12, 4, 0, 1, "  0.0000E+00"},
        {'E', -0.0f, 12, 4, 0, 0, " -0.0000E+00"},
        {'E', 1.0e-38f, 15, 8, 0, 0, " 0.99999994E-38"},
        // Three exponent digits replace the letter; Ee fixes the digits.
        {'E', 1.0e200, 12, 4, 0, 0, "  0.1000+201"}, {'E', 1.0e200, 12, 4, 0, 1, "  1.0000+200"},
        {'E', 1.0e200, 12, 4, 3, 0, " 0.1000E+201"}, {'E', 1.0e12f, 10, 3, 1, 0, "**********"},
        {'E', 123.456f, 12, 0, 0, 0, "      1.E+02"},
        // Scale factors below and above 1.
        {'E', 1234.5f, 12, 4, 0, -1, "  0.0123E+05"}, {'E', 1234.5f, 12, 4, 0, 2, "  12.345E+02"},
        {'E', 1234.5f, 12, 4, 0, 5, "  12345.E-01"}, {'E', 1234.5f, 12, 4, 0, 6, "************"},
        // Rounding carries into the exponent.
        {'E', 9.995f, 10, 2, 0, 1, "  9.99E+00"},   {'E', 9.996f, 10, 2, 0, 1, "  1.00E+01"},
        {'E', 0.9996f, 10, 2, 0, 0, "  0.10E+01"},
        // The interface-file field: 1PE16.8.
        {'E', 1.0f, 16, 8, 0, 1, "  1.00000000E+00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit(c), c.expected) << c.v << " " << c.scale << "PE" << c.w << "." << c.d << "E" << c.e;
}

TEST(FortranFormatTest, GeneralisedEditing) {
    const RealCase cases[] = {
        {'G', 0.0f, 12, 6, 0, 0, " 0.00000    "},  {'G', 0.0f, 12, 6, 0, 1, " 0.00000    "},
        {'G', 0.0f, 15, 8, 0, 0, "  0.0000000    "},
        {'G', 1234567.0f, 12, 6, 0, 1, "1.234567E+06"}, {'G', 0.001f, 12, 6, 0, 1, "1.000000E-03"},
        {'G', 0.001f, 12, 6, 0, 0, "0.100000E-02"},  {'G', 0.0999999f, 12, 6, 0, 0, "0.999999E-01"},
        {'G', 999999.5f, 12, 6, 0, 0, "0.100000E+07"},
        // The form is chosen on the value rounded to d digits.
        {'G', 99.96f, 10, 3, 0, 0, "  100.    "},  {'G', 999.6f, 10, 3, 0, 0, " 0.100E+04"},
        {'G', 0.09996f, 10, 3, 0, 0, " 0.100    "}, {'G', 0.09994f, 10, 3, 0, 0, " 0.999E-01"},
        {'G', 0.0999f, 10, 3, 0, 0, " 0.999E-01"},  {'G', 0.09995f, 10, 3, 0, 0, " 0.100    "},
        {'G', 1234.0f, 8, 3, 0, 0, ".123E+04"},     {'G', -999.4f, 10, 3, 0, 0, " -999.    "},
        {'G', -999.4f, 7, 3, 0, 0, "*******"},
        // The scale factor applies to the E form only; Ee widens the blanks.
        {'G', 1234.5f, 12, 4, 0, 2, "   1234.    "}, {'G', 12.345f, 12, 4, 0, 2, "   12.35    "},
        {'G', 12.345f, 12, 4, 3, 0, "  12.35     "}, {'G', 12345.0f, 12, 4, 3, 0, " 0.1234E+005"},
        {'G', 1.0e200, 12, 4, 0, 0, "  0.1000+201"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit(c), c.expected) << c.v << " " << c.scale << "PG" << c.w << "." << c.d << "E" << c.e;
}

TEST(FortranFormatTest, InfinityAndNaN) {
    const float nan = std::nanf("");
    EXPECT_EQ(format_F(kInf, 10, 3), "  Infinity");
    EXPECT_EQ(format_F(kInf, 3, 3), "Inf");
    EXPECT_EQ(format_F(kInf, 4, 3), " Inf");
    EXPECT_EQ(format_F(kInf, 8, 3), "Infinity");
    EXPECT_EQ(format_F(-kInf, 3, 3), "***");
    EXPECT_EQ(format_F(-kInf, 4, 3), "-Inf");
    EXPECT_EQ(format_F(-kInf, 9, 3), "-Infinity");
    EXPECT_EQ(format_E(-kInf, 12, 3), "   -Infinity");
    EXPECT_EQ(format_F(nan, 10, 3), "       NaN");
    EXPECT_EQ(format_F(nan, 2, 3), "**");
}

// The next float of a walk over bit patterns (all of them, NaNs and
// infinities included), BITS its state.
float next_float(std::uint32_t& bits) {
    bits = bits * 1664525u + 1013904223u;
    return std::bit_cast<float>(bits);
}

// The buffer editors give the very characters of format_E(v, w, d, 0, 1) and
// format_F(v, w, d), on their fast integer path and on the way round it.
void expect_same_edits(double v, int w, int d) {
    std::string e(static_cast<std::size_t>(w), '?');
    edit_E1P(e.data(), v, w, d);
    EXPECT_EQ(e, format_E(v, w, d, 0, 1)) << v << " 1PE" << w << "." << d;
    std::string f(static_cast<std::size_t>(w), '?');
    edit_F(f.data(), v, w, d);
    EXPECT_EQ(f, format_F(v, w, d)) << v << " F" << w << "." << d;
}

TEST(FortranFormatTest, BufferEditorsMatchTheEditDescriptors) {
    const double values[] = {
        // Zero of both signs, ties of the binary value and last-digit rounding.
        0.0, -0.0, 0.125, 2.5, 3.5, -0.001f, 0.05f, 0.35f, 1.1f, 1.1, 0.5, -0.5,
        9.9999996f, 9.99999f, 999999.5f, 999999.4f, 99999.95, 0.999995, 1.0e-5f, 123456.5f,
        9.5, 0.95, 1.5, 2.25, 12345.6789, -98765.4321f, 1.0 / 3.0, 2.0 / 3.0f,
        // Magnitudes at the ends of float and beyond, subnormals, powers of ten.
        3.4028234663852886e38, -3.4028234663852886e38, 1.17549435e-38f, 1.0e-38f, 1.4e-45f,
        1.0e-30f, 1.0e30f, 1.0e10, 1.0e18, 1.0e19, 1.0e20, 1.0e-10, 1.0e100, 1.0e-100, 1.0e200,
        1.0e-300, 4.9e-324, 1.7976931348623157e308, 1.0, 10.0, 100.0, 1.0e6f, 1.0e7f,
        // Not numbers.
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::nan(""),
    };
    const int forms[][2] = {{12, 5}, {12, 0}, {7, 0}, {9, 3}, {11, 5}, {10, 3}, {6, 1}, {3, 1},
                            {2, 1}, {1, 0}, {24, 17}, {30, 19}, {30, 20}, {40, 25}, {5, 2}};
    for (const double v : values)
        for (const auto& form : forms) expect_same_edits(v, form[0], form[1]);

    // A sweep of float bit patterns over the whole range, as the listings print them.
    std::uint32_t bits = 0x12345u;
    for (int i = 0; i < 20000; ++i) {
        const float f = next_float(bits);
        expect_same_edits(f, 12, 5);
        expect_same_edits(f, 14, 6);
        expect_same_edits(f, 22, 12);
        if (HasFailure()) break;
    }
}

// The float editor gives the very characters of the double one, on its exact
// product path and past it.
TEST(FortranFormatTest, FloatEditorMatchesTheDoubleEditor) {
    const auto expect_same = [](float v, int w, int d) {
        std::string single(static_cast<std::size_t>(w), '?');
        edit_E1P_float(single.data(), v, w, d);
        std::string twice(static_cast<std::size_t>(w), '?');
        edit_E1P(twice.data(), v, w, d);
        EXPECT_EQ(single, twice) << v << " 1PE" << w << "." << d;
    };
    const float max = std::numeric_limits<float>::max();
    const float values[] = {
        // Zero of both signs; exact ties of the binary value at every digit count.
        0.0f, -0.0f, 0.125f, 2.5f, 3.5f, 0.5f, -0.5f, 1.5f, 9.5f, 0.95f, 2.25f, 1234567.5f, 123456.5f,
        12345.25f, -1234.125f, 0.0078125f, 4.5f, 5.5f, 99999.5f, 999999.5f,
        // Rounding that carries into a new decade, and just short of it.
        9.9999996f, 9.99999f, 9.999995f, 9.999994f, 999999.4f, 99999.95f, 0.999995f, 0.9999995f, 99.99995f,
        // Ordinary coordinates.
        1.1f, -0.001f, 0.05f, 0.35f, 1.0e-5f, 12345.6789f, -98765.4321f, 2.0f / 3.0f, 1.0f / 3.0f, 3.14159265f,
        // Powers of ten, values past the digits (divided by a power of ten)
        // and the ends of the integer path.
        1.0f, 10.0f, 100.0f, 1.0e5f, 1.0e6f, 1.0e7f, 1.0e8f, 1.0e9f, 1.0e-6f, 1.0e-7f, 1.0e-8f, 1.0e-9f,
        1.0e-10f, 1.0e-11f, 1.0e-12f, 9.99999e-8f, 1.0e30f, 1.0e-30f, 16777216.0f, 16777215.0f, 1234567.5f,
        12345678.0f, 123456792.0f, 999999.5f, 9999999.0f, 99999990.0f, 2.5e6f, 3.5e6f, 4.5e7f, 1.0e13f, 1.0e19f,
        1.0e20f, 1.0e-13f, 1.0e-17f, 1.0e-20f,
        // The ends of float: the largest, the smallest normal, subnormals.
        max, -max, std::numeric_limits<float>::min(), 1.0e-38f, 1.4e-45f, -1.0e-40f,
        // Not numbers.
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), std::nanf(""),
    };
    // The listings' fields (12.5, 9.3, 14.6) and narrow, wide and many-digit ones.
    const int forms[][2] = {{12, 5}, {9, 3}, {14, 6}, {12, 0}, {7, 0}, {11, 5}, {10, 3}, {6, 1},
                            {3, 1}, {1, 0}, {16, 8}, {17, 9}, {24, 17}, {5, 2}, {11, 4}};
    for (const float v : values)
        for (const auto& form : forms) expect_same(v, form[0], form[1]);

    // Whole numbers with eight decimals (the interface file's node and
    // element numbers), of every digit count, both signs, in fields of 15
    // columns and more: their own short path, up to 2^24 and past it.
    std::vector<float> wholes;
    for (std::uint32_t n = 1; n < (1u << 24); n += 7919u) wholes.push_back(static_cast<float>(n));
    for (std::uint32_t p = 1; p <= 100000000u; p *= 10) {
        for (const std::uint32_t n : {p - 1, p, p + 1, 2 * p, 9 * p + 9}) wholes.push_back(static_cast<float>(n));
    }
    for (const float n : {16777215.0f, 16777216.0f, 16777218.0f, 2.0f, 0.5f, 1.5f})
        wholes.push_back(n);
    for (const float n : wholes) {
        for (const int w : {15, 16, 22}) {
            expect_same(n, w, 8);
            expect_same(-n, w, 8);
        }
        expect_same(n, 14, 8);
        expect_same(n, 16, 7);
    }

    // Sweeps of float bit patterns: over the whole range, over the
    // magnitudes of coordinates (1e-4 to 1e6), over those above the digits
    // (about 1e6 to 1e13, divided by a power of ten) and over tiny and
    // subnormal values (2^-149 to about 1e-30).
    std::uint32_t bits = 0x2468au;
    for (int i = 0; i < 200000; ++i) {
        const float f = next_float(bits);
        // The same significand and sign with a binary exponent from -13 to 6,
        // from 20 to 43 and from -149 to -100.
        const std::uint32_t near = (bits & 0x80ffffffu) | ((114u + (bits >> 24) % 20u) << 23);
        const std::uint32_t large = (bits & 0x807fffffu) | ((147u + (bits >> 23) % 24u) << 23);
        const std::uint32_t tiny = (bits & 0x807fffffu) | (((bits >> 23) % 28u) << 23);
        const float g = std::bit_cast<float>(near);
        const int d = static_cast<int>(i % 9);
        expect_same(f, 12, 5);
        expect_same(g, 12, 5);
        expect_same(g, d + 8, d);
        expect_same(std::bit_cast<float>(large), d + 8, d);
        expect_same(std::bit_cast<float>(tiny), d + 8, d);
        if (HasFailure()) break;
    }
    // Every float from 999990 up through 1000001 by its own spacing, and
    // around 1: the decade changes inside the rounding.
    for (float f = 999990.0f; f <= 1000001.0f; f = std::nextafter(f, max)) expect_same(f, 12, 5);
    for (float f = 0.99999f; f <= 1.00001f; f = std::nextafter(f, max)) expect_same(f, 12, 5);
}

TEST(FortranFormatTest, TextAndLogicalEditing) {
    EXPECT_EQ(format_A("AB", 5), "   AB");
    EXPECT_EQ(format_A("AB", 1), "A");
    EXPECT_EQ(format_L(true, 3), "  T");
    EXPECT_EQ(format_L(false, 1), "F");
    EXPECT_EQ(format_L(false, 0), "F");
}

TEST(FortranFormatTest, ListDirectedOutput) {
    EXPECT_EQ(format_list(42), "          42");
    EXPECT_EQ(format_list(-2147483647 - 1), " -2147483648");
    EXPECT_EQ(ListRecord().add(-42).add(7).text(), "         -42           7");
    const struct {
        float v;
        const char* expected;
    } reals[] = {
        {1.0f, "   1.00000000    "},        {0.1f, "  0.100000001    "},
        {1e10f, "   1.00000000E+10"},       {-2.5f, "  -2.50000000    "},
        {1e-5f, "   9.99999975E-06"},       {0.0f, "   0.00000000    "},
        {123456789.0f, "   123456792.    "}, {999999999.0f, "   1.00000000E+09"},
        {99999999.0f, "   100000000.    "},  {1.0e-38f, "   9.99999935E-39"},
        {3.40282347e38f, "   3.40282347E+38"}, {kInf, "         Infinity"},
        {-kInf, "        -Infinity"},
    };
    for (const auto& c : reals) EXPECT_EQ(format_list(c.v), c.expected) << c.v;
    EXPECT_EQ(format_list(std::nanf("")), "              NaN");
    EXPECT_EQ(format_list(1.0e200 * 0.99999999999999999), "   9.9999999999999997E+199");
    EXPECT_EQ(format_list(0.1), "  0.10000000000000001     ");
    EXPECT_EQ(format_list(1e20), "   1.0000000000000000E+020");
    EXPECT_EQ(format_list(1e5), "   100000.00000000000     ");
    EXPECT_EQ(format_list(-1e-5), "  -1.0000000000000001E-005");
    EXPECT_EQ(format_list(0.0), "   0.0000000000000000     ");
    EXPECT_EQ(ListRecord().add(true).add(false).text(), " T F");
    EXPECT_EQ(ListRecord().add("AB").add(1).add("CD").add(2.0f).text(), " AB           1 CD   2.00000000    ");
    EXPECT_EQ(ListRecord().add("AB").add("CD").text(), " ABCD");
}

std::uint32_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(FortranFormatTest, ReadRealUnderFw_d) {
    const struct {
        const char* field;
        std::uint32_t expected_bits;
    } cases[] = {
        {"  12345     ", 0x3901725B},  // no point typed: eight decimals
        {" 1 2 . 5    ", 0x41480000},  // blanks ignored
        {"5-3         ", 0x2E5BE6FF},  // exponent sign without its letter
        {"1.5D2       ", 0x43160000},  {"1.5e+2      ", 0x43160000},
        {"            ", 0x00000000},  {"-           ", 0x00000000},
        {".           ", 0x00000000},  {"12345E2     ", 0x3C4A42AF},
        {"-0          ", 0x80000000},  {"inf         ", 0x7F800000},
        {"-Infinity   ", 0xFF800000},  {"+.5         ", 0x3F000000},
        {"1 E 2       ", 0x358637BD},  {"0.1         ", 0x3DCCCCCD},
    };
    for (const auto& c : cases) {
        float v = -9.0f;
        EXPECT_EQ(read_F(c.field, 8, v), 0) << c.field;
        EXPECT_EQ(bits(v), c.expected_bits) << c.field;
    }
    float v = 0;
    EXPECT_EQ(read_F("NaN", 8, v), 0);
    EXPECT_TRUE(std::isnan(v));
    for (const char* bad : {"1.0E", "1.0E+", "abc", "1.2.3", "1+", "1d", "E5", "1e99999"}) {
        float w = -9.0f;
        EXPECT_EQ(read_F(bad, 8, w), format_input_error) << bad;
        EXPECT_EQ(w, -9.0f) << bad;
    }
}

// The value a decimal text rounds to, taken once by the standard library:
// what a field of plain digits, point and E exponent must read as; infinity
// when it lies outside the type's range.
template <typename T>
T rounded_once(const std::string& text) {
    T v{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) return std::numeric_limits<T>::infinity();
    EXPECT_TRUE(res.ec == std::errc() && res.ptr == text.data() + text.size()) << text;
    return v;
}

// Fields near the edges of the one-rounding read: a double that lands
// exactly halfway between two floats (where rounding twice goes wrong), the
// ends of the normal float range, more digits than one word holds, and
// exponents beyond the exact powers of ten.
TEST(FortranFormatTest, ReadRealRoundsOnceAtTheEdges) {
    const struct {
        const char* field;
        std::uint32_t expected_bits;
    } cases[] = {
        {"16777217.", 0x4B800000},                // halfway: ties to even, down
        {"16777219.", 0x4B800002},                // halfway: ties to even, up
        {"1.6777217000000001E+07", 0x4B800001},   // just above halfway, halfway as a double
        {"-1.6777216999999999E+07", 0xCB800000},  // just below halfway, halfway as a double
        {"3.618055324591718E+16", 0x5B008A05},    // below halfway, halfway as a double: down
        {"-3.568684187484905E-04", 0xB9BB1A11},   // below halfway, halfway as a double: down
        {"3.40282347E+38", 0x7F7FFFFF},           // the largest float
        {"3.4028235677973366E+38", 0x7F7FFFFF},   // below halfway to the next power of two
        {"1.17549435E-38", 0x00800000},           // the smallest normal float
        {"1.17549421E-38", 0x007FFFFF},           // the largest subnormal
        {"1.40129846E-45", 0x00000001},           // the smallest subnormal
        {"7.0064923E-46", 0x00000000},            // halfway to the smallest subnormal: even, zero
        {"1.2345678901234567890123E+00", 0x3F9E0652},
        {"0.0000000000000000000000000001", 0x10FD87B6},
        {"123456789012345678901234567890.", 0x6FC77488},
        {"1.00000000E-30", 0x0DA24260},
        {"-0.00000000E+00", 0x80000000},
    };
    for (const auto& c : cases) {
        float v = -9.0f;
        EXPECT_EQ(read_F(c.field, 8, v), 0) << c.field;
        EXPECT_EQ(bits(v), c.expected_bits) << c.field;
    }
    float v = -9.0f;
    EXPECT_EQ(read_F("3.4028236E+38", 8, v), format_input_error) << "past the largest float";
    EXPECT_EQ(v, -9.0f);
}

// Every float written as 1PE16.8 (nine significant digits) reads back to
// its own bits, and random decimal texts of 1 to 20 digits read as the
// standard library rounds them, to float and to double.
TEST(FortranFormatTest, ReadRealMatchesOneRoundingOnManyValues) {
    std::mt19937_64 random(80);
    char field[16];
    for (int k = 0; k < 200000; ++k) {
        const auto word = static_cast<std::uint32_t>(random());
        const float original = std::bit_cast<float>(word);
        if (!std::isfinite(original)) continue;
        edit_E1P_float(field, original, 16, 8);
        float back = -9.0f;
        ASSERT_EQ(read_F(std::string_view(field, 16), 8, back), 0) << std::string_view(field, 16);
        ASSERT_EQ(bits(back), word) << std::string_view(field, 16);
    }
    for (int k = 0; k < 200000; ++k) {
        std::string digits;
        const int count = 1 + static_cast<int>(random() % 20);
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
        const int point = static_cast<int>(random() % (count + 1));
        const int exponent = static_cast<int>(random() % 61) - 40;
        const bool negative = random() % 2 == 0;
        const std::string sign = negative ? "-" : "";
        const std::string field_text = sign + digits.substr(0, point) + "." + digits.substr(point) + "E" + std::to_string(exponent);
        const std::string plain = sign + digits.substr(0, point) + (point < count ? "." + digits.substr(point) : "") +
                                  "e" + std::to_string(exponent);
        const float expected = rounded_once<float>(plain);
        if (!std::isfinite(expected) || (std::fabs(expected) < std::numeric_limits<float>::min())) continue;
        float f = -9.0f;
        ASSERT_EQ(read_F(field_text, 8, f), 0) << field_text;
        ASSERT_EQ(bits(f), bits(expected)) << field_text;
        double d = -9.0;
        ASSERT_EQ(read_F(field_text, 8, d), 0) << field_text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(rounded_once<double>(plain))) << field_text;
    }
}

TEST(FortranFormatTest, ReadRealScaleFactorAndDouble) {
    float v = 0;
    ASSERT_EQ(read_F("  1.0", 0, v, 1), 0);
    EXPECT_EQ(v, 0.1f);
    ASSERT_EQ(read_F("  1.0E1", 0, v, 1), 0);  // an exponent cancels the scale factor
    EXPECT_EQ(v, 10.0f);
    ASSERT_EQ(read_F(" 12345", 2, v, 1), 0);
    EXPECT_EQ(v, 12.345f);
    double d = 0;
    ASSERT_EQ(read_F("0.1", 0, d), 0);
    EXPECT_EQ(d, 0.1);
    ASSERT_EQ(read_F("1e-400", 0, d), 0);  // below the smallest subnormal
    EXPECT_EQ(d, 0.0);
}

TEST(FortranFormatTest, ReadInteger) {
    const struct {
        const char* field;
        int status, value;
    } cases[] = {
        {"  12345", 0, 12345},           {"1 2", 0, 12},
        {"", 0, 0},                      {"-2147483648", 0, -2147483647 - 1},
        {"+2147483647", 0, 2147483647},  {"2147483648", format_input_error, -9},
        {"1.5", format_input_error, -9}, {"1 2 . 5", format_input_error, -9},
    };
    for (const auto& c : cases) {
        int v = -9;
        EXPECT_EQ(read_I(c.field, v), c.status) << c.field;
        EXPECT_EQ(v, c.value) << c.field;
    }
}

std::string describe(const std::vector<ListValue>& values) {
    std::string s;
    for (const auto& v : values) s += (v.null ? std::string("<null>") : "[" + v.text + "]");
    return s;
}

TEST(FortranFormatTest, ListDirectedInput) {
    const struct {
        const char* record;
        const char* values;
        bool ended;
    } cases[] = {
        {"1.5,2 3*4.0 , ,5/7", "[1.5][2][4.0][4.0][4.0]<null>[5]", true},
        {" 1.5 , 2*, 3", "[1.5]<null><null>[3]", false},
        {",5,", "<null>[5]", false},
        {"'IT''S ME', 2*'A B'", "[IT'S ME][A B][A B]", false},
        {"   ", "", false},
        {"/", "", true},
    };
    for (const auto& c : cases) {
        std::vector<ListValue> values;
        bool ended = false;
        EXPECT_EQ(split_list_record(c.record, values, ended), 0) << c.record;
        EXPECT_EQ(describe(values), c.values) << c.record;
        EXPECT_EQ(ended, c.ended) << c.record;
    }
    std::vector<ListValue> values;
    bool ended = false;
    EXPECT_EQ(split_list_record("0*5", values, ended), list_syntax_error);
    EXPECT_EQ(split_list_record("'open", values, ended), list_syntax_error);

    float f = 0;
    EXPECT_EQ(read_list("5-3", f), 0);
    EXPECT_EQ(f, 5e-3f);
    EXPECT_EQ(read_list("1.5d2", f), 0);
    EXPECT_EQ(f, 150.0f);
    EXPECT_EQ(read_list("12", f), 0);  // no implied decimals in list input
    EXPECT_EQ(f, 12.0f);
    int i = 0;
    EXPECT_EQ(read_list("+7", i), 0);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(read_list("2.0", i), format_input_error);
    EXPECT_EQ(read_list("x", f), format_input_error);
}

}  // namespace
}  // namespace vantel
