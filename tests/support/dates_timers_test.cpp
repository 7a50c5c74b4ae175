/*
 * Checks the date conversion, the date and time texts, the three clocks and the routine timers
 * against a clock the tests set by hand. The fixture clears the timers and fixes the clock; a test
 * then moves the clock between calls, so that each interval is known exactly. Timers stay idle
 * until set_timing gives a unit for reports, a limit on their number and an index threshold. A
 * TIMBGN and TIMEND pair with the same index and name then adds one interval to the record that
 * timer_record returns.
 */
#include <gtest/gtest.h>

#include <string>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/clock.h"
#include "platform/units.h"
#include "support/dates_timers.h"

using namespace vantel;

namespace {

// Timers and clock are state shared by the whole program, so both are put back after each test.
// The fixed clock takes date and time of day first, then processor time in seconds.
class DatesTimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_timers();
        set_fixed_clock({{2011, 1, 18, 9, 5, 7}, 2.0});
    }
    void TearDown() override {
        reset_timers();
        use_system_clock();
    }
};

}  // namespace

TEST(DateConversion, ConvertsBetweenNumericAndLongForms) {
    struct Case {
        const char* src;
        std::size_t dst_length;
        const char* expected;  // "" : DST keeps its dots
    };
    // The source decides the form of the result and DST only has to be long enough. A four-digit
    // year needs 11 or 8 characters, a two-digit one 9 or 6, and any surplus is blanked. The
    // result is never shortened to fit: a four-digit year with 7 characters of room gives nothing,
    // not the 6-digit form.
    const Case cases[] = {
        {"20110118", 11, "18-JAN-2011"},
        {"20110118   ", 12, "18-JAN-2011 "},
        {"101103", 9, "03-NOV-10"},
        {"20111231", 11, "31-DEC-2011"},
        {" 3-NOV-2010", 8, "20101103"},
        {"18-JAN-2011", 10, "20110118  "},
        {"18-JAN-11", 6, "110118"},
        {"18-JAN-2011 09:05:07", 8, "20110118"},  // a blank after the date ends it
        // Too short an output, unknown months, and texts of no date form.
        {"20110118", 10, ""},
        {" 3-NOV-2010", 7, ""},
        {"20111318", 11, ""},
        {"20110018", 11, ""},
        {"18-XYZ-2011", 8, ""},
        {"18-ANF-2011", 8, ""},  // "ANF" sits across JAN and FEB: no month
        {"18-jan-2011", 8, ""},
        {"2011011X", 11, ""},
        {"18/JAN/2011", 8, ""},
        {"1801-2011", 8, ""},
        {"2011 0118", 11, ""},
        {"", 11, ""},
    };
    for (const Case& c : cases) {
        // Dots cannot come from a conversion, so they show whether DST was left untouched.
        std::string dst(c.dst_length, '.');
        DATCNV(c.src, dst);
        const std::string expected = *c.expected ? c.expected : std::string(c.dst_length, '.');
        EXPECT_EQ(dst, expected) << '"' << c.src << '"';
    }

    // Every month name has its own number, both ways.
    const char* names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Going there and back catches a month that is wrong in only one direction.
    for (int month = 1; month <= 12; ++month) {
        const std::string mm = std::string(month < 10 ? "0" : "") + std::to_string(month);
        std::string long_date(11, ' ');
        DATCNV("2000" + mm + "15", long_date);
        EXPECT_EQ(long_date, std::string("15-") + names[month - 1] + "-2000");
        std::string numeric(8, ' ');
        DATCNV(long_date, numeric);
        EXPECT_EQ(numeric, "2000" + mm + "15");
    }
}

TEST_F(DatesTimersTest, CurrentDateAndTimeComeFromTheClock) {
    std::string date(14, 'x');
    DATTXT(date);
    EXPECT_EQ(date, "18-JAN-2011   ");
    std::string cut(6, 'x');
    DATTXT(cut);
    EXPECT_EQ(cut, "18-JAN");

    std::string time(10, 'x');
    TIMTXT(time);
    // Unlike the date, the time does not blank the rest of a longer text: the characters after the
    // eighth keep their x.
    EXPECT_EQ(time, "09:05:07xx");
    std::string short_time(5, 'x');
    TIMTXT(short_time);
    EXPECT_EQ(short_time, "09:05");

    set_fixed_clock({{987, 12, 3, 23, 0, 59}, 0.0});
    DATTXT(date);
    // A year below 1000 is filled with a zero so that the date keeps its 11 characters.
    EXPECT_EQ(date, "03-DEC-0987   ");
    TIMTXT(time);
    EXPECT_EQ(time, "23:00:59xx");
}

TEST_F(DatesTimersTest, ClocksReadHundredthsFromTheirOrigin) {
    double t = 0;
    ELPTIM(t);
    EXPECT_EQ(t, 0.0);  // the elapsed clock starts at its first reading
    set_fixed_clock({{2011, 1, 18, 9, 6, 10}, 3.25});
    t = 0;
    ELPTIM(t);
    // From 9:05:07 to 9:06:10 is 63 seconds, or 6300 hundredths. The argument's old value is
    // subtracted, so 1000 on entry gives 5300 below.
    EXPECT_EQ(t, 6300.0);
    double since = 1000.0;
    ELPTIM(since);
    EXPECT_EQ(since, 5300.0);

    double cpu = 25.0;
    CPUTIM(cpu);
    // 3.25 seconds are 325 hundredths, less the 25 passed in. The processor clock thus counts from
    // zero, not from its first reading.
    EXPECT_EQ(cpu, 300.0);

    double third = 0.0;
    // The third clock stands at zero, so what comes back is the incoming value with its sign
    // changed.
    NEGTIM(third);
    EXPECT_EQ(third, 0.0);
    third = 4.0;
    NEGTIM(third);
    EXPECT_EQ(third, -4.0);
}

TEST_F(DatesTimersTest, TimersDoNothingWhileTimingIsOff) {
    TIMBGN(7, "GNODIP");
    TIMEND(7, "GNODIP");
    TIMBGN(0, "GNODIP");
    const TimerRecord t = timer_record(7);
    EXPECT_EQ(t.name, "      ");
    EXPECT_EQ(t.calls, 0);
    // A start of -1 marks a timer that is not running; zero would not do, as it is a valid
    // reading.
    EXPECT_EQ(t.start[0], -1.0);
    EXPECT_EQ(t.sum[1], 0.0);
}

TEST_F(DatesTimersTest, TimersMeasureIntervalsOnEveryClock) {
    set_timing(9, 10, 0);
    for (int run = 0; run < 2; ++run) {
        // Setting the clock back for the second run does no harm, because only the difference
        // between start and end is used.
        set_fixed_clock({{2011, 1, 18, 9, 5, 7}, 2.0});
        TIMBGN(7, "GNODIP");
        EXPECT_GE(timer_record(7).start[0], 0.0);
        // The second run takes longer: 2 s elapsed and 0.5 s processor time
        // against 1 s and 0.25 s.
        set_fixed_clock({{2011, 1, 18, 9, 5, 8 + run}, 2.25 + 0.25 * run});
        TIMEND(7, "GNODIP");
    }
    const TimerRecord t = timer_record(7);
    EXPECT_EQ(t.name, "GNODIP");
    EXPECT_EQ(t.calls, 2);
    EXPECT_EQ(t.start[0], -1.0);
    // Sums are in seconds, not hundredths: 1 + 2 elapsed and 0.25 + 0.5 of processor time. The
    // third clock adds nothing.
    EXPECT_DOUBLE_EQ(t.sum[0], 3.0);
    EXPECT_DOUBLE_EQ(t.min[0], 1.0);
    EXPECT_DOUBLE_EQ(t.max[0], 2.0);
    EXPECT_DOUBLE_EQ(t.sum[1], 0.75);
    EXPECT_DOUBLE_EQ(t.min[1], 0.25);
    EXPECT_DOUBLE_EQ(t.max[1], 0.5);
    EXPECT_EQ(t.sum[2], 0.0);
}

TEST_F(DatesTimersTest, MisusedTimersAreIgnored) {
    set_timing(9, 10, 0);
    TIMBGN(201, "GNODIP");                 // illegal index
    TIMEND(3, "GNODIP");                   // not started
    EXPECT_EQ(timer_record(3).calls, 0);
    TIMBGN(3, "GNODIP");
    TIMBGN(3, "GNODIP");                   // already running: not counted again
    TIMBGN(3, "PNODIP");                   // another routine's timer
    // The name has to match the one that started the timer, so this call must leave it running for
    // GNODIP.
    TIMEND(3, "PNODIP");
    EXPECT_EQ(timer_record(3).name, "GNODIP");
    EXPECT_EQ(timer_record(3).calls, 1);
    EXPECT_GE(timer_record(3).start[0], 0.0);
    TIMEND(3, "GNODIP");
    EXPECT_EQ(timer_record(3).start[0], -1.0);
}

TEST_F(DatesTimersTest, TimersBelowTheThresholdAreOnlyCounted) {
    // A threshold of -5 measures from index 5 on; index 4 gets its call counted but no time added.
    set_timing(9, 10, -5);
    for (int index : {4, 5}) {
        set_fixed_clock({{2011, 1, 18, 9, 5, 7}, 2.0});
        TIMBGN(index, "NEWELM");
        set_fixed_clock({{2011, 1, 18, 9, 5, 9}, 2.5});
        TIMEND(index, "NEWELM");
    }
    EXPECT_EQ(timer_record(4).calls, 1);
    EXPECT_EQ(timer_record(4).sum[0], 0.0);
    EXPECT_EQ(timer_record(4).start[0], -1.0);
    EXPECT_EQ(timer_record(5).calls, 1);
    EXPECT_DOUBLE_EQ(timer_record(5).sum[0], 2.0);
}

TEST_F(DatesTimersTest, ReportsGoToTheTimingUnitUpToTheLimit) {
    // The random number keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                      ("vantel_timer_reports_" + std::to_string(std::random_device{}()) + ".txt");
    UnitSpec spec;
    spec.file = log.string();
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(41, spec), 0);
    // Unit 41 receives the reports, and 3 is the most that are written.
    set_timing(41, 3, 0);
    TIMBGN(0, "GNODIP");
    TIMEND(12, "PNODIP");
    // This start is in order and reports nothing; the next one, with the timer still running,
    // gives the third report.
    TIMBGN(12, "PNODIP");
    TIMBGN(12, "PNODIP");
    TIMEND(12, "NEWELM");  // a fourth report: over the limit
    // The unit is closed before the file is read, so that the reports have reached it.
    ASSERT_EQ(close_unit(41), 0);

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              " TIMER   0 GNODIP: ILLEGAL INDEX\n"
              " TIMER  12 PNODIP: TIMEND NOT PRECEDED BY TIMBGN\n"
              " TIMER  12 PNODIP: TIMBGN NOT FOLLOWED BY TIMEND\n");
    std::filesystem::remove(log);
}
