// The reader's numbered messages and the checks of untrusted record values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "interface/interface_file_fixture.h"
#include "interface/reader/interface_reader.h"
#include "interface/reader/reader_internal.h"
#include "support/messages.h"

namespace vantel {
namespace {

using testing_support::InterfaceFileFixture;
using RecordBuffer = reader::Record;

// Exercises the reader's messages and its checks of record values by calling the functions
// directly on records filled in by hand. The value checks return whether they accept, hand the
// value back through their last argument and log a message on refusal, so the tests compare the
// result, the value and the number of matching log lines. The log grows through a test, so the
// loops over values count before the call and compare the difference.
class ReaderMessagesTest : public InterfaceFileFixture {};

TEST_F(ReaderMessagesTest, MessagesAreTakenByNegativeNumbersWithTheirFields) {
    struct Case {
        int number;
        void (*fill)();
        const char* line;
    };
    const Case cases[] = {
        {-1, [] { MSGINT(3); }, "READING PASS   3"},
        {-6, [] { MSGTXT("XYZ"); MSGINT(12); }, "INTERFACE FILE  LINE NUMBER =         12"},
        {-10, [] { MSGINT(7); MSGTXT("GNODE"); }, "NEAR LINE        7, CARD : GNODE"},
        {-11, [] { MSGINT(6); }, "        6 NODES READ"},
        {-20, [] { MSGINT(4); MSGINT(5); }, "Independent Node:       5 (Internal)"},
        {-32, [] { MSGINT(9); }, "ELEMENT WITH ELNO=       9 DOES NOT EXIST"},
        {-33, [] { MSGTXT("MATERIAL"); MSGINT(2); }, "MATERIAL        NUMBER       2 DOES NOT EXSIST"},
        {-40, [] {}, "TOO MANY ERRORS DETECTED."},
    };
    for (const Case& c : cases) {
        // The number is chosen first, then the fields are given, and MSGUSE comes last. Message
        // -20 is given 4 and 5, while the line looked for holds only the 5.
        REAMSG(c.number);
        c.fill();
        MSGUSE(0);
        EXPECT_EQ(messages(c.line), 1) << "message " << c.number << ": " << (log().empty() ? "" : log().back());
    }
}

TEST_F(ReaderMessagesTest, UntrustedValuesAreRejectedNamingTheField) {
    struct Case {
        float value;
        bool accepted;
        int integer;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 16777216 is 2^24, the limit up to which a float holds each integer exactly: 16777217 would
    // already round to 16777216. So 16777218 is refused although it is a whole number.
    const Case cases[] = {
        {16777216.0F, true, 16777216},  {-16777216.0F, true, -16777216}, {3.0F, true, 3},
        {-0.0F, true, 0},               {2.5F, false, 0},                {3.4F, false, 0},
        {-2.5F, false, 0},              {16777218.0F, false, 0},         {-1.0E+30F, false, 0},
        {3.0E+38F, false, 0},           {inf, false, 0},                 {std::nanf(""), false, 0},
    };
    for (const Case& c : cases) {
        RecordBuffer rec;
        rec.count = 4;
        // Positions are counted from 1 in the reader's calls but from 0 in the array, so position
        // 2 is values[1].
        rec.values[1] = c.value;
        int got = 0;
        const int before = messages("ILLEGAL VALUE OF: NODENO");
        EXPECT_EQ(reader::integer_value(rec, 2, "NODENO", got), c.accepted) << c.value;
        EXPECT_EQ(messages("ILLEGAL VALUE OF: NODENO"), before + (c.accepted ? 0 : 1)) << c.value;
        if (c.accepted) {
            EXPECT_EQ(got, c.integer) << c.value;
        }
        float real = 0;
        // Only infinity and NaN are refused as reals: 2.5 and 3.0E+38 fail as integers above but
        // pass here.
        EXPECT_EQ(reader::real_value(rec, 2, "X", real), std::isfinite(c.value)) << c.value;
    }
    // Past the values delivered a value is 0, and a count reaching there is message 14.
    RecordBuffer rec;
    rec.count = 4;
    rec.values[4] = 99.0F;  // a leftover of an earlier record
    // Position 5 is values[4], beyond the count of 4, so the 99 must not come through.
    EXPECT_EQ(reader::value(rec, 5), 0.0F);
    EXPECT_TRUE(reader::values_delivered(rec, 4));
    EXPECT_FALSE(reader::values_delivered(rec, 5));
    EXPECT_EQ(messages("NOT ENOUGH DATA ON CARD"), 1);
}

TEST_F(ReaderMessagesTest, RecordLengthAsItsValuesSayIsMessage14Or55) {
    // Values delivered (whole lines of four), the last value the record's own
    // values need, whether it is taken, and the message of a refusal.
    struct Case {
        int count;
        long long last;
        int complete;
        bool accepted;
        const char* message;
    };
    // The length is compared in lines of four: a last value of 9 needs three lines, as 12 does,
    // while 16 values make four lines where 12 need three.
    const Case cases[] = {
        {12, 12, 1, true, ""},
        {12, 9, 1, true, ""},  // the last line padded with zeros
        {12, 13, 1, false, "NOT ENOUGH DATA ON CARD"},
        {16, 12, 1, false, "CARD OF        4 LINES WHERE ITS VALUES NEED        3"},
        {8, 1, 1, false, "CARD OF        2 LINES WHERE ITS VALUES NEED        1"},
        {16, 12, 0, true, ""},  // read in pieces: measured by its reader
    };
    for (const Case& c : cases) {
        RecordBuffer rec;
        rec.count = c.count;
        rec.complete = c.complete;
        const int before = c.accepted ? 0 : messages(c.message);
        EXPECT_EQ(reader::record_length(rec, c.last), c.accepted) << c.count << " values, last " << c.last;
        if (!c.accepted) {
            EXPECT_EQ(messages(c.message), before + 1) << c.count << " values, last " << c.last;
        }
    }
}

TEST_F(ReaderMessagesTest, IntegerOutsideItsRangeIsMessage18) {
    struct Case {
        float value;
        bool accepted;
    };
    // Both ends of the range 1 to 6 belong to it. 6.4 and 6.6 are refused, not rounded or cut to
    // 6.
    const Case cases[] = {{1.0F, true}, {6.0F, true}, {0.0F, false}, {7.0F, false}, {6.4F, false}, {6.6F, false}};
    for (const Case& c : cases) {
        RecordBuffer rec;
        rec.count = 2;
        rec.values[1] = c.value;
        // Starts outside the range, so a refusal that still wrote a value would show below.
        int got = -1;
        const int before = messages("ILLEGAL VALUE OF: TYPE");
        EXPECT_EQ(reader::integer_in(rec, 2, "TYPE", 1, 6, got), c.accepted) << c.value;
        EXPECT_EQ(messages("ILLEGAL VALUE OF: TYPE"), before + (c.accepted ? 0 : 1)) << c.value;
        if (!c.accepted) {
            EXPECT_EQ(got, -1) << "nothing given back for " << c.value;
        }
    }
}

TEST_F(ReaderMessagesTest, ContinuationOfAnEndedRecordIsMessage21AndRejects) {
    RecordBuffer rec;
    rec.complete = 1;
    EXPECT_FALSE(reader::read_continuation(rec));
    // The flag starts at 1 so that its clearing can be seen; the status must stay 0.
    int flag = 1, status = 0;
    reader::continuation_failed(rec, flag, status);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages("UNEXPECTED END OF RECORD"), 1);
}

}  // namespace
}  // namespace vantel
