// The READ command's dialogue: which options a READ DXF imports with, the
// command text it journals, and the options' reset at the next READ.
#include "dxf/import/read_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/frame_input_fixture.h"
#include "frame/main_loop.h"
#include "frame/settings.h"
#include "support/text.h"

namespace vantel {
namespace {

class ReadCommand : public testing_support::FrameInputFixture {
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
    static std::string command_text() {
        const DxfOptions& o = DXFOPT();
        return std::string(trimmed(o.command_text.substr(0, static_cast<std::size_t>(o.command_length))));
    }
};

TEST_F(ReadCommand, PolylineModeAndFlagsFollowTheChoices) {
    struct Case {
        const char* command;
        int mode;
        bool journalling, thickness, closed;
    };
    const Case cases[] = {
        {"READ DXF-SETTINGS POLYLINE-MODE TO-SPLINE TO-LINES END DXF", 1, false, false, false},
        {"READ DXF-SETTINGS POLYLINE-MODE TO-LINES TO-SPLINE END DXF", 1, false, false, false},
        {"READ DXF-SETTINGS POLYLINE-MODE TO-SPLINE TO-NODELINE END DXF", 2, false, false, false},
        {"READ DXF-SETTINGS POLYLINE-MODE CLOSED-TO-SURFACE YES END DXF", 0, false, false, true},
        {"READ JOURNALLING-MODE ON DXF-SETTINGS INCLUDE-THICKNESS YES END DXF", 0, true, true, false},
        {"READ DXF", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        run({std::string(c.command) + " NOWHERE/ MISSING", "EXIT"});
        EXPECT_EQ(dxf_polyline_mode(), c.mode);
        EXPECT_EQ(DXFOPT().journalling, c.journalling);
        EXPECT_EQ(DXFOPT().include_thickness, c.thickness);
        EXPECT_EQ(DXFOPT().closed_to_surface, c.closed);
        // No log can be made in a folder that does not exist: nothing is read.
        EXPECT_TRUE(log_holds("Error when creating the DXF import log NOWHERE/MISSING.LOG"));
    }
}

TEST_F(ReadCommand, CommandTextHoldsEveryChoiceAndTheAngleKeepsItsDefault) {
    run({"READ DXF-SETTINGS MAX-MESH-CORNER-ANGLE 100 INCLUDE-THICKNESS YES MAX-MESH-CORNER-ANGLE", "",
         "END DXF NOWHERE/ MISSING", "EXIT"});
    EXPECT_EQ(command_text(),
              "READ DXF-SETTINGS  MAX-MESH-CORNER-ANGLE  1.0E+02  INCLUDE-THICKNESS  YES  MAX-MESH-CORNER-ANGLE  1.0E+02  "
              "END  DXF");
    EXPECT_TRUE(DXFOPT().include_thickness);
    // The angle is written as REAFMT gives it to two digits. With journalling
    // off the READ command is journalled with the file.
    const std::vector<std::string> lines = journal();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("READ DXF-SETTINGS MAX-MESH-CORNER-ANGLE 1.0E+02 INCLUDE-THICKNESS YES"), std::string::npos);
    EXPECT_NE(lines[0].find("DXF NOWHERE/ MISSING"), std::string::npos);
}

TEST_F(ReadCommand, TooLongNameAsksBothAgain) {
    run({"READ DXF NOWHERE/ " + std::string(41, 'N'), "ELSEWHERE/", "MISSING", "EXIT"});
    EXPECT_TRUE(log_holds("TOO MANY CHARACTERS"));
    EXPECT_TRUE(log_holds("Error when creating the DXF import log ELSEWHERE/MISSING.LOG"));
}

TEST_F(ReadCommand, EndReadsNothing) {
    run({"READ DXF-SETTINGS INCLUDE-THICKNESS YES END DXF NOWHERE/ MISSING", "READ END", "EXIT"});
    EXPECT_FALSE(DXFOPT().include_thickness);  // the second READ started afresh
    EXPECT_FALSE(log_holds("COMMAND NOT YET IMPLEMENTED"));
}

}  // namespace
}  // namespace vantel
