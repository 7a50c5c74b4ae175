// The neutral plot file: a plot made through the library and read back by a
// Fortran program and by the tests' own reader, the record writer's split
// triples and end records, and the driver's lazy moves, dashes, frames, pens
// and stroked text fed as orders.
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/startup.h"
#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/record_plot_files.h"
#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::PlotFileFixture;
using Triple = std::array<float, 3>;

// The records of an unformatted sequential file, each as its words read as reals.
std::vector<std::vector<float>> read_records(const std::string& path) {
    std::vector<std::vector<float>> records;
    for (const auto& r : PlotFileFixture::unformatted_records(path)) {
        std::vector<float> words;
        for (const std::int32_t w : r) words.push_back(std::bit_cast<float>(w));
        records.push_back(std::move(words));
    }
    return records;
}

// The words of all records in one stream, cut into triples (a last partial
// triple dropped).
std::vector<Triple> triples(const std::vector<std::vector<float>>& records) {
    std::vector<float> words;
    for (const auto& r : records) words.insert(words.end(), r.begin(), r.end());
    std::vector<Triple> t;
    for (std::size_t i = 0; i + 3 <= words.size(); i += 3) t.push_back({words[i], words[i + 1], words[i + 2]});
    return t;
}

// The triples of a plot up to and including its end triple.
std::vector<Triple> plot_triples(const std::string& path) {
    std::vector<Triple> all = triples(read_records(path));
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i][2] == 999.0f) {
            all.resize(i + 1);
            return all;
        }
    }
    return all;
}

bool near(const Triple& a, const Triple& b) {
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(a[static_cast<std::size_t>(k)] - b[static_cast<std::size_t>(k)]) > 1.0e-4f) return false;
    }
    return true;
}

std::string show(const std::vector<Triple>& t) {
    std::string s;
    for (const Triple& x : t) {
        s += "(" + std::to_string(x[0]) + ", " + std::to_string(x[1]) + ", " + std::to_string(x[2]) + ") ";
    }
    return s;
}

#define EXPECT_TRIPLES(actual, ...)                                                              \
    do {                                                                                         \
        const std::vector<Triple> expected_{__VA_ARGS__};                                        \
        const std::vector<Triple> actual_ = (actual);                                            \
        bool same_ = actual_.size() == expected_.size();                                         \
        for (std::size_t i_ = 0; same_ && i_ < actual_.size(); ++i_) same_ = near(actual_[i_], expected_[i_]); \
        EXPECT_TRUE(same_) << "actual:   " << show(actual_) << "\nexpected: " << show(expected_); \
    } while (0)

class NeutralDriver : public PlotFileFixture {
protected:
    void SetUp() override {
        PlotFileFixture::SetUp();
        reset_record_plot_files();
    }
    void TearDown() override {
        reset_record_plot_files();
        PlotFileFixture::TearDown();
    }

    // The driver opened on unit UNIT with a fresh file NAME, a picture begun
    // with a window of 80 x 80 so that one window unit is one centimetre.
    void open(const std::string& name = "T.PLO", int unit = 13) {
        UnitSpec spec;
        spec.file = (dir_ / name).string();
        spec.status = UnitStatus::Replace;
        spec.form = UnitForm::Unformatted;
        ASSERT_EQ(open_unit(unit, spec), 0);
        int function = 1;
        DRVNEU(function);
        control(DRVNEU, 64, {0, 0, 256 * 13 + 2, 0, 0, 0, unit});
        order(DRVNEU, 4, 11, 0, {real(80.0f), real(40.0f), real(80.0f), real(40.0f)});
        order(DRVNEU, 10, 1, 0, {});
    }
    // Ends the plot and closes its unit; the triples of the file NAME.
    std::vector<Triple> finish(const std::string& name = "T.PLO", int unit = 13) {
        int function = 3;
        DRVNEU(function);
        close_unit(unit);
        return plot_triples((dir_ / name).string());
    }
    static std::int32_t real(float v) { return std::bit_cast<std::int32_t>(v); }
    // The plot file PLOT.PLO opened by HCPOPN on unit 13.
    int open_plot_file() {
        int unit = 13;
        int status = -9;
        std::string extension(40, ' ');
        HCPOPN("", 13, unit, dir_.string() + "/", "PLOT", extension, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(extension.substr(0, 5), ".PLO ");
        return unit;
    }
    // PLOT.PLO on unit 13 through HCPOPN: one line from (0.1, 0.1) to (0.2, 0.2), released and closed.
    void plot_one_line() {
        const int unit = open_plot_file();
        NITDEV(13);
        BGNPIC(1);
        LINE(0.1f, 0.1f, 0);
        LINE(0.2f, 0.2f, 1);
        ENDPIC();
        RLSDEV(13);
        int status = -9;
        HCPCLS(13, unit, status);
        EXPECT_EQ(status, 0);
    }
    void move(float x, float y) { point(DRVNEU, 1, x, y); }
    void draw(float x, float y) { point(DRVNEU, 3, x, y); }
};

TEST_F(NeutralDriver, OneLinePlotIsThreeRecordsThatFortranReads) {
    plot_one_line();
    EXPECT_TRUE(errors.empty());
    const std::string path = plot_path(".PLO");
    EXPECT_EQ(std::filesystem::file_size(path), 3u * (200u * 4u + 8u));

    const auto records = read_records(path);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRIPLES(plot_triples(path), {0, 13, 6}, {1, 0, 12}, {8, 8, 3}, {16, 16, 2}, {0, 0, 999});
    for (std::size_t w = 15; w < 200; ++w) EXPECT_EQ(records[0][w], 0.0f) << "word " << w + 1;
    for (std::size_t r = 1; r < 3; ++r) {
        for (std::size_t w = 0; w < 200; ++w) EXPECT_EQ(records[r][w], -static_cast<float>(w + 1));
    }

    const std::string fortran = fortran_record_words(path, 200, 'R');
    if (fortran == "no reader") GTEST_SKIP() << "record_words is built with gfortran beside the tests";
    EXPECT_NE(fortran.find("RECORDS 3"), std::string::npos) << fortran;
    EXPECT_EQ(fortran.find("ERROR"), std::string::npos) << fortran;
    const std::string first = "RECORD 1\n  0.00000000E+00\n  1.30000000E+01\n  6.00000000E+00\n"
                              "  1.00000000E+00\n  0.00000000E+00\n  1.20000000E+01\n"
                              "  8.00000000E+00\n  8.00000000E+00\n  3.00000000E+00\n"
                              "  1.60000000E+01\n  1.60000000E+01\n  2.00000000E+00\n"
                              "  0.00000000E+00\n  0.00000000E+00\n  9.99000000E+02\n";
    EXPECT_EQ(fortran.substr(0, first.size()), first);
    EXPECT_NE(fortran.find("RECORD 3\n -1.00000000E+00\n -2.00000000E+00\n"), std::string::npos);
    EXPECT_NE(fortran.find(" -2.00000000E+02\nRECORDS 3"), std::string::npos);
}

TEST_F(NeutralDriver, TripleSplitAcrossRecordsAndOneStartForTwoOpens) {
    UnitSpec spec;
    spec.file = (dir_ / "S.PLO").string();
    spec.status = UnitStatus::Replace;
    spec.form = UnitForm::Unformatted;
    ASSERT_EQ(open_unit(21, spec), 0);
    PLTOPN(0.0f, 21);
    PLTOPN(0.0f, 21);  // the same unit again: no second start triple
    for (int k = 2; k <= 67; ++k) PLTXYC(static_cast<float>(k), 0.5f, 2);
    PLTXYC(0.0f, 0.0f, 999);
    close_unit(21);
    const auto records = read_records((dir_ / "S.PLO").string());
    ASSERT_EQ(records.size(), 4u);  // two records of triples, two end records
    EXPECT_EQ(records[0][0], 0.0f);
    EXPECT_EQ(records[0][1], 21.0f);
    EXPECT_EQ(records[0][2], 6.0f);
    EXPECT_EQ(records[0][3], 2.0f);  // the first line, not a second start
    // The 67th triple: its x and y end the first record, its code starts the second.
    EXPECT_EQ(records[0][198], 67.0f);
    EXPECT_EQ(records[0][199], 0.5f);
    EXPECT_EQ(records[1][0], 2.0f);
    EXPECT_EQ(records[1][3], 999.0f);
    for (std::size_t w = 4; w < 200; ++w) EXPECT_EQ(records[1][w], 0.0f);
}

TEST_F(NeutralDriver, DashedLineIsCutAndContinuesItsPattern) {
    open();
    order(DRVNEU, 8, 1, 4, {});
    move(0.0f, 10.0f);
    draw(1.0f, 10.0f);
    draw(2.0f, 10.0f);
    order(DRVNEU, 8, 1, 3, {});  // another type starts its own pattern
    draw(2.3f, 10.0f);
    order(DRVNEU, 8, 1, 2, {});  // dots at the end points
    draw(3.0f, 11.0f);
    EXPECT_TRIPLES(finish(), {0, 13, 6}, {1, 0, 12}, {0, 10, 3}, {0.25f, 10, 2}, {0.5f, 10, 3}, {0.75f, 10, 2},
                   {1.0f, 10, 3}, {1.0f, 10, 2},  // the dash in progress, of length 0
                   {1.25f, 10, 2}, {1.5f, 10, 3}, {1.75f, 10, 2}, {2.0f, 10, 3}, {2.0f, 10, 2},
                   {2.02f, 10, 2}, {2.27f, 10, 3}, {2.29f, 10, 2}, {2.3f, 10, 3}, {3, 11, 3}, {3, 11, 2},
                   {0, 0, 999});
}

TEST_F(NeutralDriver, MovesPensAndFramesAreWrittenByTheNextLine) {
    open();
    move(1.0f, 1.0f);
    move(2.0f, 2.0f);                              // only the last move is written
    order(DRVNEU, 11, 0, 1, {5});                  // pen 5
    order(DRVNEU, 11, 0, 1, {9});                  // above 7: pen 1
    order(DRVNEU, 8, 4, 0, {});                    // a clear: a new frame
    draw(3.0f, -4.0f);                             // y kept on the surface
    order(DRVNEU, 8, 4, 255, {});                  // a release writes no frame
    order(DRVNEU, 4, 11, 0, {real(8.0f), real(4.0f), real(8.0f), real(0.0f)});
    draw(-2.0f, 0.0f);                             // x raised to 0: the window maps -2 to -20 cm
    order(DRVNEU, 8, 4, 0, {});
    order(DRVNEU, 11, 0, 1, {3});                  // nothing drawn after it: nothing written
    // The first move writes the pen of the picture; the draw the frame and the pen.
    EXPECT_TRIPLES(finish(), {0, 13, 6}, {1, 0, 12}, {0, 0, 16}, {1, 0, 12}, {2, 2, 3}, {3, 0, 2}, {0, 40, 2},
                   {0, 0, 999});
}

TEST_F(NeutralDriver, TextIsStrokedInTheSimpleFontOnItsOwnFrame) {
    open();
    move(10.0f, 10.0f);
    order(DRVNEU, 8, 4, 0, {});  // the text is the first thing of a new frame
    point(DRVNEU, 5, 12.0f, 10.0f);  // baseline: two characters of 1 cm
    point(DRVNEU, 9, 10.0f, 11.0f);  // height 1 cm
    order(DRVNEU, 7, 1, 2, packed_text("LL"));
    draw(13.0f, 10.0f);  // the text leaves the pen at the baseline's end
    const std::vector<Triple> t = finish();
    ASSERT_GE(t.size(), 8u);
    EXPECT_TRUE(near(t[1], {1, 0, 12}));
    EXPECT_TRUE(near(t[2], {0, 0, 16}));
    int draws = 0;
    float left = 100.0f, right = 0.0f, low = 100.0f, high = 0.0f;
    for (std::size_t i = 3; i + 3 < t.size(); ++i) {
        if (t[i][2] == 2.0f) ++draws;
        left = std::min(left, t[i][0]);
        right = std::max(right, t[i][0]);
        low = std::min(low, t[i][1]);
        high = std::max(high, t[i][1]);
    }
    EXPECT_GE(draws, 4);  // two strokes of each L at least
    // Each glyph fills 0.7 of its 1 cm cell across and 0.5 of the height.
    EXPECT_NEAR(left, 10.0f, 1.0e-4f);
    EXPECT_NEAR(right, 11.7f, 1.0e-4f);
    EXPECT_NEAR(low, 10.0f, 1.0e-4f);
    EXPECT_NEAR(high, 10.5f, 1.0e-4f);
    EXPECT_TRUE(near(t[t.size() - 3], {12, 10, 3}));
    EXPECT_TRUE(near(t[t.size() - 2], {13, 10, 2}));
}

TEST_F(NeutralDriver, ZeroDashScaleDrawsSolidInsteadOfLoopingForEver) {
    open();
    GORDER().set_real_param(81, 0.0f);
    control(DRVNEU, 73, {2317, 0, 1, 1});
    order(DRVNEU, 8, 1, 3, {});
    move(0.0f, 1.0f);
    draw(5.0f, 1.0f);
    EXPECT_TRIPLES(finish(), {0, 13, 6}, {1, 0, 12}, {0, 1, 3}, {5, 1, 2}, {0, 0, 999});
}

TEST_F(NeutralDriver, SecondPlotFileOnTheSameUnitHasItsOwnStart) {
    for (int plot = 0; plot < 2; ++plot) {
        plot_one_line();
        EXPECT_TRIPLES(plot_triples(plot_path(".PLO")), {0, 13, 6}, {1, 0, 12}, {8, 8, 3}, {16, 16, 2},
                       {0, 0, 999});
    }
}

TEST_F(NeutralDriver, OpenOnAnotherUnitEndsThePlotInProgress) {
    open("A.PLO", 13);
    move(1.0f, 1.0f);
    draw(2.0f, 2.0f);
    UnitSpec spec;
    spec.file = (dir_ / "B.PLO").string();
    spec.status = UnitStatus::Replace;
    spec.form = UnitForm::Unformatted;
    ASSERT_EQ(open_unit(14, spec), 0);
    PLTOPN(0.0f, 14);
    EXPECT_TRUE(log_has(" **IRREGULAR OPEN CALL ENCOUNTERED TO PLOT FILE:   14"));
    close_unit(13);
    EXPECT_TRIPLES(plot_triples((dir_ / "A.PLO").string()), {0, 13, 6}, {1, 0, 12}, {1, 1, 3}, {2, 2, 2},
                   {0, 0, 999});
    EXPECT_EQ(read_records((dir_ / "A.PLO").string()).size(), 3u);
    EXPECT_TRIPLES(finish("B.PLO", 14), {0, 14, 6}, {0, 0, 999});
}

TEST_F(NeutralDriver, FailedRecordWriteIsReportedThroughTheKernel) {
    const int unit = open_plot_file();
    NITDEV(13);
    simulate_write_failure(1);
    BGNPIC(1);
    LINE(0.1f, 0.1f, 0);
    for (int k = 0; k < 70; ++k) LINE(0.1f + 0.001f * static_cast<float>(k % 2), 0.2f, 1);  // fills a record
    ENDPIC();
    simulate_write_failure(0);
    RLSDEV(13);
    int status = -9;
    HCPCLS(13, unit, status);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], 23);
}

}  // namespace
}  // namespace vantel
