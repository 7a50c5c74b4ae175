// Help: registering topics, the HELP dialogue with its remembered default,
// STATUS-LIST only for a program with an identification, and the texts of
// the built-in topics.
#include <algorithm>
#include <string>
#include <vector>

#include "cmdinput/readers_fixture.h"
#include "support/registry.h"

namespace vantel {
namespace {

using testing_support::ReadersFixture;

// Identification callback handed to REGVRS: it fills the caller's six strings through set_text.
// The update is left blank on purpose of the SUPPORT test, which expects a blank one to be shown
// as "None".
void program_identification(std::string& name, std::string& title, std::string& version, std::string& update,
                            std::string& text5, std::string& date) {
    set_text(name, "VANTEL");
    set_text(title, "Pre-processor");
    set_text(version, "3.2-01");
    set_text(update, " ");
    set_text(text5, " ");
    set_text(date, "14-MAR-2006");
}

// Same callback shape for a library. Its update is the word NONE, which the SUPPORT test expects
// to leave the last column empty, and its date starts with a blank so that it is 11 characters
// long like 14-MAR-2006.
void library_identification(std::string& name, std::string& title, std::string& version, std::string& update,
                            std::string& text5, std::string& date) {
    set_text(name, "RUMDAK");
    set_text(title, "Command input");
    set_text(version, "7.1-02");
    set_text(update, "NONE");
    set_text(text5, " ");
    set_text(date, " 2-DEC-2005");
}

// Kept at namespace scope because record_topic is a plain function and cannot reach the fixture's
// members.
std::vector<std::string> topic_calls;
void record_topic(std::string& name) { topic_calls.emplace_back(trimmed(name)); }

class Help : public ReadersFixture {
protected:
    void SetUp() override {
        ReadersFixture::SetUp();
        // The vector outlives each fixture object, so names recorded by one test would otherwise
        // show up in the next one run in the same process.
        topic_calls.clear();
    }
    // HELP typed at the top level, then the command after it.
    int help_then_command() { return read_command(); }
    // Records of the run log that hold TEXT.
    long count_holding(const std::string& text) const {
        // Held in one local so that begin() and end() belong to the same vector. The result counts
        // records, not occurrences: a record holding the text twice counts once.
        const std::vector<std::string> lines = log();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(Help, EmptyAnswerShowsSupportFirstAndThenTheLastTopicChosen) {
    // The first HELP takes the blank answer as SUPPORT. HELP SP picks SPECIAL-KEYS without a
    // prompt and becomes the default, so the blank answer to the third HELP shows the key table a
    // second time. COPY then gives the 4.
    input({"HELP", "", "HELP SP", "HELP", "", "COPY"});
    EXPECT_EQ(help_then_command(), 4);
    EXPECT_EQ(count_holding("For ORBIK support, contact your local ORBIK"), 1);
    EXPECT_EQ(count_holding("KEY(S)   Function"), 2);
    const std::vector<std::string> asked = prompts();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), " Help? /SUPPORT/ "), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), " Help? /SPECIAL-KEYS/ "), 1);
}

TEST_F(Help, TopicsAreChosenLikeAlternatives) {
    REGVRS(program_identification);
    // S fits three topics and is refused, S? lists those three, and SU is enough to choose
    // SUPPORT. STATUS-LIST is among them only because an identification was registered above.
    input({"HELP S", "S?", "SU", "COPY"});
    const std::size_t from = log().size();
    EXPECT_EQ(help_then_command(), 4);
    const std::vector<std::string> lines = shown(from);
    // Compares whole records, so the leading blanks in the expected texts matter, unlike with
    // log_holds.
    const auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_TRUE(has("   ?S?  NOT UNIQUE ALTERNATIVE"));
    EXPECT_TRUE(has("       SUPPORT"));
    EXPECT_TRUE(has("       SPECIAL-KEYS"));
    EXPECT_TRUE(has("       STATUS-LIST"));
    EXPECT_FALSE(has("       GENERAL-SYNTAX"));
}

TEST_F(Help, StatusListIsOfferedOnlyWithAProgramIdentification) {
    input({"HELP ?", "..", "COPY"});
    std::size_t from = log().size();
    EXPECT_EQ(help_then_command(), 4);
    std::vector<std::string> lines = shown(from);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "       STATUS-LIST"), lines.end());
    // Shows that the list was really printed, so the absence of STATUS-LIST above is not just an
    // empty listing.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "       GENERAL-SYNTAX"), lines.end());

    REGVRS(program_identification);
    input({"HELP ?", "..", "COPY"});
    // Taken again so that the second check sees only the listing made after the registration.
    from = log().size();
    EXPECT_EQ(help_then_command(), 4);
    lines = shown(from);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "       STATUS-LIST"), lines.end());
}

TEST_F(Help, RegistrationRefusesADoubleAndATwentyFirstTopic) {
    // A value outside the expected results 0, 1 and 2, so a call that leaves istat unset fails the
    // test.
    int istat = -9;
    HLPREG("SUPPORT", record_topic, istat);
    EXPECT_EQ(istat, 1);
    EXPECT_TRUE(log_holds("SUPPORT command already exists in HELP menu"));
    EXPECT_TRUE(log_holds("Cannot install SUPPORT in HELP menu"));
    HLPREG("support", record_topic, istat);
    EXPECT_EQ(istat, 1);
    // Registers 16 topics, 5 to 20. With a limit of 20 this means four places are already taken,
    // and that the two refused calls above used none.
    for (int k = 5; k <= 20; ++k) {
        HLPREG("TOPIC-" + std::to_string(k), record_topic, istat);
        EXPECT_EQ(istat, 0) << k;
    }
    HLPREG("TOPIC-21", record_topic, istat);
    EXPECT_EQ(istat, 2);
    EXPECT_TRUE(log_holds("Too many commands in HELP menu. Max 20 allowed"));

    // An application topic is called with its name.
    input({"HELP TOPIC-7", "COPY"});
    EXPECT_EQ(read_command(), 4);
    EXPECT_EQ(topic_calls, (std::vector<std::string>{"TOPIC-7"}));
}

TEST_F(Help, SpecialKeysAndGeneralSyntaxTexts) {
    std::string name = padded("SPECIAL-KEYS", 60);
    HLPKEY(name);
    const std::vector<std::string> lines = shown();
    // Must stop the test on a mismatch, since the lines below index up to 7.
    ASSERT_EQ(lines.size(), 10U);
    EXPECT_EQ(trimmed(lines[1]), "      KEY(S)   Function");
    EXPECT_EQ(trimmed(lines[3]), "        ?      Give short help text");
    EXPECT_EQ(trimmed(lines[7]), "        ..     Abort the command");
    // A topic routine writes only for its own name.
    name = padded("SUPPORT", 60);
    HLPKEY(name);
    HLPSYN(name);
    // Still the ten records of the first call: neither routine wrote anything for SUPPORT.
    EXPECT_EQ(shown().size(), 10U);
    name = padded("GENERAL-SYNTAX", 60);
    HLPSYN(name);
    EXPECT_TRUE(log_holds("To insert a quote in a text, type it twice."));
    EXPECT_TRUE(log_holds("converted to upper case."));
}

TEST_F(Help, ATopicThatLooksUpRoutinesByNameIsNoFailedCall) {
    // SUPPORT walks the identification routines until one is missing.
    REGVRS(program_identification);
    // With two routines registered, the walk passes both before it meets the missing one, which
    // must not be logged as a failed callback.
    REGVRS(library_identification);
    input({"HELP SUPPORT", "COPY"});
    EXPECT_EQ(help_then_command(), 4);
    EXPECT_EQ(count_holding("Program          :  VANTEL 3.2-01"), 1);
    EXPECT_EQ(count_holding("Cannot execute callback routine"), 0);
}

TEST_F(Help, SupportListsTheProgramAndTheLibraries) {
    // The order counts here: the routine registered first is expected under Program, the second in
    // the library table.
    REGVRS(program_identification);
    REGVRS(library_identification);
    std::string name = padded("SUPPORT", 60);
    HLPSUP(name);
    EXPECT_TRUE(log_holds("Program          :  VANTEL 3.2-01"));
    EXPECT_TRUE(log_holds("Impl. update     :  None"));
    EXPECT_TRUE(log_holds("Program date     :  14-MAR-2006"));
    EXPECT_TRUE(log_holds("Library      Version      Date               Implementation update"));
    const std::vector<std::string> lines = shown();
    bool library_line = false;
    for (const std::string& line : lines) {
        // The whole line is compared, which also checks the column positions and that nothing
        // follows the date.
        if (trimmed(line) == "      RUMDAK       7.1-02        2-DEC-2005") library_line = true;
    }
    EXPECT_TRUE(library_line);
}

}  // namespace
}  // namespace vantel
