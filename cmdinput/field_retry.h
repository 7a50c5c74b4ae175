// Whether the command input holds a field that NEWTRY (cmdinput/command_input.h)
// may give back: drawings that run both inside a command and without one (a
// redraw of the picture) reject a field only when there is one.
#pragma once

namespace vantel {

// True when a field was read since the last NEWTRY.
bool field_to_give_back();

}  // namespace vantel
