// The event loop's view tools and coordinate input: rotating and moving the
// view with the mouse while only the model's extent box and axes are drawn,
// and turning a drag or a drawn polygon in the drawing window into command
// lines of coordinates.
//
// Positions are window units of the drawing window (device window 3), which
// are the picture units of the viewports' frames. A position becomes a model
// point through the inverse of the full transformation of the viewport that
// holds it, at picture depth 0, so that a drag or a corner over a drawn point
// names that point. A position in no active viewport gives no line and
// changes no view.
//
// A coordinate line holds up to three reals in fields of 20 characters from
// columns 1, 21 and 41, each written left-adjusted with 4 significant digits
// in at most 18 characters (REAFMT "Pretty"), blank-padded to LEN.
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- Rotation and pan -------------------------------------------------------------------------
// Both tools draw the extent box and the axes, then wait for a button to go
// down in the drawing window and follow the pointer until the button comes up.
// An event outside the drawing window that is not a pointer motion, or a wait
// that gives no event (the virtual display's empty queue), ends the tool.
// The changed view stays; the caller redraws the model.

// Rotates the current viewport's view: 440 degrees per window unit, about
// the screen's x axis by the pointer's rise (raising it turns by a negative
// angle) and then about its y axis by its move to the right.
void ROTINT();
// Moves a viewport's view with the pointer: each motion whose start and end
// lie in the same viewport moves that viewport's translation terms by it.
void PANINT();

// --- Coordinate input --------------------------------------------------------------------------
// The lines of a drag released at (R(1), R(2)) that began at (R(3), R(4)):
// the press point P, P plus the view direction with the length of P, the
// drag vector Q - P to the release point Q, and with pick hint 3 the drag
// resolution VIWLEN() / 1000. LINES(1..) become LEN characters each. Returns
// the number of lines written: 3 or 4, or 0 when the press point lies in no
// active viewport or LINES holds too few lines.
int DRGLIN(std::span<const float, 4> R, std::span<std::string> LINES, int LEN);
// The N + 2 lines of a polygon of N corners (X, Y), taken last corner first:
// N, the first corner P(1), P(1) plus the view direction with the length of
// P(1), and the N - 1 edge vectors P(i+1) - P(i). IERR 0, or 1 with nothing
// written for fewer than 3 or more than 20 corners, for a first corner in no
// active viewport, for a corner outside the first corner's viewport, or for
// X, Y or LINES too short.
void POLLIN(std::span<const float> X, std::span<const float> Y, int N, std::span<std::string> LINES, int LEN,
            int& IERR);
// The model length that 0.01 of the current device window's width (in the
// device's metres; 10 mm on the screen's square drawing window) spans at the
// window's centre, divided by 0.01; 0 when the centre lies in no active
// viewport or the device has no size.
float VIWLEN();

// --- Extent box -------------------------------------------------------------------------------
// The model extent of the picture drawn so far: A1-A3 its smallest x, y, z
// and A4-A6 its largest; six zeros while it is empty.
void GETEXB(float& A1, float& A2, float& A3, float& A4, float& A5, float& A6);
// The box X1..X2 by Y1..Y2 by Z1..Z2 as picture 1 in the current viewport,
// without the three edges at its hidden corner: on each axis the first bound
// where the view direction of viewport 1 has a positive component, else the
// second. The edges from (X1, Y1, Z1) along x, y and z are drawn in colours
// 8, 14 and 17, the others in COLOUR.
void DRWEXB(float X1, float X2, float Y1, float Y2, float Z1, float Z2, int COLOUR);

}  // namespace vantel
