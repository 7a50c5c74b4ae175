// The display of a threaded pipe connector: DISPLAY CONNECTOR shows its thread
// profile, its pin, its box or all of them, and the thread profile is drawn
// whenever the display mode is 4.
//
// The pin and the box are shown as the geometry of the sets named "PIN" and
// "BOX" that the connector generator made; the thread profile as the curves
// of the thread record, laid into the model x-z plane (a profile point
// (x, y, z) is drawn at (-z, 0, x)).
#pragma once

namespace vantel {

// --- Connector display ----------------------------------------------------------------------------
// Draws the thread profile of the connector into the current model picture
// (the caller begins and ends the picture); without a thread it reports
// "THREAD IS NOT DEFINED" and draws nothing.
void SHWTHR();
// DISPLAY CONNECTOR: asks the model kind (menu -132) and the part (menu -139),
// checks that the part exists, makes the display selection and the view and
// draws through DSPDRV. ADD the add flag, CODE the menu code (10; 11 for the
// thread profile).
void SHCCON(int ADD, int CODE);

}  // namespace vantel
