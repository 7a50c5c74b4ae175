/*
 * Tests how the program reports an internal error and winds up. Lines gathered with MSGPUT wait in
 * a buffer; SYSERR writes a header and those lines to the run log, tries the emergency save, adds
 * the walk-back and stops with status 1. MSGMIS and PRTMIS report wrong use of a module and end
 * the same way, unless MSGMIS was armed to go on. A wind-up flag keeps the save from starting over
 * and over. The tests read the log back and compare records exactly, blanks included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/settings.h"
#include "frame/startup.h"
#include "platform/windows.h"
#include "support/messages.h"
#include "support/run_log_fixture.h"
#include "support/windows_startup.h"
#include "support/windup_flag.h"

namespace vantel {
namespace {

using SystemErrorTest = testing_support::RunLogFixture;

const std::string kSaved = " ----- FILES SAVED BY \"VANTEL:WINDUP\"";
// WALK writes these six records on each call. Tests use the size of this list to check that
// nothing else follows the save.
const std::vector<std::string> kWalkBack{"        ",
                                         "        ",
                                         " %PROGRAM WALKBACK BY AUXLIB:WALK:",
                                         " _________________________________",
                                         "        ",
                                         " %NOT IMPLEMENTED"};

// The records of `all` from the first one equal to `first` on.
std::vector<std::string> from(const std::vector<std::string>& all, const std::string& first) {
    // Gives an empty list when `first` is not found, so callers assert the size before they index
    // the result.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == first) return {all.begin() + static_cast<std::ptrdiff_t>(i), all.end()};
    }
    return {};
}

TEST_F(SystemErrorTest, StopWritesHeaderLinesSaveAndWalkBack) {
    MSGPUT("LINE ONE");
    MSGPUT("LINE TWO");
    // The stop is an exception caught by `stop_status`, so the log and the boxes can be examined
    // afterwards.
    EXPECT_EQ(stop_status([] { SYSERR("PBODIP"); }), 1);

    const std::vector<std::string> records = log();
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[0], " ***** SYSTEM ERROR IN ROUTINE: PBODIP *****");
    EXPECT_EQ(records[1], "       LINE ONE");
    EXPECT_EQ(records[2], "       LINE TWO");
    EXPECT_EQ(records[3], "  ");
    const std::vector<std::string> tail = from(records, kSaved);
    // One record for the save and six for the walk-back: the log must end there.
    ASSERT_EQ(tail.size(), 1 + kWalkBack.size());
    EXPECT_EQ(std::vector<std::string>(tail.begin() + 1, tail.end()), kWalkBack);

    ASSERT_EQ(captured_message_boxes().size(), 1u);
    EXPECT_EQ(captured_message_boxes()[0].caption, "Error");
    EXPECT_TRUE(captured_message_boxes()[0].beep_before);
    // SYSERR takes the buffered lines out as it writes them.
    EXPECT_TRUE(pop_all().empty());
}

TEST_F(SystemErrorTest, StopWithEmptyBufferWritesHeaderAndBlankLineOnly) {
    EXPECT_EQ(stop_status([] { SYSERR("GETI"); }), 1);
    const std::vector<std::string> records = log();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0], " ***** SYSTEM ERROR IN ROUTINE: GETI *****");
    EXPECT_EQ(records[1], "  ");
    // With nothing buffered, the wind-up follows directly after the header and its blank record.
    EXPECT_NE(records[2].find("EMERGENCY-SAVE COUNT NOT UPDATED"), std::string::npos);
}

TEST_F(SystemErrorTest, StopWritesEvenWhileLevelsAreOff) {
    // Switching the levels off silences ordinary messages, but the explanation of a system error
    // must still reach the log.
    MSGLVL("OFF", 2);
    MSGPUT("EXPLANATION");
    EXPECT_EQ(stop_status([] { SYSERR("RUMRLG"); }), 1);
    EXPECT_TRUE(log_has("       EXPLANATION"));
}

TEST_F(SystemErrorTest, ErrorBoxShowsTheHeaderWhenTheMessageWindowIsOpen) {
    // The message window is made inside the main window, so Rummain has to run first.
    wimsgwin("VANTEL", Rummain(program_instance(), "VANTEL", false));
    MSGPUT("WHY");
    EXPECT_EQ(stop_status([] { SYSERR("PBODIP"); }), 1);
    ASSERT_EQ(captured_message_boxes().size(), 1u);
    // The box and the window leave out the leading blank that the log records have: the header
    // starts with its stars, and "WHY" is indented by six blanks instead of seven. Lines end in
    // carriage return and line feed.
    EXPECT_EQ(captured_message_boxes()[0].text, "***** SYSTEM ERROR IN ROUTINE: PBODIP *****\r\n");
    const std::string& shown = edit_text(message_window()->edit);
    EXPECT_NE(shown.find("***** SYSTEM ERROR IN ROUTINE: PBODIP *****\r\n      WHY\r\n"), std::string::npos);
}

TEST_F(SystemErrorTest, ArmedMisuseReportContinuesOnceOnly) {
    // This call writes nothing. It arms the next report to return to its caller, and that report
    // uses the arming up, so the third call stops the run.
    MSGMIS("NO ABORT", " ", 0);
    MSGMIS("MSGPUT", "SOMETHING ODD:", 3);
    EXPECT_EQ(log(), (std::vector<std::string>{"***** ILLEGAL USE OF \"MESSAG\" MODULE *****",
                                               "      SUBROUTINE: MSGPUT", "      SOMETHING ODD:        3",
                                               "      MESSAGE BUFFER IS EMPTY.", " "}));
    EXPECT_EQ(stop_status([] { MSGMIS("MSGPUT", "SOMETHING ODD:", 3); }), 1);
    EXPECT_TRUE(log_has(kSaved));
}

TEST_F(SystemErrorTest, MisuseReportShowsBlankBufferedLinesAsOneBlank) {
    MSGPUT("FIRST");
    MSGPUT("");
    MSGMIS("NO ABORT", " ", 0);
    MSGMIS("MSGAPP", "X", 0);
    const std::vector<std::string> tail = from(log(), "      CONTENTS OF MESSAGE BUFFER:");
    // The empty line appears as a single blank, and the last record is the blank that closes the
    // report.
    EXPECT_EQ(tail, (std::vector<std::string>{"      CONTENTS OF MESSAGE BUFFER:", "      FIRST", " ", " "}));
    // Unlike SYSERR, the misuse report only shows the buffer, so both lines can still be popped.
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"FIRST", ""}));  // left unchanged
}

TEST_F(SystemErrorTest, MisuseDuringASaveRetriesTheSaveOnceThenStops) {
    // Setting the flag by hand puts the program in the state of a save that has begun, without
    // running one.
    SETWDF();  // an emergency save is under way
    EXPECT_EQ(stop_status([] { MSGLVL("BAD", 0); }), 1);
    EXPECT_TRUE(log_has(kSaved));  // the save was tried again

    // A further misuse inside that repeated save does not start another one.
    EXPECT_EQ(stop_status([] { MSGLVL("BAD", 0); }), 1);
    // The second misuse takes the error path: two records and the walk-back, with no further save
    // record between them. Without this limit, a misuse raised by the save itself could start
    // saves without end.
    const std::vector<std::string> tail = from(log(), " ***** ERROR WHEN SAVING MODEL FILE");
    ASSERT_EQ(tail.size(), 2 + kWalkBack.size());
    EXPECT_EQ(tail[1], "       PROGRAM TERMINATED BY \"VANTEL:WINDUP\"");
}

TEST_F(SystemErrorTest, SecondWindUpDoesNotSaveAgain) {
    // The first WINDUP returns after the save. The second finds that a save has already been made,
    // reports the error and stops with status 1.
    WINDUP();
    EXPECT_EQ(log(), (std::vector<std::string>{" ***** EMERGENCY-SAVE COUNT NOT UPDATED IN THE MODEL FILE", kSaved}));
    EXPECT_EQ(stop_status([] { WINDUP(); }), 1);
    const std::vector<std::string> tail = from(log(), " ***** ERROR WHEN SAVING MODEL FILE");
    ASSERT_EQ(tail.size(), 2 + kWalkBack.size());
}

TEST_F(SystemErrorTest, WalkBackWrittenTwiceGivesTwelveRecords) {
    WALK();
    WALK();
    std::vector<std::string> expected = kWalkBack;
    expected.insert(expected.end(), kWalkBack.begin(), kWalkBack.end());
    EXPECT_EQ(log(), expected);
}

TEST_F(SystemErrorTest, PrintModuleMisuseGoesToStandardOutputAndStops) {
    // PRTMIS writes its three lines to the console, which the fixture captures, and not to the run
    // log. The wind-up that follows still records the save in the log.
    EXPECT_EQ(stop_status([] { PRTMIS("PRTLIN", "NO PRINT UNIT SET. UNIT =", 0); }), 1);
    const std::vector<std::string>& out = captured_console_lines();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], " ***** ILLEGAL USE OF \"LORPEX\" MODULE *****");
    EXPECT_EQ(out[1], "       SUBROUTINE: PRTLIN");
    EXPECT_EQ(out[2], "      NO PRINT UNIT SET. UNIT =           0");
    EXPECT_FALSE(log_has(out[0]));
    EXPECT_TRUE(log_has(kSaved));
}

TEST_F(SystemErrorTest, IllegalIntegerSettingIsASystemError) {
    EXPECT_EQ(GETI(102), 6);
    EXPECT_EQ(GETI(113), 5);
    EXPECT_EQ(GETI(109), -1);
    EXPECT_EQ(GETI(130), 8);
    // 120 lies between the accepted numbers 113 and 130, so the valid settings do not form one
    // unbroken range. The rejected number is buffered as an explanation and therefore appears in
    // the log below the header.
    EXPECT_EQ(stop_status([] { GETI(120); }), 1);
    EXPECT_TRUE(log_has(" ***** SYSTEM ERROR IN ROUTINE: GETI *****"));
    EXPECT_TRUE(log_has("       ILLEGAL PARAMETER LINT   =    120"));
}

}  // namespace
}  // namespace vantel
