#include "frame/set_command.h"

#include <gtest/gtest.h>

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

TEST_F(SetCommand, GraphicsReadsTheRestOfItsLine) {
    // The second SHRINK-FACTOR and both ENDs are read from the same line;
    // the journal keeps one sub-command a line.
    run({"SET GRAPHICS SHRINK-FACTOR 0.5 SHRINK-FACTOR 0.2 END END", "EXIT"});
    EXPECT_FLOAT_EQ(GETR(209), 0.2f);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"SET GRAPHICS SHRINK-FACTOR 0.5", "SHRINK-FACTOR 0.2", "END", "END"}));
    EXPECT_EQ(not_implemented(), 0);
}

TEST_F(SetCommand, ShortMenusHideTheLongMenuEntries) {
    set_menu_masks(256, 120, 7);
    run({"SET TOLERANCE", "GRAPHICS END END", "EXIT"});
    // TOLERANCE is a long-menu entry: it is not offered, so the answer is
    // refused and asked again.
    EXPECT_TRUE(log_holds("?TOLERANCE?  ILLEGAL ALTERNATIVE"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"SET GRAPHICS END", "END"}));
}

}  // namespace
}  // namespace vantel
