/*
 * Runs typed expressions through RUMREA, which fills the constants, the program words and the
 * character text, and then through RUMEVA, which works the program out to one number. The fixture
 * owns these arrays and their counts, so after a read a test can look at the program and at the
 * journal line as well as at the value. Input has to be in place and begin_command called before
 * the first read of a command; several reads may then follow within that command. Application
 * names come in through a pair of callbacks, one used while reading and one while evaluating. The
 * last tests call the parameter lookups directly, first without a model and then on a record they
 * build themselves.
 */
#include "cmdinput/real_expressions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input_fixture.h"
#include "cmdinput/command_readers.h"
#include "modeldb/instances_fixture.h"
#include "support/messages.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

using testing_support::CommandInputFixture;

// An application that knows two names: P (descriptor 180, 7), whose value is
// 2.5, and PI (descriptor 180, 8), whose value is 10.
void test_names(std::string_view NAME, std::span<int> DESCR, int& NDESCR, std::span<int>, int& NARGS, int& NRES) {
    // A descriptor count of 0 means the name is not known here, and the reader then tries its
    // built-in names. That is how DEG still works in DEG(PI) while PI itself is taken from this
    // function.
    NDESCR = 0;
    NARGS = 0;
    NRES = 0;
    if (NAME != "P" && NAME != "PI") return;
    DESCR[0] = 180;
    DESCR[1] = NAME == "P" ? 7 : 8;
    NDESCR = 2;
    NRES = 1;
}

// Gets back the descriptor words that test_names gave out, so the second word alone tells the two
// names apart: 7 gives 2.5, otherwise 10.
void test_values(std::span<const int> DESCR, int, int, std::span<float> STACK, int& NRES) {
    STACK[0] = DESCR[1] == 7 ? 2.5F : 10.0F;
    NRES = 1;
}

// An application whose name W wants an argument, which an expression cannot give.
void greedy_names(std::string_view NAME, std::span<int> DESCR, int& NDESCR, std::span<int>, int& NARGS, int& NRES) {
    // For a name other than W the count of 0 decides, whatever the other outputs hold.
    NDESCR = NAME == "W" ? 1 : 0;
    DESCR[0] = 1;
    NARGS = 1;
    NRES = 1;
}

class RealExpressionTest : public CommandInputFixture {
protected:
    // The sizes are limits for the reader too: a test shrinks the program array to have an
    // expression refused.
    std::vector<float> values = std::vector<float>(200);
    std::vector<int> code = std::vector<int>(200);
    std::string work = std::string(200, ' ');
    int nval = 0;
    int ncode = 0;
    int nchar = 0;

    // Reads one expression as the prompt reader does and returns its value,
    // or NaN when the read was abandoned.
    float read(float def = 0.0F, ExpressionNames names = nullptr, ExpressionValues vals = nullptr,
               int maxchr = 200) {
        // CMDABT is asked before the evaluation, since an abandoned read leaves no finished
        // program to run. The names and values callbacks must belong together: descriptors stored
        // by the first are handed to the second.
        RUMREA(values, code, work, nval, ncode, nchar, maxchr, def, "Value", names);
        if (CMDABT() == 1) return std::nanf("");
        float result = -999.0F;
        RUMEVA(result, values, code, vals);
        return result;
    }

    float read_line(const std::string& line) {
        input({line});
        begin_command();
        return read();
    }

    // Words from ncode on are not part of the last expression and are left out.
    std::vector<int> program() const { return {code.begin(), code.begin() + ncode}; }
};

TEST_F(RealExpressionTest, OperatorsFunctionsAndSpecialValues) {
    struct Case {
        std::string text;
        float value;
    };
    // Powers group from the left: 2**3**2 is 8**2 = 64, not 2**9 = 512. A leading sign applies
    // after the power, so -2**2 is -4. Division by zero leaves the dividend, 7. A negative
    // exponent is taken to the nearest whole number, so 2**-2.6 becomes 2**-3 = 0.125, while
    // 2**0.5 keeps its fraction.
    const Case cases[] = {
        {"2.5", 2.5F},           {"-2.5", -2.5F},        {"((1+2)*3)", 9.0F},     {"(2**3**2)", 64.0F},
        {"(-2**2)", -4.0F},      {"(2**-1)", 0.5F},      {"(2**0.5)", std::sqrt(2.0F)},
        {"(7/0)", 7.0F},         {"SQRT(-4)", 0.0F},     {"MIN(3,1,2)", 1.0F},    {"MAX(4)", 4.0F},
        {"DEG(PI)", 180.0F},     {"SIN(RAD(90))", 1.0F}, {"(1+2*3)", 7.0F},       {"(2*3-4/2)", 4.0F},
        {"(-2+3)", 1.0F},        {"(2--3)", 5.0F},       {"(8/2/2)", 2.0F},       {"(2*-3+1)", -5.0F},
        {"(-2**2*3)", -12.0F},   {"(2**-2.6)", 0.125F},  {"(2**0)", 1.0F},        {"(1D2)", 100.0F},
        {"1E2", 100.0F},         {"ABS(-3)", 3.0F},      {"COS(0)", 1.0F},        {"MAX(1,(2+3),4)", 5.0F},
        {"(+-+2)", -2.0F},       {".5", 0.5F},           {"((-8)**3)", -512.0F},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(read_line(c.text), c.value) << c.text;
    }
}

TEST_F(RealExpressionTest, ZeroToANegativePowerAndUndefinedValuesGiveZeroWithAMessage) {
    // Only the power is replaced by 0 here, and the sum goes on: 0 + 5 = 5. In the next two cases
    // the whole result is not finite and becomes 0; 1E30*1E30 would be 1E60, beyond the float
    // range of about 3.4E38.
    EXPECT_FLOAT_EQ(read_line("(0**-1+5)"), 5.0F);
    EXPECT_TRUE(log_holds("Zero to a negative power; 0 is used."));
    EXPECT_FLOAT_EQ(read_line("((-8)**0.5)"), 0.0F);
    EXPECT_TRUE(log_holds("Real value expression has no finite value; 0 is used."));
    EXPECT_FLOAT_EQ(read_line("(1E30*1E30)"), 0.0F);
}

TEST_F(RealExpressionTest, TopLevelFieldMustEndAfterItsOperand) {
    // The closing parenthesis completes the operand, so the value is 3 and not 9. To multiply, the
    // whole product needs parentheses of its own, as in ((1+2)*3).
    EXPECT_FLOAT_EQ(read_line("(1+2)*3"), 3.0F);
    EXPECT_TRUE(log_holds("Real value expression improperly terminated."));
    EXPECT_TRUE(log_holds("Illegal character: *"));
    // A comma ends the field too.
    EXPECT_FLOAT_EQ(read_line("4,5"), 4.0F);
}

TEST_F(RealExpressionTest, ProgramLayout) {
    input({"(2*P)"});
    begin_command();
    EXPECT_FLOAT_EQ(read(0.0F, test_names, test_values), 5.0F);
    // An application name costs five words: 2, the descriptor count, the two
    // descriptor words and its argument count.
    EXPECT_THAT(program(), ::testing::ElementsAre(3, 2, 2, 180, 7, 0, 8, 1));
    // The one stored constant is the 2. The value of P is not kept with the constants; test_values
    // supplies it when the program runs.
    EXPECT_EQ(nval, 1);
    EXPECT_EQ(nchar, 6);  // the five characters and the blank after the field
    EXPECT_EQ(work.substr(0, 6), "(2*P) ");

    input({"MIN(3,1,2)"});
    begin_command();
    read();
    EXPECT_THAT(program(), ::testing::ElementsAre(3, 3, 3, 11, 3, 1));
}

TEST_F(RealExpressionTest, ApplicationNamesShadowBuiltInFunctions) {
    input({"PI", "(P+PI)", "DEG(PI)"});
    begin_command();
    EXPECT_FLOAT_EQ(read(0.0F, test_names, test_values), 10.0F);
    begin_command();
    EXPECT_FLOAT_EQ(read(0.0F, test_names, test_values), 12.5F);
    begin_command();
    EXPECT_FLOAT_EQ(read(0.0F, test_names, test_values), 10.0F / 6.2831855F * 360.0F);
}

// The stop comes while the expression is being read, so no values callback is needed.
TEST_F(RealExpressionTest, ApplicationNameWantingArgumentsStopsTheRun) {
    input({"(1+W)"});
    begin_command();
    EXPECT_THROW(read(0.0F, greedy_names), RunStop);
    EXPECT_TRUE(log_holds("APPLICATION FUNCTION WANTS CALCULATION ARGUMENTS"));
    EXPECT_TRUE(log_holds("NAME OF THE FUNCTION: W"));
    EXPECT_TRUE(log_holds("SYSTEM ERROR IN ROUTINE: RUMREA"));
}

TEST_F(RealExpressionTest, CommasSeparateExpressionsAsBlanksDo) {
    // Three expressions read from one line (after a name when the line has
    // one), default 1.5; then the next field is the sentinel of the next line.
    struct Case {
        std::string line;
        std::array<float, 3> values;
    };
    // A comma after a blank does not add an empty field, but two commas in a row do: 7,,9 reads as
    // 7, the default 1.5, and 9. Commas inside the parentheses of a function stay with its
    // arguments.
    const Case cases[] = {
        {"7,8,9", {7.0F, 8.0F, 9.0F}},
        {"7 8,9", {7.0F, 8.0F, 9.0F}},
        {"7 ,8 ,9", {7.0F, 8.0F, 9.0F}},
        {"7, 8, 9", {7.0F, 8.0F, 9.0F}},
        {"7,,9", {7.0F, 1.5F, 9.0F}},
        {"MIN(1,2),MAX(3, 4) (1+1)", {1.0F, 4.0F, 2.0F}},
        {"(1+2),-3,SQRT(16)", {3.0F, -3.0F, 4.0F}},
        {"N,,,", {1.5F, 1.5F, 1.5F}},
    };
    for (const Case& c : cases) {
        // Finding ZZ afterwards proves that the three reads used up the first line and nothing
        // beyond it.
        input({c.line, "ZZ"});
        begin_command();
        if (c.line.front() == 'N') next_field();
        std::array<float, 3> got{};
        // The three reads share one command; calling begin_command between them would start a new
        // one.
        for (float& v : got) v = read(1.5F);
        EXPECT_EQ(got, c.values) << c.line;
        EXPECT_EQ(next_field().text, "ZZ") << c.line;
    }
}

TEST_F(RealExpressionTest, TokensAreJournalledAndReplayToTheSameValue) {
    struct Case {
        std::vector<std::string> lines;
        std::string journal;
        float value;
    };
    // The journal holds accepted tokens only: (1+2)*3 is recorded as ( 1 + 2 ), which replays to 3
    // without the refused part. A sign is written against its operand, and an empty answer is
    // recorded as the default it took.
    const Case cases[] = {
        {{"((1+2)*3)"}, "( ( 1 + 2 ) * 3 )", 9.0F},
        {{"(-2**2)"}, "( -2 ** 2 )", -4.0F},
        {{"-SQRT(4)"}, "-SQRT ( 4 )", -2.0F},
        {{"MIN(3,1,2)"}, "MIN ( 3, 1, 2 )", 1.0F},
        {{"(1+2)*3"}, "( 1 + 2 )", 3.0F},
        // Continuation lines: a field of signs only, a function and its
        // parenthesis on different lines, an argument list across lines.
        {{"(1+", "2)"}, "( 1 + 2 )", 3.0F},
        {{"-", "2"}, "-2", -2.0F},
        {{"(-", "-", "2)"}, "( --2 )", 2.0F},
        {{"SQRT", "(9)"}, "SQRT ( 9 )", 3.0F},
        {{"MAX(1,", "5)"}, "MAX ( 1, 5 )", 5.0F},
        {{""}, "1.5", 1.5F},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = c.lines;
        lines.push_back("ZZ");
        {
            // The inner block closes the stream, so the lines are in the file before it is opened
            // again as the input unit.
            std::ofstream out(dir_ / "input.txt", std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines) out << line << '\n';
        }
        open_file(kInput, "input.txt", UnitStatus::Old);
        begin_command();
        EXPECT_FLOAT_EQ(read(1.5F), c.value) << c.journal;
        const std::string logged = journal_line();
        EXPECT_EQ(logged, c.journal);
        // The journal line, read back, gives the same value.
        input({logged});
        begin_command();
        EXPECT_FLOAT_EQ(read(1.5F), c.value) << logged;
    }
}

TEST_F(RealExpressionTest, ContinuationLinesAreAskedWithTheirOwnPrompt) {
    input({"(1+", "2)"});
    begin_command();
    EXPECT_FLOAT_EQ(read(), 3.0F);
    // The prompts are flushed first, so that they are in the file when it is read back.
    flush_unit(kTerminal);
    EXPECT_EQ(file_lines("terminal.txt"), (std::vector<std::string>{" Value? /0./ ", " Continue: Value? /0./ "}));
}

TEST_F(RealExpressionTest, WrongOperandsAreAskedAgainWithAcceptedTokensKept) {
    struct Case {
        std::vector<std::string> lines;
        std::string message;
        float value;
        std::string journal;
    };
    // A refused token takes the rest of its line with it, while the tokens before it stand. After
    // (2+1E+) the reader still holds ( 2 +, and the answer 3) completes it to 5; the closing
    // parenthesis has to be given again. SQRT-4 leaves nothing behind, since the function name is
    // not accepted without its parenthesis.
    const Case cases[] = {
        {{"(1E)", "4)"}, "Missing exponent part", 4.0F, "( 4 )"},
        {{"(2+1E+)", "3)"}, "Missing exponent part", 5.0F, "( 2 + 3 )"},
        {{"(1E99)", "2)"}, "Illegal real", 2.0F, "( 2 )"},
        {{"(.)", "2)"}, "Illegal real", 2.0F, "( 2 )"},
        {{"FOO", "3"}, "UNKNOWN IDENTIFIER FOO", 3.0F, "3"},
        {{"(1#2)", "+2)"}, "Illegal character: #", 3.0F, "( 1 + 2 )"},
        {{"(1,2)", ")"}, "Illegal character: ,", 1.0F, "( 1 )"},
        {{"SQRT(1,2)", ")"}, "Illegal character: ,", 1.0F, "SQRT ( 1 )"},
        {{"MIN()", "7)"}, "Illegal character: )", 7.0F, "MIN ( 7 )"},
        {{"SQRT-4", "9"}, "Illegal character: -", 9.0F, "9"},
        {{"(PI(1))", ")"}, "Illegal character: (", 3.1415927F, "( PI )"},
    };
    for (const Case& c : cases) {
        {
            std::ofstream out(dir_ / "input.txt", std::ios::binary | std::ios::trunc);
            for (const std::string& line : c.lines) out << line << '\n';
        }
        open_file(kInput, "input.txt", UnitStatus::Old);
        begin_command();
        EXPECT_FLOAT_EQ(read(), c.value) << c.lines.front();
        EXPECT_TRUE(log_holds(c.message)) << c.lines.front();
        EXPECT_EQ(journal_line(), c.journal) << c.lines.front();
    }
}

TEST_F(RealExpressionTest, WrongAnswerInACommandFileAbandonsTheRead) {
    input({"3"});
    command_file({"(1E)", "4)"});
    begin_command();
    EXPECT_TRUE(std::isnan(read()));
    EXPECT_TRUE(log_holds("Missing exponent part"));
    EXPECT_EQ(INPPRI(), 1);
}

// The command ends with a parenthesis still open, so expression mode has to be switched off on
// this way out too.
TEST_F(RealExpressionTest, AbandonedReadReturnsAtOnce) {
    input({"(1+", ".."});
    begin_command();
    EXPECT_TRUE(std::isnan(read()));
    EXPECT_FALSE(command_input().expression_mode);
}

TEST_F(RealExpressionTest, ExpressionTooLongForItsArraysIsAskedAgain) {
    // Four constants, three operators and the end word need 8 words, more than the 6 available; a
    // single constant such as 5 needs two.
    code.resize(6);
    input({"(1+2+3+4)", "5"});
    begin_command();
    EXPECT_FLOAT_EQ(read(), 5.0F);
    EXPECT_TRUE(log_holds("Real value expression too long; give it again."));
    EXPECT_EQ(journal_line(), "5");

    // The evaluation stack: 202 arguments of MIN, over continuation lines.
    // The journal line has been written out before the refusal, so the
    // expression cannot be given again and the read ends.
    code.resize(1000);
    values.resize(1000);
    // The arguments add up to 1 + 5 * 40 + 1 = 202.
    std::vector<std::string> lines = {"MIN(1,"};
    for (int k = 0; k < 5; ++k) {
        std::string line;
        for (int j = 0; j < 40; ++j) line += "1,";
        lines.push_back(line);
    }
    lines.push_back("1)");
    lines.push_back("6");
    {
        std::ofstream out(dir_ / "input.txt", std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
    }
    open_file(kInput, "input.txt", UnitStatus::Old);
    begin_command();
    // Called directly for its limit of 5000 characters. With this and the larger arrays, neither
    // the character count nor the 202 constants cause the refusal.
    RUMREA(values, code, work, nval, ncode, nchar, 5000, 0.0F, "Value", nullptr);
    EXPECT_EQ(CMDABT(), 1);
    EXPECT_TRUE(log_holds("Real value expression too long; give it again."));
}

TEST_F(RealExpressionTest, CharacterLimitStartsAfreshAndTheFourthOverflowTakesTheDefault) {
    input({"((((((((((((((((1))))))))))))))))"});
    begin_command();
    // With a limit of 2 the nested parentheses overflow again and again, until the default 7.5
    // stands in as a program of one constant, and is journalled like a default taken by an empty
    // answer.
    EXPECT_FLOAT_EQ(read(7.5F, nullptr, nullptr, 2), 7.5F);
    EXPECT_THAT(program(), ::testing::ElementsAre(3, 1));
    EXPECT_EQ(nval, 1);
    EXPECT_EQ(nchar, 48);
    EXPECT_EQ(journal_line(), "7.5");

    // One overflow: reading starts afresh with the characters that follow.
    input({"(1+2)+4"});
    begin_command();
    // The five characters (1+2) fill the limit exactly and are dropped with the overflow, so the
    // result is 4, neither 3 nor 7.
    EXPECT_FLOAT_EQ(read(0.0F, nullptr, nullptr, 5), 4.0F);
    EXPECT_EQ(journal_line(), "4");
}

TEST_F(RealExpressionTest, ParameterValues) {
    std::array<float, 1> stack{};
    int nres = -1;
    const std::array<int, 2> none = {180, -1};
    PARVAL(none, 2, 0, stack, nres);
    EXPECT_EQ(nres, 1);
    EXPECT_EQ(stack[0], 0.0F);
    const std::array<int, 2> other = {120, 5};
    // The 9 makes sure that the 0 checked below was written by this call and not left from the one
    // before.
    stack[0] = 9.0F;
    PARVAL(other, 2, 0, stack, nres);
    EXPECT_EQ(stack[0], 0.0F);

    // No model is open, so no name is defined.
    std::array<int, 4> descr{};
    // The counts start at -1 so that the 0 expected below must come from PARNAM.
    std::array<int, 4> scratch{};
    int ndescr = -1;
    int nargs = -1;
    PARNAM("LENGTH", descr, ndescr, scratch, nargs, nres);
    EXPECT_EQ(ndescr, 0);
}

// Needs a model store in which records can be declared and made, which the expression fixture does
// not set up.
class ParameterRecordTest : public testing_support::InstancesFixture {};

TEST_F(ParameterRecordTest, ValueAndIntegerFieldComeFromWordsTwoAndZero) {
    // Parameters are variable-length records with a header, as the program declares them.
    declare(180, 1, 1, 0, 0);
    const int p = make(180, 3);
    int a = 0;
    int len = 0;
    // Gives the position and length of the record's data, which each of the writes below needs.
    BUFDAT(180, p, a, len);
    PUI4VA(a, 0, len, 42);
    // Word 1 gets a different number, so that reading the wrong word would show as -1.
    PUREVA(a, 1, len, -1.0F);
    PUREVA(a, 2, len, 2.5F);
    float rval = 0.0F;
    int ival = 0;
    GPARVL(p, rval, ival);
    EXPECT_EQ(rval, 2.5F);
    EXPECT_EQ(ival, 42);

    std::array<float, 2> stack{};
    int nres = 0;
    // The second descriptor word is the record's number as make returned it, so the evaluator
    // reaches the same value as GPARVL.
    const std::array<int, 2> descr = {180, p};
    PARVAL(descr, 2, 0, stack, nres);
    EXPECT_EQ(nres, 1);
    EXPECT_EQ(stack[0], 2.5F);
}

}  // namespace
}  // namespace vantel
