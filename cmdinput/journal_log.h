// The journal's message comment lines: how an issued message reaches the
// journal. The message library includes only this; the rest of the journal is
// listed in cmdinput/command_input.h.
//
// A message line handed over here waits as a pending comment line ("%% " and
// the first 77 characters for kind 2, "%  " for kind 1) and is written after
// the current command's journal line; nothing happens while no journal is
// attached or the current command is not journalled.
#pragma once

#include <string_view>

namespace vantel {

// Adds one message line of kind KIND (1 or 2) to the journal's pending
// comment lines, writing them out first when five are waiting.
void LOGMSG(int KIND, std::string_view TEXT);

}  // namespace vantel
