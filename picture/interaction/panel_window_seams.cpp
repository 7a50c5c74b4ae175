// The panels' buffer and the prompt state as the toolbar and panel drawing see them.
#include "picture/interaction/panel_window_seams.h"

#include "picture/core/pictures.h"

namespace vantel {

// The graphics window's set-up does not keep a buffer group of its own for
// the panels yet: they are kept with the model's pictures.
void select_panels_buffer(bool) {
    int status = 0;
    BUFSEL(status);
}

// The command input hands no prompts to the picture module yet: it is always
// taken to wait at its top-level prompt.
bool at_top_level_prompt() { return true; }

}  // namespace vantel
