// Menus: every choice among keywords below the top level of the command
// language is made from a numbered menu -(100 * section + n), offered by
// MENSEL, which returns the code of the chosen entry for the caller to
// dispatch on.
//
// Which entries a menu offers depends on its conditions: some entries always,
// some while one of 28 menu switches is not -1 (commands set the switches
// before they offer their menus), some only while their visibility mask
// shares a bit with each of the three menu-state masks (menu mode, task and
// element kind, changed by SET TASK). Menus -801 to -(800 + 131071) are the
// selection menus, built from groups of words by bit mask; menu -608 lists
// the display devices. The caller runs CMDABT after MENSEL and ignores the
// code on an interrupt.
#pragma once

#include <string_view>

namespace vantel {

// --- Menus -------------------------------------------------------------------------
// Offers menu IMENU with the prompt text of IPROMPT (both negative; otherwise
// message -19). IDEF above 0: the entry with that code is the default; 0: no
// default entry; below 0: the menu's own default. ICODE receives the code of
// the entry chosen; it is unchanged when the menu does not exist.
void MENSEL(int& ICODE, int IMENU, int IPROMPT, int IDEF);
// The code of the END entry that menu IMENU offers now; 0 when it offers none.
int menu_end_code(int IMENU);
// True when WORD, typed unquoted where menu IMENU is offered, would be taken
// for one of its keywords (in full or abbreviated), whatever the switches and
// masks offer now; false for the device menu and menus that do not exist.
bool menu_keyword_hit(int IMENU, std::string_view WORD);

// --- Menu switches (1 to 28) ------------------------------------------------------------
// -1 hides the entries of switch K; 0 offers them; above 0 offers them with
// that value as their flag word.
int menu_switch(int K);
void set_menu_switch(int K, int VALUE);

// --- Menu-state masks ------------------------------------------------------------------
// MODE 256 short and 128 long menus; TASK 64 geometry, 32 property, 16 load,
// 8 mesh modelling; KIND 4 frame, 2 shell, 1 solid.
void get_menu_masks(int& MODE, int& TASK, int& KIND);
void set_menu_masks(int MODE, int TASK, int KIND);

// --- Start state ------------------------------------------------------------------------
// Switches 1 to 7, 11 and 25 to 0 and all others to -1; masks 384, 120 and 7.
void reset_menu_state();

}  // namespace vantel
