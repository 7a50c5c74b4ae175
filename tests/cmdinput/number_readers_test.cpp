// Numbers from fields and the integer and real readers: conversions, the
// short real form, defaults, refused answers asked again, and what reaches
// the journal.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cmdinput/readers_fixture.h"
#include "platform/fortran_format.h"
#include "support/nul_texts.h"

namespace vantel {
namespace {

using testing_support::ReadersFixture;

// Checks the way from a typed field to a number and on to the journal. TXTINT, TXTREA and TXTDBL
// convert a text and report a status, REATXT writes a real back in its short form, and NXTINT and
// NXTREA take answers from the fixture's input, with defaults and repeated questions. The reader
// tests set the input and call begin_command before reading; CMDABT afterwards tells whether the
// command goes on.
class NumberReaders : public ReadersFixture {
protected:
    // Reads one integer as a command routine does; true when the command goes on.
    static bool read_integer(int& value, int def, std::string_view prompt = "Number") {
        // NXTINT has no result to test, so success is asked of CMDABT straight after it.
        NXTINT(value, def, prompt);
        return CMDABT() == 0;
    }
    static bool read_real(float& value, float def, std::string_view prompt = "Value") {
        NXTREA(value, def, prompt);
        return CMDABT() == 0;
    }
    static std::string short_text(float value) {
        // REATXT fills the string at the length it is given. The question marks would show in the
        // comparison if part of it were left unwritten.
        std::string text(24, '?');
        REATXT(text, value);
        return std::string(trimmed(text));
    }
};

TEST_F(NumberReaders, ConvertsFieldsByTheRulesOfFormattedInput) {
    struct Case {
        std::string text;
        int integer, integer_err;
        double real;
        int real_err;
    };
    // Status -1 means the value was held at the largest integer, -2 that a fraction was cut off,
    // -3 that the text holds no number. "5-3" is 5 with exponent -3, so the real is 0.005 and the
    // integer is 0 with status -2. Blanks between digits are skipped, so "1 2" gives 12. "1E40" is
    // too large for a float and fails as a real, yet as an integer it is merely held at 2000000.
    const std::vector<Case> cases = {
        {"12", 12, 0, 12.0, 0},
        {"2.0", 2, 0, 2.0, 0},
        {"2.5", 2, -2, 2.5, 0},
        {"-2.5", -2, -2, -2.5, 0},
        {"3000000", 2000000, -1, 3000000.0, 0},
        {"-3000000", -2000000, -1, -3000000.0, 0},
        {"1E3", 1000, 0, 1000.0, 0},
        {"1D2", 100, 0, 100.0, 0},
        {"5-3", 0, -2, 0.005, 0},
        {"1 2", 12, 0, 12.0, 0},
        {"   ", 0, 0, 0.0, 0},
        {"ABC", 0, -3, 0.0, -3},
        {".", 0, -3, 0.0, -3},
        {"1A", 0, format_input_error, 0.0, format_input_error},
        {"1E40", 2000000, -1, 0.0, format_input_error},
    };
    for (const Case& c : cases) {
        // Starts at a value no successful conversion gives, so a status left unset is noticed.
        int ierr = 99;
        EXPECT_EQ(TXTINT(c.text, ierr), c.integer) << c.text;
        EXPECT_EQ(ierr, c.integer_err) << c.text;
        ierr = 99;
        EXPECT_FLOAT_EQ(TXTREA(c.text, ierr), static_cast<float>(c.real)) << c.text;
        EXPECT_EQ(ierr, c.real_err) << c.text;
    }
    int ierr = 0;
    // A double can hold 1E40, so the text refused as a real above converts here without error.
    EXPECT_DOUBLE_EQ(TXTDBL("1E40", ierr), 1e40);
    EXPECT_EQ(ierr, 0);
}

// A field of digits alone is converted without the formatted read: its value
// and status must be the formatted read's, bit for bit, at every length up to
// and past the longest such field, and for the fields that only look alike.
TEST_F(NumberReaders, FieldsOfDigitsConvertAsTheFormattedReadDoes) {
    // 16777217 is the first whole number a float cannot hold, so it checks that TXTREA rounds as
    // the cast from double does. The longest fields go past the range of a 32-bit integer.
    const std::vector<std::string> fields = {
        "0", "7", "10", "0012", "000", "65535", "16777217", "99999999", "123456789", "999999999",
        "1234567890", "99999999999", "12 ", " 12", "1 2", "+12", "-12", "12.", "12E1", "", " "};
    for (const std::string& field : fields) {
        int expected_err = 99;
        const double expected = RDDBL(field, expected_err);
        int ierr = 99;
        const double value = TXTDBL(field, ierr);
        EXPECT_EQ(ierr, expected_err) << '"' << field << '"';
        // Equality takes 0.0 and -0.0 as the same, so the sign is compared separately.
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << '"' << field << '"';
        EXPECT_EQ(value, expected) << '"' << field << '"';
        ierr = 99;
        EXPECT_EQ(TXTREA(field, ierr), static_cast<float>(expected)) << '"' << field << '"';
        EXPECT_EQ(ierr, expected_err) << '"' << field << '"';
    }
}

TEST_F(NumberReaders, LargestIntegerIsASetting) {
    CMDINI(3, std::numeric_limits<int>::max(), kInput, kTerminal);
    int ierr = 0;
    EXPECT_EQ(TXTINT("3000000", ierr), 3000000);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(TXTINT("1E12", ierr), std::numeric_limits<int>::max());
    EXPECT_EQ(ierr, -1);
    // The limit is symmetric: the lower end is minus the largest int, not the smallest int, which
    // lies one further down.
    EXPECT_EQ(TXTINT("-1E12", ierr), -std::numeric_limits<int>::max());
}

TEST_F(NumberReaders, ShortRealFormReadsBackToTheSameValue) {
    struct Case {
        float value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {2.0F, "2."},        {2.5F, "2.5"},     {-2.5F, "-2.5"},          {0.005F, "0.5E-02"},
        {0.1F, "0.1"},       {1000.0F, "1000."}, {0.0F, "0."},            {12345678.0F, "12345678."},
        {1.0e10F, "0.1E+11"}, {1.0F / 3.0F, "0.33333334"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(short_text(c.value), c.text) << c.value;
        float back = 0.0F;
        ASSERT_EQ(read_F(short_text(c.value), 0, back), 0) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
    }
    std::string narrow(5, '?');
    // A string too short for the text cuts it off without notice: "0.5E-02" loses its exponent
    // digits in five characters.
    REATXT(narrow, 0.005F);
    EXPECT_EQ(narrow, "0.5E-");
}

TEST_F(NumberReaders, ShortFormOfWholeNumbersIsTheGeneralFormStripped) {
    // The short form of a whole number against the general form with the
    // fewest digits, its blanks and the zeros of its fraction taken off.
    const auto general = [](float value) {
        std::string text(stripped(format_G(value, 24, 7)));
        // With an exponent the last zeros belong to the exponent, so they must stay. Otherwise the
        // loop below stops at the decimal point, and 1000 ends as "1000." with its own zeros kept.
        if (text.find('E') != std::string::npos) return text;
        while (text.back() == '0') text.pop_back();
        return text;
    };
    std::vector<float> values = {-0.0F, 9999999.0F, -9999999.0F, 10000000.0F, 16777216.0F, 1048576.0F, -1048576.0F};
    for (int k = -3000; k <= 3000; ++k) values.push_back(static_cast<float>(k));
    for (int k = 3001; k < 10000000; k += 9973) {
        values.push_back(static_cast<float>(k));
        values.push_back(static_cast<float>(-k));
    }
    for (const float v : values) {
        const std::string text = short_text(v);
        // Seven digits write every whole number below 1.0e7 exactly. From there on the general
        // form no longer matches, so only the reading back is checked.
        if (std::fabs(v) < 1.0e7F) {
            EXPECT_EQ(text, general(v)) << v;
        }
        // Starts at 1, so that a result left untouched cannot pass for one of the zeros.
        float back = 1.0F;
        ASSERT_EQ(read_F(text, 0, back), 0) << text;
        EXPECT_EQ(back, v) << text;
    }
}

TEST_F(NumberReaders, IntegerReaderTakesTheAnswerOrTheDefault) {
    attach_journal();
    input({"12", "", "DEF 1E3"});
    begin_command();
    int value = 0;
    EXPECT_TRUE(read_integer(value, 5));
    EXPECT_EQ(value, 12);
    EXPECT_EQ(DEFUSD(), 0);
    EXPECT_EQ(journal_line(), "12");

    begin_command();
    EXPECT_TRUE(read_integer(value, 5));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(DEFUSD(), 1);
    // A default is journalled as the value it gave, so the empty answer stands as 5.
    EXPECT_EQ(journal_line(), "5");
    EXPECT_EQ(prompts().back(), " Number? /5/ ");

    begin_command();
    // The keyword is taken first; the integer then comes from the rest of the same line.
    EXPECT_EQ(next_field().text, "DEF");
    EXPECT_TRUE(read_integer(value, 5));
    EXPECT_EQ(value, 1000);
    // An integer keeps the field as typed.
    EXPECT_EQ(journal_line(), "DEF 1E3");
}

TEST_F(NumberReaders, WrongIntegersAreAskedAgainThenTheCommandEnds) {
    // The "?" brings help and does not count as a refusal. 2.5 and 3000000 are the first two
    // refusals, and ABC, the third, ends the command with no message of its own, so 7 is not
    // taken.
    input({"2.5", "?", "3000000", "ABC", "7"});
    begin_command();
    const std::size_t from = log().size();
    int value = -1;
    EXPECT_FALSE(read_integer(value, 5));
    // An abandoned read leaves the caller's variable as it was, neither zeroed nor set to the
    // default.
    EXPECT_EQ(value, -1);
    // Each refusal and the help say how to leave the question.
    const std::string leave = "   (.. ABANDONS THE COMMAND)";
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   ?2.5?  IS <REAL>, NOT <INTEGER>", leave, "   GIVE",
                                                     "       <INTEGER>", leave, "   ?3000000?  TOO LARGE <INTEGER>",
                                                     leave, "     END COMMAND"}));

    // The next read succeeds after one refusal.
    begin_command();
    input({".", "8"});
    EXPECT_TRUE(read_integer(value, 5));
    EXPECT_EQ(value, 8);
    EXPECT_TRUE(was_shown("   ?.?  ILLEGAL <INTEGER>"));
}

TEST_F(NumberReaders, WithoutDefaultAnEmptyAnswerIsAskedAgain) {
    input({"", "4"});
    begin_command();
    // Without this call the empty answer would give 5. With it the prompt shows no default, and
    // the empty answer brings the help text before 4 is read.
    NODFLT();
    const std::size_t from = log().size();
    int value = 0;
    EXPECT_TRUE(read_integer(value, 5));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(DEFUSD(), 0);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   GIVE", "       <INTEGER>", "   (.. ABANDONS THE COMMAND)"}));
    EXPECT_EQ(prompts().front(), " Number? ");
    // The condition held for one read only.
    EXPECT_TRUE(command_input().defaults_allowed);
}

TEST_F(NumberReaders, RealReaderJournalsNumbersTypedWithoutPointInShortForm) {
    attach_journal();
    // The lone comma at the end of the first line makes an empty fourth field, which takes the
    // default 0.25.
    input({"5-3 2 2.5 ,", "X", "1E40", "Y"});
    begin_command();
    float value = 0.0F;
    EXPECT_TRUE(read_real(value, 1.5F));
    EXPECT_FLOAT_EQ(value, 0.005F);
    EXPECT_TRUE(read_real(value, 1.5F));
    EXPECT_EQ(value, 2.0F);
    EXPECT_TRUE(read_real(value, 1.5F));
    EXPECT_EQ(value, 2.5F);
    EXPECT_TRUE(read_real(value, 0.25F));
    EXPECT_EQ(value, 0.25F);
    EXPECT_EQ(DEFUSD(), 1);
    // 5-3 and 2 were typed without a point and are rewritten as 0.5E-02 and 2., while 2.5 stays as
    // typed.
    EXPECT_EQ(journal_line(), "0.5E-02 2. 2.5 0.25");

    begin_command();
    const std::size_t from = log().size();
    EXPECT_FALSE(read_real(value, 1.5F));
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   ?X?  ILLEGAL <REAL>", "   (.. ABANDONS THE COMMAND)",
                                                     "   ?1E40?  ILLEGAL <REAL>", "   (.. ABANDONS THE COMMAND)",
                                                     "     END COMMAND"}));
}

TEST_F(NumberReaders, SemicolonTakesEveryFurtherDefault) {
    // No second line is given, so the two later reads can succeed only through their defaults, 2
    // and 3.5.
    input({"3;"});
    begin_command();
    int first = 0;
    int second = 0;
    float third = 0.0F;
    EXPECT_TRUE(read_integer(first, 1));
    EXPECT_TRUE(read_integer(second, 2));
    EXPECT_TRUE(read_real(third, 3.5F));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3.5F);
}

TEST_F(NumberReaders, TwoFullStopsAbandonTheCommand) {
    // A single full stop is an illegal number and is asked again, but two end the command at once,
    // so the 7 is not taken as an answer.
    input({"..", "7"});
    begin_command();
    int value = -1;
    EXPECT_FALSE(read_integer(value, 5));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(was_shown("     END COMMAND"));
}

}  // namespace
}  // namespace vantel
