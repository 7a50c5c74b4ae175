// The printer driver on the virtual printer: pages printed through the
// library and read back from their PNG files, portrait and landscape, pages
// as print jobs, pixel arrays, long polygons, and a run without a printer.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/startup.h"
#include "graphics/drivers/drivers.h"
#include "graphics/drivers/windows/printer_driver.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"
#include "tests/graphics/drivers/plot_file_fixture.h"

namespace vantel {
namespace {

using testing_support::PlotFileFixture;

struct Page {
    int w = 0, h = 0;
    std::string rgb;
    bool black(int x, int row) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
        return rgb[i] == 0 && rgb[i + 1] == 0 && rgb[i + 2] == 0;
    }
    bool white(int x, int row) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
        return rgb[i] == '\xff' && rgb[i + 1] == '\xff' && rgb[i + 2] == '\xff';
    }
    int black_in_column(int x) const {
        int n = 0;
        for (int r = 0; r < h; ++r) n += black(x, r) ? 1 : 0;
        return n;
    }
    int black_in_row(int row) const {
        int n = 0;
        for (int x = 0; x < w; ++x) n += black(x, row) ? 1 : 0;
        return n;
    }
};

class PrinterDriver : public PlotFileFixture {
protected:
    void SetUp() override {
        PlotFileFixture::SetUp();
        set_default_printer_entry("");
        set_printer_output_directory(dir_.string());
    }
    void TearDown() override {
        set_printer_capabilities(std::nullopt);
        set_printer_output_directory(std::nullopt);
        PlotFileFixture::TearDown();
    }
    Page page(int n) const {
        std::string number = std::to_string(n);
        number.insert(0, 3 - number.size(), '0');
        Page p;
        EXPECT_TRUE(read_png((dir_ / ("page-" + number + ".png")).string(), p.w, p.h, p.rgb)) << "page " << n;
        return p;
    }
    bool page_exists(int n) const {
        std::string number = std::to_string(n);
        number.insert(0, 3 - number.size(), '0');
        return std::filesystem::exists(dir_ / ("page-" + number + ".png"));
    }
    // Two pages printed: the first with a line across at y 0.2 alone, the
    // second with one at y 0.8 alone.
    void expect_two_pages_low_then_high() const {
        ASSERT_TRUE(page_exists(1));
        ASSERT_TRUE(page_exists(2));
        EXPECT_FALSE(page_exists(3));
        const int low = 1754 - 246 - 5, high = 1754 - 983 - 5;
        EXPECT_TRUE(page(1).black(600, low));
        EXPECT_TRUE(page(1).white(600, high));
        EXPECT_TRUE(page(2).white(600, low));
        EXPECT_TRUE(page(2).black(600, high));
    }
    // The driver opened and picture 1 begun by orders straight, without the
    // kernel; and the end of the driver.
    static void open_straight() {
        int function = 1;
        DRVWPR(function);
        control(DRVWPR, 64, {0, 0, 256 * 6 + 2});
        order(DRVWPR, 10, 1, 0, {});
    }
    static void end_straight() {
        int function = 3;
        DRVWPR(function);
    }
    // A line across the picture at height Y, by orders straight.
    static void line_across(float y) {
        point(DRVWPR, 1, 0.0f, y);
        point(DRVWPR, 3, 1.0f, y);
    }
    // A line across the middle of the picture, printed with integer option 9 as ORIENTATION.
    void print_line(int orientation) {
        if (orientation != 0) {
            const std::array<int, 9> options{0, 0, 0, 0, 0, 0, 0, 0, orientation};
            NITOPT(options, 9);
        }
        NITDEV(6);
        BGNPIC(1);
        LINE(0.0f, 0.5f, 0);
        LINE(1.0f, 0.5f, 1);
        ENDPIC();
        RLSDEV(6);
    }
};

TEST_F(PrinterDriver, LineAcrossTheMiddlePrintsBlackOnWhite) {
    print_line(0);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(printer_rotation(), 0);
    EXPECT_EQ(printer_pen_width_unit(), 1);
    const Page p = page(1);
    ASSERT_EQ(p.w, 1240);
    ASSERT_EQ(p.h, 1754);
    // A4 at 150 pixels an inch: margins of 5 pixels, a unit of 1229 pixels;
    // y 0.5 is pixel 615 from the bottom margin.
    const int row = 1754 - 615 - 5;
    EXPECT_TRUE(p.black(5, row));
    EXPECT_TRUE(p.black(620, row));
    EXPECT_TRUE(p.black(1233, row));     // the line's end point itself stays white, as with GDI
    EXPECT_TRUE(p.white(620, row - 1));  // one pixel wide
    EXPECT_TRUE(p.white(620, row + 1));
    EXPECT_TRUE(p.white(1235, row));
    EXPECT_EQ(p.black_in_row(row), 1229);
    EXPECT_FALSE(page_exists(2));
    ASSERT_EQ(printed_documents().size(), 1u);
    EXPECT_EQ(printed_documents()[0].name, "TAVO Printer");
    EXPECT_TRUE(printed_documents()[0].completed);
}

TEST_F(PrinterDriver, LandscapeRequestRunsTheLineAlongTheLongSide) {
    print_line(2);
    EXPECT_EQ(printer_rotation(), -1);
    const Page p = page(1);
    ASSERT_EQ(p.w, 1240);  // the paper stays portrait
    EXPECT_EQ(p.black_in_column(615 + 5), 1229);
    EXPECT_TRUE(p.black(620, 5));
    EXPECT_TRUE(p.black(620, 1233));
    EXPECT_EQ(p.black_in_row(600), 1);
}

TEST_F(PrinterDriver, TwoClearsStartOneNewJob) {
    NITDEV(6);
    BGNPIC(1);
    LINE(0.0f, 0.2f, 0);
    LINE(1.0f, 0.2f, 1);
    ENDPIC();
    CLRDEV(6, 0);
    CLRDEV(6, 0);  // the page is empty: no further job
    BGNPIC(2);
    LINE(0.0f, 0.8f, 0);
    LINE(1.0f, 0.8f, 1);
    ENDPIC();
    RLSDEV(6);
    expect_two_pages_low_then_high();
    ASSERT_EQ(printed_documents().size(), 2u);
    for (const PrintedDocument& d : printed_documents()) {
        EXPECT_EQ(d.name, "TAVO Printer");
        EXPECT_TRUE(d.completed);
        EXPECT_EQ(d.pages.size(), 1u);
    }
}

TEST_F(PrinterDriver, LinesStillGatheredAtAClearOrAtTheEndPrintOnTheirOwnPage) {
    // No end of picture comes between: the first line is still gathered
    // when the clear comes, the second when the driver ends.
    open_straight();
    line_across(0.2f);
    order(DRVWPR, 8, 4, 0, {});  // a clear: the next page
    line_across(0.8f);
    end_straight();
    expect_two_pages_low_then_high();
}

TEST_F(PrinterDriver, PenWidthsAreCountedInFifteenHundredthsOfAMillimetre) {
    // A printer of 600 pixels an inch (about 23.6 a millimetre) with a page
    // of 50 x 50 mm: a unit of line width is 3 pixels.
    set_printer_capabilities(PrinterCapabilities{1181, 1181, 50, 50, 8, true});
    struct Case {
        const char* what;
        int argument;  // of the line-width order, 0 for none
        int pixels;    // across the line
    };
    const std::vector<Case> cases{
        {"the default width 0", 0, 3},
        {"width 1 draws as 0", 10, 3},
        {"width 3", 30, 9},
    };
    int n = 0;
    for (const Case& c : cases) {
        open_straight();
        EXPECT_EQ(printer_pen_width_unit(), 3) << c.what;
        if (c.argument != 0) order(DRVWPR, 12, 2, c.argument, {});
        line_across(0.5f);
        end_straight();
        const Page p = page(++n);
        ASSERT_EQ(p.w, 1181) << c.what;
        EXPECT_EQ(p.black_in_column(590), c.pixels) << c.what;
    }
}

TEST_F(PrinterDriver, PageOfPixelArraysOnlyIsPrinted) {
    int function = 1;
    DRVWPR(function);
    control(DRVWPR, 64, {0, 0, 256 * 6 + 2});
    order(DRVWPR, 10, 1, 0, {});
    order(DRVWPR, 11, 6, 0, {100, 200, 1, 1, 0, 1});  // four pixels: black, black, white, black
    order(DRVWPR, 10, 0, 0, {});
    function = 3;
    DRVWPR(function);
    const Page p = page(1);
    const int row = 1754 - 200 - 5;
    EXPECT_TRUE(p.black(105, row));
    EXPECT_TRUE(p.black(106, row));
    EXPECT_TRUE(p.white(107, row));
    EXPECT_TRUE(p.black(108, row));
    EXPECT_TRUE(p.white(109, row));
}

TEST_F(PrinterDriver, SolidPolygonOfThreeHundredVerticesPrintsWhole) {
    NITDEV(6);
    BGNPIC(1);
    std::vector<float> x, y;
    for (int k = 0; k < 300; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 300.0f;
        x.push_back(0.5f + 0.4f * std::cos(a));
        y.push_back(0.5f + 0.4f * std::sin(a));
    }
    POLY(x, y, 300, 1);
    ENDPIC();
    RLSDEV(6);
    EXPECT_TRUE(errors.empty());
    const Page p = page(1);
    // Near the circle at three quarters of the way round (vertex 225), and
    // at the start: both inside.
    const auto paper = [](float ux, float uy, int& px, int& row) {
        px = static_cast<int>(ux * 1229.0f + 0.5f) + 5;
        row = 1754 - static_cast<int>(uy * 1229.0f + 0.5f) - 5;
    };
    int px = 0, row = 0;
    paper(0.5f, 0.5f - 0.38f, px, row);
    EXPECT_TRUE(p.black(px, row));
    paper(0.5f + 0.38f, 0.5f, px, row);
    EXPECT_TRUE(p.black(px, row));
    paper(0.5f, 0.5f + 0.38f, px, row);
    EXPECT_TRUE(p.black(px, row));
    paper(0.05f, 0.05f, px, row);
    EXPECT_TRUE(p.white(px, row));
}

TEST_F(PrinterDriver, NoPrinterLeavesAWarningAndTheRunGoesOn) {
    set_printer_output_directory(std::nullopt);
    set_graphics_error_hook(nullptr);  // the program's own hook
    reset_graphics_errors();
    NITDEV(6);
    EXPECT_EQ(GERRST()[0], 23);
    EXPECT_TRUE(printed_documents().empty());
    // The run goes on: another device still opens.
    NITDEV(1);
    RLSDEV(1);
    reset_graphics_errors();
}

}  // namespace
}  // namespace vantel
