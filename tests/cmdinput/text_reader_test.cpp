// The text reader and the expression character server: defaults shown
// quoted and returned without quotes, quoted empty answers, and journals that
// replay to the same texts.
#include <string>
#include <vector>

#include "cmdinput/readers_fixture.h"

namespace vantel {
namespace {

using testing_support::ReadersFixture;

class TextReader : public ReadersFixture {
protected:
    // The length starts at a value no text can have, so a reader that failed to set it would be
    // noticed.
    struct Answer {
        std::string text;
        int length = -99;
        bool ok = false;
    };
    static Answer read_text(std::string_view def, std::size_t size = 40) {
        Answer answer;
        // Filled with # so that the trailing blanks the tests expect must have been written by
        // NXTTXT.
        answer.text.assign(size, '#');
        NXTTXT(answer.text, answer.length, def, "Title");
        answer.ok = CMDABT() == 0;
        return answer;
    }
};

TEST_F(TextReader, AnswersDefaultsAndQuotedTexts) {
    input({"NAME", "", "''", "'A B'", "'IT''S'", "", "abc"});
    struct Case {
        std::string def;
        std::string text;
        int length;
        int used;
    };
    // The cases pair with the input lines by position. An empty line takes the default and sets
    // DEFUSD to 1, while '' is a real answer: one blank, of length 1. Inside quotes a doubled
    // apostrophe stands for one, so 'IT''S' has length 4. Unquoted abc comes back in capitals.
    const std::vector<Case> cases = {
        {"X", "NAME", 4, 0},  {"A B", "A B", 3, 1},  {"X", " ", 1, 0}, {"X", "A B", 3, 0},
        {"X", "IT'S", 4, 0},  {"'Q R'", "Q R", 3, 1}, {"X", "ABC", 3, 0},
    };
    for (const Case& c : cases) {
        begin_command();
        const Answer answer = read_text(c.def);
        EXPECT_TRUE(answer.ok) << c.def;
        EXPECT_EQ(answer.text, padded(c.text, 40)) << c.def;
        EXPECT_EQ(answer.length, c.length) << c.def;
        EXPECT_EQ(DEFUSD(), c.used) << c.def;
    }
    // A default with a blank is shown between apostrophes.
    EXPECT_EQ(prompts()[1], " Title? /'A B'/ ");
}

TEST_F(TextReader, LongAnswerIsCutToTheText) {
    input({"ABCDEFGHIJ"});
    begin_command();
    const Answer answer = read_text("X", 4);
    EXPECT_EQ(answer.text, "ABCD");
    // The length is that of the cut text, not the 10 characters typed.
    EXPECT_EQ(answer.length, 4);
}

TEST_F(TextReader, DefaultWithApostropheReplaysToTheSameText) {
    attach_journal();
    // These cover an apostrophe inside, at the end and at the start, a semicolon, an empty default
    // and one already quoted.
    const std::vector<std::string> defaults = {"O'BRIEN", "IT'S A DOG", "A'", "'A", "A B;C", "", "'Q R'"};
    std::vector<std::string> taken;
    input({"", "", "", "", "", "", ""});
    for (const std::string& def : defaults) {
        begin_command();
        const Answer answer = read_text(def);
        ASSERT_TRUE(answer.ok);
        taken.push_back(answer.text);
    }
    // Comes before the journal is read, so that the line of the last command, which no further
    // command follows, is there too.
    WRILOG();
    const std::vector<std::string> lines = journal();
    ASSERT_EQ(lines.size(), defaults.size());
    EXPECT_EQ(lines[0], "'O''BRIEN'");
    EXPECT_EQ(lines[1], "'IT''S A DOG'");

    // Replaying the journal as a command file gives the same texts.
    command_file({lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6]});
    for (std::size_t k = 0; k < defaults.size(); ++k) {
        begin_command();
        // With another default here, a journal line read as an empty answer would return the wrong
        // text and set DEFUSD.
        const Answer answer = read_text("DIFFERENT");
        ASSERT_TRUE(answer.ok) << lines[k];
        EXPECT_EQ(answer.text, taken[k]) << lines[k];
        EXPECT_EQ(DEFUSD(), 0) << lines[k];
    }
}

TEST_F(TextReader, WithoutDefaultAnEmptyAnswerShowsHelp) {
    input({"", "?", "T"});
    begin_command();
    NODFLT();
    // Taken just before the read, so that only the records it adds are compared.
    const std::size_t from = log().size();
    const Answer answer = read_text("X");
    EXPECT_EQ(answer.text, padded("T", 40));
    // The help appears twice, once for the empty line and once for the question mark; neither ends
    // the read.
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   GIVE", "       TEXT", "   GIVE", "       TEXT"}));
}

TEST_F(TextReader, ExpressionTextIsHandedOutCharacterByCharacter) {
    input({"1+2 (3*4)", ""});
    begin_command();
    int ipos = 0;
    int inew = 0;
    std::string chars;
    char ch = '?';
    // Position 0 starts an expression: the field is read, its first character handed out and inew
    // set to 1. The caller passes ipos back unchanged until it becomes -1, which comes with the
    // closing blank.
    SFICHA(ch, "Value", "0.5", ipos, inew);
    EXPECT_EQ(inew, 1);
    chars += ch;
    while (ipos != -1) {
        SFICHA(ch, "Value", "0.5", ipos, inew);
        EXPECT_EQ(inew, 0);
        chars += ch;
    }
    EXPECT_EQ(chars, "1+2 ");
    // Starting again reads the next field as a new expression.
    chars.clear();
    // ipos is still -1 from the first expression, which also means a fresh start, so the call must
    // come before the test.
    do {
        SFICHA(ch, "Value", "0.5", ipos, inew);
        chars += ch;
    } while (ipos != -1);
    EXPECT_EQ(chars, "(3*4) ");
    // An empty answer takes the default in its declared length.
    begin_command();
    chars.clear();
    do {
        SFICHA(ch, "Value", "0.5", ipos, inew);
        chars += ch;
    } while (ipos != -1);
    EXPECT_EQ(chars, "0.5 ");
    EXPECT_EQ(DEFUSD(), 1);
    EXPECT_EQ(journal_line(), "0.5");
}

TEST_F(TextReader, ExpressionPositionOutsideTheTextStopsTheRun) {
    // No expression has been started, so position 7 points at no character.
    int ipos = 7;
    int inew = 0;
    char ch = ' ';
    EXPECT_EQ(stop_status([&] { SFICHA(ch, "Value", "0.5", ipos, inew); }), 1);
}

}  // namespace
}  // namespace vantel
