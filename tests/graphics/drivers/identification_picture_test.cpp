// The identification picture: the logo's box, and the picture on the
// virtual display.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "graphics/drivers/device_table.h"
#include "graphics/drivers/identification_picture.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"
#include "tests/support/run_log_fixture.h"

namespace vantel {
namespace {

class IdentificationPicture : public testing_support::RunLogFixture {};

// Each row fixes one side and an anchor, and the other side follows from the ratio 588 : 376. For
// "H" at 376 the width is 588, so "UL" at (10, 20) runs right to 598 and down to -356. For "C" at
// (100, 200) half of each side lies either way: 100 - 294 = -194 and 200 - 188 = 12.
TEST_F(IdentificationPicture, LogoBoxByKindAndAnchor) {
    struct Case {
        const char* kind;
        float size;
        const char* anchor;
        float x, y;
        std::array<float, 4> box;  // x min, x max, y min, y max
    };
    const std::vector<Case> cases{
        {"W", 588.0f, "LL", 0.0f, 0.0f, {0.0f, 588.0f, 0.0f, 376.0f}},
        {"w", 588.0f, "UR", 0.0f, 0.0f, {-588.0f, 0.0f, -376.0f, 0.0f}},
        {"H", 376.0f, "UL", 10.0f, 20.0f, {10.0f, 598.0f, -356.0f, 20.0f}},
        {"h", 37.6f, "LR", 0.0f, 0.0f, {-58.8f, 0.0f, 0.0f, 37.6f}},
        {"W", 588.0f, "C", 100.0f, 200.0f, {-194.0f, 394.0f, 12.0f, 388.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.anchor);
        std::array<float, 4> box{};
        ZORSIZ(c.kind, c.size, c.anchor, c.x, c.y, box[0], box[1], box[2], box[3]);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.box[i], 1e-3f);
    }
}

TEST_F(IdentificationPicture, UnknownAnchorOrKindStopsTheRun) {
    float a = 0, b = 0, c = 0, d = 0;
    // Each call has one wrong argument beside a valid one, so the stop can only come from the
    // anchor here and from the kind below.
    EXPECT_EQ(stop_status([&] { ZORSIZ("W", 1.0f, "XX", 0.0f, 0.0f, a, b, c, d); }), 1);
    EXPECT_TRUE(log_has(" ***** SYSTEM ERROR IN ROUTINE: ZORSIZ *****"));
    EXPECT_EQ(stop_status([&] { ZORSIZ("Q", 1.0f, "C", 0.0f, 0.0f, a, b, c, d); }), 1);
}

TEST_F(IdentificationPicture, FilledFrameWithTheTextBlockInside) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_identification";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    set_screen_output_directory(dir.string());
    reset_window_system();
    reset_virtual_display();
    reset_driver_entries();
    reset_device_table();
    TAVO();
    NITDEV(72);
    NITDWI(2, 2, 1);
    IDCOLS(16, 17);
    float x0 = 0.1f, x1 = 0.9f, y0 = 0.2f, y1 = 0.8f;
    IDPICT("VANTEL", "Pre-processor for finite-element analysis", "1.0", "", "", "", '@', 2, 16, 17, x0, x1, y0,
           y1, 0);
    CLSALL();

    int w = 0, h = 0;
    std::string rgb;
    // The result is kept and asserted only after the cleanup. A failed ASSERT leaves the test at
    // once, and the output directory setting and the temporary files would then stay behind for
    // later tests.
    const bool found = read_png((dir / "window-02.png").string(), w, h, rgb);
    set_screen_output_directory(std::nullopt);
    TAVO();
    reset_virtual_display();
    reset_window_system();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(found);

    const auto pixel = [&](int x, int row) {
        // Three bytes a pixel, row after row. The casts to unsigned char matter because a plain
        // char may be signed: 255 would come out as -1 and no pixel would equal white.
        const std::size_t i = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
        return std::array<int, 3>{static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                                  static_cast<unsigned char>(rgb[i + 2])};
    };
    // The unit is the window's shorter side; row 0 at the top.
    const float unit = static_cast<float>(std::min(w - 1, h - 1));
    const auto column = [&](float x) { return static_cast<int>(x * unit + 0.5f); };
    // Picture rows count downwards while y counts upwards, hence the flip. With a shorter side of
    // 601 pixels the unit is 600, and in a window 601 high y = 0.2 falls on row 600 - 120 = 480.
    const auto row = [&](float y) { return (h - 1) - static_cast<int>(y * unit + 0.5f); };
    const std::array<int, 3> frame{12, 51, 114};
    const std::array<int, 3> white{255, 255, 255};
    // Both points lie 0.02 inside opposite corners of the frame; the third, at x = 0.05, is left
    // of its edge at 0.1 and must still be background.
    EXPECT_EQ(pixel(column(0.12f), row(0.22f)), frame);
    EXPECT_EQ(pixel(column(0.88f), row(0.78f)), frame);
    EXPECT_EQ(pixel(column(0.05f), row(0.5f)), (std::array<int, 3>{0, 0, 0}));
    int text = 0, outside = 0;
    for (int r = 0; r < h; ++r) {
        for (int x = 0; x < w; ++x) {
            if (pixel(x, r) != white) continue;
            ++text;
            // One pixel of slack on each side allows for rounding. The lower edge y = 0.2 has the
            // larger row number, so it bounds r from above.
            if (x < column(0.1f) - 1 || x > column(0.9f) + 1 || r > row(0.2f) + 1 || r < row(0.8f) - 1) ++outside;
        }
    }
    // Without this count a picture with no text at all would pass the check on outside.
    EXPECT_GT(text, 500);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace vantel
