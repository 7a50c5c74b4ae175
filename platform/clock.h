// The clock: the one place that reads the date, the time of day and the
// processor time used by the process.
//
// Every date or time the program prints or measures comes through here, so a
// test (or an end-to-end run with VANTEL_FIXED_CLOCK in its environment) can
// fix the clock and compare outputs that carry dates and times byte for byte.
// While the clock is fixed every reading is the fixed one; nothing advances
// it except another set_fixed_clock.
#pragma once

#include <string>

namespace vantel {

// A local calendar date and time of day (month 1-12, hour 0-23).
struct WallTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

// What a fixed clock reads.
struct FixedClock {
    WallTime time;
    double processor_seconds = 0.0;
};

// --- Readings -----------------------------------------------------------------
// The local date and time of day.
WallTime wall_time();
// Whole seconds on a count that never goes back; only differences mean anything.
long long wall_seconds();
// Processor time used by the process so far, in seconds.
double processor_seconds();
// The local date and time in the platform's standard 24-character form:
// "Www Mmm dd hh:mm:ss yyyy".
std::string date_time_text();

// --- Fixing the clock for tests -----------------------------------------------
// From now on every reading is the fixed one.
void set_fixed_clock(const FixedClock& fixed);
// Back to the system's clocks (the environment setting is not consulted again).
void use_system_clock();
// Fixes the clock to the environment setting when it is present and valid
// (a malformed one is reported on standard error), else uses the system's
// clocks. Done by itself at the first reading unless a test decided before.
void use_environment_clock();

// The environment variable that fixes the clock of a whole run (end-to-end
// tests), as "YYYY-MM-DD hh:mm:ss"; processor time then reads 0.
inline constexpr const char* kFixedClockVariable = "VANTEL_FIXED_CLOCK";

}  // namespace vantel
