// The panels' buffer and the prompt state as the toolbar and panel drawing see them.
#include "picture/interaction/panel_window_seams.h"

#include "graphics/kernel/store/stored_pictures.h"
#include "picture/core/pictures.h"
#include "picture/interaction/graphics_window.h"

namespace vantel {

void select_panels_buffer(bool ON) {
    if (ON && panels_buffer() != 0) {
        SELBUF(panels_buffer());
        return;
    }
    int status = 0;
    BUFSEL(status);
}

// The command input hands no prompts to the picture module yet: it is always
// taken to wait at its top-level prompt.
bool at_top_level_prompt() { return true; }

}  // namespace vantel
