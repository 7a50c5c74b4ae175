#include "frame/set_command.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/frame_input_fixture.h"
#include "frame/main_loop.h"
#include "frame/menus.h"
#include "frame/settings.h"

namespace vantel {
namespace {

class SetCommand : public testing_support::FrameInputFixture {
protected:
    void SetUp() override {
        FrameInputFixture::SetUp();
        SETDEF();
    }

    void run(std::initializer_list<std::string> lines) {
        input(lines);
        open_file(kJournal, "journal.jnl", UnitStatus::Replace);
        LOGOPN(kJournal);
        CMDLOP(1);
    }

    int not_implemented() const {
        int count = 0;
        for (const std::string& line : log()) {
            if (line.find("COMMAND NOT YET IMPLEMENTED") != std::string::npos) ++count;
        }
        return count;
    }
};

TEST_F(SetCommand, EndChangesNothing) {
    run({"SET END", "SET", "", "EXIT"});
    // An empty answer takes the menu's default, END.
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET END", "SET END"}));
    EXPECT_EQ(not_implemented(), 0);
}

TEST_F(SetCommand, EverySubCommandReachesItsHandler) {
    // Handlers still to be built refuse and end SET; the journal keeps the
    // sub-command as far as it was read, and the next line is a new command.
    const std::vector<std::string> keywords = {"GRAPHICS"};
    std::vector<std::string> expected;
    {
        std::ofstream out(dir_ / "input.txt", std::ios::binary | std::ios::trunc);
        for (const std::string& k : keywords) {
            out << "SET " << k << " ON\n";
            expected.push_back("SET " + k);
        }
        out << "EXIT\n";
    }
    open_file(kInput, "input.txt", UnitStatus::Old);
    open_file(kJournal, "journal.jnl", UnitStatus::Replace);
    LOGOPN(kJournal);
    CMDLOP(1);
    EXPECT_EQ(journal(), expected);
    EXPECT_EQ(not_implemented(), static_cast<int>(keywords.size()));
}

TEST_F(SetCommand, ShortMenusHideTheLongMenuEntries) {
    set_menu_masks(256, 120, 7);
    run({"SET TOLERANCE", "GRAPHICS", "EXIT"});
    // TOLERANCE is a long-menu entry: it is not offered, so the answer is
    // refused and asked again.
    EXPECT_TRUE(log_holds("?TOLERANCE?  ILLEGAL ALTERNATIVE"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET GRAPHICS"}));
    EXPECT_EQ(not_implemented(), 1);
}

}  // namespace
}  // namespace vantel
