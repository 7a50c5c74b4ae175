// The SET GRAPHICS handlers that change the display state and the views
// rather than a numbered setting: automatic drawing, property-selection-auto,
// the rotation mode, the scale of the picture and the viewport layout.
//
// Each asks its own question and changes nothing on an interrupt. The scale
// is shown and given in metres of the drawing surface per model unit (the
// scale of the reference viewport times the length of one picture unit of the
// current device); the reference viewport is the single one, the right one of
// two or the lower right one of four. The viewport layout takes effect with
// the next new picture, which makes the chosen viewports active.
#pragma once

namespace vantel {

// --- Drawing switches -----------------------------------------------------------------
// AUTOMATIC: ON/OFF for automatic drawing. ON opens the display, turns the
// locate lines on, redraws a model of more than one point in a new picture,
// and makes all points, lines, surfaces and bodies the display selection
// (point symbols on, display mode 3).
void SGRAUT();
// PROPERTY-SELECTION-AUTO: ON/OFF. ON opens the display, starts a new empty
// display selection, turns the locate lines on and takes the whole line,
// surface and body groups out of the selection.
void SGRPSA();

// --- Views ----------------------------------------------------------------------------------
// ROTATION-MODE: GLOBAL-AXES (rotation mode 1) or SCREEN-AXES (0). ISTAT -1
// on entry, 0 when a choice was made.
void SGRRMO(int& ISTAT);
// SCALE: shows the current scale, then AUTO fits every viewport to the model
// (automatic scale off), or a scale above 0 multiplies the scales of the
// twins 1, 3 and 7 so that the reference viewport shows it; a scale of 0 or
// below is refused and the field stepped back.
void SGRSCL();
// The viewport layout of N viewports: 1 uses viewport 1, 2 viewports 2 and 3,
// 4 viewports 4 to 7; any other N leaves no viewport chosen.
void SGRVPT(int N);

}  // namespace vantel
