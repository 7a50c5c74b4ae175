// Device windows, device data and input tools as the kernel sends them,
// seen through a recording driver in the screen's slot.
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/kernel_state.h"
#include "tests/graphics/kernel/graphics_fixture.h"

namespace vantel::device_windows_test {
namespace {

using testing_support::driver_record;
using testing_support::DriverCall;
using testing_support::GraphicsFixture;
using testing_support::record_slot;

constexpr int kScreenSlot = 57;  // device type 72

class DeviceWindows : public GraphicsFixture {
protected:
    void SetUp() override {
        // The base SetUp resets the driver slots, so the recorder goes in after it and before
        // NITDEV opens the device. The calls made by opening are cleared, which lets the tests
        // count calls() from 0.
        GraphicsFixture::SetUp();
        record_slot(kScreenSlot);
        NITDEV(72);
        calls().clear();
    }
    std::vector<DriverCall> controls(int code) {
        std::vector<DriverCall> out;
        for (const DriverCall& c : calls()) {
            if (c.is_control(code)) out.push_back(c);
        }
        return out;
    }
};

TEST_F(DeviceWindows, WindowOrdersCarryTheWindowAndTheirParameters) {
    MOVDWI(3, 10, 20, 1, 2);
    ASSERT_FALSE(calls().empty());
    const DriverCall& move = calls()[0];
    // Class 2 and subclass 7 make the low byte 2 + 16 * 7 = 114, and the window number 3 sits in
    // the bits above it. The length 5 counts the order word and its four parameters.
    EXPECT_TRUE(move.is_order(2, 7));
    EXPECT_EQ(move.argument(), 3);
    EXPECT_EQ(move.length, 5);
    EXPECT_EQ(std::vector<std::int32_t>(move.params.begin(), move.params.begin() + 4), (std::vector<std::int32_t>{10, 20, 1, 2}));
    EXPECT_EQ(controls(67).size(), 1u);

    calls().clear();
    MOVDWI(3, 10, 20, 1, 5);  // corner out of range: nothing sent
    EXPECT_EQ(errors(), std::vector<int>{11});
    EXPECT_EQ(calls().size(), 0u);
}

TEST_F(DeviceWindows, RefusedWindowIsReportedWithTheWindowAsValue) {
    // The recorder hands this status back as the answer to control code 67. It is read afresh at
    // such a call, so the value set further down applies from NITDWI on. The reported value is the
    // window 9 for CLRDWI and the third argument 17 for NITDWI.
    driver_record().open_status = 1001;
    CLRDWI(9);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0], 100);
    EXPECT_EQ(reports[0][2], 1);
    EXPECT_EQ(reports[0][5], 9);
    driver_record().open_status = 1071;
    NITDWI(4, 2, 17);
    EXPECT_EQ(reports.back()[2], 3);
    EXPECT_EQ(reports.back()[5], 17);
    EXPECT_EQ(current_device().device_window, 1) << "a refused create changes no state";
}

TEST_F(DeviceWindows, RedrawSendsTheRefreshOrdersAndUpdates) {
    REDRAW();
    const std::vector<std::string> expected{"o8/10", "o8/10", "c71", "c71"};
    EXPECT_EQ(trace(), expected);
    // The trace leaves out arguments, so they are checked apart: of the two refresh orders, the
    // one with argument 2 goes first and the one with 0 second.
    EXPECT_EQ(calls()[0].argument(), 2);
    EXPECT_EQ(calls()[1].argument(), 0);
    calls().clear();
    RDRDWI(4);
    EXPECT_EQ(trace(), (std::vector<std::string>{"o2/5", "c71"}));
    EXPECT_EQ(calls()[0].argument(), 4);
}

TEST_F(DeviceWindows, WaitOnTooManyToolsUsesTheFirstTwenty) {
    // Twenty-one tools and the -1 that ends the list, one more than a wait takes. Error 42 reports
    // the cut, then error 40 the wait that got no answer.
    std::vector<int> tools(21, 211);
    tools.push_back(-1);
    std::array<int, 4> ints{};
    std::array<float, 2> reals{};
    EXPECT_EQ(INWAIT(0.0f, tools, ints, 4, reals, 2), -1);  // the recording driver answers nothing: 403
    const std::vector<DriverCall> waits = controls(70);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].control_params[1], 20);
    EXPECT_EQ(errors(), (std::vector<int>{42, 40}));
}

TEST_F(DeviceWindows, WaitWithoutToolsSendsNothing) {
    std::array<int, 1> ints{};
    std::array<float, 1> reals{};
    EXPECT_EQ(INWAIT(0.0f, std::array<int, 1>{-1}, ints, 0, reals, 0), -1);
    EXPECT_TRUE(controls(70).empty());
    EXPECT_EQ(errors(), std::vector<int>{40});
}

TEST_F(DeviceWindows, DeviceSelectorServesTheWaitFromThatDevice) {
    NITDEV(1);
    SELDEV(72);
    calls().clear();
    float x = 0.0f, y = 0.0f;
    // 1225 is 1 * 1024 + 201. SELDEV(72) made the recorded device current again, so a wait sent to
    // the current device would show up in controls(70).
    REQLOC(1225, x, y);  // selector 1, locator 201
    EXPECT_TRUE(controls(70).empty()) << "the wait went to device type 1";
    EXPECT_EQ(GDEVSL().current_type, 72);
    calls().clear();
    std::array<int, 2> ints{};
    std::array<float, 2> reals{};
    INWAIT(0.0f, std::array<int, 3>{201, 1225, -1}, ints, 1, reals, 2);
    EXPECT_EQ(errors().back(), 40);
    EXPECT_NE(std::find(errors().begin(), errors().end(), 41), errors().end())
        << "a selector on a later tool of a list is refused";
}

TEST_F(DeviceWindows, DeviceDataWithoutRealSevenTakesRealFive) {
    std::array<int, 3> ints{};
    std::array<float, 7> reals{};
    DATDEV(ints, 3, reals, 7);
    const std::vector<DriverCall> asks = controls(65);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].control_params[0], 3);
    EXPECT_EQ(asks[0].control_params[2], 7);
    // The recorder's pixel size is 0 here, so it answers neither real 5 nor real 7. Real 5 still
    // comes out as 1, and real 7 has to repeat it.
    EXPECT_FLOAT_EQ(reals[4], 1.0f);
    EXPECT_FLOAT_EQ(reals[6], reals[4]);
}

}  // namespace
}  // namespace vantel::device_windows_test
