// Tests of the expression input: plain numbers and defaults, formulas in
// parentheses with their precedence, variation functions over named points
// and the refusal of degenerate points, END and abandonment, long formulas,
// the caution flag, and the text of a stored expression line by line.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/expression_evaluation.h"
#include "frame/expression_fixture.h"
#include "frame/expression_input.h"
#include "frame/expression_store.h"
#include "frame/names_fixture.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

class ExpressionInput : public testing_support::ExpressionFixture<testing_support::NamesFixture> {
protected:
    void SetUp() override {
        ExpressionFixture::SetUp();
        point("PA", 0, 0, 0);
        point("PB", 2, 0, 0);
        point("PC", 0, 3, 0);
        point("PD", 0, 0, 5);
        point("PE", 4, 0, 0);
    }
    void point(const std::string& name, float x, float y, float z) {
        const int p = named(120, name);
        set_real(120, p, 2, x);
        set_real(120, p, 3, y);
        set_real(120, p, 4, z);
    }

    struct Answer {
        int end = -9;
        float value = 0.0F;
        int record = -9;
        bool abandoned = false;
    };
    // INPEXP over the input LINES with default DEFAULT, as a command calls it.
    Answer read(std::initializer_list<std::string> lines, float default_value = 1.0F, int menu = 0,
                int numbers = 1) {
        input(lines);
        Answer a;
        a.value = default_value;
        INPEXP(a.end, a.value, a.record, menu, -363, numbers, "", 0);
        a.abandoned = CMDABT() != 0;
        return a;
    }
    // The value of the expression REC at X.
    static float value_at(int rec, std::array<float, 3> x, int* ok = nullptr) {
        BEGEXP(rec);
        float result = -99.0F;
        int good = -1;
        CPTEXP(x, 1, result, good);
        CLREXP();
        if (ok != nullptr) *ok = good;
        return result;
    }
    // The evaluation codes of the expression REC.
    static std::vector<int> codes(int rec) {
        BEGEXP(rec);
        std::vector<int> list;
        for (int c = 0; list.size() < 500;) {
            NXOEXP(c);
            if (c == -1) break;
            list.push_back(c);
        }
        CLREXP();
        return list;
    }
    // The text of the expression REC written in calls of ROOM characters.
    static std::vector<std::string> text(int rec, int room) {
        BEGEXP(rec);
        std::vector<std::string> lines;
        for (int k = 0; k < 50; ++k) {
            std::string line(80, '#');
            int len = room;
            TXTEXP(line, len);
            if (len == 0) break;
            lines.push_back(line.substr(0, static_cast<std::size_t>(len)));
        }
        CLREXP();
        return lines;
    }
    static int records() {
        int n = -1;
        ANTDAT(240, n);
        return n;
    }
};

TEST_F(ExpressionInput, APlainNumberOrTheDefaultStoresNothing) {
    Answer a = read({"2.5"});
    EXPECT_EQ(a.record, NONE());
    EXPECT_EQ(a.value, 2.5F);
    EXPECT_EQ(a.end, 0);
    EXPECT_FALSE(a.abandoned);
    a = read({""}, 3.75F);
    EXPECT_EQ(a.record, NONE());
    EXPECT_EQ(a.value, 3.75F);
    // A number in parentheses is a number too.
    a = read({"( -4 )"});
    EXPECT_EQ(a.record, NONE());
    EXPECT_EQ(a.value, -4.0F);
    a = read({"PI"});
    EXPECT_EQ(a.record, NONE());
    EXPECT_FLOAT_EQ(a.value, 3.14159265F);
    EXPECT_EQ(records(), 0);
    // The store is closed after each read.
    INIEXP(NONE());
    CLREXP();
}

TEST_F(ExpressionInput, FormulasInParenthesesFollowTheRanksOfTheirOperators) {
    Answer a = read({"( 1 + 2 * 3 )"});
    ASSERT_NE(a.record, NONE());
    EXPECT_EQ(codes(a.record), (std::vector<int>{1, 1, 1, 10, 8}));
    EXPECT_EQ(value_at(a.record, {0, 0, 0}), 7.0F);
    EXPECT_EQ(text(a.record, 80), (std::vector<std::string>{"( 1. + 2. * 3. ) "}));

    struct Case {
        const char* line;
        float value;
    };
    for (const Case c : {Case{"( 2 ** 3 ** 2 )", 64.0F}, Case{"( 2 * 3 + 1 )", 7.0F},
                         Case{"( 7 - 2 - 1 )", 4.0F}, Case{"( 8 / 4 / 2 )", 1.0F},
                         Case{"( ( 1 + 2 ) * 3 )", 9.0F}, Case{"( 2 * 3 ** 2 - 1 )", 17.0F},
                         Case{"( -2. ** 3 )", -8.0F}, Case{"( -2. ** 0.5 )", 0.0F}, Case{"( MAX 1 ( 2 + 1 ) * SQRT 4 )", 6.0F}}) {
        a = read({c.line});
        ASSERT_NE(a.record, NONE()) << c.line;
        EXPECT_FLOAT_EQ(value_at(a.record, {0, 0, 0}), c.value) << c.line;
    }
}

TEST_F(ExpressionInput, VariationFunctionsOverNamedPoints) {
    Answer a = read({"LINEAR-2POINTS-VARYING PA 10 PB 20"});
    ASSERT_NE(a.record, NONE());
    EXPECT_EQ(value_at(a.record, {3, 0, 0}), 25.0F);
    EXPECT_EQ(text(a.record, 80), (std::vector<std::string>{"LIN-2P-V PA 10. PB 20. "}));

    a = read({"LINEAR-3POINTS-VARYING PA 1 PB 2 PC 3"});
    EXPECT_NEAR(value_at(a.record, {1, 1.5F, 9}), 1.0F + 0.5F + 1.0F, 1e-5F);

    // Centre PA, r1 = 2 (PB) with 10, r2 = 3 (PC) with 30: at the centre q1 - (q2 - q1) r1 / (r2 - r1).
    a = read({"LINEAR-RADIUS-VARYING PA PB 10 PC 30"});
    EXPECT_NEAR(value_at(a.record, {0, 0, 0}), 10.0F - 20.0F * 2.0F, 1e-4F);

    // Axis PA-PD (z), pair points PB (x) with 0 and PC (y) with 90.
    a = read({"CYLINDRICAL-ANGLE-VAR PA PD PB 0 PC 90"});
    EXPECT_NEAR(value_at(a.record, {0, 0, 7}), 0.0F, 1e-5F);   // on the axis: q1
    EXPECT_NEAR(value_at(a.record, {1, 1, 2}), 45.0F, 1e-3F);
    a = read({"CYLINDRICAL-RADIAL-VAR PA PD PB 0 PE 20"});
    EXPECT_NEAR(value_at(a.record, {0, 3, 1}), 10.0F, 1e-4F);

    a = read({"ONLY-BETWEEN PA PB 4"});
    EXPECT_EQ(expression_caution(), 1);
    int ok = -1;
    EXPECT_EQ(value_at(a.record, {2.05F, 0, 0}, &ok), 4.0F);
    EXPECT_EQ(ok, 1);
    value_at(a.record, {2.5F, 0, 0}, &ok);
    EXPECT_EQ(ok, 0);
    a = read({"VALUE-BETWEEN PA PB 4"});
    EXPECT_EQ(expression_caution(), 0);
    EXPECT_EQ(value_at(a.record, {2.05F, 0, 0}), 0.0F);
}

TEST_F(ExpressionInput, DegeneratePointsAreRefusedAndAskedAgain) {
    struct Case {
        const char* refused;   // the point refused at the end of this line
        const char* retry;
        std::array<float, 3> x;
        float value;
    };
    const std::vector<Case> cases{
        {"LINEAR-2POINTS-VARYING PA 10 PA", "PB 20", {1, 0, 0}, 15.0F},
        {"LINEAR-3POINTS-VARYING PA 1 PB 2 PE", "PC 3", {0, 3, 0}, 3.0F},
        {"LINEAR-RADIUS-VARYING PA PB 10 PB", "PE 20", {3, 0, 0}, 15.0F},
        {"CYLINDRICAL-RADIAL-VAR PA PA", "PD PB 0 PE 20", {3, 0, 0}, 10.0F},
        {"CYLINDRICAL-ANGLE-VAR PA PD PB 0 PE", "PC 90", {0, 1, 0}, 90.0F},
        {"CYLINDRICAL-ANGLE-VAR PA PD PD", "PB 0 PC 90", {0, 1, 0}, 90.0F},
        {"ONLY-BETWEEN PA PA", "PB 4", {1, 0, 0}, 4.0F},
    };
    for (const Case& c : cases) {
        const std::size_t from = log().size();
        const Answer a = read({c.refused, c.retry});
        ASSERT_NE(a.record, NONE()) << c.refused;
        EXPECT_FALSE(a.abandoned) << c.refused;
        EXPECT_TRUE(printed_since(from, "ILLEGAL LOCATION. CAN NOT USE IN")) << c.refused;
        EXPECT_TRUE(printed_since(from, "COMPUTATION. PLEASE GIVE ANOTHER")) << c.refused;
        EXPECT_NEAR(value_at(a.record, c.x), c.value, 1e-4F) << c.refused;
    }
}

TEST_F(ExpressionInput, EndAbandonmentAndTheOtherFirstMenus) {
    // END of menu -217: the end flag, nothing stored, the value kept.
    Answer a = read({"END"}, 5.0F, -217);
    EXPECT_EQ(a.end, 1);
    EXPECT_EQ(a.record, NONE());
    EXPECT_EQ(a.value, 5.0F);
    // "<" of menu -208 (no number accepted): end flag 2.
    a = read({"<"}, 5.0F, 0, 0);
    EXPECT_EQ(a.end, 2);
    // Menu -208 refuses a number; its default is "(".
    a = read({"3", "", "1 + 1 )"}, 5.0F, 0, 0);
    ASSERT_NE(a.record, NONE());
    EXPECT_EQ(value_at(a.record, {}), 2.0F);
    // The input runs out in the middle: nothing stored, value 0.
    const int before = records();
    a = read({"( 1 + 2 *"}, 5.0F);
    EXPECT_TRUE(a.abandoned);
    EXPECT_EQ(a.record, NONE());
    EXPECT_EQ(a.value, 0.0F);
    EXPECT_EQ(records(), before);
    // END in place of a point gives the command up.
    a = read({"LINEAR-2POINTS-VARYING PA 1 END"}, 5.0F);
    EXPECT_TRUE(a.abandoned);
    EXPECT_EQ(a.value, 0.0F);
    INIEXP(NONE());
    CLREXP();
}

TEST_F(ExpressionInput, LongFormulasAreChainedAndBoundedByTheStack) {
    // 60 ones added: 119 codes over two records, read back in order.
    std::string line = "( 1";
    for (int k = 1; k < 60; ++k) line += " + 1";
    line += " )";
    Answer a = read({line});
    ASSERT_NE(a.record, NONE());
    EXPECT_EQ(value_at(a.record, {}), 60.0F);
    EXPECT_EQ(codes(a.record).size(), 119U);
    const std::vector<std::string> lines = text(a.record, 72);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(l.size(), 72U);
        EXPECT_EQ(l.back(), ' ');   // no word split: every line ends after a word
        joined += l;
    }
    std::string expected = "( 1.";
    for (int k = 1; k < 60; ++k) expected += " + 1.";
    EXPECT_EQ(joined, expected + " ) ");

    // 100 values pending: the 101st is refused with a message.
    // (One line holds at most 512 characters: the formula runs over many.)
    std::string deep;
    for (int k = 0; k < 50; ++k) deep += "( 1 + ";
    const std::size_t from = log().size();
    const int before = records();
    a = read({deep, deep, "1", ".."});
    EXPECT_TRUE(a.abandoned);
    // The records its first 100 items filled are deleted with it.
    EXPECT_EQ(records(), before);
    EXPECT_TRUE(printed_since(from, "MORE THAN 100 VALUES"));
}

TEST_F(ExpressionInput, TextIsWrittenLineByLineWithoutSplittingAWord) {
    const Answer a = read({"( 1.5 + LINEAR-2POINTS-VARYING PA 10 PB 20 * 3 )"});
    ASSERT_NE(a.record, NONE());
    EXPECT_EQ(text(a.record, 10), (std::vector<std::string>{"( 1.5 + ", "LIN-2P-V ", "PA 10. PB ", "20. * 3. ", ") "}));
    // A word longer than the whole room is cut rather than kept back for ever.
    EXPECT_EQ(text(a.record, 4), (std::vector<std::string>{"( ", "1.5 ", "+ ", "LIN-", "PA ", "10. ", "PB ", "20. ",
                                                           "* ", "3. ", ") "}));
    int len = 10;
    std::string line(10, ' ');
    expect_stop_with([&] { TXTEXP(line, len); }, "TXTEXP", "NO EXPRESSION CURRENT");
}

TEST_F(ExpressionInput, ThePromptLineShowsTheFunctionAndMarksTheOperand) {
    int prompt = 0;
    EXPPRM(4, 1, prompt);
    EXPECT_EQ(prompt, -362);
    EXPPRM(4, 2, prompt);
    EXPECT_EQ(prompt, -363);
    EXPPRM(12, 2, prompt);
    EXPECT_EQ(prompt, -362);
    EXPPRM(0, 0, prompt);
    EXPECT_EQ(prompt, -363);
    // Shown before the next new input line.
    const std::size_t from = log().size();
    EXPPRM(7, 3, prompt);
    read({"2"});
    EXPECT_TRUE(printed_since(from, "LIN-RAD-V <CENTRE> <POINT> =><PNTS VALUE> <POINT> <PNTS VALUE>"));
}

}  // namespace
}  // namespace vantel
