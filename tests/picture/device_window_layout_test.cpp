// Tests of the layout of the graphics window's device windows on the virtual
// display: the command line, the square drawing window on it, the button
// column and the menu beside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/drivers/windows/screen_driver.h"
#include "graphics/kernel/device_windows.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "platform/windows.h"
#include "support/messages.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

using testing_support::WindowRule;

class DeviceWindowLayout : public testing_support::ScreenPictureFixture {
protected:
    // Opens the screen with the graphics window's definitions and its place
    // on the screen; F, RP and the factor of unit 2 of window 1 as the layout
    // computes them.
    void open_screen() {
        define_graphics_window();
        put_screen_window(10, 125, 20, 100);
        SETPDV(72);
        INIDEV();
        SELDWI(1);
        float r1 = 0, r2 = 0, r4 = 0, r5 = 0, r7 = 0;
        DWIDAT(r1, r2, r4, r5, r7);
        f = r1 / r5;
        rp = static_cast<int>(r2 / r7);
        o = f / (r4 * 1000.0f / r2);
    }
    static WindowRect rect(int n) { return window_rect(screen_window_handle(n)); }

    void expect_stop(const std::function<void()>& action, const std::string& routine) {
        EXPECT_EQ(stop_status(action), 1) << routine;
        EXPECT_TRUE(log_has(" ***** SYSTEM ERROR IN ROUTINE: " + routine + " *****")) << routine;
        CLRWDF();
        MSGCLR();
    }

    float f = 0.0f, o = 0.0f;
    int rp = 0;
};

TEST_F(DeviceWindowLayout, CommandLineDrawingWindowButtonColumnAndMenu) {
    open_screen();
    ASSERT_GT(o, 1.0f);
    const int full = static_cast<int>(f);
    const int line = static_cast<int>(10.0f * o);

    // The command line spans the width at the bottom, 10 units of unit 2 high.
    const DeviceWindowPlace command = placed(2);
    EXPECT_EQ(command.x0, 0);
    EXPECT_EQ(command.x1, full);
    EXPECT_EQ(command.y0, 0);
    EXPECT_EQ(command.y1, line);

    // The drawing window starts at the command line's upper left corner, takes
    // all the height above it, and is square.
    const DeviceWindowPlace drawing = placed(3);
    EXPECT_EQ(drawing.x0, 0);
    EXPECT_EQ(drawing.y0, line);
    EXPECT_EQ(drawing.y1, rp);
    EXPECT_EQ(drawing.x1 - drawing.x0, drawing.y1 - drawing.y0);

    // The button column stands beside it, 30 units wide and as high; the menu takes the rest.
    const DeviceWindowPlace column = placed(4);
    EXPECT_EQ(column.x0, drawing.x1);
    EXPECT_EQ(column.x1 - column.x0, static_cast<int>(30.0f * o));
    EXPECT_EQ(column.y0, drawing.y0);
    EXPECT_EQ(column.y1, drawing.y1);
    const DeviceWindowPlace menu = placed(5);
    EXPECT_EQ(menu.x0, column.x1);
    EXPECT_EQ(menu.x1, full);

    // The toolbar and the panel share the column's width.
    const DeviceWindowPlace toolbar = placed(6);
    const DeviceWindowPlace panel = placed(7);
    EXPECT_EQ(toolbar.x0, 0);
    EXPECT_EQ(panel.x0, toolbar.x1);
    EXPECT_NEAR(panel.x1, column.x1 - column.x0, 1);

    // The windows on the display: sized as placed, the drawing window sitting on the command line.
    for (int n = 2; n <= 7; ++n) {
        const DeviceWindowPlace p = placed(n);
        EXPECT_EQ(client_rect(screen_window_handle(n)).width(), p.x1 - p.x0) << n;
        EXPECT_EQ(client_rect(screen_window_handle(n)).height(), p.y1 - p.y0) << n;
    }
    EXPECT_EQ(rect(3).left, rect(2).left);
    EXPECT_EQ(rect(3).bottom, rect(2).top);
    EXPECT_EQ(rect(4).left, rect(3).right);
    EXPECT_EQ(rect(4).top, rect(3).top);
    EXPECT_EQ(rect(5).left, rect(4).right);
    EXPECT_EQ(rect(7).left, rect(6).right);
}

TEST_F(DeviceWindowLayout, SizesThatCannotBeSettledStopTheRun) {
    open_screen();
    // A fixed size in an unknown unit.
    define_window(2, {1, 0, 1, 1, 4, 3, 3, 100, 10, 0, 0});
    expect_stop([] { PWDSIZ(); }, "PWDSIZ");
    // Width and height each waiting for the other.
    define_window(2, {1, 0, 1, 1, 2, 2, 2, 0, 0, 0, 0});
    expect_stop([] { PWDSIZ(); }, "PWDSIZ");
    // Anchored to itself: not yet placed.
    define_window(2, {1, 2, 1, 4, 2, 1, 3, 100, 10, 0, 0});
    expect_stop([] { PWDSIZ(); }, "PWDSIZ");
}

}  // namespace
}  // namespace vantel
