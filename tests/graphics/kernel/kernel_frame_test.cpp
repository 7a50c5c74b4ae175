// The kernel frame: entry check, orders and control codes through the driver
// slots, error reporting, devices and pictures, seen through recording drivers.
#include <array>
#include <bit>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/kernel_state.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::kernel_frame_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using testing_support::record_slot;
using Trace = std::vector<std::string>;

constexpr int kScreenSlot = 57;  // device type 72
constexpr int kCgmSlot = 56;     // device type 35
constexpr int kPostScriptSlot = 58;  // device type 90
constexpr int kNeutralSlot = 14;     // device type 13
constexpr int kHpgl2Slot = 63;       // device type 93

class KernelFrame : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        for (int slot : {kScreenSlot, kCgmSlot, kPostScriptSlot, kNeutralSlot, kHpgl2Slot}) record_slot(slot);
    }
    const DriverCall* first_control(int code) {
        for (const DriverCall& c : calls()) {
            if (c.is_control(code)) return &c;
        }
        return nullptr;
    }
};

TEST_F(KernelFrame, EndWithoutPicturePrintsTheReportBlockOnce) {
    set_graphics_error_hook(nullptr);  // the program's own hook prints the block
    ENDPIC();
    ENDPIC();
    // The block goes to the run log, and the user is told (the message unit
    // is the same file here).
    const std::vector<std::string> expected{
        " **TAVO ERROR             8", " * SEVERITY               2", " * CALL NO.               2",
        " * ROUTINE NO.           61", " * ARGUMENT NO.           0", " * VALUE                  0",
        " **TAVO VERSION        9408",
        "    ** Graphics library warning   8 in routine  61, argument  0, value          0",
        "       The picture may be incomplete; the report is in the run log."};
    EXPECT_EQ(log(), expected);
}

TEST_F(KernelFrame, NoPictureIsReportedOncePerPicture) {
    ENDPIC();
    ENDPIC();
    EXPECT_EQ(errors(), std::vector<int>{8});
    EXPECT_EQ(reports[0][3], 2);
    EXPECT_EQ(reports[0][4], 2);  // TAVO's own call was the first
    NITDEV(72);
    BGNPIC(1);
    ENDPIC();
    ENDPIC();
    EXPECT_EQ(errors(), (std::vector<int>{8, 8}));
}

TEST_F(KernelFrame, OpeningHandsPositionVariantTypeAndOptions) {
    const std::array<int, 3> options{7, 8, 9};
    NITOPT(options, 3);
    NITDEV(72);
    const DriverCall* open = first_control(64);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->control >> 8, 16);
    EXPECT_EQ(open->control_params[0], 0);
    EXPECT_EQ(open->control_params[2], 18434);
    EXPECT_EQ(open->control_params[6], 7);
    EXPECT_EQ(open->control_params[8], 9);
    EXPECT_EQ(open->control_params[9], 0);
    EXPECT_EQ(trace(), (Trace{"f1", "c64", "c67"}));

    // The second device: position 2, variant 3; the options were cleared.
    NITDEV(335);
    const DriverCall& second = calls()[4];
    EXPECT_EQ(second.control_params[0], 4096 + 3);
    EXPECT_EQ(second.control_params[2], 256 * 35 + 2);
    EXPECT_EQ(second.control_params[6], 0);
    EXPECT_TRUE(errors().empty());
}

TEST_F(KernelFrame, RefusedOpensReportErrorThirteenAndOpenNothing) {
    NITDEV(235);
    NITDEV(335);  // same driver slot, other variant
    EXPECT_EQ(errors(), std::vector<int>{13});
    EXPECT_EQ(reports[0][5], 35);

    NITDEV(72);
    NITDEV(90);
    NITDEV(13);
    const std::size_t before = calls().size();
    NITDEV(93);  // a fifth device
    EXPECT_EQ(errors(), (std::vector<int>{13, 13}));
    EXPECT_EQ(calls().size(), before);

    // A slot without driver refuses the open with its own status.
    RLSDEV(13);
    SELDEV(90);
    NITDEV(87);
    EXPECT_EQ(errors().back(), 13);
    EXPECT_EQ(reports.back()[3], 3);
    EXPECT_EQ(reports.back()[5], 87);
    EXPECT_TRUE(log_has(" LASR-Driver not impl. or at least not loaded          0"));
    // The refused device is not kept: the device current before is current again.
    calls().clear();
    BGNPIC(1);
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls()[0].slot, kPostScriptSlot);
}

TEST_F(KernelFrame, DriverStatusAtOpenDecidesWhetherTheDeviceStays) {
    driver_record().open_status = 1052;  // warning 105, severity 2
    NITDEV(72);
    EXPECT_EQ(errors(), std::vector<int>{105});
    driver_record().open_status = 1053;  // the same, severity 3: refused
    NITDEV(35);
    EXPECT_EQ(errors(), (std::vector<int>{105, 105}));
    driver_record().open_status = 0;
    calls().clear();
    BGNPIC(1);
    EXPECT_EQ(calls()[0].slot, kScreenSlot);
}

TEST_F(KernelFrame, PictureBeginSendsRecordingWordsThenTheBeginOrder) {
    NITDEV(72);
    calls().clear();
    BGNPIC(5);
    ASSERT_EQ(trace(), (Trace{"c66", "o10/5"}));
    EXPECT_EQ(calls()[0].control >> 8, 6);
    EXPECT_EQ(calls()[1].word, 90);
    ENDPIC();
    calls().clear();

    BGNPIC(268435455);
    EXPECT_EQ(order_identifier(calls()[1].word), 268435455);
    ENDPIC();
    EXPECT_EQ(trace(), (Trace{"c66", "o10/15", "o10/0", "c66"}));
    BGNPIC(21);
    EXPECT_EQ(order_identifier(calls().back().word), 21);
}

TEST_F(KernelFrame, OrderBuildersSetWordAndLength) {
    NITDEV(72);
    calls().clear();
    const std::array<float, 3> point{1.0f, 2.0f, 3.0f};
    SNDOPR(5, 3, std::span<const float>(point), 3);
    SNDOPR(4, 11, std::span<const float>(point), 3);
    SNDOAR(8, 1, 3);
    SNDORD(3, 4095);
    ASSERT_EQ(calls().size(), 4u);
    EXPECT_EQ(calls()[0].word, 5 + 16 * 3);
    EXPECT_EQ(calls()[0].length, 4);
    EXPECT_EQ(std::bit_cast<float>(calls()[0].params[2]), 3.0f);
    EXPECT_EQ(calls()[1].word, 4 + 16 * 11 + 256 * 3);
    EXPECT_EQ(calls()[2].word, 8 + 16 + 256 * 3);
    EXPECT_EQ(calls()[2].length, 1);
    EXPECT_EQ(order_identifier(calls()[3].word), 4095);
}

TEST_F(KernelFrame, SelectingInsideAPictureUpdatesTheDeviceThatWasCurrent) {
    NITDEV(72);
    NITDEV(35);
    BGNPIC(3);
    calls().clear();
    SELDEV(72);  // ends the picture first (warning 007), no update then
    EXPECT_EQ(errors(), std::vector<int>{7});
    EXPECT_EQ(calls().front().slot, kCgmSlot);

    // SELCOR inside a picture: code 71 to the device that was current.
    BGNPIC(4);
    calls().clear();
    SELCOR(35);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_TRUE(calls()[0].is_control(71));
    EXPECT_EQ(calls()[0].slot, kScreenSlot);
}

TEST_F(KernelFrame, ReleaseReturnsToTheRememberedDevice) {
    NITDEV(72);
    NITDEV(35);
    NITDEV(90);  // current
    calls().clear();
    RLSDEV(35);
    EXPECT_EQ(trace(), (Trace{"o8/4", "f3"}));
    EXPECT_EQ(calls()[0].argument(), 255);
    EXPECT_EQ(calls()[0].slot, kCgmSlot);
    calls().clear();
    BGNPIC(1);
    EXPECT_EQ(calls()[0].slot, kPostScriptSlot);
    ENDPIC();

    // Releasing the current device leaves none current.
    RLSDEV(90);
    reports.clear();
    BGNPIC(2);
    EXPECT_EQ(errors(), std::vector<int>{4});

    // A device that is not open is refused, and nothing else is released.
    reports.clear();
    calls().clear();
    SELDEV(72);
    RLSDEV(35);
    EXPECT_EQ(errors(), std::vector<int>{13});
    EXPECT_TRUE(calls().empty());
}

TEST_F(KernelFrame, ClearSendsTheModeAndKeepsTheCurrentDevice) {
    NITDEV(72);
    NITDEV(35);
    calls().clear();
    CLRDEV(72, 3);
    ASSERT_EQ(trace(), Trace{"o8/4"});
    EXPECT_EQ(calls()[0].slot, kScreenSlot);
    EXPECT_EQ(calls()[0].argument(), 3);
    calls().clear();
    BGNPIC(1);
    EXPECT_EQ(calls()[0].slot, kCgmSlot);
    ENDPIC();
    CLRDEV(72, 256);
    EXPECT_EQ(errors(), std::vector<int>{11});
    EXPECT_EQ(reports[0][2], 2);
}

TEST_F(KernelFrame, DriverProbeAnswersPresentNotLoadedOrNoSlot) {
    struct Case {
        int type;
        int answer;
    };
    for (const Case c : {Case{72, 1}, Case{87, -1}, Case{17, -2}, Case{1, 1}, Case{46, -1}}) {
        int answer = 0;
        INQDRV(c.type, answer);
        EXPECT_EQ(answer, c.answer) << "device type " << c.type;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(KernelFrame, LoweredErrorWithCorrectedValuePassesTheRangeCheck) {
    on_error = [](std::span<int, 7> block) {
        block[3] = 1;
        block[5] = 72;
    };
    NITDEV(10072);
    EXPECT_EQ(errors(), std::vector<int>{11});
    EXPECT_EQ(reports[0][2], 1);
    EXPECT_EQ(reports[0][5], 10072);
    EXPECT_EQ(first_control(64)->control_params[2], 18434);

    // A hook that hands back the failing value gets the call refused, not a loop.
    on_error = [](std::span<int, 7> block) { block[3] = 1; };
    int value = 300;
    EXPECT_FALSE(RNGCHK(value, 0, 255));
    int exact = 5;
    EXPECT_TRUE(RNGCHK(exact, 5, 5));
}

TEST_F(KernelFrame, RaisedWarningClosesEveryDeviceAndStops) {
    NITDEV(72);
    NITDEV(35);
    BGNPIC(1);
    calls().clear();
    on_error = [](std::span<int, 7> block) { block[3] = 4; };
    EXPECT_EQ(stop_status([] { BACDRW(); }), 1);
    // BACDRW ends the open picture (warning 007, raised to fatal) first.
    EXPECT_EQ(errors().front(), 7);
    const Trace expected{"c71", "o10/0", "o8/4", "f3", "o8/4", "f3"};
    EXPECT_EQ(trace(), expected);
    EXPECT_EQ(calls()[2].slot, kScreenSlot);
    EXPECT_EQ(calls()[4].slot, kCgmSlot);

    // The library starts again from its defaults: the next call is number 1.
    on_error = nullptr;
    reports.clear();
    ENDPIC();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][4], 1);
}

TEST_F(KernelFrame, FatalDriverErrorInsidePictureUpdatesBeforeTheHook) {
    NITDEV(72);
    BGNPIC(1);
    calls().clear();
    std::size_t calls_at_hook = 0;
    on_error = [&](std::span<int, 7>) { calls_at_hook = calls().size(); };
    int value = 2;
    EXPECT_EQ(stop_status([&] { KRNERR(134, value); }), 1);
    ASSERT_EQ(calls_at_hook, 1u);
    EXPECT_TRUE(calls()[0].is_control(71));
    EXPECT_EQ(trace(), (Trace{"c71", "o10/0", "o8/4", "f3"}));
}

TEST_F(KernelFrame, HookRaisingSeverityTwoToThreeStops) {
    on_error = [](std::span<int, 7> block) { block[3] = 3; };
    EXPECT_EQ(stop_status([] { ENDPIC(); }), 1);
}

TEST_F(KernelFrame, BackgroundDrawingIsRefusedWithAWarning) {
    NITDEV(72);
    calls().clear();
    BACDRW();
    EXPECT_EQ(errors(), std::vector<int>{14});
    EXPECT_EQ(reports[0][3], 2);
    EXPECT_TRUE(calls().empty());
}

TEST_F(KernelFrame, DriverFailureAndNoDeviceAreReported) {
    SNDORD(10, 0);  // no device: error 004 once
    SNDORD(10, 0);
    EXPECT_EQ(errors(), std::vector<int>{4});
    NITDEV(72);
    driver_record().order_status = 7;
    BGNPIC(1);
    EXPECT_EQ(errors().back(), 23);
    EXPECT_EQ(reports.back()[5], 7);
}

// A device whose recording buffer is full: every order comes back with end
// of medium until recording is stopped (control code 66, mode 0).
struct FullBuffer {
    static inline bool full = false;
    static inline std::vector<int> stops;  // orders seen after each stop
    static inline int orders = 0;
    static void driver(int& function) {
        GraphicsOrderBlock& o = GORDER();
        if (function == 2) {
            ++orders;
            if (full) o.status = 1;
        }
        if (function == 4 && (o.control & 0xFF) == 66 && o.control_param(4) == 0 && full) {
            full = false;
            stops.push_back(orders);
        }
    }
};

TEST_F(KernelFrame, EndOfMediumStopsRecordingAndSendsTheOrderAgain) {
    set_driver_entry(kScreenSlot, &FullBuffer::driver);
    NITDEV(72);
    BGNPIC(1);
    GKSTAT().store_choice = 1;  // a store in use, whose buffers cannot grow
    FullBuffer::stops.clear();
    FullBuffer::orders = 0;
    FullBuffer::full = true;
    SNDORD(3, 1);
    EXPECT_EQ(errors(), std::vector<int>{1});
    EXPECT_EQ(reports[0][5], 1);
    EXPECT_EQ(FullBuffer::stops, std::vector<int>{1});
    EXPECT_EQ(FullBuffer::orders, 2);  // sent again after the stop

    // Error 001 only once per picture, but recording stops every time.
    FullBuffer::full = true;
    SNDORD(3, 2);
    EXPECT_EQ(errors(), std::vector<int>{1});
    EXPECT_EQ(FullBuffer::stops, (std::vector<int>{1, 3}));
    EXPECT_EQ(FullBuffer::orders, 4);

    // Without a store, end of medium is a driver error.
    GKSTAT().store_choice = 0;
    FullBuffer::full = true;
    SNDORD(3, 3);
    EXPECT_EQ(errors(), (std::vector<int>{1, 23}));
    EXPECT_EQ(reports.back()[5], 1);
    FullBuffer::full = false;
}

TEST_F(KernelFrame, DeviceOptionsBySingleOptionOrByCount) {
    const std::array<int, 2> ints{11, 12};
    const std::array<float, 1> reals{2.5f};
    const std::vector<std::string> texts{"THIRD  ", std::string(45, 'X')};
    DEVOPT(ints, -4, reals, 1, texts, -3);
    std::array<int, 25> got{};
    std::array<float, 2> got_reals{};
    std::array<int, 4> lengths{};
    std::vector<std::string> got_texts(4, std::string(8, '?'));
    got.fill(-1);
    INQKST(got, 25, got_reals, 2, lengths, got_texts, 4);
    EXPECT_EQ(got[3], 11);
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[19], 0);
    EXPECT_EQ(got[20], -1);  // 25 asked, 20 copied
    EXPECT_EQ(got_reals[0], 2.5f);
    EXPECT_EQ(lengths, (std::array<int, 4>{0, 0, 5, 0}));
    EXPECT_EQ(got_texts[2], "THIRD   ");
    EXPECT_EQ(got_texts[0], std::string(8, ' '));

    DEVOPT(ints, 2, reals, 0, texts, 2);
    INQKST(got, 2, got_reals, 0, lengths, got_texts, 2);
    EXPECT_EQ(got[1], 12);
    EXPECT_EQ(lengths[1], 40);

    // Opening a device clears the whole store.
    NITDEV(72);
    INQKST(got, 20, got_reals, 1, lengths, got_texts, 3);
    EXPECT_EQ(got[3], 0);
    EXPECT_EQ(lengths[2], 0);
    EXPECT_EQ(got_reals[0], 0.0f);

    DEVOPT(ints, 21, reals, 0, texts, 0);
    EXPECT_EQ(errors(), std::vector<int>{11});
    EXPECT_EQ(reports[0][2], 2);
}

TEST_F(KernelFrame, TextBlockBoxFollowsSizeAndJustification) {
    float xn = 0.0f;
    float yn = 0.0f;
    std::array<float, 4> cx{};
    std::array<float, 4> cy{};
    // Defaults: height 0.025, glyph fractions 0.7 and 0.5, no rotation.
    DATCBX(1.0f, 2.0f, 0.5f, 2, xn, yn, cx, cy);
    const float u = 0.025f * 0.5f;
    const float t = 0.025f * 1.5f + u / 4.0f;
    EXPECT_FLOAT_EQ(cx[0], 1.0f);
    EXPECT_FLOAT_EQ(cy[0], 2.0f - (t - u));
    EXPECT_FLOAT_EQ(cx[1], 1.5f);
    EXPECT_FLOAT_EQ(cy[2], cy[0] + t);
    EXPECT_FLOAT_EQ(cx[3], 1.0f);
    EXPECT_FLOAT_EQ(xn, 1.0f + 0.5f + 0.3f * 0.0125f);
    EXPECT_FLOAT_EQ(yn, cy[0] + u / 4.0f);
}

}  // namespace
}  // namespace vantel::kernel_frame_test
