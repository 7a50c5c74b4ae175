// What the event loop needs when the user points at or picks something in
// the graphics window: the command text of a hit, the item picture behind a
// name, highlighting, the status line, and the two pop-up name lists.
//
// A hit is the 8-word record the hit search fills: word 1 the picture, word
// 2 the first pick name (a pick alternative 1-10, or a button code), word 3
// the second (the sub-item counter of a model item, the list number of a
// name list), word 4 the third (the row or scroll part of a name list).
// Lookups that find nothing give a blank text, entry 0 or picture 0; nothing
// here reports an error.
//
// Name lists 1 and 2 show the names of pick classes 1 and 2 in device
// windows 8 and 9, ten names at a time with a scroll bar for more. A list is
// created hidden the first time it is drawn with names, shown while a
// command expects its kind, and hidden again otherwise.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

inline constexpr int kHitWords = 8;
// Third pick names of a name list's scroll bar (rows are 1-10).
inline constexpr int list_bar = 100;
inline constexpr int list_up = 101;
inline constexpr int list_down = 102;
inline constexpr int kListRows = 10;

// --- Item texts of a hit ------------------------------------------------------------------------
// LINE := the command text of HIT: the item's name, and for an element or a
// node, which have none, its external number after the keyword that asks
// for it, then END ("ELEMENT-NUMBER 12 END", "NODE-NUMBER 7 END").
void HITTXT(std::span<const int> HIT, std::string& LINE);
// LINE := blanks with the 8-character name of the item behind HIT's picture
// and second pick name at its start (blank when there is none).
void HTXNAM(std::span<const int> HIT, std::string& LINE);
// ENTRY := the pick-table entry filed under (PICTURE, NAME), else 0.
void PCKITM(int PICTURE, int NAME, int& ENTRY);
// PIC := the picture of the item that name NAME of HIT's picture stands for, else 0.
void HITKEY(std::span<const int> HIT, int NAME, int& PIC);

// --- Highlighting --------------------------------------------------------------------------------
// Shows picture PIC and highlights it in the colours of its item (or the
// highlight colour 23); called again with the same picture it takes the
// highlight off.
void HILITM(int PIC);
// INDEX := the device colour index that colour NUMBER stands for, without
// allocating one.
void HILCOL(int NUMBER, int& INDEX);
// PIC > 0: picture PIC gets priority PRIO and is remembered in the priority
// table; PIC = -1: every remembered picture gets PRIO and is forgotten; other
// values nothing.
void HILLST(int PIC, int PRIO);

// --- Status line ------------------------------------------------------------------------------------
// TEXT (its first N characters, at most 100, trailing blanks dropped) in the
// right quarter of the command-line window.
void SHWSTA(std::string_view TEXT, int N);

// --- Name lists ---------------------------------------------------------------------------------------
// Draws name list I (1 or 2), or both when I is 0.
void DRWLST(int I);
// A pick in a name list: shows a hidden list, chooses a name (CHOSEN 1,
// NAME its 8 characters) or scrolls; otherwise CHOSEN 0 and NAME blank.
// K, N and X are not read.
void LSTHIT(int K, std::span<const int> HIT, int N, float X, float Y, int& CHOSEN, std::string& NAME);
// Hides every shown list.
void LSTHID();
// Shows and draws every hidden list of item kind KIND (or of any kind).
void LSTSHW(int KIND);
// The number of the first name list I shows and the names it shows (8
// characters each), as it was drawn last.
int list_first_shown(int I);
std::span<const std::string> list_names_shown(int I);

// --- Start state ----------------------------------------------------------------------------------
// No list positions, as at start-up.
void reset_pick_support();

}  // namespace vantel
