// Internal to the graphics kernel: the colour-table definitions behind
// COTRGB and COTHLS.
//
// A device with a colour table gets the entries in orders of up to 39
// entries (red, green and blue in 0 to 255). A device without one keeps, for
// entries 0 to 7, the code of the nearest of nine basic colours, which COTIND
// then sends as the entry's intensity. A component out of its range is
// reported (error 011) and taken at the nearer bound.
#pragma once

#include <span>

namespace vantel {

// COUNT entries from index START; KIND 1 red, green, blue; 2 hue (degrees),
// lightness, saturation.
void COTDEF(int START, std::span<const float> FIRST, std::span<const float> SECOND, std::span<const float> THIRD,
            int COUNT, int KIND);
// X when within LOW..HIGH; otherwise reported and the nearer bound.
float CLMPRL(float X, float LOW, float HIGH);
// Hue, lightness and saturation into red, green and blue, in place.
void HLSRGB(float& H, float& L, float& S);
// One component of the conversion at HUE (degrees).
float HLSVAL(float P, float Q, float HUE);
// The code of the basic colour nearest to R, G, B (0 to 255); 0 when none is near.
int BASCOL(int R, int G, int B);

}  // namespace vantel
