// The journal: command lines with their pending comment lines, rewritten
// fields, long commands cut over several lines, and the journal read back.
#include <random>
#include <string>
#include <vector>

#include "cmdinput/abandoned_journal_line.h"
#include "cmdinput/command_input_fixture.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {
namespace {

using testing_support::CommandInputFixture;

class Journal : public CommandInputFixture {
protected:
    // Reads every field of LINE as one command.
    void read_command(const std::string& line, int fields) {
        input({line});
        begin_command();
        for (int k = 0; k < fields; ++k) next_field();
    }

    // The fields the journal's command lines give when read back as input.
    std::vector<std::string> replayed_fields() {
        std::vector<std::string> lines = journal();
        CMDINI(3, 2000000, kInput, kTerminal);
        {
            std::ofstream out(dir_ / "replay.txt", std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines) out << line << '\n';
        }
        open_file(kInput, "replay.txt", UnitStatus::Old);
        begin_command();
        std::vector<std::string> fields;
        for (;;) {
            const Field field = next_field();
            if (!field.ok) break;
            fields.push_back(field.text);
        }
        return fields;
    }
};

TEST_F(Journal, CommandLineIsFollowedByItsPendingComments) {
    attach_journal();
    input({"def poi P1"});
    begin_command();
    // The keyword readers rewrite their fields into the full keywords.
    for (std::string keyword : {"DEFINE", "POINT"}) {
        next_field();
        FULLOG(keyword);
    }
    next_field();
    LOGMSG(2, "A MESSAGE");
    LOGMSG(1, "A NOTE");
    WRILOG();
    EXPECT_EQ(journal(), (std::vector<std::string>{"DEFINE POINT P1", "%% A MESSAGE", "%  A NOTE"}));
    // Read at the primary input, the line is shown as it was read, not
    // again as the journal has it.
    EXPECT_TRUE(log_has(" DEF POI P1"));
    EXPECT_FALSE(log_has(" DEFINE POINT P1"));
}

TEST_F(Journal, CommandNotJournalledDropsItsMessagesToo) {
    attach_journal();
    read_command("PLOT", 1);
    LOGMSG(2, "DROPPED");
    LOGCOF();
    WRILOG();
    LOGCON();
    LOGMSG(2, "KEPT");
    WRILOG();
    EXPECT_EQ(journal(), std::vector<std::string>{"%% KEPT"});
}

TEST_F(Journal, SixthMessageFlushesTheLineAndTheFirstFive) {
    attach_journal();
    read_command("MESH", 1);
    for (int k = 1; k <= 6; ++k) LOGMSG(2, "MESSAGE " + std::to_string(k));
    EXPECT_EQ(journal().size(), 6U);
    EXPECT_EQ(journal().front(), "MESH");
    WRILOG();
    EXPECT_EQ(journal().back(), "%% MESSAGE 6");
    // A long message line keeps 77 characters after its prefix.
    LOGMSG(1, std::string(70, 'A') + std::string(30, 'B'));
    WRILOG();
    EXPECT_EQ(journal().back(), "%  " + std::string(70, 'A') + std::string(7, 'B'));
}

TEST_F(Journal, IssuedMessagesReachTheJournalThroughTheMessageLibrary) {
    attach_journal();
    MSGLOG(1, -1);
    read_command("CHECK", 1);
    MSGPUT("ELEMENT 12 IS DISTORTED");
    MSGUSE(1);
    WRILOG();
    const std::vector<std::string> lines = journal();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "CHECK");
    EXPECT_EQ(lines[1].substr(0, 3), "%% ");
    EXPECT_NE(lines[1].find("ELEMENT 12 IS DISTORTED"), std::string::npos);
}

struct RewriteCase {
    std::string line;  // typed; its last field is rewritten
    int fields;
    std::string text;
    std::string journal;
};

TEST_F(Journal, RewrittenFieldIsSeparatedByABlankAndQuotedWhenItMust) {
    const std::vector<RewriteCase> cases = {
        {"DEF", 1, "DEFINE", "DEFINE"},
        {"A,B", 2, "  BETA", "A BETA"},
        {"A,,B", 2, "5", "A 5"},
        {"T X", 2, "A B", "T 'A B'"},
        {"T X", 2, "'A B'", "T 'A B'"},
        {"T X", 2, "IT'S", "T 'IT''S'"},
        {"T X", 2, "A;B", "T 'A;B'"},
        {"T X", 2, " ", "T ''"},
        {"T 'X Y' Z", 2, "W", "T W Z"},
        // Already in its journal form: kept where it stands, unless a comma
        // stands before it.
        {"DEFINE", 1, "DEFINE", "DEFINE"},
        {"A BETA", 2, "  BETA", "A BETA"},
        {"A,BETA", 2, "BETA", "A BETA"},
        {"T 'A B'", 2, "A B", "T 'A B'"},
        {"T 'X' Z", 2, "X", "T X Z"},
    };
    for (const RewriteCase& c : cases) {
        CMDINI(3, 2000000, kInput, kTerminal);
        read_command(c.line, c.fields);
        std::string text = c.text;
        FULLOG(text);
        if (c.line.ends_with(" Z")) next_field();
        EXPECT_EQ(journal_line(), c.journal) << c.line << " / " << c.text;
        EXPECT_EQ(text, padded(stripped(c.text), c.text.size())) << "left-justified in place";
    }
}

TEST_F(Journal, LongCommandIsCutBeforeAFieldAndReplaysTheSameFields) {
    attach_journal();
    // Rewritten fields: 60 keywords of 14 characters make about 900.
    std::string line;
    for (int k = 0; k < 60; ++k) line += "K ";
    read_command(line, 0);
    std::vector<std::string> expected;
    for (int k = 0; k < 60; ++k) {
        next_field();
        std::string keyword = "KEYWORD-" + std::to_string(100000 + k);
        FULLOG(keyword);
        expected.push_back(std::string(trimmed(keyword)));
    }
    WRILOG();
    const std::vector<std::string> lines = journal();
    ASSERT_GE(lines.size(), 2U);
    for (const std::string& written : lines) {
        EXPECT_LE(written.size(), 512U);
        EXPECT_EQ(written.substr(0, 8), "KEYWORD-") << "each line begins with a field";
    }
    EXPECT_EQ(replayed_fields(), expected);
}

TEST_F(Journal, LongTypedCommandOverSeveralLinesReplaysTheSameFields) {
    attach_journal();
    std::string lines[3];
    std::size_t typed = 0;
    for (int l = 0; l < 3; ++l) {
        for (int k = 0; k < 30; ++k, ++typed) {
            lines[l] += (k % 7 == 3) ? "'Q " + std::to_string(typed) + "'" : "F" + std::to_string(1000000 + typed);
            lines[l] += k % 5 == 4 ? "," : " ";
        }
    }
    input({lines[0], lines[1], lines[2]});
    begin_command();
    // Each line ends with a comma, the separator of one empty field.
    std::vector<std::string> fields;
    for (std::size_t k = 0; k < typed + 3; ++k) fields.push_back(next_field().text);
    EXPECT_EQ(fields[3], "Q 3");
    EXPECT_EQ(fields[30], " ");
    WRILOG();
    ASSERT_GE(journal().size(), 2U);
    std::vector<std::string> replayed = replayed_fields();
    EXPECT_EQ(replayed, fields);
}

TEST_F(Journal, FieldRunningPastTheJournalLineMovesWholeToTheNext) {
    // Fields of plain characters typed on two lines of one command, the
    // second running past the 512th character of the journal line or ending
    // right at it: the journal is cut before that field, and the field and
    // the journal replay whole.
    struct Case {
        std::size_t first;
        std::size_t second;
    };
    const std::vector<Case> cases = {{300, 300}, {300, 211}, {300, 212}, {511, 2}, {100, 512}};
    for (const Case& c : cases) {
        CMDINI(3, 2000000, kInput, kTerminal);
        attach_journal();
        const std::string first(c.first, 'A');
        const std::string second = "B" + std::string(c.second - 1, 'C');
        input({first, second});
        begin_command();
        const std::vector<std::string> fields = {next_field().text, next_field().text};
        EXPECT_EQ(fields, (std::vector<std::string>{first, second})) << c.first << "+" << c.second;
        WRILOG();
        for (const std::string& written : journal()) EXPECT_LE(written.size(), 512U) << c.first << "+" << c.second;
        EXPECT_EQ(replayed_fields(), fields) << c.first << "+" << c.second;
    }
}

TEST_F(Journal, TypedCommandsReplayFromTheJournalToTheSameFields) {
    // Lines of separators and quotes in every order; each line is one command
    // whose fields are read until the line is used up. (A "?" field is never
    // journalled: the reader asks again and steps it back.)
    std::mt19937 random(20261212);
    const std::string alphabet = "AB ,''x";
    std::vector<std::string> lines;
    for (int n = 0; n < 400; ++n) {
        std::string line = "C ";
        const int length = 1 + static_cast<int>(random() % 30);
        for (int k = 0; k < length; ++k) line += alphabet[random() % alphabet.size()];
        lines.push_back(line);
    }
    auto read_commands = [](std::size_t count) {
        std::vector<std::vector<std::string>> commands;
        for (std::size_t n = 0; n < count; ++n) {
            begin_command();
            std::vector<std::string> fields;
            Field field;
            do {
                field = next_field();
                fields.push_back(field.text);
            } while (field.ok && command_input().position <= cmdin::kLineLength);
            commands.push_back(fields);
        }
        WRILOG();
        return commands;
    };
    {
        std::ofstream out(dir_ / "input.txt", std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
    }
    open_file(kInput, "input.txt", UnitStatus::Old);
    attach_journal();
    const std::vector<std::vector<std::string>> typed = read_commands(lines.size());
    ASSERT_EQ(journal().size(), lines.size());

    CMDINI(3, 2000000, kInput, kTerminal);
    {
        std::ofstream out(dir_ / "replay.txt", std::ios::binary | std::ios::trunc);
        for (const std::string& line : journal()) out << line << '\n';
    }
    open_file(kInput, "replay.txt", UnitStatus::Old);
    const std::vector<std::vector<std::string>> replayed = read_commands(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        EXPECT_EQ(replayed[n], typed[n]) << "typed: " << lines[n] << "\njournal: " << journal()[n];
    }
}

TEST_F(Journal, InsertedAndReplacedFields) {
    read_command("ZOOM", 1);
    INSINP("   ");
    EXPECT_EQ(journal_line(), "ZOOM");
    INSINP("1.5 2.5");
    EXPECT_EQ(journal_line(), "ZOOM 1.5");

    CMDINI(3, 2000000, kInput, kTerminal);
    read_command("POINT 1 2 3", 4);
    RUMRLG("P1 ignored", 3);
    EXPECT_EQ(journal_line(), "POINT P1");

    CMDINI(3, 2000000, kInput, kTerminal);
    read_command("NAME 'A B' C", 3);
    RUMRLG("X", 2);
    EXPECT_EQ(journal_line(), "NAME X");
    RUMRLG(" ", 1);
    EXPECT_EQ(journal_line(), "NAME");
    INSINP("Y");
    NEWTRY(1);
    EXPECT_EQ(journal_line(), "NAME");
    EXPECT_EQ(stop_status([] { RUMRLG("X", 0); }), 1);
}

TEST_F(Journal, WriteFailureEndsTheRun) {
    attach_journal();
    read_command("SET", 1);
    // The line was shown in the run log when it was read: the first record
    // written now is the journal's, at its release.
    simulate_write_failure(1);
    WRILOG();
    EXPECT_EQ(stop_status([] { journal_release(); }), 1);
    EXPECT_FALSE(command_input().attached);
    EXPECT_TRUE(log_holds("FAILED TO WRITE ON LOG FILE"));
    EXPECT_TRUE(log_holds("journal.jnl"));
    EXPECT_TRUE(log_holds("THE RUN ENDS; THE MODEL IS AS THE LAST SAVE LEFT IT"));
    EXPECT_TRUE(journal_write_failed());
    EXPECT_TRUE(journal().empty());
}

// Before a wait for a line only the passes the command ended go out (a
// point of DEFINE POINT); a line the reader wrote within a pass, before a
// message, waits, and becomes a comment when the command is abandoned, so
// that no half pass stands in the journal as a command.
TEST_F(Journal, LinesWithinAPassWaitForItAndAreCommentedOutWhenItIsAbandoned) {
    attach_journal();
    input({"DEFINE POINT P1", "P2 < DX", "..", "SET END"});
    begin_command();
    for (int k = 0; k < 3; ++k) next_field();
    WRILOG();
    next_field();
    next_field();
    next_field();
    LOGMSG(2, "TOO LARGE COORDINATE VALUE.");
    write_journal_line_within_pass();
    journal_release_passes();
    EXPECT_EQ(file_lines("journal.jnl"), std::vector<std::string>{"DEFINE POINT P1"});
    EXPECT_FALSE(next_field().ok);
    WRILOG();
    EXPECT_EQ(journal(), (std::vector<std::string>{"DEFINE POINT P1", " % P2 < DX", "%% TOO LARGE COORDINATE VALUE.",
                                                   " % ..", ".."}));
}

// The lines of a command reach the journal file only at the release that
// follows it, all in one piece; a command that leaves nothing in the model
// has every line not yet released made a comment.
TEST_F(Journal, CommandLinesWaitForTheReleaseAndAnUndoneCommandIsCommentedOut) {
    attach_journal();
    read_command("DEFINE POINT P1", 3);
    WRILOG();
    read_command("END", 1);
    WRILOG();
    EXPECT_TRUE(file_lines("journal.jnl").empty());
    EXPECT_EQ(journal(), (std::vector<std::string>{"DEFINE POINT P1", "END"}));
    read_command("COPY P1 Q&", 3);
    WRILOG();
    abandon_unreleased_journal_lines();
    EXPECT_EQ(journal(), (std::vector<std::string>{"DEFINE POINT P1", "END", " % COPY P1 Q&"}));
}

TEST_F(Journal, AbandonedCommandIsACommentLineThatAReplayPassesOver) {
    attach_journal();
    read_command("SET X", 2);
    command_input().command_abandoned = true;  // as the read cycle leaves it after refused answers
    LOGMSG(2, "ILLEGAL ALTERNATIVE");
    WRILOG();
    read_command("SET END", 2);
    WRILOG();
    EXPECT_EQ(journal(), (std::vector<std::string>{" % SET X", "%% ILLEGAL ALTERNATIVE", "SET END"}));
    EXPECT_EQ(replayed_fields(), (std::vector<std::string>{"SET", "END"}));
}

TEST_F(Journal, AbandonedCommandWithAJournalledPartEndsWithAnAbortLine) {
    attach_journal();
    // A command that journals each pass: the first pass is an active line.
    read_command("DEFINE POINT A 0 0 0", 6);
    WRILOG();
    read_command("B X", 2);
    command_input().command_abandoned = true;
    WRILOG();
    // Its abandonment ends the command; the next command starts afresh.
    read_command("SET X", 2);
    command_input().command_part_journalled = false;  // as the next command's keyword reader leaves it
    command_input().command_abandoned = true;
    WRILOG();
    EXPECT_EQ(journal(), (std::vector<std::string>{"DEFINE POINT A 0 0 0", " % B X", "..", " % SET X"}));
}

TEST_F(Journal, PendingCommentsAreWrittenWithoutACommandLine) {
    attach_journal();
    LOGMSG(2, "OPENED");
    WRILOG();
    EXPECT_EQ(journal(), std::vector<std::string>{"%% OPENED"});
    // Detached, nothing is kept.
    LOGCLS();
    LOGMSG(2, "LOST");
    EXPECT_EQ(command_input().pending_count, 0);
}

TEST_F(Journal, QuotingTest) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"ABC", 0}, {"A B", 1}, {" ", 1}, {"", 1}, {"A;B", 1}, {"A$", 1},
        {"1..2", 1}, {"1.2", 0}, {"  ABC  ", 0}, {"'A B'", 1},
        {"1.", 0}, {"A  B  C", 1}, {". .", 1}, {"A .", 1}, {"..", 1},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(QUOREQ(text), expected) << "[" << text << "]";
}

}  // namespace
}  // namespace vantel
