// Beam cross-sections as outlines, and layered (composite) shell elements
// drawn by their plates and stiffeners.
//
// GEOSCT turns a beam section of the model into 2-D outline points about the
// section's centroid (y across, z up): a reference point on top of the
// section, the simple outline (the mid-lines of its plates) or the full
// outline. The element drawing stands these outlines at beam nodes; the
// eccentricity transfer places stiffeners by the reference point. DRWGSW
// draws an element of type 34 or 35 by the layered-element presentation.
#pragma once

#include <span>

namespace vantel {

// The most outline points a section gives.
inline constexpr int kMostOutlinePoints = 30;

// The outline of section SECT for VARIANT 0 (the reference point only, NP 0),
// 1 (simple) or 2 (full): P(1..NP) points (0, y, z), 3 reals each (room for
// kMostOutlinePoints), F(1..NP) their pens (0 move, 1 draw), TYPE the section
// type. P(1) is the reference point; thickness sections (type 8) and
// T-on-plate sections (type 9) give no point. A type outside 1-11 ends the
// run through the system-error stop.
void GEOSCT(int SECT, int VARIANT, std::span<float> P, std::span<int> F, int& NP, int& TYPE);

// Draws layered element ELEM at X(1..N) by presentation PRES (0 the shell
// only, 1 its local axis, 2 its layers, 3 section outlines, 4 outlines with
// the stiffener area, 5 section solids, 6 solids with the area); MODE,
// LINECOL, FILLCOL and FILL as for the element drawing.
void DRWGSW(int ELEM, int MODE, int LINECOL, int FILLCOL, int FILL, int PRES, std::span<const float> X, int N);

}  // namespace vantel
