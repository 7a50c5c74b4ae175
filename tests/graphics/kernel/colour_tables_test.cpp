// Colour-table definitions through a recording driver: entries by RGB and
// HLS in orders of 39, the basic colours of a device without a table that
// COTIND then sends, and components out of range.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/colour_tables.h"
#include "graphics/kernel/kernel_state.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::colour_tables_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using Trace = std::vector<std::string>;

// Defines colours on a recording device and inspects what reaches the driver, what the kernel
// stores and what is reported. The capability value given to open picks the path: with 0 nothing
// is sent and a basic colour is stored in the device's grey array, with 1 the entries go out as
// 11/1 orders. Such an order holds the first index and then red, green and blue for each entry,
// scaled to 0 to 255. The last test calls BASCOL directly, the mapping behind the stored basic
// colours.
constexpr int kScreenSlot = 57;  // device type 72

class ColourTables : public GraphicsFixture {
protected:
    void open(int capabilities) {
        testing_support::record_slot(kScreenSlot);
        // The answer is put in place before NITDEV opens the device; its last element tells
        // whether the device has a colour table.
        driver_record().open_answer = {4, 0, capabilities};
        NITDEV(72);
        // Drops the calls made while opening, so the tests see only their own orders.
        calls().clear();
    }
    // The colour-table orders sent so far.
    std::vector<DriverCall> definitions() const {
        std::vector<DriverCall> out;
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(11, 1)) out.push_back(c);
        }
        return out;
    }
};

TEST_F(ColourTables, DeviceWithoutATableKeepsTheBasicColourThatCotindSends) {
    open(0);
    const std::array<float, 1> r{1.0f}, g{0.5f}, b{0.0f};
    COTRGB(3, r, g, b, 1);
    EXPECT_TRUE(calls().empty());
    // (1, 0.5, 0) scales to (255, 127, 0), for which BASCOL gives 50.
    EXPECT_EQ(GDEVSL().devices[0].grey[3], 50);
    BGNPIC(1);
    // The orders of BGNPIC are dropped so that the one from COTIND stands alone.
    calls().clear();
    COTIND(3);
    ASSERT_EQ(trace(), Trace{"o8/3"});
    EXPECT_EQ(calls()[0].argument(), 50);

    // Entries from 8 on have no basic colour.
    const std::array<float, 2> r2{0.0f, 0.0f}, g2{0.0f, 0.0f}, b2{1.0f, 1.0f};
    // grey has eight elements, 0 to 7, so a definition from entry 8 on must not write there.
    // Comparing the whole array shows that no element changed.
    const std::array<int, 8> before = GDEVSL().devices[0].grey;
    COTRGB(8, r2, g2, b2, 2);
    EXPECT_EQ(GDEVSL().devices[0].grey, before);
    // Two entries from 6 on fill the last two elements; pure blue is basic colour 20.
    COTRGB(6, r2, g2, b2, 2);
    EXPECT_EQ(GDEVSL().devices[0].grey[6], 20);
    EXPECT_EQ(GDEVSL().devices[0].grey[7], 20);
    EXPECT_TRUE(errors().empty());
}

TEST_F(ColourTables, HueLightnessAndSaturationBecomeRedGreenAndBlue) {
    open(1);
    struct Case {
        float hue, lightness, saturation;
        std::vector<std::int32_t> rgb;
    };
    // Components are cut off, not rounded: hue 30 needs half of green, 127.5, and sends 127. With
    // saturation 0 the hue has no effect, so 0.4 gives 102 three times.
    for (const Case& c : {Case{0.0f, 0.5f, 1.0f, {255, 0, 0}}, Case{240.0f, 0.5f, 1.0f, {0, 0, 255}},
                          Case{120.0f, 0.5f, 1.0f, {0, 255, 0}}, Case{77.0f, 0.4f, 0.0f, {102, 102, 102}},
                          Case{360.0f, 0.75f, 1.0f, {255, 127, 127}}, Case{30.0f, 0.5f, 1.0f, {255, 127, 0}}}) {
        calls().clear();
        const std::array<float, 1> h{c.hue}, l{c.lightness}, s{c.saturation};
        COTHLS(12, h, l, s, 1);
        const std::vector<DriverCall> defs = definitions();
        ASSERT_EQ(defs.size(), 1u) << c.hue;
        std::vector<std::int32_t> expected{12};
        expected.insert(expected.end(), c.rgb.begin(), c.rgb.end());
        EXPECT_EQ(defs[0].params, expected) << c.hue << " " << c.lightness << " " << c.saturation;
        // One index and three components make 4 words.
        EXPECT_EQ(defs[0].argument(), 4);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(ColourTables, FortyEntriesGoAsOrdersOf39And1) {
    open(1);
    std::vector<float> r(40), g(40), b(40);
    // Red rises from 0 to 1 in steps of 1/39, so an entry's red value shows its place in the
    // orders.
    for (std::size_t i = 0; i < 40; ++i) r[i] = static_cast<float>(i) / 39.0f;
    COTRGB(100, r, g, b, 40);
    const std::vector<DriverCall> defs = definitions();
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].argument(), 1 + 3 * 39);
    EXPECT_EQ(defs[0].params[0], 100);
    // The red of the 39th entry: 38/39 of 255 is 248.46, cut to 248.
    EXPECT_EQ(defs[0].params[1 + 3 * 38], 248);
    EXPECT_EQ(defs[1].argument(), 4);
    // The second order starts at 100 + 39 = 139 and carries the last entry, whose red is 1.
    EXPECT_EQ(defs[1].params, (std::vector<std::int32_t>{139, 255, 0, 0}));
}

TEST_F(ColourTables, ComponentOutOfRangeIsReportedAndTakenAtTheBound) {
    open(1);
    const std::array<float, 1> r{0.2f}, g{1.2f}, b{-0.5f};
    COTRGB(0, r, g, b, 1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(errors(), (std::vector<int>{11, 11}));
    // Green and blue are the third and fourth arguments of COTRGB, and each gets its own report.
    EXPECT_EQ(reports[0][2], 3);
    EXPECT_EQ(reports[1][2], 4);
    EXPECT_EQ(reports[0][5], -9999);
    EXPECT_EQ(reports[0][3], 3);
    ASSERT_EQ(definitions().size(), 1u);
    // The definition is still sent: 0.2 gives 51, 1.2 is held at 255 and -0.5 at 0.
    EXPECT_EQ(definitions()[0].params, (std::vector<std::int32_t>{0, 51, 255, 0}));

    reports.clear();
    // Hue 400 is held at 360, which is pure red. Wrapped round to 40 it would have some green.
    const std::array<float, 1> h{400.0f}, l{0.5f}, s{1.0f};
    COTHLS(1, h, l, s, 1);
    EXPECT_EQ(errors(), std::vector<int>{11});
    EXPECT_EQ(definitions().back().params, (std::vector<std::int32_t>{1, 255, 0, 0}));
}

TEST_F(ColourTables, StartAndCountGoThroughTheRangeCheck) {
    open(1);
    const std::array<float, 2> v{0.5f, 0.5f};
    struct Case {
        int start, count, argument;
    };
    // Argument 1 is the start and 5 the count. Start 32766 fails with a count of 2 but passes
    // below with 1, so the two are checked together. A count of 3 exceeds the two values supplied.
    for (const Case& c : {Case{-1, 1, 1}, Case{32768, 1, 1}, Case{0, 0, 5}, Case{32766, 2, 5}, Case{0, 3, 5}}) {
        reports.clear();
        calls().clear();
        COTRGB(c.start, v, v, v, c.count);  // three entries would read past the arrays
        EXPECT_EQ(errors(), std::vector<int>{11}) << c.start << " " << c.count;
        EXPECT_EQ(reports.back()[2], c.argument) << c.start << " " << c.count;
        EXPECT_TRUE(definitions().empty());
    }
    reports.clear();
    COTRGB(32766, v, v, v, 1);
    EXPECT_TRUE(reports.empty());
}

TEST(BasicColours, NearestOfTheNineOrNone) {
    struct Case {
        int r, g, b, code;
    };
    // Neighbouring values mark the limits: green 191 gives no colour and 192 gives 30; beside full
    // red, green 63 gives 60 and 64 gives 50. White and a colour with no match both return 0.
    for (const Case& c : {Case{0, 0, 0, 100}, Case{255, 255, 255, 0}, Case{200, 10, 200, 10}, Case{10, 20, 130, 20},
                          Case{255, 127, 255, 0}, Case{0, 191, 0, 0}, Case{0, 192, 0, 30}, Case{130, 250, 0, 40},
                          Case{255, 127, 0, 50}, Case{255, 63, 0, 60}, Case{255, 64, 0, 50}, Case{0, 255, 255, 70},
                          Case{0, 127, 255, 0}}) {
        EXPECT_EQ(BASCOL(c.r, c.g, c.b), c.code) << c.r << " " << c.g << " " << c.b;
    }
}

}  // namespace
}  // namespace vantel::colour_tables_test
