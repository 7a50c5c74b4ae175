/*
 * Supplies local time, elapsed seconds and processor time either from the system or from one fixed
 * reading kept in a process-wide state. Each reading first asks fixed_clock, which on the first
 * call settles the source from the environment unless a setter has already done so. A fixed value
 * is returned straight away; otherwise the system is asked anew on each call. The date arithmetic
 * serves the fixed seconds count and the weekday in the date text.
 */
#include "platform/clock.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/windows.h"

namespace vantel {

namespace {

// Once decided is true, an empty fixed means the system clock; before that it only means that
// nobody has chosen yet.
struct ClockState {
    bool decided = false;  // set or cleared by a test, or the environment read
    std::optional<FixedClock> fixed;
};

ClockState& clock_state() {
    static ClockState state;
    return state;
}

int days_in_month(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool valid_time(const WallTime& t) {
    // The month's range is tested before days_in_month runs, because that function indexes its
    // table with month - 1.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= days_in_month(t.year, t.month) && t.hour >= 0 && t.hour <= 23 &&
           t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Parses "YYYY-MM-DD hh:mm:ss"; anything else is refused with a note on
// standard error, and the system clock is used.
std::optional<FixedClock> fixed_clock_from_environment() {
    const char* value = std::getenv(kFixedClockVariable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    WallTime t{};
    char tail = 0;
    // The final %c catches trailing text: an exact match converts 6 items, while even one extra
    // character makes it 7 and the value is refused.
    const int n = std::sscanf(value, "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                              &t.hour, &t.minute, &t.second, &tail);
    if (n != 6 || !valid_time(t)) {
        console_release();  // what waits for standard output comes first
        std::fprintf(stderr, "%s=\"%s\" is not a valid YYYY-MM-DD hh:mm:ss; using the system clock\n",
                     kFixedClockVariable, value);
        return std::nullopt;
    }
    return FixedClock{t, 0.0};
}

const std::optional<FixedClock>& fixed_clock() {
    ClockState& state = clock_state();
    if (!state.decided) use_environment_clock();
    return state.fixed;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
long long days_from_civil(int year, int month, int day) {
    // The year is counted from March, so a leap day falls at its end. For 1970-01-01, y is 1969,
    // era 4, yoe 369 and doy 306; doe is then 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    const long long y = year - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Day of the week of a date, 0 Sunday (days since 1970-01-01, a Thursday).
int weekday(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    // The remainder lies in -6 to 6, so adding 11 keeps it positive before the second % 7. Day 0
    // gives 4, Thursday; day -1 gives 3, Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

}  // namespace

WallTime wall_time() {
    if (const auto& fixed = fixed_clock()) return fixed->time;
    const time_t now = ::time(nullptr);
    struct tm local {};
    if (::localtime_r(&now, &local) == nullptr) return WallTime{1970, 1, 1, 0, 0, 0};
    return WallTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

long long wall_seconds() {
    if (const auto& fixed = fixed_clock()) {
        // This counts from 1970, unlike the steady clock below, so a difference taken across a
        // change of source means nothing.
        const WallTime& t = fixed->time;
        return days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
               t.second;
    }
    using namespace std::chrono;
    return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

double processor_seconds() {
    if (const auto& fixed = fixed_clock()) return fixed->processor_seconds;
    struct timespec used {};
    if (::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return 0.0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

void set_fixed_clock(const FixedClock& fixed) {
    clock_state().fixed = fixed;
    clock_state().decided = true;
}

void use_environment_clock() {
    // An unset or refused variable yields an empty value, which also drops any clock fixed
    // earlier.
    clock_state().fixed = fixed_clock_from_environment();
    clock_state().decided = true;
}

void use_system_clock() {
    // Leaving decided true is what keeps fixed_clock from reading the environment at the next
    // reading.
    clock_state().fixed.reset();
    clock_state().decided = true;
}

// The platform's standard date-and-time text: "Www Mmm dd hh:mm:ss yyyy".
std::string date_time_text() {
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const WallTime t = wall_time();
    std::array<char, 64> text{};
    // The day is padded with a blank, not a zero, as in "Thu Jan  1 00:00:00 1970"; the clamp
    // keeps the month index inside the table.
    std::snprintf(text.data(), text.size(), "%s %s %2d %02d:%02d:%02d %04d",
                  kDays[static_cast<std::size_t>(weekday(t.year, t.month, t.day))],
                  kMonths[static_cast<std::size_t>(std::clamp(t.month, 1, 12) - 1)], t.day, t.hour, t.minute,
                  t.second, t.year);
    return text.data();
}

}  // namespace vantel
