// The interrupt check: abandoned reads, Control-C, and the poll schedule.
#include <csignal>
#include <string>
#include <tuple>
#include <vector>

#include "cmdinput/command_input_fixture.h"
#include "cmdinput/interrupt_poll.h"
#include "platform/interrupts.h"

namespace vantel {
namespace {

using testing_support::CommandInputFixture;

// Abandons reads and raises Control-C against the fixture's command input, then checks what CMDABT
// answers, what the log receives and how the poll interval grows. The tests share the state behind
// command_input(), which the polls update as they run. Counting the termination lines in the log
// tells an abandonment by Control-C from one by a typed "..", which leaves no such line.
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
    // Three signals raised before a single check must give one answer and one message, not three.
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
    // The first call leaves the interval at 100 and the next 100 calls double it. These 12700
    // calls then pass through 200, 400 and so on up to 6400, where doubling would give 12800 and
    // the limit holds it at 10000.
    for (int k = 0; k < 200 + 400 + 800 + 1600 + 3200 + 6400; ++k) CMDABT();
    EXPECT_EQ(s.poll_interval, 10000);
}

TEST_F(InterruptCheck, InLinePollAnswersAndCountsAsCmdabt) {
    // The same polls through CMDABT and through the in-line check: quiet ones
    // across two looks at the hot keys, an abandoned command, Control-C.
    using Step = std::tuple<int, int, int, bool, bool>;  // answer, counter, interval, done, ok
    const auto run = [&](bool in_line) {
        CMDINI(3, 2000000, kInput, kTerminal);
        INTMOD(4);
        CommandInputState& s = command_input();
        std::vector<Step> steps;
        const auto poll = [&] {
            // Cleared before each poll, so that the recorded step shows whether this very poll set
            // it.
            s.check_done = false;
            const int answer = in_line ? poll_interrupt(interrupt_poll()) : CMDABT();
            steps.emplace_back(answer, s.poll_counter, s.poll_interval, s.check_done, s.status_ok);
        };
        for (int k = 0; k < 160; ++k) poll();
        s.status_ok = false;
        poll();
        poll();
        s.status_ok = true;
        poll();
        std::raise(SIGINT);
        poll();
        poll();
        SETSTA(0);
        poll();
        return steps;
    };
    const std::vector<Step> called = run(false);
    const int messages = terminated_messages();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(run(true), called);
    // The log is kept across both runs, so one message from each makes two.
    EXPECT_EQ(terminated_messages(), 2 * messages);
}

}  // namespace
}  // namespace vantel
