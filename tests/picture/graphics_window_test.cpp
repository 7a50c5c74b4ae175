// Tests of the graphics window switched on and off on the virtual display:
// its place on the screen by WINDOW-SIZE, the device windows it defines and
// makes, the pick alternatives hidden while it is off, and its title.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "graphics/drivers/windows/screen_driver.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "picture/interaction/graphics_window.h"
#include "platform/windows.h"
#include "support/arguments.h"
#include "support/messages.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

class GraphicsWindow : public testing_support::ScreenPictureFixture {
protected:
    void SetUp() override {
        ScreenPictureFixture::SetUp();
        ResetArgs();
        reset_graphics_window();
    }
    void TearDown() override {
        ResetArgs();
        ScreenPictureFixture::TearDown();
    }
    static std::array<int, 4> screen_window() {
        const PictureState& p = picture_state();
        return {p.window_left, p.window_right, p.window_bottom, p.window_top};
    }
};

TEST_F(GraphicsWindow, WindowSizeSetsThePlaceOnTheScreen) {
    struct Case {
        const char* size;  // nullptr: not given
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {"100", {5, 144, 0, 100}},
        {"40", {2, 58, 30, 70}},
        {"50", {3, 72, 25, 75}},
        {"20", {2, 58, 30, 70}},   // below 40: as 40
        {"150", {5, 144, 0, 100}}, // above 100: as 100
        {nullptr, {10, 125, 20, 100}},
    };
    for (const Case& c : cases) {
        const std::string label = c.size ? c.size : "none";
        ResetArgs();
        if (c.size) {
            ASSERT_GE(SetArg(std::string_view(c.size), "WINDOW-SIZE"), 0) << label;
        }
        EXPECT_EQ(graphics_window_geometry(), c.expected) << label;
    }

    // The set-up puts it on the screen and the screen's opening applies it.
    ResetArgs();
    SetArg(std::string_view("50"), "WINDOW-SIZE");
    GRFWIN(1);
    EXPECT_EQ(screen_window(), (std::array<int, 4>{3, 72, 25, 75}));
    EXPECT_EQ(picture_state().window_change, 0);
}

TEST_F(GraphicsWindow, FirstSwitchOnDefinesAndMakesTheDeviceWindows) {
    GRFWIN(1);
    const PictureState& p = picture_state();
    EXPECT_EQ(p.interactive, 1);
    EXPECT_EQ(graphics_window_state(), 1);
    EXPECT_EQ(p.window_definition_count, 7);
    const DeviceWindowDefinition& drawing = p.window_definitions[kDrawingWindow - 1];
    EXPECT_EQ(drawing.colour, 21);
    EXPECT_EQ(drawing.anchor, kCommandLineWindow);
    for (int n = kCommandLineWindow; n <= kButtonPanelWindow; ++n) {
        EXPECT_EQ(p.window_definitions[static_cast<std::size_t>(n - 1)].defined, 1) << n;
        EXPECT_NE(screen_window_handle(n), 0) << n;
        if (n != kDrawingWindow) {
            EXPECT_EQ(p.window_definitions[static_cast<std::size_t>(n - 1)].colour, 23) << n;
        }
    }
    // Toolbar and panel lie in the button column, side by side.
    EXPECT_EQ(window_parent(screen_window_handle(kToolbarWindow)), screen_window_handle(kButtonColumnWindow));
    EXPECT_EQ(placed(kToolbarWindow).x1, placed(kButtonPanelWindow).x0);
    // The drawing window is square and current; the pick tables exist.
    EXPECT_EQ(placed(kDrawingWindow).x1 - placed(kDrawingWindow).x0,
              placed(kDrawingWindow).y1 - placed(kDrawingWindow).y0);
    EXPECT_NE(pick_state().priority_table, 0);
    EXPECT_NE(pick_state().item_table, 0);
    EXPECT_NE(panels_buffer(), 0);
    EXPECT_NE(pick_state().interaction_buffer, 0);
    EXPECT_EQ(pick_state().running_picture, 100);
    EXPECT_EQ(graphics_input_tools(), (std::array<int, 3>{211, -1, -1}));
}

// The position of input tool 2, where the drawing of a new item writes its
// next line, is kept by the screen in the graphics window as in line mode:
// what PUTTLP puts GETTLP reads back, a step lower with N, and neither raises
// a graphics error.
TEST_F(GraphicsWindow, TextToolPositionIsKeptInTheWindow) {
    for (const bool window : {true, false}) {
        if (window) {
            GRFWIN(1);
        } else {
            SETPDV(72);
            INIDEV();
        }
        std::array<float, 2> put{0.25f, 0.75f};
        PUTTLP(put, 0);
        std::array<float, 2> got{-9.0f, -9.0f};
        GETTLP(got);
        EXPECT_EQ(got, put) << (window ? "window" : "line mode");
        PUTTLP(put, 21);
        GETTLP(got);
        EXPECT_LT(got[1], 0.75f) << (window ? "window" : "line mode");
        EXPECT_EQ(got[0], 0.25f);
        EXPECT_EQ(errors(), std::vector<int>{}) << (window ? "window" : "line mode");
        if (window) GRFWIN(0);
    }
}

TEST_F(GraphicsWindow, SecondSwitchOnOnlyRedraws) {
    GRFWIN(1);
    const int panels = panels_buffer();
    picture_state().window_definitions[kMenuWindow - 1].width = 77;
    GRFWIN(1);
    EXPECT_EQ(picture_state().window_definitions[kMenuWindow - 1].width, 77);
    EXPECT_EQ(panels_buffer(), panels);
    EXPECT_EQ(picture_state().interactive, 1);
}

TEST_F(GraphicsWindow, OffHidesThePickAlternativesAndOnGivesThemBack) {
    // The set-up offers the seven kinds whose drawings carry pick names
    // (points to shapes, then elements and nodes); a command may offer more.
    GRFWIN(1);
    ASSERT_EQ(pick_state().alternative_count, 7);
    EXPECT_EQ(pick_state().alternatives[0].kind, 120);
    EXPECT_EQ(pick_state().alternatives[4].kind, 160);
    EXPECT_EQ(pick_state().alternatives[5].kind, 20);
    EXPECT_EQ(pick_state().alternatives[6].kind, 10);
    ALTADD(120, "POINT", 0, 2);
    ALTADD(170, "SET", 0, 2);
    ASSERT_EQ(pick_state().alternative_count, 8);
    GRFWIN(0);
    EXPECT_EQ(pick_state().alternative_count, 0);
    EXPECT_EQ(picture_state().interactive, 0);
    // The display is released: its slot is current but no longer open.
    const int slot = current_device_slot();
    int number = 0, state = 0, colours = 0;
    device_slot_state(slot, number, state, colours);
    EXPECT_EQ(state, slot_to_open);
    GRFWIN(1);
    EXPECT_EQ(pick_state().alternative_count, 8);
    EXPECT_EQ(picture_state().interactive, 1);
    // The window is back with its device windows: a new drawing clears the
    // drawing window without a graphics error.
    EXPECT_NE(screen_window_handle(kDrawingWindow), 0);
    EXPECT_EQ(picture_state().window_definitions[kDrawingWindow - 1].defined, 1);
    NEWPIC();
    EXPECT_TRUE(errors().empty());
}

TEST_F(GraphicsWindow, AnchorInAnotherContainerStops) {
    PWDDEF(2, 1, 0, 1, 1, 23, 2, 1, 3, 100, 10, 0, 0);
    for (const auto& [n, container, anchor] : {std::array<int, 3>{3, 4, 2}, std::array<int, 3>{31, 1, 0},
                                               std::array<int, 3>{3, 1, 31}}) {
        EXPECT_EQ(stop_status([n = n, container = container, anchor = anchor] {
                      PWDDEF(n, container, anchor, 1, 4, 21, 2, 2, 1, 0, 100, 0, 0);
                  }),
                  1)
            << n << " " << container << " " << anchor;
        EXPECT_TRUE(log_has(" ***** SYSTEM ERROR IN ROUTINE: PWDDEF *****"));
        CLRWDF();
        MSGCLR();
    }
    EXPECT_EQ(picture_state().window_definition_count, 2);
}

TEST_F(GraphicsWindow, RlsidvActsOnTheScreenOnly) {
    GRFWIN(1);
    RLSIDV(34);
    EXPECT_EQ(picture_state().window_definitions[kDrawingWindow - 1].defined, 1);
    RLSIDV(72);
    for (int n = kCommandLineWindow; n <= kButtonPanelWindow; ++n)
        EXPECT_EQ(picture_state().window_definitions[static_cast<std::size_t>(n - 1)].defined, 0) << n;
    EXPECT_EQ(picture_state().window_definitions[kGraphicsWindow - 1].defined, 1);
    int number = 0, state = 0, colours = 0;
    device_slot_state(current_device_slot(), number, state, colours);
    EXPECT_EQ(state, slot_to_open);
}

TEST_F(GraphicsWindow, TitleIsPrefixAndName) {
    GWTITL("C:\\MODELS\\", "T1");
    GRFWIN(1);
    EXPECT_EQ(window_title(screen_window_handle(kGraphicsWindow)), "C:\\MODELS\\ T1");
}

}  // namespace
}  // namespace vantel
