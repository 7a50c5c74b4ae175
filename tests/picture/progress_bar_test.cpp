// Tests of the progress display in the command-line window of the graphics
// window on the virtual display: when the bar is drawn and redrawn, how far
// it is filled, and when nothing is shown at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/drivers/drivers.h"
#include "graphics/kernel/driver_interface.h"
#include "picture/colour/progress_bar.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

// The polygons the screen received, each as its smallest and largest x.
struct Polygon {
    float x0 = 1e30f, x1 = -1e30f;
};
std::vector<Polygon> g_polygons;

// The screen's own driver, with the polygons it receives kept.
void watching_screen(int& function) {
    if (function == 2) {
        GraphicsOrderBlock& o = GORDER();
        const int cls = o.word & 15;
        const int sub = (o.word >> 4) & 15;
        const int argument = static_cast<int>(static_cast<std::uint32_t>(o.word) >> 8);
        static bool in_polygon = false;
        if (cls == 8 && sub == 11) {
            in_polygon = argument != 0;
            if (in_polygon) g_polygons.emplace_back();
        } else if (cls == 5 && in_polygon) {
            const float x = std::bit_cast<float>(o.param(1));
            g_polygons.back().x0 = std::min(g_polygons.back().x0, x);
            g_polygons.back().x1 = std::max(g_polygons.back().x1, x);
        }
    }
    DRVWSC(function);
}

class ProgressBar : public testing_support::ScreenPictureFixture {
protected:
    static constexpr int kScreenSlot = 57;  // device type 72

    void SetUp() override {
        ScreenPictureFixture::SetUp();
        start_interactive();
        set_screen_output_directory(std::nullopt);  // the orders tell all; no image files
        set_driver_entry(kScreenSlot, &watching_screen);
        g_polygons.clear();
    }
    void TearDown() override {
        set_driver_entry(kScreenSlot, nullptr);
        ScreenPictureFixture::TearDown();
    }
    // The polygons drawn by one call, emptying the list.
    static std::vector<Polygon> drawn() {
        std::vector<Polygon> list;
        list.swap(g_polygons);
        return list;
    }
};

TEST_F(ProgressBar, RedrawnAboutOncePerPerCentAndFilledByTheCount) {
    int count = 0, mode = 1;
    PRGBAR("Processing the elements", count, 1000, 100, mode);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(mode, 2);
    const std::vector<Polygon> first = drawn();
    ASSERT_GE(first.size(), 3u);  // the cleared area, the box and its filled part
    const Polygon box = first[first.size() - 2];
    const float width = box.x1 - box.x0;
    ASSERT_GT(width, 0.0f);

    std::vector<int> redrawn;
    while (count < 45) {
        PRGBAR("Processing the elements", count, 1000, 100, mode);
        const std::vector<Polygon> p = drawn();
        if (p.empty()) continue;
        redrawn.push_back(count);
        ASSERT_EQ(p.size(), 1u) << count;  // the filled part only
        EXPECT_NEAR(p[0].x0, box.x0, width * 1e-4f);
        EXPECT_NEAR((p[0].x1 - p[0].x0) / width, static_cast<float>(count) / 1000.0f, 0.001f) << count;
    }
    EXPECT_EQ(redrawn, (std::vector<int>{11, 21, 31, 41}));
    EXPECT_EQ(mode, 2);
    // Further on (the caller owns the count): half-way fills half the box.
    count = 499;
    PRGBAR("Processing the elements", count, 1000, 100, mode);
    const std::vector<Polygon> half = drawn();
    ASSERT_EQ(half.size(), 1u);
    EXPECT_NEAR((half[0].x1 - half[0].x0) / width, 0.5f, 0.001f);

    // A new text: the area, the box and the filled part again.
    mode = 4;
    PRGBAR("Writing the nodes", count, 1000, 100, mode);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(count, 501);
    const std::vector<Polygon> again = drawn();
    ASSERT_EQ(again.size(), first.size());
    EXPECT_NEAR((again.back().x1 - again.back().x0) / width, 0.501f, 0.001f);

    // The end clears the area and draws no filled part.
    mode = 3;
    PRGBAR("Writing the nodes", count, 1000, 100, mode);
    const std::vector<Polygon> end = drawn();
    ASSERT_EQ(end.size(), 1u);
    EXPECT_GT(end[0].x1 - end[0].x0, width);
    EXPECT_EQ(count, 501);
}

TEST_F(ProgressBar, NothingIsShownWhenTheDisplayIsNotWanted) {
    struct Case {
        const char* what;
        int total, minimum, interactive, hidden;
    };
    const Case cases[] = {
        {"total equal to the threshold", 100, 100, 1, 0},
        {"hidden-line drawing on", 1000, 100, 1, 1},
        {"outside the interactive mode", 1000, 100, 0, 0},
    };
    for (const Case& c : cases) {
        picture_state().interactive = c.interactive;
        PUTHID(c.hidden);
        int count = 7, mode = 1;
        PRGBAR("Processing", count, c.total, c.minimum, mode);
        mode = 2;
        PRGBAR("Processing", count, c.total, c.minimum, mode);
        EXPECT_EQ(count, 7) << c.what;
        EXPECT_EQ(mode, 2) << c.what;
        EXPECT_TRUE(drawn().empty()) << c.what;
    }
    picture_state().interactive = 1;
    PUTHID(0);
}

}  // namespace
}  // namespace vantel
