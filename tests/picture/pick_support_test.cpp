// Tests of the item texts of hits, the highlight colours and the name lists.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/drivers/windows/screen_state.h"
#include "picture/colour/colours.h"
#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/store/stored_pictures.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/picture_state.h"
#include "picture/core/pictures.h"
#include "picture/interaction/panel_table.h"
#include "picture/interaction/pick_support.h"
#include "support/memory.h"
#include "support/text.h"
#include "tests/picture/picture_fixture.h"
#include "tests/picture/screen_picture_fixture.h"

namespace vantel {
namespace {

using Hit = std::array<int, kHitWords>;

class HitTexts : public testing_support::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        NITP3("ORBIK VANTEL");
        // A plotter in the interactive mode, with a new drawing and its pick tables.
        picture_state().interactive = 1;
        testing_support::device_answers().kind = 1;
        SETPDV(4);
        INIDEV();
        NEWPIC();
        reset_pick_support();
    }
};

// Named items give their names; elements and nodes, which have none, their
// numbers after the keywords that ask for them.
TEST_F(HitTexts, AHitGivesTheCommandTextFiledUnderItsPictureAndCounter) {
    ALTADD(130, "LINES", 0, 2);
    ALTADD(20, "ELEMENTS", 0, 2);
    ALTADD(10, "NODES", 0, 2);
    BGNMPC();
    BGNIPC(130, 7, 1, 5, 5);
    const int pic = pick_state().item_picture;
    PBNAMT(130, 7, "L7", 2);
    ENDPNM();
    PBNAMT(130, 8, "A-NAME-OF-TEN", 13);
    ENDPNM();
    ENDIPC();
    BGNIPC(20, 401, 1, 5, 5);
    const int element = pick_state().item_picture;
    PBNAMT(20, 401, "12345678", 8);
    ENDPNM();
    ENDIPC();
    BGNIPC(10, 77, 1, 5, 5);
    const int node = pick_state().item_picture;
    PBNAMT(10, 77, "7", 1);
    ENDPNM();
    ENDIPC();
    ENDMPC();
    struct Case {
        std::string what;
        Hit hit;
        std::size_t length;
        std::string text;
    };
    const std::vector<Case> cases{
        {"first name", {pic, 1, 1}, 12, "L7          "},
        {"name cut to 8", {pic, 1, 2}, 12, "A-NAME-O    "},
        {"short line", {pic, 1, 2}, 4, "A-NA"},
        {"no such counter", {pic, 1, 3}, 12, std::string(12, ' ')},
        {"no such picture", {node + 1, 1, 1}, 12, std::string(12, ' ')},
        {"element", {element, 2, 1}, 30, "ELEMENT-NUMBER 12345678 END   "},
        {"node", {node, 3, 1}, 20, "NODE-NUMBER 7 END   "},
        {"node on a short line", {node, 3, 1}, 13, "NODE-NUMBER 7"},
        {"no such node counter", {node, 3, 2}, 6, std::string(6, ' ')},
    };
    for (const Case& c : cases) {
        std::string line(c.length, 'X');
        HITTXT(c.hit, line);
        EXPECT_EQ(line, c.text) << c.what;
    }
    int entry = -1;
    PCKITM(pic, 3, entry);
    EXPECT_EQ(entry, 0);
}

TEST_F(HitTexts, HitKeyLeadsFromANameToItsItemsOwnPicture) {
    ALTADD(120, "POINTS", 0, 2);
    BGNMPC();
    BGNIPC(120, 3, 1, 5, 5);
    const int pic = pick_state().item_picture;
    PBNAMT(120, 3, "P3", 2);
    ENDPNM();
    PBNAMT(120, 4, "P4", 2);
    ENDPNM();
    ENDIPC();
    ENDMPC();
    // Point 3 was drawn as a picture of its own, point 4 was not.
    ITMREG(120, 3, 345, 0, 5, 5);
    int own = -1;
    HITKEY(Hit{pic}, 1, own);
    EXPECT_EQ(own, 345);
    HITKEY(Hit{pic}, 2, own);
    EXPECT_EQ(own, 0);
    HITKEY(Hit{pic}, 9, own);
    EXPECT_EQ(own, 0);
}

TEST_F(HitTexts, HighlightColourIndexWithoutAllocating) {
    PictureState& p = picture_state();
    const int offered = 8;
    device_slot(p.current_slot).colours = offered;
    struct Case {
        std::string what;
        int allocated;       // device indices handed out
        int blue_dark_index; // the allocation of colour 4 (-1 unused)
        int number;
        int index;
    };
    const std::vector<Case> cases{
        {"allocated", 2, 2, 4, 2},
        {"room left: the count", 2, 2, 5, 2},
        {"full: a shade of the same colour", offered, 2, 6, 2},
        {"full, no shade: the device's count", offered, -1, 6, offered},
        {"full, a number outside the table", offered, 2, 200, offered},
        {"white", 1, -1, 19, 1},
    };
    for (const Case& c : cases) {
        p.allocated = c.allocated;
        allocation_entry(4) = c.blue_dark_index;
        const int before = p.allocated;
        int index = -1;
        HILCOL(c.number, index);
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_EQ(p.allocated, before) << c.what;
        EXPECT_EQ(allocation_entry(5), -1) << c.what;
    }
}

TEST_F(HitTexts, PrioritiesAreRememberedUntilAllAreGivenBack) {
    int& table = pick_state().priority_table;
    ASSERT_EQ(BTMNEW(table, 1, 1, 1, 0), 0);
    auto remembered = [&] {
        std::vector<int> pictures;
        std::array<int, 1> key{}, data{};
        int selector = 0, found = 0;
        for (BTMFST(table, key, selector, data, found); found == 1; BTMNXT(table, key, selector, data, found))
            pictures.push_back(key[0]);
        return pictures;
    };
    HILLST(-1, 5);  // nothing to give back
    EXPECT_EQ(remembered(), std::vector<int>{});
    HILLST(102, 7);
    HILLST(101, 7);
    HILLST(0, 7);
    HILLST(-2, 7);
    EXPECT_EQ(remembered(), (std::vector<int>{101, 102}));
    HILLST(-1, 5);
    EXPECT_EQ(remembered(), std::vector<int>{});
    BTMFRE(table);
}

// --- Status line and name lists on the virtual display ---------------------------------------------------------------

class NameLists : public testing_support::ScreenPictureFixture {
protected:
    void SetUp() override {
        ScreenPictureFixture::SetUp();
        reset_pick_support();
        start_interactive();
        PWDSIZ();
    }
    // LSTHIT on list 1 with third pick name E at height Y of its window.
    static std::pair<int, std::string> hit(int e, float y = 0.0f) {
        int chosen = -1;
        std::string name;
        LSTHIT(1, Hit{11, button_name_list, 1, e}, 4, 0.0f, y, chosen, name);
        return {chosen, name};
    }
    static std::string shown() {
        std::string out;
        for (const std::string& n : list_names_shown(1)) out += std::string(trimmed(n)) + " ";
        return out;
    }
    static std::string names(int first, int last) {
        std::string out;
        for (int k = first; k <= last; ++k) out += "S" + std::string(k < 10 ? "0" : "") + std::to_string(k) + " ";
        return out;
    }
};

TEST_F(NameLists, TwentyFiveNamesScrollTenAtATime) {
    NEWCLS("SET", 0, 170);
    for (int k = 25; k >= 1; --k) {
        const std::string name = "S" + std::string(k < 10 ? "0" : "") + std::to_string(k);
        PCKNAM("SET", name, static_cast<int>(name.size()));
    }
    // Made hidden at its first drawing, shown by a command expecting sets only.
    DRWLST(0);
    EXPECT_EQ(pick_state().classes[0].list_state, 2);
    LSTSHW(120);
    EXPECT_EQ(pick_state().classes[0].list_state, 2);
    LSTSHW(170);
    EXPECT_EQ(pick_state().classes[0].list_state, 3);
    EXPECT_EQ(shown(), names(1, 10));

    EXPECT_EQ(hit(list_down), (std::pair<int, std::string>{0, "        "}));
    EXPECT_EQ(shown(), names(2, 11));
    EXPECT_EQ(hit(list_up).first, 0);
    EXPECT_EQ(hit(list_up).first, 0);
    EXPECT_EQ(list_first_shown(1), 1);
    for (int k = 0; k < 20; ++k) hit(list_down);
    EXPECT_EQ(shown(), names(16, 25));
    EXPECT_EQ(list_first_shown(1), 16);

    // A row chooses its name.
    EXPECT_EQ(hit(3), (std::pair<int, std::string>{1, "S18     "}));

    // The bar: its very top shows the first names, its bottom the last ten.
    SELDWI(8);
    float width = 0.0f, height = 0.0f, metres = 0.0f, step_x = 0.0f, step_y = 0.0f;
    DWIDAT(width, height, metres, step_x, step_y);
    hit(list_bar, height - 22.0f * step_y);
    EXPECT_EQ(shown(), names(1, 10));
    hit(list_bar, 22.0f * step_y);
    EXPECT_EQ(shown(), names(16, 25));
    hit(list_bar, 0.5f * height);
    EXPECT_EQ(list_first_shown(1), 9);  // round(25 x 0.5) - 4

    // Hidden, a pick only shows the list again from its first name.
    LSTHID();
    EXPECT_EQ(pick_state().classes[0].list_state, 2);
    EXPECT_EQ(hit(3).first, 0);
    EXPECT_EQ(pick_state().classes[0].list_state, 3);
    EXPECT_EQ(shown(), names(1, 10));
}

TEST_F(NameLists, StatusTextStandsInTheCommandLinesRightQuarter) {
    SHWSTA("LINE L12                    IGNORED AFTER ITS LENGTH", 8);
    int columns = 0, rows = 0;
    std::string rgb;
    show_screen();  // the pictures as a wait for input shows them
    ASSERT_TRUE(read_png(scratch.path("window-02.png"), columns, rows, rgb));
    const Rgb text = screen_colour(colour_allocation(21));
    // Columns that hold a pixel of the text colour.
    int first = columns, last = -1;
    for (int row = 0; row < rows; ++row) {
        for (int x = 0; x < columns; ++x) {
            const std::size_t at = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                                        static_cast<std::size_t>(x));
            const Rgb c{static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
                        static_cast<std::uint8_t>(rgb[at + 2])};
            if (c != text) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    EXPECT_GE(first, columns * 3 / 4);
    EXPECT_LT(last, columns * 3 / 4 + columns / 8);  // eight characters, not the whole text
}

TEST_F(NameLists, EachListsRowsArePickableInItsWindow) {
    NEWCLS("SET", 0, 170);
    NEWCLS("POINT", 0, -1);
    PCKNAM("SET", "S1", 2);
    PCKNAM("POINT", "P1", 2);
    DRWLST(0);
    LSTSHW(170);
    for (int w : {8, 9}) {
        // Both lists are detectable and lie in the same place of their
        // windows: the search looks only at the pictures of the window aimed at.
        SELDWI(w);
        float width = 0.0f, height = 0.0f, metres = 0.0f, step_x = 0.0f, step_y = 0.0f;
        DWIDAT(width, height, metres, step_x, step_y);
        WRITOL(3, std::array<int, 3>{31, 1, w}, 3, std::array<float, 2>{0.5f * width, 0.95f * height}, 2);
        WRITOL(3, std::array<int, 1>{5}, 1, std::array<float, 2>{0.01f * height, 0.01f * height}, 2);
        std::array<int, 10> results{};
        int count = 0;
        SMPHIT(3, 10, results, count);
        EXPECT_EQ(std::vector<int>(results.begin(), results.begin() + std::max(count, 0)),
                  (std::vector<int>{w == 8 ? 9 : 12, button_name_list, w - 7, 1}))
            << "window " << w;
    }
}

}  // namespace
}  // namespace vantel
