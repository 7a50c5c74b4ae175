// Keyword matching with abbreviation per hyphen segment, and the top-level
// command read: EXIT never abbreviated, "?" lists, HELP never journalled, the
// end of the run, the forced exit and the question between file commands.
#include <algorithm>
#include <string>
#include <vector>

#include "cmdinput/readers_fixture.h"
#include "cmdinput/readers_state.h"

namespace vantel {
namespace {

using testing_support::ReadersFixture;

class KeywordMatch : public ReadersFixture {};

TEST_F(KeywordMatch, MatchesAbbreviationsPerHyphenSegment) {
    const std::vector<std::string> top = top_level();
    const std::vector<std::string> set = table_of({"SET", "SETTINGS", "MESH", "MESH-PARAMETERS", "COMMAND-INPUT-FILE"});
    // An exact match after entries the word only hits; the first of two exact ones.
    const std::vector<std::string> late = table_of({"SETTINGS", "SET-UP", "Set", "SET", "S-U"});
    struct Case {
        const std::vector<std::string>* table;
        std::string word;
        int expected;
    };
    const std::vector<Case> cases = {
        {&top, "DEF", 1},       {&top, "def", 1},          {&top, "COP", 4},     {&top, "CO", -2},
        {&top, "EX", -2},       {&top, "EXIT", 28},        {&top, "#", 27},      {&top, "RE", -3},
        {&top, "RE-D", 9},      {&top, "R-C", 15},         {&top, "XYZ", 0},     {&top, "DEFINEX", 1},
        {&set, "SET", 1},       {&set, "SETT", 2},         {&set, "SETX", 1},    {&set, "SETTINGSX", -2},
        {&set, "MESH", 3},      {&set, "MESH-PAR", 4},     {&set, "MESH-", 4},   {&set, "C-I-F", 5},
        {&set, "COMM", 5},      {&set, "co-i", 5},         {&set, "C-F", 0},     {&set, "S", -2},
        {&late, "set", 3},      {&late, "SET   ", 3},      {&late, "SE", -4},    {&late, "S-U", 5},
        {&late, "SET-U", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KEYMAT(c.word, *c.table, static_cast<int>(c.table->size())), c.expected) << c.word;
    }
    // Only the first N entries take part.
    EXPECT_EQ(KEYMAT("SETT", set, 1), 1);
}

TEST_F(KeywordMatch, PrefixTestCountsWeakAndStrongHits) {
    struct Case {
        std::string word, entry;
        int expected;
    };
    const std::vector<Case> cases = {
        {"CO", "COPY", 1},       {"CO", "CONNECT", 1}, {"CO", "CREATE", 0}, {"COPYX", "COPY", 1},
        {"C-I", "COMMAND-INPUT-FILE", 1}, {"C-X", "COMMAND-INPUT-FILE", 0}, {"", "COPY", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KEYPRE(c.word, c.entry), c.expected) << c.word << " / " << c.entry;
}

TEST_F(KeywordMatch, TopLevelReadSelectsAndJournalsTheFullKeyword) {
    attach_journal();
    input({"cop", "MESH-PAR"});
    EXPECT_EQ(read_command(), 4);
    EXPECT_EQ(journal_line(), "COPY");
    const std::vector<std::string> set = table_of({"MESH", "MESH-PARAMETERS"});
    EXPECT_EQ(read_command(set), 2);
    EXPECT_EQ(journal_line(), "MESH-PARAMETERS");
    WRILOG();
    EXPECT_EQ(journal(), (std::vector<std::string>{"COPY", "MESH-PARAMETERS"}));
}

TEST_F(KeywordMatch, RefusedCommandsAreReportedAndNotJournalled) {
    attach_journal();
    input({"EXI", "EX", "XYZ", "EXIT"});
    const std::size_t from = log().size();
    EXPECT_EQ(read_command(), 0);
    EXPECT_EQ(read_command(), 0);
    EXPECT_EQ(read_command(), 0);
    EXPECT_EQ(read_command(), 28);
    const std::vector<std::string> lines = shown(from);
    const auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    const auto exi = at("   ?EXI?  ILLEGAL COMMAND");
    ASSERT_LT(exi, static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_LT(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("EXIT command may not be abbreviated") != std::string::npos;
                           }) - lines.begin(),
              exi);
    EXPECT_TRUE(was_shown("   ?EX?  NOT UNIQUE COMMAND"));
    EXPECT_TRUE(was_shown("   ?XYZ?  ILLEGAL COMMAND"));
    WRILOG();
    EXPECT_EQ(journal(), (std::vector<std::string>{"EXIT"}));
}

TEST_F(KeywordMatch, QuestionMarkListsTheHits) {
    input({"?", "CO?", "ZZ?"});
    std::size_t from = log().size();
    EXPECT_EQ(read_command(), 0);
    std::vector<std::string> expected;
    for (const std::string& name : top_level()) expected.push_back("     " + std::string(trimmed(name)));
    expected.push_back("     HELP");
    std::vector<std::string> lines = shown(from);
    EXPECT_EQ(lines, expected);

    from = log().size();
    EXPECT_EQ(read_command(), 0);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"     COPY", "     CONNECT"}));

    from = log().size();
    EXPECT_EQ(read_command(), 0);
    EXPECT_TRUE(shown(from).empty());
}

TEST_F(KeywordMatch, HelpIsAddedOnlyWhileTopicsExistAndIsNeverJournalled) {
    // One table for every read, as the main loop makes its own: whether HELP
    // is offered is decided at each read.
    const std::vector<std::string> names = top_level();
    const CommandKeywords keywords(names, static_cast<int>(names.size()));
    const auto read = [&keywords] {
        int icom = 0;
        NXTCOM(icom, "#", keywords);
        return CMDABT() == 0 ? icom : 0;
    };
    attach_journal();
    input({"HELP SP", "COPY", "H", "?"});
    EXPECT_EQ(read(), 4);
    EXPECT_TRUE(log_holds("KEY(S)   Function"));
    WRILOG();
    EXPECT_EQ(journal(), (std::vector<std::string>{"COPY"}));
    EXPECT_TRUE(command_input().logging_on);

    // Without topics there is no HELP entry: H hits nothing, "?" lists no HELP.
    regreset();
    reader_state().topic_count = 0;
    EXPECT_EQ(read(), 0);
    EXPECT_TRUE(was_shown("   ?H?  ILLEGAL COMMAND"));
    const std::size_t from = log().size();
    EXPECT_EQ(read(), 0);
    const std::vector<std::string> listed = shown(from);
    EXPECT_EQ(listed.size(), names.size());
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "     HELP"), 0);
}

TEST_F(KeywordMatch, EndOfInputEndsTheRun) {
    input({});
    const int icom = [] {
        int i = 0;
        const std::vector<std::string> table = top_level();
        NXTCOM(i, "#", table, 28);
        return i;
    }();
    EXPECT_EQ(icom, -1);
    EXPECT_TRUE(command_input().status_ok);
    EXPECT_TRUE(was_shown("     * FORCED EXIT FROM PROGRAM"));
}

TEST_F(KeywordMatch, ForcedExitChoosesExitWithoutReading) {
    input({"COPY"});
    FRCEXT("ON");
    EXPECT_EQ(read_command(), 28);
    EXPECT_TRUE(was_shown("     PROGRAM EXIT REQUESTED FROM COMMAND LINE"));
    FRCEXT("OFF");
    EXPECT_EQ(read_command(), 4);
}

TEST_F(KeywordMatch, CommandFileAsksBeforeItsLastAllowedCommand) {
    // The count 1: the question comes before the first command of the file.
    // An empty answer goes on with the file, a "$" returns to typed input.
    input({"", "$", "DELETE"});
    command_file({"COPY", "CUT", "ZOOM"});
    INPFIL(kCommandFile, 1);
    EXPECT_EQ(read_command(), 4);
    EXPECT_EQ(INPPRI(), 0);
    EXPECT_EQ(read_command(), 25);
    EXPECT_EQ(INPPRI(), 1);
    EXPECT_GE(prompts().size(), 2U);
    EXPECT_EQ(prompts()[0], " INTERACTIVE-INPUT OR DO-NEXT-FROM-FILE /DO-NEXT-FROM-FILE/ >");
}

TEST_F(KeywordMatch, StepQuestionAnswersHelpAndRefusesOtherAnswers) {
    // "?" lists the two answers, a command typed there is refused and the
    // question asked again; INTERACTIVE-INPUT returns to typed input.
    input({"?", "PRINT STATUS", "INTER", "DELETE"});
    command_file({"COPY", "CUT"});
    INPFIL(kCommandFile, 1);
    EXPECT_EQ(read_command(), 25);
    EXPECT_EQ(INPPRI(), 1);
    EXPECT_TRUE(was_shown("       INTERACTIVE-INPUT"));
    EXPECT_TRUE(was_shown("       DO-NEXT-FROM-FILE"));
    EXPECT_TRUE(was_shown("   ?PRINT?  ILLEGAL ALTERNATIVE"));
}

}  // namespace
}  // namespace vantel
