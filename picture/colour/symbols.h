// Symbols: small 2-D figures drawn at a 3-D model point and kept flat in the
// viewing plane of every viewport (point crosses, node and direction
// symbols, arrows).
//
// The caller describes the figure by strokes in its own symbol units; the
// symbol is placed in every active viewport at the projection of an anchor
// point, sized in millimetres (SYMSIZ, optionally turned along a direction by
// SYMDIR) or stretched from the anchor to an end point (SYMEND), and each
// stroke is clipped at the viewport's frame. The calls must come in the order
// SYMNIT, SYMSTR, SYMSIZ [SYMDIR ...] or SYMEND, then SYMDRW any number of
// times; any other order is a programming error that ends the run through the
// system-error stop with the routine's name. Colour and line style are
// whatever the caller selected before.
#pragma once

#include <span>

namespace vantel {

// Clears the step flags: the next symbol may start.
void SYMNIT();
// Starts a symbol at the model point P (3 reals): its anchor and pen position in every viewport.
void SYMSTR(std::span<const float> P);
// Symbol unit := S millimetres on the device, upright at the anchor.
void SYMSIZ(float S);
// Turns the symbol so that its x-axis follows the projection of the model
// direction D (3 reals); a direction along a viewport's line of sight shrinks
// the symbol to its anchor there.
void SYMDIR(std::span<const float> D);
// The symbol's x-axis runs from the anchor to the projection of the model
// point E, one symbol unit being their distance.
void SYMEND(std::span<const float> E);
// Moves (PEN 0) or draws (PEN 1) from the pen position to the symbol point
// (X, Y) in every active viewport.
void SYMDRW(float X, float Y, int PEN);

}  // namespace vantel
