// PLOT: the model, or a chosen part of it, drawn onto the hardcopy device
// (a plot file of the kind SET PLOT FORMAT chose, or the printer).
//
// A plot page is a frame 1.0 wide and 1.4 high in plot units; its lower 0.4
// is the identification block (the family name, the program's names, up to
// four lines of the user's text, date and time) and its upper square holds
// the model in one, two or four viewports. One plot unit is S metres of
// paper: 0.92 of the paper's shorter side, or for the neutral plot file a
// fixed side by the page size A1 to A5.
//
// The plot file is opened by the first PLOT (integer setting 164 is 1 while
// it is open) and collects the pictures of every PLOT until SET PLOT changes
// it or the model is closed. What PLOT chooses to plot becomes the display
// selection and stays it afterwards; the screen picture, when one exists, is
// drawn again after the plot. An interrupt at any question ends PLOT before
// anything is drawn; a plot file that cannot be opened is reported and
// nothing is drawn.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Command -------------------------------------------------------------------------------
// PLOT.
void PLOTTB();

// --- What is plotted -----------------------------------------------------------------------
// The items chosen with the question of DISPLAY become the display selection
// (nothing drawn yet; the previous selection is deleted). Nodes and elements
// add the mesh to a geometry display mode, the geometry kinds add geometry to
// a mesh mode; PLTPNT also turns the point symbols on. Nothing changes on an
// interrupt or when nothing is chosen. ADD and CODE are passed 0 by PLOT.
void PLTNOD(int ADD, int CODE);
void PLTELM(int ADD, int CODE);
void PLTPNT(int ADD, int CODE);
void PLTLIN(int ADD, int CODE);
void PLTSUR(int ADD, int CODE);
void PLTBOD(int ADD, int CODE);

// --- Identification block --------------------------------------------------------------------
// Draws the page frame and the identification block into the open picture,
// every position in plot units multiplied by P: the family name FAMILY (5),
// the program texts PROGRAM1 and PROGRAM2 (7 each), the first NLINES (at most
// 4) of LINES (80 each; blank lines leave their row empty, each cut to 24
// characters), the date and the time. SCALE, SCALEFLAG, COUNTS and LAYOUT are
// passed 0, 0, zeros and 1 by PLOT; no scale or count line is drawn. ANCHOR
// receives the symbol anchor (x, y, size) and AREA the drawing area (x0, x1,
// y0, y1), both multiplied by P.
void PLTIDB(float P, float SCALE, int SCALEFLAG, std::span<const int, 4> COUNTS,
            std::span<const std::string> LINES, int NLINES, std::string_view FAMILY, std::string_view PROGRAM1,
            std::string_view PROGRAM2, int LAYOUT, std::span<float, 3> ANCHOR, std::span<float, 4> AREA);

// --- Start state -------------------------------------------------------------------------------
// The identification lines blank again, as at the start of the run.
void reset_plot_lines();

}  // namespace vantel
