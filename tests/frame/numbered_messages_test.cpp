/*
 * Checks that MESMSG puts the text of a negative message number into the message buffer and stops
 * the run for a number it has no text for. The tests read the buffer back with pop_all, which also
 * empties it, so one message does not run into the next. Runs of $ are fields that MSGTXT fills
 * after MESMSG, in the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/numbered_messages.h"
#include "support/messages.h"
#include "support/run_log_fixture.h"

namespace vantel {
namespace {

using NumberedMessagesTest = testing_support::RunLogFixture;
using Lines = std::vector<std::string>;

// The buffered lines of message N (their trailing blanks do not come back out).
TEST_F(NumberedMessagesTest, MessagesPutTheirLinesInOrder) {
    struct Case {
        int number;
        Lines lines;
    };
    // Leading blanks count in the comparison. Fields come back as $ signs here because MSGTXT is
    // not called.
    const Case cases[] = {
        {-2, {" COMMAND NOT YET IMPLEMENTED"}},
        {-12, {"ILLEGAL CHARACTER USED IN $$$$$$$$$$$$$$$$$", "                          $$$$$$$$$$$$$$$$$"}},
        {-19, {"PARAMETER MUST BE NEGATIVE"}},
        {-22, {"ILLEGAL NODE NUMGER"}},
        {-141,
         {"BODIES CAN NOT BE MERGED SINCE ONE OR MORE OF", "THE SURFACES TO BE MERGED TO THE NEW TOP",
          "AND BOTTOM SURFACES ARE USED BY OTHER BODIES"}},
        {-240, {"Number of elements must be greater than 0."}},
        {-406,
         {"MODEL FILE NOT MADE BY VANTEL", "    PROGRAM WHO MADE THE MODEL FILE :",
          "    $$$$$$$$$$$$$$$$$$$$$"}},
        {-407,
         {"A TOO OLD VERSION OF THE MODEL FILE", " MAKE A NEW WITH THE JOURNAL FILE", " Version number: $$$$$$$$"}},
        {-413, {"ILLEGAL PARAMETER $$$$$$ = $$$$$$"}},
        {-509,
         {" INTERSECTION MUST BE DEFINED AS CIRCLE", " WITH CENTRE AT :",
          "(  $$$$$$F$$$$ $$$$$$F$$$$ $$$$$$F$$$$)"}},
        {-517, {"FAILED TO CONSTRUCT INTERSECTION POINT"}},
    };
    for (const Case& c : cases) {
        MESMSG(c.number);
        EXPECT_EQ(pop_all(), c.lines) << c.number;
    }
}

TEST_F(NumberedMessagesTest, FieldsAreFilledByTheCaller) {
    MESMSG(-406);
    MSGTXT("OTHERPROGRAM-WITH-21C");
    EXPECT_EQ(pop_all(), (Lines{"MODEL FILE NOT MADE BY VANTEL", "    PROGRAM WHO MADE THE MODEL FILE :",
                                "    OTHERPROGRAM-WITH-21C"}));
    // Two fields take two MSGTXT calls: NAME goes into the first line, P#1 into the second. Both
    // are shorter than their field, and the unused rest does not come back out.
    MESMSG(-12);
    MSGTXT("NAME");
    MSGTXT("P#1");
    EXPECT_EQ(pop_all(), (Lines{"ILLEGAL CHARACTER USED IN NAME", "                          P#1"}));
}

TEST_F(NumberedMessagesTest, MisusesStopTheRun) {
    struct Case {
        int number;
        const char* report;
    };
    // Zero and positive numbers fail on their sign, the others because no text exists; -518 is one
    // beyond -517, which has one. The report sets the number right-aligned in nine columns, so 0
    // follows eight blanks and -518 five.
    const Case cases[] = {
        {0, "      \"I\" MUST BE NEGATIVE, I=        0"},
        {19, "      \"I\" MUST BE NEGATIVE, I=       19"},
        {-1, "      NO ERRROR MESSAGE CORRESPONDING TO I=       -1"},
        {-24, "      NO ERRROR MESSAGE CORRESPONDING TO I=      -24"},
        {-300, "      NO ERRROR MESSAGE CORRESPONDING TO I=     -300"},
        {-518, "      NO ERRROR MESSAGE CORRESPONDING TO I=     -518"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stop_status([&] { MESMSG(c.number); }), 1) << c.number;
        EXPECT_TRUE(log_has(c.report)) << c.report;
        EXPECT_TRUE(log_has("      SUBROUTINE: MESMSG"));
        CLRWDF();
    }
    EXPECT_TRUE(pop_all().empty());  // nothing was put for an unknown number
}

}  // namespace
}  // namespace vantel
