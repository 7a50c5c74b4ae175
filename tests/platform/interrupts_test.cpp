// Control-C counting: each SIGINT adds one; taking them empties the count.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/interrupts.h"

namespace vantel {
namespace {

TEST(Interrupts, ControlCIsCountedUntilTaken) {
    ASSERT_TRUE(install_interrupt_handler());
    reset_interrupts();
    std::raise(SIGINT);
    std::raise(SIGINT);
    EXPECT_EQ(pending_interrupts(), 2);
    EXPECT_EQ(take_interrupts(), 2);
    EXPECT_EQ(pending_interrupts(), 0);
    EXPECT_EQ(take_interrupts(), 0);
}

}  // namespace
}  // namespace vantel
