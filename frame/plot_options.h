// The start state of the picture and the graphics and plot options of the
// command line.
//
// PLTOPT is the last step of the library start-up: it puts the display state
// and the picture module into their start state and then applies the eye
// direction, plot device, colour plotting, paper size and orientation given on
// the command line. A wrong device, size or orientation is reported with
// severity 1 and ignored; the start-up goes on with the defaults. Later changes
// of these options go through SET GRAPHICS and SET PLOT.
#pragma once

namespace vantel {

// --- Plot options -------------------------------------------------------------
// Start state of the picture, then the options EYEDIR-X/-Y/-Z, PLOT-FORMAT,
// PLOT-COLOUR, PLOT-PAGE-SIZE and PLOT-ORIENTATION of the command line.
void PLTOPT();

}  // namespace vantel
