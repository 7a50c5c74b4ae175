// The panel table: every button of the graphics window's toolbar (device
// window 6) and button panel (device window 7), in the order they were made.
//
// The program fills the table once at start-up: REGRDW, REGPRT and REGDRU
// register its three callbacks and make the toolbar's view, LEARN, command
// and INFO buttons; PNLDRW adds the draw entry; PNLGRP, PNLBTN and PNLTGL
// then build the button panel (they land in the panel only once the toolbar
// is closed). Learned buttons are appended later with PNLBTN. Nothing
// removes an entry.
//
// Entries are numbered from 1 (at most 60); their command lines (80
// characters, blank-padded) lie consecutively in one line store of 200 lines,
// also numbered from 1. A request that would pass either bound is refused as
// a whole with a warning; the table is left as it was.
//
// Every drawn button carries two pick names: its button code and, mostly,
// its entry number, so that a click leads the event loop back to the entry.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "picture/picture_callbacks.h"

namespace vantel {

inline constexpr int kPanelEntries = 60;
inline constexpr int kPanelLines = 200;
inline constexpr std::size_t kPanelCaptionLength = 8;
inline constexpr std::size_t kPanelLineLength = 80;

// Entry kinds; a negative kind is the same entry in its other state (a
// toolbar button shown pressed, a toggle half hidden).
inline constexpr int panel_toolbar_button = 1;   // view, LEARN and INFO buttons
inline constexpr int panel_toolbar_command = 2;  // command button made while the toolbar is open
inline constexpr int panel_command = 3;          // command button of the panel
inline constexpr int panel_separator = 4;
inline constexpr int panel_toggle_first = 5;     // shown (5) while the toggle is off
inline constexpr int panel_toggle_second = 6;    // shown pressed (6) while it is on
inline constexpr int panel_heading = 7;
inline constexpr int panel_separator_heading = 8;
inline constexpr int panel_draw = 10;

// Button codes: the first pick name of a drawn button.
inline constexpr int button_pan = 4074;
inline constexpr int button_draw = 4075;
inline constexpr int button_default = 4076;
inline constexpr int button_z_axis = 4077;
inline constexpr int button_y_axis = 4078;
inline constexpr int button_x_axis = 4079;
inline constexpr int button_pick_alternative = 4081;
inline constexpr int button_info = 4084;
inline constexpr int button_toggle = 4085;
inline constexpr int button_learn = 4086;
inline constexpr int button_rotate = 4087;
inline constexpr int button_zoom_in = 4089;
inline constexpr int button_zoom_frame = 4090;
inline constexpr int button_name_list = 4091;
inline constexpr int button_refresh = 4092;
inline constexpr int button_command = 4093;
inline constexpr int button_menu_item = 4094;

struct PanelEntry {
    int kind = 0;
    int code = 0;
    std::string caption = std::string(kPanelCaptionLength, ' ');
    int first_line = 0;  // in the line store; the entry's lines follow it
    int line_count = 0;
    int partner = 0;     // a toggle half: the other half's entry number
    int value = 0;       // the draw entry: handed to the draw routine
};

// --- Callbacks and the toolbar -------------------------------------------------------------
// The redraw routine; then the view buttons PAN, ROTATE, X-AXIS, Y-AXIS,
// Z-AXIS, DEFAULT, "ZOOM IN", "ZOOM FR", REFRESH and the LEARN group (PNLLRN).
void REGRDW(RedrawRoutine ROUTINE);
// The picked-item information routine; then the INFO button, which closes the toolbar.
void REGPRT(PickInfoRoutine ROUTINE);
// The draw routine of the draw entry; no entry.
void REGDRU(DrawRoutine ROUTINE);
// A toolbar button (kind 1) with its code and caption (cut or padded to 8).
void PNLTBB(std::string_view CAPTION, int CODE);
// LEARN and the command buttons ";", ".." and "//" (one line each: ";", "..",
// blank); closes the toolbar.
void PNLLRN();
// The draw entry: caption and the value handed to the draw routine.
void PNLDRW(std::string_view CAPTION, int VALUE);

// --- The button panel (only once the toolbar is closed) ------------------------------------
// What PNLGRP adds by its N.
inline constexpr int panel_group_separator = 1;
inline constexpr int panel_group_separated_heading = 2;
inline constexpr int panel_group_heading = 3;
// N 1 a separator, 2 a separator and heading CAPTION, 3 heading CAPTION;
// nothing while the toolbar is open or for another N.
void PNLGRP(std::string_view CAPTION, int N);
// A command button sending LINES(1..N) (each cut or padded to 80) as if
// typed; in the toolbar while it is open, else in the panel. N < 1: no lines.
void PNLBTN(std::string_view CAPTION, std::span<const std::string> LINES, int N);
// A toggle as two entries: CAPTION1 with LINES1 shows while STATE is 0, the
// pressed CAPTION2 with LINES2 while it is not.
void PNLTGL(std::string_view CAPTION1, std::span<const std::string> LINES1, int N1, std::string_view CAPTION2,
            std::span<const std::string> LINES2, int N2, int STATE);

// --- Reading and pressing ---------------------------------------------------------------------
int panel_entry_count();
// The entry count at which the toolbar was closed (0 while it is open).
int panel_toolbar_end();
// The entry count just before the LEARN button was added.
int panel_learn_index();
// Entry I (1..count) and line N (1..lines used), 80 characters; a number
// outside the table gives an empty entry (kind 0) or a blank line.
const PanelEntry& panel_entry(int I);
const std::string& panel_line(int N);
// A click on entry K: the lines of a command button or toggle half (for a
// toggle both halves then change sign, so the other half shows); nothing for
// other entries or a number outside the table.
std::span<const std::string> press_panel_entry(int K);
// Entry I shows in its other state (its kind changes sign): INFO and LEARN pressed or normal.
void invert_panel_entry(int I);
// The empty table of the start-up.
void reset_panel_table();

// --- Drawing ------------------------------------------------------------------------------------------
// The toolbar (device window 6: view and misc buttons, and, while items can
// be picked, the draw entry and the pick alternatives) and the button panel
// (device window 7, its buttons dimmed unless the command input waits at its
// top-level prompt), each as a retained, pickable picture of priority 10;
// device window 3 is current afterwards.
void DRWTBR();

}  // namespace vantel
