// LABEL: the label switches of the model picture, one per command.
//
// The switches live in the display state (display/drawing/display_state.h),
// which the drawing routines read whenever they draw. LABEL asks which label
// (menu -603) and whether it goes on or off; the node symbols show one choice
// at a time (all nodes, one kind of node, or the super nodes), GEOMETRY-NAMES
// switches the four geometry names together and ALL-LABELS every switch of
// the menu. A switch turned on is drawn at once into the current picture:
// in every viewport that shows the model only the kinds of item that carry
// it are drawn again; COLOUR-IDENTIFICATION and ALL-LABELS ON redraw the
// whole model. A switch turned off stays in the picture until the next
// redraw leaves it out. Nothing is drawn while no model picture exists, nor
// after an interrupt, which ends the command with the switches stored so far.
#pragma once

namespace vantel {

// --- Command ---------------------------------------------------------------------------
// LABEL: LBLSET with 0.
void COMLBL();
// Changes one label switch and draws it; IALL not 0 redraws the whole model
// whenever anything is drawn.
void LBLSET(int IALL);

}  // namespace vantel
