// The information on an item picked with the extend modifier held: the line
// or point table of the item, then a measuring line that relates it to the
// line or point listed at the previous such pick. Two lines that share an end
// point give the angle between their tangents there; two points give their
// distance. The remembered line and point live for the whole run, separately;
// one that no longer exists (deleted, or the model replaced) counts as none.
#pragma once

#include <string_view>

namespace vantel {

// --- Measuring picked items ----------------------------------------------------------------
// The line table of PRILIN (display/geometry_listings.h) for the lines of ISET,
// each row followed by the angle to the remembered line when they share an
// end point; a row of more than one line ends the listing unmeasured.
// NLPAGE is not used. The set is closed on return.
void INFLIN(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ISET);
// The point table of PRIPNT for the first point of ISET, followed by its
// distance to the remembered point; a set of more points lists only the first
// and measures nothing. NLPAGE is not used. The set is closed on return.
void INFPNT(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ICSYS, int ISET);

// --- Start state ---------------------------------------------------------------------------
// Forgets the remembered line and point (for test scenarios).
void reset_picked_item_memory();

}  // namespace vantel
