// The picture module's button panel table: the groups, buttons, toggles and
// draw entries shown beside the picture in the graphics window.
//
// The program fills the table once at start-up; pressing a button sends its
// command lines as if typed, a toggle sends its ON or OFF lines by its state
// and flips it, a draw entry calls the registered draw routine. The table is
// kept in the order it was filled; entries are numbered from 1.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// Kinds of panel entries.
enum class PanelEntryKind { group, button, toggle, draw };

// Group kinds of PNLGRP.
inline constexpr int panel_group_close = 1;
inline constexpr int panel_group_next = 2;
inline constexpr int panel_group_first = 3;

struct PanelEntry {
    PanelEntryKind kind = PanelEntryKind::group;
    std::string caption;                  // trimmed
    std::vector<std::string> lines;       // button lines, toggle ON lines (trimmed)
    std::string off_caption;              // toggle only
    std::vector<std::string> off_lines;   // toggle only
    int state = 0;                        // toggle state; group kind; draw value
};

// --- Filling the panel ------------------------------------------------------------
// Opens (KIND 3 first, 2 further) or closes (KIND 1) a group of the panel.
void PNLGRP(std::string_view CAPTION, int KIND);
// A button that sends the first N command lines of LINES (80 characters each).
void PNLBTN(std::string_view CAPTION, std::span<const std::string> LINES, int N);
// A toggle with its ON and OFF command lines and its initial state.
void PNLTGL(std::string_view CAPTION, std::span<const std::string> ONLINES, int NON,
            std::string_view OFFCAP, std::span<const std::string> OFFLINES, int NOFF, int ISTATE);
// A draw entry with an 8-character caption and the value handed to the draw routine.
void PNLDRW(std::string_view CAPTION, int VALUE);

// --- Reading and pressing -----------------------------------------------------------
// The entries in the order they were added.
const std::vector<PanelEntry>& panel_entries();
// Presses entry K (from 1): the command lines it sends (a toggle flips its
// state); nothing for groups, draw entries and numbers out of range.
std::vector<std::string> press_panel_entry(int K);
// Empties the table (for test scenarios).
void reset_button_panel_table();

}  // namespace vantel
