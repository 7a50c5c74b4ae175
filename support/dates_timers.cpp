#include "support/dates_timers.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/clock.h"
#include "platform/units.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace vantel {

namespace {

// --- Dates ------------------------------------------------------------------------

// Month names in order; a name's month is its 0-based offset divided by 3, plus 1.
constexpr std::string_view kMonthNames = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

bool all_digits(std::string_view s) {
    for (char c : s) {
        if (!is_digit(c)) return false;
    }
    return true;
}

// Month 1-12 of a three-letter name, 0 when it is none. Only names on their
// own three columns count ("ANF" is not January).
int month_of_name(std::string_view name) {
    for (std::size_t at = 0; at < kMonthNames.size(); at += 3) {
        if (kMonthNames.substr(at, 3) == name) return static_cast<int>(at / 3) + 1;
    }
    return 0;
}

// Month 1-12 of two digits, 0 when they are none.
int month_of_digits(std::string_view digits) {
    if (!all_digits(digits)) return 0;
    const int month = (digits[0] - '0') * 10 + (digits[1] - '0');
    return (month >= 1 && month <= 12) ? month : 0;
}

std::string two_digits(int value) {
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string zero_padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Length of a date text: up to its last non-blank, or up to the first blank
// that follows a non-blank (a blank first column, as in " 3-NOV-2010", is
// part of the date).
std::size_t date_length(std::string_view src) {
    const std::size_t n = trimmed(src).size();
    for (std::size_t i = 1; i < n; ++i) {
        if (src[i] == ' ' && src[i - 1] != ' ') return i;
    }
    return n;
}

// "yymmdd" or "yyyymmdd" into "dd-MMM-yy" or "dd-MMM-yyyy"; empty when not a date.
std::string long_form(std::string_view numeric) {
    if (!all_digits(numeric)) return {};
    const std::size_t year_digits = numeric.size() - 4;
    const int month = month_of_digits(numeric.substr(year_digits, 2));
    if (month == 0) return {};
    std::string out(numeric.substr(year_digits + 2, 2));
    out += '-';
    out += month_abbreviation(month);
    out += '-';
    out += numeric.substr(0, year_digits);
    return out;
}

// "dd-MMM-yy" or "dd-MMM-yyyy" into "yymmdd" or "yyyymmdd"; empty when not a date.
std::string numeric_form(std::string_view date) {
    const std::string_view year = date.substr(7);
    const char day_tens = date[0] == ' ' ? '0' : date[0];
    if (date[2] != '-' || date[6] != '-' || !is_digit(day_tens) || !is_digit(date[1]) ||
        !all_digits(year)) {
        return {};
    }
    const int month = month_of_name(date.substr(3, 3));
    if (month == 0) return {};
    std::string out(year);
    out += two_digits(month);
    out += day_tens;
    out += date[1];
    return out;
}

// --- Clocks and timers --------------------------------------------------------------

constexpr int kClockCount = 3;  // elapsed, processor, and the one that always reads 0

TimerRecord unused_timer() {
    TimerRecord t;
    t.name = std::string(6, ' ');
    t.calls = 0;
    t.start.fill(-1.0);
    t.sum.fill(0.0);
    t.min.fill(std::numeric_limits<double>::max());
    t.max.fill(0.0);
    return t;
}

struct TimerState {
    int unit = 0;         // 0: timing off; else the unit reports go to
    int reports = 0;      // report lines written so far
    int max_reports = 0;  // report lines allowed in the run
    int threshold = 0;    // non-zero: timers below -threshold are only counted
    std::optional<long long> elapsed_origin;  // wall seconds at the first ELPTIM
    std::array<TimerRecord, kTimerCount> timers;

    TimerState() { timers.fill(unused_timer()); }
};

TimerState& timer_state() {
    static TimerState state;
    return state;
}

// The timing unit as set_timing and reset_timers leave it in the timers'
// state, kept where TIMBGN and TIMEND read it without reaching the state:
// with timing off (as in most runs) they return at once.
int timing_unit = 0;

// Timer INDEX, numbered from 1.
TimerRecord& timer(int index) { return timer_state().timers[index - 1]; }

bool valid_index(int index) { return index >= 1 && index <= kTimerCount; }

bool only_counted(int index) {
    const int threshold = timer_state().threshold;
    return threshold != 0 && index < -threshold;
}

// The three clocks, in seconds.
std::array<double, kClockCount> read_clocks() {
    std::array<double, kClockCount> t{0.0, 0.0, 0.0};
    ELPTIM(t[0]);
    CPUTIM(t[1]);
    NEGTIM(t[2]);
    for (double& v : t) v *= 0.01;
    return t;
}

// The index and owner checks that TIMBGN and TIMEND share; false (after a
// report) when the call must be ignored. A timer never used takes NAME.
bool timer_call_valid(int index, std::string_view name) {
    if (!valid_index(index)) {
        TIMLOG(index, name, "ILLEGAL INDEX");
        return false;
    }
    TimerRecord& t = timer(index);
    if (!same_text(t.name, name)) {
        if (trimmed(t.name).empty()) {
            set_text(t.name, name);
        } else {
            TIMLOG(index, name, "MIXING SUBROUTINES");
            return false;
        }
    }
    return true;
}

}  // namespace

void DATCNV(std::string_view SRC, std::string& DST) {
    const std::size_t length = date_length(SRC);
    const std::string_view date = SRC.substr(0, length);
    std::string out;
    if ((length == 6 && DST.size() >= 9) || (length == 8 && DST.size() >= 11)) {
        out = long_form(date);
    } else if ((length == 9 && DST.size() >= 6) || (length == 11 && DST.size() >= 8)) {
        out = numeric_form(date);
    }
    if (!out.empty()) set_text(DST, out);
}

std::string_view month_abbreviation(int month) {
    if (month < 1 || month > 12) return {};
    return kMonthNames.substr(static_cast<std::size_t>(month - 1) * 3, 3);
}

void DATTXT(std::string& TEXT) {
    set_text(TEXT, "");
    const WallTime now = wall_time();
    const std::string numeric = zero_padded(now.year, 4) + two_digits(now.month) + two_digits(now.day);
    std::string date(11, ' ');
    DATCNV(numeric, date);
    set_text(TEXT, date);
}

void TIMTXT(std::string& TEXT) {
    const WallTime now = wall_time();
    put_text(TEXT, 1, two_digits(now.hour) + ':' + two_digits(now.minute) + ':' + two_digits(now.second));
}

void ELPTIM(double& T) {
    TimerState& state = timer_state();
    const long long now = wall_seconds();
    if (!state.elapsed_origin) state.elapsed_origin = now;
    T = static_cast<double>(now - *state.elapsed_origin) * 100.0 - T;
}

void CPUTIM(double& T) { T = processor_seconds() * 100.0 - T; }

void NEGTIM(double& T) { T = -T; }

namespace {

// TIMBGN and TIMEND with timing on; with timing off their calls return at once.
void begin_timer(int INDEX, std::string_view NAME) {
    if (!timer_call_valid(INDEX, NAME)) return;
    TimerRecord& t = timer(INDEX);
    if (t.start[0] >= 0.0) {
        TIMLOG(INDEX, NAME, "TIMBGN NOT FOLLOWED BY TIMEND");
        return;
    }
    ++t.calls;
    if (only_counted(INDEX)) {
        t.start.fill(0.0);
        return;
    }
    t.start = read_clocks();
}

void end_timer(int INDEX, std::string_view NAME) {
    if (!timer_call_valid(INDEX, NAME)) return;
    TimerRecord& t = timer(INDEX);
    if (t.start[0] < 0.0) {
        TIMLOG(INDEX, NAME, "TIMEND NOT PRECEDED BY TIMBGN");
        return;
    }
    if (!only_counted(INDEX)) {
        const std::array<double, kClockCount> now = read_clocks();
        for (int k = 0; k < kClockCount; ++k) {
            const double interval = now[k] - t.start[k];
            t.sum[k] += interval;
            t.min[k] = std::min(t.min[k], interval);
            t.max[k] = std::max(t.max[k], interval);
        }
    }
    t.start.fill(-1.0);
}

}  // namespace

void TIMBGN(int INDEX, std::string_view NAME) {
    if (timing_unit > 0) begin_timer(INDEX, NAME);
}

void TIMEND(int INDEX, std::string_view NAME) {
    if (timing_unit > 0) end_timer(INDEX, NAME);
}

void TIMLOG(int INDEX, std::string_view NAME, std::string_view MESSAGE) {
    TimerState& state = timer_state();
    if (state.unit <= 0 || state.reports >= state.max_reports) return;
    ++state.reports;
    // " TIMER", the index in 4 columns, the owner's six-character name and the message.
    std::string line(18, ' ');
    put_text(line, 2, "TIMER");
    ITXFLD(line, 7, 10, INDEX);
    put_text(line, 12, padded(NAME, 6));
    put_text(line, 18, ":");
    line += ' ';
    line += trimmed(MESSAGE);
    // A report that cannot be written is lost: it must never disturb the timed routine.
    (void)write_line(state.unit, line);
}

void reset_timers() {
    timer_state() = TimerState{};
    timing_unit = 0;
}

void set_timing(int UNIT, int MAX_REPORTS, int THRESHOLD) {
    TimerState& state = timer_state();
    state.unit = UNIT > 0 ? UNIT : 0;
    timing_unit = state.unit;
    state.max_reports = MAX_REPORTS;
    state.threshold = THRESHOLD;
}

TimerRecord timer_record(int INDEX) {
    return valid_index(INDEX) ? timer(INDEX) : unused_timer();
}

}  // namespace vantel
