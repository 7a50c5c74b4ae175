// The HP-GL/2 file driver: a plot made through the library with and without
// the PCL wrapper, the number writers, points, line types, labels and fills
// fed as orders, and hp2xx reading the unwrapped files back.
#include <bit>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/drivers/drivers.h"
#include "graphics/drivers/plotfiles/plot_output.h"
#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::PlotFileFixture;

// hp2xx's report of reading PATH: its "Coordinate range" line, and whether
// it met an error or unexpected event.
std::string hp2xx_range(const std::string& path, const std::string& dir, bool& clean) {
    const std::string out = PlotFileFixture::run_hp2xx(path, dir);
    clean = out.find("Unexpected event(s):  0") != std::string::npos && out.find("error") == std::string::npos &&
            out.find("rror in") == std::string::npos;
    const std::size_t at = out.find("Coordinate range: ");
    if (at == std::string::npos) return out;
    return out.substr(at + 18, out.find('\n', at) - at - 18);
}

class Hpgl2Driver : public PlotFileFixture {
protected:
    std::string plot(const std::vector<int>& options) {
        std::string extension;
        const int fd = open_plot(93, extension);
        EXPECT_EQ(extension.substr(0, 6), ".HPG2 ");
        if (!options.empty()) {
            std::vector<int> all{fd};
            all.insert(all.end(), options.begin(), options.end());
            NITOPT(all, static_cast<int>(all.size()));
        }
        NITDEV(93);
        BGNPIC(1);
        LINE(0.25f, 0.5f, 0);
        LINE(0.75f, 0.5f, 1);
        ENDPIC();
        RLSDEV(93);
        int status = -9;
        HCPCLS(93, fd, status);
        EXPECT_EQ(status, 0);
        return plot_path(".HPG2");
    }
    // The driver on a fresh file without the PCL wrapper (options 2 and up
    // given), a picture begun.
    std::string open(std::vector<std::int32_t> options = {0, 1}) {
        std::vector<std::int32_t> all{0};
        all.insert(all.end(), options.begin(), options.end());
        fd_ = open_driver(DRVHG2, "T.HPG2", 93, all);
        order(DRVHG2, 10, 1, 0, {});
        fresh();
        return (dir_ / "T.HPG2").string();
    }
    // What the driver wrote since the last call.
    std::string fresh() {
        control(DRVHG2, 71, {});
        const std::string all = contents((dir_ / "T.HPG2").string());
        const std::string text = all.substr(std::min(seen_, all.size()));
        seen_ = all.size();
        return text;
    }
    std::string finish() {
        order(DRVHG2, 10, 0, 0, {});
        order(DRVHG2, 8, 4, 255, {});
        sys_close(fd_);
        return (dir_ / "T.HPG2").string();
    }
    void line(float x1, float y1, float x2, float y2) {
        point(DRVHG2, 1, x1, y1);
        point(DRVHG2, 3, x2, y2);
    }
    static std::vector<std::int32_t> text(const std::string& chars) { return packed_text(chars); }
    std::size_t seen_ = 0;
    int fd_ = -1;
};

TEST_F(Hpgl2Driver, UnwrappedPlotIsWhereHp2xxFindsIt) {
    const std::string path = plot({0, 1});
    bool clean = false;
    EXPECT_EQ(hp2xx_range(path, dir_.string(), clean), "(1950, 3900) ... (5850, 3900)");
    EXPECT_TRUE(clean) << run_hp2xx(path, dir_.string());
}

TEST_F(Hpgl2Driver, PlotOpenedByHcpopnAloneIsWrappedInPcl) {
    const std::string file = contents(plot({}));
    const std::string head = std::string("\x1b" "E\x1b&l26a1o1h0E\x1b*p0x0Y\x1b*c8121x5710y0T\x1b%0BINTR0AC;DT\x07");
    EXPECT_EQ(file.substr(0, head.size()), head);
    const std::string tail = "\x1b%0A\x1b" "E\r\n";
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
}

TEST_F(Hpgl2Driver, OpenOfEachModeAndPage) {
    struct Case {
        std::vector<std::int32_t> options;  // options 2 and up
        std::string head;                   // what the open writes
        float x_ratio;
    };
    const std::string pens = "PC0,255,255,255PC1,0,0,0PC2,255,0,0PC3,0,255,0PC4,0,0,255PC5,0,255,255PC6,255,0,255PC7,255,255,0";
    const std::string bell(1, '\x07');
    const std::string esc(1, '\x1b');
    const std::vector<Case> cases{
        {{0, 1}, "INTR0AC;DT" + bell, 11200.0f / 7800.0f},
        {{0, 1, 0, 2}, "INNP8;DT" + bell, 10440.0f / 7800.0f},
        {{0, 1, 0, 1}, "INNP256TR0AC;DT" + bell + pens, 11200.0f / 7800.0f},
        {{0, 1, 3, 0, 0, 0, 1}, "INRO90;IP;TR0AC;DT" + bell, 1.0f},
        {{1, 0, 0, 0, 210, 297},
         esc + "E" + esc + "&l26a1o2h0E" + esc + "*p0x0Y" + esc + "*c5710x8178y0T" + esc + "%0BINTR0AC;DT" + bell, 1.0f},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> all{0};
        all.insert(all.end(), c.options.begin(), c.options.end());
        fd_ = open_driver(DRVHG2, "T.HPG2", 93, all);
        control(DRVHG2, 65, {0, 0, 2});
        EXPECT_FLOAT_EQ(GORDER().real_param(81), c.x_ratio) << c.head;
        control(DRVHG2, 71, {});
        EXPECT_EQ(contents((dir_ / "T.HPG2").string()), c.head);
        sys_close(fd_);
    }
}

TEST_F(Hpgl2Driver, PagesOfAWrappedPlotEndWithAFormFeed) {
    fd_ = open_driver(DRVHG2, "T.HPG2", 93, {0});
    seen_ = 0;
    fresh();
    order(DRVHG2, 10, 1, 0, {});
    line(0.1f, 0.1f, 0.2f, 0.1f);
    order(DRVHG2, 10, 0, 0, {});
    order(DRVHG2, 8, 4, 0, {});
    const std::string page = fresh();
    const std::string end = "\x1b%0A\x0c\x1b%0B\r\n";
    ASSERT_GE(page.size(), end.size());
    EXPECT_EQ(page.substr(page.size() - end.size()), end) << page;
}

// Unwrapped HP-GL/2: a clear's page advance waits for the next drawing, so
// that the advance of the release is the plot's last: one PG per page, none
// for an empty page after the last. Two clears in a row ask for an empty page.
TEST_F(Hpgl2Driver, NoEmptyPageAfterTheLastClear) {
    struct Case {
        int clears;
        bool drawn_after;
        int advances;  // PG; written, the release's included
    };
    for (const Case& c : {Case{1, false, 1}, Case{1, true, 2}, Case{2, false, 2}}) {
        seen_ = 0;
        const std::string path = open();
        line(0.1f, 0.1f, 0.2f, 0.1f);
        for (int k = 0; k < c.clears; ++k) order(DRVHG2, 8, 4, 0, {});
        // A kernel picture begun and ended draws nothing on the next page.
        order(DRVHG2, 10, 0, 0, {});
        order(DRVHG2, 10, 1, 0, {});
        if (c.drawn_after) line(0.3f, 0.3f, 0.4f, 0.3f);
        finish();
        const std::string file = contents(path);
        int advances = 0;
        for (std::size_t at = file.find("PG;"); at != std::string::npos; at = file.find("PG;", at + 1)) ++advances;
        EXPECT_EQ(advances, c.advances) << c.clears << " clears: " << file;
        const std::string end = "SPPG;\r\n";
        ASSERT_GE(file.size(), end.size());
        EXPECT_EQ(file.substr(file.size() - end.size()), end);
    }
}

TEST(HpglNumbers, AreWrittenShort) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{5.0, "5.0"}, Case{1.25, "1.25"}, Case{0.045, ".045"}, Case{0.5, ".5"},
                          Case{-2.5, "-2.5"}, Case{0.0, ".0"}, Case{0.36, ".36"}, Case{10.0, "10.0"}}) {
        PlotOutput out;
        out.start(-1, 300);
        put_hpgl_real(out, c.value);
        EXPECT_EQ(out.unwritten(), c.text) << c.value;
    }
    PlotOutput out;
    out.start(-1, 300);
    put_hpgl_integer(out, 123456789);
    out.put(' ');
    put_hpgl_integer(out, -42);
    out.put(' ');
    put_hpgl_integer(out, 0);
    EXPECT_EQ(out.unwritten(), "23456789 -42 0");
}

TEST_F(Hpgl2Driver, MovesAndDrawsInThePolylineEncoding) {
    const std::string path = open();
    line(0.1f, 0.1f, 0.2f, 0.1f);
    EXPECT_EQ(fresh(), "SP1LTPW.2PA780,780PE7WO`_");
    // Two moves, then a draw: one pen-up point, then the draw.
    point(DRVHG2, 1, 0.5f, 0.5f);
    point(DRVHG2, 1, 0.3f, 0.3f);
    point(DRVHG2, 3, 0.3f, 0.4f);
    EXPECT_EQ(fresh(), "<WO`O@b___WO`");
    // A draw to the point last written writes nothing.
    point(DRVHG2, 3, 0.3f, 0.4f);
    EXPECT_EQ(fresh(), "");
    const std::string file = finish();
    const std::string report = run_hp2xx(file, dir_.string());
    EXPECT_NE(report.find("Unexpected event(s):  0"), std::string::npos) << report;
}

// A draw of no length (the dot of "." and ":" in the stroke font) after a
// move is a dot that hp2xx draws; after a draw that ended there it adds
// nothing.
TEST_F(Hpgl2Driver, DotsOfNoLengthAreDrawn) {
    if (run("command -v hp2xx").find("hp2xx") == std::string::npos) GTEST_SKIP() << "hp2xx is not installed";
    const std::string path = open();
    for (const float x : {0.2f, 0.5f, 0.8f}) {
        point(DRVHG2, 1, x, 0.5f);
        point(DRVHG2, 3, x, 0.5f);
    }
    fresh();
    point(DRVHG2, 3, 0.8f, 0.5f);
    EXPECT_EQ(fresh(), "");
    finish();
    EXPECT_EQ(hp2xx_marks(path, dir_.string()), 3) << contents(path);
}

TEST_F(Hpgl2Driver, LineTypesAndTheirPatterns) {
    struct Case {
        int type;
        int scale;  // pattern scale argument, 0 none
        const char* written;
    };
    for (const Case& c : {Case{35, 0, "LT5,3.0,0"}, Case{5, 0, "LT5,5.0,1"}, Case{3, 0, "LA1,4LT1,2.5,1PW.36"},
                          Case{119, 0, "LT-8,2.0,0"}, Case{109, 0, "LT-8,10.0,1"}, Case{6, 20, "LT3,10.0,1"},
                          Case{2, 0, "LA1,4LTPW.36"}}) {
        seen_ = 0;
        open();
        order(DRVHG2, 8, 1, c.type, {});
        if (c.scale != 0) order(DRVHG2, 12, 3, c.scale, {});
        line(0.1f, 0.1f, 0.2f, 0.1f);
        const std::string written = fresh();
        EXPECT_NE(written.find(c.written), std::string::npos) << c.type << ": " << written;
        sys_close(fd_);
    }
}

TEST_F(Hpgl2Driver, LineType2LeavesDots) {
    open();
    order(DRVHG2, 8, 1, 2, {});
    line(0.1f, 0.1f, 0.2f, 0.1f);
    point(DRVHG2, 3, 0.3f, 0.1f);
    EXPECT_EQ(fresh(), "SP1LA1,4LTPW.36PA1560,780PE7<WO`___");
}

TEST_F(Hpgl2Driver, LabelsFollowEachOtherWithoutAPosition) {
    const std::string path = open();
    order(DRVHG2, 4, 7, 0, {std::bit_cast<std::int32_t>(0.7f), std::bit_cast<std::int32_t>(0.5f)});
    point(DRVHG2, 1, 0.1f, 0.1f);
    point(DRVHG2, 5, 0.3f, 0.1f);
    point(DRVHG2, 9, 0.1f, 0.15f);
    order(DRVHG2, 7, 1, 2, text("AB"));
    point(DRVHG2, 5, 0.5f, 0.1f);
    point(DRVHG2, 9, 0.3f, 0.15f);
    order(DRVHG2, 7, 1, 2, text("CD"));
    const std::string written = fresh();
    EXPECT_EQ(written, "SP1LTPW.2PA780,780SD1,4,2,1,5,0,6,0,7,48SSSI1.365,.488DI127.0,.0LBAB\x07LBCD\x07") << written;
    const std::string report = run_hp2xx(finish(), dir_.string());
    EXPECT_NE(report.find("Unexpected event(s):  0"), std::string::npos) << report;
}

TEST_F(Hpgl2Driver, ColourShadingFillUsesItsPen) {
    const std::string path = open({0, 1, 0, 1});  // colour mode 1
    order(DRVHG2, 8, 11, 130, {});
    point(DRVHG2, 1, 0.1f, 0.1f);
    point(DRVHG2, 3, 0.3f, 0.1f);
    point(DRVHG2, 3, 0.2f, 0.3f);
    order(DRVHG2, 8, 11, 0, {});
    const std::string written = fresh();
    EXPECT_EQ(written, "SP1LTPW.2FT10,15PA780,780PMPE7O@b_XO`O@b;PM2FP") << written;
    const std::string report = run_hp2xx(finish(), dir_.string());
    EXPECT_NE(report.find("Unexpected event(s):  0"), std::string::npos) << report;
}

}  // namespace
}  // namespace vantel
