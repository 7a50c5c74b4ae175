// Tests of SET COMMAND-INPUT-FILE and "#" run through the main command loop.
#include "frame/command_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/frame_input_fixture.h"
#include "frame/main_loop.h"
#include "frame/settings.h"
#include "platform/units.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class CommandFiles : public testing_support::FrameInputFixture {
protected:
    void SetUp() override {
        FrameInputFixture::SetUp();
        SETDEF();
        reset_command_files();
        // Command files are looked for in the test's directory.
        PUTC(4, prefix());
    }
    void TearDown() override {
        reset_command_files();
        FrameInputFixture::TearDown();
    }

    std::string prefix() const { return dir_.string() + "/"; }

    // Runs the loop on the primary input LINES with a fresh journal attached.
    void run(std::initializer_list<std::string> lines) {
        input(lines);
        open_file(kJournal, "journal.jnl", UnitStatus::Replace);
        LOGOPN(kJournal);
        CMDLOP(1);
    }

    int count_in_log(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log()) {
            if (line.find(text) != std::string::npos) ++count;
        }
        return count;
    }
};

TEST_F(CommandFiles, OpenedFileRunsAfterHashAndOnlyItsCommandsAreJournalled) {
    write_file("SUB.JNL", {"SET DEFAULT NUMBEROF-ELEMENTS 9 END END", "SET JOURNALLING PRINT ON END END"});
    run({"SET COMMAND-INPUT-FILE", "", "SUB", "# ALL", "SET END", "EXIT"});
    // SET writes its journal line after each sub-command; the END that ends
    // SET follows on a line of its own.
    EXPECT_EQ(journal(), (Lines{"SET DEFAULT NUMBEROF-ELEMENTS 9 END", "END", "SET JOURNALLING PRINT ON END",
                                "END", "SET END"}));
    EXPECT_TRUE(log_holds("END OF COMMAND INPUT FILE"));
    EXPECT_EQ(GETI(147), 9);
    EXPECT_EQ(GETI(181), 1);
}

TEST_F(CommandFiles, CountEndAndHashInsideTheFile) {
    // "# END" takes nothing; a "#" read from the file returns to the keyboard
    // and a later "#" goes on after it.
    write_file("SUB.JNL", {"SET DEFAULT NUMBEROF-ELEMENTS 4 END END", "#", "SET DEFAULT NUMBEROF-ELEMENTS 5 END END"});
    run({"SET COMMAND-INPUT-FILE", "", "SUB", "# END", "SET END", "# ALL", "SET PRINT END END", "# ALL", "EXIT"});
    EXPECT_EQ(journal(), (Lines{"SET END", "SET DEFAULT NUMBEROF-ELEMENTS 4 END", "END", "SET PRINT END", "END",
                                "SET DEFAULT NUMBEROF-ELEMENTS 5 END", "END"}));
    EXPECT_EQ(GETI(147), 5);
}

TEST_F(CommandFiles, FileThatCannotBeOpenedIsReportedInThreeLines) {
    run({"SET COMMAND-INPUT-FILE", "", "NOFILE", "SET END", "EXIT"});
    EXPECT_TRUE(log_holds("COULD NOT OPEN INPUT FILE"));
    EXPECT_TRUE(log_holds("PREFIX: " + prefix()));
    EXPECT_TRUE(log_holds("NAME:   NOFILE"));
    EXPECT_FALSE(unit_is_open(GETI(104)));
    EXPECT_EQ(journal(), (Lines{"SET END"}));
}

TEST_F(CommandFiles, HashWithoutAnOpenFileIsRefusedBeforeAnythingIsAsked) {
    run({"# ALL", "SET END", "EXIT"});
    EXPECT_EQ(count_in_log("NO COMMAND INPUT FILE IS OPEN"), 1);
    EXPECT_EQ(journal(), (Lines{"SET END"}));
}

TEST_F(CommandFiles, PrefixOrNameOverFortyCharactersIsAskedAgainFromThePrefix) {
    write_file("SUB.JNL", {"SET DEFAULT NUMBEROF-ELEMENTS 3 END END"});
    const std::string forty(40, 'A');
    run({"SET COMMAND-INPUT-FILE", forty + "B", "", std::string(41, 'N'), "", "SUB", "# ALL", "EXIT"});
    EXPECT_EQ(count_in_log("TOO MANY CHARACTERS"), 2);
    EXPECT_EQ(GETI(147), 3);
}

TEST_F(CommandFiles, NewFileReplacesTheOneAttachedAndInputGoesOnWithIt) {
    // SET COMMAND-INPUT-FILE read from the attached file closes it and opens
    // the next on the same unit (",," takes the default prefix); the command
    // input reads on from its first line.
    write_file("FIRST.JNL", {"SET COMMAND-INPUT-FILE,,SECOND", "SET DEFAULT NUMBEROF-ELEMENTS 1 END END"});
    write_file("SECOND.JNL", {"SET DEFAULT NUMBEROF-ELEMENTS 2 END END"});
    run({"SET COMMAND-INPUT-FILE", "", "FIRST", "# ALL", "EXIT"});
    EXPECT_EQ(GETI(147), 2);
    EXPECT_EQ(journal(), (Lines{"SET DEFAULT NUMBEROF-ELEMENTS 2 END", "END"}));
}

TEST_F(CommandFiles, OpenedFileIsClosedBeforeTheNextOpen) {
    write_file("FIRST.JNL", {"SET DEFAULT NUMBEROF-ELEMENTS 1 END END"});
    write_file("SECOND.JNL", {"SET DEFAULT NUMBEROF-ELEMENTS 2 END END"});
    run({"SET COMMAND-INPUT-FILE", "", "FIRST", "SET COMMAND-INPUT-FILE", "", "SECOND", "# ALL", "EXIT"});
    EXPECT_EQ(GETI(147), 2);
}

TEST_F(CommandFiles, AbandonedPrefixDropsTheAttachedFile) {
    // After its end the attached file is still open; a SET COMMAND-INPUT-FILE
    // abandoned at its prefix closes it, so a later "#" finds no file.
    write_file("SUB.JNL", {"SET DEFAULT NUMBEROF-ELEMENTS 6 END END"});
    run({"SET COMMAND-INPUT-FILE", "", "SUB", "# ALL", "SET COMMAND-INPUT-FILE ..", "#", "SET END", "EXIT"});
    EXPECT_EQ(GETI(147), 6);
    EXPECT_FALSE(unit_is_open(GETI(104)));
    EXPECT_EQ(count_in_log("NO COMMAND INPUT FILE IS OPEN"), 1);
    EXPECT_EQ(journal(), (Lines{"SET DEFAULT NUMBEROF-ELEMENTS 6 END", "END", "SET END"}));
}

TEST_F(CommandFiles, FileClosedWhileItIsReadHandsInputBackToTheKeyboard) {
    // Read from the attached file, a SET COMMAND-INPUT-FILE that is abandoned
    // at its prefix, or whose file cannot be opened, closes the file being
    // read: the next command comes from the keyboard, with no read error.
    for (const std::string& line : {std::string("SET COMMAND-INPUT-FILE .."), std::string("SET COMMAND-INPUT-FILE,,NOFILE")}) {
        write_file("SUB.JNL", {line, "SET DEFAULT NUMBEROF-ELEMENTS 1 END END"});
        PUTI(147, 0);
        run({"SET COMMAND-INPUT-FILE", "", "SUB", "# ALL", "SET DEFAULT NUMBEROF-ELEMENTS 2 END END", "EXIT"});
        EXPECT_EQ(GETI(147), 2) << line;
        EXPECT_FALSE(unit_is_open(GETI(104))) << line;
        EXPECT_EQ(INPPRI(), 1) << line;
        EXPECT_FALSE(log_holds("END OF COMMAND INPUT FILE")) << line;
    }
}

}  // namespace
}  // namespace vantel
