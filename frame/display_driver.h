// The display driver: how the commands that show the model draw it.
//
// DISPLAY, ADD-DISPLAY, PLOT, READ DXF, the meshing driver and the button
// panel do not draw themselves: they fill the display set (a set record of
// the items to be shown, kept in the display state) and call DSPDRV with a
// drawing kind. DSPDRV opens the display device, starts a new picture with a
// fitted view (or draws into the current one), and in every viewport that
// shows the model calls the kind drawers of the model display that the kind
// names, then the locate lines (DRWLBS). A viewport whose drawing overflows
// the graphics library is drawn again quadrant by quadrant.
#pragma once

namespace vantel {

// --- Drawing the display set -------------------------------------------------------------------
// Draws the display set by KIND: 1 nodes; 2 nodes and elements; 3 points;
// 4 points and lines; 5 also surfaces; 6, 7 and 10 also bodies; 8 elements
// and nodes; 9 the loads; 11 the thread profile of a connector; 12 shapes;
// any other the nodes. 0 draws nothing. IREDRW 0 starts a new picture, any
// other value draws into the current one.
void DSPDRV(int IREDRW, int KIND);
// The locate lines: every line of the model as its curve, while a picture is
// drawn and LOCATE has switched them on.
void DRWLBS();

// --- The display set -----------------------------------------------------------------------------
// A new, empty display set (points, lines, surfaces, bodies and shapes of the
// geometry, nodes and elements of the first superelement, type 1000) and a
// new, empty kept set of points; the old ones are deleted.
void NEWDSS();

// --- The button panel's emblem -------------------------------------------------------------------
// Draws the program's mesh emblem into the rectangle XMIN..XMAX by YMIN..YMAX
// in colour index ICOL with line width 3; K6 and K7 are not read.
void DRWEMB(float XMIN, float XMAX, float YMIN, float YMAX, int ICOL, int K6, int K7);

}  // namespace vantel
