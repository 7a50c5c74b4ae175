// The command-recording file: orders recorded word for word in tagged
// records of 280 words, read back by a Fortran program and by the tests' own
// reader; shortened positions, orders running on into the next record, the
// file name and its unit, and a failed open.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/record_plot_files.h"
#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::PlotFileFixture;

// These tests drive the command-recording driver and compare the file it writes word by word with
// expected values. Some tests send single orders straight to DRVCMF between open() and finish(),
// which makes record boundaries predictable, while others go through library calls such as NITDEV
// and LINE. The finished file is read back as a list of records, each a list of 32-bit words,
// whose first word must be kTag. Records are checked only after the driver or device has been
// closed.
constexpr std::int32_t kTag = 0x5641544F;  // "OTAV" in file order, read on a little-endian machine

std::vector<std::vector<std::int32_t>> read_records(const std::string& path) {
    return PlotFileFixture::unformatted_records(path);
}

// Gives the bit pattern of the float, not its rounded value, so coordinates can stand among
// integer words and be compared exactly: 0.25 becomes 0x3E800000.
std::int32_t real(float v) { return std::bit_cast<std::int32_t>(v); }

// Resets the state of the record plot files both before and after each test, so that no unit or
// file left by one test reaches the next.
class CommandRecordingDriver : public PlotFileFixture {
protected:
    void SetUp() override {
        PlotFileFixture::SetUp();
        reset_record_plot_files();
    }
    // Undoes SetUp in reverse: the driver's files are let go before the base fixture is torn down.
    void TearDown() override {
        reset_record_plot_files();
        PlotFileFixture::TearDown();
    }
    // The file name as text option 1 of the device option store.
    void name_file(const std::string& name) {
        const std::vector<std::string> texts{name};
        DEVOPT({}, 0, {}, 0, texts, 1);
    }
    // The driver reset and opened on the file NAME; THIRD the third device option.
    void open(const std::string& name, int third = 0) {
        // The name has to be in the option store before the opening orders below, which take it
        // from there.
        name_file((dir_ / name).string());
        int function = 1;
        DRVCMF(function);
        control(DRVCMF, 64, {0, 0, 256 * 8 + 2, 0, 0, 0, 0, 0, third});
        control(DRVCMF, 67, {});
        // A failed open is reported here but does not stop the test that called.
        EXPECT_EQ(GORDER().control_param(1), 0);
    }
    void finish() {
        int function = 3;
        DRVCMF(function);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
};

TEST_F(CommandRecordingDriver, PositionsAreShortenedUnlessRecordedInThreeDimensions) {
    struct Case {
        int third;
        std::vector<std::int32_t> words;
    };
    // An order word holds the code plus 16 times the second number: 5 + 16 * 1 = 21. Shortening
    // adds 1024, giving 1045, and drops the third coordinate.
    const std::int32_t move = 5 + 16 * 1;
    for (const Case& c : {Case{0, {move + 1024, real(0.25f), real(0.5f)}},
                          Case{1, {move, real(0.25f), real(0.5f), real(0.75f)}}}) {
        // Both cases use the same name, so the single record expected below also shows that the
        // second open starts the file afresh.
        open("M.CMF", c.third);
        order(DRVCMF, 5, 1, 0, {real(0.25f), real(0.5f), real(0.75f)});
        order(DRVCMF, 5, 3, 4, {real(1.0f), real(2.0f)});  // already shortened: kept as it is
        finish();
        const auto records = read_records(path("M.CMF"));
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].size(), 280u);
        EXPECT_EQ(records[0][0], kTag);
        std::vector<std::int32_t> expected = c.words;
        expected.insert(expected.end(), {5 + 16 * 3 + 1024, real(1.0f), real(2.0f)});
        EXPECT_EQ(std::vector<std::int32_t>(records[0].begin() + 1, records[0].begin() + 1 + static_cast<long>(expected.size())),
                  expected)
            << "third option " << c.third;
        // The last record is filled with zeros to its full 280 words; with the tag, the orders
        // here take 7 words in the first case and 8 in the second.
        for (std::size_t w = 1 + expected.size(); w < 280; ++w) EXPECT_EQ(records[0][w], 0);
    }
}

TEST_F(CommandRecordingDriver, OrderRunsOnIntoTheNextRecord) {
    open("R.CMF");
    // Each order is one order word and three data words, so 69 of them fill indices 1 to 276 and
    // leave 277, 278 and 279 free.
    for (int k = 0; k < 69; ++k) order(DRVCMF, 8, 1, 0, {k, k, k});  // 276 words: words 2 to 277
    std::vector<std::int32_t> ten;
    for (int k = 1; k <= 9; ++k) ten.push_back(100 + k);
    order(DRVCMF, 11, 1, 0, ten);  // 10 words: 3 end this record
    finish();
    const auto records = read_records(path("R.CMF"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][0], kTag);
    EXPECT_EQ(records[0][277], 11 + 16);
    EXPECT_EQ(records[0][278], 101);
    EXPECT_EQ(records[0][279], 102);
    // The seven words left over follow the new record's tag directly; the order word is not
    // repeated.
    EXPECT_EQ(std::vector<std::int32_t>(records[1].begin() + 1, records[1].begin() + 8),
              (std::vector<std::int32_t>{103, 104, 105, 106, 107, 108, 109}));
    for (std::size_t w = 8; w < 280; ++w) EXPECT_EQ(records[1][w], 0) << "word " << w + 1;
}

TEST_F(CommandRecordingDriver, PictureThroughTheLibraryIsReadByFortran) {
    name_file(path("REC.CMF"));
    NITDEV(8);
    BGNPIC(1);
    LINE(0.1f, 0.1f, 0);
    for (int k = 0; k < 200; ++k) LINE(0.1f + 0.001f * static_cast<float>(k), 0.2f, 1);
    ENDPIC();
    RLSDEV(8);
    EXPECT_TRUE(errors.empty());
    const auto records = read_records(path("REC.CMF"));
    // The draws alone make 600 words and a record holds 279 beside its tag, so two records (558
    // words) cannot hold them.
    ASSERT_GE(records.size(), 3u);  // 200 draws of 3 words
    for (const auto& r : records) {
        EXPECT_EQ(r.size(), 280u);
        EXPECT_EQ(r[0], kTag);
    }
    const std::string out = fortran_record_words(path("REC.CMF"), 280, 'T');
    // The skip comes after the checks above, which therefore still count where the Fortran reader
    // is absent.
    if (out == "no reader") GTEST_SKIP() << "record_words is built with gfortran beside the tests";
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    EXPECT_NE(out.find("RECORDS " + std::to_string(records.size())), std::string::npos) << out;
    std::size_t tags = 0;
    // Searching again from at + 1 lets the newline that ends one match begin the next, so tags on
    // adjacent lines are both counted.
    for (std::size_t at = out.find("\nOTAV\n"); at != std::string::npos; at = out.find("\nOTAV\n", at + 1)) ++tags;
    EXPECT_EQ(tags, records.size());
    // A draw as Fortran sees it: the shortened order word, then x and y.
    EXPECT_NE(out.find("\n" + std::string(8, ' ') + std::to_string(5 + 16 * 3 + 1024) + "\n"), std::string::npos);
}

TEST_F(CommandRecordingDriver, UnitEightInUseGivesAnotherUnit) {
    UnitSpec spec;
    spec.file = path("INPUT.CMD");
    spec.status = UnitStatus::Replace;
    // Unit 8 is taken before the driver opens, which makes it move on to unit 9.
    ASSERT_EQ(open_unit(8, spec), 0);
    open("U.CMF");
    EXPECT_EQ(unit_file_name(8), path("INPUT.CMD"));
    EXPECT_EQ(unit_file_name(9), path("U.CMF"));
    order(DRVCMF, 8, 1, 0, {1, 2, 3});
    finish();
    // Closing releases only the driver's own unit; the one opened by the caller stays open.
    EXPECT_FALSE(unit_is_open(9));
    EXPECT_TRUE(unit_is_open(8));
    EXPECT_EQ(read_records(path("U.CMF")).size(), 1u);
}

TEST_F(CommandRecordingDriver, NoNameAndNoTerminalFailsWithoutReadingInput) {
    // Standard input is a file holding a line that must stay unread.
    const std::string input = path("stdin.txt");
    {
        std::FILE* f = std::fopen(input.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs((path("STOLEN.CMF") + "\n").c_str(), f);
        std::fclose(f);
    }
    const int saved = ::dup(0);
    const int fd = ::open(input.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::dup2(fd, 0);
    ::close(fd);
    NITDEV(8);
    // The offset must be taken before the saved descriptor is put back. It shows even a buffered
    // read, which would move it beyond what was used.
    const off_t position = ::lseek(0, 0, SEEK_CUR);
    ::dup2(saved, 0);
    ::close(saved);
    EXPECT_EQ(position, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], 13);
    // Had the line been taken as a file name, this file would exist.
    EXPECT_FALSE(std::filesystem::exists(path("STOLEN.CMF")));
    EXPECT_NE(std::find(captured_console_lines().begin(), captured_console_lines().end(), " Error when opening file"),
              captured_console_lines().end());
}

TEST_F(CommandRecordingDriver, FailedRecordWriteFailsTheOrder) {
    open("F.CMF");
    // Set after the open, so that the failure can only meet the writing of records.
    simulate_write_failure(1);
    for (int k = 0; k < 69; ++k) order(DRVCMF, 8, 1, 0, {k, k, k});
    // The 276 words leave three free in the record, so nothing has been written yet and the orders
    // succeed.
    EXPECT_EQ(GORDER().status, 0);
    GORDER().status = 0;
    // These ten words overfill the record and force it out, so this order is the one that reports
    // the failed write.
    order(DRVCMF, 11, 1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(GORDER().status, -1);
    // Switched off before closing, so that finish() runs without the simulated failure.
    simulate_write_failure(0);
    finish();
}

}  // namespace
}  // namespace vantel
