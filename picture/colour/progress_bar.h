// The progress display of long loops (element drawing, meshing, writing the
// interface file): a text and a bar that fills from left to right in the
// command-line window of the interactive graphics window. The caller owns the
// counter and calls PRGBAR once to start, once per item and once to end;
// nothing is shown outside the interactive mode, on a device that keeps no
// pictures, or while hidden lines are removed.
#pragma once

#include <string_view>

namespace vantel {

// TEXT, step counter COUNT, TOTAL, threshold MINIMUM (shown only when TOTAL
// is above it) and mode word MODE: 1 starts (COUNT 1, MODE becomes 2), 2
// steps (the bar is redrawn about once per per cent of TOTAL), 4 steps with
// a new TEXT (MODE becomes 2), 3 ends and removes the display.
void PRGBAR(std::string_view TEXT, int& COUNT, int TOTAL, int MINIMUM, int& MODE);
// Character size for a text height of MM millimetres on the current device.
void CSIZMM(float MM);

}  // namespace vantel
