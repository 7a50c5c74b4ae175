// The button panel beside the picture and the program's routines that the
// picture module calls back.
//
// BTNPNL fills the picture module's panel table with the fixed command lines
// of the panel's buttons and toggles; pressing one sends its lines exactly as
// if typed. REDMOD, PCKINF and DRWGEO are registered with the picture module
// at start-up: the toolbar's redraw, the information on a picked item and the
// panel's draw entry. Each leaves the current selection of the model as it
// found it.
#pragma once

#include <string_view>

namespace vantel {

// --- Button panel ----------------------------------------------------------------
// Fills the picture module's panel table: groups "Present:", "Display:",
// "Label:" and "Default:" with their buttons and toggles (all toggles off).
void BTNPNL();

// --- Picture callbacks -------------------------------------------------------------
// Redraws the model by the display mode; nothing while no picture exists.
void REDMOD();
// Prints information on the items of record type ITYPE named NAME (a name or
// a mask); IKIND 1 the main tables, 2 the second information of lines and points.
void PCKINF(std::string_view NAME, int ITYPE, int IKIND);
// Draws the geometry when VALUE is 1 (the toolbar's draw entry); TEXT is not used.
void DRWGEO(std::string_view TEXT, int VALUE);

// --- Listing picked items ------------------------------------------------------------
// The listings of PCKINF for the set ISET of items of record type ITYPE
// (150 body, 130 line, 120 point, 140 surface; others print nothing).
void list_picked_items(int ISET, int ITYPE, int IKIND);

}  // namespace vantel
