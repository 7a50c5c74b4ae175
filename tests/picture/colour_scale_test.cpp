// Tests of the colour scale (bands of values and their colours) and of the
// legend (colours by key, by discrete value and by band, and its drawing).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/kernel/graphics_library.h"
#include "picture/colour/colour_scale.h"
#include "picture/colour/colours.h"
#include "picture/core/picture_core.h"
#include "tests/picture/draw3d_fixture.h"

namespace vantel {
namespace {

class ColourScale : public testing_support::Draw3dFixture {
protected:
    // The colour number made current last (of those the picture has used).
    static int current_colour() {
        std::array<int, 5> ints{};
        std::array<float, 1> none{};
        DATATR(ints, 5, none, 0);
        for (int n = 1; n <= 100; ++n) {
            if (colour_allocation(n) == ints[4]) return n;
        }
        return 0;
    }
    static std::vector<int> scale_colours(int n) {
        std::vector<int> colours;
        for (int k = 1; k <= n; ++k) colours.push_back(colour_scale_colour(k));
        return colours;
    }
};

TEST_F(ColourScale, ColoursAreSpreadOverTheHueRange) {
    struct Case {
        int asked, order, count;
        std::vector<int> colours;
    };
    const Case cases[] = {
        {0, 1, 1, {12}},
        {5, 1, 5, {18, 15, 12, 9, 6}},
        {5, 0, 5, {6, 9, 12, 15, 18}},
        {25, 1, 19, {16, 17, 18, 13, 14, 15, 10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, 19}},
    };
    for (const Case& c : cases) {
        int n = c.asked;
        NCOLSC(n, c.order);
        EXPECT_EQ(n, c.count) << c.asked;
        int count = 0, order = -1;
        colour_scale(count, order);
        EXPECT_EQ(count, c.count) << c.asked;
        EXPECT_EQ(order, c.order) << c.asked;
        EXPECT_EQ(scale_colours(c.count), c.colours) << c.asked;
    }
}

TEST_F(ColourScale, ValuesTakeTheColourOfTheirBand) {
    int n = 3;
    NCOLSC(n, 1);
    ASSERT_EQ(scale_colours(3), (std::vector<int>{15, 12, 9}));
    CSCLIM(30.0f, 0.0f);
    EXPECT_EQ(colour_scale_limit(1), 20.0f);
    EXPECT_EQ(colour_scale_limit(2), 10.0f);
    struct Case {
        float value;
        int colour;
    };
    for (const Case c : {Case{25.0f, 15}, Case{20.0f, 12}, Case{10.5f, 12}, Case{5.0f, 9}, Case{-4.0f, 9}}) {
        CSCCOL(c.value);
        EXPECT_EQ(current_colour(), c.colour) << c.value;
    }
}

TEST_F(ColourScale, LegendColoursByValueBandAndKey) {
    constexpr int kNone = -1;
    struct Case {
        const char* what;
        float value;
        int colour;  // kNone: no colour given
    };
    // Discrete values 1, 2, 3 within 0.1: entry 1 below them, entries 2-4, entry 32 above.
    CLRLEG(2, 0.1f);
    const std::array<float, 3> values{1.0f, 2.0f, 3.0f};
    PUTLEG(values, 3);
    EXPECT_EQ(legend_count(), 4);
    const Case discrete[] = {
        {"2.05 matches 2", 2.05f, 8}, {"below every value", 0.5f, 19},
        {"above every value", 3.5f, 19}, {"between, matching none", 2.5f, kNone},
    };
    for (const Case& c : discrete) {
        int first = kNone, second = kNone;
        LEGVAL(c.value, 1, first, second);
        EXPECT_EQ(second, c.colour) << c.what;
        EXPECT_EQ(first, kNone) << c.what << ": the first colour only with flag 0";
    }
    EXPECT_TRUE(legend_used(1));
    EXPECT_FALSE(legend_used(2));
    EXPECT_TRUE(legend_used(3));
    EXPECT_TRUE(legend_used(32));

    // Bands with upper limits 10 and 20; above them white, but no row for it.
    CLRLEG(3, 0.0f);
    const std::array<float, 2> limits{10.0f, 20.0f};
    PUTLEG(limits, 2);
    const Case bands[] = {{"first band", 5.0f, 5}, {"second band", 15.0f, 8}, {"above", 25.0f, 19}};
    for (const Case& c : bands) {
        int first = kNone, second = kNone;
        LEGVAL(c.value, 0, first, second);
        EXPECT_EQ(first, c.colour) << c.what;
        EXPECT_EQ(second, c.colour) << c.what;
    }
    EXPECT_FALSE(legend_used(32));

    // Keys: fifteen colours; keys 16 to 31 get none and the element keeps its
    // own; the 32nd takes the last entry (white); the legend is then full.
    CLRLEG(1, 0.0f);
    const std::array<int, 15> expected{5, 8, 11, 14, 2, 4, 7, 10, 13, 1, 6, 9, 12, 15, 3};
    for (int key = 1; key <= 33; ++key) {
        int first = kNone, second = kNone;
        LEGKEY(100 + key, 0, first, second);
        const int want = key <= 15 ? expected[static_cast<std::size_t>(key - 1)] : key == 32 ? 19 : kNone;
        EXPECT_EQ(second, want) << key;
    }
    EXPECT_FALSE(legend_used(16));
    EXPECT_EQ(legend_count(), 32);
    int first = kNone, second = kNone;
    LEGKEY(103, 0, first, second);
    EXPECT_EQ(second, 11) << "a known key keeps its entry";
}

TEST_F(ColourScale, LegendDrawsItsUsedEntriesInOrderWithoutGaps) {
    // The text window of the picture: the surface, 1 x 1.
    NITP3("ORBIK VANTEL");
    SETPDV(72);
    INIDEV();
    BGNPIC(2);
    CLRLEG(2, 0.1f);
    const std::array<float, 3> values{1.0f, 2.0f, 3.0f};
    PUTLEG(values, 3);
    for (const float v : {3.5f, 2.05f, 0.5f, 2.5f}) {
        int first = 0, second = 0;
        LEGVAL(v, 0, first, second);
    }
    primitives().clear();
    DRWLEG("Thickness", 9, 3);
    std::vector<float> bottoms;
    for (const testing_support::Primitive& p : primitives()) {
        if (p.kind == "P") bottoms.push_back(p.points[0][1]);
    }
    // Rows of 1/35 of the window: entries 1, 3 and 32 from the second row on.
    const float h = 1.0f / 35.0f;
    ASSERT_EQ(bottoms.size(), 3u);
    for (std::size_t m = 0; m < 3; ++m)
        EXPECT_NEAR(bottoms[m], h + static_cast<float>(m + 1) * h - 0.5f * h, 1e-5f) << m;

    // A full key legend: the fifteen coloured entries and the last one, once.
    CLRLEG(1, 0.0f);
    for (int key = 1; key <= 32; ++key) {
        int first = 0, second = 0;
        LEGKEY(key, 0, first, second);
    }
    primitives().clear();
    DRWLEG("Material", 8, 1);
    int rows = 0;
    for (const testing_support::Primitive& p : primitives()) rows += p.kind == "P" ? 1 : 0;
    EXPECT_EQ(rows, 16);
}

TEST_F(ColourScale, DepthIsAlongTheViewDirection) {
    // Viewport 6 looks along z.
    PUTCVP(6);
    EXPECT_FLOAT_EQ(PNTDEP(std::array<float, 3>{1, 2, 3}), 3.0f);
    PUTCVP(1);
}

}  // namespace
}  // namespace vantel
