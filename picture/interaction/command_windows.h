// The command-line window and the menu window of the graphics window.
//
// The command line (device window 2) shows two lines: the long prompt above,
// and the short prompt with the text typed so far below it, or an empty input
// field while nothing is typed. The menu (device window 5) shows what the
// command input recorded through its hooks (command_hooks.h): the kinds of
// value it accepts, the default of a value read, the head text, and every
// allowed keyword as an item; a click on an item makes the event loop return
// the item's text as the command line. The menu is picture 4 of the screen,
// retained, each item under the pick names 4094 and its item number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// The picture of the menu and the first pick name of its items.
inline constexpr int kMenuPicture = 4;
inline constexpr int kMenuItemCode = 4094;

// --- Command line ------------------------------------------------------------------------------------
// Draws the command-line window as picture PICNO: the two prompts, with the
// first P characters of LINE after the short prompt.
void DRWCML(std::string_view LINE, int P, int PICNO);
// The same while text is typed, with TEXT1 as the upper line and TEXT2 as the prompt.
void DRWTYP(std::string_view TEXT1, std::string_view TEXT2, std::string_view LINE, int P, int PICNO);

// --- Menu ------------------------------------------------------------------------------------------------
// Draws the menu window (empty when no list or value prompt is active).
void DRWMNU();

// One row of the menu as DRWMNU lays it out: the text shown, the style it is
// drawn in (DRWMNI), whether a click on it is taken and the text it then
// returns. The last row is the blank button that stands for the default.
struct MenuRow {
    std::string text;
    int style = 0;
    bool pickable = false;
    std::string returns;
};
std::vector<MenuRow> menu_rows();

// --- The menu picture and its items ---------------------------------------------------------------------
// Begins the menu picture (only once the graphics window has been set up).
void MNUBGN();
// The next item: its pick names open, TEXT(1:N) the text it returns.
void MNUITM(std::string_view TEXT, int N);
// Closes the item's pick names.
void MNUIEN();
// Ends the menu picture.
void MNUEND();
// Makes the menu's items pickable (1) or not (0).
void MNUVIS(int IVAL);
// The text that menu item N returns; blank when there is no such item.
std::string menu_item_text(int N);
// The menu picture is gone (the window was laid out anew): the next DRWMNU
// does not delete it.
void forget_menu_picture();

}  // namespace vantel
