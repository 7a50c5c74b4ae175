// The picture store and its retained pictures, seen through a recording
// driver in the screen's slot that answers as a device of kind 4: buffer
// groups and their inquiry, records and their directory, growth into
// extension buffers, and what the recorder of retained pictures replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/store/store_internal.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "support/memory.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::picture_store_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using testing_support::record_slot;

constexpr int kScreenSlot = 57;  // device type 72

// Each test starts with one open recording device and an empty call list, so what it counts comes
// from its own calls. No buffer group exists yet and retaining is not switched on; a test that
// needs them calls RETAIN(1) and ALOBUF itself, before BGNPIC.
class PictureStore : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        record_slot(kScreenSlot);
        // The answer has to be in place before NITDEV, which opens the device. The middle word
        // holds capabilities: with 0 the device neither erases in place (32) nor highlights (128),
        // and tests that need either close everything and open again with another answer.
        driver_record().open_answer = {4, 0, 1};
        NITDEV(72);
        calls().clear();
    }
    void TearDown() override {
        CLSALL();
        GraphicsFixture::TearDown();
    }

    // Items in order: words free, low-water mark of the free words, size of the group's first
    // buffer, number of extensions. The inquiry also changes the store: it reclaims deleted
    // records and resets the low-water mark, so where a test calls it matters. The -1 fill shows
    // an item that was left unwritten.
    std::array<int, 4> datbuf() {
        std::array<int, 4> info{-1, -1, -1, -1};
        DATBUF(info, 4);
        return info;
    }
    // A retained picture of N horizontal lines.
    void picture(int ident, int lines, float y = 0.5f) {
        BGNPIC(ident);
        for (int i = 0; i < lines; ++i) {
            LINE(0.1f, y, 0);
            LINE(0.2f + 0.001f * static_cast<float>(i), y, 1);
        }
        ENDPIC();
    }
    // Error codes (10 * error + severity) reported so far.
    std::vector<int> codes() const {
        std::vector<int> out;
        // In a report, [0] is the error and [3] its severity, so error 11 with severity 3 becomes
        // 113. The tests also read [2], the position of the refused argument, and [5], the value
        // reported with it.
        for (const auto& r : reports) out.push_back(10 * r[0] + r[3]);
        return out;
    }
    // The draws (order 5/3) the driver received, as their x values.
    std::vector<float> draws() const {
        std::vector<float> xs;
        for (const DriverCall& c : driver_record().calls) {
            // Coordinates travel as the bit patterns of floats in integer parameter words, hence
            // the bit_cast; params[0] is x and params[1] is y.
            if (c.is_order(5, 3)) xs.push_back(std::bit_cast<float>(c.params[0]));
        }
        return xs;
    }
    // Matches whole trace items: "o13/1" is order class 13, sub-order 1, and "c71" is control call
    // 71. Arguments are not part of an item, so a test that cares about them looks at calls().
    int count(const std::string& item) const {
        const std::vector<std::string> t = trace();
        return static_cast<int>(std::count(t.begin(), t.end(), item));
    }
};

TEST_F(PictureStore, GroupOfFiveHundredWordsOffersFourHundredAndTwentyFour) {
    int address = 0;
    ALOBUF(500, 0, 0, address);
    EXPECT_NE(address, 0);
    // Of the 500 words, 76 go to the store's own bookkeeping. With nothing recorded yet, the free
    // count and the low-water mark agree.
    EXPECT_EQ(datbuf(), (std::array<int, 4>{424, 424, 500, 0}));
    EXPECT_TRUE(reports.empty());

    // Comparing the block count before and after shows that the refused request leaves no memory
    // allocated. 500 words is the smallest first buffer accepted: 499 is refused.
    const int blocks = memory_block_count();
    int refused = 0;
    ALOBUF(499, 0, 0, refused);
    ASSERT_EQ(codes(), std::vector<int>{113});
    EXPECT_EQ(reports[0][5], 499);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(memory_block_count(), blocks);
    EXPECT_EQ(datbuf()[2], 500);  // the first group is still current
}

TEST_F(PictureStore, BadGroupArgumentsAreRefusedWithTheirValue) {
    struct Case {
        int words, extra, extensions;
        int argument, value;
    };
    // Each case breaks one argument and expects its position and value back: -1 extensions is
    // argument 3, an extension size of 499 is argument 2, and a first buffer of 100 words is
    // argument 1 although its extension size of 500 is acceptable.
    for (const Case& c : {Case{500, 0, -1, 3, -1}, Case{500, 499, 2, 2, 499}, Case{100, 500, 1, 1, 100}}) {
        reports.clear();
        int address = 0;
        ALOBUF(c.words, c.extra, c.extensions, address);
        ASSERT_EQ(codes(), std::vector<int>{113}) << c.words << " " << c.extra << " " << c.extensions;
        EXPECT_EQ(reports[0][2], c.argument);
        EXPECT_EQ(reports[0][5], c.value);
        EXPECT_EQ(address, 0);
    }
    reports.clear();
    int address = 0;
    ALOBUF(500, 0, 0, address);  // no extensions: their size is not checked
    EXPECT_TRUE(reports.empty());
}

TEST_F(PictureStore, InquiryWithoutGroupOrWithNoItemsReportsAndReturnsNothing) {
    // The -7 is a marker: neither refused inquiry may write to the caller's array.
    std::array<int, 1> info{-7};
    DATBUF(info, 1);
    EXPECT_EQ(codes(), std::vector<int>{32});
    int address = 0;
    ALOBUF(600, 0, 0, address);
    reports.clear();
    DATBUF(info, 0);
    EXPECT_EQ(codes(), std::vector<int>{112});
    EXPECT_EQ(info[0], -7);
}

TEST_F(PictureStore, SelectingTakesOnlyGroupHeads) {
    RETAIN(1);
    int first = 0, second = 0;
    ALOBUF(500, 1000, 1, first);
    picture(1, 200);  // outgrows the first buffer: an extension is made
    ASSERT_EQ(datbuf()[3], 1);
    // The extension is a real buffer of the store, reached through the link word of its group's
    // first buffer. That makes it the telling case below: an address can belong to the store and
    // still not be selectable.
    const int extension = StoreBuffer(first)[kNextExtensionWord];
    ASSERT_NE(extension, 0);
    ALOBUF(800, 0, 0, second);
    EXPECT_EQ(datbuf()[2], 800);

    for (int bad : {extension, 12345, 0}) {
        reports.clear();
        SELBUF(bad);
        EXPECT_EQ(codes(), std::vector<int>{22}) << bad;
        EXPECT_EQ(reports[0][5], 0);
    }
    // The three refused selections must leave the second group current.
    EXPECT_EQ(datbuf()[2], 800);
    reports.clear();
    SELBUF(first);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(datbuf()[2], 500);
    // Selecting changes which group is current, not the chain: it still runs from the first group
    // to the second and ends with 0, and the extension does not appear in it.
    EXPECT_EQ(GKSTAT().chain_head, first);
    EXPECT_EQ(StoreBuffer(first)[kChainWord], second);
    EXPECT_EQ(StoreBuffer(second)[kChainWord], 0);
}

TEST_F(PictureStore, EmptyRetainedPictureIsStoredWithItsSixWordsAndDrawn) {
    RETAIN(1);
    int address = 0;
    ALOBUF(500, 0, 0, address);
    BGNPIC(7);
    ENDPIC();
    EXPECT_TRUE(reports.empty());
    // An empty picture costs exactly its record's six leading words. The first record starts at
    // word 9 and begins with its own length, which is why b[9] holds the same 6.
    EXPECT_EQ(datbuf()[0], 424 - 6);
    const StoreBuffer b(address);
    EXPECT_EQ(b[9], 6);
    // Bit 30 is the visible flag and the low 28 bits are the picture number. Device position 1
    // adds nothing to the word, so it is just the flag plus 7.
    EXPECT_EQ(b[10], (1 << 30) + 7);  // visible, device position 1, number 7
    EXPECT_EQ(b[11], 1);             // device window
    EXPECT_EQ(b[12], 0);             // priority
    // Recorded, not drawn while open; drawn by its replay at the end.
    EXPECT_EQ(count("o10/0"), 0);
    EXPECT_EQ(count("o13/1"), 1);
    EXPECT_EQ(count("c71"), 1);
}

TEST_F(PictureStore, RetainedPictureWithoutStoreIsUndefinedFacility) {
    RETAIN(1);
    BGNPIC(3);
    LINE(0.5f, 0.5f, 1);
    ENDPIC();
    // One report for the whole picture: the line and the end that follow the refused store add
    // none. Since nothing was stored, deleting or hiding number 3 afterwards finds no such
    // picture.
    EXPECT_EQ(codes(), std::vector<int>{53});
    EXPECT_EQ(draws().size(), 1u);  // drawn directly, not retained
    reports.clear();
    DELPIC(3);
    EXPECT_EQ(codes(), std::vector<int>{92});
    reports.clear();
    VISPIC(3, 0);
    EXPECT_EQ(codes(), std::vector<int>{92});
}

TEST_F(PictureStore, SameNumberReplacesTheStoredPictureAndAnotherDeviceKeepsItsOwn) {
    RETAIN(1);
    int address = 0;
    ALOBUF(2000, 0, 0, address);
    picture(5, 1);
    picture(5, 2);
    EXPECT_EQ(codes(), std::vector<int>{102});
    EXPECT_EQ(reports[0][5], 5);
    StoredPicture found;
    ASSERT_TRUE(find_picture(1, 5, found));
    // A picture is looked up by device position and number together, so number 5 at position 2 is
    // a different picture, absent here.
    EXPECT_FALSE(find_picture(2, 5, found));
    // The replaced record is not given back at once; its words are counted as garbage until the
    // space is reclaimed. An inquiry placed before this check would reclaim them.
    EXPECT_GT(StoreBuffer(address)[kGarbageWord], 0);

    reports.clear();
    DELPIC(5);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(find_picture(1, 5, found));
    DELPIC(5);
    EXPECT_EQ(codes(), std::vector<int>{92});
}

TEST_F(PictureStore, InquiryReclaimsDeletedPicturesAndResetsTheLowWaterMark) {
    RETAIN(1);
    int address = 0;
    ALOBUF(3000, 0, 0, address);
    for (int n = 1; n <= 6; ++n) picture(n, n);
    const std::array<int, 4> full = datbuf();
    EXPECT_EQ(full[0], full[1]);
    DELPIC(2);
    // The records lie in the order 1 to 6, so closing the gaps left by 2 and 4 moves 3, 5 and 6
    // while 1 stays put. Two announcements for each of the three give the six calls counted below.
    DELPIC(4);
    calls().clear();
    const std::array<int, 4> after = datbuf();
    EXPECT_GT(after[0], full[0]);
    EXPECT_EQ(after[1], full[0]);  // the low-water mark reset by the first inquiry
    // The previous inquiry still reported the old mark and then set it to the free count it had
    // just found, so a second inquiry with nothing recorded in between returns that count.
    EXPECT_EQ(datbuf()[1], after[0]);
    // The moved pictures were announced to the recorder before and after their move.
    EXPECT_EQ(count("c68"), 2 * 3);
    // Every picture left is found where its record now starts.
    const StoreBuffer b(address);
    for (int n : {1, 3, 5, 6}) {
        StoredPicture found;
        ASSERT_TRUE(find_picture(1, n, found)) << n;
        // A moved record must agree with its directory entry: the word after the record's length
        // still carries the picture number in its low 28 bits, under the flags.
        EXPECT_EQ(b[found.position + 1] & 0x0FFFFFFF, n);
    }
    calls().clear();
    REDRAW();
    // Pictures 1, 3, 5 and 6 have as many lines as their numbers, so 15 draws show that the moved
    // records replay completely.
    EXPECT_EQ(draws().size(), 1u + 3u + 5u + 6u);
}

TEST_F(PictureStore, PictureOutgrowingItsGroupMovesWholeIntoAnExtension) {
    RETAIN(1);
    int address = 0;
    ALOBUF(500, 2000, 2, address);
    picture(1, 2);
    calls().clear();
    // Picture 1 already occupies part of the first buffer and stays there. Picture 9 begins behind
    // it and runs out of room while still open, so what was recorded so far has to move along with
    // the rest.
    picture(9, 200);  // 200 lines do not fit in the 500 words
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(datbuf()[3], 1);
    StoredPicture found;
    ASSERT_TRUE(find_picture(1, 9, found));
    EXPECT_NE(found.buffer, address);
    // Word 9 is where the first record of a buffer starts, so the picture heads the new extension.
    EXPECT_EQ(found.position, 9);
    // Drawn whole at its end, every line once.
    std::vector<float> xs = draws();
    ASSERT_EQ(xs.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_NEAR(xs[static_cast<std::size_t>(i)], 0.2f + 0.001f * static_cast<float>(i), 1.0f / 8192.0f) << i;
    calls().clear();
    REDRAW();
    // The 2 lines of picture 1 in the first buffer and the 200 in the extension: a redraw covers
    // the whole group.
    EXPECT_EQ(draws().size(), 202u);
}

TEST_F(PictureStore, PictureOutgrowingAGroupThatMayNotGrowReportsOnce) {
    RETAIN(1);
    int address = 0;
    ALOBUF(500, 0, 0, address);
    picture(4, 150);
    // Recording goes on after the room has run out, yet the error is reported once for the
    // picture, with its number as the value.
    EXPECT_EQ(codes(), std::vector<int>{13});
    EXPECT_EQ(reports[0][5], 4);
    // What was recorded before the end of the room stays, and is drawn.
    StoredPicture found;
    ASSERT_TRUE(find_picture(1, 4, found));
    EXPECT_GT(draws().size(), 10u);
    EXPECT_LT(draws().size(), 150u);
    // The next picture finds no room at all.
    reports.clear();
    picture(5, 1);
    EXPECT_EQ(codes(), std::vector<int>{13});
}

TEST_F(PictureStore, PictureThatNotEvenANewExtensionHoldsLeavesTheStore) {
    RETAIN(1);
    int address = 0;
    // The one extension allowed has 500 words, smaller than the first buffer, so a picture that
    // outgrows 2000 words cannot fit there either.
    ALOBUF(2000, 500, 1, address);
    picture(6, 700);
    EXPECT_EQ(codes(), std::vector<int>{13});
    StoredPicture found;
    // Unlike a picture in a group without extensions, which keeps what was recorded, this one is
    // removed entirely. The extension made for it remains part of the group.
    EXPECT_FALSE(find_picture(1, 6, found));
    EXPECT_EQ(datbuf()[3], 1);
    calls().clear();
    REDRAW();
    EXPECT_TRUE(draws().empty());
}

TEST_F(PictureStore, EqualPrioritiesAreDrawnByPictureNumber) {
    RETAIN(1);
    int address = 0;
    ALOBUF(2000, 0, 0, address);
    picture(5, 1, 0.5f);
    picture(3, 1, 0.3f);
    picture(4, 1, 0.4f);
    // Pictures start with priority 0, so 3 and 4 tie and go by number, while 5, stored first,
    // comes last with priority 1.
    PRIPIC(5, 1);
    calls().clear();
    REDRAW();
    std::vector<float> ys;
    for (const DriverCall& c : calls()) {
        // Each picture has its own height, so y in tenths names the picture. Rounding absorbs the
        // truncation to 1/8192: 0.3 is replayed slightly low but still gives 3.
        if (c.is_order(5, 3)) ys.push_back(std::round(10.0f * std::bit_cast<float>(c.params[1])));
    }
    EXPECT_EQ(ys, (std::vector<float>{3.0f, 4.0f, 5.0f}));
}

TEST_F(PictureStore, PointsBeyondTheShortFormAreReplayedInPlace) {
    RETAIN(1);
    int address = 0;
    ALOBUF(1000, 0, 0, address);
    // Ordinary and far points alternate, so a far point replayed out of its place would shift the
    // comparison by index below.
    const std::vector<std::array<float, 2>> points{{0.25f, 0.75f}, {5.0f, 0.5f}, {0.5f, 4.5f}, {-2.0f, -3.0f}, {100.0f, 0.0f}};
    BGNPIC(1);
    LINE(0.0f, 0.0f, 0);
    for (const auto& p : points) LINE(p[0], p[1], 1);
    ENDPIC();
    std::vector<std::array<float, 2>> replayed;
    for (const DriverCall& c : calls()) {
        if (c.is_order(5, 3)) replayed.push_back({std::bit_cast<float>(c.params[0]), std::bit_cast<float>(c.params[1])});
    }
    ASSERT_EQ(replayed.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Device units are 1/8192 of the viewport, truncated.
        EXPECT_NEAR(replayed[i][0], points[i][0], 1.5f / 8192.0f) << i;
        EXPECT_NEAR(replayed[i][1], points[i][1], 1.5f / 8192.0f) << i;
    }
}

TEST_F(PictureStore, OrdersWithValuesBeyondSixteenBitsReplayAsTheyWereSent) {
    RETAIN(1);
    int address = 0;
    ALOBUF(1000, 0, 0, address);
    GraphicsOrderBlock& o = GORDER();
    struct Sent {
        std::int32_t word;
        std::vector<std::int32_t> params;
    };
    // An order word is class + 16 * sub-order + 256 * argument: 11 + 16 * 3 + 256 * 2 = 571 is
    // order 11/3 with argument 2. The argument need not be the number of parameters: two of the
    // entries carry 255 and 200 with none.
    const std::vector<Sent> sent{
        {11 + 16 * 3 + 256 * 2, {17, -150}},                          // hatch with a negative angle
        {11 + 16 * 0 + 256 * 1, {70000}},                             // a large parameter word
        {7 + 16 * 1 + 256 * 3, {0x4142, 0x4300}},                     // text of three characters
        {4 + 16 * 7 + 256 * 2, {std::bit_cast<std::int32_t>(0.7f), std::bit_cast<std::int32_t>(-0.5f)}},
        {4 + 16 * 4 + 256 * 2, {std::bit_cast<std::int32_t>(0.5f), std::bit_cast<std::int32_t>(0.0f)}},
        {8 + 16 * 1 + 256 * 255, {}},
        {12 + 16 * 2 + 256 * 200, {}},
        {11 + 16 * 6 + 256 * 4, {-3, 9, 1, 0}},
    };
    BGNPIC(2);
    for (const Sent& s : sent) {
        o.word = s.word;
        // The length counts the order word itself, so two parameters make 3. SNDCUR takes the
        // order from this shared block, which is why word, length and parameters are filled in
        // before each call.
        o.length = static_cast<int>(s.params.size()) + 1;
        std::copy(s.params.begin(), s.params.end(), o.params.begin());
        SNDCUR();
    }
    calls().clear();
    ENDPIC();
    std::vector<Sent> replayed;
    bool started = false;
    for (const DriverCall& c : calls()) {
        if (c.is_order(13, 1)) started = true;
        // Order 13/1 opens the replay of the picture; what comes before it, and calls that are not
        // orders (function 2), are left out, so the rest can be compared one to one with what was
        // sent.
        if (!started || c.function != 2 || c.is_order(13, 1)) continue;
        replayed.push_back({c.word, c.params});
    }
    ASSERT_EQ(replayed.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(replayed[i].word, sent[i].word) << i;
        EXPECT_EQ(replayed[i].params, sent[i].params) << i;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(PictureStore, HiddenWhileRecordedIsNotDrawnAtItsEndAndShownLater) {
    RETAIN(1);
    int address = 0;
    ALOBUF(2000, 0, 0, address);
    picture(1, 1);
    calls().clear();
    BGNPIC(2);
    LINE(0.1f, 0.3f, 0);
    // The picture is hidden between a move and its draw. The draw must still be recorded, since
    // showing the picture later has to produce it.
    VISPIC(2, 0);
    LINE(0.9f, 0.3f, 1);
    ENDPIC();
    EXPECT_TRUE(reports.empty());
    // Nothing of the open picture had been drawn: hiding it redrew nothing
    // (a redraw of its window would wipe what is shown there without being
    // retained), and its end drew nothing either.
    EXPECT_EQ(count("o13/0"), 0);
    EXPECT_TRUE(draws().empty());
    calls().clear();
    VISPIC(2, 1);
    // Showing draws picture 2 alone: its x of 0.9 tells it from picture 1, whose line ends at 0.2.
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_NEAR(draws()[0], 0.9f, 1.0f / 8192.0f);
    StoredPicture found;
    ASSERT_TRUE(find_picture(1, 2, found));
    EXPECT_NE(StoreBuffer(found.buffer)[found.position + 1] & (1 << 30), 0);
}

TEST_F(PictureStore, HiddenPictureStaysHiddenWhenItMovesIntoAnExtension) {
    RETAIN(1);
    int address = 0;
    ALOBUF(500, 1000, 1, address);
    BGNPIC(3);
    // Hidden before the 200 lines overflow the first buffer, so the visible flag is already
    // cleared in the record that moves and must arrive cleared in the extension.
    VISPIC(3, 0);
    for (int i = 0; i < 200; ++i) {
        LINE(0.1f, 0.5f, 0);
        LINE(0.5f, 0.5f, 1);
    }
    ENDPIC();
    EXPECT_TRUE(reports.empty());
    calls().clear();
    REDRAW();
    EXPECT_TRUE(draws().empty());
}

TEST_F(PictureStore, RedrawClearsOnceAndDrawsByPriorityAcrossWindows) {
    RETAIN(1);
    int address = 0;
    ALOBUF(4000, 0, 0, address);
    NITDWI(2, 1, 0);
    SELDWI(1);
    picture(1, 1, 0.1f);
    SELDWI(2);
    picture(2, 2, 0.2f);
    SELDWI(1);
    picture(3, 3, 0.3f);
    // Drawing goes from low to high priority, so these values reverse the order of recording: 3
    // (priority 0), 2 (priority 4), 1 (priority 9).
    PRIPIC(1, 9);
    PRIPIC(2, 4);
    EXPECT_TRUE(reports.empty());
    calls().clear();
    REDRAW();
    EXPECT_EQ(count("o13/0"), 1);
    ASSERT_FALSE(calls().empty());
    EXPECT_TRUE(calls()[0].is_order(13, 0));
    EXPECT_EQ(calls()[0].argument(), 0);
    // Picture 3 (priority 0), then 2 in window 2, then 1; window 1 again at the end.
    std::vector<std::string> sequence;
    for (const DriverCall& c : calls()) {
        if (c.is_order(2, 3)) sequence.push_back("w" + std::to_string(c.argument()));
        if (c.is_order(13, 1)) sequence.push_back("p");
    }
    // A window is selected only when it changes: picture 3 needs no selection because window 1 is
    // already current.
    EXPECT_EQ(sequence, (std::vector<std::string>{"p", "w2", "p", "w1", "p"}));
    EXPECT_EQ(draws().size(), 6u);
    EXPECT_EQ(count("c71"), 2);

    // A device window is redrawn alone after it is cleared.
    calls().clear();
    RDRDWI(2);
    EXPECT_EQ(count("o2/2"), 1);
    EXPECT_EQ(draws().size(), 2u);
    // Clearing a window deletes its pictures.
    CLRDWI(2);
    StoredPicture found;
    EXPECT_FALSE(find_picture(1, 2, found));
    EXPECT_TRUE(find_picture(1, 1, found));
}

TEST_F(PictureStore, RedrawOfADeviceThatNeverRetainedLeavesItAsItIs) {
    BGNPIC(1);
    LINE(0.5f, 0.5f, 1);
    ENDPIC();
    calls().clear();
    REDRAW();
    RDRDWI(1);
    // Clearing would lose the line for good: it was drawn directly, and no record exists to draw
    // it again.
    EXPECT_EQ(count("o13/0"), 0);
    EXPECT_EQ(count("o2/2"), 0);
    EXPECT_EQ(count("c71"), 3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PictureStore, DeletingErasesByRedrawingTheWindowOrInPlace) {
    RETAIN(1);
    int address = 0;
    ALOBUF(4000, 0, 0, address);
    picture(1, 1);
    picture(2, 1);
    calls().clear();
    DELPIC(1);
    // A device without in-place erasing loses a picture by having the screen cleared and the
    // remaining pictures replayed.
    EXPECT_EQ(count("o13/0"), 1);
    EXPECT_EQ(count("o13/3"), 0);
    EXPECT_EQ(draws().size(), 1u);  // picture 2 again

    // A device that erases in place gets the erase bracket around a replay.
    CLSALL();
    driver_record().open_answer = {4, 32, 1};
    NITDEV(72);
    RETAIN(1);
    ALOBUF(4000, 0, 0, address);
    picture(1, 1);
    picture(2, 1);
    calls().clear();
    VISPIC(1, 0);
    EXPECT_EQ(count("o13/0"), 0);
    // One order 13/3 opens the erase bracket and one closes it; the single draw is the hidden
    // picture itself, and picture 2 is not touched.
    EXPECT_EQ(count("o13/3"), 2);
    EXPECT_EQ(draws().size(), 1u);
}

TEST_F(PictureStore, HighlightNeedsTheDeviceCapability) {
    RETAIN(1);
    int address = 0;
    ALOBUF(4000, 0, 0, address);
    picture(1, 1);
    calls().clear();
    HGHPIC(1, 3);
    HGHPIC(8, 3);  // absent, but nothing is looked at on this device
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(reports.empty());

    CLSALL();
    driver_record().open_answer = {4, 128, 1};
    NITDEV(72);
    RETAIN(1);
    ALOBUF(4000, 0, 0, address);
    picture(1, 1);
    calls().clear();
    HGHPIC(1, 3);
    // Highlighting works like erasing in place: a pair of 13/4 orders around one replay of the
    // picture.
    EXPECT_EQ(count("o13/4"), 2);
    EXPECT_EQ(draws().size(), 1u);
    HGHPIC(8, 3);
    // With the capability present the store is searched, so the missing number that passed
    // silently before is now reported.
    EXPECT_EQ(codes(), std::vector<int>{92});
}

TEST_F(PictureStore, ReleasingTheDeviceForgetsItsPictures) {
    RETAIN(1);
    int address = 0;
    ALOBUF(4000, 0, 0, address);
    picture(1, 1);
    picture(2, 1);
    const int free = datbuf()[0];
    CLRDEV(72, 0);
    StoredPicture found;
    EXPECT_FALSE(find_picture(1, 1, found));
    EXPECT_FALSE(find_picture(1, 2, found));
    EXPECT_GT(datbuf()[0], free);
}

TEST_F(PictureStore, PickNamesNestTenDeepAndEndOnlyWhenOpen) {
    BGNPIC(1);
    for (int name = 1; name <= 11; ++name) BGNNAM(name);
    // The eleventh name is refused with 10, the names already open. Of the eleven ends below, ten
    // close a name and the last finds none open, reported with 0.
    EXPECT_EQ(codes(), std::vector<int>{212});
    EXPECT_EQ(reports[0][5], 10);
    for (int i = 0; i < 11; ++i) ENDNAM();
    EXPECT_EQ(codes(), (std::vector<int>{212, 161}));
    EXPECT_EQ(reports[1][5], 0);
    ENDPIC();
    // Ten begins and ten ends reached the device; the refused ones sent nothing.
    const std::vector<std::string> t = trace();
    EXPECT_EQ(std::count(t.begin(), t.end(), "o3/0"), 10);
    EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& s) { return s.rfind("o3/", 0) == 0; }), 20);
}

TEST_F(PictureStore, HitPolygonGoesOverInPortionsOfFiftyEight) {
    std::vector<float> x(130), y(130);
    for (int i = 0; i < 130; ++i) {
        x[static_cast<std::size_t>(i)] = 0.001f * static_cast<float>(i);
        y[static_cast<std::size_t>(i)] = 0.5f;
    }
    HITPOL(x, y, 130);
    std::vector<std::array<int, 3>> portions;
    for (const DriverCall& c : calls()) {
        if (c.is_control(73)) portions.push_back({c.params[0], c.params[2], c.params[3]});
    }
    // 130 vertices go over as 58 + 58 + 14. The third value is the 1-based index of the portion's
    // first vertex (1, 59, 117); the fourth is its size, negative while more portions follow.
    EXPECT_EQ(portions, (std::vector<std::array<int, 3>>{{-3, 1, -58}, {-3, 59, -58}, {-3, 117, 14}}));
    // Without a search, NXTHIT has none to continue.
    std::array<int, 10> results{};
    int count = 0;
    NXTHIT(10, results, count);
    EXPECT_EQ(count, -1);
    // Two vertices do not make a polygon, so the call is refused with an error.
    HITPOL(x, y, 2);
    EXPECT_EQ(codes(), std::vector<int>{113});
}

}  // namespace
}  // namespace vantel::picture_store_test
