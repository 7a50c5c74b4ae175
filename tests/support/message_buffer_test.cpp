/*
 * These tests drive a message buffer from outside: MSGPUT and MSGAPP fill it line by line, MSGUSE
 * issues and empties it at a severity, and the outcome is read back as log records, as popped
 * lines, or as window and message box text. log() shows issued records with their leading blank
 * and star columns, while pop_all() takes the bare lines still waiting. Settings made through
 * MESSAG, MSGLVL, MSGSEV and MSGDSU act on the calls that follow, so the order of calls within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/units.h"
#include "support/messages.h"
#include "support/run_log_fixture.h"
#include "support/windows_startup.h"

namespace vantel {
namespace {

using MessageBufferTest = testing_support::RunLogFixture;

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// A text of n characters whose pieces can be told apart.
std::string digits(std::size_t n) {
    // The digits run in a cycle, so digits(12) is "012345678901". A character lost or doubled at a
    // wrap shifts all that follow and breaks the comparison.
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + i % 10));
    return s;
}

TEST_F(MessageBufferTest, IssuesLevelTwoWithStarsAndIndentsFurtherLines) {
    MSGPUT("A");
    MSGUSE(2);
    MSGPUT("FIRST");
    MSGPUT("SECOND");
    // The buffer is already empty here, so this call must add no record; the exact comparison of
    // the log would show one.
    MSGUSE(2);
    // Each record is a blank followed by the issued line.
    EXPECT_EQ(log(), (std::vector<std::string>{"    ** A", "    ** FIRST", "       SECOND"}));
    EXPECT_TRUE(pop_all().empty());
}

TEST_F(MessageBufferTest, WrapsLongTextsAtColumn78) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> piece_lengths;  // characters of the text on each line
    };
    // No line may pass 80 columns, counting the marks. A text of 80 stays whole; 81 becomes 78
    // plus " &", then "& " plus 3. A middle line carries both marks and so holds only 76, which is
    // why 157 splits into 78, 76 and 3, while 156 still fits into two lines.
    for (const Case& c : std::vector<Case>{{80, {80}}, {81, {78, 3}}, {156, {78, 78}}, {157, {78, 76, 3}}}) {
        const std::string text = digits(c.length);
        MSGPUT(text);
        const std::vector<std::string> lines = pop_all();
        // This must be an assertion that ends the test, since the loop below uses the index of a
        // line to reach into piece_lengths.
        ASSERT_EQ(lines.size(), c.piece_lengths.size()) << c.length;
        std::size_t used = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool first = i == 0;
            const bool last = i + 1 == lines.size();
            std::string expected = first ? "" : "& ";
            expected += text.substr(used, c.piece_lengths[i]);
            if (!last) expected += " &";
            EXPECT_EQ(lines[i], expected) << c.length << " line " << i;
            used += c.piece_lengths[i];
        }
        EXPECT_EQ(used, c.length);
    }
}

TEST_F(MessageBufferTest, EightyOneCharactersAtLevelZeroGiveTwoRecords) {
    const std::string text = digits(81);
    MSGPUT(text);
    MSGUSE(0);
    // The six blanks are the five star columns, empty at level 0, and the blank after them. They
    // come on top of the 80 columns of the wrapped line.
    EXPECT_EQ(log(), (std::vector<std::string>{" " + repeat(' ', 6) + text.substr(0, 78) + " &",
                                               " " + repeat(' ', 6) + "& " + text.substr(78)}));
}

TEST_F(MessageBufferTest, TwentyFifthLineReportsAndStartsAgain) {
    for (int i = 1; i <= 24; ++i) MSGPUT("LINE " + std::to_string(i));
    MSGPUT("NEW");
    const std::vector<std::string> records = log();
    // Four heading records, the 24 old lines and a closing blank record make 29, so the indexes up
    // to 28 used below exist.
    ASSERT_GE(records.size(), 4u + 24u + 1u);
    EXPECT_EQ(records[0], "***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
    EXPECT_EQ(records[1], "      SUBROUTINE: MSGPUT");
    EXPECT_EQ(records[2], "      CLEARING BUFFER: TOO MANY LINES IN BUFFER:       24");
    EXPECT_EQ(records[3], "      CONTENTS OF MESSAGE BUFFER:");
    EXPECT_EQ(records[4], "      LINE 1");
    EXPECT_EQ(records[27], "      LINE 24");
    EXPECT_EQ(records[28], " ");
    // The 25th line is not lost: the old contents are reported and cleared first, then the new
    // line is stored alone.
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"NEW"}));
}

TEST_F(MessageBufferTest, AppendJoinsFitsOrCarriesOver) {
    MSGPUT("A");
    // The number is the count of blanks put between the old text and the new.
    MSGAPP(1, "B");
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"A B"}));

    MSGAPP(1, "B");  // an empty buffer starts a blank line
    EXPECT_EQ(pop_all(), (std::vector<std::string>{" B"}));

    // The limit column is 73 with five star columns.
    const std::string start = repeat('X', 70);
    // 70 characters and the joining blank fill 71 columns, which leaves columns 72 and 73. A text
    // without a blank to break at moves whole to a new line, and the joining blank is dropped.
    MSGPUT(start);
    MSGAPP(1, "NOBLANKHERE");
    EXPECT_EQ(pop_all(), (std::vector<std::string>{start, "NOBLANKHERE"}));

    MSGPUT(start);
    MSGAPP(1, "AB CDEFGH");  // no blank within the two columns left
    EXPECT_EQ(pop_all(), (std::vector<std::string>{start, "AB CDEFGH"}));

    MSGPUT(start);
    MSGAPP(1, "A BCDEFGH");  // "A " fits into columns 72 and 73
    EXPECT_EQ(pop_all(), (std::vector<std::string>{start + " A", "BCDEFGH"}));
}

TEST_F(MessageBufferTest, SwitchedOffLevelsAreSilentAndNested) {
    MSGLVL("OFF", 2);
    MSGPUT("HIDDEN");
    MSGUSE(2);
    // A silenced message is still taken out of the buffer, so it cannot turn up with a later one.
    EXPECT_TRUE(pop_all().empty());
    MSGLVL("OFF", 2);
    MSGLVL("ON", 2);
    MSGPUT("STILL HIDDEN");
    // OFF was called twice and ON once, so level 2 is still off, and that silences level 1 as
    // well. Only the second ON below lets messages through.
    MSGUSE(1);
    MSGLVL("ON", 2);
    MSGPUT("SHOWN");
    MSGUSE(2);
    EXPECT_EQ(log(), (std::vector<std::string>{"    ** SHOWN"}));
}

TEST_F(MessageBufferTest, OnWithoutOffReportsAndChangesNothing) {
    MSGLVL("ON", 0);
    EXPECT_TRUE(log_has("      SUBROUTINE: MSGLVL"));
    EXPECT_TRUE(log_has("      ILLEGAL \"ON: CALL. LEVEL=        0"));
    MSGPUT("SHOWN");
    MSGUSE(0);
    EXPECT_EQ(log().back(), "       SHOWN");
}

TEST_F(MessageBufferTest, ResetClearsTheLevelsBelowTheHighest) {
    MSGLVL("OFF", 2);
    MSGLVL("RESET", 0);
    MSGPUT("LEVEL ONE");
    MSGUSE(1);
    MSGPUT("LEVEL TWO");
    MSGUSE(2);
    // RESET lifts the OFF for level 1 but not for level 2, the highest, so the second message
    // leaves no record.
    EXPECT_EQ(log(), (std::vector<std::string>{"     * LEVEL ONE"}));
}

TEST_F(MessageBufferTest, SeverityCodesChooseLevelAndStars) {
    struct Case {
        int isev;
        std::string record;
    };
    // 7 and 99 are cut to level 2, but 101 gives level 1: the hundred is not part of the level. In
    // the same way -100 gives level 0.
    for (const Case& c : std::vector<Case>{{0, "       M"},
                                           {1, "     * M"},
                                           {7, "    ** M"},  // cut to the highest level
                                           {-1, "    ** M"},  // the default level
                                           {99, "    ** M"},
                                           {101, "     * M"},
                                           {-100, "       M"}}) {
        MSGPUT("M");
        MSGUSE(c.isev);
        EXPECT_EQ(log().back(), c.record) << c.isev;
    }
}

TEST_F(MessageBufferTest, ErrorMarkShowsABoxWithTheFirstLineKeptInTheWindow) {
    wimsgwin("VANTEL", Rummain(program_instance(), "VANTEL", false));
    MSGPUT("PLAIN LINE");
    MSGUSE(-100);  // a plain message leaves what the window keeps as it is
    MSGPUT("WARNED");
    MSGUSE(2);     // end mark 1 (warning): the kept lines are forgotten
    EXPECT_TRUE(captured_message_boxes().empty());
    MSGPUT("PLAIN AGAIN");
    MSGUSE(-100);
    // The first argument is the error level and the second the warning level, which must be
    // smaller. From here on level 2 is the error level.
    MSGSEV(2, 1);
    MSGPUT("FAILED");
    MSGUSE(102);
    ASSERT_EQ(captured_message_boxes().size(), 1u);
    EXPECT_EQ(captured_message_boxes()[0].caption, "Error");
    // The box shows only the first line kept since the warning, not the failing line itself. The
    // edit control below still holds all four lines, so forgetting affects the box alone.
    EXPECT_EQ(captured_message_boxes()[0].text, "      PLAIN AGAIN\r\n");
    EXPECT_EQ(edit_text(message_window()->edit),
              "      PLAIN LINE\r\n   ** WARNED\r\n      PLAIN AGAIN\r\n   ** FAILED\r\n");
}

TEST_F(MessageBufferTest, AShownLineEndsWhatTheWindowKeeps) {
    wimsgwin("VANTEL", Rummain(program_instance(), "VANTEL", false));
    MSGPUT("PLAIN");
    MSGUSE(-100);
    show_message_line("SHOWN");  // neither kept itself nor leaving PLAIN kept
    MSGSEV(2, 1);
    MSGPUT("FAILED");
    MSGUSE(102);
    ASSERT_EQ(captured_message_boxes().size(), 1u);
    // With nothing kept before it, the failing message is itself the first line kept.
    EXPECT_EQ(captured_message_boxes()[0].text, "   ** FAILED\r\n");
    EXPECT_EQ(edit_text(message_window()->edit), "      PLAIN\r\nSHOWN\r\n   ** FAILED\r\n");
    EXPECT_EQ(log(), (std::vector<std::string>{"       PLAIN", " SHOWN", "    ** FAILED"}));
}

TEST_F(MessageBufferTest, IllegalSeverityReportsAndUsesTheDefaultLevel) {
    MSGPUT("M");
    MSGUSE(-5);
    EXPECT_TRUE(log_has("      ILLEGAL VALUE OF ISEV=       -5"));
    EXPECT_EQ(log().back(), "    ** M");
}

TEST_F(MessageBufferTest, StartAndSettersCorrectBadValuesAfterAReport) {
    // The 12 is cut to 10 first, and the 3 star columns are then widened to hold ten stars. The
    // second report therefore names 10, not 12.
    MESSAG(6, 3, 12);
    EXPECT_TRUE(log_has("      MSTARU TOO LARGE. MAX VALUE USED:       10"));
    EXPECT_TRUE(log_has("      NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:       10"));
    MSGDSU(11);
    EXPECT_TRUE(log_has("      ILLEGAL VALUE OF LSTARU. USING:       10"));
    MSGPUT("M");
    MSGUSE(-1);
    // -1 picks the default level, which MSGDSU has just cut from 11 to 10, hence ten stars.
    EXPECT_EQ(log().back(), " ********** M");

    MSGSEV(2, 2);
    EXPECT_TRUE(log_has("      CALL IGNORED: IWAR MUST BE < IERR. IERR:        2"));
}

TEST_F(MessageBufferTest, UnknownLevelOptionStopsTheRun) {
    // stop_status hands back the status of the stop, so the test can go on to read what was logged
    // before it.
    EXPECT_EQ(stop_status([] { MSGLVL("SOMETIMES", 2); }), 1);
    const std::vector<std::string> records = log();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0], "***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
    EXPECT_EQ(records[1], "      SUBROUTINE: MSGLVL");
    // The text is 35 characters long and is padded to 79; the level follows, right-justified in
    // nine columns.
    EXPECT_EQ(records[2], "      " + std::string("ILLEGAL VALUE OF OPTION = SOMETIMES") + repeat(' ', 79 - 35) +
                              "        0");
    EXPECT_TRUE(log_has(" ----- FILES SAVED BY \"VANTEL:WINDUP\""));
    EXPECT_EQ(records.back(), " %NOT IMPLEMENTED");
}

TEST_F(MessageBufferTest, PopTakesTheFirstLine) {
    std::string line(10, 'x');
    int length = 0;
    MSGPOP(line, length);
    // A length of -1 tells an empty buffer from an empty line, and the old contents of the string
    // are blanked.
    EXPECT_EQ(length, -1);
    EXPECT_EQ(line, repeat(' ', 10));

    MSGPUT("ONE");
    MSGPUT("TWO");
    MSGPUT("THREE");
    MSGPOP(line, length);
    EXPECT_EQ(length, 3);
    // The string keeps its ten characters and is padded with blanks; the length counts only the
    // text.
    EXPECT_EQ(line, "ONE       ");
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"TWO", "THREE"}));
}

TEST_F(MessageBufferTest, MessageUnitRecordsFollowLineFeeds) {
    MSGWRU("A\n\nB\n");
    MSGWRU("   ");
    EXPECT_EQ(log(), (std::vector<std::string>{" A", "  ", " B", "  "}));
}

TEST_F(MessageBufferTest, ProgressLinesGoOutWithTheNextMessageOrWithinAQuarterSecond) {
    // The run log as the program has it: each record handed to the system as it is written.
    close_unit(6);
    UnitSpec spec;
    spec.file = (dir_ / "VANTEL.MLG").string();
    spec.status = UnitStatus::Replace;
    spec.write_through = true;
    ASSERT_EQ(open_unit(6, spec), 0);
    MESSAG(6, 5, 2);
    // What the system has of the log, nothing flushed: the lines holding TEXT.
    const auto on_disk = [&](const std::string& text) {
        int count = 0;
        for (const std::string& line : testing_support::file_lines((dir_ / "VANTEL.MLG").string()))
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    };
    for (const char* text : {"PROGRESS 1", "PROGRESS 2"}) {
        MSGPUT(text);
        issue_progress(0);
    }
    MSGPUT("DONE");
    MSGUSE(0);
    // Every line, in the order issued, once.
    std::vector<std::string> issued;
    for (const std::string& line : testing_support::file_lines((dir_ / "VANTEL.MLG").string())) {
        // Blank lines and leading blanks are dropped, so only the texts and their order are
        // compared.
        if (line.find_first_not_of(' ') != std::string::npos) issued.push_back(line.substr(line.find_first_not_of(' ')));
    }
    EXPECT_EQ(issued, (std::vector<std::string>{"PROGRESS 1", "PROGRESS 2", "DONE"}));
    // A progress line a quarter of a second after the last that went out goes out at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    MSGPUT("PROGRESS 3");
    issue_progress(0);
    // No further message follows, so the line must have reached the file through issue_progress
    // itself. The 300 ms wait is longer than the quarter second.
    EXPECT_EQ(on_disk("PROGRESS 3"), 1);
}

TEST_F(MessageBufferTest, NoMessageUnitWritesNothing) {
    // Unit 0 means there is no message unit; MSGUSE may still be called and simply writes no
    // record.
    MESSAG(0, 5, 2);
    MSGPUT("M");
    MSGUSE(2);
    EXPECT_TRUE(log().empty());
}

TEST_F(MessageBufferTest, OperatingErrorLineHoldsTheErrorText) {
    MSGOPR(29);
    // The text is put into the buffer and not issued. The number is right-justified in six columns
    // before the colon.
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"    29:FILE NOT FOUND"}));
}

TEST_F(MessageBufferTest, IdentifiesTheLibrary) {
    // The strings are sized beforehand as fixed fields. Any '?' left over would show a field that
    // was not padded with blanks to its full length.
    std::string name(10, '?'), title(40, '?'), version(10, '?'), t4(10, '?'), t5(50, '?'), date(11, '?');
    MSGIDT(name, title, version, t4, t5, date);
    EXPECT_EQ(name, "MESSAG    ");
    EXPECT_EQ(title.substr(0, 33), "Message and simple error handling");
    EXPECT_EQ(version, "6.1-06    ");
    EXPECT_EQ(t4, repeat(' ', 10));
    EXPECT_EQ(date, "18-MAR-2005");
}

}  // namespace
}  // namespace vantel
