// LABEL COLOUR-IDENTIFICATION: how the element drawing tells elements apart by
// colour, by material or by thickness.
//
// LBLOPT asks the questions and writes the six colour-identification words of
// the display state (display/drawing/display_state.h) that the element
// drawing reads: the mode (1 off, 2 material, 4 thickness ranges, 5 discrete
// thickness values), the "above" or "below" limit of the discrete values with
// its flag, and the thickness tolerance. Thickness ranges go to the legend as
// its band limits (picture/colour/colour_scale.h), at most fifteen of them.
// An interrupt at any question ends the questions; the words already written
// stay.
#pragma once

namespace vantel {

// --- Colour identification -------------------------------------------------------------
// Asks OFF, THICKNESS or MATERIAL (default MATERIAL) and, for THICKNESS,
// DISCRETE-VALUES (a limit above or below, and a tolerance) or
// SPECIFIED-RANGES (range values until END). FLAG becomes 0 for OFF and 1
// otherwise; it is unchanged on an interrupt at the first question.
void LBLOPT(int& FLAG);

}  // namespace vantel
