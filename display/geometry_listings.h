// Geometry listings: the tables of the bodies, lines, points, point
// properties, surfaces and shapes of a selection, printed by PRINT and by the
// information on a picked item after INIPRI (display/listing_frame.h).
//
// Common arguments, in this order: the destination ISCR (0 the print file,
// else the screen); the caller's lines a page NLPAGE (used only by PRIPMS);
// the format letter FORM ("E" or "F") and decimal count NDEC of real values;
// the table's own arguments (IGEO 1 the geometry table, 0 the property
// table); last the selection ISET, walked for its members of the table's
// record type in the set's order. Each routine returns when the set is
// exhausted, when the user answers END at a page break, or on an interrupt,
// and leaves the set closed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantel {

// --- Tables of a selection ------------------------------------------------------------
// Bodies (150): surfaces by place, or element type, material and load mark.
void PRIBOD(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ISET);
// Lines (130): type, parts, points; or element type, material, boundary,
// transformation, section, load mark and eccentricity.
void PRILIN(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ISET);
// Point coordinates (120); ICSYS 1 to 3 adds radius and angle about the X, Y or Z axis.
void PRIPNT(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ICSYS, int ISET);
// Point masses, boundary conditions and linear dependencies (120).
void PRIPMS(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int ISET);
// Surfaces (140): shape and boundary lines, or element type, material,
// boundary, transformation, load mark and thickness (with expression footnotes).
void PRISUR(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ISET);
// Shapes (160): kind, defining points and radii.
void PRISHP(int ISCR, int NLPAGE, std::string_view FORM, int NDEC, int IGEO, int ISET);

// --- The line and point tables with a step after each row ---------------------------
// Called after a row has been written, with the item and the line count of the
// row's last block; false ends the table there.
using RowWritten = std::function<bool(int IP, int NLINES)>;
// PRILIN, AFTER (when set) following each row.
void list_lines(int ISCR, std::string_view FORM, int NDEC, int IGEO, int ISET, const RowWritten& AFTER);
// PRIPNT, AFTER (when set) following each row (of one line).
void list_points(int ISCR, std::string_view FORM, int NDEC, int IGEO, int ICSYS, int ISET, const RowWritten& AFTER);
// Walks the members of record type TYPE of ISET in the set's order until EACH
// returns false; the set is closed afterwards.
void walk_set_members(int ISET, int TYPE, const std::function<bool(int)>& EACH);

// --- Element type names ---------------------------------------------------------------
// The 8-character name of element type ITYPE in the body and surface tables
// (LINE_TABLE false) or in the line table (true, where only the first 7
// characters are shown): a name, the number right-adjusted, or blank for 0.
std::string element_type_name(int ITYPE, bool LINE_TABLE);

}  // namespace vantel
