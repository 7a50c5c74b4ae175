// Control-C counting: each SIGINT adds one; taking them empties the count.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include "platform/interrupts.h"

namespace vantel {
namespace {

// The handlers stay for the rest of the test program: SIGHUP and SIGTERM get
// their default action back, for the tests that end a child with them.
void restore_ending_signals() {
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

TEST(Interrupts, ControlCIsCountedUntilTaken) {
    ASSERT_TRUE(install_interrupt_handler());
    reset_interrupts();
    std::raise(SIGINT);
    std::raise(SIGINT);
    EXPECT_EQ(pending_interrupts(), 2);
    EXPECT_EQ(take_interrupts(), 2);
    EXPECT_EQ(pending_interrupts(), 0);
    EXPECT_EQ(take_interrupts(), 0);
    EXPECT_FALSE(input_ended_by_signal());
    restore_ending_signals();
}

// SIGHUP and SIGTERM end the input for good; the command under way is
// abandoned for them once, and a second signal changes nothing.
TEST(Interrupts, ClosedTerminalOrTermEndsTheInputOnce) {
    for (const int signal : {SIGHUP, SIGTERM}) {
        ASSERT_TRUE(install_interrupt_handler());
        reset_interrupts();
        std::raise(signal);
        EXPECT_TRUE(input_ended_by_signal()) << signal;
        EXPECT_EQ(pending_interrupts(), 0) << signal;
        EXPECT_TRUE(take_input_end()) << signal;
        EXPECT_FALSE(take_input_end()) << signal;
        std::raise(signal);
        EXPECT_FALSE(take_input_end()) << signal;
        EXPECT_TRUE(input_ended_by_signal()) << signal;
        EXPECT_EQ(wait_for_input(0), 0) << signal;
        reset_interrupts();
        EXPECT_FALSE(input_ended_by_signal()) << signal;
    }
    restore_ending_signals();
}

// A Control-C that came before the wait ends it at once: nothing is read.
TEST(Interrupts, PendingControlCEndsTheWaitForALine) {
    ASSERT_TRUE(install_interrupt_handler());
    reset_interrupts();
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    std::raise(SIGINT);
    EXPECT_EQ(wait_for_input(pipe_ends[0]), 0);
    take_interrupts();
    ASSERT_EQ(::write(pipe_ends[1], "x\n", 2), 2);
    EXPECT_EQ(wait_for_input(pipe_ends[0]), 1);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    restore_ending_signals();
}

}  // namespace
}  // namespace vantel
