// The journal line of a command whose work does not stay in the model.
#pragma once

namespace vantel {

// The command under way is abandoned: its journal line, written by the next
// WRILOG, stands as a comment (ended by an abort line where part of it
// stands in the journal already), so that a replay does not run it.
void abandon_journal_line();

}  // namespace vantel
