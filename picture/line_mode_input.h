// The picture module's side of command input: where the command input asks
// for a typed line.
//
// Until the graphics window's event loop is built the picture module never
// supplies a line: PICLIN answers that it does not act, so the command input
// reads its unit itself and echoes its prompts there. The prompts and lists
// the command input hands over are recorded by picture/interaction/command_hooks.h.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Lines --------------------------------------------------------------------
// The interactive event loop: ISTAT 1 with a line of at most LENGTH characters
// in LINE, -1 at end of input, 0 when it does not act (not in pick mode or not
// the interactive unit) and the caller reads UNIT itself.
void PICLIN(int UNIT, std::string& LINE, int LENGTH, int& ISTAT);

}  // namespace vantel
