// Internal to the program frame: the constant menu data that MENSEL offers
// (frame/menus.h). Only frame/*.cpp and the frame's tests include this header.
//
// Sections 1 to 7 hold numbered menus -(100 * section + n), each a run of
// entries in its section's entry table with a default entry; section 8 builds
// selection menus from sixteen groups of words chosen by bit mask.
#pragma once

#include <string>
#include <vector>

namespace vantel {

namespace menu_catalogue {

// Keywords are blank-padded to this length.
inline constexpr int kKeywordLength = 31;
// Sections that hold numbered menus, and the largest selection mask.
inline constexpr int kLastSection = 7;
inline constexpr int kLargestSelectionMask = 131071;

// Conditions of an entry: 1 to 28 are the menu switches.
inline constexpr int kAlways = 0;
inline constexpr int kFirstSwitch = 1;
inline constexpr int kLastSwitch = 28;
inline constexpr int kFlagWord = 29;
inline constexpr int kNever = 30;
inline constexpr int kMasked = 31;

struct MenuEntry {
    std::string keyword;  // kKeywordLength characters
    int condition = kAlways;
    int code = 0;
    int mask = 0;  // the visibility mask (condition 31) or the flag word (condition 29)
};

struct Menu {
    int first = 1;          // index of its first entry in the section's entry table (from 1)
    int default_value = 0;  // default position (from 1); 0 or -1 where it names none
    int count = 0;
};

struct MenuSection {
    std::vector<Menu> menus;  // menu n at menus[n - 1]
    std::vector<MenuEntry> entries;
};

struct WordEntry {
    std::string keyword;  // kKeywordLength characters
    int code = 0;
};

struct WordGroup {
    int bit = 0;  // 0: in every selection menu
    std::vector<WordEntry> entries;
};

// Section S (1..7).
const MenuSection& section(int S);
// Menu N of section S, or nullptr when there is none.
const Menu* find_menu(int S, int N);
// Entry POSITION (from 1) of MENU in section S.
const MenuEntry& entry(int S, const Menu& MENU, int POSITION);
// The sixteen word groups of the selection menus, in order.
const std::vector<WordGroup>& word_groups();

}  // namespace menu_catalogue

}  // namespace vantel
