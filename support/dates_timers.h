// Dates, times of day, clocks and timers.
//
// Date texts convert between the numeric forms (yymmdd, yyyymmdd) and the long
// forms (dd-MMM-yy, dd-MMM-yyyy); the current date and time come from the
// platform clock as "dd-MMM-yyyy" and "hh:mm:ss". The clocks read elapsed and
// processor time in hundredths of a second. The 200 timers let a routine
// bracket its work with TIMBGN and TIMEND; while the timing unit is 0 (as in
// every normal run) they return at once and touch nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vantel {

// --- Dates and times of day -----------------------------------------------------
// Converts a date between numeric and long form; DST unchanged when SRC is
// not a date of one of the four forms or DST is too short for the result.
void DATCNV(std::string_view SRC, std::string& DST);
// TEXT becomes the current date "dd-MMM-yyyy", cut or blank-padded.
void DATTXT(std::string& TEXT);
// The first 8 columns of TEXT become the current time "hh:mm:ss".
void TIMTXT(std::string& TEXT);
// The three-letter name of month 1-12 ("JAN" ... "DEC"); empty for any other number.
std::string_view month_abbreviation(int month);

// --- Clocks, in hundredths of a second --------------------------------------------
// T = elapsed time since the first call in the run (whole seconds) - T.
void ELPTIM(double& T);
// T = processor time used by the process - T.
void CPUTIM(double& T);
// T = -T: the third timer clock, which always reads 0.
void NEGTIM(double& T);

// --- Timers -------------------------------------------------------------------------
// Starts timer INDEX (1-200) for the routine NAME.
void TIMBGN(int INDEX, std::string_view NAME);
// Stops timer INDEX and adds the three measured intervals to its sums.
void TIMEND(int INDEX, std::string_view NAME);
// Writes one timer report line to the timing unit, within the report limit.
void TIMLOG(int INDEX, std::string_view NAME, std::string_view MESSAGE);

// --- Timing switch and table ---------------------------------------------------------
inline constexpr int kTimerCount = 200;

// Back to the start state: timing off, every timer unused and not running,
// the elapsed-time clock not yet started.
void reset_timers();
// Switches timing on (UNIT > 0, the unit reports go to) or off (0), with the
// most report lines of the run and the threshold: when non-zero, timers whose
// index is below -THRESHOLD are only counted, not measured.
void set_timing(int UNIT, int MAX_REPORTS, int THRESHOLD);

// One timer: its owner, call count and, for the elapsed, processor and third
// clock, the start reading (negative when not running) and the sum, minimum
// and maximum of the measured intervals, all in seconds.
struct TimerRecord {
    std::string name;
    int calls;
    std::array<double, 3> start;
    std::array<double, 3> sum;
    std::array<double, 3> min;
    std::array<double, 3> max;
};
// A copy of timer INDEX (1-200).
TimerRecord timer_record(int INDEX);

}  // namespace vantel
