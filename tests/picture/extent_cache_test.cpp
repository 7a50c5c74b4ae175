// Tests of the item-extent cache: boxes collected while items are drawn,
// the visibility question before an item is drawn again, and forgetting.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "picture/core/draw3d.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "tests/picture/draw3d_fixture.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

constexpr int kLine = 130;

class ExtentCache : public testing_support::Draw3dFixture {
protected:
    // Item NUMBER drawn as a polyline through POINTS, its box collected.
    static void draw_item(int number, const std::vector<Vec>& points) {
        BGNEXT(kLine, number);
        for (std::size_t k = 0; k < points.size(); ++k) DRWL3D(points[k], k == 0 ? 0 : 1);
        ENDEXT();
    }
    // Viewport V shows the model shifted by DX along x.
    static void shift(int v, float dx) {
        std::array<float, 16> m{};
        for (std::size_t i = 0; i < 4; ++i) m[5 * i] = 1.0f;
        m[12] = dx;
        PUTTRN(v, m);
    }
};

TEST_F(ExtentCache, VisibilityOfDrawnItemsInTheWindow) {
    // The window is (0, 1) x (0, 1); viewport 1 shows model points where they are.
    EXPECT_EQ(VISEXT(kLine, 1), 1) << "before any drawing";
    draw_item(1, {{0.2f, 0.2f, 0}, {0.4f, 0.6f, 5}});
    draw_item(2, {{2.0f, 0.2f, 0}, {3.0f, 0.6f, 0}});
    draw_item(3, {{0.5f, 0.5f, 0}});
    draw_item(4, {{1.0f, 0.5f, 0}, {2.0f, 0.7f, 0}});
    draw_item(5, {{1.0001f, 0.5f, 0}, {2.0f, 0.7f, 0}});
    draw_item(6, {{0.2f, -1.0f, 0}, {0.8f, 0.0f, 0}});
    draw_item(8, {{0.0f, 0.2f, 0}, {0.0f, 0.6f, 0}});
    draw_item(9, {{-0.2f, 0.3f, 0}, {0.0f, 0.5f, 0}});
    struct Case {
        const char* what;
        int kind;
        int number;
        int visible;
    };
    const Case cases[] = {
        {"inside", kLine, 1, 1},
        {"right of the window", kLine, 2, 0},
        {"one point inside", kLine, 3, 1},
        {"touching the right edge", kLine, 4, 1},
        {"just right of the edge", kLine, 5, 0},
        {"touching the bottom edge", kLine, 6, 1},
        {"along the left edge", kLine, 8, 1},
        {"touching the left edge from outside", kLine, 9, 1},
        {"never drawn", kLine, 7, 1},
        {"same number, another kind", 140, 2, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(VISEXT(c.kind, c.number), c.visible) << c.what;
    DELEXT(kLine, 2);
    EXPECT_EQ(VISEXT(kLine, 2), 1) << "forgotten, it is drawn again";
    DELEXT(kLine, 2);  // nothing to forget
}

TEST_F(ExtentCache, TwoActiveViewportsSeeTheBoundingRectangleOfBoth) {
    draw_item(1, {{0.5f, 0.5f, 0}, {0.6f, 0.6f, 0}});
    // Viewport 1 shows the item left of the window, viewport 2 right of it.
    shift(1, -2.0f);
    shift(2, 2.0f);
    EXPECT_EQ(VISEXT(kLine, 1), 0) << "viewport 1 alone";
    PUTVPF(2, 1, 1);
    EXPECT_EQ(VISEXT(kLine, 1), 1) << "the rectangle over both projections spans the window";
    PUTVPF(1, 1, 0);
    EXPECT_EQ(VISEXT(kLine, 1), 0) << "viewport 2 alone";
}

TEST_F(ExtentCache, BoxesAreReplacedMergedAndCountInThePictureExtent) {
    Vec bmax{}, bmin{};
    draw_item(1, {{0, 0, 0}, {1, 2, 3}});
    EXPECT_FALSE(box_unchanged()) << "a first box";
    draw_item(1, {{0, 0, 0}, {1, 2, 3}});
    EXPECT_TRUE(box_unchanged()) << "the same box again";
    BGNEXT(kLine, 1);
    EXPECT_FALSE(stored_extent(kLine, 1, bmax, bmin)) << "no box while the item is measured again";
    EXPECT_EQ(VISEXT(kLine, 1), 1);
    DRWL3D(Vec{5, 5, 5}, 0);
    DRWL3D(Vec{6, 7, 8}, 1);
    ENDEXT();
    EXPECT_FALSE(box_unchanged()) << "another box";
    ASSERT_TRUE(stored_extent(kLine, 1, bmax, bmin));
    EXPECT_EQ(bmin, (Vec{5, 5, 5})) << "a new drawing replaces the box";
    EXPECT_EQ(bmax, (Vec{6, 7, 8}));

    draw_item(2, {{-1, 0, 0}});
    BGNEXT(140, 1);
    EXTMRG(kLine, 1);
    EXTMRG(kLine, 2);
    EXTMRG(kLine, 99);  // no box: nothing added
    ENDEXT();
    ASSERT_TRUE(stored_extent(140, 1, bmax, bmin));
    EXPECT_EQ(bmax, (Vec{6, 7, 8}));
    EXPECT_EQ(bmin, (Vec{-1, 0, 0}));

    // An item that drew nothing keeps no box.
    BGNEXT(kLine, 3);
    ENDEXT();
    EXPECT_FALSE(stored_extent(kLine, 3, bmax, bmin));

    // A skipped item still widens the picture extent.
    clear_picture_extent();
    EXPECT_EQ(VISEXT(kLine, 1), 0);
    Vec largest{}, smallest{};
    ASSERT_TRUE(picture_extent(largest, smallest));
    EXPECT_EQ(largest, (Vec{6, 7, 8}));
    EXPECT_EQ(smallest, (Vec{5, 5, 5}));

    // Start-up forgets every box.
    EXTCLR();
    EXPECT_FALSE(stored_extent(kLine, 1, bmax, bmin));
    EXPECT_EQ(VISEXT(kLine, 1), 1);
}

}  // namespace
}  // namespace vantel
