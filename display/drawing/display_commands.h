// The DISPLAY, ADD-DISPLAY and RE-DISPLAY commands: they choose what the
// picture shows (the display mode and the display selection of
// display/drawing/display_state.h) and draw it.
//
// DISPLAY replaces the display selection and draws it in a new picture fitted
// to the model; ADD-DISPLAY draws only the newly chosen items into the
// current picture and merges them into the display selection, which the next
// redraw draws in full. Both draw through the display driver of the program
// frame (DSPDRV). RE-DISPLAY sets the display mode and redraws the whole
// model (DRWMDL). An interrupt at any question ends the command without
// drawing; a DISPLAY interrupted after its menu has already emptied the
// display selection.
#pragma once

namespace vantel {

// --- Commands --------------------------------------------------------------------------------
// DISPLAY (ADD 0) and ADD-DISPLAY (ADD 1).
void COMDSP(int ADD);
// RE-DISPLAY.
void COMRDS();

// --- Items chosen by the question of DISPLAY ---------------------------------------------------------
// Asks for the items of menu code CODE (NODE 1, ELEMENT 2, POINT 3, LINE 4,
// SURFACE 5, BODY 6, SHAPE 12; any other code as NODE) with the prompt, kinds
// and expansion of DISPLAY: a new set record of the items chosen, or NONE on
// an interrupt or when nothing was chosen. POINT turns the point symbols on
// unless interrupted.
int ask_display_items(int CODE);

// --- Geometry and mesh as the display selection ---------------------------------------------------
// DISPLAY GEOMETRY (ADD 0: all points, lines, surfaces and bodies) and
// ADD-DISPLAY GEOMETRY (ADD 1: the display selection expanded down to its
// points; nothing while there is none), drawn by DSPDRV with CODE.
void DSPGEO(int ADD, int CODE);
// The same for the mesh: all elements and nodes of the first superelement
// (ADD 0), or the display selection expanded to its elements and nodes (ADD 1).
void DSPMSH(int ADD, int CODE);

}  // namespace vantel
