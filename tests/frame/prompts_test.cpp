/*
 * Checks the prompt text lookup and the questions that show those texts, by feeding typed lines
 * and comparing what comes back. A read test queues its lines with input, calls begin_command,
 * asks for a value, and then looks at CMDABT, the value and the recorded prompts or log lines. Log
 * checks take the log size just before the call, so that shown(from) covers only the lines added
 * after that point. Tests whose expressions may look up a name first hold a guard object that
 * starts the record files and resets them at the end.
 */
#include "frame/prompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cmdinput/command_input.h"
#include "frame/frame_input_fixture.h"
#include "modeldb/record_files.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {
namespace {

using Prompts = testing_support::FrameInputFixture;

// Names in expressions are looked up in the model database, whose file system
// the program starts before any command is read; here no model is open.
class FileSystemStarted {
public:
    FileSystemStarted() {
        int pages = 50;
        FSSIZE(1, pages);
        FILSYS(4, 4, 4, 4, 4, 8);
    }
    // Runs also when a failed ASSERT leaves the test early, so the reset is not skipped.
    ~FileSystemStarted() {
        reset_record_files();
        memory_reset();
    }
};

TEST_F(Prompts, PromptTextsByNumber) {
    // The x filling proves the padding: "Define" has 6 characters, and the other 14 of the 20 must
    // be overwritten with blanks.
    std::string text(20, 'x');
    PRMTXT(-111, text);
    EXPECT_EQ(text, "Define              ");
    // Cut at the caller's length.
    std::string short_text(5, ' ');
    PRMTXT(-241, short_text);
    EXPECT_EQ(short_text, "Surfa");
    // Numbers in range without a text: made by the message library.
    std::string undefined(30, 'x');
    PRMTXT(-1, undefined);
    EXPECT_EQ(undefined, "PROMPT    -1 IS UNDEFINED     ");
    PRMTXT(0, undefined);
    EXPECT_EQ(undefined, "PROMPT     0 IS UNDEFINED     ");
    PRMTXT(-9999, undefined);
    EXPECT_EQ(undefined, "PROMPT -9999 IS UNDEFINED     ");
}

TEST_F(Prompts, PromptNumberOutOfRangeLeavesTheText) {
    // These lie one step outside the accepted numbers; 0 and -9999 still get a text.
    for (const int number : {1, -10000}) {
        std::string text = "unchanged";
        const std::size_t from = log().size();
        PRMTXT(number, text);
        EXPECT_EQ(text, "unchanged");
        EXPECT_EQ(shown(from), (std::vector<std::string>{"      PARAMETER MUST BE NEGATIVE"})) << number;
    }
}

TEST_F(Prompts, UndefinedPromptLeavesBufferedMessageLinesInPlace) {
    // The caller's line still has its $$$ open when PRMTXT makes the undefined text with the same
    // message library. MSGTXT must afterwards fill the caller's line, not one left by the prompt.
    MSGPUT("A LINE OF THE CALLER: $$$");
    std::string text(30, ' ');
    PRMTXT(-2, text);
    EXPECT_EQ(text.substr(0, 25), "PROMPT    -2 IS UNDEFINED");
    MSGTXT("ABC");
    const std::size_t from = log().size();
    MSGUSE(-100);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"      A LINE OF THE CALLER: ABC"}));
}

TEST_F(Prompts, IntegerAndTextReadsCarryThePromptText) {
    // One line per question: the quotes keep the inner blank, and the empty line takes the default
    // DEF.
    input({"12", "'A B'", ""});
    begin_command();
    int ival = 0;
    ASKINT(ival, 3, -229);
    ASSERT_EQ(CMDABT(), 0);
    EXPECT_EQ(ival, 12);
    std::string text(10, ' ');
    int nchar = 0;
    ASKTXT(text, nchar, "DEF", -121);
    ASSERT_EQ(CMDABT(), 0);
    EXPECT_EQ(text, "A B       ");
    EXPECT_EQ(nchar, 3);
    ASKTXT(text, nchar, "DEF", -121);
    ASSERT_EQ(CMDABT(), 0);
    EXPECT_EQ(text, "DEF       ");
    EXPECT_EQ(prompts(), (std::vector<std::string>{" Number of Elements? /3/ ", " Name of the SET? /DEF/ ",
                                                   " Name of the SET? /DEF/ "}));
}

TEST_F(Prompts, RealExpressions) {
    const FileSystemStarted started;
    struct Case {
        std::string text;
        float value;
    };
    // Powers are taken from left to right, so 2**3**2 is 8**2 = 64 and not 512. The minus applies
    // after the power, giving -4. 7/0 gives 7, the root of a negative number gives 0, and an empty
    // line gives the default 1.25.
    const Case cases[] = {{"((1+2)*3)", 9.0F},  {"(2**3**2)", 64.0F}, {"(-2**2)", -4.0F}, {"(7/0)", 7.0F},
                          {"SQRT(-4)", 0.0F},    {"MIN(3,1,2)", 1.0F}, {"2.5", 2.5F},     {"", 1.25F}};
    for (const Case& c : cases) {
        input({c.text});
        begin_command();
        float rval = -1.0F;
        ASKREA(rval, 1.25F, -202);
        ASSERT_EQ(CMDABT(), 0) << c.text;
        EXPECT_FLOAT_EQ(rval, c.value) << c.text;
    }
}

TEST_F(Prompts, ImproperlyTerminatedExpressionKeepsWhatWasRead) {
    // The bracket closing the first one ends the expression, so 3 is kept and the rest is reported
    // from its first character, the asterisk.
    input({"(1+2)*3"});
    begin_command();
    float rval = 0.0F;
    const std::size_t from = log().size();
    ASKREA(rval, 0.0F, -202);
    ASSERT_EQ(CMDABT(), 0);
    EXPECT_FLOAT_EQ(rval, 3.0F);
    EXPECT_EQ(shown(from),
              (std::vector<std::string>{"   ** Real value expression improperly terminated.",
                                        "      Illegal character: *"}));
}

TEST_F(Prompts, RealPromptIsCutToFiftyCharacters) {
    input({"1"});
    begin_command();
    float rval = 0.0F;
    // The 50 characters end inside a word, after "Superele"; the question mark and the default are
    // added after the cut.
    ASKREA(rval, 0.0F, -1444);
    ASSERT_EQ(CMDABT(), 0);
    EXPECT_EQ(prompts(), (std::vector<std::string>{" First Point in Coordinate System of Crack Superele? /0./ "}));
}

TEST_F(Prompts, AbandonedRealReadLeavesTheValue) {
    input({".."});
    begin_command();
    // The start value differs from the default 0, so an untouched value can be told from a
    // defaulted one.
    float rval = 4.5F;
    ASKREA(rval, 0.0F, -202);
    EXPECT_EQ(CMDABT(), 1);
    EXPECT_EQ(rval, 4.5F);
}

TEST_F(Prompts, NameThatIsNoParameterIsNotAnOperand) {
    const FileSystemStarted started;
    // The first line is refused with a message and the question takes its answer from the second.
    input({"LENGTH", "2"});
    begin_command();
    float rval = 0.0F;
    ASKREA(rval, 0.0F, -202);
    ASSERT_EQ(CMDABT(), 0);
    EXPECT_FLOAT_EQ(rval, 2.0F);
    EXPECT_TRUE(was_shown("    * UNKNOWN IDENTIFIER LENGTH"));
}

}  // namespace
}  // namespace vantel
