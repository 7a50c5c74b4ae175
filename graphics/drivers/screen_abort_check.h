// The screen driver's abort check: whether the user asked, with Shift+Esc in
// the graphics window, to abandon the current command.
//
// The check looks at one waiting window message and, when Shift+Esc was
// pressed since the last check, asks "Enter YES to abort command, NO to
// continue"; the pressed state is cleared either way. Without a graphics
// window nothing can be pressed and the answer is always "no abort".
#pragma once

namespace vantel {

// FLAG receives a positive abort code when the user confirmed the abort, else 0.
void gw_abort_check(int& FLAG);

}  // namespace vantel
