#include "frame/main_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/frame_input_fixture.h"
#include "frame/settings.h"
#include "modeldb/record_files.h"
#include "platform/interrupts.h"
#include "support/arguments.h"
#include "support/memory.h"

namespace vantel {
namespace {

class MainLoop : public testing_support::FrameInputFixture {
protected:
    void SetUp() override {
        FrameInputFixture::SetUp();
        SETDEF();
        reset_interrupts();
    }
    void TearDown() override {
        reset_interrupts();
        FrameInputFixture::TearDown();
    }

    // Runs the loop on the primary input LINES with a fresh journal attached.
    void run(std::initializer_list<std::string> lines, int irun = 1) {
        input(lines);
        open_file(kJournal, "journal.jnl", UnitStatus::Replace);
        LOGOPN(kJournal);
        CMDLOP(irun);
    }

    int not_implemented() const {
        int count = 0;
        for (const std::string& line : log()) {
            if (line.find("COMMAND NOT YET IMPLEMENTED") != std::string::npos) ++count;
        }
        return count;
    }
};

TEST_F(MainLoop, CommandsOfUnbuiltSubsystemsAreRefusedAndTheLoopGoesOn) {
    // Each line, the journal line it leaves, and whether a routine still to be
    // built was reached. The rest of a refused command's line is dropped.
    struct Case {
        std::string typed;
        std::string journalled;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"PLOT DISPLAYED", "PLOT DISPLAYED", false},
        {"LABEL POINT-NAME OFF", "LABEL POINT-NAME OFF", false},
        {"CONNECT END", "CONNECT END", false},
        {"SET END", "SET END", false},
        {"DEFINE END", "DEFINE END", false},
        {"CREATE END", "CREATE END", false},
    };
    PUTI(180, 1);
    PUTI(181, 1);
    std::vector<std::string> lines;
    std::vector<std::string> expected;
    int refused = 0;
    for (const Case& c : cases) {
        lines.push_back(c.typed);
        expected.push_back(c.journalled);
        if (c.refused) ++refused;
    }
    lines.push_back("EXIT");
    {
        std::ofstream out(dir_ / "input.txt", std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
    }
    open_file(kInput, "input.txt", UnitStatus::Old);
    open_file(kJournal, "journal.jnl", UnitStatus::Replace);
    LOGOPN(kJournal);
    CMDLOP(1);
    EXPECT_EQ(journal(), expected);
    EXPECT_EQ(not_implemented(), refused);
}

TEST_F(MainLoop, UnknownAndAmbiguousKeywordsAreAskedAgain) {
    run({"FROB", "CO", "SET END", "EXIT"});
    EXPECT_TRUE(log_holds("?FROB?  ILLEGAL COMMAND"));
    EXPECT_TRUE(log_holds("?CO?  NOT UNIQUE COMMAND"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET END"}));
}

TEST_F(MainLoop, ExitAndTheEndOfInputAreNotJournalled) {
    run({"SET END", "EXIT", "COPY"});
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET END"}));
    // COPY after EXIT is never read.
    EXPECT_EQ(not_implemented(), 0);
}

TEST_F(MainLoop, EndOfInputEndsTheLoop) {
    run({"SET END"});
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET END"}));
    EXPECT_TRUE(log_holds("FORCED EXIT FROM PROGRAM"));
}

TEST_F(MainLoop, EndOfInputDoesNotWriteTheSuperelement) {
    ASSERT_EQ(ParseArgString("/WRITE-SUPERELEMENT=1"), 0);
    // The write needs a model, which this fixture has not: reaching it would throw.
    EXPECT_NO_THROW(run({"SET END"}));
    EXPECT_EQ(not_implemented(), 0);
}

TEST_F(MainLoop, GraphicsAndPrintCommandsFollowTheirJournallingSettings) {
    PUTI(180, 0);
    PUTI(181, 0);
    run({"PLOT DISPLAYED", "PRINT END", "LABEL POINT-NAME OFF", "SET GRAPHICS END END", "SET END", "EXIT"});
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET GRAPHICS END", "END", "SET END"}));
    EXPECT_EQ(not_implemented(), 0);
}

TEST_F(MainLoop, CommandInputFileCommandsAreNeverJournalled) {
    // "#" from the keyboard before any command input file is refused.
    run({"#", "SET COMMAND-INPUT-FILE", "", "NOFILE", "SET END", "EXIT"});
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET END"}));
    EXPECT_TRUE(log_holds("NO COMMAND INPUT FILE IS OPEN"));
    EXPECT_TRUE(log_holds("COULD NOT OPEN INPUT FILE"));
}

TEST_F(MainLoop, HashInACommandFileReturnsToTheKeyboard) {
    input({"SET END", "EXIT"});
    command_file({"SET END", "#", "CUT"});
    open_file(kJournal, "journal.jnl", UnitStatus::Replace);
    LOGOPN(kJournal);
    CMDLOP(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET END", "SET END"}));
    EXPECT_EQ(not_implemented(), 0);  // CUT is never read
}

TEST_F(MainLoop, InterruptAtTheTopKeywordReadsTheNextCommand) {
    ASSERT_TRUE(install_interrupt_handler());
    std::raise(SIGINT);
    run({"COPY", "SET END", "EXIT"});
    EXPECT_TRUE(log_holds("TERMINATED BY CONTROL-C OR <SHIFT><ESC>"));
    // COPY was abandoned before it ran, and stands in the journal as a
    // comment; the next command ran.
    EXPECT_EQ(journal(), (std::vector<std::string>{" % COPY", "SET END"}));
}

TEST_F(MainLoop, RefusedRunReadsNothingAndFreesTheWorkAreas) {
    CommandWorkAreas& areas = command_work_areas();
    int block = 0;
    MEMALI(16, block);
    ASSERT_NE(block, 0);
    run({"COPY", "EXIT"}, 0);
    // CMDLOP starts by resetting the work areas, so a block handed over
    // before it is not touched; one handed over during the run is freed.
    EXPECT_EQ(not_implemented(), 0);
    EXPECT_TRUE(journal().empty());
    areas.blocks[0] = block;
    areas.block_counts[0] = 16;
    WRKFRE();
    EXPECT_EQ(areas.blocks[0], 0);
    EXPECT_EQ(areas.block_counts[0], 0);
    EXPECT_EQ(areas.arrays[0], NONE());
}

}  // namespace
}  // namespace vantel
