// The load drawing of the display driver: the loads of the load case shown,
// on the members of the display set, scaled to the largest of them.
#pragma once

namespace vantel {

// --- Loads of the display set --------------------------------------------------------------------
// The element loads of the display set (load selections 1 to 100): the
// reference magnitude is the largest load of the set (1.0 for hydro
// pressure), the colour scale runs from 0 to it, and each element is drawn in
// its own picture in the load colour (picture integer 18). Line loads are
// drawn only on elements whose line loads are of the classes shown
// (part-line, whole-line). An interrupt ends the drawing.
void DRWLD1();
// The nodal loads of the display set (load selections above 100), likewise,
// in presentation 1 or 2; concentrated forces (103) with their moments, which
// take a reference of their own.
void DRWLD2();

}  // namespace vantel
