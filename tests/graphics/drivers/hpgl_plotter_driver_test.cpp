// The HP-GL pen-plotter driver: plots of the 7550 made through the library
// as a plot file, the file-output open of each model, coordinate lists, line
// types and labels fed as orders, and hp2xx reading the files back.
#include <array>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "platform/byte_streams.h"

#include "graphics/drivers/drivers.h"
#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::PlotFileFixture;

class HpglPlotter : public PlotFileFixture {
protected:
    std::string plot(const std::vector<int>& options) {
        std::string extension;
        const int fd = open_plot(80, extension);
        EXPECT_EQ(extension.substr(0, 6), ".HP70 ");
        if (!options.empty()) {
            std::vector<int> all{fd};
            all.insert(all.end(), options.begin(), options.end());
            NITOPT(all, static_cast<int>(all.size()));
        }
        NITDEV(80);
        BGNPIC(1);
        LINE(0.25f, 0.5f, 0);
        LINE(0.75f, 0.5f, 1);
        ENDPIC();
        RLSDEV(80);
        int status = -9;
        HCPCLS(80, fd, status);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(errors.empty());
        return plot_path(".HP70");
    }
    // hp2xx's coordinate range; a range without height it reports 0.01 high.
    static void expect_range(const std::string& report, std::array<float, 4> expected) {
        const std::size_t at = report.find("Coordinate range: ");
        ASSERT_NE(at, std::string::npos) << report;
        std::array<float, 4> got{};
        ASSERT_EQ(std::sscanf(report.c_str() + at, "Coordinate range: (%f, %f) ... (%f, %f)", &got[0], &got[1], &got[2],
                              &got[3]),
                  4)
            << report;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 0.011f) << report;
    }
    static bool clean(const std::string& report) {
        return report.find("Unexpected event(s):  0") != std::string::npos && report.find("rror") == std::string::npos;
    }
    // A file-output plotter of device TYPE with options 3 and up.
    std::string open(int type, std::vector<std::int32_t> options = {}) {
        std::vector<std::int32_t> all{0, 0, 1};
        all.insert(all.end(), options.begin(), options.end());
        fd_ = open_driver(DRVH80, "T.HP", type, all);
        return (dir_ / "T.HP").string();
    }
    std::string written() {
        control(DRVH80, 71, {});
        return contents((dir_ / "T.HP").string());
    }
    int fd_ = -1;
};

TEST_F(HpglPlotter, PlotFileWithPaperCode4IsWhereHp2xxFindsIt) {
    const std::string path = plot({0, 1, 4});
    const std::string report = run_hp2xx(path, dir_.string());
    expect_range(report, {1900, 3800, 5700, 3800});
    EXPECT_TRUE(clean(report)) << report;
}

TEST_F(HpglPlotter, PlotFileOpenedByHcpopnAloneIsFileOutputOnTheLargerSheet) {
    const std::string path = plot({});
    const std::string report = run_hp2xx(path, dir_.string());
    expect_range(report, {2717, 5435, 8152, 5435});
    EXPECT_TRUE(clean(report)) << report;
}

TEST_F(HpglPlotter, FileOutputOpenOfEachModel) {
    struct Case {
        int type;
        std::string after_controls;  // what follows the device-control sequences
    };
    const std::string controls = "\x1b.I30;;17:\x1b.N;19:\x1b.M;0;10:";
    for (const Case& c : {Case{80, std::string("DFAP7CA5DT\x07VS;CV0;", 18)}, Case{4, std::string("DFDT\x07VS;", 8)},
                          Case{9, std::string("DFDT\x07VS;", 8)}, Case{18, std::string("DFAP7CA5DT\x07VS;", 14)},
                          Case{83, std::string("DFDT\x07VS;", 8)}}) {
        open(c.type);
        // The 7440 has no device-control switch.
        EXPECT_EQ(written(), (c.type == 83 ? "" : "\x1b.(") + controls + c.after_controls) << c.type;
        sys_close(fd_);
    }
}

TEST_F(HpglPlotter, PointsAfterAMoveFormOneRelativeList) {
    open(80, {4});
    order(DRVH80, 10, 1, 0, {});
    point(DRVH80, 0, 0.1f, 0.1f);
    point(DRVH80, 3, 0.2f, 0.1f);
    point(DRVH80, 3, 0.2f, 0.2f);
    point(DRVH80, 3, 0.1f, 0.2f);
    const std::string all = written();
    const std::string drawn = all.substr(all.find("CV0;") + 4);
    EXPECT_EQ(drawn, "SP1PA760,760LTPDPR760,0,0,760,-760,0");
}

TEST_F(HpglPlotter, LineType2DrawsDotsAtTheEndPoints) {
    open(80, {4});
    order(DRVH80, 10, 1, 0, {});
    order(DRVH80, 8, 1, 2, {});
    point(DRVH80, 0, 0.1f, 0.1f);
    point(DRVH80, 3, 0.2f, 0.1f);
    point(DRVH80, 3, 0.3f, 0.1f);
    const std::string all = written();
    // Each dot is a stroke of one plotter unit there and back.
    EXPECT_EQ(all.substr(all.find("CV0;") + 4), "SP1LTPA1520,760PDPR1,0,-1,0PU,760,0PD,1,0,-1,0");
}

// A draw of no length (the dot of "." and ":" in the stroke font) is a dot
// that hp2xx draws: three dots apart from each other leave three marks, none
// of them dropped as a displacement 0,0 would be.
TEST_F(HpglPlotter, DotsOfNoLengthAreDrawn) {
    if (run("command -v hp2xx").find("hp2xx") == std::string::npos) GTEST_SKIP() << "hp2xx is not installed";
    std::string extension;
    const int fd = open_plot(80, extension);
    NITDEV(80);
    BGNPIC(1);
    for (const float x : {0.2f, 0.5f, 0.8f}) {
        LINE(x, 0.5f, 0);
        LINE(x, 0.5f, 1);
    }
    ENDPIC();
    RLSDEV(80);
    int status = -9;
    HCPCLS(80, fd, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(hp2xx_marks(plot_path(".HP70"), dir_.string()), 3) << contents(plot_path(".HP70"));
}

TEST_F(HpglPlotter, PicturesUseTheSheetOfTheModel) {
    struct Case {
        int type;
        std::vector<std::int32_t> options;  // options 4 and up
        const char* first_point;
    };
    // The 7475 on paper 3: W0 11040, its pen parked at the origin first; the
    // 7470 without limits: W0 7649, its pen parked at (0, 3820); the 7580 on
    // paper 3: W0 10860 from (-7380, -5430).
    for (const Case& c : {Case{4, {}, "PA0,0SP1PR5520,5520"}, Case{9, {}, "PA0,3820SP1PR3824,4"},
                          Case{18, {3}, "SP1PA-1950,0"}}) {
        open(c.type, c.options);
        order(DRVH80, 10, 1, 0, {});
        point(DRVH80, 0, 0.5f, 0.5f);
        point(DRVH80, 3, 0.6f, 0.5f);
        const std::string all = written();
        EXPECT_NE(all.find(c.first_point), std::string::npos) << c.type << ": " << all;
        sys_close(fd_);
    }
}

// A plot file's page change waits for the next drawing even when the device
// is inquired after the clear (as every new drawing does): the finish's own
// advance ends the last sheet, and no empty sheet follows it.
TEST_F(HpglPlotter, NoEmptySheetAfterTheLastClear) {
    for (const bool drawn_after : {false, true}) {
        open(80, {4});
        order(DRVH80, 10, 1, 0, {});
        point(DRVH80, 0, 0.1f, 0.1f);
        point(DRVH80, 3, 0.2f, 0.1f);
        order(DRVH80, 10, 0, 0, {});
        order(DRVH80, 8, 4, 0, {});
        control(DRVH80, 65, {0, 0, 2});
        if (drawn_after) {
            order(DRVH80, 10, 1, 0, {});
            point(DRVH80, 0, 0.1f, 0.1f);
            point(DRVH80, 3, 0.2f, 0.1f);
            order(DRVH80, 10, 0, 0, {});
        }
        int finish = 3;
        DRVH80(finish);
        const std::string all = written();
        EXPECT_EQ(all.find("PG1;") != std::string::npos, drawn_after) << all;
        const std::string end = std::string("PU;SPPG;\x1b.)");
        ASSERT_GE(all.size(), end.size());
        EXPECT_EQ(all.substr(all.size() - end.size()), end) << all;
        sys_close(fd_);
    }
}

TEST_F(HpglPlotter, DashedLineTypesAndTheirLengths) {
    struct Case {
        int type;
        int scale;  // pattern scale order argument, 0 none
        std::string text;
    };
    for (const Case& c : {Case{35, 0, "LT5,3.0"}, Case{5, 0, "LT5,2.0"}, Case{3, 0, "LT1,1.0"},
                          Case{6, 20, "LT3,4.0"}, Case{118, 0, "LT-6,1.0"}, Case{9, 0, "LT"}}) {
        open(80, {4, 0, 1});  // option 6 set: a fixed dash base of 2
        order(DRVH80, 10, 1, 0, {});
        order(DRVH80, 8, 1, c.type, {});
        if (c.scale != 0) order(DRVH80, 12, 3, c.scale, {});
        point(DRVH80, 0, 0.1f, 0.1f);
        point(DRVH80, 3, 0.2f, 0.1f);
        const std::string all = written();
        EXPECT_NE(all.find("PA760,760" + c.text + "PD"), std::string::npos) << c.type << ": " << all;
        sys_close(fd_);
    }
}

TEST_F(HpglPlotter, LabelsOfOldModelsTranslateNationalCharacters) {
    struct Case {
        int language;
        const char* chars;
        const char* written;
    };
    for (const Case& c : {Case{2, "[_", "CS3"}, Case{2, "[_", "LB\\ _\x07"}, Case{9, "#{", "LB a~\x07"},
                          Case{11, "^", "LBU{\x07"}, Case{1, "[", "LB[\x07"}}) {
        open(9);  // the 7470: the plain character sets
        order(DRVH80, 10, 1, 0, {});
        order(DRVH80, 8, 12, c.language, {});
        order(DRVH80, 4, 7, 0, {std::bit_cast<std::int32_t>(0.7f), std::bit_cast<std::int32_t>(0.5f)});
        point(DRVH80, 0, 0.1f, 0.1f);
        point(DRVH80, 5, 0.3f, 0.1f);
        point(DRVH80, 9, 0.1f, 0.15f);
        std::vector<std::int32_t> words(2, 0);
        const std::string chars = c.chars;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            words[i / 2] |= i % 2 == 0 ? static_cast<unsigned char>(chars[i]) << 8 : static_cast<unsigned char>(chars[i]);
        }
        order(DRVH80, 7, 1, static_cast<int>(chars.size()), words);
        const std::string all = written();
        EXPECT_NE(all.find(c.written), std::string::npos) << c.language << " " << c.chars << ": " << all;
        sys_close(fd_);
    }
}

// A live plotter: the driver writes to the terminal side of a pseudo-terminal
// and reads the answers the test puts on the other side beforehand.
class LivePlotter : public PlotFileFixture {
protected:
    void SetUp() override {
        PlotFileFixture::SetUp();
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal_, 0);
        termios modes{};
        ::tcgetattr(terminal_, &modes);
        modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        ::tcsetattr(terminal_, TCSANOW, &modes);
        override_sleep([](int) {});
    }
    void TearDown() override {
        override_sleep(nullptr);
        ::close(terminal_);
        ::close(master_);
        PlotFileFixture::TearDown();
    }
    void answer(const std::string& lines) { ASSERT_EQ(::write(master_, lines.data(), lines.size()), static_cast<long>(lines.size())); }
    std::string written() {
        std::string text;
        std::array<char, 4096> chunk{};
        while (::poll(std::array<pollfd, 1>{pollfd{master_, POLLIN, 0}}.data(), 1, 50) > 0) {
            const long n = ::read(master_, chunk.data(), chunk.size());
            if (n <= 0) break;
            text.append(chunk.data(), static_cast<std::size_t>(n));
        }
        return text;
    }
    int master_ = -1;
    int terminal_ = -1;
};

TEST_F(LivePlotter, DialogueAsksForLimitsAndReadsTheDigitisedPoint) {
    // The 7550: an answer to its set-up, one to ESC ".L", two statuses (the
    // first not ready), then the hard-clip limits.
    answer("0\n0\n16\n8\n0,0,10870,7600\n");
    std::vector<std::int32_t> words{0, 0, 256 * 80 + 2, 0, 0, 0, terminal_, 0, 0};
    control(DRVH80, 64, words);
    const std::string opened = written();
    EXPECT_NE(opened.find("\x1b.T;;;;1000:\x1b.L"), std::string::npos) << opened;
    EXPECT_NE(opened.find("OH;"), std::string::npos) << opened;
    control(DRVH80, 65, {0, 0, 2});
    EXPECT_FLOAT_EQ(GORDER().real_param(81), 10870.0f / 7600.0f);
    EXPECT_FLOAT_EQ(GORDER().real_param(82), 1.0f);

    // Waiting for the locator: the operator's key (status bit 2; an ACK
    // answer counts as 0), then the point.
    // The tool list, the pen and the point stand where the kernel's tool
    // calls put and take them: integers from parameter word 1, reals from 81.
    answer("\x06\n4\n100,200,1\n");
    GORDER().param(1) = 201;
    GORDER().param(2) = 513;
    control(DRVH80, 70, {0, 2});
    EXPECT_EQ(GORDER().control_param(3), 2);
    control(DRVH80, 72, {513});
    EXPECT_EQ(GORDER().param(1), 1);
    EXPECT_FLOAT_EQ(GORDER().real_param(81), 100.0f / 7600.0f);
    EXPECT_FLOAT_EQ(GORDER().real_param(82), 200.0f / 7600.0f);
    EXPECT_NE(written().find("DP;OS;OS;OD;"), std::string::npos);

    // An answer line read as characters.
    answer("42\n");
    control(DRVH80, 72, {2325, 5});
    EXPECT_EQ(GORDER().param(1), '4');
    EXPECT_EQ(GORDER().param(2), '2');
}

TEST_F(LivePlotter, FileOutputOnATerminalNeverReads) {
    std::vector<std::int32_t> words{0, 0, 256 * 80 + 2, 0, 0, 0, terminal_, 0, 1, 4};
    control(DRVH80, 64, words);
    const std::string opened = written();
    EXPECT_EQ(opened.find("OH;"), std::string::npos) << opened;
    EXPECT_NE(opened.find("VS;CV0;"), std::string::npos) << opened;
}


TEST_F(HpglPlotter, HatchedPolygonIsDrawnByTheKernelInsideItsOutline) {
    // The plotter does not hatch: the kernel's hatch lines reach hp2xx as
    // lines, within the range of the same polygon drawn hollow.
    const auto plot = [&](int code) {
        const std::string report = run_hp2xx(plot_polygon(80, code), dir_.string());
        EXPECT_TRUE(clean(report)) << report;
        std::array<float, 4> range{};
        const std::size_t at = report.find("Coordinate range: ");
        if (at != std::string::npos) {
            std::sscanf(report.c_str() + at, "Coordinate range: (%f, %f) ... (%f, %f)", &range[0], &range[1], &range[2],
                        &range[3]);
        }
        return range;
    };
    const std::array<float, 4> outline = plot(2);
    const std::array<float, 4> hatched = plot(6);
    EXPECT_GT(outline[2] - outline[0], 100.0f);
    EXPECT_GE(hatched[0], outline[0] - 0.02f);
    EXPECT_GE(hatched[1], outline[1] - 0.02f);
    EXPECT_LE(hatched[2], outline[2] + 0.02f);
    EXPECT_LE(hatched[3], outline[3] + 0.02f);
    EXPECT_GT(hatched[3] - hatched[1], 0.9f * (outline[3] - outline[1]));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vantel
