// Tests of the picks in the drawing window on the virtual display: items
// drawn as item pictures with their pick names, found by the real hit search
// under the pointer or inside an area, returned as lines, stepped through
// with button 2, and the polygons a user draws with the mouse.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/interaction/drawing_picks.h"
#include "picture/interaction/input_event.h"
#include "picture/interaction/pick_support.h"
#include "picture/picture_callbacks.h"
#include "platform/scripted_input.h"
#include "platform/virtual_display.h"
#include "support/memory.h"
#include "support/text.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

constexpr int kPoints = 120;
constexpr int kLines = 130;

// One item: a line from (x0, y0) to (x1, y1) drawn as an item picture named NAME.
struct Item {
    int kind;
    int number;
    std::string name;
    float x0, y0, x1, y1;
};

class DrawingPicks : public testing_support::ScreenPictureFixture {
protected:
    void SetUp() override {
        ScreenPictureFixture::SetUp();
        // Nothing here looks at the windows' PNG files: none are written.
        set_screen_output_directory(std::string());
        reset_drawing_picks();
        reset_pick_support();
        reset_picture_callbacks();
        start_interactive();
        PWDSIZ();
        ALTADD(kPoints, "POINTS", 17, 2);
        ALTADD(kLines, "LINES", 8, 2);
        ALTFLG(kPoints, 1);
        ALTFLG(kLines, 1);
        SELDWI(3);
        float height = 0.0f, metres = 0.0f;
        DWIDAT(size, height, metres, step_x, step_y);
    }
    void TearDown() override {
        set_scripted_input_file(std::nullopt);
        reset_picture_callbacks();
        reset_drawing_picks();
        ScreenPictureFixture::TearDown();
    }

    // The items drawn into the model picture as the display commands draw them.
    void draw(const std::vector<Item>& items) {
        SELDWI(3);
        WINDW(0.0f, 1.0f, 0.0f, 1.0f);
        VPORT(0.0f, size, 0.0f, size);
        BGNMPC();
        int first = 1;
        for (const Item& i : items) {
            BGNIPC(i.kind, i.number, first, 5, 5);
            first = 0;
            PBNAMT(i.kind, i.number, i.name, static_cast<int>(i.name.size()));
            LINE(i.x0, i.y0, 0);
            LINE(i.x1, i.y1, 1);
            ENDPNM();
            ENDIPC();
        }
        ENDMPC();
    }
    // Three points side by side at mid height: short vertical strokes.
    void draw_three_points() {
        draw({{kPoints, 1, "P1", 0.3f, 0.49f, 0.3f, 0.51f},
              {kPoints, 2, "P2", 0.5f, 0.49f, 0.5f, 0.51f},
              {kPoints, 3, "P3", 0.7f, 0.49f, 0.7f, 0.51f}});
    }
    // Button release in the drawing window at the fractions (X, Y), pressed at (X0, Y0).
    InputEvent release(float x, float y, float x0, float y0, bool extend = false, int code = 1) const {
        InputEvent e;
        e.ints[0] = code;
        e.ints[1] = kEventButton;
        e.ints[2] = extend ? 1 : 0;
        e.reals = {x * size, y * size, x0 * size, y0 * size};
        e.window = 3;
        return e;
    }
    InputEvent click(float x, float y, bool extend = false) const { return release(x, y, x, y, extend); }
    // The events a user gives next, one scripted line each.
    void script(const std::vector<std::string>& lines) {
        const std::string path = scratch.path("events.txt");
        std::ofstream out(path);
        for (const std::string& l : lines) out << l << "\n";
        out.close();
        set_scripted_input_file(path);
    }
    // The lines of an area selection: the first, then one per call until none is left.
    static std::vector<std::string> selection_lines(PickStep first, const std::string& line) {
        std::vector<std::string> lines;
        if (first != PickStep::Line) return lines;
        lines.emplace_back(trimmed(line));
        std::string next(512, ' ');
        while (hit_list_pending() && lines.size() < 20) {
            if (next_pending_hit(next) != PickStep::Line) break;
            lines.emplace_back(trimmed(next));
        }
        return lines;
    }
    // The pictures remembered in the priority table.
    static std::vector<int> raised() {
        std::vector<int> pictures;
        const int table = pick_state().priority_table;
        std::array<int, 1> key{}, data{};
        int selector = 0, found = 0;
        for (BTMFST(table, key, selector, data, found); found == 1; BTMNXT(table, key, selector, data, found))
            pictures.push_back(key[0]);
        return pictures;
    }

    float size = 1.0f, step_x = 0.0f, step_y = 0.0f;
};

TEST_F(DrawingPicks, AreaSelectionReturnsTheItemsOfExpectedKindsBetweenTheTexts) {
    draw_three_points();
    struct Case {
        std::string what;
        std::string closing;
        int points_flag, points_state;
        float x0, x1;  // the dragged rectangle, from mid height +- 0.1
        std::vector<std::string> lines;
        bool pending_after;
    };
    const std::vector<Case> cases{
        {"three items", ")", 1, 1, 0.2f, 0.8f, {"(        P1", "P2", "P3", ")"}, false},
        {"two of them, no closing text", "", 1, 1, 0.4f, 0.8f, {"(        P2", "P3"}, false},
        {"nothing inside", ")", 1, 1, 0.8f, 0.9f, {}, false},
        {"kind switched off", ")", 1, 0, 0.2f, 0.8f, {}, false},
        {"kind not expected", ")", 0, 1, 0.2f, 0.8f, {}, false},
    };
    for (const Case& c : cases) {
        PCKTXT(1, "(", c.closing);
        PickAlternative& points = pick_state().alternatives[0];
        points.flag = c.points_flag;
        points.state = c.points_state;
        std::string line(512, ' ');
        const PickStep step = area_selection(release(c.x1, 0.6f, c.x0, 0.4f), line);
        EXPECT_EQ(step, c.lines.empty() ? PickStep::Redraw : PickStep::Line) << c.what;
        EXPECT_EQ(selection_lines(step, line), c.lines) << c.what;
        EXPECT_EQ(line.size(), 512u) << c.what;
        EXPECT_EQ(hit_list_pending(), c.pending_after) << c.what;
        reset_highlight();
    }
    // A click is no area: the event goes on to the hover, pick or button steps.
    std::string line(512, 'x');
    EXPECT_EQ(area_selection(click(0.5f, 0.5f), line), PickStep::NotArea);
    EXPECT_EQ(line, std::string(512, 'x'));
}

TEST_F(DrawingPicks, PolygonDrawnWithTheExtendModifierSelectsWhatLiesInside) {
    draw_three_points();
    PCKTXT(1, "(", ")");
    // Round P1 and P2, not P3: clicked corners, one in another window and one
    // with button 2 ignored, ended by a click without the modifier.
    script({"click 3 0.6 0.4 1 SHIFT", "click 2 0.5 0.5 1 SHIFT", "click 3 0.6 0.6 1 SHIFT",
            "click 3 0.9 0.9 2 SHIFT", "click 3 0.2 0.6 1 SHIFT", "click 3 0.9 0.5"});
    std::string line(512, ' ');
    const PickStep step = area_selection(click(0.2f, 0.4f, true), line);
    EXPECT_EQ(selection_lines(step, line), (std::vector<std::string>{"(        P1", "P2", ")"}));
}

TEST_F(DrawingPicks, PolygonCornersAreClosedAndBounded) {
    const auto near = [&](const std::vector<std::array<float, 2>>& got, std::vector<std::array<float, 2>> want) {
        if (got.size() != want.size()) return false;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (std::abs(got[i][0] - want[i][0] * size) > 0.01f * size) return false;
            if (std::abs(got[i][1] - want[i][1] * size) > 0.01f * size) return false;
        }
        return true;
    };
    std::vector<std::array<float, 2>> corners;

    // A drag spans a rectangle once it goes beyond two device steps; within them it is a click.
    const float two_steps = 2.0f * step_x / size;
    collect_polygon(release(0.7f, 0.8f, 0.2f, 0.3f), corners);
    EXPECT_TRUE(near(corners, {{0.2f, 0.3f}, {0.7f, 0.3f}, {0.7f, 0.8f}, {0.2f, 0.8f}}));
    collect_polygon(release(0.2f + 0.9f * two_steps, 0.3f, 0.2f, 0.3f), corners);
    EXPECT_TRUE(corners.empty());
    collect_polygon(release(0.2f + 1.5f * two_steps, 0.3f, 0.2f, 0.3f), corners);
    EXPECT_EQ(corners.size(), 4u);

    // Clicked corners: closed by the first one; the queue running dry ends the polygon.
    script({"click 3 0.5 0.1 1 SHIFT", "click 3 0.5 0.5 1 SHIFT"});
    collect_polygon(click(0.1f, 0.1f, true), corners);
    EXPECT_TRUE(near(corners, {{0.1f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}, {0.1f, 0.1f}}));
    // A lone corner is no polygon.
    script({});
    collect_polygon(click(0.1f, 0.1f, true), corners);
    EXPECT_EQ(corners.size(), 1u);

    // At most 100 corners with the closing one: further clicks are refused with one warning.
    std::vector<std::string> lines;
    for (int k = 0; k < 120; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 120.0f;
        lines.push_back("click 3 " + std::to_string(0.5f + 0.3f * std::cos(a)) + " " +
                        std::to_string(0.5f + 0.3f * std::sin(a)) + " 1 SHIFT");
    }
    script(lines);
    pop_all();
    collect_polygon(click(0.5f, 0.5f, true), corners);
    ASSERT_EQ(static_cast<int>(corners.size()), kPolygonCorners);
    EXPECT_EQ(corners.back(), corners.front());
    int warnings = 0;
    for (const std::string& l : log()) warnings += l.find("A POLYGON HOLDS AT MOST 100 CORNERS") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(DrawingPicks, StatusLineShowsTheItemsUnderThePointerWithinEightyCharacters) {
    // Items crossing the middle of the window, named with 8 characters each:
    // nine fill the 80 characters exactly, a tenth starts the text again.
    std::vector<Item> items;
    for (int k = 1; k <= 10; ++k) {
        const float d = 0.01f * static_cast<float>(k);
        items.push_back({kLines, k, "LINE00" + std::string(k < 10 ? "0" : "") + std::to_string(k), 0.5f - d, 0.3f,
                         0.5f + d, 0.7f});
    }
    items.push_back({kPoints, 1, "P1", 0.2f, 0.2f, 0.2f, 0.21f});
    std::string nine;
    for (int k = 1; k <= 9; ++k) nine += (k > 1 ? " LINE000" : "LINE000") + std::to_string(k);
    ASSERT_EQ(nine.size(), 80u);
    struct Case {
        std::string what;
        int items;  // of the ten lines
        int lines_state;
        bool expected;
        float x, y;
        std::string status;
    };
    const std::vector<Case> cases{
        {"nine fill the line", 9, 1, true, 0.5f, 0.5f, nine},
        {"the tenth starts again", 10, 1, true, 0.5f, 0.5f, "LINE0010"},
        {"expected or not", 1, 1, false, 0.5f, 0.5f, "LINE0001"},
        {"kind switched off", 10, 0, true, 0.5f, 0.5f, " "},
        {"nothing under the pointer", 10, 1, true, 0.9f, 0.9f, " "},
        {"a point", 10, 1, true, 0.2f, 0.205f, "P1"},
    };
    for (const Case& c : cases) {
        NEWPIC();
        std::vector<Item> drawn(items.begin(), items.begin() + c.items);
        drawn.push_back(items.back());
        draw(drawn);
        PickAlternative& lines = pick_state().alternatives[1];
        lines.state = c.lines_state;
        lines.flag = c.expected ? 1 : 0;
        begin_hover(c.x * size, c.y * size);
        EXPECT_EQ(show_hover_status(click(c.x, c.y)), PickStep::Wait) << c.what;
        EXPECT_EQ(hover_status_text(), c.status) << c.what;
        EXPECT_EQ(hover_position(), (std::array<float, 2>{c.x * size, c.y * size})) << c.what;
    }
}

TEST_F(DrawingPicks, ButtonTwoStepsThroughTheCandidatesAndButtonOneTakesTheLastShown) {
    // Two points crossing under the pointer, and a line there of a kind not expected.
    draw({{kPoints, 1, "P1", 0.45f, 0.45f, 0.55f, 0.55f},
          {kPoints, 2, "P2", 0.45f, 0.55f, 0.55f, 0.45f},
          {kLines, 1, "L1", 0.5f, 0.3f, 0.5f, 0.7f}});
    ALTFLG(kLines, 0);
    // The priority table, as the graphics window's set-up makes it.
    ASSERT_EQ(BTMNEW(pick_state().priority_table, 1, 1, 1, 0), 0);
    int p1 = 0, p2 = 0, entry = 0;
    std::array<int, kPickEntryWords> record{};
    FINDIP(kPoints, 1, 0, entry);
    read_pick_entry(entry, record);
    p1 = record[3];
    FINDIP(kPoints, 2, 0, entry);
    read_pick_entry(entry, record);
    p2 = record[3];

    struct Case {
        std::string what;
        std::vector<int> buttons;
        PickStep last_step;
        std::string line;  // after the last button
    };
    const std::vector<Case> cases{
        {"button 1 alone takes the first", {1}, PickStep::Line, "P1"},
        {"button 2 once, then button 1", {2, 1}, PickStep::Line, "P1"},
        {"button 2 twice, then button 1", {2, 2, 1}, PickStep::Line, "P2"},
        {"past the last candidate", {2, 2, 2}, PickStep::Redraw, ""},
        {"and button 1 then", {2, 2, 2, 1}, PickStep::Line, "P2"},
    };
    for (const Case& c : cases) {
        begin_hover(0.5f * size, 0.5f * size);
        show_hover_status(click(0.5f, 0.5f));
        std::string line(512, ' ');
        PickStep step = PickStep::Wait;
        for (const int k : c.buttons) {
            reset_highlight();
            if (k == 2) priority_step();
            step = candidate_pick(k, click(0.5f, 0.5f), false, line);
        }
        EXPECT_EQ(step, c.last_step) << c.what;
        EXPECT_EQ(std::string(trimmed(line)), c.line) << c.what;
        HILLST(-1, 5);
        clear_candidate();
    }

    // Button 2 makes its item the candidate: the next button 2 raises its
    // picture until the fresh wait gives the priorities back.
    begin_hover(0.5f * size, 0.5f * size);
    show_hover_status(click(0.5f, 0.5f));
    std::string line(512, ' ');
    priority_step();
    EXPECT_EQ(raised(), std::vector<int>{});
    candidate_pick(2, click(0.5f, 0.5f), false, line);
    priority_step();
    candidate_pick(2, click(0.5f, 0.5f), false, line);
    EXPECT_EQ(raised(), std::vector<int>{p1});
    priority_step();
    EXPECT_EQ(raised(), (std::vector<int>{p1, p2}));
    HILLST(-1, 5);
    clear_candidate();
    priority_step();
    EXPECT_EQ(raised(), std::vector<int>{});

    // Nothing under the pointer: no candidate, and no line.
    begin_hover(0.9f * size, 0.9f * size);
    show_hover_status(click(0.9f, 0.9f));
    EXPECT_EQ(candidate_pick(1, click(0.9f, 0.9f), false, line), PickStep::Redraw);
}

struct InfoCall {
    std::string name;
    int kind = 0;
    int mode = 0;
};
std::vector<InfoCall> info_calls;
void remember_info(std::string_view name, int kind, int mode) {
    info_calls.push_back({std::string(trimmed(name)), kind, mode});
}

TEST_F(DrawingPicks, InfoModeAsksForInformationOnTheItemInsteadOfALine) {
    draw({{kPoints, 1, "P1", 0.45f, 0.45f, 0.55f, 0.55f}});
    put_pick_info_routine(remember_info);
    struct Case {
        std::string what;
        bool extend;
        int flag;
        int mode;
    };
    const std::vector<Case> cases{
        {"plain", false, 1, 1},
        {"extend modifier held", true, 1, 2},
        {"a kind not expected is visited too", false, 0, 1},
    };
    for (const Case& c : cases) {
        info_calls.clear();
        pick_state().alternatives[0].flag = c.flag;
        begin_hover(0.5f * size, 0.5f * size);
        show_hover_status(click(0.5f, 0.5f));
        std::string line(512, 'x');
        EXPECT_EQ(candidate_pick(1, click(0.5f, 0.5f, c.extend), true, line), PickStep::Redraw) << c.what;
        EXPECT_EQ(line, std::string(512, 'x')) << c.what;
        ASSERT_EQ(info_calls.size(), 1u) << c.what;
        EXPECT_EQ(info_calls[0].name, "P1") << c.what;
        EXPECT_EQ(info_calls[0].kind, kPoints) << c.what;
        EXPECT_EQ(info_calls[0].mode, c.mode) << c.what;
    }
    // Without a registered routine nothing is called and still no line comes.
    reset_picture_callbacks();
    std::string line(512, 'x');
    EXPECT_EQ(candidate_pick(1, click(0.5f, 0.5f), true, line), PickStep::Redraw);
}

}  // namespace
}  // namespace vantel
