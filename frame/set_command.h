// The SET command: changes how the program works rather than what the model
// holds.
//
// COMSET offers the SET menu, runs the handler of the chosen sub-command,
// writes the journal line and offers the menu again, so that one SET command
// may carry any number of sub-commands up to END. SET COMMAND-INPUT-FILE is
// never journalled and ends SET at once; an interrupt ends SET and leaves the
// changes already made.
#pragma once

namespace vantel {

// --- SET --------------------------------------------------------------------------
// The SET command routine; the main loop calls it with the current command
// journalled and writes the journal line after it.
void COMSET();

}  // namespace vantel
