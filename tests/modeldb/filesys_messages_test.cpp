// The file system's message tables.
#include <string>
#include <vector>

#include "modeldb/record_files_internal.h"
#include "support/run_log_fixture.h"

namespace vantel {
namespace {

using FilesysMessagesTest = testing_support::RunLogFixture;

// Checks the texts that the message routines put in the message buffer for a code. Codes run
// downwards from -1, and a text of two lines arrives as two entries in reading order.
TEST_F(FilesysMessagesTest, MainTableTextsOneOrTwoLines) {
    struct Case {
        int code;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {-1, {"ERROR IN NUMBER OF BYTES PER INTEGER,", "INTEGER*2, INTEGER*4, REAL, REAL*4 OR REAL*8."}},
        {-12, {"DIRECTORY OVERFLOW."}},
        {-19, {"DATA-TYPE $$$$$$; POINTER $$$$$$$:", "ATTEMPT TO ACCESS DELETED DATA-INSTANCE."}},
        {-26, {"ATTEMPT TO DELETE MAIN-DIRECTORY OR ILLEGAL", "RECORD NUMBER."}},
        {-30, {"NO BUFFER CAN BE SWAPPED."}},
        {-41, {"NOT CALLED IFILST."}},
    };
    for (const Case& c : cases) {
        FILMSG(c.code);
        // Taking everything out also empties the buffer, so each code is compared with its own
        // lines only.
        EXPECT_EQ(pop_all(), c.lines) << c.code;
    }
    FPGMSG(-1);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"OUTSIDE RANGE OF DATA-INSTANCE."}));
    FAXMSG(-1);
    FAXMSG(-2);
    // The two calls add to the same buffer, and their texts come out in the order of the calls.
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"INCONSISTENCY IN TWO-WAY LIST.",
                                                   "NEW ELEMENT CONTAINED IN TWO-WAY LIST."}));
    AVLMSG(-3);
    AVLMSG(-6);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"AVL NODE IS PART OF TREE", "FILSYS ERROR"}));
}

TEST_F(FilesysMessagesTest, NumbersOutsideATableAreMisuse) {
    struct Case {
        void (*routine)(int);
        const char* name;
        int code;
    };
    // The negative codes lie one past the last entry used above: -42 after -41, -3 after -2 and -2
    // after -1. Zero is refused too.
    for (const Case& c : {Case{FILMSG, "FILMSG", 0}, Case{FILMSG, "FILMSG", -42}, Case{FAXMSG, "FAXMSG", -3},
                          Case{FPGMSG, "FPGMSG", -2}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stop_status([&] { c.routine(c.code); }), 1);
        EXPECT_TRUE(log_has(std::string("      SUBROUTINE: ") + c.name));
        std::string value = std::to_string(c.code);
        // The number is set right in eight columns, so -42 follows five blanks and 0 follows
        // seven.
        EXPECT_TRUE(log_has("      INVALID MESSAGE NUMBER " + std::string(8 - value.size(), ' ') + value));
    }
}

TEST_F(FilesysMessagesTest, AvlCodeOutsideItsTableLeavesTheBufferAlone) {
    // A text put in beforehand shows both faults at once: a line added by AVLMSG or a buffer it
    // had emptied.
    MSGPUT("KEPT");
    AVLMSG(0);
    AVLMSG(-7);
    EXPECT_EQ(pop_all(), (std::vector<std::string>{"KEPT"}));
}

}  // namespace
}  // namespace vantel
