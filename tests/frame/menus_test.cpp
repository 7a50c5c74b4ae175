/*
 * Checks the catalogue that menus are built from, and what a menu read offers, returns, shows and
 * journals. The catalogue tests read the tables directly, while the others supply lines by input()
 * or command_file(), start with begin_command() and read through MENSEL. What a menu offers
 * depends on the masks, the switches and the source of the input at the moment of the read. Masks
 * and switches last from one read to the next within a test, and the fixture resets them around
 * each test. A result of -999 means that no choice was made; -1 can be a real answer, since it is
 * the code of END.
 */
#include "frame/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/frame_input_fixture.h"
#include "frame/menu_catalogue.h"
#include "graphics/drivers/device_table.h"
#include "support/text.h"

namespace vantel {
namespace {

using Menus = testing_support::FrameInputFixture;
namespace mc = menu_catalogue;

// A catalogue menu's number is minus the sum of 100 times its section and its place there: -101 is
// section 1, menu 1, and -617 is section 6, menu 17. From -801 down the part beyond 800 holds
// selection bits instead.
constexpr int kDefine = -101;
constexpr int kDefinePrompt = -111;

TEST(MenuCatalogue, SectionsMenusAndEntries) {
    // Indexed by section less one, so it needs a count for each section up to kLastSection. The
    // seven counts add up to the 235 checked at the end.
    const int menus_per_section[] = {77, 22, 27, 26, 24, 33, 26};
    int total = 0;
    for (int s = 1; s <= mc::kLastSection; ++s) {
        const mc::MenuSection& section = mc::section(s);
        EXPECT_EQ(static_cast<int>(section.menus.size()), menus_per_section[s - 1]) << s;
        total += static_cast<int>(section.menus.size());
        // The position where the next menu must start, counted from 1. The first menu of section 1
        // has 22 entries, so the second must start at 23.
        int next = 1;
        for (const mc::Menu& menu : section.menus) {
            // Each menu's entries follow the previous menu's in the section's table.
            EXPECT_EQ(menu.first, next);
            next += menu.count;
            EXPECT_GE(menu.count, 1);
            EXPECT_LE(menu.count, 25);
            EXPECT_GE(menu.default_value, -1);
        }
        // With the check in the loop this shows that the menus cover the table without gaps,
        // overlaps or entries left over at its end.
        EXPECT_EQ(next - 1, static_cast<int>(section.entries.size()));
        for (const mc::MenuEntry& e : section.entries) EXPECT_EQ(e.keyword.size(), 31U);
    }
    EXPECT_EQ(total, 235);
    // One past the 77 menus of section 1, and one past the last section: both give a null pointer.
    EXPECT_EQ(mc::find_menu(1, 78), nullptr);
    EXPECT_EQ(mc::find_menu(8, 1), nullptr);
}

TEST(MenuCatalogue, EntriesAndDefaultsAsWritten) {
    struct Case {
        int section;
        int menu;
        int position;
        std::string keyword;
        int condition;
        int code;
        int mask;
    };
    const Case cases[] = {
        {1, 1, 1, "POINT", mc::kMasked, 7, 455},
        {1, 1, 5, "COMPOSITE", mc::kFlagWord, 19, 54},
        {1, 1, 22, "END", mc::kAlways, -1, 0},
        {1, 12, 7, "R", 9, 1, 0},
        {1, 17, 1, "", mc::kNever, 0, 0},
        {2, 3, 6, "-X", mc::kAlways, 6, 0},
        {2, 8, 8, "MIN", mc::kAlways, 8, 0},
        {2, 10, 6, ")", mc::kAlways, 6, 0},
        {6, 17, 3, "SPECIFIED-DISPLACEMENT", mc::kFlagWord, 101, 54},
        {7, 17, 1, "cutting tool", mc::kFlagWord, 1, 512},
        {7, 26, 7, "SUPER-NODES", mc::kAlways, 7, 0},
    };
    for (const Case& c : cases) {
        const mc::Menu* menu = mc::find_menu(c.section, c.menu);
        // The test must stop here on a null pointer, as the next line dereferences it.
        ASSERT_NE(menu, nullptr);
        const mc::MenuEntry& e = mc::entry(c.section, *menu, c.position);
        EXPECT_EQ(e.keyword, padded(c.keyword, 31)) << c.keyword;
        EXPECT_EQ(e.condition, c.condition) << c.keyword;
        EXPECT_EQ(e.code, c.code) << c.keyword;
        EXPECT_EQ(e.mask, c.mask) << c.keyword;
    }
    struct Default {
        int section;
        int menu;
        int value;
        int count;
    };
    // The value and the count are independent columns. In section 1, menu 1 the default 22 is the
    // position of END, but a default can also be -1 or 0, or exceed the count, as the 4 for the
    // two entries of section 3, menu 24.
    const Default defaults[] = {{1, 1, 22, 22}, {1, 11, 0, 2},  {1, 17, 1, 5},  {1, 62, 19, 19},
                                {1, 73, -1, 4}, {2, 8, 2, 19},  {2, 10, 6, 6},  {3, 24, 4, 2},
                                {6, 8, 1, 10},  {1, 12, 23, 23}};
    for (const Default& d : defaults) {
        const mc::Menu* menu = mc::find_menu(d.section, d.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->default_value, d.value) << d.section << " " << d.menu;
        EXPECT_EQ(menu->count, d.count) << d.section << " " << d.menu;
    }
}

TEST(MenuCatalogue, WordGroupsOfTheSelectionMenus) {
    const std::vector<mc::WordGroup>& groups = mc::word_groups();
    ASSERT_EQ(groups.size(), 16U);
    EXPECT_EQ(groups[0].bit, 32768);
    EXPECT_EQ(groups[0].entries[1].keyword, padded("INCLUDE", 31));
    // The field can hold several bits at once: 14 is 8 + 4 + 2.
    EXPECT_EQ(groups[7].bit, 14);
    EXPECT_EQ(groups[14].entries[0].keyword, padded("(", 31));
    EXPECT_EQ(groups[14].entries[1].code, 1);
    EXPECT_EQ(groups[15].entries[0].keyword, padded(")", 31));
    int entries = 0;
    for (const mc::WordGroup& g : groups) entries += static_cast<int>(g.entries.size());
    EXPECT_EQ(entries, 23);
}

TEST_F(Menus, HelpListsTheOfferedEntriesWithoutSecondRankOnes) {
    input({"DEFINE ?", "END"});
    begin_command();
    ASSERT_EQ(read_command(), 1);
    // Marks the end of the log, so that shown(from) returns only what the menu read writes.
    const std::size_t from = log().size();
    EXPECT_EQ(menu(kDefine, kDefinePrompt, -1), -1);
    // The menu has 22 entries and 21 are listed: COMPOSITE is the one left out. The "?" is still
    // on the command's line when the menu is read, and END on the next line answers the prompt
    // that follows the list.
    std::vector<std::string> expected = {"   GIVE"};
    for (const char* name : {"POINT", "ARC", "LINE", "INTERSECTION", "LAYERED", "SHAPE", "SURFACE", "BODY",
                             "PRISM", "NODE-LINE", "SPRING", "DAMPER", "MASS-ELEMENT", "TRANSFORMATION",
                             "SPLINE", "SET", "COORDINATE-SYSTEM", "PARAMETER", "ROUNDED-CORNER",
                             "SECTOR-CORNER", "END"}) {
        expected.push_back(std::string("       ") + name);
    }
    EXPECT_EQ(shown(from), expected);
    // After the list the menu's prompt asks for the answer.
    EXPECT_EQ(prompts(), (std::vector<std::string>{" #", " Define? /END/ "}));
}

TEST_F(Menus, OldAlternativeFromACommandFileWarnsAndJournalsItsAlias) {
    input({});
    command_file({"DEFINE COMPOSITE"});
    begin_command();
    ASSERT_EQ(read_command(), 1);
    const std::size_t from = log().size();
    EXPECT_EQ(menu(kDefine, kDefinePrompt, -1), 19);
    const std::vector<std::string> lines = shown(from);
    const std::vector<std::string> warning = {"COMPOSITE was used", "This is an old alternative, may be removed",
                                              "in future versions"};
    std::vector<std::string> found;
    for (const std::string& l : lines) {
        for (const std::string& w : warning) {
            if (l.find(w) != std::string::npos) found.push_back(w);
        }
    }
    // The warning is matched by its pieces, so any framing round them is ignored, but each piece
    // must appear once and in this order. The journal gets LAYERED, which has the same code, 19.
    EXPECT_EQ(found, warning);
    EXPECT_EQ(journal_line(), "DEFINE LAYERED");
}

TEST_F(Menus, MenuReadAgainOffersWhatItsInputAllows) {
    // COMPOSITE of this menu is an old alternative, taken from a command file
    // only: a read from the primary input, then one from a command file.
    constexpr int kPropertyMenu = -201;
    input({"DEFINE MATERIAL"});
    begin_command();
    ASSERT_EQ(read_command(), 1);
    EXPECT_EQ(menu(kPropertyMenu, kDefinePrompt, -1), 1);
    // The same menu is now read from a command file. If the entries offered at the first read were
    // kept for the second, COMPOSITE would not be found and 3 could not come back.
    command_file({"DEFINE COMPOSITE"});
    begin_command();
    ASSERT_EQ(read_command(), 1);
    EXPECT_EQ(menu(kPropertyMenu, kDefinePrompt, -1), 3);
}

// A refusal costs only the answer: the read goes on to the next line, where POINT gives 7.
TEST_F(Menus, AbbreviatedSecondRankEntryIsIllegal) {
    input({"DEFINE COMP", "POINT"});
    begin_command();
    ASSERT_EQ(read_command(), 1);
    const std::size_t from = log().size();
    EXPECT_EQ(menu(kDefine, kDefinePrompt, -1), 7);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   ?COMP?  ILLEGAL ALTERNATIVE"}));
}

// An entry's mask must share a bit with the mode given first. POINT's 455 contains 256, while
// LAYERED's 167 is 128 + 32 + 7 and does not; the start mode 384 is 256 + 128 and admits both.
TEST_F(Menus, MenuStateMasksHideEntries) {
    // Short menus: POINT (mask 455) stays, LAYERED (mask 167) goes.
    set_menu_masks(256, 120, 7);
    input({"?", "LAYERED", "POINT"});
    begin_command();
    const std::size_t from = log().size();
    EXPECT_EQ(menu(kDefine, kDefinePrompt, -1), 7);
    const std::vector<std::string> lines = shown(from);
    const auto listed = [&](const std::string& name) {
        for (const std::string& l : lines) {
            if (l == "       " + name) return true;
        }
        return false;
    };
    EXPECT_TRUE(listed("POINT"));
    EXPECT_TRUE(listed("SURFACE"));
    EXPECT_FALSE(listed("LAYERED"));
    EXPECT_FALSE(listed("ARC") && !listed("POINT"));
    EXPECT_TRUE(was_shown("   ?LAYERED?  ILLEGAL ALTERNATIVE"));

    int mode = 0, task = 0, kind = 0;
    get_menu_masks(mode, task, kind);
    EXPECT_EQ(mode, 256);
    reset_menu_state();
    get_menu_masks(mode, task, kind);
    EXPECT_EQ(mode, 384);
    EXPECT_EQ(task, 120);
    EXPECT_EQ(kind, 7);
}

TEST_F(Menus, MenuReadAgainFollowsTheMasksAndSwitchesSetBetweenReads) {
    // The same menus read over and over while the masks and switches change
    // between the reads: each read offers what they say at that moment.
    struct Step {
        int mode;
        int load_switch;
        bool layered_offered;
        bool moment_offered;
    };
    // The mode decides on LAYERED and the switch on LINE-MOMENT, and the rows change them both
    // together and apart. The last row repeats the first, to show that entries once hidden come
    // back.
    for (const Step& step : {Step{384, 0, true, true}, Step{256, -1, false, false}, Step{384, -1, true, false},
                             Step{256, 0, false, true}, Step{384, 0, true, true}}) {
        set_menu_masks(step.mode, 120, 7);
        set_menu_switch(22, step.load_switch);
        input({"LAYERED", "POINT"});
        begin_command();
        // When LAYERED is hidden it is refused and the read takes POINT, 7, from the next line;
        // otherwise it is chosen at once with 19.
        EXPECT_EQ(menu(kDefine, kDefinePrompt, -1), step.layered_offered ? 19 : 7) << step.mode;
        input({"LINE-MOMENT"});
        begin_command();
        // No second line follows LINE-MOMENT, so a refusal runs into the end of the input and
        // gives -999.
        EXPECT_EQ(menu(-617, -1601, -1), step.moment_offered ? 7 : -999) << step.load_switch;
    }
}

TEST_F(Menus, HiddenDefaultEntryHandsItsRawPositionOn) {
    // Mesh modelling only: DISPLAY offers NODE, ELEMENT, MESH and CONNECTOR;
    // its default GEOMETRY (position 8) is hidden, so the reader gets 8, which
    // it limits to the last entry.
    set_menu_masks(384, 8, 7);
    input({""});
    begin_command();
    // Four entries are offered, so 8 is cut to 4, which is CONNECTOR with code 10. The prompt
    // names the same entry that an empty answer takes.
    EXPECT_EQ(menu(-601, -1501, -1), 10);
    EXPECT_NE(prompts().back().find("/CONNECTOR/"), std::string::npos);
}

TEST_F(Menus, DefaultByCodeOrNone) {
    input({"", ""});
    begin_command();
    // The default is passed as a code: 5 is LINE in this menu. With -1 the menu's own default
    // holds, which is END here. Codes belong to their menu, and LINE has code 2 in the menu read
    // below.
    EXPECT_EQ(menu(kDefine, kDefinePrompt, 5), 5);
    EXPECT_NE(prompts().back().find(" Define? /LINE/ "), std::string::npos);
    // A menu without a default asks again on an empty answer.
    input({"", "LINE"});
    begin_command();
    EXPECT_EQ(menu(-714, -266, -1), 2);
    EXPECT_NE(prompts().back().find(" Kind of Geometry? "), std::string::npos);
}

TEST_F(Menus, SwitchesOfferEntriesWithTheirFlagWords) {
    // Load kinds: the old names are offered beside the new ones, typed in
    // full, and return the same codes.
    for (int k : {13, 14, 15, 16, 17, 18, 19, 20, 22, 26, 27, 28}) set_menu_switch(k, 0);
    command_file({"SPECIFIED-DISPLACEMENT", "COMPONENT-PRESSURE", "LINE-MOMENT"});
    begin_command();
    // The old name returns the code of the new one, and the journal line holds the new name.
    EXPECT_EQ(menu(-617, -1601, -1), 101);
    EXPECT_EQ(journal_line(), "PRESCRIBED-DISPLACEMENT");
    begin_command();
    EXPECT_EQ(menu(-617, -1601, -1), 6);
    // A switch at -1 hides its entries.
    set_menu_switch(22, -1);
    // LINE-MOMENT is the one answer left in the file. With switch 22 at -1 it is refused, and
    // nothing follows to answer the menu.
    begin_command();
    EXPECT_EQ(menu(-617, -1601, -1), -999);

    // None of these four switches was set above, so their values do not come from this test.
    EXPECT_EQ(menu_switch(1), 0);
    EXPECT_EQ(menu_switch(8), -1);
    EXPECT_EQ(menu_switch(25), 0);
    EXPECT_EQ(menu_switch(29), -1);
}

TEST_F(Menus, SelectionMenusFromWordGroups) {
    // Bit 1: only the point words (and no EXCLUDE or INCLUDE); the default is the last entry.
    input({"?", ""});
    begin_command();
    const std::size_t from = log().size();
    EXPECT_EQ(menu(-801, -127, -1), 2);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"   GIVE", "       ALL-POINTS-INCLUDED"}));

    // Bits 2, 16 and 16384: lines, nodes, the geometry of elements and the parentheses.
    input({"NODE-G", ""});
    begin_command();
    // The bits add up to 16402, so the number passed is -17202. NODE-G is enough to single out one
    // entry, code 13; the second read finds an empty line and takes the default given by code 12.
    EXPECT_EQ(menu(-800 - (2 + 16 + 16384), -129, -1), 13);
    begin_command();
    EXPECT_EQ(menu(-800 - (2 + 16 + 16384), -129, 12), 12);
    EXPECT_NE(prompts().back().find("/NODE-NUMBER/"), std::string::npos);
}

TEST_F(Menus, WrongNumbersReadNothing) {
    input({"POINT"});
    begin_command();
    const std::size_t from = log().size();
    EXPECT_EQ(menu(-150, 10, -1), -999);
    EXPECT_EQ(shown(from), (std::vector<std::string>{"      PARAMETER MUST BE NEGATIVE"}));
    // Section 1 ends at menu 77 and section 2 at menu 22, -100 has menu 0, and -800 carries no
    // selection bit. MENSEL is called directly because the helper's -999 could not tell an
    // untouched code from an abandoned read.
    for (const int number : {-178, -100, -800, -223, -2000000000}) {
        int code = 55;
        MENSEL(code, number, kDefinePrompt, -1);
        EXPECT_EQ(code, 55) << number;
    }
    // The line was not touched.
    EXPECT_EQ(menu(kDefine, kDefinePrompt, -1), 7);
}

TEST_F(Menus, MenuWithNothingOfferedEndsTheCommand) {
    // With the second mask at 0 no entry of this menu can match, so even NODE, which it offers
    // under other masks, is no answer.
    set_menu_masks(384, 0, 7);
    input({"NODE", "NODE", "NODE"});
    begin_command();
    EXPECT_EQ(menu(-601, -1501, -1), -999);
}

TEST_F(Menus, DeviceMenuListsTheDisplayDevices) {
    // The names offered here come from the device table, which the fixture puts back to its start
    // state before each test.
    input({"DUMMY"});
    begin_command();
    EXPECT_EQ(menu(-608, -1501, -1), 1);
    std::vector<std::string> names(26, std::string(30, ' '));
    std::vector<int> numbers(26, 0);
    int n = 0;
    int d = 0;
    DEVLST("DISPLAY-LIST", names, numbers, 26, n, d);
    EXPECT_EQ(d, 2);
}

}  // namespace
}  // namespace vantel
