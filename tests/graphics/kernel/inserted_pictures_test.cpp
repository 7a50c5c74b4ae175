// Pictures kept on the buffer device and drawn again into other pictures:
// the packets the buffer device writes, REFER, and INSERT seen through a
// recording driver in the screen's slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/store/store_internal.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::inserted_pictures_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using testing_support::record_slot;

constexpr int kScreenSlot = 57;  // device type 72
constexpr int kBufferPosition = 1;  // the buffer device is opened first

std::int32_t bits(float v) { return std::bit_cast<std::int32_t>(v); }

class InsertedPictures : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        record_slot(kScreenSlot);
        driver_record().open_answer = {4, 0, 1};
        NITDEV(0);
        int address = 0;
        ALOBUF(20000, 0, 0, address);
    }
    void TearDown() override {
        CLSALL();
        GraphicsFixture::TearDown();
    }

    // Opens the recording screen; it becomes current.
    void open_screen() {
        NITDEV(72);
        calls().clear();
    }
    // The order words of picture NUMBER of the buffer device, after its two header words.
    std::vector<std::int32_t> packets(int number) {
        StoredPicture found;
        if (!find_picture(kBufferPosition, number, found)) return {};
        const StoreBuffer b(found.buffer);
        std::vector<std::int32_t> out;
        for (int p = found.position + 2; p < found.position + b[found.position]; ++p) out.push_back(b[p]);
        return out;
    }
    // A stored picture with a line from (X0, Y0) to (X1, Y1).
    void line_picture(int number, float x0, float y0, float x1, float y1) {
        BGNPIC(number);
        LINE(x0, y0, 0);
        LINE(x1, y1, 1);
        ENDPIC();
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const auto& r : reports) out.push_back(10 * r[0] + r[3]);
        return out;
    }
    // The draws (5/3) the screen received, as (x, y).
    std::vector<std::array<float, 2>> draws() const {
        std::vector<std::array<float, 2>> out;
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(5, 3)) out.push_back({std::bit_cast<float>(c.params[0]), std::bit_cast<float>(c.params[1])});
        }
        return out;
    }
    // The colour index selected before each draw.
    std::vector<int> draw_colours() const {
        std::vector<int> out;
        int colour = -1;
        for (const DriverCall& c : driver_record().calls) {
            if (c.is_order(11, 0)) colour = c.params[0];
            if (c.is_order(5, 3)) out.push_back(colour);
        }
        return out;
    }
};

constexpr std::int32_t kMove = 5 + 16 * 1, kDraw = 5 + 16 * 3;

TEST_F(InsertedPictures, BufferDeviceWritesWholeOrdersAndPointsAgainstThePreviousPoint) {
    BGNPIC(7);
    LINE(0.5f, 0.25f, 0);
    LINE(0.5f, 0.25f, 1);  // the same point again
    LINE(0.75f, 0.25f, 1);
    COTIND(2);
    REFER(3);
    LINE(0.0f, 0.5f, 1);  // after a reference: against (0, 0, 0)
    LPSCTL(0);
    ENDPIC();
    const std::vector<std::int32_t> expected{
        kMove + 1024, bits(0.5f), bits(0.25f),  // the first point of the picture: z is 0
        kDraw + 1792,                           // equal in x, y and z
        kDraw + 512 + 1024, bits(0.75f),
        11 + 256, 2,                            // colour index: the whole order
        1 + 16 * 3,                             // reference to picture 3
        kMove + 1024, bits(0.75f), bits(0.25f), // the position is sent again after the reference
        kDraw + 1024, bits(0.0f), bits(0.5f),
        8 + 16 * 7,                             // detectability 0
    };
    EXPECT_EQ(packets(7), expected);
    EXPECT_TRUE(codes().empty());
}

TEST_F(InsertedPictures, StoredPictureOperationsAndRedrawsNeverEnterTheBuffer) {
    GraphicsOrderBlock& o = GORDER();
    int number = 100;
    for (const std::int32_t word : {9 + 16 * 5, 14 + 16 * 5, 15 + 16 * 5, 8 + 16 * 10 + 256 * 2, 6, 13 + 16 * 1, 0,
                                    11 + 16 * 6 + 256 * 3}) {
        BGNPIC(++number);
        o.word = word;
        o.length = 1;
        SNDCUR();
        ENDPIC();
        EXPECT_TRUE(packets(number).empty()) << word;
    }
    // A marked point of kind 4 goes whole.
    BGNPIC(7);
    o.word = 5 + 16 * 13;
    o.length = 4;
    o.params[0] = bits(1.0f);
    o.params[1] = bits(0.0f);
    o.params[2] = bits(0.0f);
    SNDCUR();
    ENDPIC();
    EXPECT_EQ(packets(7), (std::vector<std::int32_t>{5 + 16 * 13, bits(1.0f), bits(0.0f), bits(0.0f)}));
}

TEST_F(InsertedPictures, OrderCutByTheEndOfTheRoomIsCompletedOnceAfterTheMove) {
    CLSALL();
    TAVO();
    record_slot(kScreenSlot);
    driver_record().open_answer = {4, 0, 1};
    NITDEV(0);
    int address = 0;
    ALOBUF(500, 4000, 1, address);
    // Points of three new coordinates are packets of four words: the 424
    // free words end two words into the 106th packet.
    BGNPIC(4);
    for (int i = 1; i <= 200; ++i) LINE3(0.001f * static_cast<float>(i), 0.5f + 0.001f * static_cast<float>(i), 0.01f * static_cast<float>(i), i == 1 ? 0 : 1);
    ENDPIC();
    EXPECT_TRUE(codes().empty());
    const std::vector<std::int32_t> words = packets(4);
    ASSERT_EQ(words.size(), 200u * 4u);
    for (int i = 1; i <= 200; ++i) {
        const std::size_t at = 4 * static_cast<std::size_t>(i - 1);
        EXPECT_EQ(words[at], i == 1 ? kMove : kDraw) << i;
        EXPECT_EQ(words[at + 1], bits(0.001f * static_cast<float>(i))) << i;
    }
    StoredPicture found;
    ASSERT_TRUE(find_picture(kBufferPosition, 4, found));
    EXPECT_NE(found.buffer, address);
}

TEST_F(InsertedPictures, OrderCutWhenNoRoomIsLeftDoesNotReachTheNextPicture) {
    CLSALL();
    TAVO();
    record_slot(kScreenSlot);
    NITDEV(0);
    int address = 0;
    ALOBUF(500, 0, 0, address);
    // The group may not grow: recording stops two words into the 106th point.
    BGNPIC(4);
    for (int i = 1; i <= 120; ++i) {
        const float t = static_cast<float>(i);
        LINE3(0.001f * t, 0.5f + 0.001f * t, 0.01f * t, i == 1 ? 0 : 1);
    }
    ENDPIC();
    EXPECT_EQ(codes(), std::vector<int>{13});
    DELPIC(4);
    BGNPIC(5);
    LINE(0.25f, 0.75f, 0);
    LINE(0.5f, 0.75f, 1);
    ENDPIC();
    EXPECT_EQ(packets(5), (std::vector<std::int32_t>{kMove + 1024, bits(0.25f), bits(0.75f), kDraw + 512 + 1024, bits(0.5f)}));
}

TEST_F(InsertedPictures, InsertDrawsThroughTheTransformationAndRestoresTheCaller) {
    line_picture(7, 0.1f, 0.5f, 0.9f, 0.5f);
    BGNPIC(8);
    COTIND(2);
    LINE(0.5f, 0.1f, 0);
    LINE(0.5f, 0.9f, 1);
    REFER(7);
    ENDPIC();
    open_screen();
    BGNPIC(1);
    LINE(0.2f, 0.2f, 0);
    LINWID(0.3f);
    LINE(0.3f, 0.2f, 3);
    GraphicsKernelState& k = GKSTAT();
    const std::array<float, 16> matrix = k.matrix;
    INSERT(8);
    EXPECT_EQ(k.matrix, matrix);
    EXPECT_EQ(k.stack_depth, 0);
    LINE(0.4f, 0.2f, 3);
    ENDPIC();
    EXPECT_TRUE(codes().empty());
    const auto d = draws();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[1], (std::array<float, 2>{0.5f, 0.9f}));
    EXPECT_EQ(d[2], (std::array<float, 2>{0.9f, 0.5f}));
    // The inserted picture starts in colour 1, its own colour 2 holds until
    // the reference starts in colour 1; the caller's colour comes back.
    EXPECT_EQ(draw_colours(), (std::vector<int>{-1, 2, 1, 1}));
    // The caller's line kind and width are sent back before its next line,
    // which starts with a move to where the caller was.
    const std::vector<DriverCall>& c = calls();
    const auto after = std::find_if(c.rbegin(), c.rend(), [](const DriverCall& x) { return x.is_order(5, 1); });
    ASSERT_NE(after, c.rend());
    EXPECT_EQ(std::bit_cast<float>(after->params[0]), 0.3f);
    int kind = -1, width = -1;
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        if (kind < 0 && it->is_order(8, 1)) kind = it->argument();
        if (width < 0 && it->is_order(12, 2)) width = it->argument();
    }
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(width, 3);
}

TEST_F(InsertedPictures, InsertColourSwitchGivesTheColourAtTheReferenceOrColourOne) {
    line_picture(7, 0.1f, 0.5f, 0.9f, 0.5f);
    open_screen();
    for (const int inscol : {0, 1}) {
        INSCOL(inscol);
        BGNPIC(1);
        COTIND(3);
        calls().clear();
        INSERT(7);
        ENDPIC();
        EXPECT_EQ(draw_colours(), std::vector<int>{inscol == 1 ? -1 : 1}) << inscol;
        // The caller's colour is sent back only when the picture changed it.
        const std::vector<std::string> t = trace();
        EXPECT_EQ(static_cast<int>(std::count(t.begin(), t.end(), "o11/0")), inscol == 1 ? 0 : 2);
    }
    EXPECT_TRUE(codes().empty());
}

TEST_F(InsertedPictures, ChainOfReferencesStopsBelowTheTenthNestingAndRecursionIsSkipped) {
    for (int n = 1; n <= 12; ++n) {
        BGNPIC(n);
        LINE(0.0f, 0.01f * static_cast<float>(n), 0);
        LINE(1.0f, 0.01f * static_cast<float>(n), 1);
        REFER(n + 1);
        ENDPIC();
    }
    BGNPIC(20);
    LINE(0.0f, 0.2f, 0);
    LINE(1.0f, 0.2f, 1);
    REFER(21);
    ENDPIC();
    BGNPIC(21);
    REFER(20);
    ENDPIC();
    open_screen();
    BGNPIC(1);
    INSERT(1);
    EXPECT_EQ(draws().size(), 11u);
    EXPECT_EQ(codes(), std::vector<int>{162});
    EXPECT_EQ(reports[0][5], 11);
    reports.clear();
    calls().clear();
    INSERT(20);
    EXPECT_EQ(draws().size(), 1u);
    EXPECT_EQ(codes(), std::vector<int>{222});
    reports.clear();
    INSERT(99);
    EXPECT_EQ(codes(), std::vector<int>{92});
    EXPECT_EQ(reports[0][5], 99);
    ENDPIC();
}

TEST_F(InsertedPictures, WindowAndViewportOrdersOfAStoredPictureChangeNothing) {
    BGNPIC(7);
    WINDW(0.0f, 2.0f, 0.0f, 2.0f);
    LINE(0.5f, 0.5f, 0);
    LINE(1.5f, 0.5f, 1);
    ENDPIC();
    ASSERT_FALSE(packets(7).empty());
    EXPECT_EQ(packets(7)[0], 4 + 16 * 11 + 256 * 6);
    WINDW(0.0f, 1.0f, 0.0f, 1.0f);
    open_screen();
    BGNPIC(1);
    calls().clear();
    INSERT(7);
    ENDPIC();
    for (const std::string& item : trace()) EXPECT_TRUE(item != "o4/9" && item != "o4/11") << item;
    EXPECT_EQ(draws(), (std::vector<std::array<float, 2>>{{1.5f, 0.5f}}));
}

TEST_F(InsertedPictures, TransformationStackIsTheCallersAlsoWhenABlockIsRefusedOrThePictureEndsEarly) {
    GraphicsKernelState& k = GKSTAT();
    line_picture(7, 0.0f, 0.0f, 0.1f, 0.0f);
    BGNPIC(8);
    BGNTRN();
    k.matrix[0] = 2.0f;  // scale x by 2
    k.matrix_active = 1;
    REFER(7);
    ENDTRN();
    LINE(0.3f, 0.3f, 0);
    LINE(0.4f, 0.4f, 1);
    ENDPIC();
    open_screen();
    BGNPIC(1);
    // A stack with room: the reference is drawn scaled.
    INSERT(8);
    EXPECT_EQ(draws().front(), (std::array<float, 2>{0.2f, 0.0f}));
    EXPECT_EQ(k.stack_depth, 0);
    // A full stack: the block is refused (error 016), its end pops nothing.
    for (int i = 0; i < 10; ++i) BGNTRN();
    k.matrix[5] = 3.0f;
    k.matrix_active = 1;
    const std::array<float, 16> matrix = k.matrix;
    reports.clear();
    INSERT(8);
    EXPECT_EQ(codes(), std::vector<int>{162});
    EXPECT_EQ(k.stack_depth, 10);
    EXPECT_EQ(k.matrix, matrix);
    for (int i = 0; i < 10; ++i) ENDTRN();
    // A record cut inside its last point: error 026, the open block is closed.
    StoredPicture found;
    ASSERT_TRUE(find_picture(kBufferPosition, 8, found));
    const StoreBuffer b(found.buffer);
    const int length = b[found.position];
    const std::vector<std::int32_t> words = packets(8);
    const auto end = std::find(words.begin(), words.end(), 4 + 16 * 14);
    ASSERT_NE(end, words.end());
    b[found.position] = 2 + static_cast<int>(end - words.begin());  // ends before the end of the block
    reports.clear();
    INSERT(8);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(k.stack_depth, 0);
    b[found.position] = length - 1;  // ends inside the last point
    INSERT(8);
    EXPECT_EQ(codes(), std::vector<int>{262});
    EXPECT_EQ(k.stack_depth, 0);
    b[found.position] = length;
    ENDPIC();
}

TEST_F(InsertedPictures, ReferenceOnlyOnTheBufferDeviceAndInsertOnlyWithOne) {
    open_screen();
    BGNPIC(1);
    REFER(7);
    EXPECT_EQ(codes(), std::vector<int>{63});
    EXPECT_EQ(reports[0][5], 72);
    EXPECT_EQ(order_count(), 1);  // the begin order only
    ENDPIC();
    RLSDEV(0);
    reports.clear();
    BGNPIC(2);
    INSERT(7);
    EXPECT_EQ(codes(), std::vector<int>{92});
    EXPECT_EQ(reports[0][5], -1);
    ENDPIC();
}

TEST_F(InsertedPictures, PictureBeingMadeIsNotInsertedIntoItself) {
    line_picture(7, 0.1f, 0.1f, 0.2f, 0.2f);
    BGNPIC(8);
    INSERT(7);
    INSERT(8);
    ENDPIC();
    EXPECT_EQ(codes(), std::vector<int>{222});
    // The stored copy of picture 7 inside picture 8 holds its line.
    open_screen();
    BGNPIC(1);
    INSERT(8);
    ENDPIC();
    EXPECT_EQ(draws(), (std::vector<std::array<float, 2>>{{0.2f, 0.2f}}));
}

TEST_F(InsertedPictures, DeviceTextIsSentWithItsReferencePoints) {
    SOFCHA(0);
    BGNPIC(7);
    LINE(0.2f, 0.3f, 0);
    CHARC("AB");
    ENDPIC();
    open_screen();
    BGNPIC(1);
    calls().clear();
    INSERT(7);
    ENDPIC();
    std::vector<std::string> t = trace();
    const auto text = std::find(t.begin(), t.end(), "o7/1");
    ASSERT_NE(text, t.end());
    const std::vector<std::string> before(text - 3, text + 1);
    EXPECT_EQ(before[0], "o5/1");
    EXPECT_EQ(before[1], "o5/9");
    EXPECT_EQ(before[2], "o5/5");
    const DriverCall& order = calls()[static_cast<std::size_t>(text - t.begin())];
    EXPECT_EQ(order.argument(), 2);
    EXPECT_EQ(order.params[0], 'A' * 256 + 'B');
    EXPECT_TRUE(codes().empty());
}

}  // namespace
}  // namespace vantel::inserted_pictures_test
