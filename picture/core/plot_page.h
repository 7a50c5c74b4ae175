// The PLOT command's page mapping: viewports moved onto a rectangle of the
// plot page, the plot scale with its preferred number, and the frame that
// marks in the left viewport of two what the zoomed right one shows.
//
// A page rectangle RECT is (x0, x1, y0, y1) in picture units; OLD receives
// the viewport's full transformation before the change (16 reals).
#pragma once

#include <span>

namespace vantel {

// PLTTRN, then SETFRM.
void PLTFRM(std::span<const float> RECT, float FACTOR, int V, std::span<float> OLD);
// Moves viewport V's picture from its frame onto RECT, scaled by the width
// ratio times FACTOR.
void PLTTRN(std::span<const float> RECT, float FACTOR, int V, std::span<float> OLD);
// Frame V := RECT, with its outline.
void SETFRM(std::span<const float> RECT, int V);
// The plot scale of viewport V for A / B: X := unit length x scale x A / B.
// A clipped viewport or a pending reset request gives SCALE X and FLAG 1;
// otherwise an X below 0.1 gives SCALE := 1 / X raised to a preferred number,
// FLAG 0 and RATIO (1 / X) / SCALE, and any other X SCALE X and FLAG 1.
void PLTSCL(float A, float B, int V, int& FLAG, float& SCALE, float& RATIO);
// Marks, in viewport 2, the area that viewport 3 shows when it is zoomed further.
void DRWZMF();

}  // namespace vantel
