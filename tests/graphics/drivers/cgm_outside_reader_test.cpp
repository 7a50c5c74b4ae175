// The binary CGM file of device 335 as an outside program reads it:
// LibreOffice Impress converts it to PDF, and ghostscript's rendering of
// that PDF is measured. Skipped where LibreOffice is not installed.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::PlotFileFixture;

class CgmOutsideReader : public PlotFileFixture {};

// An RGB raster read from a binary PPM file (as ghostscript's ppmraw writes it).
struct Raster {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))]; }
};

bool read_ppm(const std::string& bytes, Raster& r) {
    std::size_t at = 0;
    std::vector<int> header;
    if (bytes.rfind("P6", 0) != 0) return false;
    at = 2;
    while (header.size() < 3 && at < bytes.size()) {
        if (bytes[at] == '#') {
            at = bytes.find('\n', at);
            if (at == std::string::npos) return false;
            continue;
        }
        if (bytes[at] >= '0' && bytes[at] <= '9') {
            int v = 0;
            while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') v = v * 10 + (bytes[at++] - '0');
            header.push_back(v);
            continue;
        }
        ++at;
    }
    if (header.size() < 3) return false;
    ++at;  // the one blank after the maximum
    r.width = header[0], r.height = header[1];
    const std::size_t n = 3 * static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
    if (at + n > bytes.size()) return false;
    r.rgb.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
    return true;
}

struct Region {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void add(int x, int y) {
        ++count;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// LibreOffice Impress reads device 335's file: a square outline in the
// default colour and a disc filled in colour 2 beside it come out white on
// black, square, and red, round and filled, where they were drawn; three
// dots in colour 3 under the square come out as three green marks. One
// conversion only: LibreOffice's first start takes up to about 20 seconds.
TEST_F(CgmOutsideReader, LibreOfficeDrawsTheBinaryFile) {
    if (run("command -v soffice").find("soffice") == std::string::npos) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs libreoffice-impress";
    }
    std::string extension;
    const int fd = open_plot(335, extension);
    NITDEV(335);
    BGNPIC(1);
    // Impress puts the picture on its 28 x 15.75 cm page at the width of the
    // 27 cm extent, from the top: the lowest 4 cm of the 19 fall off it.
    LINE(0.10f, 0.30f, 0);
    LINE(0.45f, 0.30f, 1);
    LINE(0.45f, 0.65f, 1);
    LINE(0.10f, 0.65f, 1);
    LINE(0.10f, 0.30f, 1);
    // Three dots (draws of no length) in colour 3 under the square.
    COTIND(3);
    for (const float dot : {0.15f, 0.275f, 0.40f}) {
        LINE(dot, 0.25f, 0);
        LINE(dot, 0.25f, 1);
    }
    std::vector<float> x(300), y(300);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double a = 2.0 * 3.14159265358979 * static_cast<double>(i) / 300.0;
        x[i] = static_cast<float>(0.75 + 0.15 * std::cos(a));
        y[i] = static_cast<float>(0.475 + 0.15 * std::sin(a));
    }
    COTIND(2);
    POLY(x, y, 300, 1);
    ENDPIC();
    RLSDEV(335);
    int status = -9;
    HCPCLS(335, fd, status);
    ASSERT_EQ(status, 0);

    const std::string dir = dir_.string();
    // A profile of its own, so that a LibreOffice already running elsewhere is not asked instead.
    const std::string convert = run("cd '" + dir + "' && HOME='" + dir + "' timeout 120 soffice --headless --norestore "
                                    "-env:UserInstallation=file://" + dir + "/lo-profile --convert-to pdf PLOT.CGM");
    ASSERT_TRUE(std::filesystem::exists(dir_ / "PLOT.pdf")) << convert;
    const std::string render = run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r40 -sOutputFile='" + dir +
                                   "/PLOT.ppm' '" + dir + "/PLOT.pdf'");
    Raster r;
    ASSERT_TRUE(read_ppm(contents(dir + "/PLOT.ppm"), r)) << render;

    Region white, red;
    std::vector<bool> green_columns(static_cast<std::size_t>(r.width), false);
    int black = 0;
    for (int py = 0; py < r.height; ++py) {
        for (int px = 0; px < r.width; ++px) {
            const unsigned char* c = r.at(px, py);
            if (c[0] > 200 && c[1] > 200 && c[2] > 200) white.add(px, py);
            else if (c[0] > 200 && c[1] < 60 && c[2] < 60) red.add(px, py);
            else if (c[1] > 150 && c[0] < 100 && c[2] < 100) green_columns[static_cast<std::size_t>(px)] = true;
            else if (c[0] < 40 && c[1] < 40 && c[2] < 40) ++black;
        }
    }
    // The dots are drawn, each a mark of its own.
    int dots = 0;
    for (int px = 0; px < r.width; ++px) {
        if (green_columns[static_cast<std::size_t>(px)] && (px == 0 || !green_columns[static_cast<std::size_t>(px - 1)])) ++dots;
    }
    EXPECT_EQ(dots, 3);
    // Black behind the drawing: most of the page.
    EXPECT_GT(black, r.width * r.height / 2) << r.width << " x " << r.height;
    // The outline: square, all four sides whole, and hollow.
    ASSERT_GT(white.count, 0);
    EXPECT_NEAR(white.width(), white.height(), 0.03 * white.height());
    for (const int row : {white.y0, white.y1}) {
        int on = 0;
        for (int px = white.x0; px <= white.x1; ++px) on += r.at(px, row)[0] > 200 ? 1 : 0;
        EXPECT_GT(on, white.width() * 9 / 10) << "row " << row;
    }
    for (const int column : {white.x0, white.x1}) {
        int on = 0;
        for (int py = white.y0; py <= white.y1; ++py) on += r.at(column, py)[0] > 200 ? 1 : 0;
        EXPECT_GT(on, white.height() * 9 / 10) << "column " << column;
    }
    EXPECT_LT(white.count, white.width() * white.height() / 4);
    const unsigned char* inside = r.at((white.x0 + white.x1) / 2, (white.y0 + white.y1) / 2);
    EXPECT_LT(inside[0] + inside[1] + inside[2], 120);
    // The disc: round, filled to within 3% of its area, its diameter of 0.3
    // to the square's side of 0.35, beside the square at the height of its centre.
    ASSERT_GT(red.count, 0);
    EXPECT_NEAR(red.width(), red.height(), 0.03 * red.height());
    const double area = 3.14159265358979 / 4.0 * red.width() * red.height();
    EXPECT_NEAR(red.count, area, 0.03 * area) << "disc of " << red.width() << " x " << red.height();
    EXPECT_NEAR(static_cast<double>(red.width()) / white.width(), 0.30 / 0.35, 0.03)
        << "disc of " << red.width() << ", square of " << white.width();
    EXPECT_GT(red.x0, white.x1);
    EXPECT_NEAR(0.5 * (red.y0 + red.y1), 0.5 * (white.y0 + white.y1), 0.02 * white.height());
    EXPECT_NEAR((0.5 * (red.x0 + red.x1) - 0.5 * (white.x0 + white.x1)) / white.width(), (0.75 - 0.275) / 0.35, 0.03);
}

}  // namespace
}  // namespace vantel
