// The event loop's view tools and coordinate input: rotating and moving the
// view with the mouse while only the model's extent box and axes are drawn,
// and turning a drag or a drawn polygon in the drawing window into command
// lines of coordinates (three reals in fields of 20 characters).
#pragma once

#include <span>
#include <string>

namespace vantel {

// Rotates the current viewport's view while a mouse button is held.
void ROTINT();
// Moves a viewport's view while a mouse button is held.
void PANINT();
// The lines of a drag from (R(3), R(4)) to (R(1), R(2)): the press point, the
// press point plus the view direction, the drag vector, and with pick hint 3
// the resolution; each LEN characters. LINES holds at least 4.
void DRGLIN(std::span<const float, 4> R, std::span<std::string> LINES, int LEN);
// The N + 2 lines of a polygon of N corners (X, Y in window units); IERR 1
// and no lines for more than 20 corners or a corner outside the first
// corner's viewport.
void POLLIN(std::span<const float> X, std::span<const float> Y, int N, std::span<std::string> LINES, int LEN,
            int& IERR);
// The model length of one hundredth of the drawing window, per hundredth.
float VIWLEN();
// The model extent as six reals (zeros when it is empty).
void GETEXB(float& A1, float& A2, float& A3, float& A4, float& A5, float& A6);
// The box with these bounds in picture 1, the edges at the hidden corner left out.
void DRWEXB(float X1, float X2, float Y1, float Y2, float Z1, float Z2, int COLOUR);

}  // namespace vantel
