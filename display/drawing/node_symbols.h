// Node symbols, direction symbols and arrows, drawn from fixed stroke tables
// through the picture module's symbols (picture/colour/symbols.h).
//
// A node symbol tells a node's boundary-condition class at its position;
// a direction symbol stands along a 3-D direction at a point (a fixed
// translation or rotation, a spring, damper or ground at a node); arrows are
// plain lines or lines with heads along directions (element and surface
// normals, stiffener directions). Sizes are millimetres on the device. A
// symbol code that no caller produces ends the run through the system-error
// stop with the routine's name. The node drawing itself (DRWNSM) is declared
// in display/drawing/mesh_drawing.h.
#pragma once

#include <span>

namespace vantel {

// Node symbol CODE (1 triangle, 2 square, 3 diamond, 4 diamond with a centre
// stroke, 5 octagon with a centre stroke, 6 triangle with a centre stroke,
// 7 plus sign) of SIZE millimetres at the model point P.
void NDSYMB(int CODE, float SIZE, std::span<const float> P);
// Direction symbol CODE (101 fixed translation, 102 fixed rotation, 107 spring
// to ground, 108 damper to ground, 110 ground at a short stem, 112 arrowhead
// ending at the anchor) at P, its x axis along the model direction D; one
// symbol unit is SIZE millimetres. XOFF is not used (0 in every call).
void DISYMB(int CODE, float SIZE, float XOFF, std::span<const float> P, std::span<const float> D);
// N arrows of SIZE millimetres: arrow i from P(i) along D(i) (3 reals each).
// KIND 1 a plain line, 2 one head, 3 two heads; SENSE 1 the heads at the
// start, -1 at the far end.
void DRWARW(std::span<const float> P, std::span<const float> D, int N, float SIZE, int SENSE, int KIND);

}  // namespace vantel
