// Tests of the crack message table: the lines of a message in order (blank
// lines included), and numbers that are no message end the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crack/mesher/crack_messages.h"
#include "support/messages.h"
#include "support/run_log_fixture.h"

namespace vantel {
namespace {

using CrackMessages = testing_support::RunLogFixture;
using Lines = std::vector<std::string>;

// Popped lines lose their trailing blanks: the blank second line of -1031 comes back empty.
TEST_F(CrackMessages, MessagesPutTheirLinesInOrder) {
    struct Case {
        int number;
        Lines lines;
    };
    // The runs of $ are fields for numbers; nothing here fills them, so they come back as they
    // stand. Leading blanks count in the comparison, as in the second line of -1017, since only
    // trailing ones are lost.
    const Case cases[] = {
        {-1001, {"SUPER ELEMENT TYPE $$$$$ DOES NOT EXIST"}},
        {-1017, {"THE WELD SURFACE MUST BE LINKED TO THE", " DEFINED TUBE SURFACE."}},
        {-1031, {"POINT AT FIRST POINT OF CRACK OPENING.", ""}},
        {-1032, {"POINT AT NEXT POINT OF CRACK OPENING.", ""}},
        {-1053, {"THE FIRST POINT ON THE CRACK FRONT IS:", " $$$$$$.$$$$  $$$$$$.$$$$ $$$$$$.$$$$"}},
        {-1081, {"THIS CRACK POSITION IS NOT IMPLEMENTED"}},
        {-2101,
         {"NUMBER OF ELEMENTS OVER THE CRACK FRONT", "IS ADJUSTED TO $$$$,",
          "AND NUMBER OF ELEMENTS UNDER THE CRACK FRONT", "IS ADJUSTED TO $$$$"}},
        {-2102, {"NUMBER OF ELEMENTS ALONG THE CRACK OPENING", "IS ADJUSTED TO $$$$"}},
        {-2103, {"NUMBER OF ELEMENTS ALONG THE CRACK FRONT", "IS ADJUSTED TO $$$$"}},
        {-2107,
         {"NUMBER OF EXTRA ELEMENTS OVER THE CRACK FRONT", "PLUSS NUMBER OF EXTRA ELEMENTS UNDER THE CRACK FRONT",
          "PLUSS 2, IS NOT EQUAL TO THE NUMBER OF ELEMENTS IN THE", "ORIGINAL UNCRACKED SUPERELEMENT"}},
    };
    for (const Case& c : cases) {
        CRCMSG(c.number);
        // Popping everything also empties the list, so the next case is compared with its own
        // lines alone.
        EXPECT_EQ(pop_all(), c.lines) << c.number;
    }
}

TEST_F(CrackMessages, TheCallerFillsTheFields) {
    // Fields are filled from left to right, one per MSGINT call: 12 goes into the first and 20
    // into the second, each right-justified.
    CRCMSG(-1006);
    MSGINT(12);
    MSGINT(20);
    EXPECT_EQ(pop_all(), (Lines{"THERE ARE     12 NODES WHILE THERE SHOULD BE     20"}));
}

TEST_F(CrackMessages, NumbersWithoutAMessageStopTheRun) {
    // -1082 and -2108 come directly after -1081 and -2107, which do have messages; 5 covers a
    // positive number.
    for (const int number : {-1082, -2108, -2001, -2201, -3001, 5}) {
        EXPECT_EQ(stop_status([&] { CRCMSG(number); }), 1) << number;
        // The log shows the number right-justified in eight places: -1082 gets three blanks in
        // front, 5 gets seven. A text longer than eight characters would make the unsigned
        // subtraction wrap.
        std::string value = std::to_string(number);
        value.insert(0, 8 - value.size(), ' ');
        EXPECT_TRUE(log_has("      INVALID MESSAGE NUMBER " + value)) << number;
        EXPECT_TRUE(log_has("      SUBROUTINE: CRCMSG")) << number;
        CLRWDF();
    }
    // A refused number must not leave part of a message behind, so after all six there is nothing
    // to pop.
    EXPECT_TRUE(pop_all().empty());
}

}  // namespace
}  // namespace vantel
