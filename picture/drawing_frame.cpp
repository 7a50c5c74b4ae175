// The end of a drawing, counted while no graphics window exists.
#include "picture/drawing_frame.h"

namespace vantel {

namespace {

int ended = 0;

}  // namespace

void ENDDRW() { ++ended; }

int drawings_ended() { return ended; }

void reset_drawing_frame() { ended = 0; }

}  // namespace vantel
