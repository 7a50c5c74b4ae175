// The picture module's side of command input: where the command input asks
// for a typed line, hands over its prompts and learns whether the graphics
// window takes input.
//
// Without a graphics window the picture module never supplies a line: PICLIN
// answers that it does not act, so the command input reads its unit itself
// and echoes its prompts there, and the pick-mode flag stays 0.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Lines --------------------------------------------------------------------
// The interactive event loop: ISTAT 1 with a line of at most LENGTH characters
// in LINE, -1 at end of input, 0 when it does not act (not in pick mode or not
// the interactive unit) and the caller reads UNIT itself.
void PICLIN(int UNIT, std::string& LINE, int LENGTH, int& ISTAT);
// Tells the picture module which unit is the interactive input unit.
void PICUNI(int UNIT);

// --- Prompts --------------------------------------------------------------------
// The prompt of the next read, a second short text ("?" or a blank) and the
// journal line so far.
void CMDPRM(std::string_view PROMPT, std::string_view TEXT2, std::string_view TEXT3);

// --- Graphics window ----------------------------------------------------------------
// IFLAG 1 when the graphics window takes input (pick mode), else 0.
void CMDPCK(int& IFLAG);

}  // namespace vantel
