// Tests of the graphics window's event loop and of learned buttons on the
// virtual display: scripted events (typed text, keys, clicks, the close box)
// drive the real screen driver, and each call of PICLIN gives the line the
// command input would read.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "cmdinput/real_expressions.h"
#include "graphics/kernel/device_windows.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "picture/core/zoom.h"
#include "picture/interaction/command_hooks.h"
#include "picture/interaction/drawing_picks.h"
#include "picture/interaction/event_loop.h"
#include "picture/interaction/graphics_window.h"
#include "picture/interaction/input_event.h"
#include "picture/interaction/learned_buttons.h"
#include "picture/interaction/panel_drawing.h"
#include "picture/interaction/panel_table.h"
#include "picture/interaction/prompt_menu_state.h"
#include "picture/line_mode_input.h"
#include "picture/picture_callbacks.h"
#include "platform/scripted_input.h"
#include "platform/virtual_display.h"
#include "support/text.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel::event_loop_test {
namespace {

constexpr int kUnit = 5;
constexpr int kLength = 512;

int g_redraws = 0;
std::vector<std::pair<std::string, int>> g_draws;

void redraw() { ++g_redraws; }
void pick_info(std::string_view, int, int) {}
void draw(std::string_view text, int value) { g_draws.emplace_back(std::string(text), value); }

// What one call of PICLIN gave: its flag and the line without trailing blanks.
struct Call {
    int flag = 0;
    std::string line;
    bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.flag << " '" << c.line << "'"; }

class EventLoop : public testing_support::ScreenPictureFixture {
protected:
    void SetUp() override {
        ScreenPictureFixture::SetUp();
        // No picture files: every wait draws the windows again.
        set_screen_output_directory(std::nullopt);
        reset_graphics_window();
        reset_panel_table();
        reset_picture_callbacks();
        reset_command_hooks();
        reset_event_loop();
        g_redraws = 0;
        g_draws.clear();
        REGRDW(redraw);
        REGPRT(pick_info);
        REGDRU(draw);
        PNLDRW("DRAW GEO", 1);
        PNLGRP("Present:", panel_group_heading);
        const std::vector<std::string> three{"FIRST;;", "SECOND;;", "THIRD;;"};
        PNLBTN("THREE", three, 3);
        const std::vector<std::string> on{"ON;;"}, off{"OFF 1;;", "OFF 2;;"};
        PNLTGL("ON", on, 1, "OFF", off, 2, 0);
        GRFWIN(1);
        PUTIUN(kUnit);
        CMDPRM("#", " ", " ");
    }
    void TearDown() override {
        set_scripted_input_file(std::nullopt);
        reset_event_loop();
        reset_command_hooks();
        reset_panel_table();
        reset_picture_callbacks();
        reset_graphics_window();
        ScreenPictureFixture::TearDown();
    }

    // The events the next calls take, one a line.
    void script(const std::string& events) {
        const std::string path = scratch.path("events");
        std::ofstream(path) << events;
        set_scripted_input_file(path);
    }
    static Call call() {
        std::string line(kLength, '#');
        int flag = 99;
        PICLIN(kUnit, line, kLength, flag);
        EXPECT_EQ(line.size(), static_cast<std::size_t>(kLength));
        return {flag, std::string(trimmed(line))};
    }
    static std::vector<Call> calls(int n) {
        std::vector<Call> out;
        for (int i = 0; i < n; ++i) out.push_back(call());
        return out;
    }

    // A click at the middle of row ROW of window W (the toolbar or the
    // panel, SEPARATORS separators above the row), button B.
    static std::string click_row(int w, int row, int separators = 0, int b = 1) {
        SELDWI(w);
        const WindowSurface s = window_surface();
        SELDWI(kDrawingWindow);
        const float row_height = s.height / 35.0f;
        const float top = static_cast<float>(separators) * 5.0f * panel_text_mm * 0.001f / s.metres;
        const float y = (s.height - top - (static_cast<float>(row) - 0.5f) * row_height) / s.height;
        char text[80];
        std::snprintf(text, sizeof text, "click %d 0.5 %.5f %d\n", w, static_cast<double>(y), b);
        return text;
    }
    // Toolbar rows: "View:", nine view buttons, then LEARN and INFO below one separator.
    static std::string toolbar(int code) {
        for (int i = 1; i <= panel_entry_count(); ++i) {
            const PanelEntry& e = panel_entry(i);
            if (e.code != code) continue;
            if (i <= 9) return click_row(kToolbarWindow, i + 1);
            return click_row(kToolbarWindow, e.code == button_learn ? 12 : 13, 1);
        }
        return {};
    }
    // Panel rows: the heading, THREE, the shown toggle half, then learned buttons.
    static std::string panel(int row, int b = 1) { return click_row(kButtonPanelWindow, row, 0, b); }

    static int entry_of(std::string_view caption) {
        for (int i = 1; i <= panel_entry_count(); ++i) {
            if (same_text(panel_entry(i).caption, caption)) return i;
        }
        return 0;
    }
};

TEST_F(EventLoop, NotActingLeavesTheLineToTheCaller) {
    script("type X\nkey RETURN\n");
    struct Case {
        const char* what;
        int interactive, unit;
    };
    for (const Case& c : {Case{"interactive mode off", 0, kUnit}, Case{"another unit", 1, kUnit + 1}}) {
        picture_state().interactive = c.interactive;
        std::string line(kLength, '#');
        int flag = 99;
        PICLIN(c.unit, line, kLength, flag);
        EXPECT_EQ(flag, 0) << c.what;
        EXPECT_EQ(line, std::string(kLength, '#')) << c.what;
    }
    picture_state().interactive = 1;
    EXPECT_EQ(call(), (Call{1, "X"})) << "the events were left for the window";
}

TEST_F(EventLoop, TypedLinesAreEditedInTheWindow) {
    struct Case {
        const char* what;
        const char* events;
        std::vector<Call> calls;
    };
    const Case cases[] = {
        {"Enter alone", "key RETURN\n", {{1, ""}}},
        {"two characters, backspace, a third", "type AB\nkey BACKSPACE\ntype C\nkey RETURN\n", {{1, "AC"}}},
        {"delete as backspace", "type AB\nkey DELETE\nchar 127\nkey RETURN\n", {{1, "A"}}},
        {"backspace on the only character goes back to the idle line",
         "type A\nkey BACKSPACE\nkey RETURN\n", {{1, ""}}},
        {"a tab becomes a blank", "type A\nkey TAB\ntype B\nkey RETURN\n", {{1, "A B"}}},
        {"a line feed is ignored", "type A\nchar 10\ntype B\nkey RETURN\n", {{1, "AB"}}},
        {"control-C drops what is typed", "type ABC\nchar 3\ntype D\nkey RETURN\n", {{1, "D"}}},
        {"control-C with nothing typed", "char 3\n", {{1, ".."}}},
        {"a click while typing is no character", "type A\nclick 3 0.5 0.5\ntype B\nkey RETURN\n", {{1, "AB"}}},
        {"one line per call", "type ONE\nkey RETURN\ntype TWO\nkey RETURN\n", {{1, "ONE"}, {1, "TWO"}}},
    };
    for (const Case& c : cases) {
        script(c.events);
        EXPECT_EQ(calls(static_cast<int>(c.calls.size())), c.calls) << c.what;
    }
}

TEST_F(EventLoop, WaitsEndWithoutSpinning) {
    struct Case {
        const char* what;
        const char* events;
        Call expected;
    };
    const Case cases[] = {
        {"no event at all", "", {0, ""}},
        {"the events end while typing", "type HALF\n", {0, "HALF"}},
        {"a function key is ignored", "key F5\n", {0, ""}},
        {"closed after a typed line was dropped", "type A\nkey BACKSPACE\nclose\n", {-1, ""}},
    };
    for (const Case& c : cases) {
        script(c.events);
        const Call got = call();
        EXPECT_EQ(got.flag, c.expected.flag) << c.what;
        if (c.expected.flag == -1) {
            EXPECT_EQ(got.line, "") << c.what;
        }
    }
    // The window stays closed: every later wait answers the same.
    EXPECT_EQ(call().flag, -1);
}

TEST_F(EventLoop, MiddleButtonAbandons) {
    script(panel(2, 3) + "click 3 0.5 0.5 3\n");
    EXPECT_EQ(calls(2), (std::vector<Call>{{1, ".."}, {1, ".."}}));
}

TEST_F(EventLoop, PanelButtonsReplayTheirLines) {
    // THREE returns its lines on three calls: the later two without a wait,
    // so the close box is still there for the fourth.
    script(panel(2) + "close\n");
    EXPECT_EQ(calls(4), (std::vector<Call>{{1, "FIRST;;"}, {1, "SECOND;;"}, {1, "THIRD;;"}, {-1, ""}}));
    // The close ends the input for good, as the end of a command file does:
    // a later call gives -1 at once, whatever the window would give.
    script(panel(3));
    EXPECT_EQ(call().flag, -1);
    reset_event_loop();

    // The toggle shows its other half once pressed, and the first again after.
    const int on = entry_of("ON"), off = entry_of("OFF");
    ASSERT_EQ(off, on + 1);
    script(panel(3) + panel(3) + panel(3));
    EXPECT_EQ(call(), (Call{1, "ON;;"}));
    EXPECT_EQ(panel_entry(on).kind, -panel_toggle_first);
    EXPECT_EQ(panel_entry(off).kind, panel_toggle_second);
    EXPECT_EQ(calls(2), (std::vector<Call>{{1, "OFF 1;;"}, {1, "OFF 2;;"}}));
    EXPECT_EQ(panel_entry(on).kind, panel_toggle_first);
    EXPECT_EQ(panel_entry(off).kind, -panel_toggle_second);
    EXPECT_EQ(call(), (Call{1, "ON;;"}));
}

TEST_F(EventLoop, ViewButtonsActAndWaitAgain) {
    struct Case {
        int code;
        std::array<float, 3> eye;
    };
    const Case cases[] = {
        {button_x_axis, {1, 0, 0}},
        {button_y_axis, {0, 1, 0}},
        {button_z_axis, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        g_redraws = 0;
        script(toolbar(c.code) + "type DONE\nkey RETURN\n");
        EXPECT_EQ(call(), (Call{1, "DONE"})) << c.code;
        std::array<float, 3> eye{};
        GETVEY(1, eye);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(eye[static_cast<std::size_t>(k)], c.eye[static_cast<std::size_t>(k)], 1e-6f) << c.code;
        EXPECT_EQ(g_redraws, 1) << c.code;
    }
    g_redraws = 0;
    script(toolbar(button_refresh) + "key RETURN\n");
    EXPECT_EQ(call(), (Call{1, ""}));
    EXPECT_EQ(g_redraws, 1);
}

TEST_F(EventLoop, DrawEntryAndPickAlternativesUnderSelect) {
    // With a kind to pick the toolbar ends with "Select:", the draw entry and the kind.
    ALTADD(120, "POINTS", 0, 2);
    ASSERT_EQ(pick_state().alternatives[0].state, 1);
    g_redraws = 0;
    script(click_row(kToolbarWindow, 18, 2) + click_row(kToolbarWindow, 19, 2) + "key RETURN\n");
    EXPECT_EQ(call(), (Call{1, ""}));
    EXPECT_EQ(g_draws, (std::vector<std::pair<std::string, int>>{{" ", 1}}));
    EXPECT_EQ(g_redraws, 0) << "the draw routine draws; no redraw follows";
    EXPECT_EQ(pick_state().alternatives[0].state, 0);
}

TEST_F(EventLoop, InfoButtonSwitchesTheInfoMode) {
    const int info = entry_of("INFO");
    script(toolbar(button_info) + "key RETURN\n" + click_row(kToolbarWindow, 13, 1) + "key RETURN\n");
    EXPECT_EQ(call(), (Call{1, ""}));
    EXPECT_TRUE(info_mode());
    EXPECT_EQ(panel_entry(info).kind, -panel_toolbar_button);
    EXPECT_EQ(call(), (Call{1, ""}));
    EXPECT_FALSE(info_mode());
    EXPECT_EQ(panel_entry(info).kind, panel_toolbar_button);
}

TEST_F(EventLoop, MenuItemsReturnTheirText) {
    const std::vector<std::string> names{"POINT", "LINE"};
    CMDALT(kUnit, names, 30, 2, "", -1, 0, 0);
    // The menu's rows are 35 to the window's height, as the panels'.
    script(click_row(kMenuWindow, 2) + click_row(kMenuWindow, 1));
    EXPECT_EQ(calls(2), (std::vector<Call>{{1, "POINT"}, {1, "LINE"}}));
}

TEST_F(EventLoop, LearnedButtonReplaysTheRecordedCommands) {
    // LEARN, a name of nine characters, then a command answered over two
    // calls and a second command, each at the top-level prompt.
    script(toolbar(button_learn) + "type LONGNAME9\nkey RETURN\ntype POINT P1\nkey RETURN\n");
    EXPECT_EQ(call(), (Call{1, "POINT P1"}));
    EXPECT_TRUE(learning());
    EXPECT_EQ(learn_name(), "LONGNAME");
    EXPECT_EQ(panel_entry(entry_of("LEARN")).kind, -panel_toolbar_button);
    CMDPRM("Coordinates", "?", " ");
    script("type 1 2 3\nkey RETURN\n");
    EXPECT_EQ(call(), (Call{1, "1 2 3"}));
    CMDPRM("#", " ", " ");
    script("type END\nkey RETURN\n");
    EXPECT_EQ(call(), (Call{1, "END"}));
    EXPECT_EQ(trimmed(learn_line(1)), "POINT P1 1 2 3");
    EXPECT_EQ(trimmed(learn_line(2)), "END");

    // LEARN again ends the recording; the new button is the panel's last row.
    const int before = panel_entry_count();
    script(toolbar(button_learn) + panel(4) + "close\n");
    EXPECT_EQ(call(), (Call{1, "POINT P1 1 2 3"}));
    EXPECT_FALSE(learning());
    ASSERT_EQ(panel_entry_count(), before + 1);
    EXPECT_EQ(panel_entry(before + 1).caption, "LONGNAME");
    EXPECT_EQ(panel_entry(before + 1).kind, panel_command);
    EXPECT_EQ(panel_entry(entry_of("LEARN")).kind, panel_toolbar_button);
    EXPECT_EQ(calls(2), (std::vector<Call>{{1, "END"}, {-1, ""}}));
}

TEST_F(EventLoop, LearningThatMakesNoButton) {
    struct Case {
        const char* what;
        std::string events;
    };
    const Case cases[] = {
        {"button 3 while naming", toolbar(button_learn) + "type NAME\nclick 2 0.5 0.5 3\nkey RETURN\n"},
        {"LEARN twice with nothing between",
         toolbar(button_learn) + "type NAME\nkey RETURN\n" + toolbar(button_learn) + "key RETURN\n"},
        {"the name restarted with button 2 and then cancelled",
         toolbar(button_learn) + "type NAME\nclick 2 0.5 0.5 2\nchar 3\nkey RETURN\n"},
    };
    for (const Case& c : cases) {
        const int before = panel_entry_count();
        script(c.events);
        EXPECT_EQ(call(), (Call{1, ""})) << c.what;
        EXPECT_FALSE(learning()) << c.what;
        EXPECT_EQ(panel_entry_count(), before) << c.what;
        EXPECT_EQ(panel_entry(entry_of("LEARN")).kind, panel_toolbar_button) << c.what;
    }
    // No input while the name is typed: the caller reads its unit.
    script(toolbar(button_learn) + "type NA\n");
    EXPECT_EQ(call().flag, 0);
    EXPECT_FALSE(learning());
}

TEST_F(EventLoop, LearnRecordsAtMostTwentyLines) {
    script(toolbar(button_learn) + "type MANY\nkey RETURN\nkey RETURN\n");
    EXPECT_EQ(call(), (Call{1, ""}));
    for (int i = 2; i <= kLearnLines + 2; ++i) {
        script("type C" + std::to_string(i) + "\nkey RETURN\n");
        EXPECT_EQ(call(), (Call{1, "C" + std::to_string(i)}));
    }
    EXPECT_EQ(learn_line_number(), kLearnLines);
    EXPECT_EQ(trimmed(learn_line(kLearnLines)), "C20");
    int notes = 0;
    for (const std::string& line : log()) notes += line.find("LEARN RECORDS AT MOST 20 COMMAND LINES") != std::string::npos;
    EXPECT_EQ(notes, 1) << "said once";
    const int before = panel_entry_count();
    script(toolbar(button_learn) + "close\n");
    EXPECT_EQ(call().flag, -1);
    ASSERT_EQ(panel_entry_count(), before + 1);
    EXPECT_EQ(panel_entry(before + 1).line_count, kLearnLines);
}

// A drag in the drawing window while a command waits for one (pick hint 1)
// comes back as three coordinate lines, four with the resolution (hint 3),
// the first at once and the others on the next calls without a wait; a
// polygon clicked with the extend modifier held (hint 2) as its corner count,
// first corner, view ray and edges.
TEST_F(EventLoop, DragsAndPolygonsInTheDrawingWindowBecomeCoordinateLines) {
    FRMLAY();
    SCLPIC();
    for (int v = 1; v <= 4; ++v) PUTVPF(v, 1, v == 1 ? 1 : 0);
    PUTVEY(1, std::array<float, 3>{0.0f, 0.0f, 1.0f}, 2);
    PUTUCF(1, 1);
    SCLTRN(10.0f, std::array<float, 3>{0.0f, 0.0f, 0.0f}, 1);
    const auto fields = [](const Call& c) {
        std::istringstream in(c.line);
        int n = 0;
        for (float value = 0.0f; in >> value;) ++n;
        return n;
    };
    for (int resolution : {0, 1}) {
        SCOPED_TRACE(resolution);
        PICCLN(1);
        PICCLD(resolution);
        script("drag 3 0.4 0.4 0.6 0.7\n");
        const std::vector<Call> got = calls(3 + resolution);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].flag, 1) << i;
            EXPECT_EQ(fields(got[i]), i < 3 ? 3 : 1) << i << ": " << got[i];
        }
        // The queue is used up: the next call waits, and nothing is left to come.
        EXPECT_EQ(call().flag, 0);
    }
    PICCLN(0);
    PICCLD(0);

    PCKHN2(1);
    script("click 3 0.4 0.4 1 SHIFT\nclick 3 0.6 0.4 1 SHIFT\nclick 3 0.6 0.6 1 SHIFT\nclick 3 0.5 0.7 1\n");
    const Call first = call();
    ASSERT_EQ(first.flag, 1);
    const int corners = std::stoi(first.line);
    EXPECT_EQ(corners, 4) << "three clicked corners and the closing one";
    for (int i = 0; i < corners + 1; ++i) {
        const Call c = call();
        EXPECT_EQ(c.flag, 1) << i;
        EXPECT_EQ(fields(c), 3) << i << ": " << c;
    }
    EXPECT_EQ(call().flag, 0);
    PCKHN2(0);
}

// A close of the window read by a tool that waits for its own events (the
// polygon collection, the rotation, the pan) ends the call as the loop's own
// close does, without reading what comes after it.
TEST_F(EventLoop, AWindowClosedInsideAToolEndsTheCall) {
    FRMLAY();
    SCLPIC();
    for (int v = 1; v <= 4; ++v) PUTVPF(v, 1, v == 1 ? 1 : 0);
    struct Case {
        const char* what;
        bool polygon;
        std::string events;
    };
    // Input that comes after the close: a loop that went on waiting would read it.
    const std::string after = "type X\nkey RETURN\n";
    const std::vector<Case> cases{
        {"polygon", true, "click 3 0.4 0.4 1 SHIFT\nclose\n" + after},
        {"rotation", false, toolbar(button_rotate) + "close\n" + after},
        {"pan", false, toolbar(button_pan) + "close\n" + after},
    };
    for (const Case& c : cases) {
        PCKHN2(c.polygon ? 1 : 0);
        script(c.events);
        EXPECT_EQ(call().flag, -1) << c.what;
        EXPECT_FALSE(window_close_noted()) << c.what << ": the note is taken";
    }
    PCKHN2(0);
}

// A pointer motion in the drawing window is taken as a hover only when it
// has gone five device steps from where the last hover was taken, in either
// direction; smaller motions and motions in other windows change nothing.
TEST_F(EventLoop, PointerMotionsUnderFiveDeviceStepsChangeNothing) {
    const DeviceWindowPlace p = placed(kDrawingWindow);
    const float dx = 1.0f / static_cast<float>(p.x1 - p.x0);  // one pixel as a fraction of the width
    const float dy = 1.0f / static_cast<float>(p.y1 - p.y0);
    const auto move = [](int w, float x, float y) {
        char text[80];
        std::snprintf(text, sizeof text, "move %d %.6f %.6f\n", w, static_cast<double>(x), static_cast<double>(y));
        return std::string(text);
    };
    script(move(kDrawingWindow, 0.5f, 0.5f));
    EXPECT_EQ(call().flag, 0);
    const std::array<float, 2> first = hover_position();
    struct Case {
        const char* what;
        int window;
        float fx, fy;  // the motion from the first hover, in pixels
        bool taken;
    };
    const std::vector<Case> cases{
        {"three steps right", kDrawingWindow, 3.0f, 0.0f, false},
        {"three steps down and left", kDrawingWindow, -3.0f, -3.0f, false},
        {"in the toolbar", kToolbarWindow, 40.0f, 40.0f, false},
        {"seven steps up", kDrawingWindow, 0.0f, 7.0f, true},
    };
    for (const Case& c : cases) {
        script(move(c.window, 0.5f + c.fx * dx, 0.5f + c.fy * dy));
        EXPECT_EQ(call().flag, 0) << c.what;
        const std::array<float, 2> now = hover_position();
        EXPECT_EQ(now != first, c.taken) << c.what;
    }
}

// A value read answered in the window tells the window its default, though
// the answer typed needs none, or "?" where the read allows no default.
TEST_F(EventLoop, ValueReadsTellTheWindowTheirDefault) {
    CMDINI(3, 2000000, kUnit, 6);
    struct Case {
        const char* what;
        void (*read)();
        const char* kind;
        const char* shown;
        int index;
    };
    const Case cases[] = {
        {"an integer", [] { int v = 0; NXTINT(v, 5, "Count"); }, "Integer", "5", 0},
        {"a real", [] { float v = 0; NXTREA(v, 2.5F, "Length"); }, "Real", "2.5", 0},
        {"an integer without default",
         [] {
             int v = 0;
             NODFLT();
             NXTINT(v, 5, "Count");
         },
         "Integer", "?", -1},
        {"a real expression",
         [] {
             std::array<float, 8> values{};
             std::array<int, 16> code{};
             std::string work(80, ' ');
             int nval = 0, ncode = 0, nchar = 0;
             RUMREA(values, code, work, nval, ncode, nchar, 80, 0.75F, "Position", nullptr);
         },
         "Real expression", "0.75", 0},
    };
    for (const Case& c : cases) {
        reset_command_hooks();
        script("type 7\nkey RETURN\n");
        c.read();
        EXPECT_EQ(CMDABT(), 0) << c.what;
        const PromptMenuState& m = prompt_menu_state();
        EXPECT_EQ(m.value_prompt_active, 1) << c.what;
        EXPECT_EQ(stripped(m.kind_word), c.kind) << c.what;
        EXPECT_EQ(stripped(m.default_text), c.shown) << c.what;
        EXPECT_EQ(m.default_index, c.index) << c.what;
    }
}

}  // namespace
}  // namespace vantel::event_loop_test
