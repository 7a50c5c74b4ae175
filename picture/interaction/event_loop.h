// The graphics window's event loop: where the program waits for the user
// while the graphics window takes input.
//
// The command input asks PICLIN (picture/line_mode_input.h) for each line it
// reads from the interactive unit. Whatever the user does in the window comes
// back as the text a user could have typed: characters typed into it (edited
// in place, with Return ending the line), a toolbar or panel button (its
// command lines, the later ones replayed one per call without waiting), a
// menu item, a name from a name list, a pick or an area selection in the
// drawing window (picture/interaction/drawing_picks.h), or the coordinate
// lines of a drag or a drawn polygon (picture/interaction/view_tools.h), kept
// in a queue and returned one per call. View buttons (axes, default view,
// zoom, rotate, pan, refresh) act inside the loop, which then waits again.
//
// The loop never waits in vain: a wait that no input answers (the virtual
// display's used-up event file) ends the call with "not acting", so the
// command input reads its unit itself; closing the window ends the input
// for good, as the end of a command file does, at whatever prompt.
#pragma once

#include <string>

#include "picture/interaction/input_event.h"

namespace vantel {

// Longest line of the queue and most lines it holds.
inline constexpr int kQueueLineLength = 72;
inline constexpr int kQueueLines = 22;
// The command-line window's picture while the loop waits.
inline constexpr int kCommandLinePicture = 2;

// --- State the loop's parts share ---------------------------------------------------------------
// The info mode of the INFO button: button 1 on an item asks for information on it.
bool info_mode();
// True while a replay of a button's lines or queued coordinate lines are due.
bool lines_pending();

// --- Waiting ----------------------------------------------------------------------------------
// One wait on the window's input tool, without a time limit: EVENT with the
// device window it came from. The tool that answered, 0 when no input came.
int wait_for_input(InputEvent& EVENT);

// --- Start state ---------------------------------------------------------------------------------
// No replay, an empty queue, no redraw pending, the info mode off, no learning.
void reset_event_loop();

}  // namespace vantel
