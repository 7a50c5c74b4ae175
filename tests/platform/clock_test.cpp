/*
 * Checks the replaceable clock: a set time stays put, the system clock moves on, and an
 * environment variable can fix the time. The clock's source is shared by the whole process, so the
 * fixture returns it to the system after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.h"

using namespace vantel;

namespace {

bool same_time(const WallTime& a, const WallTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv(kFixedClockVariable);
        // Unsetting the variable alone would leave a time already fixed in force.
        use_system_clock();
    }
};

}  // namespace

TEST_F(ClockTest, FixedClockReadsTheSameUntilSetAgain) {
    set_fixed_clock({{2011, 1, 18, 9, 5, 7}, 1.5});
    EXPECT_TRUE(same_time(wall_time(), {2011, 1, 18, 9, 5, 7}));
    EXPECT_EQ(processor_seconds(), 1.5);
    const long long first = wall_seconds();
    EXPECT_EQ(wall_seconds(), first);

    // A minute and a day later, across the end of a leap February.
    set_fixed_clock({{2012, 2, 29, 23, 59, 30}, 0.0});
    // From 23:59:30 to 00:00:30 is 60 seconds only if 29 February is followed directly by 1 March.
    const long long leap_day = wall_seconds();
    set_fixed_clock({{2012, 3, 1, 0, 0, 30}, 0.0});
    EXPECT_EQ(wall_seconds() - leap_day, 60);
}

TEST_F(ClockTest, SystemClockGivesAPlausibleDateAndMonotonicCounts) {
    use_system_clock();
    const WallTime now = wall_time();
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
    const long long s = wall_seconds();
    const double cpu = processor_seconds();
    // Volatile keeps the loop from being removed, so processor time really passes.
    volatile double sink = 0;
    for (int i = 0; i < 1000000; ++i) sink = sink + i;
    EXPECT_GE(wall_seconds(), s);
    EXPECT_GT(processor_seconds(), cpu);
}

TEST_F(ClockTest, EnvironmentFixesTheClockOnlyWithAValidTime) {
    ::setenv(kFixedClockVariable, "2010-11-03 23:04:05", 1);
    use_environment_clock();
    EXPECT_TRUE(same_time(wall_time(), {2010, 11, 3, 23, 4, 5}));
    EXPECT_EQ(processor_seconds(), 0.0);

    for (const char* bad : {"2010-02-30 00:00:00", "18-JAN-2011 09:05:07", "2011-01-18 09:05:07x",
                            "2011-01-18 24:00:00", "2011-01-18"}) {
        ::setenv(kFixedClockVariable, bad, 1);
        use_environment_clock();
        // The rejected texts name 2010 or 2011, so a later year shows the system clock is back.
        EXPECT_GE(wall_time().year, 2020) << bad;
    }
}
