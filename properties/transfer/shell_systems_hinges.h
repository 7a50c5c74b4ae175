// Local coordinate systems of shell elements and hinges of beam elements:
// two properties defined on geometry that the transfers put onto the
// elements of the item's mesh, when the item is meshed and when the property
// is given to an item already meshed.
//
// A surface's coordinate system (LOCAL-COORDINATE-SURFACE: words 35 and 36,
// a coordinate system and a transformation, both NONE for the global axes)
// gives each shell element (types 34 and 35) a transformation of its own
// whose x axis lies in the element's plane. A line's hinge records (property
// type code 4: the values or expressions of six degrees of freedom at one
// end point, with their axes) give the beam elements (types 15 and 23) at
// that end hinge records; the other node positions of those elements get a
// default hinge (six values 1.0) when they have none. Entered and left with
// auxiliary 1 current.
#pragma once

namespace vantel {

// --- Surface coordinate system ---------------------------------------------------------------
// Stores (reads) words 35 and 36 of surface ISUR.
void PLCSUR(int ISUR, int ICSYS, int ITRN);
void GLCSUR(int ISUR, int& ICSYS, int& ITRN);
// Every shell element of ISUR's mesh gets a new transformation from the
// surface's system; a surface without one lying in a global YZ plane takes
// its x axes from the global y axis, with one message for the surface.
void XFRLCS(int ISUR);

// --- Hinges ------------------------------------------------------------------------------------
// The hinge records of line ILIN onto the beam elements of its mesh; a
// second run overwrites what the first made.
void XFRHNG(int ILIN);
// The dialogue of the hinge's axes (menu -426): ICSYS and ITRN the chosen
// coordinate system and transformation (NONE), LOCBM 1 for the local beam system.
void HNGCSY(int& ICSYS, int& ITRN, int& LOCBM);

// --- Property chains ------------------------------------------------------------------------------
// IREC = the first record of type code ICODE from IFIRST on: with IFLAG 1 on
// entry IFIRST itself may be it, with IFLAG 0 the search starts after it.
// IREC NONE and IFLAG 0 when there is none; IFLAG 1 when one was found.
void GTGPRL(int IFIRST, int ICODE, int& IFLAG, int& IREC);

}  // namespace vantel
