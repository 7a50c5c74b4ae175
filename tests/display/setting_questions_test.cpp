// Tests of the ON/OFF question, the comparison of file-name texts and SET
// PLOT FILE.
#include "display/setting_questions.h"

#include <gtest/gtest.h>

#include <string>

#include "cmdinput/command_input.h"
#include "display/plot_file_setting.h"
#include "frame/frame_input_fixture.h"
#include "frame/settings.h"

namespace vantel {
namespace {

TEST(Equtxt, FirstWordsAreComparedWhateverTheirCaseAndBlanks) {
    struct Case {
        std::string a;
        std::string b;
        int equal;
    };
    const std::string long_blank(150, ' ');
    const Case cases[] = {
        {" plot", "PLOT  SECOND", 1},
        {"   ", "", 1},
        {"Plot", "PLOT", 1},
        {"PLOT", "PLOTS", 0},
        {"PLOT", "PLOU", 0},
        {"", "A", 0},
        // Only the first 150 characters count: a word beyond them is no word.
        {long_blank + "A", long_blank + "B", 1},
        {std::string(149, ' ') + "AB", std::string(149, ' ') + "AC", 1},
        {std::string(148, ' ') + "AB", std::string(148, ' ') + "AC", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EQUTXT(c.a, c.b), c.equal) << '"' << c.a << "\" / \"" << c.b << '"';
        EXPECT_EQ(EQUTXT(c.b, c.a), c.equal) << '"' << c.b << "\" / \"" << c.a << '"';
    }
}

class SettingQuestions : public testing_support::FrameInputFixture {
protected:
    void SetUp() override {
        FrameInputFixture::SetUp();
        SETDEF();
    }
    void TearDown() override {
        FrameInputFixture::TearDown();
    }

    // Asks once as a handler does, on the next input line.
    int ask(int flag, int kind, const std::string& line) {
        input({line});
        begin_command();
        ASKONF(flag, kind, -442);
        CMDABT();
        return flag;
    }
};

TEST_F(SettingQuestions, AskonfOffersTheOppositeOfTheFlag) {
    struct Case {
        int flag;
        int kind;
        std::string answer;
        int result;
    };
    const Case cases[] = {
        {1, 2, "", 0}, {0, 2, "", 1}, {5, 2, "", 0},   // the default toggles
        {0, 2, "OFF", 0}, {1, 2, "ON", 1},
        {0, 1, "", 1}, {1, 1, "", 0}, {0, 1, "YES", 1}, {1, 1, "NO", 0},
        {7, 2, "..", 7}, {0, 1, "..", 0},               // abandoned: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ask(c.flag, c.kind, c.answer), c.result)
            << "flag " << c.flag << " kind " << c.kind << " answer \"" << c.answer << '"';
    }
    // YES/NO is not ON/OFF.
    EXPECT_EQ(ask(0, 1, "ON"), 0);
    EXPECT_TRUE(log_holds("ILLEGAL ALTERNATIVE"));
}

TEST_F(SettingQuestions, PlotFileNamesChangeOnlyWhenTheyDiffer) {
    PUTC(32, "plots/");
    PUTC(33, "first");
    PUTI(164, 1);
    PUTI(111, 90);
    // The same names in other case and with blanks change nothing.
    input({" PLOTS/ ' FIRST '"});
    begin_command();
    CSTPLF();
    std::string name(40, ' ');
    GETC(33, name);
    EXPECT_EQ(trimmed(name), "first");
    EXPECT_EQ(GETI(164), 1);

    // A new name is stored and the open plot device released.
    input({"'' SECOND"});
    begin_command();
    CSTPLF();
    GETC(33, name);
    EXPECT_EQ(trimmed(name), "SECOND");
    GETC(32, name);
    EXPECT_EQ(trimmed(name), "");
    EXPECT_EQ(GETI(164), 0);
}

TEST_F(SettingQuestions, PlotFileTextOverFortyCharactersIsAskedAgain) {
    input({std::string(40, 'P') + "X", std::string(40, 'P'), std::string(41, 'N'), "NAME"});
    begin_command();
    CSTPLF();
    std::string text(40, ' ');
    GETC(32, text);
    EXPECT_EQ(text, std::string(40, 'P'));
    GETC(33, text);
    EXPECT_EQ(trimmed(text), "NAME");
    int refused = 0;
    for (const std::string& line : log()) refused += line.find("TOO MANY CHARACTERS") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refused, 2);
}

}  // namespace
}  // namespace vantel
