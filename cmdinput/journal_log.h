// The journal's message comment lines: how an issued message reaches the
// journal.
//
// A message line handed over here is added to the journal as a comment line
// ("%% " and the first 77 characters for kind 2) when the journal is being
// written, and nothing happens otherwise. The journal itself (attach, detach,
// command lines) belongs to the command input.
#pragma once

#include <string_view>

namespace vantel {

// Adds one message line of kind KIND to the journal as a comment line; does
// nothing while no journal is being written.
void LOGMSG(int KIND, std::string_view TEXT);

}  // namespace vantel
