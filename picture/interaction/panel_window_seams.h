// What the toolbar and panel drawing take from the rest of the graphics
// window: the library buffer the panels are kept in, and whether the command
// input waits at its top-level prompt (the panel's buttons are live only there).
#pragma once

namespace vantel {

// ON: the panels' buffer group becomes current; otherwise the model's.
void select_panels_buffer(bool ON);
// True while the command input's short prompt begins with "#".
bool at_top_level_prompt();

}  // namespace vantel
