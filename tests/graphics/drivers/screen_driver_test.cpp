// The screen driver on the virtual display: pictures in device windows as PNG
// files, the lower layer's drawing calls, device windows, and scripted input.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "graphics/drivers/device_table.h"
#include "graphics/drivers/screen_abort_check.h"
#include "graphics/drivers/windows/screen_driver.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"
#include "tests/support/run_log_fixture.h"

namespace vantel {
namespace {

std::vector<std::array<int, 7>> g_reports;

void hook(std::span<int, 7> block) {
    std::array<int, 7> copy{};
    std::copy(block.begin(), block.end(), copy.begin());
    g_reports.push_back(copy);
    if (block[3] >= 3) block[3] = 1;
}

class ScreenDriverTest : public testing_support::RunLogFixture {
protected:
    void SetUp() override {
        RunLogFixture::SetUp();
        reset_window_system();
        reset_virtual_display();
        g_reports.clear();
        set_graphics_error_hook(&hook);
        reset_driver_entries();
        reset_device_table();
        TAVO();
        dir = std::filesystem::temp_directory_path() /
              ("vantel_screen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        set_screen_output_directory(dir.string());
    }
    void TearDown() override {
        CLSALL();
        spy_screen_lower_layer(false);
        set_screen_output_directory(std::nullopt);
        set_graphics_error_hook(nullptr);
        TAVO();
        reset_virtual_display();
        reset_window_system();
        std::filesystem::remove_all(dir);
        RunLogFixture::TearDown();
    }

    // Error codes (10 * error + severity) reported so far.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const auto& r : g_reports) out.push_back(10 * r[0] + r[3]);
        return out;
    }

    std::filesystem::path dir;
};

TEST_F(ScreenDriverTest, LineInFirstPictureIsWrittenAsPng) {
    NITDEV(72);
    BGNPIC(1);
    LINE(0.25f, 0.5f, 0);
    LINE(0.75f, 0.5f, 1);
    ENDPIC();
    int w = 0, h = 0;
    std::string rgb;
    ASSERT_TRUE(read_png((dir / "window-01.png").string(), w, h, rgb));
    EXPECT_EQ(w, 818);
    EXPECT_EQ(h, 613);
    const auto white = [&](int x, int y) {
        const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
        return rgb[at] == '\xff' && rgb[at + 1] == '\xff' && rgb[at + 2] == '\xff';
    };
    const int row = 612 - 306;
    int lit = 0, first = -1, last = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!white(x, y)) continue;
            ++lit;
            EXPECT_EQ(y, row) << "x " << x;
            if (first < 0) first = x;
            last = x;
        }
    }
    EXPECT_NEAR(first, 153, 1);
    EXPECT_NEAR(last, 459, 1);
    EXPECT_EQ(lit, last - first + 1);
    EXPECT_TRUE(codes().empty());
}

}  // namespace
}  // namespace vantel
