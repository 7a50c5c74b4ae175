#include "support/interface_records.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/fortran_format.h"
#include "platform/machine.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/system_identification.h"
#include "support/system_info.h"
#include "support/configuration.h"
#include "support/text.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace vantel {
namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 41;
constexpr int kFormatted = 1;
constexpr int kUnformatted = 0;

const std::vector<std::string> kNoText{" "};

// One record as REAREC returns it.
struct ReadRecord {
    std::string name;
    std::vector<float> values;
    std::vector<std::string> text;
    int iend = 0;
    int imore = 0;
    int istat = 0;
};

class InterfaceRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.dir().empty());
        reset_units();
        reset_interface_records();
    }
    void TearDown() override { reset_units(); }

    std::string path(const std::string& name) const { return scratch_.path(name); }
    std::string file_bytes(const std::string& name) const { return testing_support::file_bytes(path(name)); }
    std::vector<std::string> file_lines(const std::string& name) const {
        return testing_support::file_lines(path(name));
    }
    void write_file(const std::string& name, const std::string& bytes) const {
        testing_support::write_file(path(name), bytes);
    }

    void open(const std::string& name, const char* status, int iform) {
        int istat = 0;
        OPNFIL(kUnit, scratch_.dir().string() + "/", name, "", status, iform ? "FORMATTED" : "UNFORMATTED", istat);
        ASSERT_EQ(istat, 0);
    }
    void close() {
        int istat = 0;
        CLSUNI(kUnit, istat);
        ASSERT_EQ(istat, 0);
    }

    // Writes one record with WRIREC and checks its status.
    void write(int iform, const char* name, std::vector<float> values, const std::vector<std::string>& text = kNoText) {
        int istat = 0;
        const int n = static_cast<int>(values.size());
        values.resize((values.size() + 3) / 4 * 4);
        WRIREC(kUnit, iform, name, values, n, text, nrec_, istat);
        ASSERT_EQ(istat, 0) << name;
    }

    ReadRecord read(int iform, int maxval = 100, int maxlin = 10) {
        ReadRecord r;
        r.name.assign(8, '?');
        std::vector<float> values(static_cast<std::size_t>(maxval) + 3, -99.0f);
        r.text.assign(static_cast<std::size_t>(maxlin), std::string(72, '?'));
        int nval = -1;
        REAREC(kUnit, iform, r.name, values, maxval, nval, r.text, maxlin, r.iend, r.imore, nrec_, r.istat);
        values.resize(static_cast<std::size_t>(std::max(nval, 0)));
        r.values = values;
        return r;
    }

    testing_support::ScratchDirectory scratch_;
    int nrec_ = 0;
};

std::vector<float> count_up(int n) {
    std::vector<float> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1.0f);
    return v;
}

TEST_F(InterfaceRecordsTest, FormattedRecordIsWrittenFourValuesToA72ColumnLine) {
    open("values.fem", "NEW", kFormatted);
    std::array<float, 8> values{1, 2, 3, 4, 5, -9, -9, -9};
    int istat = 0;
    WRIREC(kUnit, kFormatted, "TESTREC", values, 5, kNoText, nrec_, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(nrec_, 2);
    // The padding zeros are stored into the caller's array.
    EXPECT_EQ(values[5], 0.0f);
    EXPECT_EQ(values[7], 0.0f);
    close();

    const std::vector<std::string> lines = file_lines("values.fem");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "TESTREC   1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00");
    EXPECT_EQ(lines[1], "          5.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00");
}

// Every field is the value's own 1PE16.8 text, also when values of the same
// file share its edited texts: thousands of values (whole numbers, fractions,
// both zeros, tiny, huge and not finite), each written twice, far more than
// the texts kept, so that many meet another value's text in its place.
TEST_F(InterfaceRecordsTest, FormattedFieldsAreEachValuesOwnTextInALongFileAndReadBack) {
    std::vector<float> values;
    std::uint32_t state = 12345u;
    for (int i = 0; i < 3200; ++i) {
        state = state * 1664525u + 1013904223u;
        float v = 0.0f;
        std::uint32_t bits = state;
        std::memcpy(&v, &bits, sizeof v);
        switch (i % 6) {
        case 0: v = static_cast<float>(i); break;
        case 1: v = -static_cast<float>(i) / 7.0f; break;
        case 2: v = i % 12 == 2 ? 0.0f : -0.0f; break;
        default: break;  // any bits: NaN, infinities, subnormals among them
        }
        values.push_back(v);
    }
    open("many.fem", "NEW", kFormatted);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t first = 0; first < values.size(); first += 16)
            write(kFormatted, "VALUES", std::vector<float>(values.begin() + static_cast<std::ptrdiff_t>(first),
                                                           values.begin() + static_cast<std::ptrdiff_t>(first + 16)));
    }
    // A record of no values is one line of zeros, whatever its array holds.
    std::array<float, 4> stale{7, 7, 7, 7};
    int istat = 0;
    WRIREC(kUnit, kFormatted, "EMPTY", stale, 0, kNoText, nrec_, istat);
    ASSERT_EQ(istat, 0);
    close();

    const std::vector<std::string> lines = file_lines("many.fem");
    ASSERT_EQ(lines.size(), 2 * values.size() / 4 + 1);
    for (std::size_t i = 0; i < 2 * values.size(); ++i) {
        char expected[17] = {};
        edit_E1P_float(expected, values[i % values.size()], 16, 8);
        ASSERT_EQ(lines[i / 4].substr(8 + 16 * (i % 4), 16), std::string(expected, 16)) << "value " << i;
    }
    EXPECT_EQ(lines.back(), "EMPTY     0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00");

    // Read back, every field gives the bits its own text reads to, the first
    // time and when the same text comes again.
    open("many.fem", "OLD", kFormatted);
    read(kFormatted);
    for (std::size_t record = 0; record < 2 * values.size() / 16; ++record) {
        const ReadRecord r = read(kFormatted, 16);
        ASSERT_EQ(r.values.size(), 16u);
        for (std::size_t k = 0; k < 16; ++k) {
            const std::size_t i = 16 * record + k;
            float expected = 0.0f;
            ASSERT_EQ(read_F(lines[i / 4].substr(8 + 16 * (i % 4), 16), 8, expected), 0);
            std::uint32_t want = 0, got = 0;
            std::memcpy(&want, &expected, sizeof want);
            std::memcpy(&got, &r.values[k], sizeof got);
            ASSERT_EQ(got, want) << "value " << i;
        }
    }
    close();
}

TEST_F(InterfaceRecordsTest, RecordsReadBackAfterThePrimingCall) {
    for (int iform : {kFormatted, kUnformatted}) {
        SCOPED_TRACE(iform ? "formatted" : "unformatted");
        reset_units();
        nrec_ = 0;
        open("records.fem", "UNKNOWN", iform);
        write(iform, "TESTREC", count_up(5));
        write(iform, "NODES", {-1.5f, 2.25e-7f, 3.0e30f, 0.0f});
        write(iform, "LAST", {7.0f});
        ASSERT_EQ(rewind_unit(kUnit), 0);
        nrec_ = 0;

        ReadRecord r = read(iform);  // priming call: only fills the look-ahead
        EXPECT_EQ(r.iend, 0);
        EXPECT_EQ(r.imore, 1);
        EXPECT_EQ(nrec_, 1);

        r = read(iform);
        EXPECT_EQ(r.name, "TESTREC ");
        EXPECT_EQ(r.values, (std::vector<float>{1, 2, 3, 4, 5, 0, 0, 0}));
        EXPECT_EQ(r.imore, 1);
        EXPECT_EQ(r.iend, 0);
        EXPECT_EQ(nrec_, 3);

        r = read(iform);  // exactly four values: the next header comes at once
        EXPECT_EQ(r.name, "NODES   ");
        EXPECT_EQ(r.values, (std::vector<float>{-1.5f, 2.25e-7f, 3.0e30f, 0.0f}));
        EXPECT_EQ(r.iend, 0);

        r = read(iform);  // the last record comes with the end of the file
        EXPECT_EQ(r.name, "LAST    ");
        EXPECT_EQ(r.values, (std::vector<float>{7, 0, 0, 0}));
        EXPECT_EQ(r.iend, 1);
        EXPECT_EQ(r.imore, 1);
        EXPECT_EQ(r.istat, 0);
        EXPECT_EQ(nrec_, 4);
        close();
    }
}

TEST_F(InterfaceRecordsTest, LongRecordComesInPiecesOfMaxval) {
    for (int iform : {kFormatted, kUnformatted}) {
        SCOPED_TRACE(iform ? "formatted" : "unformatted");
        reset_units();
        open("long.fem", "UNKNOWN", iform);
        write(iform, "ELEMS", count_up(12));
        write(iform, "NEXT", count_up(4));
        ASSERT_EQ(rewind_unit(kUnit), 0);
        read(iform, 8);

        ReadRecord r = read(iform, 8);
        EXPECT_EQ(r.name, "ELEMS   ");
        EXPECT_EQ(r.values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(r.imore, 0);
        r = read(iform, 8);
        EXPECT_EQ(r.name, "        ");
        EXPECT_EQ(r.values, (std::vector<float>{9, 10, 11, 12}));
        EXPECT_EQ(r.imore, 1);
        r = read(iform, 8);
        EXPECT_EQ(r.name, "NEXT    ");
        EXPECT_EQ(r.iend, 1);
        close();
    }
}

TEST_F(InterfaceRecordsTest, OnlyWantedRecordsHaveTheirValuesConverted) {
    open("wanted.fem", "NEW", kFormatted);
    write(kFormatted, "SKIP", count_up(5));
    write(kFormatted, "KEEP", count_up(12));
    write(kFormatted, "TEXT", {0.0f, 0.0f, 2.0f, 10.0f}, {"FIRST", "SECOND"});
    write(kFormatted, "SKIP", count_up(4));
    write(kFormatted, "LAST", {7.0f});
    ASSERT_EQ(rewind_unit(kUnit), 0);
    nrec_ = 0;
    set_values_wanted([](std::string_view name) { return name.substr(0, 4) == "KEEP"; });
    read(kFormatted, 8);

    ReadRecord r = read(kFormatted, 8);
    EXPECT_EQ(r.name, "SKIP    ");
    EXPECT_EQ(r.values, std::vector<float>(8, 0.0f));  // the count stays, the values are not read
    EXPECT_EQ(r.imore, 1);
    r = read(kFormatted, 8);
    EXPECT_EQ(r.name, "KEEP    ");
    EXPECT_EQ(r.values, count_up(8));
    EXPECT_EQ(r.imore, 0);
    r = read(kFormatted, 8);  // the continuation goes with its record
    EXPECT_EQ(r.name, "        ");
    EXPECT_EQ(r.values, (std::vector<float>{9, 10, 11, 12}));
    r = read(kFormatted, 8, 2);  // a text record's line counts are always read
    EXPECT_EQ(r.name, "TEXT    ");
    EXPECT_EQ(r.values, (std::vector<float>{0, 0, 2, 10}));
    EXPECT_EQ(r.text[1], "SECOND" + std::string(66, ' '));
    r = read(kFormatted, 8);
    EXPECT_EQ(r.name, "SKIP    ");
    EXPECT_EQ(r.values, std::vector<float>(4, 0.0f));
    set_values_wanted(nullptr);  // the look-ahead header is converted when it is taken
    r = read(kFormatted, 8);
    EXPECT_EQ(r.name, "LAST    ");
    EXPECT_EQ(r.values, (std::vector<float>{7, 0, 0, 0}));
    EXPECT_EQ(r.iend, 1);
    EXPECT_EQ(nrec_, 10);  // every line read, as without the choice
    close();

    // A field that does not convert fails the wanted record that holds it.
    const std::string blank(64, ' ');
    write_file("bad.fem", "KEEP    " + std::string(15, ' ') + "1" + std::string(48, ' ') + "\n" + "        " +
                              std::string(13, ' ') + "ABC" + std::string(48, ' ') + "\n" + "LAST    " + blank + "\n");
    open("bad.fem", "OLD", kFormatted);
    set_values_wanted([](std::string_view name) { return name.substr(0, 4) == "KEEP"; });
    read(kFormatted);
    r = read(kFormatted);
    EXPECT_NE(r.istat, 0);
    EXPECT_EQ(r.name, "        ");
    set_values_wanted(nullptr);
    close();
}

TEST_F(InterfaceRecordsTest, MaxvalThatIsNoMultipleOfFourLosesNoValues) {
    open("odd.fem", "NEW", kFormatted);
    write(kFormatted, "ELEMS", count_up(16));
    ASSERT_EQ(rewind_unit(kUnit), 0);
    read(kFormatted, 10);
    ReadRecord r = read(kFormatted, 10);
    EXPECT_EQ(r.values, count_up(12));  // the group starting at 9 is returned whole
    EXPECT_EQ(r.imore, 0);
    r = read(kFormatted, 10);
    EXPECT_EQ(r.values, (std::vector<float>{13, 14, 15, 16}));
    EXPECT_EQ(r.iend, 1);
}

TEST_F(InterfaceRecordsTest, ValueArraysAreNeverUsedPastTheirCapacity) {
    open("room.fem", "NEW", kFormatted);
    // Five values in an array of five: the padding is written, not stored.
    std::vector<float> storage{1, 2, 3, 4, 5, 42};
    int istat = 0;
    WRIREC(kUnit, kFormatted, "TIGHT", std::span(storage).first(5), 5, kNoText, nrec_, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(storage[5], 42.0f);
    // More values than the array holds: refused, nothing written.
    WRIREC(kUnit, kFormatted, "SHORT", std::span(storage).first(3), 4, kNoText, nrec_, istat);
    EXPECT_EQ(istat, 48);
    EXPECT_EQ(nrec_, 2);

    // Reading into an array of six with MAXVAL 8: the group at 5 does not fit,
    // so it is left for the next call.
    ASSERT_EQ(rewind_unit(kUnit), 0);
    std::string name(8, ' ');
    std::vector<std::string> text(1, std::string(72, ' '));
    std::vector<float> six(7, -1.0f);
    int nval = 0, iend = 0, imore = 0;
    REAREC(kUnit, kFormatted, name, std::span(six).first(6), 8, nval, text, 1, iend, imore, nrec_, istat);
    REAREC(kUnit, kFormatted, name, std::span(six).first(6), 8, nval, text, 1, iend, imore, nrec_, istat);
    EXPECT_EQ(name, "TIGHT   ");
    EXPECT_EQ(nval, 4);
    EXPECT_EQ(imore, 0);
    EXPECT_EQ(six[6], -1.0f);
    REAREC(kUnit, kFormatted, name, std::span(six).first(6), 8, nval, text, 1, iend, imore, nrec_, istat);
    EXPECT_EQ(name, "        ");
    EXPECT_EQ(nval, 4);
    EXPECT_EQ(six[0], 5.0f);
    EXPECT_EQ(iend, 1);

    // Not even room for the header values: refused without reading.
    REAREC(kUnit, kFormatted, name, std::span(six).first(3), 8, nval, text, 1, iend, imore, nrec_, istat);
    EXPECT_EQ(istat, 48);
}

TEST_F(InterfaceRecordsTest, FormattedFieldsAreReadWithImpliedDecimals) {
    write_file("typed.fem",
               "HEAD               12345             1.5   2.5E+01                -3\n"
               "                                                                1.0E0\n"
               "NEXT\n");
    open("typed.fem", "OLD", kFormatted);
    read(kFormatted);
    const ReadRecord r = read(kFormatted);
    EXPECT_EQ(r.name, "HEAD    ");
    ASSERT_EQ(r.values.size(), 8u);
    EXPECT_FLOAT_EQ(r.values[0], 0.00012345f);
    EXPECT_FLOAT_EQ(r.values[1], 1.5f);
    EXPECT_FLOAT_EQ(r.values[2], 25.0f);
    EXPECT_FLOAT_EQ(r.values[3], -3.0e-8f);
    EXPECT_EQ(r.values[4], 0.0f);  // a blank field is zero
    EXPECT_EQ(r.values[7], 1.0f);
    EXPECT_EQ(r.iend, 0);
    EXPECT_EQ(read(kFormatted).name, "NEXT    ");
}

// Fields as the writer writes them, integers among them (read on a short
// way), read to the bit as the general field reading reads each one, and a
// field that does not read is a failure.
TEST_F(InterfaceRecordsTest, WrittenFieldsReadAsTheGeneralReadingReadsThem) {
    const std::vector<std::string> fields = {
        "  1.00000000E+00", "  1.20000000E+01", "  9.99999990E+08", "  1.67772150E+07", "  1.67772160E+07",
        "  1.67772170E+07", " -3.92100000E+03", "  1.50000000E+00", "  1.23456780E+07", "  1.23456789E+08",
        "  1.00000001E+00", "  0.00000000E+00", " -0.00000000E+00", "  2.50000000E-01", "  1.00000000E+09",
        "  5.00000000E+07", "  1.02040814E-02", "  0.10000000E+01", "  9.00000000E+08", " -1.00000000E+08",
        "  7.00000000E+00", "  1.23000000E+01", "  1.20000001E+01", " -1.67772150E+07",
    };
    std::string text;
    for (std::size_t k = 0; k < fields.size(); k += 4) {
        text += k == 0 ? "HEAD    " : "        ";
        for (std::size_t i = k; i < k + 4; ++i) text += fields[i];
        text += "\n";
    }
    text += "NEXT\n";
    write_file("written.fem", text);
    open("written.fem", "OLD", kFormatted);
    read(kFormatted);
    const ReadRecord r = read(kFormatted);
    ASSERT_EQ(r.istat, 0);
    ASSERT_EQ(r.values.size(), fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        float expected = -99.0f;
        ASSERT_EQ(read_F(fields[k], 8, expected), 0) << fields[k];
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r.values[k]), std::bit_cast<std::uint32_t>(expected)) << fields[k];
    }
    EXPECT_EQ(r.values[1], 12.0f);
    EXPECT_EQ(r.values[6], -3921.0f);
    EXPECT_EQ(r.values[7], 1.5f);
    EXPECT_TRUE(std::signbit(r.values[12]));
    close();

    for (const char* bad : {"  1.2345600xE+05", "  1.00000000E+0x", "  1.0000000.E+02"}) {
        write_file("bad.fem", std::string("HEAD      1.00000000E+00\n        ") + bad + "\nNEXT\n");
        open("bad.fem", "OLD", kFormatted);
        read(kFormatted);
        EXPECT_NE(read(kFormatted).istat, 0) << bad;
        close();
    }
}

TEST_F(InterfaceRecordsTest, FileEndingRightAfterAHeaderReturnsIt) {
    write_file("short.fem", "ONLY      1.00000000E+00\n");
    open("short.fem", "OLD", kFormatted);
    ReadRecord r = read(kFormatted);
    EXPECT_EQ(r.iend, 0);
    r = read(kFormatted);
    EXPECT_EQ(r.name, "ONLY    ");
    EXPECT_EQ(r.values, (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(r.iend, 1);

    // An empty file ends at the priming call.
    close();
    write_file("empty.fem", "");
    open("empty.fem", "OLD", kFormatted);
    r = read(kFormatted);
    EXPECT_EQ(r.iend, 1);
    EXPECT_EQ(r.istat, 0);
}

TEST_F(InterfaceRecordsTest, BadFieldOrBrokenRecordIsAFailureWithBlankName) {
    write_file("bad.fem",
               "HEAD      1.00000000E+00\n"
               "          not a number\n");
    open("bad.fem", "OLD", kFormatted);
    read(kFormatted);
    ReadRecord r = read(kFormatted);
    EXPECT_EQ(r.istat, 64);
    EXPECT_EQ(r.name, "        ");
    EXPECT_EQ(r.imore, 1);
    close();

    // An unformatted line shorter than a name and four values.
    write_file("bad.bin", std::string("\x04\0\0\0ABCD\x04\0\0\0", 12));
    open("bad.bin", "OLD", kUnformatted);
    r = read(kUnformatted);
    EXPECT_EQ(r.istat, io_status::input_requires_too_much);
}

// The lines after a header, read in one piece from the unit's buffer: a name
// of blanks or NULs continues the record, a bad line ends the call in failure
// after the good lines before it, counted.
TEST_F(InterfaceRecordsTest, ContinuationLinesEndAtTheNextNameOrTheFirstBadLine) {
    auto frame = [](std::string data) {
        const std::string length{static_cast<char>(data.size()), 0, 0, 0};
        return length + data + length;
    };
    auto line = [&](const std::string& name, float v) {
        std::string data = name + std::string(8 - name.size(), ' ');
        for (int i = 0; i < 4; ++i) data += std::string(reinterpret_cast<const char*>(&v), 4);
        return frame(data);
    };
    const std::string nul_name(8, '\0');
    struct Case {
        const char* what;
        int iform;
        std::string bytes;
        int istat;
        std::vector<float> values;  // on success
        int nrec;                   // after the priming call and this one
    };
    const Case cases[] = {
        {"NUL name continues", kUnformatted, line("HEAD", 1) + line(nul_name, 2) + line("", 3) + line("NEXT", 4), 0,
         {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, 4},
        {"short line after a good one", kUnformatted, line("HEAD", 1) + line("", 2) + frame("ABCD") + line("NEXT", 4),
         io_status::input_requires_too_much, {}, 3},
        {"bad field after a good line", kFormatted,
         "HEAD      1.00000000E+00\n          2.00000000E+00\n          not a number\nNEXT\n", 64, {}, 3},
        {"short line is a continuation", kFormatted, "HEAD      1.00000000E+00\n   \r\nNEXT\n", 0, {1, 0, 0, 0, 0, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_units();
        reset_interface_records();
        nrec_ = 0;
        write_file("lines", c.bytes);
        open("lines", "OLD", c.iform);
        read(c.iform);
        const ReadRecord r = read(c.iform);
        EXPECT_EQ(r.istat, c.istat);
        EXPECT_EQ(nrec_, c.nrec);
        if (c.istat == 0) {
            EXPECT_EQ(r.name, "HEAD    ");
            EXPECT_EQ(r.values, c.values);
            EXPECT_EQ(read(c.iform).name, "NEXT    ");
        } else {
            EXPECT_EQ(r.name, "        ");
            EXPECT_EQ(r.imore, 1);
        }
        close();
    }
}

// pass_records against REAREC: a file is read record by record, and again
// with every record followed by pass_records of its name; each record read
// or passed the second way (its values as pass_records gives them), and the
// line count after each pass, must be what the first way gave at the same
// record. The runs are long enough to cross the unit's buffer (64 KiB) in
// the middle of a record. Passing with little room for the values leaves
// the records past the room to REAREC, which reads them as the first way.
TEST_F(InterfaceRecordsTest, PassingRecordsCountsWhatReadingThemOneByOneCounts) {
    struct Step {
        int records = 0;  // records read or passed so far
        int nrec = 0;     // -1 for a passed record before the last of its pass
        bool passed = false;
        ReadRecord read;  // of a passed record, its name and values only
    };
    auto walk = [&](const std::string& file, int iform, int maxval, bool passing, std::size_t room, int& passed) {
        reset_units();
        reset_interface_records();
        nrec_ = 0;
        passed = 0;
        open(file, "OLD", iform);
        read(iform, maxval);
        std::vector<Step> steps;
        int records = 0;
        while (records < 100000) {
            const ReadRecord r = read(iform, maxval);
            steps.push_back({++records, nrec_, false, r});
            if (r.iend != 0 || r.istat != 0) break;
            if (!passing || r.imore == 0 || r.name == "        ") continue;
            int n = -1;
            PassedValues values;
            values.values.push_back(-7.0f);  // what VALUES held before stays
            EXPECT_EQ(pass_records(kUnit, iform, r.name, maxval, n, nrec_, &values, room), 0);
            EXPECT_EQ(values.values.front(), -7.0f);
            EXPECT_LE(values.values.size() - 1, room);
            EXPECT_EQ(values.counts.size(), static_cast<std::size_t>(std::max(n, 0)));
            auto at = values.values.begin() + 1;
            for (const int count : values.counts) {
                ReadRecord record;
                record.name = r.name;  // passed as records of the name read before them
                record.values.assign(at, at + count);
                at += count;
                steps.push_back({++records, -1, true, record});
            }
            EXPECT_EQ(at, values.values.end());
            if (n > 0) {
                passed += n;
                steps.back().nrec = nrec_;
            }
        }
        close();
        return steps;
    };
    auto frame = [](const std::string& data) {
        const std::string length{static_cast<char>(data.size()), 0, 0, 0};
        return length + data + length;
    };
    auto write_records = [&](const std::string& file, int iform, auto&& records) {
        reset_units();
        open(file, "UNKNOWN", iform);
        records(iform);
        close();
    };
    auto run_of = [&](int iform, const char* name, int count, int values) {
        for (int k = 0; k < count; ++k) {
            std::vector<float> v = count_up(values);
            v[0] = static_cast<float>(k);
            write(iform, name, v);
        }
    };
    // A formatted line LINE with a field that does not read, after the
    // header of record K of a run of ELEM records with eight values.
    // Formatted, the lines AFTER follow it.
    auto bad_after = [&](int iform, int k, const std::string& line = "          not a number", const std::string& after = "") {
        run_of(iform, "ELEM", k, 8);
        close();
        std::string bytes = file_bytes("records");
        bytes += iform ? "ELEM      1.00000000E+00\n" + line + "\n" + after : frame("ELEM    " + std::string(16, '\0')) + frame("ABCD");
        write_file("records", bytes);
        open("records", "OLD", iform);
    };
    struct Case {
        const char* what;
        int maxval;
        std::function<void(int)> records;
        int least_passed;  // in each form
        bool formatted_only = false;
    };
    const std::vector<Case> cases = {
        {"runs across the buffer", 100,
         [&](int f) {
             run_of(f, "ELEM", 3000, 8);
             run_of(f, "NODE", 3, 4);
             run_of(f, "ELEM", 1000, 5);
             run_of(f, "LAST", 1, 1);
         },
         3990},
        {"a record of more than MAXVAL values", 16,
         [&](int f) {
             run_of(f, "ELEM", 50, 8);
             run_of(f, "ELEM", 1, 40);
             run_of(f, "ELEM", 50, 8);
             run_of(f, "LAST", 1, 1);
         },
         90},
        {"the file ends in the run", 100, [&](int f) { run_of(f, "ELEM", 2500, 12); }, 2490},
        {"a line that does not read", 100, [&](int f) { bad_after(f, 2500); }, 2490},
        {"a whole line with a value past the largest float", 100,
         [&](int f) {
             const std::string zeros = "  0.00000000E+00  0.00000000E+00  0.00000000E+00";
             bad_after(f, 2500, "          3.50000000E+38" + zeros,
                       "ELEM      2.00000000E+00" + zeros + "\n        " + zeros + "  1.00000000E+00\nLAST    " + zeros +
                           "  0.00000000E+00\n");
         },
         2490},
        {"header lines shorter than the name's columns", 100,
         [&](int) {
             close();
             std::string text;
             for (int k = 0; k < 30; ++k) text += "AB\n";
             text += "AB   \n";
             for (int k = 0; k < 20; ++k) text += "ABC\n";
             for (int k = 0; k < 20; ++k) text += "AB\n";
             write_file("records", text + "LAST\n");
             open("records", "OLD", kFormatted);
         },
         60, true},
        {"text records", 100,
         [&](int f) {
             for (int k = 0; k < 20; ++k) write(f, "TEXT", {0.0f, 0.0f, 2.0f, 10.0f}, {"FIRST", "SECOND"});
             run_of(f, "LAST", 1, 1);
         },
         0},
    };
    for (const Case& c : cases) {
        for (const int iform : {kFormatted, kUnformatted}) {
            if (c.formatted_only && iform != kFormatted) continue;
            for (const std::size_t room : {SIZE_MAX, std::size_t{29}}) {
                SCOPED_TRACE(std::string(c.what) + (iform ? " formatted" : " unformatted") +
                             (room == SIZE_MAX ? "" : ", little room"));
                write_records("records", iform, c.records);
                int passed = 0;
                const std::vector<Step> one_by_one = walk("records", iform, c.maxval, false, room, passed);
                const std::vector<Step> passing = walk("records", iform, c.maxval, true, room, passed);
                // With room for seven lines, at least half the records are passed.
                EXPECT_GE(passed, room == SIZE_MAX ? c.least_passed : c.least_passed / 2);
                ASSERT_FALSE(passing.empty());
                EXPECT_EQ(passing.back().records, one_by_one.back().records);
                for (const Step& step : passing) {
                    ASSERT_LE(step.records, static_cast<int>(one_by_one.size()));
                    const Step& same = one_by_one[static_cast<std::size_t>(step.records - 1)];
                    if (step.nrec >= 0) { ASSERT_EQ(step.nrec, same.nrec) << "at record " << step.records; }
                    EXPECT_EQ(step.read.values, same.read.values) << "at record " << step.records;
                    EXPECT_EQ(step.read.name, same.read.name) << "at record " << step.records;
                    if (step.passed) continue;
                    EXPECT_EQ(step.read.iend, same.read.iend);
                    EXPECT_EQ(step.read.imore, same.read.imore);
                    EXPECT_EQ(step.read.istat, same.read.istat);
                }
            }
        }
    }
}

// What pass_records leaves alone: a look-ahead of another name, a name of
// text lines, and (formatted) the values of records whose values are not
// wanted, which REAREC does not convert either.
TEST_F(InterfaceRecordsTest, PassingRecordsTakesOnlyTheRecordsOfTheName) {
    open("records", "UNKNOWN", kFormatted);
    write(kFormatted, "SKIP", count_up(8));
    write(kFormatted, "SKIP", count_up(8));
    write(kFormatted, "LAST", {1.0f});
    close();
    // The second SKIP's continuation holds a field that does not read.
    std::string bytes = file_bytes("records");
    const std::size_t at = bytes.find("5.00000000E+00", bytes.find("SKIP", 1));
    bytes.replace(at, 14, "not a number  ");
    write_file("records", bytes);
    open("records", "OLD", kFormatted);
    nrec_ = 0;
    read(kFormatted);
    ReadRecord r = read(kFormatted);
    int n = -1;
    EXPECT_EQ(pass_records(kUnit, kFormatted, "OTHER", 100, n, nrec_), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(pass_records(kUnit, kFormatted, "TEXT", 100, n, nrec_), 0);
    EXPECT_EQ(n, 0);
    // Wanted, the second SKIP is left to REAREC, which fails on it.
    EXPECT_EQ(pass_records(kUnit, kFormatted, "SKIP", 100, n, nrec_), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(nrec_, 3);
    set_values_wanted([](std::string_view name) { return name.substr(0, 4) != "SKIP"; });
    EXPECT_EQ(pass_records(kUnit, kFormatted, "SKIP", 100, n, nrec_), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(nrec_, 5);
    r = read(kFormatted);
    set_values_wanted(nullptr);
    EXPECT_EQ(r.name, "LAST    ");
    EXPECT_EQ(r.values, (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(r.iend, 1);
    close();
}

TEST_F(InterfaceRecordsTest, UnformattedLinesAreFramed24ByteRecords) {
    open("frame.bin", "NEW", kUnformatted);
    write(kUnformatted, "NODE", {1.0f, -2.0f, 0.5f, 3.0f});
    close();
    const std::string bytes = file_bytes("frame.bin");
    ASSERT_EQ(bytes.size(), 32u);
    std::string expected("\x18\0\0\0NODE    ", 12);
    for (float v : {1.0f, -2.0f, 0.5f, 3.0f}) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; ++i) expected += static_cast<char>((bits >> (8 * i)) & 0xff);
    }
    expected += std::string("\x18\0\0\0", 4);
    EXPECT_EQ(bytes, expected);
}

TEST_F(InterfaceRecordsTest, BnwaloAndBewaloHoldTheirValuesInOneRecord) {
    open("walo.bin", "NEW", kUnformatted);
    // BNWALO with p = 2, q = 3: N = (p + 1) q + 4 = 13.
    std::vector<float> bnwalo = count_up(13);
    bnwalo[2] = 2.0f;
    bnwalo[3] = 3.0f;
    write(kUnformatted, "BNWALO", bnwalo);
    // BEWALO1 with p = 1, q = 2: N = (3p + 4) q + 5 = 19.
    std::vector<float> bewalo = count_up(19);
    bewalo[2] = 1.0f;
    bewalo[3] = 2.0f;
    write(kUnformatted, "BEWALO1", bewalo);
    write(kUnformatted, "END", {0.0f});
    EXPECT_EQ(nrec_, 3);  // the long records are not counted
    close();
    // Header records of 24 bytes, long records of 9 and 15 values.
    EXPECT_EQ(file_bytes("walo.bin").size(), (8u + 24u) * 3 + (8u + 36u) + (8u + 60u));

    open("walo.bin", "OLD", kUnformatted);
    read(kUnformatted, 8);
    ReadRecord r = read(kUnformatted, 100);
    EXPECT_EQ(r.name, "BNWALO  ");
    EXPECT_EQ(r.values, bnwalo);
    EXPECT_EQ(r.imore, 1);
    r = read(kUnformatted, 16);  // more values than MAXVAL, as long as the array holds them
    EXPECT_EQ(r.name, "BEWALO1 ");
    EXPECT_EQ(r.values, bewalo);
    EXPECT_EQ(r.imore, 1);
    r = read(kUnformatted, 16);
    EXPECT_EQ(r.name, "END     ");
    EXPECT_EQ(r.iend, 1);
    close();

    // A long record larger than the caller's array: reported, not overrun.
    open("walo.bin", "OLD", kUnformatted);
    read(kUnformatted, 8);
    r = read(kUnformatted, 8);
    EXPECT_EQ(r.istat, io_status::input_record_too_long);
    EXPECT_EQ(r.name, "        ");
}

TEST_F(InterfaceRecordsTest, FormattedBnwaloIsAnOrdinaryRecord) {
    open("walo.fem", "NEW", kFormatted);
    std::vector<float> bnwalo = count_up(13);
    bnwalo[2] = 2.0f;
    bnwalo[3] = 3.0f;
    write(kFormatted, "BNWALO", bnwalo);
    EXPECT_EQ(nrec_, 4);
    ASSERT_EQ(rewind_unit(kUnit), 0);
    read(kFormatted);
    const ReadRecord r = read(kFormatted);
    EXPECT_EQ(r.values.size(), 16u);
}

TEST_F(InterfaceRecordsTest, TextRecordCarriesItsLines) {
    const std::vector<std::string> lines{"FIRST LINE OF THE TEXT", "0123456789ABCDEF"};
    for (int iform : {kFormatted, kUnformatted}) {
        SCOPED_TRACE(iform ? "formatted" : "unformatted");
        reset_units();
        nrec_ = 0;
        open("text.fem", "UNKNOWN", iform);
        write(iform, "TEXT", {0.0f, 0.0f, 2.0f, 10.0f}, lines);
        write(iform, "AFTER", {5.0f});
        EXPECT_EQ(nrec_, 4);
        close();
        if (iform) {
            const std::vector<std::string> file = file_lines("text.fem");
            ASSERT_EQ(file.size(), 4u);
            EXPECT_EQ(file[1], lines[0] + std::string(50, ' '));
            EXPECT_EQ(file[2], "0123456789" + std::string(62, ' '));
        } else {
            EXPECT_EQ(file_bytes("text.fem").size(), 2 * (8u + 24u) + 2 * (8u + 72u));
        }

        open("text.fem", "OLD", iform);
        read(iform);
        ReadRecord r = read(iform, 100, 3);
        EXPECT_EQ(r.name, "TEXT    ");
        EXPECT_EQ(r.values, (std::vector<float>{0, 0, 2, 10}));
        EXPECT_EQ(r.text[0], lines[0] + std::string(50, ' '));
        EXPECT_EQ(r.text[1], "0123456789" + std::string(62, ' '));
        EXPECT_EQ(r.text[2], std::string(72, '?'));
        r = read(iform);
        EXPECT_EQ(r.name, "AFTER   ");
        EXPECT_EQ(r.iend, 1);
        close();
    }
}

TEST_F(InterfaceRecordsTest, TextLinesPastMaxlinAreReadAndDropped) {
    const std::vector<std::string> lines{"ONE", "TWO", "THREE"};
    open("text.fem", "NEW", kFormatted);
    write(kFormatted, "TEXT", {0.0f, 0.0f, 3.0f, 5.0f}, lines);
    write(kFormatted, "AFTER", {5.0f});
    ASSERT_EQ(rewind_unit(kUnit), 0);
    read(kFormatted);
    ReadRecord r = read(kFormatted, 100, 2);
    ASSERT_EQ(r.text.size(), 2u);
    EXPECT_EQ(r.text[1], "TWO" + std::string(69, ' '));  // not the last line: kept whole
    r = read(kFormatted);
    EXPECT_EQ(r.name, "AFTER   ");
}

TEST_F(InterfaceRecordsTest, DescriptionRecordWritesEveryNameLine) {
    // Two name lines of 12 characters, three text lines of 70 (taken as 64).
    std::vector<std::string> lines{"FIRST NAME  ", "SECOND NAME ", std::string(70, 'a'), std::string(70, 'b'),
                                   std::string(70, 'c')};
    for (int iform : {kFormatted, kUnformatted}) {
        SCOPED_TRACE(iform ? "formatted" : "unformatted");
        reset_units();
        nrec_ = 0;
        open("desc.fem", "UNKNOWN", iform);
        write(iform, "TDSETS", {1.0f, 2.0f, 212.0f, 370.0f}, lines);
        write(iform, "AFTER", {5.0f});
        EXPECT_EQ(nrec_, 7);
        close();
        if (iform) {
            const std::vector<std::string> file = file_lines("desc.fem");
            ASSERT_EQ(file.size(), 7u);
            EXPECT_EQ(file[1], "        FIRST NAME" + std::string(54, ' '));
            EXPECT_EQ(file[3], "        " + std::string(64, 'a'));
        } else {
            // Unformatted lines hold exactly their character count.
            EXPECT_EQ(file_bytes("desc.fem").size(), 2 * 32u + 2 * (8u + 12u) + 3 * (8u + 64u));
        }

        open("desc.fem", "OLD", iform);
        read(iform);
        ReadRecord r = read(iform, 100, 4);  // one line more than MAXLIN: read, not kept
        EXPECT_EQ(r.name, "TDSETS  ");
        EXPECT_EQ(r.text[0], "FIRST NAME" + std::string(62, ' '));
        EXPECT_EQ(r.text[1], "SECOND NAME" + std::string(61, ' '));
        EXPECT_EQ(r.text[3], std::string(64, 'b') + std::string(8, ' '));
        r = read(iform);
        EXPECT_EQ(r.name, "AFTER   ");
        EXPECT_EQ(r.istat, 0);
        close();
    }
}

TEST_F(InterfaceRecordsTest, TextCarryingRecordsNeedTheirLines) {
    open("refused.fem", "NEW", kFormatted);
    std::vector<float> text_values{0, 0, 3, 10};
    int istat = 0;
    WRIREC(kUnit, kFormatted, "TEXT", text_values, 4, std::vector<std::string>{"ONLY", "TWO"}, nrec_, istat);
    EXPECT_EQ(istat, 48);
    std::vector<float> eight(8, 0.0f);
    WRIREC(kUnit, kFormatted, "TDX", eight, 8, kNoText, nrec_, istat);
    EXPECT_EQ(istat, 48);
    EXPECT_EQ(nrec_, 0);
    close();
    EXPECT_EQ(file_bytes("refused.fem"), "");
}

TEST_F(InterfaceRecordsTest, WriteFailureStopsTheRecordAndIsCounted) {
    open("fail.fem", "NEW", kFormatted);
    simulate_write_failure(2);
    std::vector<float> values = count_up(12);
    int istat = 0;
    WRIREC(kUnit, kFormatted, "ELEMS", values, 12, kNoText, nrec_, istat);
    simulate_write_failure(0);
    EXPECT_EQ(istat, io_status::write_error);
    EXPECT_EQ(nrec_, 2);
    close();
    EXPECT_EQ(file_lines("fail.fem").size(), 1u);
}

// Records of mixed sizes (none, a part line, whole lines, 150 lines, more
// lines than a batch holds) and enough of them to fill several batches.
std::vector<std::vector<float>> batch_records() {
    std::vector<std::vector<float>> records;
    for (int k = 0; k < 700; ++k) records.push_back(count_up(std::array{8, 4, 5, 0, 1}[k % 5]));
    records.insert(records.begin() + 300, count_up(599));
    records.insert(records.begin() + 500, count_up(5000));
    return records;
}

TEST_F(InterfaceRecordsTest, BatchWritesWhatWrirecWritesRecordByRecord) {
    const std::vector<std::vector<float>> records = batch_records();
    for (const int form : {kFormatted, kUnformatted}) {
        SCOPED_TRACE(form);
        // Each record's array has room for its padding, which both store into it.
        std::vector<std::vector<float>> one = records, batched = records;
        for (auto* set : {&one, &batched}) {
            for (std::vector<float>& v : *set) v.resize((v.size() + 3) / 4 * 4 + 4, -1.0f);
        }
        int istat = -1, nrec_one = 0, nrec_batch = 0;
        open("one.fem", "NEW", form);
        // The name changes every 250 records.
        const auto name = [](std::size_t r) { return r / 250 % 2 == 0 ? "GELMNT1" : "BEUVLO"; };
        for (std::size_t r = 0; r < one.size(); ++r) {
            WRIREC(kUnit, form, name(r), one[r], static_cast<int>(records[r].size()), kNoText, nrec_one, istat);
            ASSERT_EQ(istat, 0);
        }
        close();
        open("batch.fem", "NEW", form);
        RecordBatch batch(kUnit, form, "GELMNT1");
        for (std::size_t r = 0; r < batched.size(); ++r) {
            if (!batch.is_named(name(r))) batch.rename(name(r), nrec_batch, istat);
            ASSERT_EQ(istat, 0);
            batch.add(batched[r], static_cast<int>(records[r].size()), nrec_batch, istat);
            ASSERT_EQ(istat, 0);
        }
        batch.flush(nrec_batch, istat);
        ASSERT_EQ(istat, 0);
        close();
        EXPECT_EQ(file_bytes("batch.fem"), file_bytes("one.fem"));
        EXPECT_EQ(nrec_batch, nrec_one);
        EXPECT_EQ(batched, one);
        std::filesystem::remove(path("one.fem"));
        std::filesystem::remove(path("batch.fem"));
    }
}

// How writing RECORDS to kUnit ended, record by record with WRIREC or in a
// batch, each stopping at the first failure: its status, NREC and the
// records written whole (for the batch, those added less those lost).
struct WriteEnd {
    int istat = 0, nrec = 0, written = 0;
    bool operator==(const WriteEnd&) const = default;
};
WriteEnd write_one_by_one(int form, const std::vector<std::vector<float>>& records) {
    WriteEnd end;
    for (const std::vector<float>& v : records) {
        std::vector<float> values = v;
        values.resize(values.size() + 4);
        WRIREC(kUnit, form, "GELMNT1", values, static_cast<int>(v.size()), kNoText, end.nrec, end.istat);
        if (end.istat != 0) break;
        ++end.written;
    }
    return end;
}
WriteEnd write_batched(int form, const std::vector<std::vector<float>>& records) {
    WriteEnd end;
    RecordBatch batch(kUnit, form, "GELMNT1");
    for (const std::vector<float>& v : records) {
        std::vector<float> values = v;
        values.resize(values.size() + 4);
        batch.add(values, static_cast<int>(v.size()), end.nrec, end.istat);
        if (end.istat != 0) break;
        ++end.written;
    }
    if (end.istat == 0) batch.flush(end.nrec, end.istat);
    end.written -= batch.lost();
    return end;
}
std::ostream& operator<<(std::ostream& out, const WriteEnd& end) {
    return out << "istat " << end.istat << " nrec " << end.nrec << " written " << end.written;
}

TEST_F(InterfaceRecordsTest, BatchFailsWhereWrirecFailsAndCountsTheRecordsLost) {
    const std::vector<std::vector<float>> records = batch_records();
    // The write that fails: a header, a continuation line, past the first
    // batch; in both forms (a failure pending sends every batch record by
    // record, unformatted without the frames the batch made).
    struct Case {
        int form, nth;
    };
    const Case cases[] = {{kFormatted, 1},   {kFormatted, 2},   {kFormatted, 1027},   {kFormatted, 1290},
                          {kUnformatted, 1}, {kUnformatted, 2}, {kUnformatted, 1027}, {kUnformatted, 1290}};
    for (const auto [form, nth] : cases) {
        SCOPED_TRACE(std::to_string(form) + " " + std::to_string(nth));
        open("one.fem", "NEW", form);
        simulate_write_failure(nth);
        const WriteEnd one = write_one_by_one(form, records);
        simulate_write_failure(0);
        close();
        open("batch.fem", "NEW", form);
        simulate_write_failure(nth);
        const WriteEnd batched = write_batched(form, records);
        simulate_write_failure(0);
        close();
        EXPECT_NE(one.istat, 0);
        EXPECT_EQ(batched, one);
        EXPECT_EQ(file_bytes("batch.fem"), file_bytes("one.fem"));
        std::filesystem::remove(path("one.fem"));
        std::filesystem::remove(path("batch.fem"));
    }
}

// On a full disk (/dev/full refuses every write of the buffer) the batch,
// which makes its unformatted lines in the room the unit lends, fails where
// WRIREC record by record fails: the same status, NREC and records written.
TEST_F(InterfaceRecordsTest, BatchOnAFullDiskFailsWhereWrirecFails) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Small records, so that the first write of the buffer fails inside a batch.
    std::vector<std::vector<float>> records;
    for (int k = 0; k < 4000; ++k) records.push_back(count_up(std::array{8, 4, 5, 0, 1, 12}[k % 6]));
    for (const int form : {kFormatted, kUnformatted}) {
        SCOPED_TRACE(form);
        UnitSpec spec;
        spec.file = "/dev/full";
        spec.status = UnitStatus::Old;
        spec.action = UnitAction::Write;
        spec.form = form == kFormatted ? UnitForm::Formatted : UnitForm::Unformatted;
        ASSERT_EQ(open_unit(kUnit, spec), 0);
        const WriteEnd one = write_one_by_one(form, records);
        close_unit(kUnit);
        ASSERT_EQ(open_unit(kUnit, spec), 0);
        const WriteEnd batched = write_batched(form, records);
        EXPECT_NE(one.istat, 0);
        EXPECT_EQ(batched, one);
        close_unit(kUnit);
    }
}

TEST_F(InterfaceRecordsTest, DateRecordHoldsTheIdentificationLines) {
    set_fixed_clock({{2011, 1, 18, 9, 5, 7}, 0.0});
    reset_configuration();
    reset_system_info();
    reset_system_identification();
    override_machine_identity(MachineIdentity{"ws17", "jdoe", "8664", "Linux 6.1 [12]", 77});
    open("date.fem", "NEW", kFormatted);
    int istat = 0;
    WRIDAT(kUnit, kFormatted, "VANTEL", "8.2-02", " 3-NOV-2010", nrec_, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(nrec_, 5);
    close();
    override_machine_identity(std::nullopt);
    reset_system_info();
    reset_system_identification();
    use_system_clock();

    const std::vector<std::string> expected{
        "DATE      1.00000000E+00  0.00000000E+00  4.00000000E+00  7.20000000E+01",
        "        DATE:     18-JAN-2011         TIME:         09:05:07            ",
        "        PROGRAM:  ORBIK VANTEL        VERSION:      8.2-02  3-NOV-2010  ",
        "        COMPUTER: 8664 LINUX 6.1 [12] INSTALLATION:  WS17               ",
        "        USER:     JDOE                ACCOUNT:                          "};
    EXPECT_EQ(file_lines("date.fem"), expected);
}

// A Fortran program built at test time reads an unformatted file written
// here, as an analysis program would, and prints what it read.
TEST_F(InterfaceRecordsTest, FortranProgramReadsTheUnformattedFile) {
    // The reader's source stands beside this file.
    const char* source_dir = std::getenv("VANTEL_SOURCE_DIR");
    const fs::path source = source_dir != nullptr ? fs::path(source_dir) / "tests/support/interface_reader.f90"
                                                  : fs::path(__FILE__).parent_path() / "interface_reader.f90";
    if (!fs::exists(source)) GTEST_SKIP() << "the Fortran reader's source " << source << " is not there";
    const std::string program = path("interface_reader");
    if (std::system("gfortran --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gfortran is not installed: the Fortran reader of interface files cannot be built";
    ASSERT_EQ(std::system(("gfortran -o '" + program + "' '" + source.string() + "' > '" + path("build.log") + "' 2>&1").c_str()), 0)
        << file_bytes("build.log");

    open("model.fem", "NEW", kUnformatted);
    write(kUnformatted, "IDENT", {1.0f, 2.0f, 3.0f, 4.0f});
    write(kUnformatted, "GNODE", {12.0f, -0.5f, 1.25e-3f, 7.0f, 1e20f});
    std::vector<float> bnwalo = count_up(13);
    bnwalo[2] = 2.0f;
    bnwalo[3] = 3.0f;
    write(kUnformatted, "BNWALO", bnwalo);
    write(kUnformatted, "TEXT", {0.0f, 0.0f, 2.0f, 5.0f}, {"FIRST TEXT LINE", "LAST LINE"});
    write(kUnformatted, "IEND", {0.0f});
    close();

    const std::string output = path("reader.out");
    ASSERT_EQ(std::system(("'" + program + "' '" + path("model.fem") + "' > '" + output + "' 2>&1").c_str()), 0)
        << file_bytes("reader.out");
    // Each record as the reader prints it: name, count and the bits of every value.
    auto record_line = [](const char* name, const std::vector<float>& values) {
        char count[8];
        std::snprintf(count, sizeof count, "%4zu", values.size());
        std::string line = padded(name, 8) + count;
        for (float v : values) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, 4);
            char hex[16];
            std::snprintf(hex, sizeof hex, " %08X", static_cast<unsigned>(bits));
            line += hex;
        }
        return line;
    };
    const std::vector<std::string> expected{record_line("IDENT", {1.0f, 2.0f, 3.0f, 4.0f}),
                                            record_line("GNODE", {12.0f, -0.5f, 1.25e-3f, 7.0f, 1e20f, 0, 0, 0}),
                                            record_line("BNWALO", bnwalo),
                                            record_line("TEXT", {0.0f, 0.0f, 2.0f, 5.0f}),
                                            "|FIRST TEXT LINE|",
                                            "|LAST|",
                                            record_line("IEND", {0, 0, 0, 0})};
    EXPECT_EQ(file_lines("reader.out"), expected);
}

}  // namespace
}  // namespace vantel
