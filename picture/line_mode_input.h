// The picture module's side of command input: where the command input asks
// for a typed line.
//
// While the graphics window takes input, PICLIN waits for the user in the
// window and returns what was typed, clicked or picked there as a command
// line (picture/interaction/event_loop.h). Otherwise it answers that it does
// not act, and the command input reads its unit itself and shows its prompts
// there. The prompts and lists the command input hands over are recorded by
// picture/interaction/command_hooks.h.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Lines --------------------------------------------------------------------
// The interactive event loop: ISTAT 1 with a line of LENGTH characters
// (blank-padded) in LINE, -1 when the graphics window was closed (the end of
// the input, which stays ended: every later call gives -1 at once), 0 when it does not act (the graphics window takes no input, UNIT
// is not the interactive unit, or no input came) and the caller reads UNIT
// itself; LINE is then left as it was when the loop did not act.
void PICLIN(int UNIT, std::string& LINE, int LENGTH, int& ISTAT);

}  // namespace vantel
