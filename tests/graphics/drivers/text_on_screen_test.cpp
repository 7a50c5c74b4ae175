// Text and arcs on the virtual display: the number formatters' fields, each
// number routine drawing exactly what CHARC draws with its field, and a
// circle where it belongs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "graphics/drivers/device_table.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/text_output.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"
#include "tests/support/run_log_fixture.h"
#include "tests/support/scratch_directory.h"

namespace vantel::text_on_screen_test {
namespace {

// Draws small pictures with kernel calls, reads each back as a PNG of the virtual display and
// compares whole rasters, so a number routine is judged by its pixels. The two formatter tests
// need no display and check the strings that the drawing tests then pass to CHARC. Error reports
// arrive through hook and collect in g_reports, which the fixture empties before each test. Each
// ink call sets the display up afresh, so pictures within a test do not build on one another.
std::vector<std::array<int, 7>> g_reports;

void hook(std::span<int, 7> block) {
    std::array<int, 7> copy{};
    std::copy(block.begin(), block.end(), copy.begin());
    g_reports.push_back(copy);
    // Lowered only after the copy is taken, so g_reports keeps a reported 3 while the caller finds
    // 1 in its block.
    if (block[3] >= 3) block[3] = 1;
}

TEST(NumberFormatters, FieldsOfIntegers) {
    struct Case {
        int n, base, width;
        std::string field;
        int result;
    };
    // The result counts the leading blanks: -42 in width 5 leaves 2. It is -1 when the text does
    // not fit and the field is filled with stars; -101 needs four places, so width 3 fails. The
    // smallest int is there because its magnitude does not fit in an int.
    const std::vector<Case> cases{
        {-42, 10, 5, "  -42", 2},
        {123456, 10, 5, "*****", -1},
        {0, 10, 3, "  0", 2},
        {255, 16, 4, "  FF", 2},
        {-5, 2, 4, "-101", 0},
        {-5, 2, 3, "***", -1},
        {std::numeric_limits<int>::min(), 10, 11, "-2147483648", 0},
    };
    for (const Case& c : cases) {
        std::string field;
        EXPECT_EQ(IFMTXT(c.n, c.base, field, c.width), c.result) << c.n;
        EXPECT_EQ(field, c.field) << c.n;
    }
    // A refused base gives -2 and must leave the caller's string alone, which the preset text
    // makes visible.
    std::string untouched = "abc";
    EXPECT_EQ(IFMTXT(5, 17, untouched, 3), -2);
    EXPECT_EQ(untouched, "abc");
}

TEST(NumberFormatters, FieldsOfReals) {
    struct Case {
        float x;
        char format;
        int width, decimals;
        std::string field;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Rounding can add a digit: 9.996 becomes 10.00 and just fills width 5. A tight field gives up
    // the leading zero (-.50). In E format -1.50E+00 would need nine places, so width 8 gets
    // -.15E+01 and width 7 only stars.
    const std::vector<Case> cases{
        {3.14159f, 'F', 8, 2, "    3.14"},
        {0.05f, 'F', 6, 3, " 0.050"},
        {-0.5f, 'F', 4, 2, "-.50"},
        {0.0f, 'F', 5, 2, " 0.00"},
        {9.996f, 'F', 5, 2, "10.00"},
        {0.004f, 'F', 5, 2, " 0.00"},
        {0.006f, 'F', 5, 2, " 0.01"},
        {-123.456f, 'F', 6, 1, "-123.5"},
        {-123.456f, 'F', 5, 1, "*****"},
        {2.5f, 'F', 3, -2, " 3."},  // negative decimals count as 0
        {12345.0f, 'E', 10, 3, " 1.235E+04"},
        {-0.00123f, 'E', 10, 2, " -1.23E-03"},
        {1.5f, 'E', 8, 2, "1.50E+00"},
        {-1.5f, 'E', 8, 2, "-.15E+01"},
        {-1.5f, 'E', 7, 2, "*******"},
        {1.5f, 'e', 8, 2, "1.50e+00"},
        {inf, 'F', 6, 2, "******"},
        {-inf, 'E', 10, 2, "**********"},
        {std::numeric_limits<float>::quiet_NaN(), 'F', 4, 1, "****"},
    };
    for (const Case& c : cases) {
        std::string field;
        // RFMTXT takes the decimals before the width, the reverse of the order in Case.
        const int blanks = RFMTXT(c.x, c.format, c.decimals, field, c.width);
        EXPECT_EQ(field, c.field) << c.x << " " << c.format << c.width << "." << c.decimals;
        // The index of the first non-blank equals the number of leading blanks. A starred field
        // would give 0 here, hence the separate -1 below.
        const std::size_t lead = field.find_first_not_of(' ');
        EXPECT_EQ(blanks, field[0] == '*' ? -1 : static_cast<int>(lead)) << c.x;
    }
}

class TextOnScreen : public testing_support::RunLogFixture {
protected:
    void SetUp() override {
        RunLogFixture::SetUp();
        g_reports.clear();
        set_graphics_error_hook(&hook);
        set_screen_output_directory(scratch.dir().string());
    }
    void TearDown() override {
        // Closing comes first, while the output directory and the hook are still set, so whatever
        // it writes or reports still goes to them.
        CLSALL();
        set_screen_output_directory(std::nullopt);
        set_graphics_error_hook(nullptr);
        TAVO();
        reset_virtual_display();
        reset_window_system();
        RunLogFixture::TearDown();
    }

    // The raster of a picture on a fresh screen in which DRAW writes at (0.1, 0.5).
    std::string ink(const std::function<void()>& draw) {
        // Everything is closed before the resets. The fixed name window-01.png read below relies
        // on these resets making each picture the first window again.
        CLSALL();
        reset_window_system();
        reset_virtual_display();
        reset_driver_entries();
        reset_device_table();
        TAVO();
        NITDEV(72);
        BGNPIC(1);
        CSIZES(0.03f, 0.06f);
        // Pen 0 moves without drawing, so an empty draw gives a truly blank raster for comparison.
        LINE(0.1f, 0.5f, 0);
        draw();
        ENDPIC();
        int w = 0, h = 0;
        std::string rgb;
        show_screen();  // the pictures as a wait for input shows them
        // ASSERT cannot be used in a function that returns a value. After a failed read the test
        // goes on with whatever rgb holds.
        EXPECT_TRUE(read_png((scratch.dir() / "window-01.png").string(), w, h, rgb));
        return rgb;
    }

    // As a member it is destroyed after TearDown, so it outlives the closing of the screens that
    // write into it.
    testing_support::ScratchDirectory scratch;
};

TEST_F(TextOnScreen, EachNumberDrawsTheInkOfItsText) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::string text;
    };
    const std::vector<Case> cases{
        {"CHARI(-42, 5)", [] { CHARI(-42, 5); }, "  -42"},
        {"CHARI(123456, 5)", [] { CHARI(123456, 5); }, "*****"},
        {"CHARF(3.14159, 8, 2)", [] { CHARF(3.14159f, 8, 2); }, "    3.14"},
        {"CHARF(0.05, 6, 3)", [] { CHARF(0.05f, 6, 3); }, " 0.050"},
        {"CHARF(-0.5, 4, 2)", [] { CHARF(-0.5f, 4, 2); }, "-.50"},
        {"CHARF(0, 5, 2)", [] { CHARF(0.0f, 5, 2); }, " 0.00"},
        {"CHARF(9.996, 5, 2)", [] { CHARF(9.996f, 5, 2); }, "10.00"},
        {"CHARE(12345.0, 10, 3)", [] { CHARE(12345.0f, 10, 3); }, " 1.235E+04"},
        {"CHARE(-0.00123, 10, 2)", [] { CHARE(-0.00123f, 10, 2); }, " -1.23E-03"},
        {"CHARE(1.5, 8, 2)", [] { CHARE(1.5f, 8, 2); }, "1.50E+00"},
        {"CHARE(-1.5, 8, 2)", [] { CHARE(-1.5f, 8, 2); }, "-.15E+01"},
    };
    const std::string blank = ink([] {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string number = ink(c.draw);
        const std::string text = ink([&] {
            CESCAP(127);  // the stars are text
            CHARC(c.text);
        });
        // Without this check, two pictures that both stayed empty would count as equal.
        EXPECT_NE(number, blank);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two rasters of about 1.5
        // million bytes each.
        EXPECT_TRUE(number == text);
    }
    // A number too wide for its field draws stars but makes no report.
    EXPECT_TRUE(g_reports.empty());

    // The stars of a number are not an escape sequence: with "*" the escape
    // character, CHARC would draw half of them.
    EXPECT_FALSE(ink([] { CHARI(123456, 4); }) == ink([] { CHARC("****"); }));
}

TEST_F(TextOnScreen, WidthOfThirtyOneIsRefused) {
    const std::string blank = ink([] {});
    EXPECT_TRUE(ink([] { CHARI(7, 31); }) == blank);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0][0], 11);
    EXPECT_EQ(g_reports[0][1], 142);
    // Element 2 is the position of the refused argument; the width is the second one of CHARI.
    EXPECT_EQ(g_reports[0][2], 2);
    EXPECT_TRUE(ink([] { CHARF(7.0f, 31, 2); }) == blank);
    EXPECT_TRUE(ink([] { CHARE(7.0f, 0, 2); }) == blank);
    // ink does not empty g_reports, so the three refused calls add up, one report each.
    EXPECT_EQ(g_reports.size(), 3u);
}

TEST_F(TextOnScreen, CircleLiesWhereItBelongs) {
    const std::string rgb = ink([] {
        LINE(0.8f, 0.5f, 0);
        CIRD3(0.5f, 0.5f, 0.0f, 0.5f, 0.8f, 0.0f, 360.0f, 1);
    });
    // 612 pixels to the unit, 818 by 613 pixels, row 0 at the top.
    const int w = 818;
    int lit = 0;
    double worst = 0.0;
    for (int row = 0; row < 613; ++row) {
        for (int x = 0; x < w; ++x) {
            // Three bytes per pixel, rows stored one after another from the top.
            const std::size_t at = 3 * (static_cast<std::size_t>(row) * w + static_cast<std::size_t>(x));
            if (rgb[at] == 0 && rgb[at + 1] == 0 && rgb[at + 2] == 0) continue;
            ++lit;
            // 612 - row turns the downward row count into an upward y: row 306 gives 306, the
            // centre at 0.5.
            const double r = std::hypot(x - 0.5 * 612.0, (612 - row) - 0.5 * 612.0);
            worst = std::max(worst, std::fabs(r - 0.3 * 612.0));
        }
    }
    // The lower bound also keeps the next check from passing on an empty picture, where worst
    // would stay 0.
    EXPECT_GT(lit, 1000);  // about 2 pi 184 pixels round
    EXPECT_LE(worst, 1.5);
}

}  // namespace
}  // namespace vantel::text_on_screen_test
