// The interrupt check: abandoned reads, Control-C, and the poll schedule.
#include <csignal>
#include <string>

#include "cmdinput/command_input_fixture.h"
#include "platform/interrupts.h"

namespace vantel {
namespace {

using testing_support::CommandInputFixture;

class InterruptCheck : public CommandInputFixture {
protected:
    int terminated_messages() const {
        int count = 0;
        for (const std::string& line : log()) {
            if (line.find("TERMINATED BY CONTROL-C OR <SHIFT><ESC>") != std::string::npos) ++count;
        }
        return count;
    }
};

TEST_F(InterruptCheck, AbandonedReadIsReportedWithoutAMessage) {
    EXPECT_EQ(CMDABT(), 0);
    input({"DEFINE .."});
    begin_command();
    next_field();
    next_field();
    EXPECT_EQ(CMDABT(), 1);
    EXPECT_EQ(terminated_messages(), 0);
}

TEST_F(InterruptCheck, ControlCAbandonsOneCommandAndStopsACommandFile) {
    INTMOD(4);
    input({"TYPED"});
    command_file({"FROM-FILE"});
    for (int k = 0; k < 3; ++k) std::raise(SIGINT);
    EXPECT_EQ(CMDABT(), 1);
    EXPECT_EQ(terminated_messages(), 1);
    EXPECT_TRUE(log_holds("STOPPED READING FROM COMMAND INPUT FILE"));
    EXPECT_EQ(INPPRI(), 1);
    // The command stays abandoned, without a new message, until a read succeeds.
    EXPECT_EQ(CMDABT(), 1);
    EXPECT_EQ(terminated_messages(), 1);
    SETSTA(0);
    EXPECT_EQ(CMDABT(), 0);
    EXPECT_EQ(pending_interrupts(), 0);
}

TEST_F(InterruptCheck, PeriodicHookIntervalDoublesUpToTenThousand) {
    CommandInputState& s = command_input();
    CMDABT();
    EXPECT_EQ(s.poll_interval, 100);
    for (int k = 0; k < 100; ++k) CMDABT();
    EXPECT_EQ(s.poll_interval, 200);
    for (int k = 0; k < 200 + 400 + 800 + 1600 + 3200 + 6400; ++k) CMDABT();
    EXPECT_EQ(s.poll_interval, 10000);
}

}  // namespace
}  // namespace vantel
