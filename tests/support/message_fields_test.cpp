/*
 * Checks how values are put into the dollar-sign fields of message lines. MSGPUT stores a line,
 * then MSGINT, MSGCNT, MSGREA and MSGTXT each fill the next open field, so the order of the calls
 * decides which value lands where. pop_all returns the finished lines for comparison, and log_has
 * looks for what was reported on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/messages.h"
#include "support/run_log_fixture.h"

namespace vantel {
namespace {

using MessageFieldsTest = testing_support::RunLogFixture;

TEST_F(MessageFieldsTest, IntegerFillsItsFieldRightAdjustedOrWithStars) {
    MSGPUT("LOAD CASE  $$$$$$$$ DOES NOT EXIST");
    MSGINT(12);
    MSGPUT("LOAD CASE  $$$$$$$$ DOES NOT EXIST");
    MSGINT(123456789);
    // A comma ends a run of dollar signs, so this line has three fields of six columns, filled
    // from left to right by the three calls.
    MSGPUT("NODE  $$$$$$,$$$$$$,$$$$$$ DOES NOT EXIST");
    MSGINT(1);
    MSGINT(-2);
    MSGINT(3);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"LOAD CASE        12 DOES NOT EXIST",
                                                   "LOAD CASE  ******** DOES NOT EXIST",
                                                   "NODE       1,    -2,     3 DOES NOT EXIST"}));
}

TEST_F(MessageFieldsTest, CountWidensItsFieldInsteadOfStars) {
    // A count that fits is an integer like any other; a wider one moves the
    // rest of its line right, and the next field of the line is still found.
    MSGPUT("$$$$$$ NODES WRITTEN");
    MSGCNT(121);
    MSGPUT("$$$$$$ NODES WRITTEN");
    MSGCNT(1923769);
    // -1234 needs five columns where the field has three, so the rest of the line moves right by
    // two; 56 must then still land in the second field, as " 56".
    MSGPUT("$$$ OF $$$ MOVED");
    MSGCNT(-1234);
    MSGCNT(56);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"   121 NODES WRITTEN", "1923769 NODES WRITTEN", "-1234 OF  56 MOVED"}));
}

TEST_F(MessageFieldsTest, TextFillsItsFieldLeftAdjustedOrWithStars) {
    MSGPUT("NAME $$$$$$$$ AND $$$$$$$$;");
    MSGTXT("ABC");
    MSGTXT("ABCDEFGHI");
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"NAME ABC      AND ********;"}));

    // A letter after a run makes it a real field, which a text may fill too.
    MSGPUT("SIZE $$$.");
    MSGTXT("ABCD");
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"SIZE ABCD"}));
}

// The whole run counts as the width, letter included, and the signs after the letter give the
// decimals: $$$F$$ is six wide with two decimals, so -1.5 becomes " -1.50". With G the size of the
// value picks the form: 2.5 is written plainly with four blanks behind it, 12345 with an exponent.
// A run without a letter takes the real rounded to an integer, 12.6 as 13.
TEST_F(MessageFieldsTest, RealFieldsFollowTheirEditLetter) {
    struct Case {
        std::string text;
        float value;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"V=$$$$.$$$;", 3.14159f, "V=   3.142;"},
             {"X= $$$$$$$$$E$$$, Y= $$$$$$$$$E$$$", 123.4f, "X=     1.234E+02, Y= $$$$$$$$$E$$$"},
             {"V=$$$F$$;", -1.5f, "V= -1.50;"},
             {"V=$$$$$$$$$G$$$;", 2.5f, "V=     2.50    ;"},
             {"V=$$$$$$$$$G$$$;", 12345.0f, "V=    0.123E+05;"},
             {"V=.$$;", 1234.0f, "V=***;"},
             {"V=$$$$;", 12.6f, "V=  13;"},
         }) {
        MSGPUT(c.text);
        MSGREA(c.value);
        EXPECT_EQ(pop_all(), (std::vector<std::string>{c.expected})) << c.text;
        // The X/Y case leaves its second field unfilled, so the messages are cleared before the
        // next case puts its line.
        MSGCLR();
    }
}

TEST_F(MessageFieldsTest, FieldsAreFoundInReadingOrderAcrossLines) {
    MSGPUT("FROM $$$$");
    MSGPUT("TO $$$$");
    int line = 0, column = 0, width = 0, decimals = 0;
    char letter = '?';
    // FINDLC uses up the field it reports: the MSGINT below fills the second line, and the first
    // keeps its dollar signs.
    FINDLC(line, column, width, decimals, letter);
    EXPECT_EQ((std::vector<int>{line, column, width, decimals}), (std::vector<int>{1, 6, 4, 0}));
    EXPECT_EQ(letter, 'I');
    MSGINT(7);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"FROM $$$$", "TO    7"}));
}

TEST_F(MessageFieldsTest, SurplusValuesAreReportedAndAppended) {
    MSGPUT("A $$ B $$");
    MSGINT(1);
    MSGINT(2);
    // Both fields are taken by now, so 345 is logged and then added after one blank at the end of
    // the line, without padding.
    MSGINT(345);
    EXPECT_TRUE(log_has("      $$ FIELD NOT FOUND, J=     1921"));
    MSGTXT("TAIL");
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"A  1 B  2 345 TAIL"}));

    MSGPUT("NO FIELD");
    MSGINT(-12);
    MSGREA(0.5f);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"NO FIELD -12 0.5"}));
}

TEST_F(MessageFieldsTest, IssuingStartsTheSearchAtTheBeginningAgain) {
    MSGPUT("FIRST $$");
    MSGINT(1);
    // MSGUSE takes the first line out, as only the second one is left for pop_all; the search for
    // fields must not go on from the old position.
    MSGUSE(2);
    MSGPUT("SECOND $$");
    MSGINT(2);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"SECOND  2"}));
}

TEST_F(MessageFieldsTest, AFieldEndingInColumn80KeepsItsWidth) {
    // 74 dashes and a field of six columns make exactly 80, so the run ends with the line and no
    // character follows to close it.
    MSGPUT(std::string(74, '-') + "$$$.$$");
    MSGREA(1.25f);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{std::string(74, '-') + "  1.25"}));
}

TEST_F(MessageFieldsTest, AFieldEndingInAFormatLetterStopsTheRun) {
    // The full stop of the sentence touches the field and is read as part of it, which stops the
    // run with status 1.
    MSGPUT("PIN OUTER RADIUS: $$$$$.$$.");
    EXPECT_EQ(stop_status([] { MSGREA(1.0f); }), 1);
    EXPECT_TRUE(log_has("      $$ FIELD MAY NOT END WITH . E F G        0"));
}

}  // namespace
}  // namespace vantel
