// Tests of the command input's hooks and of the command-line and menu windows
// they feed: what the menu offers for each kind of read, in which order and
// style, what a click on an item returns, and when nothing is recorded.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "picture/interaction/command_hooks.h"
#include "picture/interaction/command_windows.h"
#include "picture/interaction/graphics_window.h"
#include "picture/interaction/panel_drawing.h"
#include "picture/interaction/pick_support.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel::command_menus_test {
namespace {

// Hands prompts, lists and value reads to the CMD hooks and compares what menu_rows() then holds,
// with no drawing needed. The second half draws the same recorded state with DRWMNU and DRWCML and
// checks it through hits, screen pixels and window states. All of it rests on shared state: the
// interactive flag, the graphics window state and the input unit, which SetUp sets before any hook
// is called. Lists are recorded only from the unit given to PUTIUN, so kUnit + 1 stands for a
// foreign one.
constexpr int kUnit = 5;

// A row as the tests compare it: text, style, pickable and what it returns.
std::string row_text(const MenuRow& r) {
    // What a row returns is shown only if it can be picked: "LINE|2|pick:LINE" against
    // "SURFACE|34|-". A pickable row that returns nothing ends in "pick:".
    return r.text + "|" + std::to_string(r.style) + (r.pickable ? "|pick:" + r.returns : "|-");
}

std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (const MenuRow& r : menu_rows()) out.push_back(row_text(r));
    return out;
}

std::vector<std::string> names(std::initializer_list<const char*> list) {
    std::vector<std::string> out;
    for (const char* n : list) out.emplace_back(n);
    return out;
}

class CommandMenus : public testing_support::ScreenPictureFixture {
protected:
    // All three settings are needed after the base set-up: with any one of them missing the hooks
    // record no list and every menu comes out empty.
    void SetUp() override {
        ScreenPictureFixture::SetUp();
        start_interactive();
        put_graphics_window_state(1);
        PUTIUN(kUnit);
    }
    // A keyword read: the prompt, then the list with no head text.
    static void keywords(const char* prompt, const std::vector<std::string>& table, int idef = -1) {
        // The top-level prompt "#" gets a blank where other prompts get a question mark. An idef
        // of -1 means that the list has no default.
        CMDPRM(prompt, std::string(prompt) == "#" ? " " : "?", " ");
        CMDALT(kUnit, table, 30, static_cast<int>(table.size()), "", idef, 0, 0);
    }
};

// Both texts have a fixed width, 50 characters for the prompt and 72 for the second text, whatever
// was there before.
TEST_F(CommandMenus, PromptsAreCutOrPaddedAndTheTopLevelPromptIsMarked) {
    std::string p1, p2;
    CMDPRM("#", " ", " ");
    prompt_texts(p1, p2);
    EXPECT_EQ(p1, "#" + std::string(49, ' '));
    EXPECT_EQ(p2, std::string(72, ' '));
    // Trailing blanks of the prompt go before the question mark is added, giving "Point name?" and
    // not "Point name   ?".
    CMDPRM("Point name   ", "?", "DEFINE POINT");
    prompt_texts(p1, p2);
    EXPECT_EQ(p1.substr(0, 12), "Point name? ");
    EXPECT_EQ(p2.substr(0, 13), "DEFINE POINT ");
    // Sixty characters fill all 50 places, so the question mark is cut off with the rest.
    CMDPRM(std::string(60, 'A'), "?", std::string(80, 'B'));
    prompt_texts(p1, p2);
    EXPECT_EQ(p1, std::string(50, 'A'));
    EXPECT_EQ(p2, std::string(72, 'B'));
    // A shorter prompt after a longer one leaves blanks after itself.
    CMDPRM("Point name", "?", "DEFINE");
    prompt_texts(p1, p2);
    EXPECT_EQ(p1, "Point name?" + std::string(39, ' '));
    EXPECT_EQ(p2, "DEFINE" + std::string(66, ' '));
    CMDPRM("#", " ", " ");
    prompt_texts(p1, p2);
    EXPECT_EQ(p1, "#" + std::string(49, ' '));
    EXPECT_EQ(p2, std::string(72, ' '));
}

// Only under "#" is the list reordered: ordinary words alphabetically, then END, #, DELETE and
// EXIT in that fixed order, those present.
TEST_F(CommandMenus, TheTopLevelListIsSortedWithTheClosingWordsLast) {
    struct Case {
        const char* prompt;
        std::vector<std::string> table;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"#", names({"EXIT", "POINT", "END", "LINE"}), names({"LINE", "POINT", "END", "EXIT"})},
        {"#", names({"EXIT", "DELETE", "#", "ZOOM", "END", "ADD-DISPLAY", "DEFINE"}),
         names({"ADD-DISPLAY", "DEFINE", "ZOOM", "END", "#", "DELETE", "EXIT"})},
        // Any other prompt shows the list as given.
        {"Item", names({"EXIT", "POINT", "END", "LINE"}), names({"EXIT", "POINT", "END", "LINE"})},
    };
    for (const Case& c : cases) {
        keywords(c.prompt, c.table);
        std::vector<std::string> shown;
        for (const MenuRow& r : menu_rows()) {
            // The blank text belongs to the last button, which is no alternative. It is left out
            // of the order but its style is still checked.
            if (r.text != " ") shown.push_back(r.text);
            EXPECT_EQ(r.style, style_button) << c.prompt << " " << r.text;
        }
        EXPECT_EQ(shown, c.shown) << c.prompt;
        // No default: the last, blank button is not pickable.
        EXPECT_FALSE(menu_rows().back().pickable) << c.prompt;
    }
}

TEST_F(CommandMenus, DefaultsHeadTextsAndFlaggedAlternativesAreShownByStyle) {
    // hand_over is a plain function pointer, so the lambdas in the table can capture nothing;
    // kUnit is usable as a constant of the namespace.
    struct Case {
        const char* what;
        void (*hand_over)();
        std::vector<std::string> rows;
    };
    // In the expected rows a plain alternative has style 2 and the default one 1. A head text has
    // 11 when it is itself the default (idef 0) and 12 when an alternative is. The last button
    // returns the default of a list, and cannot be picked without one.
    const Case cases[] = {
        {"default alternative 2",
         [] {
             CMDPRM("Kind", "?", " ");
             CMDALT(kUnit, names({"LINE", "POINT"}), 30, 2, "", 2, 0, 0);
         },
         names({"LINE|2|pick:LINE", "POINT|1|pick:POINT", " |2|pick:POINT"})},
        {"a value default as head text, taken by the last button",
         [] {
             CMDPRM("Count", "?", " ");
             CMDALT(kUnit, names({"ALL", "NONE"}), 30, 2, "12", 0, 1, 1);
         },
         names({"12|11|pick:12", "ALL|2|pick:ALL", "NONE|2|pick:NONE", " |2|pick:12"})},
        {"a head text beside a default alternative",
         [] {
             CMDPRM("Count", "?", " ");
             CMDALT(kUnit, names({"ALL", "NONE"}), 30, 2, "12", 1, 1, 1);
         },
         names({"12|12|pick:12", "ALL|1|pick:ALL", "NONE|2|pick:NONE", " |2|pick:ALL"})},
        {"a flagged alternative, dimmed and not pickable",
         [] {
             CMDPRM("Menu", "?", " ");
             // The list opens with default 2, which would be the flagged SURFACE. CMDALD(3) later
             // moves the default to POINT, and the last button follows it.
             CMDALB(kUnit, "", 2, 0, 0);
             CMDGRC();
             CMDALA("LINE", 0);
             CMDALA("SURFACE", 1);
             CMDALA("POINT", 0);
             CMDALD(3);
         },
         names({"LINE|2|pick:LINE", "SURFACE|34|-", "POINT|1|pick:POINT", " |2|pick:POINT"})},
        {"\"Give Text\" with its default first",
         [] {
             CMDPRM("Title", "?", " ");
             // The default of a value read is taken from its own row; the last button stays
             // unpickable here, unlike in a list.
             CMDVAL(kUnit, "MY PLATE", 0, "Text");
         },
         names({"Give Text|4|-", "MY PLATE|11|pick:MY PLATE", " |2|-"})},
        {"a blank default",
         [] {
             CMDPRM("Title", "?", " ");
             // A blank default is shown as ' ' so that the row can be seen, yet a click on it
             // returns empty text.
             CMDVAL(kUnit, "   ", 0, "Text");
         },
         names({"Give Text|4|-", "' '|11|pick:", " |2|-"})},
        {"a value read without default",
         [] {
             CMDPRM("X", "?", " ");
             CMDVAL(kUnit, "?", -1, "Real");
         },
         names({"Give Real|4|-", " |2|-"})},
        {"kinds of typed value",
         [] {
             CMDPRM("Menu", "?", " ");
             CMDALB(kUnit, "", -1, 0, 0);
             // Leading blanks are dropped from the kind. The first kind reads "Give", the next
             // "or", and both stand above the alternatives.
             CMDGIV("  Integer");
             CMDGIV("Real");
             CMDALA("ALL", 0);
         },
         names({"Give Integer|4|-", "or Real|4|-", "ALL|2|pick:ALL", " |2|-"})},
    };
    for (const Case& c : cases) {
        CMDGCL();
        c.hand_over();
        EXPECT_EQ(rows(), c.rows) << c.what;
    }
}

TEST_F(CommandMenus, AValueReadAfterAListDoesNotOfferTheListsHeadText) {
    CMDPRM("Count", "?", " ");
    // Leaves "12" behind as head text and default; the value read that follows must show neither.
    CMDALT(kUnit, names({"ALL"}), 30, 1, "12", 0, 1, 1);
    CMDPRM("Name", "?", " ");
    CMDVAL(kUnit, "?", -1, "Text");
    EXPECT_EQ(rows(), names({"Give Text|4|-", " |2|-"}));
}

TEST_F(CommandMenus, ListsAreBoundedAndDefaultsKeptWhole) {
    std::vector<std::string> table;
    for (int i = 1; i <= 101; ++i) table.push_back("NAME" + std::to_string(i));
    CMDPRM("Name", "?", " ");
    CMDALT(kUnit, table, 30, 101, "", -1, 0, 0);
    // The list already holds its 100 names, so an alternative added now is dropped just as NAME101
    // was.
    CMDALA("MORE", 0);
    const std::vector<MenuRow> r = menu_rows();
    ASSERT_EQ(r.size(), 101u);  // 100 names and the last button
    EXPECT_EQ(r[99].text, "NAME100");

    CMDGCL();
    // The kinds are given before CMDALB here, so starting a list must not clear them. The eleventh
    // is dropped.
    for (int i = 1; i <= 11; ++i) CMDGIV("KIND" + std::to_string(i));
    CMDALB(kUnit, "", -1, 0, 0);
    EXPECT_EQ(menu_rows().size(), 11u);  // ten kinds and the last button

    // A default longer than a keyword comes back whole when it is clicked.
    const std::string path = "/home/engineer/models/jacket/leg-a1.jnl";
    CMDGCL();
    CMDVAL(kUnit, path, 0, "Text");
    // Row 0 is "Give Text" and row 1 the default. The path has 39 characters, more than the 30 of
    // a table entry in these tests.
    EXPECT_EQ(menu_rows()[1].returns, path);
}

TEST_F(CommandMenus, NothingIsRecordedUnlessTheWindowTakesInputFromTheUnit) {
    struct Case {
        const char* what;
        int interactive, window_state, unit;
    };
    const Case cases[] = {
        {"interactive mode off", 0, 1, kUnit},
        {"window never set up", 1, 0, kUnit},
        {"another unit", 1, 1, kUnit + 1},
    };
    for (const Case& c : cases) {
        // Without a list recorded first, the empty menu below would prove nothing: the refused
        // calls must also remove the old rows.
        keywords("#", names({"EXIT"}));  // a list that was active before
        picture_state().interactive = c.interactive;
        put_graphics_window_state(c.window_state);
        CMDPRM("#", " ", " ");
        CMDALT(c.unit, names({"EXIT", "POINT"}), 30, 2, "", -1, 0, 0);
        CMDALA("LINE", 0);
        CMDALB(c.unit, "", -1, 0, 0);
        EXPECT_TRUE(menu_rows().empty()) << c.what;
        int flag = 9;
        CMDPCK(flag);
        // CMDPCK answers by the interactive flag alone: 0 in the first case, 1 in the others
        // although they record no list either.
        EXPECT_EQ(flag, c.interactive) << c.what;
        // Put back for the next case, whose first list must be recorded.
        picture_state().interactive = 1;
        put_graphics_window_state(1);
    }
}

// --- The windows drawn -------------------------------------------------------------------------------------

class CommandWindows : public CommandMenus {
protected:
    // The hit tool aimed at (X, Y) of window W's surface with a square aperture of SIDE.
    static std::vector<int> hit(int w, float x, float y, float side) {
        WRITOL(3, std::array<int, 3>{31, 1, w}, 3, std::array<float, 2>{x, y}, 2);
        WRITOL(3, std::array<int, 1>{5}, 1, std::array<float, 2>{side, side}, 2);
        std::array<int, 10> results{};
        int count = 0;
        SMPHIT(3, 10, results, count);
        // A negative count is taken as no hit; used as it is, it would give a range that ends
        // before it begins.
        return std::vector<int>(results.begin(), results.begin() + std::max(count, 0));
    }
    // DWIDAT reports on the selected window, so W is selected for the call. Window 3 is selected
    // on return, whichever was before.
    static std::array<float, 5> surface_of(int w) {
        SELDWI(w);
        std::array<float, 5> d{};
        DWIDAT(d[0], d[1], d[2], d[3], d[4]);
        SELDWI(3);
        return d;
    }
};

TEST_F(CommandWindows, AClickOnAMenuItemNamesItsTextAndADimmedOneNothing) {
    CMDPRM("Menu", "?", " ");
    CMDALB(kUnit, "", -1, 0, 0);
    CMDALA("LINE", 0);
    CMDALA("SURFACE", 1);
    CMDALA("POINT", 0);
    DRWMNU();
    EXPECT_EQ(graphics_window_state(), 2);
    // The menu window is divided into 35 rows counted from the top, while y grows upwards: the
    // middle of row 3 lies 2.5 row heights below h.
    const auto [w, h, metres, step_x, step_y] = surface_of(kMenuWindow);
    const float rowh = h / 35.0f;
    // On the left edge of each row's button box.
    const auto at_row = [&, h = h, step_x = step_x](int row) {
        return hit(kMenuWindow, 5.0f * step_x, h - (row - 0.5f) * rowh, 0.3f * rowh);
    };
    const std::vector<int> first = at_row(1);
    // A hit gives three numbers: the picture, the item code and the item's number, which
    // menu_item_text turns into its text.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], kMenuPicture);
    EXPECT_EQ(first[1], kMenuItemCode);
    EXPECT_EQ(menu_item_text(first[2]), "LINE");
    EXPECT_EQ(at_row(2).size(), 0u) << "the dimmed SURFACE";
    // POINT is found in the third row, so the dimmed item keeps its place though it cannot be hit.
    const std::vector<int> third = at_row(3);
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(menu_item_text(third[2]), "POINT");
    EXPECT_EQ(menu_item_text(99), "");

    // Drawn again, the old menu goes; without a list the window stays empty.
    CMDVAL(kUnit, "?", -1, "Text");
    // A list from another unit also ends the value read before it, which leaves DRWMNU nothing to
    // show.
    CMDALT(kUnit + 1, names({"X"}), 30, 1, "", -1, 0, 0);
    DRWMNU();
    EXPECT_EQ(at_row(1).size(), 0u);
}

TEST_F(CommandWindows, TheCommandLineShowsAnEmptyFieldOnlyWhileNothingIsTyped) {
    CMDPRM("#", " ", " ");
    // The field's pixels in a column at 70 per cent of the width, under the middle.
    const auto field_pixels = [&]() {
        int w_px = 0, h_px = 0;
        std::string rgb;
        show_screen();  // the pictures as a wait for input shows them
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda returns
        // a number.
        EXPECT_TRUE(read_png(scratch.path("window-02.png"), w_px, h_px, rgb));
        const int column = static_cast<int>(0.7f * static_cast<float>(w_px));
        const auto pixel = [&](int row) { return rgb.substr(3 * static_cast<std::size_t>(row * w_px + column), 3); };
        int n = 0;
        // Image rows run from the top, so this is the lower half. A pixel counts when it differs
        // from the one in row 1 of the same column, taken as background.
        for (int row = h_px / 2; row < h_px; ++row) {
            if (pixel(row) != pixel(1)) ++n;
        }
        return n;
    };
    DRWCML(std::string(512, ' '), 0, 2);
    EXPECT_GE(field_pixels(), 2) << "the field's top and bottom edges";
    // The line is 512 characters long (5 + 507) and the second argument is the number typed. With
    // 5 typed, the field is no longer drawn.
    DRWCML("POINT" + std::string(507, ' '), 5, 2);
    EXPECT_EQ(field_pixels(), 0);
}

TEST_F(CommandWindows, TheMenuPictureIsBegunOnlyOnceTheWindowIsSetUp) {
    put_graphics_window_state(0);
    MNUBGN();
    // With window state 0 both calls do nothing: the state stays 0 and no item 1 comes into being.
    MNUITM("LINE", 4);
    EXPECT_EQ(graphics_window_state(), 0);
    EXPECT_EQ(menu_item_text(1), "");
    put_graphics_window_state(1);
    SELDWI(kMenuWindow);
    MNUBGN();
    // Only the given 4 characters of the text are kept, so "LINE-ITEM" is stored as "LINE".
    MNUITM("LINE-ITEM", 4);
    MNUIEN();
    MNUEND();
    EXPECT_EQ(graphics_window_state(), 2);
    EXPECT_EQ(menu_item_text(1), "LINE");
}

// The number 170 ties the class, its alternative and the flag together. List state 2 is hidden and
// 3 shown; ALTFLG sets what is expected, and the state is checked after DRWCML has drawn the
// command line again.
TEST_F(CommandWindows, TheCommandLineShowsTheNameListOfAnExpectedKindOnly) {
    NEWCLS("SET", 0, 170);
    PCKNAM("SET", "S1", 2);
    ALTADD(170, "SETS", 0, 2);
    DRWLST(0);
    ASSERT_EQ(pick_state().classes[0].list_state, 2);
    CMDPRM("Set", "?", " ");
    ALTFLG(170, 1);
    DRWCML(std::string(512, ' '), 0, 2);
    EXPECT_EQ(pick_state().classes[0].list_state, 3) << "shown while sets are expected";
    ALTFLG(170, 0);
    DRWCML(std::string(512, ' '), 0, 2);
    EXPECT_EQ(pick_state().classes[0].list_state, 2) << "hidden again";
}

}  // namespace
}  // namespace vantel::command_menus_test
