// Command files: lines read as if typed, their comments, their end, and the
// files named on the command line.
#include <string>
#include <vector>

#include "cmdinput/command_input_fixture.h"
#include "support/arguments.h"

namespace vantel {
namespace {

using testing_support::CommandInputFixture;

class CommandFiles : public CommandInputFixture {};

TEST_F(CommandFiles, StampsAreSkippedCommentsJournalledCommandsInFullKeywords) {
    attach_journal();
    input({"ZZ"});
    command_file({"%% OPENED DATE: 1-JAN-2026", "% note", "def poi p1"});
    begin_command();
    for (std::string keyword : {"DEFINE", "POINT"}) {
        next_field();
        FULLOG(keyword);
    }
    EXPECT_EQ(next_field().text, "P1");
    WRILOG();
    EXPECT_EQ(journal(), (std::vector<std::string>{" % NOTE", "DEFINE POINT P1"}));
    // Lines of a command file are shown as they are read; stamps are not.
    EXPECT_TRUE(log_has(" % NOTE"));
    EXPECT_TRUE(log_has(" DEF POI P1"));
    EXPECT_FALSE(log_holds("OPENED DATE"));
}

TEST_F(CommandFiles, EndOfTheFileReturnsToThePrimaryInput) {
    input({"TYPED"});
    command_file({"FROM-FILE"});
    begin_command();
    EXPECT_EQ(next_field().text, "FROM-FILE");
    EXPECT_EQ(INPPRI(), 0);
    begin_command();
    EXPECT_EQ(next_field().text, "TYPED");
    EXPECT_EQ(INPPRI(), 1);
    EXPECT_TRUE(log_has(" END OF COMMAND INPUT FILE"));
}

TEST_F(CommandFiles, EndOfTheFileWithForcedExitReadsExit) {
    input({"NEVER"});
    FRCEXT("ON");
    command_file({"FROM-FILE"});
    begin_command();
    next_field();
    begin_command();
    EXPECT_EQ(next_field().text, "EXIT");
    EXPECT_TRUE(log_has(" PROGRAM EXIT REQUESTED FROM COMMAND LINE"));
}

TEST_F(CommandFiles, LeavingAFileBeforeItsEndCountsAsAFailureOnlyOnAFault) {
    // The end of the file and the user taking over are no failure.
    input({"TYPED", "TYPED"});
    command_file({"FROM-FILE"});
    begin_command();
    next_field();
    begin_command();
    EXPECT_EQ(next_field().text, "TYPED");
    INPFIL(kCommandFile, 5);
    INPBAK();
    EXPECT_FALSE(command_file_failed());
    // A refused answer read from the file leaves it: a failure.
    command_file({"WRONG", "NEVER"});
    begin_command();
    next_field();
    NEWTRY(1);
    EXPECT_EQ(INPPRI(), 1);
    EXPECT_TRUE(command_file_failed());
}

TEST_F(CommandFiles, TheJournalMovedAsideIsReadInsteadOfTheNewOne) {
    write_file("X.JNL.bak", {"SET END"});
    attach_journal();  // the run's new journal, journal.jnl
    // Named by a name of its own, the new journal is not the moved one.
    EXPECT_EQ(command_file_to_read((dir_ / "journal.jnl").string()), (dir_ / "journal.jnl").string());
    journal_moved_aside((dir_ / "journal.jnl").string(), (dir_ / "X.JNL.bak").string());
    EXPECT_EQ(command_file_to_read((dir_ / "journal.jnl").string()), (dir_ / "X.JNL.bak").string());
    EXPECT_EQ(command_file_to_read((dir_ / "." / "journal.jnl").string()), (dir_ / "X.JNL.bak").string());
    EXPECT_EQ(command_file_to_read((dir_ / "other.jnl").string()), (dir_ / "other.jnl").string());

    input({"TYPED"});
    ASSERT_GE(SetArg((dir_ / "journal").string(), "COMMAND-FILE"), 0);
    OPNCMF(kCommandFile, ".jnl");
    EXPECT_TRUE(log_holds("READING COMMAND INPUT FILE: " + (dir_ / "X.JNL.bak").string()));
    begin_command();
    EXPECT_EQ(next_field().text, "SET");
}

TEST_F(CommandFiles, CountAndSwitchBack) {
    INPFIL(kCommandFile, -5);
    EXPECT_EQ(INPPRI(), 0);
    EXPECT_EQ(command_input().remaining_count, 0);
    INPBAK();
    EXPECT_EQ(INPPRI(), 1);
    EXPECT_EQ(command_input().current_unit, kInput);
}

TEST_F(CommandFiles, CommandFileArgumentOpensTheFileWithTheJournalExtension) {
    write_file("RUN.JNL", {"FROM-RUN"});
    write_file("other.jnl", {"FROM-OTHER"});
    input({"TYPED"});
    // The name with or without the extension, in any letter case.
    for (const std::string name : {"RUN", "RUN.JNL", "other.jnl", "other.JnL"}) {
        CMDINI(3, 2000000, kInput, kTerminal);
        ResetArgs();
        const std::string path = (dir_ / name).string();
        ASSERT_GE(SetArg(path, "COMMAND-FILE"), 0);
        OPNCMF(kCommandFile, ".JNL       ");
        // other.JnL: the extension is not added a second time, and the one
        // file whose name differs only in letter case is read, under its own name.
        const std::string shown = name == "RUN" ? path + ".JNL" : name == "other.JnL" ? (dir_ / "other.jnl").string() : path;
        EXPECT_TRUE(log_holds("READING COMMAND INPUT FILE: " + shown)) << name;
        EXPECT_EQ(INPPRI(), 0) << name;
        begin_command();
        EXPECT_EQ(next_field().text, name == "RUN" || name == "RUN.JNL" ? "FROM-RUN" : "FROM-OTHER");
        close_unit(kCommandFile);
    }
}

TEST_F(CommandFiles, MissingCommandFileIsReportedAndInputStaysOnThePrimaryInput) {
    input({"TYPED"});
    const std::string path = (dir_ / "MISSING").string();
    ASSERT_GE(SetArg(path, "COMMAND-FILE"), 0);
    OPNCMF(kCommandFile, ".JNL");
    EXPECT_TRUE(log_holds("** COMMAND INPUT FILE NOT FOUND: " + path + ".JNL"));
    EXPECT_TRUE(command_file_failed());
    EXPECT_EQ(INPPRI(), 1);
    begin_command();
    EXPECT_EQ(next_field().text, "TYPED");
}

TEST_F(CommandFiles, TwoFilesDifferingOnlyInCaseNeedTheExactName) {
    write_file("two.jnl", {"LOWER"});
    write_file("TWO.jnl", {"UPPER"});
    input({"TYPED"});
    ASSERT_GE(SetArg((dir_ / "Two").string(), "COMMAND-FILE"), 0);
    OPNCMF(kCommandFile, ".jnl");
    EXPECT_TRUE(log_holds("** COMMAND INPUT FILE NOT FOUND: " + (dir_ / "Two.jnl").string()));
    EXPECT_TRUE(log_holds("DIFFER ONLY IN LETTER CASE"));
    EXPECT_TRUE(log_holds((dir_ / "two.jnl").string()));
    EXPECT_TRUE(log_holds((dir_ / "TWO.jnl").string()));
    EXPECT_EQ(INPPRI(), 1);

    // The exact name is read.
    CMDINI(3, 2000000, kInput, kTerminal);
    ResetArgs();
    ASSERT_GE(SetArg((dir_ / "TWO").string(), "COMMAND-FILE"), 0);
    OPNCMF(kCommandFile, ".jnl");
    begin_command();
    EXPECT_EQ(next_field().text, "UPPER");
}

TEST_F(CommandFiles, InputArgumentReplacesThePrimaryInput) {
    write_file("batch.inp", {"FROM-INPUT"});
    write_file("RUN.JNL", {"FROM-RUN"});
    FRCEXT("ON");
    ASSERT_GE(SetArg((dir_ / "batch.inp").string(), "INPUT"), 0);
    ASSERT_GE(SetArg((dir_ / "RUN").string(), "COMMAND-FILE"), 0);
    OPNCMF(kCommandFile, ".JNL");
    EXPECT_TRUE(log_holds("INPUT FILE FOUND: " + (dir_ / "batch.inp").string()));
    EXPECT_FALSE(log_holds("READING COMMAND INPUT FILE"));
    EXPECT_EQ(FRCEXT(" "), 0);
    begin_command();
    EXPECT_EQ(next_field().text, "FROM-INPUT");

    CMDINI(3, 2000000, kInput, kTerminal);
    ResetArgs();
    ASSERT_GE(SetArg((dir_ / "none.inp").string(), "INPUT"), 0);
    OPNCMF(kCommandFile, ".JNL");
    EXPECT_TRUE(log_holds("** INPUT FILE NOT FOUND: " + (dir_ / "none.inp").string()));
}

}  // namespace
}  // namespace vantel
