// The journal line of a command whose work does not stay in the model.
#pragma once

namespace vantel {

// The command under way is abandoned: its journal line, written by the next
// WRILOG, stands as a comment (ended by an abort line where part of it
// stands in the journal already), so that a replay does not run it.
void abandon_journal_line();

// Nothing of the command under way stays in the model (the run stops and the
// model goes back to its last save): abandon_journal_line, and every journal
// line of the command not yet handed to the system becomes a comment too.
void abandon_unreleased_journal_lines();

}  // namespace vantel
