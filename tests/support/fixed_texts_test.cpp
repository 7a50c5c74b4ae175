// Fixed-length text routines and number texts.
#include "support/fixed_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/text.h"

namespace vantel {
namespace {

// The strings start full of # signs, so a column the routine failed to fill would show. Texts are
// padded with blanks to the length the caller gave.
TEST(FixedTextsTest, Identification) {
    std::string name(8, '#'), title(30, '#'), version(8, '#'), t4(4, '#'), t5(4, '#'), date(11, '#');
    TXTIDT(name, title, version, t4, t5, date);
    EXPECT_EQ(name, "TXTLIB  ");
    EXPECT_EQ(title, padded("Text handling routines", 30));
    EXPECT_EQ(version, "2.5-01  ");
    EXPECT_EQ(t4, "    ");
    EXPECT_EQ(t5, "    ");
    EXPECT_EQ(date, "10-FEB-2004");
}

// NUL characters count as blanks. Positions start at 1, and a text without a non-blank gives its
// length plus one, so 8 blanks yield 9. The explicit sizes keep the embedded NULs, at which a
// plain literal would end.
TEST(FixedTextsTest, LengthsAndFirstNonBlank) {
    EXPECT_EQ(ITXLEN(std::string(5, '\0')), 0);
    EXPECT_EQ(ITXLEN(""), 0);
    EXPECT_EQ(ITXLEN(std::string(" AB\0 ", 5)), 3);
    EXPECT_EQ(IFNBLK("        "), 9);
    EXPECT_EQ(IFNBLK(std::string("\0 X ", 4)), 3);
    EXPECT_EQ(IFNBLK(""), 1);
}

// The text is changed in place and keeps its length. Hyphens replace only the blanks between
// non-blanks, so the margins of " A B C  " stay. X: removes the characters listed after it and
// closes the gaps. An unknown option leaves the text alone.
TEST(FixedTextsTest, CaseAndJustification) {
    const struct {
        const char* text;
        const char* option;
        const char* expected;
    } cases[] = {
        {"Load case 1 ", "Upper", "LOAD CASE 1 "},
        {"LOAD Case", "lower", "load case"},
        {"LOAD CASE ONE", "Initial", "Load Case One"},
        {"Load CASE", "Initial", "Load CASE"},  // holds lower case: unchanged
        {"NODE-SET A", "Initial", "Node-set A"},
        {"   ABC  ", "Left", "ABC     "},
        {" ABC    ", "Right", "     ABC"},
        {"AB      ", "Centre", "   AB   "},
        {"ABC     ", "Centre", "  ABC   "},   // 5 spare columns: 2 before
        {"ABC     ", "CentreL", "   ABC  "},  // odd spare column to the left
        {"        ", "Centre", "        "},
        {" A B C  ", "+Hyphen", " A-B-C  "},
        {" A-B-C  ", "-Hyphen", " A B C  "},
        {"A,B;C.D ", "X:,;", "ABC.D   "},
        {"\tA\tB\t  ", "-Tab", " A B   "},
        {"abc", "?", "abc"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        CASCNV(text, c.option);
        EXPECT_EQ(text, c.expected) << "[" << c.text << "] " << c.option;
    }
}

TEST(FixedTextsTest, ByteOrder) {
    EXPECT_EQ(SWAPB4(0x01020304), 0x04030201);
    // The top bit is set to show that the sign does not spread: bytes 80 00 00 01 become 01 00 00
    // 80.
    EXPECT_EQ(SWAPB4(static_cast<std::int32_t>(0x80000001u)), 0x01000080);
    EXPECT_EQ(SWAPB4(SWAPB4(-123456)), -123456);
    std::array<unsigned char, 4> bytes{};
    // The highest byte comes first whatever the order of the host, so 0x41422020 is stored as the
    // characters "AB" and two blanks.
    PUTBE4(0x41422020, bytes);
    EXPECT_EQ(bytes, (std::array<unsigned char, 4>{0x41, 0x42, 0x20, 0x20}));
    PUTBE4(-2, bytes);
    EXPECT_EQ(bytes, (std::array<unsigned char, 4>{0xFF, 0xFF, 0xFF, 0xFE}));
}

TEST(FixedTextsTest, IntegerTexts) {
    // Zero filling keeps the sign in the first column. The length is that of the number for L and
    // that of the field otherwise, but a number wider than the field is written whole: 123 in
    // width 2 gives 3. The smallest integer is written as a difference because 2147483648 does not
    // fit an int.
    const struct {
        int value;
        const char* adjust;
        int width;
        const char* expected;
        int len;
    } cases[] = {
        {-12, "Z", 6, "-00012    ", 6}, {12, "Z", 6, "000012    ", 6},
        {-12, "L", 6, "-12       ", 3}, {-12, "R", 6, "   -12    ", 6},
        {-12, "C", 6, " -12      ", 6}, {12345, "C", 8, " 12345    ", 8},
        {-2147483647 - 1, "L", 6, "-2147483648", 11},
        {123, "R", 2, "123       ", 3},  // width below the number's length
    };
    for (const auto& c : cases) {
        std::string text(10, '#');
        // The smallest integer needs 11 columns, one more than the usual text.
        if (std::string_view(c.expected).size() > 10) text.assign(11, '#');
        int len = -1;
        INTTXT(c.value, c.adjust, text, c.width, len);
        EXPECT_EQ(text, c.expected) << c.value << " " << c.adjust;
        EXPECT_EQ(len, c.len) << c.value << " " << c.adjust;
    }
    std::string small(3, '#');
    int len = 0;
    INTTXT(12345, "L", small, 3, len);  // never shows a cut number
    EXPECT_EQ(small, "***");
    EXPECT_EQ(len, 3);
}

TEST(FixedTextsTest, PrettyRealTexts) {
    // Values from 0.1 up to below a million appear without an exponent, with digits counting
    // significant ones: 123456.7 becomes "123457.". In the exponent form they count decimals, as
    // in 1.234567E+06. The value 1.5e-40 is subnormal, where floats are so coarse that the nearest
    // one prints as 1.500006E-40.
    const struct {
        float value;
        int digits;
        const char* expected;
    } cases[] = {
        {12.5f, 6, "12.5"},          {12.0f, 6, "12.0"},         {100000.0f, 6, "100000."},
        {0.001f, 6, "1.0E-03"},      {1234567.0f, 6, "1.234567E+06"}, {-2.0f, 6, "-2.0"},
        {0.0f, 6, "0.0"},            {0.001f, 0, "1.0E-03"},     {3.14159265f, 3, "3.14"},
        {1.0e6f, 6, "1.0E+06"},      {-0.05f, 6, "-5.0E-02"},    {0.1f, 6, "0.1"},
        {123456.7f, 6, "123457."},   {1.5e-40f, 6, "1.500006E-40"},  {-3.4e38f, 6, "-3.4E+38"},
    };
    for (const auto& c : cases) {
        std::string text(24, '#');
        int len = -1;
        REAFMT(c.value, "Left", "Pretty", c.digits, text, 24, len);
        EXPECT_EQ(text, padded(c.expected, 24)) << c.value;
        EXPECT_EQ(len, static_cast<int>(std::string_view(c.expected).size())) << c.value;
    }
}

TEST(FixedTextsTest, RealTextAdjustmentAndNarrowTexts) {
    std::string text(12, '#');
    int len = 0;
    // The number takes 7 of the 10 columns, so three blanks go before it; centred, one goes before
    // and two after. The last two columns lie outside the width and are blanked.
    REAFMT(0.001f, "Right", "Pretty", 6, text, 10, len);
    EXPECT_EQ(text, "   1.0E-03  ");
    EXPECT_EQ(len, 10);
    REAFMT(0.001f, "Centre", "Pretty", 6, text, 10, len);
    EXPECT_EQ(text, " 1.0E-03    ");
    EXPECT_EQ(len, 10);

    // The digits shrink to the text's length.
    std::string seven(7, '#');
    // The full form 1.234567E+06 needs 12 characters, so decimals are dropped until 1.2E+06 fills
    // the seven.
    REAFMT(1234567.0f, "L", "Pretty", 6, seven, 7, len);
    EXPECT_EQ(seven, "1.2E+06");
    EXPECT_EQ(len, 7);
    // Too narrow for any form: stars, never a number cut short or a length
    // beyond the text.
    std::string five(5, '#');
    REAFMT(-123456.0f, "L", "Pretty", 6, five, 4, len);
    EXPECT_EQ(five, "**** ");
    EXPECT_EQ(len, 4);
    REAFMT(-123456.0f, "L", "Pretty", 6, five, 5, len);
    EXPECT_EQ(five, "*****");
    EXPECT_EQ(len, 5);
}

TEST(FixedTextsTest, RealTextsFromAnEditFormat) {
    // The format's own leading blanks are removed by the left adjustment. The 1P prefix moves one
    // digit before the point, and D only changes the exponent letter. A number that does not fit
    // its field gives as many stars as the field is wide, 4 for F4.1.
    const struct {
        const char* style;
        float value;
        const char* expected;
    } cases[] = {
        {"(F10.3)", 3.14159f, "3.142"},
        {"(1PE12.4)", 1234.5f, "1.2345E+03"},
        {"(E12.4)", 1234.5f, "0.1234E+04"},  // an exact tie rounds to even
        {"(G12.4)", 12.5f, "12.50"},
        {"(1PD12.4)", 1234.5f, "1.2345D+03"},
        {"(F4.1)", 12345.0f, "****"},
    };
    for (const auto& c : cases) {
        std::string text(12, '#');
        int len = -1;
        REAFMT(c.value, "L", c.style, 0, text, 12, len);
        EXPECT_EQ(text, padded(c.expected, 12)) << c.style;
        EXPECT_EQ(len, static_cast<int>(std::string_view(c.expected).size())) << c.style;
    }
    // An unknown letter, missing decimals, a missing parenthesis and a plain word all fill the
    // width of 6 with stars and leave the rest blank.
    for (const char* bad : {"(X10.3)", "(F10)", "(F10.3", "Something"}) {
        std::string text(8, '#');
        int len = -1;
        REAFMT(1.0f, "L", bad, 0, text, 6, len);
        EXPECT_EQ(text, "******  ") << bad;
        EXPECT_EQ(len, 6) << bad;
    }
}

TEST(FixedTextsTest, PlacingTextsInALine) {
    std::string line = "ABCDEFGHIJ";
    int pos = 3;
    // The position is the number of columns already used: 3, plus 2 blanks, plus 3 characters
    // makes 8. Everything after the new text is blanked.
    TXTPUT(line, pos, 2, "XYZ", 3);
    EXPECT_EQ(line, "ABC  XYZ  ");
    EXPECT_EQ(pos, 8);
    TXTPUT(line, pos, 1, "LONG", 4);  // cut at the end of the line
    EXPECT_EQ(line, "ABC  XYZ L");
    // The position advances by the full length, 8 + 1 + 4, and so passes the end of the 10-column
    // line.
    EXPECT_EQ(pos, 13);
    pos = 0;
    TXTPUT(line, pos, 0, "NEW   ", 3);
    EXPECT_EQ(line, "NEW       ");
    EXPECT_EQ(pos, 3);
}

// Only a text with a blank inside is quoted, after its trailing blanks are dropped, and
// apostrophes in it are doubled. One that is already quoted is not quoted again.
TEST(FixedTextsTest, Quoting) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"A B     ", "'A B'       "},
        {"IT'S ME ", "'IT''S ME'  "},
        {"ABC     ", "ABC         "},
        {"'A B'   ", "'A B'       "},
        {"        ", "            "},
    };
    for (const auto& c : cases) {
        std::string out(12, '#');
        TXTQUO(c.text, out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(FixedTextsTest, KeywordsWithAbbreviation) {
    const std::vector<std::string> list = {"DISPLAY        ", "DISTANCE       ", "DIS            ",
                                           "DISPLAY-COLOUR ", "END            "};
    // The result is the entry's number from 1, zero for no match, or minus the number of matches
    // when several fit: DISP fits DISPLAY and DISPLAY-COLOUR, hence -2. An exact match wins over
    // longer entries. Parts around a hyphen are shortened separately, so D-C finds DISPLAY-COLOUR.
    const struct {
        const char* word;
        int nlist;
        int expected;
    } cases[] = {
        {"DIS", 2, -2},   {"DIS", 1, 1},   {"DIS", 3, 3},    {"dis", 3, 3},
        {"D-C", 5, 4},    {"DISP", 5, -2}, {"E", 5, 5},      {"X", 5, 0},
        {"DISPLAYS", 5, 0}, {"D-X", 5, 0}, {"END-", 5, 0},   {"display-c", 5, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KEYIDX(c.word, list, c.nlist), c.expected) << c.word << " over " << c.nlist;
    EXPECT_EQ(KEYIDX("DIS", list, 99), 3);  // the count never reaches past the list
}

TEST(FixedTextsTest, ShorteningLabels) {
    // The limit is a goal and not a guarantee, since short words keep their letters. To reach 12,
    // DISPLAY SETTINGS loses two letters from each word: 5 + 1 + 6. Leading blanks are not
    // counted, so the last result is 16 columns long for a limit of 14.
    const struct {
        const char* text;
        int nmax;
        const char* expected;
    } cases[] = {
        {"DISPLAY SETTINGS", 12, "DISPL SETTIN"},
        {"DISPLAY SETTINGS", 16, "DISPLAY SETTINGS"},
        {"SETTINGS", 4, "SETTINGS"},                  // one word: unchanged
        {"ABCD EFGH IJKL", 5, "ABCD EFGH IJKL"},     // short words are never cut
        {"LONGWORD-OTHERWORD  X", 14, "LONGW-OTHER X"},  // separator runs shrink to one
        {"  ALPHA BETA GAMMA", 14, "  ALPH BETA GAMM"},
    };
    for (const auto& c : cases) {
        std::string text = padded(c.text, 24);
        ABBREV(text, c.nmax);
        EXPECT_EQ(text, padded(c.expected, 24)) << c.text << " to " << c.nmax;
    }
}

TEST(FixedTextsTest, ShorteningStopsAtTheTenthWord) {
    std::string text = padded("A B C D E F G H I JJJJJ-KKKKKK", 32);
    // Nine letters with their blanks take 18 columns and "JJJJJ-" six more. The text after the
    // tenth word is simply cut at column 25, which leaves one K.
    ABBREV(text, 25);
    EXPECT_EQ(text, padded("A B C D E F G H I JJJJJ-K", 32));
}

TEST(FixedTextsTest, NameHash) {
    std::int32_t upper_hash = 0, lower_hash = 0;
    HSHTXT("AB", 2, upper_hash);
    HSHTXT("ab", 2, lower_hash);
    EXPECT_EQ(upper_hash, 0x41422020);
    EXPECT_EQ(lower_hash, upper_hash);

    // The text is split into groups of four characters, padded with blanks and raised to upper
    // case. Each group is rotated by its index and combined by exclusive or.
    const struct {
        const char* text;
        int n;
        std::uint32_t expected;
    } cases[] = {
        {"", 0, 0u},
        {"ABCD", 4, 0x41424344u},
        // Second group rotated left by one bit: 0x45202020 -> 0x8A404040.
        {"ABCDE", 5, 0x41424344u ^ 0x8A404040u},
        {"abcde   ", 5, 0x41424344u ^ 0x8A404040u},
        {"ABCDEXYZ", 5, 0x41424344u ^ 0x8A404040u},  // only the first N count
    };
    for (const auto& c : cases) {
        // Starts nonzero so that the empty text has to set the result to 0 itself.
        std::int32_t h = -1;
        HSHTXT(c.text, c.n, h);
        EXPECT_EQ(static_cast<std::uint32_t>(h), c.expected) << c.text;
    }
    // The 33rd group (k = 32) is not rotated: the rotation wraps at 32.
    std::string blank(132, ' '), named(132, ' ');
    named.replace(128, 2, "ab");
    std::int32_t hb = 0, hn = 0;
    HSHTXT(blank, 132, hb);
    HSHTXT(named, 132, hn);
    // Combining both hashes cancels the groups they share, which leaves only what changed in the
    // group at offset 128.
    EXPECT_EQ(static_cast<std::uint32_t>(hb ^ hn), 0x41422020u ^ 0x20202020u);
    named.replace(4, 1, "C");  // group 1: rotated by one bit
    HSHTXT(named, 132, hn);
    // The change in group 1 is 0x63000000, whose top bit is clear, so a plain shift gives the same
    // as the rotation.
    EXPECT_EQ(static_cast<std::uint32_t>(hb ^ hn), (0x41422020u ^ 0x20202020u) ^ ((0x43202020u ^ 0x20202020u) << 1));
}

}  // namespace
}  // namespace vantel
