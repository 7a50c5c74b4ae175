// The model display's drawing of new and changed lines, as far as the line
// commands need it before the model display is built.
//
// New geometry is drawn at once only while SET GRAPHICS AUTOMATIC is on; until
// the model display exists that flag stays off, so nothing is drawn.
#pragma once

namespace vantel {

// --- Automatic drawing -------------------------------------------------------------------
// Draws line ILIN with its name and divisions by the label options.
void DRWLIN(int ILIN);

}  // namespace vantel
