// Tests of the item-extent cache: boxes collected while items are drawn,
// the visibility question before an item is drawn again, and forgetting.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "picture/core/draw3d.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "support/float_lanes.h"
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

// An item asked about with VISEXT and then drawn again stores its new box,
// whatever happened to its old one in between: forgotten, dropped by a
// drawing of nothing, the cache renewed, another item asked about, or
// thousands of items stored after it.
TEST_F(ExtentCache, AnItemAskedAboutThenDrawnStoresItsNewBox) {
    struct Case {
        const char* what;
        void (*between)();
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"forgotten", [] { DELEXT(kLine, 1); }},
        {"drew nothing", [] {
             BGNEXT(kLine, 1);
             ENDEXT();
         }},
        {"cache renewed", [] { EXTNEW(); }},
        {"another asked about", [] { VISEXT(kLine, 2); }},
        {"many stored after it", [] {
             for (int k = 3; k < 5000; ++k) draw_item(k, {{0.1f, 0.1f, 0}, {0.2f, 0.2f, 0}});
         }},
        // The boxes move to the room made for them.
        {"room made for many", [] { reserve_extents(100000); }},
    };
    for (const Case& c : cases) {
        EXTNEW();
        draw_item(1, {{0.1f, 0.1f, 0}, {0.2f, 0.3f, 0}});
        draw_item(2, {{0.3f, 0.3f, 0}, {0.4f, 0.4f, 0}});
        EXPECT_EQ(VISEXT(kLine, 1), 1) << c.what;
        c.between();
        draw_item(1, {{0.5f, 0.5f, 0}, {0.6f, 0.7f, 0.1f}});
        EXPECT_FALSE(box_unchanged()) << c.what;
        Vec bmax{}, bmin{};
        ASSERT_TRUE(stored_extent(kLine, 1, bmax, bmin)) << c.what;
        EXPECT_EQ(bmax, (Vec{0.6f, 0.7f, 0.1f})) << c.what;
        EXPECT_EQ(bmin, (Vec{0.5f, 0.5f, 0})) << c.what;
        EXPECT_EQ(VISEXT(kLine, 1), 1) << c.what;
        draw_item(1, {{0.5f, 0.5f, 0}, {0.6f, 0.7f, 0.1f}});
        EXPECT_TRUE(box_unchanged()) << c.what << ": drawn the same again";
    }
}

// An item's box said to be held in the picture extent (box_unchanged_in_extent)
// is equal to the one the last VISEXT, with no ENDEXT since, widened the
// extent by for the same item: then widening the extent by the new box
// changes none of its bits. Boxes are stored here without drawing, so that
// only VISEXT widens the extent.
TEST_F(ExtentCache, ABoxIsHeldInThePictureExtentOnlyAfterVisextWidenedItByAnEqualOne) {
    const auto store = [](int number, const Vec& low, const Vec& high) {
        BGNEXT(kLine, number);
        EXTADV(low);
        EXTADV(high);
        ENDEXT();
    };
    const Vec low{0.1f, 0.2f, 0.0f}, high{0.3f, 0.4f, 0.5f};
    struct Case {
        const char* what;
        void (*steps)(void (*store)(int, const Vec&, const Vec&), const Vec& low, const Vec& high);
        bool held;
    };
    const Case cases[] = {
        {"asked about, then stored the same", [](auto st, const Vec& l, const Vec& h) {
             VISEXT(kLine, 1);
             st(1, l, h);
         }, true},
        {"stored the same, with -0 for 0", [](auto st, const Vec& l, const Vec& h) {
             VISEXT(kLine, 1);
             st(1, {l[0], l[1], -0.0f}, h);
         }, true},
        {"stored the same without being asked about", [](auto st, const Vec& l, const Vec& h) { st(1, l, h); },
         false},
        {"asked about, then stored elsewhere", [](auto st, const Vec& l, const Vec& h) {
             VISEXT(kLine, 1);
             st(1, l, {h[0], h[1], 0.6f});
         }, false},
        {"another item asked about after it", [](auto st, const Vec& l, const Vec& h) {
             VISEXT(kLine, 1);
             VISEXT(kLine, 2);
             st(1, l, h);
         }, false},
        {"another item stored between", [](auto st, const Vec& l, const Vec& h) {
             VISEXT(kLine, 1);
             st(2, l, h);
             st(1, l, h);
         }, false},
        {"stored twice after being asked about", [](auto st, const Vec& l, const Vec& h) {
             VISEXT(kLine, 1);
             st(1, l, {h[0], h[1], 0.6f});
             st(1, l, h);
         }, false},
        {"an item without a box asked about", [](auto st, const Vec& l, const Vec& h) {
             VISEXT(kLine, 3);
             st(3, l, h);
         }, false},
        {"the cache renewed between", [](auto st, const Vec& l, const Vec& h) {
             VISEXT(kLine, 1);
             EXTNEW();
             st(1, l, h);
         }, false},
        {"asked about while it is measured", [](auto st, const Vec& l, const Vec& h) {
             BGNEXT(kLine, 1);
             VISEXT(kLine, 1);
             EXTADV(l);
             EXTADV(h);
             ENDEXT();
             (void)st;
         }, false},
    };
    for (const Case& c : cases) {
        EXTNEW();
        store(1, low, high);
        store(2, {0.6f, 0.6f, 0.0f}, {0.7f, 0.7f, 0.0f});
        clear_picture_extent();
        c.steps(store, low, high);
        EXPECT_EQ(box_unchanged_in_extent(), c.held) << c.what;
        if (!box_unchanged_in_extent()) continue;
        EXPECT_TRUE(box_unchanged()) << c.what;
        Vec bmax{}, bmin{}, largest{}, smallest{}, largest2{}, smallest2{};
        ASSERT_TRUE(stored_extent(kLine, 1, bmax, bmin)) << c.what;
        ASSERT_TRUE(picture_extent(largest, smallest)) << c.what;
        EXTPNT(bmax[0], bmax[1], bmax[2]);
        EXTPNT(bmin[0], bmin[1], bmin[2]);
        ASSERT_TRUE(picture_extent(largest2, smallest2)) << c.what;
        for (std::size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(largest2[r]), std::bit_cast<std::uint32_t>(largest[r])) << c.what;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(smallest2[r]), std::bit_cast<std::uint32_t>(smallest[r])) << c.what;
        }
    }
}

// A box handed over in one call leaves what its two corners handed over one
// after the other leave: EXTBOX as EXTPNT of the largest corner, then of the
// smallest, while another item is measured or none is; end_extent_box as
// EXTADD of both corners and ENDEXT, with a box stored before or not and the
// item asked about before or not; item_extent_box and item_extent_lanes as
// BGNEXT and those three, item_extent_lanes with the box looked for first at
// whatever place as without. Corners with -0, ties, not-a-number and a largest
// corner below the smallest, after a picture extent of -0 or none.
TEST_F(ExtentCache, ABoxHandedInOneCallLeavesWhatItsCornersOneByOneLeave) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    using Box = std::array<float, 6>;
    const Box boxes[] = {
        {0.3f, 0.4f, 0.5f, 0.1f, 0.2f, 0.0f},   {0.0f, 0.4f, -0.0f, -0.0f, 0.4f, 0.0f},
        {nan, 0.4f, 0.5f, 0.1f, nan, 0.0f},      {0.1f, 0.2f, 0.0f, 0.3f, 0.4f, 0.5f},
        {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f},
    };
    // What the cache and the picture extent hold, bit for bit.
    const auto outcome = [] {
        std::vector<std::uint32_t> bits;
        Vec a{}, b{};
        bits.push_back(picture_extent(a, b) ? 1U : 0U);
        for (const Vec& v : {a, b})
            for (const float f : v) bits.push_back(std::bit_cast<std::uint32_t>(f));
        for (const int item : {1, 2}) {
            a = b = Vec{};
            bits.push_back(stored_extent(kLine, item, a, b) ? 1U : 0U);
            for (const Vec& v : {a, b})
                for (const float f : v) bits.push_back(std::bit_cast<std::uint32_t>(f));
        }
        bits.push_back(box_unchanged() ? 1U : 0U);
        bits.push_back(box_unchanged_in_extent() ? 1U : 0U);
        return bits;
    };
    const auto corners = [](const Box& b, void (*each)(float, float, float)) {
        each(b[0], b[1], b[2]);
        each(b[3], b[4], b[5]);
    };
    struct Start {
        const char* what;
        bool stored, asked, measuring_other, extent;
    };
    const Start starts[] = {
        {"nothing stored", false, false, false, false},
        {"stored, asked about", true, true, false, true},
        {"stored, not asked about", true, false, false, true},
        {"another item measured", true, true, true, false},
    };
    for (const Box& box : boxes) {
        for (const Start& start : starts) {
            const auto set_up = [&] {
                EXTNEW();
                clear_picture_extent();
                if (start.extent) EXTPNT(-0.0f, 0.0f, -0.0f);
                if (start.stored) {
                    BGNEXT(kLine, 1);
                    corners(box, EXTADD);
                    ENDEXT();
                }
                if (start.asked) VISEXT(kLine, 1);
                BGNEXT(kLine, start.measuring_other ? 2 : 1);
                EXTADD(0.25f, -0.0f, 0.25f);
            };
            const std::string what = std::string(start.what) + ", box " + std::to_string(&box - boxes);
            set_up();
            corners(box, EXTPNT);
            const std::vector<std::uint32_t> by_points = outcome();
            set_up();
            EXTBOX(box);
            EXPECT_EQ(outcome(), by_points) << "EXTBOX, " << what;

            const auto collecting = [&] {
                set_up();
                ENDEXT();
                if (start.asked) VISEXT(kLine, 1);
                BGNEXT(kLine, 1);
            };
            collecting();
            corners(box, EXTADD);
            ENDEXT();
            const std::vector<std::uint32_t> by_corners = outcome();
            collecting();
            end_extent_box(box);
            EXPECT_EQ(outcome(), by_corners) << "end_extent_box, " << what;
            set_up();
            ENDEXT();
            if (start.asked) VISEXT(kLine, 1);
            item_extent_box(kLine, 1, box);
            EXPECT_EQ(outcome(), by_corners) << "item_extent_box, " << what;
            set_up();
            ENDEXT();
            if (start.asked) VISEXT(kLine, 1);
            item_extent_lanes(kLine, 1, load_lanes(&box[0]), point_lanes(&box[3]));
            EXPECT_EQ(outcome(), by_corners) << "item_extent_lanes, " << what;
            // The box looked for first at a place: its own, another item's, none held.
            for (const std::uint32_t place : {0U, 1U, 7U}) {
                set_up();
                ENDEXT();
                if (start.asked) VISEXT(kLine, 1);
                item_extent_lanes(kLine, 1, load_lanes(&box[0]), point_lanes(&box[3]), place);
                EXPECT_EQ(outcome(), by_corners) << "item_extent_lanes at place " << place << ", " << what;
            }
        }
    }
}

// Forgetting some of many stored boxes, and storing others after, leaves
// every box with its own item, whichever items are forgotten.
TEST_F(ExtentCache, ForgettingBoxesKeepsTheOthers) {
    struct Case {
        const char* what;
        int first;  // the numbers first to first + 2,999 of kind kLine, then OTHERS of kind 140
        bool (*forgotten)(int number);
        int others = 3000;
        int room = 0;  // reserve_extents before the first are stored
        bool backwards = false;  // the numbers of kind kLine stored from the last to the first
    };
    const Case cases[] = {
        {"every third", 1, [](int n) { return n % 3 == 0; }},
        {"a run in the middle", 1, [](int n) { return n > 1000 && n <= 2000; }},
        {"all but every seventh", 1, [](int n) { return n % 7 != 0; }},
        {"numbers far apart", 1 << 20, [](int n) { return n % 2 == 1; }},
        {"negative numbers", -5000, [](int n) { return n % 5 == 0; }},
        {"every other, few places taken again", 1, [](int n) { return n % 2 == 0; }, 100},
        {"room made for all of them first", 1, [](int n) { return n % 3 == 0; }, 3000, 6000},
        {"room made for fewer than come", 1 << 20, [](int n) { return n % 64 < 32; }, 3000, 500},
        {"stored from the last to the first", 1, [](int n) { return n % 3 == 0; }, 3000, 0, true},
        {"far apart, from the last, few places taken again", 1 << 20, [](int n) { return n % 2 == 0; }, 100, 0,
         true},
    };
    const auto box_of = [](int kind, int n) {
        const float x = static_cast<float>(n % 97) / 97.0f, z = static_cast<float>(kind);
        return std::vector<Vec>{{x, 0.25f, z}, {x + 0.01f, 0.5f, z + 1}};
    };
    const auto store = [&](int kind, int n) {
        BGNEXT(kind, n);
        for (const Vec& p : box_of(kind, n)) EXTADV(p);
        ENDEXT();
    };
    for (const Case& c : cases) {
        EXTNEW();
        if (c.room > 0) reserve_extents(c.room);
        const int last = c.first + 3000;
        for (int k = 0; k < 3000; ++k) store(kLine, c.backwards ? last - 1 - k : c.first + k);
        for (int n = c.first; n < last; ++n) {
            if (c.forgotten(n)) DELEXT(kLine, n);
        }
        // Stored after the forgetting: these may take the places freed.
        for (int n = c.first; n < c.first + c.others; ++n) store(140, n);
        int wrong = 0;
        for (const int kind : {kLine, 140}) {
            for (int n = c.first; n < last; ++n) {
                Vec bmax{}, bmin{};
                const bool kept = stored_extent(kind, n, bmax, bmin);
                const bool should = kind == kLine ? !c.forgotten(n) : n < c.first + c.others;
                const std::vector<Vec> p = box_of(kind, n);
                if (kept != should || (kept && (bmin != p[0] || bmax != p[1]))) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST_F(ExtentCache, TurnedBoxesSeenAsTheirEightCorners) {
    // Against the rectangle over the eight corners of each box, every one
    // through TRNPNT: boxes under views turned either way, boxes with an
    // infinite side or one seen beyond the largest float, and, under a view
    // whose sums are exact, boxes on a grid
    // of eighths whose rectangle often ends exactly on a window edge.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const auto expected = [](const std::array<float, 16>& m, const Vec& bmax, const Vec& bmin) {
        float xmin = std::numeric_limits<float>::max(), xmax = -xmin, ymin = xmin, ymax = -xmin;
        for (int i = 0; i < 8; ++i) {
            const Vec p{(i & 1) != 0 ? bmax[0] : bmin[0], (i & 2) != 0 ? bmax[1] : bmin[1],
                        (i & 4) != 0 ? bmax[2] : bmin[2]};
            Vec q{};
            TRNPNT(m, p, q);
            xmin = std::min(xmin, q[0]);
            xmax = std::max(xmax, q[0]);
            ymin = std::min(ymin, q[1]);
            ymax = std::max(ymax, q[1]);
        }
        return ymax < 0.0f || ymin > 1.0f || xmin > 1.0f || xmax < 0.0f ? 0 : 1;
    };
    // Column-major views: turned about z, about x and y at once, mirrored,
    // and one of short binary fractions.
    const std::array<std::array<float, 16>, 4> views{{
        {0.8f, 0.6f, 0, 0, -0.6f, 0.8f, 0, 0, 0, 0, 1, 0, 0.1f, 0.2f, 0, 1},
        {0.7071068f, -0.4082483f, 0.5773503f, 0, -0.7071068f, -0.4082483f, 0.5773503f, 0, 0, 0.8164966f,
         0.5773503f, 0, 0.5f, 0.6f, 0, 1},
        {-1.3f, 0.2f, 0, 0, 0.1f, -0.7f, 0, 0, 0.3f, -0.9f, 1, 0, 0.4f, 0.3f, 0, 1},
        {0.5f, -0.25f, 0, 0, 0.25f, 0.5f, 0, 0, 0.125f, 0, 1, 0, 0.25f, 0.25f, 0, 1},
    }};
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    int visible = 0, hidden = 0;
    for (std::size_t v = 0; v < views.size(); ++v) {
        const bool exact = v + 1 == views.size();
        const auto coordinate = [&] {
            const float r = 4.0f * next() - 2.0f;
            return exact ? static_cast<float>(static_cast<int>(8.0f * r)) / 8.0f : r;
        };
        PUTTRN(1, views[v]);
        for (int k = 0; k < 400; ++k) {
            Vec bmin{}, bmax{};
            for (std::size_t c = 0; c < 3; ++c) {
                bmin[c] = coordinate();
                bmax[c] = k % 5 == 0 ? bmin[c] : std::max(bmin[c], coordinate());
            }
            if (!exact && k % 40 == 1) bmax[static_cast<std::size_t>(k % 3)] = kInf;
            if (!exact && k % 40 == 2) bmin[static_cast<std::size_t>(k % 3)] = -kInf;
            // A finite side whose product with the view overflows.
            if (!exact && k % 40 == 3) bmax[static_cast<std::size_t>(k % 3)] = 3.0e38f;
            BGNEXT(kLine, 1);
            EXTADV(bmin);
            EXTADV(bmax);
            ENDEXT();
            const int want = expected(views[v], bmax, bmin);
            ASSERT_EQ(VISEXT(kLine, 1), want) << "view " << v << ", box " << k;
            (want == 1 ? visible : hidden) += 1;
        }
    }
    EXPECT_GT(visible, 200);
    EXPECT_GT(hidden, 200);
}

}  // namespace
}  // namespace vantel
