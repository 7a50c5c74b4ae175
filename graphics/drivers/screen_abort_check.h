// The screen driver's abort check: whether the user asked, with Shift+Esc in
// a graphics window, to abandon the current command.
//
// The check looks at the next waiting window message and, when Shift+Esc was
// pressed since the last check, asks "Enter YES to abort command, NO to
// continue"; the pressed state is cleared either way. Without a graphics
// window no hot key is registered and the answer is always "no abort".
#pragma once

namespace vantel {

// ANSWER receives the hot key's identifier (27) when the user confirmed the
// abort, else 0; returns the answer of the prompt, 0 when none was shown.
int gw_abort_check(int& ANSWER);
// The screen driver's word that says whether the hot key is registered (0:
// not, and gw_abort_check answers 0 at once). It keeps its place for the
// whole run, so a caller polling often may keep the reference.
const int& abort_hot_key_word();

}  // namespace vantel
