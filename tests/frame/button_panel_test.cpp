/*
 * Checks the button panel through its entry table: which headings, buttons and toggles it holds,
 * and which command lines a press sends. The panel tests first build toolbar and panel, then look
 * entries up by heading and caption, since a caption may occur under two headings. Other tests
 * check the registered callbacks and, through the run log, which tables a picked record type
 * lists. Panel table, callbacks, display state and record files outlive a single test, so the
 * fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "display/listing_frame.h"
#include "frame/button_panel.h"
#include "frame/settings.h"
#include "modeldb/record_files.h"
#include "picture/interaction/panel_table.h"
#include "picture/picture_callbacks.h"
#include "support/text.h"
#include "support/print_pages.h"
#include "support/run_log_fixture.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class ButtonPanelTest : public testing_support::RunLogFixture {
protected:
    // The base fixture goes first here and last in TearDown, so the resets run while it is set up.
    void SetUp() override {
        RunLogFixture::SetUp();
        SETDEF();
        PRTINI();
        reset_all();
    }
    void TearDown() override {
        reset_all();
        RunLogFixture::TearDown();
    }
    static void reset_all() {
        // The pick listings reach the model database with no model open; a
        // later test's start-up must find it as a new run does.
        reset_record_files();
        reset_panel_table();
        reset_picture_callbacks();
        put_display_state(start_display_state());
    }
    // The toolbar as the start-up makes it, then the panel.
    static void build_panel() {
        // The three callbacks are registered before the panel is made;
        // CallbacksAreTheOnesRegistered reads the same ones back.
        REGRDW(REDMOD);
        REGPRT(PCKINF);
        REGDRU(DRWGEO);
        // This draw entry comes before the first heading, so the panel's entries begin one place
        // after it.
        PNLDRW("DRAW GEO", 1);
        BTNPNL();
    }
    static std::string caption(int i) { return std::string(trimmed(panel_entry(i).caption)); }
    // The lines of entry I, without trailing blanks.
    static Lines lines_of(int i) {
        Lines out;
        const PanelEntry& e = panel_entry(i);
        // An entry owns a run of consecutive lines in a shared line table, given by its first line
        // and a count; a count of 0 yields an empty list.
        for (int n = 0; n < e.line_count; ++n) out.emplace_back(trimmed(panel_line(e.first_line + n)));
        return out;
    }
    // Entry number of the button or first toggle half CAPTION (as its first 8
    // characters show it) within heading GROUP.
    static int entry(const std::string& group, const std::string& wanted) {
        // INSIDE is set anew at each heading, so a search for "MESH" under "Label:" passes over
        // the "MESH" button under "Display:".
        bool inside = false;
        for (int i = panel_toolbar_end() + 1; i <= panel_entry_count(); ++i) {
            const int kind = panel_entry(i).kind;
            if (kind == panel_heading || kind == panel_separator_heading) {
                inside = caption(i) == group;
            } else if (inside && (kind == panel_command || kind == panel_toggle_first) && caption(i) == wanted.substr(0, 8)) {
                return i;
            }
        }
        // 0 stands for "not found"; the contents test asserts a number above 0 before it uses the
        // entry.
        return 0;
    }
};

TEST_F(ButtonPanelTest, PanelContentsAndCommandLines) {
    build_panel();
    // ON holds the lines of a plain button or of a toggle's first half. OFF holds those of the
    // second half and is read for toggles only.
    struct Row {
        std::string group, caption;
        bool toggle;
        Lines on, off;
    };
    // Switching a label off also needs a redisplay line, while switching it on does not; the eight
    // single-item label toggles share this pattern.
    auto label = [&](const std::string& caption, const std::string& item) {
        return Row{"Label:", caption, true, {"LABEL " + item + " ON;;"},
                   {"LABEL " + item + " OFF;;", "RE-DISP ALL;;;"}};
    };
    const std::vector<Row> want{
        {"Present:", "COL THI", false, {"SET GRA PRES FILLED ON;;;", "LABEL COL-ID THICK DISCRETE ABOVE ;;"}, {}},
        {"Present:", "COL MAT", false, {"SET GRA PRES FILLED ON;;;", "LABEL COL-ID MAT;;;"}, {}},
        {"Present:", "WIREFRAM", false, {"SET GRA PRES FILLED OFF;;;", "LABEL COL-ID OFF;;", "RE-DISP ALL;;;"}, {}},
        {"Present:", "HIDDEN", true, {"SET GRA HIDDEN ON;;"}, {"SET GRA HIDDEN OFF;;"}},
        {"Present:", "SHRUNKEN", true, {"SET GRA SHRINK 0.7;;", "RE-DISP ALL;;;"},
         {"SET GRA SHRINK 1.0;;", "RE-DISP ALL;;;"}},
        {"Display:", "GEOMETRY", false, {"DISPLAY GEO"}, {}},
        {"Display:", "SURFACE", false, {"DISPLAY SURFACE"}, {}},
        {"Display:", "ELEMENT", false, {"DISPLAY ELEMENT"}, {}},
        {"Display:", "MESH", false, {"DISPLAY MESH"}, {}},
        {"Display:", "ADD MESH", false, {"ADD-DISPLAY MESH"}, {}},
        {"Display:", "ADD LOAD", false, {"ADD-DISPLAY LOAD"}, {}},
        label("BOUNDARY", "BOUNDARY-CONDITION"),
        label("POINTS", "POINT-NAME"),
        label("LINES", "LINE-NAME"),
        label("SURFACES", "SURFACE-NAME"),
        label("GEOMETRY", "GEOMETRY-NAME"),
        label("NODES", "NODE-NUMBER"),
        label("ELEMENTS", "ELEMENT-NUMBER"),
        label("SUPERNODES", "SUPER-NODE-SYMBOL"),
        {"Label:", "MESH", true,
         {"LABEL NODE-NUMBER ON;;", "LABEL ELEMENT-NUMBER ON;;", "LABEL SUPER-NODE-SYMBOL ON;;"},
         {"LABEL NODE-NUMBER OFF;;", "LABEL ELEMENT-NUMBER OFF;;", "LABEL SUPER-NODE-SYMBOL OFF;;",
          "RE-DISP ALL;;;"}},
        {"Label:", "ALL OFF", false, {"LABEL ALL-LABELS OFF;;", "RE-DISP ALL;;;"}, {}},
        {"Default:", "MESH-ADJ.", true, {"SET DEFAULT ADJUST-MESH ON;;"},
         {"SET DEFAULT ADJUST-MESH OFF;;", "LABEL ELEMENT-NUMBER OFF;;"}},
    };

    // Groups: the first is a heading, each later one a separator and a
    // separated heading, and a separator ends the panel.
    std::vector<std::string> structure;
    int toggles = 0;
    for (int i = panel_toolbar_end() + 1; i <= panel_entry_count(); ++i) {
        const int kind = panel_entry(i).kind;
        if (kind == panel_heading || kind == panel_separator_heading || kind == panel_separator) {
            structure.push_back(caption(i) + "#" + std::to_string(kind));
        }
        // A toggle is one row in WANT but two entries in the panel, so each first half adds one to
        // the expected total: 1 + 8 + 22 rows + 12 toggles = 43.
        if (kind == panel_toggle_first) ++toggles;
    }
    EXPECT_EQ(structure, (Lines{"Present:#7", "#4", "Display:#8", "#4", "Label:#8", "#4", "Default:#8", "#4"}));
    // After the toolbar: the draw entry, the groups' 8 entries, and every toggle as two entries.
    EXPECT_EQ(panel_entry_count() - panel_toolbar_end(), 1 + 8 + static_cast<int>(want.size()) + toggles);

    for (const Row& row : want) {
        SCOPED_TRACE(row.group + " " + row.caption);
        const int at = entry(row.group, row.caption);
        // An assertion rather than an expectation, because the lookups below would otherwise go on
        // with entry 0.
        ASSERT_GT(at, 0);
        EXPECT_EQ(panel_entry(at).kind, row.toggle ? panel_toggle_first : panel_command);
        EXPECT_EQ(lines_of(at), row.on);
        if (row.toggle) {
            // The second half sits directly after the first and carries the same caption. Its kind
            // is stored negated in a freshly built panel, which tells it from the half that is
            // listed first.
            const int other = panel_entry(at).partner;
            EXPECT_EQ(other, at + 1);
            EXPECT_EQ(panel_entry(other).kind, -panel_toggle_second);
            EXPECT_EQ(caption(other), row.caption.substr(0, 8));
            EXPECT_EQ(lines_of(other), row.off);
        }
    }
}

TEST_F(ButtonPanelTest, PressingSendsTheLinesAndTogglesAlternate) {
    build_panel();
    // Returns the lines a press sends, trimmed of padding so that they compare with plain
    // literals.
    auto press = [](int k) {
        Lines out;
        for (const std::string& line : press_panel_entry(k)) out.emplace_back(trimmed(line));
        return out;
    };
    EXPECT_EQ(press(entry("Present:", "WIREFRAM")),
              (Lines{"SET GRA PRES FILLED OFF;;;", "LABEL COL-ID OFF;;", "RE-DISP ALL;;;"}));
    // The halves are pressed in turn, on, off and on again, to show that the first half works once
    // more after the second was used.
    const int hidden = entry("Present:", "HIDDEN");
    EXPECT_EQ(press(hidden), (Lines{"SET GRA HIDDEN ON;;"}));
    EXPECT_EQ(press(hidden + 1), (Lines{"SET GRA HIDDEN OFF;;"}));
    EXPECT_EQ(press(hidden), (Lines{"SET GRA HIDDEN ON;;"}));
    // The draw entry is at the toolbar's end + 1, so + 2 is the "Present:" heading.
    EXPECT_TRUE(press(panel_toolbar_end() + 2).empty());  // a heading sends nothing
}

TEST_F(ButtonPanelTest, CallbacksAreTheOnesRegistered) {
    REGRDW(REDMOD);
    REGPRT(PCKINF);
    REGDRU(DRWGEO);
    EXPECT_EQ(registered_redraw(), &REDMOD);
    EXPECT_EQ(registered_pick_info(), &PCKINF);
    EXPECT_EQ(registered_draw(), &DRWGEO);
}

// The messages of the run log that end the screen listings of an empty set
// ("... TABLE IS EMPTY") or answer for a listing not built yet.
Lines listing_messages(const Lines& log) {
    // Leading blanks and asterisks are cut off. A matching line holds other characters as well, so
    // the search for the first of them cannot fail.
    Lines found;
    for (const std::string& line : log) {
        if (line.find("TABLE IS EMPTY") != std::string::npos || line.find("NOT YET IMPLEMENTED") != std::string::npos)
            found.push_back(line.substr(line.find_first_not_of(" *")));
    }
    return found;
}

TEST_F(ButtonPanelTest, PickedNameMatchingNothingPrintsNothing) {
    PCKINF("NOSUCH  ", 120, 1);
    EXPECT_TRUE(listing_messages(log()).empty());
}

// Expected messages pad the title to 29 columns: "GEOMETRY ON BODIES" has 18 characters and gets
// 11 blanks. A title longer than 29 would make the blank count wrap round.
TEST_F(ButtonPanelTest, ListingsByRecordTypeAndKind) {
    // An empty selection on the screen shows which tables each pick lists.
    auto empty = [](const std::string& title) { return title + std::string(29 - title.size(), ' ') + "TABLE IS EMPTY"; };
    struct Case {
        int type, kind;
        Lines messages;
    };
    // Kind 1 lists geometry and properties, kind 2 geometry alone; the cases with an empty list
    // expect no message of either sort.
    const std::vector<Case> cases{
        {150, 1, {empty("GEOMETRY ON BODIES"), empty("PROPERTIES ON BODIES")}},
        {130, 1, {empty("GEOMETRY ON LINES"), empty("PROPERTIES ON LINES")}},
        // Mode 2 measures: the geometry table alone.
        {130, 2, {empty("GEOMETRY ON LINES")}},
        {120, 1, {empty("GEOMETRY ON POINTS"), empty("PROPERTY ON POINTS")}},
        {120, 2, {empty("GEOMETRY ON POINTS")}},
        {140, 1, {empty("GEOMETRY ON SURFACE"), empty("PROPERTIES ON SURFACE")}},
        {130, 3, {}},
        {120, 3, {}},
        {160, 1, {}},
    };
    // The log keeps growing over the cases, so SEEN counts the messages already accounted for.
    // After the first case it is 2, and the second case compares from index 2 on.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.kind));
        INIPRI(1);
        list_picked_items(NONE(), c.type, c.kind);
        const Lines all = listing_messages(log());
        EXPECT_EQ(Lines(all.begin() + static_cast<long>(seen), all.end()), c.messages);
        seen = all.size();
    }
}

}  // namespace
}  // namespace vantel
