/*
 * Builds the button panel's table through the program's own calls and checks the entries, command
 * lines and refusal messages that result. Entries and stored lines live in tables shared by all
 * calls and are numbered from 1; each entry points to its run of lines by a first line and a
 * count. The calls depend on order: the toolbar has to be closed by the redraw registration before
 * headings, separators and toggles are accepted. Pressing an entry hands back its lines and, for a
 * toggle, changes which half shows. The limits are 60 entries and 200 lines, and a refused button
 * leaves the table as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/interaction/panel_table.h"
#include "picture/picture_callbacks.h"
#include "support/run_log_fixture.h"
#include "support/text.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

// Only the addresses of these three matter: the start-up test compares them with what the
// registration calls stored.
void redraw() {}
void pick_info(std::string_view, int, int) {}
void draw(std::string_view, int) {}

class PanelTableTest : public testing_support::RunLogFixture {
protected:
    void SetUp() override {
        RunLogFixture::SetUp();
        // The table and the callbacks outlast a single test, so both are emptied here; the entry
        // and line numbers expected below count from an empty table.
        reset_panel_table();
        reset_picture_callbacks();
    }
    void TearDown() override {
        reset_panel_table();
        reset_picture_callbacks();
        RunLogFixture::TearDown();
    }
    // The start-up's calls before the program's own panel.
    static void start_up() {
        // This call has to precede any panel group or toggle, since it closes the toolbar. The
        // four calls together leave 15 entries and 3 stored lines, figures the tests of the limits
        // count on.
        REGRDW(redraw);
        REGPRT(pick_info);
        REGDRU(draw);
        PNLDRW("DRAW GEO", 1);
    }
    static std::string caption(int i) { return std::string(trimmed(panel_entry(i).caption)); }
    static Lines lines_of(int i) {
        Lines out;
        // A button without lines still has a first line number, so the count alone decides whether
        // anything is read.
        const PanelEntry& e = panel_entry(i);
        for (int n = 0; n < e.line_count; ++n) out.emplace_back(panel_line(e.first_line + n));
        return out;
    }
    // Stored lines are filled with blanks to their full length, so expected texts need the same
    // padding to compare equal.
    static Lines one_line(const std::string& text) { return {padded(text, kPanelLineLength)}; }
    // The run log's lines that report a refused button.
    Lines refusals() const {
        Lines found;
        // Leading blanks and asterisks are cut off, so that the expected texts can begin at the
        // word BUTTON.
        for (const std::string& line : log())
            if (line.find("NOT ADDED") != std::string::npos) found.push_back(line.substr(line.find_first_not_of(" *")));
        return found;
    }
};

TEST_F(PanelTableTest, StartUpFillsTheToolbarInOrder) {
    start_up();
    struct Row {
        int kind, code;
        std::string caption;
        Lines lines;
        int value;
    };
    // Kind 1 entries carry no lines, while the three of kind 2 carry one each; for the caption //
    // that line is blank but still counts as stored. The last entry lies just behind the toolbar's
    // end at 14.
    const std::vector<Row> want{
        {1, 4074, "PAN", {}, 0},        {1, 4087, "ROTATE", {}, 0},   {1, 4079, "X-AXIS", {}, 0},
        {1, 4078, "Y-AXIS", {}, 0},     {1, 4077, "Z-AXIS", {}, 0},   {1, 4076, "DEFAULT", {}, 0},
        {1, 4089, "ZOOM IN", {}, 0},    {1, 4090, "ZOOM FR", {}, 0},  {1, 4092, "REFRESH", {}, 0},
        {1, 4086, "LEARN", {}, 0},      {2, 4093, ";", one_line(";"), 0},
        {2, 4093, "..", one_line(".."), 0},                           {2, 4093, "//", one_line(""), 0},
        {1, 4084, "INFO", {}, 0},       {10, 4075, "DRAW GEO", {}, 1},
    };
    ASSERT_EQ(panel_entry_count(), static_cast<int>(want.size()));
    for (int i = 1; i <= panel_entry_count(); ++i) {
        const Row& r = want[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE("entry " + std::to_string(i) + " " + r.caption);
        EXPECT_EQ(panel_entry(i).kind, r.kind);
        EXPECT_EQ(panel_entry(i).code, r.code);
        EXPECT_EQ(panel_entry(i).caption, padded(r.caption, 8));
        EXPECT_EQ(lines_of(i), r.lines);
        EXPECT_EQ(panel_entry(i).value, r.value);
    }
    EXPECT_EQ(panel_learn_index(), 9);
    EXPECT_EQ(panel_toolbar_end(), 14);
    EXPECT_EQ(registered_redraw(), &redraw);
    EXPECT_EQ(registered_pick_info(), &pick_info);
    EXPECT_EQ(registered_draw(), &draw);

    // The program's panel then lands after the toolbar.
    PNLGRP("Display:", panel_group_heading);
    PNLBTN("GEOMETRY", one_line("DISPLAY GEO"), 1);
    PNLGRP(" ", panel_group_separator);
    PNLGRP("Label:", panel_group_separated_heading);
    // Style 4 adds nothing: the five calls raise the count from 15 to 19, not 20.
    PNLGRP("Other", 4);
    ASSERT_EQ(panel_entry_count(), 19);
    EXPECT_EQ(panel_entry(16).kind, panel_heading);
    EXPECT_EQ(caption(16), "Display:");
    EXPECT_EQ(panel_entry(17).kind, panel_command);
    EXPECT_EQ(lines_of(17), one_line("DISPLAY GEO"));
    EXPECT_EQ(panel_entry(18).kind, panel_separator);
    EXPECT_EQ(caption(18), "");
    EXPECT_EQ(panel_entry(19).kind, panel_separator_heading);
    EXPECT_EQ(caption(19), "Label:");
}

TEST_F(PanelTableTest, GroupsAndTogglesWaitForTheClosedToolbar) {
    // While the toolbar is open these three calls are dropped, leaving no entry behind.
    const Lines on = one_line("LABEL POINT-NAME ON;;");
    PNLGRP("Label:", panel_group_heading);
    PNLGRP(" ", panel_group_separator);
    PNLTGL("POINTS", on, 1, "POINTS", on, 1, 0);
    EXPECT_EQ(panel_entry_count(), 0);
    // A command button made while the toolbar is open is a toolbar button.
    PNLBTN("EARLY", on, 1);
    EXPECT_EQ(panel_entry(1).kind, panel_toolbar_command);
    // REGRDW closes the toolbar with its LEARN group: the panel follows.
    REGRDW(redraw);
    PNLGRP("Label:", panel_group_heading);
    EXPECT_EQ(panel_entry(panel_entry_count()).kind, panel_heading);
}

TEST_F(PanelTableTest, CaptionsAndLinesAreCut) {
    start_up();
    // The first text has 89 characters and is cut at 80, which removes TAIL and five of the As.
    // The count of 2 passed with the lines keeps the third text out.
    const Lines lines{std::string(85, 'A') + "TAIL", "SHORT", "NOT TAKEN"};
    PNLBTN("LONGCAPTION", lines, 2);
    PNLBTN("NONE", lines, 0);
    // A negative count is taken as zero lines.
    PNLBTN("NEGATIVE", lines, -3);
    const int n = panel_entry_count();
    EXPECT_EQ(panel_entry(n - 2).caption, "LONGCAPT");
    EXPECT_EQ(lines_of(n - 2), (Lines{std::string(80, 'A'), padded("SHORT", 80)}));
    EXPECT_EQ(panel_entry(n - 1).line_count, 0);
    EXPECT_EQ(panel_entry(n).line_count, 0);
    // Lines follow each other in the line store.
    EXPECT_EQ(panel_entry(n - 2).first_line, 4);
    EXPECT_EQ(panel_entry(n).first_line, 6);
    EXPECT_EQ(panel_line(0), std::string(80, ' '));
    EXPECT_EQ(panel_line(6), std::string(80, ' '));
    // Numbers just outside the table, 0 and one past the last, give an entry of kind 0.
    EXPECT_EQ(panel_entry(0).kind, 0);
    EXPECT_EQ(panel_entry(n + 1).kind, 0);
}

TEST_F(PanelTableTest, ToggleShowsOneHalfAndSwapsOnAClick) {
    start_up();
    const Lines on{"HIDDEN ON;;", "RE-DISP;;"};
    const Lines off{"HIDDEN OFF;;"};
    struct Case {
        int state, first_kind, second_kind;
    };
    // The sign of the kind tells which half shows: positive is shown, negative hidden. State 0
    // shows the first half, and any other state, even -2, the second.
    for (const Case c : {Case{0, 5, -6}, Case{1, -5, 6}, Case{-2, -5, 6}}) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        PNLTGL("HIDE", on, 2, "SHOW", off, 1, c.state);
        // A toggle takes two neighbouring entries, each naming the other as its partner.
        const int first = panel_entry_count() - 1;
        EXPECT_EQ(panel_entry(first).kind, c.first_kind);
        EXPECT_EQ(panel_entry(first + 1).kind, c.second_kind);
        EXPECT_EQ(panel_entry(first).code, 4085);
        EXPECT_EQ(panel_entry(first).partner, first + 1);
        EXPECT_EQ(panel_entry(first + 1).partner, first);
    }
    // State 0: the first half shows; a click returns its lines and shows the second half.
    const int first = panel_toolbar_end() + 2;
    const std::span<const std::string> sent = press_panel_entry(first);
    EXPECT_EQ(Lines(sent.begin(), sent.end()), (Lines{padded(on[0], 80), padded(on[1], 80)}));
    EXPECT_EQ(panel_entry(first).kind, -5);
    EXPECT_EQ(panel_entry(first + 1).kind, 6);
    const std::span<const std::string> back = press_panel_entry(first + 1);
    EXPECT_EQ(Lines(back.begin(), back.end()), Lines{padded(off[0], 80)});
    EXPECT_EQ(panel_entry(first).kind, 5);
    EXPECT_EQ(panel_entry(first + 1).kind, -6);
    // View buttons and the draw entry send no lines.
    EXPECT_TRUE(press_panel_entry(1).empty());
    EXPECT_TRUE(press_panel_entry(15).empty());
}

TEST_F(PanelTableTest, FullTableRefusesWithAMessage) {
    start_up();  // 15 entries, 3 lines
    const Lines one = one_line("X;;");
    // 44 one-line buttons fill the entries to 59; a toggle needs two.
    for (int k = 0; k < 44; ++k) PNLBTN("B" + std::to_string(k), one, 1);
    ASSERT_EQ(panel_entry_count(), 59);
    // Two halves would make 61 entries, so neither is added and one message names the first
    // caption; the single button after it still takes place 60.
    PNLTGL("T1", one, 1, "T2", one, 1, 0);
    EXPECT_EQ(panel_entry_count(), 59);
    PNLBTN("LAST", one, 1);
    EXPECT_EQ(panel_entry_count(), 60);
    PNLBTN("SIXTYONE", one, 1);
    PNLGRP("HEAD", panel_group_heading);
    PNLDRW("DRAW", 2);
    EXPECT_EQ(panel_entry_count(), 60);
    EXPECT_EQ(caption(60), "LAST");
    EXPECT_EQ(refusals(), (Lines{"BUTTON T1 NOT ADDED: THE BUTTON PANEL HOLDS AT MOST 60 BUTTONS",
                                 "BUTTON SIXTYONE NOT ADDED: THE BUTTON PANEL HOLDS AT MOST 60 BUTTONS",
                                 "BUTTON HEAD NOT ADDED: THE BUTTON PANEL HOLDS AT MOST 60 BUTTONS",
                                 "BUTTON DRAW NOT ADDED: THE BUTTON PANEL HOLDS AT MOST 60 BUTTONS"}));
}

TEST_F(PanelTableTest, FullLineStoreRefusesWithAMessage) {
    start_up();  // 3 lines used
    const Lines many(100, padded("LINE;;", 80));
    PNLBTN("FIRST", many, 100);
    // The 3 lines of the start-up, 100 and 97 fill the store to exactly 200, with only 17 entries
    // used, so it is the line limit that refuses the next button.
    PNLBTN("SECOND", many, 97);
    ASSERT_EQ(panel_line(200), padded("LINE;;", 80));
    const int entries = panel_entry_count();
    PNLBTN("THIRD", many, 1);
    // The second half has no lines, but the one line of the first is already too many, so the
    // whole toggle is refused.
    PNLTGL("ON", many, 1, "OFF", many, 0, 0);
    EXPECT_EQ(panel_entry_count(), entries);
    // A button without lines still fits.
    PNLBTN("EMPTY", many, 0);
    EXPECT_EQ(panel_entry_count(), entries + 1);
    EXPECT_EQ(refusals(), (Lines{"BUTTON THIRD NOT ADDED: THE BUTTON PANEL HOLDS AT MOST 200 COMMAND LINES",
                                 "BUTTON ON NOT ADDED: THE BUTTON PANEL HOLDS AT MOST 200 COMMAND LINES"}));
}

}  // namespace
}  // namespace vantel
