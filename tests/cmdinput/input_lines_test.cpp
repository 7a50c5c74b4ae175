// The field reader: how typed lines are taken apart into fields, how the
// special characters act, where lines come from and how fields are given again.
#include <filesystem>
#include <string>
#include <vector>

#include "cmdinput/command_input_fixture.h"
#include "support/arguments.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {
namespace {

using testing_support::CommandInputFixture;

class InputLines : public CommandInputFixture {};

struct SplitCase {
    std::string line;
    std::vector<std::string> fields;  // an empty field is one blank
    std::string journal;              // the journal line after the last field
};

TEST_F(InputLines, LinesSplitIntoFieldsAndJournalAsTyped) {
    const std::vector<SplitCase> cases = {
        {"A,,B", {"A", " ", "B"}, "A,,B"},
        {"A , B", {"A", "B"}, "A,B"},
        {"A ,B", {"A", "B"}, "A,B"},
        {"  A    B  ", {"A", "B"}, "A B"},
        {",", {" "}, ""},
        {",5", {"5"}, "5"},
        {"A,", {"A", " "}, "A,"},
        {"'IT''S A'", {"IT'S A"}, "'IT''S A'"},
        {"'A B' C", {"A B", "C"}, "'A B' C"},
        {"''", {" "}, "''"},
        {"'A B", {"A B"}, "'A B'"},
        {"A '", {"A", " "}, "A ''"},
        {"'$;..,' X", {"$;..,", "X"}, "'$;..,' X"},
        {"abc 'de f'", {"ABC", "DE F"}, "ABC 'DE F'"},
        {"A\tB", {"A", "B"}, "A B"},
        {".5 5..", {".5", "5.."}, ".5 5.."},
        // Fields whose characters run up to a quote, a full stop or a comma.
        {"AB'C D'E F", {"ABC DE", "F"}, "AB'C D'E F"},
        {"ABC..D,X1Y2-Z_3", {"ABC..D", "X1Y2-Z_3"}, "ABC..D,X1Y2-Z_3"},
    };
    for (const SplitCase& c : cases) {
        CMDINI(3, 2000000, kInput, kTerminal);
        input({c.line, "ZZ"});
        EXPECT_EQ(fields_before_sentinel(), c.fields) << c.line;
        // The sentinel was read from a new line: strip it off the journal.
        NEWTRY(1);
        EXPECT_EQ(journal_line(), c.journal) << c.line;
    }
}

TEST_F(InputLines, FieldsTypedInQuotesAreMarkedQuoted) {
    struct Case {
        std::string line;
        std::vector<bool> quoted;  // per field
    };
    const std::vector<Case> cases = {
        {"A 'A' ''", {false, true, true}},
        {"'A'B X'Y'", {true, true}},
        {"'A,B',C", {true, false}},
    };
    for (const Case& c : cases) {
        CMDINI(3, 2000000, kInput, kTerminal);
        input({c.line});
        begin_command();
        std::vector<bool> quoted;
        for (std::size_t k = 0; k < c.quoted.size(); ++k) {
            next_field();
            quoted.push_back(command_input().field_quoted);
        }
        EXPECT_EQ(quoted, c.quoted) << c.line;
    }
}

TEST_F(InputLines, LetterCaseOptionKeepsTheLineAsTyped) {
    input({"abc", "ZZ"});
    TXTCAS("input");
    EXPECT_EQ(fields_before_sentinel(), std::vector<std::string>{"abc"});
    EXPECT_EQ(stop_status([] { TXTCAS("MIXED"); }), 1);
    EXPECT_TRUE(log_holds("Illegal case option: MIXED"));
}

TEST_F(InputLines, QuestionMarkEndsTheFieldOutsideQuotesOnly) {
    input({"CO?", "'A?'"});
    begin_command();
    const Field asked = next_field();
    EXPECT_EQ(asked.text, "CO?");
    EXPECT_EQ(asked.iquest, 1);
    begin_command();
    const Field quoted = next_field();
    EXPECT_EQ(quoted.text, "A?");
    EXPECT_EQ(quoted.iquest, 0);
}

TEST_F(InputLines, TwoFullStopsOrADollarAbandonTheCommand) {
    for (const std::string line : {"..", "..5", "DEFINE ..", "A $B", "A B$"}) {
        CMDINI(3, 2000000, kInput, kTerminal);
        input({line});
        begin_command();
        Field field;
        for (int k = 0; k < 3 && field.ok; ++k) field = next_field();
        EXPECT_FALSE(field.ok) << line;
        EXPECT_EQ(field.text, "..") << line;
        EXPECT_EQ(CMDABT(), 1) << line;
        EXPECT_FALSE(command_input().line_abandoned) << line;
    }
}

TEST_F(InputLines, SemicolonTakesEveryFurtherDefaultUntilASkipRequest) {
    input({"DEF;A B", "DEF;;", "NEXT"});
    begin_command();
    EXPECT_EQ(next_field().text, "DEF");
    EXPECT_EQ(next_field().text, " ");
    EXPECT_EQ(next_field().text, " ");
    SKPINP();
    EXPECT_EQ(next_field().text, "A");
    EXPECT_EQ(next_field().text, "B");

    begin_command();
    EXPECT_EQ(next_field().text, "DEF");
    SKPINP();
    EXPECT_EQ(next_field().text, " ");
    EXPECT_EQ(next_field().text, " ");
    begin_command();
    EXPECT_EQ(next_field().text, "NEXT");
}

TEST_F(InputLines, CommentAndOperatingSystemLinesAreNotFields) {
    const std::filesystem::path marker = dir_ / "marker";
    input({"%% OPENED DATE: x", "% a note", "!touch '" + marker.string() + "'", "   !   ", "COMMAND"});
    attach_journal();
    begin_command();
    EXPECT_EQ(next_field().text, "COMMAND");
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_EQ(journal(), std::vector<std::string>{" % A NOTE"});
    // From the primary input comment lines are journalled but not shown.
    EXPECT_FALSE(log_holds("A NOTE"));
}

TEST_F(InputLines, EndOfThePrimaryInputAbandonsTheLine) {
    input({"A"});
    begin_command();
    EXPECT_EQ(next_field().text, "A");
    const Field field = next_field();
    EXPECT_FALSE(field.ok);
    EXPECT_EQ(field.text, "..");
    EXPECT_TRUE(command_input().line_abandoned);
    EXPECT_TRUE(log_holds("* TERMINATED BY END-OF-FILE OR CONTROL-Z"));
    // The top-level read then ends the run.
    if (command_input().line_abandoned) SHWTXT("     * FORCED EXIT FROM PROGRAM");
    EXPECT_TRUE(log_holds("      * FORCED EXIT FROM PROGRAM"));
}

TEST_F(InputLines, PromptIsEchoedWhenTheLineIsReadFromTheTerminalInput) {
    // Out of line mode the prompt is held for the graphics window; no line
    // comes from there, so the line is read from the terminal's input and the
    // prompt is shown there after all, once.
    input({"A", "B"});
    begin_command();
    next_field("Give A? /1/ ");
    command_input().line_mode = false;
    begin_command();
    next_field("Held");
    EXPECT_TRUE(command_input().held_prompt.empty());
    flush_unit(kTerminal);
    EXPECT_EQ(file_lines("terminal.txt"), (std::vector<std::string>{" Give A? /1/ ", " Held"}));
}

TEST_F(InputLines, LineLongerThan512CharactersIsRefusedWhole) {
    const std::string field(512, 'X');
    // Blanks after the 512th character do not make a line too long; a typed
    // line that is too long is refused and the next one read.
    input({field + "   ", field + "TAIL", "ZZ"});
    EXPECT_EQ(fields_before_sentinel(), std::vector<std::string>{field});
    EXPECT_TRUE(log_holds("LINE LONGER THAN 512 CHARACTERS REFUSED"));

    // In a command file it abandons the command and the file, and leaves
    // nothing in the journal line.
    input({"FROM-PRIMARY"});
    command_file({"DEFINE POINT", field + " 1", "NEVER"});
    begin_command();
    next_field();
    next_field();
    EXPECT_FALSE(next_field().ok);
    EXPECT_EQ(INPPRI(), 1);
    EXPECT_TRUE(command_file_failed());
    EXPECT_EQ(journal_line(), "DEFINE POINT");
}

TEST_F(InputLines, ReadErrorIsShownAndInputReturnsToThePrimaryInput) {
    input({"FROM-PRIMARY"});
    INPFIL(40, 5);  // no file is open on unit 40
    begin_command();
    EXPECT_EQ(next_field().text, "FROM-PRIMARY");
    EXPECT_EQ(INPPRI(), 1);
    EXPECT_TRUE(log_holds("26:"));
}

TEST_F(InputLines, NewtryGivesFieldsAgainFromANewLine) {
    input({"A B C", "D", "E"});
    begin_command();
    next_field();
    next_field();
    next_field();
    NEWTRY(2);
    EXPECT_EQ(journal_line(), "A");
    EXPECT_EQ(next_field().text, "D");
    EXPECT_EQ(journal_line(), "A D");
    // Asking for more fields than the line holds abandons the command.
    NEWTRY(3);
    const Field field = next_field();
    EXPECT_FALSE(field.ok);
}

TEST_F(InputLines, NewtrySkipsQuotedBlanksWhenSteppingBack) {
    input({"X 'A B' Y"});
    begin_command();
    next_field();
    next_field();
    next_field();
    NEWTRY(2);
    EXPECT_EQ(journal_line(), "X");
}

TEST_F(InputLines, WrongAnswerInACommandFileAbandonsTheCommandAndTheFile) {
    input({"FROM-PRIMARY"});
    command_file({"DEFINE WRONG", "NEVER"});
    begin_command();
    next_field();
    next_field();
    NEWTRY(1);
    EXPECT_EQ(INPPRI(), 1);
    command_input().check_done = true;
    EXPECT_FALSE(next_field().ok);
}

TEST_F(InputLines, MisuseEndsInTheSystemErrorStop) {
    input({"A"});
    begin_command();
    next_field();
    NEWTRY(1);
    EXPECT_EQ(stop_status([] { NEWTRY(1); }), 1);
    EXPECT_TRUE(log_holds("CALLED TWICE"));
    EXPECT_EQ(stop_status([] { NEWTRY(0); }), 1);
    EXPECT_TRUE(log_holds("ILLEGAL PARAMETER"));
    // A read without the interrupt check since the previous one.
    int iquest = 0;
    command_input().check_done = false;
    EXPECT_EQ(stop_status([&] { GETPAR("Prompt", iquest); }), 1);
    EXPECT_TRUE(log_holds("NOT CALLED TRMNAT OR NXTCOM."));
}

TEST_F(InputLines, IdentificationTexts) {
    std::string name(10, '?'), title(100, '?'), version(10, '?'), t4(10, '?'), t5(50, '?'), date(11, '?');
    CMDLID(name, title, version, t4, t5, date);
    EXPECT_EQ(name, padded("RUMDAK", 10));
    EXPECT_EQ(title, padded("ZORS Command Input Library", 100));
    EXPECT_EQ(version, padded("7.1-02", 10));
    EXPECT_EQ(date, " 2-DEC-2005");
    EXPECT_EQ(t5, std::string(50, ' '));
}

TEST_F(InputLines, ForcedExitFollowsTheArgumentAndTheSwitch) {
    EXPECT_EQ(FRCEXT(" "), 0);
    EXPECT_EQ(FRCEXT("on"), 1);
    EXPECT_EQ(FRCEXT("MAYBE"), 1);
    EXPECT_EQ(FRCEXT("OFF"), 0);
    CMDINI(3, 2000000, kInput, kTerminal);
    ParseArgString("/FORCED-EXIT");
    EXPECT_EQ(FRCEXT(" "), 1);
}

}  // namespace
}  // namespace vantel
