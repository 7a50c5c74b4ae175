#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/drawing/display_state.h"
#include "display/listing_frame.h"
#include "frame/button_panel.h"
#include "frame/settings.h"
#include "modeldb/record_files.h"
#include "picture/button_panel_table.h"
#include "picture/picture_callbacks.h"
#include "support/print_pages.h"
#include "support/run_log_fixture.h"

namespace vantel {
namespace {

using Lines = std::vector<std::string>;

class ButtonPanelTest : public testing_support::RunLogFixture {
protected:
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
        reset_button_panel_table();
        reset_picture_callbacks();
        put_display_state(start_display_state());
    }
    // Position (from 1) of the entry CAPTION within group GROUP.
    static int entry(const std::string& group, const std::string& caption) {
        const std::vector<PanelEntry>& all = panel_entries();
        bool inside = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].kind == PanelEntryKind::group && !all[i].caption.empty()) {
                inside = all[i].caption == group;
            } else if (inside && all[i].caption == caption) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }
};

TEST_F(ButtonPanelTest, PanelContentsAndCommandLines) {
    BTNPNL();
    struct Row {
        std::string group, caption;
        PanelEntryKind kind;
        Lines on, off;
    };
    const Lines redisplay{"RE-DISP ALL;;;"};
    auto label = [&](const std::string& caption, const std::string& item) {
        return Row{"Label:", caption, PanelEntryKind::toggle, {"LABEL " + item + " ON;;"},
                   {"LABEL " + item + " OFF;;", "RE-DISP ALL;;;"}};
    };
    const std::vector<Row> want{
        {"Present:", "COL THI", PanelEntryKind::button,
         {"SET GRA PRES FILLED ON;;;", "LABEL COL-ID THICK DISCRETE ABOVE ;;"}, {}},
        {"Present:", "COL MAT", PanelEntryKind::button, {"SET GRA PRES FILLED ON;;;", "LABEL COL-ID MAT;;;"}, {}},
        {"Present:", "WIREFRAM", PanelEntryKind::button,
         {"SET GRA PRES FILLED OFF;;;", "LABEL COL-ID OFF;;", "RE-DISP ALL;;;"}, {}},
        {"Present:", "HIDDEN", PanelEntryKind::toggle, {"SET GRA HIDDEN ON;;"}, {"SET GRA HIDDEN OFF;;"}},
        {"Present:", "SHRUNKEN", PanelEntryKind::toggle, {"SET GRA SHRINK 0.7;;", "RE-DISP ALL;;;"},
         {"SET GRA SHRINK 1.0;;", "RE-DISP ALL;;;"}},
        {"Display:", "GEOMETRY", PanelEntryKind::button, {"DISPLAY GEO"}, {}},
        {"Display:", "SURFACE", PanelEntryKind::button, {"DISPLAY SURFACE"}, {}},
        {"Display:", "ELEMENT", PanelEntryKind::button, {"DISPLAY ELEMENT"}, {}},
        {"Display:", "MESH", PanelEntryKind::button, {"DISPLAY MESH"}, {}},
        {"Display:", "ADD MESH", PanelEntryKind::button, {"ADD-DISPLAY MESH"}, {}},
        {"Display:", "ADD LOAD", PanelEntryKind::button, {"ADD-DISPLAY LOAD"}, {}},
        label("BOUNDARY", "BOUNDARY-CONDITION"),
        label("POINTS", "POINT-NAME"),
        label("LINES", "LINE-NAME"),
        label("SURFACES", "SURFACE-NAME"),
        label("GEOMETRY", "GEOMETRY-NAME"),
        label("NODES", "NODE-NUMBER"),
        label("ELEMENTS", "ELEMENT-NUMBER"),
        label("SUPERNODES", "SUPER-NODE-SYMBOL"),
        {"Label:", "MESH", PanelEntryKind::toggle,
         {"LABEL NODE-NUMBER ON;;", "LABEL ELEMENT-NUMBER ON;;", "LABEL SUPER-NODE-SYMBOL ON;;"},
         {"LABEL NODE-NUMBER OFF;;", "LABEL ELEMENT-NUMBER OFF;;", "LABEL SUPER-NODE-SYMBOL OFF;;",
          "RE-DISP ALL;;;"}},
        {"Label:", "ALL OFF", PanelEntryKind::button, {"LABEL ALL-LABELS OFF;;", "RE-DISP ALL;;;"}, {}},
        {"Default:", "MESH-ADJ.", PanelEntryKind::toggle, {"SET DEFAULT ADJUST-MESH ON;;"},
         {"SET DEFAULT ADJUST-MESH OFF;;", "LABEL ELEMENT-NUMBER OFF;;"}},
    };

    // Groups: the first opens with kind 3, each later one after a closing
    // entry with kind 2, and a closing entry ends the panel.
    std::vector<std::string> structure;
    for (const PanelEntry& e : panel_entries()) {
        if (e.kind == PanelEntryKind::group) structure.push_back(e.caption + "#" + std::to_string(e.state));
    }
    EXPECT_EQ(structure, (Lines{"Present:#3", "#1", "Display:#2", "#1", "Label:#2", "#1", "Default:#2", "#1"}));
    EXPECT_EQ(panel_entries().size(), want.size() + structure.size());

    for (const Row& row : want) {
        SCOPED_TRACE(row.group + " " + row.caption);
        const int at = entry(row.group, row.caption);
        ASSERT_GT(at, 0);
        const PanelEntry& e = panel_entries()[static_cast<std::size_t>(at - 1)];
        EXPECT_EQ(e.kind, row.kind);
        EXPECT_EQ(e.lines, row.on);
        EXPECT_EQ(e.off_lines, row.off);
        if (row.kind == PanelEntryKind::toggle) {
            EXPECT_EQ(e.off_caption, row.caption);
            EXPECT_EQ(e.state, 0);
        }
    }
}

TEST_F(ButtonPanelTest, PressingSendsTheLinesAndTogglesAlternate) {
    BTNPNL();
    EXPECT_EQ(press_panel_entry(entry("Present:", "WIREFRAM")),
              (Lines{"SET GRA PRES FILLED OFF;;;", "LABEL COL-ID OFF;;", "RE-DISP ALL;;;"}));
    const int hidden = entry("Present:", "HIDDEN");
    EXPECT_EQ(press_panel_entry(hidden), (Lines{"SET GRA HIDDEN ON;;"}));
    EXPECT_EQ(press_panel_entry(hidden), (Lines{"SET GRA HIDDEN OFF;;"}));
    EXPECT_EQ(press_panel_entry(hidden), (Lines{"SET GRA HIDDEN ON;;"}));
    EXPECT_TRUE(press_panel_entry(1).empty());  // a group caption sends nothing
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

TEST_F(ButtonPanelTest, ListingsByRecordTypeAndKind) {
    // An empty selection on the screen shows which tables each pick lists.
    auto empty = [](const std::string& title) { return title + std::string(29 - title.size(), ' ') + "TABLE IS EMPTY"; };
    const std::string later = "COMMAND NOT YET IMPLEMENTED";
    struct Case {
        int type, kind;
        Lines messages;
    };
    const std::vector<Case> cases{
        {150, 1, {empty("GEOMETRY ON BODIES"), empty("PROPERTIES ON BODIES")}},
        {130, 1, {empty("GEOMETRY ON LINES"), empty("PROPERTIES ON LINES")}},
        {130, 2, {later}},
        {120, 1, {empty("GEOMETRY ON POINTS"), empty("PROPERTY ON POINTS")}},
        {120, 2, {later}},
        {140, 1, {empty("GEOMETRY ON SURFACE"), empty("PROPERTIES ON SURFACE")}},
        {130, 3, {}},
        {120, 3, {}},
        {160, 1, {}},
    };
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
