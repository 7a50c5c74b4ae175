// The read cycle of the readers: prompts with defaults, refused answers asked
// again, questions for help that do not count, and the end of the command.
#include <string>
#include <vector>

#include "cmdinput/command_input_fixture.h"

namespace vantel {
namespace {

using testing_support::CommandInputFixture;

class ReadCycle : public CommandInputFixture {
protected:
    // A reader of digits: an empty field takes the default when defaults are allowed.
    FieldJudge digits_reader(std::vector<std::string>& seen) {
        return [&seen](int iquest, bool attempts_left) {
            const std::string field(current_field());
            seen.push_back(field);
            CommandInputState& s = command_input();
            if (iquest == 1 || field == " ") {
                s.status_ok = iquest == 0 && s.defaults_allowed;
                return;
            }
            s.status_ok = field.find_first_not_of("0123456789") == std::string::npos;
            if (!s.status_ok && attempts_left) SHWTXT("   ?" + field + "?  ILLEGAL <INTEGER>");
        };
    }
};

TEST_F(ReadCycle, PromptShowsTheDefaultOrAskesWithout) {
    struct Case {
        std::string prompt, deftext;
        bool allowed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Number", "5", true, "Number? /5/ "},
        {"Number   ", "   5   ", true, "Number? /5/ "},
        {"Name", "'A B'", true, "Name? /'A B'/ "},
        {"Number", "5", false, "Number? "},
    };
    for (const Case& c : cases) {
        std::string out(512, '?');
        int length = 0;
        PRMBLD(out, length, c.prompt, c.deftext, c.allowed);
        EXPECT_EQ(out.substr(0, static_cast<std::size_t>(length)), c.expected);
        EXPECT_EQ(out.substr(static_cast<std::size_t>(length)), std::string(512 - c.expected.size(), ' '));
    }
    std::string out(512, ' ');
    int length = 0;
    PRMBLD(out, length, std::string(510, 'P'), "5", true);
    EXPECT_EQ(length, 512);
    EXPECT_EQ(out, "PPPP" + std::string(508, '*'));
}

TEST_F(ReadCycle, RefusedAnswerIsAskedAgainAndAQuestionDoesNotCount) {
    input({"X", "?", "Y", "7"});
    std::vector<std::string> seen;
    begin_command();
    EXPECT_TRUE(read_cycle("NXTINT", "Number", "5", digits_reader(seen)));
    EXPECT_EQ(seen, (std::vector<std::string>{"X", "?", "Y", "7"}));
    EXPECT_EQ(journal_line(), "7");
    EXPECT_TRUE(log_has("    ?X?  ILLEGAL <INTEGER>"));
    EXPECT_EQ(command_input().read_mode, cmdin::kContinueLine);
}

TEST_F(ReadCycle, AttemptsUsedUpEndTheCommand) {
    input({"A", "B", "C", "9"});
    std::vector<std::string> seen;
    begin_command();
    command_input().defaults_allowed = false;
    EXPECT_FALSE(read_cycle("NXTINT", "Number", "?", digits_reader(seen)));
    EXPECT_EQ(seen.size(), 3U);
    EXPECT_TRUE(log_has("      END COMMAND"));
    EXPECT_FALSE(log_holds("?C?"));
    EXPECT_TRUE(command_input().defaults_allowed);
    // Its journal line is to be written as a comment line.
    EXPECT_TRUE(command_input().command_abandoned);
    EXPECT_EQ(CMDABT(), 1);
}

TEST_F(ReadCycle, AbandonedFieldEndsTheCycleAtOnce) {
    input({"..", "7"});
    std::vector<std::string> seen;
    begin_command();
    EXPECT_FALSE(read_cycle("NXTINT", "Number", "5", digits_reader(seen)));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(log_has("      END COMMAND"));
    // The command ".." abandoned stands in the journal as a comment.
    EXPECT_TRUE(command_input().command_abandoned);
}

}  // namespace
}  // namespace vantel
