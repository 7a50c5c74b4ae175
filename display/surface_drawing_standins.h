// The model display's drawing of new and changed surfaces and bodies, as far
// as the surface and body commands need it before the model display is built.
//
// New geometry is drawn at once only while SET GRAPHICS AUTOMATIC is on; until
// the model display exists that flag stays off, so nothing is drawn.
#pragma once

namespace vantel {

// --- Automatic drawing -------------------------------------------------------------------
// Draws surface ISUR with its outline, name and mesh corners by the label options.
void DRWSUR(int ISUR);
// Draws the labels of body IBOD (IDRAW 1: drawn) and registers its surfaces for picking.
void DRWBOD(int IBOD, int IDRAW);

}  // namespace vantel
