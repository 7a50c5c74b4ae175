// The virtual display: rasters, fills, inverted bands, text, metafiles, PNG
// files and the message queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/virtual_display.h"
#include "platform/windows.h"

namespace vantel {
namespace {

// Draws into small in-memory surfaces and reads the pixels back, so the expected results are exact
// colours and pixel counts. The window system is reset before and after each test, because its
// state is shared by the whole process and windows, classes or queued messages could otherwise
// leak from one test into the next. lit() visits the whole raster, so a stray pixel upsets a count
// just as a missing one does.
class VirtualDisplay : public ::testing::Test {
protected:
    void SetUp() override { reset_window_system(); }
    void TearDown() override { reset_window_system(); }

    static int lit(SurfaceHandle s, Rgb c) {
        int w = 0, h = 0, n = 0;
        surface_size(s, w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) n += surface_pixel(s, x, y) == c ? 1 : 0;
        }
        return n;
    }
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};

TEST_F(VirtualDisplay, AlternateFillLeavesTheInnerSquareOfANestedOutlineEmpty) {
    const SurfaceHandle s = create_bitmap(40, 40);
    // Outer square 0..20, then inner square 5..15 traced in the same path: the inner one stays empty.
    const std::vector<int> x{0, 20, 20, 0, 0, 5, 5, 15, 15, 5};
    const std::vector<int> y{0, 0, 20, 20, 0, 5, 15, 15, 5, 5};
    // A ray going right from (10, 10) crosses x = 15 and x = 20, an even number, so that point
    // counts as outside. The bridge between (0, 0) and (5, 5) is walked out and back and cancels
    // itself.
    draw_polygon(s, x, y, kRed, kRed);
    EXPECT_EQ(surface_pixel(s, 2, 2), kRed);
    EXPECT_EQ(surface_pixel(s, 10, 10), (Rgb{}));
    EXPECT_EQ(surface_pixel(s, 30, 30), (Rgb{}));
}

TEST_F(VirtualDisplay, InvertedBandsDrawnTwiceLeaveTheRasterAsItWas) {
    const SurfaceHandle s = create_bitmap(50, 50);
    fill_rect(s, {10, 10, 30, 30}, kRed);
    invert_line(s, -100, 3, 400, 47);
    invert_focus_rect(s, {-7, -9, 1000, 33});
    // Proves that the first pass changed something. Cyan is inverted red: the line runs at y = 13
    // to 14 where it crosses the square.
    EXPECT_GT(lit(s, Rgb{0, 255, 255}), 0);
    invert_focus_rect(s, {-7, -9, 1000, 33});
    invert_line(s, -100, 3, 400, 47);
    EXPECT_EQ(lit(s, kRed), 400);
    EXPECT_EQ(lit(s, Rgb{}), 2500 - 400);
}

TEST_F(VirtualDisplay, TextFillsItsCellsAndHugeFontsStayBounded) {
    const SurfaceHandle s = create_bitmap(200, 60);
    const FontHandle font = create_font("Courier New", 20, false);
    int w = 0, h = 0;
    text_extent(font, "HI", w, h);
    EXPECT_EQ(draw_text(s, 10, 10, "HI", font, 0, kWhite), w);
    int left = 200, right = -1, top = 60, bottom = -1;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (surface_pixel(s, x, y) != kWhite) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    EXPECT_GE(left, 10);
    EXPECT_LT(right, 10 + w);
    EXPECT_GE(top, 10);
    EXPECT_LT(bottom, 10 + font_ascent(font));
    const FontHandle huge = create_font("Arial", 100000, false);
    draw_text(s, -5, -5, "W", huge, 450, kRed);  // returns at once: only the raster is visited
    SUCCEED();
}

TEST_F(VirtualDisplay, MetafilePlaysItsCallsIntoAnotherRaster) {
    const SurfaceHandle rec = begin_metafile(30, 30);
    draw_polyline(rec, std::vector<int>{0, 29}, std::vector<int>{5, 5}, kWhite, 1, PenStyle::Solid);
    fill_rect(rec, {0, 10, 4, 14}, kRed);
    const MetafileHandle m = end_metafile(rec);
    EXPECT_EQ(metafile_calls(m), 2);
    const SurfaceHandle s = create_bitmap(30, 30);
    play_metafile(s, m, 0, 0);
    // The end point of a polyline is not painted: 0 to 29 lights x = 0..28, so 29 pixels.
    EXPECT_EQ(lit(s, kWhite), 29);
    EXPECT_EQ(lit(s, kRed), 16);
    delete_metafile(m);
}

TEST_F(VirtualDisplay, PngFileReadsBackPixelForPixel) {
    const SurfaceHandle s = create_bitmap(7, 5);
    draw_pixels(s, 2, 3, std::vector<Rgb>{kRed, {1, 2, 3}});
    const std::string path = (std::filesystem::temp_directory_path() / "vantel_virtual_display.png").string();
    ASSERT_TRUE(write_png(s, path));
    int w = 0, h = 0;
    std::string rgb;
    ASSERT_TRUE(read_png(path, w, h, rgb));
    std::filesystem::remove(path);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    // Row 3, column 2 of a raster 7 wide starts at byte 3 * 23 = 69. The explicit length 6 is
    // needed because the literal contains zero bytes and would otherwise stop at the first.
    EXPECT_EQ(rgb.substr(3 * (3 * 7 + 2), 6), std::string("\xff\x00\x00\x01\x02\x03", 6));
    EXPECT_FALSE(write_png(s, "/nonexistent-dir/x.png"));
}

TEST_F(VirtualDisplay, WindowRasterFollowsTheClientAreaWithinItsLimit) {
    register_window_class("vd", nullptr, "");
    const WindowHandle h = create_window("vd", "t", kNoWindow, {0, 0, 108, 124});
    const SurfaceHandle s = window_surface(h);
    int w = 0, ht = 0;
    surface_size(s, w, ht);
    // The frame takes 8 from the width and 28 from the height: 108 - 8 = 100 and 124 - 28 = 96.
    EXPECT_EQ(w, 100);
    EXPECT_EQ(ht, 96);
    post_resize(h, 100000, 50);
    QueuedMessage m;
    ASSERT_TRUE(peek_message(m, true));
    // The new size reaches the raster, still under the same handle, through this dispatch; the
    // width is cut to 4096 while 50 fits.
    dispatch_message(m);
    surface_size(s, w, ht);
    EXPECT_EQ(w, 4096);
    EXPECT_EQ(ht, 50);
    destroy_window(h);
    EXPECT_EQ(window_surface(h), 0);
}

}  // namespace
}  // namespace vantel
