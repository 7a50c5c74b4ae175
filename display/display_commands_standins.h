// The model display and printing commands, as far as the main command loop
// dispatches to them before the display subsystem is built.
//
// Each routine has its final name and arguments; until the subsystem exists
// it answers " COMMAND NOT YET IMPLEMENTED" and abandons the command.
#pragma once

namespace vantel {

// --- Pictures --------------------------------------------------------------
// DISPLAY (MODE 0) and ADD-DISPLAY (MODE 1).
void COMDSP(int MODE);
// RE-DISPLAY.
void COMRDS();
// PLOT.
void PLOTTB();
// ZOOM.
void COMZOM();
// LOCATE.
void COMLOC();
// ROTATE.
void COMROT();

}  // namespace vantel
