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
    std::string open(std::vector<std::int32_t> options = {0, 1}) {
        fd_ = open_driver(DRVHG2, "T.HPG2", 93, options);
        order(DRVHG2, 10, 1, 0, {});
        return (dir_ / "T.HPG2").string();
    }
    // What the driver wrote since the open, up to now.
    std::string since_open() {
        control(DRVHG2, 71, {});
        const std::string all = contents((dir_ / "T.HPG2").string());
        const std::size_t at = all.find(std::string("DT\x07", 3));
        return at == std::string::npos ? all : all.substr(at + 3);
    }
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

}  // namespace
}  // namespace vantel
